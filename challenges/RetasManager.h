#pragma once
// The one controller of the player's friend challenges: the cache and the current challenge, one
// back-end challenge operation at a time under a busy flag, every callback of the group service
// and of the challenge records, the joins by link or push, and the two seen lists.
//
// Sections: the record and its types; start-up and sign-in; loads and queries (RetasManager.cpp);
// the single operations (RetasManagerOperations.cpp); joins (RetasManagerJoin.cpp); the seen
// lists (RetasManagerSeen.cpp).
//
// Every request an operation makes reports through a relay that carries the operation it belongs
// to, so a late answer, or a background count a query started, acts on its own operation: it
// never clears the flag of a newer one, and an operation that already ended never shows its
// popups or sends its events twice.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "challenges/GroupCallback.h"
#include "challenges/PlayFabGroupManager.h"
#include "challenges/Reta.h"
#include "challenges/RetaCallback.h"
#include "challenges/RetaOperation.h"
#include "core/DeckTheme.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/services/AnalyticsService.h"

namespace veredicto {

class RetasUIHandler;
class RetasScreens;

// The current challenge: one of the cached records, shared with the cache, or none. Assigning a
// record makes a new one of its own (tests, the game's hand-offs).
class RetaPtr : public std::shared_ptr<Reta> {
  public:
    using std::shared_ptr<Reta>::shared_ptr;
    RetaPtr() = default;
    RetaPtr(std::shared_ptr<Reta> p) : std::shared_ptr<Reta>(std::move(p)) {}  // NOLINT: implicit
    RetaPtr& operator=(std::shared_ptr<Reta> p) {
        std::shared_ptr<Reta>::operator=(std::move(p));
        return *this;
    }
    RetaPtr& operator=(const Reta& r) {
        std::shared_ptr<Reta>::operator=(std::make_shared<Reta>(r));
        return *this;
    }
};

class RetasManager : public Component, public GroupCallback, public RetaCallback {
  public:
    using RetaOperation = veredicto::RetaOperation;
    using DeepLinkType = veredicto::DeepLinkType;
    using RetaList = std::vector<std::shared_ptr<Reta>>;

    // One seen rematch period: the group id and the period's start, as text.
    struct RematchOpened {
        std::string ID;
        std::string CreationStamp;
        RematchOpened() = default;
        RematchOpened(std::string id, std::string stamp) : ID(std::move(id)), CreationStamp(std::move(stamp)) {}
        // "" gives two empty fields; else the pieces between "-": the first and the second.
        explicit RematchOpened(const std::string& text);
        std::string ToString() const { return ID + "-" + CreationStamp; }
        bool operator==(const RematchOpened& o) const { return ToString() == o.ToString(); }
    };

    static constexpr const char* kResultsOpenedKey = "RetasResultsOpened";
    static constexpr const char* kRematchOpenedKey = "RetasRematchOpened";
    // Scores that did not reach the service, kept to send again at the challenge's next load.
    static constexpr const char* kPendingScoresKey = "RetasPendingScores";

    static constexpr const char* kScreensPath = "RetasCanvas/RetasUI";

    static inline RetasManager* Instance = nullptr;
    static inline bool OnOperation = false;
    static constexpr int64_t SecondsforAllGroupRefresh = 30;

    RetasUIHandler* retasUIHandler = nullptr;  // the challenge screens, set in the scene
    // What the manager calls on the screens: the scene's handler unless a test sets another.
    RetasScreens* screens = nullptr;
    std::unique_ptr<PlayFabGroupManager> playFabGroupManager;
    RetaOperation curOperation = RetaOperation::None;
    RetaPtr CurActiveReta;
    std::optional<RetaList> CachedRetas;
    std::vector<std::string> RetasResultsOpened;
    std::vector<RematchOpened> RetasRematchOpened;
    bool UserIsSharingReta = false;
    // A challenge joined by link arrived during the splash; the hub reprocesses it at its end.
    bool WillReprocessJoinedRetaAfterIntro = false;
    // A challenge link was joined during the first-run guide; processed once the guide ends.
    bool WillReprocessJoinedRetaAfterOnboarding = false;
    std::map<std::string, bool> loadedGroups;
    std::map<std::string, bool> updatedGroups;
    bool playfabLoggedIn = false;
    bool processedFirstLoad = false;
    bool sentAllGroupUpdateError = false;
    bool process1v1DeepLinkAfterFirstLoad = false;
    std::string lastDeepLinkCode;
    std::string DeepLinkToProcessAfterLogin;
    DeepLinkType curDeepLinkType = DeepLinkType::None;
    DeckTheme cachedRematchTheme = DeckTheme::None;
    // The score and length (ms) of the last game handed to the challenge service.
    int32_t lastSubmittedScore = -1;
    int32_t lastSubmittedGameTime = -1;

