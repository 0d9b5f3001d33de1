#include "server/Service.h"

#include "server/AdminApi.h"
#include "server/ApiError.h"
#include "server/ClientApi.h"
#include "server/Envelope.h"
#include "server/GroupFiles.h"
#include "server/NewsApi.h"
#include "server/ServiceCore.h"
#include "server/TournamentRollover.h"

#include <restinio/all.hpp>

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace veredicto::server {

namespace {

// Each I/O thread runs an event loop of its own, and each connection lives on one loop: a loop
// shared by several threads cost a thread's wake-up for nearly every handler it ran. One listener
// still accepts every connection, so the connection limit stays one exact count: its accepts put
// the connections on the loops in turn (a socket is made for each loop, and an accept slot keeps
// its loop).
//
// Where the sockets of the server being built go: set around its construction only.
std::mutex socketLoopsMutex;
std::vector<restinio::asio_ns::io_context*>* socketLoops = nullptr;
size_t nextSocketLoop = 0;

class LoopSocket : public restinio::asio_ns::ip::tcp::socket {
  public:
    explicit LoopSocket(restinio::asio_ns::io_context& listener)
        : restinio::asio_ns::ip::tcp::socket(Pick(listener)) {}
    LoopSocket(LoopSocket&&) = default;
    LoopSocket& operator=(LoopSocket&&) = default;

  private:
    static restinio::asio_ns::io_context& Pick(restinio::asio_ns::io_context& listener) {
        if (!socketLoops || socketLoops->empty()) return listener;
        return *(*socketLoops)[nextSocketLoop++ % socketLoops->size()];
    }
};

// The connection-count limiter is switched on here; it needs a traits type at namespace scope.
struct Traits : restinio::traits_t<restinio::asio_timer_manager_t, restinio::null_logger_t> {
    static constexpr bool use_connection_count_limiter = true;
    using stream_socket_t = LoopSocket;
};
using HttpServer = restinio::http_server_t<Traits>;
using Request = restinio::request_handle_t;

std::chrono::steady_clock::duration Seconds(double s) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(s));
}

const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 409:
            return "Conflict";
        case 413:
            return "Payload Too Large";
        case 429:
            return "Too Many Requests";
        case 503:
            return "Service Unavailable";
        default:
            return status >= 500 ? "Internal Server Error" : "Error";
    }
}

void Send(const Request& req, int status, const char* contentType, std::string body) {
    try {
        req
            ->create_response(restinio::http_status_line_t{
                restinio::http_status_code_t{static_cast<std::uint16_t>(status)}, Reason(status)})
            .append_header(restinio::http_field::content_type, contentType)
            .set_body(std::move(body))
            .done();
    } catch (const std::exception& e) {
        // The connection went meanwhile (cut by a time limit, or closed by the client).
        std::fprintf(stderr, "veredicto-server: reply not sent: %s\n", e.what());
    }
}

void Send(const Request& req, const Reply& reply) {
    Send(req, reply.status, "application/json; charset=utf-8", reply.body);
}

void NotFound(const Request& req) {
    Send(req, 404, "text/plain", "");
}

// The operation name of "/Client/{name}": letters only, as the routes always were.
bool IsOperationName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
}

// %XX decoding of a path; false on a malformed escape.
bool Unescape(std::string_view in, std::string& out) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '%') {
            out += in[i];
            continue;
        }
        if (i + 2 >= in.size()) return false;
        auto hex = [](char c) {
            return c >= '0' && c <= '9'   ? c - '0'
                   : c >= 'a' && c <= 'f' ? c - 'a' + 10
                   : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                          : -1;
        };
        const int hi = hex(in[i + 1]), lo = hex(in[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return true;
}

// The parts of a decoded path after its prefix, split at "/"; none may be empty. An encoded "/"
// decodes into a separator, so such a path has the wrong number of parts and matches nothing.
std::vector<std::string> PathParts(const std::string& path, std::string_view prefix) {
    std::vector<std::string> parts;
    if (path.compare(0, prefix.size(), prefix) != 0) return parts;
    size_t at = prefix.size();
    for (;;) {
        const size_t slash = path.find('/', at);
        parts.push_back(path.substr(at, slash == std::string::npos ? std::string::npos : slash - at));
        if (parts.back().empty()) return {};
        if (slash == std::string::npos) return parts;
        at = slash + 1;
    }
}

std::string QueryParam(const Request& req, const char* name) {
    try {
        const auto params = restinio::parse_query(req->header().query());
        if (auto v = params.get_param(name)) return std::string(*v);
    } catch (const std::exception&) {
    }
    return {};
}

}  // namespace

