/*
 * Fills the label once, on Awake, from the language table and the device; without a Device the
 * text ends after the blank, and without a Text nothing is written.
 */
#include "core/GameVersionHandler.h"

#include "core/LangDataManager.h"
#include "platform/services/Device.h"
#include "platform/services/Services.h"
#include "platform/ui/Text.h"

namespace veredicto {

void GameVersionHandler::Awake() {
    myTxt = GetComponent<Text>();
    if (myTxt == nullptr) return;
    Device* device = Services::TryGet<Device>();
    myTxt->text = LangDataManager::GetLangTxt("Ajustes_Version") + " " + (device ? device->AppVersion() : "");
}

}  // namespace veredicto
