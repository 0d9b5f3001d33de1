// Which provider a video button reaches, by the campaign calendar, and that every requester hears
// exactly once: the sponsor survey, the sponsor video or the network advert on the scripted
// advert service.
#include <gtest/gtest.h>

#include "core/TimeStepManager.h"
#include "platform/ui/Text.h"
#include "tests/engagement/SponsorScene.h"

namespace veredicto::test {
namespace {

// Closing a full-screen advert: the app was paused behind it and resumes.
void CloseAdvert(SponsorScene& s, bool paidFirst, bool paidAfterClose = false) {
    if (paidFirst) s.adverts.lastAd->Paid();
    s.adverts.lastAd->Closed();
    if (paidAfterClose) s.adverts.lastAd->Paid();
    s.harness->scene().ApplicationPause(true);
    s.harness->scene().ApplicationPause(false);
}

TEST(AdRouting, TheDecksSurveyComesFirstThenTheVideos) {
    SponsorScene s(kKalveroSurvey);
    s.Start();
    s.Deck(DeckTheme::Musica);
    SponsorScene::Requester results;
    s.Request(results, AdSpace::GameOver);
    EXPECT_TRUE(s.SurveyShown());
    EXPECT_FALSE(s.VideoShown());
    s.StepSeconds(0.7f);
    s.survey().OnNewOptionSelected(2);
    s.survey().OnSurveyBtnPressed();
    s.StepSeconds(0.7f);
    EXPECT_EQ(results.answers, std::vector<bool>{true});
    EXPECT_EQ(s.store.GetInt("KalveroSurveyCompleted", 0), 1);
    EXPECT_FALSE(s.survey().IsSurveyActiveAndAvailableForCurTheme());

    // Answered: the same button now plays the deck sponsor's video.
    SponsorScene::Requester again;
    s.Request(again, AdSpace::GameOver);
    EXPECT_FALSE(s.SurveyShown());
    EXPECT_TRUE(s.VideoShown());
}

TEST(AdRouting, TheEnergyStoreNeverShowsTheSurvey) {
    SponsorScene s(kKalveroSurvey);
    s.Start();
    s.Deck(DeckTheme::Musica);
    ASSERT_TRUE(s.survey().IsSurveyActiveAndAvailableForCurTheme());
    SponsorScene::Requester store;
    s.Request(store, AdSpace::NoLivesStore);
    EXPECT_FALSE(s.SurveyShown());
    // Nor the deck's sponsor: the store goes to the network advert.
    EXPECT_FALSE(s.VideoShown());
    EXPECT_TRUE(s.ads().ShowingAd);
}

TEST(AdRouting, EveryFourthVideoOfTheMascotCampaignIsTheSponsors) {
    SponsorScene s(kOmbri);
    s.store.SetInt(AdManager::kAdsCountKey, 8);
    s.Start();
    s.Deck(DeckTheme::CulturaGeneral);
    SponsorScene::Requester who;
    s.Request(who, AdSpace::GameOver);
    EXPECT_TRUE(s.VideoShown());
    EXPECT_FALSE(s.ads().ShowingAd);
    EXPECT_EQ(s.store.GetInt(AdManager::kAdsCountKey, 0), 9);
    // The next one goes to the network and counts too.
    s.StepSeconds(0.5f);
    s.video().OnCloseAdBtnPressed();  // a deck without a clip: the reward is there at once
    s.StepSeconds(0.5f);
    EXPECT_EQ(who.answers, std::vector<bool>{true});
    SponsorScene::Requester next;
    s.Request(next, AdSpace::GameOver);
    EXPECT_TRUE(s.ads().ShowingAd);
    EXPECT_EQ(s.store.GetInt(AdManager::kAdsCountKey, 0), 10);
}

TEST(AdRouting, TheBaselineSponsorServesEverySpaceAndCountsNothing) {
    SponsorScene s(kBaseline);
    s.Start();
    s.Deck(DeckTheme::CulturaGeneral);
    EXPECT_TRUE(s.ads().RewardedAdIsLoaded(AdSpace::NoLivesStore));
    SponsorScene::Requester store;
    s.Request(store, AdSpace::NoLivesStore);
    EXPECT_TRUE(s.VideoShown());
    EXPECT_EQ(s.video().GetCurAdTheme(), DeckTheme::Quimbal);
    EXPECT_EQ(s.store.GetInt(AdManager::kAdsCountKey, 1), 1);
}

// A network advert answers once: true when its paid impression arrived, whether before or after
// the close, false otherwise, and only at the resume step.
TEST(AdRouting, ANetworkAdvertAnswersOnceAtTheResumeStep) {
    struct Case {
        const char* what;
        bool paidFirst;
        bool paidAfterClose;
        bool granted;
    };
    const Case cases[] = {
        {"closed before it paid", false, false, false},
        {"paid, then closed", true, false, true},
        {"paid after the close, before the wait ended", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SponsorScene s(kNoCampaign);
        s.Start();
        s.Deck(DeckTheme::CulturaGeneral);
        ASSERT_TRUE(s.ads().RewardedAdLoaded);
        EXPECT_EQ(s.adverts.loadedUnits.front(), s.ads().RewardedAndroidUnitId);
        EXPECT_EQ(s.adverts.underAgeTag, AdvertService::kTagUnspecified);
        SponsorScene::Requester who;
        s.Request(who, AdSpace::GameOver);
        ASSERT_EQ(s.adverts.lastAd->shows, 1);
        EXPECT_EQ(s.store.GetInt(AdManager::kAdsCountKey, 0), 2);
        CloseAdvert(s, c.paidFirst, c.paidAfterClose);
        s.StepSeconds(0.3f);
        EXPECT_TRUE(who.answers.empty()) << "the advert's last events may still arrive";
        s.StepSeconds(0.2f);
        EXPECT_EQ(who.answers, std::vector<bool>{c.granted});
        EXPECT_FALSE(s.ads().ShowingAd);
        EXPECT_EQ(s.adverts.loadedUnits.size(), 2u) << "the next advert is loaded";
    }
}

TEST(AdRouting, ASecondRequestWhileAnAdvertShowsIsRefusedAndTheFirstKeepsItsAnswer) {
    SponsorScene s(kNoCampaign);
    s.Start();
    s.Deck(DeckTheme::CulturaGeneral);
    SponsorScene::Requester first, second;
    s.Request(first, AdSpace::GameOver);
    s.Request(second, AdSpace::InGame);
    EXPECT_EQ(second.answers, std::vector<bool>{false});
    EXPECT_TRUE(first.answers.empty());
    CloseAdvert(s, true);
    s.StepSeconds(0.5f);
    EXPECT_EQ(first.answers, std::vector<bool>{true});
    EXPECT_EQ(second.answers, std::vector<bool>{false});
    EXPECT_EQ(s.store.GetInt(AdManager::kAdsCountKey, 0), 2) << "a refused request does not count";
}

TEST(AdRouting, AFailedShowAnswersFalseOnceAndAFailedLoadRefusesForTheRun) {
    {
        SponsorScene s(kNoCampaign);
        s.Start();
        s.Deck(DeckTheme::CulturaGeneral);
        SponsorScene::Requester who;
        s.Request(who, AdSpace::GameOver);
        s.adverts.lastAd->FailedToShow();
        s.StepSeconds(0.1f);
        EXPECT_EQ(who.answers, std::vector<bool>{false});
        // Its close and the resume after it do not answer again.
        CloseAdvert(s, false);
        s.StepSeconds(0.6f);
        EXPECT_EQ(who.answers, std::vector<bool>{false});
    }
    {
        SponsorScene s(kNoCampaign);
        s.adverts.loadsFail = true;
        s.Start();
        s.Deck(DeckTheme::CulturaGeneral);
        EXPECT_FALSE(s.ads().RewardedAdIsLoaded(AdSpace::NoLivesMainMenu)) << "the video buttons are grey";
        for (AdSpace space : {AdSpace::InGame, AdSpace::GameOver, AdSpace::NoLivesStore}) {
            SponsorScene::Requester who;
            s.Request(who, space);
            EXPECT_EQ(who.answers, std::vector<bool>{false});
        }
        EXPECT_EQ(s.adverts.loadedUnits.size(), 1u) << "a failed load is not retried";
    }
}

}  // namespace
}  // namespace veredicto::test

namespace veredicto::test {
namespace {

// Out of energy on the music deck while its survey is open: the no-energy box offers the survey,
// in the survey's words, and keeps them as its clock counts down; answering gives the unit.
TEST(AdRouting, TheNoEnergyBoxOffersTheDecksSurvey) {
    SponsorScene s(kKalveroSurvey);
    UserData record;
    record.Onboarded = true;
    record.CurEnergy = 0;
    record.TimesEnergyRefillHasStarted = 1;
    s.store.SetString(HomeManager::kSaveDataKey, record.ToJson());
    s.store.SetString(HomeManager::kEnergyStampKey, std::to_string(static_cast<int64_t>(kKalveroSurvey)));
    s.store.Flush();
    s.Start();
    HomeManager& hub = *HomeManager::Instance;
    s.Deck(DeckTheme::Musica);
    hub.ShowRazTxtBox(-1);
    s.StepSeconds(0.5f);
    ASSERT_TRUE(hub.showingNoEnergyPanel);
    const std::string words = LangDataManager::GetLangTxt("Encuesta_Energia_Insuficiente");
    EXPECT_EQ(hub.RazTxtBoxVerVideoBtnTxt->text, LangDataManager::GetLangTxt("Ad_Encuesta"));
    EXPECT_EQ(hub.RazTxtBoxDesc->text.rfind(words, 0), 0u) << hub.RazTxtBoxDesc->text;
    const std::string before = hub.RazTxtBoxDesc->text;
    s.StepSeconds(1.0f);
    EXPECT_NE(hub.RazTxtBoxDesc->text, before) << "the clock moved";
    EXPECT_EQ(hub.RazTxtBoxDesc->text.rfind(words, 0), 0u) << hub.RazTxtBoxDesc->text;

    hub.OnTryWatchVideoForEnergy();
    EXPECT_TRUE(s.SurveyShown());
    s.StepSeconds(0.7f);
    s.survey().OnNewOptionSelected(5);
    s.survey().OnSurveyBtnPressed();
    s.StepSeconds(0.7f);
    EXPECT_EQ(hub.CurUserData.CurEnergy, 1);
}

}  // namespace
}  // namespace veredicto::test
