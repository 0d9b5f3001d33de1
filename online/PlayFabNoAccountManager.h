#pragma once

#include <string>

#include "online/NoAccountCallback.h"
#include "online/PlayFabManagerBase.h"

namespace veredicto {

// The password-recovery mail, asked for by a player who is not signed in to their account.
class PlayFabNoAccountManager : public PlayFabManagerBase {
  public:
    NoAccountCallback* callback = nullptr;

    explicit PlayFabNoAccountManager(NoAccountCallback* callback_) : callback(callback_) {}

    void RecoverAccount(const std::string& correo);
};

}  // namespace veredicto
