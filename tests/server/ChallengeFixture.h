/*
 * Gives tests named, signed-in players and short helpers for the steps of a friend challenge.
 * MakePlayer returns a Player whose ticket the other helpers send, so the first argument decides
 * who is acting. A challenge is a group with a Configuration object: Create makes both, Join,
 * Score and Count run cloud script functions on it, and Configuration and Files read the outcome
 * back. Helpers that return a Reply leave its status for the test to judge, so they also serve for
 * calls that should be refused.
 */
#pragma once
// The service with signed-in, named players and the calls of a friend challenge.

#include "tests/server/ServiceFixture.h"

namespace veredicto::server::testing {

struct Player {
    std::string ticket;
    std::string id;      // master player id
    std::string entity;  // title player (entity) id
    std::string name;
};

class ChallengeFixture : public ServiceFixture {
  protected:
    // Challenges last days: sessions must outlive the clock the tests move.
    void Configure(ServiceConfig& config) override { config.sessionSeconds = 30 * 86400; }

    // The device id is built from the name, so different names give different accounts and
    // repeating a name signs in to the same one. A failed expectation is recorded but does not
    // stop the helper, so the returned fields may then be empty.
    Player MakePlayer(const std::string& name) {
        Player p;
        Reply r = Call("LoginWithAndroidDeviceID",
                       {{"AndroidDeviceId", "device-" + name}, {"CreateAccount", true}});
        EXPECT_EQ(r.status, 200) << r.body.dump();
        p.ticket = r.data().value("SessionTicket", "");
        p.id = r.data().value("PlayFabId", "");
        p.entity = r.data()["EntityToken"]["Entity"].value("Id", "");
        p.name = name;
        EXPECT_EQ(Call("UpdateUserTitleDisplayName", {{"DisplayName", name}}, p.ticket).status, 200);
        return p;
    }

    static Json GroupKey(const std::string& id) { return {{"Id", id}, {"Type", "group"}}; }

    // The Reply describes the call as a whole; what the function itself returned is taken out with
    // Result.
    Reply Script(const Player& p, const std::string& fn, const Json& args) {
        return Call("ExecuteCloudScript",
                    {{"FunctionName", fn}, {"FunctionParameter", args}, {"GeneratePlayStreamEvent", true}},
                    p.ticket);
    }
    // Gives a null Json when the reply carries no FunctionResult.
    static Json Result(const Reply& r) { return r.data().value("FunctionResult", Json()); }

