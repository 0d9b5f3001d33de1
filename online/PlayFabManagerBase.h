#pragma once

#include <string>

#include "online/WrapperLife.h"

namespace veredicto {

// Base of the login, user, registration, no-account, leaderboard and group wrappers.
class PlayFabManagerBase {
  public:
    virtual ~PlayFabManagerBase() = default;

    // 3 to 20 ASCII letters and digits.
    static bool isValidUsername(const std::string& username);
    // 6 to 100 characters; the panels check passwords themselves.
    static bool isValidPassword(const std::string& password);

  protected:
    WrapperLife life_;
};

}  // namespace veredicto
