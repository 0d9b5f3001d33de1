/*
 * Fills the one-against-one result panel, fades it in and out, and rearranges it briefly for the
 * share picture. ContentFor reduces the ranked scores to plain texts and flags without touching a
 * widget, and SetPanelForReta copies them onto the panel. The methods that fill, fade or show the
 * panel call Init first, so they also work before Awake has run. ShareCoroutine switches to the
 * share layout, waits a frame and returns to fixed layout constants.
 */
#include "challenges/RetaResults1v1Handler.h"

#include "challenges/Reta.h"
#include "challenges/RetasManager.h"
#include "challenges/RetasScreens.h"
#include "core/AudioManager.h"
#include "core/GlobalVars.h"
#include "core/LangDataManager.h"
#include "core/SpriteRefs.h"
#include "engagement/ShareableMomentManager.h"
#include "online/PlayFabSingleton.h"
#include "platform/engine/RoutineWaits.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/engine/TweenBuilder.h"
#include "platform/scene/SceneBinding.h"
#include "platform/services/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

// Changes the height only; the x the scene gave the group is kept.
void SetY(Transform* rect, float y) {
    if (rect != nullptr) rect->SetAnchoredPosition(Vector2{rect->anchoredPosition().x, y});
}

void Show(SceneObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

}  // namespace

// Expects the rows best first and compares names exactly. With A on 1200 and B on 900, player B
// gets won false and place 2, while the plaque shows A and 1200; a player on neither row keeps
// place -1.
RetaResults1v1Handler::Content RetaResults1v1Handler::ContentFor(const std::vector<PuntajeJugador>& rows,
                                                                 const std::string& player) {
    Content c;
    // With no rows every text keeps its dash, won stays false and place stays -1.
    if (rows.empty()) return c;
    c.won = rows[0].nombre == player;
    if (c.won) c.place = 1;
    if (rows.size() >= 2 && rows[1].nombre == player) c.place = 2;
    c.plaqueScore = std::to_string(rows[0].puntaje);
    c.winnerName = rows[0].nombre;
    c.firstName = rows[0].nombre;
    c.firstScore = std::to_string(rows[0].puntaje);
    // If only one player has a score, the second row keeps its dashes.
    if (rows.size() >= 2) {
        c.secondName = rows[1].nombre;
        c.secondScore = std::to_string(rows[1].puntaje);
    }
    return c;
}

void RetaResults1v1Handler::Awake() {
    Init();
}

void RetaResults1v1Handler::Init() {
    // The canvas group is the first thing bound, so it marks set-up as done and keeps the two
    // buttons from being subscribed twice.
    if (PanelCanvasGroup != nullptr) return;
    Bind(*this, PanelCanvasGroup, ".");
    Bind(*this, PanelBG, "./PanelBG");
    Bind(*this, RetaNameTxt, "./PanelBG/RetaName");
    Bind(*this, BottomPanelTxt, "./PanelBG/BottomTxt");
    Bind(*this, RevanchaBtn, "./PanelBG/RevanchaBtn");
    Bind(*this, ShareRazGroup, "./PanelBG/ShareRaz");
    Bind(*this, ShareBottomTxt, "./PanelBG/ShareBottomTxt");
    Bind(*this, ScoreGroup, "./PanelBG/ScoreGroup");
    Bind(*this, WinnerBackGroup, "./PanelBG/ScoreGroup/WinnerBack");
    Bind(*this, WinnerFrontGroup, "./PanelBG/ScoreGroup/WinnerFront");
    Bind(*this, LoserFrontGroup, "./PanelBG/ScoreGroup/LoserFront");
    Bind(*this, PlaqueBG, "./PanelBG/ScoreGroup/Plaque");
    Bind(*this, PlaqueTopTxt, "./PanelBG/ScoreGroup/Plaque/TopTxt");
    Bind(*this, PlaqueScoreVal, "./PanelBG/ScoreGroup/Plaque/ScoreVal");
    Bind(*this, PlaqueWinnerName, "./PanelBG/ScoreGroup/Plaque/WinnerName");
    Bind(*this, ScoreShareBtn, "./PanelBG/ScoreGroup/ShareBtn");
    Bind(*this, LeaderboardGroup, "./PanelBG/Rows");
    Bind(*this, Entry01WinnerGroup, "./PanelBG/Rows/Entry01/WinnerLook");
    Bind(*this, Entry01LoserGroup, "./PanelBG/Rows/Entry01/LoserLook");
    Bind(*this, Entry01PlayerTxt, "./PanelBG/Rows/Entry01/Name");
    Bind(*this, Entry01PlayerVal, "./PanelBG/Rows/Entry01/Score");
    Bind(*this, Entry02BackBar, "./PanelBG/Rows/Entry02/Bar");
    Bind(*this, Entry02PlayerTxt, "./PanelBG/Rows/Entry02/Name");
    Bind(*this, Entry02PlayerVal, "./PanelBG/Rows/Entry02/Score");
    // The back button lies beside this panel, not inside it, hence the step up to the parent.
    BackBtnRect = SceneBinding::Resolve(gameObject(), "../BackBtn");
    Button* share = nullptr;
    Bind(*this, share, "./PanelBG/ScoreGroup/ShareBtn");
    share->onClick.Subscribe([this] { OnShareBtnPressed(); });
    Button* rematch = nullptr;
    Bind(*this, rematch, "./PanelBG/RevanchaBtn");
    rematch->onClick.Subscribe([this] { OnRematchBtnPressed(); });
}

