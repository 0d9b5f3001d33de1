/*
 * Fills, pages, shares and closes the general results screen of a challenge.
 * ShowResultadosGeneralesForReta computes the ranking data once, fills all three pages from it and
 * only then slides the camera over, so paging merely swaps pages that are already filled. The
 * participant count is the exception: it is requested while the information page is filled and
 * written when the answer comes back. GlobalVars::OnAnimLock is held through each slide and makes
 * other openings, page turns, shares and exits return early, while sharing_ keeps the two share
 * routines started here from overlapping.
 */
#include "challenges/RetaResultadosGeneralesUIHandler.h"

#include "challenges/Reta.h"
#include "challenges/RetaPuestosDestacadosEntry.h"
#include "challenges/RetaPuestosDestacadosShareHandler.h"
#include "challenges/RetaRankingPanelHandler.h"
#include "challenges/RetasManager.h"
#include "challenges/RetasScreens.h"
#include "core/AudioManager.h"
#include "core/GlobalVars.h"
#include "core/LangDataManager.h"
#include "core/ScreenManager.h"
#include "core/SpriteRefs.h"
#include "engagement/ShareableMomentManager.h"
#include "home/AndroidBackBtnManager.h"
#include "home/CameraSlide.h"
#include "online/LeaderboardUIHandler.h"
#include "online/PlayFabSingleton.h"
#include "online/TournamentManager.h"
#include "platform/engine/RoutineWaits.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/engine/TweenBuilder.h"
#include "platform/scene/SceneBinding.h"
#include "platform/services/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

// Gives an empty string when there is no player singleton or no display name yet, so callers can
// compare names without a null check.
std::string OwnName() {
    const PlayFabSingleton* holder = PlayFabSingleton::instance;
    return holder != nullptr && holder->userDisplayName ? *holder->userDisplayName : std::string();
}

void Show(SceneObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

// Zero and negative times count as no time at all and show the entry's placeholder instead of a
// clock reading.
std::string ClockOrNone(int millis) {
    return millis > 0 ? GlobalVars::MilliSecsToClockFormat(millis) : RetaPuestosDestacadosEntry::kNoValue;
}

}  // namespace

// --- Pure layout ---

int RetaResultadosGeneralesUIHandler::NextIndex(int index, bool next) {
    // With maxPanelIndex 2, next from page 2 gives 3 and wraps to 0, and previous from page 0
    // gives -1 and wraps to 2.
    index += next ? 1 : -1;
    if (index < 0) return maxPanelIndex;
    if (index > maxPanelIndex) return 0;
    return index;
}

// Each block takes the total gathered so far before its own extra height is added, so a led block
// pushes down the ones below it but not itself. Leads of true, false, true, false give offsets 0,
// 505.5, 505.5 and 1011, with a total of 1011.
RetaResultadosGeneralesUIHandler::HighlightOffsets RetaResultadosGeneralesUIHandler::OffsetsFor(
    const std::array<bool, 4>& leads) {
    HighlightOffsets out;
    for (size_t i = 0; i < leads.size(); ++i) {
        out.offset[i] = out.total;
        if (leads[i]) out.total += kLedBlockExtra;
    }
    return out;
}

RetaResultadosGeneralesUIHandler::InfoContent RetaResultadosGeneralesUIHandler::InfoFor(
    const GroupConfiguration& c, const std::string& player) {
    InfoContent out;
    // The win is decided by an exact match of names; the configuration's last winner is the only
    // source for it.
    out.won = c.UltimoGanador == player;
    out.partidas = std::to_string(c.PartidasTotales);
    out.winnerName = c.UltimoGanador.empty() ? "-" : c.UltimoGanador;
    // A score of zero or less counts as no score. The placeholder carries a size tag, so this text
    // has to reach the label unescaped.
    out.winnerScore = c.UltimoPuntaje > 0 ? std::to_string(c.UltimoPuntaje) : kNoScore;
    return out;
}

// --- Set-up ---

