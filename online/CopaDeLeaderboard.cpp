#include "online/CopaDeLeaderboard.h"

#include <string_view>

namespace veredicto {

namespace {

struct ThemeWords {
    std::string_view first;
    std::string_view second;  // empty when the theme has one word
    DeckTheme theme;
};

// Tested in this order: "Animadas" must win over "Series", "Science" over "General".
constexpr ThemeWords kThemeWords[] = {
    {"Science", "Ciencia", DeckTheme::Ciencia},
    {"GeneralCulture", "General", DeckTheme::CulturaGeneral},
    {"Movies", "Películas", DeckTheme::Peliculas},
    {"Animadas", "", DeckTheme::SeriesAnimadas},
    {"Series", "", DeckTheme::Series},
    {"History", "Historia", DeckTheme::Historia},
    {"PopCulture", "Pop", DeckTheme::CulturaPop},
    {"Music", "Música", DeckTheme::Musica},
    {"Videogames", "Videojuegos", DeckTheme::Videojuegos},
    {"Anime", "", DeckTheme::Anime},
    {"Arte", "", DeckTheme::Arte},
    {"Terror", "", DeckTheme::Terror},
    {"Libros", "", DeckTheme::Libros},
    {"Recap2023", "", DeckTheme::Recap2023},
    {"Banderas", "", DeckTheme::Banderas},
    {"Destinos", "", DeckTheme::Destinos},
    {"Logos", "", DeckTheme::Logos},
    {"Famosos", "", DeckTheme::Famosos},
    {"JuegosOlimpicos", "", DeckTheme::JuegosOlimpicos},
    {"CDMX", "", DeckTheme::CDMX},
    {"Recap2024", "", DeckTheme::Recap2024},
    {"Pondra", "", DeckTheme::Pondra},
    {"Brontal", "", DeckTheme::MundialBrontal},
    {"SeleccionMexicana", "", DeckTheme::SeleccionMexicana},
};

bool Contains(std::string_view text, std::string_view word) {
    return !word.empty() && text.find(word) != std::string_view::npos;
}

}  // namespace

DeckTheme CopaDeLeaderboard::GetDeckTheme() const {
    for (const auto& w : kThemeWords)
        if (Contains(displayName, w.first) || Contains(displayName, w.second)) return w.theme;
    return DeckTheme::Null;
}

bool CopaDeLeaderboard::EsDelMismoTorneo(const CopaDeLeaderboard& copa) const {
    return GetDeckTheme() == copa.GetDeckTheme() && yearGranted == copa.yearGranted;
}

}  // namespace veredicto
