/*
 * Registers script handlers that record a score on the running tournament's board or check for a
 * finished tournament. The regular and beta score scripts share UpdateScore and differ only in the
 * title-data keys they pass. Both handlers await the tournament rollover first, and a score is
 * then judged against the board and end time read afterwards.
 */
#include "server/LeaderboardScripts.h"

#include "server/ApiError.h"
#include "server/Input.h"
#include "server/ServiceCore.h"
#include "server/Statistics.h"
#include "server/TournamentRollover.h"

namespace veredicto::server {

namespace {

using Json = ScriptRegistry::Json;

Task<Json> UpdateScore(ScriptContext& ctx, const Json& args, const char* boardKey, const char* endKey) {
    if (!args.is_object()) throw ApiError::InvalidInput("FunctionParameter", "arguments must be an object");
    const std::string requested = Input::String(args, "Leaderboardname", 64);
    const int64_t score = Input::Integer(args, "Playerscore", 0, ctx.core.config.maxScore);
    co_await TournamentRollover::RunDue(ctx.core);
    // Read only after the rollover has been awaited, so the checks below use the title data as it
    // stands then, not values from before the wait.
    const std::string board = ctx.core.titles.Get(boardKey);
    const int64_t end = ctx.core.titles.Integer(endKey);
    // The end is exclusive: with end 1000, a score at 999 counts and one at 1000 does not. This
    // refusal is returned as an Error result, whereas malformed arguments throw.
    if (board.empty() || end <= 0 || ctx.now >= end) co_return Json{{"Error", "No hay un torneo en curso"}};
    if (requested != board) co_return Json{{"Error", "El torneo indicado no es el torneo en curso"}};
    const Statistics::Submission submission{board, ctx.callerId, score, ctx.now};
    co_await ctx.core.writes.WriteInBatch<Statistics::SubmitAll>(submission);
    co_return Json{{"Resultado", "Puntaje registrado"}, {"Leaderboard", board}, {"Puntaje", score}};
}

Task<Json> CheckTournament(ScriptContext& ctx) {
    co_await TournamentRollover::RunDue(ctx.core);
    co_return Json{{"Resultado", "Torneo revisado"}};
}

}  // namespace

void LeaderboardScripts::Register(ScriptRegistry& registry) {
    registry.Register("UpdateLeaderboardScore", [](ScriptContext& ctx, const Json& args) {
        return UpdateScore(ctx, args, "CurrentLeaderboard", "TerminoTorneoActual");
    });
    // The developer console's: looks for a finished tournament now rather than at the next check.
    registry.Register("updateCurrentTournament",
                      [](ScriptContext& ctx, const Json&) { return CheckTournament(ctx); });
    registry.Register("UpdateBetaLeaderboardScore", [](ScriptContext& ctx, const Json& args) {
        return UpdateScore(ctx, args, "BetaLeaderboard", "BetaTerminoTorneoActual");
    });
}

}  // namespace veredicto::server
