/*
 * What a successful sign-in hands to its `done` callback.
 */
#pragma once

#include "platform/backend/EntityKey.h"

#include <string>

namespace veredicto {

struct LoginResult {
    std::string playFabId;
    EntityKey entityKey;
    bool newlyCreated = false;
};

}  // namespace veredicto
