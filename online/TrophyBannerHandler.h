#pragma once
// The drop-down banner that names a trophy the moment it is won, above every screen. It listens
// to the player record's new-trophy event from its creation step until it is destroyed; a trophy
// won while the banner is down replaces it once it has slid up.

#include <cstdint>

#include "core/TrophyType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace veredicto {

class Image;
class Text;
class Transform;

class TrophyBannerHandler : public Component {
  public:
    static constexpr float kUpY = 550.0f;
    static constexpr float kSlideSecs = 0.4f;
    static constexpr float kShownSecs = 3.0f;
    static constexpr float kEarlyUpSecs = 0.3f;
    static constexpr float kEarlyUpDelay = 0.1f;

    Image* BannerIcon = nullptr;
    Text* Title = nullptr;
    Text* Desc = nullptr;  // a fixed caption, never written
    Transform* myRect = nullptr;
    int32_t BannerAnimId = -1;  // the running tween, -1 when none

    void Awake() override;
    void OnDestroy() override;

    void ShowtrophyUnlocked(TrophyType type);

  private:
    void StartAnim(TrophyType type);
    bool IsBannerShowing() const;

    Event<TrophyType>::Handle trophyHandle_{};
    bool subscribed_ = false;
};

}  // namespace veredicto
