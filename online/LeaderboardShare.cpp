// Every board of the leaderboard screen shares as a picture: for one frame the screen wears its
// share layout (buttons away, who shares and a line to beat them in), the share sheet captures
// that frame, and the next frame puts the board back as it was.
#include <string>

#include "core/DeckTheme.h"
#include "core/GlobalVars.h"
#include "core/LangDataManager.h"
#include "core/SpriteRefs.h"
#include "engagement/ShareableMomentManager.h"
#include "gameplay/RadivoBarHandler.h"
#include "home/CameraSlide.h"
#include "online/LeaderboardUIHandler.h"
#include "online/TournamentManager.h"
#include "platform/engine/RoutineWaits.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

void Show(SceneObject* object, bool on) {
    if (object != nullptr) object->SetActive(on);
}

bool IsResults(GameSection mode) {
    return mode == GameSection::LeaderboardResults || mode == GameSection::RetasLeaderboardResults ||
           mode == GameSection::GuardianLeaderboardResults;
}

void Frame(SceneObject* object, Vector2 position, Vector2 size) {
    if (object == nullptr) return;
    object->transform().SetAnchoredPosition(position);
    object->transform().SetSizeDelta(size);
}

void PlaceRows(SceneObject* rows, float y) {
    if (rows != nullptr) rows->transform().SetAnchoredPosition(Vector2{0.0f, y});
}

}  // namespace

LeaderboardUIHandler::ShareTexts LeaderboardUIHandler::ShareTextsFor(GameSection mode, DeckTheme tournamentTheme) {
    switch (mode) {
        case GameSection::LeaderboardSubmenu:
        case GameSection::LeaderboardResults:
            return {"ShareDelTorneoDe", "SharePodrasSuperarme", tournamentTheme == DeckTheme::MundialBrontal, true};
        case GameSection::RetasLeaderboardResults: return {"ShareInGame_Reta_Result", "", false, true};
        case GameSection::RetaLeaderboardSubmenu: return {"", "", false, false};
        case GameSection::GuardianLeaderboardResults:
        case GameSection::GuardianLeaderboardSubmenu:
            return {"ShareInGame_Score_ModoGuardian2", "SharePodrasSuperarme", false, true};
        default: return {"", "", false, true};
    }
}

void LeaderboardUIHandler::OnShareBtnPressed() {
    if (GlobalVars::OnAnimLock || sharing || LeaderboardRect == nullptr) return;
    StartRoutine(ShareLeaderboard());
}

Routine LeaderboardUIHandler::ShareLeaderboard() {
    sharing = true;
    ShareLayoutIn();
    if (ShareableMomentManager* share = ShareableMomentManager::Instance) share->StartLeaderboardShareMoment(curMode);
    // The capture is of this frame as drawn; the board comes back in the frame after it.
    co_await WaitForEndOfFrame{};
    co_await WaitForNextFrame{};
    ShareLayoutOut();
    sharing = false;
}

void LeaderboardUIHandler::ShareLayoutIn() {
    for (SceneObject* away : {RadivoGroup, &GuardianRadivoGroup->gameObject(), CoinsGroup, SubmenuShareBtn, ResultsShareBtn,
                              ContinueBtn, BackBtnRect, RetaSubmenuShareBtn, RetaSubmenuStreakBtn})
        Show(away, false);
    Show(ShareableMomentGroup, true);
    const DeckTheme tournament =
        TournamentManager::Instance != nullptr ? TournamentManager::Instance->CurTournament : DeckTheme::None;
    const ShareTexts texts = ShareTextsFor(curMode, tournament);
    if (!texts.decorations) {
        // A challenge ranking: its own share line under the rows, in the play-still-open layout.
        Show(ShareableMomentGroup, false);
        if (LeaderboardUIBGCanvas != nullptr) Show(&LeaderboardUIBGCanvas->gameObject(), false);
        Show(RetaSubmenuBottomShareTxt, true);
        PlaceRows(LeaderboardEntriesParent, -615.0f);
        Frame(RetaSubmenuLeaderboardBGPanel, Vector2{0.0f, 540.0f}, Vector2{1000.0f, 1715.0f});
        Show(RetaSubmenuLeaderboardTopRazGroup, true);
        return;
    }
    std::string top = texts.topKey.empty() ? std::string() : LangDataManager::GetLangTxt(texts.topKey);
    if (curMode == GameSection::LeaderboardSubmenu || curMode == GameSection::LeaderboardResults) {
        top += " " + GlobalVars::GetTournamentThemeTitleTxt(tournament);
        // The sponsor's tournament shows the sponsor's picture under a raised, smaller title.
        if (texts.brontal) top = kBrontalTopTxtPrefix + top;
        if (const SpriteRefs* sprites = SpriteRefs::Instance)
            BottomShareImg->sprite = texts.brontal ? sprites->TournamentShareBrontalImg : sprites->TournamentShareGenericImg;
        BottomShareImg->SetNativeSize();
    }
    ShareableTopTxt->text = top;
    ShareableBottomTxt->text = texts.bottomKey.empty() ? std::string() : LangDataManager::GetLangTxt(texts.bottomKey);
}

void LeaderboardUIHandler::ShareLayoutOut() {
    const GameSection mode = curMode;
    Show(RadivoGroup, mode == GameSection::LeaderboardSubmenu);
    Show(&GuardianRadivoGroup->gameObject(), mode == GameSection::GuardianLeaderboardSubmenu);
    Show(CoinsGroup, IsResults(mode));
    Show(ShareableMomentGroup, false);
    Show(SubmenuShareBtn, mode == GameSection::LeaderboardSubmenu || mode == GameSection::GuardianLeaderboardSubmenu);
    Show(ResultsShareBtn, IsResults(mode));
    Show(ContinueBtn, IsResults(mode));
    Show(BackBtnRect, true);
    if (LeaderboardUIBGCanvas != nullptr) Show(&LeaderboardUIBGCanvas->gameObject(), true);
    const bool ranking = mode == GameSection::RetaLeaderboardSubmenu;
    Show(RetaSubmenuShareBtn, ranking);
    Show(RetaSubmenuStreakBtn, ranking);
    Show(RetaSubmenuBottomShareTxt, false);
    if (!ranking) return;
    // Back to the layout of a ranking whose play is closed, the only one that shares.
    PlaceRows(LeaderboardEntriesParent, -401.0f);
    Frame(RetaSubmenuLeaderboardBGPanel, Vector2{0.0f, 755.0f}, Vector2{1000.0f, 1928.0f});
    Show(RetaSubmenuLeaderboardTopRazGroup, false);
}

Routine LeaderboardUIHandler::ShareLeaderboardForRetaResultadosGenerales(const Reta* reta) {
    // The ranking opens without its slide, shares, and goes away; the back key and the input
    // lock stay with the overall-results screen. The screen canvas is put where the camera
    // stands (the overall results lie two screens to the right of the home screen).
    SetLeaderboardForMode(GameSection::RetaLeaderboardSubmenu, -1, reta, true);
    followBaseX_ = CameraSlide::CameraX(scene()) * CameraSlide::CanvasPerWorld();
    FollowCamera();
    if (LeaderboardRect != nullptr) LeaderboardRect->SetActive(true);
    co_await ShareLeaderboard();
    if (LeaderboardRect != nullptr) LeaderboardRect->SetActive(false);
    followBaseX_.reset();
}

}  // namespace veredicto
