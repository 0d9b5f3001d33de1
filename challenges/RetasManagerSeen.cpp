// The two seen lists: the results the player opened and the rematch periods whose instruction
// card the player opened, kept in the store, cleaned as challenges change state; and the "new"
// badges they answer.

#include <algorithm>
#include <charconv>

#include "challenges/RetasManager.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Services.h"

namespace veredicto {

namespace {

// Empty pieces are kept: "a,,b" gives "a", "" and "b", and an empty text gives one empty piece.
// The result therefore has at least one element, which RematchOpened relies on when it reads the
// first.
std::vector<std::string> SplitAt(const std::string& text, char sep) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(sep, start);
        pieces.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return pieces;
}

// Nothing is escaped, so the pieces must not contain commas themselves if ParseSeenRetas is to
// read the same list back.
std::string Join(const std::vector<std::string>& pieces) {
    std::string out;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) out += ',';
        out += pieces[i];
    }
    return out;
}

// The whole text must be a number: "12" gives 12, while "", "12x" and a value too large for 64
// bits give nullopt.
std::optional<int64_t> ReadStamp(const std::string& text) {
    int64_t value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (begin == end || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Without a store the write is silently skipped and the lists live in memory only.
void Store(const char* key, const std::string& value) {
    if (KeyValueStore* store = Services::TryGet<KeyValueStore>()) {
        store->SetString(key, value);
        store->Flush();
    }
}

std::string Stored(const char* key) {
    const KeyValueStore* store = Services::TryGet<KeyValueStore>();
    return store != nullptr ? store->GetString(key, "") : std::string();
}

}  // namespace

// Reads id and stamp from one piece: "g1-5" gives ID "g1" and stamp "5". A piece without a dash
// leaves the stamp empty, so it matches no period and PruneSeenRematches removes it.
RetasManager::RematchOpened::RematchOpened(const std::string& text) {
    if (text.empty()) return;
    const std::vector<std::string> pieces = SplitAt(text, '-');
    ID = pieces[0];
    if (pieces.size() > 1) CreationStamp = pieces[1];
}

// Empty pieces are dropped, so doubled or trailing commas in the stored text do not become ids.
std::vector<std::string> RetasManager::ParseSeenRetas(const std::string& text) {
    std::vector<std::string> list;
    if (text.empty()) return list;
    for (std::string& piece : SplitAt(text, ','))
        if (!piece.empty()) list.push_back(std::move(piece));
    return list;
}

std::vector<RetasManager::RematchOpened> RetasManager::ParseSeenRematches(const std::string& text) {
    std::vector<RematchOpened> list;
    for (const std::string& piece : ParseSeenRetas(text)) list.emplace_back(piece);
    return list;
}

void RetasManager::LoadSeenRetas() {
    RetasResultsOpened = ParseSeenRetas(Stored(kResultsOpenedKey));
}

void RetasManager::LoadSeenRematches() {
    RetasRematchOpened = ParseSeenRematches(Stored(kRematchOpenedKey));
}

void RetasManager::SaveSeenRetas() {
    Store(kResultsOpenedKey, Join(RetasResultsOpened));
}

void RetasManager::SaveSeenRematches() {
    std::vector<std::string> texts;
    texts.reserve(RetasRematchOpened.size());
    for (const RematchOpened& r : RetasRematchOpened) texts.push_back(r.ToString());
    Store(kRematchOpenedKey, Join(texts));
}

// --- Results ---

void RetasManager::MarkRetaIDAsSeen(const std::string& id) {
    // An id already listed returns before the save, so opening the same results again costs no
    // write and adds no duplicate.
    if (std::find(RetasResultsOpened.begin(), RetasResultsOpened.end(), id) != RetasResultsOpened.end()) return;
    RetasResultsOpened.push_back(id);
    SaveSeenRetas();
}

// With skipSave the change stays in memory; a caller that removes several ids saves once at the
// end.
void RetasManager::RemoveRetaIDFromSeen(const std::string& id, bool skipSave) {
    const auto it = std::find(RetasResultsOpened.begin(), RetasResultsOpened.end(), id);
    if (it == RetasResultsOpened.end()) return;
    RetasResultsOpened.erase(it);
    if (!skipSave) SaveSeenRetas();
}

// A challenge open for play has no final results yet, so an old mark is taken away and the next
// results count as new. The list is saved once, after the loop.
void RetasManager::VerifyActiveRetasNotOnResultsSeenList() {
    if (CachedRetas)
        for (const auto& reta : *CachedRetas)
            if (reta->GetEstadoReta() == EstadoReta::ParticipacionAbierta) RemoveRetaIDFromSeen(reta->id, true);
    SaveSeenRetas();
}

void RetasManager::PruneSeenRetas() {
    if (RetasResultsOpened.empty()) return;
    // An empty cache is read as having no challenges and wipes the whole list, so this must run
    // after a load has filled the cache, not before.
    if (!CachedRetas || CachedRetas->empty()) {
        RetasResultsOpened.clear();
        SaveSeenRetas();
        return;
    }
    bool removed = false;
    // Walking from the end means an erase shifts only entries that were already checked.
    for (size_t i = RetasResultsOpened.size(); i-- > 0;) {
        if (GetRetaForLinkCode(RetasResultsOpened[i]) != nullptr) continue;
        RetasResultsOpened.erase(RetasResultsOpened.begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
    }
    if (removed) SaveSeenRetas();
}

// Counts only challenges with a configuration whose state is exactly ParticipacionCerrada, and
// stops at the first whose id is not in the list.
bool RetasManager::AreThereRetaResultsNotSeen() {
    if (!CachedRetas) return false;
    for (const auto& reta : *CachedRetas) {
        if (!reta->configuration || reta->GetEstadoReta() != EstadoReta::ParticipacionCerrada) continue;
        if (std::find(RetasResultsOpened.begin(), RetasResultsOpened.end(), reta->id) == RetasResultsOpened.end())
            return true;
    }
    return false;
}

// Looks at the list alone, not at the state: an id that was never opened, even of an open
// challenge, gives true.
bool RetasManager::HasRetaResultNotBeenSeen(const std::string& ID) const {
    if (RetasResultsOpened.empty()) return true;
    return std::find(RetasResultsOpened.begin(), RetasResultsOpened.end(), ID) == RetasResultsOpened.end();
}

// --- Rematches ---

void RetasManager::MarkRematchIDAsSeen(const Reta& reta) {
    // The epoch is part of the record, so each period is marked separately: having opened "g1" at
    // epoch 5 does not mark its rematch at epoch 6.
    const RematchOpened record(reta.id, std::to_string(reta.epochGrupo));
    if (std::find(RetasRematchOpened.begin(), RetasRematchOpened.end(), record) != RetasRematchOpened.end()) return;
    RetasRematchOpened.push_back(record);
    SaveSeenRematches();
}

// Removes the records of this challenge for all periods, whatever their stamp. Nothing is written
// when there were none.
void RetasManager::RemoveRetaFromSeen(const Reta& reta, bool skipSave) {
    const auto same = [&reta](const RematchOpened& r) { return r.ID == reta.id; };
    if (std::none_of(RetasRematchOpened.begin(), RetasRematchOpened.end(), same)) return;
    std::erase_if(RetasRematchOpened, same);
    if (!skipSave) SaveSeenRematches();
}

// The mirror of the results check: once a challenge is no longer open, its opened-card records
// have no use, and they are removed in memory before a single save.
void RetasManager::VerifyClosedRetasNotOnRematchSeenList() {
    if (CachedRetas)
        for (const auto& reta : *CachedRetas)
            if (reta->GetEstadoReta() != EstadoReta::ParticipacionAbierta) RemoveRetaFromSeen(*reta, true);
    SaveSeenRematches();
}

void RetasManager::PruneSeenRematches() {
    if (RetasRematchOpened.empty()) return;
    if (!CachedRetas || CachedRetas->empty()) {
        RetasRematchOpened.clear();
        SaveSeenRematches();
        return;
    }
    bool removed = false;
    for (size_t i = RetasRematchOpened.size(); i-- > 0;) {
        const RematchOpened& record = RetasRematchOpened[i];
        const std::optional<int64_t> stamp = ReadStamp(record.CreationStamp);
        // A record stays only if a cached challenge has both its id and its epoch. With "g1-5"
        // stored and g1 now at epoch 6, the record goes; an unreadable stamp goes too.
        const bool kept = stamp && std::any_of(CachedRetas->begin(), CachedRetas->end(), [&](const auto& reta) {
                              return reta->id == record.ID && reta->epochGrupo == *stamp;
                          });
        if (kept) continue;
        RetasRematchOpened.erase(RetasRematchOpened.begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
    }
    if (removed) SaveSeenRematches();
}

bool RetasManager::AreThereRetaRematchNotSeen() {
    if (!CachedRetas) return false;
    for (const auto& reta : *CachedRetas) {
        // An open challenge without victoriasTotales is not reported as a rematch;
        // HasRetaRematchNotBeenSeen applies the same condition, so the general badge and the one
        // for a single challenge agree.
        if (!reta->configuration || !reta->victoriasTotales) continue;
        if (reta->GetEstadoReta() != EstadoReta::ParticipacionAbierta) continue;
        const RematchOpened record(reta->id, std::to_string(reta->epochGrupo));
        if (std::find(RetasRematchOpened.begin(), RetasRematchOpened.end(), record) == RetasRematchOpened.end())
            return true;
    }
    return false;
}

bool RetasManager::HasRetaRematchNotBeenSeen(Reta& reta) const {
    if (!reta.configuration || !reta.victoriasTotales) return false;
    if (reta.GetEstadoReta() != EstadoReta::ParticipacionAbierta) return false;
    if (RetasRematchOpened.empty()) return true;
    // The stamp is compared as a number, and one that cannot be read never counts as seen. A
    // record from an earlier period does not match either, so the badge returns with each rematch.
    return std::none_of(RetasRematchOpened.begin(), RetasRematchOpened.end(), [&reta](const RematchOpened& r) {
        const std::optional<int64_t> stamp = ReadStamp(r.CreationStamp);
        return r.ID == reta.id && stamp && *stamp == reta.epochGrupo;
    });
}

}  // namespace veredicto
