/*
 * Finds a cup's theme and board by searching its display name for known words, and fetches the
 * player's place on that board. RecuperarPosicionCopa gives the reader the shared Place as
 * receiver instead of the cup itself. The answer is stored there, where the position and score
 * getters of each copy of the cup find it.
 */
#include "online/CopaDeLeaderboard.h"

#include <stdexcept>
#include <string_view>

#include "online/PlayFabLeaderboardManager.h"
#include "platform/services/Log.h"

namespace veredicto {

namespace {

// A row matches when either word occurs anywhere in the display name, with the same case and
// accents. The first matching row wins, so a word that can also occur in another theme's names
// belongs further down.
struct ThemeWords {
    std::string_view first;
    std::string_view second;  // empty when the theme has one word
    DeckTheme theme;
    std::string_view board;   // the finished tournament's statistic
};

// Tested in this order: "Animadas" must win over "Series", "Science" over "General".
constexpr ThemeWords kThemeWords[] = {
    {"Science", "Ciencia", DeckTheme::Ciencia, "ScienceLeaderboard"},
    {"GeneralCulture", "General", DeckTheme::CulturaGeneral, "GeneralCultureLeaderboard"},
    {"Movies", "Películas", DeckTheme::Peliculas, "MoviesLeaderboard"},
    {"Animadas", "", DeckTheme::SeriesAnimadas, "SeriesPelisAnimadasLeaderboard"},
    {"Series", "", DeckTheme::Series, "SeriesLeaderboard"},
    {"History", "Historia", DeckTheme::Historia, "HistoryLeaderboard"},
    {"PopCulture", "Pop", DeckTheme::CulturaPop, "PopCultureLeaderboard"},
    {"Music", "Música", DeckTheme::Musica, "MusicLeaderboard"},
    {"Videogames", "Videojuegos", DeckTheme::Videojuegos, "VideogamesLeaderboard"},
    {"Anime", "", DeckTheme::Anime, "AnimeLeaderboard"},
    {"Arte", "", DeckTheme::Arte, "ArteLeaderboard"},
    {"Terror", "", DeckTheme::Terror, "TerrorLeaderboard"},
    {"Libros", "", DeckTheme::Libros, "LibrosLeaderboard"},
    {"Recap2023", "", DeckTheme::Recap2023, "Recap2023Leaderboard"},
    {"Banderas", "", DeckTheme::Banderas, "BanderasLeaderboard"},
    {"Destinos", "", DeckTheme::Destinos, "DestinosLeaderboard"},
    {"Logos", "", DeckTheme::Logos, "LogosLeaderboard"},
    {"Famosos", "", DeckTheme::Famosos, "FamososLeaderboard"},
    {"JuegosOlimpicos", "", DeckTheme::JuegosOlimpicos, "JuegosOlimpicosLeaderboard"},
    {"CDMX", "", DeckTheme::CDMX, "CDMXLeaderboard"},
    {"Recap2024", "", DeckTheme::Recap2024, "Recap2024Leaderboard"},
    {"Pondra", "", DeckTheme::Pondra, "PondraLeaderboard"},
    {"Brontal", "", DeckTheme::MundialBrontal, "BrontalLeaderboard"},
    {"SeleccionMexicana", "", DeckTheme::SeleccionMexicana, "SeleccionMexicanaLeaderboard"},
};

// Searching for an empty word succeeds at position 0. Without the first test, a name such as "Copa
// Terror" would already match the "Animadas" row through its empty second word and never reach
// "Terror".
bool Contains(std::string_view text, std::string_view word) {
    return !word.empty() && text.find(word) != std::string_view::npos;
}

}  // namespace

// Holds the answer and owns the reader that delivers it. The reader gets a plain pointer back to
// this object, which stays valid when cups are copied or moved, as a pointer to a cup would not.
// The reader is declared last and so destroyed first, while the other fields still exist.
struct CopaDeLeaderboard::Place : LeaderBoardCallback {
    int position = -1;
    int score = -1;
    std::unique_ptr<PlayFabLeaderboardManager> reader;

