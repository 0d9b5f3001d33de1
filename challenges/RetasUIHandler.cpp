/*
 * Finds the challenge screen's objects in the scene, paints the challenge menu and decides when
 * the cached challenges are old enough to load again. Init must run before the rest, since it
 * fills the pointers and subscribes the buttons. A refresh raises the back panel and the updating
 * popup, and OnAllRetasUpdated later stamps the time, closes both and repaints the menu. The
 * popups share one back panel and back button, moved by SetBackPanel, and curPanelShown names the
 * panel the back button closes. The alias gate interrupts an action and picks it up again once the
 * alias is set.
 */
#include "challenges/RetasUIHandler.h"

#include "challenges/CreateRetaPanelHandler.h"
#include "challenges/RetaNotifCTAPanelHandler.h"
#include "challenges/RetaRematchPanelHandler.h"
#include "challenges/RetaThemeEntryHandler.h"
#include "challenges/RetasManager.h"
#include "core/AnalyticsManager.h"
#include "core/AudioManager.h"
#include "core/GameMode.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "core/ScreenManager.h"
#include "core/SpriteRefs.h"
#include "core/TimeStepManager.h"
#include "gameplay/GameLoopManager.h"
#include "gameplay/RazBarHandler.h"
#include "home/AndroidBackBtnManager.h"
#include "home/CameraSlide.h"
#include "home/MenuCarouselHandler.h"
#include "online/AccountPopupPanelHandler.h"
#include "online/AliasPanelHandler.h"
#include "online/EditAliasBtnHandler.h"
#include "online/PlayFabSingleton.h"
#include "online/TournamentPanelBase.h"
#include "online/TournamentUIHandler.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"
#include "platform/services/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {


// Gives null both when the path finds no object and when the object lacks the component, which is
// why the methods below test a bound pointer before using it.
template <class T>
T* Part(SceneObject& root, std::string_view path) {
    SceneObject* found = root.Find(path);
    return found != nullptr ? found->GetComponent<T>() : nullptr;
}

Transform* RectAt(SceneObject& root, std::string_view path) {
    SceneObject* found = root.Find(path);
    return found != nullptr ? &found->transform() : nullptr;
}

void Show(SceneObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

// Read afresh at each use, and may be null; the callers then behave as if there were no
// challenges.
RetasManager* Manager() {
    return RetasManager::Instance;
}

// Anchored y, keeping x.
void SetY(Transform* rect, float y) {
    if (rect != nullptr) rect->SetAnchoredPosition(Vector2{rect->anchoredPosition().x, y});
}

}  // namespace

void RetasUIHandler::Awake() {
    Init();
}

void RetasUIHandler::Init() {
    // Both Awake and the manager call Init. A second pass would subscribe each button again, so
    // one press would run its action twice, and would empty the entry lists.
    if (bound_) return;
    bound_ = true;
    SceneObject& root = gameObject();
    RulesCardGroup = root.Find("RulesCard");
    RulesCardObjRect = RectAt(root, "RulesCard/Card");
    TimerCountdownGroup = RectAt(root, "RulesCard/TimerGroup");
    RulesCardRejectBtn = root.Find("RulesCard/Card/RejectBtn");
    RulesTopTitleTxt = Part<Text>(root, "RulesCard/Card/Title");
    RulesRetaNameTxt = Part<Text>(root, "RulesCard/Card/Name");
    RulesRetaAceptarBtnTxt = Part<Text>(root, "RulesCard/Card/AcceptBtn/Label");
    TimerCountdownTxt = Part<Text>(root, "RulesCard/TimerGroup/Timer");
    RulesRetaTopIcon = root.Find("RulesCard/Card/TopIcon");
    RulesRetaCornerL = Part<Image>(root, "RulesCard/Card/CornerL");
    RulesRetaCornerR = Part<Image>(root, "RulesCard/Card/CornerR");
    RetasTopBannerGroup = root.Find("TopBanner");
    RetasTopBannerTxt = Part<Text>(root, "TopBanner/Text");
    retasTopBannerPlayBtn = root.Find("TopBanner/PlayBtn");
    retasTopBannerIgnoreBtn = root.Find("TopBanner/IgnoreBtn");
    retasTopBannerEntendidoBtn = root.Find("TopBanner/OkBtn");
    RetasTopBannerErrorIcon = root.Find("TopBanner/ErrorIcon");
    Wire("RulesCard/Card/AcceptBtn", [this] { OnRetaInstructionsAccepted(); });
    Wire("RulesCard/Card/RejectBtn", [this] { OnRetaInstructionsRejected(); });
    Wire("TopBanner/PlayBtn", [this] { OnTopRetaBannerBtnPressed(true); });
    Wire("TopBanner/IgnoreBtn", [this] { OnTopRetaBannerBtnPressed(false); });
    // The understood button of an error only sends the banner away.
    Wire("TopBanner/OkBtn", [this] { VerifyTopBannerAnimOut(); });
    Show(RulesCardGroup, false);
    Show(RetasTopBannerGroup, false);
    BindMenuAndPopups();
    BindLists();
}