void RetaResultadosGeneralesUIHandler::Awake() {
    // The first screen to wake keeps the slot; a second one does not replace it while the first is
    // registered.
    if (Instance == nullptr) Instance = this;
    Init();
}

RetaResultadosGeneralesUIHandler::~RetaResultadosGeneralesUIHandler() {
    // A scene built later (a restart) finds its own screen.
    if (Instance == this) Instance = nullptr;
}

void RetaResultadosGeneralesUIHandler::Init() {
    // MyRect is the first thing bound, so it doubles as the mark that set-up has run. Without this
    // check a second call would subscribe the buttons again and one press would run its handler
    // twice.
    if (MyRect != nullptr) return;
    Bind(*this, MyRect, ".");
    Bind(*this, BackBtn, "./BackBtn");
    Bind(*this, PrevBtn, "./PrevBtn");
    Bind(*this, NextBtn, "./NextBtn");
    Bind(*this, PaginationGroup, "./Pagination");
    Bind(*this, PaginationCurPageTxt, "./Pagination/CurPage");
    const std::string info = "./InfoGeneral/";
    Bind(*this, InfoGeneralPanel, "./InfoGeneral");
    Bind(*this, InfoGeneralPanelBG, info + "BG");
    Bind(*this, InfoGeneralRetaName, info + "BG/RetaName");
    Bind(*this, InfoGeneralParticipantesValue, info + "BG/Participantes/Value");
    Bind(*this, InfoGeneralPartidasValue, info + "BG/Partidas/Value");
    Bind(*this, InfoGeneralBottomTxt, info + "BG/BottomTxt");
    Bind(*this, InfoGeneralRematchBtn, info + "BG/RematchBtn");
    Bind(*this, InfoGeneralVictoryGroup, info + "BG/Victory");
    Bind(*this, InfoGeneralVictoryGroupBG, info + "BG/Victory/BG");
    Bind(*this, InfoGeneralVictoryPanelBackAssets, info + "BG/Victory/BackAssets");
    Bind(*this, InfoGeneralVictoryPanelFrontAssets, info + "BG/Victory/FrontAssets");
    Bind(*this, InfoGeneralVictoryPanelNameGroup, info + "BG/Victory/NameGroup");
    Bind(*this, InfoGeneralVictoryTopTxt, info + "BG/Victory/TopTxt");
    Bind(*this, InfoGeneralVictoryVal, info + "BG/Victory/Val");
    Bind(*this, InfoGeneralVictoryName, info + "BG/Victory/NameGroup/Name");
    Bind(*this, InfoGeneralShareBtn, info + "BG/Victory/ShareBtn");
    const std::string tops = "./PuestosDestacados/";
    Bind(*this, PuestosDestacadosPanel, "./PuestosDestacados");
    Bind(*this, PuestosDestacadosScrollRect, tops + "Scroll");
    Bind(*this, PuestosDestacadosScrollviewContent, tops + "Scroll/Viewport/Content");
    Bind(*this, PuestosDestacadosPanelBG, tops + "Scroll/Viewport/Content/BG");
    Bind(*this, PuestosDestacadosRetaName, tops + "Scroll/Viewport/Content/RetaName");
    Bind(*this, TopScoreEntry, tops + "Scroll/Viewport/Content/TopScore");
    Bind(*this, PerfectGamesEntry, tops + "Scroll/Viewport/Content/PerfectGames");
    Bind(*this, SpeedEntry, tops + "Scroll/Viewport/Content/Speed");
    Bind(*this, ConstanciaEntry, tops + "Scroll/Viewport/Content/Constancia");
    Bind(*this, RetaRankingPanel, "./Ranking");
    Bind(*this, PuestosDestacadosShareHandler, "./PuestosDestacadosShare");

    // The ranking panel and the four blocks get their pointer back to this screen before their own
    // Init, so it is already set while that code runs.
    RetaRankingPanel->resultadosGenerales = this;
    RetaRankingPanel->Init();
    for (RetaPuestosDestacadosEntry* block : {TopScoreEntry, PerfectGamesEntry, SpeedEntry, ConstanciaEntry}) {
        block->resultadosGenerales = this;
        block->Init();
    }
    PuestosDestacadosShareHandler->Init();
    // The authored sizes are stored before any opening stretches them. SetPuestosDestacadosPanel
    // adds its growth to these values, not to the current size, so repeated openings do not make
    // the page taller and taller.
    PuestosDestacadosBGSize = PuestosDestacadosPanelBG->sizeDelta();
    PuestosDestacadosContentSize = PuestosDestacadosScrollviewContent->sizeDelta();

    Wire("./BackBtn", [this] { OnBackBtnPressed(); });
    Wire("./PrevBtn", [this] { OnNextBtnPressed(false); });
    Wire("./NextBtn", [this] { OnNextBtnPressed(true); });
    Wire("./InfoGeneral/BG/RematchBtn", [this] { OnRematchBtnPressed(); });
    Wire("./InfoGeneral/BG/Victory/ShareBtn", [this] { OnInfoGeneralShareBtnPressed(); });
    Wire("./Ranking/ShareBtn", [this] { RetaRankingPanel->OnShareButtonPressed(); });
    // Both objects start hidden. When ShowResultadosGeneralesForReta is the first caller of Init,
    // it switches the screen on again further down, so Init has to come before that step.
    PuestosDestacadosShareHandler->gameObject().SetActive(false);
    gameObject().SetActive(false);
}

