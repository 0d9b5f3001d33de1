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

using Json = nlohmann::ordered_json;

constexpr size_t kMaxBodyBytes = 1024 * 1024;

std::string Dump(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json ErrorReply(const ApiError& e) {
    Json details = Json::object();
    for (const auto& [field, texts] : e.FieldDetails()) details[field] = texts;
    return {{"code", e.HttpStatus()}, {"status", "Error"},        {"error", e.Name()},
            {"errorCode", e.Code()},  {"errorMessage", e.what()}, {"errorDetails", details}};
}

ApiError InternalError() {
    return ApiError(500, ApiError::kServerError, "InternalServerError", "Internal server error");
}

Json ParseBody(const std::string& text) {
    if (text.empty()) return Json::object();
    Json body = Json::parse(text, nullptr, false);
    if (body.is_discarded() || !body.is_object())
        throw ApiError::InvalidInput("Body", "the request body must be a JSON object");
    return body;
}

void Send(httplib::Response& res, int status, const Json& reply) {
    res.status = status;
    res.set_content(Dump(reply), "application/json; charset=utf-8");
}

std::optional<std::string> Authenticate(ServiceCore& core, const std::string& ticket, int64_t now) {
    if (ticket.empty() || ticket.size() > 128) return std::nullopt;
    const std::string hash = Secrets::TokenHash(ticket);
    if (auto player = core.sessions.Find(hash, now)) return player;
    const uint64_t generation = core.sessions.Generation();
    std::optional<Accounts::SessionRow> row;
    {
        auto db = core.readers.Acquire();
        row = Accounts::Authenticate(*db, hash, now);
    }
    if (!row) return std::nullopt;
    core.sessions.Put(hash, {row->playerId, row->expires}, generation);
    return row->playerId;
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
    if (config.databasePath.empty()) throw std::runtime_error("no database path in the settings");
    auto core = std::make_unique<ServiceCore>(std::move(config));
    Database& db = core->writes.Connection();
    Schema::Migrate(db);
    if (!core->config.titleData.empty()) {
        std::map<std::string, std::optional<std::string>> values(core->config.titleData.begin(),
                                                                 core->config.titleData.end());
        db.Exec("BEGIN IMMEDIATE");
        TitleStore::Write(db, values);
        db.Exec("COMMIT");
    }
    db.Exec("BEGIN IMMEDIATE");
    Groups::EnsureHouseAccount(db, core->config.houseMasterId, core->config.houseEntityId, core->Now());
    db.Exec("COMMIT");
    core->titles.Load(db);
    {
        std::lock_guard lock(core->rolledMutex);
        auto& q = db.Prepare("SELECT board, end_time FROM tournament_rollovers");
        while (q.Step()) core->rolled.insert(q.Text(0) + '\n' + std::to_string(q.Int(1)));
    }
    core->writes.Start();
    LeaderboardScripts::Register(core->scripts);
    ChallengeScripts::Register(core->scripts);
    core_ = std::move(core);

    http_ = std::make_unique<httplib::Server>();
    const size_t threads = static_cast<size_t>(std::max(2, core_->config.threads));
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
            TournamentRollover::RunDue(*core_);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "veredicto-server: tournament rollover failed: %s\n", e.what());
        }
        lock.lock();
    }
}

void Service::Route() {
    ServiceCore& core = *core_;

    http_->Post(R"(/Client/([A-Za-z]+))", [&core](const httplib::Request& req, httplib::Response& res) {
        const std::string name = req.matches[1];
        try {
            const auto* op = ClientApi::Find(name);
            if (!op)
                throw ApiError(404, ApiError::kFunctionNotFound, "APINotFound", "Unknown operation " + name);
            const Json body = ParseBody(req.body);
            ClientApi::Call call{core, body, "", "", req.remote_addr, core.Now()};
            if (op->needsSession) {
                call.ticket = req.get_header_value("X-Authorization");
                const auto player = Authenticate(core, call.ticket, call.now);
                if (!player)
                    throw ApiError(401, ApiError::kNotAuthenticated, "NotAuthenticated",
                                   "Session not valid or expired, sign in again");
                call.playerId = *player;
            }
            Send(res, 200, Json{{"code", 200}, {"status", "OK"}, {"data", op->handler(call)}});
        } catch (const ApiError& e) {
            Send(res, e.HttpStatus(), ErrorReply(e));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "veredicto-server: %s failed: %s\n", name.c_str(), e.what());
            Send(res, 500, ErrorReply(InternalError()));
        }
    });

    http_->Post(R"(/Admin/([A-Za-z]+))", [&core](const httplib::Request& req, httplib::Response& res) {
        const std::string name = req.matches[1];
        try {
            if (!AdminApi::KeyAccepted(core.config, req.get_header_value("X-SecretKey")))
                throw ApiError(403, ApiError::kNotAuthorized, "NotAuthorized", "Admin key refused");
            Send(res, 200,
                 Json{{"code", 200},
                      {"status", "OK"},
                      {"data", AdminApi::Run(core, name, ParseBody(req.body))}});
        } catch (const ApiError& e) {
            Send(res, e.HttpStatus(), ErrorReply(e));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "veredicto-server: admin %s failed: %s\n", name.c_str(), e.what());
            Send(res, 500, ErrorReply(InternalError()));
        }
    });

    // The transport's own cost, for comparing the operations against it.
    http_->Post("/Echo", [](const httplib::Request& req, httplib::Response& res) {
        try {
            Send(res, 200, Json{{"code", 200}, {"status", "OK"}, {"data", ParseBody(req.body)}});
        } catch (const ApiError& e) {
            Send(res, e.HttpStatus(), ErrorReply(e));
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
            r = GroupFiles::Upload(core, req.matches[1], req.body);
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
