// The challenge screens' lists, rows' actions, instruction card and top banner.
//
// Sections: binding and the per-frame step; opening, filling and closing a list; the refresh of
// one challenge before play or ranking; play and results; the early close; the rematch; the
// instruction card (opening, hiding the screen it covers, countdown, accept, reject, leaving);
// the top banner.

#include <string>

#include "challenges/RetaResultEntryHandler.h"
#include "challenges/RetaResults1v1Handler.h"
#include "challenges/RetaResultadosGeneralesUIHandler.h"
#include "challenges/RetaRematchPanelHandler.h"
#include "challenges/RetasManager.h"
#include "challenges/RetasUIHandler.h"
#include "core/AnalyticsManager.h"
#include "core/AudioManager.h"
#include "core/EnumNames.h"
#include "core/GameMode.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "core/ScreenManager.h"
#include "core/SpriteRefs.h"
#include "core/TimeStepManager.h"
#include "engagement/GreatGameShareableMomentHandler.h"
#include "engagement/NewsDeckHandler.h"
#include "engagement/NewsDeckManager.h"
#include "gameplay/GameLoopManager.h"
#include "gameplay/RateMePanelHandler.h"
#include "gameplay/RazBarHandler.h"
#include "home/AndroidBackBtnManager.h"
#include "home/CameraSlide.h"
#include "home/DailyDeckCalendarHandler.h"
#include "home/HomeMenuHandler.h"
#include "home/NewDeckPanelHandler.h"
#include "home/SubMenuCardHandler.h"
#include "online/AccountPopupPanelHandler.h"
#include "online/LeaderboardUIHandler.h"
#include "online/LocalizedErrors.h"
#include "online/TournamentManager.h"
#include "online/TournamentPanelBase.h"
#include "online/TournamentRewardPanelHandler.h"
#include "online/TournamentUIHandler.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RoutineWaits.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"
#include "platform/scene/SceneBinding.h"
#include "platform/services/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace veredicto {

namespace {

constexpr const char* kCountdownTimer = "TickDownCurRetaTimer";
constexpr const char* kFinishEarlyTimer = "FinishRetaEarlyAfterConfirm";
constexpr const char* kNoticeTimer = "RetaBannerNoticeOut";
constexpr const char* kListsPath = "./RetasResults";

// The list's background and scroll content grow with the rows.
constexpr float kPanelBgWidth = 1010.0f;
constexpr float kPanelBgExtra = 510.0f;
constexpr float kScrollContentExtra = 1400.0f;
// A finished row's badge goes once the results screen has covered it.
constexpr float kResultsSeenDelay = 0.45f;
// The box's confirmation sends the bar out in this time; the close starts when it is gone.
constexpr float kFinishEarlyDelay = 0.36f;
constexpr float kFadeSecs = 0.3f;
constexpr float kCardOutSecs = 0.45f;
constexpr float kTimerGroupY = 876.0f;
constexpr float kTimerGroupOutY = 1400.0f;
constexpr Vector2 kBackBtnGroupStart{-180.0f, -191.0f};
constexpr float kBackBtnGroupDelay = 0.5f;
constexpr float kBackBtnGroupSecs = 0.45f;
// The banner's text stands higher when buttons sit under it.
constexpr Vector2 kBannerTxtWithBtns{154.0f, 22.0f};
constexpr Vector2 kBannerTxtAlone{154.0f, -5.0f};

void Show(SceneObject* object, bool shown) {
    if (object != nullptr && object->activeSelf() != shown) object->SetActive(shown);
}

void Show(Component* part, bool shown) {
    if (part != nullptr) Show(&part->gameObject(), shown);
}

void Show(Transform* rect, bool shown) {
    if (rect != nullptr) Show(&rect->gameObject(), shown);
}

RetasManager* Manager() {
    return RetasManager::Instance;
}

std::string Txt(const char* key) {
    return LangDataManager::GetLangTxt(key);
}

RazBarHandler* Bar() {
    return GameLoopManager::Instance != nullptr ? GameLoopManager::Instance->razBarHandler : nullptr;
}

LeaderboardUIHandler* Board() {
    return TournamentManager::Instance != nullptr ? TournamentManager::Instance->leaderboardUIHandler : nullptr;
}

bool IsOpen(Reta& reta) {
    return reta.GetEstadoReta() == EstadoReta::ParticipacionAbierta;
}

Routine MarkRowSeenLater(RetasUIHandler* self, std::string id) {
    co_await WaitForSeconds(kResultsSeenDelay);
    for (RetaResultEntryHandler* row : self->RetaResultEntries) {
        if (row != nullptr && row->curReta && row->curReta->id == id) {
            row->SetBtnGroup();
            break;
        }
    }
}

}  // namespace

// ------------------------------------------------------------------ binding, per frame

