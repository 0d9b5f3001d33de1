/*
 * Gathers, as static members of one class, the values that otherwise unrelated parts of the game
 * must agree on, so nothing here needs an instance. Most are compile-time constants; the writable
 * ones are the switches, the run-time flags and the shared generator, plain values with no
 * synchronisation. OnAnimLock is the flag with a protocol: HomeManager::Awake sets it before the
 * splash and OnSplashEnd clears it 7.6 s later. It is a bool and not a counter, so when two
 * transitions overlap, the first to clear it frees the input for both. The tables are paired with
 * look-ups by theme, tier or trophy, which spare callers from choosing a constant themselves.
 */
#pragma once
// The constants, switches and small shared utilities every part of the game reads.
//
// Sections: switches and run-time flags; limits; palette; per-theme tables; look-ups; clock texts;
// deck order; card slide, shuffle and links.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/BadgeTier.h"
#include "core/DeckTheme.h"
#include "core/KnowledgeTier.h"
#include "core/RadivoPercentile.h"
#include "core/RadivoPorcentaje.h"
#include "core/RadivoThemePercentileValues.h"
#include "core/TrophyType.h"
#include "platform/engine/Random.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Color.h"

namespace veredicto {

// Declaring the two classes is enough here because they appear only in function signatures. Code
// that calls PruneDuplicateParticipationTrophies needs the full CopaDeLeaderboard definition,
// since it has to destroy the returned vector.
class CopaDeLeaderboard;
class SceneObject;

class GlobalVars {
  public:
    // --- Switches ---
#ifdef VEREDICTO_DEV_BUILD
    // Developer switches that change game results or where scores go: only a debug build can turn
    // them on.
    static inline bool EzDevMode = false;  // every answer counts as right
    // Writable in this branch only, so an assignment to it must sit under the same
    // VEREDICTO_DEV_BUILD condition or the other build stops compiling.
    static inline bool BetaLeaderboardEnabled = false;
#else
    // As compile-time constants these cannot be switched on by a stray assignment, and a branch
    // that tests them can be dropped entirely. Both branches must declare the same names, as
    // readers use them without a condition.
    static constexpr bool EzDevMode = false;
    static constexpr bool BetaLeaderboardEnabled = false;
#endif
    // Feature switches; their managers remove themselves when off.
    static inline bool RetasEnabled = true;
    // A manager that has removed itself leaves no instance behind, so users test for null first,
    // as HomeManager::OnSplashEnd does with TournamentManager::Instance.
    static inline bool TournamentEnabled = true;
    // Being on is not sufficient for the news button to show: the deck is offered in Spanish only.
    static inline bool NewsEnabled = true;

    // Run-time flags.
    static inline bool OnAnimLock = false;  // a screen transition runs: buttons and the back key wait
    static inline bool OnTutorial = false;
    // HomeManager::Start reads this once and leaves the mascot's animation unstarted when it is
    // set.
    static inline bool OnOnboarding = false;

    // --- Limits ---
    static constexpr int32_t MinGamesToUnlockTournament = 2;
    // HomeManager::Awake tests for inequality, so a newer stored version is rejected just like an
    // older one. Raising this to 10 would make each stored version 9 record be copied to a backup
    // key and then replaced by a fresh UserData: progress starts over, it is not migrated.
    static constexpr int32_t CurDataVersion = 9;
    // Not the length of the menu lists below, which hold 23 entries each with the daily deck
    // included; do not use it to index them.
    static constexpr int32_t NumberOfDecks = 28;
    static constexpr int32_t DefaultEnergy = 3;
    static constexpr int32_t MaxEnergy = 4;  // unused: the cap is the player record's own maximum
    static constexpr int32_t totalQuestions = 15;
    static constexpr int32_t secsPerQuestion = 15;
    static constexpr int32_t secsForTimeMode = 120;
    static constexpr int32_t secsForTimeModeEditor = 30;
    // 2700 s is 45 minutes.
    static constexpr int32_t secsForEnergyRefill = 2700;
    static constexpr int32_t CardsForFirstCollection = 24;
    // HomeManager.cpp lists six collection murals by name, and nothing ties that list to this
    // number; change both together.
    static constexpr int32_t CollectionsCount = 6;
    // The first 24 cards come on top of 16 for each of the six collections: 24 + 6 * 16 = 120, not
    // 24 + 5 * 16 = 104.
    static constexpr int32_t CardsForAllCollections = CardsForFirstCollection + CollectionsCount * 16;
    static constexpr int32_t MaxActiveRetas = 30;
    // 24 hours. The 64-bit type keeps sums with 64-bit second stamps from being narrowed.
    static constexpr int64_t secsForAliasCooldown = 86400;
    // The four experience values rise in order, 16, 25, 35 and 50; a changed one has to stay
    // between its neighbours to keep that order.
    static constexpr int32_t AprendizExp = 16;
    static constexpr int32_t AvanzadoExp = 25;
    static constexpr int32_t MaestroExp = 35;
    static constexpr int32_t EruditoExp = 50;
    static constexpr int32_t QuestionImgsToPreload = 3;
    static constexpr Vector3 HomeDeckScale{0.45f, 0.45f, 0.45f};  // unused

