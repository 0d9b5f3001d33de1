#pragma once
// Web requests for tests: requests are recorded and answered by the test, whose answer runs the
// completion at once, as the main thread's drain would.

#include <stdexcept>
#include <vector>

#include "platform/services/WebRequests.h"

namespace veredicto {

class FakeWebRequests final : public WebRequests {
  public:
    struct Pending {
        WebRequest request;
        Completion done;
    };

    void Send(WebRequest request, Completion done) override {
        if (!shutDown_) pending_.push_back({std::move(request), std::move(done)});
    }
    void Shutdown() override {
        shutDown_ = true;
        pending_.clear();
    }

    const std::vector<Pending>& PendingRequests() const { return pending_; }

    // Answers the index-th pending request (oldest first) and forgets it.
    void Respond(size_t index, WebResponse response) {
        if (index >= pending_.size()) throw std::out_of_range("no such pending request");
        Pending answered = std::move(pending_[index]);
        pending_.erase(pending_.begin() + static_cast<long>(index));
        if (answered.done) answered.done(response);
    }
    static WebResponse Success(std::string text, int32_t status = 200) {
        WebResponse response;
        response.result = WebResult::Success;
        response.status = status;
        response.body.assign(text.begin(), text.end());
        return response;
    }
    static WebResponse Failure(WebResult result, int32_t status, std::string error) {
        WebResponse response;
        response.result = result;
        response.status = status;
        response.error = std::move(error);
        return response;
    }

  private:
    std::vector<Pending> pending_;
    bool shutDown_ = false;
};

}  // namespace veredicto
