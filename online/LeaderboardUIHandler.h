#pragma once
// The leaderboard and results screen. This least form keeps the rows, place and band the
// tournament manager hands it, starts the results board's load after an accepted score, and
// tells a load that never arrived with "ConexionRankingFallaServidores".

#include <string>
#include <vector>

#include "core/DeckTheme.h"
#include "core/GameSection.h"
#include "core/RadivoPorcentaje.h"
#include "online/PlayerScore.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Color.h"

namespace veredicto {

class CanvasGroup;
class Image;
class LeaderboardEntryHandler;
class SceneObject;
class Text;
class Reta;

class LeaderboardUIHandler : public Component {
  public:
    static constexpr const char* kLoadFailedKey = "ConexionRankingFallaServidores";
    static constexpr size_t kRankedRows = 10;

    // The board's rows with the game just played in its place, by the board's own rule: the
    // game goes in where it beats a row, or at the end of a board with room, unless the player
    // already stands there with at least that score. A player's own lower entry moves up to
    // the new place (keeping its score: the row shows the new one).
    struct RowsWithGame {
        std::vector<PlayerScore> rows;  // at most ten once a game went in
        int insertedPlace = -1;         // 0-based place of the game, -1: not inserted
        int aliasRow = -1;              // the row carrying the alias, -1: none
    };
    static RowsWithGame InsertGameScore(const std::vector<PlayerScore>& board, const std::string& alias, int score);

    // The band of an inserted place among `participants`: never "not enough information" or
    // "no participation", fixed cut-offs above 2000 players.
    static RadivoPorcentaje BandForInsertedPlace(int place, int participants);

    // Where the band icon sits and what it says.
    enum class RadivoTrophy { Platinum, Gold, Silver, Bronze, None, Unchanged };
    struct RadivoLayout {
        bool iconShown = false;
        float iconX = 0.0f;  // the icon's y is kRadivoIconY
        const char* textKey = "";
        RadivoTrophy trophy = RadivoTrophy::Unchanged;
    };
    static constexpr float kRadivoIconY = 36.0f;
    static RadivoLayout RadivoLayoutFor(RadivoPorcentaje band);

    // Where the screen sits in the scene; a scene without it (online tests) keeps only the data.
    static constexpr const char* kScreenPath = "LeaderboardCanvas/Leaderboard";

    // Scene references (none without the screen).
    SceneObject* LeaderboardRect = nullptr;
    SceneObject* LeaderboardEntryPrefab = nullptr;
    CanvasGroup* MaskCanvasGroup = nullptr;
    SceneObject* LoadingIcon = nullptr;
    Image* LeaderboardUIBG = nullptr;
    Text* LeaderboardTopBarThemeTxt = nullptr;
    SceneObject* LeaderboardEntriesParent = nullptr;
    SceneObject* LeaderboardBottomLine = nullptr;
    SceneObject* LeaderboardPlayerPosBG = nullptr;
    SceneObject* BestScoreGroup = nullptr;
    Image* BestScoreGroupBg = nullptr;
    Text* BestScoreValueTxt = nullptr;
    SceneObject* BestScoreTop10Banner = nullptr;
    SceneObject* RadivoGroup = nullptr;
    SceneObject* RadivoIcon = nullptr;
    Image* RadivoIconTrophy = nullptr;
    Text* RadivoTxt = nullptr;
    // The results layout: the game's score box, the coins won, the title and the buttons.
    SceneObject* ResultsTopTitleGroup = nullptr;
    SceneObject* ResultsScoreGroup = nullptr;
    Image* ResultsScoreGroupBg = nullptr;
    Text* ResultsScoreValueTxt = nullptr;
    SceneObject* ResultsScoreTop10Banner = nullptr;
    SceneObject* CoinsGroup = nullptr;
    Text* BottomScoreTxt = nullptr;
    SceneObject* AdBtnRect = nullptr;
    SceneObject* ContinueBtn = nullptr;
    SceneObject* BackBtnRect = nullptr;
    SceneObject* SkipBtnRect = nullptr;
    SceneObject* curTopTitleGroup = nullptr;
    // The eleven rows: 0-9 ranked, 10 the player's own.
    std::vector<LeaderboardEntryHandler*> LeaderboardEntries;

    GameSection curMode = GameSection::LeaderboardResults;
    DeckTheme curTheme = DeckTheme::None;
    bool initialised = false;
    bool ranksReceived = false;
    std::vector<PlayerScore> rows;
    int playerRank = -1;
    int playerScore = -1;
    RadivoPorcentaje radivo = RadivoPorcentaje::NotEnoughInfo;
    // The message popup's text key, "" while none is shown.
    std::string shownMessageKey;
    // Set when the rows are filled.
    int tmpBestGameScore = -1;
    bool playerOnTop10 = false;
    bool leaderboardDataSet = false;

