/*
 * Numbers the screens and panels the game can be showing, so that one value tells which of them is
 * current, and pairs each number with its member name. The enum and the table below are separate
 * lists that the compiler does not compare, so a section added to one must be added to the other
 * by hand.
 */
#pragma once

#include <cstdint>

#include "core/EnumNames.h"

namespace veredicto {

// What is on screen, for the back key.
enum class GameSection : int32_t {
    // Zero is MainMenu and not this member, so a value-initialised GameSection{} means the main
    // menu; a variable that should start without a section has to be set to None explicitly.
    // GameMode and DeckTheme differ here, with None at 0.
    None = -1,
    MainMenu = 0,
    Trophies = 1,
    CardCollection = 2,
    MainMenuNoEnergy = 3,
    Store = 4,
    Settings = 5,
    SubMenu = 6,
    OnGame = 7,
    OnPause = 8,
    OnResults = 9,
    OnRateMePanel = 10,
    OnNewDeckPanel = 11,
    OnDailyDeckCalendar = 12,
    OnSeasonalTrophies = 13,
    LeaderboardSubmenu = 14,
    LeaderboardResults = 15,
    TournamentRewardPanel = 16,
    TournamentPanel = 17,
    RetasInstructionCard = 18,
    RetasLeaderboardResults = 19,
    RetaTournamentPanel = 20,
    RetaLeaderboardSubmenu = 21,
    GuardianLeaderboardResults = 22,
    GuardianLeaderboardSubmenu = 23,
    RetaResultsPanel = 24,
    NewsTournamentPanel = 25,
    NewsResultsAnswers = 26,
    NewsSubmenuAnswers = 27,
    RetasPickThemePanel = 28,
    BrontalWebRegistrationPanel = 29,
    RetaResultadosGenerales = 30,
};

template <>
struct EnumNames<GameSection> {
    // EnumFromValue searches this table and not the enum, so a member missing here would still
    // compile but its number would give nullopt. With the members from -1 to 30 all present, 7
    // gives OnGame and 31 gives nullopt.
    static constexpr EnumEntry<GameSection> entries[] = {
        {GameSection::None, "None"},
        {GameSection::MainMenu, "MainMenu"},
        {GameSection::Trophies, "Trophies"},
        {GameSection::CardCollection, "CardCollection"},
        {GameSection::MainMenuNoEnergy, "MainMenuNoEnergy"},
        {GameSection::Store, "Store"},
        {GameSection::Settings, "Settings"},
        {GameSection::SubMenu, "SubMenu"},
        {GameSection::OnGame, "OnGame"},
        {GameSection::OnPause, "OnPause"},
        {GameSection::OnResults, "OnResults"},
        {GameSection::OnRateMePanel, "OnRateMePanel"},
        {GameSection::OnNewDeckPanel, "OnNewDeckPanel"},
        {GameSection::OnDailyDeckCalendar, "OnDailyDeckCalendar"},
        {GameSection::OnSeasonalTrophies, "OnSeasonalTrophies"},
        {GameSection::LeaderboardSubmenu, "LeaderboardSubmenu"},
        {GameSection::LeaderboardResults, "LeaderboardResults"},
        {GameSection::TournamentRewardPanel, "TournamentRewardPanel"},
        {GameSection::TournamentPanel, "TournamentPanel"},
        {GameSection::RetasInstructionCard, "RetasInstructionCard"},
        {GameSection::RetasLeaderboardResults, "RetasLeaderboardResults"},
        {GameSection::RetaTournamentPanel, "RetaTournamentPanel"},
        {GameSection::RetaLeaderboardSubmenu, "RetaLeaderboardSubmenu"},
        {GameSection::GuardianLeaderboardResults, "GuardianLeaderboardResults"},
        {GameSection::GuardianLeaderboardSubmenu, "GuardianLeaderboardSubmenu"},
        {GameSection::RetaResultsPanel, "RetaResultsPanel"},
        {GameSection::NewsTournamentPanel, "NewsTournamentPanel"},
        {GameSection::NewsResultsAnswers, "NewsResultsAnswers"},
        {GameSection::NewsSubmenuAnswers, "NewsSubmenuAnswers"},
        {GameSection::RetasPickThemePanel, "RetasPickThemePanel"},
        {GameSection::BrontalWebRegistrationPanel, "BrontalWebRegistrationPanel"},
        {GameSection::RetaResultadosGenerales, "RetaResultadosGenerales"},
    };
};

}  // namespace veredicto
