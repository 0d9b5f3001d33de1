/*
 * Answers the game's shared questions about decks, trophies, tiers and times: whether something is
 * seasonal, which colour, text or number belongs to it, how a duration reads on a clock. Lookups
 * by enum are switches or small arrays behind a range check, with a fallback for the values left
 * over. Titles and month names are built as language-table keys and fetched through TextOrEmpty.
 * The two clock formatters share one file-level buffer, and the deck order depends on the current
 * language and on the deck features active at the moment of the call.
 */
#include "core/GlobalVars.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/LangDataManager.h"
#include "core/ScreenManager.h"
#include "core/TimeStepManager.h"
#include "gameplay/GameLoopManager.h"
#include "online/CopaDeLeaderboard.h"
#include "platform/engine/Tween.h"
#include "platform/services/Device.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"

namespace veredicto {

namespace {

// The two overloads expose the raw number, so that the title functions can test ranges and work
// out offsets.
int32_t V(DeckTheme t) {
    return static_cast<int32_t>(t);
}
int32_t V(TrophyType t) {
    return static_cast<int32_t>(t);
}

// Reused by the clock texts, which run every second on the timers.
std::string sb;

// Pads values below ten and writes longer ones in full. A negative value would get its zero before
// the minus sign, so callers must pass zero or more.
void AppendTwoDigits(std::string& out, int64_t v) {
    if (v <= 9) out += '0';
    out += std::to_string(v);
}

// C++ division rounds towards zero, while this rounds down: -1 / 60 gives -1 and not 0. The
// quotient is lowered only when there is a remainder and the signs differ. b must not be 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

std::string GlobalVars::TextOrEmpty(std::string_view key) {
    // An empty key returns here and never reaches the language table.
    if (key.empty()) return {};
    return LangDataManager::GetLangTxt(key, Language::None);
}

// --- Seasonal sets ---

bool GlobalVars::IsThemeSeasonal(DeckTheme theme) {
    // Each theme listed here has its MaxLvl trophy listed in IsTrohpySeasonal; a new seasonal deck
    // has to be added to both, or the deck and its trophy will be treated differently.
    switch (theme) {
        case DeckTheme::Mundial:
        case DeckTheme::Recap2022:
        case DeckTheme::PremiosLauvrel:
        case DeckTheme::Galvorn:
        case DeckTheme::Pondra:
        case DeckTheme::Recap2023:
        case DeckTheme::JuegosOlimpicos:
        case DeckTheme::CDMX:
        case DeckTheme::Recap2024:
        case DeckTheme::MundialBrontal:
        case DeckTheme::SeleccionMexicana:
            return true;
        default:
            return false;
    }
}

bool GlobalVars::IsTrohpySeasonal(TrophyType trophy) {
    // A trophy counts as seasonal when it is the MaxLvl trophy of a seasonal theme. Trophies for
    // counts, such as CorrectT1, fall to the default.
    switch (trophy) {
        case TrophyType::MaxLvlMundial:
        case TrophyType::MaxLvlRecap2022:
        case TrophyType::MaxLvlPremiosLauvrel:
        case TrophyType::MaxLvlGalvorn:
        case TrophyType::MaxLvlPondra:
        case TrophyType::MaxLvlRecap2023:
        case TrophyType::MaxLvlJuegosOlimpicos:
        case TrophyType::MaxLvlCDMX:
        case TrophyType::MaxLvlRecap2024:
        case TrophyType::MaxLvlMundialBrontal:
        case TrophyType::MaxLvlSeleccionMexicana:
            return true;
        default:
            return false;
    }
}

// --- Colours ---

Color GlobalVars::GetKnowledgeBgColor(KnowledgeTier tier) {
    static constexpr Color kBg[] = {Nivel00BgColor, Nivel01BgColor, Nivel02BgColor, Nivel03BgColor,
                                    Nivel04BgColor, Nivel05BgColor, Nivel06BgColor, Nivel07BgColor,
                                    Nivel08BgColor, Nivel09BgColor, Nivel10BgColor};
    const int32_t lvl = static_cast<int32_t>(tier);
    // The tier is an index into eleven colours, so anything outside 0 to 10 has to leave before
    // the array is read.
    if (lvl < 0 || lvl > 10) return Color::White();
    return kBg[lvl];
}

Color GlobalVars::GetKnowledgeLvlTxtColor(KnowledgeTier tier) {
    static constexpr Color kTxt[] = {Nivel00TxtColor, Nivel01TxtColor, Nivel02TxtColor, Nivel03TxtColor,
                                     Nivel04TxtColor, Nivel05TxtColor, Nivel06TxtColor, Nivel07TxtColor,
                                     Nivel08TxtColor, Nivel09TxtColor, Nivel10TxtColor};
    const int32_t lvl = static_cast<int32_t>(tier);
    // An unknown tier gets mid grey text here and a white background from GetKnowledgeBgColor, so
    // the two fallbacks still contrast when used together.
    if (lvl < 0 || lvl > 10) return Color::FromBytes(128, 128, 128);
    return kTxt[lvl];
}

Color GlobalVars::GetThemeBgColor(DeckTheme theme) {
    // The 28 topic decks, DailyDeck and News each have a case; the other special decks and the
    // markers fall to white. A new topic deck without a case would compile and simply show white.
    // Destinos takes the Geografia colour, in line with its title key.
    switch (theme) {
        case DeckTheme::CulturaGeneral:
            return CulturaBgColor;
        case DeckTheme::Peliculas:
            return PeliculasBgColor;
        case DeckTheme::Series:
            return SeriesBgColor;
        case DeckTheme::Ciencia:
            return CienciaBgColor;
        case DeckTheme::Historia:
            return HistoriaBgColor;
        case DeckTheme::CulturaPop:
            return CulturaPopBgColor;
        case DeckTheme::Mundial:
            return MundialBgColor;
        case DeckTheme::Musica:
            return MusicBgColor;
        case DeckTheme::Recap2022:
            return Recap2022BgColor;
        case DeckTheme::Videojuegos:
            return VideojuegosBgColor;
        case DeckTheme::Anime:
            return AnimeBgColor;
        case DeckTheme::PremiosLauvrel:
            return PremiosLauvrelBgColor;
        case DeckTheme::Banderas:
            return BanderasBgColor;
        case DeckTheme::Galvorn:
            return GalvornBgColor;
        case DeckTheme::Destinos:
            return GeografiaBgColor;
        case DeckTheme::Logos:
            return LogosBgColor;
        case DeckTheme::SeriesAnimadas:
            return SeriesAnimadasBgColor;
        case DeckTheme::Arte:
            return ArteBgColor;
        case DeckTheme::Pondra:
            return PondraBgColor;
        case DeckTheme::Famosos:
            return FamososBgColor;
        case DeckTheme::Terror:
            return TerrorBgColor;
        case DeckTheme::Libros:
            return LibrosBgColor;
        case DeckTheme::Recap2023:
            return Recap2023BgColor;
        case DeckTheme::JuegosOlimpicos:
            return JuegosOlimpicosBgColor;
        case DeckTheme::CDMX:
            return CDMXBgColor;
        case DeckTheme::Recap2024:
            return Recap2024BgColor;
        case DeckTheme::MundialBrontal:
            return MundialBrontalBgColor;
        case DeckTheme::SeleccionMexicana:
            return SeleccionMexicanaBgColor;
        case DeckTheme::DailyDeck:
            return DailyDeckBgColor;
        case DeckTheme::News:
            return NewsBgColor;
        default:
            return Color::White();
    }
}

Color GlobalVars::GetBadgeTxtcolor(BadgeTier tier) {
    switch (tier) {
        case BadgeTier::Bronze:
            return BronzeBadgeTxtColor;
        case BadgeTier::Silver:
            return SilverBadgeTxtColor;
        case BadgeTier::Gold:
            return GoldBadgeTxtColor;
        // Participation, which GetBadgeTierFor10Answers gives for seven or fewer right answers,
        // has no case of its own and shares this colour with None.
        default:
            return NoBadgeTxtColor;
    }
}

// --- Texts ---

namespace {

// Title key suffixes of the topic decks 1..28, shared by the deck and tournament titles.
constexpr std::string_view kThemeTitleSuffix[] = {
    "Cultura_General",
    "Peliculas",
    "Series",
    "Ciencia",
    "Historia",
    "Cultura_Pop",
    "Mundial",
    "Musica",
    "Recap2022",
    "Videojuegos",
    "Anime",
    "PremiosLauvrel",
    "Banderas",
    "Galvorn",
    "Geografia",
    "Logos",
    "Animadas",
    "Arte",
    "Pondra",
    "PersonasFamosas",
    "Terror",
    "Libros",
    "Recap2023",
    "JuegosOlimpicos",
    "CDMX",
    "Recap2024",
    "BrontalHalcora",
    "SeleccionMexicana",
};

}  // namespace

std::string GlobalVars::GetThemeTitleTxt(DeckTheme theme) {
    const int32_t v = V(theme);
    // The suffix array starts at zero and the topic decks at one. Famosos, 20, reads index 19 and
    // asks for "Titulo_PersonasFamosas". Some suffixes differ from the member names, so EnumNames
    // cannot replace the array.
    if (v >= 1 && v <= 28) return TextOrEmpty("Titulo_" + std::string(kThemeTitleSuffix[v - 1]));
    switch (theme) {
        case DeckTheme::DailyDeck:
            return TextOrEmpty("Submenu_RetoDia");
        case DeckTheme::TorneoGuardian:
            return TextOrEmpty("TituloTorneoGuardianDeck");
        case DeckTheme::News:
            return TextOrEmpty("News_Title");
        case DeckTheme::NuevosDecks:
            return TextOrEmpty("Titulo_CadaMesNuevosDecks");
        default:
            return {};
    }
}

std::string GlobalVars::GetTournamentThemeTitleTxt(DeckTheme theme) {
    // This switch has to run before the range test below: these four seasonal decks are numbers 7,
    // 9, 12 and 14, which lie inside 1 to 28 and would otherwise be turned into a key.
    switch (theme) {
        // Seasonal decks that never ran a tournament.
        case DeckTheme::Mundial:
        case DeckTheme::Recap2022:
        case DeckTheme::PremiosLauvrel:
        case DeckTheme::Galvorn:
            return {};
        case DeckTheme::TorneoGuardian:
            return TextOrEmpty("TituloTorneoGuardianDeck");
        default:
            break;
    }
    const int32_t v = V(theme);
    if (v >= 1 && v <= 28) return TextOrEmpty("TituloTorneo_" + std::string(kThemeTitleSuffix[v - 1]));
    // DailyDeck, News and NuevosDecks end up here with an empty text, although GetThemeTitleTxt
    // has a title for them.
    return {};
}

std::string GlobalVars::KnowledgeTierToString(KnowledgeTier tier) {
    const int32_t lvl = static_cast<int32_t>(tier);
    // The zero is part of the key, so this form fits one digit only: level 7 asks for "Nivel_07".
    // Level 10 has its own key, and any value outside 1 to 10 is shown as level zero.
    if (lvl >= 1 && lvl <= 9) return TextOrEmpty("Nivel_0" + std::to_string(lvl));
    if (lvl == 10) return TextOrEmpty("Modo_Juego_GuardianSubtitle");
    return TextOrEmpty("Nivel_00");
}

std::string GlobalVars::GetTitleForTrophy(TrophyType trophy) {
    const int32_t v = V(trophy);
    // The trophies in these two number ranges share a single title, so the text alone does not
    // tell which deck the trophy belongs to.
    if ((v >= 1 && v <= 5) || (v >= 31 && v <= 53)) return TextOrEmpty("Trofeo_Titulo_Max_Lvl");
    // Each family below must keep its tiers on consecutive numbers, because the tier is worked out
    // as the distance from the first member plus one. CorrectT2 is one above CorrectT1, so n is 2
    // and the key is "Trofeo_Titulo_Correctas_02".
    auto tiered = [](const char* stem, int32_t n) { return TextOrEmpty(stem + std::to_string(n)); };
    if (v >= V(TrophyType::CorrectT1) && v <= V(TrophyType::CorrectT3))
        return tiered("Trofeo_Titulo_Correctas_0", v - V(TrophyType::CorrectT1) + 1);
    if (v >= V(TrophyType::IncorrectT1) && v <= V(TrophyType::IncorrectT3))
        return tiered("Trofeo_Titulo_Incorrectas_0", v - V(TrophyType::IncorrectT1) + 1);
    if (v >= V(TrophyType::SpecialCardsT1) && v <= V(TrophyType::SpecialCardsT3))
        return tiered("Trofeo_Titulo_Especiales_0", v - V(TrophyType::SpecialCardsT1) + 1);
    if (v >= V(TrophyType::TimeoutT1) && v <= V(TrophyType::TimeoutT2))
        return tiered("Trofeo_Titulo_Contra_Reloj_0", v - V(TrophyType::TimeoutT1) + 1);
    if (v >= V(TrophyType::ArcadeT1) && v <= V(TrophyType::ArcadeT2))
        return tiered("Trofeo_Titulo_Sin_Errores_0", v - V(TrophyType::ArcadeT1) + 1);
    if (v >= V(TrophyType::GamesFinishedT1) && v <= V(TrophyType::GamesFinishedT3))
        return tiered("Trofeo_Titulo_Perfecto_0", v - V(TrophyType::GamesFinishedT1) + 1);
    return {};
}

namespace {

constexpr std::string_view kMonthWords[] = {"Enero",      "Febrero", "Marzo",     "Abril",
                                            "Mayo",       "Junio",   "Julio",     "Agosto",
                                            "Septiembre", "Octubre", "Noviembre", "Diciembre"};

}  // namespace

std::string GlobalVars::GetFullMonthString(int32_t month) {
    // Months count from 1, as in DailyDeckDay. Month 3 reads index 2 and asks for "MesMarzo";
    // anything outside 1 to 12 gives an empty text and no lookup.
    if (month < 1 || month > 12) return {};
    return TextOrEmpty("Mes" + std::string(kMonthWords[month - 1]));
}

std::string GlobalVars::GetMonthString(int32_t month) {
    if (month < 1 || month > 12) return {};
    // The same words serve the short names through another prefix: month 3 asks for "MesAbrMarzo".
    return TextOrEmpty("MesAbr" + std::string(kMonthWords[month - 1]));
}

std::string GlobalVars::GetDateStringForDayAndMonth(int32_t day, int32_t month) {
    // Spanish puts the day first and joins it to the month with a word from the table; every other
    // language gets the month first. A month outside 1 to 12 leaves its place empty, but the day
    // and the blanks are still written.
    if (LangDataManager::CurLang == Language::ES)
        return std::to_string(day) + " " + TextOrEmpty("ConjuncionDe") + " " + GetFullMonthString(month);
    return GetFullMonthString(month) + " " + std::to_string(day);
}

// --- Per-theme numbers ---

RadivoThemePercentileValues GlobalVars::GetRadivoValuesForTheme(DeckTheme theme) {
    // Topic decks without numbers of their own, Arte or Terror for example, use those of
    // CulturaGeneral, so the result is always a full set.
    switch (theme) {
        case DeckTheme::Peliculas:
            return PeliculasRadivoValues;
        case DeckTheme::Series:
            return SeriesRadivoValues;
        case DeckTheme::Ciencia:
            return CienciaRadivoValues;
        case DeckTheme::Historia:
            return HistoriaRadivoValues;
        case DeckTheme::CulturaPop:
            return CulturaPopRadivoValues;
        case DeckTheme::Musica:
            return MusicaRadivoValues;
        case DeckTheme::Videojuegos:
            return VideojuegosRadivoValues;
        case DeckTheme::Anime:
            return AnimeRadivoValues;
        case DeckTheme::Banderas:
            return BanderasRadivoValues;
        case DeckTheme::Destinos:
            return DestinosRadivoValues;
        case DeckTheme::Logos:
            return LogosRadivoValues;
        default:
            return CulturaGeneralRadivoValues;
    }
}

int32_t GlobalVars::GetRadivoPercentileValueForTheme(DeckTheme theme, RadivoPercentile band) {
    const RadivoThemePercentileValues v = GetRadivoValuesForTheme(theme);
    switch (band) {
        case RadivoPercentile::Radivo30Percent:
            return v.Radivo_30_Percentile;
        case RadivoPercentile::Radivo15Percent:
            return v.Radivo_15_Percentile;
        case RadivoPercentile::Radivo5Percent:
            return v.Radivo_5_Percentile;
        case RadivoPercentile::Radivo1Percent:
            return v.Radivo_1_Percentile;
        // Any band without a case gets the 50 percentile value.
        default:
            return v.Radivo_50_Percentile;
    }
}

int32_t GlobalVars::GetSecsForNextEnergyRefill(int32_t refillCycle) {
    // The wait grows with the cycle: 5, 10, 15 and then 30 minutes. Cycles outside 1 to 4, zero
    // included, use the general secsForEnergyRefill.
    switch (refillCycle) {
        case 1:
            return 300;
        case 2:
            return 600;
        case 3:
            return 900;
        case 4:
            return 1800;
        default:
            return secsForEnergyRefill;
    }
}

int32_t GlobalVars::GetRequiredExpForTier(KnowledgeTier tier) {
    switch (static_cast<int32_t>(tier)) {
        case 1:
            return AprendizExp;
        case 2:
            return AvanzadoExp;
        case 3:
            return MaestroExp;
        case 4:
            return EruditoExp;
        default:
            // The largest int32_t stands for a tier with no threshold, so an experience count
            // below it never reaches the tier. Callers must not add to this value, as the sum
            // would overflow.
            return std::numeric_limits<int32_t>::max();
    }
}

int32_t GlobalVars::GetDifficultyForLvl(int32_t level) {
    static constexpr int32_t kByLevel[] = {2, 2, 3, 3, 3, 4, 4, 5, 5};  // levels 2..10
    // The array starts at level 2, so level 7 reads index 5 and gives 4. Levels below 2 and above
    // 10 both give 1, which means that level 11 is not treated as harder than level 10.
    if (level < 2 || level > 10) return 1;
    return kByLevel[level - 2];
}

BadgeTier GlobalVars::GetBadgeTierFor10Answers(int32_t rightAnswers) {
    // More than ten right answers still count as gold. Seven or fewer, even zero, give
    // Participation and never None, so a result from here differs from a day that keeps its
    // default badge.
    if (rightAnswers >= 10) return BadgeTier::Gold;
    if (rightAnswers == 9) return BadgeTier::Silver;
    if (rightAnswers == 8) return BadgeTier::Bronze;
    return BadgeTier::Participation;
}

// --- Tournament cups ---

RadivoPorcentaje GlobalVars::TrophyDisplayNameToRadivoPorcentaje(std::string_view name) {
    // The search is case-sensitive and matches anywhere in the name, so "Copa de Oro" gives Top15.
    // The names are matched in Spanish only; a name with none of the four words falls to Bellow50,
    // which PruneDuplicateParticipationTrophies reads as a participation cup.
    if (name.find("Platino") != std::string_view::npos) return RadivoPorcentaje::Top5;
    if (name.find("Oro") != std::string_view::npos) return RadivoPorcentaje::Top15;
    if (name.find("Plata") != std::string_view::npos) return RadivoPorcentaje::Top30;
    if (name.find("Bronce") != std::string_view::npos) return RadivoPorcentaje::Top50;
    return RadivoPorcentaje::Bellow50;
}

std::vector<CopaDeLeaderboard> GlobalVars::PruneDuplicateParticipationTrophies(
    const std::vector<CopaDeLeaderboard>& cups) {
    auto isParticipation = [&cups](size_t i) {
        return TrophyDisplayNameToRadivoPorcentaje(cups[i].displayName) == RadivoPorcentaje::Bellow50;
    };
    // Work on positions: two cups may carry equal texts and still be two grants.
    std::vector<size_t> picked;
    // At most one position is added for each cup, so this reservation is enough for the whole
    // loop.
    picked.reserve(cups.size());
    auto isPicked = [&picked](size_t i) {
        return std::find(picked.begin(), picked.end(), i) != picked.end();
    };
    for (size_t i = 0; i < cups.size(); ++i) {
        // The size of the list, never a valid position, means that no partner was found. Otherwise
        // the first other cup of the same tournament is taken.
        size_t partner = cups.size();
        for (size_t j = 0; j < cups.size(); ++j) {
            if (j != i && cups[i].EsDelMismoTorneo(cups[j])) {
                partner = j;
                break;
            }
        }
        if (partner == cups.size()) {
            // A cup alone in its tournament stays, whatever its rank.
            picked.push_back(i);
        } else if (!isParticipation(i)) {
            // A ranked cup with a partner is placed by its participation partner instead.
        } else if (!isPicked(partner)) {
            // The ranked cup takes the place of its participation cup. With a gold cup at 0, a
            // participation cup of the same tournament at 1 and an unrelated cup at 2, position 0
            // is skipped on its own turn, then added on the turn of 1, and 2 follows: the result
            // is 0, 2.
            picked.push_back(partner);
        } else {
            picked.push_back(i);
        }
    }
    std::vector<CopaDeLeaderboard> result;
    result.reserve(picked.size());
    // Copies are made only now, in the order picked; the caller's list is left as it was.
    for (size_t i : picked) result.push_back(cups[i]);
    return result;
}

// --- Clock texts ---

std::string GlobalVars::SecsToClockFormat(int64_t s) {
    // The buffer still holds the text of the previous call, from either clock function, and must
    // be emptied first. The return hands out a copy, so earlier results do not change. Because the
    // buffer is shared, the two functions must not run on different threads at once.
    sb.clear();
    const int64_t secsPart = s % 60;
    const int64_t h = s >= 3600 ? s / 3600 : 0;
    const int64_t m = FloorDiv(s - 3600 * h, 60);
    if (h >= 1) {
        // Leading parts are dropped when they are zero: 3725 seconds give "01:02:05", 125 give
        // "2:05" and 45 give "45".
        if (h <= 9) sb += '0';
        sb += std::to_string(h);
        sb += ':';
    }
    if (m >= 1) {
        // Minutes are padded only behind an hour.
        if (h >= 1 && m <= 9) sb += '0';
        sb += std::to_string(m);
        sb += ':';
    } else if (h >= 1) {
        // A zero minute must still be written after an hour, or 3605 seconds would read "01:05" in
        // place of "01:00:05".
        sb += "00:";
    } else if (GameLoopManager::Instance != nullptr &&
               GameLoopManager::Instance->curGameMode == GameMode::Timeout) {
        sb += "0:";
    }
    // Seconds are skipped only when nothing stands before them and they are zero or less. After a
    // minute they are written even at zero, so 60 gives "1:00".
    if (!(sb.empty() && secsPart <= 0)) {
        if (secsPart <= 9) sb += '0';
        if (secsPart >= 1)
            sb += std::to_string(secsPart);
        else
            sb += '0';
    }
    // Zero and negative durations arrive here with an empty buffer and show "0"; in Timeout mode
    // the "0:" prefix was already added, so they show "0:00".
    if (sb.empty()) sb = "0";
    return sb;
}

std::string GlobalVars::MilliSecsToClockFormat(int64_t ms) {
    sb.clear();
    // Single precision, as the timer always computed it.
    const int64_t total = static_cast<int64_t>(std::floor(static_cast<float>(ms) * 0.001f));
    // The milliseconds left over come from exact integers, so only the count of whole seconds
    // depends on the float. For 61234 ms, total is 61 and rest is 234.
    const int64_t rest = ms - 1000 * total;
    const int64_t secsPart = total % 60;
    const int64_t h = total >= 3600 ? total / 3600 : 0;
    const int64_t m = FloorDiv(total - 3600 * h, 60);
    // Unlike SecsToClockFormat, minutes and seconds keep two digits even when zero, so the text
    // keeps its width below one hour. Negative parts are shown as "00".
    auto twoDigits = [](std::string& out, int64_t v) {
        if (v >= 10) {
            out += std::to_string(v);
        } else if (v >= 1) {
            AppendTwoDigits(out, v);
        } else {
            out += "00";
        }
    };
    if (h >= 1) {
        if (h <= 9) sb += '0';
        sb += std::to_string(h);
        sb += ':';
    }
    twoDigits(sb, m);
    sb += ':';
    twoDigits(sb, secsPart);
    sb += ':';
    // The rest is padded to three digits, so that 7 ms reads "007" and not "7"; the cut below
    // relies on this width.
    if (rest <= 0) {
        sb += "000";
    } else {
        if (rest <= 9)
            sb += "00";
        else if (rest <= 99)
            sb += '0';
        sb += std::to_string(rest);
    }
    // 61234 ms has built "01:01:234" and leaves here as "01:01:23". Dropping the digit never
    // rounds up, so the display does not run ahead of the timer.
    sb.pop_back();  // hundredths, truncated
    return sb;
}

// --- Card slide and links ---

void GlobalVars::AnimCard(bool in, SceneObject& card, float delay, std::function<void()> done) {
    // The card slows down as it arrives and speeds up as it leaves. No start pose is set here, so
    // a card that should slide in has to be placed off screen beforehand.
    const Ease ease = in ? Ease::OutQuart : Ease::InQuart;
    // ScreenManager::CardOutXpos is read at the moment of the call, so it must hold its value for
    // the current screen before a card is sent out.
    const Vector3 to = in ? Vector3::Zero() : Vector3(-ScreenManager::CardOutXpos, kCardOutY, 0.0f);
    const Vector3 turn = in ? Vector3::Zero() : Vector3(0.0f, 0.0f, kCardOutTurn);
    Tween::Move(card, to, kCardSlideSecs).SetDelay(delay).SetEase(ease);
    auto rotate = Tween::Rotate(card, turn, kCardSlideSecs);
    rotate.SetDelay(delay).SetEase(ease);
    // Move and rotation share the same delay and length, so one callback, on the rotation, marks
    // the end of both. An empty function is not registered.
    if (done) rotate.SetOnComplete(std::move(done));
}

void GlobalVars::OpenURL(std::string_view link) {
    Device* device = Services::TryGet<Device>();
    // The null test comes first, so OpenURL is not called without a device. Both failures end in
    // the same warning and the caller is not told.
    if (device == nullptr || !device->OpenURL(link)) Log::Warning("A link could not be opened");
}

// --- Deck order ---

std::vector<DeckTheme> GlobalVars::GetArrangedDeckOrder(const std::vector<DeckTheme>& decks) {
    const auto& order = LangDataManager::CurLang == Language::ES ? MenuCardOrderEs : MenuCardOrderEn;
    std::vector<DeckTheme> list;
    // The menu order drives the outer loop, so the result follows it and not the order of the
    // argument. A deck missing from the menu order is dropped, and the break keeps a deck that is
    // passed twice from appearing twice.
    for (DeckTheme t : order)
        for (DeckTheme d : decks)
            if (d == t) {
                list.push_back(t);
                break;
            }

    bool haveFirst = false, haveSecond = false;
    DeckTheme first = DeckTheme::None, second = DeckTheme::None;
    int64_t firstSecs = 0, secondSecs = 0;
    // One pass finds the two active features that end soonest. With 50, 20 and 30 seconds left, 50
    // becomes first, 20 pushes it to second, and 30 then replaces 50, leaving 20 and 30. The
    // comparisons are strict, so on a tie the deck earlier in the list keeps its place.
    for (DeckTheme t : list) {
        if (!TimeStepManager::IsDeckFeatureActive(t)) continue;
        const int64_t secs = TimeStepManager::GetSecsUntilThemeFeatureEnds(t);
        if (!haveFirst || secs < firstSecs) {
            if (haveFirst) {
                // The old first must be saved before it is overwritten, as it is now the
                // runner-up.
                second = first;
                secondSecs = firstSecs;
                haveSecond = true;
            }
            first = t;
            firstSecs = secs;
            haveFirst = true;
        } else if (!haveSecond || secs < secondSecs) {
            second = t;
            secondSecs = secs;
            haveSecond = true;
        }
    }
    auto remove = [&list](DeckTheme t) { std::erase(list, t); };
    if (haveFirst) {
        // Removing before adding moves the deck and avoids listing it twice. The feature that ends
        // soonest goes to the very end of the list.
        remove(first);
        list.push_back(first);
    }
    if (haveSecond) {
        remove(second);
        // The search has to follow the removal, because erasing from a vector invalidates
        // iterators. The second feature goes right behind DailyDeck, or to the front when
        // DailyDeck is not in the list.
        auto daily = std::find(list.begin(), list.end(), DeckTheme::DailyDeck);
        list.insert(daily == list.end() ? list.begin() : daily + 1, second);
    }
    return list;
}

}  // namespace veredicto
