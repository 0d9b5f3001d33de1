#pragma once
// The game's scene on the home screen, for the news screens.

#include <memory>

#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "engagement/NewsDeckHandler.h"
#include "engagement/NewsDeckManager.h"
#include "engagement/NewsPopupPanelHandler.h"
#include "engagement/NewsUpdatePanelHandler.h"
#include "gameplay/GameLoopManager.h"
#include "tests/support/GameScene.h"

namespace veredicto::test {

struct NewsScene : GameScene {
    NewsScene() {
        store.SetInt(LangDataManager::kCurLangKey, static_cast<int32_t>(Language::ES));
        // A player past the first-run guide, whose screens would cover the home screen.
        UserData record;
        record.Onboarded = true;
        record.ExtendedOnboardingFinished = true;
        store.SetString(HomeManager::kSaveDataKey, record.ToJson());
        store.Flush();
    }
    NewsDeckManager& manager() const { return *NewsDeckManager::Instance; }
    NewsDeckHandler& panels() const { return *NewsDeckManager::Instance->newsDeckHandler; }
    bool UpdatePanelShown() const { return panels().newsUpdatePanelHandler->gameObject().activeSelf(); }
    bool PopupShown() const { return panels().newsPopupPanelHandler->gameObject().activeSelf(); }
    // The news sub-menu's play button.
    void Press() { panels().OnPlayNewsDeckBtnPressed(); }
};

}  // namespace veredicto::test
