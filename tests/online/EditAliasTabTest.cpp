// The edit-alias tab, the alias label and the sponsor's e-mail popup, on small scenes of their own.
#include <gtest/gtest.h>

#include "core/GlobalVars.h"
#include "online/BrontalMailReminderPopupHandler.h"
#include "online/EditAliasBtnHandler.h"
#include "online/PlayFabSingleton.h"
#include "online/PrintCurAliasOnUI.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "tests/support/SceneHarness.h"

namespace veredicto {
namespace {

// Each test gets a fresh scene with the tab's group hidden, and a signed-in holder named Ana in
// place of the global one. The group's x tells the state: 200 hidden, 0 closed, -200 open.
class EditAliasTabTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The instance is a process-wide pointer, so TearDown puts it back; otherwise later tests
        // would follow it to a destroyed holder.
        saved = PlayFabSingleton::instance;
        holder.userDisplayName = "Ana";
        PlayFabSingleton::instance = &holder;
        GlobalVars::OnAnimLock = false;
        SceneObject* root = h.Create("Canvas/EditAliasTab");
        group = h.Create("Canvas/EditAliasTab/Group");
        // A y other than zero lets the slide-in test see that only x moves.
        group->transform().SetAnchoredPosition(Vector2{200.0f, 640.0f});
        edit = h.Create("Canvas/EditAliasTab/Group/EditAliasBtn");
        tab = root->AddComponent<EditAliasBtnHandler>();
        tab->GroupBtnRect = &group->transform();
        tab->EditAliasBtn = edit;
        // Hidden from the start, so a group found active was shown by CheckAnimIn.
        group->SetActive(false);
        h.Start();
    }
    void TearDown() override {
        PlayFabSingleton::instance = saved;
        GlobalVars::OnAnimLock = false;
    }
    float X() const { return group->transform().anchoredPosition().x; }
    // In, closed, at rest.
    void Closed() {
        tab->CheckAnimIn(0.0f);
        h.StepSeconds(0.3f);
    }

    PlayFabSingleton* saved = nullptr;
    // Declared before h, so it is destroyed after the scene whose components may read it.
    PlayFabSingleton holder;
    SceneHarness h;
    SceneObject* group = nullptr;
    SceneObject* edit = nullptr;
    EditAliasBtnHandler* tab = nullptr;
};

TEST_F(EditAliasTabTest, NoTabWithoutAnAliasNorWithoutTheSignInHolder) {
    holder.userDisplayName = "";
    tab->CheckAnimIn(0.5f);
    // Outlasts the 0.5 s delay and the slide, so a tab that came late would be caught too.
    h.StepSeconds(1.0f);
    EXPECT_FALSE(group->activeSelf());
    // No value at all, as distinct from the empty alias above; both count as having none.
    holder.userDisplayName.reset();
    tab->CheckAnimIn(0.0f);
    EXPECT_FALSE(group->activeSelf());
    // Tournaments off: no holder at all, and still no tab.
    PlayFabSingleton::instance = nullptr;
    tab->CheckAnimIn(0.0f);
    h.StepSeconds(0.5f);
    EXPECT_FALSE(group->activeSelf());
}

TEST_F(EditAliasTabTest, SlidesInAfterItsDelayClosedWithTheEditButtonHidden) {
    tab->CheckAnimIn(0.5f);
    // The group is activated by the call itself and waits out the delay at its hidden x.
    EXPECT_TRUE(group->activeSelf());
    EXPECT_FLOAT_EQ(X(), 200.0f);
    EXPECT_FLOAT_EQ(group->transform().anchoredPosition().y, 640.0f) << "the y recorded at creation";
    h.StepSeconds(0.45f);
    EXPECT_FLOAT_EQ(X(), 200.0f) << "still waiting out the delay";
    // 0.45 + 0.35 = 0.8 s in all, which leaves 0.3 s after the delay for the slide.
    h.StepSeconds(0.35f);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_FALSE(edit->activeSelf());
    EXPECT_FALSE(tab->onTween);
    EXPECT_FALSE(tab->isOpen);
}

TEST_F(EditAliasTabTest, APressMidSlideIsIgnoredAndTheOpenTabClosesItselfAfterThreeSeconds) {
    tab->CheckAnimIn(0.0f);
    h.StepSeconds(0.1f);
    tab->OnOpenGroupBtnPressed();
    h.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(X(), 0.0f) << "the press during the slide in did nothing";
    EXPECT_FALSE(tab->isOpen);

    tab->OnOpenGroupBtnPressed();
    EXPECT_TRUE(edit->activeSelf()) << "the button shows as the tab opens";
    h.StepSeconds(0.1f);
    tab->OnOpenGroupBtnPressed();  // mid-slide again
    h.StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(X(), -200.0f);
    EXPECT_TRUE(tab->isOpen);
    // Counted from the press that opened the tab: 0.1 + 0.25 + 2.9 = 3.25 s and still open. The
    // next 0.45 s make 3.7 s, enough for the auto-close and its slide back.
    h.StepSeconds(2.9f);
    EXPECT_TRUE(tab->isOpen) << "not yet three seconds";
    h.StepSeconds(0.45f);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_FALSE(tab->isOpen);
    EXPECT_FALSE(edit->activeSelf());
}