void RetasUIHandler::BindLists() {
    if (listsBound_) return;
    listsBound_ = true;
    const std::string at = std::string(kListsPath) + "/";
    if (RetasResultsGroup == nullptr) Bind(*this, RetasResultsGroup, kListsPath);
    if (RetasResultsScrollRect == nullptr) Bind(*this, RetasResultsScrollRect, at + "Scroll");
    if (RetasResultsViewport == nullptr) Bind(*this, RetasResultsViewport, at + "Scroll/Viewport");
    if (RetasResultsScrollViewContent == nullptr) Bind(*this, RetasResultsScrollViewContent, at + "Scroll/Viewport/Content");
    if (RetasResultsPanelBG == nullptr) Bind(*this, RetasResultsPanelBG, at + "Scroll/Viewport/Content/PanelBG");
    if (RetasResultsPanelTopTxt == nullptr)
        Bind(*this, RetasResultsPanelTopTxt, at + "Scroll/Viewport/Content/PanelBG/TopTitle/Txt");
    if (RetasResultsEntryGroup == nullptr)
        Bind(*this, RetasResultsEntryGroup, at + "Scroll/Viewport/Content/PanelBG/EntryGroup");
    if (ResultsBackBtn == nullptr) Bind(*this, ResultsBackBtn, at + "BackBtn");
    if (RetaResultEntryPrefab == nullptr) Bind(*this, RetaResultEntryPrefab, at + "Templates/RetaResultEntry");
    Button* back = nullptr;
    Bind(*this, back, at + "BackBtn");
    back->onClick.Subscribe([this] { OnHideResultsPanelBtnPressed(); });
    Button* create = nullptr;
    Bind(*this, create, at + "Scroll/Viewport/Content/PanelBG/NewRetaBtn");
    create->onClick.Subscribe([this] { OnNewRetaFromResultsPanelBtnPressed(); });

    // The card's parts beyond the least card's.
    SceneObject& root = gameObject();
    if (RulesCardObjRect == nullptr)
        if (SceneObject* card = root.Find("RulesCard/Card")) RulesCardObjRect = &card->transform();
    if (TimerCountdownGroup == nullptr && TimerCountdownTxt != nullptr) TimerCountdownGroup = &TimerCountdownTxt->gameObject().transform();
    if (RulesCardRejectBtn == nullptr) RulesCardRejectBtn = root.Find("RulesCard/Card/RejectBtn");
    if (RulesRetaCornerL == nullptr)
        if (SceneObject* c = root.Find("RulesCard/Card/CornerL")) RulesRetaCornerL = c->GetComponent<Image>();
    if (RulesRetaCornerR == nullptr)
        if (SceneObject* c = root.Find("RulesCard/Card/CornerR")) RulesRetaCornerR = c->GetComponent<Image>();
}

void RetasUIHandler::UpdateLists() {
    // The list stands one screen to the right of the menu; the screen canvas stays with the
    // camera, so the list moves against it.
    if (RetasResultsGroup != nullptr && RetasResultsGroup->gameObject().activeSelf())
        CameraSlide::Follow(scene(), &RetasResultsGroup->gameObject(), ScreenManager::CanvasPixelSize.x);
    if (keepRetaBannerOnCam && RetasTopBannerGroup != nullptr)
        RetasTopBannerGroup->transform().SetAnchoredPosition(Vector2{0.0f, kBannerInY});
}

// ------------------------------------------------------------------ the lists

void RetasUIHandler::OnShowResultsPanelBtnPressed(bool active) {
    BindLists();
    if (WillTryUpdateAllRetas(true, active)) return;  // the list opens when the refresh ends
    if (GlobalVars::OnAnimLock) return;
    GlobalVars::OnAnimLock = true;
    lastNotice = std::string("OnShowResultsPanelBtnPressed:") + (active ? "open" : "finished");
    SetRetaResultsPanel(active);
    SceneObject& group = RetasResultsGroup->gameObject();
    RetasResultsGroup->SetSizeDelta(ScreenManager::CanvasPixelSize);
    RetasResultsGroup->SetAnchoredPosition(Vector2{ScreenManager::CanvasPixelSize.x, 0.0f});
    group.SetActive(true);
    if (RetasResultsScrollRect != nullptr) RetasResultsScrollRect->SetVerticalNormalizedPosition(1.0f);
    UpdateRetaResultsPanelBG();
    AndroidBackBtnManager::curGameSection = GameSection::RetaResultsPanel;
    if (AudioManager* audio = AudioManager::Instance) {
        audio->PlayContinueBtnSFX(0.0f);
        audio->PlayCardDragSFX(0.0f);
    }
    CameraSlide::SlideTo(scene(), &gameObject(), ScreenManager::ScreenWorldSize.x, [this] {
        UserData* record = HomeManager::Instance != nullptr ? &HomeManager::Instance->CurUserData : nullptr;
        RetasManager* m = Manager();
        if (record != nullptr && !record->RetaResultsOnboarded && m != nullptr && m->AreThereRetasReadyToShowResults(true) &&
            Bar() != nullptr) {
            // The lesson closes the blocker when it goes (the mascot bar).
            Bar()->ShowRetaResultsOnboarding();
            SetSubmenuInputBlocker(true);
        } else {
            GlobalVars::OnAnimLock = false;
        }
        if (record != nullptr) record->ActiveRetasOnboarded = true;
    });
}

