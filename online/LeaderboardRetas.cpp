// The leaderboard screen's challenge boards: a challenge game's results (mode 19), one
// challenge's ranking (mode 21) and the one-against-one result after a decided game. Their rows
// come from the challenge's stored scores, never from the back-end's boards.
//
// Sections: pure rules; mode 19; mode 21 and its countdown; one against one; closing.
#include "online/LeaderboardUIHandler.h"

#include <algorithm>

#include "challenges/Reta.h"
#include "challenges/RetaResults1v1Handler.h"
#include "challenges/RetaResultadosGeneralesUIHandler.h"
#include "challenges/RetasManager.h"
#include "challenges/RetasUIHandler.h"
#include "core/AudioManager.h"
#include "core/GlobalVars.h"
#include "core/LangDataManager.h"
#include "core/ScreenManager.h"
#include "core/SpriteRefs.h"
#include "core/HomeManager.h"
#include "gameplay/CoinSplineAnimHandler.h"
#include "gameplay/GameLoopManager.h"
#include "gameplay/RazBarHandler.h"
#include "home/AndroidBackBtnManager.h"
#include "home/CameraSlide.h"
#include "online/LeaderboardEntryHandler.h"
#include "online/PlayFabSingleton.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/engine/TweenBuilder.h"
#include "platform/scene/SceneBinding.h"
#include "platform/services/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

constexpr Color kRetaResultsBg = Color::FromBytes(234, 111, 192);
constexpr Color kRetaTitleBarColour = Color::FromBytes(240, 103, 156);
// The back button's place off to the side; both challenge boards slide it from here to x = 0.
constexpr float kRetaBackX = -200.0f;
constexpr float kRetaBackY = -108.0f;
constexpr float kRetaTitleY = 201.0f;
constexpr float kRetaAnswersY = -178.0f;
constexpr float kRetaScoreY = -555.0f;
constexpr float kRetaCoinsY = -864.0f;
constexpr float kRetaBoxScale = 1.18f;
constexpr float kSlideSecs = 0.45f;
constexpr float kRankingFade = 0.6f;
// Mode 21's layout, by whether play is closed.
constexpr float kStreakClosedY = -968.0f, kRowsClosedY = -401.0f, kFrameClosedY = 755.0f;
// Our rows stand 89 apart from 594 with the own row at -332, a little taller than the ranking
// frame was drawn for: while play is open they sit 55 higher so the own row clears the button.
constexpr float kStreakOpenY = -988.0f, kRowsOpenY = -540.0f, kFrameOpenY = 560.0f;
// The frame's height and its position change together with the layout: the closed frame is taller,
// leaving out the countdown and making room for the rows higher up.
constexpr Vector2 kFrameClosedSize{1000.0f, 1928.0f};
constexpr Vector2 kFrameOpenSize{1000.0f, 1735.0f};
constexpr Vector2 kStreakBtnSize{525.0f, 130.0f};
// The one-against-one quick layout.
constexpr float kQuickContinueY = -1075.0f, kQuickBoxY = -535.0f, kQuickCoinsY = -794.0f;
// All the quick layout's moves share these two, so they end together at 1.5 + 0.6 = 2.1 s.
constexpr float kQuickDelay = 1.5f, kQuickSecs = 0.6f;

void Show(SceneObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

void Place(SceneObject* object, float x, float y) {
    if (object != nullptr) object->transform().SetAnchoredPosition(Vector2{x, y});
}

// Changes the height alone and keeps the x the scene gave the part.
void PlaceY(SceneObject* object, float y) {
    if (object != nullptr) Place(object, object->transform().anchoredPosition().x, y);
}

void SetScale(SceneObject* object, float s) {
    if (object != nullptr) object->transform().SetLocalScale(Vector3{s, s, s});
}

// Null comes back when the root is null, when the path leads nowhere or when the object has no
// such element, so callers need just one check.
template <class T>
T* Part(SceneObject* root, std::string_view path) {
    SceneObject* found = root != nullptr ? SceneBinding::Resolve(*root, path) : nullptr;
    return found != nullptr ? SceneBinding::Element<T>(*found) : nullptr;
}

// Empty when there is no account holder or no name yet. SetRetaResultsMode takes the empty string
// as no player to insert.
std::string OwnAlias() {
    const PlayFabSingleton* holder = PlayFabSingleton::instance;
    return holder != nullptr && holder->userDisplayName ? *holder->userDisplayName : std::string();
}

AudioManager* Sound() {
    return AudioManager::Instance;
}

// The challenge the manager holds with this id (the current one first).
std::shared_ptr<Reta> RetaById(const std::string& id) {
    RetasManager* m = RetasManager::Instance;
    // An empty id matches nothing, so a board opened without a challenge finds none here.
    if (m == nullptr || id.empty()) return nullptr;
    // The current challenge is tried before the cached list, so its object is returned when both
    // hold the same id. The shared pointer keeps the challenge alive while the caller uses it.
    if (m->CurActiveReta && m->CurActiveReta->id == id) return m->CurActiveReta;
    if (m->CachedRetas)
        for (const auto& reta : *m->CachedRetas)
            if (reta->id == id) return reta;
    return nullptr;
}

// The scene parts of the challenge boards (resources/scene/34_retas_results_board.json), found
// by path under the screen each time they are needed: a scene without them keeps only the data.
struct RetaParts {
    SceneObject* title = nullptr;
    Image* titleRibbon = nullptr;
    Text* titleTxt = nullptr;
    Image* titleBar = nullptr;
    Image* titleIcon = nullptr;
    Text* titleTheme = nullptr;
    SceneObject* answers = nullptr;
    SceneObject* ranking = nullptr;
    Image* frame = nullptr;
    Image* crest = nullptr;
    SceneObject* hexagon = nullptr;
    Image* rankingTitleBar = nullptr;
    Text* rankingTitle = nullptr;
    Text* rankingName = nullptr;
    SceneObject* countdown = nullptr;
    Text* countdownTxt = nullptr;
    Image* streakImg = nullptr;
    Text* streakTxt = nullptr;
    Text* shareLine = nullptr;
    CanvasGroup* fade = nullptr;

    // A null screen leaves each part null. The paths are resolved again on every construction, so
    // callbacks build a fresh set when they run instead of capturing one that lived on the
    // caller's stack.
    explicit RetaParts(SceneObject* screen) {
        title = Part<SceneObject>(screen, "./Body/RetaResultsTitle");
        titleRibbon = Part<Image>(screen, "./Body/RetaResultsTitle/Ribbon");
        titleTxt = Part<Text>(screen, "./Body/RetaResultsTitle/Ribbon/Txt");
        titleBar = Part<Image>(screen, "./Body/RetaResultsTitle/Bar");
        titleIcon = Part<Image>(screen, "./Body/RetaResultsTitle/Icon");
        titleTheme = Part<Text>(screen, "./Body/RetaResultsTitle/Bar/Txt");
        answers = Part<SceneObject>(screen, "./Body/RetaAnswers");
        ranking = Part<SceneObject>(screen, "./Body/RetaSubmenuLeaderboard");
        frame = Part<Image>(screen, "./Body/RetaSubmenuLeaderboard/BGPanel");
        crest = Part<Image>(screen, "./Body/RetaSubmenuLeaderboard/BGPanel/Crest");
        hexagon = Part<SceneObject>(screen, "./Body/RetaSubmenuLeaderboard/BGPanel/Hexagon");
        rankingTitleBar = Part<Image>(screen, "./Body/RetaSubmenuLeaderboard/BGPanel/TitleBar");
        rankingTitle = Part<Text>(screen, "./Body/RetaSubmenuLeaderboard/BGPanel/TitleBar/Txt");
        rankingName = Part<Text>(screen, "./Body/RetaSubmenuLeaderboard/BGPanel/Name");
        countdown = Part<SceneObject>(screen, "./Body/RetaSubmenuLeaderboard/BGPanel/Countdown");
        countdownTxt = Part<Text>(screen, "./Body/RetaSubmenuLeaderboard/BGPanel/Countdown/Txt");
        streakImg = Part<Image>(screen, "./Body/RetaSubmenuLeaderboard/StreakBtn");
        streakTxt = Part<Text>(screen, "./Body/RetaSubmenuLeaderboard/StreakBtn/Label");
        shareLine = Part<Text>(screen, "./Body/RetaSubmenuLeaderboard/BottomShareTxt");
        fade = Part<CanvasGroup>(screen, "./Reta1v1FadePanel");
    }
};

}  // namespace

