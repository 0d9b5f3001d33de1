/*
 * Get keeps one cache of open fonts keyed by name, clamped size and weight; on a miss FileFor
 * picks the file, Get opens it and the result is stored, null included. Fonts stay open until the
 * destructor closes them, so callers borrow the pointers, and SDL_ttf has to be still initialised
 * when the set is destroyed.
 */
#include "platform/render/FontSet.h"

#include <algorithm>

#include "platform/services/Log.h"
#include "platform/services/Resources.h"

namespace veredicto {
namespace fs = std::filesystem;

FontSet::FontSet(fs::path defaultFont, fs::path fontsFolder)
    : default_(std::move(defaultFont)), folder_(std::move(fontsFolder)) {}

FontSet::~FontSet() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
}

// With a file Body.ttf in the folder, "Body" in bold gives Body-Bold.ttf if that exists beside it,
// else Body.ttf with embolden set. A display file returns before the bold step, so it is not
// thickened again.
fs::path FontSet::FileFor(std::string_view name, bool bold, bool& embolden) {
    std::error_code ec;
    embolden = false;
    if (name == kDisplayFace) {
        for (const char* file : kDisplayFonts)
            if (fs::is_regular_file(file, ec)) return file;
    }
    fs::path regular = default_;
    // A scene's font name is data: only a plain name may pick a file, never a path.
    if (!name.empty() && Resources::IsSafePath(name) && name.find('/') == std::string_view::npos) {
        fs::path named = folder_ / (std::string(name) + ".ttf");
        if (fs::is_regular_file(named, ec)) regular = std::move(named);
    }
    if (!bold) return regular;
    fs::path boldFile =
        regular.parent_path() / (regular.stem().string() + "-Bold" + regular.extension().string());
    if (fs::is_regular_file(boldFile, ec)) return boldFile;
    embolden = true;
    return regular;
}

TTF_Font* FontSet::Get(std::string_view name, int pixels, bool bold) {
    pixels = std::clamp(pixels, 1, kMaxPixels);
    auto key = std::make_tuple(std::string(name), pixels, bold);
    // A stored null is a hit too: a key that failed is not opened again, and failed_ stops other
    // sizes of that file from repeating the log line.
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    bool embolden = false;
    const fs::path file = FileFor(name, bold, embolden);
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixels);
    if (!font) {
        if (failed_.insert(file.string()).second)
            Log::Error("cannot open font " + file.string() + ": " + TTF_GetError());
    } else if (embolden) {
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    fonts_.emplace(std::move(key), font);
    return font;
}

}  // namespace veredicto
