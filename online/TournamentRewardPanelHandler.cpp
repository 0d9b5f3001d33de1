/*
 * Presents the cup of a past tournament, then passes its trophy to the award queue.
 * ShowTournamentRewardPanel copies the pending cup from the tournament manager, fills the panel
 * while it waits off screen and slides it in; OnBottomBtnPressed slides it out and queues the
 * trophy once it has left. The title texts follow the player's place, while the colours, the icons
 * and the marker follow the tier read from the cup's display name. OnAnimLock is held through
 * either slide, so a press during one does nothing.
 */
#include "online/TournamentRewardPanelHandler.h"

#include <optional>
#include <string>

#include "core/AnalyticsManager.h"
#include "core/EnumNames.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "core/SpriteRefs.h"
#include "engagement/AwardDispatcherManager.h"
#include "home/AndroidBackBtnManager.h"
#include "online/PlayFabSingleton.h"
#include "online/TournamentManager.h"
#include "online/TournamentUIHandler.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/engine/TweenBuilder.h"
#include "platform/scene/SceneBinding.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/Color.h"

namespace veredicto {

namespace {

constexpr const char* kPanelPath = "./RewardPanel";

// Null while there is no tournament manager; the callers test it and carry on without the card's
// back panel.
TournamentUIHandler* Card() {
    return TournamentManager::Instance ? TournamentManager::Instance->tournamentUIHandler : nullptr;
}

// A text the scene lacks is skipped, so a partly bound panel still fills the rest.
void SetText(Text* text, const std::string& value) {
    if (text != nullptr) text->text = value;
}

void Show(Image* image, bool show) {
    if (image != nullptr) image->gameObject().SetActive(show);
}

// One tier's row on the panel.
struct TierLook {
    // A pointer to the member rather than the sprite's name itself, so a row can be built before
    // SpriteRefs exists; it is resolved with ->* once an instance is at hand.
    std::string SpriteRefs::*rankIcon;  // nullptr: both icons hidden
    // Set or null together with rankIcon, since only rankIcon is tested before both are used.
    std::string SpriteRefs::*tierTrophy;
    std::optional<Color> textBg;  // none: left as it is
    Color titleColour;
    const char* key;
    // The tiers stand 135 units apart, from 270 for Top5 down to -270 for participation, with
    // Top30 in the middle at 0.
    float markerX;
};

TierLook LookFor(RadivoPorcentaje tier) {
    using S = SpriteRefs;
    switch (tier) {
        case RadivoPorcentaje::Top5:
            return {&S::PlatinumCrest, &S::PlatinumRadivoTrophy, Color::White(), Color::FromBytes(103, 164, 240),
                    "ResTorneoPlatino", 270.0f};
        case RadivoPorcentaje::Top15:
            return {&S::GoldCrest, &S::GoldRadivoTrophy, Color::FromBytes(232, 183, 77), Color::Black(), "ResTorneoOro",
                    135.0f};
        case RadivoPorcentaje::Top30:
            return {&S::SilverCrest, &S::SilverRadivoTrophy, Color::FromBytes(145, 171, 255), Color::Black(),
                    "ResTorneoPlata", 0.0f};
        case RadivoPorcentaje::Top50:
            return {&S::BronzeCrest, &S::BronzeRadivoTrophy, Color::FromBytes(255, 138, 110), Color::White(),
                    "ResTorneoBronce", -135.0f};
        // Any tier not listed above reads as participation: no icons, and the title's background
        // keeps its colour.
        default:
            return {nullptr, nullptr, std::nullopt, Color::White(), "ResTorneoParticipacion", -270.0f};
    }
}

}  // namespace

void TournamentRewardPanelHandler::Awake() {
    BindParts();
}

// Called from Awake and again before each showing, so the parts are there even if the panel could
// not be found the first time.
void TournamentRewardPanelHandler::BindParts() {
    SceneObject* panel = SceneBinding::Resolve(gameObject(), kPanelPath);
    // A bound PanelRect means the work is done; binding twice would also subscribe the button
    // twice.
    if (panel == nullptr || PanelRect != nullptr) return;
    const std::string at = std::string(kPanelPath) + "/";
    Bind(*this, PanelRect, kPanelPath);
    Bind(*this, BG, kPanelPath);
    Bind(*this, TopCrest, at + "TopCrest");
    Bind(*this, TopCrestThemeIcon, at + "TopCrest/ThemeIcon");
    Bind(*this, TopTxtBG, at + "TopTxtBG");
    Bind(*this, TopTxt, at + "TopTxtBG/TopTxt");
    Bind(*this, TopThemeTxt, at + "TopThemeTxt");
    Bind(*this, TopDescTxt, at + "TopDescTxt");
    Bind(*this, GuardianRecordBG, at + "Record");
    Bind(*this, PlayerEntryRankTxt, at + "Record/RankTxt");
    Bind(*this, PlayerEntryNameTxt, at + "Record/NameTxt");
    Bind(*this, GuardianRecordValueTxt, at + "Record/ValueTxt");
    Bind(*this, GuardianRecordParticles, at + "Record/Particles");
    Bind(*this, PlayerRankIcon, at + "Record/RankIcon");
    Bind(*this, RadivoTrophyIcon, at + "Scale/TierTrophy");
    Bind(*this, RadivoIcon, at + "Scale/Marker");
    Bind(*this, BottomRadivoTxt, at + "Scale/TierTxt");
    // Only the click is needed, so the button is held in a local and not kept as a member.
    Button* button = nullptr;
    Bind(*this, button, at + "BottomBtn");
    button->onClick.Subscribe([this] { OnBottomBtnPressed(); });
}

void TournamentRewardPanelHandler::ShowTournamentRewardPanel() {
    TournamentManager* tournaments = TournamentManager::Instance;
    // Leaves before the lock, the section or the back panel is touched, so with no cup to show
    // nothing has to be undone.
    if (tournaments == nullptr || !tournaments->TrophyToShow || tournaments->TrophyToShow->displayName.empty()) return;
    // curTrophy holds its own copy, so the rest of the showing no longer depends on the manager's
    // pending cup.
    curTrophy = tournaments->TrophyToShow;
    BindParts();
    if (TournamentUIHandler* card = Card()) card->SetBackPanel(true);
    // Moved to the hidden position before it is activated, so the slide starts from there and the
    // panel does not flash in its place.
    if (PanelRect != nullptr) PanelRect->SetAnchoredPosition(Vector2{0.0f, kOutY});

    // The tier comes from the cup's name and not from the position: a player can be in the top ten
    // by place and still hold a cup of any tier.
    const RadivoPorcentaje tier = GlobalVars::TrophyDisplayNameToRadivoPorcentaje(curTrophy->displayName);
    SetTournamentRewardPanel(curTrophy->positionInTournament(), curTrophy->scoreInTournamente(), tier,
                             curTrophy->GetDeckTheme());

    // TournamentUIHandler::OnCloseBtnPressed reads this section to send the close button to this
    // panel's OnBottomBtnPressed.
    AndroidBackBtnManager::curGameSection = GameSection::TournamentRewardPanel;
    GlobalVars::OnAnimLock = true;
    if (PanelRect != nullptr) {
        SceneObject& panel = PanelRect->gameObject();
        panel.SetActive(true);
        Tween::MoveAnchoredY(panel, 0.0f, kSlideSecs).SetEase(Ease::OutQuart).SetOnComplete([] {
            GlobalVars::OnAnimLock = false;
        });
    } else {
        // With no panel there is no slide to end, so the lock must be released here or input would
        // stay blocked.
        GlobalVars::OnAnimLock = false;
    }
    // Listed for reveal as soon as the panel opens; the award queue hears of it only when the
    // button is pressed.
    if (HomeManager::Instance)
        HomeManager::Instance->CurUserData.TrophiesToReveal.push_back(TrophyType::TournamentTrophy);
    // Marked at once, so the cup is never announced again, whatever happens to this run.
    if (PlayFabSingleton::instance) PlayFabSingleton::instance->MarcarCopasEntregadas();
    if (AnalyticsManager::Instance)
        AnalyticsManager::Instance->SendCustomEvent(
            "Copa_Torneo_Recibida", {{"Tema_Deck", std::string(EnumNameOrEmpty(curTrophy->GetDeckTheme()))}});
}

void TournamentRewardPanelHandler::SetTournamentRewardPanel(int position, int score, RadivoPorcentaje tier,
                                                            DeckTheme theme) {
    const SpriteRefs* sprites = SpriteRefs::Instance;
    // Without the sprite table the images keep what they have, and the texts below are still
    // filled.
    if (sprites != nullptr) {
        if (TopCrest != nullptr) {
            TopCrest->sprite = sprites->GetTournamentTrophyPanelCrest(tier);
            // Must follow the sprite assignment, as the native size is that of the sprite now set.
            TopCrest->SetNativeSize();
        }
        if (BG != nullptr) BG->sprite = sprites->GetTournamentTrophyPanelBG(tier);
        if (TopCrestThemeIcon != nullptr) TopCrestThemeIcon->sprite = sprites->GetTournamentThemeDeckIcon(theme);
        if (GuardianRecordBG != nullptr) GuardianRecordBG->sprite = sprites->GetTallGuardianRecordBgForPorcentajeRadivo(tier);
    }
    SetText(TopThemeTxt, GlobalVars::GetTournamentThemeTitleTxt(theme));

    // A place the finished board never gave (-1) is unknown, not first: the plain texts and "-".
    const bool placeKnown = position >= 0;
    // Positions count from zero: 0 is place 1 and gets the winner's texts, 9 is place 10 and still
    // gets the top-ten texts, 10 is place 11 and gets the plain ones. An unknown -1 would give
    // place 0, which passes the "<= 10" test, so both branches check placeKnown as well.
    const int place = position + 1;
    const char* title = "TituloResTorneoNormal";
    const char* desc = "ResTorneoNormalInfoPanel";
    if (placeKnown && place == 1) {
        title = "TituloResTorneo1erLugar";
        desc = "ResTorneo1erLugarInfoPanel";
    } else if (placeKnown && place <= 10) {
        title = "TituloResTorneoTop10";
        desc = "ResTorneoTop10InfoPanel";
    }
    SetText(TopTxt, LangDataManager::GetLangTxt(title));
    SetText(TopDescTxt, LangDataManager::GetLangTxt(desc));
    SetText(PlayerEntryRankTxt, placeKnown ? std::to_string(place) : "-");
    const std::string alias = PlayFabSingleton::instance ? PlayFabSingleton::instance->userDisplayName.value_or("") : "";
    // An alias is the player's own text: shown as it is, never as markup.
    SetText(PlayerEntryNameTxt, RichText::Escape(alias));
    // A score of 0 is shown as "0"; the dash stands for a negative score or an unknown place.
    SetText(GuardianRecordValueTxt, placeKnown && score >= 0 ? std::to_string(score) : "-");

    SetRadivoPlayerRank(tier);
    if (GuardianRecordParticles != nullptr) GuardianRecordParticles->SetActive(true);
}

// Applies the tier's row from LookFor. The icons and the title colour are first put back to a
// default, so that a showing for participation, which hides the icons, does not leave them hidden
// for a later cup.
void TournamentRewardPanelHandler::SetRadivoPlayerRank(RadivoPorcentaje tier) {
    Show(PlayerRankIcon, true);
    Show(RadivoTrophyIcon, true);
    if (TopTxt != nullptr) TopTxt->color = Color::White();
    const TierLook look = LookFor(tier);
    const SpriteRefs* sprites = SpriteRefs::Instance;
    if (look.rankIcon == nullptr) {
        Show(PlayerRankIcon, false);
        Show(RadivoTrophyIcon, false);
    } else if (sprites != nullptr) {
        if (PlayerRankIcon != nullptr) PlayerRankIcon->sprite = sprites->*look.rankIcon;
        if (RadivoTrophyIcon != nullptr) RadivoTrophyIcon->sprite = sprites->*look.tierTrophy;
    }
    // An empty textBg leaves the background alone, so the colour of an earlier tier would remain.
    if (look.textBg && TopTxtBG != nullptr) TopTxtBG->color = *look.textBg;
    if (TopTxt != nullptr) TopTxt->color = look.titleColour;
    // Only x changes with the tier; the marker's height is fixed.
    if (RadivoIcon != nullptr) RadivoIcon->SetAnchoredPosition(Vector2{look.markerX, kRadivoIconY});
    SetText(BottomRadivoTxt, LangDataManager::GetLangTxt(look.key));
}

void TournamentRewardPanelHandler::OnBottomBtnPressed() {
    // The lock turns away a second press during the slide, which would otherwise register the
    // trophy twice.
    if (GlobalVars::OnAnimLock) return;
    GlobalVars::OnAnimLock = true;
    if (TournamentUIHandler* card = Card()) card->SetBackPanel(false);
    // Shared by both ways out, with or without a slide, so the trophy is queued and the lock
    // released in either case.
    auto done = [this] {
        if (PanelRect != nullptr) PanelRect->gameObject().SetActive(false);
        if (AwardDispatcherManager* awards = AwardDispatcherManager::Instance) {
            // Registered before the check, so that the check finds this trophy in the queue.
            awards->RegisterTrophyToUnlock(TrophyType::TournamentTrophy);
            awards->CheckForUnlockSequences(false);
        }
        AndroidBackBtnManager::curGameSection = GameSection::MainMenu;
        GlobalVars::OnAnimLock = false;
    };
    if (PanelRect == nullptr) return done();
    Tween::MoveAnchoredY(PanelRect->gameObject(), kOutY, kSlideSecs).SetEase(Ease::InQuart).SetOnComplete(done);
}

}  // namespace veredicto
