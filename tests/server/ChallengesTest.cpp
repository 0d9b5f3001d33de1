// Friend challenges on the real service: groups, the configuration, scripts, files and pushes.

#include "tests/server/ChallengeFixture.h"

#include <functional>
#include <map>
#include <thread>

namespace veredicto::server::testing {
namespace {

// Uses the fixture unchanged, under a suite name of its own.
class ChallengeService : public ChallengeFixture {};

TEST_F(ChallengeService, CreateNamesTheGroupWithTheServiceSecondAndRefusesBadOrTakenNames) {
    const Player ana = MakePlayer("Ana");
    struct Case {
        const char* groupName;
        int status;
        const char* stored;
    };
    // The length is measured after the suffix and the outer spaces are gone. "ab-1" therefore
    // fails with two characters left, 20 characters pass and 21 do not.
    const Case cases[] = {
        {"  Copa Amigos -1", 200, "Copa Amigos"},
        {"Más-5", 200, "Más"},  // three UTF-16 units, four bytes
        {"abc", 200, "abc"},
        {"12345678901234567890-9", 200, "12345678901234567890"},
        {"ab-1", 400, ""},
        {"123456789012345678901", 400, ""},
        {"", 400, ""},
    };
    for (const auto& c : cases) {
        Reply r = Call("CreateGroup", {{"GroupName", c.groupName}}, ana.ticket);
        EXPECT_EQ(r.status, c.status) << c.groupName << ' ' << r.body.dump();
        // The suffix the client sent is replaced by the service's clock. The expected text reads
        // now_ after the call, so the test relies on the clock standing still in between.
        if (r.status == 200)
            EXPECT_EQ(r.data().value("GroupName", ""),
                      std::string(c.stored) + "-" + std::to_string(now_.load()));
    }
    // The same name in the same second is taken, with the text the game knows.
    Reply taken = Call("CreateGroup", {{"GroupName", "abc-77"}}, ana.ticket);
    // "abc-77" reduces to "abc", and the clock has not moved since the third case stored that
    // name, so both would be the same group name.
    EXPECT_EQ(taken.status, 409);
    EXPECT_EQ(taken.message(), "This group name is already in use");
    // 1039 is also among the connection codes listed in the client write test, and a taken name
    // must not be answered with one of those.
    EXPECT_NE(taken.errorCode(), 1039);
}

TEST_F(ChallengeService, EachOperationChecksWhoCalls) {
    const Player owner = MakePlayer("Owner");
    const Player member = MakePlayer("Member");
    const Player stranger = MakePlayer("Stranger");
    const std::string id = Create(owner);
    ASSERT_EQ(Result(Join(member, id)).value("success", false), true);

    struct Op {
        const char* name;
        std::function<Reply(const Player&)> call;
        // The expected HTTP status for each role.
        int owner, member, stranger;
    };
    auto group = [&](const char* op) {
        // The returned lambda outlives this call, so it copies op and id. A reference to the
        // parameter op would dangle.
        return [this, op, id](const Player& p) { return Call(op, {{"Group", GroupKey(id)}}, p.ticket); };
    };
    auto entity = [&](const char* op) {
        return [this, op, id](const Player& p) { return Call(op, {{"Entity", GroupKey(id)}}, p.ticket); };
    };
    // The table checks access only. A script that a rule turns down still answers 200, as when the
    // member asks for a count while the window is open, so the order of the rows matters only
    // where one changes the group or its members.
    const std::vector<Op> ops = {
        {"GetGroup", group("GetGroup"), 200, 200, 403},
        {"ListGroupMembers", group("ListGroupMembers"), 200, 200, 403},
        {"GetObjects", entity("GetObjects"), 200, 200, 403},
        {"GetFiles", entity("GetFiles"), 200, 200, 403},
        // Closing in the window is the owner's alone.
        {"SetObjects close", [&](const Player& p) { return Close(p, id); }, 200, 403, 403},
        // Scripts check the same: a stranger's score or count is refused before any rule.
        {"SubirPuntajeGrupoV2", [&](const Player& p) { return Score(p, id, 5, 1000); }, 200, 200, 403},
        {"CalcularVictoriasTotalesConDuracionV2", [&](const Player& p) { return Count(p, id); }, 200, 200,
         403},
        {"BorrarPuntajesGrupo",
         [&](const Player& p) {
             return Script(p, "BorrarPuntajesGrupo", {{"groupId", id}});
         },
         200, 200, 403},
        {"UpdatePlayerNameInGroupFilesEnhanced",
         [&](const Player& p) {
             // Old and new name are the same, so the call tests access without changing a name
             // that later rows use.
             return Script(p, "UpdatePlayerNameInGroupFilesEnhanced",
                           {{"Id", id}, {"oldName", p.name}, {"newName", p.name}});
         },
         200, 200, 403},
        // Only oneself, and never the owner.
        {"RemoveMembers",
         [&](const Player& p) {
             // Every caller names their own entity, so the owner's 403 comes from being the owner
             // and not from removing someone else.
             return Call("RemoveMembers",
                         {{"Group", GroupKey(id)},
                          {"Members", {{{"Id", p.entity}, {"Type", "title_player_account"}}}}},
                         p.ticket);
         },
         403, 200, 403},
        {"DeleteGroup", group("DeleteGroup"), 200, 403, 403},
    };
    // Stranger and member first (the member leaves at RemoveMembers): the owner's delete ends the group.
    for (const auto& op : ops) {
        EXPECT_EQ(op.call(stranger).status, op.stranger) << op.name << " as a stranger";
        // By the DeleteGroup row the member has already left at RemoveMembers, so that 403 is the
        // answer to a former member.
        EXPECT_EQ(op.call(member).status, op.member) << op.name << " as a member";
        EXPECT_EQ(op.call(Player{}).status, 401) << op.name << " signed out";
    }
    for (const auto& op : ops) EXPECT_EQ(op.call(owner).status, op.owner) << op.name << " as the owner";
    EXPECT_EQ(Call("GetGroup", {{"Group", GroupKey(id)}}, owner.ticket).status, 404);  // deleted

    // Ids that are not ids are refused before any lookup.
    for (const char* bad : {"../../etc/passwd", "abcdef0123456789", "0123456789ABCDE", "0123456789ABCDEFG"})
        EXPECT_EQ(Call("GetGroup", {{"Group", {{"Id", bad}, {"Type", "group"}}}}, owner.ticket).status, 400)
            << bad;
    // A well-formed id that matches no group gives 404, while the malformed ones above give 400.
    EXPECT_EQ(Call("GetGroup", {{"Group", GroupKey("0123456789ABCDEF")}}, owner.ticket).status, 404);
}

TEST_F(ChallengeService, MembershipListsTheCallersGroupsByJoinAndMembersCarryTheirLineage) {
    const Player ana = MakePlayer("Ana");
    const Player beto = MakePlayer("Beto");
    const std::string first = Create(beto, "Primera");
    const std::string second = Create(ana, "Segunda");
    // Ana joins Beto's group after creating her own, although his is older. The list must
    // therefore put "Segunda" first, which an order by creation would not.
    Join(ana, first);
    Reply list = Call("ListMembership", Json::object(), ana.ticket);
    ASSERT_EQ(list.status, 200);
    ASSERT_EQ(list.data()["Groups"].size(), 2u);
    EXPECT_EQ(list.data()["Groups"][0]["Group"]["Id"], second);
    EXPECT_EQ(list.data()["Groups"][1]["Group"]["Id"], first);
    // Ana asks for Beto's list with her own ticket. Naming another player's entity is refused
    // instead of being answered with the caller's groups.
    EXPECT_EQ(Call("ListMembership", {{"Entity", {{"Id", beto.entity}, {"Type", "title_player_account"}}}},
                   ana.ticket)
                  .status,
              403);

    Reply members = Call("ListGroupMembers", {{"Group", GroupKey(first)}}, ana.ticket);
    ASSERT_EQ(members.data()["Members"].size(), 1u);
    // The house account is a member nobody here added by a call. It stands after the creator and
    // before Ana, who joined later.
    std::vector<std::string> masters;
    for (const auto& m : members.data()["Members"][0]["Members"])
        masters.push_back(m["Lineage"]["master_player_account"].value("Id", ""));
    EXPECT_EQ(masters, (std::vector<std::string>{beto.id, config_.houseMasterId, ana.id}));
}

TEST_F(ChallengeService, ScoresGoInOnlyWhileTheWindowIsOpen) {
    const Player owner = MakePlayer("Owner");
    const int64_t start = now_.load();
    struct Case {
        int64_t elapsed;
        bool accepted;
    };
    // Both sides of the limit: the last open second and the first closed one. The elapsed time is
    // part of the name because both groups are created at the same clock value and equal names
    // would collide.
    for (const Case c : {Case{43200, true}, Case{43201, false}}) {
        now_ = start;
        const std::string id = Create(owner, "W" + std::to_string(c.elapsed));
        now_ = start + c.elapsed;
        // The default is the opposite of the expected answer, so a reply without "success" fails
        // in both cases.
        EXPECT_EQ(Result(Score(owner, id, 5, 1000)).value("success", !c.accepted), c.accepted) << c.elapsed;
    }
    now_ = start;
    const std::string closed = Create(owner, "Cerrada");
    // No time has passed in this group, so the refusal of the score below can only come from the
    // owner's close.
    ASSERT_EQ(Close(owner, closed).status, 200);
    EXPECT_EQ(Configuration(owner, closed).value("Status", ""), "ParticipacionCerrada");
    EXPECT_FALSE(Result(Score(owner, closed, 5, 1000)).value("success", true));
}

TEST_F(ChallengeService, OneScorePerPeriodWithCheckedArguments) {
    const Player ana = MakePlayer("Ana");
    const Player beto = MakePlayer("Beto");
    const std::string id = Create(ana);
    Join(beto, id);
    // The second call repeats the first exactly, as a client does after a lost reply, and must
    // succeed. Changing only the score from 8 to 9 makes it a different score, which is refused.
    EXPECT_TRUE(Result(Score(ana, id, 8, 50000)).value("success", false));
    EXPECT_TRUE(Result(Score(ana, id, 8, 50000)).value("success", false)) << "an equal retry succeeds";
    EXPECT_FALSE(Result(Score(ana, id, 9, 50000)).value("success", true)) << "a second, different score";

    EXPECT_EQ(Score(beto, id, 5, 10).status, 200);
    // Cara is a member with no score yet, so neither access nor an earlier row can explain a
    // refusal below. Each one comes from the bad argument.
    const Player cara = MakePlayer("Cara");
    Join(cara, id);
    // The arguments are held as Json so that a row can carry a wrong type, such as a boolean where
    // a number belongs.
    struct Bad {
        Json name, score, duration;
        std::string group;
        const char* why;
    };
    const Bad bad[] = {
        {"Ana", 5, 10, id, "another's name"},     {"Cara", 21, 10, id, "score over 20"},
        {"Cara", -1, 10, id, "negative score"},   {"Cara", 5, 3600001, id, "too long a game"},
        {"Cara", 5, -1, id, "negative duration"}, {"Cara", true, 10, id, "a boolean"},
        {"Cara", 5, 10, "x/../y", "a bad id"},
    };
    // Bad arguments are an HTTP 400, unlike a score refused by a rule, which comes back as a
    // result with "success" false.
    for (const auto& b : bad)
        EXPECT_EQ(Script(cara, "SubirPuntajeGrupoV2",
                         {{"groupId", b.group},
                          {"playerName", b.name},
                          {"playerScore", b.score},
                          {"playerDuration", b.duration}})
                      .status,
                  400)
            << b.why;
    // Cara is missing from the map, so none of the refused calls left a row behind.
    EXPECT_EQ(Entries(Files(ana, id)["Puntajes"], "nombre", "puntaje"),
              (std::map<std::string, std::string>{{"Ana", "8"}, {"Beto", "5"}}));
}

TEST_F(ChallengeService, TheSecondScoreOfAOneAgainstOneClosesAndCountsIt) {
    const Player ana = MakePlayer("Ana");
    const Player beto = MakePlayer("Beto");
    // The last argument makes this a one against one.
    const std::string id = Create(ana, "Duelo", true);
    Join(beto, id);
    Json first = Result(Score(ana, id, 7, 40000));
    EXPECT_TRUE(first.value("success", false));
    // The lists come only with the score that closes the challenge. After one of two scores there
    // is nothing to show yet.
    EXPECT_FALSE(first.contains("puntajes"));
    // The clock has not moved since the challenge was created, so it is this score and not the end
    // of the window that closes the period and counts it.
    Json second = Result(Score(beto, id, 7, 30000));
    EXPECT_TRUE(second.value("success", false));
    EXPECT_EQ(Entries(second["puntajes"], "nombre", "puntaje"),
              (std::map<std::string, std::string>{{"Ana", "7"}, {"Beto", "7"}}));
    EXPECT_EQ(Entries(second["duraciones"], "nombre", "duracion"),
              (std::map<std::string, std::string>{{"Ana", "40000"}, {"Beto", "30000"}}));
    const Json config = Configuration(ana, id);
    EXPECT_EQ(config.value("Status", ""), "ParticipacionCerrada");
    EXPECT_TRUE(config.value("VictoriasCalculadas", false));
    EXPECT_EQ(config.value("UltimoGanador", ""), "Beto");  // equal score, shorter game
    // One for each score of the period, so a duel adds two.
    EXPECT_EQ(config.value("PartidasTotales", 0), 2);
    // Beto's retry still gets the closing lists; the count stays one.
    EXPECT_TRUE(Result(Score(beto, id, 7, 30000)).contains("puntajes"));
    EXPECT_EQ(Configuration(ana, id).value("PartidasTotales", 0), 2);
}

TEST_F(ChallengeService, TwoJoinsAtOnceFillAOneAgainstOneOnce) {
    const Player ana = MakePlayer("Ana");
    const std::string id = Create(ana, "Duelo", true);
    const Player beto = MakePlayer("Beto");
    const Player cara = MakePlayer("Cara");
    std::string answers[2];
    // Each call builds its own client and writes only its own answer slot. The slots are read
    // after both threads have been joined, so they need no lock.
    auto join = [&](const Player& p, std::string& out) {
        httplib::Client http("127.0.0.1", port_);
        auto res = http.Post("/Client/ExecuteCloudScript", {{"X-Authorization", p.ticket}},
                             Json{{"FunctionName", "AddPlayerToGroupV2"},
                                  {"FunctionParameter", {{"groupId", id}, {"entityKey", p.entity}}}}
                                 .dump(),
                             "application/json");
        out = res ? res->body : "";
    };
    // std::thread copies its arguments, so the player and the output string are wrapped to reach
    // the lambda as references.
    std::thread a(join, std::cref(beto), std::ref(answers[0]));
    std::thread b(join, std::cref(cara), std::ref(answers[1]));
    a.join();
    b.join();
    // Ana already holds one of the two places, so exactly one of the two joins must be turned away
    // with "miembros", whichever arrives second.
    const int full = (answers[0].find("miembros") != std::string::npos) +
                     (answers[1].find("miembros") != std::string::npos);
    EXPECT_EQ(full, 1) << answers[0] << "\n" << answers[1];
    // A member asking again is no refusal; a missing or expired group is "inexistente".
    const Player& in = answers[0].find("miembros") == std::string::npos ? beto : cara;
    EXPECT_EQ(Result(Join(in, id)).dump().find("miembros"), std::string::npos);
    EXPECT_NE(Result(Join(in, "0123456789ABCDEF")).dump().find("inexistente"), std::string::npos);
    // One second past the last valid second of the first group.
    now_ += 432001;
    const Player late = MakePlayer("Late");
    // The same player can join a fresh group, so the refusal of the old one below comes from its
    // age.
    EXPECT_TRUE(Result(Join(late, Create(ana, "Otra"))).value("success", false));
    const std::string old = Create(ana, "Vieja");
    now_ += 432001;
    EXPECT_NE(Result(Join(late, old)).dump().find("inexistente"), std::string::npos);
    // Joining as someone else is refused.
    EXPECT_EQ(Script(late, "AddPlayerToGroupV2", {{"groupId", old}, {"entityKey", ana.entity}}).status, 400);
}

TEST_F(ChallengeService, TheCountComesAfterTheWindowOnceAndRanksByScoreDurationAndOrder) {
    const Player ana = MakePlayer("Ana");
    const Player beto = MakePlayer("Beto");
    const Player cara = MakePlayer("Cara");
    const std::string id = Create(ana);
    Join(beto, id);
    Join(cara, id);
    // All three reach 20, so the score decides nothing. Ana drops out with the longer game, and
    // Beto beats Cara only because his equal score came first.
    Score(ana, id, 20, 50000);
    Score(beto, id, 20, 45000);
    Score(cara, id, 20, 45000);  // same as Beto, but later
    // Everyone who joined has played, yet an ordinary challenge still waits for the window to end.
    EXPECT_FALSE(Result(Count(beto, id)).value("success", true)) << "still open";
    now_ += 43201;
    // Beto, Ana and Beto again ask for the count. Each gets the same list with one win, so a
    // repeated count answers without adding to it.
    for (int i = 0; i < 3; ++i) {
        Json r = Result(Count(i == 1 ? ana : beto, id));
        EXPECT_TRUE(r.value("success", false));
        EXPECT_EQ(Entries(r["victoriasTotales"], "nombre", "puntaje"),
                  (std::map<std::string, std::string>{{"Beto", "1"}}));
    }
    const Json config = Configuration(cara, id);
    EXPECT_EQ(config.value("UltimoGanador", ""), "Beto");
    EXPECT_EQ(config.value("UltimoPuntaje", 0), 20);
    EXPECT_EQ(config.value("PartidasTotales", 0), 3);
    auto files = Files(cara, id);
    // Checked before the loop, because a missing file would give no entries and the loop would
    // pass without testing anything.
    ASSERT_TRUE(files.count("EstadisticasGlobales"));
    for (const auto& s : files["EstadisticasGlobales"]["Data"]) {
        EXPECT_EQ(s.value("PartidasTotales", 0), 1) << s.dump();
        // A score of 20 is a perfect game, so all three have one, not just the winner.
        EXPECT_EQ(s.value("PartidasPerfectas", 0), 1) << s.dump();
    }
}

TEST_F(ChallengeService, ARematchCountsTheOldPeriodAndOpensAnEmptyOne) {
    const Player ana = MakePlayer("Ana");
    const Player beto = MakePlayer("Beto");
    const std::string id = Create(ana);
    Join(beto, id);
    Score(ana, id, 9, 30000);
    Score(beto, id, 6, 30000);
    // The period must have ended before a new one can start, even when everybody has played.
    EXPECT_EQ(Rematch(beto, id).status, 403) << "open";
    // 50000 is past the window of 43200 but far below the expiry at 432000, so the group is closed
    // and still usable.
    now_ += 50000;
    // Nobody counted: the rematch does, once.
    Json data = Configuration(beto, id);
    data["DeckTheme"] = 7;
    data["Preguntas"] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    ASSERT_EQ(SetConfiguration(beto, id, data).status, 200);
    EXPECT_EQ(Rematch(beto, id, "Otro").status, 400) << "a rematch keeps the name";
    // This one call counts the ended period, renames the group with the current second and opens
    // the new period.
    Reply r = Rematch(beto, id);
    ASSERT_EQ(r.status, 200) << r.body.dump();
    EXPECT_EQ(r.data().value("GroupName", ""), "Amigos-" + std::to_string(now_.load()));
    EXPECT_EQ(Rematch(ana, id).status, 403) << "the new period is open";
    // Clearing the scores after the rematch still succeeds, although the rematch itself has
    // already started an empty period.
    EXPECT_TRUE(Result(Script(beto, "BorrarPuntajesGrupo", {{"groupId", id}})).value("success", false));

    // The new period resets Status and VictoriasCalculadas and takes the new theme. The last
    // winner and the total of two come from the count that the rematch made.
    const Json config = Configuration(ana, id);
    EXPECT_EQ(config.value("DeckTheme", 0), 7);
    EXPECT_EQ(config.value("Status", ""), "activa");
    EXPECT_FALSE(config.value("VictoriasCalculadas", true));
    EXPECT_EQ(config.value("UltimoGanador", ""), "Ana");
    EXPECT_EQ(config.value("PartidasTotales", 0), 2);
    // The score files are listed, empty, so no client keeps the old period's; wins carry over.
    auto files = Files(ana, id);
    ASSERT_TRUE(files.count("Puntajes") && files.count("Duraciones"));
    EXPECT_TRUE(files["Puntajes"]["Data"].empty());
    EXPECT_TRUE(files["Duraciones"]["Data"].empty());
    EXPECT_EQ(Entries(files["VictoriasTotales"], "nombre", "puntaje"),
              (std::map<std::string, std::string>{{"Ana", "1"}}));
    // Beto scored in the old period, and that row no longer stops him: the limit of one score
    // applies to each period.
    EXPECT_TRUE(Result(Score(beto, id, 4, 1000)).value("success", false));

    // A rematch whose new group name another group took in the same second is refused with
    // the game's text, and leaves the period as it was.
    now_ += 50000;
    const Player cara = MakePlayer("Cara");
    // Cara's group takes "Amigos" with the current second, which is exactly the name Beto's
    // rematch would need.
    Create(cara, "Amigos");
    Reply collision = Rematch(beto, id);
    EXPECT_EQ(collision.status, 409);
    EXPECT_EQ(collision.message(), "This group name is already in use");
    // The period is over and could be counted, but a refused rematch must change nothing, so the
    // count must not survive the collision.
    EXPECT_FALSE(Configuration(ana, id).value("VictoriasCalculadas", true))
        << "the ended period is left uncounted";
}

TEST_F(ChallengeService, AClientWriteNeverRollsBackTheServicesFields) {
    const Player ana = MakePlayer("Ana");
    const Player beto = MakePlayer("Beto");
    const std::string id = Create(ana);
    Join(beto, id);
    // Beto's is the only score, so the count below makes him the winner with a total of one.
    Score(beto, id, 10, 1000);
    now_ += 43201;
    Count(ana, id);
    // A stale copy from before the count, as the rematch write copies what it held.
    Json stale = {{"DeckTheme", 2},      {"Preguntas", {"1", "2"}},      {"Status", "activa"},
                  {"OwnerName", "Beto"}, {"VictoriasCalculadas", false}, {"UltimoGanador", ""},
                  {"UltimoPuntaje", 0},  {"PartidasTotales", 0},         {"Is1v1", true}};
    // The write is accepted, not refused. The service drops the fields that are its own and keeps
    // the rest.
    ASSERT_EQ(SetConfiguration(beto, id, stale).status, 200);
    const Json config = Configuration(ana, id);
    EXPECT_EQ(config.value("OwnerName", ""), "Ana");
    EXPECT_TRUE(config.value("VictoriasCalculadas", false));
    EXPECT_EQ(config.value("UltimoGanador", ""), "Beto");
    EXPECT_EQ(config.value("PartidasTotales", 0), 1);
    // The kind of challenge is fixed once it is set up, so the true in the stale copy has no
    // effect.
    EXPECT_FALSE(config.value("Is1v1", true));
    // The questions were sent as text and are stored as numbers.
    EXPECT_EQ(config["Preguntas"], Json({1, 2}));

    // Other writes: a stranger, a member in the window, a second set-up, another object.
    const std::string fresh = Create(ana, "Nueva");
    Join(beto, fresh);
    // In an open window a member may not write the configuration at all. The owner may not either,
    // because Create has already set it up.
    EXPECT_EQ(WriteConfig(beto, fresh, 3, false).status, 403);
    EXPECT_EQ(WriteConfig(ana, fresh, 3, false).status, 403) << "set up once";
    Reply other = Call("SetObjects",
                       {{"Entity", GroupKey(fresh)},
                        {"Objects", {{{"ObjectName", "Otro"}, {"DataObject", Json::object()}}}}},
                       ana.ticket);
    // Only the object named Configuration can be written. Another name is a bad request and not a
    // matter of access, since Ana owns the group.
    EXPECT_EQ(other.status, 400);
    // The escaped forms read and answer like the plain ones.
    const std::string escaped = Create(ana, "Escapada", false, 9);
    Reply asText = Call("GetObjects", {{"Entity", GroupKey(escaped)}, {"EscapeObject", true}}, ana.ticket);
    // EscapeObject returns the object as a string of JSON, so it has to be parsed once more before
    // its fields can be read.
    const Json parsed =
        Json::parse(asText.data()["Objects"]["Configuration"].value("EscapedDataObject", ""), nullptr, false);
    EXPECT_EQ(parsed.value("DeckTheme", 0), 9);
    Reply closeAsText = Call("SetObjects",
                             {{"Entity", GroupKey(escaped)},
                              {"Objects",
                               {{{"ObjectName", "Configuration"},
                                 {"EscapedDataObject", R"({"Status": "ParticipacionCerrada"})"}}}}},
                             ana.ticket);
    EXPECT_EQ(closeAsText.status, 200) << closeAsText.body.dump();
    EXPECT_EQ(Configuration(ana, escaped).value("Status", ""), "ParticipacionCerrada");
    // 5000 opening brackets are far too deep a nesting, and the service must answer 400 instead of
    // following them down.
    Reply deep = Call(
        "SetObjects",
        {{"Entity", GroupKey(escaped)},
         {"Objects", {{{"ObjectName", "Configuration"}, {"EscapedDataObject", std::string(5000, '[')}}}}},
        ana.ticket);
    EXPECT_EQ(deep.status, 400);
    // Neither refusal may carry one of these codes, so that a refused write is not taken for a
    // connection problem.
    for (int code : {WriteConfig(beto, fresh, 3, false).errorCode(), other.errorCode()})
        for (int connection : {1, 2, 1000, 1004, 1039, 1071, 1074, 1089, 1123, 1347, 1558})
            EXPECT_NE(code, connection);
}

TEST_F(ChallengeService, DownloadsNeedTheirTokenAndUploadsADeveloper) {
    const Player dev = MakePlayer("Dev");
    // The account's id exists only after the sign-in, so the running service is restarted to take
    // up the new list. The ticket from before the restart is used afterwards and must stay valid.
    config_.developerAccounts = {dev.id};
    Restart();
    const Player player = MakePlayer("Jugador");
    const std::string id = Create(dev);
    Join(player, id);
    Reply files = Call("GetFiles", {{"Entity", GroupKey(id)}}, dev.ticket);
    // Nobody has scored yet, and the score file is listed with a link all the same.
    const std::string url = files.data()["Metadata"]["Puntajes"].value("DownloadUrl", "");
    EXPECT_EQ(Get(url).first, 200);
    // Splits the link into its address and its token, so that each can be tried without the other
    // or with a changed partner. The 7 skips the length of "?token=".
    const std::string base = url.substr(0, url.find("?token="));
    const std::string token = url.substr(url.find("?token=") + 7);
    const std::string other = "/files/" + id + "/Duraciones?token=" + token;  // another file's token
    EXPECT_EQ(Get(base).first, 403);
    EXPECT_EQ(Get(base + "?token=" + token + "x").first, 403);
    EXPECT_EQ(Get("http://127.0.0.1:" + std::to_string(port_) + other).first, 403);
    // The encoded slashes must not lead out of the group's files. The address names no file, so
    // the answer is 404 and not the 403 of a wrong token.
    EXPECT_EQ(Get("http://127.0.0.1:" + std::to_string(port_) +
                  "/files/..%2F..%2Fservice.db/Puntajes?token=" + token)
                  .first,
              404);
    // One second past the life of the link. The token that worked above is now refused.
    now_ += config_.fileLinkSeconds + 1;
    EXPECT_EQ(Get(url).first, 403) << "expired";

    auto initiate = [&](const Player& p) {
        return Call("InitiateFileUploads", {{"Entity", GroupKey(id)}, {"FileNames", {"Notas"}}}, p.ticket);
    };
    // Membership is enough to read files but not to upload them.
    EXPECT_EQ(initiate(player).status, 403);
    Reply up = initiate(dev);
    ASSERT_EQ(up.status, 200) << up.body.dump();
    // A second start while the first is pending is the one case of 1350.
    EXPECT_EQ(initiate(dev).errorCode(), 1350);
    const std::string put = up.data()["UploadDetails"][0].value("UploadUrl", "");
    // One byte more than 64 KiB is refused for its size with 413, before its content could earn a
    // 400.
    EXPECT_EQ(Put(put, std::string(64 * 1024 + 1, ' ')).first, 413);
    // Valid JSON is not enough: the top level must be an object.
    EXPECT_EQ(Put(put, "[1, 2]").first, 400);
    EXPECT_EQ(Put(put, "not json").first, 400);
    // Swaps the last character of the link for Q, or for R if it already is Q, so that the token
    // always differs from the real one.
    EXPECT_EQ(Put(put.substr(0, put.size() - 1) + (put.back() == 'Q' ? "R" : "Q"), "{}").first, 404);
    // The same link still works after three refused bodies, so a failed upload does not use it up.
    EXPECT_EQ(Put(put, R"({"Data": [{"nombre": "Dev", "nota": "10"}]})").first, 200);
    // The uploaded content is finalized before it is read back below by a member who is no
    // developer.
    EXPECT_EQ(
        Call("FinalizeFileUploads", {{"Entity", GroupKey(id)}, {"FileNames", {"Notas"}}}, dev.ticket).status,
        200);
    EXPECT_EQ(Files(player, id)["Notas"]["Data"][0].value("nota", ""), "10");
    // Nothing pending any more: neither finalize nor abort answers 1350.
    EXPECT_NE(Call("FinalizeFileUploads", {{"Entity", GroupKey(id)}, {"FileNames", {"Notas"}}}, dev.ticket)
                  .errorCode(),
              1350);
    EXPECT_EQ(
        Call("AbortFileUploads", {{"Entity", GroupKey(id)}, {"FileNames", {"Notas"}}}, dev.ticket).status,
        200);
    EXPECT_EQ(initiate(dev).status, 200);
    EXPECT_EQ(
        Call("AbortFileUploads", {{"Entity", GroupKey(id)}, {"FileNames", {"Notas"}}}, dev.ticket).status,
        200);
    EXPECT_EQ(initiate(dev).status, 200) << "an aborted upload frees the file";
}

TEST_F(ChallengeService, PushesReachListedMembersOncePerCloseAndRematch) {
    const Player ana = MakePlayer("Ana");
    const Player beto = MakePlayer("Beto");
    const Player stranger = MakePlayer("Extra");
    const std::string id = Create(ana);
    Join(beto, id);
    // The list comes from the client and names a stranger and the house account too. Only Ana and
    // Beto may be reached, so "sent" must be 2.
    const Json everyone = {ana.id, beto.id, stranger.id, config_.houseMasterId};
    auto close = [&](const Player& p) {
        return Result(
            Script(p, "sendPushNotificationCierre", {{"playerIds", everyone}, {"gameName", "Amigos"}}));
    };
    EXPECT_FALSE(close(ana).value("success", true)) << "not closed yet";
    ASSERT_EQ(Close(ana, id).status, 200);
    EXPECT_FALSE(close(beto).value("success", true)) << "not the owner";
    EXPECT_EQ(close(ana).value("sent", 0), 2);
    // The push is spent after the first success, so repeating the call cannot notify the members
    // twice.
    EXPECT_FALSE(close(ana).value("success", true)) << "once";
    auto messages = [&](const Player& p) {
        return Call("GetPushMessages", Json::object(), p.ticket).data()["Messages"];
    };
    ASSERT_EQ(messages(beto).size(), 1u);
    EXPECT_TRUE(messages(stranger).empty());

    auto rematch = [&](const Player& p) {
        return Result(Script(p, "sendPushNotificationRematchV2",
                             {{"playerIds", everyone}, {"gameId", id}, {"groupName", "Amigos"}}));
    };
    // The challenge is closed but no rematch has opened a new period, so there is nothing to
    // announce.
    EXPECT_FALSE(rematch(beto).value("success", true)) << "no new period";
    ASSERT_EQ(
        SetConfiguration(beto, id, {{"DeckTheme", 3}, {"Preguntas", {1, 2, 3}}, {"Status", "activa"}}).status,
        200);
    // The clock has not moved since the group was created, so the new name equals the one the
    // group already has. Its own name is no collision.
    ASSERT_EQ(Rematch(beto, id).status, 200);
    // Beto started this rematch, so a member who is not the owner may announce it, unlike the
    // close.
    EXPECT_EQ(rematch(beto).value("sent", 0), 2);
    // The limit belongs to the period and not to the sender: once Beto has announced it, Ana's
    // call is refused.
    EXPECT_FALSE(rematch(ana).value("success", true)) << "once";
    const Json got = messages(ana);
    // The sender is reached as well. Messages come oldest first, so the rematch is at index 1.
    ASSERT_EQ(got.size(), 2u);  // the close and the rematch
    EXPECT_EQ(got[1]["Data"].value("IdRevancha", ""), id);
    EXPECT_TRUE(messages(stranger).empty());
}

TEST_F(ChallengeService, ARenameChangesOnlyTheCallersRows) {
    const Player ana = MakePlayer("Ana");
    const Player beto = MakePlayer("Beto");
    const std::string id = Create(ana);
    Join(beto, id);
    Score(ana, id, 5, 1000);
    Score(beto, id, 6, 1000);
    // The account is renamed first, because the script accepts only the caller's current display
    // name as the new one.
    ASSERT_EQ(Call("UpdateUserTitleDisplayName", {{"DisplayName", "Anita"}}, ana.ticket).status, 200);
    // The arguments name Beto; the rows that change are still only the caller's.
    Json r = Result(Script(ana, "UpdatePlayerNameInGroupFilesEnhanced",
                           {{"Id", id}, {"oldName", "Beto"}, {"newName", "Anita"}}));
    EXPECT_NE(r.dump().find("Updated successfully"), std::string::npos);
    // "Beto" is not Ana's display name, so she cannot label her rows with it.
    EXPECT_FALSE(Result(Script(ana, "UpdatePlayerNameInGroupFilesEnhanced",
                               {{"Id", id}, {"oldName", "Anita"}, {"newName", "Beto"}}))
                     .value("success", true));
    EXPECT_EQ(Entries(Files(beto, id)["Puntajes"], "nombre", "puntaje"),
              (std::map<std::string, std::string>{{"Anita", "5"}, {"Beto", "6"}}));
    // The owner's name in the configuration follows the rename along with the score rows.
    EXPECT_EQ(Configuration(beto, id).value("OwnerName", ""), "Anita");
}

}  // namespace
}  // namespace veredicto::server::testing