void RetaResults1v1Handler::SetPanelForReta(const Reta* reta) {
    // A null challenge is logged and the panel keeps whatever it showed before.
    if (reta == nullptr) {
        Log::Error("Se intenta usar una reta nula");
        return;
    }
    Init();
    const PlayFabSingleton* holder = PlayFabSingleton::instance;
    // Without a known name this is empty, so it matches no named row and the panel takes the look
    // for a player who did not win.
    const std::string player = holder != nullptr && holder->userDisplayName ? *holder->userDisplayName : "";
    const Content c = ContentFor(reta->ObtenerPuntajesOrdenados(), player);
    // Names are other players' text: shown as written.
    PlaqueScoreVal->text = c.plaqueScore;
    PlaqueWinnerName->text = RichText::Escape(c.winnerName);
    RetaNameTxt->text = RichText::Escape(reta->name);
    BottomPanelTxt->text = c.won ? LangDataManager::GetLangTxt("RetasGanasteUltimaPartidaCTA")
                                 : LangDataManager::GetLangTxt("RetasVictoriaUltimaPartidaCTA");
    // Winner and loser groups are both set each time, because the panel is reused and may still
    // carry the other result.
    WinnerBackGroup->SetActive(c.won);
    WinnerFrontGroup->SetActive(c.won);
    LoserFrontGroup->SetActive(!c.won);
    // Without the sprite table the plaque keeps its current image; the texts and colours are still
    // updated.
    if (const SpriteRefs* sprites = SpriteRefs::Instance)
        PlaqueBG->sprite = c.won ? sprites->RetasResultsInfoGeneralBGYellow : sprites->RetasResultsInfoGeneralBGPink;
    PlaqueTopTxt->text = c.won ? LangDataManager::GetLangTxt("RetasGanasteUltimaPartida")
                               : LangDataManager::GetLangTxt("RetasVictoriaUltimaPartida");
    PlaqueTopTxt->color = c.won ? Color::Black() : Color::White();
    Entry01WinnerGroup->SetActive(c.won);
    Entry01LoserGroup->SetActive(!c.won);
    Entry01PlayerTxt->text = RichText::Escape(c.firstName);
    Entry01PlayerVal->text = c.firstScore;
    // The second row is highlighted only when it is the player's own: the bar goes behind it and
    // the text turns black. Otherwise the colours are set back to white.
    const bool second = c.place == 2;
    Entry02BackBar->SetActive(second);
    Entry02PlayerTxt->color = second ? Color::Black() : Color::White();
    Entry02PlayerVal->color = second ? Color::Black() : Color::White();
    Entry02PlayerTxt->text = RichText::Escape(c.secondName);
    Entry02PlayerVal->text = c.secondScore;
    // The share sentence is prepared now but kept hidden; ShareCoroutine swaps it with the usual
    // bottom text for the picture.
    ShareBottomTxt->gameObject().SetActive(false);
    // The place goes in bold between two translated parts: place 2 gives a bold 2, and place -1
    // gives a dash.
    ShareBottomTxt->text = LangDataManager::GetLangTxt("RetasResultsPanelShareA") + " <b>" +
                           (c.place > 0 ? std::to_string(c.place) : std::string("-")) + " </b>" +
                           LangDataManager::GetLangTxt("RetasResultsPanelShareB");
}

