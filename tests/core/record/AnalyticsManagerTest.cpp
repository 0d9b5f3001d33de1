// The analytics component: events are dropped until the service has started and passed its consent
// check (so creation-step events never arrive), then written; failures leave analytics off.

#include "core/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/services/Json.h"
#include "platform/services/Log.h"
#include "tests/support/SceneHarness.h"

namespace veredicto {
namespace {

// Sends one event from each of its lifecycle steps, as the hub does from its creation step.
class EventSender : public Component {
  public:
    void Awake() override { Send("Evento_Creacion"); }
    void Start() override { Send("Evento_Inicio"); }
    // Static, so a test can send an event at a chosen moment without holding a component. With no
    // Instance the call does nothing, which also covers the time after the analytics component is
    // destroyed.
    static void Send(const char* name) {
        if (AnalyticsManager::Instance) AnalyticsManager::Instance->SendCustomEvent(name, {{"Valor", 1}});
    }
};

class AnalyticsManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The random suffix gives each test a folder of its own, so event files left by another
        // run are not read.
        folder_ = std::filesystem::temp_directory_path() /
                  ("veredicto-analytics-manager-" + std::to_string(std::random_device{}()));
        Log::SetSink([this](Log::Level, std::string_view line) { logged_.emplace_back(line); });
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to be removed before the fixture is destroyed,
        // or a later log line would write into a dead object.
        Log::SetSink(nullptr);
        std::filesystem::remove_all(folder_);
    }

    // A scene with the analytics component created before the sender, on a service of its own.
    AnalyticsManager* Build(SceneHarness& h, bool consent = true, bool blockFolder = false) {
        if (blockFolder) {
            // A regular file takes the path the service wants as its folder, so no event file can
            // be opened beneath it and the start has to fail.
            std::filesystem::create_directories(folder_);
            std::ofstream(folder_ / "data") << "a file where the folder should be";
        }
        AnalyticsService::Options options;
        options.folder = folder_ / "data";
        options.consentGiven = consent;
        // A fixed clock makes the time in the written lines predictable, which lets a test compare
        // whole lines.
        options.now = [] { return int64_t{1766716800}; };
        service_ = std::make_unique<AnalyticsService>(std::move(options));
        // With analytics created first, Instance is already set when the sender's creation step
        // runs. Its event is then lost because the service has not started, and not because there
        // was nobody to send it to.
        h.scene().SetCreationOrder<AnalyticsManager>(1);
        h.scene().SetCreationOrder<EventSender>(2);
        auto* analytics = h.Create("Managers/Analytics")->AddComponent<AnalyticsManager>();
        analytics->SetService(service_.get());
        h.Create("Managers/Hub")->AddComponent<EventSender>();
        return analytics;
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        // Reads the file while the service is still running, so events must have reached it by
        // then. A missing file gives an empty list, and a line that does not parse is skipped.
        std::ifstream in(folder_ / "data" / AnalyticsService::kFileName);
        for (std::string line; std::getline(in, line);) {
            Json::Value value;
            if (Json::Parse(line, value)) names.push_back(value["name"].get<std::string>());
        }
        return names;
    }

    std::filesystem::path folder_;
    std::unique_ptr<AnalyticsService> service_;
    std::vector<std::string> logged_;
    // Members are destroyed in reverse order, so the scene, declared last, goes before the service
    // its component points to. Keep it below service_.
    SceneHarness h_;
};

// Start leaves isInit false, the first step starts the service, and the second delivers the
// consent result. Of six events sent, the four before that point are lost and the two after it are
// written.
TEST_F(AnalyticsManagerTest, EventsBeforeTheStartHasFinishedAreLost) {
    AnalyticsManager* analytics = Build(h_);
    h_.Start();
    EXPECT_EQ(AnalyticsManager::Instance, analytics);
    EXPECT_FALSE(analytics->isInit);
    EventSender::Send("Evento_Antes_Del_Primer_Cuadro");

    h_.Step();  // the service has started; the consent check is on its way
    EXPECT_FALSE(analytics->isInit);
    EventSender::Send("Evento_Mientras_Arranca");

    h_.Step();
    ASSERT_TRUE(analytics->isInit);
    EventSender::Send("Evento_Despues");
    analytics->SendCustomEvent("Sin_Parametros");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Evento_Despues", "Sin_Parametros"}));

    std::ifstream in(folder_ / "data" / AnalyticsService::kFileName);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    // The comparison covers the whole line, so key order and spacing are part of the format. An
    // event sent without parameters still gets an empty params object.
    EXPECT_EQ(first, R"({"time":1766716800,"name":"Evento_Despues","params":{"Valor":1}})");
    EXPECT_EQ(second, R"({"time":1766716800,"name":"Sin_Parametros","params":{}})");
    EXPECT_TRUE(logged_.empty());
}

