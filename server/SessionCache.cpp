/*
 * Maps token hashes to sessions under one mutex. A caller takes the generation before its database
 * read and hands it to Put, which drops the session if Invalidate has raised the number since.
 */
#include "server/SessionCache.h"

namespace veredicto::server {

std::optional<std::string> SessionCache::Find(const std::string& tokenHash, int64_t now) {
    std::lock_guard lock(mutex_);
    auto it = sessions_.find(tokenHash);
    if (it == sessions_.end()) return std::nullopt;
    // A session ends at its expiry second: with expires 100 it is found at 99 and erased at 100.
    if (it->second.expires <= now) {
        sessions_.erase(it);
        return std::nullopt;
    }
    return it->second.playerId;
}

uint64_t SessionCache::Generation() {
    std::lock_guard lock(mutex_);
    return generation_;
}

void SessionCache::Put(const std::string& tokenHash, Session session, uint64_t generation) {
    std::lock_guard lock(mutex_);
    if (generation != generation_) return;
    if (sessions_.size() >= kMaxEntries) sessions_.clear();
    sessions_[tokenHash] = std::move(session);
}

void SessionCache::Invalidate() {
    std::lock_guard lock(mutex_);
    ++generation_;
    sessions_.clear();
}

}  // namespace veredicto::server