    // Where analytics events go: the analytics manager unless a test records them.
    std::function<void(const std::string&, const AnalyticsService::Params&)> sendEvent;

    RetasManager();
    ~RetasManager() override;

    void Awake() override;
    // Everything of the creation step after claiming the instance (tests call it directly).
    void Setup();

    // --- Start-up, sign-in, loads ---
    void TryLoadAllGroups();
    void OnNoDeepLinkDetectedAtLaunch();
    void OnPlayfabLoginStatusChanged(bool loggedIn);
    void TryUpdateAllGroupsSubmenu();

    // --- Queries and the cache ---
    int TryGetActiveRetasOwnedByPlayerCount();
    int GetNumOfRetasWithState(EstadoReta state);
    bool AreThereRetasReadyToShowResults(bool excludeOpen);
    std::shared_ptr<Reta> GetRetaForLinkCode(const std::string& linkCode) const;
    void VerifyRetaIsInCachedRetas(const std::shared_ptr<Reta>& reta);
    void SetCurActiveReta(const std::shared_ptr<Reta>& r);

    // --- Single operations ---
    void TryCreateNewReta(const std::string& RetaName);
    void UpdateRetaDataToPlay(const std::shared_ptr<Reta>& r, bool forRanking);
    void TrySubmitCurRetaScore(int32_t score, int32_t gameTime);
    void TryEndRetaEarly(const std::shared_ptr<Reta>& reta);
    void TryStartRetaRematch(const std::shared_ptr<Reta>& reta, DeckTheme newTheme);
    void TryAbandonCurReta();
    void TryGetParticipantesForReta(const std::shared_ptr<Reta>& reta);
    void PlayRetaAfterSharing();

    // --- Joins ---
    void ProcessAppOpenedFromDeepLink(const std::string& groupCode);
    // A rematch push named this challenge group.
    void ProcessPushRevanchaRecieved(const std::string& groupCode);
    void OnAppOpenedFromDeepLink(const std::string& groupCode);
    void CheckOnProcessJoined1v1RetaFull();
    // Decides what to show for a challenge just joined.
    void ProcessJoinedRetaStatus(bool forceTxtBoxIfPlayable);

    // --- Seen lists ---
    void LoadSeenRetas();
    void LoadSeenRematches();
    void SaveSeenRetas();
    void SaveSeenRematches();
    void MarkRetaIDAsSeen(const std::string& id);
    void MarkRematchIDAsSeen(const Reta& reta);
    void RemoveRetaIDFromSeen(const std::string& id, bool skipSave);
    void RemoveRetaFromSeen(const Reta& reta, bool skipSave);
    void VerifyActiveRetasNotOnResultsSeenList();
    void VerifyClosedRetasNotOnRematchSeenList();
    void PruneSeenRetas();
    void PruneSeenRematches();
    bool AreThereRetaResultsNotSeen();
    bool AreThereRetaRematchNotSeen();
    bool HasRetaResultNotBeenSeen(const std::string& ID) const;
    bool HasRetaRematchNotBeenSeen(Reta& reta) const;
    // The stored forms of the two lists (empty pieces skipped).
    static std::vector<std::string> ParseSeenRetas(const std::string& text);
    static std::vector<RematchOpened> ParseSeenRematches(const std::string& text);

