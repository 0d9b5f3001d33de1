/*
 * Runs the leaderboard screen, opened from a menu, after a game or for a challenge, by rearranging
 * one shared set of scene objects for the mode held in curMode. Init must have bound those objects
 * before a board can be drawn. SetLeaderboardForMode then resets whatever the last mode left
 * behind, lays out the new one, and asks TournamentManager for the menu boards' ranks. The ranks
 * come in through SetLeaderboardRanks, which merges the game just played into the board, works out
 * the player's band and lets ShowRows draw the result. A menu board sits one screen to the right
 * of the menu, so it follows the camera while it slides in and out under GlobalVars::OnAnimLock.
 */
#include "online/LeaderboardUIHandler.h"

#include <algorithm>

#include "challenges/RetasManager.h"
#include "core/AudioManager.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "core/ScreenManager.h"
#include "core/SpriteRefs.h"
#include "gameplay/RadivoBarHandler.h"
#include "home/AndroidBackBtnManager.h"
#include "home/CameraSlide.h"
#include "online/LeaderboardEntryHandler.h"
#include "online/PlayFabLeaderboardManager.h"
#include "online/PlayFabSingleton.h"
#include "online/TournamentManager.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/engine/TweenBuilder.h"
#include "platform/scene/SceneBinding.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

// A reference the scene may leave out (the challenge frame until the challenge boards are in).
template <class T>
void BindIfThere(const Component& owner, T*& field, const std::string& path) {
    // The field keeps its old value when the path does not resolve, so code using a field bound
    // this way has to test it for null first.
    if (SceneObject* object = SceneBinding::Resolve(owner.gameObject(), path)) field = SceneBinding::Element<T>(*object);
}

// Accepts null so that optional references can share a list with the required ones.
void Hide(SceneObject* object) {
    if (object != nullptr) object->SetActive(false);
}

}  // namespace