// --- Pure rules ---

LeaderboardUIHandler::RetaRating LeaderboardUIHandler::RatingFor(int aciertos) {
    // Only 8, 9 and 10 right answers have their own rating. Everything else takes the default, so
    // 7 is rated like 0, with the Bellow50 band.
    switch (aciertos) {
        case 8:
            return {"ShareInGame_JuegoMagico_Titulo", Color::FromBytes(255, 138, 110), "RetasResultsTopTitleBronze",
                    RadivoPorcentaje::Top50, Color::FromBytes(255, 138, 110)};
        case 9:
            return {"ShareInGame_JuegoEpico_Titulo", Color::FromBytes(145, 171, 255), "RetasResultsTopTitleSilver",
                    RadivoPorcentaje::Top30, Color::FromBytes(145, 171, 255)};
        case 10:
            return {"ShareInGame_JuegoPerfecto_Titulo", Color::FromBytes(232, 183, 77), "RetasResultsTopTitleGold",
                    RadivoPorcentaje::Top15, Color::FromBytes(232, 183, 77)};
        default:
            return {"ShareInGame_JuegoBueno_Titulo", Color::White(), "RetasResultsTopTitleDefault",
                    RadivoPorcentaje::Bellow50, Color::FromBytes(114, 114, 214)};
    }
}

// Takes the first kRankedRows scores in the order given, so the input must already be sorted. Only
// name and score are kept; the game time has done its work in the sorting.
std::vector<PlayerScore> LeaderboardUIHandler::ConvertRetaScoresToPlayerScores(const std::vector<PuntajeJugador>& scores) {
    std::vector<PlayerScore> out;
    for (const PuntajeJugador& p : scores) {
        if (out.size() == kRankedRows) break;
        out.push_back(PlayerScore{p.nombre, p.puntaje});
    }
    return out;
}

// The place counts from 1 and the first match wins. A name that is not in the list gets the place
// after the last: 4 for a list of three, 1 for an empty one.
int LeaderboardUIHandler::PlaceOfAlias(const std::vector<PlayerScore>& list, const std::string& alias) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].displayName == alias) return static_cast<int>(i) + 1;
    return static_cast<int>(list.size()) + 1;
}

// --- Mode 19: a challenge game's results ---

