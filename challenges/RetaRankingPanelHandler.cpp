/*
 * Turns ranking data into the visible page. Init makes eleven rows from a template once;
 * SetDataForReta then resets them all, fills the first ten, places them, and either marks the
 * player's row among them or shows the separate own row. It remembers the player's rank, which the
 * share routine uses to choose its layout. Sharing rearranges the same live objects, waits for the
 * picture and puts them back.
 */
#include "challenges/RetaRankingPanelHandler.h"

#include <algorithm>
#include <climits>

#include "challenges/RetaRankingData.h"
#include "challenges/RetaRankingEntryHandler.h"
#include "challenges/RetaResultadosGeneralesUIHandler.h"
#include "core/GlobalVars.h"
#include "core/LangDataManager.h"
#include "engagement/ShareableMomentManager.h"
#include "online/PlayFabSingleton.h"
#include "platform/engine/RoutineWaits.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/scene/SceneBinding.h"
#include "platform/services/Log.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

// The share picture's layout, and where everything goes back afterwards.
constexpr float kShareMyRectY = -334.5f;
constexpr float kShareNameBarY = 508.0f;
constexpr float kShareIconsLeaderY = 329.0f;
constexpr float kShareIconsY = 362.0f;
constexpr float kShareEntriesLeaderY = 223.0f;
constexpr float kShareEntriesY = 258.0f;
// The three positions below are what the share routine restores. They are fixed values, so moving
// these parts in the scene means changing them here too.
constexpr float kNameBarY = 562.0f;
constexpr float kIconsY = 310.9f;
constexpr float kEntriesY = 204.0f;

void SetY(Transform* rect, float y) {
    // Does nothing without a rect, and keeps the x position.
    if (rect == nullptr) return;
    rect->SetAnchoredPosition(Vector2{rect->anchoredPosition().x, y});
}

std::string OwnName() {
    const PlayFabSingleton* holder = PlayFabSingleton::instance;
    return holder != nullptr && holder->userDisplayName ? *holder->userDisplayName : std::string();
}

std::string ClockOrDash(int32_t millis) {
    return millis == INT32_MAX ? "-" : GlobalVars::MilliSecsToClockFormat(millis);
}

}  // namespace

float RetaRankingPanelHandler::RowY(int k, bool playerFirst) {
    // With the player first, rows 0, 1 and 2 stand at -28, -145 and -234; otherwise at 0, -89 and
    // -178.
    if (!playerFirst) return static_cast<float>(k) * -RetaRankingEntryHandler::kRowHeight;
    if (k == 0) return kFirstRowY;
    return static_cast<float>(k) * -RetaRankingEntryHandler::kRowHeight + kBelowLeaderShift;
}

void RetaRankingPanelHandler::Init() {
    // A second run would add another eleven rows under the parent, so the bound MyRect ends it.
    if (MyRect != nullptr) return;
    Bind(*this, MyRect, ".");
    Bind(*this, RankingEntryPrefab, "./Entries/EntryTemplate");
    Bind(*this, EntriesParent, "./Entries");
    Bind(*this, BGRect, "./BG");
    Bind(*this, RetaNameTxt, "./NameBar/Name");
    Bind(*this, BottomTxt, "./BottomTxt");
    Bind(*this, BottomLine, "./Entries/BottomLine");
    Bind(*this, PlayerBarParent, "./Entries/PlayerBar");
    Bind(*this, PlayerBarImgWhite, "./Entries/PlayerBar/White");
    Bind(*this, PlayerBarImgGold, "./Entries/PlayerBar/Gold");
    Bind(*this, ShareGroup, "./ShareGroup");
    Bind(*this, TopBar, "./TopBar");
    Bind(*this, SubtitleBar, "./SubtitleBar");
    Bind(*this, RetaNameBar, "./NameBar");
    Bind(*this, TopIconsGroup, "./TopIcons");
    Bind(*this, ShareBottomTxt, "./ShareGroup/BottomTxt");
    defaultEntriesY_ = EntriesParent->anchoredPosition().y;
    Entries.clear();
    // The template itself stays hidden; each copy is switched on by its own call below.
    RankingEntryPrefab->SetActive(false);
    for (int i = 0; i < kRows; ++i) {
        SceneObject* row = scene().Instantiate(*RankingEntryPrefab, &EntriesParent->gameObject());
        row->SetName("Entry" + std::to_string(i));
        row->SetActive(true);
        auto* entry = row->GetComponent<RetaRankingEntryHandler>();
        // The rows are then reset by index, so the last one, 10, gets the player's own name.
        entry->Init();
        entry->SetEntryDefaultPos(i);
        Entries.push_back(entry);
    }
    ShareGroup->SetActive(false);
    ResetAllEntries();
}