// Binds the scene once. A second call stops at the filled LeaderboardEntries, which keeps the
// buttons from being subscribed twice and the rows from being created twice. Without the screen in
// the scene it binds nothing, yet initialised is already true, so that flag does not prove the
// fields are set; the other methods test LeaderboardRect for that.
void LeaderboardUIHandler::Init() {
    initialised = true;
    if (!LeaderboardEntries.empty() || SceneBinding::Resolve(gameObject(), kScreenPath) == nullptr) return;
    const std::string at = std::string(kScreenPath) + "/";
    Bind(*this, LeaderboardRect, kScreenPath);
    Bind(*this, LeaderboardUIBG, kScreenPath);
    Bind(*this, LeaderboardTopBarThemeTxt, at + "Body/TopBar/ThemeTxt");
    Bind(*this, MaskCanvasGroup, at + "Body");
    Bind(*this, LoadingIcon, at + "LoadingIcon");
    Bind(*this, LeaderboardEntriesParent, at + "Body/Entries");
    Bind(*this, LeaderboardEntryPrefab, at + "Body/Entries/EntryTemplate");
    Bind(*this, LeaderboardBottomLine, at + "Body/Entries/BottomLine");
    Bind(*this, LeaderboardPlayerPosBG, at + "Body/Entries/PlayerPosBG");
    Bind(*this, BestScoreGroup, at + "Body/BestScore");
    Bind(*this, BestScoreGroupBg, at + "Body/BestScore");
    Bind(*this, BestScoreValueTxt, at + "Body/BestScore/ValueTxt");
    Bind(*this, BestScoreTop10Banner, at + "Body/BestScore/Top10Banner");
    Bind(*this, RadivoGroup, at + "Body/Radivo");
    Bind(*this, RadivoIcon, at + "Body/Radivo/Icon");
    Bind(*this, RadivoIconTrophy, at + "Body/Radivo/Icon/Trophy");
    Bind(*this, RadivoTxt, at + "Body/Radivo/Txt");
    // The same path is bound twice, here as a Button for its click and below as BackBtnRect for
    // moving and hiding it. The skip, video and continue buttons follow the same pattern.
    Button* back = nullptr;
    Bind(*this, back, at + "BackBtn");
    back->onClick.Subscribe([this] { OnBackBtnPressed(); });
    Bind(*this, BackBtnRect, at + "BackBtn");
    Bind(*this, ResultsTopTitleGroup, at + "Body/ResultsTitle");
    Bind(*this, ResultsTopBarThemeTxt, at + "Body/ResultsTitle/Txt");
    Bind(*this, ResultsTopBarThemeIcon, at + "Body/ResultsTitle/Icon");
    Bind(*this, GuardianTopTitleGroup, at + "Body/GuardianTitle");
    Bind(*this, GuardianTopTitleIcon, at + "Body/GuardianTitle/Icon");
    Bind(*this, GuardianTopTitleTxt, at + "Body/GuardianTitle/Txt");
    Bind(*this, LeaderboardEntriesTopBarGroup, at + "Body/Entries/TopBar");
    Bind(*this, ResultsScoreGroup, at + "Body/ResultsScore");
    Bind(*this, ResultsScoreGroupBg, at + "Body/ResultsScore");
    Bind(*this, ResultsScoreValueTxt, at + "Body/ResultsScore/ValueTxt");
    Bind(*this, ResultsScoreTop10Banner, at + "Body/ResultsScore/Top10Banner");
    Bind(*this, CoinsGroup, at + "Body/Coins");
    Bind(*this, BottomScoreTxt, at + "Body/Coins/Txt");
    Bind(*this, AdBtnRect, at + "Body/Coins/AdBtn");
    Bind(*this, ContinueBtn, at + "Body/ContinueBtn");
    Bind(*this, SkipBtnRect, at + "SkipBtn");
    Button* skip = nullptr;
    Bind(*this, skip, at + "SkipBtn");
    skip->onClick.Subscribe([this] { OnSkipBtnPressed(); });
    Button* video = nullptr;
    Bind(*this, video, at + "Body/Coins/AdBtn");
    video->onClick.Subscribe([this] { OnResultsAdBtnPressed(); });
    Button* next = nullptr;
    Bind(*this, next, at + "Body/ContinueBtn");
    // Continue shares the back handler, which on a results board goes on to ContinueFromResults.
    next->onClick.Subscribe([this] { OnBackBtnPressed(); });
    Bind(*this, GuardianRadivoGroup, at + "Body/GuardianRadivo");
    Bind(*this, GuardianRecordBaseFlash, at + "Body/RecordFlash");
    Bind(*this, BottomScoreCoinIcon, at + "Body/Coins/Icon");
    Bind(*this, TopCoinBar, at + "TopCoinBar");
    Bind(*this, BestScoreParticles, at + "Body/BestScore/Particles");
    Bind(*this, ResultsScoreParticles, at + "Body/ResultsScore/Particles");
    Bind(*this, ResultsCornerParticleL, at + "ResultsCornerParticleL");
    Bind(*this, ResultsCornerParticleR, at + "ResultsCornerParticleR");
    Bind(*this, ResultsCornerParticleTL, at + "ResultsCornerParticleTL");
    Bind(*this, ResultsCornerParticleTR, at + "ResultsCornerParticleTR");
    Bind(*this, ResultsCenterParticle, at + "Body/ResultsCenterParticle");
    Bind(*this, SubmenuShareBtn, at + "Body/SubmenuShareBtn");
    Bind(*this, ResultsShareBtn, at + "Body/ResultsShareBtn");
    Bind(*this, ShareableMomentGroup, at + "Body/ShareableMoment");
    Bind(*this, ShareableTopTxt, at + "Body/ShareableMoment/TopTxt");
    Bind(*this, ShareableBottomTxt, at + "Body/ShareableMoment/BottomTxt");
    Bind(*this, BottomShareImg, at + "Body/ShareableMoment/BottomShareImg");
    for (SceneObject* button : {SubmenuShareBtn, ResultsShareBtn})
        button->GetComponent<Button>()->onClick.Subscribe([this] { OnShareBtnPressed(); });
    // The challenge ranking's frame comes with the challenge boards.
    BindIfThere(*this, LeaderboardUIBGCanvas, at + "BGCanvas");
    BindIfThere(*this, RetaSubmenuLeaderboardBGPanel, at + "Body/RetaSubmenuLeaderboard/BGPanel");
    BindIfThere(*this, RetaSubmenuLeaderboardTopRazGroup, at + "Body/RetaSubmenuLeaderboard/TopRazGroup");
    BindIfThere(*this, RetaSubmenuBottomShareTxt, at + "Body/RetaSubmenuLeaderboard/BottomShareTxt");
    BindIfThere(*this, RetaSubmenuShareBtn, at + "Body/RetaSubmenuLeaderboard/ShareBtn");
    BindIfThere(*this, RetaSubmenuStreakBtn, at + "Body/RetaSubmenuLeaderboard/StreakBtn");
    if (RetaSubmenuShareBtn != nullptr)
        if (Button* button = RetaSubmenuShareBtn->GetComponent<Button>())
            button->onClick.Subscribe([this] { OnShareBtnPressed(); });
    // Both rest positions are read from the scene before any code here moves the objects.
    // SetLeaderboardForMode puts the back button back at this x, and StopLoading returns the icon
    // to this height.
    backRestX_ = BackBtnRect->transform().anchoredPosition().x;
    defaultLoadingImgPos_ = LoadingIcon->transform().anchoredPosition().y;
    // Runs up to and including kOwnRow: the ranked rows first, then one extra row for a player
    // outside them. ShowRows expects exactly kRankedRows + 1 entries and draws nothing otherwise,
    // so the two constants have to stay in step.
    for (int pos = 0; pos <= LeaderboardEntryHandler::kOwnRow; ++pos) {
        SceneObject* row = scene().Instantiate(*LeaderboardEntryPrefab, LeaderboardEntriesParent);
        row->SetName("Entry" + std::to_string(pos));
        row->SetActive(true);
        auto* entry = row->GetComponent<LeaderboardEntryHandler>();
        entry->Init(pos);
        LeaderboardEntries.push_back(entry);
    }
}

