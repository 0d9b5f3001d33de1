// Sharing: the texts and pictures each screen shares, the home-share flag, stored pictures that
// are missing, and the desktop sheet that keeps each shared picture under its own name.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "core/LangDataManager.h"
#include "engagement/ShareableMomentManager.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/services/DesktopShareSheet.h"
#include "platform/services/Folders.h"
#include "platform/services/ScreenCapture.h"
#include "platform/services/ShareSheet.h"
#include "tests/engagement/ResultsScene.h"

namespace veredicto {
namespace {

namespace fs = std::filesystem;

// Checks the choice of text keys and picture names through static functions, without a scene, a
// sheet or a capture.
TEST(ShareTexts, EachShareSendsItsText) {
    struct Row {
        int32_t tier;
        bool guardian, daily;
        const char* key;
    };
    // The daily flag outranks the guardian flag, and both outrank the number of right answers.
    // Without flags, 8, 9 and 10 have their own key; 7 below them and 12 above them fall back to
    // the generic one.
    const Row rows[] = {
        {9, false, false, "ShareExternal_JuegoEpico"},     {8, false, false, "ShareExternal_JuegoMagico"},
        {10, false, false, "ShareExternal_JuegoPerfecto"}, {7, false, false, "ShareExternal_BuenJuego_Generic"},
        {12, false, false, "ShareExternal_BuenJuego_Generic"}, {10, true, false, "ShareExternal_ModoGuardian"},
        {10, true, true, "ShareExternal_RetoDelDia"},       {3, false, true, "ShareExternal_RetoDelDia"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ShareableMomentManager::GreatGameShareKey(r.tier, r.guardian, r.daily), r.key)
            << r.tier << " " << r.guardian << " " << r.daily;

    using GS = GameSection;
    // Six board sections have a key, the submenu and the results of a kind sharing one. The two
    // sections that are not boards give an empty key.
    const std::pair<GS, const char*> boards[] = {
        {GS::LeaderboardSubmenu, "ShareRankingTorneo"},         {GS::LeaderboardResults, "ShareRankingTorneo"},
        {GS::RetasLeaderboardResults, "RetasResultsSnippetLink"}, {GS::RetaLeaderboardSubmenu, "RetasResultsSnippetLink"},
        {GS::GuardianLeaderboardResults, "ShareExternal_ModoGuardian"},
        {GS::GuardianLeaderboardSubmenu, "ShareExternal_ModoGuardian"}, {GS::MainMenu, ""}, {GS::OnResults, ""},
    };
    for (const auto& [section, key] : boards)
        EXPECT_EQ(ShareableMomentManager::LeaderboardShareKey(section), key) << static_cast<int>(section);

    // Murals are counted from 1 but their files from 00, so mural 3 is file 02. Outside 1 to 6 the
    // name is empty.
    EXPECT_EQ(ShareableMomentManager::CollectionMuralFile(1), "CollectionMural_00.png");
    EXPECT_EQ(ShareableMomentManager::CollectionMuralFile(3), "CollectionMural_02.png");
    EXPECT_EQ(ShareableMomentManager::CollectionMuralFile(6), "CollectionMural_05.png");
    EXPECT_EQ(ShareableMomentManager::CollectionMuralFile(0), "");
    EXPECT_EQ(ShareableMomentManager::CollectionMuralFile(7), "");

    EXPECT_EQ(ShareableMomentManager::RetaLinkFile(false), "RetaLinkImgShare.png");
    // CurLang is a static, so the change outlasts the call. The test switches to ES last and
    // leaves it there.
    LangDataManager::CurLang = Language::EN;
    EXPECT_EQ(ShareableMomentManager::RetaLinkFile(true), "RematchLinkImgShareEN.png") << "the game's language";
    LangDataManager::CurLang = Language::ES;
    EXPECT_EQ(ShareableMomentManager::RetaLinkFile(true), "RematchLinkImgShareES.png");
}

struct RecordingSheet : ShareSheet {
    // The callback runs before Share returns, so the sharing code sees the sheet closed within the
    // same call.
    void Share(const fs::path& file, const std::string&, const std::string& text, std::function<void()> closed) override {
        files.push_back(file);
        texts.push_back(text);
        if (closed) closed();
    }
    std::vector<fs::path> files;
    std::vector<std::string> texts;
};

// Captures answered at once with a small picture, as the frame loop would after drawing.
struct InstantCapture {
    // The file is written before done is called, because the callback may hand it to the sheet.
    // The temporary stream is closed at the end of its statement, so the bytes are on disk by
    // then. They are not a real picture, which suits tests that compare paths and texts.
    void Serve() {
        for (ScreenCapture::Request& r : capture.TakeRequests()) {
            std::ofstream(r.file) << "png";
            r.done(true);
        }
    }
    ScreenCapture capture;
    ServiceScope<ScreenCapture> scope{&capture};
};

// Starts the scene for every test. The sheet and the capture are members and so exist before
// SetUp, which lets the scene start with them in place.
class Sharing : public ResultsScene {
  protected:
    void SetUp() override {
        ResultsScene::SetUp();
        StartScene();
    }
    ShareableMomentManager& share() const { return *ShareableMomentManager::Instance; }
    // The first step lets a share ask for its capture at the end of the frame, Serve answers it,
    // and the second step lets what follows the sheet run.
    void Frame() {
        harness().Step();
        shots.Serve();
        harness().Step();
    }
    RecordingSheet sheet;
    ServiceScope<ShareSheet> sheetScope{&sheet};
    InstantCapture shots;
};

// A home share followed by any other screenshot share: the second sheet must not bring the
// home mascot back over the screen that shared.
TEST_F(Sharing, OnlyTheHomeShareBringsTheHomeMascotBack) {
    share().StartShareHomescreenMoment();
    EXPECT_TRUE(share().homeShare);
    EXPECT_TRUE(share().HomeShareGroup->activeSelf());
    Frame();
    EXPECT_FALSE(share().HomeShareGroup->activeSelf()) << "the sheet closed";
    ASSERT_EQ(sheet.texts.size(), 1u);
    EXPECT_EQ(sheet.texts[0], LangDataManager::GetLangTxt("ShareExternal_Home_Txt"));

    hub().RazAvatar->SetActive(false);  // as the results panel's screen has it
    // After the home share at index 0, the three other shares fill texts 1 to 3. The flag must be
    // off as soon as a share starts, before the frame in which its sheet closes.
    for (int which = 0; which < 3; ++which) {
        if (which == 0) share().StartGreatGameShareMoment(9, false, false);
        if (which == 1) share().StartTrophyShareMoment("trofeo");
        if (which == 2) share().StartLeaderboardShareMoment(GameSection::MainMenu);
        EXPECT_FALSE(share().homeShare) << which;
        Frame();
        EXPECT_FALSE(hub().RazAvatar->activeSelf()) << "share " << which << " brought the home mascot back";
    }
    EXPECT_EQ(sheet.texts[1], LangDataManager::GetLangTxt("ShareExternal_JuegoEpico"));
    EXPECT_EQ(sheet.texts[2], "trofeo");
    EXPECT_EQ(sheet.texts[3], "") << "a board outside the six shares without text";
}

// The caller's callback must come once per call whether or not the picture exists, since the
// caller waits on it.
TEST_F(Sharing, AMissingStoredPictureSharesNothingButAnswersTheCaller) {
    // The hub copies the packed invitation pictures at start; this player has lost them.
    fs::remove(Folders::Main().Data() / "RetaLinkImgShare.png");
    int answered = 0;
    share().StartShareRetaLink("veredicto://app/reta?g1", false, [&] { ++answered; });
    Frame();
    EXPECT_TRUE(sheet.files.empty());
    EXPECT_EQ(answered, 1) << "the challenge creation waiting on it goes on";

    // With the file back, the same call goes through. The link follows the text after a space, and
    // the count rises from 1 to 2.
    std::ofstream(Folders::Main().Data() / "RetaLinkImgShare.png") << "png";
    share().StartShareRetaLink("veredicto://app/reta?g1", false, [&] { ++answered; });
    Frame();
    ASSERT_EQ(sheet.files.size(), 1u);
    EXPECT_EQ(sheet.files[0], Folders::Main().Data() / "RetaLinkImgShare.png");
    EXPECT_EQ(sheet.texts[0], LangDataManager::GetLangTxt("RetasSnippetLink") + " veredicto://app/reta?g1");
    EXPECT_EQ(answered, 2);

    std::ofstream(Folders::Main().Data() / "CollectionMural_02.png") << "png";
    share().StartCollectionShareMoment(3);
    Frame();
    ASSERT_EQ(sheet.files.size(), 2u);
    EXPECT_EQ(sheet.files[1].filename(), "CollectionMural_02.png");
    EXPECT_EQ(sheet.texts[1], "") << "murals go without a text";
}

// ---------------------------------------------------------------- the desktop sheet

class DesktopSheet : public ::testing::Test {
  protected:
    // The random number in the folder name keeps parallel or repeated runs apart, and TearDown
    // removes the folder with everything in it.
    void SetUp() override {
        root = fs::temp_directory_path() / ("veredicto-share-" + std::to_string(std::random_device{}()));
        fs::create_directories(root / "data");
        std::ofstream(root / "shot.png") << "picture";
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(DesktopSheet, EachShareKeepsItsOwnCopyAndPutsTheTextOnTheClipboard) {
    std::vector<std::string> clipboard;
    // The clipboard is passed in as a function, so the test can record what would be copied
    // without touching the real one.
    DesktopShareSheet sheet(root / "pics" / "Veredicto", [&](const std::string& t) { clipboard.push_back(t); });
    int closed = 0;
    sheet.Share(root / "shot.png", "", "¡Juego épico!", [&] { ++closed; });
    const fs::path first = sheet.lastCopy();
    sheet.Share(root / "shot.png", "", "", [&] { ++closed; });
    const fs::path second = sheet.lastCopy();
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second) << "a second share in the same second gets a new name";
    EXPECT_TRUE(fs::exists(first));
    EXPECT_TRUE(fs::exists(second));
    EXPECT_EQ(first.parent_path(), root / "pics" / "Veredicto");
    EXPECT_EQ(clipboard, std::vector<std::string>{"¡Juego épico!"}) << "an empty text leaves the clipboard alone";
    EXPECT_EQ(closed, 0) << "the sheet reports closed on the next frame";
    // The closed callbacks wait in the main thread's queue. Draining it stands in for the next
    // frame and delivers both.
    MainThreadQueue::Main().Drain();
    EXPECT_EQ(closed, 2);
}

TEST_F(DesktopSheet, TheFolderIsThePicturesFolderOrElseTheDataFolder) {
    fs::create_directories(root / "Bilder");
    Environment env;
    env.Set("XDG_PICTURES_DIR", (root / "Bilder").string());
    EXPECT_EQ(DesktopShareSheet::ResolveFolder(env, root / "data"), root / "Bilder" / "Veredicto");

    Environment dirs;
    dirs.Set("HOME", root.string());
    fs::create_directories(root / ".config");
    fs::create_directories(root / "Imágenes");
    // The comment line has to be skipped and $HOME inside the quoted value replaced by the HOME
    // set above.
    std::ofstream(root / ".config" / "user-dirs.dirs") << "# comment\nXDG_PICTURES_DIR=\"$HOME/Imágenes\"\n";
    EXPECT_EQ(DesktopShareSheet::ResolveFolder(dirs, root / "data"), root / "Imágenes" / "Veredicto");

    Environment none;
    // The variable names a folder that does not exist and HOME is not set, which leaves
    // data/shares.
    none.Set("XDG_PICTURES_DIR", (root / "missing").string());
    EXPECT_EQ(DesktopShareSheet::ResolveFolder(none, root / "data"), root / "data" / "shares");
}

// A failed copy leaves lastCopy empty, but the callback still arrives through the queue, so a
// caller waiting for the close is not left hanging.
TEST_F(DesktopSheet, AMissingSourceIsReportedAndTheSheetStillCloses) {
    DesktopShareSheet sheet(root / "out");
    int closed = 0;
    sheet.Share(root / "nothing.png", "", "texto", [&] { ++closed; });
    EXPECT_TRUE(sheet.lastCopy().empty());
    MainThreadQueue::Main().Drain();
    EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace veredicto