TEST_F(EditAliasTabTest, APressOnTheOpenTabClosesItAtOnceAndCancelsTheAutoClose) {
    Closed();
    tab->OnOpenGroupBtnPressed();
    h.StepSeconds(0.35f);
    // Asserted, because on a closed tab the next press would open it instead.
    ASSERT_TRUE(tab->isOpen);
    h.StepSeconds(1.0f);
    tab->OnOpenGroupBtnPressed();
    h.StepSeconds(0.35f);
    EXPECT_FALSE(tab->isOpen);
    EXPECT_FALSE(tab->IsInvoking(EditAliasBtnHandler::kAutoClose));
    // Open again: the old auto-close does not cut the new opening short.
    tab->OnOpenGroupBtnPressed();
    h.StepSeconds(0.35f);
    // The first opening press was 0.35 + 1.0 + 0.35 + 0.35 + 2.0 = 4.05 s ago, so its auto-close
    // would have shut the tab by now. The new one, 2.35 s after its own press, is not due yet.
    h.StepSeconds(2.0f);
    EXPECT_TRUE(tab->isOpen);
    GlobalVars::OnAnimLock = true;
    const bool before = tab->isOpen;
    tab->OnOpenGroupBtnPressed();
    EXPECT_EQ(tab->isOpen, before) << "a screen transition holds the tab";
    GlobalVars::OnAnimLock = false;
}

TEST_F(EditAliasTabTest, AnimOutHidesTheTabAndDoesNothingWhenHidden) {
    tab->AnimOut();
    EXPECT_FALSE(tab->onTween) << "already hidden";
    Closed();
    tab->AnimOut();
    h.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(X(), 200.0f);
    EXPECT_FALSE(group->activeSelf());
}

TEST(PrintCurAliasOnUI, WritesTheAliasAsPlainTextAndStaysEmptyWithoutTheHolder) {
    PlayFabSingleton* saved = PlayFabSingleton::instance;
    PlayFabSingleton holder;
    holder.userDisplayName = "<b>Eve</b>";
    PlayFabSingleton::instance = &holder;
    SceneHarness h;
    SceneObject* label = h.Create("Canvas/Alias");
    Text* text = label->AddComponent<Text>();
    // A leftover text, so a label that was never written would fail the check.
    text->text = "old";
    label->AddComponent<PrintCurAliasOnUI>();
    h.Start();
    EXPECT_EQ(text->text, "<b>Eve</b>");
    EXPECT_FALSE(text->richText) << "tags in a name never restyle the label";

    PlayFabSingleton::instance = nullptr;  // tournaments off
    label->SetActive(false);
    // Switching the label off and on makes it read the holder again; here it finds none and clears
    // the old alias.
    label->SetActive(true);
    EXPECT_EQ(text->text, "");
    // The checks above don't abort the test, so a failed one still reaches this restore before the
    // local holder goes away.
    PlayFabSingleton::instance = saved;
}

TEST(BrontalMailReminderPopup, SlidesOverADimBackgroundAndASecondCallMidSlideIsIgnored) {
    // A lock left set by another test would make AnimPopup ignore the first call.
    GlobalVars::OnAnimLock = false;
    SceneHarness h;
    SceneObject* root = h.Create("Canvas/MailReminder");
    SceneObject* back = h.Create("Canvas/MailReminder/BackPanel");
    SceneObject* popupObject = h.Create("Canvas/MailReminder/Popup");
    auto* popup = root->AddComponent<BrontalMailReminderPopupHandler>();
    popup->BackPanel = back->AddComponent<CanvasGroup>();
    popup->Popup = &popupObject->transform();
    back->SetActive(false);
    popupObject->SetActive(false);
    h.Start();

    popup->AnimPopup(true);
    // The lock is taken within the call, before any frame runs, which is what shuts out a second
    // call.
    EXPECT_TRUE(GlobalVars::OnAnimLock);
    EXPECT_TRUE(popupObject->activeSelf());
    EXPECT_FLOAT_EQ(popupObject->transform().anchoredPosition().y, -2000.0f);
    h.StepSeconds(0.2f);
    const float midway = popupObject->transform().anchoredPosition().y;
    popup->AnimPopup(true);  // the lock is held: ignored, the slide goes on from where it is
    // A restarted slide would have put y back at -2000.
    EXPECT_FLOAT_EQ(popupObject->transform().anchoredPosition().y, midway);
    // 0.2 + 0.25 = 0.45 s completes the slide, and its end releases the lock.
    h.StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(popupObject->transform().anchoredPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(popup->BackPanel->alpha, 0.6f);
    EXPECT_FALSE(GlobalVars::OnAnimLock);

    popup->OnBottomBtnPressed();
    // The way out fits in the same 0.45 s; the popup is deactivated and the lock freed again.
    h.StepSeconds(0.45f);
    EXPECT_FALSE(popupObject->activeSelf());
    EXPECT_FALSE(GlobalVars::OnAnimLock);
}

}  // namespace
}  // namespace veredicto
