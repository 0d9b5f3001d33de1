/*
 * Turns the back-end's text map of tournament settings into typed fields and answers questions
 * about them. The constructor reads every value once; a missing key leaves the field's default,
 * and numbers go through ParseInteger. One table links each theme to its key and its field, and
 * serves both the reading of the counts and the later lookup by theme. The query methods work only
 * on the stored fields, so they reflect the map as it was at construction.
 */
#include "online/TitleData.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <limits>

#include "core/GlobalVars.h"

namespace veredicto {

namespace {

struct GuardianCount {
    DeckTheme theme;
    const char* word;  // the key is "TotalGuardian" followed by it
    // A pointer to member: it names which count is meant without an object, so the constant table
    // can serve any TitleData.
    int TitleData::*field;
};

// The word need not match the theme's name: Destinos is read from "TotalGuardianGeografia",
// Famosos from "TotalGuardianPersonasFamosas" and MundialBrontal from "TotalGuardianBrontal". A
// new theme with a count needs a row here as well as its field.
constexpr GuardianCount kGuardianCounts[] = {
    {DeckTheme::CulturaGeneral, "CulturaGeneral", &TitleData::TotalGuardianCulturaGeneral},
    {DeckTheme::Peliculas, "Peliculas", &TitleData::TotalGuardianPeliculas},
    {DeckTheme::Series, "Series", &TitleData::TotalGuardianSeries},
    {DeckTheme::Ciencia, "Ciencia", &TitleData::TotalGuardianCiencia},
    {DeckTheme::Historia, "Historia", &TitleData::TotalGuardianHistoria},
    {DeckTheme::CulturaPop, "CulturaPop", &TitleData::TotalGuardianCulturaPop},
    {DeckTheme::Musica, "Musica", &TitleData::TotalGuardianMusica},
    {DeckTheme::Videojuegos, "Videojuegos", &TitleData::TotalGuardianVideojuegos},
    {DeckTheme::Anime, "Anime", &TitleData::TotalGuardianAnime},
    {DeckTheme::Banderas, "Banderas", &TitleData::TotalGuardianBanderas},
    {DeckTheme::Destinos, "Geografia", &TitleData::TotalGuardianGeografia},
    {DeckTheme::Logos, "Logos", &TitleData::TotalGuardianLogos},
    {DeckTheme::SeriesAnimadas, "SeriesAnimadas", &TitleData::TotalGuardianSeriesAnimadas},
    {DeckTheme::Arte, "Arte", &TitleData::TotalGuardianArte},
    {DeckTheme::Pondra, "Pondra", &TitleData::TotalGuardianPondra},
    {DeckTheme::Famosos, "PersonasFamosas", &TitleData::TotalGuardianPersonasFamosas},
    {DeckTheme::Terror, "Terror", &TitleData::TotalGuardianTerror},
    {DeckTheme::Libros, "Libros", &TitleData::TotalGuardianLibros},
    {DeckTheme::Recap2023, "Recap2023", &TitleData::TotalGuardianRecap2023},
    {DeckTheme::JuegosOlimpicos, "JuegosOlimpicos", &TitleData::TotalGuardianJuegosOlimpicos},
    {DeckTheme::CDMX, "CDMX", &TitleData::TotalGuardianCDMX},
    {DeckTheme::Recap2024, "Recap2024", &TitleData::TotalGuardianRecap2024},
    {DeckTheme::MundialBrontal, "Brontal", &TitleData::TotalGuardianBrontal},
    {DeckTheme::SeleccionMexicana, "SeleccionMexicana", &TitleData::TotalGuardianSeleccionMexicana},
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// A value outside the range of int becomes 0 instead of being cut to its low bits: 2147483647 is
// kept, 2147483648 gives 0.
int ToInt(int64_t v) {
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) return 0;
    return static_cast<int>(v);
}

}  // namespace

int64_t TitleData::ParseInteger(const std::string& text) {
    // The text still to be read is [b, e); trimming only moves these two ends and copies nothing.
    size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b])) ++b;
    while (e > b && IsBlank(text[e - 1])) --e;
    // from_chars takes a minus sign but not a plus, so the plus is stepped over here.
    if (b < e && text[b] == '+') ++b;
    if (b == e) return 0;
    int64_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data() + b, text.data() + e, value);
    // The whole trimmed text must be used up: " +42 " gives 42, while "12abc" stops at the "a" and
    // gives 0. A number too large for 64 bits sets ec and gives 0 as well, so callers cannot tell
    // a failure from a real zero.
    if (ec != std::errc() || ptr != text.data() + e) return 0;
    return value;
}

TitleData::TitleData(const Map& titleData) {
    // Beta mode switches the keys of the running board, its theme and its end. The next board, the
    // current players and the guardian counts use the same keys in both modes.
    const bool beta = GlobalVars::BetaLeaderboardEnabled;
    // Answers null for a missing key, which keeps it apart from a bad value: without its key
    // deckTheme stays -1, with unreadable text it becomes 0.
    auto find = [&](const char* key) -> const std::string* {
        auto it = titleData.find(key);
        return it == titleData.end() ? nullptr : &it->second;
    };
    if (auto* v = find(beta ? "BetaLeaderboard" : "CurrentLeaderboard")) currentLeaderBoard = *v;
    if (auto* v = find("NextLeaderboard")) nextLeaderboard = *v;
    if (auto* v = find(beta ? "BetaDeckTheme" : "DeckTheme")) deckTheme = ToInt(ParseInteger(*v));
    if (auto* v = find("JugadoresParticipandoActualmente"))
        jugadoresParticipandoEnTorneoActual = ToInt(ParseInteger(*v));
    if (auto* v = find(beta ? "BetaTerminoTorneoActual" : "TerminoTorneoActual")) finDeTorneo = ParseInteger(*v);
    // Each row builds its key, such as "TotalGuardian" + "Logos", and writes through the member
    // pointer. A count whose key is missing stays 0.
    for (const auto& g : kGuardianCounts)
        if (auto* v = find((std::string("TotalGuardian") + g.word).c_str())) this->*g.field = ToInt(ParseInteger(*v));
}

bool TitleData::ExisteTorneoActivo() const {
    if (!currentLeaderBoard) return false;
    // One character that is not blank is enough; an empty name falls through to false just like
    // one made of spaces.
    for (char c : *currentLeaderBoard)
        if (!IsBlank(c)) return true;
    return false;
}

std::string TitleData::fechaTerminoDeTorneo() const {
    if (finDeTorneo == 0) return "";
    const std::time_t t = static_cast<std::time_t>(finDeTorneo);
    std::tm local{};
    // Fills the caller's own struct, unlike localtime, whose shared result another call could
    // overwrite.
    localtime_r(&t, &local);
    char text[32];
    // tm_mon counts from 0, hence the + 1: 5 March at 14:07 has tm_mon 2 and reads "05-03 14:07".
    std::snprintf(text, sizeof text, "%02d-%02d %02d:%02d", local.tm_mday, local.tm_mon + 1, local.tm_hour,
                  local.tm_min);
    return text;
}

int TitleData::GetTotalJugadoresGuardian(DeckTheme theme) const {
    // A listed theme answers its count even when that is 0, so callers must keep 0 apart from the
    // -1 below, above all before dividing by it.
    for (const auto& g : kGuardianCounts)
        if (g.theme == theme) return this->*g.field;
    return -1;
}

}  // namespace veredicto
