#pragma once
// argon2id costs tens of milliseconds and about 64 MB of memory per hash, so hashes run on a
// few threads of their own (about one per core) and the rest wait in line: a burst of sign-ups
// costs time, not memory, and never holds a request thread.
//
//   std::string hash = co_await core.hasher.Hash(password, strength);
//   bool ok = co_await core.hasher.Verify(hash, password);

#include "server/Secrets.h"
#include "server/Task.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

namespace veredicto::server {

class PasswordHasher {
  public:
    // 0 or less: one thread per core.
    explicit PasswordHasher(int threads);
    ~PasswordHasher();
    PasswordHasher(const PasswordHasher&) = delete;
    PasswordHasher& operator=(const PasswordHasher&) = delete;

    class Job {
      public:
        virtual void Execute() = 0;

      protected:
        ~Job() = default;
    };

    template <class F>
    class Awaiter final : public Job {
      public:
        using Result = std::invoke_result_t<F&>;
        Awaiter(PasswordHasher& owner, F fn) : owner_(owner), fn_(std::move(fn)) {}
        bool await_ready() noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiting) {
            waiting_ = waiting;
            owner_.Enqueue(this);
        }
        Result await_resume() {
            if (error_) std::rethrow_exception(error_);
            return std::move(*result_);
        }
        void Execute() override {
            try {
                result_.emplace(fn_());
            } catch (...) {
                error_ = std::current_exception();
            }
            ResumeOn(owner_.resumer_, waiting_);
        }

      private:
        PasswordHasher& owner_;
        F fn_;
        std::optional<Result> result_;
        std::exception_ptr error_;
        std::coroutine_handle<> waiting_;
    };

    // Runs fn on a hashing thread; the awaiting coroutine carries on with its result.
    template <class F>
    Awaiter<F> Run(F fn) {
        return Awaiter<F>(*this, std::move(fn));
    }
    auto Hash(std::string password, Secrets::Strength strength) {
        return Run(
            [password = std::move(password), strength] { return Secrets::HashPassword(password, strength); });
    }
    auto Verify(std::string hash, std::string password) {
        return Run([hash = std::move(hash), password = std::move(password)] {
            return Secrets::VerifyPassword(hash, password);
        });
    }

    void SetResumer(Resumer resumer) { resumer_ = std::move(resumer); }

    int Threads() const { return static_cast<int>(threads_.size()); }
    // The most jobs that ever ran at the same moment.
    int MostAtOnce() const { return mostAtOnce_; }
    uint64_t Started() const { return started_; }

  private:
    void Enqueue(Job* job);
    void Loop();

    Resumer resumer_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job*> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
    int running_ = 0;
    std::atomic<int> mostAtOnce_{0};
    std::atomic<uint64_t> started_{0};
};

}  // namespace veredicto::server
