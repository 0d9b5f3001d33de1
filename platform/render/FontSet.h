#pragma once
// The fonts texts are drawn in: one SDL_ttf font object per file, pixel size and weight, opened on
// first use and kept. The default is DejaVu Sans (or the file the "font" setting names), the body
// face; a Text naming the font "Display" gets the rounded display face for titles and numbers
// (Quicksand Bold, else Comfortaa Bold, else the default); a Text naming another font uses
// resources/fonts/NAME.ttf when it exists, else the default. Bold uses the family's bold file
// beside the regular one when there is one, else SDL_ttf's emboldening (the display face is bold
// already).

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

namespace veredicto {

class FontSet {
  public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr int kMaxPixels = 512;
    static constexpr const char* kDisplayFace = "Display";
    static constexpr const char* kDisplayFonts[] = {"/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
                                                    "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"};

    FontSet(std::filesystem::path defaultFont, std::filesystem::path fontsFolder);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // Null when no file opens; the failure is logged once per file.
    TTF_Font* Get(std::string_view name, int pixels, bool bold);
    size_t openCount() const { return fonts_.size(); }

  private:
    std::filesystem::path FileFor(std::string_view name, bool bold, bool& embolden);

    std::filesystem::path default_;
    std::filesystem::path folder_;
    std::map<std::tuple<std::string, int, bool>, TTF_Font*, std::less<>> fonts_;
    std::set<std::string> failed_;
};

}  // namespace veredicto