void RetasUIHandler::Wire(const char* path, std::function<void()> onClick) {
    // A path without a Button is skipped with no log line, so a renamed scene object shows up as a
    // button that does nothing.
    if (Button* button = Part<Button>(gameObject(), path)) button->onClick.Subscribe(std::move(onClick));
}

void RetasUIHandler::OnRetaParticipantesCountObtained(int participantes) {
    Log::Info("Retas: participantes " + std::to_string(participantes));
}

// The lists, rows, card and banner are in RetasUIHandlerLists.cpp.

void RetasUIHandler::BindMenuAndPopups() {
    // Called from Init after the card and banner are bound, behind the same one-time guard.
    SceneObject& root = gameObject();
    UiOverrideCanvas = Canvas::SortingCanvasOf(root);
    RetasSubmenuGroup = root.Find("Submenu");
    SubmenuPanel = RectAt(root, "Submenu/Panel");
    SubmenuPanelDesc = Part<Text>(root, "Submenu/Panel/Desc");
    SubmenuActiveRetasPanel = RectAt(root, "Submenu/Entries/ActiveEntry");
    SubmenuFinishedRetasPanel = RectAt(root, "Submenu/Entries/FinishedEntry");
    SubmenuActiveRetasNotifIcon = RectAt(root, "Submenu/Entries/ActiveEntry/NotifIcon");
    SubmenuFinishedRetasNotifIcon = RectAt(root, "Submenu/Entries/FinishedEntry/NotifIcon");
    SubmenuInputBlocker = root.Find("InputBlocker");
    PickThemeGroup = root.Find("PickTheme");
    RetasThemeEntryPrefab = root.Find("PickTheme/EntryTemplate");
    PickThemeScrollRect = Part<ScrollRect>(root, "PickTheme/ScrollView");
    PickThemeScrollViewport = Part<Image>(root, "PickTheme/ScrollView/Viewport");
    PickThemeScrollViewContent = RectAt(root, "PickTheme/ScrollView/Viewport/Content");
    PickThemePanelBG = RectAt(root, "PickTheme/ScrollView/Viewport/Content/PanelBG");
    PickThemeEntryGroup = RectAt(root, "PickTheme/ScrollView/Viewport/Content/PanelBG/Entries");
    PickThemeBottomArrowRect = RectAt(root, "PickTheme/BottomArrow");
    PickThemeBottomArrowCanvas = Part<CanvasGroup>(root, "PickTheme/BottomArrow");
    CurPanelBackBtn = RectAt(root, "CurPanelBackBtn");
    BackPanel = Part<CanvasGroup>(root, "BackPanel");
    FrontFadePanel = Part<CanvasGroup>(root, "FrontFade");
    aliasPanelHandler = Part<AliasPanelHandler>(root, "AliasPanel");
    EditAliasBtn = Part<EditAliasBtnHandler>(root, "Submenu/EditAliasTab");
    accountPopupPanelHandler = Part<AccountPopupPanelHandler>(root, "MessagePopup");
    createRetaPanelHandler = Part<CreateRetaPanelHandler>(root, "CreatePopup");
    rematchPanelHandler = Part<RetaRematchPanelHandler>(root, "RematchPopup");
    retaNotifCTAPanelHandler = Part<RetaNotifCTAPanelHandler>(root, "NotifCTAPopup");

    RetaThemeEntries.clear();
    RetaResultEntries.clear();
    lastRefreshPerGroup.clear();
    // The call-to-action keeps the rectangle the scene gave it: its Init is not run.
    for (TournamentPanelBase* panel : std::initializer_list<TournamentPanelBase*>{
             aliasPanelHandler, accountPopupPanelHandler, createRetaPanelHandler, rematchPanelHandler})
        if (panel != nullptr) panel->Init();

    Wire("Submenu/Panel/NewRetaBtn", [this] { OnSubmenuInitRetaBtnPressed(); });
    Wire("Submenu/Entries/ActiveEntry", [this] { OnShowResultsPanelBtnPressed(true); });
    Wire("Submenu/Entries/FinishedEntry", [this] { OnShowResultsPanelBtnPressed(false); });
    Wire("PickTheme/BackBtn", [this] { OnPickThemePanelBackBtnPressed(); });
    Wire("CurPanelBackBtn", [this] { OnHideCurShownPanelBtnPressed(); });
    if (PickThemeScrollRect != nullptr)
        PickThemeScrollRect->onValueChanged.Subscribe([this](Vector2 at) { OnPickThemePanelPosChanged(at); });

    Show(RetasSubmenuGroup, false);
    Show(PickThemeGroup, false);
    // The row template stands in the scene itself, so left active it would show as a row of its
    // own.
    Show(RetasThemeEntryPrefab, false);
    Show(SubmenuInputBlocker, false);
    if (BackPanel != nullptr) BackPanel->gameObject().SetActive(false);
    if (CurPanelBackBtn != nullptr) CurPanelBackBtn->gameObject().SetActive(false);
}

