/*
 * Fills one row of the challenge list and keeps its buttons in step with the challenge's period.
 * SetRetaResult stores the challenge and runs SetBtnGroup, which picks the button group and
 * records in willShowPlayBtn and willShowResultsBtn what the play group holds; SetAccordionState
 * reads those flags when the row expands. RecalcPaddings derives the spacers from what is shown at
 * that moment, so it has to come after the visibility changes. Accepted presses go to
 * RetasUIHandler, apart from the accordion, which the row handles itself, and the invitation,
 * which goes to the share manager.
 */
#include "challenges/RetaResultEntryHandler.h"

#include "challenges/Reta.h"
#include "challenges/RetasManager.h"
#include "challenges/RetasUIHandler.h"
#include "core/AudioManager.h"
#include "core/GlobalVars.h"
#include "core/SpriteRefs.h"
#include "engagement/ShareableMomentManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/scene/SceneBinding.h"
#include "platform/services/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

// Objects already in the wanted state are skipped, so repeated layout passes cause no needless
// SetActive calls; null is ignored.
void Show(SceneObject* object, bool shown) {
    if (object != nullptr && object->activeSelf() != shown) object->SetActive(shown);
}

bool Shown(const SceneObject* object) {
    return object != nullptr && object->activeSelf();
}

RetasUIHandler* Screens() {
    return RetasManager::Instance != nullptr ? RetasManager::Instance->retasUIHandler : nullptr;
}

}  // namespace

void RetaResultEntryHandler::BindParts() {
    // Several methods call this on entry, and a second run would subscribe the handlers again,
    // making one press act twice.
    if (bound_) return;
    bound_ = true;
    Bind(*this, RetaTag, "./Header/Tag");
    Bind(*this, RetaIcon, "./Header/Icon");
    Bind(*this, RetaTitleTxt, "./Header/Title");
    // Bound here as the Image whose picture changes with the badge; wire binds the same path again
    // as a Button.
    Bind(*this, OpenBtn, "./Header/OpenBtn");
    Bind(*this, CloseBtn, "./Header/CloseBtn");
    Bind(*this, OpenAccordionBtnNotifIcon, "./Header/NotifIcon");
    Bind(*this, CollapsableContent, "./Content");
    Bind(*this, ActiveRetaBtnsGroup, "./Content/MemberBtns");
    Bind(*this, ActiveRetaRankingPadding, "./Content/MemberBtns/RankingPadding");
    Bind(*this, ActiveRetaRankingBtn, "./Content/MemberBtns/RankingBtn");
    Bind(*this, ActiveRetaRankingBtnTxt, "./Content/MemberBtns/RankingBtn/Label");
    Bind(*this, ActiveRetaBtnsOwnerGroup, "./Content/OwnerBtns");
    Bind(*this, ActiveRetaOwnerRankingPadding, "./Content/OwnerBtns/RankingPadding");
    Bind(*this, ActiveRetaOwnerRankingBtn, "./Content/OwnerBtns/RankingBtn");
    Bind(*this, ActiveRetaOwnerRankingBtnTxt, "./Content/OwnerBtns/RankingBtn/Label");
    Bind(*this, ActiveRetaOwnerCloseRetaBtn, "./Content/OwnerBtns/CloseRetaBtn");
    Bind(*this, ClosedRetaBtnsGroup, "./Content/ClosedBtns");
    Bind(*this, ActiveRetaPlayBtnGroup, "./PlayGroup");
    Bind(*this, PlayBtnGroupLeftPadding, "./PlayGroup/LeftPadding");
    Bind(*this, PlayBtn, "./PlayGroup/PlayBtn");
    Bind(*this, RematchBtnNotifIcon, "./PlayGroup/PlayBtn/NotifIcon");
    Bind(*this, ResultsBtnPadding, "./PlayGroup/ResultsPadding");
    Bind(*this, ResultsBtn, "./PlayGroup/ResultsBtn");
    Bind(*this, ResultsBtnNotifIcon, "./PlayGroup/ResultsBtn/NotifIcon");
    Bind(*this, BottomPadding, "./BottomPadding");

    // The button is used right after Bind, so each path passed to wire must lead to an object with
    // a Button.
    auto wire = [this](const char* path, std::function<void()> fn) {
        Button* button = nullptr;
        Bind(*this, button, path);
        button->onClick.Subscribe(std::move(fn));
    };
    wire("./Header/OpenBtn", [this] { OnAccordionBtnPressed(true); });
    wire("./Header/CloseBtn", [this] { OnAccordionBtnPressed(false); });
    wire("./PlayGroup/PlayBtn", [this] { OnPlayRetaBtnPressed(); });
    wire("./PlayGroup/ResultsBtn", [this] { OnResultsBtnPressed(); });
    wire("./Content/MemberBtns/RankingBtn", [this] { OnResultsBtnPressed(); });
    wire("./Content/OwnerBtns/RankingBtn", [this] { OnResultsBtnPressed(); });
    wire("./Content/OwnerBtns/CloseRetaBtn", [this] { OnEndRetaEarlyBtnPressed(); });
    wire("./Content/ClosedBtns/RematchBtn", [this] { OnRevanchaBtnPressed(); });
    // Every group offers the invitation and the general results.
    for (const char* group : {"./Content/MemberBtns/", "./Content/OwnerBtns/", "./Content/ClosedBtns/"}) {
        wire((std::string(group) + "InviteBtn").c_str(), [this] { OnInviteBtnPressed(); });
        wire((std::string(group) + "GeneralBtn").c_str(), [this] { OnResultadosGeneralesBtnPressed(); });
    }
}