void RetasUIHandler::SetRetaResultsPanel(bool active) {
    BindLists();
    curResultPanelMode = active ? EstadoReta::ParticipacionAbierta : EstadoReta::ParticipacionCerrada;
    std::vector<std::shared_ptr<Reta>> shown;
    if (RetasManager* m = Manager(); m != nullptr && m->CachedRetas) {
        for (const std::shared_ptr<Reta>& reta : *m->CachedRetas) {
            if (!reta || !reta->configuration) continue;
            // The state is read once: a challenge that closes meanwhile keeps its row until the
            // next filling.
            if (reta->GetEstadoReta() == curResultPanelMode) shown.push_back(reta);
        }
    }
    // Rows are reused; only the difference is made or destroyed.
    while (RetaResultEntries.size() < shown.size()) {
        SceneObject* row = scene().Instantiate(*RetaResultEntryPrefab, &RetasResultsEntryGroup->gameObject());
        row->SetName("Entry" + std::to_string(RetaResultEntries.size()));
        row->SetActive(true);
        RetaResultEntries.push_back(row->GetComponent<RetaResultEntryHandler>());
    }
    while (RetaResultEntries.size() > shown.size()) {
        if (RetaResultEntryHandler* row = RetaResultEntries.back()) {
            // Destroying waits for the end of the frame; out of the layout at once.
            row->gameObject().SetActive(false);
            scene().Destroy(&row->gameObject());
        }
        RetaResultEntries.pop_back();
    }
    if (RetasResultsPanelTopTxt != nullptr)
        RetasResultsPanelTopTxt->text = Txt(active ? "RetasTusRetasActivas" : "RetasTusRetasConcluidas");
    for (size_t k = 0; k < shown.size(); ++k) RetaResultEntries[k]->SetRetaResult(shown[k]);
    UpdateRetaResultsPanelBG();
}

void RetasUIHandler::UpdateRetaResultsPanelBG() {
    BindLists();
    if (RetasResultsEntryGroup == nullptr) return;
    if (auto* layout = RetasResultsEntryGroup->gameObject().GetComponent<VerticalLayoutGroup>()) layout->LayoutNow();
    const float h = RetasResultsEntryGroup->rectSize().y;
    if (RetasResultsPanelBG != nullptr) RetasResultsPanelBG->SetSizeDelta(Vector2{kPanelBgWidth, h + kPanelBgExtra});
    if (RetasResultsScrollViewContent != nullptr)
        RetasResultsScrollViewContent->SetSizeDelta(Vector2{0.0f, h + kScrollContentExtra});
}

void RetasUIHandler::OnHideResultsPanelBtnPressed() {
    BindLists();
    if (GlobalVars::OnAnimLock) return;
    GlobalVars::OnAnimLock = true;
    AndroidBackBtnManager::curGameSection = GameSection::SubMenu;
    if (RazBarHandler* bar = Bar(); bar != nullptr && bar->gameObject().activeSelf()) bar->AnimOut(0.0f);
    SetRetasMenu(false);
    if (AudioManager* audio = AudioManager::Instance) {
        audio->PlayBackBtnSFX(0.0f);
        audio->PlayCardDragSFX(0.0f);
    }
    CameraSlide::SlideTo(scene(), &gameObject(), 0.0f, [this] {
        GlobalVars::OnAnimLock = false;
        Show(RetasResultsGroup, false);
        SetSubmenuInputBlocker(false);
    });
}

void RetasUIHandler::UpdateResultsSeenNotifForReta(const std::shared_ptr<Reta>& reta) {
    if (reta) StartRoutine(MarkRowSeenLater(this, reta->id));
}

// ------------------------------------------------------------------ refresh before an action

void RetasUIHandler::UpdateRetaDataBeforeAction(const std::shared_ptr<Reta>& reta, bool forRanking) {
    cachedReta = reta;
    SetBackPanel(true);
    if (accountPopupPanelHandler != nullptr) {
        accountPopupPanelHandler->SetUpdatingActiveRetaMode();
        accountPopupPanelHandler->ShowPanel(true, nullptr);
    }
    if (RetasManager* m = Manager()) m->UpdateRetaDataToPlay(reta, forRanking);
}

void RetasUIHandler::OnRetaDataUpdatedBeforePlay(RetaOperation operation, const std::string& id) {
    RetasManager* m = Manager();
    if (cachedReta && IsOpen(*cachedReta)) {
        if (m != nullptr) m->SetCurActiveReta(cachedReta);
        SetBackPanel(false);
        const std::shared_ptr<Reta> reta = cachedReta;
        auto next = [this, operation, reta] {
            if (operation == RetaOperation::UpdatingRetaDataToPlay) {
                TransitionToRetaInstructionCard(false);
            } else if (operation == RetaOperation::UpdatingRetaDataForRanking) {
                if (LeaderboardUIHandler* board = Board())
                    board->SetLeaderboardForMode(GameSection::RetaLeaderboardSubmenu, -1, reta.get(), false);
            }
        };
        if (accountPopupPanelHandler != nullptr && accountPopupPanelHandler->gameObject().activeInHierarchy())
            accountPopupPanelHandler->ShowPanel(false, next);
        else
            next();
        lastRefreshPerGroup[id] = TimeStepManager::CurTimestampInSecs();
        Log::Info("Se termina de actualizar la data de reta " + cachedReta->name);
        return;
    }
    // The playing window closed while the challenge was being refreshed.
    if (accountPopupPanelHandler != nullptr)
        accountPopupPanelHandler->SetActiveRetaAlreadyClosedMode([this] { SetBackPanel(false); });
    SetRetaResultsPanel(true);
}

// ------------------------------------------------------------------ play, results, general results

void RetasUIHandler::OnPlayRetaBtnPressed(const std::shared_ptr<Reta>& reta) {
    if (GlobalVars::OnAnimLock || !reta) return;
    if (!IsOpen(*reta) || !reta->PuedeParticipar()) {
        Log::Error("Se intentó jugar una reta en la que ya se participó o que está cerrada");
        return;
    }
    const auto stamp = lastRefreshPerGroup.find(reta->id);
    if (stamp == lastRefreshPerGroup.end() || HasGroupRefreshExpired(stamp->second)) {
        UpdateRetaDataBeforeAction(reta, false);
        return;
    }
    cachedReta = reta;
    if (RetasManager* m = Manager()) m->SetCurActiveReta(reta);
    TransitionToRetaInstructionCard(false);
}

