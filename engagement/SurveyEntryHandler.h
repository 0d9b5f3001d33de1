#pragma once

#include <cstdint>
#include <string>

#include "platform/scene/SceneBinding.h"

namespace veredicto {

class Image;
class Text;
class Transform;

// One answer row of the sponsor survey: a checkbox and the answer's text.
class SurveyEntryHandler : public SceneComponent {
  public:
    Image* SurveyEntryCheckbox = nullptr;
    Text* SurveyEntryTxt = nullptr;
    Transform* myRect = nullptr;  // looked up on first use
    int32_t optionNumber = 0;     // 0 to 5

    void Awake() override;

    void InitEntry(int32_t optionNumber, const std::string& txt);
    void OnCheckboxSelected();
    void OnNewOptionSelected(int32_t numSelected);
    void SetEntryPos(float x, float y);
};

}  // namespace veredicto