// Looks up the Button component by path, since the matching fields hold the same objects as
// SceneObject. The result is used unchecked, so the path must lead to an object with a Button.
void RetaResultadosGeneralesUIHandler::Wire(const char* path, std::function<void()> onClick) {
    Button* button = nullptr;
    Bind(*this, button, path);
    button->onClick.Subscribe(std::move(onClick));
}

void RetaResultadosGeneralesUIHandler::Update() {
    // The screen is a screen-canvas page: it keeps its place beside the home screen as the
    // camera moves.
    CameraSlide::Follow(scene(), &gameObject(), 2.0f * ScreenManager::CanvasPixelSize.x);
}

void RetaResultadosGeneralesUIHandler::SetPanelPosition() {
    CameraSlide::Follow(scene(), &gameObject(), 2.0f * ScreenManager::CanvasPixelSize.x);
}

bool RetaResultadosGeneralesUIHandler::IsShown() const {
    return gameObject().activeSelf();
}

// --- Opening and leaving ---

void RetaResultadosGeneralesUIHandler::ShowResultadosGeneralesForReta(const std::shared_ptr<Reta>& reta, int index) {
    if (!reta) {
        Log::Error("Se intenta mostar resultados de una reta nula");
        return;
    }
    // An opening asked for during another slide is dropped, not queued.
    if (GlobalVars::OnAnimLock) return;
    Init();
    // Released only when the slide at the end completes, so no early return may be added between
    // here and there without releasing it, or the interface would stay locked.
    GlobalVars::OnAnimLock = true;
    // Set before the pages are filled, because the participant count is accepted only if it
    // belongs to curReta.
    curReta = reta;
    SetPanelPosition();
    if (!curRankingData) curRankingData = std::make_unique<RetaRankingData>();
    // Has to precede the highlights and ranking pages, which both read this data. The object is
    // kept between openings and recalculated for each one.
    curRankingData->CalcRankingDataForReta(reta.get());

    SetInfoGeneralPanel(reta);
    SetPuestosDestacadosPanel(reta->name);
    RetaRankingPanel->SetDataForReta(reta->name, reta->configuration && reta->configuration->Is1v1, *curRankingData);

    // The last visit may have ended on another page, so all three are switched off before the
    // wanted one is shown.
    for (Transform* page : {InfoGeneralPanel, PuestosDestacadosPanel, &RetaRankingPanel->gameObject().transform()})
        page->gameObject().SetActive(false);
    curPanel = GetPanelForIndex(index);
    // Paging leaves the outgoing page one canvas width to the side, so a page reopened directly
    // must be brought back to the centre.
    curPanel->SetAnchoredPosition(Vector2{0.0f, 0.0f});
    curPanel->gameObject().SetActive(true);
    gameObject().SetActive(true);
    // Anything other than 1 or 2 becomes 0, matching the fallback in GetPanelForIndex, so the page
    // number and the visible page agree. An index of 5 shows the information page as page 1.
    curPanelIndex = index == 1 || index == 2 ? index : 0;
    SetCurPage();

    AndroidBackBtnManager::curGameSection = GameSection::RetaResultadosGenerales;
    // The same two widths as the page's own offset, but measured in ScreenWorldSize, while the
    // page is placed with CanvasPixelSize.
    CameraSlide::SlideTo(scene(), &gameObject(), 2.0f * ScreenManager::ScreenWorldSize.x,
                         [] { GlobalVars::OnAnimLock = false; });
}

