#pragma once

#include <string>

namespace veredicto {

// What every back-end wrapper's receiver gets when a call fails: a ready text of LocalizedErrors.
class PlayFabCallback {
  public:
    virtual ~PlayFabCallback() = default;
    virtual void PlayFabError(const std::string& localizedError) = 0;
};

}  // namespace veredicto
