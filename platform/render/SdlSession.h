#pragma once
// SDL and SDL_ttf for the life of the app or a test. Video (with events) only for a real window;
// the off-screen path needs neither, which keeps headless runs free of any display. Sound opens its
// own audio subsystem (platform/services/SdlAudio) on top of this and closes it before we quit.

#include <string>

namespace veredicto {

class SdlSession {
  public:
    explicit SdlSession(bool window);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    // False, with the reason in error(), when SDL or SDL_ttf would not start.
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

  private:
    bool ok_ = false;
    bool video_ = false;
    bool ttf_ = false;
    std::string error_;
};

}  // namespace veredicto