// Forgets the previous board's result. With ranksReceived back to false, OnGameOverAnimEnded can
// tell whether this board's ranks have arrived. gameScore is not touched here;
// SetLeaderboardForMode sets it itself.
void LeaderboardUIHandler::PrepareForResults(GameSection mode, DeckTheme theme) {
    curMode = mode;
    curTheme = theme;
    ranksReceived = false;
    rows.clear();
    shownMessageKey.clear();
}

// Raises the whole canvas for the challenge ranking, which has to lie over the challenge screens,
// and returns it to the scene's own order for every other mode. The max keeps a scene order that
// is already higher.
void LeaderboardUIHandler::SetCanvasOrderForMode(GameSection mode) {
    SceneObject* root = LeaderboardRect != nullptr ? LeaderboardRect->parent() : nullptr;
    Canvas* canvas = root != nullptr ? root->GetComponent<Canvas>() : nullptr;
    if (canvas == nullptr) return;
    // Saved on the first call only. Saving again after the ranking had raised the canvas would
    // make the raised order the new normal.
    if (!canvasOrder_) canvasOrder_ = canvas->sortingOrder;
    canvas->sortingOrder = mode == GameSection::RetaLeaderboardSubmenu ? std::max(*canvasOrder_, kOverChallengeScreensOrder)
                                                                       : *canvasOrder_;
}

