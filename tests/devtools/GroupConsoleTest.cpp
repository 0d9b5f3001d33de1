// The group test console on our own service, started in-process: its scene from
// resources/scene/devtools, its buttons tapped as a developer would, its log read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <thread>

#include "app/AppOptions.h"
#include "devtools/DevtoolsMain.h"
#include "devtools/GroupConsole.h"
#include "devtools/GroupTesterScript.h"
#include "online/PlayFabSingleton.h"
#include "platform/backend/BackendClient.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/SpriteTextures.h"
#include "platform/services/FolderResources.h"
#include "platform/services/ManualClock.h"
#include "platform/services/Services.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "tests/server/ChallengeFixture.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/SceneInput.h"

namespace veredicto {
namespace {

// Drives the group console against a real in-process service: taps go through the scene's buttons,
// answers arrive over HTTP, and results are read from the console's log, its buttons' visibility
// and the score files. The fixture logs a player in before the scene starts, then steps frames in
// real time until an expected effect shows. Most checks follow the order the console imposes:
// create, list and select a group, read its information, then send to it. The last tests need no
// service and cover the row's legibility and the command line options.
constexpr int64_t kStart = 1'700'000'000;
constexpr const char* kConsole = "GroupConsoleCanvas/GroupTester";

class GroupConsoleTest : public server::testing::ChallengeFixture {
  protected:
    // The console's player is listed among the service's developers.
    virtual bool AsDeveloper() const { return false; }
    // The order matters: the player must exist before its id can be listed as a developer, the
    // restart comes before the client is given the port, and the login is over before the scene
    // starts.
    void SetUp() override {
        ChallengeFixture::SetUp();
        player = MakePlayer("Ana");
        if (AsDeveloper()) {
            // The service reads its developers at start: it starts again once the player exists.
            config_.developerAccounts = {player.id};
            Restart();
        }
        client = std::make_unique<BackendClient>(
            BackendClient::Options{"http://127.0.0.1:" + std::to_string(port_), 2, 10, 1});
        clientScope = std::make_unique<ServiceScope<BackendClient>>(client.get());
        // Set when the login and naming chain ends, whether it succeeded or failed, so an error
        // does not use up the whole wait. The callbacks hold it by reference, which is why SetUp
        // waits here before going on.
        bool done = false;
        client->LoginWithAndroidDeviceID(
            "device-Ana", "test", "linux", true,
            [&](const LoginResult& r) {
                holder.entityKey = r.entityKey;
                client->UpdateUserTitleDisplayName(
                    "Ana", [&](const std::string&) { done = true; }, [&](const BackendError&) { done = true; });
            },
            [&](const BackendError&) { done = true; });
        ASSERT_TRUE(WaitReal([&] { return done; }));
        holder.userDisplayName = "Ana";
        // Points at a member of the fixture, so it is set before the scene starts and cleared in
        // TearDown, before the member is destroyed.
        PlayFabSingleton::instance = &holder;
        BuildGroupConsoleScene(harness.scene(), VEREDICTO_SOURCE_DIR "/resources");
        input = std::make_unique<SceneInput>(harness);
        harness.Start();
        console = harness.Find(kConsole)->GetComponent<GroupTesterScript>();
    }
    void TearDown() override {
        PlayFabSingleton::instance = nullptr;
        ServiceFixture::TearDown();
    }
    // For use before the scene runs: it drains the main thread queue itself, where Until steps
    // whole frames. The limit is taken from steady_clock because the fixture's own clock is a
    // manual one. The condition is tested once more at the end, so one met right at the limit
    // still counts.
    static bool WaitReal(const std::function<bool()>& until) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!until() && std::chrono::steady_clock::now() < limit) {
            MainThreadQueue::Main().Drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return until();
    }
    // Steps the console's frames, in real time for the service's answers, until `done` holds.
    bool Until(const std::function<bool()>& done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < limit) {
            harness.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // Matches anywhere in the current log, including lines from earlier actions. Expected texts
    // that end in \n also pin the end of the line.
    bool LogShows(const std::string& text) {
        return Until([&] { return console->Logged().find(text) != std::string::npos; });
    }
    // Creates a group, lists it and selects its row.
    void CreateAndSelect(const std::string& name) {
        console->groupNameInputField->text = name;
        Tap("CrearGrupo");
        ASSERT_TRUE(LogShows("Grupo Creado: " + name + "\n"));
        Tap("RecargarGrupos");
        ASSERT_TRUE(Until([&] { return console->scrollContainer->Find("Group0") != nullptr; }));
        SceneObject* button = console->scrollContainer->Find("Group0");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->Find("Label")->GetComponent<Text>()->text, name);
        harness.Step();
        Tap("Groups/Viewport/Content/Group0");
        ASSERT_TRUE(console->grupoSeleccionado);
    }
    // The entries of the selected group's score file as the console holds it.
    std::map<std::string, std::string> LocalScores() const {
        std::map<std::string, std::string> out;
        const auto& file = console->grupoSeleccionado->puntajes;
        if (file && file->data)
            for (const EntryPuntaje& e : *file->data) out[e.nombre] = e.puntaje;
        return out;
    }
    bool Shown(const std::string& path) { return harness.Find(std::string(kConsole) + "/" + path)->activeSelf(); }
    void Tap(const std::string& path) { input->Tap(std::string(kConsole) + "/" + path); }