void RetaRankingPanelHandler::ResetAllEntries() {
    for (size_t i = 0; i < Entries.size(); ++i) Entries[i]->ResetEntry(static_cast<int>(i));
}

void RetaRankingPanelHandler::PutPlayerBarOn(const RetaRankingEntryHandler& row) {
    // The bar and the rows have the same parent, so the row's y can be used as it is. It is read
    // once, so the row must already be in its final place.
    PlayerBarParent->SetAnchoredPosition(Vector2{0.0f, row.MyRect->anchoredPosition().y});
}

void RetaRankingPanelHandler::SetDataForReta(const std::string& retaName, bool is1v1,
                                             const RetaRankingData& data) {
    Init();
    RetaNameTxt->text = retaName;
    RetaRankingEntryHandler& own = *Entries[kOwnRow];
    // Without scores the page shows dashes, and the player's row stands apart at the bottom on the
    // white bar, in black. A one-against-one challenge keeps only the first two places.
    if (!data.HasScores) {
        ResetAllEntries();
        for (int k = 0; k < kRows; ++k) Entries[static_cast<size_t>(k)]->SetEntryPos(k == kOwnRow ? kOwnRowY : RowY(k, false));
        own.SetTxtColor(Color::Black());
        own.gameObject().SetActive(true);
        PutPlayerBarOn(own);
        PlayerBarImgWhite->SetActive(true);
        PlayerBarImgGold->SetActive(false);
        BottomLine->SetActive(true);
        for (int k = 2; k < kOwnRow; ++k) Entries[static_cast<size_t>(k)]->gameObject().SetActive(!is1v1);
        return;
    }
    // An index of -1 becomes rank 0, which means the player has no row in the data.
    const int rank = data.PlayerIndex + 1;
    curPlayerRank = rank;
    // Never more than the ten places: 14 players give 10, and with 4 players the rows from index 4
    // on keep their dashes.
    const int n = std::min(static_cast<int>(data.Data.size()), kOwnRow);
    Log::Info("Player Rank: " + std::to_string(rank) + ", Total Players: " + std::to_string(n));
    BottomTxt->text = rank == 1 ? LangDataManager::GetLangTxt("RetasRankingGanastePrimero")
                                : LangDataManager::GetLangTxt("RetasRankingNoRendirse");
    // The background is taller when the own row is shown below the ten places.
    BGRect->SetSizeDelta(rank >= 1 && rank <= kOwnRow ? kBGRanked : kBGOwnRow);

    // Needed before filling, since colours, badge scale and dashes from the previous challenge
    // would otherwise stay on the rows.
    ResetAllEntries();
    for (int i = 0; i < n; ++i) {
        const RetaRankingDataEntry& row = data.Data[static_cast<size_t>(i)];
        RetaRankingEntryHandler& entry = *Entries[static_cast<size_t>(i)];
        entry.SetEntryData(i + 1, row.PlayerName, row.GamesWon, row.PerfectScores, ClockOrDash(row.ShortestTime),
                           row.GamesPlayed);
        entry.gameObject().SetActive(true);
    }

    const bool playerFirst = rank == 1;
    // All ten are placed again on each call, because the spacing depends on whether the player
    // leads this challenge.
    for (int k = 0; k < kOwnRow; ++k) Entries[static_cast<size_t>(k)]->SetEntryPos(RowY(k, playerFirst));
    if (playerFirst) {
        // The leading player's row loses its icon and place number and gets a badge enlarged to
        // 1.15; ResetEntry brings the scale back to 1 next time.
        Entries[0]->SetRankBG(false);
        Entries[0]->SetScoreBgScale(kLeaderBadgeScale);
    } else {
        Entries[0]->SetRankBG(true);
    }

    if (rank < 1 || rank > kOwnRow) {
        // An unranked player (rank 0) keeps the reset own row: "-", the player's name, dashes.
        if (rank > kOwnRow)
            own.SetEntryData(rank, OwnName(), data.GetPlayerTopScore(), data.GetPlayerPerfectGamesScore(),
                             ClockOrDash(data.GetPlayerSpeedScore() > 0 ? data.GetPlayerSpeedScore() : INT32_MAX),
                             data.GetPlayerGamesScore());
        // After SetEntryData, as the wins text turns black only when its badge is hidden.
        own.SetTxtColor(Color::Black());
        own.SetEntryPos(kOwnRowY);
        own.gameObject().SetActive(true);
        PutPlayerBarOn(own);
        BottomLine->SetActive(true);
    } else {
        // Ranks count from 1 and rows from 0: rank 4 is Entries[3]. A player in first place keeps
        // the white text of the reset on the gold bar; on the white bar the text turns black.
        RetaRankingEntryHandler& mine = *Entries[static_cast<size_t>(rank - 1)];
        if (rank > 1) mine.SetTxtColor(Color::Black());
        PutPlayerBarOn(mine);
        own.gameObject().SetActive(false);
        BottomLine->SetActive(false);
    }
    PlayerBarImgGold->SetActive(rank == 1);
    PlayerBarImgWhite->SetActive(rank != 1);

    // A leader among the ten, other than the player, has the column's best value painted.
    auto leader = [&](int index) -> RetaRankingEntryHandler* {
        // The player's own row is skipped so it keeps its text colour on the bar. n is tested as
        // well, since a row from n on holds no player.
        if (index < 0 || index >= kOwnRow || index >= n || index == data.PlayerIndex) return nullptr;
        return Entries[static_cast<size_t>(index)];
    };
    // Painted after SetTxtColor and ResetEntry, both of which recolour these columns. One row can
    // get yellow in several columns if it leads several highlights.
    if (auto* e = leader(data.TopPerfectGamesIndex)) e->SetPerfectTextColor(YellowTxtColor);
    if (auto* e = leader(data.TopShortestGameIndex)) e->SetTimeTextColor(YellowTxtColor);
    if (auto* e = leader(data.TopMostGamesIndex)) e->SetConstancyTextColor(YellowTxtColor);

    // A group challenge always shows ten places, with dashes where nobody ranks.
    for (int k = 2; k < kOwnRow; ++k) Entries[static_cast<size_t>(k)]->gameObject().SetActive(!is1v1);
    ShareBottomTxt->text = LangDataManager::GetLangTxt("RetasVictoriasPanelShare") + " " + std::to_string(rank) + "!";
}

