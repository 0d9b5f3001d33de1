#include "server/Service.h"

#include "server/Accounts.h"
#include "server/AdminApi.h"
#include "server/ApiError.h"
#include "server/ChallengeScripts.h"
#include "server/ClientApi.h"
#include "server/GroupFiles.h"
#include "server/Groups.h"
#include "server/LeaderboardScripts.h"
#include "server/NewsApi.h"
#include "server/Schema.h"
#include "server/Secrets.h"
#include "server/ServiceCore.h"
#include "server/TournamentRollover.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace veredicto::server {

namespace {

constexpr size_t kMaxBodyBytes = 1024 * 1024;

void Send(httplib::Response& res, const Reply& reply) {
    res.status = reply.status;
    res.set_content(reply.body, "application/json; charset=utf-8");
}

}  // namespace

Service::Service() = default;

Service::~Service() {
    Stop();
}

bool Service::IsRunning() const {
    return http_ && http_->is_running();
}

int Service::Start(ServiceConfig config) {
    if (core_) throw std::runtime_error("the service is already running");
    core_ = ServiceCore::Open(std::move(config));

    http_ = std::make_unique<httplib::Server>();
    const size_t threads = static_cast<size_t>(std::max(2, core_->config.threads > 0 ? core_->config.threads : 64));
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    http_->set_payload_max_length(kMaxBodyBytes);
    http_->set_read_timeout(10, 0);
    http_->set_write_timeout(10, 0);
    http_->set_keep_alive_timeout(5);
    // Replies are small and written in pieces: without this, Nagle and delayed acks add ~40 ms.
    http_->set_tcp_nodelay(true);
    Route();

    const std::string& host = core_->config.host;
    port_ = core_->config.port > 0
                ? (http_->bind_to_port(host.c_str(), core_->config.port) ? core_->config.port : -1)
                : http_->bind_to_any_port(host.c_str());
    if (port_ <= 0) {
        http_.reset();
        core_->writes.Stop();
        core_.reset();
        throw std::runtime_error("cannot listen on " + host);
    }
    // File addresses name this service as the settings say, never as a request's Host header does.
    if (core_->config.publicAddress.empty())
        core_->config.publicAddress =
            "http://" + (host == "0.0.0.0" ? std::string("127.0.0.1") : host) + ":" + std::to_string(port_);
    listener_ = std::thread([this] { http_->listen_after_bind(); });
    // httplib has no ready signal: wait until its loop runs, so the returned port accepts.
    for (int i = 0; i < 5000 && !http_->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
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
    if (http_) http_->stop();  // waits for the handlers that are running
    if (listener_.joinable()) listener_.join();
    http_.reset();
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

void Service::Route() {
    ServiceCore& core = *core_;

    http_->Post(R"(/Client/([A-Za-z]+))", [&core](const httplib::Request& req, httplib::Response& res) {
        Send(res, ClientApi::RunToCompletion(core, req.matches[1], req.body, req.get_header_value("X-Authorization"),
                                             req.remote_addr));
    });

    http_->Post(R"(/Admin/([A-Za-z]+))", [&core](const httplib::Request& req, httplib::Response& res) {
        Send(res, RunToCompletion(AdminApi::Handle(core, req.matches[1], req.body, req.get_header_value("X-SecretKey"))));
    });

    // The transport's own cost, for comparing the operations against it.
    http_->Post("/Echo", [](const httplib::Request& req, httplib::Response& res) {
        try {
            Send(res, Envelope::Ok(Envelope::ParseBody(req.body)));
        } catch (const ApiError& e) {
            Send(res, Envelope::Refusal(e));
        }
    });

    // Group files: plain GETs of the addresses GetFiles gives, and the developers' uploads.
    http_->Get(R"(/files/([^/]+)/([^/]+))", [&core](const httplib::Request& req, httplib::Response& res) {
        GroupFiles::Reply r;
        try {
            r = GroupFiles::Download(core, req.matches[1], req.matches[2], req.get_param_value("token"));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "veredicto-server: download failed: %s\n", e.what());
            r = {500, "{}"};
        }
        res.status = r.httpStatus;
        res.set_content(r.body, r.contentType.c_str());
    });
    http_->Put(R"(/files/upload/([^/]+))", [&core](const httplib::Request& req, httplib::Response& res) {
        GroupFiles::Reply r;
        try {
            r = RunToCompletion(GroupFiles::Upload(core, req.matches[1], req.body));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "veredicto-server: upload failed: %s\n", e.what());
            r = {500, "{}"};
        }
        res.status = r.httpStatus;
        res.set_content(r.body, r.contentType.c_str());
    });

    auto reply = [](httplib::Response& res, const NewsApi::Reply& r) {
        res.status = r.httpStatus;
        res.set_content(r.body, r.contentType.c_str());
    };
    http_->Get(R"(/api/GetDeck/([^/]+)/([^/]+)/([^/]+))",
               [&core, reply](const httplib::Request& req, httplib::Response& res) {
                   reply(res, NewsApi::GetDeck(core.config, req.matches[1], req.matches[2], req.matches[3],
                                               req.get_param_value("code")));
               });
    http_->Get(R"(/api/DownloadImage/([^/]+)/([^/]+))",
               [&core, reply](const httplib::Request& req, httplib::Response& res) {
                   reply(res, NewsApi::DownloadImage(core.config, req.matches[1], req.matches[2],
                                                     req.get_param_value("code")));
               });
}

}  // namespace veredicto::server