void LeaderboardUIHandler::SetRetaResultsMode(int score, const Reta* reta) {
    // Flags of an earlier duel must not decide what the back button does after this game.
    willShowReta1v1ResultsReset();
    playerOnTop10 = false;
    const GameLoopManager* loop = GameLoopManager::Instance;
    // Without a game loop the count is 0, which gives the default rating.
    const int aciertos = loop != nullptr ? loop->aciertos : 0;
    const RetaRating rating = RatingFor(aciertos);
    // Only the drawing depends on the screen; the scores further down are worked out and handed
    // over without it as well.
    if (LeaderboardRect != nullptr) {
        RetaParts parts(LeaderboardRect);
        MaskCanvasGroup->alpha = 1.0f;
        MaskCanvasGroup->interactable = true;
        Place(&MaskCanvasGroup->gameObject(), 0.0f, 0.0f);
        MaskCanvasGroup->gameObject().SetActive(true);
        LeaderboardUIBG->color = kRetaResultsBg;
        Place(BackBtnRect, kRetaBackX, kRetaBackY);
        Place(SkipBtnRect, 0.0f, kRetaBackY);
        SkipBtnRect->SetActive(true);
        // The board's top bar names the challenge (the reset of every opening writes it again).
        LeaderboardTopBarThemeTxt->text = reta != nullptr ? RichText::Escape(reta->name) : "";
        Show(ResultsTopTitleGroup, false);
        Show(parts.ranking, false);
        if (parts.title != nullptr) {
            // The challenge's title becomes the current one, so ShowRetaLeaderboardForResults can
            // move it out and a skip can hide it through the same pointer.
            curTopTitleGroup = parts.title;
            Place(curTopTitleGroup, 0.0f, kRetaTitleY);
            curTopTitleGroup->SetActive(true);
            if (parts.titleTxt != nullptr) parts.titleTxt->text = LangDataManager::GetLangTxt(rating.titleKey);
            if (parts.titleRibbon != nullptr) parts.titleRibbon->sprite = rating.iconSprite;
            if (parts.titleBar != nullptr) parts.titleBar->color = rating.barColor;
            if (parts.titleIcon != nullptr) {
                parts.titleIcon->color = rating.iconColor;
                if (SpriteRefs::Instance != nullptr && reta != nullptr && reta->configuration)
                    parts.titleIcon->sprite = SpriteRefs::Instance->GetThemeDeckIcon(reta->configuration->DeckTheme);
            }
            if (parts.titleTheme != nullptr && reta != nullptr && reta->configuration)
                parts.titleTheme->text = GlobalVars::GetThemeTitleTxt(reta->configuration->DeckTheme);
        }
        if (parts.answers != nullptr) {
            Place(parts.answers, 0.0f, kRetaAnswersY);
            parts.answers->SetActive(true);
            // One tile per question, A0 to A9. A question without a recorded answer counts as
            // wrong: with seven answers stored, A7 to A9 get the incorrect icon.
            for (int i = 0; i < 10; ++i) {
                auto* img = Part<Image>(parts.answers, "./A" + std::to_string(i));
                if (img == nullptr || SpriteRefs::Instance == nullptr) continue;
                const bool right = loop != nullptr && static_cast<size_t>(i) < loop->Answers.size() &&
                                   loop->Answers[static_cast<size_t>(i)];
                img->sprite = right ? SpriteRefs::Instance->CorrectSquareIcon : SpriteRefs::Instance->IncorrectSquareIcon;
            }
        }
        if (SpriteRefs::Instance != nullptr)
            ResultsScoreGroupBg->sprite = SpriteRefs::Instance->GetTallGuardianRecordBgForPorcentajeRadivo(rating.band);
        Place(ResultsScoreGroup, 0.0f, kRetaScoreY);
        ResultsScoreGroup->SetActive(true);
        ResultsScoreValueTxt->text = std::to_string(score);
        SetScale(ResultsScoreGroup, kRetaBoxScale);
        Show(BestScoreGroup, false);
        Place(CoinsGroup, 0.0f, kRetaCoinsY);
        CoinsGroup->SetActive(true);
        // The coins never read below zero, although the score box above shows the score as it is:
        // -1 gives +0.
        BottomScoreTxt->text = "+" + std::to_string(std::max(score, 0));
        SetScale(CoinsGroup, kRetaBoxScale);
        Show(AdBtnRect, false);
        LeaderboardEntriesParent->SetActive(false);
        // Everything is prepared unseen; ShowRetaLeaderboardForResults turns the screen on.
        LeaderboardRect->SetActive(false);
        Place(LeaderboardRect, 0.0f, 0.0f);
    }
    // The challenge's stored scores with this game put in its place; no participant count.
    const RetasManager* m = RetasManager::Instance;
    // The challenge held by the manager is preferred, and the argument serves when the manager has
    // none.
    const Reta* current = m != nullptr && m->CurActiveReta ? m->CurActiveReta.get() : reta;
    std::vector<PlayerScore> list;
    RadivoPorcentaje band = rating.band;
    const std::string alias = OwnAlias();
    const bool stored = current != nullptr && current->puntajes && current->puntajes->data;
    // Tells whether this player already has a stored score, which decides below whether the game
    // still has to be inserted.
    const bool aliasStored =
        stored && std::any_of(current->puntajes->data->begin(), current->puntajes->data->end(),
                              [&](const EntryPuntaje& e) { return e.nombre == alias; });
    // There are three outcomes. A named player not yet stored is inserted with this game, and the
    // band is worked out from the place reached. Otherwise the stored scores are shown as they
    // are, with the band from the right answers. With neither, the list stays empty.
    if (current != nullptr && !alias.empty() && !aliasStored) {
        // The game is placed by the challenge's own ranking, so a tie goes to the shorter game
        // here as in the challenge's results; the board then finds the game's row in place.
        const int32_t ms = loop != nullptr ? loop->gameTimeMsInt : OrdenadorPuntajes::DuracionMaxima;
        // Without a game loop the time is DuracionMaxima, so in a tie, where the shorter game
        // wins, this one cannot gain from an unknown time.
        const std::vector<PuntajeJugador> ranked = current->ObtenerPuntajesOrdenadosCon(alias, score, ms);
        list = ConvertRetaScoresToPlayerScores(ranked);
        // Turned into a zero-based place. A player cut off from the list gets an index equal to
        // its size and keeps the rating's band: third of four gives 2, which is used; missing from
        // four gives 4, which is not.
        const int place = PlaceOfAlias(list, alias) - 1;
        if (place < static_cast<int>(list.size())) band = RecalcRadivoPorcentajeForNewPlayerRank(place);
    } else if (stored) {
        list = ConvertRetaScoresToPlayerScores(current->ObtenerPuntajesOrdenados());
    }
    // The -1 stands where a participant count would go.
    SetLeaderboardRanks(list, -1, score, band);
}