    // A failed read is only logged: position and score keep their values, -1 if nothing was read
    // before.
    void PlayFabError(const std::string& text) override { Log::Warning("cup place not read: " + text); }
    // This reader is asked for nothing but the place, so the other answers count as programming
    // errors and throw.
    void HighscoreSubmitted() override { throw std::logic_error("not implemented"); }
    void TopPlayers(const std::vector<PlayerScore>&) override { throw std::logic_error("not implemented"); }
    void PlayerCurrentPosition(int position_, int score_) override {
        position = position_;
        score = score_;
    }
    void OverallResults(RadivoPorcentaje) override { throw std::logic_error("not implemented"); }
};

// Defined here because make_shared needs the complete Place, while the header, whose inline
// constructors also use this function, only declares it.
std::shared_ptr<CopaDeLeaderboard::Place> CopaDeLeaderboard::MakePlace() { return std::make_shared<Place>(); }

CopaDeLeaderboard::CopaDeLeaderboard(std::string itemId_, std::string displayName_, std::string instanceID,
                                     std::string yearGranted_, std::optional<int64_t> dateGranted_)
    : itemId(std::move(itemId_)),
      displayName(std::move(displayName_)),
      instanceId(std::move(instanceID)),
      yearGranted(std::move(yearGranted_)),
      dateGranted(dateGranted_) {}

int CopaDeLeaderboard::positionInTournament() const { return place_->position; }
int CopaDeLeaderboard::scoreInTournamente() const { return place_->score; }

std::string CopaDeLeaderboard::GetLeaderboardName() const {
    // For example, "Copa Música Pop" gives "PopCultureLeaderboard", since the "Pop" row stands
    // before the "Música" row.
    for (const auto& w : kThemeWords)
        if (Contains(displayName, w.first) || Contains(displayName, w.second)) return std::string(w.board);
    return "";
}

void CopaDeLeaderboard::RecuperarPosicionCopa() {
    const std::string board = GetLeaderboardName();
    // Without a known theme there is no board to ask, so no reader is made and the place stays as
    // it was.
    if (board.empty()) return;
    // A repeated call destroys the previous reader and puts a new one in its place.
    place_->reader = std::make_unique<PlayFabLeaderboardManager>(place_.get());
    place_->reader->RecuperarResultadosLeaderboardArchivado(board);
}

// These five forwards let the cup itself serve as a receiver too; either way the answer ends up in
// the same Place.
void CopaDeLeaderboard::PlayFabError(const std::string& text) { place_->PlayFabError(text); }
void CopaDeLeaderboard::HighscoreSubmitted() { place_->HighscoreSubmitted(); }
void CopaDeLeaderboard::TopPlayers(const std::vector<PlayerScore>& rows) { place_->TopPlayers(rows); }
void CopaDeLeaderboard::PlayerCurrentPosition(int position, int score) { place_->PlayerCurrentPosition(position, score); }
void CopaDeLeaderboard::OverallResults(RadivoPorcentaje band) { place_->OverallResults(band); }

// Walks the same table in the same order as GetLeaderboardName, so theme and board come from the
// same row. A new theme needs just one new row for both.
DeckTheme CopaDeLeaderboard::GetDeckTheme() const {
    for (const auto& w : kThemeWords)
        if (Contains(displayName, w.first) || Contains(displayName, w.second)) return w.theme;
    return DeckTheme::Null;
}

// Cups that differ only in their tier word or ids count as the same tournament. Two names without
// a theme word both give Null, so they match when their years do.
bool CopaDeLeaderboard::EsDelMismoTorneo(const CopaDeLeaderboard& copa) const {
    return GetDeckTheme() == copa.GetDeckTheme() && yearGranted == copa.yearGranted;
}

}  // namespace veredicto
