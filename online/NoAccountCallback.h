/*
 * Adds the answer for a sent password recovery to PlayFabError.
 */
#pragma once

#include "online/PlayFabCallback.h"

namespace veredicto {

class NoAccountCallback : public virtual PlayFabCallback {
  public:
    virtual void RecoverPasswordSent() = 0;
};

}  // namespace veredicto