void RetaResultEntryHandler::SetRetaResult(const std::shared_ptr<Reta>& reta) {
    BindParts();
    curReta = reta;
    const bool oneOnOne = reta && reta->configuration && reta->configuration->Is1v1;
    if (const SpriteRefs* art = SpriteRefs::Instance) {
        // Without a configuration the deck icon keeps its former picture and the tag is the group
        // one, as oneOnOne is then false.
        if (reta && reta->configuration) RetaIcon->sprite = art->GetTournamentThemeDeckIcon(reta->configuration->DeckTheme);
        RetaTag->sprite = oneOnOne ? art->RetaTag1v1PinkIcon : art->RetaTagGroupalPinkIcon;
    }
    // Challenge names are other players' text: shown as they are, never as markup.
    RetaTitleTxt->text = reta ? RichText::Escape(reta->name) : std::string();
    // Collapses before SetBtnGroup, because the results branch there shows the play group
    // according to curAccordionState; a reused row that was expanded would otherwise show it at
    // that point.
    SetAccordionState(false);
    SetBtnGroup();
    SetAccordionState(false);
}

void RetaResultEntryHandler::SetBtnGroup() {
    BindParts();
    if (!curReta) {
        willShowPlayBtn = false;
        return;
    }
    Reta& reta = *curReta;
    const RetasManager* manager = RetasManager::Instance;
    // Undoes what the 1v1 case below may have left from an earlier challenge in the same row:
    // three hidden buttons and two wider spacers.
    Show(ActiveRetaRankingBtn, true);
    Show(ActiveRetaOwnerRankingBtn, true);
    Show(ActiveRetaOwnerCloseRetaBtn, true);
    ActiveRetaRankingPadding->minWidth = kRankingPadding;
    ActiveRetaOwnerRankingPadding->minWidth = kOwnerRankingPadding;

    bool badge = false;
    if (reta.GetEstadoReta() != EstadoReta::ParticipacionAbierta) {
        // The results period.
        Show(ActiveRetaBtnsGroup, false);
        Show(ActiveRetaBtnsOwnerGroup, false);
        Show(ClosedRetaBtnsGroup, true);
        Show(ActiveRetaPlayBtnGroup, curAccordionState);
        // The badge stands for a different thing in each period: unseen results here, an unseen
        // rematch in the branch below. Without a manager it stays off.
        badge = manager != nullptr && manager->HasRetaResultNotBeenSeen(reta.id);
        Show(ResultsBtnNotifIcon, badge);
        Show(RematchBtnNotifIcon, false);
        Show(PlayBtn, false);
        willShowPlayBtn = false;
        willShowResultsBtn = true;
        Show(ResultsBtn, true);
    } else {
        const bool owner = reta.IsOwner();
        Show(ActiveRetaBtnsOwnerGroup, owner);
        Show(ActiveRetaBtnsGroup, !owner);
        Show(ClosedRetaBtnsGroup, false);
        // Hidden here even for an expanded row; SetAccordionState(true) shows it again if one of
        // the two flags set below is true.
        Show(ActiveRetaPlayBtnGroup, false);
        badge = manager != nullptr && manager->HasRetaRematchNotBeenSeen(reta);
        Show(RematchBtnNotifIcon, badge);
        Show(ResultsBtnNotifIcon, false);
        willShowPlayBtn = reta.PuedeParticipar();
        // Results of the earlier period exist once a period has ended.
        willShowResultsBtn = reta.victoriasTotales.has_value();
        Show(PlayBtn, willShowPlayBtn);
        Show(ResultsBtn, willShowResultsBtn);
        if (reta.configuration && reta.configuration->Is1v1) {
            Show(ActiveRetaRankingBtn, false);
            Show(ActiveRetaOwnerRankingBtn, false);
            Show(ActiveRetaOwnerCloseRetaBtn, false);
            // With the ranking button gone, the spacer grows: from 180 to 309 for members, and
            // from 30 to 288 for the owner, whose close button is gone too.
            ActiveRetaRankingPadding->minWidth = kRankingPadding1v1;
            ActiveRetaOwnerRankingPadding->minWidth = kOwnerRankingPadding1v1;
        }
    }
    if (const SpriteRefs* art = SpriteRefs::Instance)
        OpenBtn->sprite = badge ? art->RetasResultsAccordionOpenYellow : art->RetasResultsAccordionOpenBlue;
    Show(OpenAccordionBtnNotifIcon, badge);
    RecalcPaddings();
}

