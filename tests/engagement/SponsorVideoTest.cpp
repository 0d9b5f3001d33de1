// The sponsor video player on a video service of given clip lengths: the countdown, the gated
// close, the link, the texts of both languages and the rows of the sponsor table.
#include <gtest/gtest.h>

#include "core/SpriteRefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/engagement/SponsorScene.h"

namespace veredicto::test {
namespace {

// Plays sponsor videos on a fake service that takes each clip's length from a map, so the
// countdown can be checked to the second with no real decoding. A test sets the lengths it needs,
// starts the scene, asks for a video and steps past a 0.25 second opening before it plays. Closing
// after the countdown or following the link grants the reward, and the requester's answer is read
// after stepping through the closing. Where the baseline sponsor plays, its three clips get one
// length, so the result doesn't depend on which one is shown.
const char* const kQuimbalClips[] = {"Clips/Quimbal01Clip.webm", "Clips/Quimbal02Clip.webm",
                                     "Clips/Quimbal03Clip.webm"};

std::string Countdown(SponsorScene& s) {
    return s.video().TopProgressTxt->text;
}

TEST(SponsorVideo, A30Point9SecondClipCountsFrom30AndOpensTheCloseButtonAfter30Seconds) {
    SponsorScene s(kBaseline);
    for (const char* clip : kQuimbalClips) s.videos.lengths[clip] = 30.9;
    s.Start();
    s.Deck(DeckTheme::CulturaGeneral);
    SponsorScene::Requester who;
    s.Request(who, AdSpace::NoLivesStore);
    ASSERT_TRUE(s.VideoShown());
    // Only whole seconds count: 30.9 becomes 30, cut down rather than rounded to 31.
    EXPECT_EQ(s.video().VideoLen, 30);
    EXPECT_FLOAT_EQ(s.videos.last->volume, 0.25f);
    EXPECT_GE(s.videos.last->firstFrames, 1) << "the first frame shows while the panel opens";
    s.StepSeconds(0.25f);  // the opening
    EXPECT_TRUE(s.videos.last->playing);
    EXPECT_EQ(Countdown(s), "Quedan 30 segundos");
    s.StepSeconds(10.0f);
    EXPECT_EQ(Countdown(s), "Quedan 20 segundos");

    s.video().OnCloseAdBtnPressed();  // too soon: nothing happens
    s.StepSeconds(1.0f);
    EXPECT_TRUE(s.VideoShown());
    EXPECT_TRUE(who.answers.empty());
    EXPECT_EQ(s.video().TopCloseIcon->sprite, SpriteRefs::Instance->CustomAdCloseBtnOff);

    // Playing time is now 10 + 1 + 19.1 = 30.1 seconds, past the counted 30 but short of the
    // clip's 30.9, so the button opens on the count and not on the clip's end.
    s.StepSeconds(19.1f);
    EXPECT_TRUE(s.video().finishedVideo);
    EXPECT_EQ(Countdown(s), "¡Recompensa lista!");
    EXPECT_EQ(s.video().TopCloseIcon->sprite, SpriteRefs::Instance->CustomAdCloseBtnOn);
    s.video().OnCloseAdBtnPressed();
    s.video().OnCloseAdBtnPressed();  // a second press while closing changes nothing
    EXPECT_FALSE(s.videos.last->playing);
    s.StepSeconds(0.4f);
    EXPECT_FALSE(s.VideoShown());
    // One true for two presses: the closing video must not answer its requester twice.
    EXPECT_EQ(who.answers, std::vector<bool>{true});
}

TEST(SponsorVideo, TheLinkOpensAndGrantsAtOnceAndMuteTogglesTheTrack) {
    SponsorScene s(kBaseline);
    for (const char* clip : kQuimbalClips) s.videos.lengths[clip] = 30.9;
    s.Start();
    s.Deck(DeckTheme::CulturaGeneral);
    SponsorScene::Requester who;
    s.Request(who, AdSpace::GameOver);
    s.StepSeconds(2.0f);
    s.video().OnAudioIconPressed();
    EXPECT_FLOAT_EQ(s.videos.last->volume, 0.0f);
    EXPECT_EQ(s.video().TopAudioIcon->sprite, SpriteRefs::Instance->CustomAdAudioOffIcon);
    s.video().OnAudioIconPressed();
    // Unmuting returns to the starting 0.25, not to full volume.
    EXPECT_FLOAT_EQ(s.videos.last->volume, 0.25f);
    // About 1.75 seconds into playback, far short of 30, so the link grants without the countdown.
    s.video().OnCTABtnPressed();
    EXPECT_EQ(s.device.opened, std::vector<std::string>{"https://veredicto.example/patrocinadores/nerilo"});
    s.StepSeconds(0.4f);
    EXPECT_EQ(who.answers, std::vector<bool>{true});
}

TEST(SponsorVideo, TheCountdownReadsInTheGamesLanguage) {
    SponsorScene s(kOlvenia, Language::EN);
    s.videos.lengths["Clips/KalveroClip.webm"] = 12.0;
    s.Start();
    s.Deck(DeckTheme::Historia);
    SponsorScene::Requester who;
    s.Request(who, AdSpace::InGame);
    s.StepSeconds(0.25f);
    EXPECT_EQ(Countdown(s), "12 seconds left");
    // Inside the Olvenia window every deck plays the music deck's sponsor.
    EXPECT_EQ(s.video().GetCurAdTheme(), DeckTheme::Musica);
    EXPECT_EQ(s.videos.last->clip, "Clips/KalveroClip.webm");
    EXPECT_EQ(s.video().BrandLogoIcon->sprite, SpriteRefs::Instance->CustomAdBrandLogoKalvero);
    EXPECT_EQ(s.video().BrandNameTxt->text, "Kalvero");
    EXPECT_EQ(s.video().BottomBtnTxt->text, "Visit the shop");
    EXPECT_EQ(s.video().BrandLogoIcon->transform().anchoredPosition().y, -556.0f);
}

TEST(SponsorVideo, GalvornAndPondraKeepThePreviousTextsAndGalvornHasNoLink) {
    SponsorScene s(kNoCampaign);
    s.videos.lengths["Clips/DeckZefraClip.webm"] = 5.0;
    s.videos.lengths["Clips/DeckGalvornVideoClip.webm"] = 5.0;
    s.Start();
    // Asks the player directly, past the advert routing, then ends each video by its link. The
    // callback points at the local requester, so the video must have answered before the lambda
    // returns.
    auto play = [&](DeckTheme deck) {
        s.Deck(deck);
        SponsorScene::Requester who;
        s.video().TryShowCustomAd(who.Callback());
        s.StepSeconds(0.3f);
        s.video().OnCTABtnPressed();
        s.StepSeconds(0.4f);
        EXPECT_EQ(who.answers, std::vector<bool>{true});
    };
    // This row sets its own texts, giving the next two something to keep.
    play(DeckTheme::Peliculas);  // texts B
    const std::string name = s.video().BrandNameTxt->text;
    EXPECT_EQ(name, "Nerilo");
    // Forgets the link this deck just opened, or the empty check after Galvorn would fail.
    s.device.opened.clear();

    play(DeckTheme::Galvorn);
    EXPECT_EQ(s.video().BrandNameTxt->text, name);
    EXPECT_EQ(s.video().BrandLogoIcon->sprite, SpriteRefs::Instance->CustomAdBrandLogoGalvorn);
    EXPECT_TRUE(s.device.opened.empty()) << "an empty link opens nothing, yet grants";

    play(DeckTheme::Pondra);
    EXPECT_EQ(s.video().BrandNameTxt->text, name);
    EXPECT_EQ(s.video().BrandLogoIcon->sprite, SpriteRefs::Instance->CustomAdBrandLogoGraspo);
    // One entry, since the list was still empty after Galvorn: this link is Pondra's own.
    EXPECT_EQ(s.device.opened, std::vector<std::string>{"https://veredicto.example/patrocinadores/nerilo"});
}

TEST(SponsorVideo, ADeckWithoutAClipRewardsAtOnce) {
    SponsorScene s(kNoCampaign);
    s.Start();
    s.Deck(DeckTheme::CulturaGeneral);
    SponsorScene::Requester who;
    s.video().TryShowCustomAd(who.Callback());
    EXPECT_EQ(s.video().VideoLen, 0);
    EXPECT_EQ(Countdown(s), "¡Recompensa lista!");
    s.StepSeconds(0.25f);
    // A length of 0 leaves nothing to count, so the video is already finished when the opening is
    // over.
    EXPECT_TRUE(s.video().finishedVideo);
    s.video().OnCloseAdBtnPressed();
    s.StepSeconds(0.4f);
    EXPECT_EQ(who.answers, std::vector<bool>{true});
}

// Asked for again while one plays: the newcomer hears no at once, the one playing is left alone.
TEST(SponsorVideo, ASecondRequestWhileOnePlaysIsRefused) {
    SponsorScene s(kBaseline);
    for (const char* clip : kQuimbalClips) s.videos.lengths[clip] = 10.0;
    s.Start();
    s.Deck(DeckTheme::CulturaGeneral);
    SponsorScene::Requester first, second;
    s.Request(first, AdSpace::GameOver);
    s.StepSeconds(3.25f);  // the opening, then three seconds of playing
    s.Request(second, AdSpace::GameOver);
    EXPECT_EQ(second.answers, std::vector<bool>{false});
    EXPECT_EQ(Countdown(s), "Quedan 7 segundos") << "the playing video keeps counting";
    // Together with the 3 seconds already played this makes 10.1, just past the clip's 10.
    s.StepSeconds(7.1f);
    s.video().OnCloseAdBtnPressed();
    s.StepSeconds(0.4f);
    EXPECT_EQ(first.answers, std::vector<bool>{true});
    // The refused requester isn't called again when the first video pays out.
    EXPECT_EQ(second.answers, std::vector<bool>{false});
}

}  // namespace
}  // namespace veredicto::test
