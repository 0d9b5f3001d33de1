/*
 * Sends the registration and, once it succeeds, copies the address into the shared account state
 * before telling the callback.
 */
#include "online/PlayFabRegisterManager.h"

#include "online/LocalizedErrors.h"
#include "online/PlayFabSingleton.h"

namespace veredicto {

void PlayFabRegisterManager::FinishRegister(const std::string& email_, const std::string& username,
                                            const std::string& password) {
    email = email_;
    auto failed = life_.Guard<const BackendError&>([this](const BackendError& e) {
        if (callback) callback->PlayFabError(LocalizedErrors::GetLocalizedError(e));
    });
    BackendClient* client = WrapperLife::Client();
    if (client == nullptr) return WrapperLife::Unreachable(failed);
    client->AddUsernamePassword(email_, username, password, life_.Guard<>([this] {
        // The holder is updated before the callback runs, so a callback that asks
        // HasUserFinishedRegister sees the new address.
        if (PlayFabSingleton::instance) PlayFabSingleton::instance->userEmail = email;
        email.clear();
        if (callback) callback->FinishRegisterSuccessfull();
    }),
                                failed);
}

}  // namespace veredicto
