#include "platform/render/SdlSession.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace veredicto {

SdlSession::SdlSession(bool window) {
    if (window) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error_ = std::string("cannot start SDL video: ") + SDL_GetError();
            return;
        }
        video_ = true;
    }
    if (TTF_Init() != 0) {
        error_ = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return;
    }
    ttf_ = true;
    ok_ = true;
}

SdlSession::~SdlSession() {
    if (ttf_) TTF_Quit();
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // Whatever else was started (the audio) has been closed by its owner by now.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace veredicto
