#include "home/ThemeCardHandler.h"

#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace veredicto {

void ThemeCardHandler::Init(DeckTheme theme) {
    mytheme = theme;
    gameObject().SetActive(true);
    if (auto* picture = GetComponent<Image>()) picture->color = GlobalVars::GetThemeBgColor(theme);
    if (SceneObject* title = gameObject().Find("Title"))
        if (auto* text = title->GetComponent<Text>()) text->text = GlobalVars::GetThemeTitleTxt(theme);
}

void ThemeCardHandler::OnPointerClick(const PointerEventData& /*data*/) {
    if (HomeManager::Instance != nullptr) HomeManager::Instance->OnHomeCardSelected(mytheme);
}

}  // namespace veredicto
