/*
 * Carries links from a second start of the game to the running one over a local stream socket.
 * Send writes one line and closes. On the other side the constructor binds the path and starts a
 * thread in Serve, which passes each accepted connection to Handle; that checks the peer, collects
 * the bytes, validates them with ReadOne and posts the link to the queue. The destructor stops the
 * thread through a pipe and must join it before the descriptors are closed.
 */
#include "platform/services/LinkSocket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/services/Log.h"

namespace veredicto {

namespace {

// sun_path is a fixed array, so the text must be shorter than it to leave room for the terminating
// zero.
bool MakeAddress(const std::filesystem::path& path, sockaddr_un& addr, std::string* error) {
    const std::string text = path.string();
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    if (text.empty() || text.size() >= sizeof addr.sun_path) {
        if (error) *error = "link socket path too long: " + text;
        return false;
    }
    std::memcpy(addr.sun_path, text.c_str(), text.size() + 1);
    return true;
}

void CloseFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

// Strips one "\n" and then one "\r", so "a\r\n" gives "a". The length is checked after that, so a
// link of exactly kMaxLinkLength still passes with its line ending.
std::optional<std::string> LinkSocket::ReadOne(std::string_view received) {
    if (!received.empty() && received.back() == '\n') received.remove_suffix(1);
    if (!received.empty() && received.back() == '\r') received.remove_suffix(1);
    if (received.empty() || received.size() > kMaxLinkLength) return std::nullopt;
    if (received.find('\n') != std::string_view::npos || received.find('\0') != std::string_view::npos)
        return std::nullopt;
    return std::string(received);
}

bool LinkSocket::Send(const std::filesystem::path& path, std::string_view link, std::string* error) {
    if (link.empty() || link.size() > kMaxLinkLength) {
        if (error) *error = "link empty or too long";
        return false;
    }
    sockaddr_un addr{};
    if (!MakeAddress(path, addr, error)) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
        if (error) *error = std::strerror(errno);
        ::close(fd);
        return false;
    }
    std::string line(link);
    line += '\n';
    size_t sent = 0;
    // A stream send may take only part of the line; sent marks where the next round goes on.
    while (sent < line.size()) {
        // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that would
        // end the process.
        const ssize_t n = ::send(fd, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            if (errno == EINTR) continue;
            if (error) *error = std::strerror(errno);
            ::close(fd);
            return false;
        }
        sent += static_cast<size_t>(n);
    }
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
    return true;
}

// On any failure error_ is set and listenFd_ stays -1, which listening() and the destructor go by.
LinkSocket::LinkSocket(std::filesystem::path path, std::function<void(const std::string&)> onLink,
                       MainThreadQueue& queue)
    : path_(std::move(path)), onLink_(std::move(onLink)), queue_(queue) {
    sockaddr_un addr{};
    if (!MakeAddress(path_, addr, &error_)) return;
    std::error_code ec;
    // symlink_status looks at the entry itself, so a dangling symbolic link also counts as
    // existing.
    if (std::filesystem::exists(std::filesystem::symlink_status(path_, ec))) {
        // Another game on this data folder listens already; a leftover of a crash does not.
        const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Only a live listener accepts the connection. The probe sends nothing, and Handle in the
        // other instance returns quietly on an empty message.
        const bool alive = probe >= 0 && ::connect(probe, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
        if (probe >= 0) ::close(probe);
        if (alive) {
            error_ = "another instance listens at " + path_.string();
            return;
        }
        // bind fails on a path that already exists, so the leftover has to go first.
        std::filesystem::remove(path_, ec);
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error_ = std::strerror(errno);
        return;
    }
    // Owner-only from the first moment: no other user may hand the game a link.
    const mode_t old = ::umask(0077);
    const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
    ::umask(old);
    if (bound != 0 || ::chmod(path_.c_str(), 0600) != 0 || ::listen(fd, 8) != 0 || ::pipe(stopPipe_) != 0) {
        error_ = std::string("link socket: ") + std::strerror(errno);
        ::close(fd);
        return;
    }
    // Set before the thread starts, because Serve polls listenFd_ and the pipe.
    listenFd_ = fd;
    thread_ = std::thread([this] { Serve(); });
}

// An object that never listened returns at once and so leaves the socket file of another instance
// in place.
LinkSocket::~LinkSocket() {
    if (listenFd_ < 0) return;
    const char stop = 1;
    // Wakes the poll in Serve, which waits without a timeout.
    [[maybe_unused]] const ssize_t n = ::write(stopPipe_[1], &stop, 1);
    if (thread_.joinable()) thread_.join();
    CloseFd(listenFd_);
    CloseFd(stopPipe_[0]);
    CloseFd(stopPipe_[1]);
    std::error_code ec;
    std::filesystem::remove(path_, ec);
}

void LinkSocket::Serve() {
    while (true) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        const int ready = ::poll(fds, 2, -1);
        if (ready < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // Checked before the listening socket, so a stop wins over connections still waiting.
        if (fds[1].revents != 0) return;
        if ((fds[0].revents & POLLIN) == 0) continue;
        const int client = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        Handle(client);
        ::close(client);
    }
}

// Runs on the listener thread, one connection at a time. SO_PEERCRED gives the peer's user as the
// kernel recorded it, not as the peer claims.
void LinkSocket::Handle(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != ::geteuid()) {
        Log::Warning("link socket: a connection of another user was refused");
        return;
    }
    std::string received;
    char buffer[512];
    // The whole link must come within the bound, so a silent peer cannot hold the listener.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kReadTimeoutMs);
    // The 2 leaves room for "\r\n". With a limit of 2048 the loop stops once more than 2050 bytes
    // are in, and ReadOne then refuses the message as too long.
    while (received.size() <= kMaxLinkLength + 2) {
        pollfd p{fd, POLLIN, 0};
        // Recomputed from the fixed deadline each round, so sending byte by byte gains no extra
        // time.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) {
            Log::Warning("link socket: a link that did not arrive in time was dropped");
            return;
        }
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR) continue;
        // Zero means the peer has finished writing, as Send does with its shutdown; that ends the
        // message.
        if (n <= 0) break;
        received.append(buffer, static_cast<size_t>(n));
    }
    if (received.empty()) return;  // a probe of whether the game runs
    std::optional<std::string> link = ReadOne(received);
    if (!link) {
        Log::Warning("link socket: a message that is not one link was dropped");
        return;
    }
    // The task may run after this object is gone. The weak pointer expires with life_, so it is
    // tested before onLink_ is reached through this.
    std::weak_ptr<char> life = life_;
    queue_.Post([this, life, text = std::move(*link)] {
        if (!life.expired() && onLink_) onLink_(text);
    });
}

}  // namespace veredicto
