/*
 * Fills one row of the theme picker and passes its button press on to the challenge screens.
 * SetTheme is the entry point: it binds the row's parts, stores the theme that the press handler
 * reads later, and places the row by its index. Enabling the row again only rewrites its texts.
 */
#include "challenges/RetaThemeEntryHandler.h"

#include "challenges/RetasManager.h"
#include "challenges/RetasUIHandler.h"
#include "core/AudioManager.h"
#include "core/GlobalVars.h"
#include "core/LangDataManager.h"
#include "core/SpriteRefs.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace veredicto {

void RetaThemeEntryHandler::Awake() {
    Bind();
}

void RetaThemeEntryHandler::Bind() {
    // Awake and SetTheme both come here, in either order; without this guard the button would be
    // subscribed twice and one press would run the handler twice.
    if (bound_) return;
    bound_ = true;
    SceneObject& row = gameObject();
    auto find = [&row](const char* path) { return row.Find(path); };
    if (SceneObject* icon = find("Icon")) ThemeIcon = icon->GetComponent<Image>();
    if (SceneObject* title = find("Title")) ThemeTxt = title->GetComponent<Text>();
    if (SceneObject* label = find("Btn/Label")) ButtonTxt = label->GetComponent<Text>();
    BottomLine = find("BottomLine");
    if (SceneObject* btn = find("Btn"))
        if (Button* button = btn->GetComponent<Button>()) button->onClick.Subscribe([this] { OnRetaBtnPressed(); });
}

void RetaThemeEntryHandler::OnEnable() {
    // Before SetTheme has run there is no theme to take a title from, so the row keeps the texts
    // it has.
    if (myTheme != DeckTheme::None) WriteTexts();
}

void RetaThemeEntryHandler::WriteTexts() {
    if (ThemeTxt != nullptr) ThemeTxt->text = GlobalVars::GetThemeTitleTxt(myTheme);
    if (ButtonTxt != nullptr) ButtonTxt->text = LangDataManager::GetLangTxt("Retar");
}

void RetaThemeEntryHandler::SetTheme(DeckTheme theme, int index) {
    Bind();
    myTheme = theme;
    if (ThemeIcon != nullptr && SpriteRefs::Instance != nullptr)
        ThemeIcon->sprite = SpriteRefs::Instance->GetTournamentThemeDeckIcon(theme);
    WriteTexts();
    if (BottomLine != nullptr) BottomLine->SetActive(true);
    // Rows stack downwards: index 0 sits at y 0, index 2 at minus two row heights.
    transform().SetAnchoredPosition(Vector2{0.0f, static_cast<float>(index) * -RetasUIHandler::kThemeRowHeight});
}

void RetaThemeEntryHandler::OnRetaBtnPressed() {
    if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayContinueBtnSFX(0.0f);
    if (RetasManager::Instance != nullptr && RetasManager::Instance->retasUIHandler != nullptr)
        RetasManager::Instance->retasUIHandler->TryStartNewRetaFromSubmenu(myTheme);
}

}  // namespace veredicto
