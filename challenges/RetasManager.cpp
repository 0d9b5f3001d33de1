/*
 * Starts challenge operations under a busy flag and leads the answers back to the operation that
 * asked. BeginOp records an operation; its requests report through a Relay holding its serial,
 * which sets dispatching_ while it calls the manager, and the handlers choose their step from that
 * operation's kind. A first load runs from sign-in through MyGroups, InfoRetaObtenida and
 * ArchivoPuntajeObtenido to FirstLoadCompletionCheck, with loadedGroups recording which challenges
 * have answered. A full refresh does the same with updatedGroups. Handlers end an operation with
 * ClearFlag, which frees the busy flag, and FinishOp, which makes its relays ignore further
 * answers.
 */
#include "challenges/RetasManager.h"

#include <algorithm>

#include "challenges/RetaResultadosGeneralesUIHandler.h"
#include "challenges/RetasScreens.h"
#include "challenges/RetasUIHandler.h"
#include "core/AnalyticsManager.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "home/MenuCarouselHandler.h"
#include "online/PlayFabSingleton.h"
#include "platform/engine/ClaimInstance.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/Log.h"

namespace veredicto {

// Sections: relays and operations; creation and sign-in; first load; full refresh; queries;
// the callbacks' dispatch.

// --- Relays and operations ---

// Stands for the manager on one request of one operation: the answer is dispatched on that
// operation, or only logged when the operation ended or belonged to an earlier player.
class RetasManager::Relay : public GroupCallback, public RetaCallback {
  public:
    // Holds the serial and not an Op pointer, so each answer looks its operation up again and can
    // tell that it has ended.
    Relay(RetasManager& manager, uint64_t serial, std::string retaId)
        : m_(manager), serial_(serial), retaId_(std::move(retaId)) {}

    void GroupCreated(Reta& r) override { Run("GroupCreated", [&] { m_.GroupCreated(r); }); }
    void GroupJoined(Reta& r) override { Run("GroupJoined", [&] { m_.GroupJoined(r); }); }
    void MyGroups(std::vector<Reta>& list) override { Run("MyGroups", [&] { m_.MyGroups(list); }); }
    void PlayFabError(const std::string& text) override {
        Run("PlayFabError " + text, [&] { m_.PlayFabError(text); });
    }
    void PuntajeActualizado() override { Run("PuntajeActualizado", [&] { m_.PuntajeActualizado(); }); }
    void PuntajeActualizadoRetaCerrada() override {
        Run("PuntajeActualizadoRetaCerrada", [&] { m_.PuntajeActualizadoRetaCerrada(); });
    }
    void ConfiguracionActualizada() override {
        Run("ConfiguracionActualizada", [&] { m_.ConfiguracionActualizada(); });
    }
    void InfoRetaObtenida(const std::optional<GroupConfiguration>& c, const std::string& id) override {
        Run("InfoRetaObtenida", [&] { m_.InfoRetaObtenida(c, id); });
    }
    void ArchivoPuntajeObtenido(const std::optional<ObjetoPuntajes>& p, const std::string& id) override {
        Run("ArchivoPuntajeObtenido", [&] { m_.ArchivoPuntajeObtenido(p, id); });
    }
    void RetaAbandonada(const std::string& id) override { Run("RetaAbandonada", [&] { m_.RetaAbandonada(id); }); }
    void RematchSolicitado() override { Run("RematchSolicitado", [&] { m_.RematchSolicitado(); }); }
    void RetaCerrada() override { Run("RetaCerrada", [&] { m_.RetaCerrada(); }); }
    void ParticipantesActuales(int n) override {
        Op* op = m_.Find(serial_);
        // The count was asked for: the results screen gets it even when another operation runs.
        if (op != nullptr && op->finished == false && serial_ >= m_.firstSerialOfPlayer_) {
            Run("ParticipantesActuales", [&] { m_.ParticipantesActuales(n); });
        } else {
            Log::Info("reta: respuesta tardía ignorada: ParticipantesActuales");
        }
    }

