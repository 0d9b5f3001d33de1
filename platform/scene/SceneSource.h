#pragma once
// Marks the root objects a scene file built, so a binding that fails below them can name the file.

#include <string>

#include "platform/engine/Component.h"

namespace veredicto {

class SceneSource : public Component {
  public:
    SceneSource() = default;
    explicit SceneSource(std::string file_) : file(std::move(file_)) {}
    std::string file;
};

}  // namespace veredicto
