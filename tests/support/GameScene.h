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
#include "tests/support/SceneServices.h"

namespace veredicto::test {

struct GameScene : SceneServices {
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

    std::unique_ptr<SceneHarness> harness;
};

}  // namespace veredicto::test
