#include "challenges/RetasUIHandler.h"

#include "challenges/RetasManager.h"
#include "core/AnalyticsManager.h"
#include "core/GameMode.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "core/SpriteRefs.h"
#include "home/AndroidBackBtnManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"
#include "platform/services/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

constexpr const char* kCountdownTimer = "TickDownCurRetaTimer";
constexpr const char* kNoticeTimer = "RetaBannerNoticeOut";

template <class T>
T* Part(SceneObject& root, std::string_view path) {
    SceneObject* found = root.Find(path);
    return found != nullptr ? found->GetComponent<T>() : nullptr;
}

void Show(SceneObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

RetasManager* Manager() {
    return RetasManager::Instance;
}

}  // namespace

void RetasUIHandler::Awake() {
    Init();
}

void RetasUIHandler::Init() {
    if (bound_) return;
    bound_ = true;
    SceneObject& root = gameObject();
    RulesCardGroup = root.Find("RulesCard");
    RulesTopTitleTxt = Part<Text>(root, "RulesCard/Card/Title");
    RulesRetaNameTxt = Part<Text>(root, "RulesCard/Card/Name");
    RulesRetaAceptarBtnTxt = Part<Text>(root, "RulesCard/Card/AcceptBtn/Label");
    TimerCountdownTxt = Part<Text>(root, "RulesCard/Card/Timer");
    RulesRetaTopIcon = root.Find("RulesCard/Card/TopIcon");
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
    Wire("TopBanner/OkBtn", [this] { AnimRetaBanner(false, 0.0f, nullptr); });
    Show(RulesCardGroup, false);
    Show(RetasTopBannerGroup, false);
}

void RetasUIHandler::Wire(const char* path, std::function<void()> onClick) {
    if (Button* button = Part<Button>(gameObject(), path)) button->onClick.Subscribe(std::move(onClick));
}

// --- What the later screens answer; logged until they exist ---

void RetasUIHandler::OnAllRetasUpdated() {
    const RetasManager* m = Manager();
    Log::Info("Retas actualizadas: " +
              std::to_string(m != nullptr && m->CachedRetas ? m->CachedRetas->size() : 0));
}

void RetasUIHandler::OnUpdateRetaDataBeforePlayFailed() {
    lastNotice = "OnUpdateRetaDataBeforePlayFailed";
    Log::Info("Retas: falló la actualización de la reta");
}

void RetasUIHandler::OnRetaDataUpdatedBeforePlay(RetaOperation operation, const std::string& id) {
    Log::Info("Retas: reta " + id + " actualizada (" + std::to_string(static_cast<int>(operation)) + ")");
    RetasManager* m = Manager();
    if (operation == RetaOperation::UpdatingRetaDataToPlay && m != nullptr && m->CurActiveReta &&
        m->CurActiveReta->id == id && m->CurActiveReta->GetEstadoReta() == EstadoReta::ParticipacionAbierta)
        TransitionToRetaInstructionCard(false);
}

void RetasUIHandler::HideCreateRetaPanelBeforeSharingReta(std::function<void()> followUp) {
    if (followUp) followUp();
}

void RetasUIHandler::OnCreateRetaFailed(const std::string& error) {
    lastNotice = "OnCreateRetaFailed:" + error;
    Log::Info("Retas: no se creó la reta: " + error);
}

void RetasUIHandler::OnCloseRetaFailed() {
    lastNotice = "OnCloseRetaFailed";
    Log::Info("Retas: no se cerró la reta");
}

void RetasUIHandler::OnRetaClosedSuccesfully() {
    lastNotice = "OnRetaClosedSuccesfully";
    Log::Info("Retas: reta cerrada");
}

void RetasUIHandler::OnRetaRematchSuccess() {
    lastNotice = "OnRetaRematchSuccess";
    Log::Info("Retas: revancha creada");
}

void RetasUIHandler::OnRetaRematchFailed(const std::string& error) {
    lastNotice = "OnRetaRematchFailed:" + error;
    Log::Info("Retas: revancha no creada: " + error);
}

void RetasUIHandler::OnRetaParticipantesCountObtained(int participantes) {
    Log::Info("Retas: participantes " + std::to_string(participantes));
}

// --- The card ---