// Every open connection is owned by a handler waiting on its socket and, when it goes, tells the
// server's connection limiter; so those handlers are dropped while the server still exists.
// Each loop is run by one thread (which lets Asio skip some locking); other threads still post to it.
struct IoContext : restinio::asio_ns::io_context {
    IoContext() : io_context(1) {}
    void DropPendingHandlers() { shutdown(); }
};

struct Service::Transport {
    // The first loop also runs the listener and the connections' time limits.
    std::vector<std::unique_ptr<IoContext>> loops;
    std::atomic<size_t> nextLoop{0};
    std::unique_ptr<HttpServer> server;
    std::vector<std::thread> threads;
    std::atomic<bool> closing{false};

    // Requests accepted and not yet answered; Stop waits for them.
    std::mutex mutex;
    std::condition_variable idle;
    int inFlight = 0;

    // False once the service is stopping: Stop may already have stopped waiting.
    bool Begin() {
        std::lock_guard lock(mutex);
        if (closing) return false;
        ++inFlight;
        return true;
    }
    void End() {
        std::lock_guard lock(mutex);
        if (--inFlight == 0) idle.notify_all();
    }

    restinio::request_handling_status_t Route(ServiceCore& core, const Request& req);
    restinio::request_handling_status_t Dispatch(ServiceCore& core, const Request& req);
};

restinio::request_handling_status_t Service::Transport::Route(ServiceCore& core, const Request& req) {
    try {
        return Dispatch(core, req);
    } catch (const std::exception& e) {
        Send(req, Envelope::Failure(std::string(req->header().path()), e));
        return restinio::request_accepted();
    }
}

restinio::request_handling_status_t Service::Transport::Dispatch(ServiceCore& core, const Request& req) {
    const auto& header = req->header();
    const std::string_view path = header.path();
    const bool post = header.method() == restinio::http_method_post();
    const bool get = header.method() == restinio::http_method_get();
    const bool put = header.method() == restinio::http_method_put();
    auto refuse = [&req] {
        Send(req, Envelope::Refusal(ApiError(503, ApiError::kServerError, "ServiceUnavailable",
                                             "The service is stopping")));
        return restinio::request_accepted();
    };
    if (closing) return refuse();

    static constexpr std::string_view kClient = "/Client/";
    static constexpr std::string_view kAdmin = "/Admin/";
    if (post && path.substr(0, kClient.size()) == kClient && IsOperationName(path.substr(kClient.size()))) {
        if (!Begin()) return refuse();
        Spawn(ClientApi::Handle(core, std::string(path.substr(kClient.size())), req->body(),
                                header.get_field_or("X-Authorization", ""),
                                req->remote_endpoint().address().to_string()),
              [this, req](std::exception_ptr, std::optional<Reply> reply) {
                  Send(req, reply ? *reply : Reply{500, "{}"});
                  End();
              });
        return restinio::request_accepted();
    }
    if (post && path.substr(0, kAdmin.size()) == kAdmin && IsOperationName(path.substr(kAdmin.size()))) {
        if (!Begin()) return refuse();
        Spawn(AdminApi::Handle(core, std::string(path.substr(kAdmin.size())), req->body(),
                               header.get_field_or("X-SecretKey", "")),
              [this, req](std::exception_ptr, std::optional<Reply> reply) {
                  Send(req, reply ? *reply : Reply{500, "{}"});
                  End();
              });
        return restinio::request_accepted();
    }
    // The transport's own cost, for comparing the operations against it.
    if (post && path == "/Echo") {
        try {
            Send(req, Envelope::Ok(Envelope::ParseBody(req->body())));
        } catch (const ApiError& e) {
            Send(req, Envelope::Refusal(e));
        }
        return restinio::request_accepted();
    }
    if (get) {
        std::string decoded;
        if (!Unescape(path, decoded)) {
            NotFound(req);
            return restinio::request_accepted();
        }
        auto reply = [&](const NewsApi::Reply& r) { Send(req, r.httpStatus, r.contentType.c_str(), r.body); };
        if (auto deck = PathParts(decoded, "/api/GetDeck/"); deck.size() == 3) {
            reply(NewsApi::GetDeck(core.config, deck[0], deck[1], deck[2], QueryParam(req, "code")));
            return restinio::request_accepted();
        }
        if (auto image = PathParts(decoded, "/api/DownloadImage/"); image.size() == 2) {
            reply(NewsApi::DownloadImage(core.config, image[0], image[1], QueryParam(req, "code")));
            return restinio::request_accepted();
        }
        // Group files: plain GETs of the addresses GetFiles gives out.
        if (auto file = PathParts(decoded, "/files/"); file.size() == 2) {
            GroupFiles::Reply r{500, "{}"};
            try {
                r = GroupFiles::Download(core, file[0], file[1], QueryParam(req, "token"));
            } catch (const std::exception& e) {
                std::fprintf(stderr, "veredicto-server: download failed: %s\n", e.what());
            }
            Send(req, r.httpStatus, r.contentType.c_str(), std::move(r.body));
            return restinio::request_accepted();
        }
    }
    // A developer's upload to the address InitiateFileUploads gave out.
    static constexpr std::string_view kUpload = "/files/upload/";
    if (put && path.substr(0, kUpload.size()) == kUpload) {
        if (!Begin()) return refuse();
        Spawn(GroupFiles::Upload(core, std::string(path.substr(kUpload.size())), req->body()),
              [this, req](std::exception_ptr error, std::optional<GroupFiles::Reply> r) {
                  if (r) {
                      Send(req, r->httpStatus, r->contentType.c_str(), std::move(r->body));
                  } else {
                      try {
                          if (error) std::rethrow_exception(error);
                      } catch (const std::exception& e) {
                          std::fprintf(stderr, "veredicto-server: upload failed: %s\n", e.what());
                      } catch (...) {
                      }
                      Send(req, 500, "application/json; charset=utf-8", "{}");
                  }
                  End();
              });
        return restinio::request_accepted();
    }
    NotFound(req);
    return restinio::request_accepted();
}