void RetaResultadosGeneralesUIHandler::OnBackBtnPressed() {
    if (AudioManager::Instance) AudioManager::Instance->PlayBackBtnSFX(0.0f);
    AnimBack(nullptr);
}

// Slides back to one screen width, the results panel's section, and hides this screen on arrival.
// The action may be empty; if the lock is already held, nothing happens and the action is not run.
void RetaResultadosGeneralesUIHandler::AnimBack(std::function<void()> action) {
    if (GlobalVars::OnAnimLock) return;
    GlobalVars::OnAnimLock = true;
    CameraSlide::SlideTo(scene(), &gameObject(), ScreenManager::ScreenWorldSize.x, [this, action] {
        gameObject().SetActive(false);
        GlobalVars::OnAnimLock = false;
        AndroidBackBtnManager::curGameSection = GameSection::RetaResultsPanel;
        // Runs last, with the screen hidden and the lock released, so an action that starts its
        // own slide is not refused by the lock this one held.
        if (action) action();
    });
}

// --- Paging ---

Transform* RetaResultadosGeneralesUIHandler::GetPanelForIndex(int index) const {
    // Pages 1 and 2 are matched explicitly and any other index falls back to the information page.
    if (index == 1) return PuestosDestacadosPanel;
    if (index == 2) return &RetaRankingPanel->gameObject().transform();
    return InfoGeneralPanel;
}

void RetaResultadosGeneralesUIHandler::SetCurPage() {
    // The index counts from 0, the label from 1.
    PaginationCurPageTxt->text = std::to_string(curPanelIndex + 1);
}

void RetaResultadosGeneralesUIHandler::OnNextBtnPressed(bool next) {
    if (AudioManager::Instance) AudioManager::Instance->PlayContinueBtnSFX(0.0f);
    if (GlobalVars::OnAnimLock) return;
    GlobalVars::OnAnimLock = true;
    // The index and its label change at the start of the slide, but curPanel only at its end. The
    // lock keeps another press from arriving while the two disagree.
    curPanelIndex = NextIndex(curPanelIndex, next);
    SetCurPage();
    // The highlights page starts at scroll position 1 whenever paging reaches it, wherever it was
    // left before.
    if (curPanelIndex == 1) PuestosDestacadosScrollRect->SetVerticalNormalizedPosition(1.0f);
    Transform* incoming = GetPanelForIndex(curPanelIndex);
    Transform* outgoing = curPanel;
    const float width = ScreenManager::CanvasPixelSize.x;
    // For next, the new page starts at plus one width and the old one leaves towards minus one
    // width; previous mirrors both. It is placed before being switched on so that it does not
    // appear in its old position.
    incoming->SetAnchoredPosition(Vector2{next ? width : -width, 0.0f});
    incoming->gameObject().SetActive(true);
    if (outgoing != nullptr && outgoing != incoming)
        Tween::MoveAnchoredX(outgoing->gameObject(), next ? -width : width, kSlideSecs).SetEase(Ease::InOutQuart);
    Tween::MoveAnchoredX(incoming->gameObject(), 0.0f, kSlideSecs)
        .SetEase(Ease::InOutQuart)
        .SetOnComplete([this, incoming, outgoing] {
            // The old page stays active until the slide ends, as it is still partly in view. Both
            // tweens last kSlideSecs, so the incoming page's completion serves for the pair.
            if (outgoing != nullptr && outgoing != incoming) outgoing->gameObject().SetActive(false);
            curPanel = incoming;
            GlobalVars::OnAnimLock = false;
        });
}