// Puts the one-against-one flow back to its start. Ready and failed record how storing the score
// ended, waiting means the board is already covered and that outcome is still due, and shown means
// the next pass through CheckFor1v1PanelTransition closes the results. These flags outlive a game,
// so a new one has to clear them.
void LeaderboardUIHandler::willShowReta1v1ResultsReset() {
    willShow1v1Results = false;
    reta1v1ResultReady = false;
    reta1v1ResultFailed = false;
    reta1v1ResultsWaitingToShow = false;
    reta1v1ResultsShown = false;
}

// Starts the prepared challenge results. An ordinary challenge sends the title and the answers
// away and joins the common ending in AnimResultsFinalLayout; one against one uses a short layout
// of its own without rows. Both take the input lock here and free it when their continue button
// has arrived.
void LeaderboardUIHandler::ShowRetaLeaderboardForResults(int score) {
    gameScore = score;
    if (!HasResultsLayout()) return;
    RetaParts parts(LeaderboardRect);
    LeaderboardRect->SetActive(true);
    AndroidBackBtnManager::curGameSection = GameSection::RetasLeaderboardResults;
    GlobalVars::OnAnimLock = true;
    resultsAnimNewScore = true;  // the box shown is the game's own
    const RetasManager* m = RetasManager::Instance;
    const bool is1v1 = m != nullptr && m->CurActiveReta && m->CurActiveReta->configuration &&
                       m->CurActiveReta->configuration->Is1v1;
    if (!is1v1) {
        // The title and the answers stay a moment, then go, and the rows come in.
        canSkipResultsAnim = true;
        // The answers leave in 0.5 s after the same 1.2 s wait, so the rows start at 1.7 s while
        // the title is still finishing its way out at 1.9 s.
        Tween::MoveAnchoredY(*curTopTitleGroup, 1500.0f, 0.7f).SetDelay(1.2f).SetEase(Ease::InQuart);
        if (parts.answers != nullptr)
            Tween::MoveAnchoredX(*parts.answers, -ScreenManager::CanvasPixelSize.x, 0.5f)
                .SetDelay(1.2f)
                .SetEase(Ease::InQuart)
                .SetOnComplete([this] {
                    RetaParts later(LeaderboardRect);
                    Show(later.answers, false);
                    AnimResultsFinalLayout();
                });
        else
            AnimResultsFinalLayout();
        return;
    }
    // One against one: the quick layout, no skipping, no share.
    SkipBtnRect->SetActive(false);
    canSkipResultsAnim = false;
    resultsAnimNewScore = false;
    Show(ResultsShareBtn, false);
    Place(ContinueBtn, 0.0f, kButtonsStartY);
    ContinueBtn->SetActive(true);
    if (Sound()) Sound()->PlayCardTurnSFX(1.4f);
    // As on the other results, a score of zero gets no offer to double it.
    if (score > 0) {
        AdBtnRect->SetActive(true);
        SetScale(AdBtnRect, 0.0f);
        Tween::Scale(*AdBtnRect, 1.0f, kQuickSecs).SetDelay(kQuickDelay).SetEase(Ease::OutBack);
    }
    // Starts later but is shorter: 1.75 + 0.35 = 2.1 s, the same moment the box, the coins and the
    // continue button arrive.
    Tween::MoveAnchoredX(*BackBtnRect, 0.0f, 0.35f).SetDelay(1.75f).SetEase(Ease::OutQuart);
    Tween::MoveAnchoredY(*ResultsScoreGroup, kQuickBoxY, kQuickSecs).SetDelay(kQuickDelay).SetEase(Ease::InOutQuart);
    Tween::MoveAnchoredY(*CoinsGroup, kQuickCoinsY, kQuickSecs).SetDelay(kQuickDelay).SetEase(Ease::InOutQuart);
    Tween::Scale(*CoinsGroup, 1.0f, kQuickSecs).SetDelay(kQuickDelay).SetEase(Ease::OutQuart);
    // The continue button's arrival frees the lock; the moves above end at the same time, so
    // nothing can be pressed while the layout is in motion.
    Tween::MoveAnchoredY(*ContinueBtn, kQuickContinueY, kQuickSecs)
        .SetDelay(kQuickDelay)
        .SetEase(Ease::OutQuart)
        .SetOnComplete([] { GlobalVars::OnAnimLock = false; });
}

// --- Mode 21: one challenge's ranking ---

