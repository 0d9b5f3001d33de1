/*
 * Writes one ranking row's texts, colours, badge and position. A row is reused for different
 * players, so ResetEntry comes first to undo the colours and the badge scale, then SetEntryData
 * fills it, and the colour setters come last. Each method that touches a part binds the parts
 * first, directly or through the method it calls.
 */
#include "challenges/RetaRankingEntryHandler.h"

#include "online/PlayFabSingleton.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/scene/SceneBinding.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

constexpr int kRankedPlaces = 10;

std::string OwnName() {
    const PlayFabSingleton* holder = PlayFabSingleton::instance;
    return holder != nullptr && holder->userDisplayName ? *holder->userDisplayName : std::string();
}

}  // namespace

void RetaRankingEntryHandler::BindParts() {
    // MyRect is bound first and doubles as the mark that binding was done.
    if (MyRect != nullptr) return;
    Bind(*this, MyRect, ".");
    Bind(*this, RankIcon, "./RankIcon");
    Bind(*this, RankBG, "./RankBG");
    Bind(*this, ScoreBG, "./ScoreBG");
    Bind(*this, RankTxt, "./RankTxt");
    Bind(*this, NameTxt, "./NameTxt");
    Bind(*this, ScoreTxt, "./ScoreTxt");
    Bind(*this, PerfectTxt, "./PerfectTxt");
    Bind(*this, TimeTxt, "./TimeTxt");
    Bind(*this, ConstancyTxt, "./ConstancyTxt");
}

void RetaRankingEntryHandler::Init() {
    BindParts();
}

// Counts from 0 downwards: rank 3 stands at -267.
void RetaRankingEntryHandler::SetEntryDefaultPos(int rank) {
    SetEntryPos(static_cast<float>(rank) * -kRowHeight);
}

void RetaRankingEntryHandler::SetEntryPos(float Ypos) {
    BindParts();
    MyRect->SetAnchoredPosition(Vector2{0.0f, Ypos});
}

// Shows the icon along with the place whatever the rank, so passing true suits the first row;
// SetEntryData decides the icon by rank.
void RetaRankingEntryHandler::SetRankBG(bool set) {
    BindParts();
    RankIcon->SetActive(set);
    RankBG->SetActive(set);
    RankTxt->gameObject().SetActive(set);
}

void RetaRankingEntryHandler::ResetEntry(int rank) {
    BindParts();
    // rank counts from 0 here: 9 gives the text "10" with "-" as the name, while 10 gives place
    // 11, which shows "-" and the player's own name.
    const int place = rank + 1;
    // Past the ten places is the player's own row.
    RankTxt->text = place > kRankedPlaces ? "-" : std::to_string(place);
    NameTxt->text = place > kRankedPlaces ? RichText::Escape(OwnName()) : "-";
    for (Text* value : {ScoreTxt, PerfectTxt, TimeTxt, ConstancyTxt}) value->text = "-";
    RankIcon->SetActive(place == 1);
    RankBG->SetActive(true);
    // White reaches the wins text whether or not the badge is on, so it clears every colour left
    // by an earlier filling.
    SetTxtColor(Color::White());
    SetScoreBgScale(1.0f);
    ScoreBG->SetActive(false);
    RankTxt->gameObject().SetActive(true);
}

void RetaRankingEntryHandler::SetEntryData(int rank, const std::string& name, int score, int perfect,
                                           const std::string& time, int constancy) {
    BindParts();
    // Here rank counts from 1, unlike in ResetEntry. Colours, badge scale and RankBG are not
    // touched.
    RankTxt->text = std::to_string(rank);
    NameTxt->text = RichText::Escape(name);
    ScoreTxt->text = std::to_string(score);
    PerfectTxt->text = std::to_string(perfect);
    TimeTxt->text = time;
    ConstancyTxt->text = std::to_string(constancy);
    RankIcon->SetActive(rank < 2);
    // SetTxtColor reads this state, so black has to be applied after the data, or the wins text
    // would be judged by the old badge.
    ScoreBG->SetActive(score > 0);
}

void RetaRankingEntryHandler::SetTxtColor(Color color) {
    BindParts();
    for (Text* t : {NameTxt, PerfectTxt, TimeTxt, ConstancyTxt}) t->color = color;
    // A wins value on its badge keeps the badge's colour.
    if (color == Color::White() || (color == Color::Black() && !ScoreBG->activeSelf())) ScoreTxt->color = color;
}

void RetaRankingEntryHandler::SetPerfectTextColor(Color color) {
    BindParts();
    PerfectTxt->color = color;
}

void RetaRankingEntryHandler::SetTimeTextColor(Color color) {
    BindParts();
    TimeTxt->color = color;
}

void RetaRankingEntryHandler::SetConstancyTextColor(Color color) {
    BindParts();
    ConstancyTxt->color = color;
}

void RetaRankingEntryHandler::SetScoreBgScale(float scale) {
    BindParts();
    ScoreBG->transform().SetLocalScale(Vector3{scale, scale, scale});
}

}  // namespace veredicto
