// Question pictures: the file a key maps to (twins share one), decoding off the main thread with
// the result arriving through the main-thread queue, the cache, and the pictures that never
// become one (missing, malformed, oversized, or unloaded while on their way).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <thread>

#include "gameplay/QuestionImageLoader.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/render/RuntimeSprites.h"
#include "platform/services/FolderResources.h"
#include "platform/services/Folders.h"
#include "platform/services/Png.h"
#include "platform/services/Services.h"
#include "tests/support/SceneHarness.h"

namespace veredicto {
namespace {

namespace fs = std::filesystem;

// Each test gets its own folder tree and a loader living on a scene object. Results are handed
// over only while frames run, so a test must step the harness before it can see a picture. The
// harness is declared after the resources, so it is destroyed before them.
class QuestionPictures : public ::testing::Test {
  protected:
    void SetUp() override {
        // The random suffix keeps concurrent runs apart, since TearDown deletes the whole tree.
        root = fs::temp_directory_path() / ("veredicto-pictures-" + std::to_string(std::random_device{}()));
        fs::create_directories(root / "StreamingAssets/QuestionImages/Banderas");
        fs::create_directories(root / "data/News");
        Folders::SetMain(Folders(root / "data", root / "cache"));
        resources = std::make_unique<FolderResources>(root);
        Services::Set<Resources>(resources.get());
        loader = harness.Create("GameLoopManager")->AddComponent<QuestionImageLoader>();
        harness.Start();
        loader->Init();
    }
    void TearDown() override {
        // Services was given a bare pointer to an object the fixture owns, so it is cleared before
        // that object dies.
        Services::Set<Resources>(nullptr);
        // Sprites are registered globally under names built from theme and key, so a leftover
        // could satisfy a lookup in a later test.
        RuntimeSprites::Clear();
        fs::remove_all(root);
    }

    // Fills the picture with one colour, so a check may read any pixel. ASSERT_TRUE returns from
    // the function it is in, so this helper has to stay void.
    void WritePng(const fs::path& file, int w, int h) {
        Picture p(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) p.Set(x, y, 0x2060C0FF);
        ASSERT_TRUE(Png::WriteFile(p, file));
    }
    fs::path Flag(int key) const {
        return root / "StreamingAssets/QuestionImages/Banderas" /
               ("Banderas_" + std::to_string(key) + ".png");
    }
    // Steps frames until every load asked for has arrived (decoding runs on its own thread).
    void WaitForLoads() {
        // The deadline turns a lost load into a failed assertion instead of a hang.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (loader->LoadsInFlight() > 0 && std::chrono::steady_clock::now() < until) {
            // The sleep gives the decoding thread time, and the step that follows lets the main
            // thread take in what it finished.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            harness.Step();
        }
        ASSERT_EQ(loader->LoadsInFlight(), 0u) << "a load never arrived";
    }

    fs::path root;
    std::unique_ptr<FolderResources> resources;
    SceneHarness harness;
    QuestionImageLoader* loader = nullptr;
};

TEST_F(QuestionPictures, AddressesOfPackedDecksAndNews) {
    EXPECT_EQ(loader->GetAddressFromKeys(DeckTheme::Peliculas, 42),
              "QuestionImages/Peliculas/Peliculas_42.png");
    EXPECT_EQ(loader->GetAddressFromKeys(DeckTheme::Peliculas, 43),
              "QuestionImages/Peliculas/Peliculas_42.png")
        << "a false twin shares its true statement's picture";
    // Key 3 stays 3, where a packed deck would turn it into 2. The path is also a full one under
    // the data folder, not one relative to the resources.
    EXPECT_EQ(loader->GetAddressFromKeys(DeckTheme::News, 3), (root / "data").string() + "/News/News_3.png")
        << "news keys are used as they are";
}

TEST_F(QuestionPictures, TwinsShareOneFileEachCachedUnderItsOwnKey) {
    WritePng(Flag(42), 90, 60);
    loader->TryLoadNewQuestionImage(DeckTheme::Banderas, 42);
    loader->TryLoadNewQuestionImage(DeckTheme::Banderas, 43);
    // No frame has run since the requests, so this holds however fast the decoding is.
    EXPECT_FALSE(loader->QuestionHasImage(DeckTheme::Banderas, 42)) << "the picture arrives on a later frame";
    WaitForLoads();
    for (int key : {42, 43}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(loader->QuestionHasImage(DeckTheme::Banderas, key));
        const std::string sprite = loader->TryGetQuestionImage(DeckTheme::Banderas, key);
        const auto picture = RuntimeSprites::Find(sprite);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->Width(), 90);
        // The four bytes of the colour all differ, so a swapped channel would show here.
        EXPECT_EQ(picture->At(10, 10), 0x2060C0FFu);
    }
    // Asking again for a cached picture starts nothing.
    loader->TryLoadNewQuestionImage(DeckTheme::Banderas, 42);
    // Checked before any frame runs, so a load started by mistake would still be counted.
    EXPECT_EQ(loader->LoadsInFlight(), 0u);
}

