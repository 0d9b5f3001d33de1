#pragma once
// Starts the analytics service at the scene's start step, runs its required-consents check and
// passes events on once both have completed. Events sent before that (every creation-step event,
// and those of the first frames while the service starts) are dropped, never queued.

#include <memory>
#include <string>
#include <string_view>

#include "core/DeckTheme.h"
#include "platform/engine/Component.h"
#include "platform/services/AnalyticsService.h"

namespace veredicto {

class AnalyticsManager : public Component {
  public:
    using Params = AnalyticsService::Params;

    static inline AnalyticsManager* Instance = nullptr;

    // The service has started and the consent check has passed; goes true once, never back.
    bool isInit = false;

    AnalyticsManager() = default;
    // A copy starts on its own, whatever its original did.
    AnalyticsManager(const AnalyticsManager& other) : Component(other), service_(other.service_) {}

    void Awake() override;
    void Start() override;

    void SendCustomEvent(std::string_view name, const Params& params = {});

    // The level-up event of topic decks 1 to 28; the empty text for any other theme.
    static std::string GetLvlUpEventNameForTheme(DeckTheme theme);

    // The service to start; AnalyticsService::Main() unless set before the start step.
    void SetService(AnalyticsService* service) { service_ = service; }

  private:
    void OnServiceStarted(AnalyticsService::Failure failure, const std::string& error);
    void OnConsentsChecked(AnalyticsService::Failure failure, const std::string& error);
    void OnStartFailed(AnalyticsService::Failure failure, const std::string& error);

    AnalyticsService* service_ = nullptr;
    // Completions arrive on later frames; they must not reach a destroyed component.
    std::shared_ptr<AnalyticsManager*> self_ = std::make_shared<AnalyticsManager*>(this);
};

}  // namespace veredicto
