/*
 * Takes one label through enabling, a language switch and a second enabling, showing that its text
 * is looked up when it is enabled or told to reload, not when the language changes.
 */
#include <gtest/gtest.h>

#include "core/LangDataManager.h"
#include "core/LangStringHandler.h"
#include "platform/services/MemoryKeyValueStore.h"
#include "platform/services/MemoryResources.h"
#include "platform/ui/Text.h"
#include "tests/support/SceneHarness.h"

namespace veredicto {
namespace {

TEST(LangStringHandler, ShowsItsKeyWhenEnabledAndAfterALanguageChange) {
    MemoryKeyValueStore store;
    // The stored 1 means Spanish and wins over the "en" given to Setup below.
    store.SetInt("curLang", 1);
    MemoryResources resources;
    resources.AddText("LangData", "Key\tES\tEN\nAjustes_Titulo\tAjustes\tSettings\n");
    SceneHarness h;
    auto* lang = h.Create("Managers")->AddComponent<LangDataManager>();
    SceneObject* label = h.Create("Canvas/Title");
    auto* text = label->AddComponent<Text>();
    auto* handler = label->AddComponent<LangStringHandler>();
    handler->LangKey = "Ajustes_Titulo";
    // Keeping the label inactive until Setup has loaded the table delays its first look-up; an
    // earlier one would find no text.
    label->SetActive(false);
    h.Start();
    ASSERT_TRUE(lang->Setup(store, resources, "en"));

    label->SetActive(true);  // the text component is found on the label's own object
    EXPECT_EQ(text->text, "Ajustes");
    lang->OnNewLangSelected(Language::EN);
    EXPECT_EQ(text->text, "Ajustes");  // labels change only when told
    handler->ReloadString();
    EXPECT_EQ(text->text, "Settings");
    label->SetActive(false);
    lang->OnNewLangSelected(Language::ES);
    // Enabling looks the key up again, so a switch made while the label was hidden is picked up
    // without ReloadString.
    label->SetActive(true);
    EXPECT_EQ(text->text, "Ajustes");
}

}  // namespace
}  // namespace veredicto