void RetasUIHandler::OnRetaResultsBtnPressed(const std::shared_ptr<Reta>& reta) {
    if (GlobalVars::OnAnimLock || !reta) return;
    const EstadoReta state = reta->GetEstadoReta();
    if (state == EstadoReta::ParticipacionCerrada) {
        if (RetasManager* m = Manager()) m->MarkRetaIDAsSeen(reta->id);
        UpdateResultsSeenNotifForReta(reta);
    } else if (state == EstadoReta::ParticipacionAbierta) {
        const auto stamp = lastRefreshPerGroup.find(reta->id);
        if (stamp == lastRefreshPerGroup.end() || HasGroupRefreshExpired(stamp->second)) {
            UpdateRetaDataBeforeAction(reta, true);
            return;
        }
        cachedReta = reta;
    }
    if (LeaderboardUIHandler* board = Board())
        board->SetLeaderboardForMode(GameSection::RetaLeaderboardSubmenu, -1, reta.get(), false);
}

void RetasUIHandler::OnResultadosGeneralesBtnPressedForReta(const std::shared_ptr<Reta>& reta) {
    if (GlobalVars::OnAnimLock || !reta) return;
    lastNotice = "ResultadosGenerales:" + reta->id;
    // A row opens the general results on their first page (the ranking's streak opens the third).
    if (RetaResultadosGeneralesUIHandler* general = RetaResultadosGeneralesUIHandler::Instance)
        general->ShowResultadosGeneralesForReta(reta, 0);
    else
        Log::Warning("Retas: no general results screen for " + reta->name);
}

// ------------------------------------------------------------------ early close

void RetasUIHandler::OnTryEndRetaEarly(const std::shared_ptr<Reta>& reta) {
    if (GlobalVars::OnAnimLock || !reta || !IsOpen(*reta)) return;
    cachedReta = reta;
    if (RazBarHandler* bar = Bar()) bar->ShowEndRetaPanel();
}

void RetasUIHandler::OnTryEndRetaConfirm() {
    Invoke(kFinishEarlyTimer, kFinishEarlyDelay, [this] { FinishRetaEarlyAfterConfirm(); });
}

void RetasUIHandler::FinishRetaEarlyAfterConfirm() {
    if (RetasManager* m = Manager(); m != nullptr && cachedReta) m->TryEndRetaEarly(cachedReta);
    SetClosingRetaPopup();
}

void RetasUIHandler::SetClosingRetaPopup() {
    SetBackPanel(true);
    if (accountPopupPanelHandler == nullptr) return;
    accountPopupPanelHandler->SetClosingRetaMode();
    accountPopupPanelHandler->ShowPanel(true, nullptr);
}

void RetasUIHandler::OnRetaClosedSuccesfully() {
    lastNotice = "OnRetaClosedSuccesfully";
    if (accountPopupPanelHandler != nullptr)
        accountPopupPanelHandler->SetClosingRetaSuccess([this] {
            // The back panel's fade hides the back button when it ends; hiding the button at
            // once would stop that slide, and the panel would stay over the menu.
            SetBackPanel(false);
            OnHideResultsPanelBtnPressed();
        });
    SetRetaResultsPanel(true);
}

void RetasUIHandler::OnCloseRetaFailed() {
    lastNotice = "OnCloseRetaFailed";
    if (accountPopupPanelHandler != nullptr)
        accountPopupPanelHandler->SetCloseRetaFailedMode([this] { SetBackPanel(false); });
}

// ------------------------------------------------------------------ rematch

void RetasUIHandler::OnRematchBtnPressedForReta(const std::shared_ptr<Reta>& reta) {
    if (GlobalVars::OnAnimLock || !reta || IsOpen(*reta)) return;
    cachedReta = reta;
    pickingNewThemeForRematch = false;
    SetChangeThemePromptPopup();
}

void RetasUIHandler::SetChangeThemePromptPopup() {
    SetBackPanel(true);
    if (rematchPanelHandler == nullptr) return;
    rematchPanelHandler->SetChangeThemePromptMode([this](bool changeTheme) {
        if (!changeTheme) {
            rematchPanelHandler->SetRematchingPanelMode();
            if (RetasManager* m = Manager(); m != nullptr && cachedReta)
                m->TryStartRetaRematch(cachedReta, cachedReta->configuration ? cachedReta->configuration->DeckTheme
                                                                             : DeckTheme::None);
            return;
        }
        SetBackPanel(false);
        rematchPanelHandler->ShowPanel(false, [this] { SetPickThemePanelForRematch(); });
    });
    rematchPanelHandler->ShowPanel(true, nullptr);
}

void RetasUIHandler::SetPickThemePanelForRematch() {
    pickingNewThemeForRematch = true;
    AnimPickThemePanel(true);
}

void RetasUIHandler::TryRematchAfterSelectingNewTheme(DeckTheme theme) {
    SetBackPanel(true);
    if (rematchPanelHandler != nullptr) {
        rematchPanelHandler->SetRematchingPanelMode();
        rematchPanelHandler->ShowPanel(true, nullptr);
    }
    if (RetasManager* m = Manager(); m != nullptr && cachedReta) m->TryStartRetaRematch(cachedReta, theme);
}