void RetasUIHandler::Start() {
    // With the feature off, neither the back button's offset is read nor the theme rows built.
    if (!GlobalVars::RetasEnabled) return;
    if (CurPanelBackBtn != nullptr) {
        // The screen canvas stands at the camera, so the button's place there is its offset.
        const Vector2 at = CurPanelBackBtn->anchoredPosition();
        // Has to be read before the first SetBackPanel, which moves the button: each later showing
        // starts its slide from this resting place.
        curPanelBackBtnCamOffset = Vector3{at.x, at.y, 0.0f};
    }
    RegenerateRetaThemeEntries();
}

void RetasUIHandler::Update() {
    // The screen canvas stays with the camera: the menu stands at camera x 0 and the picker where
    // it was opened, so both move against the camera's slide.
    if (RetasSubmenuGroup != nullptr && RetasSubmenuGroup->activeSelf())
        CameraSlide::Follow(scene(), RetasSubmenuGroup, 0.0f);
    if (PickThemeGroup != nullptr && PickThemeGroup->activeSelf())
        CameraSlide::Follow(scene(), PickThemeGroup, pickThemeBaseX);
    UpdateLists();
}

bool RetasUIHandler::NewRetaIs1v1() const {
    // The choice is a static of the create popup, so it can be answered even when the scene holds
    // no such popup.
    return CreateRetaPanelHandler::retaTypeIs1v1;
}

// --- The menu ---

