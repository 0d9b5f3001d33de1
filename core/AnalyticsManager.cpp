/*
 * Starts the analytics service and forwards custom events to it. Start-up is a chain of
 * asynchronous steps: the service starts, then its required consents are checked, and only when
 * both succeed does isInit become true. Sending depends on that flag, so events raised earlier, or
 * after a failure, are dropped and not queued.
 */
#include "core/AnalyticsManager.h"

#include <array>

#include "platform/engine/ClaimInstance.h"
#include "platform/services/Log.h"

namespace veredicto {

namespace {

// Indexed by the DeckTheme value minus one, so the order must follow the enum; inserting a name in
// the middle would shift every later theme to the wrong event.
constexpr std::array<std::string_view, 28> kLvlUpEventNames{
    "Cultura_Nuevo_Nivel",
    "Peliculas_Nuevo_Nivel",
    "Series_Nuevo_Nivel",
    "Ciencia_Nuevo_Nivel",
    "Historia_Nuevo_Nivel",
    "Cultura_Pop_Nuevo_Nivel",
    "Mundial_Nuevo_Nivel",
    "Musica_Nuevo_Nivel",
    "Recap2022_Nuevo_Nivel",
    "Videojuegos_Nuevo_Nivel",
    "Anime_Nuevo_Nivel",
    "Premios_Lauvrel_Nuevo_Nivel",
    "Banderas_Nuevo_Nivel",
    "Galvorn_Nuevo_Nivel",
    "Geografia_Nuevo_Nivel",
    "Logos_Nuevo_Nivel",
    "Series_Animadas_Nuevo_Nivel",
    "Arte_Nuevo_Nivel",
    "Pondra_Nuevo_Nivel",
    "Personas_Famosas_Nuevo_Nivel",
    "Terror_Nuevo_Nivel",
    "Libros_Nuevo_Nivel",
    "Recap2023_Nuevo_Nivel",
    "Juegos_Olimpicos_Nuevo_Nivel",
    "CDMX_Nuevo_Nivel",
    "Recap2024_Nuevo_Nivel",
    "Brontal_Halcora_Nuevo_Nivel",
    "Seleccion_Mexicana_Nuevo_Nivel",
};

}  // namespace

void AnalyticsManager::Awake() {
    ClaimInstance(Instance, this);
}

void AnalyticsManager::Start() {
    // A service that is already set is kept; the shared one is only the default.
    if (!service_) service_ = &AnalyticsService::Main();
    // The callback holds a weak reference, so a reply that arrives after self_ has been released
    // is ignored instead of reaching a destroyed object.
    std::weak_ptr<AnalyticsManager*> self = self_;
    service_->StartAsync([self](AnalyticsService::Failure failure, const std::string& error) {
        if (auto alive = self.lock()) (*alive)->OnServiceStarted(failure, error);
    });
}

void AnalyticsManager::OnServiceStarted(AnalyticsService::Failure failure, const std::string& error) {
    if (failure != AnalyticsService::Failure::None) return OnStartFailed(failure, error);
    std::weak_ptr<AnalyticsManager*> self = self_;
    // The list of consents the service asks for is not used: the game shows no consent prompt.
    service_->CheckRequiredConsentsAsync(
        [self](AnalyticsService::Failure failure, const std::vector<std::string>&, const std::string& error) {
            if (auto alive = self.lock()) (*alive)->OnConsentsChecked(failure, error);
        });
}

void AnalyticsManager::OnConsentsChecked(AnalyticsService::Failure failure, const std::string& error) {
    if (failure != AnalyticsService::Failure::None) return OnStartFailed(failure, error);
    isInit = true;
}

void AnalyticsManager::OnStartFailed(AnalyticsService::Failure failure, const std::string& error) {
    // Either way analytics stay off for the whole run.
    isInit = false;
    // The failure kind only chooses the log text.
    if (failure == AnalyticsService::Failure::ConsentCheckFailed)
        Log::Error("Analytics consent check failed: " + error);
    else
        Log::Error("Analytics start failed: " + error);
}

void AnalyticsManager::SendCustomEvent(std::string_view name, const Params& params) {
    if (!isInit || !service_) return;
    service_->CustomEvent(name, params);
}

// Value 1 reads index 0, "Cultura_Nuevo_Nivel", and value 28 reads the last entry. Anything
// outside 1 to 28, such as None or a special card, gives an empty string, which callers need to
// expect.
std::string AnalyticsManager::GetLvlUpEventNameForTheme(DeckTheme theme) {
    const int32_t value = static_cast<int32_t>(theme);
    if (value < 1 || value > static_cast<int32_t>(kLvlUpEventNames.size())) return {};
    return std::string(kLvlUpEventNames[value - 1]);
}

}  // namespace veredicto
