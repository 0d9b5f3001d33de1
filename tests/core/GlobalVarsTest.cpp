/*
 * Pins the shared rules and texts of the game: number tables, thresholds, text keys, colours, cup
 * names, shuffling, clock formats and the order of the decks. Most checks are plain calls with
 * known answers. Some results also depend on shared state, namely the language, the device clock,
 * the random generator and the current game, so those tests set that state first. The language,
 * the clock and the game pointer are put back afterwards, while the generator is simply reseeded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <type_traits>

#include "core/GlobalVars.h"
#include "core/TimeStepManager.h"
#include "gameplay/GameLoopManager.h"
#include "online/CopaDeLeaderboard.h"
#include "tests/core/CalendarClock.h"

namespace veredicto {
namespace {

using G = GlobalVars;

// A release build must not be able to switch on anything that changes game results.
#ifndef VEREDICTO_DEV_BUILD
static_assert(!G::EzDevMode);
// The value alone is not enough: the flag's type must be const as well, so that nothing can change
// it while the game runs.
static_assert(std::is_const_v<decltype(G::EzDevMode)>, "EzDevMode must be fixed in a release build");
static_assert(std::is_const_v<decltype(G::BetaLeaderboardEnabled)>);
#endif

TEST(GlobalVars, NumberTables) {
    struct Case {
        int32_t in, refill, difficulty;
        BadgeTier badge;
    };
    // One input is read in three unrelated ways: as a refill cycle, a level and a number of right
    // answers. Outside its range each table has its own fallback: cycles below 1 wait the longest,
    // 2700 seconds, levels below 1 or above 10 drop to difficulty 1, and more than 10 right
    // answers still give Gold.
    const Case cases[] = {
        {-1, 2700, 1, BadgeTier::Participation}, {0, 2700, 1, BadgeTier::Participation},
        {1, 300, 1, BadgeTier::Participation},   {2, 600, 2, BadgeTier::Participation},
        {3, 900, 2, BadgeTier::Participation},   {4, 1800, 3, BadgeTier::Participation},
        {5, 2700, 3, BadgeTier::Participation},  {7, 2700, 4, BadgeTier::Participation},
        {8, 2700, 4, BadgeTier::Bronze},         {9, 2700, 5, BadgeTier::Silver},
        {10, 2700, 5, BadgeTier::Gold},          {11, 2700, 1, BadgeTier::Gold},
        {15, 2700, 1, BadgeTier::Gold},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(G::GetSecsForNextEnergyRefill(c.in), c.refill) << "refill cycle " << c.in;
        EXPECT_EQ(G::GetDifficultyForLvl(c.in), c.difficulty) << "level " << c.in;
        EXPECT_EQ(G::GetBadgeTierFor10Answers(c.in), c.badge) << c.in << " right answers";
    }
    EXPECT_EQ(G::GetRequiredExpForTier(KnowledgeTier::Nivel_01), 16);
    EXPECT_EQ(G::GetRequiredExpForTier(KnowledgeTier::Nivel_04), 50);
    // The largest 32-bit signed number: no total of that type can go beyond it.
    EXPECT_EQ(G::GetRequiredExpForTier(KnowledgeTier::Nivel_05), 2147483647);
    EXPECT_EQ(G::CardsForAllCollections, 120);
}

TEST(GlobalVars, GuardianThresholds) {
    EXPECT_EQ(G::GetRadivoPercentileValueForTheme(DeckTheme::Terror, RadivoPercentile::Radivo99Percent), 4);
    EXPECT_EQ(G::GetRadivoPercentileValueForTheme(DeckTheme::Logos, RadivoPercentile::Radivo1Percent), 132);
    EXPECT_EQ(G::GetRadivoPercentileValueForTheme(DeckTheme::Destinos, RadivoPercentile::Radivo30Percent),
              16);
    // RadivoNone still gives a usable threshold, 6 for this theme, and not zero.
    EXPECT_EQ(G::GetRadivoPercentileValueForTheme(DeckTheme::Anime, RadivoPercentile::RadivoNone), 6);
    // A theme may answer with another theme's table; News uses the one of CulturaGeneral.
    EXPECT_EQ(G::GetRadivoValuesForTheme(DeckTheme::News), G::CulturaGeneralRadivoValues);
}

// Without a loaded table every look-up shows its key, which is what these tests read.
TEST(GlobalVars, TextKeys) {
    // The keys don't follow the enum names: Destinos reads a Geografia key here and MundialBrontal
    // a BrontalHalcora one. Renaming a member must therefore leave its key alone.
    EXPECT_EQ(G::GetThemeTitleTxt(DeckTheme::Destinos), "Titulo_Geografia");
    EXPECT_EQ(G::GetThemeTitleTxt(DeckTheme::MundialBrontal), "Titulo_BrontalHalcora");
    EXPECT_EQ(G::GetThemeTitleTxt(DeckTheme::DailyDeck), "Submenu_RetoDia");
    EXPECT_EQ(G::GetThemeTitleTxt(DeckTheme::Retas), "");
    EXPECT_EQ(G::GetTournamentThemeTitleTxt(DeckTheme::Galvorn), "");
    EXPECT_EQ(G::GetTournamentThemeTitleTxt(DeckTheme::Famosos), "TituloTorneo_PersonasFamosas");
    EXPECT_EQ(G::GetTournamentThemeTitleTxt(DeckTheme::TorneoGuardian), "TituloTorneoGuardianDeck");
    EXPECT_EQ(G::GetTournamentThemeTitleTxt(DeckTheme::News), "");
    EXPECT_EQ(G::KnowledgeTierToString(KnowledgeTier::Nivel_00), "Nivel_00");
    EXPECT_EQ(G::KnowledgeTierToString(KnowledgeTier::Nivel_09), "Nivel_09");
    // The top tier has no key of its own pattern and borrows the guardian mode's subtitle. A
    // number past the last member, such as 12 below, falls back to the lowest tier.
    EXPECT_EQ(G::KnowledgeTierToString(KnowledgeTier::Nivel_10), "Modo_Juego_GuardianSubtitle");
    EXPECT_EQ(G::KnowledgeTierToString(static_cast<KnowledgeTier>(12)), "Nivel_00");
    // Max-level trophies share one title, unlike the tiered ones below, whose key ends in the
    // tier's number.
    EXPECT_EQ(G::GetTitleForTrophy(TrophyType::MaxLvlSeleccionMexicana), "Trofeo_Titulo_Max_Lvl");
    EXPECT_EQ(G::GetTitleForTrophy(TrophyType::CorrectT3), "Trofeo_Titulo_Correctas_03");
    EXPECT_EQ(G::GetTitleForTrophy(TrophyType::ArcadeT2), "Trofeo_Titulo_Sin_Errores_02");
    // The trophy's name and its key differ here as well: GamesFinishedT1 shows the Perfecto title.
    EXPECT_EQ(G::GetTitleForTrophy(TrophyType::GamesFinishedT1), "Trofeo_Titulo_Perfecto_01");
    EXPECT_EQ(G::GetTitleForTrophy(TrophyType::PerfectGameT1), "");
    EXPECT_EQ(G::GetTitleForTrophy(TrophyType::MedalT2), "");
    EXPECT_EQ(G::GetTitleForTrophy(TrophyType::TournamentTrophy), "");
    // Months count from 1, so 9 is September; 0 and 13 lie just outside the range on either side.
    EXPECT_EQ(G::GetMonthString(9), "MesAbrSeptiembre");
    EXPECT_EQ(G::GetFullMonthString(13), "");
    EXPECT_EQ(G::GetFullMonthString(0), "");
}

TEST(GlobalVars, DateTextFollowsTheLanguage) {
    // Used only for its destructor, which restores the language for the tests that follow.
    test::CalendarClock restoreLang;
    restoreLang.SetLang(Language::ES);
    // The day is the first argument and the month the second. Spanish puts the day first and joins
    // the two with a conjunction, while English starts with the month and has none.
    EXPECT_EQ(G::GetDateStringForDayAndMonth(5, 1), "5 ConjuncionDe MesEnero");
    restoreLang.SetLang(Language::EN);
    EXPECT_EQ(G::GetDateStringForDayAndMonth(5, 1), "MesEnero 5");
}

TEST(GlobalVars, Colours) {
    EXPECT_EQ(G::GetKnowledgeBgColor(KnowledgeTier::Nivel_10), Color::FromBytes(234, 111, 192));
    // Numbers without a member get a fallback that differs by function: white for the background,
    // mid grey for the level text.
    EXPECT_EQ(G::GetKnowledgeBgColor(static_cast<KnowledgeTier>(11)), Color::White());
    EXPECT_EQ(G::GetKnowledgeLvlTxtColor(static_cast<KnowledgeTier>(-1)), Color::FromBytes(128, 128, 128));
    EXPECT_EQ(G::GetThemeBgColor(DeckTheme::Destinos), G::GeografiaBgColor);
    EXPECT_EQ(G::GetThemeBgColor(DeckTheme::News), Color::FromBytes(255, 114, 86));
    EXPECT_EQ(G::GetThemeBgColor(DeckTheme::TorneoGuardian), Color::White());
    EXPECT_EQ(G::GetBadgeTxtcolor(BadgeTier::Participation), G::NoBadgeTxtColor);
}

TEST(GlobalVars, SeasonalSetsMatchEachOther) {
    // Every seasonal deck has a seasonal max-level trophy (theme + 25) and no other deck does.
    for (int t = 6; t <= 28; ++t)
        EXPECT_EQ(G::IsThemeSeasonal(static_cast<DeckTheme>(t)),
                  G::IsTrohpySeasonal(static_cast<TrophyType>(t + 25)))
            << "theme " << t;
    // The loop only proves that the two answers agree, for instance for theme 28 and trophy 53.
    // These checks pin one member on each side that must not be seasonal.
    EXPECT_FALSE(G::IsThemeSeasonal(DeckTheme::DailyDeck));
    EXPECT_FALSE(G::IsTrohpySeasonal(TrophyType::MaxLvlSeries));
}

TEST(GlobalVars, CupBandsAndPruning) {
    // The name holds two metals and Platino wins over Oro, so the order in which the metals are
    // tested matters.
    EXPECT_EQ(G::TrophyDisplayNameToRadivoPorcentaje("Copa Platino Oro"), RadivoPorcentaje::Top5);
    EXPECT_EQ(G::TrophyDisplayNameToRadivoPorcentaje("Copa Oro Historia"), RadivoPorcentaje::Top15);
    EXPECT_EQ(G::TrophyDisplayNameToRadivoPorcentaje("Copa Bronce Ciencia"), RadivoPorcentaje::Top50);
    EXPECT_EQ(G::TrophyDisplayNameToRadivoPorcentaje("Participación Historia"), RadivoPorcentaje::Bellow50);
    // The match is case sensitive, and a name without a known metal falls to the lowest band.
    EXPECT_EQ(G::TrophyDisplayNameToRadivoPorcentaje("copa oro"), RadivoPorcentaje::Bellow50);

    // Two cups belong to the same tournament when both the theme in the name and the year agree.
    const CopaDeLeaderboard partA("Participación Historia", "2024"), rankedA("Copa Oro Historia", "2024");
    const CopaDeLeaderboard otherB("Participación Ciencia", "2024"), lastYearA("Copa Plata Historia", "2023");
    auto names = [](const std::vector<CopaDeLeaderboard>& cups) {
        std::vector<std::string> out;
        for (const auto& c : cups) out.push_back(c.displayName + "/" + c.yearGranted);
        return out;
    };
    using V = std::vector<std::string>;
    // A ranked cup replaces the participation cup of its tournament and takes over its place: Copa
    // Oro moves from the last position to the first. The Ciencia cup stays, having no ranked
    // partner.
    EXPECT_EQ(names(G::PruneDuplicateParticipationTrophies({partA, otherB, rankedA})),
              (V{"Copa Oro Historia/2024", "Participación Ciencia/2024"}));
    // The same rule with the ranked cup first: it moves to the end, where the participation cup
    // stood. The order of the result therefore depends on the participation entries.
    EXPECT_EQ(names(G::PruneDuplicateParticipationTrophies({rankedA, otherB, partA})),
              (V{"Participación Ciencia/2024", "Copa Oro Historia/2024"}));
    // Another year is another tournament.
    EXPECT_EQ(names(G::PruneDuplicateParticipationTrophies({lastYearA, partA})),
              (V{"Copa Plata Historia/2023", "Participación Historia/2024"}));
    const std::vector<CopaDeLeaderboard> input{partA, rankedA};
    // The pruned list is a new one; the list passed in still holds both cups.
    G::PruneDuplicateParticipationTrophies(input);
    EXPECT_EQ(input.size(), 2u);
}

TEST(GlobalVars, ShuffleKeepsEveryItemAndUsesItsOwnGenerator) {
    std::vector<int> items{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // The generator is shared by all shuffles, so it is seeded again before the second one;
    // otherwise that one would continue the sequence and give another order.
    G::rng.Seed(7);
    G::Shuffle(items);
    std::vector<int> again{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    G::rng.Seed(7);
    G::Shuffle(again);
    EXPECT_EQ(items, again);  // the same seed, the same order
    // Sorting a copy shows that no item was lost or doubled, which equal orders alone would not
    // prove.
    std::vector<int> sorted = items;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // The smallest sizes: with one item or none there is nothing to swap, and the loop must not
    // run past the ends.
    std::vector<int> one{42}, none;
    G::Shuffle(one);
    G::Shuffle(none);
    EXPECT_EQ(one, std::vector<int>{42});
}

TEST(GlobalVars, SecsToClockFormat) {
    // The format depends on the mode of the current game, which is found through the static
    // instance, so a local game is put there for this test.
    GameLoopManager game;
    GameLoopManager::Instance = &game;
    struct Case {
        int64_t secs;
        const char* text;
        const char* timed;
    };
    // The mode matters only below one minute: 5 gives "05" in a normal game and "0:05" in a timed
    // one. From 60 on both agree, and hours appear from 3600, as 3665 = 3600 + 60 + 5 gives
    // "01:01:05". Negative times count as zero.
    const Case cases[] = {
        {0, "0", "0:00"},
        {5, "05", "0:05"},
        {59, "59", "0:59"},
        {60, "1:00", "1:00"},
        {65, "1:05", "1:05"},
        {600, "10:00", "10:00"},
        {3599, "59:59", "59:59"},
        {3600, "01:00:00", "01:00:00"},
        {3665, "01:01:05", "01:01:05"},
        {36000, "10:00:00", "10:00:00"},
        {-5, "0", "0:00"},
    };
    for (const auto& c : cases) {
        game.curGameMode = GameMode::DiezDeDiez;
        EXPECT_EQ(G::SecsToClockFormat(c.secs), c.text) << c.secs;
        game.curGameMode = GameMode::Timeout;
        EXPECT_EQ(G::SecsToClockFormat(c.secs), c.timed) << c.secs << " in a timed game";
    }
    // The pointer must be cleared before the local game is destroyed. The next line then checks
    // that without a game the untimed form is used.
    GameLoopManager::Instance = nullptr;
    EXPECT_EQ(G::SecsToClockFormat(0), "0");
}

TEST(GlobalVars, MilliSecsToClockFormat) {
    struct Case {
        int64_t ms;
        const char* text;
    };
    // The last pair is hundredths of a second, cut and not rounded: 65432 ms is 1 minute, 5
    // seconds and 432 ms, shown as 43, and 5009 ms shows 00. Rounding would turn 999 into 100,
    // which needs three digits. The hours appear only from 3600000.
    const Case cases[] = {
        {0, "00:00:00"},          {65432, "01:05:43"},      {5009, "00:05:00"},
        {5099, "00:05:09"},       {5990, "00:05:99"},       {600000, "10:00:00"},
        {3600000, "01:00:00:00"}, {3723450, "01:02:03:45"}, {999, "00:00:99"},
    };
    for (const auto& c : cases) EXPECT_EQ(G::MilliSecsToClockFormat(c.ms), c.text) << c.ms << " ms";
}

TEST(GlobalVars, ArrangedDeckOrder) {
    test::CalendarClock clock;
    // Offered in a mixed order on purpose, so the result can't match just by keeping the input's
    // order. Retas is the special deck that must disappear.
    const std::vector<DeckTheme> offered{DeckTheme::Pondra,   DeckTheme::Peliculas, DeckTheme::DailyDeck,
                                         DeckTheme::Historia, DeckTheme::Retas,     DeckTheme::CulturaPop};
    using V = std::vector<DeckTheme>;
    // No window: the language's order, only the decks on offer, special decks dropped.
    clock.SetLocal({2025, 6, 1});
    // Both languages put the daily deck first but order the rest differently: CulturaPop comes
    // before Historia in Spanish and after it in English.
    clock.SetLang(Language::ES);
    EXPECT_EQ(G::GetArrangedDeckOrder(offered),
              (V{DeckTheme::DailyDeck, DeckTheme::CulturaPop, DeckTheme::Historia, DeckTheme::Peliculas,
                 DeckTheme::Pondra}));
    clock.SetLang(Language::EN);
    EXPECT_EQ(G::GetArrangedDeckOrder(offered),
              (V{DeckTheme::DailyDeck, DeckTheme::Historia, DeckTheme::CulturaPop, DeckTheme::Peliculas,
                 DeckTheme::Pondra}));
    // Two featured decks ending together: the earlier in the order goes last, the other right after
    // the daily deck.
    clock.SetLocal({2025, 2, 1});
    clock.SetLang(Language::ES);
    // Peliculas comes before Pondra in the Spanish order, so it goes to the end and Pondra moves
    // up behind the daily deck. The other decks keep their order.
    EXPECT_EQ(G::GetArrangedDeckOrder(offered),
              (V{DeckTheme::DailyDeck, DeckTheme::Pondra, DeckTheme::CulturaPop, DeckTheme::Historia,
                 DeckTheme::Peliculas}));
    // In English only Pondra is featured.
    clock.SetLang(Language::EN);
    // A single featured deck takes the last place. Pondra already stood there, so the result
    // equals the English order without a window.
    EXPECT_EQ(G::GetArrangedDeckOrder(offered),
              (V{DeckTheme::DailyDeck, DeckTheme::Historia, DeckTheme::CulturaPop, DeckTheme::Peliculas,
                 DeckTheme::Pondra}));
    // Without the daily deck the second featured deck leads.
    clock.SetLang(Language::ES);
    // With no daily deck to follow, Pondra takes the first place, Peliculas still goes last and
    // Historia is left between them.
    EXPECT_EQ(G::GetArrangedDeckOrder({DeckTheme::Peliculas, DeckTheme::Pondra, DeckTheme::Historia}),
              (V{DeckTheme::Pondra, DeckTheme::Historia, DeckTheme::Peliculas}));
}

}  // namespace
}  // namespace veredicto