void RetasUIHandler::SetRetasMenu(bool fromMainMenu) {
    // Repaints the whole menu from the manager's counts and can be called again while the menu is
    // up. Without a manager both counts are 0 and the empty menu is shown.
    RetasManager* m = Manager();
    const int open = m != nullptr ? m->GetNumOfRetasWithState(EstadoReta::ParticipacionAbierta) : 0;
    const int finished = m != nullptr ? m->GetNumOfRetasWithState(EstadoReta::ParticipacionCerrada) : 0;
    const bool any = open + finished > 0;
    // True with one kind of challenge and also with none. For example, 2 open and 0 finished give
    // a panel 911 high at y 685.2; 2 open and 3 finished keep the height but move it to 881.2; 0
    // and 0 give height 998 at 685.2.
    const bool single = open < 1 || finished < 1;
    if (SubmenuPanel != nullptr) {
        SubmenuPanel->SetSizeDelta(Vector2{kPanelWidth, any ? kPanelHeightWithRetas : kPanelHeightEmpty});
        SetY(SubmenuPanel, single ? kPanelYSingle : kPanelYBoth);
    }
    if (SubmenuPanelDesc != nullptr)
        SubmenuPanelDesc->text =
            LangDataManager::GetLangTxt(any ? "RetasGlobalAdmin_Panel_Txt" : "RetasGlobalAdminEmpty_Panel_Txt");
    if (SubmenuActiveRetasPanel != nullptr) {
        SetY(SubmenuActiveRetasPanel, single ? kEntrySingleY : kActiveEntryBothY);
        SubmenuActiveRetasPanel->gameObject().SetActive(open > 0);
    }
    if (SubmenuFinishedRetasPanel != nullptr) {
        // With nothing open, the finished entry takes the single place at -350; with both kinds it
        // stands at -384, under the active entry at -154. The remaining case, -580, arises when
        // nothing is finished, and the next line then hides the entry.
        SetY(SubmenuFinishedRetasPanel, open < 1 ? kEntrySingleY : finished < 1 ? kFinishedEntryAloneY : kFinishedEntryBothY);
        SubmenuFinishedRetasPanel->gameObject().SetActive(finished > 0);
    }
    if (SubmenuActiveRetasNotifIcon != nullptr)
        SubmenuActiveRetasNotifIcon->gameObject().SetActive(m != nullptr && m->AreThereRetaRematchNotSeen());
    if (SubmenuFinishedRetasNotifIcon != nullptr)
        SubmenuFinishedRetasNotifIcon->gameObject().SetActive(m != nullptr && m->AreThereRetaResultsNotSeen());
    if (HomeManager* hub = HomeManager::Instance) Show(hub->GenericGameBgStacks, false);
    if (UiOverrideCanvas != nullptr) UiOverrideCanvas->sortingOrder = kMenuSortingOrder;
    rematchingFromResults = false;
    Show(RetasSubmenuGroup, true);
    // Update follows the camera only while the group is active, so a group just shown is placed
    // here at once instead of waiting for the next frame.
    if (RetasSubmenuGroup != nullptr) CameraSlide::Follow(scene(), RetasSubmenuGroup, 0.0f);
    // OnAllRetasUpdated repaints with false, so the end of one refresh does not ask for another.
    if (fromMainMenu) WillTryUpdateAllRetas(false, false);
}

void RetasUIHandler::AnimInRetasMenu() {
    // Released before the call-to-action can open, because its button and the back button both
    // ignore presses while the lock is set.
    GlobalVars::OnAnimLock = false;
    LastRetaIsFromClassicSubmenu = false;
    TryShowNotifCTApanel();
    if (EditAliasBtn != nullptr) EditAliasBtn->CheckAnimIn(0.5f);
}

void RetasUIHandler::HideRetasMenu() {
    Show(RetasSubmenuGroup, false);
    Show(RulesCardGroup, false);
    if (HomeManager* hub = HomeManager::Instance)
        if (hub->menuCarouselRef != nullptr) hub->menuCarouselRef->RepaintRetaCard();
    if (retaNotifCTAPanelHandler != nullptr && retaNotifCTAPanelHandler->gameObject().activeSelf()) {
        // The dimming goes with it, or it would stay over the home screen.
        SetBackPanel(false);
        // RetasNotifCTAOnboarded is left as it was, unlike in OnNotifCTAPanelBtnPressed, so a
        // player who leaves the menu without answering sees the panel again the next time the menu
        // comes in.
        retaNotifCTAPanelHandler->ShowPanel(false, nullptr);
    }
    if (EditAliasBtn != nullptr && EditAliasBtn->GroupBtnRect != nullptr) EditAliasBtn->GroupBtnRect->gameObject().SetActive(false);
}

void RetasUIHandler::TryShowNotifCTApanel() {
    HomeManager* hub = HomeManager::Instance;
    // The flag is set when the panel is dismissed, not when it is shown, so it is offered at each
    // entry until the player closes it.
    if (hub == nullptr || retaNotifCTAPanelHandler == nullptr || hub->CurUserData.RetasNotifCTAOnboarded) return;
    SetBackPanel(true);
    retaNotifCTAPanelHandler->ShowPanel(true, nullptr);
}

void RetasUIHandler::OnNotifCTAPanelBtnPressed() {
    if (GlobalVars::OnAnimLock) return;
    if (HomeManager* hub = HomeManager::Instance) hub->CurUserData.RetasNotifCTAOnboarded = true;
    SetBackPanel(false);
    if (retaNotifCTAPanelHandler != nullptr) retaNotifCTAPanelHandler->ShowPanel(false, nullptr);
}

