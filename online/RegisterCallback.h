/*
 * Success callback of a registration; virtual inheritance lets a class that combines such
 * callbacks keep one PlayFabCallback base.
 */
#pragma once

#include "online/PlayFabCallback.h"

namespace veredicto {

class RegisterCallback : public virtual PlayFabCallback {
  public:
    virtual void FinishRegisterSuccessfull() = 0;
};

}  // namespace veredicto
