#pragma once
// The news client against the real service in-process: a copy of the sample decks in a
// temporary folder (so a test can publish its own), the web layer on libcurl, the data folder
// in the same temporary folder and a fixed device clock.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "engagement/AzureDeck.h"
#include "engagement/AzureFunctionsDelegate.h"
#include "engagement/AzureFunctionsHandler.h"
#include "engagement/AzureResponse.h"
#include "platform/services/CurlWebRequests.h"
#include "platform/services/Folders.h"
#include "tests/core/hub/DeviceClock.h"
#include "tests/server/ServiceFixture.h"
#include "tests/support/SceneHarness.h"

namespace veredicto::test {

// 2024-01-31 12:00 UTC: the day of the published sample deck.
constexpr double kSampleDay = 1706702400.0;

// Records what the client reports.
class NewsRecorder : public Component, public AzureFunctionsDelegate {
  public:
    void DeckObtenido(const AzureDeck& d) override {
        deck = d;
        ++outcomes;
    }
    void OnError(const AzureResponse& r) override {
        errors.push_back(r);
        ++outcomes;
    }
    std::optional<AzureDeck> deck;
    std::vector<AzureResponse> errors;
    int outcomes = 0;
};

class NewsServiceFixture : public server::testing::ServiceFixture {
  protected:
    void Configure(server::ServiceConfig& config) override {
        news_ = folder_ + "/news";
        std::filesystem::copy(std::string(VEREDICTO_SOURCE_DIR) + "/resources/news", news_,
                              std::filesystem::copy_options::recursive);
        config.newsFolder = news_;
    }
    void SetUp() override {
        ServiceFixture::SetUp();
        previousFolders_.emplace(Folders::Main());
        Folders::SetMain(Folders(folder_ + "/data", folder_ + "/cache"));
        endpoint_.host = "http://127.0.0.1:" + std::to_string(port_);
        endpoint_.deckCode = Secret(kDeckCode);
        endpoint_.imageCode = Secret(kImageCode);
    }
    void TearDown() override {
        // Kept-alive connections would hold the service's stop.
        web_.reset();
        Folders::SetMain(*previousFolders_);
        ServiceFixture::TearDown();
    }

    // Frames of the harness, with real waits for the service's answers, until `done` holds.
    bool Until(SceneHarness& h, const std::function<bool()>& done, double seconds = 10) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < limit) {
            h.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    std::filesystem::path Pictures() const { return std::filesystem::path(folder_) / "data" / "News"; }
    void WriteDeck(const std::string& date, const std::string& file, const std::string& text) {
        std::filesystem::create_directories(news_ + "/" + date + "/images");
        std::ofstream(news_ + "/" + date + "/" + file) << text;
    }
    static std::string Cards(int count, const std::vector<std::string>& pictures = {}) {
        server::testing::Json deck = {{"listadoTarjetas", server::testing::Json::array()},
                                      {"fecha", "x"}, {"status", "published"}, {"version", 5}};
        for (int i = 0; i < count; ++i)
            deck["listadoTarjetas"].push_back({{"pregunta", "Noticia " + std::to_string(i)},
                                               {"resultado", i % 2 == 0},
                                               {"nota", "Nota"},
                                               {"fuente", "Fuente"},
                                               {"tema", "t"},
                                               {"imagen", i < int(pictures.size()) ? pictures[i] : ""}});
        return deck.dump();
    }

    DeviceClock clock_{kSampleDay};
    std::unique_ptr<CurlWebRequests> web_ = std::make_unique<CurlWebRequests>();
    ServiceScope<WebRequests> webScope_{web_.get()};
    AzureFunctionsHandler::Endpoint endpoint_;
    ServiceScope<AzureFunctionsHandler::Endpoint> endpointScope_{&endpoint_};
    std::optional<Folders> previousFolders_;
    std::string news_;
};

}  // namespace veredicto::test