Service::Service() = default;

Service::~Service() {
    Stop();
}

bool Service::IsRunning() const {
    return transport_ && !transport_->closing;
}

int Service::Start(ServiceConfig config) {
    if (core_) throw std::runtime_error("the service is already running");
    core_ = ServiceCore::Open(std::move(config));
    const ServiceConfig& c = core_->config;
    auto transport = std::make_unique<Transport>();
    Transport& t = *transport;
    ServiceCore& core = *core_;
    const int threads =
        c.threads > 0 ? c.threads : static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
    for (int i = 0; i < threads; ++i) t.loops.push_back(std::make_unique<IoContext>());
    // A coroutine whose loop is not known (a password hash's) goes to the loops in turn; its reply
    // still reaches its connection's loop.
    core.SetResumer([&t](std::coroutine_handle<> h) {
        restinio::asio_ns::post(*t.loops[t.nextLoop++ % t.loops.size()], [h] { h.resume(); });
    });
    // The callers one flush answered go back to the loops they waited on, in one handover per
    // loop: each handover may wake a thread, and one per caller cost more than the commit itself.
    core.writes.SetBatchResumer([&t](std::vector<WriteQueue::Waiting>&& waiting) {
        std::vector<std::vector<std::coroutine_handle<>>> pieces(t.loops.size());
        for (const auto& w : waiting)
            pieces[w.loop >= 0 ? static_cast<size_t>(w.loop) % pieces.size() : t.nextLoop++ % pieces.size()]
                .push_back(w.handle);
        for (size_t loop = 0; loop < pieces.size(); ++loop)
            if (!pieces[loop].empty())
                restinio::asio_ns::post(*t.loops[loop], [piece = std::move(pieces[loop])] {
                    for (auto h : piece) h.resume();
                });
    });

    restinio::server_settings_t<Traits> settings;
    int bound = 0;
    const double shortest = std::min({c.requestReadSeconds, c.handleRequestSeconds, c.writeReplySeconds});
    settings.address(c.host)
        .port(static_cast<std::uint16_t>(std::max(0, c.port)))
        .request_handler([&t, &core](const Request& req) { return t.Route(core, req); })
        .read_next_http_message_timelimit(Seconds(c.requestReadSeconds))
        .handle_request_timeout(Seconds(c.handleRequestSeconds))
        .write_http_response_timelimit(Seconds(c.writeReplySeconds))
        .max_pipelined_requests(1)
        .max_parallel_connections(static_cast<std::size_t>(std::max(1, c.maxConnections)))
        .incoming_http_msg_limits(
            restinio::incoming_http_msg_limits_t{}
                .max_url_size(static_cast<std::size_t>(c.maxUrlBytes))
                .max_field_name_size(static_cast<std::size_t>(c.maxHeaderNameBytes))
                // RESTinio refuses a value of exactly its limit; ours allows it.
                .max_field_value_size(static_cast<std::size_t>(c.maxHeaderValueBytes) + 1)
                .max_field_count(static_cast<std::size_t>(c.maxHeaderCount))
                .max_body_size(static_cast<std::uint64_t>(c.maxBodyBytes)))
        // Timeouts are looked at this often, so a bound is kept within a quarter of itself.
        .timer_manager(std::min(Seconds(1.0), Seconds(shortest / 4)))
        // Replies are small and written in pieces: without this, Nagle and delayed acks add ~40 ms.
        .socket_options_setter(
            [](auto& options) { options.set_option(restinio::asio_ns::ip::tcp::no_delay{true}); })
        .acceptor_post_bind_hook([&bound](restinio::asio_ns::ip::tcp::acceptor& acceptor) {
            bound = acceptor.local_endpoint().port();
        });
    // One accept slot per loop, each slot's socket on its own loop.
    settings.concurrent_accepts_count(t.loops.size());
    try {
        {
            std::vector<restinio::asio_ns::io_context*> loops;
            for (auto& loop : t.loops) loops.push_back(loop.get());
            std::lock_guard lock(socketLoopsMutex);
            socketLoops = &loops;
            nextSocketLoop = 0;
            try {
                t.server = std::make_unique<HttpServer>(restinio::external_io_context(*t.loops[0]),
                                                        std::move(settings));
            } catch (...) {
                socketLoops = nullptr;
                throw;
            }
            socketLoops = nullptr;
        }
        t.server->open_sync();
    } catch (const std::exception& e) {
        // `c` lives in the core: word the error before the core goes.
        std::string error = "cannot listen on " + c.host + ":" + std::to_string(c.port) + ": " + e.what();
        t.server.reset();
        core_->writes.Stop();
        core_.reset();
        throw std::runtime_error(error);
    }
    // File addresses name this service as the settings say, never as a request's Host header does.
    if (core_->config.publicAddress.empty())
        core_->config.publicAddress = "http://" + (c.host == "0.0.0.0" ? std::string("127.0.0.1") : c.host) +
                                      ":" + std::to_string(bound);
    for (int i = 0; i < threads; ++i)
        t.threads.emplace_back([&t, i] {
            ServingThread() = true;
            ServingLoop() = i;
            pthread_setname_np(pthread_self(), "veredicto-io");
            // Kept running while idle: a loop may have no connection for a while.
            auto work = restinio::asio_ns::make_work_guard(*t.loops[static_cast<size_t>(i)]);
            t.loops[static_cast<size_t>(i)]->run();
        });
    transport_ = std::move(transport);
    port_ = bound;
    {
        std::lock_guard lock(scheduleMutex_);
        stopping_ = false;
    }
    if (core_->config.scheduleCheckSeconds > 0) scheduler_ = std::thread([this] { ScheduleLoop(); });
    return port_;
}

