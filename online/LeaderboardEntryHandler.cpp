/*
 * Fills one row of a leaderboard. Init places the row and sets its neutral look, SetPlayerScore
 * writes a player into it, and ClearEntry empties it again. The methods that change the row bind
 * its parts first, so none of them depends on an earlier call for that.
 */
#include "online/LeaderboardEntryHandler.h"

#include "core/SpriteRefs.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/scene/SceneBinding.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace veredicto {

void LeaderboardEntryHandler::BindParts() {
    // EntryRect doubles as the mark that binding was done, so later calls return at once.
    if (EntryRect != nullptr) return;
    Bind(*this, EntryRect, ".");
    Bind(*this, RankingBG, "./RankingBG");
    Bind(*this, CrownIcon, "./CrownIcon");
    Bind(*this, ScoreBG, "./ScoreBG");
    Bind(*this, RankingTxt, "./RankingTxt");
    Bind(*this, PlayerNameTxt, "./PlayerNameTxt");
    Bind(*this, PlayerScoreTxt, "./PlayerScoreTxt");
}

void LeaderboardEntryHandler::Init(int pos) {
    BindParts();
    PlayerNameTxt->text = "-";
    PlayerScoreTxt->text = "-";
    // Rows below kOwnRow are stacked downwards: pos 0 sits at basePos and pos 3 three
    // verticalSpace steps lower. From kOwnRow on, the row goes to the fixed BottomPos.
    EntryRect->SetAnchoredPosition(Vector2{0.0f, pos < kOwnRow ? basePos - verticalSpace * static_cast<float>(pos) : BottomPos});
    // pos counts from 0, so pos 0 shows "1". SetPlayerScore prints its rank unchanged, so that one
    // must already count from 1.
    RankingTxt->text = std::to_string(pos + 1);
    RankingTxt->color = Color::White();
    SetEntryTxtColor(pos < kOwnRow ? Color::White() : Color::Black());
    if (SpriteRefs::Instance != nullptr) RankingBG->sprite = SpriteRefs::Instance->LeaderboardGenericRankBG;
}

void LeaderboardEntryHandler::SetPlayerScore(int rank, const std::string& playerName, int playerScore) {
    BindParts();
    curRank = rank;
    curScore = playerScore;
    // Only negative values become a dash; a score of 0 is shown as "0".
    RankingTxt->text = rank < 0 ? "-" : std::to_string(rank);
    // Aliases are other players' text: shown as they are, never as markup.
    PlayerNameTxt->text = RichText::Escape(playerName);
    PlayerScoreTxt->text = playerScore < 0 ? "-" : std::to_string(playerScore);
    RankingBG->SetEnabled(true);
}

void LeaderboardEntryHandler::ClearEntry() {
    BindParts();
    RankingTxt->text.clear();
    PlayerNameTxt->text = "-";
    PlayerScoreTxt->text = "-";
    curRank = curScore = -1;
    SetEntryTxtColor(Color::White());
}

void LeaderboardEntryHandler::SetEntryTxtColor(Color c) {
    BindParts();
    PlayerNameTxt->color = c;
    PlayerScoreTxt->color = c;
}

void LeaderboardEntryHandler::CheckExtraUIForTotalVictories(bool set) {
    BindParts();
    CrownIcon->SetActive(set);
    ScoreBG->SetActive(set);
}

// Being const, this cannot bind the parts, so it returns 0 for a row not yet bound.
float LeaderboardEntryHandler::PosY() const { return EntryRect != nullptr ? EntryRect->anchoredPosition().y : 0.0f; }

}  // namespace veredicto
