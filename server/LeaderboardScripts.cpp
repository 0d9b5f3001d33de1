#include "server/LeaderboardScripts.h"

#include "server/ApiError.h"
#include "server/Input.h"
#include "server/ServiceCore.h"
#include "server/Statistics.h"
#include "server/TournamentRollover.h"

namespace veredicto::server {

namespace {

using Json = ScriptRegistry::Json;

Json UpdateScore(ScriptContext& ctx, const Json& args, const char* boardKey, const char* endKey) {
    if (!args.is_object()) throw ApiError::InvalidInput("FunctionParameter", "arguments must be an object");
    const std::string requested = Input::String(args, "Leaderboardname", 64);
    const int64_t score = Input::Integer(args, "Playerscore", 0, ctx.core.config.maxScore);
    TournamentRollover::RunDue(ctx.core);
    const std::string board = ctx.core.titles.Get(boardKey);
    const int64_t end = ctx.core.titles.Integer(endKey);
    if (board.empty() || end <= 0 || ctx.now >= end) return Json{{"Error", "No hay un torneo en curso"}};
    if (requested != board) return Json{{"Error", "El torneo indicado no es el torneo en curso"}};
    ctx.core.writes.Run([&](Database& db) { Statistics::Submit(db, board, ctx.callerId, score, ctx.now); });
    return Json{{"Resultado", "Puntaje registrado"}, {"Leaderboard", board}, {"Puntaje", score}};
}

}  // namespace

void LeaderboardScripts::Register(ScriptRegistry& registry) {
    registry.Register("UpdateLeaderboardScore", [](ScriptContext& ctx, const Json& args) {
        return UpdateScore(ctx, args, "CurrentLeaderboard", "TerminoTorneoActual");
    });
    // The developer console's: looks for a finished tournament now rather than at the next check.
    registry.Register("updateCurrentTournament", [](ScriptContext& ctx, const Json&) {
        TournamentRollover::RunDue(ctx.core);
        return Json{{"Resultado", "Torneo revisado"}};
    });
    registry.Register("UpdateBetaLeaderboardScore", [](ScriptContext& ctx, const Json& args) {
        return UpdateScore(ctx, args, "BetaLeaderboard", "BetaTerminoTorneoActual");
    });
}

}  // namespace veredicto::server
