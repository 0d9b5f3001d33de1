// Publishing news decks: the checks, the whole-folder swap, the admin operation on the real
// service and the publish-news command.

#include <gtest/gtest.h>
#include <sodium.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "server/NewsPublisher.h"
#include "tests/server/ServiceFixture.h"

namespace veredicto::server::testing {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps picture bytes unchanged for the comparisons below. A file that can't be opened
// gives an empty string, not an error.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
const fs::path kSamples = fs::path(VEREDICTO_SOURCE_DIR) / "resources/news/2024_01_31";

// Parsed anew on each call, so a test can spoil its deck without affecting the next one.
Json SampleDeck() { return Json::parse(ReadAll(kSamples / "es.json")); }
// These three ids have to match the pictures the sample deck's cards use, since the check refuses
// both a missing picture and one that no card refers to.
NewsPublisher::Pictures SamplePictures() {
    NewsPublisher::Pictures p;
    for (const char* id : {"noticia01", "noticia02", "noticia04"}) p[id] = Bytes(ReadAll(kSamples / "images" / (std::string(id) + ".png")));
    return p;
}

// Points the service at a folder inside the fixture's own and remembers the path, so tests can
// compare the files on disk with what the service answers.
class NewsPublisherTest : public ServiceFixture {
  protected:
    void Configure(ServiceConfig& config) override {
        news_ = folder_ + "/published";
        config.newsFolder = news_;
    }
    std::string news_;
};

TEST_F(NewsPublisherTest, ChecksRefuseWhatTheGameWouldNotPlay) {
    // An empty string means accepted; anything else is the reason for refusal. The untouched
    // sample has to pass first, or the refusals below would prove nothing.
    EXPECT_EQ(NewsPublisher::Check("2026_12_27", "español", SampleDeck(), SamplePictures()), "");
    struct Case {
        const char* why;
        // Changes the deck or the pictures in place. The date and language have valid defaults, so
        // the last two cases can override them and leave the content alone.
        std::function<void(Json&, NewsPublisher::Pictures&)> spoil;
        const char* date = "2026_12_27";
        const char* language = "español";
    };
    // Each case breaks one thing. The sample has exactly ten cards, so removing one leaves nine
    // and falls below the minimum.
    const std::vector<Case> cases = {
        {"fewer than ten cards", [](Json& d, auto&) { d["listadoTarjetas"].erase(d["listadoTarjetas"].begin()); }},
        {"cards not a list", [](Json& d, auto&) { d["listadoTarjetas"] = "x"; }},
        {"empty statement", [](Json& d, auto&) { d["listadoTarjetas"][4]["pregunta"] = ""; }},
        {"answer as text", [](Json& d, auto&) { d["listadoTarjetas"][4]["resultado"] = "true"; }},
        {"note as a number", [](Json& d, auto&) { d["listadoTarjetas"][4]["nota"] = 3; }},
        {"version -1, what players without a deck send", [](Json& d, auto&) { d["version"] = -1; }},
        {"version missing", [](Json& d, auto&) { d.erase("version"); }},
        {"picture id as a path", [](Json& d, auto&) { d["listadoTarjetas"][2]["imagen"] = "../x"; }},
        {"picture not given", [](Json&, NewsPublisher::Pictures& p) { p.erase("noticia02"); }},
        {"picture of no card", [](Json&, NewsPublisher::Pictures& p) { p["sobra"] = p["noticia01"]; }},
        {"picture no PNG", [](Json&, NewsPublisher::Pictures& p) { p["noticia01"] = Bytes("GIF89a"); }},
        {"date", [](Json&, auto&) {}, "2026-12-27"},
        {"language", [](Json&, auto&) {}, "2026_12_27", "english"},
    };
    for (const Case& c : cases) {
        Json deck = SampleDeck();
        NewsPublisher::Pictures pictures = SamplePictures();
        c.spoil(deck, pictures);
        EXPECT_NE(NewsPublisher::Check(c.date, c.language, deck, pictures), "") << c.why;
    }
}

TEST_F(NewsPublisherTest, AdminPublishIsServedAndARefusalLeavesTheDayAsItWas) {
    Json pictures = Json::object();
    for (const auto& [id, bytes] : SamplePictures()) {
        // The length macro counts the terminating zero as well: 3 bytes need 4 characters plus the
        // zero, 5 in all. The resize below cuts that zero off, as it would otherwise be sent as
        // part of the text.
        std::string b64(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
        sodium_bin2base64(b64.data(), b64.size(), bytes.data(), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
        b64.resize(std::strlen(b64.c_str()));
        pictures[id] = b64;
    }
    const Json body = {{"Date", "2026_12_27"}, {"Language", "español"}, {"Deck", SampleDeck()}, {"Pictures", pictures}};
    // Tried first with a wrong key. Had this published anything, the same version sent next would
    // be refused for not being newer.
    EXPECT_EQ(Admin("PublishNews", body, "wrong-key").status, 403);
    Reply r = Admin("PublishNews", body);
    ASSERT_EQ(r.status, 200) << r.body.dump();

    // The language is percent-encoded UTF-8, and -1 is the version sent by a player who has no
    // deck yet.
    auto deck = client_->Get("/api/GetDeck/2026_12_27/espa%C3%B1ol/-1?code=" + std::string(kDeckCode));
    ASSERT_TRUE(deck);
    const Json envelope = Json::parse(deck->body);
    EXPECT_TRUE(envelope["success"].get<bool>()) << deck->body;
    // The deck arrives as a string inside the envelope, so it has to be parsed a second time.
    EXPECT_EQ(Json::parse(envelope["content"].get<std::string>())["listadoTarjetas"].size(), 10u);
    auto picture = client_->Get("/api/DownloadImage/2026_12_27/noticia04?code=" + std::string(kImageCode));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->body, ReadAll(kSamples / "images/noticia04.png"));

    // The same version again, and a broken deck: refused with the reason, nothing touched.
    const std::string before = ReadAll(fs::path(news_) / "2026_12_27/es.json");
    Reply again = Admin("PublishNews", body);
    EXPECT_EQ(again.status, 400);
    EXPECT_NE(again.body["errorDetails"]["Deck"][0].get<std::string>().find("not above the published one"), std::string::npos)
        << again.body.dump();
    // A copy of the accepted request with one bad picture. The deck and that picture on disk must
    // both stay as they were, so a refusal may not leave part of the new content in place.
    Json broken = body;
    broken["Deck"]["version"] = 3;
    broken["Pictures"]["noticia04"] = "R0lGODlh";  // a GIF's first bytes
    EXPECT_EQ(Admin("PublishNews", broken).status, 400);
    EXPECT_EQ(ReadAll(fs::path(news_) / "2026_12_27/es.json"), before);
    EXPECT_EQ(ReadAll(fs::path(news_) / "2026_12_27/images/noticia04.png"), ReadAll(kSamples / "images/noticia04.png"));
    // Neither the publication nor the refusals may leave an entry starting with a dot in the news
    // folder.
    for (const auto& entry : fs::directory_iterator(news_))
        EXPECT_EQ(entry.path().filename().string()[0] == '.', false) << "left behind: " << entry.path();

    // A second language joins the day without disturbing the first.
    Json english = body;
    // The deck keeps the version already published in Spanish and is still accepted, so versions
    // are compared within one language and not across the day.
    english["Language"] = "ingles";
    EXPECT_EQ(Admin("PublishNews", english).status, 200);
    EXPECT_EQ(ReadAll(fs::path(news_) / "2026_12_27/es.json"), before);
}

TEST_F(NewsPublisherTest, PublishNewsCommand) {
    const std::string program = std::string(VEREDICTO_TEST_BUILD_DIR) + "/veredicto-server";
    // Placed before the command so the shell sets it for that run only. It sends the program's
    // output to the test's folder without a settings file.
    const std::string env = "VEREDICTO_SERVER_NEWS=" + news_ + " ";
    const std::string deck = (kSamples / "es.json").string();
    const std::string pics = " " + (kSamples / "images/noticia01.png").string() + " " +
                             (kSamples / "images/noticia02.png").string() + " " + (kSamples / "images/noticia04.png").string();
    // std::system returns a wait status, from which the exit code must be extracted. The runs
    // below expect 0 for success, 1 for refused content and 2 for arguments or settings that can't
    // be used.
    auto run = [&](const std::string& args) { return WEXITSTATUS(std::system((env + program + " publish-news " + args + " 2>/dev/null >/dev/null").c_str())); };
    EXPECT_EQ(run("--help"), 0);
    EXPECT_EQ(run("2026_12_28 español"), 2) << "the deck is missing";
    // Everything else on this command line is complete, so the 2 comes from the settings file that
    // does not exist.
    EXPECT_EQ(run("missing-settings.json 2026_12_28 español " + deck + pics), 2);
    EXPECT_EQ(run("2026_12_28 español " + deck), 1) << "its pictures are missing";
    // The refused run must not leave even an empty folder for the day.
    EXPECT_FALSE(fs::exists(fs::path(news_) / "2026_12_28"));
    EXPECT_EQ(run("2026_12_28 español " + deck + pics), 0);
    EXPECT_TRUE(fs::exists(fs::path(news_) / "2026_12_28/images/noticia02.png"));
}

}  // namespace
}  // namespace veredicto::server::testing
