/*
 * Sends scores to the leaderboards and reads back the top rows, the player's own place and the
 * band that place falls in. Tournament calls take the board name from the title data held by
 * PlayFabSingleton, guardian calls from a fixed table by theme, and both then share ReadTop and
 * ReadOwnPlace. Results and failures go to callback, which is tested for null before each use.
 * ReadOwnPlace keeps the last place in currentPositionTournament for tournament, guardian and
 * archived reads alike, so the overall-result methods must run after the matching place has
 * arrived.
 */
#include "online/PlayFabLeaderboardManager.h"

#include "core/GlobalVars.h"
#include "online/LocalizedErrors.h"
#include "online/PlayFabSingleton.h"

namespace veredicto {

namespace {

// Pairs a theme with its statistic. The name is stored because it can't be built from the theme's:
// Destinos uses GeografiaGuardian and MundialBrontal uses BrontalGuardian.
struct GuardianBoard {
    DeckTheme theme;
    const char* statistic;
};

constexpr GuardianBoard kGuardianBoards[] = {
    {DeckTheme::CulturaGeneral, "CulturaGeneralGuardian"},
    {DeckTheme::Peliculas, "PeliculasGuardian"},
    {DeckTheme::Series, "SeriesGuardian"},
    {DeckTheme::Ciencia, "CienciaGuardian"},
    {DeckTheme::Historia, "HistoriaGuardian"},
    {DeckTheme::CulturaPop, "CulturaPopGuardian"},
    {DeckTheme::Musica, "MusicaGuardian"},
    {DeckTheme::Videojuegos, "VideojuegosGuardian"},
    {DeckTheme::Anime, "AnimeGuardian"},
    {DeckTheme::Banderas, "BanderasGuardian"},
    {DeckTheme::Destinos, "GeografiaGuardian"},
    {DeckTheme::Logos, "LogosGuardian"},
    {DeckTheme::SeriesAnimadas, "SeriesAnimadasGuardian"},
    {DeckTheme::Arte, "ArteGuardian"},
    {DeckTheme::Pondra, "PondraGuardian"},
    {DeckTheme::Famosos, "FamososGuardian"},
    {DeckTheme::Terror, "TerrorGuardian"},
    {DeckTheme::Libros, "LibrosGuardian"},
    {DeckTheme::Recap2023, "Recap2023Guardian"},
    {DeckTheme::JuegosOlimpicos, "JuegosOlimpicosGuardian"},
    {DeckTheme::CDMX, "CDMXGuardian"},
    {DeckTheme::Recap2024, "Recap2024Guardian"},
    {DeckTheme::MundialBrontal, "BrontalGuardian"},
    {DeckTheme::SeleccionMexicana, "SeleccionMexicanaGuardian"},
};

// A borrowed pointer, null when there is no singleton or it holds no title data. Callers use it
// within one call and don't store it.
const TitleData* HeldTitleData() {
    return PlayFabSingleton::instance ? PlayFabSingleton::instance->titleData().get() : nullptr;
}

}  // namespace

// A theme without a row, such as TorneoGuardian, gives nullopt, and the guardian requests then
// fail locally without contacting the back end.
std::optional<std::string> PlayFabLeaderboardManager::GetGuardianLeaderboardName(DeckTheme theme) {
    for (const auto& g : kGuardianBoards)
        if (g.theme == theme) return std::string(g.statistic);
    return std::nullopt;
}

// Positions count from zero, so each limit is a share of the participants minus one. With 100
// participants the limits are 9, 24 and 49: position 9 is Top15, 10 is Top30, 25 is Top50 and 50
// is Bellow50. Top15 and Top30 are thus cut at 10 and 25 percent.
RadivoPorcentaje PlayFabLeaderboardManager::RankBand(int position, int participants, bool fixedOver2000,
                                                     bool screenVariant) {
    const float n = static_cast<float>(participants);
    float b15 = n * 0.1f - 1.0f;
    float b30 = n * 0.25f - 1.0f;
    float b50 = n * 0.5f - 1.0f;
    // In a small field a limit can drop below zero, where no position could meet it. This happens
    // to b15 under 10 participants and to b30 under 4: with 5 participants b15 goes from -0.5 to
    // 3, while b30 stays at 0.25.
    if (b15 < 0) b15 = 3;
    if (b30 < 0) b30 = 4;
    // Takes effect with fewer than two participants: one gives -0.5, which becomes 5 for the
    // screen variant and otherwise stays negative.
    if (screenVariant && b50 < 0) b50 = 5;
    // At exactly 2000 the formula already gives 199, 499 and 999, so larger fields keep those
    // limits without a jump. With 5000 participants position 200 is Top30, though 10 percent would
    // reach 499.
    if (fixedOver2000 && participants > 2000) {
        b15 = 199;
        b30 = 499;
        b50 = 999;
    }
    const float p = static_cast<float>(position);
    // Tested before the limits, so the first three places are Top5 however few take part. A
    // position of -1 would also pass this test, so callers must sort it out first.
    if (position <= 2) return RadivoPorcentaje::Top5;
    if (p <= b15) return RadivoPorcentaje::Top15;
    if (p <= b30) return RadivoPorcentaje::Top30;
    if (p <= b50) return RadivoPorcentaje::Top50;
    return RadivoPorcentaje::Bellow50;
}

// For failures found before a request is sent. The text is captured by copy because the reference
// may be gone when the queue runs.
void PlayFabLeaderboardManager::Fail(const std::string& text) {
    // Reported on the next drain like any reply, so a caller never gets its answer mid-call.
    MainThreadQueue::Main().Post(life_.Guard<>([this, text] {
        if (callback) callback->PlayFabError(text);
    }));
}

// For failures reported by the back end. It runs inside the failure handler, so it calls back
// directly instead of posting again.
void PlayFabLeaderboardManager::FailWith(const BackendError& error) {
    if (callback) callback->PlayFabError(LocalizedErrors::GetLocalizedError(error));
}

// Gives a name only while title data is held and a tournament is active; the tournament methods
// treat both other cases as the same failure.
std::optional<std::string> PlayFabLeaderboardManager::CurrentBoard() const {
    const TitleData* data = HeldTitleData();
    if (data == nullptr || !data->ExisteTorneoActivo()) return std::nullopt;
    return data->currentLeaderBoard;
}

// The score goes through a cloud script, not a direct statistic update, and success is reported
// only after the script's own result has been checked.
void PlayFabLeaderboardManager::SubmitHighScore(int highscore) {
    // Without title data there is no board to name: the submission ends as a failed load.
    const auto board = CurrentBoard();
    if (!board) return Fail(LocalizedErrors::ERRORSERVIDOR);
    auto failed = life_.Guard<const BackendError&>([this](const BackendError& e) { FailWith(e); });
    BackendClient* client = WrapperLife::Client();
    if (client == nullptr) return WrapperLife::Unreachable(failed);
    const char* script = GlobalVars::BetaLeaderboardEnabled ? "UpdateBetaLeaderboardScore" : "UpdateLeaderboardScore";
    client->ExecuteCloudScript(
        script, {{"Leaderboardname", *board}, {"Playerscore", highscore}}, true,
        life_.Guard<const CloudScriptResult&>([this](const CloudScriptResult& result) {
            // A reply without a result is no proof the score was kept.
            if (result.functionResult.is_null()) {
                if (callback) callback->PlayFabError(LocalizedErrors::ERRORSERVIDOR);
                return;
            }
            // A string result is taken as it is, since dump() would add quotes. Other types are
            // serialized, so the search below also covers keys and nested values.
            const std::string text =
                result.functionResult.is_string() ? result.functionResult.get<std::string>() : result.functionResult.dump();
            // The call itself can succeed while the script reports a problem, so its text is
            // searched too. A result of {"Error":"x"} becomes NOHAYTORNEOACTUAL instead of a
            // submitted score.
            if (text.find("Error") != std::string::npos) {
                if (callback) callback->PlayFabError(LocalizedErrors::NOHAYTORNEOACTUAL);
                return;
            }
            if (callback) callback->HighscoreSubmitted();
        }),
        failed);
}

// Writes the theme's statistic directly, with no script between, so a successful reply is enough
// to report the score as submitted.
void PlayFabLeaderboardManager::SubmitHighscoreGuardian(int highscore, DeckTheme theme) {
    const auto statistic = GetGuardianLeaderboardName(theme);
    if (!statistic) return Fail(LocalizedErrors::ERRORCARGAARCHIVO);
    auto failed = life_.Guard<const BackendError&>([this](const BackendError& e) { FailWith(e); });
    BackendClient* client = WrapperLife::Client();
    if (client == nullptr) return WrapperLife::Unreachable(failed);
    client->UpdatePlayerStatistic(*statistic, highscore, life_.Guard<>([this] {
        if (callback) callback->HighscoreSubmitted();
    }),
                                  failed);
}

// Reads rows from position 0 and passes them on in the order received. An empty board is still an
// answer: the receiver gets an empty list, not an error.
void PlayFabLeaderboardManager::ReadTop(const std::string& statistic, int players) {
    auto failed = life_.Guard<const BackendError&>([this](const BackendError& e) { FailWith(e); });
    BackendClient* client = WrapperLife::Client();
    if (client == nullptr) return WrapperLife::Unreachable(failed);
    client->GetLeaderboard(statistic, 0, players,
                           life_.Guard<const std::vector<LeaderboardEntry>&>(
                               [this](const std::vector<LeaderboardEntry>& rows) {
                                   std::vector<PlayerScore> top;
                                   for (const auto& r : rows) top.push_back({r.displayName, r.statValue});
                                   if (callback) callback->TopPlayers(top);
                               }),
                           failed);
}

void PlayFabLeaderboardManager::GetTopPlayers(int players) {
    const auto board = CurrentBoard();
    if (!board) return Fail(LocalizedErrors::ERRORSERVIDOR);
    ReadTop(*board, players);
}

void PlayFabLeaderboardManager::GetTopPlayersGuardian(int players, DeckTheme theme) {
    const auto statistic = GetGuardianLeaderboardName(theme);
    if (!statistic) return Fail(LocalizedErrors::ERRORCARGAARCHIVO);
    ReadTop(*statistic, players);
}

// Asks for one row around the player, so the first row is the player's own. Without a version the
// current run of the statistic is read; a version selects an earlier one.
void PlayFabLeaderboardManager::ReadOwnPlace(const std::string& statistic, std::optional<uint32_t> version) {
    auto failed = life_.Guard<const BackendError&>([this](const BackendError& e) { FailWith(e); });
    BackendClient* client = WrapperLife::Client();
    if (client == nullptr) return WrapperLife::Unreachable(failed);
    client->GetLeaderboardAroundPlayer(statistic, 1, version,
                                       life_.Guard<const std::vector<LeaderboardEntry>&>(
                                           [this](const std::vector<LeaderboardEntry>& rows) {
                                               if (rows.empty()) {
                                                   if (callback) callback->PlayFabError(LocalizedErrors::ERRORSERVIDOR);
                                                   return;
                                               }
                                               const auto& own = rows.front();
                                               // A value of 0 is taken as not having played.
                                               // Position 0 with value 0 is therefore stored and
                                               // reported as -1; kept as 0 it would later count as
                                               // Top5.
                                               currentPositionTournament = own.statValue == 0 ? -1 : own.position;
                                               if (callback)
                                                   callback->PlayerCurrentPosition(currentPositionTournament, own.statValue);
                                           }),
                                       failed);
}

void PlayFabLeaderboardManager::GetPlayerPositionInLeaderboard() {
    const auto board = CurrentBoard();
    if (!board) return Fail(LocalizedErrors::ERRORSERVIDOR);
    ReadOwnPlace(*board, std::nullopt);
}

void PlayFabLeaderboardManager::GetPlayerPositionInLeaderboardGuardian(DeckTheme theme) {
    const auto statistic = GetGuardianLeaderboardName(theme);
    if (!statistic) return Fail(LocalizedErrors::ERRORARCHIVO);
    ReadOwnPlace(*statistic, std::nullopt);
}

// The caller names the board, so neither title data nor an active tournament is needed.
void PlayFabLeaderboardManager::GetPlayerPositionInLeaderboard(const std::string& leaderboardName,
                                                               std::optional<uint32_t> version) {
    ReadOwnPlace(leaderboardName, version);
}

// Works from held values without a request, so the callback runs before this method returns. Title
// data is tested first because the participant count comes from it, and -1 is turned into
// NoParticipation before RankBand can see it.
void PlayFabLeaderboardManager::GetPlayerOverallResults() {
    const TitleData* data = HeldTitleData();
    RadivoPorcentaje band;
    if (data == nullptr)
        band = RadivoPorcentaje::NotEnoughInfo;
    else if (currentPositionTournament == -1)
        band = RadivoPorcentaje::NoParticipation;
    else
        band = RankBand(currentPositionTournament, data->jugadoresParticipandoEnTorneoActual, true);
    if (callback) callback->OverallResults(band);
}

// Follows the same steps with the theme's own participant count and no fixed limits: with 5000
// participants the Top15 limit is 499, not 199. The stored place must come from a read of the same
// theme.
void PlayFabLeaderboardManager::GetPlayerOverallResultsGuardian(DeckTheme theme) {
    const TitleData* data = HeldTitleData();
    RadivoPorcentaje band;
    if (data == nullptr)
        band = RadivoPorcentaje::NotEnoughInfo;
    else if (currentPositionTournament == -1)
        band = RadivoPorcentaje::NoParticipation;
    else
        band = RankBand(currentPositionTournament, data->GetTotalJugadoresGuardian(theme), false);
    if (callback) callback->OverallResults(band);
}

// Works in two requests: the first lists the statistic's versions, the second reads the player's
// place in the chosen one. The place arrives through PlayerCurrentPosition and replaces the stored
// one.
void PlayFabLeaderboardManager::RecuperarResultadosLeaderboardArchivado(const std::string& leaderboardname) {
    // The name is kept in a member because the reply handler needs it after the parameter's
    // reference may have ended.
    pastLeaderboardFetching = leaderboardname;
    BackendClient* client = WrapperLife::Client();
    auto failed = life_.Guard<const BackendError&>([this](const BackendError& e) { FailWith(e); });
    if (client == nullptr) return WrapperLife::Unreachable(failed);
    client->GetPlayerStatisticVersions(
        leaderboardname, life_.Guard<const std::vector<StatisticVersion>&>([this](const std::vector<StatisticVersion>& versions) {
            if (versions.empty()) return;
            // The finished tournament is the version before the running one.
            const auto& finished = versions.size() >= 2 ? versions[versions.size() - 2] : versions.front();
            if (finished.version == 0xFFFFFFFFu) return;
            ReadOwnPlace(pastLeaderboardFetching, finished.version);
        }),
        failed);
}

}  // namespace veredicto
