/*
 * Writes events to an append-only file and answers the start and consent requests through the
 * main-thread queue. started_ links the calls: StartAsync sets it once the file is open, and
 * without it the consent check fails and CustomEvent returns at once. Callers wait for both
 * answers before sending events.
 */
#include "platform/services/AnalyticsService.h"

#include <chrono>
#include <system_error>

#include "platform/engine/MainThreadQueue.h"
#include "platform/services/Folders.h"
#include "platform/services/Json.h"
#include "platform/services/Settings.h"

namespace veredicto {

AnalyticsService::AnalyticsService(Options options) : options_(std::move(options)) {
    if (!options_.now) {
        options_.now = [] {
            using namespace std::chrono;
            return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
        };
    }
}

namespace {

std::unique_ptr<AnalyticsService>& MainService() {
    static std::unique_ptr<AnalyticsService> service;
    return service;
}

}  // namespace

// The folder and the consent setting are read once, when the service is made; a setting changed
// later does not reach this instance.
AnalyticsService& AnalyticsService::Main() {
    auto& service = MainService();
    if (!service) {
        Options options;
        options.folder = Folders::Main().Data();
        options.consentGiven = Settings::Main().GetBool(kConsentSetting, true);
        service = std::make_unique<AnalyticsService>(std::move(options));
    }
    return *service;
}

// Destroys the previous service, so references from an earlier Main call become invalid. Passing
// null makes the next Main call build a new one.
void AnalyticsService::SetMain(std::unique_ptr<AnalyticsService> service) {
    MainService() = std::move(service);
}

MainThreadQueue& AnalyticsService::Queue() const {
    return options_.queue ? *options_.queue : MainThreadQueue::Main();
}

// Once started, a further call leaves the file alone and reports success; after a failure it tries
// again.
void AnalyticsService::StartAsync(std::function<void(Failure, const std::string&)> done) {
    Failure outcome = Failure::None;
    std::string error;
    if (!started_) {
        std::error_code ec;
        // A folder error is not final: the open below decides, and the folder's message only adds
        // detail to its error.
        std::filesystem::create_directories(options_.folder, ec);
        file_.open(FilePath(), std::ios::out | std::ios::app | std::ios::binary);
        if (!file_.is_open()) {
            outcome = Failure::StartFailed;
            error = "cannot open " + FilePath().string() + (ec ? ": " + ec.message() : std::string());
        } else {
            started_ = true;
        }
    }
    // Captures copies and not the service, so the completion can run after the service is gone.
    Queue().Post([done = std::move(done), outcome, error] {
        if (done) done(outcome, error);
    });
}

void AnalyticsService::CheckRequiredConsentsAsync(
    std::function<void(Failure, const std::vector<std::string>&, const std::string&)> done) {
    Failure outcome = Failure::None;
    std::string error;
    if (!started_) {
        outcome = Failure::ConsentCheckFailed;
        error = "the analytics service has not started";
    } else if (!options_.consentGiven) {
        outcome = Failure::ConsentCheckFailed;
        error = "analytics consent is not given";
    }
    Queue().Post([done = std::move(done), outcome, error] {
        if (done) done(outcome, {}, error);
    });
}

void AnalyticsService::CustomEvent(std::string_view name, const Params& params) {
    if (!started_) return;
    Json::Value line = Json::Value::object();
    line["time"] = options_.now();
    line["name"] = std::string(name);
    Json::Value values = Json::Value::object();
    for (const auto& [key, value] : params) {
        // Value holds just these two kinds; a third would need its own branch, or std::get would
        // throw.
        if (const auto* number = std::get_if<int32_t>(&value))
            values[key] = *number;
        else
            values[key] = std::get<std::string>(value);
    }
    line["params"] = std::move(values);
    file_ << Json::Dump(line) << '\n';
    file_.flush();
}

}  // namespace veredicto