// --- The refresh rule ---

bool RetasUIHandler::HasGroupRefreshExpired(int64_t stamp) const {
    // The comparison is strict: a stamp exactly as old as the limit still counts as fresh. A stamp
    // of 0 means no load has ended, and WillTryUpdateAllRetas tests for that before asking here.
    return TimeStepManager::CurTimestampInSecs() - stamp > RetasManager::SecondsforAllGroupRefresh;
}

void RetasUIHandler::UpdateLastFullGroupRefresh() {
    const int64_t now = TimeStepManager::CurTimestampInSecs();
    lastFullGroupRefresh = now;
    // A full load covers each cached challenge, so their own stamps get the same time. Stamps of
    // challenges no longer in the cache stay in the map. The cached pointers must not be null.
    if (const RetasManager* m = Manager(); m != nullptr && m->CachedRetas)
        for (const auto& reta : *m->CachedRetas) lastRefreshPerGroup[reta->id] = now;
    Log::Info("Last group refresh: " + std::to_string(now));
}

// Returns true when the updating popup was asked for and the caller should wait, false when the
// data at hand will do. A fresh stamp gives false and an expired one true for both callers. They
// differ when no load has ended yet: a button press goes on and waits for one, while the menu
// gives up.
bool RetasUIHandler::WillTryUpdateAllRetas(bool fromBtn, bool activeResults) {
    const bool recorded = lastFullGroupRefresh != 0;
    if (fromBtn) {
        if (recorded && !HasGroupRefreshExpired(lastFullGroupRefresh)) {
            Log::Info("Saltando retas update caso 2");
            return false;
        }
    } else if (!recorded || !HasGroupRefreshExpired(lastFullGroupRefresh)) {
        // The menu never starts the first load itself: that belongs to the manager.
        Log::Info("Saltando retas update caso 1");
        return false;
    }
    SetBackPanel(true);
    if (accountPopupPanelHandler != nullptr) {
        accountPopupPanelHandler->SetUpdatingActiveRetaMode();
        accountPopupPanelHandler->ShowPanel(true, nullptr);
    }
    RetasManager* m = Manager();
    if (fromBtn) {
        // The button press is repeated once the popup has closed. OnAllRetasUpdated writes the new
        // stamp before that, so if the repeated press asks here again it gets false and does not
        // start a second refresh.
        onAfterAllGroupsReload = [this, activeResults] { OnShowResultsPanelBtnPressed(activeResults); };
        if (!recorded) {
            // OnOperation alone is not enough, as another operation may be running whose end does
            // not bring the list; loading the groups and joining a challenge are the two that
            // count as the start-up load.
            const bool loading = RetasManager::OnOperation && m != nullptr &&
                                 (m->curOperation == RetaOperation::LoadingGroups ||
                                  m->curOperation == RetaOperation::JoiningReta);
            if (loading || m == nullptr || !m->processedFirstLoad) {
                // The start-up load is running, or waits for the sign-in: its end closes the popup.
                Log::Info("Se mestra panel de carga, pero se esta esperando la carga inicial");
                return true;
            }
            // The start-up listing ended without a load: nothing would ever close the popup, so
            // the challenges are listed again.
            Log::Info("reta: la carga inicial no terminó; se listan las retas de nuevo");
            m->TryLoadAllGroups();
            return true;
        }
    } else {
        // Drops a follow-up left by an earlier button press, which would otherwise open a list
        // when this refresh of the menu ends.
        onAfterAllGroupsReload = nullptr;
    }
    if (m != nullptr) m->TryUpdateAllGroupsSubmenu();
    return true;
}

void RetasUIHandler::OnAllRetasUpdated() {
    // Stamped first, so that whatever runs when the popup closes already finds the data fresh.
    UpdateLastFullGroupRefresh();
    // A load can also end with no popup in front, and then the back panel is left alone, since it
    // may belong to another panel.
    if (accountPopupPanelHandler != nullptr && accountPopupPanelHandler->gameObject().activeSelf()) {
        SetBackPanel(false);
        // The follow-up is handed to the popup to run after its closing; it is empty when the menu
        // started the refresh or the player pressed the back button meanwhile.
        accountPopupPanelHandler->ShowPanel(false, onAfterAllGroupsReload);
    }
    // The counts and the notification icons may have changed with the new data, so a visible menu
    // is painted again.
    if (RetasSubmenuGroup != nullptr && RetasSubmenuGroup->activeInHierarchy()) SetRetasMenu(false);
}

