/*
 * Drives the service over HTTP to check two features: messages queued for a player until polled,
 * and news decks and pictures released against a code. The push test signs players in and passes
 * the returned ticket to Call, while the news tests send plain GETs through client_ and read the
 * JSON replies as envelopes. NewsWithoutCodes reuses the News helpers on a service whose two codes
 * are empty. The rematch test needs no service, since it matches a regular expression against a
 * fixed text.
 */
#include "tests/server/ServiceFixture.h"

#include <regex>

namespace veredicto::server::testing {
namespace {

class Push : public ServiceFixture {};

TEST_F(Push, MessagesWaitForTheirPlayerAndAreHandedOverOnce) {
    std::string anaId;
    const std::string ana = SignIn("phone-1", &anaId);
    const std::string bea = SignIn("phone-2");
    // Asking for a confirmation queues a message by itself, which is why the poll below expects
    // two messages, with this text first.
    ASSERT_EQ(Call("AndroidDevicePushNotificationRegistration",
                   {{"DeviceToken", "token-1"},
                    {"SendPushNotificationConfirmation", true},
                    {"ConfirmationMessage", "Push notifications registered successfully"}},
                   ana)
                  .status,
              200);
    ASSERT_EQ(
        Admin("SendPushNotification",
              {{"Recipient", anaId}, {"Data", {{"NombreCierreAnticipado", "Amigos"}, {"IdRevancha", "G1"}}}})
            .status,
        200);
    EXPECT_EQ(Admin("SendPushNotification", {{"Recipient", "0000000000000000"}}).status, 404);

    Reply polled = Call("GetPushMessages", Json::object(), ana);
    const Json& messages = polled.data()["Messages"];
    // Stops the test before the indexing below, as reading past the end of a const Json array is
    // undefined.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0]["Notification"]["Body"], "Push notifications registered successfully");
    // The game acts on the first known key in the data's order, so the order must survive.
    EXPECT_EQ(messages[1]["Data"].begin().key(), "NombreCierreAnticipado");
    EXPECT_TRUE(Call("GetPushMessages", Json::object(), ana).data()["Messages"].empty());
    EXPECT_TRUE(Call("GetPushMessages", Json::object(), bea).data()["Messages"].empty());
}

TEST(PushForms, RematchNoticeNamesTheChallengeTheWayTheGameReadsIt) {
    // The game takes the challenge name from "reta <name>!" in a body holding "revancha".
    const std::string body = "¡Te retaron a la revancha de la reta Copa Amigos!";
    std::smatch m;
    // The search passes over "retaron", where "reta" is followed by a letter and not a space, and
    // matches at "reta Copa Amigos!", capturing up to the exclamation mark.
    ASSERT_TRUE(std::regex_search(body, m, std::regex("reta\\s+([^!]+)!", std::regex::icase)));
    EXPECT_EQ(m[1].str(), "Copa Amigos");
    EXPECT_NE(body.find("revancha"), std::string::npos);
}

class News : public ServiceFixture {
  protected:
    httplib::Result Get(const std::string& path) { return client_->Get(path.c_str()); }
    // Parses without exceptions: a body that is not JSON gives a discarded value, for which
    // is_object() is false. The result must hold a reply, since it is dereferenced unchecked.
    static Json Envelope(const httplib::Result& r) { return Json::parse(r->body, nullptr, false); }
    // Arguments go into the path as they are, so anything outside plain ASCII must come
    // percent-encoded, as in espa%C3%B1ol.
    std::string DeckPath(const std::string& date, const std::string& language, int version,
                         const std::string& code) {
        return "/api/GetDeck/" + date + "/" + language + "/" + std::to_string(version) + "?code=" + code;
    }
};

TEST_F(News, DeckAndPictureWithTheRightCode) {
    auto deck = Get(DeckPath("2024_01_31", "espa%C3%B1ol", -1, kDeckCode));
    ASSERT_TRUE(deck);
    EXPECT_EQ(deck->status, 200);
    const Json envelope = Envelope(deck);
    ASSERT_TRUE(envelope["success"].get<bool>()) << deck->body;
    for (const char* key : {"status", "success", "title", "detail", "instance", "content"})
        EXPECT_TRUE(envelope.contains(key)) << key;
    // The deck travels as a string of JSON inside the envelope, so it needs a second parse.
    const Json content = Json::parse(envelope["content"].get<std::string>());
    EXPECT_EQ(content["listadoTarjetas"].size(), 10u);
    EXPECT_EQ(content["version"], 2);
    EXPECT_EQ(content["listadoTarjetas"][0]["imagen"], "noticia01");

    auto english = Get(DeckPath("2024_01_31", "ingles", -1, kDeckCode));
    EXPECT_TRUE(Envelope(english)["success"].get<bool>());

    auto picture = Get("/api/DownloadImage/2024_01_31/noticia01?code=" + std::string(kImageCode));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200);
    // A PNG file starts with the byte 0x89 and then the letters PNG, hence the offset of 1.
    EXPECT_EQ(picture->body.substr(1, 3), "PNG");
}

TEST_F(News, RefusalsComeAsEnvelopesTheGameRecognises) {
    // Asking with version 2, the deck's own number in the test above, is refused with status 200,
    // so success and not the status tells it from a delivery. The image code is also tried on a
    // deck, as the two codes are not interchangeable.
    struct Case {
        std::string path;
        int status;
        std::string titleOrDetailHolds;
    } cases[] = {
        {DeckPath("2024_01_31", "ingles", 2, kDeckCode), 200, "version actual"},
        {DeckPath("2023_05_05", "ingles", -1, kDeckCode), 404, "No existe"},
        {DeckPath("2024_02_01", "espa%C3%B1ol", -1, kDeckCode), 404, "draft"},
        {DeckPath("2024_01_31", "ingles", -1, "wrong"), 401, ""},
        {DeckPath("2024_01_31", "ingles", -1, kImageCode), 401, ""},
        {"/api/GetDeck/2024_01_31/ingles/-1", 401, ""},
        {DeckPath("2024_01_31", "klingon", -1, kDeckCode), 400, ""},
        {DeckPath("..", "ingles", -1, kDeckCode), 400, ""},
        {DeckPath("2024_13_01", "ingles", -1, kDeckCode), 400, ""},
    };
    for (const auto& c : cases) {
        auto r = Get(c.path);
        ASSERT_TRUE(r) << c.path;
        EXPECT_EQ(r->status, c.status) << c.path;
        const Json e = Envelope(r);
        ASSERT_TRUE(e.is_object()) << c.path;
        // The default of true makes an envelope without the field fail as well.
        EXPECT_FALSE(e.value("success", true)) << c.path;
        const std::string text = e.value("title", "") + " " + e.value("detail", "");
        EXPECT_NE(text.find(c.titleOrDetailHolds), std::string::npos) << c.path << " -> " << text;
    }
}

TEST_F(News, PictureRefusesWrongCodesAndPathLikeIds) {
    // The right code, so that the bad ids below are refused for themselves.
    const std::string code = "?code=" + std::string(kImageCode);
    // Status 0: refused one way or another (an encoded '/' is decoded before routing, so such
    // paths never reach the news code at all).
    struct Case {
        std::string path;
        int status;
    } cases[] = {
        {"/api/DownloadImage/2024_01_31/noticia01?code=wrong", 401},
        {"/api/DownloadImage/2024_01_31/noticia01?code=" + std::string(kDeckCode), 401},
        {"/api/DownloadImage/2024_01_31/.." + code, 400},
        {"/api/DownloadImage/2024_01_31/noticia01.png" + code, 400},
        {"/api/DownloadImage/2024_01_31/%2E%2E" + code, 400},
        {"/api/DownloadImage/2024_01_31/..%2Fes" + code, 0},
        {"/api/DownloadImage/..%2F2024_01_31/noticia01" + code, 0},
        {"/api/DownloadImage/2024_01_31/%2Fetc%2Fpasswd" + code, 0},
        {"/api/DownloadImage/2024_01_31/noticia03" + code, 404},
    };
    for (const auto& c : cases) {
        auto r = Get(c.path);
        ASSERT_TRUE(r) << c.path;
        if (c.status == 0)
            EXPECT_GE(r->status, 400) << c.path;
        else
            EXPECT_EQ(r->status, c.status) << c.path;
        EXPECT_EQ(r->get_header_value("Content-Type").find("image"), std::string::npos) << c.path;
    }
}

class NewsWithoutCodes : public News {
    void Configure(ServiceConfig& c) override {
        c.newsDeckCode.clear();
        c.newsImageCode.clear();
    }
};

// A request with an empty code equals the cleared setting, so a bare comparison would let it
// through; an unset code has to mean refusal.
TEST_F(NewsWithoutCodes, NothingIsServedWithoutConfiguredCodes) {
    EXPECT_EQ(Get(DeckPath("2024_01_31", "ingles", -1, ""))->status, 401);
    EXPECT_EQ(Get("/api/DownloadImage/2024_01_31/noticia01?code=")->status, 401);
}

}  // namespace
}  // namespace veredicto::server::testing
