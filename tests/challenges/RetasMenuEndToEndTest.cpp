// End to end through the challenge screens, as a player goes: the game client as its own
// program against the real service started here, from a fresh record without an alias. The
// challenges card opens the menu and its call-to-action; the new-challenge button asks for the
// alias first, then the picker opens under its lesson; a row opens the create popup, whose
// accept creates the challenge, shows the sharing lesson, shares the invitation and opens the
// challenge's card; the back key leaves it for the home screen. A second, one-against-one
// creation goes straight to the share, after a name the group service refuses.
#include <gtest/gtest.h>

#include <string>

#include "tests/server/ServiceFixture.h"
#include "tests/support/ClientProgram.h"

namespace veredicto {
namespace {

const std::string kUi = "RetasCanvas/RetasUI/";
const std::string kLessonBtn = "RazBarCanvas/RazBar/TutoBoxGroup/TutoBoxBtn01";

class RetasMenuEndToEnd : public server::testing::ServiceFixture {};

TEST_F(RetasMenuEndToEnd, FromTheChallengesCardThroughAliasPickerAndCreationToTheSharedChallenge) {
    ClientProgram ana(folder_ + "/ana", port_);
    const std::string script =
        "wait 8.5\n"
        "until signed-in\n"
        "call finish-games 3\n"
        "until retas-loaded within 30\n"
        "tap HomeCanvas/HomeCanvasGroup/RetasPortal\n"
        "until shown " + kUi + "NotifCTAPopup within 5\n"
        "until screen-still\n"
        "expect section = RetaTournamentPanel\n"
        "tap " + kUi + "NotifCTAPopup/BottomBtn\n"
        "wait 0.6\n"
        "expect section = SubMenu\n"
        "tap " + kUi + "Submenu/Panel/NewRetaBtn\n"
        "until shown " + kUi + "AliasPanel within 5\n"
        "until screen-still\n"
        "call type-in " + kUi + "AliasPanel/AliasInput Ana\n"
        "tap " + kUi + "AliasPanel/AcceptBtn\n"
        "until idle within 30\n"
        "expect alias = Ana\n"
        // Saved: the new-challenge step again, so the picker opens under its lesson.
        "until shown " + kUi + "PickTheme within 5\n"
        "until shown " + kLessonBtn + " within 5\n"
        "wait 1\n"
        "expect section = RetasPickThemePanel\n"
        "tap " + kLessonBtn + "\n"
        "wait 1.5\n"
        "tap " + kUi + "PickTheme/ScrollView/Viewport/Content/PanelBG/Entries/Entry4/Btn\n"
        "until shown " + kUi + "CreatePopup within 5\n"
        "until screen-still\n"
        "call type-in " + kUi + "CreatePopup/NameField CopaAna\n"
        "tap " + kUi + "CreatePopup/Switch/SideGroup\n"
        "tap " + kUi + "CreatePopup/AcceptBtn\n"
        // Created: the sharing lesson first, then the share and the challenge's card.
        "until shown " + kLessonBtn + " within 30\n"
        "wait 1\n"
        "tap " + kLessonBtn + "\n"
        "until card-shown within 30\n"
        "expect text " + kUi + "RulesCard/Card/Name = CopaAna\n"
        "expect section = RetasInstructionCard\n"
        "wait 1\n"
        "key back\n"
        "wait 2\n"
        "expect section = MainMenu\n"
        "expect cached = 1\n";
    ASSERT_EQ(ana.Run(script), 0) << ana.Output();
    EXPECT_NE(ana.Output().find("/reta?"), std::string::npos) << "the invitation link went to the share sheet\n"
                                                              << ana.Output();

    // The app again, one against one: no lesson now, straight to the share and the card. The
    // picker and the popup leave with the back key on the way.
    const std::string again =
        "wait 8.5\n"
        "until signed-in\n"
        "until retas-loaded within 30\n"
        "expect alias = Ana\n"
        "tap HomeCanvas/HomeCanvasGroup/RetasPortal\n"
        "until shown " + kUi + "Submenu within 5\n"
        "until screen-still\n"
        "expect section = SubMenu\n"
        "tap " + kUi + "Submenu/Panel/NewRetaBtn\n"
        "until shown " + kUi + "PickTheme within 5\n"
        "until screen-still\n"
        "key back\n"
        "wait 1\n"
        "expect section = SubMenu\n"
        "tap " + kUi + "Submenu/Panel/NewRetaBtn\n"
        "wait 1\n"
        "until screen-still\n"
        "tap " + kUi + "PickTheme/ScrollView/Viewport/Content/PanelBG/Entries/Entry6/Btn\n"
        "until shown " + kUi + "CreatePopup within 5\n"
        "until screen-still\n"
        "key back\n"
        "wait 1\n"
        "expect section = RetasPickThemePanel\n"
        "tap " + kUi + "PickTheme/ScrollView/Viewport/Content/PanelBG/Entries/Entry6/Btn\n"
        "until shown " + kUi + "CreatePopup within 5\n"
        "until screen-still\n"
        // A name the popup lets through and the group service refuses: the error, then the
        // popup again.
        "call type-in " + kUi + "CreatePopup/NameField Copa-Amigos\n"
        "tap " + kUi + "CreatePopup/Switch/Side1v1\n"
        "tap " + kUi + "CreatePopup/AcceptBtn\n"
        "until shown " + kUi + "MessagePopup within 30\n"
        "until screen-still\n"
        "expect section = RetaTournamentPanel\n"
        "tap " + kUi + "MessagePopup/BottomBtn\n"
        "until shown " + kUi + "CreatePopup within 5\n"
        "until screen-still\n"
        "call type-in " + kUi + "CreatePopup/NameField CopaUno\n"
        "tap " + kUi + "CreatePopup/Switch/Side1v1\n"
        "tap " + kUi + "CreatePopup/AcceptBtn\n"
        "until card-shown within 30\n"
        "expect text " + kUi + "RulesCard/Card/Name = CopaUno\n"
        "wait 1\n"
        "key back\n"
        "wait 2\n"
        "expect section = MainMenu\n";
    ASSERT_EQ(ana.Run(again), 0) << ana.Output();
}

}  // namespace
}  // namespace veredicto