void RetasUIHandler::OnRematchBtnPressedFromResults() {
    if (GlobalVars::OnAnimLock) return;
    RetasManager* m = Manager();
    if (m == nullptr || !m->CurActiveReta) {
        Log::Info("Cur active reta is null");
        return;
    }
    if (IsOpen(*m->CurActiveReta)) {
        Log::Info("No se puede hacer rematch, reta está abierta");
        return;
    }
    if (UiOverrideCanvas != nullptr) UiOverrideCanvas->sortingOrder = kRematchFromResultsSortingOrder;
    rematchingFromResults = true;
    OnRematchBtnPressedForReta(m->CurActiveReta);
}

void RetasUIHandler::OnRetaRematchSuccess() {
    lastNotice = "OnRetaRematchSuccess";
    if (rematchPanelHandler != nullptr)
        rematchPanelHandler->SetRetaRematchSuccessPanelMode([this] {
            SetBackPanel(false);
            TransitionToRetaInstructionCard(false);
        });
    if (!pickingNewThemeForRematch) SetRetaResultsPanel(false);
}

void RetasUIHandler::OnRetaRematchFailed(const std::string& error) {
    lastNotice = "OnRetaRematchFailed:" + error;
    auto after = [this] {
        SetBackPanel(false);
        if (pickingNewThemeForRematch) {
            AnimPickThemePanel(false);
            pickingNewThemeForRematch = false;
        }
    };
    if (error == LocalizedErrors::REMATCHYASOLICITADO) {
        SetRetaResultsPanel(false);
        if (rematchPanelHandler != nullptr) rematchPanelHandler->SetRetaRematchAlreadyCreatedPanelMode(after);
    } else if (rematchPanelHandler != nullptr) {
        rematchPanelHandler->SetRetaRematchFailedPanelMode(after);
    }
}

// ------------------------------------------------------------------ the instruction card

void RetasUIHandler::TransitionToRetaInstructionCard(bool /*fromTopBanner*/) {
    BindLists();
    RetasManager* m = Manager();
    if (GlobalVars::OnAnimLock || m == nullptr || !m->CurActiveReta) return;
    GlobalVars::OnAnimLock = true;
    willGoToGameAfterAlias = false;
    if (FrontFadePanel == nullptr) {
        CoverForCard();
        GlobalVars::OnAnimLock = false;
        return;
    }
    SceneObject& fade = FrontFadePanel->gameObject();
    fade.transform().SetAnchoredPosition(Vector2{0.0f, 0.0f});
    FrontFadePanel->alpha = 0.0f;
    fade.SetActive(true);
    Tween::Alpha(*FrontFadePanel, 1.0f, kFadeSecs).SetOnComplete([this, &fade] {
        CoverForCard();
        Tween::Alpha(*FrontFadePanel, 0.0f, kFadeSecs).SetOnComplete([this, &fade] {
            fade.SetActive(false);
            GlobalVars::OnAnimLock = false;
            if (RazBarHandler* bar = Bar()) bar->CheckRazBarIsShown(true);
            if (HomeManager* hub = HomeManager::Instance; hub != nullptr && hub->BackBtnGroup != nullptr)
                Tween::MoveAnchoredX(*hub->BackBtnGroup, 0.0f, kBackBtnGroupSecs)
                    .SetDelay(kBackBtnGroupDelay)
                    .SetEase(Ease::OutQuart);
            TryCheckAliasAndShowPanel();
        });
    });
}