    // --- Palette ---
    static constexpr Color MenuDefaultBGColor = Color::FromBytes(109, 103, 211);
    // Channels are given as red, green, blue. Color::FromBytes must remain constexpr, because
    // these constants are initialised at compile time.
    static constexpr Color QuestionCardTrueColor = Color::FromBytes(111, 177, 242);
    static constexpr Color QuestionCardFalseColor = Color::FromBytes(207, 111, 242);
    static constexpr Color CheckResultsBargBgTrue = Color::FromBytes(179, 217, 255);
    static constexpr Color CheckResultsBargBgFalse = Color::FromBytes(237, 181, 255);
    static constexpr Color AnswerCardCorrectColor = Color::FromBytes(0, 191, 121);
    // A slightly darker shade of AnswerCardCorrectColor (173 against 191 in green), so the two are
    // not interchangeable.
    static constexpr Color AnswerCardCorrectGreenColor = Color::FromBytes(0, 173, 110);
    static constexpr Color AnswerCardIncorrectColor = Color::FromBytes(255, 0, 89);
    static constexpr Color AnswerCardSpecialCorrectColor = Color::FromBytes(87, 62, 227);
    static constexpr Color NewsAnswerCardBgCorrectColor = Color::FromBytes(127, 207, 177);
    static constexpr Color NewsAnswerCardBgIncorrectColor = Color::FromBytes(255, 128, 171);
    static constexpr Color QuestionCardCornerDefaultColor = Color::FromBytes(201, 214, 255);
    static constexpr Color QuestionCardCornerCiertoColor = Color::FromBytes(85, 166, 247);
    // Holds the same bytes as QuestionCardFalseColor but is independent of it: recolouring one
    // leaves the other behind. The corner and card colours for the true side already differ.
    static constexpr Color QuestionCardCornerNociertoColor = Color::FromBytes(207, 111, 242);
    static constexpr Color NoBadgeTxtColor = Color::FromBytes(197, 198, 201);
    static constexpr Color BronzeBadgeTxtColor = Color::FromBytes(255, 155, 128);
    static constexpr Color SilverBadgeTxtColor = Color::FromBytes(153, 179, 233);
    static constexpr Color GoldBadgeTxtColor = Color::FromBytes(246, 183, 54);

