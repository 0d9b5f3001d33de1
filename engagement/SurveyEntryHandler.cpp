/*
 * Shows one answer of the survey and reports a tap on it, by option number, to
 * CustomSurveyHandler. The tap itself leaves the checkbox alone: the sprite changes when
 * OnNewOptionSelected is called with the selected number, which the row compares with its own.
 * InitEntry should follow Awake, since a text or checkbox not yet bound is skipped without a word.
 */
#include "engagement/SurveyEntryHandler.h"

#include "core/AudioManager.h"
#include "core/SpriteRefs.h"
#include "engagement/CustomSurveyHandler.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

std::string Sprite(std::string SpriteRefs::*field) {
    // Without a SpriteRefs instance the name is empty, so the caller still has a value to assign.
    return SpriteRefs::Instance ? SpriteRefs::Instance->*field : std::string{};
}

}  // namespace

void SurveyEntryHandler::Awake() {
    Bind(SurveyEntryCheckbox, "./Checkbox");
    Bind(SurveyEntryTxt, "./Txt");
    // The whole row is the hit area, not only the small box.
    if (Button* button = gameObject().GetComponent<Button>())
        button->onClick.Subscribe([this] { OnCheckboxSelected(); });
}

void SurveyEntryHandler::InitEntry(int32_t number, const std::string& txt) {
    optionNumber = number;
    if (SurveyEntryTxt) SurveyEntryTxt->text = txt;
    // -1 matches none of the option numbers 0 to 5, so the row starts unticked.
    OnNewOptionSelected(-1);
}

// Choosing is not held back by the input lock: only the survey's own transitions are.
void SurveyEntryHandler::OnCheckboxSelected() {
    if (AudioManager::Instance) AudioManager::Instance->PlayCardRightSFX(0.0f);
    if (CustomSurveyHandler::Instance) CustomSurveyHandler::Instance->OnNewOptionSelected(optionNumber);
}

void SurveyEntryHandler::OnNewOptionSelected(int32_t numSelected) {
    if (!SurveyEntryCheckbox) return;
    // On row 2, a call with 2 picks the ticked sprite and a call with 4 the unticked one, so an
    // earlier choice clears itself.
    SurveyEntryCheckbox->sprite =
        Sprite(numSelected == optionNumber ? &SpriteRefs::SurveyEntryCheckboxOn : &SpriteRefs::SurveyEntryCheckboxOff);
}

void SurveyEntryHandler::SetEntryPos(float x, float y) {
    if (!myRect) myRect = &transform();
    myRect->SetAnchoredPosition(Vector2{x, y});
}

}  // namespace veredicto