// Opens the screen in a mode. The order is reset, then layout, then data: the layout steps switch
// on objects that the reset has just hidden, such as SubmenuShareBtn. A negative score means there
// is no game to merge, as when a ranking is opened only to be shared. reta is used by the two
// challenge modes alone.
void LeaderboardUIHandler::SetLeaderboardForMode(GameSection mode, int score, const Reta* reta, bool skipAnim) {
    gameScore = score;
    const DeckTheme theme = HomeManager::Instance != nullptr ? HomeManager::Instance->curThemeSelected : DeckTheme::None;
    PrepareForResults(mode, theme);
    SetCanvasOrderForMode(mode);
    willShow1v1Results = false;
    leaderboardDataSet = false;
    if (LeaderboardRect != nullptr) {
        // Until a layout sets a new base, FollowCamera does nothing, so the previous opening's
        // position cannot carry over to this one.
        followBaseX_.reset();
        StopLoading();
        RadivoGroup->SetActive(false);
        BestScoreTop10Banner->SetActive(false);
        // Delayed particle calls left from an earlier results board would otherwise still go off
        // over this one.
        CancelInvoke(kResultsParticlesCall);
        CancelInvoke(kCornerParticlesCall);
        // This list goes through Hide because the challenge buttons in it may be missing from the
        // scene. The list further down holds required objects only and calls them directly.
        for (SceneObject* hidden : {BestScoreParticles, ResultsScoreParticles, &GuardianRadivoGroup->gameObject(),
                                    &GuardianRecordBaseFlash->gameObject(), TopCoinBar, SubmenuShareBtn, ResultsShareBtn,
                                    RetaSubmenuShareBtn, RetaSubmenuStreakBtn, ShareableMomentGroup})
            Hide(hidden);
        TopCoinBar->transform().SetAnchoredPosition(kTopCoinBarOut);
        if (LeaderboardUIBGCanvas != nullptr) LeaderboardUIBGCanvas->alpha = 1.0f;
        sharing = false;
        for (LeaderboardEntryHandler* entry : LeaderboardEntries) entry->ClearEntry();
        LeaderboardUIBG->color = kTournamentBoardBg;
        const DeckTheme current =
            TournamentManager::Instance != nullptr ? TournamentManager::Instance->CurTournament : DeckTheme::None;
        // The tournament title is the default for both title texts. A guardian menu board then
        // replaces only the top bar's text, with its deck's title.
        LeaderboardTopBarThemeTxt->text = GlobalVars::GetTournamentThemeTitleTxt(current);
        ResultsTopBarThemeTxt->text = LeaderboardTopBarThemeTxt->text;
        if (SpriteRefs::Instance != nullptr)
            ResultsTopBarThemeIcon->sprite = SpriteRefs::Instance->GetTournamentThemeDeckIcon(current);
        LeaderboardEntriesTopBarGroup->SetActive(true);
        // A guardian board is its deck's, in the guardian colour.
        if (mode == GameSection::GuardianLeaderboardSubmenu) {
            LeaderboardTopBarThemeTxt->text = GlobalVars::GetThemeTitleTxt(theme);
            LeaderboardUIBG->color = kGuardianBoardBg;
        }
        for (SceneObject* hidden : {ResultsTopTitleGroup, GuardianTopTitleGroup, ResultsScoreGroup,
                                    ResultsScoreTop10Banner, CoinsGroup, ContinueBtn, SkipBtnRect})
            hidden->SetActive(false);
        // Undoes any move an earlier layout made to the button, using the x that Init read from
        // the scene.
        BackBtnRect->transform().SetAnchoredPosition(Vector2{backRestX_, kBackY});
        MaskCanvasGroup->alpha = 1.0f;
        LeaderboardEntriesParent->transform().SetAnchoredPosition(Vector2{0.0f, 0.0f});
        LeaderboardEntriesParent->SetActive(true);
        if (mode == GameSection::LeaderboardSubmenu || mode == GameSection::GuardianLeaderboardSubmenu)
            OpenMenuBoard(mode);
        else if (mode == GameSection::LeaderboardResults || mode == GameSection::GuardianLeaderboardResults)
            PrepareResultsLayout(mode);
    }
    // The challenge boards are filled at once from the challenge's stored scores.
    if (mode == GameSection::RetasLeaderboardResults) return SetRetaResultsMode(score, reta);
    if (mode == GameSection::RetaLeaderboardSubmenu) return SetRetaRankingMode(reta, skipAnim);
    // A board opened from a menu loads itself; the results boards load after the score is in.
    TournamentManager* tournaments = TournamentManager::Instance;
    if (tournaments == nullptr) return;
    if (mode == GameSection::LeaderboardSubmenu)
        tournaments->TryGetTopLeaderboardData(mode);
    else if (mode == GameSection::GuardianLeaderboardSubmenu)
        tournaments->TryGetTopLeaderboardData(mode, theme);
}

// Meant for the results boards, once the score has been sent. The guardian board loads with
// curTheme, the deck noted when the board was prepared, and any other mode loads the tournament
// results.
void LeaderboardUIHandler::LoadLeaderboardAfterHighscoreSent() {
    TournamentManager* tournaments = TournamentManager::Instance;
    if (tournaments == nullptr) return;
    if (curMode == GameSection::GuardianLeaderboardResults)
        tournaments->TryGetTopLeaderboardData(GameSection::GuardianLeaderboardResults, curTheme);
    else
        tournaments->TryGetTopLeaderboardData(GameSection::LeaderboardResults);
}

// Takes the loaded board and merges gameScore into it before anything is drawn. The band passed in
// is replaced only when the game was really inserted, since only then has the player's place
// changed. ShowRows reads rows, playerOnTop10, tmpBestGameScore and radivo, so all four must be
// set before it is called.
void LeaderboardUIHandler::SetLeaderboardRanks(const std::vector<PlayerScore>& playerScores, int rank, int score,
                                               RadivoPorcentaje band) {
    const PlayFabSingleton* holder = PlayFabSingleton::instance;
    const std::string alias = holder != nullptr && holder->userDisplayName ? *holder->userDisplayName : std::string();
    RowsWithGame placed = InsertGameScore(playerScores, alias, gameScore);
    if (placed.insertedPlace >= 0) band = RecalcRadivoPorcentajeForNewPlayerRank(placed.insertedPlace);
    // Moves the rows out of placed; after this only its aliasRow may be used, and it indexes the
    // member rows.
    rows = std::move(placed.rows);
    playerOnTop10 = placed.aliasRow >= 0;
    // The best-score box keeps the best on the board, not the game just played.
    tmpBestGameScore = playerOnTop10 ? rows[static_cast<size_t>(placed.aliasRow)].score : score;
    leaderboardDataSet = true;
    playerRank = rank;
    playerScore = score;
    // No score on the board shows as the lowest band.
    radivo = band == RadivoPorcentaje::NoParticipation ? RadivoPorcentaje::Bellow50 : band;
    ShowRows(alias, placed.aliasRow, rank, score);
    // From here on OnGameOverAnimEnded no longer sets the load-failed message.
    ranksReceived = true;
}

