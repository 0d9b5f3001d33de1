/*
 * Gives every deck a fixed number and ties that number to its member name through the EnumNames
 * table below. Game code switches on the members or does arithmetic on the numbers, while the key
 * helpers in core/EnumNames.h write the name into stored records and read it back. A new deck
 * therefore needs both an enumerator and a table entry.
 */
#pragma once

#include <cstdint>

#include "core/EnumNames.h"

namespace veredicto {

// A deck's theme. 1 to 28 are the topic decks; the rest are the special decks and markers.
enum class DeckTheme : int32_t {
    // The negative markers fall outside the 1 to 28 range test in GlobalVars, so they get an empty
    // title and a white background.
    Onboarding = -3,
    MenuSelected = -2,
    Null = -1,
    None = 0,
    // The topic numbers must stay unbroken and in this order: GlobalVars reads the title suffix at
    // index value - 1, so Destinos, 15, takes index 14, "Geografia".
    CulturaGeneral = 1,
    Peliculas = 2,
    Series = 3,
    Ciencia = 4,
    Historia = 5,
    CulturaPop = 6,
    Mundial = 7,
    Musica = 8,
    Recap2022 = 9,
    Videojuegos = 10,
    Anime = 11,
    PremiosLauvrel = 12,
    Banderas = 13,
    Galvorn = 14,
    Destinos = 15,
    Logos = 16,
    SeriesAnimadas = 17,
    Arte = 18,
    Pondra = 19,
    Famosos = 20,
    Terror = 21,
    Libros = 22,
    Recap2023 = 23,
    JuegosOlimpicos = 24,
    CDMX = 25,
    Recap2024 = 26,
    MundialBrontal = 27,
    SeleccionMexicana = 28,
    DailyDeck = 998,
    TorneoGuardian = 999,
    Retas = 1050,
    News = 1060,
    NuevosDecks = 1500,
    Farnel = 2000,
    Quimbal = 2001,
};

// A renamed entry would no longer match keys stored under the old name. A member left out would be
// stored by its number, "1060" for News, and EnumNameOrEmpty would return an empty text for it.
template <>
struct EnumNames<DeckTheme> {
    static constexpr EnumEntry<DeckTheme> entries[] = {
        {DeckTheme::Onboarding, "Onboarding"},
        {DeckTheme::MenuSelected, "MenuSelected"},
        {DeckTheme::Null, "Null"},
        {DeckTheme::None, "None"},
        {DeckTheme::CulturaGeneral, "CulturaGeneral"},
        {DeckTheme::Peliculas, "Peliculas"},
        {DeckTheme::Series, "Series"},
        {DeckTheme::Ciencia, "Ciencia"},
        {DeckTheme::Historia, "Historia"},
        {DeckTheme::CulturaPop, "CulturaPop"},
        {DeckTheme::Mundial, "Mundial"},
        {DeckTheme::Musica, "Musica"},
        {DeckTheme::Recap2022, "Recap2022"},
        {DeckTheme::Videojuegos, "Videojuegos"},
        {DeckTheme::Anime, "Anime"},
        {DeckTheme::PremiosLauvrel, "PremiosLauvrel"},
        {DeckTheme::Banderas, "Banderas"},
        {DeckTheme::Galvorn, "Galvorn"},
        {DeckTheme::Destinos, "Destinos"},
        {DeckTheme::Logos, "Logos"},
        {DeckTheme::SeriesAnimadas, "SeriesAnimadas"},
        {DeckTheme::Arte, "Arte"},
        {DeckTheme::Pondra, "Pondra"},
        {DeckTheme::Famosos, "Famosos"},
        {DeckTheme::Terror, "Terror"},
        {DeckTheme::Libros, "Libros"},
        {DeckTheme::Recap2023, "Recap2023"},
        {DeckTheme::JuegosOlimpicos, "JuegosOlimpicos"},
        {DeckTheme::CDMX, "CDMX"},
        {DeckTheme::Recap2024, "Recap2024"},
        {DeckTheme::MundialBrontal, "MundialBrontal"},
        {DeckTheme::SeleccionMexicana, "SeleccionMexicana"},
        {DeckTheme::DailyDeck, "DailyDeck"},
        {DeckTheme::TorneoGuardian, "TorneoGuardian"},
        {DeckTheme::Retas, "Retas"},
        {DeckTheme::News, "News"},
        {DeckTheme::NuevosDecks, "NuevosDecks"},
        {DeckTheme::Farnel, "Farnel"},
        {DeckTheme::Quimbal, "Quimbal"},
    };
};

}  // namespace veredicto
