// End to end through the challenge screens as a player taps them: two players, each the game
// client as its own program (tests/helpers/OnlineClient) on one service started here. Ana creates
// a challenge and plays it from its card; Beto joins by the link and plays; Ana opens her open
// challenges from the home screen, closes the challenge early through its row and the mascot's
// confirmation, opens the finished list, asks for a rematch on the same theme and plays it from
// the card the success opens; the rematch reaches Beto, who plays it too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/EndToEndFixture.h"

namespace veredicto {
namespace {

constexpr const char* kRow = "RetasCanvas/RetasUI/RetasResults/Scroll/Viewport/Content/PanelBG/EntryGroup/Entry0";
constexpr const char* kMascotBtn = "RazBarCanvas/RazBar/TutoBoxGroup/TutoBoxBtn01";

using endtoend::PlayChallengeCard;
using endtoend::ReadFile;
using endtoend::SignInAs;
using endtoend::TapWhenReady;

class RetasListsEndToEnd : public EndToEndFixture {};

TEST_F(RetasListsEndToEnd, ListCardGameCloseAndRematchByTapping) {
    ClientProgram ana(folder_ + "/ana", port_), beto(folder_ + "/beto", port_);
    // Returning players: with two games behind them the challenges card opens.
    for (ClientProgram* p : {&ana, &beto}) {
        const std::string seed = (ClientProgram::BuildFolder() / "helpers" / "RecordTool").string() + " seed " +
                                 p->DataFolder().string() + " 3 > /dev/null";
        ASSERT_EQ(std::system(seed.c_str()), 0);
    }
    const std::string linkFile = folder_ + "/copa.link";
    ASSERT_NO_FATAL_FAILURE(Expect(ana, SignInAs("Ana") + "until retas-loaded\n"
                                                       "call create-reta Copa\n"
                                                       "until card-shown\n"
                                                       "call write-link Copa " + linkFile + "\n" +
                                             PlayChallengeCard(2.2)));
    const std::string link = ReadFile(linkFile);
    ASSERT_NO_FATAL_FAILURE(Expect(beto, SignInAs("Beto") + PlayChallengeCard(2.2), link));

    const std::string row = kRow;
    ASSERT_NO_FATAL_FAILURE(Expect(
        ana, "wait 8.5\nuntil signed-in\nuntil retas-loaded\n" +
                 // The challenges card, its one-time call-to-action, then the open list.
                 TapWhenReady("HomeCanvas/HomeCanvasGroup/RetasPortal", 2.5) +
                 TapWhenReady("RetasCanvas/RetasUI/NotifCTAPopup/BottomBtn", 1.0) +
                 TapWhenReady("RetasCanvas/RetasUI/Submenu/Entries/ActiveEntry", 1.0) +
                 // The row, its close-early button and the mascot's "end now".
                 TapWhenReady(row + "/Header/OpenBtn", 0.5) + TapWhenReady(row + "/Content/OwnerBtns/CloseRetaBtn", 1.5) +
                 TapWhenReady(kMascotBtn, 1.0) +
                 "until retas-idle within 60\n"
                 "expect notice = OnRetaClosedSuccesfully\n"
                 "wait 0.5\n" +
                 // Its popup goes back to the menu; the finished list with its lesson.
                 TapWhenReady("RetasCanvas/RetasUI/MessagePopup/BottomBtn", 2.0) +
                 TapWhenReady("RetasCanvas/RetasUI/Submenu/Entries/FinishedEntry", 1.5) + TapWhenReady(kMascotBtn, 1.0) +
                 // The rematch on the same theme, then its card.
                 TapWhenReady(row + "/Header/OpenBtn", 0.5) + TapWhenReady(row + "/Content/ClosedBtns/RematchBtn", 1.0) +
                 TapWhenReady("RetasCanvas/RetasUI/RematchPopup/PanelBG/BottomBtn", 1.0) +
                 "until retas-idle within 60\n"
                 "expect notice = OnRetaRematchSuccess\n"
                 "wait 0.5\n" +
                 TapWhenReady("RetasCanvas/RetasUI/RematchPopup/PanelBG/BottomBtn", 0.5) + PlayChallengeCard(2.2)));

    // The rematch reaches Beto by push: its card opens and he plays it.
    ASSERT_NO_FATAL_FAILURE(Expect(beto, "wait 8.5\nuntil signed-in\n" + PlayChallengeCard(2.2)));
}

}  // namespace
}  // namespace veredicto
