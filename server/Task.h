#pragma once
// Operations that wait for something another thread does (a durable commit, a password hash)
// are coroutines: a handler co_awaits the writer and carries on when it answers, so no request
// thread sits blocked in the meantime.
//
//   Task<T>          a coroutine that starts when awaited and hands back T (or its exception)
//   Spawn            starts a task without waiting; a callback receives its end
//   RunToCompletion  blocks the calling thread until a task ends: for threads that serve no
//                    requests (the scheduler, tests, fuzz targets)
//   Resumer          where a coroutine carries on once the other thread is done with it
//
// On this compiler keep each co_await in a plain statement (`T v = co_await x;`, `co_await x;`),
// never inside a braced initialiser or a larger expression.

#include <condition_variable>
#include <coroutine>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace veredicto::server {

// Hands a suspended coroutine to the threads that should run the rest of it. Empty: it carries
// on at once, on the thread that finished the wait.
using Resumer = std::function<void(std::coroutine_handle<>)>;

inline void ResumeOn(const Resumer& resumer, std::coroutine_handle<> handle) {
    if (resumer)
        resumer(handle);
    else
        handle.resume();
}

// Set on the threads that serve requests, so a blocking wait there is caught as a mistake.
inline bool& ServingThread() {
    thread_local bool serving = false;
    return serving;
}

// The event loop a serving thread runs (-1 on any other thread). A coroutine that waits for
// another thread is handed back to the loop it waited on, which is its connection's: its reply
// is then written at once rather than handed over once more.
inline int& ServingLoop() {
    thread_local int loop = -1;
    return loop;
}

template <class T = void>
class [[nodiscard]] Task;

namespace detail {

struct PromiseBase {
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> self) noexcept {
            auto next = self.promise().continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }
};

template <class T>
struct Promise : PromiseBase {
    std::optional<T> value;
    Task<T> get_return_object() noexcept;
    void return_value(T v) { value.emplace(std::move(v)); }
};

template <>
struct Promise<void> : PromiseBase {
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
  public:
    using promise_type = detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (handle_) handle_.destroy();
    }

    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> caller) noexcept {
        handle_.promise().continuation = caller;
        return handle_;
    }
    T await_resume() {
        auto& promise = handle_.promise();
        if (promise.error) std::rethrow_exception(promise.error);
        if constexpr (!std::is_void_v<T>) return std::move(*promise.value);
    }

  private:
    friend struct detail::Promise<T>;
    explicit Task(Handle handle) noexcept : handle_(handle) {}
    Handle handle_;
};

namespace detail {

template <class T>
Task<T> Promise<T>::get_return_object() noexcept {
    return Task<T>(Task<T>::Handle::from_promise(*this));
}
inline Task<void> Promise<void>::get_return_object() noexcept {
    return Task<void>(Task<void>::Handle::from_promise(*this));
}

// A coroutine nobody waits for: it runs until its first wait at once and frees itself at the end.
struct Detached {
    struct promise_type {
        Detached get_return_object() noexcept { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
};

template <class T, class Done>
Detached SpawnTask(Task<T> task, Done done) {
    std::exception_ptr error;
    if constexpr (std::is_void_v<T>) {
        try {
            co_await task;
        } catch (...) {
            error = std::current_exception();
        }
        done(error);
    } else {
        std::optional<T> value;
        try {
            T result = co_await task;
            value.emplace(std::move(result));
        } catch (...) {
            error = std::current_exception();
        }
        done(error, std::move(value));
    }
}

}  // namespace detail

// Runs the task up to its first wait on this thread; `done` is called where it ends, with
// (std::exception_ptr) for Task<void> and (std::exception_ptr, std::optional<T>) otherwise.
template <class T, class Done>
void Spawn(Task<T> task, Done done) {
    detail::SpawnTask(std::move(task), std::move(done));
}

template <class T>
T RunToCompletion(Task<T> task) {
    // On a request thread the wait could hold the very thread the task needs to finish.
    if (ServingThread()) throw std::logic_error("a request thread must co_await the task, not wait for it");
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::exception_ptr error;
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    if constexpr (std::is_void_v<T>) {
        Spawn(std::move(task), [&](std::exception_ptr e) {
            std::lock_guard lock(mutex);
            error = e;
            done = true;
            finished.notify_one();
        });
    } else {
        Spawn(std::move(task), [&](std::exception_ptr e, std::optional<T> v) {
            std::lock_guard lock(mutex);
            error = e;
            value = std::move(v);
            done = true;
            finished.notify_one();
        });
    }
    std::unique_lock lock(mutex);
    finished.wait(lock, [&] { return done; });
    if (error) std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>) return std::move(*value);
}

}  // namespace veredicto::server