void RetasUIHandler::OnUpdateRetaDataBeforePlayFailed() {
    lastNotice = "OnUpdateRetaDataBeforePlayFailed";
    Log::Info("Retas: falló la actualización de la reta");
    if (accountPopupPanelHandler == nullptr || !accountPopupPanelHandler->gameObject().activeSelf()) return;
    // The popup stays open and changes to its failed mode. The back panel remains up behind it
    // until the callback given here lowers it.
    accountPopupPanelHandler->SetUpdateActiveRetaFailedMode([this] { SetBackPanel(false); });
}

// --- Back panel, popups, blocker ---

void RetasUIHandler::SetSubmenuInputBlocker(bool set) {
    if (SubmenuInputBlocker == nullptr) return;
    SubmenuInputBlocker->transform().SetAnchoredPosition(Vector2{0.0f, 0.0f});
    SubmenuInputBlocker->SetActive(set);
}

// Fades the dimming and slides the back button in or out together. The objects are activated
// before the way in but deactivated only after the way out, so both movements are visible. If
// either piece is missing, nothing happens.
void RetasUIHandler::SetBackPanel(bool set) {
    if (BackPanel == nullptr || CurPanelBackBtn == nullptr) return;
    SceneObject& panel = BackPanel->gameObject();
    SceneObject& button = CurPanelBackBtn->gameObject();
    if (set) {
        panel.transform().SetAnchoredPosition(Vector2{0.0f, 0.0f});
        panel.SetActive(true);
        // Put back to the resting place before each slide in. Two calls with true in a row
        // therefore end at the same spot instead of moving the button 200 further each time.
        CurPanelBackBtn->SetAnchoredPosition(Vector2{curPanelBackBtnCamOffset.x, curPanelBackBtnCamOffset.y});
        button.SetActive(true);
    }
    // A slide out still running would end by hiding the panel and clearing curPanelShown, even if
    // another popup had opened in the meantime. The id is -1 when no tween is running.
    if (BackPanelAlphaTweenId != -1) Tween::Cancel(BackPanelAlphaTweenId);
    if (BackPanelTweenId != -1) Tween::Cancel(BackPanelTweenId);
    BackPanelAlphaTweenId = Tween::Alpha(*BackPanel, set ? kBackPanelAlpha : 0.0f, kBackPanelSecs)
                                .SetOnComplete([this] { BackPanelAlphaTweenId = -1; })
                                .id();
    // The target is counted from where the button stands now. From a resting x of -640 it slides
    // in to -440 and back out to -640. If hidden halfway, at -540, it goes to -740, and the next
    // showing starts from -640 again.
    const float x = CurPanelBackBtn->anchoredPosition().x + (set ? kBackBtnSlide : -kBackBtnSlide);
    BackPanelTweenId = Tween::MoveAnchoredX(button, x, kBackPanelSecs)
                           .SetEase(set ? Ease::OutQuart : Ease::InQuart)
                           .SetOnComplete([this, set] {
                               BackPanelTweenId = -1;
                               if (set) return;
                               if (BackPanel != nullptr) BackPanel->gameObject().SetActive(false);
                               if (CurPanelBackBtn != nullptr) CurPanelBackBtn->gameObject().SetActive(false);
                               // Cleared at the end of the slide, 0.35 seconds after the hide was
                               // asked for; until then curPanelShown still names the panel that is
                               // leaving.
                               curPanelShown = nullptr;
                           })
                           .id();
}

void RetasUIHandler::OnHideCurShownPanelBtnPressed() {
    if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayBackBtnSFX(0.0f);
    HideCurShownPanel();
    // A player who sends the updating popup away no longer wants the list it was to open, so the
    // load may end without any follow-up.
    onAfterAllGroupsReload = nullptr;
}

