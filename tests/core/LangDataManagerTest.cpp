/*
 * Checks how the text table is parsed, how the current language is picked and stored, and what a
 * look-up answers when the table or the key is absent. The parsing tests load text into a bare
 * manager that a fixture puts in the static Instance, because GetLangTxt is static and works
 * through Instance and CurLang. The start-up tests build a scene instead and call Setup with an
 * in-memory store and resources, so a second start can be played against the same store. Both
 * statics outlive a single test, so whoever changes them by hand has to put them back. One test
 * reads the real table from the source folder.
 */
#include <gtest/gtest.h>

#include "core/GlobalVars.h"
#include "core/LangDataManager.h"
#include "platform/services/FakeDevice.h"
#include "platform/services/FolderResources.h"
#include "platform/services/MemoryKeyValueStore.h"
#include "platform/services/MemoryResources.h"
#include "platform/services/Services.h"
#include "tests/support/SceneHarness.h"

namespace veredicto {
namespace {

// Installs a manager with a table for one test and restores the statics after it.
class LangTable : public ::testing::Test {
  protected:
    // The old values must be saved before Instance is overwritten. The manager is a plain member
    // rather than a scene component, so the test registers it itself.
    void SetUp() override {
        oldInstance_ = LangDataManager::Instance;
        oldLang_ = LangDataManager::CurLang;
        LangDataManager::Instance = &manager;
    }
    // Runs even when an ASSERT leaves the test body early, and before the members are destroyed,
    // so Instance stops pointing at the manager while it still exists.
    void TearDown() override {
        LangDataManager::Instance = oldInstance_;
        LangDataManager::CurLang = oldLang_;
    }
    LangDataManager manager;

  private:
    LangDataManager* oldInstance_ = nullptr;
    Language oldLang_ = Language::ES;
};

TEST_F(LangTable, ReadsRowsWithLineBreaksAndWindowsLineEnds) {
    // The doubled backslash puts a literal backslash and n in the cell, which the loader turns
    // into a real break; a raw one would end the row. The Hola row has three cells under a
    // four-column header, so the notes cell is optional, and the last row ends in a bare LF among
    // CRLF rows.
    const std::string text =
        "Key\tES\tEN\tNotes\r\n"
        "Hola\tHola\tHello\r\n"
        "Dos\tLínea uno\\nLínea dos\tLine one\\nLine two\tnote\r\n"
        "\r\n"
        "Fin\tFin\tEnd\n";
    std::string error;
    // A true result also shows that the blank row is skipped without being reported as a short
    // one.
    ASSERT_TRUE(manager.LoadLangDataFromText(text, &error)) << error;
    LangDataManager::CurLang = Language::EN;
    EXPECT_EQ(LangDataManager::GetLangTxt("Hola"), "Hello");  // no CR left from the line end
    EXPECT_EQ(LangDataManager::GetLangTxt("Dos"), "Line one\nLine two");
    // A language passed by the caller wins over CurLang, which is English at this point.
    EXPECT_EQ(LangDataManager::GetLangTxt("Dos", Language::ES), "Línea uno\nLínea dos");
    EXPECT_EQ(LangDataManager::GetLangTxt("Fin"), "End");
    EXPECT_EQ(LangDataManager::GetLangTxt("Key"), "Key");  // the header is not a row
    // Hola, Dos and Fin: neither the header nor the blank line adds an entry.
    EXPECT_EQ(manager.LangDataES.size(), 3u);
}

TEST_F(LangTable, MissingKeyShowsTheKey) {
    ASSERT_TRUE(manager.LoadLangDataFromText("k\tes\ten\nTitulo_Ciencia\tCiencia\tScience"));
    // The key asked for lacks the "n" of the loaded one, so the look-up misses and hands the key
    // back, which makes a misspelling visible on screen.
    EXPECT_EQ(LangDataManager::GetLangTxt("Titulo_Ciecia"), "Titulo_Ciecia");
    EXPECT_EQ(LangDataManager::GetLangTxt(""), "");
    // TearDown still puts the saved pointer back, so clearing it here does not leak into the next
    // test.
    LangDataManager::Instance = nullptr;  // before the manager exists
    EXPECT_EQ(LangDataManager::GetLangTxt("Titulo_Ciencia"), "Titulo_Ciencia");
}

TEST_F(LangTable, LastRowOfARepeatedKeyWinsAndAShortRowIsReported) {
    std::string error;
    EXPECT_FALSE(manager.LoadLangDataFromText("k\tes\ten\nA\tuno\tone\nB\tsolo\nA\tdos\ttwo\n", &error));
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;
    EXPECT_EQ(LangDataManager::GetLangTxt("A", Language::ES), "dos");
    EXPECT_EQ(LangDataManager::GetLangTxt("A", Language::EN), "two");
    EXPECT_EQ(LangDataManager::GetLangTxt("B", Language::ES), "B");  // refused, so shown as its key
}

TEST_F(LangTable, ReloadReplacesTheTable) {
    ASSERT_TRUE(manager.LoadLangDataFromText("k\tes\ten\nA\tuno\tone\n"));
    ASSERT_TRUE(manager.LoadLangDataFromText("k\tes\ten\nB\tdos\ttwo\n"));
    // The second load drops the rows of the first, so A is unknown again and comes back as its
    // key.
    EXPECT_EQ(LangDataManager::GetLangTxt("A"), "A");
}

// The creation step on a fresh scene, with the store and the device's language given.
struct Start {
    // The scene owns the manager, so the raw pointer below is good only as long as this object
    // lives. The store and resources belong to the test and are declared before it, so they
    // outlive it.
    SceneHarness scene;
    LangDataManager* manager = nullptr;
    bool ok = false;
    std::string error;

