// The sponsor survey screen: choosing, the popup, backing out, the rows for five and six answers,
// and a campaign that ends while the screen is open.
#include <gtest/gtest.h>

#include "core/SpriteRefs.h"
#include "engagement/SurveyEntryHandler.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/engagement/SponsorScene.h"
#include "tests/support/SceneInput.h"

namespace veredicto::test {
namespace {

// Runs the sponsor survey in the real scene on a chosen date and reads the screen's state between
// stepped frames. A typical test starts the scene, sets the deck, asks for a reward through the
// advert routing and then answers or backs out. The requester keeps what it was told: true after
// an answer, false after backing out, nothing while the survey is open. The scene must be started
// before a deck is set or a request made, since both go through scene singletons.
constexpr const char* kRoot = "SponsorCanvas/SponsorSurvey/Screen/Content/Panel/";

// Counts the rows switched on rather than the list's size, because rows are kept and hidden when a
// survey has fewer answers.
size_t ShownRows(const CustomSurveyHandler& survey) {
    size_t n = 0;
    for (const SurveyEntryHandler* e : survey.SurveyEntries) n += e->gameObject().activeSelf() ? 1 : 0;
    return n;
}

TEST(SponsorSurvey, ChoosingTheSameAnswerTwiceLeavesNoneAndTheSubmitButtonGrey) {
    SponsorScene s(kKalveroSurvey);
    s.Start();
    s.Deck(DeckTheme::Musica);
    SponsorScene::Requester who;
    s.Request(who, AdSpace::NoLivesMainMenu);
    s.StepSeconds(0.7f);
    ASSERT_EQ(s.survey().SurveyEntries.size(), 6u);
    EXPECT_EQ(s.survey().SurveyQuestionTxt->text, "¿Con qué bebida acompañas tus partidas?");
    EXPECT_EQ(s.survey().SurveyEntries[0]->SurveyEntryTxt->text, "Café");
    SceneInput input(*s.harness);
    s.survey().SurveyEntries[3]->OnCheckboxSelected();
    EXPECT_EQ(s.survey().curOptionSelected, 3);
    EXPECT_EQ(s.survey().SurveyBtn->sprite, SpriteRefs::Instance->GenericBtnBlue);
    EXPECT_EQ(s.survey().SurveyEntries[3]->SurveyEntryCheckbox->sprite, SpriteRefs::Instance->SurveyEntryCheckboxOn);
    EXPECT_EQ(s.survey().SurveyEntries[2]->SurveyEntryCheckbox->sprite, SpriteRefs::Instance->SurveyEntryCheckboxOff);
    s.survey().SurveyEntries[3]->OnCheckboxSelected();
    // Choosing row 3 again goes from 3 back to -1, the value for no answer, since 0 is a real
    // choice.
    EXPECT_EQ(s.survey().curOptionSelected, -1);
    EXPECT_EQ(s.survey().SurveyBtn->sprite, SpriteRefs::Instance->GenericBtnWhite);
    // The grey comes from a tint over the white sprite, so both the sprite and the colour are
    // checked.
    EXPECT_EQ(s.survey().SurveyBtn->color, Color::FromBytes(177, 177, 177));
    EXPECT_EQ(s.survey().SurveyEntries[3]->SurveyEntryCheckbox->sprite, SpriteRefs::Instance->SurveyEntryCheckboxOff);

    // Submitting without an answer asks for one; the survey stays open under the popup.
    input.Tap(std::string(kRoot) + "SubmitBtn");
    s.StepSeconds(0.4f);
    EXPECT_TRUE(s.survey().SurveyPopupGroup->activeSelf());
    input.Tap(std::string(kRoot) + "Popup/Card/OkBtn");
    s.StepSeconds(0.4f);
    EXPECT_FALSE(s.survey().SurveyPopupGroup->activeSelf());
    EXPECT_TRUE(s.SurveyShown());
    // An empty list means the request is still pending: the popup must not answer it.
    EXPECT_TRUE(who.answers.empty());
    EXPECT_FALSE(GlobalVars::OnAnimLock);
}

TEST(SponsorSurvey, BackingOutAnswersFalseAndTheSurveyIsOfferedAgain) {
    SponsorScene s(kKalveroSurvey);
    s.Start();
    s.Deck(DeckTheme::Musica);
    SponsorScene::Requester first;
    s.Request(first, AdSpace::InGame);
    s.StepSeconds(0.7f);
    s.survey().SurveyEntries[1]->OnCheckboxSelected();
    s.survey().OnBackBtnPressed();  // a chosen answer is dropped on the way out
    s.StepSeconds(0.7f);
    EXPECT_FALSE(s.SurveyShown());
    EXPECT_EQ(first.answers, std::vector<bool>{false});
    EXPECT_EQ(s.store.GetInt("KalveroSurveyCompleted", 0), 0);
    EXPECT_TRUE(s.survey().IsSurveyActiveAndAvailableForCurTheme());

    SponsorScene::Requester second, third;
    s.Request(second, AdSpace::InGame);
    EXPECT_TRUE(s.SurveyShown());
    // Asked again while it is open, the newcomer hears no and the open survey keeps its requester.
    s.Request(third, AdSpace::GameOver);
    EXPECT_EQ(third.answers, std::vector<bool>{false});
    s.StepSeconds(0.7f);
    s.survey().OnNewOptionSelected(4);
    s.survey().OnSurveyBtnPressed();
    s.StepSeconds(0.7f);
    // The whole list is compared, so an extra call to the requester would fail here too.
    EXPECT_EQ(second.answers, std::vector<bool>{true});
}

TEST(SponsorSurvey, AFiveAnswerSurveyAfterASixAnswerOneKeepsSixRowsAndHidesTheLast) {
    SponsorScene s(kBrontalAndCDMX);
    s.Start();
    const struct {
        DeckTheme deck;
        size_t rows;
        const char* question;
        float panelY;
    } cases[] = {
        {DeckTheme::MundialBrontal, 6, "¿Con qué bebida acompañas tus partidas?", -1152.0f},
        {DeckTheme::CDMX, 5, "¿Dónde ves películas con más frecuencia?", -1152.0f},
    };
    // Six answers come first so that the five-answer survey finds a spare row to hide.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.deck));
        s.Deck(c.deck);
        SponsorScene::Requester who;
        s.Request(who, AdSpace::GameOver);
        s.StepSeconds(0.7f);
        EXPECT_EQ(s.survey().SurveyEntries.size(), 6u);
        EXPECT_EQ(ShownRows(s.survey()), c.rows);
        EXPECT_EQ(s.survey().SurveyQuestionTxt->text, c.question);
        EXPECT_EQ(s.survey().SurveyPanelGroup->transform().anchoredPosition().y, c.panelY);
        // With one row fewer the first row starts 74 units lower, at 75 instead of 149.
        EXPECT_EQ(s.survey().SurveyEntries[0]->transform().anchoredPosition().y, c.rows == 6 ? 149.0f : 75.0f);
        // The popup stays drawn over the rows.
        SceneObject* panel = s.survey().SurveyPanelGroup;
        // Children are drawn in order, so the popup must be the last one; a row added after it
        // would cover it.
        EXPECT_EQ(panel->child(panel->childCount() - 1), s.survey().SurveyPopupGroup);
        // Each round must close its survey: an open one would refuse the next request, and the
        // callback points at this round's requester, which ends with it.
        s.survey().OnBackBtnPressed();
        s.StepSeconds(0.7f);
        EXPECT_EQ(who.answers, std::vector<bool>{false});
    }
}

TEST(SponsorSurvey, AnAnswerAfterTheCampaignEndedStoresNothingAndStillGrants) {
    SponsorScene s(kKalveroSurvey);
    s.Start();
    s.Deck(DeckTheme::Musica);
    SponsorScene::Requester who;
    s.Request(who, AdSpace::GameOver);
    s.StepSeconds(0.7f);
    s.survey().OnNewOptionSelected(0);
    s.clock.Set(kBaseline);  // the campaign ends while the screen is open
    s.survey().OnSurveyBtnPressed();
    s.StepSeconds(0.7f);
    EXPECT_EQ(who.answers, std::vector<bool>{true});
    EXPECT_FALSE(s.survey().KalveroSurveyCompleted);
    // HasKey tells a key that was not written from a stored 0, which GetInt with a default of 0
    // can't.
    EXPECT_FALSE(s.store.HasKey("KalveroSurveyCompleted"));
}

TEST(SponsorSurvey, AnAnsweredSurveyStaysAnsweredAcrossRuns) {
    SponsorScene s(kKalveroSurvey);
    // Written before the scene starts, as an earlier run would have left it.
    s.store.SetInt("KalveroSurveyCompleted", 1);
    s.Start();
    s.Deck(DeckTheme::Musica);
    EXPECT_TRUE(s.survey().SurveyHasBeenCompleted(SurveyCampaign::KalveroSurvey));
    // None counts as completed, so having no campaign doesn't look like a survey still to answer.
    EXPECT_TRUE(s.survey().SurveyHasBeenCompleted(SurveyCampaign::None));
    EXPECT_FALSE(s.survey().SurveyHasBeenCompleted(SurveyCampaign::CDMXSurvey));
    // This date and deck do offer the survey in the tests above, so only the stored answer turns
    // it off.
    EXPECT_FALSE(s.survey().IsSurveyActiveAndAvailableForCurTheme());
}

}  // namespace
}  // namespace veredicto::test
