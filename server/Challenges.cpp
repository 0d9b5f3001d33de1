/*
 * Applies the rules of a friend challenge to group rows that Groups loads and stores. Time rules
 * compare a given "now" with the period's start, so callers decide the clock and the results can
 * be reproduced. Count is the one function here that changes the database; the rest turn rows into
 * the JSON the game reads or check and normalise what clients send. Invalid configuration values
 * throw ApiError, while the text helpers answer with false or an empty name.
 */
#include "server/Challenges.h"

#include "server/ApiError.h"
#include "server/Input.h"

#include <algorithm>
#include <cctype>

namespace veredicto::server {

namespace {

using Json = Challenges::Json;

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // char can hold for non-ASCII bytes.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A question key as the game writes it: a JSON integer, or (in the close write, which copies the
// keys as read) a decimal text.
int64_t QuestionKey(const Json& v) {
    if (v.is_number_integer()) {
        // Compared as unsigned first: a number above the int64_t range would change its value in
        // the conversion below and might slip past the range test.
        if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(Challenges::kMaxQuestionKey))
            throw ApiError::InvalidInput("Preguntas", "question keys are out of range");
        const int64_t n = v.get<int64_t>();
        if (n < 0 || n > Challenges::kMaxQuestionKey)
            throw ApiError::InvalidInput("Preguntas", "question keys are out of range");
        return n;
    }
    if (v.is_string()) {
        const std::string text = v.get<std::string>();
        // Seven digits are enough for 1000000 and keep stoll far from overflow. "1000001" passes
        // here and fails the range test below; "-5" fails on its sign.
        if (text.empty() || text.size() > 7 ||
            !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
            throw ApiError::InvalidInput("Preguntas", "question keys must be integers");
        const int64_t n = std::stoll(text);
        if (n > Challenges::kMaxQuestionKey)
            throw ApiError::InvalidInput("Preguntas", "question keys are out of range");
        return n;
    }
    throw ApiError::InvalidInput("Preguntas", "question keys must be integers");
}

}  // namespace

// With periodStart 1000, play is open at 44200 (43200 seconds later) and over at 44201. A close
// ends it at once, whatever the time.
bool Challenges::IsOpen(const Groups::Group& group, int64_t now) {
    return group.closedBy == Groups::kNotClosed && now - group.periodStart <= kParticipationSeconds;
}

// Depends on time alone: an early close does not shorten the span in which results are shown.
bool Challenges::IsExpired(const Groups::Group& group, int64_t now) {
    return now - group.periodStart > kResultsSeconds;
}

// The comparisons are strict, so in a full tie the earlier element stays; the list must therefore
// be in sending order. For 18 points in 50000 ms, 18 in 42000 and 18 in 42000, the second one
// wins. An empty list has no winner.
std::optional<Groups::Score> Challenges::Winner(const std::vector<Groups::Score>& scores) {
    const Groups::Score* best = nullptr;
    for (const auto& s : scores)
        if (!best || s.score > best->score || (s.score == best->score && s.duration < best->duration))
            best = &s;
    if (!best) return std::nullopt;
    return *best;
}

bool Challenges::Count(Database& db, const Groups::Group& group) {
    // The mark comes first and guards everything after it: when it fails, no win or game is added
    // a second time.
    if (!Groups::MarkCounted(db, group.id, group.period)) return false;
    const auto scores = Groups::Scores(db, group.id, group.period);
    const auto winner = Winner(scores);
    if (winner) Groups::AddWin(db, group.id, winner->playerId, winner->name);
    // Each player with a score gets a game, not just the winner. A period without scores adds
    // neither wins nor games but is still recorded, with a total of 0.
    for (const auto& s : scores) Groups::AddGame(db, group.id, s, s.score >= kPerfectScore);
    Groups::RecordCount(db, group.id, winner, static_cast<int64_t>(scores.size()));
    return true;
}

Json Challenges::Configuration(const Groups::Group& g) {
    // Parsing with exceptions turned off gives a discarded value for bad text. That is not an
    // array, so it becomes an empty list on the next line.
    Json questions = Json::parse(g.questions, nullptr, false);
    if (!questions.is_array()) questions = Json::array();
    return {{"DeckTheme", g.deckTheme},
            {"Preguntas", questions},
            {"Status", g.closedBy == Groups::kNotClosed ? kStatusOpen : kStatusClosed},
            {"OwnerName", g.ownerName},
            // A rematch is asked by renaming the group, so none is ever left pending here.
            {"DeckThemeRematch", -1},
            {"VictoriasCalculadas", g.counted},
            // The count runs inside one transaction: it is never seen half done.
            {"IsCalculatingVictories", false},
            {"UltimoGanador", g.lastWinner},
            {"UltimoPuntaje", g.lastScore},
            {"PartidasTotales", g.gamesTotal},
            {"IsSubiendoPuntaje", false},
            {"Is1v1", g.is1v1}};
}

Json Challenges::ScoresFile(const std::vector<Groups::Score>& scores) {
    Json data = Json::array();
    // The game reads the score as text, so the number is converted; rows keep the order they were
    // given in.
    for (const auto& s : scores) data.push_back({{"nombre", s.name}, {"puntaje", std::to_string(s.score)}});
    return {{"Data", data}};
}

Json Challenges::DurationsFile(const std::vector<Groups::Score>& scores) {
    Json data = Json::array();
    for (const auto& s : scores)
        data.push_back({{"nombre", s.name}, {"duracion", std::to_string(s.duration)}});
    return {{"Data", data}};
}

Json Challenges::WinsFile(const std::vector<Groups::Wins>& wins) {
    Json data = Json::array();
    // Win totals use the same "puntaje" key as scores.
    for (const auto& w : wins) data.push_back({{"nombre", w.name}, {"puntaje", std::to_string(w.wins)}});
    return {{"Data", data}};
}

Json Challenges::StatsFile(const std::vector<Groups::Stats>& stats) {
    Json data = Json::array();
    for (const auto& s : stats)
        data.push_back({{"Nombre", s.name},
                        {"PartidasTotales", s.games},
                        {"PartidaMasRapida", std::to_string(s.fastest)},
                        {"PartidasPerfectas", s.perfect}});
    return {{"Data", data}};
}

// Fields absent from the object stay unset, so the caller can tell "not sent" from a value. If two
// keys differ only by case, the later one wins.
Challenges::ConfigurationWrite Challenges::ReadConfiguration(const Json& data) {
    if (!data.is_object()) throw ApiError::InvalidInput("DataObject", "the configuration must be an object");
    ConfigurationWrite w;
    for (const auto& [key, value] : data.items()) {
        const std::string k = Lower(key);
        if (k == "decktheme") {
            // Wrapped under a fixed key so that Input::Integer can read it, and a refusal names
            // "DeckTheme" however the client spelled it.
            Json wrap = {{"DeckTheme", value}};
            w.deckTheme = Input::Integer(wrap, "DeckTheme", 0, kMaxDeckTheme);
        } else if (k == "preguntas") {
            if (!value.is_array() || value.empty() || value.size() > kMaxQuestions)
                throw ApiError::InvalidInput("Preguntas", "between 1 and 20 question keys");
            Json keys = Json::array();
            // Both key forms end up as integers: [3,"7"] is stored as [3,7].
            for (const auto& q : value) keys.push_back(QuestionKey(q));
            w.questions = keys.dump();
        } else if (k == "is1v1") {
            if (!value.is_boolean()) throw ApiError::InvalidInput("Is1v1", "Is1v1 must be a boolean");
            w.is1v1 = value.get<bool>();
        } else if (k == "status") {
            if (!value.is_string() || (value != kStatusOpen && value != kStatusClosed))
                throw ApiError::InvalidInput("Status", "unknown status");
            w.status = value.get<std::string>();
        }
        // The other keys are the service's own (owner, period, counters): a client's copy of
        // them is never taken, so a stale copy cannot roll them back.
    }
    return w;
}

std::string Challenges::ChallengeName(std::string_view groupName) {
    // Cuts at the first hyphen, so "Copa-Amigos-1700000000" gives "Copa". Without a hyphen, find
    // returns npos and the whole text is taken.
    const std::string name = Input::Trim(groupName.substr(0, groupName.find('-')));
    const size_t units = Input::Utf16Units(name);
    if (units < kMinNameUnits || units > kMaxNameUnits || Input::HasControlCharacters(name)) return {};
    return name;
}

// ChallengeName undoes this only for names that contain no hyphen.
std::string Challenges::GroupName(const std::string& name, int64_t start) {
    return name + "-" + std::to_string(start);
}

bool Challenges::IsId(std::string_view text) {
    return text.size() == 16 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
           });
}

// Works on the raw text, so it can run before parsing. With depth 2, "[[1]]" passes and "[[[1]]]"
// stops at the third bracket. It does not check that brackets match.
bool Challenges::NestingWithin(std::string_view text, int depth) {
    int level = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so an escaped quote does not end the string, and
            // brackets inside strings are not counted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++level > depth) return false;
        } else if (c == ']' || c == '}') {
            --level;
        }
    }
    return true;
}

}  // namespace veredicto::server