void LeaderboardUIHandler::SetRetaRankingMode(const Reta* reta, bool skipAnim) {
    // The id is kept and not the pointer: later refreshes and the streak button look the challenge
    // up again, and so get whatever object the manager then holds for it.
    cachedRetaId = reta != nullptr ? reta->id : std::string();
    retaResultStreakMode = false;
    // Without a screen only the rows' data is brought up to date.
    if (LeaderboardRect == nullptr) {
        OnActiveRetaScoresUpdated(reta);
        return;
    }
    RetaParts parts(LeaderboardRect);
    // The button is subscribed once for the life of the screen. Doing it on every opening would
    // make one press call the handler several times.
    if (!retaStreakBtnWired && RetaSubmenuStreakBtn != nullptr) {
        if (Button* streak = RetaSubmenuStreakBtn->GetComponent<Button>())
            streak->onClick.Subscribe([this] { OnStreakBtnPressed(); });
        retaStreakBtnWired = true;
    }
    Show(parts.ranking, true);
    Show(LeaderboardEntriesTopBarGroup, false);  // the frame has its own title
    // The frame stands behind the rows.
    if (parts.ranking != nullptr) parts.ranking->SetAsFirstSibling();
    Show(parts.title, false);
    Show(parts.answers, false);
    // The frame names the challenge; the board's own bar says nothing.
    LeaderboardTopBarThemeTxt->text.clear();
    Show(BestScoreGroup, false);
    Show(RadivoGroup, false);
    LeaderboardEntriesParent->SetActive(true);
    // Starts clear so that the tint at the end can darken what lies behind the ranking.
    LeaderboardUIBG->color = Color{0.0f, 0.0f, 0.0f, 0.0f};
    if (Sound()) Sound()->PlayCardDragSFX(0.0f);
    if (parts.rankingName != nullptr) parts.rankingName->text = reta != nullptr ? RichText::Escape(reta->name) : "";
    Place(BackBtnRect, kRetaBackX, kRetaBackY);
    MaskCanvasGroup->alpha = 1.0f;
    // Nothing on the board takes input during the slide; its completion turns this on again.
    MaskCanvasGroup->interactable = false;
    const float w = ScreenManager::CanvasPixelSize.x;
    const float h = ScreenManager::CanvasPixelSize.y;
    // The ranking opens over the challenge lists, a screen width to the right of the home
    // screen: where the camera looks when it stands there.
    Place(LeaderboardRect, w, 0.0f);
    // The base is the same width the rect was just placed at, and is set before FollowCamera is
    // called.
    followBaseX_ = w;
    FollowCamera();
    // The content waits one canvas height below, and the slide at the end brings it up to 0.
    Place(&MaskCanvasGroup->gameObject(), 0.0f, -h);
    LeaderboardRect->SetActive(true);

    const SpriteRefs* sprites = SpriteRefs::Instance;
    if (sprites != nullptr) {
        if (parts.frame != nullptr) parts.frame->sprite = sprites->RetasResultsPinkPanelBG;
        if (parts.crest != nullptr) parts.crest->sprite = sprites->RetasResultsPinkTopCrest;
        if (parts.streakImg != nullptr) parts.streakImg->sprite = sprites->GenericBtnYellow;
    }
    if (parts.streakImg != nullptr) parts.streakImg->transform().SetSizeDelta(kStreakBtnSize);
    if (parts.streakTxt != nullptr) parts.streakTxt->text = LangDataManager::GetLangTxt("RetasVictoriasTotales");
    if (parts.rankingTitleBar != nullptr) parts.rankingTitleBar->color = kRetaTitleBarColour;
    // The manager's object is preferred to the argument for the state and the closing time. Only
    // the raw pointer is kept, so the method relies on the manager still owning the challenge
    // until it returns.
    Reta* live = RetaById(cachedRetaId).get();
    Reta* stateOf = live != nullptr ? live : const_cast<Reta*>(reta);
    // With no challenge at all, the board is laid out as if play were open.
    const EstadoReta state = stateOf != nullptr ? stateOf->GetEstadoReta() : EstadoReta::ParticipacionAbierta;
    if (parts.rankingTitle != nullptr)
        parts.rankingTitle->text = state == EstadoReta::ParticipacionAbierta
                                       ? LangDataManager::GetLangTxt("RetasRankingRetaActiva")
                                       : LangDataManager::GetLangTxt("RetasResultsPanelTitle");
    OnActiveRetaScoresUpdated(reta);

    Show(parts.hexagon, false);
    // A closed challenge has a final ranking: the share and streak buttons are shown, the
    // countdown goes and its timer stops. Any other state takes the second layout, with the
    // countdown, no share button and the rows lower down.
    if (state == EstadoReta::ParticipacionCerrada) {
        Show(RetaSubmenuShareBtn, true);
        Show(RetaSubmenuStreakBtn, true);
        if (parts.rankingTitle != nullptr) parts.rankingTitle->text = LangDataManager::GetLangTxt("RetasResultsPanelTitle");
        Show(parts.countdown, false);
        CancelInvoke(kRetaTopTimer);
        PlaceY(RetaSubmenuStreakBtn, kStreakClosedY);
        PlaceY(RetaSubmenuShareBtn, kStreakClosedY);
        PlaceY(LeaderboardEntriesParent, kRowsClosedY);
        PlaceY(RetaSubmenuLeaderboardBGPanel, kFrameClosedY);
        if (RetaSubmenuLeaderboardBGPanel != nullptr) RetaSubmenuLeaderboardBGPanel->transform().SetSizeDelta(kFrameClosedSize);
    } else {
        Show(RetaSubmenuShareBtn, false);
        // While play is open the button appears only if the total victories it leads to have been
        // loaded.
        Show(RetaSubmenuStreakBtn, stateOf != nullptr && stateOf->victoriasTotales && stateOf->victoriasTotales->data);
        if (parts.rankingTitle != nullptr) parts.rankingTitle->text = LangDataManager::GetLangTxt("RetasRankingRetaActiva");
        Show(parts.countdown, true);
        // Without a challenge the clock starts at zero, and its first tick stops it.
        StartRetaTopTimer(stateOf != nullptr ? stateOf->SegundosHastaElCierre() : 0);
        PlaceY(RetaSubmenuStreakBtn, kStreakOpenY);
        PlaceY(LeaderboardEntriesParent, kRowsOpenY);
        PlaceY(RetaSubmenuLeaderboardBGPanel, kFrameOpenY);
        if (RetaSubmenuLeaderboardBGPanel != nullptr) RetaSubmenuLeaderboardBGPanel->transform().SetSizeDelta(kFrameOpenSize);
    }

    // Opening without animation puts the content in place and leaves the current section, the
    // lists' back button and the input lock as they were.
    if (skipAnim) {
        Place(&MaskCanvasGroup->gameObject(), 0.0f, 0.0f);
        return;
    }
    AndroidBackBtnManager::curGameSection = GameSection::RetaLeaderboardSubmenu;
    // The lists' own back button is hidden so that the ranking's is the only one;
    // RestoreAfterRanking brings it back.
    CoverListsBackBtn(true);
    GlobalVars::OnAnimLock = true;
    Tween::MoveAnchoredX(*BackBtnRect, 0.0f, 0.35f).SetDelay(0.1f).SetEase(Ease::OutQuart);
    Tween::Tint(*LeaderboardUIBG, Color{0.0f, 0.0f, 0.0f, kRankingFade}, kSlideSecs);
    // The slide and the darkening both take 0.45 s, and the back button arrives at the same time,
    // 0.1 + 0.35 s. Input is returned only then.
    Tween::MoveAnchoredY(MaskCanvasGroup->gameObject(), 0.0f, kSlideSecs)
        .SetEase(Ease::OutQuart)
        .SetOnComplete([this] {
            MaskCanvasGroup->interactable = true;
            GlobalVars::OnAnimLock = false;
        });
}