void RetasUIHandler::CoverForCard() {
    RetasManager* m = Manager();
    if (m == nullptr || !m->CurActiveReta) return;
    Reta& reta = *m->CurActiveReta;
    QuickHideUIForCurGameSection();
    if (Camera* cam = Camera::Main(scene())) cam->transform().SetLocalPosition(Vector3{0.0f, 0.0f, -10.0f});
    if (FrontFadePanel != nullptr) FrontFadePanel->transform().SetAnchoredPosition(Vector2{0.0f, 0.0f});
    if (RazBarHandler* bar = Bar()) {
        Vector2 at = bar->transform().anchoredPosition();
        bar->transform().SetAnchoredPosition(Vector2{0.0f, at.y});
    }
    Show(RetasSubmenuGroup, false);
    Show(PickThemeGroup, false);
    Show(RetasResultsGroup, false);
    pickingNewThemeForRematch = false;
    if (HomeManager* hub = HomeManager::Instance) {
        Show(hub->HomeCanvasGroup, false);
        Show(hub->ThemeCardsHolder, false);
        hub->HideRazTxtBox(0.0f);
        // The card stands on the challenges' own background, as a deck's sub-menu does.
        hub->curThemeSelected = DeckTheme::Retas;
        if (hub->StaticGameBg != nullptr) {
            if (SpriteRefs::Instance != nullptr)
                hub->StaticGameBg->sprite = SpriteRefs::Instance->GetStaticBgForTheme(DeckTheme::Retas);
            hub->StaticGameBg->gameObject().SetActive(true);
        }
        if (hub->BackBtnGroup != nullptr) {
            hub->BackBtnGroup->SetActive(true);
            hub->BackBtnGroup->transform().SetAnchoredPosition(kBackBtnGroupStart);
        }
        Show(hub->GenericGameBgStacks, true);
    }

    const bool oneOnOne = reta.configuration && reta.configuration->Is1v1;
    if (RulesCardObjRect != nullptr) {
        RulesCardObjRect->SetAnchoredPosition(Vector2{0.0f, 0.0f});
        RulesCardObjRect->SetLocalEulerAngles(Vector3{0.0f, 0.0f, 0.0f});
    }
    if (TimerCountdownGroup != nullptr) TimerCountdownGroup->SetAnchoredPosition(Vector2{0.0f, kTimerGroupY});
    Show(RulesCardGroup, true);
    // Names come from other players: plain text, never markup.
    if (RulesRetaNameTxt != nullptr) RulesRetaNameTxt->text = RichText::Escape(reta.name);
    if (const SpriteRefs* art = SpriteRefs::Instance) {
        if (RulesRetaTopIcon != nullptr)
            if (Image* icon = RulesRetaTopIcon->GetComponent<Image>())
                icon->sprite = oneOnOne ? art->Reta1v1PinkIcon : art->RetaGroupalPinkIcon;
        for (Image* corner : {RulesRetaCornerL, RulesRetaCornerR})
            if (corner != nullptr) corner->sprite = art->GetRetaCornerTriangle(oneOnOne);
    }
    StartCurRetaTimerCountdown(reta.SegundosHastaElCierre());
    if (rematchingFromResults) {
        if (AudioManager* audio = AudioManager::Instance) audio->SetBGMClip(true);
        rematchingFromResults = false;
    }

    std::string title, button;
    if (reta.IsOwner()) {
        button = "Iniciar";
        title = "<size=92>" + Txt("RetasSubmenuP1Title");
    } else {
        button = "Aceptar";
        const std::string owner = reta.configuration ? reta.configuration->OwnerName : std::string();
        title = (LangDataManager::CurLang == Language::EN ? std::string() : Txt("RetasSubmenuP2TitleA")) +
                RichText::Escape(owner) + " " + Txt("RetasSubmenuP2TitleB");
    }
    if (reta.victoriasTotales) {
        // A later playing period: a rematch for owner and member alike.
        button = "Iniciar";
        title = Txt("RetasPanelTitleRevancha");
        m->MarkRematchIDAsSeen(reta);
    }
    if (RulesTopTitleTxt != nullptr) RulesTopTitleTxt->text = title;
    if (RulesRetaAceptarBtnTxt != nullptr) RulesRetaAceptarBtnTxt->text = Txt(button.c_str());
    AndroidBackBtnManager::curGameSection = GameSection::RetasInstructionCard;
    Log::Info("Tarjeta de reta: " + reta.name);
}

