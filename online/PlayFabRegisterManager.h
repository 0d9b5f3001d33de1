#pragma once

#include <string>

#include "online/PlayFabManagerBase.h"
#include "online/RegisterCallback.h"

namespace veredicto {

// Adds an e-mail, user name and password to the signed-in device account.
class PlayFabRegisterManager : public PlayFabManagerBase {
  public:
    RegisterCallback* callback = nullptr;
    std::string email;  // the address being registered, "" otherwise

    explicit PlayFabRegisterManager(RegisterCallback* callback_) : callback(callback_) {}

    void FinishRegister(const std::string& email, const std::string& username, const std::string& password);
};

}  // namespace veredicto
