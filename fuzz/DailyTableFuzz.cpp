// The daily table over the real Spanish banks: the first two bytes pick the day, the rest is
// the table. A row that does not resolve is a runtime_error the start-up logs and survives.
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/HomeManager.h"
#include "core/TextCells.h"
#include "core/ThemeQuestionsLoader.h"
#include "fuzz/FuzzSupport.h"

namespace {

using namespace veredicto;

HomeManager& Hub() {
    static HomeManager* hub = [] {
        auto read = [](const std::string& path) -> std::optional<std::string> {
            std::ifstream in(std::string(VEREDICTO_SOURCE_DIR) + "/resources/" + path + ".txt", std::ios::binary);
            if (!in) return std::nullopt;
            std::ostringstream text;
            text << in.rdbuf();
            return text.str();
        };
        auto* made = new HomeManager();
        made->Questions = ThemeQuestionsLoader::GetQuestionsForLang(Language::ES, read);
        made->QuestionChallenges = ThemeQuestionsLoader::GetChallengeQuestionsForLang(Language::ES, read);
        return made;
    }();
    return *hub;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLogs();
    if (size < 2) return 0;
    // Days past the first official one: a few years' worth, and now and then below zero.
    const int32_t day = static_cast<int16_t>(data[0] | data[1] << 8);
    const std::string_view table = fuzz::Text(data + 2, size - 2);
    HomeManager& hub = Hub();
    try {
        hub.SetDailyQuestionsForDay(TextCells::Split(table, '\n'), day);
    } catch (const std::runtime_error&) {
        if (!hub.Questions[DeckTheme::DailyDeck].empty()) fuzz::Broken("a failed day left a half-filled deck");
        return 0;
    }
    if (hub.Questions[DeckTheme::DailyDeck].size() != 10 || hub.QuestionChallenges[DeckTheme::DailyDeck].size() != 1)
        fuzz::Broken("a daily deck without ten statements and one fill-in card");
    return 0;
}
