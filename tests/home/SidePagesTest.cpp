// The side pages on the real scene: opening and closing each page, the six stored switches, the
// language switch with its reload, the privacy and terms links, and the energy store's coin and
// video purchases (one charge per purchase, granted with the charge).
#include <gtest/gtest.h>

#include "core/AnalyticsManager.h"
#include "core/LangDataManager.h"
#include "home/AndroidBackBtnManager.h"
#include "home/CameraSlide.h"
#include "home/HomeMenuHandler.h"
#include "platform/services/Settings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/home/HomeScreenFixture.h"

namespace veredicto {
namespace {

using State = HomeMenuHandler::HomeMenuState;

// Opens the side pages by tapping their buttons or by calling the menu handler, waits for the
// animation lock to free, and then checks the page state, the camera, the stored values and the
// logged events. Open() is the shortcut for tests about what happens inside a page; option 0 is
// the settings and option 1 the store. Purchases are checked both right after the tap and after
// the reveal, because the coins and the energy must change together at the tap. Both path prefixes
// end in a slash, so a child's name can be added directly.
constexpr const char* kSettings = "SidePagesCanvas/SidePages/MenuSectionsGroup/MenuSettingsGroup/";
constexpr const char* kStore = "SidePagesCanvas/SidePages/MenuSectionsGroup/MenuStoreGroup/StorePanel/";

class SidePages : public HomeScreenFixture {
  protected:
    HomeMenuHandler& menu() const { return *hub().homeMenuHandlerRef; }
    // Waits out the slide, since the page's buttons ignore or misplace nothing only once it is at
    // rest; the assert ends this helper, not the calling test.
    void Open(int option) {
        menu().OnMenuOptionPressed(option);
        ASSERT_TRUE(WaitForLock());
    }
};

TEST_F(SidePages, EachPageOpensBesideTheHomeScreenAndTheBackButtonBringsItHome) {
    StartHome([](UserData& r) {
        r.Trophies.push_back(TrophyType::MedalT1);
        r.TrophyOnboarded = true;
    });
    struct Row {
        const char* button;
        State state;
        GameSection section;
        float cameraSide;  // -1 left, +1 right
    };
    // The store is reached from two buttons, its own and the coin display, and both have to lead
    // to the same page. The trophies and the settings lie to the left, the store to the right.
    const Row rows[] = {
        {"HomeCanvas/HomeCanvasGroup/SettingsBtn", State::OnSettings, GameSection::Settings, -1.0f},
        {"HomeCanvas/HomeCanvasGroup/StoreBtn", State::OnStore, GameSection::Store, 1.0f},
        {"HomeCanvas/HomeCanvasGroup/CoinGroup", State::OnStore, GameSection::Store, 1.0f},
        {"HomeCanvas/HomeCanvasGroup/TrophyBtn", State::OnAchievements, GameSection::Trophies, -1.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        input->Tap(row.button);
        ASSERT_TRUE(WaitForLock());
        EXPECT_EQ(menu().curState, row.state);
        EXPECT_EQ(AndroidBackBtnManager::curGameSection, row.section);
        // Each page is one screen width away, so the settings put the camera at minus that width
        // and the store at plus.
        EXPECT_NEAR(CameraSlide::CameraX(harness().scene()), row.cameraSide * ScreenManager::ScreenWorldSize.x, 0.01f);
        // The page stands where the camera looks: on screen.
        EXPECT_NEAR(menu().MenuSectionsGroup->transform().anchoredPosition().x, 0.0f, 1.0f);
        input->Tap("SidePagesCanvas/SidePages/MenuSectionsGroup/BackBtnRect");
        ASSERT_TRUE(WaitForLock());
        EXPECT_EQ(menu().curState, State::Collapsed);
        EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::MainMenu);
        EXPECT_NEAR(CameraSlide::CameraX(harness().scene()), 0.0f, 0.01f);
        // The shared group is switched off once the camera is home, not merely left outside the
        // view.
        EXPECT_FALSE(menu().MenuSectionsGroup->activeSelf());
    }
    // One event per visit: the table opens the store twice and the trophies once.
    EXPECT_EQ(AnalyticsLines("Entrar_Tienda").size(), 2u);
    EXPECT_EQ(AnalyticsLines("Entrar_Sala_Trofeos").size(), 1u);
}

TEST_F(SidePages, PagesStayShutDuringTheGuideOrAnotherTransition) {
    StartHome();
    GlobalVars::OnAnimLock = true;
    menu().OnMenuOptionPressed(0);
    EXPECT_EQ(menu().curState, State::Collapsed);
    // The lock is freed first, so that the second refusal can come only from the guide's flag.
    GlobalVars::OnAnimLock = false;
    GlobalVars::OnOnboarding = true;
    menu().OnMenuOptionPressed(1);
    EXPECT_EQ(menu().curState, State::Collapsed);
    // A refused press must not take the lock, as no animation would follow to release it.
    EXPECT_FALSE(GlobalVars::OnAnimLock);
}

TEST_F(SidePages, EverySwitchStartsOnAndIsStoredWhenFlipped) {
    StartHome();
    Open(0);
    struct Row {
        const char* icon;
        const char* key;
        // A pointer to the member, so one loop can read a different switch of the same menu for
        // each row.
        bool HomeMenuHandler::*field;
        const char* onSprite;
        const char* offSprite;
    };
    const Row rows[] = {
        {"SfxRow/SfxIcon", HomeMenuHandler::kSfxKey, &HomeMenuHandler::Sfx, "SFXOn", "SFXOff"},
        {"BgmRow/BgmIcon", HomeMenuHandler::kMusicKey, &HomeMenuHandler::Bgm, "MusicOn", "MusicOff"},
        {"DailyRow/DailyIcon", HomeMenuHandler::kDailyKey, &HomeMenuHandler::Daily, "ToggleOn", "ToggleOff"},
        {"ContentRow/ContentIcon", HomeMenuHandler::kContentKey, &HomeMenuHandler::Content, "ToggleOn", "ToggleOff"},
        {"EnergyRow/EnergyIcon", HomeMenuHandler::kEnergyKey, &HomeMenuHandler::Energy, "ToggleOn", "ToggleOff"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        const std::string path = std::string(kSettings) + row.icon;
        Image* icon = Find(path)->GetComponent<Image>();
        EXPECT_TRUE(menu().*row.field) << "a missing key counts as on";
        EXPECT_EQ(icon->sprite, row.onSprite);
        input->Tap(path);
        EXPECT_FALSE(menu().*row.field);
        // The default of -1 tells a switch stored as off, 0, from a key that was never written.
        EXPECT_EQ(store.GetInt(row.key, -1), 0);
        EXPECT_EQ(icon->sprite, row.offSprite);
        // The second tap turns the switch back on, and the 1 is now really stored, unlike at the
        // start, when the key was missing.
        input->Tap(path);
        EXPECT_EQ(store.GetInt(row.key, -1), 1);
        EXPECT_EQ(icon->sprite, row.onSprite);
    }
    // Vibration has no switch on this page, but it is kept the same way.
    menu().OnVibeTogglePressed();
    EXPECT_EQ(store.GetInt(HomeMenuHandler::kVibeKey, -1), 0);
    // Any stored value but 1 reads as off.
    store.SetInt(HomeMenuHandler::kSfxKey, 7);
    // The 7 went straight into the store, so the menu has to read its settings again before the
    // field can change.
    menu().UpdateSettingsRef();
    EXPECT_FALSE(menu().Sfx);
}

TEST_F(SidePages, TheDailySwitchRaisesTheNotificationEventButTheFirstRunAnswerDoesNot) {
    StartHome();
    std::vector<bool> raised;
    menu().OnNotificationChanged.Subscribe([&](bool on) { raised.push_back(on); });
    Open(0);
    menu().OnDailyTogglePressed();
    // The switch starts on, so the one press reports false. The event arrives during the call,
    // without a frame in between.
    ASSERT_EQ(raised, std::vector<bool>{false});
    menu().SetDailyNotif(true);
    // Still one entry: this way of setting the value changes the field and the store but tells no
    // subscriber.
    EXPECT_EQ(raised.size(), 1u);
    EXPECT_TRUE(menu().Daily);
    EXPECT_EQ(store.GetInt(HomeMenuHandler::kDailyKey, -1), 1);
}

TEST_F(SidePages, TheLanguageSwitchReloadsTextsAndBanks) {
    StartHome();
    Open(0);
    input->Tap(std::string(kSettings) + "LangRow/LangBtn");
    ASSERT_TRUE(WaitForLock());
    EXPECT_TRUE(menu().MenuLanguagesGroup->activeSelf());
    // The language page is part of the settings as far as the back key is concerned; it has no
    // section of its own.
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::Settings);
    // The same label is checked before and after the switch, so its text has to be rewritten in
    // place.
    Text* title = Find(std::string(kSettings) + "Title")->GetComponent<Text>();
    ASSERT_EQ(LangDataManager::CurLang, Language::ES);
    EXPECT_EQ(title->text, "Ajustes");
    // A copy, because the banks are replaced when the language changes.
    const std::string esKey = hub().Questions.at(DeckTheme::CulturaGeneral).begin()->second.QuestionTxt;

    input->Tap("SidePagesCanvas/SidePages/MenuLanguagesGroup/LangPanel/LangBtnEN");
    EXPECT_EQ(LangDataManager::CurLang, Language::EN);
    EXPECT_EQ(store.GetInt(std::string(LangDataManager::kCurLangKey), -1), static_cast<int32_t>(Language::EN));
    EXPECT_EQ(title->text, "Settings") << "every label is read again";
    EXPECT_NE(hub().Questions.at(DeckTheme::CulturaGeneral).begin()->second.QuestionTxt, esKey) << "the English banks";
    EXPECT_EQ(menu().LangIconEN->sprite, "SettingsBulletOn");
    EXPECT_EQ(menu().LangIconES->sprite, "SettingsBulletOff");

    // The language in use again: nothing at all, not even a repaint.
    menu().LangIconEN->sprite = "untouched";
    input->Tap("SidePagesCanvas/SidePages/MenuLanguagesGroup/LangPanel/LangBtnEN");
    EXPECT_EQ(menu().LangIconEN->sprite, "untouched");

    input->Tap("SidePagesCanvas/SidePages/MenuLanguagesGroup/LangPanel/LangBackBtn");
    ASSERT_TRUE(WaitForLock());
    EXPECT_FALSE(menu().MenuLanguagesGroup->activeSelf());
    // Back from the languages leads to the settings, so the camera stays one screen to the left
    // instead of going home.
    EXPECT_NEAR(CameraSlide::CameraX(harness().scene()), -ScreenManager::ScreenWorldSize.x, 0.01f);
}

TEST_F(SidePages, PrivacyAndTermsOpenTheSitesPagesOnly) {
    StartHome();
    Open(0);
    input->Tap(std::string(kSettings) + "PrivacyBtn");
    input->Tap(std::string(kSettings) + "TermsBtn");
    // The host is looked up with the same key and default as a configured build would use, so the
    // test holds for either.
    const std::string host = Settings::Main().Get("web_host", HomeMenuHandler::kDefaultWebHost);
    // Compares the whole list, so an extra page or a different order fails as well.
    EXPECT_EQ(fakeDevice.opened, (std::vector<std::string>{host + "/privacidad.html", host + "/terminos.html"}));
    GlobalVars::OnAnimLock = true;
    menu().OnPrivacyTriggerPressed();
    // The count stays at two: a press under the lock opens nothing.
    EXPECT_EQ(fakeDevice.opened.size(), 2u);
}

// --- The energy store ---

class EnergyStore : public SidePages {};

TEST_F(EnergyStore, TheCoinButtonSellsOnlyWithAHundredCoinsAndRoomForEnergy) {
    struct Row {
        int32_t coins, energy;
        bool sells;
    };
    // The first row is one coin short, the second has the coins but full energy, and the third
    // meets both conditions. The third sale takes 100 coins down to 0 and raises the energy from 2
    // to 3.
    for (const Row& row : {Row{99, 2, false}, Row{100, 3, false}, Row{100, 2, true}}) {
        SCOPED_TRACE(testing::Message() << row.coins << " coins, " << row.energy << " energy");
        StartHome([&](UserData& r) {
            r.Pigcoins = row.coins;
            r.CurEnergy = row.energy;
        });
        Open(1);
        EXPECT_EQ(menu().StorePanelBuyBtn->sprite, row.sells ? "GenericBtnBlue" : "GenericBtnGray");
        // The grey button is tapped too: the refusal has to come from the purchase itself and not
        // just from the look of the button.
        input->Tap(std::string(kStore) + "StorePanelBuyBtn");
        ASSERT_TRUE(WaitForLock());
        EXPECT_EQ(hub().CurUserData.Pigcoins, row.sells ? 0 : row.coins);
        EXPECT_EQ(hub().CurUserData.CurEnergy, row.sells ? 3 : row.energy);
        EXPECT_EQ(menu().curState, row.sells ? State::Collapsed : State::OnStore) << "a sale leaves the store";
        EXPECT_EQ(AnalyticsLines("Tienda_Vida_Adquirida").size(), row.sells ? 1u : 0u);
        // Ends the game so that the next row starts from its own record.
        EndGame();
    }
}

TEST_F(EnergyStore, ASecondTapDuringTheRevealChargesNothingMore) {
    StartHome([](UserData& r) {
        r.Pigcoins = 300;
        r.CurEnergy = 1;
    });
    Open(1);
    input->Tap(std::string(kStore) + "StorePanelBuyBtn");
    input->Tap(std::string(kStore) + "StorePanelBuyBtn");
    // Calls the handler directly, so the purchase is refused even when no tap on the screen is
    // involved. Three charges would have left 0 coins instead of 200.
    menu().OnStoreBuyBtnPressed(0);
    EXPECT_EQ(hub().CurUserData.Pigcoins, 200);
    EXPECT_EQ(hub().CurUserData.CurEnergy, 2) << "the unit comes with the charge, not when the icon lands";
    ASSERT_TRUE(WaitForLock());
    // Read again after the reveal, because the landing icon must not add a second unit.
    EXPECT_EQ(hub().CurUserData.CurEnergy, 2);
    EXPECT_FALSE(menu().StoreBuyEnergyRevealGroup->activeSelf());
}

TEST_F(EnergyStore, QuittingDuringTheRevealKeepsTheUnitThatWasPaidFor) {
    StartHome([](UserData& r) {
        r.Pigcoins = 100;
        r.CurEnergy = 2;
    });
    Open(1);
    input->Tap(std::string(kStore) + "StorePanelBuyBtn");
    StepSeconds(0.5f);
    // Makes sure the game really ends in the middle of the reveal; after it the test would prove
    // nothing.
    ASSERT_TRUE(GlobalVars::OnAnimLock) << "still revealing";
    EndGame();
    // Reads the record back from storage, as the next start would, so it shows that coins and
    // energy were both saved before the reveal ended.
    const UserData stored = StoredRecord();
    EXPECT_EQ(stored.Pigcoins, 0);
    EXPECT_EQ(stored.CurEnergy, 3);
}

TEST_F(EnergyStore, TheSecondSlotSellsNothingAndAVideoGrantsOnlyWhenItPays) {
    StartHome([](UserData& r) {
        r.Pigcoins = 500;
        r.CurEnergy = 1;
    });
    Open(1);
    input->Tap(std::string(kStore) + "StoreNextBtn");
    EXPECT_EQ(menu().curStoreItem, 1);
    // The second slot is the one on show, so even with 500 coins and room for energy nothing is
    // bought.
    menu().OnStoreBuyBtnPressed(0);
    EXPECT_EQ(hub().CurUserData.Pigcoins, 500);
    input->Tap(std::string(kStore) + "StoreNextBtn");
    EXPECT_EQ(menu().curStoreItem, 0) << "the slots wrap";

    // Stands in for the end of a video; false means that no reward was earned.
    menu().InternalAdComplete(false);
    EXPECT_EQ(hub().CurUserData.CurEnergy, 1);
    EXPECT_EQ(menu().curState, State::OnStore) << "a video not granted leaves the store as it was";
    menu().InternalAdComplete(true);
    EXPECT_EQ(hub().CurUserData.CurEnergy, 2);
    // The video pays for the unit, so the energy goes from 1 to 2 and the coins stay at 500.
    EXPECT_EQ(hub().CurUserData.Pigcoins, 500);
    ASSERT_TRUE(WaitForLock());
    EXPECT_EQ(menu().curState, State::Collapsed);
    const auto lines = AnalyticsLines("Tienda_Vida_Adquirida");
    // One line for two finished videos: the one that was not granted logs no purchase.
    ASSERT_EQ(lines.size(), 1u);
    // The event also names how the unit was paid for, here by video.
    EXPECT_NE(lines[0].find("Anuncio"), std::string::npos);
}

}  // namespace
}  // namespace veredicto