// For a refresh without a challenge at hand: finds the one on the board by its stored id. The
// local shared pointer keeps it alive during the update.
void LeaderboardUIHandler::OnActiveRetaScoresUpdated() {
    std::shared_ptr<Reta> reta = RetaById(cachedRetaId);
    OnActiveRetaScoresUpdated(reta.get());
}

// Fills the rows and the share line from the stored scores. A null challenge or one without
// configuration leaves the board untouched; one whose scores are missing clears it, with an empty
// list and an empty line.
void LeaderboardUIHandler::OnActiveRetaScoresUpdated(const Reta* reta) {
    if (reta == nullptr || !reta->configuration) return;
    std::vector<PlayerScore> list;
    retaSubmenuShareLine.clear();
    if (!reta->puntajes) {
        Log::Info("Tabla puntajes es nulo.");
    } else if (!reta->puntajes->data) {
        Log::Info("Data dentro de tabla puntajes es nulo.");
    } else {
        list = ConvertRetaScoresToPlayerScores(reta->ObtenerPuntajesOrdenados());
        const int place = PlaceOfAlias(list, OwnAlias());
        const size_t count = reta->puntajes->data->size();
        // Reads as text A, the place, a joining word, the count and text B. The count takes in all
        // the stored scores, not just the rows shown. No space is added before text B, so the
        // translated text has to bring its own.
        retaSubmenuShareLine = LangDataManager::GetLangTxt("RetasResultsPanelShareA") + " <b><size=56>" +
                               std::to_string(place) + "</size></b> " + LangDataManager::GetLangTxt("ConjuncionDe") +
                               " " + std::to_string(count) + LangDataManager::GetLangTxt("RetasResultsPanelShareB");
    }
    if (LeaderboardRect != nullptr)
        if (Text* line = RetaParts(LeaderboardRect).shareLine) line->text = retaSubmenuShareLine;
    // No game stands behind this board. The negative score also keeps the payment and ad code,
    // which ask for more than zero, from acting on an earlier game's coins.
    gameScore = -1;
    SetLeaderboardRanks(list, -1, -1, RadivoPorcentaje::Bellow50);
}

// Shows the starting time at once, as the first tick comes a second later. The old repeat is
// cancelled first; otherwise reopening the ranking would leave two of them and the clock would run
// at double speed. A negative time is shown as zero.
void LeaderboardUIHandler::StartRetaTopTimer(int64_t secs) {
    retaTimer = secs;
    if (LeaderboardRect != nullptr)
        if (Text* txt = RetaParts(LeaderboardRect).countdownTxt) txt->text = GlobalVars::SecsToClockFormat(std::max<int64_t>(retaTimer, 0));
    CancelInvoke(kRetaTopTimer);
    InvokeRepeating(kRetaTopTimer, 1.0f, 1.0f, [this] { TickDownRetaTopTimer(); });
}

// Counts down one second per call and stops itself. From 2 the text goes to 1 and then 0; the next
// tick makes -1, which ends the repeat without writing.
void LeaderboardUIHandler::TickDownRetaTopTimer() {
    --retaTimer;
    Text* txt = LeaderboardRect != nullptr ? RetaParts(LeaderboardRect).countdownTxt : nullptr;
    if (retaTimer < 0) {
        // Past the end the text keeps showing zero.
        CancelInvoke(kRetaTopTimer);
        return;
    }
    if (txt != nullptr) txt->text = GlobalVars::SecsToClockFormat(retaTimer);
}

void LeaderboardUIHandler::OnStreakBtnPressed() {
    if (GlobalVars::OnAnimLock) return;
    // Looked up at the moment of the press, because the handler is subscribed once but the board
    // may show another challenge each time.
    std::shared_ptr<Reta> reta = RetaById(cachedRetaId);
    RetaResultadosGeneralesUIHandler* results = RetaResultadosGeneralesUIHandler::Instance;
    if (!reta || results == nullptr) {
        Log::Warning("Retas: sin reta para los resultados generales");
        return;
    }
    results->ShowResultadosGeneralesForReta(reta, 2);
}

// --- One against one ---

void LeaderboardUIHandler::CheckIfCurRetaWillShow1v1Results() {
    // Decides before the player's own score is stored whether a duel will end with this game. The
    // test is only that the table holds some score, so once the own one is in it, it would no
    // longer say anything about the opponent. The other flags are cleared for the new game.
    const RetasManager* m = RetasManager::Instance;
    const Reta* reta = m != nullptr && m->CurActiveReta ? m->CurActiveReta.get() : nullptr;
    // Due only when the opponent has already played.
    willShow1v1Results = reta != nullptr && reta->configuration && reta->configuration->Is1v1 && reta->puntajes &&
                         reta->puntajes->data && !reta->puntajes->data->empty();
    reta1v1ResultReady = false;
    reta1v1ResultFailed = false;
    reta1v1ResultsWaitingToShow = false;
    reta1v1ResultsShown = false;
}

// The result may come before or after the player leaves the board. Early, it is only noted, and
// CheckFor1v1PanelTransition finds it when the fade is full. Late, the board is already waiting,
// so the loading icon stops and the panel opens from here.
void LeaderboardUIHandler::MarkReta1v1ResultReadyToShow() {
    willShow1v1Results = true;
    reta1v1ResultReady = true;
    if (!reta1v1ResultsWaitingToShow) return;
    StopLoading();
    reta1v1ResultsWaitingToShow = false;
    ShowReta1v1Panel();
}

