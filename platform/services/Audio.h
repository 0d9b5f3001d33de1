#pragma once
// The game's sound: two layered music sources, an intro source and one effects source, playing
// packed clips. Open gives the SDL_mixer player, or a silent one when no audio device opens, so
// the game runs the same either way (DeferredAudio does the same without waiting for the
// device). Main thread only.

#include <memory>
#include <string>
#include <string_view>

#include "platform/services/AudioClip.h"
#include "platform/services/AudioSource.h"
#include "platform/services/Resources.h"

namespace veredicto {

class Audio {
  public:
    virtual ~Audio() = default;

    static std::unique_ptr<Audio> Open(Resources& resources);

    virtual AudioSource& Music() = 0;
    virtual AudioSource& Music2() = 0;  // the layered second music track
    virtual AudioSource& Intro() = 0;
    virtual AudioSource& Effects() = 0;

    // Null (with the reason in error) when the resource is missing.
    virtual std::shared_ptr<const AudioClip> LoadClip(std::string_view path,
                                                      std::string* error = nullptr) = 0;

    virtual bool IsSilent() const = 0;
};

}  // namespace veredicto