void Service::Stop() {
    if (!core_) return;
    {
        std::lock_guard lock(scheduleMutex_);
        stopping_ = true;
    }
    scheduleWake_.notify_all();
    if (scheduler_.joinable()) scheduler_.join();
    if (transport_) {
        Transport& t = *transport_;
        // New requests are turned away from here on, so the ones being answered (maybe waiting
        // for a commit) finish while the I/O threads still run.
        {
            std::unique_lock lock(t.mutex);
            t.closing = true;
            t.idle.wait(lock, [&] { return t.inFlight == 0; });
        }
        // The writer finishes what others queued while its answers can still be resumed.
        core_->writes.Stop();
        for (auto& loop : t.loops) loop->stop();
        for (auto& thread : t.threads) thread.join();
        // The acceptor and its timers close only once no I/O thread runs: RESTinio completes an
        // accept on any of them and at once starts the next, which would race with the close.
        try {
            t.server->close_sync();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "veredicto-server: closing the listener failed: %s\n", e.what());
        }
        // The listener's loop last: a connection dropped on another loop tells the listener there
        // (its slot is free), and that news must find the loop still able to drop it.
        for (size_t i = t.loops.size(); i-- > 0;) t.loops[i]->DropPendingHandlers();
        t.server.reset();
        transport_.reset();
    }
    core_->writes.Stop();
    core_.reset();
    port_ = 0;
}

void Service::ScheduleLoop() {
    const auto period = std::chrono::seconds(core_->config.scheduleCheckSeconds);
    std::unique_lock lock(scheduleMutex_);
    while (!scheduleWake_.wait_for(lock, period, [this] { return stopping_; })) {
        lock.unlock();
        try {
            TournamentRollover::RunDueNow(*core_);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "veredicto-server: tournament rollover failed: %s\n", e.what());
        }
        lock.lock();
    }
}

}  // namespace veredicto::server
