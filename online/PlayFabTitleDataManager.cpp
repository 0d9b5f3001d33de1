/*
 * Fetches the title data, wraps it in one shared read-only object and hands that same object first
 * to the account-state holder and then to the callback. Failures are logged and reported to the
 * callback.
 */
#include "online/PlayFabTitleDataManager.h"

#include "online/LocalizedErrors.h"
#include "online/PlayFabLoginManager.h"
#include "online/PlayFabSingleton.h"
#include "online/TitleData.h"
#include "online/TournamentManager.h"
#include "platform/services/Log.h"

namespace veredicto {

void PlayFabTitleDataManager::GetTitleData() {
    auto failed = life_.Guard<const BackendError&>([this](const BackendError& e) {
        Log::Warning("title data not read: " + e.message);
        // Without title data the tournament card would say "connecting" for good: a lost
        // connection is told as one.
        if (PlayFabLoginManager::IsConnectionClassCode(e.code) && TournamentManager::Instance)
            TournamentManager::Instance->OnTournamentDataFailedToRetrieve();
        if (callback) callback->PlayFabError(LocalizedErrors::GetLocalizedError(e));
    });
    BackendClient* client = WrapperLife::Client();
    if (client == nullptr) return WrapperLife::Unreachable(failed);
    client->GetTitleData(life_.Guard<const BackendClient::StringMap&>([this](const BackendClient::StringMap& map) {
                             auto data = std::make_shared<const TitleData>(map);
                             // The setter raises informacionTorneo, so its listeners run before
                             // the callback does. The object is new on each read, so the holder's
                             // pointer comparison sees a change even when the contents are equal.
                             if (PlayFabSingleton::instance) PlayFabSingleton::instance->SetTitleData(data);
                             if (callback) callback->TitleDataFetched(data);
                         }),
                         failed);
}

}  // namespace veredicto
