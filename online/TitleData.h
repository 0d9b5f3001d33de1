#pragma once
// The tournament settings of the back-end's title data: the running board, its theme and end,
// and the participant counts the rank bands divide by.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/DeckTheme.h"

namespace veredicto {

class TitleData {
  public:
    using Map = std::map<std::string, std::string>;

    std::optional<std::string> currentLeaderBoard;
    std::optional<std::string> nextLeaderboard;  // held, used by nothing
    int deckTheme = -1;                          // -1 when the key is missing
    int jugadoresParticipandoEnTorneoActual = 0;
    int64_t finDeTorneo = 0;  // Unix seconds (UTC)

    int TotalGuardianCulturaGeneral = 0;
    int TotalGuardianPeliculas = 0;
    int TotalGuardianSeries = 0;
    int TotalGuardianCiencia = 0;
    int TotalGuardianHistoria = 0;
    int TotalGuardianCulturaPop = 0;
    int TotalGuardianMusica = 0;
    int TotalGuardianVideojuegos = 0;
    int TotalGuardianAnime = 0;
    int TotalGuardianBanderas = 0;
    int TotalGuardianGeografia = 0;
    int TotalGuardianLogos = 0;
    int TotalGuardianSeriesAnimadas = 0;
    int TotalGuardianArte = 0;
    int TotalGuardianPondra = 0;
    int TotalGuardianPersonasFamosas = 0;
    int TotalGuardianTerror = 0;
    int TotalGuardianLibros = 0;
    int TotalGuardianRecap2023 = 0;
    int TotalGuardianJuegosOlimpicos = 0;
    int TotalGuardianCDMX = 0;
    int TotalGuardianRecap2024 = 0;
    int TotalGuardianBrontal = 0;
    int TotalGuardianSeleccionMexicana = 0;

    TitleData() = default;
    explicit TitleData(const Map& titleData);

    // A tournament runs: its board is named and not blank.
    bool ExisteTorneoActivo() const;
    // "dd-MM HH:mm" in local time; "" without an end.
    std::string fechaTerminoDeTorneo() const;
    // The guardian participant count of a theme; -1 for a theme without a guardian board.
    int GetTotalJugadoresGuardian(DeckTheme theme) const;

    // A decimal integer with optional sign and surrounding blanks; 0 for anything else.
    static int64_t ParseInteger(const std::string& text);
};

}  // namespace veredicto
