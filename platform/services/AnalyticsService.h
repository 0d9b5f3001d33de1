#pragma once
// Our analytics service: named events with parameters, appended as JSON lines to analytics.jsonl
// in the data folder. Like a hosted analytics SDK it starts asynchronously and runs a
// required-consents check before it should be fed; both complete on the main thread (through the
// main-thread queue), never inside the call that asked for them.
//
// One line per event, flushed at once so a crash loses at most the event being written:
//   {"time":1766716800,"name":"Carta_Ganada","params":{"Numero_De_Carta":3}}

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace veredicto {

class MainThreadQueue;

class AnalyticsService {
  public:
    using Value = std::variant<int32_t, std::string>;
    using Params = std::map<std::string, Value>;

    enum class Failure {
        None,
        ConsentCheckFailed,  // the player's consent is not given: analytics stay off
        StartFailed,         // anything else (the file cannot be opened)
    };

    struct Options {
        std::filesystem::path folder;  // the data folder; analytics.jsonl goes inside
        bool consentGiven = true;
        // Unix seconds of an event; the system clock unless a test sets one.
        std::function<int64_t()> now;
        // Where completions are posted; the process-wide queue unless a test sets one.
        MainThreadQueue* queue = nullptr;
    };

    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr const char* kConsentSetting = "analytics_consent";

    explicit AnalyticsService(Options options);
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    // Opens the event file (creating the folder). `done` runs later on the main thread with the
    // outcome and an error text.
    void StartAsync(std::function<void(Failure, const std::string&)> done);

    // Asks which consents the service needs; ours needs none, so the list is empty. Fails with
    // ConsentCheckFailed when consent is refused or the service has not started.
    void CheckRequiredConsentsAsync(
        std::function<void(Failure, const std::vector<std::string>&, const std::string&)> done);

    // Appends one event. Ignored until StartAsync has succeeded.
    void CustomEvent(std::string_view name, const Params& params);

    bool IsStarted() const { return started_; }
    std::filesystem::path FilePath() const { return options_.folder / kFileName; }

    // The process-wide service: made on first use in the data folder of Folders::Main, with
    // consent from the setting "analytics_consent" (on unless set to false). Tests may set
    // their own.
    static AnalyticsService& Main();
    static void SetMain(std::unique_ptr<AnalyticsService> service);

  private:
    MainThreadQueue& Queue() const;

    Options options_;
    std::ofstream file_;
    bool started_ = false;
};

}  // namespace veredicto
