// The configuration object and the group files as read from and written to the back-end.

#include <gtest/gtest.h>

#include "challenges/RetaRecords.h"

namespace veredicto {
namespace {

// Checks that challenge records keep their content between JSON text and their structs, and that
// malformed text yields an empty optional instead of a partly filled record. GroupConfiguration
// converts itself, while RetaFiles has one reader for each kind of group file and an overloaded
// ToJson for writing. Results are compared as dumped text, so the order and spelling of keys count
// as much as the values.
TEST(RetaRecordsTest, ConfigurationRoundTripsInKeyOrder) {
    GroupConfiguration c;
    c.DeckTheme = DeckTheme::Ciencia;
    c.Preguntas = {"11", "12"};
    c.Status = "ParticipacionCerrada";
    c.OwnerName = "Ana";
    c.DeckThemeRematch = -1;
    c.UltimoGanador = "Beto";
    c.UltimoPuntaje = 9;
    c.PartidasTotales = 4;
    c.Is1v1 = true;
    const std::string text = c.ToJson().dump();
    // Fields that were not assigned, such as VictoriasCalculadas, are still written with their
    // defaults, and the theme is written as its number, 4.
    EXPECT_EQ(
        text,
        R"({"DeckTheme":4,"Preguntas":["11","12"],"Status":"ParticipacionCerrada","OwnerName":"Ana",)"
        R"("DeckThemeRematch":-1,"VictoriasCalculadas":false,"IsCalculatingVictories":false,)"
        R"("UltimoGanador":"Beto","UltimoPuntaje":9,"PartidasTotales":4,"IsSubiendoPuntaje":false,"Is1v1":true})");
    const auto back = GroupConfiguration::FromText(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToJson().dump(), text);
    // A JSON string holding the object reads the same.
    EXPECT_EQ(GroupConfiguration::FromJson(RetaJson(text))->ToJson().dump(), text);
}

TEST(RetaRecordsTest, UnreadableFormsReadAsNothing) {
    // One value of the wrong type rejects the whole object: a theme given as the text "4", or
    // 99999999999, which exceeds a 32-bit integer.
    for (const char* text :
         {"", "[]", "5", R"({"DeckTheme":"4"})", R"({"Preguntas":5})", R"({"Preguntas":[{}]})",
          R"({"Is1v1":"true"})", R"({"UltimoPuntaje":99999999999})"})
        EXPECT_FALSE(GroupConfiguration::FromText(text)) << text;
    for (const char* text : {"x", R"({"Data":5})", R"({"Data":[1]})", R"({"Data":[{"nombre":[]}]})"}) {
        EXPECT_FALSE(RetaFiles::ReadPuntajesText(text)) << text;
        EXPECT_FALSE(RetaFiles::ReadDuracionesText(text)) << text;
    }
    // Counts in the statistics must be numbers, unlike scores, which are read from text or number.
    EXPECT_FALSE(RetaFiles::ReadEstadisticasText(R"({"Data":[{"PartidasTotales":"3"}]})"));
}

TEST(RetaRecordsTest, FilesReadKeysInAnyCaseAndWriteTheirOwnNames) {
    const auto scores = RetaFiles::ReadPuntajesText(
        R"({"DATA":[{"Nombre":"Ana","PUNTAJE":"8"},{"nombre":"Beto","puntaje":7}]})");
    ASSERT_TRUE(scores && scores->data);
    EXPECT_EQ(scores->data->at(0).puntaje, "8");
    // The number 7 is kept as the text "7", so it is written back in quotes.
    EXPECT_EQ(scores->data->at(1).puntaje, "7");
    EXPECT_EQ(RetaFiles::ToJson(*scores).dump(),
              R"({"Data":[{"nombre":"Ana","puntaje":"8"},{"nombre":"Beto","puntaje":"7"}]})");
    EXPECT_FALSE(RetaFiles::ReadPuntajesText("{}")->data);  // no list
    const auto stats = RetaFiles::ReadEstadisticasText(
        R"({"Data":[{"nombre":"Ana","partidastotales":3,"PartidaMasRapida":"45000","PartidasPerfectas":1}]})");
    ASSERT_TRUE(stats && stats->data);
    EXPECT_EQ(stats->data->at(0).Nombre, "Ana");
    EXPECT_EQ(stats->data->at(0).PartidasTotales, 3);
    EXPECT_EQ(stats->data->at(0).PartidaMasRapida, "45000");
    EXPECT_EQ(RetaFiles::ToJson(ObjetoDuracion{{{{"Ana", "1"}}}}).dump(),
              R"({"Data":[{"nombre":"Ana","duracion":"1"}]})");
}

}  // namespace
}  // namespace veredicto