void RetaResultEntryHandler::SetAccordionState(bool open) {
    BindParts();
    Show(&OpenBtn->gameObject(), !open);
    Show(&CloseBtn->gameObject(), open);
    Show(CollapsableContent, open);
    // An open challenge that the player cannot join and that has no earlier results leaves both
    // flags false, so the play group stays hidden while the rest expands.
    Show(ActiveRetaPlayBtnGroup, open && (willShowPlayBtn || willShowResultsBtn));
    // Must be set before RecalcPaddings, which reads it for the bottom spacer.
    curAccordionState = open;
    RecalcPaddings();
}

void RetaResultEntryHandler::RecalcPaddings() {
    BindParts();
    Show(ResultsBtnPadding, Shown(ResultsBtn));
    // In the results period the results button stands alone, giving a left spacer of 272; with the
    // play button beside it the value is 60.
    PlayBtnGroupLeftPadding->minWidth = Shown(PlayBtn) && Shown(ResultsBtn) ? kPlayLeftPaddingBoth : kPlayLeftPaddingOne;
    // The large spacer of 42 is for an expanded row without the play group; a collapsed row, or
    // one showing that group, gets 7.
    const bool small = !curAccordionState || Shown(ActiveRetaPlayBtnGroup);
    BottomPadding->minHeight = small ? kBottomPaddingSmall : kBottomPaddingLarge;
}

// --- Buttons ---

void RetaResultEntryHandler::OnAccordionBtnPressed(bool open) {
    if (AudioManager* audio = AudioManager::Instance) {
        if (open)
            audio->PlayCardLeftSFX(0.0f);
        else
            audio->PlayCardRightSFX(0.0f);
    }
    SetAccordionState(open);
    if (RetasUIHandler* ui = Screens()) ui->UpdateRetaResultsPanelBG();
}

// Plays the sound even when the press is then refused. As it also checks curReta and Screens(),
// the handlers below use them without testing again.
bool RetaResultEntryHandler::ActionAllowed() const {
    if (AudioManager* audio = AudioManager::Instance) audio->PlayContinueBtnSFX(0.0f);
    return curReta != nullptr && !GlobalVars::OnAnimLock && Screens() != nullptr;
}

void RetaResultEntryHandler::OnPlayRetaBtnPressed() {
    if (ActionAllowed()) Screens()->OnPlayRetaBtnPressed(curReta);
}

// Shared by the results button and the ranking buttons of the member and owner groups.
void RetaResultEntryHandler::OnResultsBtnPressed() {
    if (ActionAllowed()) Screens()->OnRetaResultsBtnPressed(curReta);
}

void RetaResultEntryHandler::OnInviteBtnPressed() {
    if (!ActionAllowed()) return;
    // A later period shares the rematch picture.
    if (ShareableMomentManager* share = ShareableMomentManager::Instance)
        share->StartShareRetaLink(curReta->GetURLReta(), curReta->victoriasTotales.has_value(), nullptr);
    else
        Log::Info("Retas: no hay con qué compartir el enlace de " + curReta->name);
}

void RetaResultEntryHandler::OnEndRetaEarlyBtnPressed() {
    if (ActionAllowed()) Screens()->OnTryEndRetaEarly(curReta);
}

// Its button sits in the closed group, so it is offered once participation is no longer open.
void RetaResultEntryHandler::OnRevanchaBtnPressed() {
    if (ActionAllowed()) Screens()->OnRematchBtnPressedForReta(curReta);
}

void RetaResultEntryHandler::OnResultadosGeneralesBtnPressed() {
    if (ActionAllowed()) Screens()->OnResultadosGeneralesBtnPressedForReta(curReta);
}

}  // namespace veredicto
