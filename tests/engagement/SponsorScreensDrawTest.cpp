// The sponsor screens as the player sees them, drawn off-screen with the real FFmpeg player: a
// sponsor video in the middle of its countdown, a survey with an answer chosen, and the survey's
// popup. The pictures are written under the build folder (screens/) for a look.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engagement/SurveyEntryHandler.h"
#include "platform/render/Presenter.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/SdlSession.h"
#include "platform/services/FfmpegVideo.h"
#include "platform/services/Png.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "tests/engagement/SponsorScene.h"
#include "tests/support/SceneInput.h"

namespace veredicto::test {
namespace {

constexpr int kWidth = Screen::kDesignWidth / 2;
constexpr int kHeight = Screen::kDesignHeight / 2;

Picture Draw(SponsorScene& s, const char* file) {
    std::string error;
    auto target = RenderTarget::Offscreen(kWidth, kHeight, &error);
    EXPECT_TRUE(target) << error;
    if (!target) return {};
    Presenter presenter(target->renderer(), &s.resources, Presenter::Options{});
    presenter.Draw(s.harness->scene());
    Picture picture = target->ReadPixels();
    const std::filesystem::path dir = std::filesystem::path(VEREDICTO_TEST_BUILD_DIR) / "screens";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(Png::WriteFile(picture, dir / file, &error)) << error;
    return picture;
}

// Steps game frames while giving the decoding thread the moment a real frame would.
void PlayFor(SponsorScene& s, float seconds) {
    for (float t = 0.0f; t < seconds; t += SceneHarness::kFrame) {
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        s.harness->Step();
    }
}

TEST(SponsorScreensDraw, ASponsorVideoMidCountdown) {
    SdlSession sdl(false);
    ASSERT_TRUE(sdl.ok()) << sdl.error();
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
    const Picture picture = Draw(s, "sponsor-video.png");
    ASSERT_FALSE(picture.Empty());
    // The clip's frame fills the video area: the baseline sponsor's teal, not the black backdrop.
    const uint32_t rgb = picture.At(kWidth / 2 + 200, kHeight / 2 - 160 - 120) >> 8;
    EXPECT_GT((rgb >> 8) & 0xFF, 80u) << std::hex << rgb;
}

TEST(SponsorScreensDraw, ASurveyWithAnAnswerAndItsPopup) {
    SdlSession sdl(false);
    ASSERT_TRUE(sdl.ok()) << sdl.error();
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
    Draw(s, "sponsor-survey-popup.png");
    input.Tap("SponsorCanvas/SponsorSurvey/Screen/Content/Panel/Popup/Card/OkBtn");
    s.StepSeconds(0.5f);
    ASSERT_FALSE(s.survey().SurveyPopupGroup->activeSelf());
    s.survey().SurveyEntries[0]->OnCheckboxSelected();
    s.StepSeconds(0.2f);
    EXPECT_EQ(s.survey().curOptionSelected, 0);
    Draw(s, "sponsor-survey.png");
}

}  // namespace
}  // namespace veredicto::test