    // Makes the rows once (called by the tournament manager at its creation).
    void Init();
    // After a game: the results modes get the screen ready for the score; it is shown later.
    int gameScore = -1;
    bool willShow1v1Results = false;
    void SetLeaderboardForMode(GameSection mode, int score, const Reta* reta, bool skipAnim);
    void CheckIfCurRetaWillShow1v1Results();
    // The back button and the back key on the board: a board opened from a menu closes and
    // gives the back key back to the screen it was opened from.
    void OnBackBtnPressed();
    static constexpr float kLoadingBob = 30.0f;
    static constexpr float kLoadingBobSecs = 0.5f;
    static constexpr float kRevealSecs = 0.15f;
    static constexpr float kBestScoreTop10Y = -430.0f;
    static constexpr float kBestScoreY = -541.0f;
    static constexpr Color kTournamentBoardBg = Color::FromBytes(126, 155, 247);
    static constexpr Color kGuardianBoardBg = Color::FromBytes(253, 98, 195);
    int LoadingAnimId = -1;
    // Made ready, hidden, at game over, before the score is sent.
    void PrepareForResults(GameSection mode, DeckTheme theme);
    void LoadLeaderboardAfterHighscoreSent();
    // Fills the rows from a load (best first, at most ten), the game just played put in place.
    void SetLeaderboardRanks(const std::vector<PlayerScore>& playerScores, int playerRank, int playerScore,
                             RadivoPorcentaje radivo);
    // The band of the place the game just played went to, by this board's participants.
    RadivoPorcentaje RecalcRadivoPorcentajeForNewPlayerRank(int rank) const;
    void SetRadivoLayout(RadivoPorcentaje band);
    // The mascot's game-over animation has ended: without rows the load failed.
    void OnGameOverAnimEnded();

    // The results sequence after a tournament or guardian game: the score against the best,
    // the band, then the rows slide in and the buttons come up. Skippable until the rows move.
    void ShowLeaderboardForResults(int score);
    void OnSkipBtnPressed();
    // The load-failure message's button: only the buttons come up, over hidden rows.
    void OnLoadFailedMessageClosed() { AnimResultsButtons(true); }
    // The double-coins video button, and the video's answer.
    void OnResultsAdBtnPressed();
    void OnResultsAdRewarded(bool granted);
    bool canSkipResultsAnim = false;
    bool resultsAnimNewScore = false;
    int Results01AnimId = -1;
    int Results02AnimId = -1;
    int Results03AnimId = -1;
    int Results04AnimId = -1;
    int Results05AnimId = -1;
    static constexpr float kBoxScale = 1.18f;
    static constexpr float kTopBoxY = -83.0f;
    static constexpr float kGameBoxY = -406.0f;
    static constexpr float kFinalBoxTop10Y = -430.0f;
    static constexpr float kFinalBoxY = -550.0f;
    static constexpr float kCoinsY = -717.0f;
    static constexpr float kFinalCoinsY = -774.0f;
    static constexpr float kButtonsY = -1059.0f;
    static constexpr float kContinueX = 265.0f;
    static constexpr float kResultsCoverSecs = 0.4f;  // game play's cover is full by then
    static constexpr float kButtonsStartY = -1350.0f;
    static constexpr float kRowsStartY = 1700.0f;
    static constexpr float kTitleY = 340.0f;
    // A one-against-one challenge closed with this player's score: its result can be shown.
    bool reta1v1ResultReady = false;
    void MarkReta1v1ResultReadyToShow() { reta1v1ResultReady = true; }
    // The score of a one-against-one challenge did not reach the service.
    bool reta1v1ResultFailed = false;
    void CheckReta1v1ResultFailedToSendData() { reta1v1ResultFailed = true; }

    // --- Challenge boards (LeaderboardRetas.cpp) ---
    // Hides the screen at once, without animation (the general results' rematch).
    void FastHideLeaderboard();
    // The general results' information share: the challenge's ranking as a picture; the
    // caller waits on the routine.
    RoutineHandle StartRetaRankingShare(const Reta* reta);

    // The scene holds the results views (the score, coins and buttons of a finished game).
    bool HasResultsLayout() const { return ResultsScoreGroup != nullptr; }

  private:
    void PrepareResultsLayout(GameSection mode);
    void AnimNewScore();
    void AnimGuardianRecordBg();
    void AnimPreviousScore(float delay);
    void AnimShowRadivo();
    void AnimResultsFinalLayout();
    void AnimResultsButtons(bool noDataMode);
    void SkipAndSetFinalLayout();
    void ContinueFromResults();
    SceneObject* ShownScoreBox() const { return resultsAnimNewScore ? ResultsScoreGroup : BestScoreGroup; }
    SceneObject* ShownScoreBanner() const {
        return resultsAnimNewScore ? ResultsScoreTop10Banner : BestScoreTop10Banner;
    }
    void OpenMenuBoard(GameSection mode);
    void StopLoading();
    // The back-key section in front when a menu board opened.
    GameSection sectionBeforeBoard_ = GameSection::MainMenu;
    float defaultLoadingImgPos_ = 0.0f;
    // The back button's rest x, and where it waits off screen during the results sequence.
    float backRestX_ = 0.0f;
    static constexpr float kBackY = -108.0f;
    static constexpr float kBackOutX = -200.0f;
    // The rows' texts, colours and the highlight for the filled data.
    void ShowRows(const std::string& alias, int aliasRow, int playerRank, int playerScore);
};

}  // namespace veredicto
