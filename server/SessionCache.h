#pragma once
// Valid sessions seen recently, so that a request's ticket is checked without a database read.
// Every revocation empties it once the revoking transaction is committed; a lookup that raced
// with a revocation is not stored (the generation changed meanwhile).

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace veredicto::server {

class SessionCache {
  public:
    struct Session {
        std::string playerId;
        int64_t expires = 0;
    };

    std::optional<std::string> Find(const std::string& tokenHash, int64_t now);
    uint64_t Generation();
    // Stores a session read from the database at `generation`, unless a revocation came since.
    void Put(const std::string& tokenHash, Session session, uint64_t generation);
    // After a committed revocation.
    void Invalidate();

  private:
    // A bound on memory: past it the cache starts over.
    static constexpr size_t kMaxEntries = 100000;

    std::mutex mutex_;
    uint64_t generation_ = 0;
    std::unordered_map<std::string, Session> sessions_;
};

}  // namespace veredicto::server
