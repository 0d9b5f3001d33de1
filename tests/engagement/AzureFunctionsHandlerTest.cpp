// The news service client on the real service, and the request shapes on a recorded web layer.

#include <gtest/gtest.h>

#include "platform/services/FakeWebRequests.h"
#include "platform/services/Log.h"
#include "tests/engagement/NewsFixture.h"

namespace veredicto::test {
namespace {

namespace fs = std::filesystem;

// Downloads news decks through AzureFunctionsHandler, first from the fixture's running service and
// then over FakeWebRequests, where each request can be read and answered by hand. In both halves a
// NewsRecorder is passed to the handler, runs LoadNewsDeck as its routine and collects the deck,
// the errors and a count of outcomes. Stepping the harness moves the routine forward. A download
// is expected to end in one outcome, a deck or an error, and a picture that fails does not turn a
// deck into an error.
class AzureClientTest : public NewsServiceFixture {
  protected:
    // Runs one deck request to its outcome.
    NewsRecorder* Load(const std::string& date, const std::string& language, int32_t version) {
        // Each call makes a new recorder under its own name, so a test that loads several times
        // starts with zero outcomes every time. The scene owns the recorder; the pointer only
        // refers to it.
        recorder = h.Create("Tester" + std::to_string(++runs))->AddComponent<NewsRecorder>();
        // Destroys the handler of the previous call, whose routine has by then been waited on
        // until its outcome.
        client = std::make_unique<AzureFunctionsHandler>(recorder, recorder);
        h.Start();
        recorder->StartRoutine(client->LoadNewsDeck(date, language, version));
        EXPECT_TRUE(Until(h, [&] { return recorder->outcomes > 0; })) << "no outcome for " << date;
        // Extra steps give a second, unwanted outcome the chance to arrive before the count is
        // checked.
        h.Step(3);
        EXPECT_EQ(recorder->outcomes, 1) << "one outcome per download";
        return recorder;
    }
    SceneHarness h;
    NewsRecorder* recorder = nullptr;
    // Declared after the harness, so it is destroyed before the scene that holds the recorder it
    // was given.
    std::unique_ptr<AzureFunctionsHandler> client;
    int runs = 0;
};

TEST_F(AzureClientTest, PublishedDeckArrivesWithPicturesUnderTheirCardIndex) {
    NewsRecorder* r = Load("2024_01_31", "español", -1);
    ASSERT_TRUE(r->deck) << (r->errors.empty() ? "" : r->errors[0].title + " / " + r->errors[0].detail);
    EXPECT_EQ(r->deck->listadoTarjetas.size(), 10u);
    EXPECT_EQ(r->deck->version, 2);
    // Cards 0, 1 and 3 have pictures; the others get no file, and card 3 keeps its own index.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(fs::exists(Pictures() / AzureFunctionsHandler::PictureName(i)), i == 0 || i == 1 || i == 3) << i;
    // Equal sizes stand in for equal content. Had pictures been numbered in order of download,
    // noticia04.png would be News_2.png, as it is the third one fetched.
    EXPECT_EQ(fs::file_size(Pictures() / "News_3.png"), fs::file_size(news_ + "/2024_01_31/images/noticia04.png"));
}

TEST_F(AzureClientTest, RefusalsReachTheReceiverAsTheServiceSentThem) {
    struct Case {
        const char* date;
        int32_t version;
        const char* titleHas;
        const char* detailHas;
    };
    // An empty titleHas or detailHas is found in any text, so that column is simply not checked
    // for the row.
    for (const Case& c : {Case{"2024_01_31", 2, "version actual", ""},  // the held version is current
                          Case{"2023_05_05", -1, "No existe", ""},
                          Case{"2024_02_01", -1, "", "draft"}}) {
        SCOPED_TRACE(c.date);
        NewsRecorder* r = Load(c.date, "español", c.version);
        ASSERT_EQ(r->errors.size(), 1u);
        EXPECT_FALSE(r->errors[0].success);
        EXPECT_NE(r->errors[0].title.find(c.titleHas), std::string::npos) << r->errors[0].title;
        EXPECT_NE(r->errors[0].detail.find(c.detailHas), std::string::npos) << r->errors[0].detail;
        // Retires this recorder, as the next row adds another to the same scene.
        r->gameObject().SetActive(false);
    }
}

TEST_F(AzureClientTest, WrongCodeIsRefusedAndNoCodeReachesALog) {
    std::vector<std::string> lines;
    // The sink writes into a local vector, so it has to be removed before the test returns.
    Log::SetSink([&](Log::Level, std::string_view line) { lines.emplace_back(line); });
    endpoint_.deckCode = Secret("wrong-code-123");
    NewsRecorder* r = Load("2024_01_31", "español", -1);
    Log::SetSink(nullptr);
    ASSERT_EQ(r->errors.size(), 1u);
    EXPECT_EQ(r->errors[0].status, 401);
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("wrong-code-123"), std::string::npos) << line;
        // Looks for the query parameter as well as its value, which also catches a logged URL
        // whose code is encoded or cut short.
        EXPECT_EQ(line.find("code="), std::string::npos) << line;
    }
}

