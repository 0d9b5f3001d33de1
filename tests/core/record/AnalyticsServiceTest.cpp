// Our analytics service: asynchronous start and consent check on the main-thread queue, events as
// JSON lines in analytics.jsonl.

#include "platform/services/AnalyticsService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/MainThreadQueue.h"

namespace veredicto {
namespace {

// Each test works in a folder of its own under the system's temporary directory, with a queue it
// drains by hand, so the timing of callbacks is under the test's control and runs do not read one
// another's events.
class AnalyticsServiceTest : public ::testing::Test {
  protected:
    // Composes the path without creating it: a service started here has to make the folder itself.
    // The random number in the name keeps concurrent runs apart.
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("veredicto-analytics-" + std::to_string(std::random_device{}()));
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // The clock is fixed, so the expected JSON lines can be written out in full. The options hold
    // a pointer to the fixture's queue, which outlives the services the tests build on the stack.
    AnalyticsService::Options Options(bool consent = true) {
        AnalyticsService::Options options;
        options.folder = folder_ / "data";
        options.consentGiven = consent;
        options.now = [] { return int64_t{1766716800}; };
        options.queue = &queue_;
        return options;
    }

    // A file that was never created reads as no lines, because the stream then fails to open and
    // the loop ends at once.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::ifstream in(folder_ / "data" / AnalyticsService::kFileName);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    std::filesystem::path folder_;
    MainThreadQueue queue_;
};

TEST_F(AnalyticsServiceTest, StartAndConsentCompleteOnTheQueueNotInTheCall) {
    AnalyticsService service(Options());
    bool started = false;
    service.StartAsync([&](AnalyticsService::Failure failure, const std::string&) {
        EXPECT_EQ(failure, AnalyticsService::Failure::None);
        started = true;
    });
    EXPECT_FALSE(started);
    queue_.Drain();
    EXPECT_TRUE(started);

    bool checked = false;
    service.CheckRequiredConsentsAsync(
        [&](AnalyticsService::Failure failure, const std::vector<std::string>& consents, const std::string&) {
            EXPECT_EQ(failure, AnalyticsService::Failure::None);
            EXPECT_TRUE(consents.empty());
            checked = true;
        });
    EXPECT_FALSE(checked);
    queue_.Drain();
    EXPECT_TRUE(checked);
}

TEST_F(AnalyticsServiceTest, ConsentCheckFailsWhenRefusedOrNotStarted) {
    struct Case {
        const char* what;
        bool consent;
        bool start;
    };
    // Each case breaks one condition and keeps the other, so either one alone has to be enough for
    // ConsentCheckFailed.
    for (const Case& c : {Case{"consent refused", false, true}, Case{"not started", true, false}}) {
        AnalyticsService service(Options(c.consent));
        if (c.start) service.StartAsync(nullptr);
        // Starting from None means that a callback that is not run fails the test as well.
        AnalyticsService::Failure got = AnalyticsService::Failure::None;
        service.CheckRequiredConsentsAsync([&](AnalyticsService::Failure failure,
                                               const std::vector<std::string>&,
                                               const std::string&) { got = failure; });
        queue_.Drain();
        EXPECT_EQ(got, AnalyticsService::Failure::ConsentCheckFailed) << c.what;
    }
}

TEST_F(AnalyticsServiceTest, EventsAreAppendedAsJsonLinesOnceStarted) {
    {
        // The queue is not drained in this test, so events must be accepted from the moment
        // StartAsync returns. The inner scope ends the first service before the second one opens
        // the same file.
        AnalyticsService service(Options());
        service.CustomEvent("Antes_De_Empezar", {});  // before the start: ignored
        service.StartAsync(nullptr);
        service.CustomEvent("Carta_Ganada", {{"Numero_De_Carta", 3}});
        // Given with Tema_Deck first but expected with Aciertos first: parameters are written in
        // key order.
        service.CustomEvent("Nuevo_Record_Guardian", {{"Tema_Deck", "Ciencia"}, {"Aciertos", 46}});
        service.CustomEvent("Sin_Parametros", {});
    }
    {
        // A second run appends to the same file.
        AnalyticsService service(Options());
        service.StartAsync(nullptr);
        service.CustomEvent("Segunda_Vez", {{"Texto", "Más \"comillas\""}});
    }
    const std::vector<std::string> expected{
        R"({"time":1766716800,"name":"Carta_Ganada","params":{"Numero_De_Carta":3}})",
        R"({"time":1766716800,"name":"Nuevo_Record_Guardian","params":{"Aciertos":46,"Tema_Deck":"Ciencia"}})",
        R"({"time":1766716800,"name":"Sin_Parametros","params":{}})",
        R"({"time":1766716800,"name":"Segunda_Vez","params":{"Texto":"Más \"comillas\""}})",
    };
    EXPECT_EQ(Lines(), expected);
}

TEST_F(AnalyticsServiceTest, StartFailsWhenTheFileCannotBeOpened) {
    std::filesystem::create_directories(folder_);
    // The temporary stream closes at the end of the statement, leaving a plain file at the path
    // the options name as the folder, so nothing can be opened inside it.
    std::ofstream(folder_ / "data") << "a file where the folder should be";
    AnalyticsService service(Options());
    AnalyticsService::Failure got = AnalyticsService::Failure::None;
    std::string error;
    service.StartAsync([&](AnalyticsService::Failure failure, const std::string& text) {
        got = failure;
        error = text;
    });
    queue_.Drain();
    EXPECT_EQ(got, AnalyticsService::Failure::StartFailed);
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(service.IsStarted());
}

}  // namespace
}  // namespace veredicto
