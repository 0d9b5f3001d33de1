/*
 * Keeps the account state and turns its changes into events and further reads. A sign-in starts
 * the profile and title data reads; a sign-out empties the stored values before listeners hear of
 * it. The cup marker leads to an inventory read, whose list comes back through SetCopasJugador and
 * is cut down to the cups not yet announced.
 */
#include "online/PlayFabSingleton.h"

#include "core/GlobalVars.h"
#include "online/PlayFabLoginManager.h"
#include "online/PlayFabTitleDataManager.h"
#include "online/PlayFabUserManagement.h"
#include "platform/engine/ClaimInstance.h"
#include "platform/services/Log.h"

namespace veredicto {

namespace {

bool IsParticipation(const CopaDeLeaderboard& cup) {
    return cup.displayName.find("Participación") != std::string::npos ||
           cup.displayName.find("Participacion") != std::string::npos;
}

}  // namespace

PlayFabSingleton::PlayFabSingleton() = default;
PlayFabSingleton::~PlayFabSingleton() = default;

void PlayFabSingleton::Awake() {
    // A disabled or second holder leaves before it makes any manager, so its manager pointers stay
    // null.
    if (!GlobalVars::TournamentEnabled || (instance != nullptr && instance != this)) {
        RemoveSelf();
        return;
    }
    ClaimInstance(instance, this);
    loginManager = std::make_unique<PlayFabLoginManager>();
    userManager = std::make_unique<PlayFabUserManagement>();
    titleDataManager = std::make_unique<PlayFabTitleDataManager>();
    // Must come after the managers are made: with a session already open the flag changes during
    // this call, and StatusChanged uses the other two.
    loginManager->VerifyIfUserLoggedIn();
}

void PlayFabSingleton::SetUserAlreadySignedIn(bool value) {
    if (value == m_UserAlreadySignedIn) return;
    m_UserAlreadySignedIn = value;
    StatusChanged(value);
}

void PlayFabSingleton::StatusChanged(bool signedIn) {
    if (signedIn) {
        if (userManager) userManager->GetUserDisplayNameAndEmail();
        if (titleDataManager) titleDataManager->GetTitleData();
        OnLoginStatusChanged.Raise(true);
        return;
    }
    SetTitleData(nullptr);
    userDisplayName.reset();
    userEmail.clear();
    SetCopasJugador(nullptr);
    OnLoginStatusChanged.Raise(false);
}

void PlayFabSingleton::SetLastCupReceived(const std::optional<std::string>& value) {
    // The marker starts as none and any string differs from none, so the first one read starts an
    // inventory read.
    if (value == m_lastCupReceived) return;
    m_lastCupReceived = value;
    if (userManager) userManager->FetchUserInventory();
}

void PlayFabSingleton::SetTitleData(std::shared_ptr<const TitleData> value) {
    if (value == m_titleData) return;
    m_titleData = std::move(value);
    informacionTorneo.Raise(m_titleData);
}

void PlayFabSingleton::SetCopasJugador(std::shared_ptr<CupList> value) {
    // Compares pointers, not cups: a new list with the same cups is still processed.
    if (value == m_copasJugador) return;
    m_copasJugador = std::move(value);
    CopasActualizadas(m_copasJugador);
}

bool PlayFabSingleton::HasUserFinishedRegister() const {
    const size_t b = userEmail.find_first_not_of(" \t\r\n");
    return b != std::string::npos;
}

void PlayFabSingleton::LastCupUpdated(const std::string&) {
    if (userManager) userManager->FetchUserInventory();
}

void PlayFabSingleton::CopasActualizadas(const std::shared_ptr<CupList>& list) {
    if (!list) return;
    CupList fresh;
    const std::string last = m_lastCupReceived.value_or("");
    for (auto& cup : *list) {
        // Cups ahead of the marker are new: with c9, c8, c7 and marker c8, only c9 is taken. If
        // the marker is not in the list, all of them are.
        if (!last.empty() && cup.instanceId == last) break;
        cup.RecuperarPosicionCopa();
        fresh.push_back(cup);
    }
    if (fresh.empty()) return;
    // A participation cup beside a ranked one is not announced. Only the announced list loses
    // it: the player's held cups stay whole.
    int participation = -1;
    bool other = false;
    for (size_t i = 0; i < fresh.size(); ++i) {
        if (IsParticipation(fresh[i]))
            participation = static_cast<int>(i);
        else
            other = true;
    }
    // A participation cup with no ranked cup beside it stays and is announced.
    if (participation >= 0 && other) fresh.erase(fresh.begin() + participation);
    nuevasCopasPorMostrar.Raise(fresh);
}

void PlayFabSingleton::MarcarCopasEntregadas() {
    if (!m_copasJugador || m_copasJugador->empty()) return;
    // The front cup becomes the marker, so once it is read back, a scan of the same list stops at
    // its first entry.
    if (userManager) userManager->SetUserData("LastCupReceived", m_copasJugador->front().instanceId);
}

}  // namespace veredicto
