#pragma once
// A scene file or a binding that cannot be honoured. The message names the file, the object path
// and what was wrong, so a broken layout is fixed from the message alone.

#include <stdexcept>
#include <string>

namespace veredicto {

class SceneError : public std::runtime_error {
  public:
    explicit SceneError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace veredicto
