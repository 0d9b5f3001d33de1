/*
 * Sends the trimmed address to the back-end for a recovery mail and reports the outcome through
 * the callback, if there is one.
 */
#include "online/PlayFabNoAccountManager.h"

#include "online/LocalizedErrors.h"
#include "platform/services/Settings.h"

namespace veredicto {

void PlayFabNoAccountManager::RecoverAccount(const std::string& correo) {
    // For " abc " the first kept index is 1 and the last 3, so 3 characters remain; a blank input
    // becomes "" and is still sent.
    const size_t b = correo.find_first_not_of(" \t\r\n\v\f");
    const std::string trimmed =
        b == std::string::npos ? "" : correo.substr(b, correo.find_last_not_of(" \t\r\n\v\f") - b + 1);
    auto failed = life_.Guard<const BackendError&>([this](const BackendError& e) {
        if (callback) callback->PlayFabError(LocalizedErrors::GetLocalizedError(e));
    });
    BackendClient* client = WrapperLife::Client();
    if (client == nullptr) return WrapperLife::Unreachable(failed);
    client->SendAccountRecoveryEmail(trimmed, Settings::Main().Get("backend_title_id"), life_.Guard<>([this] {
        if (callback) callback->RecoverPasswordSent();
    }),
                                     failed);
}

}  // namespace veredicto
