/*
 * Declares the events a sign-in receiver must handle besides PlayFabError; the virtual base leaves
 * one PlayFabError in a class implementing several callbacks.
 */
#pragma once

#include "online/PlayFabCallback.h"

namespace veredicto {

class LoginCallback : public virtual PlayFabCallback {
  public:
    virtual void LoginSuccessfull() = 0;
    virtual void PlayerAlreadySignedIn() = 0;
    virtual void PlayerNotSignedIn() = 0;
    virtual void PushRevanchaReceived(const std::string& idRevancha) = 0;
    virtual void PushCierreAnticipadoReceived(const std::string& nombreRetaCerrada) = 0;
};

}  // namespace veredicto