    // Creates a configured challenge owned by p.
    std::string Create(const Player& p, const std::string& name = "Amigos", bool is1v1 = false,
                       int theme = 4) {
        // The suffix differs from the one Rematch uses, so "Amigos-123" becomes "Amigos-999" while
        // the group keeps its id.
        Reply r = Call("CreateGroup", {{"GroupName", name + "-123"}}, p.ticket);
        EXPECT_EQ(r.status, 200) << r.body.dump();
        const std::string id = r.data()["Group"].value("Id", "");
        EXPECT_EQ(WriteConfig(p, id, theme, is1v1).status, 200);
        return id;
    }
    Reply WriteConfig(const Player& p, const std::string& id, int theme, bool is1v1,
                      const std::string& status = "activa") {
        // The whole object is sent with start values, so using this on a challenge already played
        // also sends zeroed results and totals. To change a single field, read the Configuration,
        // edit it and pass it to SetConfiguration.
        Json data = {{"DeckTheme", theme},
                     {"Preguntas", {11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
                     {"Status", status},
                     {"OwnerName", p.name},
                     {"DeckThemeRematch", -1},
                     {"VictoriasCalculadas", false},
                     {"IsCalculatingVictories", false},
                     {"UltimoGanador", ""},
                     {"UltimoPuntaje", 0},
                     {"PartidasTotales", 0},
                     {"IsSubiendoPuntaje", false},
                     {"Is1v1", is1v1}};
        return SetConfiguration(p, id, data);
    }
    Reply SetConfiguration(const Player& p, const std::string& id, const Json& data) {
        return Call("SetObjects",
                    {{"Entity", GroupKey(id)},
                     {"Objects", {{{"ObjectName", "Configuration"}, {"DataObject", data}}}}},
                    p.ticket);
    }
    Reply Close(const Player& p, const std::string& id) {
        // Sends theme 4 and Is1v1 false whatever the challenge was created with; a test that
        // depends on either should call WriteConfig with its own values.
        return WriteConfig(p, id, 4, false, "ParticipacionCerrada");
    }
    Json Configuration(const Player& p, const std::string& id) {
        Reply r = Call("GetObjects", {{"Entity", GroupKey(id)}}, p.ticket);
        EXPECT_EQ(r.status, 200) << r.body.dump();
        return r.data()["Objects"]["Configuration"].value("DataObject", Json());
    }
    Reply Join(const Player& p, const std::string& id) {
        // A player adds themselves, and is identified here by the entity id, not by the master id.
        return Script(p, "AddPlayerToGroupV2", {{"groupId", id}, {"entityKey", p.entity}});
    }
    Reply Score(const Player& p, const std::string& id, int score, int duration) {
        return Script(
            p, "SubirPuntajeGrupoV2",
            {{"groupId", id}, {"playerName", p.name}, {"playerScore", score}, {"playerDuration", duration}});
    }
    Reply Count(const Player& p, const std::string& id) {
        return Script(p, "CalcularVictoriasTotalesConDuracionV2", {{"groupId", id}});
    }
    Reply Rematch(const Player& p, const std::string& id, const std::string& name = "Amigos") {
        return Call("UpdateGroup", {{"Group", GroupKey(id)}, {"GroupName", name + "-999"}}, p.ticket);
    }
    // The group's files by name, each downloaded through the address GetFiles gave.
    std::map<std::string, Json> Files(const Player& p, const std::string& id) {
        Reply r = Call("GetFiles", {{"Entity", GroupKey(id)}}, p.ticket);
        EXPECT_EQ(r.status, 200) << r.body.dump();
        std::map<std::string, Json> files;
        for (const auto& [name, meta] : r.data()["Metadata"].items()) {
            // A file without a DownloadUrl yields an empty address, which fails the prefix check
            // in Get.
            auto res = Get(meta.value("DownloadUrl", ""));
            EXPECT_EQ(res.first, 200) << name;
            // With exceptions turned off, a body that is not JSON becomes a discarded value
            // instead of throwing out of the helper.
            files[name] = Json::parse(res.second, nullptr, false);
        }
        return files;
    }
    // A plain GET of an address on this service.
    std::pair<int, std::string> Get(const std::string& url) {
        const std::string prefix = "http://127.0.0.1:" + std::to_string(port_);
        EXPECT_EQ(url.rfind(prefix, 0), 0u) << url;
        auto res = client_->Get(url.substr(prefix.size()).c_str());
        // Status 0 is no HTTP status, so it marks a request that got no response.
        if (!res) return {0, ""};
        return {res->status, res->body};
    }
    std::pair<int, std::string> Put(const std::string& url, const std::string& body) {
        const std::string prefix = "http://127.0.0.1:" + std::to_string(port_);
        auto res = client_->Put(url.substr(prefix.size()).c_str(), body, "application/json");
        if (!res) return {0, ""};
        return {res->status, res->body};
    }
    // The names and values of one file's entries.
    static std::map<std::string, std::string> Entries(const Json& file, const char* name, const char* value) {
        // The two parameters are field names within an entry. Strings are stored bare and other
        // values as JSON text, so a score of 50 becomes "50". If two entries share a name, the
        // later one wins.
        std::map<std::string, std::string> out;
        for (const auto& e : file.value("Data", Json::array()))
            out[e.value(name, "")] = e[value].is_string() ? e[value].get<std::string>() : e[value].dump();
        return out;
    }
    void Restart() {
        // The client is dropped before the service stops and rebuilt afterwards, because it is
        // bound to one port and Start may return a different one.
        client_.reset();
        service_.Stop();
        port_ = service_.Start(config_);
        client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
    }
};

}  // namespace veredicto::server::testing
