// The hub's menu energy and coins: charging a game, the refill countdown (one wait refills every
// unit, the wait growing with each refill cycle), buying a unit in the no-energy box, and coins.

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>

#include "core/AnalyticsManager.h"
#include "core/AudioManager.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "core/TimeStepManager.h"
#include "engagement/AdManager.h"
#include "engagement/CustomSurveyHandler.h"
#include "engagement/GameNotificationsHandler.h"
#include "gameplay/GameLoopManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Log.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

constexpr const char* kTickTimer = "OnTimeStep";
constexpr float kTickSecs = 1.0f;
constexpr float kRewardBoxCloseSecs = 0.35f;
constexpr float kRewardDeckReopenSecs = 0.3f;

void SendEvent(const char* name, AnalyticsManager::Params params) {
    if (AnalyticsManager::Instance) AnalyticsManager::Instance->SendCustomEvent(name, params);
}

}  // namespace

// --- Charging ---

void HomeManager::ChargeEnergyFromGame() {
    if (GlobalVars::OnOnboarding) return;
    const GameMode mode = GameLoopManager::Instance ? GameLoopManager::Instance->curGameMode : GameMode::None;
    if (mode == GameMode::Reta) return;
    if (mode == GameMode::Tournament) {
        CurUserData.ConsumeTournamentTicket();
        return;
    }
    if (CurUserData.CurEnergy == CurUserData.MaxEnergy) ++CurUserData.TimesEnergyRefillHasStarted;
    if (CurUserData.CurEnergy > 0) --CurUserData.CurEnergy;
    OnEnergyValChanged.Raise();
    SaveStampForLastEnergyConsumed(TimeStepManager::CurTimestampInSecs());
    CheckEnergyRefill();

    if (CurUserData.CurEnergy <= 0 && !EnergyDepletedFirstTimeEventSent) {
        SendEvent("Numero_De_Partida_Energia_Agotada", {{"Numero_Partida", CurUserData.GameCount}});
        EnergyDepletedFirstTimeEventSent = true;
        Store().SetInt("EnergyDepletedEventSent", 1);
    }
}

// --- Refill countdown ---

void HomeManager::CheckEnergyRefill() {
    if (countingDown) return;
    ShowObject(EnergyTimerGroup, false);
    if (CurUserData.CurEnergy >= CurUserData.MaxEnergy) return;

    const std::string text = Store().GetString(kEnergyStampKey, "0");
    int64_t stamp = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), stamp);
    if (ec != std::errc() || end != text.data() + text.size()) {
        // An unreadable stamp is the player's gain, never a lock-out.
        CurUserData.CurEnergy = CurUserData.MaxEnergy;
        OnEnergyValChanged.Raise();
        ShowObject(EnergyTimerGroup, false);
        return;
    }

    const int64_t wait = GlobalVars::GetSecsForNextEnergyRefill(CurUserData.TimesEnergyRefillHasStarted);
    const int64_t now = TimeStepManager::CurTimestampInSecs();
    if (stamp <= 0) {
        SaveStampForLastEnergyConsumed(now);
        secsUntilNextEnergy = static_cast<int32_t>(wait);
        StartEnergyCountdown();
        return;
    }
    const int64_t elapsed = now - stamp;
    if (std::floor(static_cast<float>(elapsed) / static_cast<float>(wait)) >= 1.0f) {
        CurUserData.CurEnergy = CurUserData.MaxEnergy;
        OnEnergyValChanged.Raise();
        return;
    }
    // The remainder keeps the sign of the elapsed time, so a stamp in the future lengthens the wait.
    secsUntilNextEnergy = static_cast<int32_t>(wait - elapsed % wait);
    StartEnergyCountdown();
}

void HomeManager::StartEnergyCountdown() {
    countingDown = true;
    ShowObject(EnergyTimerGroup, true);
    CancelInvoke(kTickTimer);
    // The first tick comes at once, so the clock never shows a stale value.
    InvokeRepeating(kTickTimer, 0.0f, kTickSecs, [this] { OnTimeStep(); });
    // Asked for at every countdown start: one the component dropped is not repeated otherwise.
    if (GameNotificationsHandler::Instance)
        GameNotificationsHandler::Instance->ScheduleEnergyCompleteNotification(secsUntilNextEnergy);
}