TEST_F(AzureClientTest, RefusedConnectionIsStatusTwo) {
    endpoint_.host = "http://127.0.0.1:1";
    NewsRecorder* r = Load("2024_01_31", "español", -1);
    ASSERT_EQ(r->errors.size(), 1u);
    EXPECT_EQ(r->errors[0].status, 2);
    EXPECT_EQ(r->errors[0].title, "Error en la conexion");
    // rfind with position 0 is a starts-with test; the rest of the text, the connection error
    // itself, is left open.
    EXPECT_EQ(r->errors[0].detail.rfind("-1 Error ", 0), 0u) << r->errors[0].detail;
}

TEST_F(AzureClientTest, ZeroCardsArriveWithoutTouchingThePreviousPictures) {
    WriteDeck("2024_03_03", "es.json", Cards(0));
    fs::create_directories(Pictures());
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // download starts.
    std::ofstream(Pictures() / "News_0.png") << "old";
    NewsRecorder* r = Load("2024_03_03", "español", -1);
    ASSERT_TRUE(r->deck);
    EXPECT_TRUE(r->deck->listadoTarjetas.empty());
    EXPECT_TRUE(fs::exists(Pictures() / "News_0.png"));
}

TEST_F(AzureClientTest, MissingSecondPictureIsLoggedAndTheDeckStillArrivesOnce) {
    // Ten cards, of which the first three name a picture. Only uno and tres get a file below, so
    // dos, card 1, is the one that fails.
    WriteDeck("2024_03_04", "es.json", Cards(10, {"uno", "dos", "tres"}));
    fs::copy_file(news_ + "/2024_01_31/images/noticia01.png", news_ + "/2024_03_04/images/uno.png");
    fs::copy_file(news_ + "/2024_01_31/images/noticia02.png", news_ + "/2024_03_04/images/tres.png");
    fs::create_directories(Pictures());
    // Card 7 of the new deck has no picture, so nothing overwrites this file and only a clearing
    // step can remove it.
    std::ofstream(Pictures() / "News_7.png") << "of the previous deck";
    NewsRecorder* r = Load("2024_03_04", "español", -1);
    ASSERT_TRUE(r->deck);
    EXPECT_TRUE(r->errors.empty()) << "a failed picture brings no failed popup";
    EXPECT_TRUE(fs::exists(Pictures() / "News_0.png"));
    EXPECT_FALSE(fs::exists(Pictures() / "News_1.png"));
    // Card 2 comes after the failed one, so its file shows that the downloads went on.
    EXPECT_TRUE(fs::exists(Pictures() / "News_2.png"));
    EXPECT_FALSE(fs::exists(Pictures() / "News_7.png")) << "the previous deck's pictures are cleared";
}

// ---- request shapes and unreadable answers, on a recorded web layer ----

class AzureRequestTest : public ::testing::Test {
  protected:
    void SetUp() override {
        endpoint.host = "https://news.example.com";
        // The two codes differ so that the expected URLs show which one each request carries.
        endpoint.deckCode = Secret("dc");
        endpoint.imageCode = Secret("ic");
        recorder = h.Create("Tester")->AddComponent<NewsRecorder>();
        client = std::make_unique<AzureFunctionsHandler>(recorder, recorder);
        h.Start();
    }
    FakeWebRequests web;
    ServiceScope<WebRequests> webScope{&web};
    AzureFunctionsHandler::Endpoint endpoint;
    // The scope refers to the member, so a test can still change the host after SetUp has built
    // the handler, as the insecure host test does.
    ServiceScope<AzureFunctionsHandler::Endpoint> endpointScope{&endpoint};
    SceneHarness h;
    NewsRecorder* recorder = nullptr;
    std::unique_ptr<AzureFunctionsHandler> client;
};

