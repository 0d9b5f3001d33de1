/*
 * Polls the back-end for push messages and raises each as an event, and answers token and
 * dependency requests through the main-thread queue. Callbacks hold only a weak reference to
 * `life_`, which expires with the service. A late one therefore does nothing.
 */
#include "platform/backend/PushService.h"

#include "platform/services/Log.h"

namespace veredicto {

PushService::PushService(BackendClient& client, std::string deviceToken, MainThreadQueue& queue)
    : client_(client), token_(std::move(deviceToken)), queue_(queue) {}

void PushService::GetTokenAsync(std::function<void(const std::string&)> done) {
    queue_.Post([life = std::weak_ptr<char>(life_), token = token_, done = std::move(done)] {
        if (life.lock() && done) done(token);
    });
}

void PushService::CheckDependenciesAsync(std::function<void(int)> done) {
    queue_.Post([life = std::weak_ptr<char>(life_), done = std::move(done)] {
        if (life.lock() && done) done(0);
    });
}

void PushService::Tick(double realSeconds) {
    // The next poll is timed from the start of this one: started at 100.0, the next is due at
    // 120.0, or later if the reply is still outstanding.
    if (polling_ || !focused_ || !client_.IsLoggedIn() || realSeconds < nextPoll_) return;
    polling_ = true;
    nextPoll_ = realSeconds + kPollSeconds;
    std::weak_ptr<char> life = life_;
    client_.GetPushMessages(
        [this, life](const std::vector<PushMessage>& messages) {
            // Must come before any use of `this`, which may already be destroyed.
            if (!life.lock()) return;
            polling_ = false;
            for (const auto& m : messages) MessageReceived.Raise(m);
        },
        [this, life](const BackendError& error) {
            if (!life.lock()) return;
            polling_ = false;
            Log::Warning("push messages not polled: " + error.message);
        });
}

}  // namespace veredicto