  private:
    template <class F>
    void Run(const std::string& what, F&& f) {
        Op* op = m_.Find(serial_);
        // Three kinds of answer stop here: the operation is unknown, it has already finished, or
        // its serial is below the first one of the player now signed in.
        if (op == nullptr || op->finished || serial_ < m_.firstSerialOfPlayer_) {
            Log::Info("reta: respuesta de una operación terminada ignorada: " + what);
            return;
        }
        // Dispatches can nest, because a handler may start a request that answers at once. If
        // operation 6 answers inside a handler of operation 5, dispatching_ goes back to 5
        // afterwards, and the rest of that handler still acts on its own operation.
        Op* savedOp = m_.dispatching_;
        std::string savedId = std::move(m_.dispatchingRetaId_);
        m_.dispatching_ = op;
        m_.dispatchingRetaId_ = retaId_;
        f();
        m_.dispatching_ = savedOp;
        m_.dispatchingRetaId_ = std::move(savedId);
    }

    RetasManager& m_;
    uint64_t serial_;
    std::string retaId_;
};

// Can return null when neither is set, so callers test the result before using it.
RetasScreens* RetasManager::Screens() const {
    if (screens != nullptr) return screens;
    return retasUIHandler;
}

RetasManager::Op& RetasManager::BeginOp(RetaOperation kind) {
    // A deque keeps references to its elements valid when it grows at the end, so the Op behind
    // dispatching_ survives a handler that begins another operation.
    Op& op = ops_.emplace_back();
    op.serial = nextSerial_++;
    op.kind = kind;
    currentSerial_ = op.serial;
    OnOperation = true;
    curOperation = kind;
    return op;
}

RetasManager::Op* RetasManager::Find(uint64_t serial) {
    for (auto it = ops_.rbegin(); it != ops_.rend(); ++it)
        if (it->serial == serial) return &*it;
    return nullptr;
}

RetasManager::Op* RetasManager::Current() {
    return currentSerial_ == 0 ? nullptr : Find(currentSerial_);
}

// Outside a relay the answer is taken as the current operation's. That one may already be
// finished, since ClearFlag and FinishOp leave currentSerial_ as it is.
RetasManager::Op* RetasManager::Dispatching() {
    return dispatching_ != nullptr ? dispatching_ : Current();
}

RetaOperation RetasManager::DispatchKind() {
    if (dispatching_ != nullptr) return dispatching_->kind;
    return curOperation;
}

void RetasManager::SetKind(RetaOperation kind) {
    Op* op = Dispatching();
    if (op != nullptr) op->kind = kind;
    // curOperation mirrors the current operation only: a step of an older one changes its own
    // record and leaves this alone.
    if (op == nullptr || op->serial == currentSerial_) curOperation = kind;
}

void RetasManager::ClearFlag() {
    Op* op = Dispatching();
    // If operation 3 answers while 4 is current, the flag belongs to 4 and must stay set. A
    // background operation never held it, so it has nothing to clear.
    if (op != nullptr && (op->serial != currentSerial_ || op->background)) return;
    OnOperation = false;
    if (firstLoadWaiting_) {
        // The first load was refused while this operation ran: it runs now, once.
        firstLoadWaiting_ = false;
        // The load starts outside the old operation's dispatch. OnOperation is already false by
        // now, or TryLoadAllGroups would refuse again. Putting dispatching_ back matters to a
        // relayed caller: its following FinishOp must end the old operation, not the load just
        // begun.
        Op* saved = dispatching_;
        dispatching_ = nullptr;
        TryLoadAllGroups();
        dispatching_ = saved;
    }
}

void RetasManager::FinishOp() {
    Op* op = Dispatching();
    if (op == nullptr) return;
    // From here on the relays of this operation only log what arrives.
    op->finished = true;
    // The answer being handled may come from this very group manager, so a queued task holds it
    // and destroys it later, not under its own call. The shared_ptr makes the lambda copyable,
    // which a captured unique_ptr would not.
    if (op->groups)
        MainThreadQueue::Main().Post([keep = std::shared_ptr<PlayFabGroupManager>(std::move(op->groups))] {});
    // Let go of the record once its own answer has returned, never inside it.
    if (op->reta) MainThreadQueue::Main().Post([keep = std::move(op->reta)] {});
    op->reta.reset();
}

RetaCallback* RetasManager::RelayFor(Op& op, const std::string& retaId) {
    // The list owns the relay; the caller gets a plain pointer that is valid only as long as this
    // entry.
    relays_.push_back(std::make_unique<Relay>(*this, op.serial, retaId));
    return relays_.back().get();
}

GroupCallback* RetasManager::GroupRelayFor(Op& op) {
    relays_.push_back(std::make_unique<Relay>(*this, op.serial, std::string()));
    return relays_.back().get();
}

PlayFabGroupManager& RetasManager::GroupsFor(Op& op) {
    // Made on first use, one per operation, so its answers carry this operation's serial. The
    // shared playFabGroupManager reports to the manager directly instead.
    if (!op.groups) op.groups = std::make_unique<PlayFabGroupManager>(GroupRelayFor(op));
    return *op.groups;
}

void RetasManager::Enroll(Op& op, Reta& reta) {
    // A record holds one callback, so enrolling it takes it over from whichever relay or manager
    // had it before.
    reta.callback = RelayFor(op, reta.id);
}

std::shared_ptr<Reta> RetasManager::RetaById(const std::string& id) const {
    // The current challenge is tried first because it can be a record that is not in the cache.
    if (CurActiveReta && CurActiveReta->id == id) return CurActiveReta;
    return GetRetaForLinkCode(id);
}

void RetasManager::SendEvent(const std::string& name, const AnalyticsService::Params& params) {
    if (sendEvent) {
        sendEvent(name, params);
        return;
    }
    if (AnalyticsManager::Instance != nullptr) AnalyticsManager::Instance->SendCustomEvent(name, params);
}

void RetasManager::RepaintRetaCard() {
    if (HomeManager::Instance != nullptr && HomeManager::Instance->menuCarouselRef != nullptr)
        HomeManager::Instance->menuCarouselRef->RepaintRetaCard();
}

std::string RetasManager::Txt(const std::string& key) {
    return LangDataManager::GetLangTxt(key);
}

// Empty when there is no sign-in holder. An empty loadedPlayer_ counts as unknown, so the next
// sign-in is not taken for a change of player.
std::string RetasManager::PlayerId() const {
    const PlayFabSingleton* holder = PlayFabSingleton::instance;
    return holder != nullptr ? holder->entityKey.id : std::string();
}

// --- Creation and sign-in ---

RetasManager::RetasManager() = default;

RetasManager::~RetasManager() {
    // The subscribed lambda captures this, so it must not outlive the manager. A negative handle
    // means Setup never subscribed.
    if (loginHandle_ >= 0) PlayFabSingleton::OnLoginStatusChanged.Unsubscribe(loginHandle_);
    // A duplicate that failed to claim the instance is destroyed too, and must not clear the
    // pointer to the live one.
    if (Instance == this) Instance = nullptr;
}

void RetasManager::Awake() {
    if (!GlobalVars::RetasEnabled) {
        RemoveSelf();
        return;
    }
    if (!ClaimInstance(Instance, this)) {
        RemoveSelf();
        return;
    }
    // The screens live in a later scene file than the managers, so they are found by path.
    if (retasUIHandler == nullptr)
        if (SceneObject* ui = scene().Find(kScreensPath)) retasUIHandler = ui->GetComponent<RetasUIHandler>();
    Setup();
}

void RetasManager::Setup() {
    if (Instance == nullptr) Instance = this;
    if (RetasScreens* s = Screens()) s->Init();
    playFabGroupManager = std::make_unique<PlayFabGroupManager>(this);
    // The handle check keeps a second call of Setup from subscribing again and handling each
    // sign-in twice.
    if (loginHandle_ < 0)
        loginHandle_ = PlayFabSingleton::OnLoginStatusChanged.Subscribe([this](bool in) { OnPlayfabLoginStatusChanged(in); });
    loadedGroups.clear();
    updatedGroups.clear();
    LoadSeenRetas();
    LoadSeenRematches();
}

void RetasManager::OnPlayfabLoginStatusChanged(bool loggedIn) {
    playfabLoggedIn = loggedIn;
    if (!loggedIn) return;
    // Another player on this device: what was loaded is the previous player's.
    if (processedFirstLoad && !loadedPlayer_.empty() && PlayerId() != loadedPlayer_) ResetForNewPlayer();
    // The same player signing in again stops here. After a change of player, ResetForNewPlayer has
    // set this back to false, so the new player's load goes ahead.
    if (processedFirstLoad) return;
    if (!DeepLinkToProcessAfterLogin.empty()) {
        // Taken out of the member before it is handled, so a later sign-in does not process the
        // same link again. The clear is needed because a moved-from string has no guaranteed
        // content.
        const std::string code = std::move(DeepLinkToProcessAfterLogin);
        DeepLinkToProcessAfterLogin.clear();
        OnAppOpenedFromDeepLink(code);
    } else {
        OnNoDeepLinkDetectedAtLaunch();
    }
}

void RetasManager::ResetForNewPlayer() {
    Log::Info("reta: otro jugador inició sesión; se cargan sus retas");
    // Cuts off every operation begun so far: if serials 1 to 7 were used, this becomes 8 and the
    // relays drop answers to anything lower.
    firstSerialOfPlayer_ = nextSerial_;
    currentSerial_ = 0;
    OnOperation = false;
    curOperation = RetaOperation::None;
    CachedRetas.reset();
    CurActiveReta.reset();
    processedFirstLoad = false;
    firstLoadWaiting_ = false;
    process1v1DeepLinkAfterFirstLoad = false;
    loadedGroups.clear();
    updatedGroups.clear();
    lastDeepLinkCode.clear();
    WillReprocessJoinedRetaAfterIntro = false;
    WillReprocessJoinedRetaAfterOnboarding = false;
}

void RetasManager::OnNoDeepLinkDetectedAtLaunch() {
    if (!playfabLoggedIn || processedFirstLoad) return;
    // Set when the load is requested, not when it completes. If TryLoadAllGroups is refused,
    // firstLoadWaiting_ carries the request on, so a repeated sign-in need not ask again.
    processedFirstLoad = true;
    loadedPlayer_ = PlayerId();
    TryLoadAllGroups();
}

void RetasManager::TryLoadAllGroups() {
    if (OnOperation) {
        Log::Info("reta: carga de retas rechazada, hay una operación en curso");
        // It runs once that operation ends, so the player's challenges are not missing all run.
        firstLoadWaiting_ = true;
        return;
    }
    // The answer arrives in MyGroups under this kind, which lists the challenges and asks each for
    // its data.
    Op& op = BeginOp(RetaOperation::LoadingGroups);
    GroupsFor(op).ListMyGroups();
}

// --- First load ---

void RetasManager::FirstLoadAnswered(const std::string& id) {
    // An id that is no longer listed, such as a dropped malformed challenge, marks nothing, but
    // the check still runs.
    const auto it = loadedGroups.find(id);
    if (it != loadedGroups.end()) it->second = true;
    FirstLoadCompletionCheck();
}

void RetasManager::FirstLoadCompletionCheck() {
    // With A answered and B not, this returns; B's answer then lets it through. An empty map also
    // passes, which is what remains when the only challenge was dropped.
    for (const auto& [id, done] : loadedGroups)
        if (!done) return;
    // The seen lists are put in order before the repaint, because the card reads its badges again
    // then.
    VerifyActiveRetasNotOnResultsSeenList();
    VerifyClosedRetasNotOnRematchSeenList();
    PruneSeenRematches();
    RepaintRetaCard();
    if (RetasScreens* s = Screens()) s->OnAllRetasUpdated();
    ClearFlag();
    FinishOp();
    ResendPendingScores();
    if (process1v1DeepLinkAfterFirstLoad) {
        // Cleared before the call, so the postponed link is handled once.
        process1v1DeepLinkAfterFirstLoad = false;
        CheckOnProcessJoined1v1RetaFull();
    }
}

void RetasManager::LoadRequestFailed(Reta* reta, const std::string& id, bool refresh) {
    if (id.empty()) return;
    // A download that failed while others are still coming: the record still reports the files.
    if (reta != nullptr && reta->globalFileLock > 0) return;
    Op* op = Dispatching();
    if (op == nullptr) return;
    const uint64_t serial = op->serial;
    // Expires together with life_ when the manager is destroyed, so a task that runs later returns
    // before touching any member.
    std::weak_ptr<char> life = life_;
    // After the record's own report: a failed download is followed at once by the files it read,
    // and only a read that never reports counts as answered here.
    MainThreadQueue::Main().Post([this, life, serial, id, refresh] {
        if (life.expired()) return;
        Op* op = Find(serial);
        if (op == nullptr || op->finished || serial < firstSerialOfPlayer_) return;
        const auto& map = refresh ? updatedGroups : loadedGroups;
        const auto it = map.find(id);
        // The record has reported in the meantime, or was dropped from the map. Counting it again
        // would run the completion check a second time.
        if (it == map.end() || it->second) return;
        Log::Warning("reta " + id + ": no respondió; cuenta como cargada");
        // A queued task runs outside any relay, so the operation is set by hand; otherwise
        // ClearFlag and FinishOp would act on whichever one is current.
        Op* saved = dispatching_;
        dispatching_ = op;
        if (refresh)
            RefreshAnswered(id);
        else
            FirstLoadAnswered(id);
        dispatching_ = saved;
    });
}

// --- Full refresh ---

void RetasManager::TryUpdateAllGroupsSubmenu() {
    // A refresh may start while a leave is still running. The refresh becomes the current
    // operation, and the leave's later answer does not clear its flag.
    if (OnOperation && curOperation != RetaOperation::AbandoningReta) {
        Log::Info("reta: actualización de retas rechazada, hay una operación en curso");
        return;
    }
    // Nothing will answer, so the screens are told at once instead of being left waiting.
    if (!CachedRetas || CachedRetas->empty()) {
        if (RetasScreens* s = Screens()) s->OnAllRetasUpdated();
        return;
    }
    Op& op = BeginOp(RetaOperation::UpdatingAllGroups);
    sentAllGroupUpdateError = false;
    updatedGroups.clear();
    // The copy keeps the records alive and the loops valid even if an answer changes the cache
    // meanwhile.
    const RetaList list = *CachedRetas;
    for (const auto& reta : list) {
        updatedGroups[reta->id] = false;
        Enroll(op, *reta);
    }
    // Asked only after all are listed as pending. If A were asked before B was listed and answered
    // at once, the map would hold only A and the refresh would end early.
    for (const auto& reta : list) reta->GetObjectData();
}

void RetasManager::RefreshAnswered(const std::string& id) {
    const auto it = updatedGroups.find(id);
    if (it != updatedGroups.end()) it->second = true;
    for (const auto& [key, done] : updatedGroups)
        if (!done) return;
    // The screens are told while the busy flag is still set, so an operation that checks it and is
    // started from this call is refused.
    if (RetasScreens* s = Screens()) s->OnAllRetasUpdated();
    ClearFlag();
    FinishOp();
    ResendPendingScores();
}

// --- Queries ---

int RetasManager::TryGetActiveRetasOwnedByPlayerCount() {
    if (!CachedRetas) return 0;
    int count = 0;
    // A record counts only once its configuration is there, so the number can rise while a load
    // runs.
    for (const auto& reta : *CachedRetas)
        if (reta->configuration && reta->IsOwner() && reta->GetEstadoReta() == EstadoReta::ParticipacionAbierta)
            ++count;
    return count;
}

int RetasManager::GetNumOfRetasWithState(EstadoReta state) {
    if (!CachedRetas) return 0;
    int count = 0;
    for (const auto& reta : *CachedRetas)
        if (reta->configuration && reta->GetEstadoReta() == state) ++count;
    return count;
}

bool RetasManager::AreThereRetasReadyToShowResults(bool excludeOpen) {
    if (!CachedRetas) return false;
    for (const auto& reta : *CachedRetas) {
        if (!reta->configuration) continue;
        const EstadoReta state = reta->GetEstadoReta();
        if (state == EstadoReta::ParticipacionCerrada) return true;
        // With one open challenge and no closed one, the result is true when excludeOpen is false,
        // and false when it is true.
        if (!excludeOpen && state == EstadoReta::ParticipacionAbierta) return true;
    }
    return false;
}

std::shared_ptr<Reta> RetasManager::GetRetaForLinkCode(const std::string& linkCode) const {
    if (linkCode.empty() || !CachedRetas) return nullptr;
    for (const auto& reta : *CachedRetas)
        if (reta->id == linkCode) return reta;
    return nullptr;
}

void RetasManager::VerifyRetaIsInCachedRetas(const std::shared_ptr<Reta>& reta) {
    if (!reta) return;
    if (!CachedRetas) CachedRetas.emplace();
    // Matched by id, not by object: if the cache already holds another record of the same
    // challenge, that one stays and this one is not added.
    if (GetRetaForLinkCode(reta->id) == nullptr) CachedRetas->push_back(reta);
}

// Null clears the current challenge. The record is not put into the cache here, and since its
// callback is the manager itself, its answers skip the relay's check for ended operations.
void RetasManager::SetCurActiveReta(const std::shared_ptr<Reta>& r) {
    CurActiveReta = r;
    if (r) {
        // Outside an operation: its answers come to the manager as the current one's.
        r->callback = this;
    }
}

// --- The callbacks' dispatch ---

void RetasManager::MyGroups(std::vector<Reta>& grupos) {
    const RetaOperation kind = DispatchKind();
    RetaList list;
    list.reserve(grupos.size());
    // Moves the records out of the caller's list, whose elements must not be relied on after this
    // call.
    for (Reta& reta : grupos) list.push_back(std::make_shared<Reta>(std::move(reta)));
    // The old records are let go by a queued task once this callback is over, not in the middle of
    // it.
    if (CachedRetas) MainThreadQueue::Main().Post([keep = std::move(*CachedRetas)] {});
    CachedRetas = list;
    if (kind == RetaOperation::LoadingGroups || kind == RetaOperation::JoiningReta) {
        Op* op = Dispatching();
        loadedGroups.clear();
        bool joinFound = false;
        for (const auto& reta : list) {
            if (kind == RetaOperation::JoiningReta && CurActiveReta && CurActiveReta->id == reta->id) {
                // Points the current challenge at the new record, so that it and the cache share
                // one object and the data loaded next reaches both.
                CurActiveReta = reta;
                joinFound = true;
            }
            loadedGroups[reta->id] = false;
            if (op != nullptr) Enroll(*op, *reta);
        }
        // A separate loop, as in the full refresh: every challenge must be pending before the
        // first can answer. It walks the local list because InfoRetaObtenida may erase from
        // CachedRetas.
        for (const auto& reta : list) reta->GetObjectData();
        PruneSeenRetas();
        // With no challenge to answer, FirstLoadCompletionCheck would never be reached, so the
        // load ends here.
        if (list.empty()) {
            if (RetasScreens* s = Screens()) s->OnAllRetasUpdated();
            PruneSeenRematches();
            RepaintRetaCard();
            ClearFlag();
            FinishOp();
            if (process1v1DeepLinkAfterFirstLoad) {
                process1v1DeepLinkAfterFirstLoad = false;
                CheckOnProcessJoined1v1RetaFull();
            }
        }
        if (kind == RetaOperation::JoiningReta && !joinFound) {
            // The joined challenge is over by its time stamp: the expired notice.
            CurActiveReta.reset();
            ProcessJoinedRetaStatus(false);
        }
        return;
    }
    // For other kinds the new list only replaces the cache: no data is requested and no relay is
    // attached.
    PruneSeenRetas();
}

void RetasManager::InfoRetaObtenida(const std::optional<GroupConfiguration>& configuration, const std::string& id) {
    switch (DispatchKind()) {
        case RetaOperation::AddingRetaData:
            CompleteCreation();
            break;
        case RetaOperation::UpdatingRetaDataToPlay:
        case RetaOperation::JoiningRetaAfterAppStart:
        case RetaOperation::TerminateRetaEarly:
        case RetaOperation::RematchingReta:
        case RetaOperation::UpdatingRetaDataForRanking:
            // The operation does not end here; these kinds have their next step in
            // ArchivoPuntajeObtenido.
            if (const auto reta = RetaById(id)) reta->LoadAllFiles();
            break;
        case RetaOperation::LoadingGroups:
        case RetaOperation::JoiningReta: {
            if (!CachedRetas) break;
            bool dropped = false;
            // Backwards, so an erase does not shift the entries still to visit. With three records
            // i takes 2, 1 and 0, and the test before the decrement stops the unsigned index from
            // wrapping.
            for (size_t i = CachedRetas->size(); i-- > 0;) {
                const std::shared_ptr<Reta> reta = (*CachedRetas)[i];
                if (reta->id != id) continue;
                if (configuration) {
                    reta->LoadAllFiles();
                } else {
                    Log::Info("recibimos reta mal formada, suprimiendo de la lista de retas");
                    // The record being dropped may be the one making this call, so a queued task
                    // keeps it alive until the call has returned.
                    MainThreadQueue::Main().Post([keep = reta] {});
                    CachedRetas->erase(CachedRetas->begin() + static_cast<std::ptrdiff_t>(i));
                    loadedGroups.erase(id);
                    dropped = true;
                }
            }
            // The dropped challenge may have been the last one pending: with A answered and B not,
            // removing B completes the load. It waits for the loop to end because completion calls
            // other code that may touch the cache.
            if (dropped) FirstLoadCompletionCheck();
            break;
        }
        case RetaOperation::UpdateBeforeRematch:
            RematchCheck();
            break;
        case RetaOperation::UpdatingAllGroups:
            if (const auto reta = GetRetaForLinkCode(id)) reta->LoadAllFiles();
            break;
        default:
            break;
    }
}

void RetasManager::ArchivoPuntajeObtenido(const std::optional<ObjetoPuntajes>& /*puntajes*/, const std::string& id) {
    // Read once, up front: ClearFlag may start a waiting first load, which changes curOperation,
    // and the screens below need the kind of the operation that ended.
    const RetaOperation kind = DispatchKind();
    switch (kind) {
        case RetaOperation::UpdatingRetaDataToPlay:
        case RetaOperation::UpdatingRetaDataForRanking:
            // The operation ends before the screens hear of it, so they can start the next one
            // from that call without finding the flag set by this one.
            ClearFlag();
            FinishOp();
            ResendPendingScores();
            if (RetasScreens* s = Screens()) s->OnRetaDataUpdatedBeforePlay(kind, id);
            break;
        case RetaOperation::LoadingGroups:
        case RetaOperation::JoiningReta:
            // The joined challenge is shown as soon as its own files are in; the load still waits
            // for the others in FirstLoadAnswered.
            if (kind == RetaOperation::JoiningReta && CurActiveReta && CurActiveReta->id == id)
                ProcessJoinedRetaStatus(false);
            FirstLoadAnswered(id);
            break;
        case RetaOperation::JoiningRetaAfterAppStart:
            ClearFlag();
            FinishOp();
            // If the player has moved on to another challenge meanwhile, the answer ends the
            // operation and shows nothing.
            if (CurActiveReta && CurActiveReta->id == id) ProcessJoinedRetaStatus(false);
            break;
        case RetaOperation::TerminateRetaEarly:
            CloseSucceeded();
            break;
        case RetaOperation::RematchingReta:
            RematchSucceeded(id);
            break;
        case RetaOperation::UpdateBeforeRematch:
            ClearFlag();
            FinishOp();
            break;
        case RetaOperation::UpdatingAllGroups:
            RefreshAnswered(id);
            break;
        default:
            break;
    }
}

void RetasManager::RetaAbandonada(const std::string& /*id*/) {
    // The id is not needed: the dispatching operation already tells which leave has ended.
    ClearFlag();
    FinishOp();
}

void RetasManager::ParticipantesActuales(int participantes) {
    if (RetasScreens* s = Screens()) s->OnRetaParticipantesCountObtained(participantes);
    // The count names its challenge: a late answer for an earlier opening leaves this one's.
    if (RetaResultadosGeneralesUIHandler* results = RetaResultadosGeneralesUIHandler::Instance)
        results->OnRetaParticipantesCountObtained(participantes, dispatchingRetaId_);
    // When a count answers while a newer operation is current, the flag stays with that one and
    // only the count is finished.
    ClearFlag();
    FinishOp();
}

}  // namespace veredicto
