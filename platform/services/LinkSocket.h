#pragma once
// Hands links to a running game: the game listens on a local socket in its data folder, that only
// its own user may open, and a second start with a link sends the link there and exits. One link
// per connection, bounded in length and in the time it may take to arrive; the listener hands
// each to the main thread, where it gets the same checks as a link on the command line.

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/engine/MainThreadQueue.h"

namespace veredicto {

class LinkSocket {
  public:
    static constexpr const char* kFileName = "links.sock";
    static constexpr size_t kMaxLinkLength = 2048;
    static constexpr int kReadTimeoutMs = 2000;

    // Listens at path unless another instance already does; onLink runs on the queue's thread.
    LinkSocket(std::filesystem::path path, std::function<void(const std::string&)> onLink,
               MainThreadQueue& queue = MainThreadQueue::Main());
    ~LinkSocket();
    LinkSocket(const LinkSocket&) = delete;
    LinkSocket& operator=(const LinkSocket&) = delete;

    bool listening() const { return listenFd_ >= 0; }
    const std::string& error() const { return error_; }

    // Sends one link to the instance listening at path; false (and why) when none takes it.
    static bool Send(const std::filesystem::path& path, std::string_view link, std::string* error = nullptr);

    // What one connection carried, as a link: one line, trailing newline optional; none when it
    // is empty, too long or holds more than one line.
    static std::optional<std::string> ReadOne(std::string_view received);

  private:
    void Serve();
    void Handle(int fd);

    std::filesystem::path path_;
    std::function<void(const std::string&)> onLink_;
    MainThreadQueue& queue_;
    int listenFd_ = -1;
    int stopPipe_[2] = {-1, -1};
    std::string error_;
    std::thread thread_;
    std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace veredicto
