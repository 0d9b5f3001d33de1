/*
 * Sets up and takes down the surroundings in which a game-screen test runs the real scene. SetUp
 * prepares folders, a saved player and the global services, but builds no scene; StartScene does
 * that afterwards, so a test can still change what the scene will read. The remaining helpers
 * drive the started scene through its harness and must come after StartScene. Services and several
 * settings are process-wide, so TearDown puts them back for the next test.
 */
#include "tests/gameplay/GameScreenFixture.h"

#include <chrono>
#include <random>
#include <thread>

#include "app/GameSceneSetup.h"
#include "core/GlobalVars.h"
#include "core/LangDataManager.h"
#include "gameplay/QuestionImageLoader.h"
#include "gameplay/RazBarHandler.h"
#include "gameplay/SimpleCardHandler.h"
#include "home/AndroidBackBtnManager.h"
#include "platform/render/RuntimeSprites.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/Audio.h"
#include "platform/services/Folders.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SpriteSizes.h"

namespace veredicto {

namespace fs = std::filesystem;

void GameScreenFixture::SetUp() {
    // The random suffix keeps test processes that run side by side out of each other's folders.
    folder = fs::temp_directory_path() / ("veredicto-game-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder / "data");
    Folders::SetMain(Folders(folder / "data", folder / "data/cache"));
    // The packed resources, each entry linked, plus a streaming-assets folder of the test's own.
    resourcesRoot = folder / "resources";
    // Made as a real folder before the links below. The loop skips the packed folder of the same
    // name, because creating a link over an existing path would throw.
    fs::create_directories(resourcesRoot / "StreamingAssets");
    const fs::path packed = fs::path(VEREDICTO_SOURCE_DIR) / "resources";
    // The build makes the question pictures into the packed streaming assets; the test's own
    // folder stands in for them, so a test controls which pictures exist.
    for (const auto& entry : fs::directory_iterator(packed))
        if (entry.path().filename() != "StreamingAssets")
            fs::create_symlink(entry.path(), resourcesRoot / entry.path().filename());

    resources = std::make_unique<FolderResources>(resourcesRoot);
    audio = std::make_unique<SilentAudio>(*resources);
    device = std::make_unique<test::DeviceClock>(kToday);
    store.SetInt(LangDataManager::kCurLangKey, static_cast<int32_t>(Language::ES));
    UserData record;
    record.Onboarded = true;
    record.GameCount = 5;
    store.SetString(HomeManager::kSaveDataKey, record.ToJson());
    store.Flush();
    // Services is handed raw pointers to objects the fixture owns, so TearDown must clear the
    // entries before those objects go.
    Services::Set<KeyValueStore>(&store);
    Services::Set<Resources>(resources.get());
    Services::Set<Audio>(audio.get());
    AnalyticsService::Options options;
    options.folder = folder / "data";
    AnalyticsService::SetMain(std::make_unique<AnalyticsService>(std::move(options)));
    Screen::ResetToDesignSize();
}

void GameScreenFixture::TearDown() {
    // The screenshots and the scene go first, while the services and the device clock they may
    // still use are in place.
    shots_.reset();
    harness_.reset();
    Services::Set<KeyValueStore>(nullptr);
    Services::Set<Resources>(nullptr);
    Services::Set<Audio>(nullptr);
    device.reset();
    RuntimeSprites::Clear();
    SpriteSizes::SetLookup(nullptr);
    GlobalVars::OnAnimLock = false;
    GlobalVars::OnOnboarding = false;
    AndroidBackBtnManager::curGameSection = GameSection::MainMenu;
    LangDataManager::CurLang = Language::ES;
    Log::SetEnabled(true);  // the hub switches logging off at creation
    std::error_code ec;
    // Given an error code, remove_all reports failure without throwing. It removes symbolic links
    // without following them, so the packed resources stay untouched.
    fs::remove_all(folder, ec);
}

void GameScreenFixture::StartScene() {
    harness_ = std::make_unique<SceneHarness>();
    GameSceneSetup::Build(harness_->scene(), GameSceneSetup::SceneDirectory());
    harness_->Start();
    harness_->Step();
}

// Paths that the scene does not contain are skipped.
void GameScreenFixture::HideHome() {
    for (const char* path : {"HomeCanvas", "SplashCanvas", "PanelsCanvas"})
        if (SceneObject* o = harness_->scene().Find(path)) o->SetActive(false);
}

// Writes the slide-in's end positions directly instead of playing it, then steps 0.8 s for the
// mascot bar's entrance and 1 s for its opening. A game must have been started, since
// FillQuestionInfo shows its current question.
void GameScreenFixture::RevealFirstCard() {
    GameLoopManager& game = loop();
    // The slide-in's resting places.
    game.FillerBarParent->transform().SetAnchoredPosition(Vector2{0.0f, 32.9f});
    game.PauseBtn->transform().SetAnchoredPosition(Vector2{-420.0f, -312.6f});
    game.TopTimerGroup->transform().SetAnchoredPosition(Vector2{370.0f, -313.3f});
    game.QuestionCounterGroup->transform().SetAnchoredPosition(Vector2{0.0f, -227.5f});
    for (SceneObject* square : {game.TopPauseBtnSquare, game.TopTimerSquare, game.TopQuestionCounterSquare})
        square->SetActive(true);
    game.QuestionCard->ShowCover(false, false);
    game.FillQuestionInfo(false);
    game.razBarHandler->AnimIn();
    harness_->StepSeconds(0.8f);
    game.razBarHandler->ExtendRazBar();
    harness_->StepSeconds(1.0f);
}

// Sleeps in real time between frames, so loads outside the stepped clock can progress. After ten
// real seconds it gives up and the assertion fails, which ends this helper but not the calling
// test.
void GameScreenFixture::WaitForPictures() {
    QuestionImageLoader* loader = loop().questionImageLoader;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (loader->LoadsInFlight() > 0 && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        harness_->Step();
    }
    ASSERT_EQ(loader->LoadsInFlight(), 0u);
}

// The renderer is built on the first call and reused. It keeps a raw pointer to the resources,
// hence its early release in TearDown.
Picture GameScreenFixture::Shot(const std::string& name) {
    // The fonts come from the test's own resources folder, as the game's would.
    if (!shots_)
        shots_.emplace(SceneScreenshots::Options{.width = Screen::kDesignWidth / 2,
                                                 .height = Screen::kDesignHeight / 2,
                                                 .fontsFolder = resourcesRoot / "fonts",
                                                 .resources = resources.get()});
    return shots_->Shot(*harness_, name);
}

}  // namespace veredicto
