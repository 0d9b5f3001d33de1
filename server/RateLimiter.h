#pragma once
// Counts attempts per key (a device id, an e-mail, an address) in fixed windows of time and
// refuses those over the limit. Time comes from the caller, so tests drive it.
//
// Windows are also kept in the order they opened, so each check drops at most a couple of the
// oldest expired keys: the map stays small under a flood of new ids, and no check walks it.

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace veredicto::server {

class RateLimiter {
  public:
    RateLimiter(int limit, int64_t windowSeconds) : limit_(limit), window_(windowSeconds) {}

    // Counts one attempt; false (and not counted) when the key has used up its window. A limit
    // of 0 or less switches the limiter off.
    bool Allow(const std::string& key, int64_t now);
    // Gives back an attempt Allow counted, when another check refused the same request.
    void Refund(const std::string& key, int64_t now);

    size_t Keys() const;

  private:
    struct Window {
        int64_t start = 0;
        int count = 0;
    };
    void DropExpired(int64_t now);

    int limit_;
    int64_t window_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Window> windows_;
    std::deque<std::pair<int64_t, std::string>> opened_;  // window start and key, oldest first
};

}  // namespace veredicto::server
