#pragma once
// The leaderboard and results screen: the boards opened from the tournament card and the deck
// sub-menu (a screen to their right, reached with the camera), the animated results of
// tournament, guardian and challenge games with their coins, a challenge's ranking, and the
// share picture of each. A results load that never arrived is told with
// "ConexionRankingFallaServidores".

#include <optional>
#include <string>
#include <vector>

#include "core/DeckTheme.h"
#include "core/GameSection.h"
#include "core/RadivoPorcentaje.h"
#include "online/PlayerScore.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Color.h"

namespace veredicto {

class CanvasGroup;
class Image;
class LeaderboardEntryHandler;
class ParticleSystem;
class RadivoBarHandler;
class SceneObject;
class Text;
class Reta;
class RetaResults1v1Handler;
struct PuntajeJugador;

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
    // A challenge's ranking opens from the challenge screens, whose canvases draw above the
    // board's; while it is up the board's canvas draws above them.
    static constexpr int kOverChallengeScreensOrder = 60;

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
    // The results titles name the deck beside its icon: the tournament's, or the guardian
    // deck's. The column headers stand over the rows and move with them.
    Text* ResultsTopBarThemeTxt = nullptr;
    Image* ResultsTopBarThemeIcon = nullptr;
    SceneObject* GuardianTopTitleGroup = nullptr;
    Image* GuardianTopTitleIcon = nullptr;
    Text* GuardianTopTitleTxt = nullptr;
    SceneObject* LeaderboardEntriesTopBarGroup = nullptr;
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
    // The guardian percentile bar (menu board 23 and the guardian results), the record flash
    // behind the score box, the coin counter bar and the particles of a new best.
    RadivoBarHandler* GuardianRadivoGroup = nullptr;
    CanvasGroup* GuardianRecordBaseFlash = nullptr;
    SceneObject* BottomScoreCoinIcon = nullptr;
    SceneObject* TopCoinBar = nullptr;
    SceneObject* BestScoreParticles = nullptr;
    SceneObject* ResultsScoreParticles = nullptr;
    ParticleSystem* ResultsCornerParticleL = nullptr;
    ParticleSystem* ResultsCornerParticleR = nullptr;
    ParticleSystem* ResultsCornerParticleTL = nullptr;
    ParticleSystem* ResultsCornerParticleTR = nullptr;
    ParticleSystem* ResultsCenterParticle = nullptr;
    // Sharing: the buttons, and what only the shared picture shows.
    SceneObject* SubmenuShareBtn = nullptr;
    SceneObject* ResultsShareBtn = nullptr;
    SceneObject* ShareableMomentGroup = nullptr;
    Text* ShareableTopTxt = nullptr;
    Text* ShareableBottomTxt = nullptr;
    Image* BottomShareImg = nullptr;
    // The challenge ranking's frame (modes 19 and 21), bound when the scene holds it.
    CanvasGroup* LeaderboardUIBGCanvas = nullptr;
    SceneObject* RetaSubmenuLeaderboardBGPanel = nullptr;
    SceneObject* RetaSubmenuLeaderboardTopRazGroup = nullptr;
    SceneObject* RetaSubmenuBottomShareTxt = nullptr;
    SceneObject* RetaSubmenuShareBtn = nullptr;
    SceneObject* RetaSubmenuStreakBtn = nullptr;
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
    // The back button and the back key on the board: a board opened from a menu slides out with
    // the camera and gives the back key back to the screen it was opened from.
    void OnBackBtnPressed();
    // A board opened from a menu stands a screen to the right of the menu and comes in with the
    // camera; the screen canvas stays with the camera, so the board moves against it each frame.
    void Update() override;
    static constexpr float kSlideDelaySecs = 0.1f;
    // The camera's slide in or out, -1 when none runs.
    int cameraTweenId = -1;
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
    void MarkReta1v1ResultReadyToShow();
    // The score of a one-against-one challenge did not reach the service.
    bool reta1v1ResultFailed = false;
    void CheckReta1v1ResultFailedToSendData();