void RetasUIHandler::QuickHideUIForCurGameSection() {
    const GameSection section = AndroidBackBtnManager::curGameSection;
    Log::Info(std::string("Hiding UI for cur section: ") + std::string(EnumNameOrEmpty(section)));
    HomeManager* hub = HomeManager::Instance;
    HomeMenuHandler* pages = hub != nullptr ? hub->homeMenuHandlerRef : nullptr;
    switch (section) {
        case GameSection::Trophies:
        case GameSection::Store:
        case GameSection::Settings:
        case GameSection::OnSeasonalTrophies:
            if (pages != nullptr)
                for (SceneObject* page : {pages->MenuSectionsGroup, pages->MenuSettingsGroup, pages->MenuStoreGroup,
                                          pages->MenuTrophyGroup, pages->SeasonalTrophyGroup})
                    Show(page, false);
            break;
        case GameSection::CardCollection:
            if (hub != nullptr) {
                Show(hub->HomeCollectionGroup, false);
                hub->CoverReviewOfferForBook(false);
                if (hub->RazBook != nullptr) {
                    if (Image* book = hub->RazBook->GetComponent<Image>()) {
                        if (SpriteRefs::Instance != nullptr) book->sprite = SpriteRefs::Instance->RazBookClosed;
                        book->SetNativeSize();
                    }
                    hub->RazBook->transform().SetAnchoredPosition(Vector2{0.0f, 121.3f});
                }
            }
            break;
        case GameSection::SubMenu:
            if (TournamentManager::Instance != nullptr && TournamentManager::Instance->tournamentUIHandler != nullptr)
                TournamentManager::Instance->tournamentUIHandler->HideTournamentMenu();
            HideRetasMenu();
            if (hub != nullptr && hub->subMenuHandler != nullptr) hub->subMenuHandler->gameObject().SetActive(false);
            break;
        case GameSection::OnGame:
        case GameSection::OnPause:
            if (GameLoopManager* game = GameLoopManager::Instance) game->ForceEndGameAndHideUI();
            break;
        case GameSection::OnResults:
            if (hub != nullptr && hub->greatGameShareableHandler != nullptr)
                hub->greatGameShareableHandler->gameObject().SetActive(false);
            break;
        case GameSection::OnNewDeckPanel:
            if (hub != nullptr && hub->newDeckPanelHandler != nullptr) hub->newDeckPanelHandler->gameObject().SetActive(false);
            break;
        case GameSection::OnDailyDeckCalendar:
            if (hub != nullptr && hub->dailyDeckCalendarhandler != nullptr)
                hub->dailyDeckCalendarhandler->gameObject().SetActive(false);
            break;
        case GameSection::LeaderboardSubmenu:
        case GameSection::LeaderboardResults:
        case GameSection::RetasLeaderboardResults:
        case GameSection::RetaLeaderboardSubmenu:
        case GameSection::GuardianLeaderboardResults:
        case GameSection::GuardianLeaderboardSubmenu:
            if (LeaderboardUIHandler* board = Board()) {
                Show(board->LeaderboardRect, false);
                board->CoverListsBackBtn(false);
                if (board->RetaResults1v1PanelHandler != nullptr) board->RetaResults1v1PanelHandler->ShowPanelNoAnim(false);
            }
            break;
        case GameSection::RetasPickThemePanel:
            if (LeaderboardUIHandler* board = Board()) Show(board->LeaderboardRect, false);
            break;
        case GameSection::TournamentRewardPanel:
            if (TournamentManager::Instance != nullptr && TournamentManager::Instance->tournamentRewardPanelHandler != nullptr)
                TournamentManager::Instance->tournamentRewardPanelHandler->gameObject().SetActive(false);
            break;
        case GameSection::RetasInstructionCard:
            Show(RulesCardGroup, false);
            break;
        case GameSection::RetaTournamentPanel:
            if (curPanelShown != nullptr) curPanelShown->gameObject().SetActive(false);
            curPanelShown = nullptr;
            Show(BackPanel, false);
            Show(CurPanelBackBtn, false);
            break;
        case GameSection::RetaResultsPanel:
            Show(RetasResultsGroup, false);
            HideRetasMenu();
            break;
        case GameSection::NewsResultsAnswers:
        case GameSection::NewsSubmenuAnswers:
            if (GameLoopManager* game = GameLoopManager::Instance) {
                game->UiTransitionOut();
                Show(game->NewsResultPanelGroup, false);
                Show(game->NewsResultBackBtn, false);
            }
            break;
        case GameSection::OnRateMePanel:
            if (RateMePanelHandler::Instance != nullptr) RateMePanelHandler::Instance->gameObject().SetActive(false);
            break;
        case GameSection::TournamentPanel:
            if (TournamentManager::Instance != nullptr && TournamentManager::Instance->tournamentUIHandler != nullptr) {
                TournamentUIHandler& tournament = *TournamentManager::Instance->tournamentUIHandler;
                if (tournament.curPanelShown != nullptr) tournament.curPanelShown->gameObject().SetActive(false);
                tournament.curPanelShown = nullptr;
                if (tournament.BackPanel != nullptr) tournament.BackPanel->gameObject().SetActive(false);
                Show(tournament.BackBtn, false);
            }
            break;
        case GameSection::NewsTournamentPanel:
            if (NewsDeckManager::Instance != nullptr && NewsDeckManager::Instance->newsDeckHandler != nullptr) {
                NewsDeckHandler& news = *NewsDeckManager::Instance->newsDeckHandler;
                if (news.curPanelShown != nullptr) news.curPanelShown->gameObject().SetActive(false);
                news.curPanelShown = nullptr;
                if (news.BackPanel != nullptr) news.BackPanel->gameObject().SetActive(false);
                if (news.BackBtn != nullptr) news.BackBtn->gameObject().SetActive(false);
            }
            break;
        case GameSection::RetaResultadosGenerales:
            if (RetaResultadosGeneralesUIHandler* general =
                    ResultadosGeneralesUIHandler != nullptr ? ResultadosGeneralesUIHandler : RetaResultadosGeneralesUIHandler::Instance)
                general->gameObject().SetActive(false);
            break;
        default:
            break;
    }
}

void RetasUIHandler::StartCurRetaTimerCountdown(int64_t timer) {
    curRetaTimerVal = timer;
    if (TimerCountdownTxt != nullptr) TimerCountdownTxt->text = GlobalVars::SecsToClockFormat(timer);
    CancelInvoke(kCountdownTimer);
    InvokeRepeating(kCountdownTimer, 1.0f, 1.0f, [this] { TickDownCurRetaTimer(); });
}

void RetasUIHandler::TickDownCurRetaTimer() {
    --curRetaTimerVal;
    if (curRetaTimerVal < 0) {
        CancelInvoke(kCountdownTimer);
        return;
    }
    if (TimerCountdownTxt != nullptr) TimerCountdownTxt->text = GlobalVars::SecsToClockFormat(curRetaTimerVal);
}

void RetasUIHandler::OnRetaInstructionsAccepted() {
    RetasManager* m = Manager();
    HomeManager* hub = HomeManager::Instance;
    if (GlobalVars::OnAnimLock || m == nullptr || !m->CurActiveReta || hub == nullptr) return;
    const std::shared_ptr<Reta> reta = m->CurActiveReta;
    // A window that passed while the card was up: the service would refuse the score, so no
    // game is played for it.
    if (!IsOpen(*reta)) {
        SetBackPanel(true);
        if (accountPopupPanelHandler != nullptr) {
            accountPopupPanelHandler->SetActiveRetaAlreadyClosedMode([this] {
                SetBackPanel(false);
                Show(RulesCardGroup, false);
                CancelInvoke(kCountdownTimer);
                if (HomeManager* home = HomeManager::Instance) home->OnBackToMainMenuPressedFromSubmenu();
            });
            accountPopupPanelHandler->ShowPanel(true, nullptr);
        }
        return;
    }
    if (TryCheckAliasAndShowPanel()) {
        willGoToGameAfterAlias = true;
        return;
    }
    hub->curThemeSelected = reta->configuration ? reta->configuration->DeckTheme : DeckTheme::Retas;
    hub->OnPlayBtnPressed(GameMode::Reta);
    if (AnalyticsManager::Instance != nullptr)
        AnalyticsManager::Instance->SendCustomEvent("Usuario_Comienza_A_Jugar_Reta",
                                                    {{"Es_Retador", std::string(reta->IsOwner() ? "Si" : "No")}});
}

