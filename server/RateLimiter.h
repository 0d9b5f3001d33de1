#pragma once
// Counts attempts per key (a device id, an e-mail, an address) in fixed windows of time and
// refuses those over the limit. Time comes from the caller, so tests drive it.

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace veredicto::server {

class RateLimiter {
  public:
    RateLimiter(int limit, int64_t windowSeconds) : limit_(limit), window_(windowSeconds) {}

    // Counts one attempt; false when the key has used up its window. A limit of 0 or less
    // switches the limiter off.
    bool Allow(const std::string& key, int64_t now);

  private:
    struct Window {
        int64_t start = 0;
        int count = 0;
    };

    int limit_;
    int64_t window_;
    std::mutex mutex_;
    std::unordered_map<std::string, Window> windows_;
};

}  // namespace veredicto::server