// --- Information page ---

void RetaResultadosGeneralesUIHandler::SetInfoGeneralPanel(const std::shared_ptr<Reta>& reta) {
    // A challenge without a configuration goes through InfoFor with a default-constructed one, so
    // there is a single place that turns values into texts.
    const InfoContent c = reta->configuration ? InfoFor(*reta->configuration, OwnName()) : InfoFor({}, OwnName());
    InfoGeneralRetaName->text = RichText::Escape(reta->name);
    // Stands until the count arrives, and also removes the number of the challenge shown before.
    InfoGeneralParticipantesValue->text = "-";
    InfoGeneralPartidasValue->text = c.partidas;
    // Names are escaped so that markup typed into them is shown as plain characters. The score
    // below is not, because its placeholder relies on a size tag.
    InfoGeneralVictoryName->text = RichText::Escape(c.winnerName);
    InfoGeneralVictoryVal->text = c.winnerScore;

    // The won look uses a background 219.4 units taller and places the victory group at -131
    // instead of -7.9. Every part is set for both outcomes, as the same widgets may still carry
    // the other look from an earlier challenge.
    InfoGeneralPanelBG->SetSizeDelta(c.won ? kInfoBGWon : kInfoBG);
    InfoGeneralVictoryGroup->SetAnchoredPosition(Vector2{0.0f, c.won ? kVictoryGroupWonY : kVictoryGroupY});
    if (const SpriteRefs* sprites = SpriteRefs::Instance)
        InfoGeneralVictoryGroupBG->sprite =
            c.won ? sprites->RetasResultsInfoGeneralBGYellow : sprites->RetasResultsInfoGeneralBGPink;
    InfoGeneralVictoryTopTxt->text = c.won ? LangDataManager::GetLangTxt("RetasGanasteUltimaPartida")
                                           : LangDataManager::GetLangTxt("RetasVictoriaUltimaPartida");
    InfoGeneralVictoryTopTxt->color = c.won ? Color::Black() : Color::White();
    InfoGeneralBottomTxt->text = c.won ? LangDataManager::GetLangTxt("RetasGanasteUltimaPartidaCTA")
                                       : LangDataManager::GetLangTxt("RetasVictoriaUltimaPartidaCTA");
    Show(InfoGeneralVictoryPanelBackAssets, c.won);
    Show(InfoGeneralVictoryPanelFrontAssets, c.won);
    // The winner's name appears only when it is someone else; a win by the player shows the
    // decorations instead.
    Show(InfoGeneralVictoryPanelNameGroup, !c.won);

    // Sharing and rematch are offered only once participation in the challenge has closed.
    const bool closed = reta->GetEstadoReta() == EstadoReta::ParticipacionCerrada;
    Show(InfoGeneralShareBtn, closed);
    Show(InfoGeneralRematchBtn, closed);

    // Stored before the request goes out, so that an answer delivered during the call itself
    // already matches.
    participantesRetaId_ = reta->id;
    if (RetasManager::Instance != nullptr) RetasManager::Instance->TryGetParticipantesForReta(reta);
}

// The answer must carry the id of both the challenge on screen and the last one asked about. An
// empty id is refused outright, since it could otherwise match a challenge that has no id.
void RetaResultadosGeneralesUIHandler::OnRetaParticipantesCountObtained(int count, const std::string& retaId) {
    if (!curReta || retaId.empty() || retaId != curReta->id || retaId != participantesRetaId_) {
        Log::Info("Retas: cuenta de participantes de otra reta ignorada");
        return;
    }
    // Zero is a real count and is shown; a negative one leaves the dash.
    InfoGeneralParticipantesValue->text = count >= 0 ? std::to_string(count) : "-";
}