// Puts the game just played on a copy of the board, which must be sorted from high to low. Take A
// 90, Me 50, B 40 on a board with room, and a game of 95 by Me: the remembered row is 1 and the
// place is 0, giving Me 50, A 90, B 40. The moved row keeps its old 50; ShowRows later shows the
// larger of 50 and 95.
LeaderboardUIHandler::RowsWithGame LeaderboardUIHandler::InsertGameScore(const std::vector<PlayerScore>& board,
                                                                        const std::string& alias, int score) {
    RowsWithGame out;
    out.rows = board;
    std::vector<PlayerScore>& list = out.rows;
    // A player without an alias is nobody's row: an empty name on the board is someone else.
    auto isAlias = [&](const PlayerScore& row) { return !alias.empty() && row.displayName == alias; };
    bool beaten = false;
    bool aliasFound = false;
    int remembered = -1;
    // Stops at the player's own row. remembered is set only if that row's score is below the new
    // one, so aliasFound with a negative remembered means the old score is at least as good.
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].score < score) beaten = true;
        if (isAlias(list[i])) {
            aliasFound = true;
            if (list[i].score < score) remembered = static_cast<int>(i);
            break;
        }
    }
    // A full board, or a negative score, needs a row that the score beats. A board with room takes
    // the game even at the bottom, unless the player already stands there with an equal or better
    // score.
    const bool insert = score < 0 || list.size() >= kRankedRows ? beaten : !(aliasFound && remembered < 0);
    if (insert) {
        // The comparison is strict, so a tie goes below the rows that already have that score: 50
        // into 90, 50, 40 lands at index 2.
        const auto lower = std::find_if(list.begin(), list.end(), [&](const PlayerScore& row) { return row.score < score; });
        const size_t place = static_cast<size_t>(lower - list.begin());
        if (lower == list.end()) {
            list.push_back({alias, score});
        } else if (remembered >= 0) {
            // The remembered row has a lower score than the game, so it cannot lie above place.
            // Erasing it therefore leaves place valid for the insert that follows.
            PlayerScore own = list[static_cast<size_t>(remembered)];
            list.erase(list.begin() + remembered);
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(place), std::move(own));
        } else {
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(place), PlayerScore{alias, score});
        }
        out.insertedPlace = static_cast<int>(place);
        // An insert adds at most one row, so at most the last one drops off.
        if (list.size() > kRankedRows) list.resize(kRankedRows);
    }
    // Searched again because the insert may have moved the player's row or created it.
    const auto own = std::find_if(list.begin(), list.end(), isAlias);
    if (own != list.end()) out.aliasRow = static_cast<int>(own - list.begin());
    return out;
}

// place counts from zero, as InsertGameScore returns it. The limits of the bands are kept in
// RankBand, not here.
RadivoPorcentaje LeaderboardUIHandler::BandForInsertedPlace(int place, int participants) {
    return PlayFabLeaderboardManager::RankBand(place, participants, true, true);
}

// Works out the band of a freshly inserted game from its place and the number of players, which
// differs by board: the deck's guardian players or the current tournament's participants. Other
// modes pass zero participants. Without title data there is no count to compare with, so the
// lowest band is returned.
RadivoPorcentaje LeaderboardUIHandler::RecalcRadivoPorcentajeForNewPlayerRank(int rank) const {
    const PlayFabSingleton* holder = PlayFabSingleton::instance;
    if (holder == nullptr || !holder->titleData()) return RadivoPorcentaje::Bellow50;
    int participants = 0;
    switch (curMode) {
        case GameSection::GuardianLeaderboardResults:
        case GameSection::GuardianLeaderboardSubmenu:
            participants = holder->titleData()->GetTotalJugadoresGuardian(
                HomeManager::Instance != nullptr ? HomeManager::Instance->curThemeSelected : curTheme);
            break;
        case GameSection::LeaderboardSubmenu:
        case GameSection::LeaderboardResults:
            participants = holder->titleData()->jugadoresParticipandoEnTorneoActual;
            break;
        default:
            break;
    }
    return BandForInsertedPlace(rank, participants);
}

