#include "server/RateLimiter.h"

namespace veredicto::server {

namespace {
// Past this many keys, expired windows are swept so the map stays small under a flood of ids.
constexpr size_t kSweepAbove = 10000;
}  // namespace

bool RateLimiter::Allow(const std::string& key, int64_t now) {
    if (limit_ <= 0) return true;
    std::lock_guard lock(mutex_);
    if (windows_.size() > kSweepAbove) {
        for (auto it = windows_.begin(); it != windows_.end();)
            it = now - it->second.start >= window_ ? windows_.erase(it) : std::next(it);
    }
    Window& w = windows_[key];
    if (now - w.start >= window_ || now < w.start) w = Window{now, 0};
    if (w.count >= limit_) return false;
    ++w.count;
    return true;
}

}  // namespace veredicto::server