void RetaResultadosGeneralesUIHandler::OnRetaParticipantesCountObtained(int count) {
    const RetasManager* m = RetasManager::Instance;
    // Without a manager the id is empty, which the other overload ignores.
    OnRetaParticipantesCountObtained(count, m != nullptr ? m->DispatchingRetaId() : std::string());
}

// --- Highlights page ---

void RetaResultadosGeneralesUIHandler::SetPuestosDestacadosPanel(const std::string& retaName) {
    PuestosDestacadosRetaName->text = RichText::Escape(retaName);
    // Dereferenced unchecked: the ranking data must have been created and calculated before this
    // page is filled.
    const RetaRankingData& d = *curRankingData;
    // With no scores, the blocks, both sizes and the share panel go back to their empty state, so
    // nothing from an earlier challenge remains.
    if (!d.HasScores) {
        Log::Info("No hay scores para mostrar, se debe resetear el UI");
        for (RetaPuestosDestacadosEntry* block : {TopScoreEntry, PerfectGamesEntry, SpeedEntry, ConstanciaEntry})
            block->ClearEntryData();
        PuestosDestacadosPanelBG->SetSizeDelta(PuestosDestacadosBGSize);
        PuestosDestacadosScrollviewContent->SetSizeDelta(PuestosDestacadosContentSize);
        PuestosDestacadosShareHandler->ClearPanel();
        return;
    }
    // The order here is the order of the blocks from top to bottom, which OffsetsFor depends on;
    // swapping two entries would shift the wrong blocks.
    const std::array<bool, 4> leads{d.IsPlayerTopScore(), d.IsPlayerTopPerfect(), d.IsPlayerTopSpeed(),
                                    d.IsPlayerTopGames()};
    const HighlightOffsets offsets = OffsetsFor(leads);
    TopScoreEntry->SetEntryData(leads[0], d.GetTopScoreName(), d.GetTopScore(), d.GetPlayerTopScore(), offsets.offset[0]);
    PerfectGamesEntry->SetEntryData(leads[1], d.GetTopPerfectGamesName(), d.GetTopPerfectGamesScore(),
                                    d.GetPlayerPerfectGamesScore(), offsets.offset[1]);
    SpeedEntry->SetEntryData(leads[2], d.GetTopSpeedName(), d.GetTopSpeedScore(), d.GetPlayerSpeedScore(),
                             offsets.offset[2]);
    // SetEntryData was given plain milliseconds, so the clock texts are set after it, and before
    // the share plaque below copies the block's text.
    SpeedEntry->SetTimeAsClockFormat(ClockOrNone(d.GetTopSpeedScore()), ClockOrNone(d.GetPlayerSpeedScore()));
    ConstanciaEntry->SetEntryData(leads[3], d.GetTopGamesName(), d.GetTopGamesScore(), d.GetPlayerGamesScore(),
                                  offsets.offset[3]);
    // Background and scroll content grow by the same total: leading in two blocks adds 1011 to
    // each height, leading in none leaves the authored sizes.
    PuestosDestacadosPanelBG->SetSizeDelta(
        Vector2{PuestosDestacadosBGSize.x, PuestosDestacadosBGSize.y + offsets.total});
    PuestosDestacadosScrollviewContent->SetSizeDelta(
        Vector2{PuestosDestacadosContentSize.x, PuestosDestacadosContentSize.y + offsets.total});

    RetaPuestosDestacadosShareHandler& share = *PuestosDestacadosShareHandler;
    // Cleared first because only led blocks set a plaque below, and one from a previous challenge
    // would otherwise stay. The plaque texts are read from the blocks, which must be filled by
    // now.
    share.ClearPanel();
    if (leads[0]) share.SetCoronationPlaque(TopScoreEntry->TopTxtVal->text);
    if (leads[1]) share.SetPerfectosPlaque(PerfectGamesEntry->TopTxtVal->text);
    if (leads[2]) share.SetSpeedPlaque(SpeedEntry->TopTxtVal->text);
    if (leads[3]) share.SetConstanciaPlaque(ConstanciaEntry->TopTxtVal->text);
    share.SetPanel();
}

