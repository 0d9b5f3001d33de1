/*
 * Finds the label through a reference to the slot chosen by onUI, so later calls skip the search.
 */
#include "core/LangStringHandler.h"

#include "core/LangDataManager.h"
#include "platform/ui/Text.h"

namespace veredicto {

void LangStringHandler::SetKeyString() {
    Text*& label = onUI ? myTxtUi : myTxt;
    if (label == nullptr) label = GetComponent<Text>();
    if (label == nullptr) return;
    label->text = LangDataManager::GetLangTxt(LangKey);
}

}  // namespace veredicto