    // Members are destroyed in reverse order, so each scope stands after the object it refers to,
    // and input after the harness it works on.
    ManualClock clock{static_cast<double>(kStart)};
    ServiceScope<Clock> clockScope{&clock};
    std::unique_ptr<BackendClient> client;
    std::unique_ptr<ServiceScope<BackendClient>> clientScope;
    server::testing::Player player;
    PlayFabSingleton holder;
    SceneHarness harness;
    std::unique_ptr<SceneInput> input;
    // Not owned: the component belongs to the scene held by the harness.
    GroupTesterScript* console = nullptr;
};

TEST_F(GroupConsoleTest, ItsButtonsCreateListSelectConfigureReadAndLeaveAGroup) {
    ASSERT_TRUE(LogShows("Usuario logueado\n"));
    for (const char* action : {"Actions/EnviarInfoGrupo", "Actions/EnviarPuntaje", "Actions/AbandonarReta"})
        EXPECT_FALSE(Shown(action)) << action << " waits for a selected group";

    Tap("RecargarGrupos");
    ASSERT_TRUE(LogShows("Sin grupos\n"));
    ASSERT_NO_FATAL_FAILURE(CreateAndSelect("Prueba"));
    EXPECT_EQ(console->infoGrupo->text, "Título: Prueba\nID:" + console->grupoSeleccionado->id);
    EXPECT_TRUE(Shown("Actions/RecuperarInfoGrupo"));
    EXPECT_TRUE(Shown("Actions/RecuperarArchivos"));
    EXPECT_TRUE(Shown("Actions/AbandonarReta"));
    // Selecting a group is not enough to send its configuration; that button appears once
    // RecuperarInfoGrupo has been answered.
    EXPECT_FALSE(Shown("Actions/EnviarInfoGrupo"));

    Tap("Actions/RecuperarInfoGrupo");
    ASSERT_TRUE(Until([&] { return Shown("Actions/EnviarInfoGrupo"); })) << console->Logged();
    EXPECT_TRUE(Shown("Actions/EnviarPuntaje"));
    EXPECT_TRUE(Shown("Actions/ObtenerEstadoReta"));
    Tap("Actions/EnviarInfoGrupo");
    ASSERT_TRUE(LogShows("Configuración actualizada\n"));
    Tap("Actions/RecuperarArchivos");
    ASSERT_TRUE(LogShows("Archivo de configuración obtenido\n"));
    Tap("Actions/ObtenerEstadoReta");
    // Checked without waiting, so the state must be in the log as soon as the tap returns. Since
    // the log now holds this line alone, the "Error: " awaited next can only come from the upload.
    EXPECT_EQ(console->Logged(), "ParticipacionAbierta\n") << "the state replaces the log";
    // This player is no developer: the service refuses the console's upload, and the log says so.
    Tap("Actions/EnviarPuntaje");
    ASSERT_TRUE(LogShows("Error: ")) << console->Logged();
    EXPECT_EQ(console->Logged().find("Puntaje enviado"), std::string::npos);
    EXPECT_TRUE(LocalScores().empty()) << "a refused upload leaves the console's copy as it was read";
    const auto files = Files(player, console->grupoSeleccionado->id);
    // The service may have no score file at all or one without entries; both mean that nothing was
    // stored.
    if (files.count("Puntajes") != 0) {
        EXPECT_TRUE(Entries(files.at("Puntajes"), "nombre", "puntaje").empty());
    }

    // The service keeps a group's owner in it: the leave is refused, never reported as done.
    Tap("Actions/AbandonarReta");
    // A refusal gives no agreed text to wait for, so frames are stepped for half a second to let
    // the answer arrive before checking that no leave was reported.
    const auto settle = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    Until([&] { return std::chrono::steady_clock::now() > settle; });
    EXPECT_EQ(console->Logged().find("abandonada"), std::string::npos);
}

// Runs the same SetUp with the player listed as a developer. The override takes effect because
// SetUp runs after construction.
class GroupConsoleDeveloperTest : public GroupConsoleTest {
  protected:
    bool AsDeveloper() const override { return true; }
};

TEST_F(GroupConsoleDeveloperTest, ADevelopersScoreLandsOnTheServiceAndInTheConsolesCopy) {
    ASSERT_TRUE(LogShows("Usuario logueado\n"));
    ASSERT_NO_FATAL_FAILURE(CreateAndSelect("Prueba"));
    Tap("Actions/RecuperarInfoGrupo");
    ASSERT_TRUE(Until([&] { return Shown("Actions/EnviarPuntaje"); })) << console->Logged();
    Tap("Actions/EnviarPuntaje");
    ASSERT_TRUE(LogShows("Puntaje enviado\n")) << console->Logged();
    // The same map is compared with the console's copy and with the service's file, so the two
    // must agree on name and score. For the duration only the presence of Ana's entry is checked.
    const std::map<std::string, std::string> sent = {{"Ana", "5"}};
    EXPECT_EQ(LocalScores(), sent);
    const auto files = Files(player, console->grupoSeleccionado->id);
    ASSERT_EQ(files.count("Puntajes"), 1u);
    EXPECT_EQ(Entries(files.at("Puntajes"), "nombre", "puntaje"), sent);
    ASSERT_EQ(files.count("Duraciones"), 1u);
    EXPECT_EQ(Entries(files.at("Duraciones"), "nombre", "duracion").count("Ana"), 1u);
}

TEST_F(GroupConsoleTest, ErrorsAndUnhandledAnswersAreLoggedNeverThrown) {
    ASSERT_TRUE(LogShows("Usuario logueado\n"));
    console->idGrupoPorObtener->text = "0000000000000000";
    Tap("ObtenerGrupo");
    ASSERT_TRUE(LogShows("Error: "));
    // Called directly rather than through a button. The first must leave its line in the log; the
    // second only has to return, as an exception would fail the test.
    console->RetaCerrada();
    console->PushRevanchaReceived("x");
    EXPECT_NE(console->Logged().find("no implementado: RetaCerrada"), std::string::npos);
}

}  // namespace
}  // namespace veredicto

