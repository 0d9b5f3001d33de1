// Every request handler of the service, called the way the transport dispatches a request, on a
// service core over a scratch database, signed in as one test player. The input is the
// operation's name ("GetUserData", "Admin/SetTitleData", "News/GetDeck"), a line feed, and the
// request body. A refusal is an ApiError; any other exception would be a 500, so it counts as a
// fault. Kept in this one file so a change of transport changes only Dispatch.
#include <memory>

#include "fuzz/FuzzSupport.h"
#include "server/AdminApi.h"
#include "server/ApiError.h"
#include "server/ClientApi.h"
#include "server/Envelope.h"
#include "server/LeaderboardScripts.h"
#include "server/NewsApi.h"
#include "server/Schema.h"
#include "server/ServiceCore.h"
#include "server/Task.h"

namespace {

using namespace veredicto;
using namespace veredicto::server;
using Json = nlohmann::ordered_json;

constexpr int64_t kNow = 1'700'000'000;
constexpr const char* kDeviceId = "fuzz-device";
constexpr const char* kAddress = "127.0.0.1";

struct Player {
    std::string id;
    std::string ticket;
};

std::string Param(const Json& body, const char* key) {
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The transport's dispatch of one request, the session already checked.
Json Dispatch(ServiceCore& core, const Player& player, std::string_view name, std::string_view bodyText) {
    // As the transport reads a body: empty is {}, too deep or not an object is refused.
    const Json body = Envelope::ParseBody(bodyText);
    if (name.starts_with("Admin/")) return RunToCompletion(AdminApi::Run(core, std::string(name.substr(6)), body));
    if (name == "News/GetDeck") {
        const auto reply = NewsApi::GetDeck(core.config, Param(body, "fileDate"), Param(body, "language"),
                                            Param(body, "version"), Param(body, "code"));
        return reply.httpStatus;
    }
    if (name == "News/DownloadImage") {
        const auto reply = NewsApi::DownloadImage(core.config, Param(body, "fileDate"), Param(body, "id"),
                                                  Param(body, "code"));
        return reply.httpStatus;
    }
    const auto* op = ClientApi::Find(std::string(name));
    if (!op) throw ApiError(404, ApiError::kFunctionNotFound, "APINotFound", "Unknown operation");
    ClientApi::Call call{core, body, "", "", kAddress, core.Now()};
    if (op->needsSession) {
        call.playerId = player.id;
        call.ticket = player.ticket;
    }
    return RunToCompletion(op->handler(call));
}

// Started once per process, as the service starts, and never stopped: the fuzzer exits from
// anywhere.
ServiceCore& Core(Player& player) {
    static ServiceCore* core = [&player] {
        ServiceConfig config;
        config.databasePath = (fuzz::ScratchFolder() / "service.db").string();
        config.newsFolder = std::string(VEREDICTO_SOURCE_DIR) + "/resources/news";
        config.adminKey = "fuzz-admin-key";
        config.newsDeckCode = "fuzz-deck-code";
        config.newsImageCode = "fuzz-image-code";
        config.passwordStrength = Secrets::Strength::Minimal;
        config.scheduleCheckSeconds = 0;
        // Sign-ins are what the fuzzer tries most; the limits would only hide the handlers.
        config.signInPerDevicePerMinute = 1 << 30;
        config.signInPerAddressPerMinute = 1 << 30;
        config.clock = [] { return kNow; };
        auto* made = new ServiceCore(std::move(config));
        Database& db = made->writes.Connection();
        Schema::Migrate(db);
        made->titles.Load(db);
        made->writes.Start();
        LeaderboardScripts::Register(made->scripts);
        const Json signIn = {{"AndroidDeviceId", kDeviceId}, {"CreateAccount", true}};
        const Json login = Dispatch(*made, player, "LoginWithAndroidDeviceID", signIn.dump());
        player.id = login.value("PlayFabId", "");
        player.ticket = login.value("SessionTicket", "");
        if (player.id.empty() || player.ticket.empty()) fuzz::Broken("the test player cannot sign in");
        return made;
    }();
    return *core;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLogs();
    static Player player;
    ServiceCore& core = Core(player);
    const std::string_view input = fuzz::Text(data, size);
    const size_t lineEnd = input.find('\n');
    if (lineEnd == std::string_view::npos) return 0;
    const std::string_view name = input.substr(0, lineEnd);
    try {
        Dispatch(core, player, name, input.substr(lineEnd + 1));
    } catch (const ApiError&) {
    } catch (const std::exception& e) {
        fuzz::Broken(std::string(name) + " answers 500: " + e.what());
    }
    return 0;
}
