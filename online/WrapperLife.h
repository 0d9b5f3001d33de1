#pragma once
// What every back-end wrapper shares: the client to call, and a token that dies with the
// wrapper, so a reply arriving after its wrapper is gone is dropped instead of run.

#include <functional>
#include <memory>
#include <utility>

#include "platform/backend/BackendClient.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/services/Services.h"

namespace veredicto {

class WrapperLife {
  public:
    WrapperLife() = default;
    // A copied wrapper is another wrapper: its replies are its own.
    WrapperLife(const WrapperLife&) : token_(std::make_shared<char>()) {}
    WrapperLife& operator=(const WrapperLife&) { return *this; }

    // Wraps a reply handler so it runs only while the wrapper lives.
    template <class... Args, class F>
    std::function<void(Args...)> Guard(F fn) const {
        return [life = std::weak_ptr<char>(token_), fn = std::move(fn)](Args... args) {
            if (life.lock()) fn(args...);
        };
    }

    // The installed client, or none (tests without a back-end, a failed start-up).
    static BackendClient* Client() { return Services::TryGet<BackendClient>(); }

    // Without a client every call fails as a lost connection would, on the next drain.
    static void Unreachable(const BackendClient::Failed& failed) {
        MainThreadQueue::Main().Post([failed] {
            if (failed) failed(BackendError{BackendError::kConnectionError, "No back-end client", {}});
        });
    }

  private:
    std::shared_ptr<char> token_ = std::make_shared<char>();
};

}  // namespace veredicto