// The icon's x steps by 135 per band, from 270 for the best to -270 for the lowest, with Top30 in
// the middle at 0. An unlisted band hides the icon and leaves the trophy as it was.
LeaderboardUIHandler::RadivoLayout LeaderboardUIHandler::RadivoLayoutFor(RadivoPorcentaje band) {
    switch (band) {
        case RadivoPorcentaje::Top5: return {true, 270.0f, "SubmenuRankingPlatino", RadivoTrophy::Platinum};
        case RadivoPorcentaje::Top15: return {true, 135.0f, "SubmenuRankingOro", RadivoTrophy::Gold};
        case RadivoPorcentaje::Top30: return {true, 0.0f, "SubmenuRankingPlata", RadivoTrophy::Silver};
        case RadivoPorcentaje::Top50: return {true, -135.0f, "SubmenuRankingBronce", RadivoTrophy::Bronze};
        case RadivoPorcentaje::Bellow50: return {true, -270.0f, "SubmenuRankingRosa", RadivoTrophy::None};
        default: return {false, 0.0f, "SubmenuRankingRosa", RadivoTrophy::Unchanged};
    }
}

// Starts a menu board: shows the loading state, places the board off to the right and slides the
// camera over to it. ShowRows ends the loading state when the ranks arrive, whether or not the
// slide is over.
void LeaderboardUIHandler::OpenMenuBoard(GameSection mode) {
    // The body stays see-through and dead while the rows load behind the bobbing icon.
    MaskCanvasGroup->alpha = 0.0f;
    // ShowRows turns this on again; until then the buttons inside the body do not react.
    MaskCanvasGroup->interactable = false;
    LoadingIcon->SetActive(true);
    BestScoreGroup->SetActive(true);
    if (SpriteRefs::Instance != nullptr) BestScoreGroupBg->sprite = SpriteRefs::Instance->GuardianRecordBgPinkTall;
    // The tournament band shows on the tournament board, the guardian bar on a deck's board.
    RadivoGroup->SetActive(mode == GameSection::LeaderboardSubmenu);
    RadivoGroup->transform().SetLocalScale(Vector3{1.0f, 1.0f, 1.0f});
    RadivoGroup->transform().SetAnchoredPosition(Vector2{0.0f, -806.0f});
    SceneObject& guardianBar = GuardianRadivoGroup->gameObject();
    guardianBar.SetActive(mode == GameSection::GuardianLeaderboardSubmenu);
    guardianBar.transform().SetLocalScale(Vector3{1.0f, 1.0f, 1.0f});
    guardianBar.transform().SetAnchoredPosition(Vector2{0.0f, -795.0f});
    SubmenuShareBtn->SetActive(true);
    // A screen to the right of the menu it was opened from; the camera brings it in.
    followBaseX_ = ScreenManager::CanvasPixelSize.x;
    // Places the board before it is switched on below, so it does not first appear where it was
    // last left.
    FollowCamera();
    LoadingAnimId = Tween::MoveAnchoredY(*LoadingIcon, defaultLoadingImgPos_ + kLoadingBob, kLoadingBobSecs)
                        .SetEase(Ease::InOutQuad)
                        .SetPingPong()
                        .id();
    LeaderboardRect->SetActive(true);
    // Holds input until the arrival callback below releases it. OnBackBtnPressed checks this lock,
    // so a menu board cannot be closed halfway through its slide.
    GlobalVars::OnAnimLock = true;
    if (AudioManager::Instance) AudioManager::Instance->PlayCardDragSFX(0.0f);
    // A slide still under way would pull the camera against the new one.
    if (cameraTweenId != -1) Tween::Cancel(cameraTweenId);
    cameraTweenId = CameraSlide::SlideToAfter(
        scene(), &gameObject(), ScreenManager::ScreenWorldSize.x, kSlideDelaySecs,
        [this] {
            cameraTweenId = -1;
            // One last follow, so the board lines up with the camera's final position.
            FollowCamera();
            GlobalVars::OnAnimLock = false;
        },
        [this] { FollowCamera(); });
    // Must be read before the next line overwrites it; closing the board hands this section back
    // to the back key.
    sectionBeforeBoard_ = AndroidBackBtnManager::curGameSection;
    AndroidBackBtnManager::curGameSection = mode;
}

