#pragma once
// The desktop's stand-in for a phone's share sheet: the picture is kept under a new name in the
// pictures folder (XDG_PICTURES_DIR's Veredicto/, else the data folder's shares/), the text goes
// to the clipboard, both are logged, and the sheet reports closed on the next frame.

#include <filesystem>
#include <functional>
#include <string>

#include "platform/services/Environment.h"
#include "platform/services/ShareSheet.h"

namespace veredicto {

class DesktopShareSheet : public ShareSheet {
  public:
    static constexpr const char* kPicturesSubfolder = "Veredicto";
    static constexpr const char* kFallbackSubfolder = "shares";

    // `clipboard` puts the text on the clipboard (SDL's, in the game); empty: not put anywhere.
    DesktopShareSheet(std::filesystem::path folder, std::function<void(const std::string&)> clipboard = {})
        : folder_(std::move(folder)), clipboard_(std::move(clipboard)) {}

    // The folder shared pictures go to: $XDG_PICTURES_DIR (or the PICTURES entry of
    // ~/.config/user-dirs.dirs) plus Veredicto/, else <data>/shares/.
    static std::filesystem::path ResolveFolder(const Environment& env, const std::filesystem::path& dataFolder);

    void Share(const std::filesystem::path& file, const std::string& subject, const std::string& text,
               std::function<void()> closed) override;

    const std::filesystem::path& folder() const { return folder_; }
    // The last copy made; empty when the last share failed.
    const std::filesystem::path& lastCopy() const { return lastCopy_; }
    // A free name in the folder for a picture shared at `stamp` (local "YYYYMMDD-HHMMSS").
    std::filesystem::path FreeName(const std::string& stamp, const std::string& extension) const;

  private:
    std::filesystem::path folder_;
    std::function<void(const std::string&)> clipboard_;
    std::filesystem::path lastCopy_;
};

}  // namespace veredicto