// The score could not be stored, so there is no panel to show. If the board is not waiting yet,
// the flag sends the next back press through the ordinary close. If it is, shown is set without a
// panel, which makes the transition take its closing way.
void LeaderboardUIHandler::CheckReta1v1ResultFailedToSendData() {
    Log::Error("Retas: no se pudo guardar el puntaje del 1v1");
    willShow1v1Results = true;
    reta1v1ResultFailed = true;
    if (!reta1v1ResultsWaitingToShow) return;
    reta1v1ResultsWaitingToShow = false;
    reta1v1ResultsShown = true;
    CheckFor1v1PanelTransition();
}

// Runs twice in a duel: the first pass covers the board and goes to the panel or the wait for it,
// the second closes the results. reta1v1ResultsShown tells them apart, so callers that want to
// close set it first. The caller also takes the input lock; each way out frees it at its end.
void LeaderboardUIHandler::CheckFor1v1PanelTransition() {
    RetaParts parts(LeaderboardRect);
    if (!reta1v1ResultsShown) {
        // First time: a fade covers the board, then the panel, or the wait for it.
        const float delay = gameScore > 0 ? 1.3f : 0.2f;
        auto afterFade = [this] {
            RetaParts now(LeaderboardRect);
            if (reta1v1ResultReady) {
                ShowReta1v1Panel();
            } else {
                LoadingIcon->SetActive(true);
                // The icon bobs until StopLoading; the id is kept because a ping-pong tween does
                // not end by itself.
                LoadingAnimId = Tween::MoveAnchoredY(*LoadingIcon, LoadingIcon->transform().anchoredPosition().y + kLoadingBob,
                                                     kLoadingBobSecs)
                                    .SetEase(Ease::InOutQuad)
                                    .SetPingPong()
                                    .id();
                // The fade goes while waiting. ShowReta1v1Panel sets it to full again before the
                // panel appears.
                Show(now.fade != nullptr ? &now.fade->gameObject() : nullptr, false);
                // Set last in the wait's preparation: from now on a result, a failure or a back
                // press may end it.
                reta1v1ResultsWaitingToShow = true;
            }
            // The board is hidden under the cover. The closing pass turns it on again, since other
            // modes use the same group.
            MaskCanvasGroup->gameObject().SetActive(false);
            TopCoinBar->SetActive(false);
            TopCoinBar->transform().SetAnchoredPosition(kTopCoinBarOut);
        };
        // Without a fade in the scene the change happens at once, and the flow still goes on.
        if (parts.fade == nullptr) return afterFade();
        parts.fade->alpha = 0.0f;
        parts.fade->gameObject().SetActive(true);
        Tween::Alpha(*parts.fade, 1.0f, 0.3f).SetDelay(delay).SetOnComplete(afterFade);
        return;
    }
    // Later: the panel and the results go.
    StopLoading();
    if (Sound()) Sound()->PlayContinueBtnSFX(0.0f);
    // After a failure or an abandoned wait the panel was never opened, so there may be nothing to
    // animate away.
    if (RetaResults1v1PanelHandler != nullptr && RetaResults1v1PanelHandler->gameObject().activeSelf())
        RetaResults1v1PanelHandler->AnimPanel(false, 0.1f, 0.65f);
    GameLoopManager* loop = GameLoopManager::Instance;
    RazBarHandler* bar = loop != nullptr ? loop->razBarHandler : nullptr;
    AndroidBackBtnManager::curGameSection = GameSection::MainMenu;
    if (bar != nullptr) bar->HideGreatGameShareable(0.3f);
    // The screen goes down once the cover is full, and only then is the board's group activated
    // again, so it is not seen coming back.
    Invoke("HideResults", 0.3f + kResultsCoverSecs, [this] {
        LeaderboardRect->SetActive(false);
        MaskCanvasGroup->gameObject().SetActive(true);
        GlobalVars::OnAnimLock = false;
    });
}

// Opens the duel's panel under the fade. If the screen was closed in the meantime, or there is no
// current challenge, it does nothing, so a result arriving too late cannot open a panel over
// another screen.
void LeaderboardUIHandler::ShowReta1v1Panel() {
    const RetasManager* m = RetasManager::Instance;
    if (LeaderboardRect == nullptr || !LeaderboardRect->activeSelf() || m == nullptr || !m->CurActiveReta) return;
    // From here a back press means closing.
    reta1v1ResultsShown = true;
    // Looked up on first need and then kept.
    if (RetaResults1v1PanelHandler == nullptr) {
        SceneObject* panel = LeaderboardRect->Find("Reta1v1Panel");
        RetaResults1v1PanelHandler = panel != nullptr ? panel->GetComponent<RetaResults1v1Handler>() : nullptr;
    }
    if (RetaResults1v1PanelHandler != nullptr) {
        // The panel gets its data before it is shown, so the previous duel's is not seen.
        RetaResults1v1PanelHandler->SetPanelForReta(m->CurActiveReta.get());
        RetaResults1v1PanelHandler->ShowPanelNoAnim(true);
    }
    RetaParts parts(LeaderboardRect);
    if (Sound()) Sound()->PlayScrollOpenSFX(0.0f);
    // With no fade to wait for, the lock is freed right away.
    if (parts.fade == nullptr) {
        GlobalVars::OnAnimLock = false;
        return;
    }
    // The panel is drawn under the fade, which lifts.
    parts.fade->gameObject().SetAsLastSibling();
    parts.fade->alpha = 1.0f;
    parts.fade->gameObject().SetActive(true);
    // A plain copy of the pointer for the callback, because parts is gone by the time it runs.
    CanvasGroup* fade = parts.fade;
    Tween::Alpha(*fade, 0.0f, 0.3f).SetDelay(0.2f).SetOnComplete([fade] {
        fade->gameObject().SetActive(false);
        GlobalVars::OnAnimLock = false;
    });
}