// Keeps the board in its place relative to the camera. An empty followBaseX_ means the board is
// not tied to the camera, and the call does nothing.
void LeaderboardUIHandler::FollowCamera() {
    if (followBaseX_ && LeaderboardRect != nullptr)
        CameraSlide::Follow(scene(), LeaderboardRect, *followBaseX_);
}

// Also follows outside the slides started here, so other camera moves do not leave a visible board
// behind.
void LeaderboardUIHandler::Update() {
    if (LeaderboardRect == nullptr || !LeaderboardRect->activeSelf()) return;
    FollowCamera();
}

// Can be called with no animation running, since LoadingAnimId is then -1. The bobbing may be cut
// off at any height, so the rest height is restored before the icon is hidden; x is left alone.
void LeaderboardUIHandler::StopLoading() {
    if (LoadingAnimId >= 0) Tween::Cancel(LoadingAnimId);
    LoadingAnimId = -1;
    if (LoadingIcon == nullptr) return;
    LoadingIcon->transform().SetAnchoredPosition(Vector2{LoadingIcon->transform().anchoredPosition().x, defaultLoadingImgPos_});
    LoadingIcon->SetActive(false);
}

// Serves both the back button and Continue. The challenge boards get the press first, even before
// the lock is checked. Results boards then go on to ContinueFromResults, and only the two menu
// boards reach the slide back.
void LeaderboardUIHandler::OnBackBtnPressed() {
    if (OnRetaBackBtnPressed()) return;
    if (GlobalVars::OnAnimLock) return;
    if (curMode == GameSection::LeaderboardResults || curMode == GameSection::GuardianLeaderboardResults) {
        if (LeaderboardRect == nullptr || !LeaderboardRect->activeSelf()) return;
        ContinueFromResults();
        return;
    }
    if (curMode != GameSection::LeaderboardSubmenu && curMode != GameSection::GuardianLeaderboardSubmenu) return;
    if (LeaderboardRect == nullptr || !LeaderboardRect->activeSelf()) return;
    GlobalVars::OnAnimLock = true;
    if (AudioManager::Instance) {
        AudioManager::Instance->PlayBackBtnSFX(0.0f);
        AudioManager::Instance->PlayCardDragSFX(0.0f);
    }
    if (cameraTweenId != -1) Tween::Cancel(cameraTweenId);
    // closing holds the mode at the time of the press, so the arrival callback can compare it with
    // whatever curMode has become by then.
    auto arrived = [this, closing = curMode] {
        cameraTweenId = -1;
        if (curMode != closing) {  // opened again meanwhile: that opening owns the screen now
            GlobalVars::OnAnimLock = false;
            return;
        }
        StopLoading();
        Hide(BestScoreParticles);
        LeaderboardRect->SetActive(false);
        // Cleared only after the board is hidden, because the slide back still needs the base to
        // move it out of view.
        followBaseX_.reset();
        GlobalVars::OnAnimLock = false;
        // The next back key belongs to the screen beneath, not to this hidden board.
        AndroidBackBtnManager::curGameSection = sectionBeforeBoard_;
    };
    // Back to the menu at camera x 0, with no delay.
    cameraTweenId = CameraSlide::SlideToAfter(scene(), &gameObject(), 0.0f, 0.0f, std::move(arrived),
                                              [this] { FollowCamera(); });
}