void HomeManager::OnTimeStep() {
    --secsUntilNextEnergy;
    if (secsUntilNextEnergy <= 0) {
        countingDown = false;
        CancelInvoke(kTickTimer);
        DebugAddAllEnergy();
        SaveStampForLastEnergyConsumed(TimeStepManager::CurTimestampInSecs());
        CheckEnergyRefill();
        return;
    }
    const std::string clock = GlobalVars::SecsToClockFormat(secsUntilNextEnergy);
    if (EnergyRefillTxt != nullptr) EnergyRefillTxt->text = clock;
    // The no-energy box counts down too, in the survey's words while the deck's survey is open.
    if (showingNoEnergyPanel && RazTxtBoxDesc != nullptr) {
        const bool survey =
            CustomSurveyHandler::Instance && CustomSurveyHandler::Instance->IsSurveyActiveAndAvailableForCurTheme();
        RazTxtBoxDesc->text =
            LangDataManager::GetLangTxt(survey ? "Encuesta_Energia_Insuficiente" : "Energia_Insuficiente") + clock;
    }
}

void HomeManager::RecalcCountdown() {
    countingDown = false;
    CancelInvoke(kTickTimer);
    CheckEnergyRefill();
}

void HomeManager::CheckEarlyCountdownCancel() {
    if (CurUserData.CurEnergy != CurUserData.MaxEnergy) return;
    countingDown = false;
    CancelInvoke(kTickTimer);
    if (GameNotificationsHandler::Instance) GameNotificationsHandler::Instance->CancelEnergyCompleteNotif();
    ShowObject(EnergyTimerGroup, false);
}

void HomeManager::SaveStampForLastEnergyConsumed(int64_t val) {
    if (countingDown) return;  // the running wait keeps its start
    Store().SetString(kEnergyStampKey, std::to_string(val));
    Log::Info("Salvando estampa: " + std::to_string(val));
    Store().Flush();
}

void HomeManager::DebugAddOneEnergy() {
    if (CurUserData.CurEnergy < CurUserData.MaxEnergy) {
        ++CurUserData.CurEnergy;
        OnEnergyValChanged.Raise();
    }
    CheckEarlyCountdownCancel();
}

void HomeManager::DebugAddAllEnergy() {
    if (CurUserData.CurEnergy < CurUserData.MaxEnergy) {
        CurUserData.CurEnergy = CurUserData.MaxEnergy;
        OnEnergyValChanged.Raise();
    }
    CheckEarlyCountdownCancel();
}

// --- The no-energy box ---

// Coins are taken only for a unit that can be added, and the input lock is held from the tap
// until the deck reopens, so a second tap while the box closes cannot pay again.
void HomeManager::OnTryPayForEnergy() {
    if (GlobalVars::OnAnimLock) return;
    if (AudioManager::Instance) AudioManager::Instance->PlayContinueBtnSFX(0.0f);
    if (CurUserData.Pigcoins < kEnergyPrice) return;
    if (CurUserData.CurEnergy >= CurUserData.MaxEnergy) return;
    GlobalVars::OnAnimLock = true;
    rewardHoldsLock_ = true;
    AddCoins(-kEnergyPrice);
    SendEvent("Seleccion_Panel_No_Energia", {{"Opcion_Seleccionada", "Hexacoins"}});
    OnEnergyAdComplete(true);
}

void HomeManager::OnTryWatchVideoForEnergy() {
    if (GlobalVars::OnAnimLock) return;
    if (AudioManager::Instance) AudioManager::Instance->PlayContinueBtnSFX(0.0f);
    if (AdManager::Instance)
        AdManager::Instance->OnRewardedAdBtnPressed([this](bool success) { InternalAdComplete(success); },
                                                    AdSpace::NoLivesMainMenu);
}

void HomeManager::InternalAdComplete(bool success) {
    if (success) SendEvent("Seleccion_Panel_No_Energia", {{"Opcion_Seleccionada", "Anuncio"}});
    OnEnergyAdComplete(success);
}

void HomeManager::OnEnergyAdComplete(bool success) {
    if (!success) return;
    DebugAddOneEnergy();
    HideRazTxtBox(kRewardBoxCloseSecs);
    Invoke("CallPlayGameFromAdWithDelay", kRewardDeckReopenSecs, [this] { CallPlayGameFromAdWithDelay(); });
}

void HomeManager::CallPlayGameFromAdWithDelay() {
    // The pay button held the lock while the box closed; the deck selection takes it anew. The
    // video path took none, so a lock held now belongs to another transition and stays.
    if (rewardHoldsLock_) {
        rewardHoldsLock_ = false;
        GlobalVars::OnAnimLock = false;
    }
    OnHomeCardSelected(curThemeSelected);
}

// --- Coins ---

void HomeManager::AddCoins(int32_t coins, bool SkipUIUpdate) {
    const int64_t balance = static_cast<int64_t>(CurUserData.Pigcoins) + coins;
    CurUserData.Pigcoins = static_cast<int32_t>(std::clamp<int64_t>(balance, 0, INT32_MAX));
    if (!SkipUIUpdate) PrintUpdatedCoins.Raise(std::to_string(CurUserData.Pigcoins));
}

}  // namespace veredicto