    // Eleven levels, 00 to 10, have a background here and a text colour in the next run. Only the
    // number in the name pairs them, so a new level needs an entry in both.
    static constexpr Color Nivel00BgColor = Color::FromBytes(90, 87, 185);
    static constexpr Color Nivel01BgColor = Color::FromBytes(255, 122, 89);
    static constexpr Color Nivel02BgColor = Color::FromBytes(172, 137, 172);
    static constexpr Color Nivel03BgColor = Color::FromBytes(89, 151, 255);
    static constexpr Color Nivel04BgColor = Color::FromBytes(172, 163, 166);
    static constexpr Color Nivel05BgColor = Color::FromBytes(255, 174, 76);
    static constexpr Color Nivel06BgColor = Color::FromBytes(160, 180, 108);
    static constexpr Color Nivel07BgColor = Color::FromBytes(65, 186, 140);
    static constexpr Color Nivel08BgColor = Color::FromBytes(128, 138, 198);
    static constexpr Color Nivel09BgColor = Color::FromBytes(191, 89, 255);
    static constexpr Color Nivel10BgColor = Color::FromBytes(234, 111, 192);
    // Each text colour is a lighter relative of its background, with no channel below the
    // background's: level 00 goes from 90, 87, 185 to 166, 164, 222.
    static constexpr Color Nivel00TxtColor = Color::FromBytes(166, 164, 222);
    static constexpr Color Nivel01TxtColor = Color::FromBytes(255, 163, 140);
    static constexpr Color Nivel02TxtColor = Color::FromBytes(207, 165, 207);
    static constexpr Color Nivel03TxtColor = Color::FromBytes(140, 183, 255);
    static constexpr Color Nivel04TxtColor = Color::FromBytes(207, 195, 199);
    static constexpr Color Nivel05TxtColor = Color::FromBytes(255, 203, 140);
    static constexpr Color Nivel06TxtColor = Color::FromBytes(197, 222, 133);
    static constexpr Color Nivel07TxtColor = Color::FromBytes(135, 222, 188);
    static constexpr Color Nivel08TxtColor = Color::FromBytes(178, 184, 222);
    static constexpr Color Nivel09TxtColor = Color::FromBytes(218, 158, 255);
    static constexpr Color Nivel10TxtColor = Color::FromBytes(250, 175, 224);

    // Some names differ from the enumerators, such as MusicBgColor beside DeckTheme::Musica, so a
    // search for the enumerator misses them. GetThemeBgColor takes the theme itself.
    static constexpr Color CulturaBgColor = Color::FromBytes(118, 202, 230);
    static constexpr Color PeliculasBgColor = Color::FromBytes(228, 35, 33);
    static constexpr Color SeriesBgColor = Color::FromBytes(240, 162, 72);
    static constexpr Color CienciaBgColor = Color::FromBytes(96, 102, 245);
    static constexpr Color HistoriaBgColor = Color::FromBytes(217, 97, 73);
    static constexpr Color CulturaPopBgColor = Color::FromBytes(234, 118, 129);
    static constexpr Color MundialBgColor = Color::FromBytes(41, 159, 255);
    static constexpr Color MusicBgColor = Color::FromBytes(69, 76, 181);
    // Same bytes as Nivel10BgColor, though the two are separate constants.
    static constexpr Color Recap2022BgColor = Color::FromBytes(234, 111, 192);
    static constexpr Color VideojuegosBgColor = Color::FromBytes(218, 91, 246);
    static constexpr Color AnimeBgColor = Color::FromBytes(240, 115, 234);
    static constexpr Color PremiosLauvrelBgColor = Color::FromBytes(242, 181, 48);
    static constexpr Color BanderasBgColor = Color::FromBytes(232, 80, 159);
    static constexpr Color GalvornBgColor = Color::FromBytes(247, 171, 37);
    static constexpr Color GeografiaBgColor = Color::FromBytes(255, 128, 102);
    static constexpr Color LogosBgColor = Color::FromBytes(169, 100, 232);
    static constexpr Color SeriesAnimadasBgColor = Color::FromBytes(80, 208, 228);
    static constexpr Color ArteBgColor = Color::FromBytes(240, 144, 157);
    static constexpr Color PondraBgColor = Color::FromBytes(70, 118, 198);
    // Same bytes as PremiosLauvrelBgColor, so colour alone does not tell these two themes apart.
    static constexpr Color FamososBgColor = Color::FromBytes(242, 181, 48);
    static constexpr Color TerrorBgColor = Color::FromBytes(193, 39, 10);
    static constexpr Color LibrosBgColor = Color::FromBytes(242, 159, 55);
    static constexpr Color Recap2023BgColor = Color::FromBytes(205, 110, 255);
    static constexpr Color JuegosOlimpicosBgColor = Color::FromBytes(43, 148, 245);
    static constexpr Color CDMXBgColor = Color::FromBytes(188, 149, 91);
    static constexpr Color Recap2024BgColor = Color::FromBytes(231, 163, 248);
    static constexpr Color MundialBrontalBgColor = Color::FromBytes(241, 190, 72);
    static constexpr Color SeleccionMexicanaBgColor = Color::FromBytes(18, 163, 84);
    static constexpr Color DailyDeckBgColor = Color::FromBytes(233, 155, 60);
    static constexpr Color NewsBgColor = Color::FromBytes(255, 114, 86);