void RetaRankingPanelHandler::OnShareButtonPressed() {
    // sharing stays true from the start of the routine until the layout is back, so a press in
    // between cannot rearrange the page a second time.
    if (GlobalVars::OnAnimLock || sharing) return;
    StartRoutine(ShareRankingGeneral());
}

// Changes the page itself for the picture, so each part hidden or moved before the wait has its
// counterpart after it; a new change needs both.
Routine RetaRankingPanelHandler::ShareRankingGeneral() {
    sharing = true;
    const bool leader = curPlayerRank < 2;
    TopBar->SetActive(false);
    SubtitleBar->SetActive(false);
    BGRect->gameObject().SetActive(false);
    ShareGroup->SetActive(true);
    SetY(MyRect, kShareMyRectY);
    SetY(RetaNameBar, kShareNameBarY);
    SetY(TopIconsGroup, leader ? kShareIconsLeaderY : kShareIconsY);
    // The results screen is optional; without it the page is shared with no buttons to hide.
    if (resultadosGenerales != nullptr) resultadosGenerales->ShowUIBtns(false);
    SetY(EntriesParent, leader ? kShareEntriesLeaderY : kShareEntriesY);

    if (ShareableMomentManager::Instance != nullptr) {
        // The layout must hold until the share routine ends, or the picture could catch the normal
        // page. Without a manager, one frame passes and everything is put back.
        WaitForRoutine shared{ShareableMomentManager::Instance->StartRetaRankingGeneralShareMoment()};
        co_await shared;
    } else {
        WaitForNextFrame frame;
        co_await frame;
    }

    TopBar->SetActive(true);
    SubtitleBar->SetActive(true);
    BGRect->gameObject().SetActive(true);
    ShareGroup->SetActive(false);
    MyRect->SetAnchoredPosition(Vector2{0.0f, 0.0f});
    SetY(RetaNameBar, kNameBarY);
    SetY(TopIconsGroup, kIconsY);
    if (resultadosGenerales != nullptr) resultadosGenerales->ShowUIBtns(true);
    SetY(EntriesParent, kEntriesY);
    // Last, so a new share starts only from the restored layout.
    sharing = false;
}

}  // namespace veredicto