    // --- Challenge boards (LeaderboardRetas.cpp) ---
    // Hides the screen at once, without animation (the general results' rematch).
    void FastHideLeaderboard();
    // A challenge's ranking stands over the challenge lists with its own back button: the
    // lists' one hides meanwhile, and comes back when the ranking goes (by any way).
    void CoverListsBackBtn(bool cover);
    // The general results' information share: the challenge's ranking as a picture; the
    // caller waits on the routine.
    RoutineHandle StartRetaRankingShare(const Reta* reta);
    static constexpr const char* kRetaTopTimer = "TickDownRetaTopTimer";
    // A challenge game's title by its right answers.
    struct RetaRating {
        const char* titleKey;
        Color iconColor;
        const char* iconSprite;  // the title's background
        RadivoPorcentaje band;
        Color barColor;  // behind the theme name
    };
    static RetaRating RatingFor(int aciertos);
    // A challenge's sorted scores as board rows, cut to ten.
    static std::vector<PlayerScore> ConvertRetaScoresToPlayerScores(const std::vector<PuntajeJugador>& scores);
    // The 1-based place of the first row carrying `alias`, or the rows plus one.
    static int PlaceOfAlias(const std::vector<PlayerScore>& rows, const std::string& alias);
    std::string cachedRetaId;  // the challenge shown in mode 21
    int64_t retaTimer = 0;
    bool retaResultStreakMode = false;
    bool reta1v1ResultsWaitingToShow = false;
    bool reta1v1ResultsShown = false;
    RetaResults1v1Handler* RetaResults1v1PanelHandler = nullptr;
    // Mode 19 (game results) and mode 21 (a challenge's ranking), after the common reset.
    void SetRetaResultsMode(int score, const Reta* reta);
    void SetRetaRankingMode(const Reta* reta, bool skipAnim);
    void OnActiveRetaScoresUpdated();
    void StartRetaTopTimer(int64_t secs);
    void TickDownRetaTopTimer();
    void OnStreakBtnPressed();
    // The end of the game-over animation of a challenge game: its board comes up.
    void ShowRetaLeaderboardForResults(int score);
    // The back button and key on a challenge board; false when the board is not one.
    bool OnRetaBackBtnPressed();
    void ShowReta1v1Panel();
    void CheckFor1v1PanelTransition();
    std::string retaSubmenuShareLine;  // the ranking's share line, shown only in the picture
    void OnActiveRetaScoresUpdated(const Reta* reta);
    // The one-against-one flags, all false after every opening.
    void willShowReta1v1ResultsReset();
    // The continue action's coins, without closing the results.
    void PayRetaCoins();
    bool retaStreakBtnWired = false;
    void RestoreAfterRanking();
    // --- Sharing a board as a picture ---
    static constexpr const char* kResultsParticlesCall = "PlayResultsParticles";
    static constexpr const char* kCornerParticlesCall = "PlayResultsCornerParticles";
    static constexpr Vector2 kTopCoinBarOut{300.0f, -193.5f};
    static constexpr float kTopCoinBarInX = -2.0f;
    static constexpr float kShareX = -185.0f;
    static constexpr const char* kBrontalTopTxtPrefix = "<voffset=1.8em><size=30>";
    // The share buttons: ignored under the input lock.
    void OnShareBtnPressed();
    // One frame in the share layout (buttons away, share texts in), the capture asked for, then
    // the normal layout back.
    Routine ShareLeaderboard();
    bool sharing = false;  // between the two steps
    // The overall-results screen's share of a challenge's ranking, never shown first.
    Routine ShareLeaderboardForRetaResultadosGenerales(const Reta* reta);
    // The top and bottom share texts of a tournament or guardian board, by mode and theme.
    struct ShareTexts {
        std::string topKey, bottomKey;
        bool brontal = false;  // the sponsor's picture and the raised, smaller top text
        bool decorations = true;
    };
    static ShareTexts ShareTextsFor(GameSection mode, DeckTheme tournamentTheme);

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
    void ShareLayoutIn();
    void ShareLayoutOut();
    void PlayParticles(bool corners);
    void SetBackPanel(bool set);
    void AnimGuardianBar();
    void StopLoading();
    // Where the screen stands beside the home screen (canvas units), followed against the
    // camera while it is shown; none: it stays where it was put.
    std::optional<float> followBaseX_;
    void FollowCamera();
    // The back-key section in front when a menu board opened.
    GameSection sectionBeforeBoard_ = GameSection::MainMenu;
    float defaultLoadingImgPos_ = 0.0f;
    // The back button's rest x, and where it waits off screen during the results sequence.
    float backRestX_ = 0.0f;
    std::optional<int> canvasOrder_;  // the board canvas's own drawing order, read at its first opening
    SceneObject* coveredListsBackBtn_ = nullptr;  // the lists' back button while the ranking hides it
    void SetCanvasOrderForMode(GameSection mode);
    static constexpr float kBackY = -108.0f;
    static constexpr float kBackOutX = -200.0f;
    static constexpr float kSkipOutX = -280.0f;  // the skip button is wider than the back button
    // The rows' texts, colours and the highlight for the filled data.
    void ShowRows(const std::string& alias, int aliasRow, int playerRank, int playerScore);
};

}  // namespace veredicto
