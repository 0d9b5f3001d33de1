// The sponsor screens as the player sees them, drawn off-screen with the real FFmpeg player: a
// sponsor video in the middle of its countdown, a survey with an answer chosen, and the survey's
// popup. The pictures are written under the build folder (screens/) for a look.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engagement/SurveyEntryHandler.h"
#include "platform/services/FfmpegVideo.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "tests/engagement/SponsorScene.h"
#include "tests/support/SceneInput.h"
#include "tests/support/SceneScreenshots.h"

namespace veredicto::test {
namespace {

constexpr int kWidth = Screen::kDesignWidth / 2;
constexpr int kHeight = Screen::kDesignHeight / 2;

// Half the design size, the presenter's one default font, under screens/.
SceneScreenshots::Options Screens() {
    return {.width = kWidth, .height = kHeight, .folder = "screens", .fontsFolder = {}};
}

// Steps game frames while giving the decoding thread the moment a real frame would.
void PlayFor(SponsorScene& s, float seconds) {
    for (float t = 0.0f; t < seconds; t += SceneHarness::kFrame) {
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        s.harness->Step();
    }
}

TEST(SponsorScreensDraw, ASponsorVideoMidCountdown) {
    SceneScreenshots shots(Screens());
    ASSERT_TRUE(shots.ok()) << shots.error();
    Screen::ResetToDesignSize();
    SponsorScene s(kBaseline);
    FfmpegVideo video(s.resources);
    ServiceScope<Video> realVideo(&video);
    s.Start();
    s.Deck(DeckTheme::CulturaGeneral);
    SponsorScene::Requester who;
    s.Request(who, AdSpace::NoLivesMainMenu);
    PlayFor(s, 4.3f);
    EXPECT_EQ(s.video().TopProgressTxt->text, "Quedan 8 segundos");
    const Picture picture = shots.Shot(*s.harness, "sponsor-video");
    ASSERT_FALSE(picture.Empty());
    // The clip's frame fills the video area: the baseline sponsor's teal, not the black backdrop.
    const uint32_t rgb = picture.At(kWidth / 2 + 200, kHeight / 2 - 160 - 120) >> 8;
    EXPECT_GT((rgb >> 8) & 0xFF, 80u) << std::hex << rgb;
}

TEST(SponsorScreensDraw, ASurveyWithAnAnswerAndItsPopup) {
    SceneScreenshots shots(Screens());
    ASSERT_TRUE(shots.ok()) << shots.error();
    Screen::ResetToDesignSize();
    SponsorScene s(kKalveroSurvey);
    s.Start();
    SceneInput input(*s.harness);
    s.Deck(DeckTheme::Musica);
    SponsorScene::Requester who;
    s.Request(who, AdSpace::GameOver);
    s.StepSeconds(1.5f);
    // Submitting with no answer asks for one.
    input.Tap("SponsorCanvas/SponsorSurvey/Screen/Content/Panel/SubmitBtn");
    s.StepSeconds(0.5f);
    ASSERT_TRUE(s.survey().SurveyPopupGroup->activeSelf());
    shots.Shot(*s.harness, "sponsor-survey-popup");
    input.Tap("SponsorCanvas/SponsorSurvey/Screen/Content/Panel/Popup/Card/OkBtn");
    s.StepSeconds(0.5f);
    ASSERT_FALSE(s.survey().SurveyPopupGroup->activeSelf());
    s.survey().SurveyEntries[0]->OnCheckboxSelected();
    s.StepSeconds(0.2f);
    EXPECT_EQ(s.survey().curOptionSelected, 0);
    shots.Shot(*s.harness, "sponsor-survey");
}

}  // namespace
}  // namespace veredicto::test
