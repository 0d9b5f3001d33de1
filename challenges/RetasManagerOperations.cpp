// The single challenge operations of the manager: create and share, refresh one, submit a score
// (and send again one that never arrived), close early, rematch, leave, count the participants,
// and what each shows when the back-end fails.

#include <nlohmann/json.hpp>

#include "challenges/RetasManager.h"
#include "challenges/RetasScreens.h"
#include "core/EnumNames.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "engagement/ShareableMomentManager.h"
#include "gameplay/GameLoopManager.h"
#include "online/LeaderboardUIHandler.h"
#include "online/LocalizedErrors.h"
#include "online/TournamentManager.h"
#include "platform/backend/BackendError.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"

namespace veredicto {

namespace {

// Null until a TournamentManager exists, so callers test the result.
LeaderboardUIHandler* Leaderboard() {
    TournamentManager* tournaments = TournamentManager::Instance;
    return tournaments != nullptr ? tournaments->leaderboardUIHandler : nullptr;
}

const char* SiNo(bool yes) {
    return yes ? "Si" : "No";
}

}  // namespace

// --- Create ---

void RetasManager::TryCreateNewReta(const std::string& RetaName) {
    // First step of a chain of answers: GroupCreated writes the questions and settings,
    // ConfiguracionActualizada reads the challenge back, and CompleteCreation ends the operation
    // and starts sharing.
    Op& op = BeginOp(RetaOperation::CreatingReta);
    GroupsFor(op).CreateGroup(RetaName);
}

void RetasManager::GroupCreated(Reta& grupoCreado) {
    if (DispatchKind() != RetaOperation::CreatingReta) return;
    auto reta = std::make_shared<Reta>(grupoCreado);
    CurActiveReta = reta;
    if (Op* op = Dispatching()) Enroll(*op, *reta);
    // The kind must change before SetInformacionInicial is called, because
    // ConfiguracionActualizada ignores an answer under any other kind.
    SetKind(RetaOperation::AddingRetaData);
    RetasScreens* s = Screens();
    const DeckTheme theme = s != nullptr ? s->CurSelectedTheme() : DeckTheme::None;
    if (GameLoopManager::Instance == nullptr) {
        Log::Error("reta: no hay sorteo de preguntas para la reta nueva");
        // Without the question draw there is nothing to write, so the failure goes through the
        // challenge's own callback, as a back-end error would, rather than leaving the operation
        // open.
        reta->callback->PlayFabError(LocalizedErrors::ERRORSERVIDOR);
        return;
    }
    const std::vector<int32_t> keys = GameLoopManager::Instance->GenerateQuestionsForReta(theme);
    // Without screens the challenge is created with theme None and as a group challenge, not 1v1.
    reta->SetInformacionInicial(static_cast<int32_t>(theme), keys, s != nullptr && s->NewRetaIs1v1());
}

void RetasManager::ConfiguracionActualizada() {
    if (DispatchKind() != RetaOperation::AddingRetaData || !CurActiveReta) return;
    // The challenge enters the cache only now that its configuration is written, so a creation
    // that fails earlier leaves no half-made entry there.
    VerifyRetaIsInCachedRetas(CurActiveReta);
    CurActiveReta->GetObjectData();
}

void RetasManager::CompleteCreation() {
    // The operation is ended before the test for a current challenge, so the early return cannot
    // leave the manager marked as busy.
    ClearFlag();
    FinishOp();
    RepaintRetaCard();
    const std::shared_ptr<Reta> reta = CurActiveReta;
    if (!reta) return;
    reta->LoadAllFiles();
    const bool oneOnOne = reta->configuration && reta->configuration->Is1v1;
    const DeckTheme theme = reta->configuration ? reta->configuration->DeckTheme : DeckTheme::None;
    SendEvent("Nueva_Reta_Creada", {{"Tema_Deck", std::string(EnumName(theme).value_or(""))},
                                     {"Idioma", std::string(EnumName(LangDataManager::CurLang).value_or(""))},
                                     {"Tipo_De_Reta", std::string(oneOnOne ? "1v1" : "Grupal")}});
    RetasScreens* s = Screens();
    SendEvent(s != nullptr && s->LastRetaFromClassicSubmenu() ? "Reta_Creada_Desde_Menu_Tema"
                                                              : "Reta_Creada_Desde_Menu_Retas");
    SendEvent("Usuario_Se_Une_A_Reta", {{"Es_Retador", std::string("Si")},
                                         {"Es_Nueva_Reta", std::string("Si")},
                                         {"Estado_De_Reta", std::string("Abierta")}});
    // No development editor on the desktop: the invitation always goes to the share sheet.
    UserIsSharingReta = true;
    const std::string link = reta->GetURLReta();
    // The link is captured by value because the screens may run this after the method has
    // returned. The manager itself is captured by pointer and must still exist by then.
    auto followUp = [this, link] {
        if (ShareableMomentManager::Instance != nullptr) {
            ShareableMomentManager::Instance->StartShareRetaLink(link, false, [this] { PlayRetaAfterSharing(); });
        } else {
            // With no share sheet the link goes to the log and play continues as if the player had
            // come back from sharing.
            Log::Info("Enlace de reta: " + link);
            PlayRetaAfterSharing();
        }
    };
    if (s != nullptr)
        s->HideCreateRetaPanelBeforeSharingReta(followUp);
    else
        followUp();
}

// The flag makes a second call do nothing visible: the first one shows the card, sends the event
// and lowers it.
void RetasManager::PlayRetaAfterSharing() {
    if (UserIsSharingReta) {
        if (RetasScreens* s = Screens()) s->TransitionToRetaInstructionCard(false);
        SendEvent("Usuario_Regresa_De_Compartir_Reta");
    }
    UserIsSharingReta = false;
}

// --- Refresh one ---

void RetasManager::UpdateRetaDataToPlay(const std::shared_ptr<Reta>& r, bool forRanking) {
    if (!r) {
        Log::Error("reta: se pidió actualizar una reta que no existe");
        // A null challenge is reported to the screens exactly as a failed refresh is, but no
        // operation is begun and the current challenge stays.
        if (RetasScreens* s = Screens()) s->OnUpdateRetaDataBeforePlayFailed();
        return;
    }
    CurActiveReta = r;
    // Both kinds send the same request; the kind only records what the refreshed data is wanted
    // for.
    Op& op = BeginOp(forRanking ? RetaOperation::UpdatingRetaDataForRanking : RetaOperation::UpdatingRetaDataToPlay);
    Enroll(op, *r);
    r->GetObjectData();
}

// --- Submit a score ---

void RetasManager::TrySubmitCurRetaScore(int32_t score, int32_t gameTime) {
    // Kept as a fallback for PlayFabError, which saves these values when no operation is attached
    // to the failure.
    lastSubmittedScore = score;
    lastSubmittedGameTime = gameTime;
    Op& op = BeginOp(RetaOperation::SendingRetaScore);
    if (!CurActiveReta) {
        Log::Warning("reta: puntaje " + std::to_string(score) + " sin reta actual");
        // No request goes out, so no answer would ever end this operation; the flag and the
        // operation are closed by hand. The score is not saved for later, since there is no
        // challenge id to store it under.
        OnOperation = false;
        op.finished = true;
        return;
    }
    Log::Info("Puntaje de reta " + std::to_string(score) + " en " + std::to_string(gameTime) + " ms para " +
              CurActiveReta->name);
    Enroll(op, *CurActiveReta);
    // The operation carries its own score, time and challenge, because the current challenge may
    // have changed by the time a failure arrives and the right score must be saved under the right
    // id.
    op.score = score;
    op.gameTime = gameTime;
    op.reta = CurActiveReta;
    // Reset so that a connection error left by an earlier request is not taken for the result of
    // this one; PlayFabError decides from this code whether to save the score.
    CurActiveReta->lastFailureCode = 0;
    CurActiveReta->SetPuntaje(score, gameTime);
}

void RetasManager::PuntajeActualizado() {
    if (DispatchKind() != RetaOperation::SendingRetaScore) return;
    ClearFlag();
    FinishOp();
    // Runs for direct sends and for resends alike. A score that has arrived must not stay in the
    // store, or the next load would try to send it again.
    DropPendingScore(dispatchingRetaId_);
}

void RetasManager::PuntajeActualizadoRetaCerrada() {
    if (DispatchKind() != RetaOperation::SendingRetaScore) return;
    Op* op = Dispatching();
    // Only a score the player has just sent prepares the 1v1 result; a resend in the background
    // finishes without touching the leaderboard.
    const bool background = op != nullptr && op->background;
    ClearFlag();
    FinishOp();
    DropPendingScore(dispatchingRetaId_);
    if (!background)
        if (LeaderboardUIHandler* board = Leaderboard()) board->MarkReta1v1ResultReadyToShow();
}

// Saved scores form one JSON object keyed by challenge id, for instance {"g1": {"score": 1200,
// "time": 45000, "player": "p1", "epoch": 3}}. A later failure for the same id overwrites the
// earlier entry.
void RetasManager::KeepPendingScore(const Reta& reta, int32_t score, int32_t gameTime) {
    KeyValueStore* store = Services::TryGet<KeyValueStore>();
    if (store == nullptr || reta.id.empty()) return;
    // With exceptions turned off, broken text gives a discarded value instead of throwing. That is
    // not an object, so the next line starts again from an empty one.
    nlohmann::json all = nlohmann::json::parse(store->GetString(kPendingScoresKey, "{}"), nullptr, false);
    if (!all.is_object()) all = nlohmann::json::object();
    // Player and epoch tie the score to one account and one playing period; ResendPendingScores
    // checks both before sending.
    all[reta.id] = {{"score", score}, {"time", gameTime}, {"player", PlayerId()}, {"epoch", reta.epochGrupo}};
    store->SetString(kPendingScoresKey, all.dump());
    store->Flush();
    Log::Info("reta " + reta.id + ": el puntaje no llegó; se guardó para enviarlo de nuevo");
}

// Removes one entry, and the whole key with the last one, so that HasKey alone can tell that
// nothing is pending. An unknown id or unreadable text changes nothing.
void RetasManager::DropPendingScore(const std::string& id) {
    KeyValueStore* store = Services::TryGet<KeyValueStore>();
    if (store == nullptr || id.empty() || !store->HasKey(kPendingScoresKey)) return;
    nlohmann::json all = nlohmann::json::parse(store->GetString(kPendingScoresKey, "{}"), nullptr, false);
    if (!all.is_object() || !all.contains(id)) return;
    all.erase(id);
    if (all.empty())
        store->DeleteKey(kPendingScoresKey);
    else
        store->SetString(kPendingScoresKey, all.dump());
    store->Flush();
}

// Sends saved scores again without the player noticing. It needs the cache filled, since each
// entry is matched to a cached challenge; entries that cannot be judged yet stay stored, and those
// that no longer fit are dropped.
void RetasManager::ResendPendingScores() {
    KeyValueStore* store = Services::TryGet<KeyValueStore>();
    if (store == nullptr || !store->HasKey(kPendingScoresKey) || !CachedRetas) return;
    // The loop walks this parsed copy. DropPendingScore reads and rewrites the store on its own,
    // so dropping an entry inside the loop does not disturb the iteration.
    const nlohmann::json all = nlohmann::json::parse(store->GetString(kPendingScoresKey, "{}"), nullptr, false);
    if (!all.is_object()) {
        store->DeleteKey(kPendingScoresKey);
        return;
    }
    const std::string me = PlayerId();
    for (auto item = all.begin(); item != all.end(); ++item) {
        // Named copies: clang cannot capture a structured binding.
        const std::string id = item.key();
        const nlohmann::json& entry = item.value();
        const std::shared_ptr<Reta> reta = GetRetaForLinkCode(id);
        // The entry is skipped, not deleted: the challenge may be cached and configured at a later
        // load.
        if (!reta || !reta->configuration || !entry.is_object()) continue;
        if (reta->globalFileLock != 0) continue;  // its files are still being read: next load
        // Accepts whole numbers only. A missing key, a string or 12.5 gives nullopt, which the
        // test below turns into a dropped entry.
        const auto number = [&entry](const char* key) -> std::optional<int64_t> {
            const auto it = entry.find(key);
            if (it == entry.end() || !it->is_number_integer()) return std::nullopt;
            return it->get<int64_t>();
        };
        // Read as 64 bits so the range can be tested before the narrowing cast: a stored
        // 3000000000 is above INT32_MAX and is dropped rather than wrapped to a negative score.
        const auto score = number("score"), time = number("time"), epoch = number("epoch");
        const auto player = entry.find("player");
        // A score saved by another account on this device is left in place, so it can still go out
        // when that player signs in.
        if (player == entry.end() || !player->is_string() || player->get<std::string>() != me) continue;
        // Only into the period it was played in, while it is open and holds no score of ours.
        if (!score || !time || !epoch || *epoch != reta->epochGrupo || *score < 0 || *score > INT32_MAX ||
            *time < 0 || *time > INT32_MAX || reta->GetEstadoReta() != EstadoReta::ParticipacionAbierta ||
            !reta->PuedeParticipar()) {
            // For example, a score saved with epoch 3 is dropped once the challenge has moved to
            // epoch 4, because it would count in a period it was not played in.
            Log::Info("reta " + id + ": el puntaje guardado ya no se envía");
            DropPendingScore(id);
            continue;
        }
        Log::Info("reta " + id + ": se envía de nuevo el puntaje guardado");
        Op& op = ops_.emplace_back();
        op.serial = nextSerial_++;
        op.kind = RetaOperation::SendingRetaScore;
        // The mark tells the answer handlers to leave the leaderboard alone. It also stops
        // PlayFabError from saving the score anew: the stored entry is still there and is removed
        // only on success or on a failure other than a lost connection.
        op.background = true;
        Enroll(op, *reta);
        op.reta = reta;
        reta->lastFailureCode = 0;
        reta->SetPuntaje(static_cast<int32_t>(*score), static_cast<int32_t>(*time));
    }
}

// --- Close early ---

void RetasManager::TryEndRetaEarly(const std::shared_ptr<Reta>& reta) {
    if (!reta) return;
    // The close takes two requests: CerrarReta, then the re-read started by RetaCerrada. The
    // operation stays open across both and is ended by CloseSucceeded.
    CurActiveReta = reta;
    Op& op = BeginOp(RetaOperation::TerminateRetaEarly);
    Enroll(op, *reta);
    reta->CerrarReta();
}

void RetasManager::RetaCerrada() {
    if (DispatchKind() != RetaOperation::TerminateRetaEarly) return;
    // When the answer names no challenge, the current one, set by TryEndRetaEarly, is taken
    // instead.
    if (const auto reta = RetaById(dispatchingRetaId_.empty() && CurActiveReta ? CurActiveReta->id : dispatchingRetaId_))
        reta->GetObjectData();
}

void RetasManager::CloseSucceeded() {
    ClearFlag();
    FinishOp();
    if (RetasScreens* s = Screens()) s->OnRetaClosedSuccesfully();
    // Despite the similar names, RemoveRetaFromSeen clears the list of opened rematches and
    // RemoveRetaIDFromSeen the list of opened results. A closed period makes the first one out of
    // date.
    if (const auto reta = RetaById(dispatchingRetaId_)) RemoveRetaFromSeen(*reta, false);
    SendEvent("Reta_Cerrada_Anticipadamente");
}

// --- Rematch ---

void RetasManager::TryStartRetaRematch(const std::shared_ptr<Reta>& reta, DeckTheme newTheme) {
    if (!reta) return;
    CurActiveReta = reta;
    // The theme waits in a member because the rematch is requested only after the refresh below
    // has been answered and RematchCheck has looked at the state.
    cachedRematchTheme = newTheme;
    Op& op = BeginOp(RetaOperation::UpdateBeforeRematch);
    Enroll(op, *reta);
    reta->GetObjectData();
}

// Decides on the state just read from the back-end, so that a rematch already opened, for instance
// by the other player, is noticed before asking for another.
void RetasManager::RematchCheck() {
    const std::shared_ptr<Reta> reta = RetaById(dispatchingRetaId_);
    if (!reta) return;
    if (reta->GetEstadoReta() != EstadoReta::ParticipacionAbierta) {
        // The same operation carries on under the new kind; it ends in RematchSucceeded or in
        // PlayFabError.
        SetKind(RetaOperation::RematchingReta);
        reta->RequestRematch(static_cast<int32_t>(cachedRematchTheme));
        return;
    }
    // A playing period is open already: no second rematch is asked for.
    const std::string id = reta->id;
    // Called directly to reuse the failure path: the kind is still UpdateBeforeRematch, so the
    // operation ends and the screens get the reason. Afterwards the old results mark is removed
    // and the files are loaded, since the open period is a new one.
    PlayFabError(LocalizedErrors::REMATCHYASOLICITADO);
    RemoveRetaIDFromSeen(id, false);
    reta->LoadAllFiles();
}

void RetasManager::RematchSolicitado() {
    if (const auto reta = RetaById(dispatchingRetaId_.empty() && CurActiveReta ? CurActiveReta->id : dispatchingRetaId_))
        reta->GetObjectData();
}

void RetasManager::RematchSucceeded(const std::string& id) {
    ClearFlag();
    FinishOp();
    if (RetasScreens* s = Screens()) s->OnRetaRematchSuccess();
    // The mark belonged to the previous period's results; without this the results of the new
    // period would already count as seen.
    RemoveRetaIDFromSeen(id, false);
    SendEvent("Reta_Nuevo_Rematch_Creado");
}

// --- Leave ---

void RetasManager::TryAbandonCurReta() {
    // An owner cannot leave this way: the call returns with the challenge still current and no
    // operation begun.
    if (!CurActiveReta || CurActiveReta->IsOwner()) return;
    // This copy keeps the challenge alive while it is removed from the cache and from
    // CurActiveReta below.
    const std::shared_ptr<Reta> reta = CurActiveReta;
    Op& op = BeginOp(RetaOperation::AbandoningReta);
    Enroll(op, *reta);
    reta->AbandonarReta();
    // The cache changes at once, before the back-end answers; the record lives on with the
    // request.
    op.reta = reta;
    if (CachedRetas) {
        for (size_t i = CachedRetas->size(); i-- > 0;) {
            // Compared by id and not by pointer, because the current challenge can be a different
            // object from the cached one, as GroupJoined builds its own.
            if ((*CachedRetas)[i]->id == reta->id) {
                CachedRetas->erase(CachedRetas->begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
    }
    CurActiveReta.reset();
}

// --- Participants ---

void RetasManager::TryGetParticipantesForReta(const std::shared_ptr<Reta>& reta) {
    if (!reta) return;
    Op& op = BeginOp(RetaOperation::GetRetaParticipantes);
    Enroll(op, *reta);
    // The operation holds the challenge until the answer; CurActiveReta is left alone, so counting
    // participants does not change what the player has selected.
    op.reta = reta;
    reta->ObtenerParticipantes();
}

// --- Errors ---

void RetasManager::PlayFabError(const std::string& localizedError) {
    Op* op = Dispatching();
    const RetaOperation kind = DispatchKind();
    // Copied, because the handlers called below can replace or clear the dispatch fields while
    // this method still needs the id.
    const std::string retaId = dispatchingRetaId_;
    Log::Warning("reta: error en la operación " + std::to_string(static_cast<int>(kind)) + ": " + localizedError);
    // The busy flag is lowered for all kinds, but the operation is finished case by case: a load
    // covers many challenges, and one failure among them must not end it.
    ClearFlag();
    RetasScreens* s = Screens();
    switch (kind) {
        case RetaOperation::CreatingReta:
        case RetaOperation::AddingRetaData:
            FinishOp();
            if (s != nullptr) s->OnCreateRetaFailed(localizedError);
            break;
        case RetaOperation::UpdatingRetaDataToPlay:
        case RetaOperation::UpdatingRetaDataForRanking:
            FinishOp();
            if (s != nullptr) s->OnUpdateRetaDataBeforePlayFailed();
            break;
        case RetaOperation::SendingRetaScore: {
            FinishOp();
            std::shared_ptr<Reta> reta = op != nullptr ? op->reta : nullptr;
            if (!reta) reta = RetaById(retaId);
            const bool background = op != nullptr && op->background;
            // A connection error means no answer came, so the score is worth sending again. Any
            // other code is a reply from the back-end, and repeating the same score would not
            // help.
            if (reta && reta->lastFailureCode == BackendError::kConnectionError) {
                if (!background) KeepPendingScore(*reta, op != nullptr ? op->score : lastSubmittedScore,
                                                  op != nullptr ? op->gameTime : lastSubmittedGameTime);
            } else if (background) {
                // A resend that was refused is forgotten here, or it would be tried again at each
                // load.
                DropPendingScore(retaId);
            }
            if (!background && reta && reta->configuration && reta->configuration->Is1v1)
                if (LeaderboardUIHandler* board = Leaderboard()) board->CheckReta1v1ResultFailedToSendData();
            break;
        }
        case RetaOperation::JoiningReta:
            // A challenge of the first load folded into the join: it counts as answered; the
            // join itself failed only when its own challenge or request did.
            if (!retaId.empty()) {
                LoadRequestFailed(RetaById(retaId).get(), retaId, false);
                // Say the join is for A and the folded first load also covers B. A failure of B is
                // counted and stops here; a failure of A goes on to OnJoinFailed.
                if (retaId != lastDeepLinkCode) break;
            } else {
                FinishOp();
            }
            OnJoinFailed(localizedError);
            break;
        case RetaOperation::JoiningRetaAfterAppStart:
            FinishOp();
            OnJoinFailed(localizedError);
            break;
        case RetaOperation::TerminateRetaEarly:
            FinishOp();
            if (s != nullptr) s->OnCloseRetaFailed();
            break;
        case RetaOperation::RematchingReta:
        case RetaOperation::UpdateBeforeRematch:
            FinishOp();
            if (s != nullptr) s->OnRetaRematchFailed(localizedError);
            break;
        case RetaOperation::UpdatingAllGroups:
            // Several challenges can fail in one update; the flag lets the first show the notice
            // and keeps the rest quiet, while each failure is still counted below.
            if (!sentAllGroupUpdateError) {
                sentAllGroupUpdateError = true;
                if (s != nullptr) s->OnUpdateRetaDataBeforePlayFailed();
            }
            LoadRequestFailed(GetRetaForLinkCode(retaId).get(), retaId, true);
            break;
        case RetaOperation::LoadingGroups:
            if (retaId.empty()) {
                // The listing itself failed: an updating popup waiting for it says so; the next
                // list button lists again.
                FinishOp();
                if (s != nullptr) s->OnUpdateRetaDataBeforePlayFailed();
            } else {
                LoadRequestFailed(GetRetaForLinkCode(retaId).get(), retaId, false);
            }
            break;
        // Kinds with no message of their own, such as leaving or counting participants, simply
        // end. A failed leave does not bring the challenge back into the cache.
        default:
            FinishOp();
            break;
    }
}

}  // namespace veredicto