void RetasUIHandler::HideCurShownPanel() {
    if (GlobalVars::OnAnimLock || curPanelShown == nullptr) return;
    // The call-to-action closes through its own button's path, because that also records that the
    // player has seen it.
    if (retaNotifCTAPanelHandler != nullptr && curPanelShown == retaNotifCTAPanelHandler) {
        OnNotifCTAPanelBtnPressed();
        return;
    }
    // Kept in a local because the end of the back panel's slide clears the member.
    TournamentPanelBase* panel = curPanelShown;
    SetBackPanel(false);
    panel->ShowPanel(false, [this] {
        // During a rematch the picker was opened to choose another theme. Closing a panel over it
        // also gives up that choice: the player leaves the picker and the results panel is set up
        // again.
        if (pickingNewThemeForRematch && AndroidBackBtnManager::curGameSection == GameSection::RetasPickThemePanel) {
            OnPickThemePanelBackBtnPressed();
            SetRetaResultsPanel(false);
        }
    });
}

// --- The alias gate ---

bool RetasUIHandler::TryCheckAliasAndShowPanel() {
    // True means the alias panel was opened and the caller must stop; OnAliasSetSuccessfully later
    // goes on with the action. False lets the caller continue. A missing PlayFab holder counts as
    // no alias, and with no alias panel in the scene the player passes with a warning in the log.
    const PlayFabSingleton* holder = PlayFabSingleton::instance;
    const bool hasAlias = holder != nullptr && holder->HasAlias();
    if (hasAlias) return false;
    if (aliasPanelHandler == nullptr) {
        Log::Warning("reta: el jugador no tiene alias y no hay panel de alias");
        return false;
    }
    SetBackPanel(true);
    aliasPanelHandler->ShowPanel(true, nullptr);
    return true;
}

void RetasUIHandler::OnAliasSetSuccessfully() {
    // With a theme chosen the back panel stays for the create popup that follows.
    if (curSelectedTheme == DeckTheme::None) SetBackPanel(false);
    if (aliasPanelHandler == nullptr) return;
    aliasPanelHandler->ShowPanel(false, [this] {
        HomeManager* hub = HomeManager::Instance;
        // Which button asked for the alias is not recorded, so the action to resume is worked out
        // from the section the player is in, the chosen theme and willGoToGameAfterAlias.
        switch (AndroidBackBtnManager::curGameSection) {
            case GameSection::RetasInstructionCard:
                if (willGoToGameAfterAlias) {
                    // Cleared before going on, so the request is used once and a later alias
                    // change on the card does not start the game.
                    willGoToGameAfterAlias = false;
                    OnRetaInstructionsAccepted();
                }
                break;
            case GameSection::SubMenu:
                // A theme chosen outside the challenges' own deck means the creation began with
                // that theme, so it goes straight on. Otherwise, or without a home manager, the
                // new challenge button is pressed again on the player's behalf.
                if (hub != nullptr && hub->curThemeSelected != DeckTheme::Retas && curSelectedTheme != DeckTheme::None)
                    TryStartNewRetaFromSubmenu(curSelectedTheme);
                else
                    OnSubmenuInitRetaBtnPressed();
                break;
            case GameSection::RetasPickThemePanel:
                // A row of the picker asked for the alias: its creation goes on, or the back panel
                // kept for it would stay with nothing in front.
                if (curSelectedTheme != DeckTheme::None) TryStartNewRetaFromSubmenu(curSelectedTheme);
                break;
            default:
                break;
        }
    });
}

void RetasUIHandler::OnSetAliasFailed(const std::string& error) {
    if (aliasPanelHandler == nullptr) return;
    // A taken name, or one the account rules refuse, is said under the field, as on the card.
    if (TournamentUIHandler::ShowAliasFieldError(aliasPanelHandler, error)) return;
    // Any other error swaps panels in turn: the one in front closes, the generic error opens, and
    // its callback brings the alias panel back for another try. The back panel is not touched
    // here, so the dimming stays through the whole exchange.
    TournamentPanelBase* front = curPanelShown != nullptr ? curPanelShown : aliasPanelHandler;
    front->ShowPanel(false, [this] {
        if (accountPopupPanelHandler == nullptr) return;
        accountPopupPanelHandler->SetGenericErrorMode([this] {
            if (aliasPanelHandler != nullptr) aliasPanelHandler->ShowPanel(true, nullptr);
        });
        accountPopupPanelHandler->ShowPanel(true, nullptr);
    });
}

}  // namespace veredicto