TEST_F(AnalyticsManagerTest, FailedStartLeavesAnalyticsOffForTheRun) {
    struct Case {
        const char* what;
        bool consent;
        bool blockFolder;
        const char* logPrefix;
    };
    const Case cases[] = {
        {"consent refused", false, false, "Analytics consent check failed"},
        {"event file cannot be opened", true, true, "Analytics start failed"},
    };
    for (const Case& c : cases) {
        // The folder must go before each case: if the first case left a real data folder, the
        // blocking file of the second could not be created in its place.
        std::filesystem::remove_all(folder_);
        logged_.clear();
        SceneHarness h;
        AnalyticsManager* analytics = Build(h, c.consent, c.blockFolder);
        h.Start();
        // A good start needs two steps, so after five a false isInit means the start failed and is
        // not merely unfinished.
        h.Step(5);
        EXPECT_FALSE(analytics->isInit) << c.what;
        EventSender::Send("Evento_Despues");
        EXPECT_TRUE(Names().empty()) << c.what;
        // Exactly one line is expected, so the failure is reported once and not at every step. The
        // assertion also protects the access to logged_[0] below.
        ASSERT_EQ(logged_.size(), 1u) << c.what;
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test.
        EXPECT_EQ(logged_[0].rfind(c.logPrefix, 0), 0u) << c.what << ": " << logged_[0];
    }
}

TEST_F(AnalyticsManagerTest, FirstInstanceWins) {
    AnalyticsManager* first = Build(h_);
    auto* second = h_.Create("Managers/Other")->AddComponent<AnalyticsManager>();
    second->SetService(service_.get());
    h_.Start();
    EXPECT_EQ(AnalyticsManager::Instance, first);
}

TEST_F(AnalyticsManagerTest, CompletionAfterTheComponentIsGoneIsIgnored) {
    AnalyticsManager* analytics = Build(h_);
    h_.Start();
    // The parent is Managers, so the sender is destroyed along with the analytics component while
    // the service's start is still pending.
    h_.scene().Destroy(analytics->gameObject().parent());
    h_.Step(3);  // the start completions arrive after the component is gone
    EXPECT_EQ(AnalyticsManager::Instance, nullptr);
}

TEST(AnalyticsManagerNames, LevelUpEventPerTheme) {
    // The event names do not follow the enum names: Destinos reports as Geografia. Values without
    // a level-up event, including 29, which is past the topic decks, must give an empty string.
    const std::pair<DeckTheme, const char*> cases[] = {
        {DeckTheme::CulturaGeneral, "Cultura_Nuevo_Nivel"},
        {DeckTheme::Destinos, "Geografia_Nuevo_Nivel"},
        {DeckTheme::Famosos, "Personas_Famosas_Nuevo_Nivel"},
        {DeckTheme::MundialBrontal, "Brontal_Halcora_Nuevo_Nivel"},
        {DeckTheme::SeleccionMexicana, "Seleccion_Mexicana_Nuevo_Nivel"},
        {DeckTheme::DailyDeck, ""},
        {DeckTheme::News, ""},
        {DeckTheme::Null, ""},
        {DeckTheme::None, ""},
        {static_cast<DeckTheme>(29), ""},
    };
    for (auto [theme, name] : cases)
        EXPECT_EQ(AnalyticsManager::GetLvlUpEventNameForTheme(theme), name) << static_cast<int>(theme);
}

}  // namespace
}  // namespace veredicto