void RetaResults1v1Handler::AnimPanel(bool animIn, float animTime, float delay) {
    Init();
    // The starting alpha is set before the object is switched on, so a fade-in does not flash at
    // full strength, and it holds through the delay.
    PanelCanvasGroup->alpha = animIn ? 0.0f : 1.0f;
    gameObject().SetActive(true);
    TweenBuilder fade = Tween::Alpha(*PanelCanvasGroup, animIn ? 1.0f : 0.0f, animTime).SetDelay(delay);
    // Only a fade-out switches the object off, and only when it ends, as it must stay active while
    // it fades.
    if (!animIn) fade.SetOnComplete([this] { gameObject().SetActive(false); });
}

void RetaResults1v1Handler::ShowPanelNoAnim(bool show) {
    Init();
    // The alpha is set along with the active state, since an earlier fade-out leaves it at 0 and
    // the panel would be active yet invisible.
    PanelCanvasGroup->alpha = show ? 1.0f : 0.0f;
    gameObject().SetActive(show);
}

void RetaResults1v1Handler::OnShareBtnPressed() {
    // A second press during a share is ignored; otherwise two routines would change and restore
    // the same layout across each other.
    if (GlobalVars::OnAnimLock || sharing) return;
    StartRoutine(ShareCoroutine());
}

Routine RetaResults1v1Handler::ShareCoroutine() {
    sharing = true;
    // What is changed from here to the size and positions is undone one by one after the wait, so
    // a change added here needs its counterpart there.
    Show(ScoreShareBtn, false);
    Show(RevanchaBtn, false);
    Show(ShareRazGroup, true);
    BottomPanelTxt->gameObject().SetActive(false);
    ShareBottomTxt->gameObject().SetActive(true);
    Show(BackBtnRect, false);
    // The picture is 216 units shorter than the normal panel, and the score group and rows move to
    // -827 and -1256 to suit it.
    PanelBG->SetSizeDelta(kSharePanelSize);
    SetY(ScoreGroup, kShareScoreGroupY);
    SetY(LeaderboardGroup, kShareLeaderboardGroupY);
    // Started only once the share layout is complete.
    if (ShareableMomentManager::Instance != nullptr)
        ShareableMomentManager::Instance->Start1v1ResultsShare(
            LangDataManager::GetLangTxt("ShareExternal_Retas_RankingGeneral"));
    // The layout has to last for a frame to be drawn; restoring it straight away would put the
    // normal panel in the picture.
    WaitForNextFrame frame;
    co_await frame;
    Show(ScoreShareBtn, true);
    Show(RevanchaBtn, true);
    Show(ShareRazGroup, false);
    BottomPanelTxt->gameObject().SetActive(true);
    ShareBottomTxt->gameObject().SetActive(false);
    Show(BackBtnRect, true);
    // The normal layout comes from constants, not from values saved before the share, so these
    // must stay equal to the panel's size and positions in the scene.
    PanelBG->SetSizeDelta(kPanelSize);
    SetY(ScoreGroup, kScoreGroupY);
    SetY(LeaderboardGroup, kLeaderboardGroupY);
    // Cleared last, so a new share cannot begin on a half-restored panel.
    sharing = false;
}

void RetaResults1v1Handler::OnRematchBtnPressed() {
    if (AudioManager::Instance) AudioManager::Instance->PlayContinueBtnSFX(0.0f);
    // The sound has already played by now; under the lock the press has no further effect.
    if (GlobalVars::OnAnimLock) return;
    // This panel keeps no reference to the challenge it shows, so the call passes none and the
    // screens object has to know which one is meant.
    if (RetasManager::Instance != nullptr)
        if (RetasScreens* screens = RetasManager::Instance->ResultsScreens()) screens->OnRematchBtnPressedFromResults();
}

}  // namespace veredicto