void RetasUIHandler::TransitionToRetaInstructionCard(bool /*fromTopBanner*/) {
    RetasManager* m = Manager();
    if (GlobalVars::OnAnimLock || m == nullptr || !m->CurActiveReta) return;
    Reta& reta = *m->CurActiveReta;
    if (HomeManager* hub = HomeManager::Instance) {
        // The card stands on the challenges' own background, as a deck's sub-menu does.
        hub->curThemeSelected = DeckTheme::Retas;
        hub->HideRazTxtBox(0.0f);
        Show(hub->HomeCanvasGroup, false);
        Show(hub->ThemeCardsHolder, false);
        Show(hub->GenericGameBgStacks, true);
        if (hub->StaticGameBg != nullptr) {
            if (SpriteRefs::Instance != nullptr)
                hub->StaticGameBg->sprite = SpriteRefs::Instance->GetStaticBgForTheme(DeckTheme::Retas);
            hub->StaticGameBg->gameObject().SetActive(true);
        }
    }
    const bool oneOnOne = reta.configuration && reta.configuration->Is1v1;
    if (RulesRetaNameTxt != nullptr) RulesRetaNameTxt->text = reta.name;
    if (RulesRetaTopIcon != nullptr)
        if (Image* icon = RulesRetaTopIcon->GetComponent<Image>())
            icon->sprite = oneOnOne ? "Reta1v1PinkIcon" : "RetaGroupalPinkIcon";
    std::string title, button;
    if (reta.victoriasTotales) {
        button = "Iniciar";
        title = LangDataManager::GetLangTxt("RetasPanelTitleRevancha");
        m->MarkRematchIDAsSeen(reta);
    } else if (reta.IsOwner()) {
        button = "Iniciar";
        title = "<size=92>" + LangDataManager::GetLangTxt("RetasSubmenuP1Title");
    } else {
        button = "Aceptar";
        const std::string owner = reta.configuration ? reta.configuration->OwnerName : std::string();
        title = (LangDataManager::CurLang == Language::EN ? std::string() : LangDataManager::GetLangTxt("RetasSubmenuP2TitleA")) +
                owner + " " + LangDataManager::GetLangTxt("RetasSubmenuP2TitleB");
    }
    if (RulesTopTitleTxt != nullptr) RulesTopTitleTxt->text = title;
    if (RulesRetaAceptarBtnTxt != nullptr) RulesRetaAceptarBtnTxt->text = LangDataManager::GetLangTxt(button);
    StartCurRetaTimerCountdown(reta.SegundosHastaElCierre());
    Show(RulesCardGroup, true);
    AndroidBackBtnManager::curGameSection = GameSection::RetasInstructionCard;
    Log::Info("Tarjeta de reta: " + reta.name);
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
    const Reta& reta = *m->CurActiveReta;
    hub->curThemeSelected = reta.configuration ? reta.configuration->DeckTheme : DeckTheme::Retas;
    const bool owner = reta.IsOwner();
    AnimOutInstructionCard(nullptr);
    hub->OnPlayBtnPressed(GameMode::Reta);
    if (AnalyticsManager::Instance != nullptr)
        AnalyticsManager::Instance->SendCustomEvent("Usuario_Comienza_A_Jugar_Reta",
                                                    {{"Es_Retador", std::string(owner ? "Si" : "No")}});
}

void RetasUIHandler::OnRetaInstructionsRejected() {
    if (GlobalVars::OnAnimLock) return;
    if (RetasManager* m = Manager()) m->TryAbandonCurReta();
    AnimOutInstructionCard(nullptr);
    AndroidBackBtnManager::curGameSection = GameSection::MainMenu;
    if (HomeManager* hub = HomeManager::Instance) {
        hub->curThemeSelected = DeckTheme::None;
        hub->OnBackToMainMenuFromGameOver();  // the home layers back, as after a game
    }
}

void RetasUIHandler::AnimOutInstructionCard(std::function<void()> a) {
    CancelInvoke(kCountdownTimer);
    Show(RulesCardGroup, false);
    if (a) a();
}

// --- The banner ---

bool RetasUIHandler::BannerShown() const {
    return keepRetaBannerOnCam || bannerMoving_;
}

void RetasUIHandler::SetTopRetaBannerPopup(bool canJoin, const std::string& bannerTxt, bool loadingReta, bool isError) {
    if (onBannerTransitionOut) return;
    lastBannerTxt = bannerTxt;
    Log::Info("Banner de reta: " + bannerTxt);
    CancelInvoke(kNoticeTimer);
    const bool notice = !canJoin && !loadingReta && !isError;
    auto bringIn = [this, canJoin, bannerTxt, isError, notice](float delay) {
        SetRetaUIReady(canJoin, bannerTxt, isError);
        AnimRetaBanner(true, delay, [this, notice] {
            if (notice) Invoke(kNoticeTimer, kNoticeBannerSecs, [this] { AnimRetaBanner(false, 0.0f, nullptr); });
        });
    };
    if (BannerShown()) {
        AnimRetaBanner(false, 0.0f, [bringIn] { bringIn(0.0f); });
    } else {
        bringIn(loadingReta ? kLoadingBannerDelay : 0.0f);
    }
}

void RetasUIHandler::SetRetaUIReady(bool canJoin, const std::string& bannerTxt, bool isError) {
    Show(retasTopBannerPlayBtn, canJoin);
    Show(retasTopBannerIgnoreBtn, canJoin);
    Show(RetasTopBannerErrorIcon, isError);
    Show(retasTopBannerEntendidoBtn, isError);
    if (RetasTopBannerTxt != nullptr) {
        RetasTopBannerTxt->text = bannerTxt;
        RetasTopBannerTxt->gameObject().transform().SetAnchoredPosition(
            (canJoin || isError) ? Vector2{154.0f, 22.0f} : Vector2{154.0f, -5.0f});
    }
}

void RetasUIHandler::AnimRetaBanner(bool animIn, float delay, std::function<void()> a) {
    if (onBannerTransitionOut || RetasTopBannerGroup == nullptr) return;
    if (retaBannerAnimID >= 0) Tween::Cancel(retaBannerAnimID);
    SceneObject& banner = *RetasTopBannerGroup;
    if (animIn) {
        banner.SetActive(true);
    } else {
        keepRetaBannerOnCam = false;
        CancelInvoke(kNoticeTimer);
    }
    bannerMoving_ = true;
    retaBannerAnimID = Tween::MoveAnchoredY(banner, animIn ? kBannerInY : kBannerOutY, kBannerSlideSecs)
                           .SetDelay(delay)
                           .SetEase(animIn ? Ease::OutQuart : Ease::InQuart)
                           .SetOnComplete([this, animIn, a = std::move(a)] {
                               bannerMoving_ = false;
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