    // --- Guardian score thresholds per theme (99, 50, 30, 15, 5 and 1 percent) ---
    static constexpr RadivoThemePercentileValues CulturaGeneralRadivoValues{2, 4, 7, 13, 23, 24};
    // The six numbers are positional and rise strictly, since a rarer band asks for a higher
    // score; swapping two still compiles. Here a score of 12 is past the 15 percent mark of 11 but
    // short of the 5 percent mark of 17. In each row the 1 percent mark is just one above the 5
    // percent mark.
    static constexpr RadivoThemePercentileValues CulturaPopRadivoValues{2, 4, 7, 11, 17, 18};
    static constexpr RadivoThemePercentileValues VideojuegosRadivoValues{1, 6, 11, 19, 46, 47};
    static constexpr RadivoThemePercentileValues CienciaRadivoValues{3, 5, 9, 16, 27, 28};
    static constexpr RadivoThemePercentileValues HistoriaRadivoValues{1, 5, 9, 17, 33, 34};
    static constexpr RadivoThemePercentileValues MusicaRadivoValues{2, 4, 7, 11, 34, 35};
    static constexpr RadivoThemePercentileValues SeriesRadivoValues{1, 3, 5, 9, 16, 17};
    static constexpr RadivoThemePercentileValues PeliculasRadivoValues{1, 4, 7, 14, 24, 25};
    static constexpr RadivoThemePercentileValues AnimeRadivoValues{3, 6, 10, 18, 31, 32};
    static constexpr RadivoThemePercentileValues BanderasRadivoValues{7, 13, 25, 60, 127, 128};
    static constexpr RadivoThemePercentileValues DestinosRadivoValues{5, 9, 16, 28, 55, 56};
    // Scores compare only within a theme: 24 is the 1 percent mark for CulturaGeneral, but here it
    // lies between the 50 percent mark of 22 and the 30 percent mark of 37.
    static constexpr RadivoThemePercentileValues LogosRadivoValues{12, 22, 37, 69, 131, 132};

    // --- Menu deck order per language: the daily deck, then the topic decks of the carousel ---
    static constexpr std::array<DeckTheme, 23> MenuCardOrderEs{
        DeckTheme::DailyDeck,
        DeckTheme::CulturaPop,
        DeckTheme::Historia,
        DeckTheme::Musica,
        DeckTheme::Peliculas,
        DeckTheme::Arte,
        DeckTheme::Destinos,
        DeckTheme::Anime,
        DeckTheme::Ciencia,
        DeckTheme::Libros,
        DeckTheme::Videojuegos,
        DeckTheme::Series,
        DeckTheme::Banderas,
        DeckTheme::SeriesAnimadas,
        DeckTheme::Famosos,
        DeckTheme::Terror,
        DeckTheme::Logos,
        DeckTheme::JuegosOlimpicos,
        DeckTheme::CDMX,
        DeckTheme::Recap2024,
        DeckTheme::Pondra,
        DeckTheme::CulturaGeneral,
        DeckTheme::SeleccionMexicana,
    };
    // Holds the same 23 decks as the Spanish list in another order; from Logos to the end the two
    // agree. A deck added to one belongs in the other, with both sizes raised. An entry too many
    // fails to compile, but one too few silently leaves a last element of value zero.
    static constexpr std::array<DeckTheme, 23> MenuCardOrderEn{
        DeckTheme::DailyDeck,
        DeckTheme::Libros,
        DeckTheme::Historia,
        DeckTheme::Musica,
        DeckTheme::CulturaPop,
        DeckTheme::Arte,
        DeckTheme::Destinos,
        DeckTheme::Peliculas,
        DeckTheme::Anime,
        DeckTheme::Famosos,
        DeckTheme::Banderas,
        DeckTheme::Ciencia,
        DeckTheme::SeriesAnimadas,
        DeckTheme::Terror,
        DeckTheme::Series,
        DeckTheme::Videojuegos,
        DeckTheme::Logos,
        DeckTheme::JuegosOlimpicos,
        DeckTheme::CDMX,
        DeckTheme::Recap2024,
        DeckTheme::Pondra,
        DeckTheme::CulturaGeneral,
        DeckTheme::SeleccionMexicana,
    };

