#pragma once
// The game's scene from resources/scene with the services it needs, for the news screens.

#include <memory>

#include "app/GameSceneSetup.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "engagement/NewsDeckHandler.h"
#include "engagement/NewsDeckManager.h"
#include "engagement/NewsPopupPanelHandler.h"
#include "engagement/NewsUpdatePanelHandler.h"
#include "gameplay/GameLoopManager.h"
#include "home/AndroidBackBtnManager.h"
#include "platform/services/FolderResources.h"
#include "platform/services/MemoryKeyValueStore.h"
#include "platform/services/Services.h"
#include "platform/services/SilentAudio.h"
#include "tests/support/SceneHarness.h"

namespace veredicto::test {

struct NewsScene {
    NewsScene() {
        store.SetInt(LangDataManager::kCurLangKey, static_cast<int32_t>(Language::ES));
        // A player past the first-run guide, whose screens would cover the home screen.
        UserData record;
        record.Onboarded = true;
        record.ExtendedOnboardingFinished = true;
        store.SetString(HomeManager::kSaveDataKey, record.ToJson());
        store.Flush();
    }
    ~NewsScene() {
        harness.reset();
        GlobalVars::OnAnimLock = false;
        AndroidBackBtnManager::curGameSection = GameSection::MainMenu;
        LangDataManager::CurLang = Language::ES;
    }
    void Start() {
        harness = std::make_unique<SceneHarness>();
        GameSceneSetup::Build(harness->scene(), GameSceneSetup::SceneDirectory());
        harness->Start();
        // The splash holds the input lock until the home screen is up.
        harness->StepUntil([] { return HomeManager::Instance && !HomeManager::Instance->OnIntroSequence &&
                                       !GlobalVars::OnAnimLock; }, 20.0f);
    }
    NewsDeckManager& manager() const { return *NewsDeckManager::Instance; }
    NewsDeckHandler& panels() const { return *NewsDeckManager::Instance->newsDeckHandler; }
    bool UpdatePanelShown() const { return panels().newsUpdatePanelHandler->gameObject().activeSelf(); }
    bool PopupShown() const { return panels().newsPopupPanelHandler->gameObject().activeSelf(); }
    // The news sub-menu's play button.
    void Press() { panels().OnPlayNewsDeckBtnPressed(); }

    MemoryKeyValueStore store;
    ServiceScope<KeyValueStore> storeScope{&store};
    FolderResources resources{std::string(VEREDICTO_SOURCE_DIR) + "/resources"};
    ServiceScope<Resources> resourcesScope{&resources};
    SilentAudio audio{resources};
    ServiceScope<Audio> audioScope{&audio};
    std::unique_ptr<SceneHarness> harness;
};

}  // namespace veredicto::test