    // --- Callbacks: GroupCallback, RetaCallback, PlayFabCallback ---
    void GroupCreated(Reta& grupoCreado) override;
    void GroupJoined(Reta& retaUnida) override;
    void MyGroups(std::vector<Reta>& grupos) override;
    void PlayFabError(const std::string& localizedError) override;
    void PuntajeActualizado() override;
    void PuntajeActualizadoRetaCerrada() override;
    void ConfiguracionActualizada() override;
    void InfoRetaObtenida(const std::optional<GroupConfiguration>& configuration,
                          const std::string& id) override;
    void ArchivoPuntajeObtenido(const std::optional<ObjetoPuntajes>& puntajes, const std::string& id) override;
    void RetaAbandonada(const std::string& id) override;
    void RematchSolicitado() override;
    void RetaCerrada() override;
    void ParticipantesActuales(int participantes) override;

    // --- For the results screens ---
    // The screens the manager reports to (the scene's, or a test's).
    RetasScreens* ResultsScreens() const { return Screens(); }
    // The challenge of the answer being dispatched, "" outside a dispatch.
    const std::string& DispatchingRetaId() const { return dispatchingRetaId_; }

  private:
    class Relay;
    struct Op {
        uint64_t serial = 0;
        RetaOperation kind = RetaOperation::None;
        bool finished = false;  // its last step ran: later answers are only logged
        bool background = false;  // never holds the busy flag (a score sent again)
        std::unique_ptr<PlayFabGroupManager> groups;
        // The challenge a leave, a count or a score is about: kept alive until the answer.
        std::shared_ptr<Reta> reta;
        int32_t score = -1, gameTime = -1;
    };

    RetasScreens* Screens() const;
    // Starts an operation: sets the flag and curOperation, and makes it the one current.
    Op& BeginOp(RetaOperation kind);
    Op* Current();
    Op* Find(uint64_t serial);
    // Changes the kind of the dispatching operation (a step of it), and curOperation with it.
    void SetKind(RetaOperation kind);
    std::shared_ptr<Reta> RetaById(const std::string& id) const;
    // The operation a callback belongs to: the relay's while it dispatches, else the current.
    Op* Dispatching();
    RetaOperation DispatchKind();
    // Clears the busy flag when the dispatching operation is the current one.
    void ClearFlag();
    void FinishOp();
    RetaCallback* RelayFor(Op& op, const std::string& retaId);
    GroupCallback* GroupRelayFor(Op& op);
    PlayFabGroupManager& GroupsFor(Op& op);
    void Enroll(Op& op, Reta& reta);
    // The home screen's challenge card and portal read the counts and badges again.
    static void RepaintRetaCard();
    void SendEvent(const std::string& name, const AnalyticsService::Params& params = {});
    static std::string Txt(const std::string& key);
    std::string PlayerId() const;
    void ResetForNewPlayer();

    void FirstLoadCompletionCheck();
    void FirstLoadAnswered(const std::string& id);
    void RefreshAnswered(const std::string& id);
    // A load's request failed: the challenge counts as answered unless its files still arrive.
    void LoadRequestFailed(Reta* reta, const std::string& id, bool refresh);
    void OnJoinFailed(const std::string& error);
    void CompleteCreation();
    void RematchCheck();
    void CloseSucceeded();
    void RematchSucceeded(const std::string& id);

    // Pending scores (the store's "RetasPendingScores").
    void KeepPendingScore(const Reta& reta, int32_t score, int32_t gameTime);
    void DropPendingScore(const std::string& id);
    void ResendPendingScores();

    std::deque<Op> ops_;
    std::deque<std::unique_ptr<Relay>> relays_;
    uint64_t nextSerial_ = 1;
    uint64_t currentSerial_ = 0;
    uint64_t firstSerialOfPlayer_ = 1;  // answers of an earlier player's operations are dropped
    Op* dispatching_ = nullptr;
    std::string dispatchingRetaId_;  // the challenge whose request is being answered, if any
    std::shared_ptr<char> life_ = std::make_shared<char>();
    bool firstLoadWaiting_ = false;
    std::string loadedPlayer_;
    int loginHandle_ = -1;
};

}  // namespace veredicto