TEST_F(QuestionPictures, PicturesThatCannotBeReadAreAbsent) {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the loader opens it.
    std::ofstream(Flag(10), std::ios::binary) << "not a png at all";
    // One pixel too wide and only one high, so the width alone breaks the limit and the file stays
    // small.
    WritePng(Flag(12), Png::kOutsideLimits.maxWidth + 1, 1);
    {
        // A PNG cut short after its header.
        WritePng(Flag(14), 40, 40);
        // The PNG signature and header chunk take 8 + 25 = 33 bytes, so a cut at 60 leaves the
        // header whole.
        fs::resize_file(Flag(14), 60);
    }
    // Key 8 has no file. All four keys are even, so each maps to a file of its own.
    for (int key : {8, 10, 12, 14}) loader->TryLoadNewQuestionImage(DeckTheme::Banderas, key);
    WaitForLoads();
    for (int key : {8, 10, 12, 14}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(loader->QuestionHasImage(DeckTheme::Banderas, key));
        EXPECT_EQ(loader->TryGetQuestionImage(DeckTheme::Banderas, key), "");
    }
}

TEST_F(QuestionPictures, NewsPicturesComeFromTheDataFolder) {
    WritePng(root / "data/News/News_3.png", 30, 20);
    loader->TryLoadNewQuestionImage(DeckTheme::News, 3);
    loader->TryLoadNewQuestionImage(DeckTheme::News, 4);  // no file
    WaitForLoads();
    EXPECT_TRUE(loader->QuestionHasImage(DeckTheme::News, 3));
    EXPECT_FALSE(loader->QuestionHasImage(DeckTheme::News, 4));
}

TEST_F(QuestionPictures, LoadsUnloadedOnTheirWayAreDroppedAndUnloadedPicturesReleased) {
    WritePng(Flag(2), 20, 20);
    WritePng(Flag(4), 20, 20);
    loader->TryLoadNewQuestionImage(DeckTheme::Banderas, 2);
    WaitForLoads();
    // A weak pointer, because a shared one held by the test would itself keep the picture alive
    // and the expiry check below could not pass.
    std::weak_ptr<const Picture> held =
        RuntimeSprites::Find(loader->TryGetQuestionImage(DeckTheme::Banderas, 2));
    ASSERT_FALSE(held.expired());

    // Emptied while a load is still decoding (or queued): nothing comes back from it.
    loader->TryLoadNewQuestionImage(DeckTheme::Banderas, 4);
    loader->UnloadAllQuestionImgs();
    EXPECT_TRUE(held.expired()) << "an unloaded picture is let go";
    // An arrival that must not happen cannot be waited for, so frames run for a fixed 300 ms to
    // give a late result its chance.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < until) {
        harness.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(loader->QuestionHasImage(DeckTheme::Banderas, 4));
    EXPECT_FALSE(RuntimeSprites::Find(QuestionImageLoader::SpriteNameFor(DeckTheme::Banderas, 4)));

    // One key unloaded while loading; the next request loads it afresh.
    loader->TryLoadNewQuestionImage(DeckTheme::Banderas, 4);
    // No frame runs between these three calls, so the first load cannot deliver before the second
    // request is made.
    loader->UnloadQuestionImage(DeckTheme::Banderas, 4);
    loader->TryLoadNewQuestionImage(DeckTheme::Banderas, 4);
    WaitForLoads();
    EXPECT_TRUE(loader->QuestionHasImage(DeckTheme::Banderas, 4));
}

TEST_F(QuestionPictures, ALoaderThatGoesBeforeItsLoadsArriveIsNotCalled) {
    WritePng(Flag(6), 20, 20);
    loader->TryLoadNewQuestionImage(DeckTheme::Banderas, 6);
    // From the next step on the loader pointer dangles, so the rest of the test uses only the
    // queue and the sprite registry, not WaitForLoads.
    harness.scene().Destroy(&loader->gameObject());
    harness.Step();  // destroyed at the end of this frame
    for (int i = 0; i < 50; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        harness.Step();
    }
    EXPECT_EQ(MainThreadQueue::Main().PendingCount(), 0u);
    EXPECT_FALSE(RuntimeSprites::Find(QuestionImageLoader::SpriteNameFor(DeckTheme::Banderas, 6)));
}

}  // namespace
}  // namespace veredicto
