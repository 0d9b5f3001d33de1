/*
 * Lets account calls report their results; virtual inheritance leaves one shared PlayFabCallback
 * base in a class combining several such interfaces.
 */
#pragma once

#include "online/PlayFabCallback.h"

namespace veredicto {

class UserManagementCallback : public virtual PlayFabCallback {
  public:
    virtual void DisplayNameSuccessfullyUpdated() = 0;
    virtual void DisplayNameFetched(const std::string& displayName) = 0;
    virtual void UserDataFetched(const std::string& displayName, const std::string& email) = 0;
};

}  // namespace veredicto