// Draws the merged rows for every mode that loads ranks, then reveals the body on menu boards
// only. aliasRow is negative when the player is not among the rows, so no row matches it and the
// extra own row is used instead.
void LeaderboardUIHandler::ShowRows(const std::string& alias, int aliasRow, int rank, int score) {
    if (LeaderboardEntries.size() != kRankedRows + 1) return;
    // Cleared first, so a board with fewer players than the last one leaves no old names below.
    for (LeaderboardEntryHandler* entry : LeaderboardEntries) entry->ClearEntry();
    const int shownGame = gameScore;
    for (size_t i = 0; i < rows.size() && i < kRankedRows; ++i) {
        LeaderboardEntryHandler* entry = LeaderboardEntries[i];
        const bool own = static_cast<int>(i) == aliasRow;
        // The player's row shows the game just played when it beat the best on the board.
        const int shownScore = own ? std::max(rows[i].score, shownGame) : rows[i].score;
        entry->SetPlayerScore(static_cast<int>(i) + 1, rows[i].displayName, shownScore);
        entry->SetEntryTxtColor(own ? Color::Black() : Color::White());
        if (own) LeaderboardPlayerPosBG->transform().SetAnchoredPosition(Vector2{0.0f, entry->PosY()});
    }
    LeaderboardEntryHandler* ownRow = LeaderboardEntries[kRankedRows];
    if (playerOnTop10) {
        ownRow->gameObject().SetActive(false);
        LeaderboardBottomLine->SetActive(false);
        BestScoreValueTxt->text = std::to_string(tmpBestGameScore);
        BestScoreTop10Banner->SetActive(curMode == GameSection::LeaderboardSubmenu);
    } else {
        ownRow->gameObject().SetActive(true);
        LeaderboardBottomLine->SetActive(true);
        // rank counts from zero and is shown from one, so 14 becomes 15, while a negative rank
        // stays -1 for no place. The row shows the better of the stored score and the game just
        // played; the best-score box below keeps to the stored one and shows a dash if there is
        // none.
        ownRow->SetPlayerScore(rank < 0 ? -1 : rank + 1, alias, std::max(score, shownGame));
        ownRow->SetEntryTxtColor(Color::Black());
        LeaderboardPlayerPosBG->transform().SetAnchoredPosition(Vector2{0.0f, ownRow->PosY()});
        BestScoreValueTxt->text = score < 0 ? "-" : std::to_string(score);
        BestScoreTop10Banner->SetActive(false);
    }
    SetRadivoLayout(radivo);
    for (LeaderboardEntryHandler* entry : LeaderboardEntries) entry->CheckExtraUIForTotalVictories(false);
    // The results boards have their rows by now, and their reveal is not done here.
    if (curMode != GameSection::LeaderboardSubmenu && curMode != GameSection::GuardianLeaderboardSubmenu) return;
    // The menu board's reveal.
    BestScoreGroup->transform().SetAnchoredPosition(Vector2{0.0f, playerOnTop10 ? kBestScoreTop10Y : kBestScoreY});
    MaskCanvasGroup->interactable = true;
    StopLoading();
    BestScoreParticles->SetActive(true);
    // Back to zero first, so the fade starts from nothing even if ranks arrive while the body is
    // already visible. Input is allowed from the start of the fade.
    MaskCanvasGroup->alpha = 0.0f;
    Tween::Alpha(*MaskCanvasGroup, 1.0f, kRevealSecs);
}

// Applies a band to everything that shows it: icon, text, best-score background, trophy and, on
// guardian boards, the guardian bar. The band is stored even when the icon is not bound.
void LeaderboardUIHandler::SetRadivoLayout(RadivoPorcentaje band) {
    radivo = band;
    if (RadivoIcon == nullptr) return;
    const RadivoLayout layout = RadivoLayoutFor(band);
    RadivoIcon->SetActive(layout.iconShown);
    RadivoIcon->transform().SetAnchoredPosition(Vector2{layout.iconX, kRadivoIconY});
    RadivoTxt->text = LangDataManager::GetLangTxt(layout.textKey);
    if (curMode == GameSection::GuardianLeaderboardResults || curMode == GameSection::GuardianLeaderboardSubmenu)
        GuardianRadivoGroup->SetRadivoForGuardianSubmenu(band, false);
    const SpriteRefs* sprites = SpriteRefs::Instance;
    if (sprites != nullptr) BestScoreGroupBg->sprite = sprites->GetTallGuardianRecordBgForPorcentajeRadivo(band);
    switch (layout.trophy) {
        case RadivoTrophy::Unchanged:
            break;
        case RadivoTrophy::None:
            RadivoIconTrophy->SetEnabled(false);
            break;
        default:
            // Switched on again because the lowest band may have disabled it earlier. Without
            // SpriteRefs it keeps the picture it had.
            RadivoIconTrophy->SetEnabled(true);
            if (sprites == nullptr) break;
            RadivoIconTrophy->sprite = layout.trophy == RadivoTrophy::Platinum ? sprites->PlatinumRadivoTrophy
                                       : layout.trophy == RadivoTrophy::Gold   ? sprites->GoldRadivoTrophy
                                       : layout.trophy == RadivoTrophy::Silver ? sprites->SilverRadivoTrophy
                                                                               : sprites->BronzeRadivoTrophy;
            break;
    }
}

// The end of the game-over animation is the deadline for the ranks: if they are not in by then,
// the load-failed text is chosen. PrepareForResults clears it for the next board.
void LeaderboardUIHandler::OnGameOverAnimEnded() {
    if (!ranksReceived) shownMessageKey = kLoadFailedKey;
}

}  // namespace veredicto