TEST_F(AzureRequestTest, SegmentsArePercentEncodedAndStayOneSegment) {
    recorder->StartRoutine(client->LoadNewsDeck("2024_01_31", "español", -1));
    // No step is needed: the routine sends its first request within StartRoutine.
    ASSERT_EQ(web.PendingRequests().size(), 1u);
    EXPECT_EQ(web.PendingRequests()[0].request.url,
              "https://news.example.com/api/GetDeck/2024_01_31/espa%C3%B1ol/-1?code=dc");

    // Unencoded, these names would change the URL's structure: "../x" climbs a path level, "?"
    // starts the query and "#" the fragment.
    const std::string deck =
        R"({"listadoTarjetas":[{"pregunta":"a","imagen":"../x"},{"pregunta":"b","imagen":"a?b"},{"pregunta":"c","imagen":"c/d#e"}],"version":3})";
    // The content field holds the deck as a string of JSON text, so the answer is parsed twice,
    // envelope first.
    server::testing::Json envelope = {{"status", 200}, {"success", true}, {"content", deck}};
    web.Respond(0, FakeWebRequests::Success(envelope.dump()));
    h.Step();
    const char* expected[] = {"%2E%2E%2Fx", "a%3Fb", "c%2Fd%23e"};
    for (const char* id : expected) {
        // Pictures are requested one at a time, so the pending one is always at index 0, and each
        // 404 leads on to the next card.
        ASSERT_EQ(web.PendingRequests().size(), 1u) << id;
        EXPECT_EQ(web.PendingRequests()[0].request.url,
                  std::string("https://news.example.com/api/DownloadImage/2024_01_31/") + id + "?code=ic");
        web.Respond(0, FakeWebRequests::Failure(WebResult::ProtocolError, 404, "HTTP 404"));
        h.Step();
    }
    ASSERT_TRUE(recorder->deck);
    EXPECT_EQ(recorder->outcomes, 1);
}

TEST_F(AzureRequestTest, UnreadableAnswersEndInDataProcessingError) {
    const server::testing::Json badContent = {{"status", 200}, {"success", true}, {"content", "not a deck"}};
    const server::testing::Json badCards = {{"success", true}, {"content", R"({"listadoTarjetas":"x"})"}};
    // Four ways to fail: a body that is not JSON, an empty body, a content string that is not
    // JSON, and a deck whose card list is a string instead of an array.
    for (const std::string& body : {std::string("<html>busy</html>"), std::string(""), badContent.dump(), badCards.dump()}) {
        SCOPED_TRACE(body);
        // One recorder serves all four bodies, so earlier errors are dropped to let the size check
        // count this body alone.
        recorder->errors.clear();
        recorder->StartRoutine(client->LoadNewsDeck("2024_01_31", "ingles", 2));
        web.Respond(0, FakeWebRequests::Success(body));
        h.Step();
        ASSERT_EQ(recorder->errors.size(), 1u);
        EXPECT_EQ(recorder->errors[0].status, 4);
        EXPECT_EQ(recorder->errors[0].title, "Error en el proceso de datos");
    }
}

TEST_F(AzureRequestTest, InsecureRemoteHostIsRefusedWithoutARequest) {
    endpoint.host = "http://news.example.com";
    recorder->StartRoutine(client->LoadNewsDeck("2024_01_31", "ingles", 2));
    EXPECT_TRUE(web.PendingRequests().empty());
    EXPECT_EQ(recorder->outcomes, 0) << "never within the caller's own call";
    // The refusal is known before any request, yet it is delivered on a later step, so a caller
    // never gets its answer while still inside StartRoutine.
    h.Step(2);
    ASSERT_EQ(recorder->errors.size(), 1u);
    EXPECT_EQ(recorder->errors[0].status, 2);
    // RefusedHost returns an empty string for an accepted host. Plain http passes only for the
    // local machine, by name, IPv4 or IPv6, with or without a port.
    for (const char* host : {"https://news.example.com", "http://127.0.0.1:8080", "http://localhost", "http://[::1]:9"})
        EXPECT_EQ(AzureFunctionsHandler::Endpoint::RefusedHost(host), "") << host;
    for (const char* host : {"", "http://10.0.0.1", "ftp://x", "http://localhost.evil.com", "https://"})
        EXPECT_NE(AzureFunctionsHandler::Endpoint::RefusedHost(host), "") << host;
}

}  // namespace
}  // namespace veredicto::test
