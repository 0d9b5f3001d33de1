#pragma once
// Least form of the sponsor survey screen: no survey is running yet, so none is offered.

#include <functional>

#include "platform/engine/Component.h"

namespace veredicto {

class CustomSurveyHandler : public Component {
  public:
    static inline CustomSurveyHandler* Instance = nullptr;

    // The selected deck has a survey today that is not answered yet.
    bool IsSurveyActiveAndAvailableForCurTheme() const { return surveyAvailable; }
    // Shows the survey; `closed` hears whether it was answered.
    void ShowSurvey(std::function<void(bool)> closed) {
        if (closed) closed(false);
    }
    bool surveyAvailable = false;
};

}  // namespace veredicto
