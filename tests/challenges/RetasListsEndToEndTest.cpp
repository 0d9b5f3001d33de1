// End to end through the challenge screens as a player taps them: two players, each the game
// client as its own program (tests/helpers/OnlineClient) on one service started here. Ana creates
// a challenge and plays it from its card; Beto joins by the link and plays; Ana opens her open
// challenges from the home screen, closes the challenge early through its row and the mascot's
// confirmation, opens the finished list, asks for a rematch on the same theme and plays it from
// the card the success opens; the rematch reaches Beto, who plays it too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/server/ServiceFixture.h"
#include "tests/support/ClientProgram.h"

namespace veredicto {
namespace {

constexpr const char* kAccept = "RetasCanvas/RetasUI/RulesCard/Card/AcceptBtn";
constexpr const char* kRow = "RetasCanvas/RetasUI/RetasResults/Scroll/Viewport/Content/PanelBG/EntryGroup/Entry0";
constexpr const char* kMascotBtn = "RazBarCanvas/RazBar/TutoBoxGroup/TutoBoxBtn01";

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Start(const std::string& alias) {
    return "wait 8.5\n"
           "until signed-in\n"
           "call set-alias " + alias + "\n"
           "until idle\n";
}

// Taps the object once it is on screen and the input is free.
std::string Tap(const std::string& path, double after) {
    return "until ready " + path + " within 30\ntap " + path + "\nwait " + std::to_string(after) + "\n";
}

// Accepts the open card and plays ten cards swiping right until the score is answered.
std::string PlayCard() {
    std::string s = "call forget-score\n"
                    "until card-shown within 60\n"
                    "wait 0.5\n" +
                    Tap(kAccept, 4.5);
    for (int i = 0; i < 15; ++i) s += "swipe right\nwait 2.2\n";
    s += "until score-sent within 60\n";
    return s;
}

class RetasListsEndToEnd : public server::testing::ServiceFixture {
  protected:
    void SetUp() override {
        // The clients judge the playing window with their own clock: the service starts at today.
        now_ = static_cast<int64_t>(std::time(nullptr));
        ServiceFixture::SetUp();
    }
    void Expect(ClientProgram& p, const std::string& script, const std::string& link = "") {
        ASSERT_EQ(p.Run(script, ClientProgram::kDefaultSeconds, link), 0) << p.Output();
    }
};

TEST_F(RetasListsEndToEnd, ListCardGameCloseAndRematchByTapping) {
    ClientProgram ana(folder_ + "/ana", port_), beto(folder_ + "/beto", port_);
    // Returning players: with two games behind them the challenges card opens.
    for (ClientProgram* p : {&ana, &beto}) {
        const std::string seed = (ClientProgram::BuildFolder() / "helpers" / "RecordTool").string() + " seed " +
                                 p->DataFolder().string() + " 3 > /dev/null";
        ASSERT_EQ(std::system(seed.c_str()), 0);
    }
    const std::string linkFile = folder_ + "/copa.link";
    ASSERT_NO_FATAL_FAILURE(Expect(ana, Start("Ana") + "until retas-loaded\n"
                                                       "call create-reta Copa\n"
                                                       "until card-shown\n"
                                                       "call write-link Copa " + linkFile + "\n" +
                                             PlayCard()));
    const std::string link = ReadFile(linkFile);
    ASSERT_NO_FATAL_FAILURE(Expect(beto, Start("Beto") + PlayCard(), link));

    const std::string row = kRow;
    ASSERT_NO_FATAL_FAILURE(Expect(
        ana, "wait 8.5\nuntil signed-in\nuntil retas-loaded\n" +
                 // The challenges card, its one-time call-to-action, then the open list.
                 Tap("HomeCanvas/HomeCanvasGroup/RetasPortal", 2.5) +
                 Tap("RetasCanvas/RetasUI/NotifCTAPopup/BottomBtn", 1.0) +
                 Tap("RetasCanvas/RetasUI/Submenu/Entries/ActiveEntry", 1.0) +
                 // The row, its close-early button and the mascot's "end now".
                 Tap(row + "/Header/OpenBtn", 0.5) + Tap(row + "/Content/OwnerBtns/CloseRetaBtn", 1.5) +
                 Tap(kMascotBtn, 1.0) +
                 "until retas-idle within 60\n"
                 "expect notice = OnRetaClosedSuccesfully\n"
                 "wait 0.5\n" +
                 // Its popup goes back to the menu; the finished list with its lesson.
                 Tap("RetasCanvas/RetasUI/MessagePopup/BottomBtn", 2.0) +
                 Tap("RetasCanvas/RetasUI/Submenu/Entries/FinishedEntry", 1.5) + Tap(kMascotBtn, 1.0) +
                 // The rematch on the same theme, then its card.
                 Tap(row + "/Header/OpenBtn", 0.5) + Tap(row + "/Content/ClosedBtns/RematchBtn", 1.0) +
                 Tap("RetasCanvas/RetasUI/RematchPopup/PanelBG/BottomBtn", 1.0) +
                 "until retas-idle within 60\n"
                 "expect notice = OnRetaRematchSuccess\n"
                 "wait 0.5\n" +
                 Tap("RetasCanvas/RetasUI/RematchPopup/PanelBG/BottomBtn", 0.5) + PlayCard()));

    // The rematch reaches Beto by push: its card opens and he plays it.
    ASSERT_NO_FATAL_FAILURE(Expect(beto, "wait 8.5\nuntil signed-in\n" + PlayCard()));
}

}  // namespace
}  // namespace veredicto
