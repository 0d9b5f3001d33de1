#pragma once
// The store-rating prompt after a game, when due. Its answer is kept under "LastGameRatePrompt":
// 100000 once the player went to rate, -1 when asked never to be asked again.

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"

namespace veredicto {

class CanvasGroup;

class RateMePanelHandler : public Component {
  public:
    static inline RateMePanelHandler* Instance = nullptr;
    static constexpr const char* kRatePromptKey = "LastGameRatePrompt";
    static constexpr int32_t kRated = 100000;
    static constexpr int32_t kNeverAgain = -1;
    static constexpr const char* kStoreIdSetting = "store_id";
    static constexpr const char* kDefaultStoreId = "com.veredicto.game";

    CanvasGroup* BackPanel = nullptr;
    SceneObject* RateMePanelGroup = nullptr;
    SceneObject* HandL = nullptr;
    SceneObject* HandR = nullptr;
    SceneObject* BackBtn = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void ShowRateMePanel();
    void OnRateMeBtnPressed();
    void DontShowAgain();
    void DismissRateMePanel();
    // The store page of the app, "market://details?id=" and the store id of the settings.
    static std::string StoreLink();

  private:
    void AnimHands();
    void Remember(int32_t value);
};

}  // namespace veredicto
