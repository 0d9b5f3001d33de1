#pragma once
// Web requests on libcurl: one worker thread drives every transfer through a multi handle, so a
// slow host holds up nobody else. Completions are posted to the main-thread queue. Every
// transfer has connect and total time-outs, no signals, http and https only (redirects too),
// and a cap on the answer's size.

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/engine/MainThreadQueue.h"
#include "platform/services/WebRequests.h"

namespace veredicto {

class CurlWebRequests final : public WebRequests {
  public:
    struct Options {
        double connectTimeout = 10;
        double totalTimeout = 30;
        size_t maxBodyBytes = size_t{32} << 20;
    };

    // Call once at start, before any thread exists; the constructor calls it too, for tests.
    static void GlobalInit();

    explicit CurlWebRequests(MainThreadQueue& queue = MainThreadQueue::Main());
    CurlWebRequests(MainThreadQueue& queue, Options options);
    ~CurlWebRequests() override;
    CurlWebRequests(const CurlWebRequests&) = delete;
    CurlWebRequests& operator=(const CurlWebRequests&) = delete;

    // Any thread. After Shutdown the request is dropped without completion.
    void Send(WebRequest request, Completion done) override;
    void Shutdown() override;

  private:
    struct Transfer;

    void Run();
    void Start(std::unique_ptr<Transfer> transfer);
    void Finish(Transfer& transfer, int code);

    MainThreadQueue& queue_;
    Options options_;
    void* multi_ = nullptr;  // CURLM
    std::mutex mutex_;
    std::vector<std::unique_ptr<Transfer>> incoming_;
    std::vector<std::unique_ptr<Transfer>> running_;  // worker thread only
    // Shared with the posted completions: one still waiting in the queue at Shutdown must not run.
    std::shared_ptr<std::atomic<bool>> stopping_ = std::make_shared<std::atomic<bool>>(false);
    std::thread worker_;
};

}  // namespace veredicto
