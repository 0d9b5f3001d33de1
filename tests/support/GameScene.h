#pragma once
// The game's scene from resources/scene with the services every screen needs (a store in memory,
// the source resources, silent audio), started up to the home screen.

#include <memory>

#include "app/GameSceneSetup.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "home/AndroidBackBtnManager.h"
#include "platform/services/FolderResources.h"
#include "platform/services/MemoryKeyValueStore.h"
#include "platform/services/Services.h"
#include "platform/services/SilentAudio.h"
#include "tests/support/SceneHarness.h"

namespace veredicto::test {

struct GameScene {
    ~GameScene() {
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
    void StepSeconds(float s) { harness->StepSeconds(s); }

    MemoryKeyValueStore store;
    ServiceScope<KeyValueStore> storeScope{&store};
    FolderResources resources{std::string(VEREDICTO_SOURCE_DIR) + "/resources"};
    ServiceScope<Resources> resourcesScope{&resources};
    SilentAudio audio{resources};
    ServiceScope<Audio> audioScope{&audio};
    std::unique_ptr<SceneHarness> harness;
};

}  // namespace veredicto::test
