// The hub's start-up: a first run, a second run, replaced records and their backups, the daily
// flag, the splash timeline, the saves on pause, focus loss and quit, and the picture copies.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "core/ThemeQuestionsLoader.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "tests/core/hub/HubFixture.h"

namespace veredicto {
namespace {

using HubStartup = HubFixture;

// The order of the checks matters: the record's key must be absent while the game runs, because
// the pause further down is what writes it. The integers are read with a default of 0, so a key
// that was never stored fails its check instead of passing unnoticed.
TEST_F(HubStartup, FirstRunStoresItsKeysButWritesTheRecordOnlyAtPause) {
    StartGame();
    EXPECT_EQ(hub().CurUserData, UserData());
    EXPECT_EQ(store.GetInt("PlayerExpConverted", 0), 1);
    EXPECT_EQ(store.GetInt("GivenDailyBuggedDays", 0), 2);
    EXPECT_EQ(store.GetInt("ShownSeasonalNotif", 0), 1);
    EXPECT_EQ(store.GetInt("RematchImgsFlushed", 0), 2)
        << "1 at the first run, 2 after the start step's copies";
    EXPECT_EQ(store.GetInt("NewDeckPanelShown", 0), 58) << "out of the SeleccionMexicana season";
    EXPECT_FALSE(store.HasKey(HomeManager::kSaveDataKey)) << "a first run saves nothing before a pause";

    harness().scene().ApplicationPause(true);
    EXPECT_TRUE(store.HasKey(HomeManager::kSaveDataKey));
    EXPECT_FALSE(store.IsDirty()) << "the save flushes the store";
}

// The clock has to move before StartGame, since the announcement number is chosen during the
// start: 59 on this day, 58 on the fixture's usual day in the test above.
TEST_F(HubStartup, FirstRunInTheSeasonStoresTheCurrentAnnouncement) {
    device->Set(1750766400.0);  // 2025-06-24 12:00 UTC, inside the SeleccionMexicana season
    StartGame();
    EXPECT_EQ(store.GetInt("NewDeckPanelShown", 0), 59);
}

// The test never writes the store itself. Both values have to travel through the hub's own save
// and come back through its load after Restart, and the coin label must show the loaded amount
// too.
TEST_F(HubStartup, SecondRunLoadsTheSavedRecord) {
    StartGame();
    hub().AddCoins(250);
    hub().CurUserData.GameCount = 7;
    Restart();
    EXPECT_EQ(hub().CurUserData.Pigcoins, 250);
    EXPECT_EQ(hub().CurUserData.GameCount, 7);
    EXPECT_EQ(Find("HomeCanvas/HomeCanvasGroup/CoinGroup/CoinTxt")->GetComponent<Text>()->text, "250");
    EXPECT_FALSE(store.HasKey(HomeManager::kSaveDataBackupKey)) << "a good record is never backed up";
}

// A record that cannot stay is kept under the backup key before anything replaces it.
TEST_F(HubStartup, ReplacedRecordsAreBackedUpFirst) {
    struct Case {
        const char* what;
        std::string stored;
        bool savedAtOnce;  // another version is replaced and saved in the creation step
    };
    // This record parses without trouble and carries 500 coins, so finding a default record after
    // the start shows that the version number alone is enough to have it replaced.
    UserData old;
    old.DataVersion = 8;
    old.Pigcoins = 500;
    const Case cases[] = {
        {"another version", old.ToJson(), true},
        {"unreadable text", "{\"Pigcoins\": 12, broken", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The backup of the previous case has to go. With that key still taken, the next replaced
        // text would be stored under the key with "2" appended, and the check on the plain key
        // would read the wrong text.
        store.DeleteKey(HomeManager::kSaveDataBackupKey);
        store.DeleteKey(HomeManager::kSaveDataKey);
        store.SetString(HomeManager::kSaveDataKey, c.stored);
        store.Flush();
        StartGame();
        EXPECT_EQ(hub().CurUserData, UserData()) << "replaced by a fresh record";
        // A crash skips the save that EndGame would make, so whatever is in the store afterwards
        // was made durable by the start. For version 8 that is the old text under the backup key
        // and a default record under the main key; for the broken text it is the same text under
        // both.
        Crash();
        EXPECT_EQ(store.GetString(HomeManager::kSaveDataBackupKey, ""), c.stored)
            << "the backup is durable at once";
        if (c.savedAtOnce)
            EXPECT_EQ(StoredRecord(), UserData());
        else
            EXPECT_EQ(store.GetString(HomeManager::kSaveDataKey, ""), c.stored) << "kept until the next save";
    }
}

TEST_F(HubStartup, ALaterReplacedRecordDoesNotOverwriteAnEarlierBackup) {
    store.SetString(HomeManager::kSaveDataKey, "first broken text");
    store.Flush();
    StartGame();
    // This must come before the second broken text is stored, because its save writes the main key
    // and would replace that text before a start could read it.
    EndGame();  // saves a fresh record
    store.SetString(HomeManager::kSaveDataKey, "second broken text");
    store.Flush();
    StartGame();
    EXPECT_EQ(store.GetString(HomeManager::kSaveDataBackupKey, ""), "first broken text");
    EXPECT_EQ(store.GetString(std::string(HomeManager::kSaveDataBackupKey) + "2", ""), "second broken text");
}

// The year is compared first, and a later date counts as played. Day 165 of 2025 is yesterday, so
// false; day 300 of 2024 is false although 300 is more than 166; day 1 of 2026 is true although 1
// is less than 166.
TEST_F(HubStartup, PlayedDailyTodayComparesTheLastDailyDayWithToday) {
    // Today is 2025-06-15, day 166 of the year.
    struct Case {
        int32_t year, day;
        bool played;
    };
    for (const Case& c : {Case{2025, 166, true}, Case{2025, 165, false}, Case{2024, 300, false},
                          Case{2025, 170, true}, Case{2026, 1, true}}) {
        SCOPED_TRACE(std::to_string(c.year) + " day " + std::to_string(c.day));
        StoreRecord([&](UserData& r) {
            r.YearOfLastDaily = c.year;
            r.DayOfLastDaily = c.day;
        });
        StartGame();
        EXPECT_EQ(hub().PlayedDailyToday, c.played);
        EndGame();
    }
}

TEST_F(HubStartup, SplashStepsLandOnTheirTimes) {
    StartGame();
    SceneObject* group = Find("SplashCanvas/SplashGroup");
    SceneObject* maker = Find("SplashCanvas/SplashGroup/TessaSplashImg");
    SceneObject* logo = Find("SplashCanvas/SplashGroup/SplashImg");
    CanvasGroup* topping = Find("SplashCanvas/SplashGroup/SplashTopping")->GetComponent<CanvasGroup>();
    // Two frames of margin on each side keep a small rounding error in the summed frame times from
    // deciding a check.
    const float kEarly = 2 * SceneHarness::kFrame;  // just before a step's time, and just after
    float now = 0;
    // Takes a time since the start and steps only the part not yet played: from 0.70 - kEarly to
    // 0.70 + kEarly is four frames. Calls must go forward in time, or the step would be negative.
    auto stepTo = [&](float t) {
        StepSeconds(t - now);
        now = t;
    };

    EXPECT_TRUE(GlobalVars::OnAnimLock);
    EXPECT_TRUE(hub().OnIntroSequence);
    EXPECT_FLOAT_EQ(topping->alpha, 1.0f);

    stepTo(0.70f - kEarly);
    EXPECT_GT(topping->alpha, 0.0f);
    stepTo(0.70f + kEarly);
    EXPECT_FLOAT_EQ(topping->alpha, 0.0f) << "the maker's logo is uncovered at 0.70 s";
    EXPECT_TRUE(maker->activeSelf());

    // Just before the step the cover is still closing and the game logo is off. The pictures
    // change only once it has closed, so the player does not see the swap.
    stepTo(2.85f - kEarly);
    EXPECT_LT(topping->alpha, 1.0f);
    EXPECT_FALSE(logo->activeSelf());
    stepTo(2.85f + kEarly);
    EXPECT_FALSE(maker->activeSelf()) << "at 2.85 s the game logo replaces the maker's";
    EXPECT_TRUE(logo->activeSelf());
    EXPECT_TRUE(audio->Intro().IsPlaying()) << "with the intro music";

    stepTo(3.55f - kEarly);
    EXPECT_GT(topping->alpha, 0.0f);
    stepTo(3.55f + kEarly);
    EXPECT_FLOAT_EQ(topping->alpha, 0.0f);

    stepTo(6.90f - kEarly);
    EXPECT_TRUE(logo->activeSelf());
    // The growth is still under way two frames before its end, so the check uses a bound a little
    // under the final scale.
    EXPECT_GT(logo->transform().localScale().x, 1.2f) << "the logo grows toward 1.3";
    stepTo(6.90f + kEarly);
    EXPECT_FALSE(logo->activeSelf());
    EXPECT_GT(topping->alpha, 0.95f) << "covered while the home screen comes in";

    stepTo(7.60f - kEarly);
    // The lock, the intro flag and the group are released together, so input must still be blocked
    // two frames before the end.
    EXPECT_TRUE(GlobalVars::OnAnimLock);
    EXPECT_TRUE(group->activeSelf());
    stepTo(7.60f + kEarly);
    EXPECT_FALSE(GlobalVars::OnAnimLock) << "input is free once the splash ends";
    EXPECT_FALSE(hub().OnIntroSequence);
    EXPECT_FALSE(group->activeSelf());
}

TEST_F(HubStartup, PauseFocusLossAndQuitSaveTheRecordAndFlush) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing; the scene
        // is handed in for each pass.
        void (*event)(Scene&);
    };
    const Case cases[] = {
        {"pause", [](Scene& s) { s.ApplicationPause(true); }},
        {"focus lost", [](Scene& s) { s.ApplicationFocus(false); }},
        {"quit", [](Scene& s) { s.ApplicationQuit(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartGame();
        hub().AddCoins(10);
        // The total is read from the hub instead of being taken as 10, because the store is kept
        // between passes: the second pass loads the coins saved by the first and adds to them.
        const int32_t coins = hub().CurUserData.Pigcoins;
        c.event(harness().scene());
        EXPECT_EQ(StoredRecord().Pigcoins, coins);
        EXPECT_FALSE(store.IsDirty());
        // The first read could be answered by values still in memory. Restarting the store leaves
        // just what was flushed, so the second read proves that the event saved durably.
        store.Restart();  // what a crash right after would leave
        EXPECT_EQ(StoredRecord().Pigcoins, coins);
        EndGame();
    }
}

TEST_F(HubStartup, FocusRegainedAndResumeDoNotSave) {
    StartGame();
    // Counted after StartGame, so that flushes made by the start itself do not matter.
    const int flushes = store.FlushCount();
    harness().scene().ApplicationFocus(true);
    harness().scene().ApplicationPause(false);
    EXPECT_FALSE(store.HasKey(HomeManager::kSaveDataKey));
    EXPECT_EQ(store.FlushCount(), flushes);
}

TEST_F(HubStartup, StartCopiesTheSharePicturesIntoTheDataFolder) {
    const char* pictures[] = {"CollectionMural_00", "CollectionMural_01",    "CollectionMural_02",
                              "CollectionMural_03", "CollectionMural_04",    "CollectionMural_05",
                              "RetaLinkImgShare",   "RematchLinkImgShareES", "RematchLinkImgShareEN"};
    StartGame();
    // Copied byte for byte, not decoded and encoded again.
    auto bytes = [](const std::filesystem::path& file) {
        // Binary mode keeps line-end translation from changing the bytes that are compared.
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (const char* name : pictures) {
        const std::string file = std::string(name) + ".png";
        // A missing copy ends the test here, because the helper would return an empty string for a
        // file it cannot open.
        ASSERT_TRUE(std::filesystem::exists(dataFolder / file)) << name;
        EXPECT_EQ(bytes(dataFolder / file), bytes(resources->Root() / "sprites" / file)) << name;
    }

    // A mural a player's cleaner removed comes back; the others are left as they are.
    std::filesystem::remove(dataFolder / "CollectionMural_03.png");
    // The emptied file serves as a marker. If the start copied over existing files its size would
    // grow again, so 0 bytes after Restart shows that presence is tested and not content.
    std::filesystem::resize_file(dataFolder / "CollectionMural_01.png", 0);
    Restart();
    EXPECT_TRUE(std::filesystem::exists(dataFolder / "CollectionMural_03.png"));
    EXPECT_EQ(std::filesystem::file_size(dataFolder / "CollectionMural_01.png"), 0u);
}

TEST_F(HubStartup, OneTimeMigrationsRunOnceOnAStoredRecord) {
    StoreRecord([](UserData& r) {
        r.ThemeExp[DeckTheme::CulturaGeneral] = 20;  // old experience points: level 2 (16 <= 20 < 41)
        r.Onboarded = true;
        r.ChallengeOnboarded = true;
    });
    StartGame();
    EXPECT_EQ(hub().CurUserData.ThemeExp[DeckTheme::CulturaGeneral], 2);
    EXPECT_TRUE(hub().CurUserData.ExtendedOnboardingFinished);
    EXPECT_EQ(store.GetInt("PlayerExpConverted", 0), 1);
    EXPECT_EQ(store.GetInt("GivenDailyBuggedDays", 0), 2);
    Restart();
    // The stored 2 now means a level. Read as points again it would fall below 16, the lower bound
    // of level 2, and the player would lose progress at each start.
    EXPECT_EQ(hub().CurUserData.ThemeExp[DeckTheme::CulturaGeneral], 2) << "a level is not converted again";
}

// The text table settles the language before the hub loads its banks, and the coin counter is
// made after the hub, whatever order the scene files list them in.
TEST_F(HubStartup, TheSceneCreatesItsComponentsInStartUpOrder) {
    // Both languages are tried, so the test cannot pass merely because the hub fell back to one
    // fixed language.
    for (Language lang : {Language::EN, Language::ES}) {
        SCOPED_TRACE(static_cast<int>(lang));
        store.SetInt(LangDataManager::kCurLangKey, static_cast<int32_t>(lang));
        StoreRecord([](UserData& r) { r.Pigcoins = 42; });
        StartGame();
        const QuestionBank expected = ThemeQuestionsLoader::GetQuestionsForLang(lang);
        // Stops the test before at(0) is called on an empty deck.
        ASSERT_FALSE(hub().Questions[DeckTheme::CulturaGeneral].empty());
        EXPECT_EQ(hub().Questions[DeckTheme::CulturaGeneral].at(0).QuestionTxt,
                  expected.at(DeckTheme::CulturaGeneral).at(0).QuestionTxt);
        EXPECT_EQ(hub().Questions[DeckTheme::DailyDeck].size(), 10u) << "today's daily deck is filled";
        EXPECT_EQ(Find("HomeCanvas/HomeCanvasGroup/CoinGroup/CoinTxt")->GetComponent<Text>()->text, "42");
        EndGame();
    }
}

}  // namespace
}  // namespace veredicto
