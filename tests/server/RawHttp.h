#pragma once
// A bare TCP connection to the service, for requests no ordinary client sends: trickled,
// oversized, chunked without end. Waits are bounded by poll, never by sleeping on a reply.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>

namespace veredicto::server::testing {

class RawConnection {
  public:
    explicit RawConnection(int port) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) Close();
    }
    ~RawConnection() { Close(); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    // False once the service has closed its side (or reset it).
    bool Send(std::string_view data) {
        while (fd_ >= 0 && !data.empty()) {
            const ssize_t n = send(fd_, data.data(), data.size(), MSG_NOSIGNAL);
            if (n <= 0) return false;
            data.remove_prefix(static_cast<size_t>(n));
        }
        return fd_ >= 0;
    }

    // The HTTP status of the next reply, or 0 when the connection closed or nothing whole came
    // within `wait`.
    int ReadStatus(std::chrono::milliseconds wait = std::chrono::seconds(5)) {
        const auto until = std::chrono::steady_clock::now() + wait;
        for (;;) {
            const size_t head = buffer_.find("\r\n\r\n");
            if (head != std::string::npos) {
                const int status = std::atoi(buffer_.c_str() + 9);
                size_t length = 0;
                for (const char* name : {"Content-Length:", "content-length:"})
                    if (size_t at = buffer_.find(name); at != std::string::npos && at < head)
                        length = std::strtoul(buffer_.c_str() + at + 15, nullptr, 10);
                if (buffer_.size() >= head + 4 + length) {
                    buffer_.erase(0, head + 4 + length);
                    return status;
                }
            }
            if (!Fill(until)) return 0;
        }
    }

    // True when the service closes the connection within `wait` (whatever it sent first).
    bool ClosedByService(std::chrono::milliseconds wait) {
        const auto until = std::chrono::steady_clock::now() + wait;
        while (Fill(until)) {
        }
        return closed_;
    }

    bool Open() const { return fd_ >= 0; }

  private:
    bool Fill(std::chrono::steady_clock::time_point until) {
        if (fd_ < 0 || closed_) return false;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
        char chunk[4096];
        const ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
        if (n <= 0) {
            closed_ = true;
            return false;
        }
        buffer_.append(chunk, static_cast<size_t>(n));
        return true;
    }
    void Close() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }

    int fd_ = -1;
    bool closed_ = false;
    std::string buffer_;
};

}  // namespace veredicto::server::testing