    Start(MemoryKeyValueStore& store, MemoryResources& resources, std::string_view deviceLang) {
        manager = scene.Create("Managers")->AddComponent<LangDataManager>();
        scene.Start();
        // The scene is started first; ok and error then hold the outcome of this explicit call
        // with the given services.
        ok = manager->Setup(store, resources, deviceLang, &error);
    }
};

// The single key has different texts in the two languages, so one look-up tells which language is
// in use. The name must be the one Setup asks for, or the table counts as missing.
MemoryResources TableResources() {
    MemoryResources r;
    r.AddText("LangData", "Key\tES\tEN\nSi\tSí\tYes\n");
    return r;
}

TEST(LangDataManager, FirstStartStoresTheDeviceLanguageLaterStartsReadTheStoredOne) {
    struct Case {
        const char* device;
        Language lang;
    };
    // Only the part before "-" or "_" counts, in either case: "es-MX" and "ES_es" are Spanish.
    // "est" merely begins with the same letters, so it falls to English like "fr" and the empty
    // string.
    for (const auto& c : {Case{"es", Language::ES}, Case{"es-MX", Language::ES}, Case{"ES_es", Language::ES},
                          Case{"en", Language::EN}, Case{"fr", Language::EN}, Case{"", Language::EN},
                          Case{"est", Language::EN}}) {
        MemoryKeyValueStore store;
        MemoryResources resources = TableResources();
        {
            // The inner block ends the first scene before the second one is built, so only the
            // store carries the choice over.
            Start first(store, resources, c.device);
            ASSERT_TRUE(first.ok) << first.error;
            EXPECT_EQ(LangDataManager::CurLang, c.lang) << c.device;
            // The fallback of -1 is no language's number, so a value that was not written cannot
            // pass as a match.
            EXPECT_EQ(store.GetInt("curLang", -1), static_cast<int32_t>(c.lang)) << c.device;
        }
        // The device's language no longer matters once one is stored.
        Start later(store, resources, c.lang == Language::ES ? "en" : "es");
        // The second start gets the opposite device language. For "fr", English was stored, and a
        // device now saying "es" does not change it.
        EXPECT_EQ(LangDataManager::CurLang, c.lang) << c.device;
        EXPECT_EQ(LangDataManager::GetLangTxt("Si"), c.lang == Language::ES ? "Sí" : "Yes");
    }
}

// A stored language the game has no banks for used to leave the game in it; it reads as Spanish.
TEST(LangDataManager, StoredUnknownLanguageStartsInSpanish) {
    // The device says English, so Spanish can come only from the stored number. This holds for 0
    // as well: a stored 0 is not taken for an absent value, which would have led to the device's
    // language.
    for (int32_t stored : {0, 3, 99}) {
        MemoryKeyValueStore store;
        store.SetInt("curLang", stored);
        MemoryResources resources = TableResources();
        Start s(store, resources, "en");
        EXPECT_EQ(LangDataManager::CurLang, Language::ES) << stored;
        EXPECT_EQ(LangDataManager::GetLangTxt("Si"), "Sí") << stored;
    }
}

TEST(LangDataManager, CreationStepUsesTheAppServices) {
    MemoryKeyValueStore store;
    MemoryResources resources = TableResources();
    FakeDevice device;
    device.language = "en";
    {
        // The scopes are declared before the harness and so are destroyed after it: the scene
        // starts and ends while the services are still installed.
        ServiceScope<KeyValueStore> storeScope(&store);
        ServiceScope<Resources> resourcesScope(&resources);
        ServiceScope<Device> deviceScope(&device);
        SceneHarness h;
        h.Create("Managers")->AddComponent<LangDataManager>();
        h.Start();
        ASSERT_NE(LangDataManager::Instance, nullptr);
        EXPECT_EQ(LangDataManager::CurLang, Language::EN);
        EXPECT_EQ(store.GetInt("curLang"), 2);
        EXPECT_EQ(LangDataManager::GetLangTxt("Si"), "Yes");
    }
    EXPECT_EQ(LangDataManager::Instance, nullptr);  // released with its scene
}

TEST(LangDataManager, LanguageSwitchIsStoredAndOnlyForRealLanguages) {
    MemoryKeyValueStore store;
    MemoryResources resources = TableResources();
    Start s(store, resources, "es");
    s.manager->OnNewLangSelected(Language::EN);
    EXPECT_EQ(LangDataManager::CurLang, Language::EN);
    EXPECT_EQ(store.GetInt("curLang"), 2);
    // None is refused before anything changes, so both the static and the stored number keep
    // English.
    s.manager->OnNewLangSelected(Language::None);
    EXPECT_EQ(LangDataManager::CurLang, Language::EN);
    EXPECT_EQ(store.GetInt("curLang"), 2);
}

TEST(LangDataManager, MissingTableIsReportedAndKeysShowAsThemselves) {
    MemoryKeyValueStore store;
    // Without a table Setup fails with a message, but the manager stays usable and look-ups fall
    // back to their keys.
    MemoryResources empty;
    Start s(store, empty, "es");
    EXPECT_FALSE(s.ok);
    EXPECT_FALSE(s.error.empty());
    EXPECT_EQ(LangDataManager::GetLangTxt("Si"), "Si");
}

// Every key the shared look-ups ask for has a Spanish and an English text in the packed table.
TEST(LangDataManager, PackedTableHoldsEveryKeyTheLookUpsUse) {
    // This collecting step has to come before the load further down. Once a table answers, the
    // helpers would return texts, and the search would be made with those instead of keys.
    std::vector<std::string> keys;  // with no table loaded each look-up answers its key
    for (int t : {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,  14,  15,   16,
                  17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 998, 999, 1060, 1500}) {
        keys.push_back(GlobalVars::GetThemeTitleTxt(static_cast<DeckTheme>(t)));
        keys.push_back(GlobalVars::GetTournamentThemeTitleTxt(static_cast<DeckTheme>(t)));
    }
    for (int k = 0; k <= 10; ++k)
        keys.push_back(GlobalVars::KnowledgeTierToString(static_cast<KnowledgeTier>(k)));
    for (int t = 0; t <= 53; ++t) keys.push_back(GlobalVars::GetTitleForTrophy(static_cast<TrophyType>(t)));
    for (int m = 1; m <= 12; ++m) {
        keys.push_back(GlobalVars::GetFullMonthString(m));
        keys.push_back(GlobalVars::GetMonthString(m));
    }
    // These two keys come from none of the helpers called above, so they are listed by hand.
    keys.push_back("ConjuncionDe");
    keys.push_back("Ajustes_Version");

    FolderResources resources(std::filesystem::path(VEREDICTO_SOURCE_DIR) / "resources");
    LangDataManager manager;
    std::string error;
    // Loading through the member leaves the test free to search the maps directly. GetLangTxt
    // would hide a gap, since it answers a missing key with the key itself.
    ASSERT_TRUE(manager.LoadLangData(resources, &error)) << error;
    for (const auto& key : keys) {
        if (key.empty()) continue;  // a value without a text
        auto es = manager.LangDataES.find(key);
        auto en = manager.LangDataEN.find(key);
        EXPECT_TRUE(es != manager.LangDataES.end() && !es->second.empty()) << key << " has no Spanish text";
        EXPECT_TRUE(en != manager.LangDataEN.end() && !en->second.empty()) << key << " has no English text";
    }
}

TEST(LangDataManager, StoredLanguageOtherThanEnglishReadsAsSpanish) {
    struct Case {
        int32_t stored;
        Language lang;
    };
    // Only 2 reads as English; 1 and every other number tried here read as Spanish.
    for (const auto& c : {Case{1, Language::ES}, Case{2, Language::EN}, Case{0, Language::ES},
                          Case{3, Language::ES}, Case{99, Language::ES}})
        EXPECT_EQ(LangDataManager::LanguageFromStored(c.stored), c.lang) << c.stored;
}

TEST(LangDataManager, NewsServiceLanguageSegment) {
    // There is no fixture here, so the static is saved and restored by hand. The EXPECT checks do
    // not leave the function, so the last line is reached even when one fails.
    const Language old = LangDataManager::CurLang;
    LangDataManager::CurLang = Language::ES;
    // The two words are compared byte for byte: this one carries its ñ, while "ingles" is written
    // without an accent.
    EXPECT_EQ(LangDataManager::GetLowercaseLang(), "español");
    LangDataManager::CurLang = Language::EN;
    EXPECT_EQ(LangDataManager::GetLowercaseLang(), "ingles");
    LangDataManager::CurLang = old;
}

}  // namespace
}  // namespace veredicto