// --- Rematch and shares ---

void RetaResultadosGeneralesUIHandler::OnRematchBtnPressed() {
    if (AudioManager::Instance) AudioManager::Instance->PlayContinueBtnSFX(0.0f);
    // Checked before the leaderboard is hidden: AnimBack would refuse to run under the lock, and
    // the leaderboard would be gone with this screen still open.
    if (GlobalVars::OnAnimLock) return;
    // The leaderboard screen may lie under this one: it goes at once.
    if (TournamentManager::Instance != nullptr && TournamentManager::Instance->leaderboardUIHandler != nullptr)
        TournamentManager::Instance->leaderboardUIHandler->FastHideLeaderboard();
    // The callback holds its own shared pointer, so the challenge stays alive and the same until
    // the slide ends, even if curReta changes.
    std::shared_ptr<Reta> reta = curReta;
    AnimBack([reta] {
        if (RetasManager::Instance != nullptr)
            if (RetasScreens* screens = RetasManager::Instance->ResultsScreens()) screens->OnRematchBtnPressedForReta(reta);
    });
}

void RetaResultadosGeneralesUIHandler::ShowUIBtns(bool show) {
    for (SceneObject* b : {BackBtn, PrevBtn, NextBtn, PaginationGroup}) Show(b, show);
}

void RetaResultadosGeneralesUIHandler::OnInfoGeneralShareBtnPressed() {
    // The highlights share tests the same flag, so neither share can start while the other is
    // running.
    if (GlobalVars::OnAnimLock || sharing_) return;
    StartRoutine(ShareInfoGeneral());
}

Routine RetaResultadosGeneralesUIHandler::ShareInfoGeneral() {
    sharing_ = true;
    // The controls and the information page are taken out of view for the picture and put back
    // once the share is over.
    ShowUIBtns(false);
    InfoGeneralPanel->gameObject().SetActive(false);
    // The leaderboard screen lays the challenge's ranking out as the picture.
    LeaderboardUIHandler* board =
        TournamentManager::Instance != nullptr ? TournamentManager::Instance->leaderboardUIHandler : nullptr;
    if (board != nullptr) {
        // Waits for the leaderboard's whole share routine, so this page does not return while the
        // picture is still being made.
        WaitForRoutine shared{board->StartRetaRankingShare(curReta.get())};
        co_await shared;
    } else {
        WaitForNextFrame frame;
        co_await frame;
    }
    ShowUIBtns(true);
    InfoGeneralPanel->gameObject().SetActive(true);
    sharing_ = false;
}

void RetaResultadosGeneralesUIHandler::OnPuestosDestacadosShareBtnPressed() {
    if (GlobalVars::OnAnimLock || sharing_) return;
    StartRoutine(SharePuestosDestacados());
}

Routine RetaResultadosGeneralesUIHandler::SharePuestosDestacados() {
    sharing_ = true;
    // The panel was already filled by SetPuestosDestacadosPanel at the opening, so it only needs
    // to be switched on here.
    PuestosDestacadosShareHandler->gameObject().SetActive(true);
    if (ShareableMomentManager::Instance != nullptr) ShareableMomentManager::Instance->StartRetaPuestosDestacadosShareMoment();
    WaitForNextFrame frame;
    // The panel stays on for a frame after the share moment starts; hiding it at once would mean
    // it was never drawn.
    co_await frame;
    PuestosDestacadosShareHandler->gameObject().SetActive(false);
    sharing_ = false;
}

}  // namespace veredicto
