// The challenge screens' theme picker and the start of a new challenge: the theme order of each
// language, the picker's rows and its slide, the bouncing arrow, the limit of open challenges,
// the two lessons of the mascot bar and the end of a creation (share, or the failure's popups).

#include <algorithm>
#include <set>

#include "challenges/CreateRetaPanelHandler.h"
#include "challenges/RetaThemeEntryHandler.h"
#include "challenges/RetasManager.h"
#include "challenges/RetasUIHandler.h"
#include "core/AudioManager.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "core/ScreenManager.h"
#include "gameplay/GameLoopManager.h"
#include "gameplay/RazBarHandler.h"
#include "home/AndroidBackBtnManager.h"
#include "home/CameraSlide.h"
#include "home/ThemeCardHandler.h"
#include "online/AccountPopupPanelHandler.h"
#include "online/LocalizedErrors.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/services/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"

namespace veredicto {

namespace {

// The arrow's repeating call is started and cancelled by this name, so both places share the
// constant; a mismatch would leave the loop running after the picker closes.
constexpr const char* kArrowLoop = "BottomArrowLoop";
constexpr const char* kAliasAfterLesson = "CheckAliasAfterRetaOnboarded";
// Regular decks; the daily, tournament, challenges, news and announcement cards lie above.
constexpr int kLastRegularTheme = 900;

// Null when there is no GameLoopManager or when its bar pointer is null, so callers test the
// result before using it.
RazBarHandler* Bar() {
    return GameLoopManager::Instance != nullptr ? GameLoopManager::Instance->razBarHandler : nullptr;
}

// Takes the AudioManager method to play as a member pointer and passes it 0; without an
// AudioManager the call is silently skipped.
void Sfx(void (AudioManager::*play)(float)) {
    if (AudioManager::Instance != nullptr) (AudioManager::Instance->*play)(0.0f);
}

}  // namespace

// Both languages offer the same themes in the same order; each keeps its own table so one can
// change without the other.
const std::vector<DeckTheme> RetasUIHandler::ThemeOrderEs = {
    DeckTheme::Logos,     DeckTheme::Banderas,    DeckTheme::SeriesAnimadas, DeckTheme::Series,
    DeckTheme::CulturaGeneral, DeckTheme::Musica, DeckTheme::Ciencia,        DeckTheme::Famosos,
    DeckTheme::Peliculas, DeckTheme::Videojuegos, DeckTheme::CulturaPop,     DeckTheme::Terror,
    DeckTheme::Arte,      DeckTheme::Libros,      DeckTheme::Anime,          DeckTheme::Destinos,
    DeckTheme::Historia,  DeckTheme::JuegosOlimpicos, DeckTheme::CDMX,       DeckTheme::Recap2024,
    DeckTheme::Pondra,    DeckTheme::SeleccionMexicana,
};
// Copied during static initialisation, which follows definition order within one source file, so
// this line has to stay below ThemeOrderEs.
const std::vector<DeckTheme> RetasUIHandler::ThemeOrderEn = RetasUIHandler::ThemeOrderEs;

// Any language other than EN falls back to the Spanish table.
const std::vector<DeckTheme>& RetasUIHandler::ThemeOrder() {
    return LangDataManager::CurLang == Language::EN ? ThemeOrderEn : ThemeOrderEs;
}

// Looks only at the current language's table. A theme can pass here and still have no row in the
// picker, because rows also need a matching deck card.
bool RetasUIHandler::IsThemeInRetas(DeckTheme theme) const {
    const std::vector<DeckTheme>& order = ThemeOrder();
    return std::find(order.begin(), order.end(), theme) != order.end();
}

// --- The rows ---

void RetasUIHandler::RegenerateRetaThemeEntries() {
    // Leaving here touches nothing, so rows built by an earlier call stay as they were.
    if (!GlobalVars::RetasEnabled || PickThemeEntryGroup == nullptr || RetasThemeEntryPrefab == nullptr) return;
    // Seasonal decks are offered only while their deck card exists.
    std::set<DeckTheme> available;
    // Without a HomeManager the set stays empty, and the shrinking loop below then removes every
    // row. Being a set, it also folds several cards of one theme into one.
    if (const HomeManager* hub = HomeManager::Instance)
        for (const ThemeCardHandler* card : hub->ThemeCards)
            if (card != nullptr && static_cast<int>(card->myTheme) <= kLastRegularTheme) available.insert(card->myTheme);
    // Walks the order table rather than the set, so rows follow the table and not the enum values.
    // With only Banderas and Logos cards present, Logos takes row 0 and Banderas row 1.
    std::vector<DeckTheme> kept;
    for (DeckTheme theme : ThemeOrder())
        if (available.count(theme) > 0) kept.push_back(theme);

    // Existing rows are reused and only the difference is created or destroyed: going from 5 rows
    // to 7 themes adds Entry5 and Entry6, and going back removes those two from the end.
    while (RetaThemeEntries.size() < kept.size()) {
        SceneObject* row = scene().Instantiate(*RetasThemeEntryPrefab, &PickThemeEntryGroup->gameObject());
        row->SetName("Entry" + std::to_string(RetaThemeEntries.size()));
        row->SetActive(true);
        // The result is stored even if it is null, which keeps the list as long as the theme list
        // and lets the loop end; later uses test each entry.
        RetaThemeEntries.push_back(row->GetComponent<RetaThemeEntryHandler>());
    }
    while (RetaThemeEntries.size() > kept.size()) {
        if (RetaThemeEntryHandler* last = RetaThemeEntries.back()) scene().Destroy(&last->gameObject());
        RetaThemeEntries.pop_back();
    }
    // Reused rows are set again too, since a theme that appears or disappears shifts those after
    // it.
    for (size_t k = 0; k < kept.size(); ++k)
        if (RetaThemeEntries[k] != nullptr) RetaThemeEntries[k]->SetTheme(kept[k], static_cast<int>(k));

    // Height grows by kThemeRowHeight per row plus a fixed extra. The scroll content is resized
    // only from kPickRowsForContentHeight rows up; with fewer it keeps its size.
    const float n = static_cast<float>(kept.size());
    if (PickThemePanelBG != nullptr) PickThemePanelBG->SetSizeDelta(Vector2{kPickBgWidth, n * kThemeRowHeight + kPickBgExtra});
    if (PickThemeScrollViewContent != nullptr && kept.size() >= static_cast<size_t>(kPickRowsForContentHeight))
        PickThemeScrollViewContent->SetSizeDelta(Vector2{0.0f, n * kThemeRowHeight + kPickContentExtra});
}

// --- Opening and closing the picker ---

void RetasUIHandler::OnPickThemePanelBackBtnPressed() {
    Sfx(&AudioManager::PlayBackBtnSFX);
    AnimPickThemePanel(false);
}

// Slides the camera one screen width towards the picker or back from it. The lock is taken at the
// start and refuses a second slide; it is released in the slide's completion callback, or left to
// the lesson when one is shown.
void RetasUIHandler::AnimPickThemePanel(bool show) {
    if (GlobalVars::OnAnimLock || PickThemeGroup == nullptr) return;
    GlobalVars::OnAnimLock = true;
    const float width = ScreenManager::ScreenWorldSize.x;
    // The target is relative to where the camera is now: with a width of 10 and the camera at 0,
    // opening goes to 10 and closing from there returns to 0.
    const float targetX = CameraSlide::CameraX(scene()) + (show ? width : -width);
    if (show) {
        // Remembered so that closing can hand the back button the section that was current before
        // the picker opened.
        pickThemePrevSection = AndroidBackBtnManager::curGameSection;
        AndroidBackBtnManager::curGameSection = GameSection::RetasPickThemePanel;
        // The slide works in world units while the group is placed in canvas units, hence the
        // conversion.
        pickThemeBaseX = targetX * CameraSlide::CanvasPerWorld();
        PickThemeGroup->SetActive(true);
        CameraSlide::Follow(scene(), PickThemeGroup, pickThemeBaseX);
        if (PickThemeScrollRect != nullptr) PickThemeScrollRect->SetVerticalNormalizedPosition(1.0f);
        AnimPickThemeBottomArrow(true);
    } else if (RazBarHandler* bar = Bar(); bar != nullptr && bar->gameObject().activeSelf()) {
        bar->AnimOut(0.0f);
    }
    // List touches are off during the slide, so no row can be picked midway; the completion
    // callback turns them on again only when opening.
    if (PickThemeScrollViewport != nullptr) PickThemeScrollViewport->raycastTarget = false;
    // Cleared in both directions, so a choice from an earlier visit never carries over.
    curSelectedTheme = DeckTheme::None;
    Sfx(&AudioManager::PlayCardDragSFX);
    CameraSlide::SlideTo(scene(), &gameObject(), targetX, [this, show] {
        if (show) {
            // The lesson frees the lock once it is up; the blocker keeps the picker still meanwhile.
            if (TryCheckForOnboarding())
                SetSubmenuInputBlocker(true);
            else
                GlobalVars::OnAnimLock = false;
        } else {
            // Switched off only after the slide, because the picker is still on screen while the
            // camera leaves it.
            if (PickThemeGroup != nullptr) PickThemeGroup->SetActive(false);
            AnimPickThemeBottomArrow(false);
            SetSubmenuInputBlocker(false);
            AndroidBackBtnManager::curGameSection = pickThemePrevSection;
            // The rematch mode lasts until the picker has closed; the next opening then starts as
            // an ordinary new challenge unless the mode is set again.
            pickingNewThemeForRematch = false;
            GlobalVars::OnAnimLock = false;
        }
        if (PickThemeScrollViewport != nullptr) PickThemeScrollViewport->raycastTarget = show;
    });
}

// --- The arrow hint ---

void RetasUIHandler::AnimPickThemeBottomArrow(bool animIn) {
    // Cancelling stops further bounces only; a tween already under way is not cancelled here.
    if (!animIn) {
        CancelInvoke(kArrowLoop);
        return;
    }
    // Puts the arrow back at its starting height and full opacity, since the last visit may have
    // left it elsewhere or faded out by scrolling.
    if (PickThemeBottomArrowRect != nullptr)
        PickThemeBottomArrowRect->SetAnchoredPosition(Vector2{PickThemeBottomArrowRect->anchoredPosition().x, kArrowStartY});
    if (PickThemeBottomArrowCanvas != nullptr) PickThemeBottomArrowCanvas->alpha = 1.0f;
    InvokeRepeating(kArrowLoop, 0.0f, kArrowLoopSecs, [this] { BottomArrowLoop(); });
}

void RetasUIHandler::BottomArrowLoop() {
    if (PickThemeBottomArrowRect == nullptr) return;
    SceneObject& arrow = PickThemeBottomArrowRect->gameObject();
    // One bounce is two chained legs, down to kArrowLowY and then to kArrowHighY. The pointer is
    // tested again because the second leg starts later.
    Tween::MoveAnchoredY(arrow, kArrowLowY, kArrowLegSecs).SetEase(Ease::InOutQuad).SetOnComplete([this] {
        if (PickThemeBottomArrowRect != nullptr)
            Tween::MoveAnchoredY(PickThemeBottomArrowRect->gameObject(), kArrowHighY, kArrowLegSecs).SetEase(Ease::InOutQuad);
    });
}

// For example, a position.y of 0.95 gives an alpha of 0.5, and 0.9 or less is clamped to 0.
void RetasUIHandler::OnPickThemePanelPosChanged(Vector2 position) {
    // Fully visible at the top, gone once the list has scrolled a tenth of its way.
    if (PickThemeBottomArrowCanvas != nullptr)
        PickThemeBottomArrowCanvas->alpha = std::clamp((position.y - 0.9f) / 0.1f, 0.0f, 1.0f);
}

// --- Starting a new challenge ---

void RetasUIHandler::OnSubmenuInitRetaBtnPressed() {
    if (GlobalVars::OnAnimLock) return;
    Sfx(&AudioManager::PlayContinueBtnSFX);
    // A true result means the alias panel has taken over, so the start stops here.
    if (TryCheckAliasAndShowPanel()) return;
    RetasManager* m = RetasManager::Instance;
    // A missing manager counts as no open challenges. With a limit of 3, a player owning 2 may
    // open the picker and one owning 3 gets the bar's notice.
    const int open = m != nullptr ? m->TryGetActiveRetasOwnedByPlayerCount() : 0;
    if (open < GlobalVars::MaxActiveRetas) {
        pickingNewThemeForRematch = false;
        AnimPickThemePanel(true);
        return;
    }
    // Held while the bar shows its notice. With no bar there is nothing to wait for, so it is
    // released at once.
    GlobalVars::OnAnimLock = true;
    if (RazBarHandler* bar = Bar())
        bar->ShowTooManyActiveRetas();
    else
        GlobalVars::OnAnimLock = false;
}

void RetasUIHandler::OnNewRetaFromResultsPanelBtnPressed() {
    OnSubmenuInitRetaBtnPressed();
}

// In rematch mode the picked theme goes to the rematch path and curSelectedTheme is left alone;
// otherwise the theme is stored and the creation popup opens over the back panel.
void RetasUIHandler::TryStartNewRetaFromSubmenu(DeckTheme theme) {
    if (GlobalVars::OnAnimLock) return;
    if (pickingNewThemeForRematch) {
        TryRematchAfterSelectingNewTheme(theme);
        return;
    }
    curSelectedTheme = theme;
    if (TryCheckAliasAndShowPanel()) return;
    if (createRetaPanelHandler == nullptr) return;
    SetBackPanel(true);
    createRetaPanelHandler->ShowPanel(true, nullptr);
}

// --- The challenges lesson ---

bool RetasUIHandler::TryCheckForOnboarding() {
    HomeManager* hub = HomeManager::Instance;
    RazBarHandler* bar = Bar();
    if (hub == nullptr || bar == nullptr || hub->CurUserData.RetasOnboarded) return false;
    bar->ShowRetasOnboardTxt();
    return true;
}

// Makes the list touchable again, then checks the alias after a short delay.
void RetasUIHandler::OnRetasOnboarded() {
    if (PickThemeScrollViewport != nullptr) PickThemeScrollViewport->raycastTarget = true;
    Invoke(kAliasAfterLesson, kAliasAfterLessonSecs, [this] { CheckAliasAfterRetaOnboarded(); });
}

void RetasUIHandler::CheckAliasAfterRetaOnboarded() {
    TryCheckAliasAndShowPanel();
}

// --- After a creation ---

void RetasUIHandler::HideCreateRetaPanelBeforeSharingReta(std::function<void()> followUp) {
    // An empty followUp keeps the action stored earlier, which is how the second pass after the
    // lesson still knows what to share.
    if (followUp) shareReta = std::move(followUp);
    HomeManager* hub = HomeManager::Instance;
    RazBarHandler* bar = Bar();
    if (hub != nullptr && !hub->CurUserData.RetasLinkShareOnboarded && bar != nullptr) {
        // The popup stays under the lesson; the blocker keeps its controls still until it closes.
        SetSubmenuInputBlocker(true);
        bar->ShowRetasLinkShareOnboardTxt();
        return;
    }
    SetBackPanel(false);
    auto share = [this] {
        // Taken before it runs: the share may lead back here before it returns.
        std::function<void()> run = std::move(shareReta);
        shareReta = nullptr;
        if (run) run();
    };
    // Without a popup to hide, the share runs at once; otherwise it is handed to ShowPanel as the
    // follow-up of hiding.
    if (createRetaPanelHandler == nullptr) return share();
    createRetaPanelHandler->ShowPanel(false, share);
}

// Runs the hiding step again with the stored action. RetasLinkShareOnboarded must already be true
// by now, or the lesson would be shown once more.
void RetasUIHandler::OnRetaLinkShareOnboarded() {
    SetSubmenuInputBlocker(false);
    HideCreateRetaPanelBeforeSharingReta(nullptr);
}

void RetasUIHandler::OnCreateRetaFailed(const std::string& error) {
    lastNotice = "OnCreateRetaFailed:" + error;
    Log::Info("Retas: no se creó la reta: " + error);
    if (createRetaPanelHandler == nullptr) return;
    // A taken name can be corrected in place, so the popup stays open, its waiting animation stops
    // and the error appears at the name field.
    if (error == LocalizedErrors::NOMBREGRUPOTOMADO) {
        createRetaPanelHandler->SetWaitingForResponseAnim(false);
        createRetaPanelHandler->SetRetaNameError(LangDataManager::GetLangTxt("AliasCampoErrorA"));
        return;
    }
    // The back panel stays up throughout; the retried popup creates on the same theme.
    TournamentPanelBase* front = curPanelShown != nullptr ? curPanelShown : createRetaPanelHandler;
    // Other errors run as a chain: hide the front panel, show the generic error, and from its
    // callback reopen the creation popup.
    front->ShowPanel(false, [this] {
        if (accountPopupPanelHandler == nullptr) return;
        accountPopupPanelHandler->SetGenericErrorMode([this] {
            if (createRetaPanelHandler != nullptr) createRetaPanelHandler->ShowPanel(true, nullptr);
        });
        accountPopupPanelHandler->ShowPanel(true, nullptr);
    });
}

}  // namespace veredicto
