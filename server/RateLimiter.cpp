#include "server/RateLimiter.h"

namespace veredicto::server {

namespace {
// Each check opens at most one window, so dropping two keeps up with any flood.
constexpr int kDropsPerCheck = 2;
}  // namespace

void RateLimiter::DropExpired(int64_t now) {
    for (int i = 0; i < kDropsPerCheck && !opened_.empty(); ++i) {
        const auto& [start, key] = opened_.front();
        if (now - start < window_ && now >= start) return;
        // The key may have opened a newer window since; only its own expired entry goes.
        if (auto it = windows_.find(key); it != windows_.end() && it->second.start == start)
            windows_.erase(it);
        opened_.pop_front();
    }
}

bool RateLimiter::Allow(const std::string& key, int64_t now) {
    if (limit_ <= 0) return true;
    std::lock_guard lock(mutex_);
    DropExpired(now);
    auto [it, added] = windows_.try_emplace(key);
    Window& w = it->second;
    if (added || now - w.start >= window_ || now < w.start) {
        w = Window{now, 0};
        opened_.emplace_back(now, key);
    }
    if (w.count >= limit_) return false;
    ++w.count;
    return true;
}

void RateLimiter::Refund(const std::string& key, int64_t now) {
    if (limit_ <= 0) return;
    std::lock_guard lock(mutex_);
    auto it = windows_.find(key);
    if (it != windows_.end() && it->second.count > 0 && now - it->second.start < window_) --it->second.count;
}

size_t RateLimiter::Keys() const {
    std::lock_guard lock(mutex_);
    return windows_.size();
}

}  // namespace veredicto::server