// Pays like ContinueFromResults but closes nothing; the caller has taken the lock and moves on to
// the panel. gameScore keeps its value, and CheckFor1v1PanelTransition reads it for the longer
// delay that lets the coins fly.
void LeaderboardUIHandler::PayRetaCoins() {
    if (Sound()) Sound()->PlayContinueBtnSFX(0.0f);
    if (gameScore <= 0) return;
    TopCoinBar->SetActive(true);
    Tween::MoveAnchoredX(*TopCoinBar, kTopCoinBarInX, 0.3f).SetEase(Ease::OutQuart);
    SceneObject* flightObject = scene().Find("CoinFlight");
    auto* flight = flightObject != nullptr ? flightObject->GetComponent<CoinSplineAnimHandler>() : nullptr;
    if (flight != nullptr) {
        flight->AnimCoins(gameScore, BottomScoreCoinIcon->transform().position(), true);
    } else if (HomeManager::Instance != nullptr) {
        HomeManager::Instance->AddCoins(gameScore);
        HomeManager::Instance->SaveData();
    }
}

// --- Closing ---

bool LeaderboardUIHandler::OnRetaBackBtnPressed() {
    // True means the press was dealt with, even if it was only swallowed; false is left for modes
    // that are not challenge boards. In the results the order of the checks matters: lock, panel
    // already shown, duel still to show, ordinary close.
    if (curMode == GameSection::RetasLeaderboardResults) {
        if (LeaderboardRect == nullptr || !LeaderboardRect->activeSelf()) return true;
        // A locked screen swallows the press, except during the wait for a duel's result, which
        // has no end of its own if no answer comes.
        if (GlobalVars::OnAnimLock) {
            // Giving up the wait for the panel closes the results.
            if (!reta1v1ResultsWaitingToShow) return true;
            reta1v1ResultsWaitingToShow = false;
            reta1v1ResultsShown = true;
            CheckFor1v1PanelTransition();
            return true;
        }
        // The panel has been seen, so this press takes the second, closing pass.
        if (reta1v1ResultsShown) {
            GlobalVars::OnAnimLock = true;
            CheckFor1v1PanelTransition();
            return true;
        }
        // A failed duel does not come in here: it falls through to the ordinary close, which pays
        // the coins itself, so they are paid once either way.
        if (willShow1v1Results && !reta1v1ResultFailed) {
            // The coins are paid as for any game, then the panel comes instead of the close.
            GlobalVars::OnAnimLock = true;
            PayRetaCoins();
            CheckFor1v1PanelTransition();
            return true;
        }
        ContinueFromResults();
        return true;
    }
    if (curMode != GameSection::RetaLeaderboardSubmenu) return false;
    if (GlobalVars::OnAnimLock || LeaderboardRect == nullptr || !LeaderboardRect->activeSelf()) return true;
    if (Sound()) {
        Sound()->PlayBackBtnSFX(0.0f);
        Sound()->PlayCardDragSFX(0.0f);
    }
    GlobalVars::OnAnimLock = true;
    // The countdown must not go on ticking behind a closed board.
    CancelInvoke(kRetaTopTimer);
    Tween::Tint(*LeaderboardUIBG, Color{0.0f, 0.0f, 0.0f, 0.0f}, kSlideSecs);
    Tween::MoveAnchoredX(*BackBtnRect, kRetaBackX, 0.35f).SetEase(Ease::InQuart);
    // The opening slide in reverse. The section, the shared parts and the lock are put back only
    // at its end, when the screen is inactive and moving its parts cannot be seen.
    Tween::MoveAnchoredY(MaskCanvasGroup->gameObject(), -ScreenManager::CanvasPixelSize.y, kSlideSecs)
        .SetEase(Ease::InQuart)
        .SetOnComplete([this] {
            AndroidBackBtnManager::curGameSection = GameSection::RetaResultsPanel;
            LeaderboardRect->SetActive(false);
            RestoreAfterRanking();
            GlobalVars::OnAnimLock = false;
        });
    return true;
}

// The same close without animation. The countdown stops even when there is no screen. The current
// section and the input lock are not touched, so they remain the caller's business.
void LeaderboardUIHandler::FastHideLeaderboard() {
    CancelInvoke(kRetaTopTimer);
    if (LeaderboardRect == nullptr) return;
    LeaderboardUIBG->color = Color{0.0f, 0.0f, 0.0f, 0.0f};
    Place(BackBtnRect, kRetaBackX, kRetaBackY);
    LeaderboardRect->SetActive(false);
    RestoreAfterRanking();
}

// Only a button that was actually hidden here is remembered, and only that one is shown again. A
// button that was already inactive is therefore not switched on when the ranking closes, and a
// second call to cover does not lose the first one.
void LeaderboardUIHandler::CoverListsBackBtn(bool cover) {
    if (!cover) {
        if (coveredListsBackBtn_ != nullptr) coveredListsBackBtn_->SetActive(true);
        coveredListsBackBtn_ = nullptr;
        return;
    }
    const RetasManager* m = RetasManager::Instance;
    SceneObject* back = m != nullptr && m->retasUIHandler != nullptr ? m->retasUIHandler->ResultsBackBtn : nullptr;
    if (back == nullptr || !back->activeSelf()) return;
    back->SetActive(false);
    coveredListsBackBtn_ = back;
}

// Undoes what the ranking did to the shared parts: its frame, the rect's offset to the right, the
// content's height and the lowered rows. Without it the next board would open beside the screen or
// with its rows out of place.
void LeaderboardUIHandler::RestoreAfterRanking() {
    CoverListsBackBtn(false);
    // The other boards find the screen where they left it.
    if (LeaderboardRect == nullptr) return;
    RetaParts parts(LeaderboardRect);
    Show(parts.ranking, false);
    Place(LeaderboardRect, 0.0f, 0.0f);
    Place(&MaskCanvasGroup->gameObject(), 0.0f, 0.0f);
    PlaceY(LeaderboardEntriesParent, 0.0f);
}

// The share runs as a routine and goes on after this call returns; the caller receives its handle.
RoutineHandle LeaderboardUIHandler::StartRetaRankingShare(const Reta* reta) {
    return StartRoutine(ShareLeaderboardForRetaResultadosGenerales(reta));
}

}  // namespace veredicto
