#include <gtest/gtest.h>

#include "core/LangDataManager.h"

namespace veredicto {
namespace {

// Installs a manager with a table for one test and restores the statics after it.
class LangTable : public ::testing::Test {
  protected:
    void SetUp() override {
        oldInstance_ = LangDataManager::Instance;
        oldLang_ = LangDataManager::CurLang;
        LangDataManager::Instance = &manager;
    }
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
    const std::string text =
        "Key\tES\tEN\tNotes\r\n"
        "Hola\tHola\tHello\r\n"
        "Dos\tLínea uno\\nLínea dos\tLine one\\nLine two\tnote\r\n"
        "\r\n"
        "Fin\tFin\tEnd\n";
    std::string error;
    ASSERT_TRUE(manager.LoadLangDataFromText(text, &error)) << error;
    LangDataManager::CurLang = Language::EN;
    EXPECT_EQ(LangDataManager::GetLangTxt("Hola"), "Hello");  // no CR left from the line end
    EXPECT_EQ(LangDataManager::GetLangTxt("Dos"), "Line one\nLine two");
    EXPECT_EQ(LangDataManager::GetLangTxt("Dos", Language::ES), "Línea uno\nLínea dos");
    EXPECT_EQ(LangDataManager::GetLangTxt("Fin"), "End");
    EXPECT_EQ(LangDataManager::GetLangTxt("Key"), "Key");  // the header is not a row
    EXPECT_EQ(manager.LangDataES.size(), 3u);
}

TEST_F(LangTable, MissingKeyShowsTheKey) {
    ASSERT_TRUE(manager.LoadLangDataFromText("k\tes\ten\nTitulo_Ciencia\tCiencia\tScience"));
    EXPECT_EQ(LangDataManager::GetLangTxt("Titulo_Ciecia"), "Titulo_Ciecia");
    EXPECT_EQ(LangDataManager::GetLangTxt(""), "");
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
    EXPECT_EQ(LangDataManager::GetLangTxt("A"), "A");
}

TEST(LangDataManager, StoredLanguageOtherThanEnglishReadsAsSpanish) {
    struct Case {
        int32_t stored;
        Language lang;
    };
    for (const auto& c : {Case{1, Language::ES}, Case{2, Language::EN}, Case{0, Language::ES},
                          Case{3, Language::ES}, Case{99, Language::ES}})
        EXPECT_EQ(LangDataManager::LanguageFromStored(c.stored), c.lang) << c.stored;
}

TEST(LangDataManager, NewsServiceLanguageSegment) {
    const Language old = LangDataManager::CurLang;
    LangDataManager::CurLang = Language::ES;
    EXPECT_EQ(LangDataManager::GetLowercaseLang(), "español");
    LangDataManager::CurLang = Language::EN;
    EXPECT_EQ(LangDataManager::GetLowercaseLang(), "ingles");
    LangDataManager::CurLang = old;
}

}  // namespace
}  // namespace veredicto
