#pragma once
// The system's share sheet: one file, a subject and a text; the closed callback runs on the main
// thread once the sheet is gone, whatever the player chose.

#include <filesystem>
#include <functional>
#include <string>

namespace veredicto {

class ShareSheet {
  public:
    virtual ~ShareSheet() = default;
    virtual void Share(const std::filesystem::path& file, const std::string& subject, const std::string& text,
                       std::function<void()> closed) = 0;
};

}  // namespace veredicto