namespace veredicto {
namespace {

// A group's row reads: its label stands out from the row's picture (a white button).
TEST(GroupConsoleRows, TheLabelReadsOnTheRow) {
    // Relative luminance as WCAG defines it: each channel is made linear, then weighted, giving 0
    // for black and 1 for white.
    auto luminance = [](double r, double g, double b) {
        auto lin = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
        return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
    };
    SceneHarness harness;
    BuildGroupConsoleScene(harness.scene(), VEREDICTO_SOURCE_DIR "/resources");
    // Examines the row as the scene file holds it; the harness is not started and no group is
    // listed.
    const SceneObject* row = harness.Find(std::string(kConsole) + "/Groups/Viewport/Content/GroupButton");
    ASSERT_NE(row, nullptr);
    const Image* picture = row->GetComponent<Image>();
    const Text* label = row->Find("Label") != nullptr ? row->Find("Label")->GetComponent<Text>() : nullptr;
    ASSERT_TRUE(picture != nullptr && label != nullptr);
    FolderResources resources{std::string(VEREDICTO_SOURCE_DIR) + "/resources"};
    auto pixels = SpriteTextures::FindPicture(&resources, picture->sprite);
    ASSERT_TRUE(pixels) << picture->sprite;
    // The mean of the row's opaque middle, tinted by the image's colour.
    double sum = 0.0;
    int count = 0;
    // Covers the middle half in each direction, so a picture 40 pixels high is read from row 10 to
    // row 29.
    for (int y = pixels->Height() / 4; y < pixels->Height() * 3 / 4; ++y)
        for (int x = pixels->Width() / 4; x < pixels->Width() * 3 / 4; ++x) {
            const uint32_t p = pixels->At(x, y);
            // Pixels are packed with red in the top byte and alpha in the lowest. Those with alpha
            // below 200 are skipped, so see-through parts do not shift the mean.
            if ((p & 0xFFu) < 200u) continue;
            sum += luminance((p >> 24) / 255.0 * picture->color.r, (p >> 16 & 0xFFu) / 255.0 * picture->color.g,
                             (p >> 8 & 0xFFu) / 255.0 * picture->color.b);
            ++count;
        }
    // Stops here if no pixel qualified, since the mean below divides by count.
    ASSERT_GT(count, 0);
    const double back = sum / count, text = luminance(label->color.r, label->color.g, label->color.b);
    // The WCAG contrast ratio, with the lighter value on top whichever it is. On pure white, 1.05
    // / (text + 0.05) reaches 4.5 only if the label's luminance is about 0.183 or less.
    EXPECT_GE((std::max(back, text) + 0.05) / (std::min(back, text) + 0.05), 4.5);
}

// The console lives in the developer tools only: the game refuses its option, and the tools
// refuse a run that names no console, or two.
TEST(GroupConsoleOption, OnlyTheDeveloperToolsTakeIt) {
    const char* game[] = {"veredicto", "--group-console"};
    AppOptions options;
    std::string error;
    EXPECT_EQ(AppOptions::Parse(2, game, options, error), AppOptions::Outcome::Error);
    EXPECT_NE(error.find("--group-console"), std::string::npos) << error;

    const char* both[] = {"veredicto-devtools", "--group-console", "--news-tester"};
    // The first argument must equal the length of the array, as these arrays have no closing null
    // pointer. Naming two consoles and giving a number of seconds that is not a number both end
    // with exit code 2.
    EXPECT_EQ(RunDevtools(3, both), 2);
    const char* badSeconds[] = {"veredicto-devtools", "--group-console", "--seconds", "x"};
    EXPECT_EQ(RunDevtools(4, badSeconds), 2);
}

}  // namespace
}  // namespace veredicto