void RetasUIHandler::OnRetaInstructionsRejected() {
    if (GlobalVars::OnAnimLock) return;
    if (RetasManager* m = Manager()) m->TryAbandonCurReta();
    if (HomeManager* hub = HomeManager::Instance) hub->OnBackToMainMenuPressedFromSubmenu();
}

void RetasUIHandler::AnimOutInstructionCard(std::function<void()> a) {
    willGoToGameAfterAlias = false;
    // A card that is not on screen has nothing to fly out (its tweens would wait for it).
    if (RulesCardObjRect != nullptr && RulesCardObjRect->gameObject().activeInHierarchy())
        GlobalVars::AnimCard(false, RulesCardObjRect->gameObject(), 0.0f, std::move(a));
    else if (a)
        a();
    CancelInvoke(kCountdownTimer);
    if (TimerCountdownGroup != nullptr)
        Tween::MoveAnchoredY(TimerCountdownGroup->gameObject(), kTimerGroupOutY, kCardOutSecs)
            .SetEase(Ease::InQuart)
            .SetOnComplete([this] { Show(RulesCardGroup, false); });
    else
        Show(RulesCardGroup, false);
}

// ------------------------------------------------------------------ the top banner

bool RetasUIHandler::BannerShown() const {
    return keepRetaBannerOnCam || (retaBannerAnimID >= 0 && Tween::IsTweening(retaBannerAnimID));
}

void RetasUIHandler::SetTopRetaBannerPopup(bool canJoin, const std::string& bannerTxt, bool loadingReta, bool isError) {
    if (onBannerTransitionOut) return;
    lastBannerTxt = bannerTxt;
    Log::Info("Banner de reta: " + bannerTxt);
    const bool notice = !canJoin && !loadingReta && !isError;
    // A notice stays in (following the camera) for its time, then leaves; any later banner
    // call cancels the wait.
    auto arrived = [this, notice] {
        if (notice) Invoke(kNoticeTimer, kNoticeBannerSecs, [this] { AnimRetaBanner(false, 0.0f, nullptr); });
    };
    if (BannerShown()) {
        AnimRetaBanner(false, 0.0f, [this, canJoin, bannerTxt, isError, arrived] {
            SetRetaUIReady(canJoin, bannerTxt, isError);
            AnimRetaBanner(true, 0.0f, arrived);
        });
    } else {
        SetRetaUIReady(canJoin, bannerTxt, isError);
        AnimRetaBanner(true, loadingReta ? kLoadingBannerDelay : 0.0f, arrived);
    }
}

void RetasUIHandler::SetRetaUIReady(bool canJoin, const std::string& bannerTxt, bool isError) {
    Show(retasTopBannerPlayBtn, canJoin);
    Show(retasTopBannerIgnoreBtn, canJoin);
    Show(RetasTopBannerErrorIcon, isError);
    Show(retasTopBannerEntendidoBtn, isError);
    if (RetasTopBannerTxt != nullptr) {
        RetasTopBannerTxt->text = bannerTxt;
        RetasTopBannerTxt->gameObject().transform().SetAnchoredPosition((canJoin || isError) ? kBannerTxtWithBtns
                                                                                             : kBannerTxtAlone);
    }
}

void RetasUIHandler::AnimRetaBanner(bool animIn, float delay, std::function<void()> a) {
    if (onBannerTransitionOut || RetasTopBannerGroup == nullptr) return;
    if (retaBannerAnimID >= 0) Tween::Cancel(retaBannerAnimID);
    CancelInvoke(kNoticeTimer);
    SceneObject& banner = *RetasTopBannerGroup;
    if (animIn)
        banner.SetActive(true);
    else
        keepRetaBannerOnCam = false;
    // The banner stands over whatever screen the camera shows: x follows the camera (the screen
    // canvas's centre) at every step, the value only moves it up or down.
    const float from = banner.transform().anchoredPosition().y;
    retaBannerAnimID = Tween::Value(&gameObject(), from, animIn ? kBannerInY : kBannerOutY, kBannerSlideSecs,
                                    [this](float y) {
                                        if (RetasTopBannerGroup != nullptr)
                                            RetasTopBannerGroup->transform().SetAnchoredPosition(Vector2{0.0f, y});
                                    })
                           .SetDelay(delay)
                           .SetEase(animIn ? Ease::OutQuart : Ease::InQuart)
                           .SetOnComplete([this, animIn, a = std::move(a)] {
                               retaBannerAnimID = -1;
                               if (animIn)
                                   keepRetaBannerOnCam = true;
                               else if (RetasTopBannerGroup != nullptr)
                                   RetasTopBannerGroup->SetActive(false);
                               if (a) a();
                           })
                           .id();
}

void RetasUIHandler::OnTopRetaBannerBtnPressed(bool willPlay) {
    if (onBannerTransitionOut) return;
    AnimRetaBanner(false, 0.0f, [this, willPlay] {
        onBannerTransitionOut = false;
        if (willPlay)
            TransitionToRetaInstructionCard(true);
        else if (RetasManager* m = Manager())
            m->TryAbandonCurReta();
    });
    onBannerTransitionOut = true;
}

void RetasUIHandler::VerifyTopBannerAnimOut() {
    if (BannerShown()) AnimRetaBanner(false, 0.0f, nullptr);
}

}  // namespace veredicto
