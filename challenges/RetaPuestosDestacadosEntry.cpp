/*
 * Fills one row of highlighted results with a name and two values, switching between a winner
 * layout with a share button and a plain one with a medal. The methods that write to the row call
 * Init first, so it can be filled before anything else has prepared it. SetTimeAsClockFormat
 * replaces only the two value texts and must follow SetEntryData, which would overwrite them.
 */
#include "challenges/RetaPuestosDestacadosEntry.h"

#include "challenges/RetaResultadosGeneralesUIHandler.h"
#include "core/GlobalVars.h"
#include "core/SpriteRefs.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/scene/SceneBinding.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace veredicto {

void RetaPuestosDestacadosEntry::Init() {
    // `MyRect` doubles as the mark that binding is done; a second pass would subscribe the share
    // button again and handle each press twice.
    if (MyRect != nullptr) return;
    Bind(*this, MyRect, ".");
    Bind(*this, TopMedalGroup, "./Medal");
    Bind(*this, EntryBG, "./BG");
    Bind(*this, TopTxtVal, "./TopVal");
    Bind(*this, NameTxt, "./Name");
    Bind(*this, BottomTxtGroup, "./Bottom");
    Bind(*this, BottomTxtVal, "./Bottom/Val");
    Bind(*this, WinnerGroup, "./Winner");
    Button* share = nullptr;
    Bind(*this, share, "./Winner/ShareBtn");
    share->onClick.Subscribe([this] { OnShareBtnPressed(); });
    defaultYpos = MyRect->anchoredPosition().y;
}

void RetaPuestosDestacadosEntry::SetEntryData(bool iAmWinner, const std::string& winnerName, int topVal,
                                              int bottomVal, float extraPadding) {
    Init();
    // Measured from the stored height, so repeated calls do not add up: with -100 stored and a
    // padding of 30, the row stays at -130.
    MyRect->SetAnchoredPosition(Vector2{0.0f, defaultYpos - extraPadding});
    TopMedalGroup->SetActive(!iAmWinner);
    BottomTxtGroup->SetActive(!iAmWinner);
    WinnerGroup->SetActive(iAmWinner);
    TopTxtVal->text = ValueText(topVal);
    BottomTxtVal->text = ValueText(bottomVal);
    // Escaped so that markup characters in a player's name are shown as text.
    NameTxt->text = RichText::Escape(winnerName);
    EntryBG->transform().SetSizeDelta(iAmWinner ? kLedSize : kSize);
    if (const SpriteRefs* sprites = SpriteRefs::Instance)
        EntryBG->sprite = iAmWinner ? sprites->RetasResultsPuestosDestacadosBGPink : sprites->RetasResultsPuestosDestacadosBGBlue;
}

void RetaPuestosDestacadosEntry::ClearEntryData() {
    Init();
    MyRect->SetAnchoredPosition(Vector2{0.0f, defaultYpos});
    TopMedalGroup->SetActive(true);
    BottomTxtGroup->SetActive(true);
    WinnerGroup->SetActive(false);
    TopTxtVal->text = kNoValue;
    BottomTxtVal->text = kNoValue;
    NameTxt->text = "-";
    EntryBG->transform().SetSizeDelta(kSize);
    if (const SpriteRefs* sprites = SpriteRefs::Instance) EntryBG->sprite = sprites->RetasResultsPuestosDestacadosBGBlue;
}

void RetaPuestosDestacadosEntry::SetTimeAsClockFormat(const std::string& topVal, const std::string& bottomVal) {
    Init();
    TopTxtVal->text = topVal;
    BottomTxtVal->text = bottomVal;
}

void RetaPuestosDestacadosEntry::OnShareBtnPressed() {
    if (GlobalVars::OnAnimLock) return;
    if (resultadosGenerales != nullptr) resultadosGenerales->OnPuestosDestacadosShareBtnPressed();
}

}  // namespace veredicto
