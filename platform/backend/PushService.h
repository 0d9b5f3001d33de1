#pragma once
// Push messages on the desktop: there is no system push channel, so the service polls the
// back-end's queue for the signed-in player every 20 seconds while the window has focus, and
// raises each message on the main thread. The device's token is fixed for the installation.

#include <functional>
#include <string>

#include "platform/backend/BackendClient.h"
#include "platform/backend/PushMessage.h"
#include "platform/engine/Event.h"
#include "platform/engine/MainThreadQueue.h"

namespace veredicto {

class PushService {
  public:
    static constexpr double kPollSeconds = 20.0;

    PushService(BackendClient& client, std::string deviceToken, MainThreadQueue& queue = MainThreadQueue::Main());
    PushService(const PushService&) = delete;
    PushService& operator=(const PushService&) = delete;

    Event<const std::string&> TokenReceived;
    Event<const PushMessage&> MessageReceived;

    // The token, delivered on the main thread with the next drain.
    void GetTokenAsync(std::function<void(const std::string& token)> done);
    // The platform's dependency check; 0 means all is available. Ends on the main thread.
    void CheckDependenciesAsync(std::function<void(int result)> done);

    void SetFocused(bool focused) { focused_ = focused; }
    // Called every frame with the real time: polls when a poll is due, the player is signed in,
    // the window has focus and no poll is in flight.
    void Tick(double realSeconds);

  private:
    BackendClient& client_;
    std::string token_;
    MainThreadQueue& queue_;
    bool focused_ = true;
    bool polling_ = false;
    double nextPoll_ = 0.0;
    std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace veredicto