    // --- Look-ups ---
    static bool IsThemeSeasonal(DeckTheme theme);
    static bool IsTrohpySeasonal(TrophyType trophy);
    static Color GetKnowledgeBgColor(KnowledgeTier tier);
    static Color GetKnowledgeLvlTxtColor(KnowledgeTier tier);
    static Color GetThemeBgColor(DeckTheme theme);
    static Color GetBadgeTxtcolor(BadgeTier tier);
    static std::string GetThemeTitleTxt(DeckTheme theme);
    static std::string GetTournamentThemeTitleTxt(DeckTheme theme);
    static std::string KnowledgeTierToString(KnowledgeTier tier);
    static std::string GetTitleForTrophy(TrophyType trophy);
    // Twelve themes have a row above. Arte, Libros and Terror are in the menu without one, so do
    // not assume that a menu deck has thresholds of its own.
    static RadivoThemePercentileValues GetRadivoValuesForTheme(DeckTheme theme);
    // Theme and band together name one cell of the threshold table; the 5 percent cell of Ciencia,
    // for example, holds 27.
    static int32_t GetRadivoPercentileValueForTheme(DeckTheme theme, RadivoPercentile band);
    static int32_t GetSecsForNextEnergyRefill(int32_t refillCycle);
    static int32_t GetRequiredExpForTier(KnowledgeTier tier);
    static int32_t GetDifficultyForLvl(int32_t level);
    static BadgeTier GetBadgeTierFor10Answers(int32_t rightAnswers);
    // Starts from display text and not from a TrophyType, so rewording a trophy's name can affect
    // the result.
    static RadivoPorcentaje TrophyDisplayNameToRadivoPorcentaje(std::string_view displayName);
    // The input list is left untouched; the pruned list is a new vector owned by the caller.
    static std::vector<CopaDeLeaderboard> PruneDuplicateParticipationTrophies(
        const std::vector<CopaDeLeaderboard>& cups);
    // Day comes first. Both parameters are int32_t, so swapped arguments compile: 5, 3 means the
    // fifth of March, 3, 5 the third of May.
    static std::string GetDateStringForDayAndMonth(int32_t day, int32_t month);
    static std::string GetFullMonthString(int32_t month);
    static std::string GetMonthString(int32_t month);

    // --- Clock texts ---
    // "59", "1:05", "01:01:05"; a timed game shows minutes always ("0:05").
    static std::string SecsToClockFormat(int64_t secs);
    // "01:05:43": minutes, seconds and hundredths (hours in front when there are any).
    static std::string MilliSecsToClockFormat(int64_t millisecs);

    // --- Deck order ---
    // The language's menu order restricted to the given decks, with the two featured decks whose
    // windows end soonest placed around the daily deck.
    static std::vector<DeckTheme> GetArrangedDeckOrder(const std::vector<DeckTheme>& decks);

    // --- Card slide and links ---
    // Slides a card in to the centre, or out to the upper left turned 20 degrees, in 0.45 s after
    // `delay`; `done` runs when the turn ends.
    static constexpr float kCardSlideSecs = 0.45f;
    static constexpr float kCardOutY = 3.4f;
    static constexpr float kCardOutTurn = 20.0f;
    // The delay comes on top of the slide: with 0.2, `done` runs 0.65 s after the call. Anything
    // its lambda captures by reference must still exist by then.
    static void AnimCard(bool in, SceneObject& card, float delay, std::function<void()> done = nullptr);
    // Every link of the game goes through here, to the device's opener; returns at once.
    static void OpenURL(std::string_view link);

    // --- Shuffle ---
    // List shuffles only; game play draws its statements and positions from generators of its own.
    static inline Random rng;
    // Fisher-Yates from the end, on rng.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        // Reorders the caller's list in place and advances the shared generator, so each result
        // depends on the shuffles before it. The menu orders are constant arrays and must be
        // copied into a vector first.
        rng.Shuffle(list);
    }

  private:
    static std::string TextOrEmpty(std::string_view key);
};

}  // namespace veredicto
