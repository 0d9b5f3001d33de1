/*
 * Fills, shows and closes the results panel of a finished game, and pays the game's coins when it
 * opens. Awake binds the scene parts and wires the buttons; SetShareablePanel then repaints the
 * panel from the game loop, the selected theme and tierToShow, which must still describe the
 * finished game. The results it keeps in tmpCorrect, tmpCoinsToAdd, GuardianMode and LameMode are
 * what the buttons, the video reward and the revert after a share work from. The global OnAnimLock
 * gates the buttons: closing and the news transition take it, and it is cleared by the next
 * opening or by the end of that transition. A share rearranges the live panel, and a timer puts it
 * back.
 */
#include "engagement/GreatGameShareableMomentHandler.h"

#include "core/AnalyticsManager.h"
#include "core/AudioManager.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "core/SpriteRefs.h"
#include "core/TimeStepManager.h"
#include "engagement/AdManager.h"
#include "engagement/CustomSurveyHandler.h"
#include "engagement/ShareableMomentManager.h"
#include "gameplay/CoinSplineAnimHandler.h"
#include "gameplay/GameLoopManager.h"
#include "gameplay/RadivoBarHandler.h"
#include "gameplay/RazBarHandler.h"
#include "home/AndroidBackBtnManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

constexpr Color kLvlGrey = Color::FromBytes(150, 150, 150);
constexpr Color kGuardianIcon = Color::FromBytes(233, 155, 60);
constexpr Color kGuardianTheme = Color::FromBytes(232, 183, 77);
constexpr Color kBtnGrey = Color::FromBytes(169, 169, 169);
// Where every opening puts the coin counter. Closing moves only its x, from 290 to -2, so the
// counter has to be placed again each time.
constexpr Vector2 kTopCoinBarShown{290.0f, -193.5f};
constexpr float kTopCoinBarHiddenX = -2.0f;

// Without a SpriteRefs instance this hands out one default-built set, so callers can read sprites
// without a null check. It is static because the result is a reference that outlives the call.
const SpriteRefs& Sprites() {
    static const SpriteRefs none;
    return SpriteRefs::Instance != nullptr ? *SpriteRefs::Instance : none;
}

// These helpers ignore null, so a scene that lacks a part still gets the rest of the panel
// painted.
void Show(SceneObject* o, bool on) {
    if (o != nullptr) o->SetActive(on);
}
// Switches off the component's whole object, children included, not just its drawing.
void ShowGraphic(Component* c, bool on) {
    if (c != nullptr) c->gameObject().SetActive(on);
}
void Place(SceneObject* o, Vector2 p) {
    if (o != nullptr) o->transform().SetAnchoredPosition(p);
}
// Changes the height and keeps the current x, for parts whose horizontal place belongs to the
// scene.
void PlaceY(SceneObject* o, float y) {
    if (o != nullptr) o->transform().SetAnchoredPosition(Vector2{o->transform().anchoredPosition().x, y});
}
void PlaceY(Component* c, float y) {
    if (c != nullptr) PlaceY(&c->gameObject(), y);
}
void Resize(SceneObject* o, Vector2 s) {
    if (o != nullptr) o->transform().SetSizeDelta(s);
}
void Paint(Image* i, const std::string& sprite, Color color) {
    if (i == nullptr) return;
    i->sprite = sprite;
    i->color = color;
}
void Tint(Image* i, Color color) {
    if (i != nullptr) i->color = color;
}
void Write(Text* t, const std::string& s) {
    if (t != nullptr) t->text = s;
}
void SendEvent(std::string_view name, const AnalyticsManager::Params& params = {}) {
    if (AnalyticsManager::Instance != nullptr) AnalyticsManager::Instance->SendCustomEvent(name, params);
}
// May be null when no store is installed, so callers check the result before reading or writing.
KeyValueStore* Store() {
    return Services::TryGet<KeyValueStore>();
}

}  // namespace

// ---------------------------------------------------------------- fields

void GreatGameShareableMomentHandler::Awake() {
    // Panel must be bound under this very name, because BindPanel puts "./GreatGamePanel/" before
    // each path after cutting its first two characters: "./CoinsGroup/CoinsTxt" is looked up as
    // "./GreatGamePanel/CoinsGroup/CoinsTxt". The coin flight is bound directly since its path
    // does not go through the panel.
    SceneComponent::Bind(Panel, "./GreatGamePanel");
    SceneComponent::Bind(CoinAnimRef, "CoinFlight");
    BindPanel(radivoBarHandler, "./RadivoBar");
    BindPanel(TopTitleGroup, "./TopTitleGroup");
    BindPanel(TitleTxt, "./TopTitleGroup/TitleTxt");
    BindPanel(SubtitleTxt, "./TopTitleGroup/SubtitleTxt");
    BindPanel(GuardiansGroup, "./GuardiansGroup");
    BindPanel(LaurelL, "./GuardiansGroup/LaurelL");
    BindPanel(LaurelR, "./GuardiansGroup/LaurelR");
    BindPanel(BadgeBG, "./GuardiansGroup/BadgeBG");
    BindPanel(BadgeIconHider, "./GuardiansGroup/BadgeBG/BadgeIconHider");
    BindPanel(BadgeIcon, "./GuardiansGroup/BadgeBG/BadgeIcon");
    BindPanel(GuardianModeShareScoreTxt, "./GuardiansGroup/BadgeBG/GuardianModeShareScoreTxt");
    BindPanel(ThemeBG, "./TopTitleGroup/ThemeBG");
    BindPanel(ThemeTxt, "./TopTitleGroup/ThemeBG/ThemeTxt");
    BindPanel(LvlBG, "./TopTitleGroup/LvlBG");
    BindPanel(LvlTxt, "./TopTitleGroup/LvlBG/LvlTxt");
    BindPanel(LvlRhombusL, "./TopTitleGroup/LvlBG/LvlRhombusL");
    BindPanel(LvlRhombusR, "./TopTitleGroup/LvlBG/LvlRhombusR");
    BindPanel(TopParticleEmitter, "./TopParticleEmitter");
    BindPanel(AnswersGroup, "./AnswersGroup");
    // The vector gets its full length first, because the loop binds into its elements by
    // reference.
    AnswerIcons.assign(kAnswerCount, nullptr);
    for (int32_t i = 0; i < kAnswerCount; ++i) BindPanel(AnswerIcons[i], "./AnswersGroup/Answer" + std::to_string(i));
    BindPanel(GuardianModeAnswersGroup, "./GuardianModeAnswersGroup");
    BindPanel(GuardianModeAnswersBG, "./GuardianModeAnswersGroup/GuardianModeAnswersBG");
    BindPanel(GuardianModeScoreTxt, "./GuardianModeAnswersGroup/GuardianModeScoreTxt");
    BindPanel(GuardianModeRecordGroup, "./GuardianModeRecordGroup");
    BindPanel(GuardianModeRecordTxt, "./GuardianModeRecordGroup/GuardianModeRecordTxt");
    BindPanel(CoinsGroup, "./CoinsGroup");
    BindPanel(CoinsGroupCoinIcon, "./CoinsGroup/CoinIcon");
    BindPanel(CoinsTxt, "./CoinsGroup/CoinsTxt");
    BindPanel(ShareBtnGroup, "./ShareBtnGroup");
    BindPanel(ShareBtnTxt, "./ShareBtnGroup/ShareBtnTxt");
    BindPanel(ContinueBtnGroup, "./ContinueBtnGroup");
    // The image and the canvas group are two components of one object, so hiding the canvas
    // group's object hides the whole video button.
    BindPanel(AdBtnImg, "./ContinueBtnGroup/AdBtn");
    BindPanel(AdBtnCanvasGroup, "./ContinueBtnGroup/AdBtn");
    BindPanel(AdBtnIconImg, "./ContinueBtnGroup/AdBtn/AdBtnIcon");
    BindPanel(BackBtnGroup, "./BackBtnGroup");
    BindPanel(NewsResultsBtnGroup, "./NewsResultsBtnGroup");
    BindPanel(ShareableMomentObjsGroup, "./ShareableMomentObjsGroup");
    BindPanel(ShareableMomentGuardianObjsGroup, "./ShareableMomentGuardianObjsGroup");
    BindPanel(TopCoinBar, "./TopCoinBar");

    // Each path has to resolve to a Button, as its onClick is used straight away. The handler is
    // kept as a member pointer and called on this object, so the subscription counts on the panel
    // living as long as its buttons.
    auto wire = [this](const char* path, void (GreatGameShareableMomentHandler::*handler)()) {
        Button* button = nullptr;
        BindPanel(button, path);
        button->onClick.Subscribe([this, handler] { (this->*handler)(); });
    };
    wire("./BackBtnGroup", &GreatGameShareableMomentHandler::OnbackBtnPressed);
    wire("./ShareBtnGroup", &GreatGameShareableMomentHandler::OnShareBtnPressed);
    wire("./ContinueBtnGroup/AdBtn", &GreatGameShareableMomentHandler::OnAdBtnPressed);
    wire("./NewsResultsBtnGroup", &GreatGameShareableMomentHandler::OnNewsResultsBtnPressed);
    if (HomeManager::Instance != nullptr) HomeManager::Instance->greatGameShareableHandler = this;
}

void GreatGameShareableMomentHandler::Start() {
    // Second chance to register, for a HomeManager that did not exist yet during Awake. A handler
    // already registered there is left in place.
    if (HomeManager::Instance != nullptr && HomeManager::Instance->greatGameShareableHandler == nullptr)
        HomeManager::Instance->greatGameShareableHandler = this;
}

GreatGameShareableMomentHandler::ResultLook GreatGameShareableMomentHandler::LookFor(int32_t correct) {
    // Matches the exact number, not a minimum: 7 gets the default look, and so does a timed score
    // of 11 or more. SetShareablePanel replaces the badge, title and colours of that look when it
    // paints the score layout.
    switch (correct) {
        case 8:
            return {"ShareInGame_JuegoMagico_Titulo", "ShareInGame_JuegoMagico_Subtitulo", 8,
                    Color::FromBytes(207, 97, 70), Color::FromBytes(255, 138, 110)};
        case 9:
            return {"ShareInGame_JuegoEpico_Titulo", "ShareInGame_JuegoEpico_Subtitulo", 9,
                    Color::FromBytes(79, 121, 255), Color::FromBytes(145, 171, 255)};
        case 10:
            return {"ShareInGame_JuegoPerfecto_Titulo", "ShareInGame_JuegoPerfecto_Subtitulo", 10,
                    Color::FromBytes(232, 154, 60), Color::FromBytes(232, 183, 77)};
        default:
            return {"ShareInGame_JuegoBueno_Titulo", "", 0, Color::FromBytes(114, 114, 214), Color::White()};
    }
}

std::string GreatGameShareableMomentHandler::TodayText() {
    // Uses the device's local date, so the text changes at local midnight. The day has no leading
    // zero.
    const CivilDate today = TimeStepManager::LocalToday();
    return std::to_string(today.Day) + " " + GlobalVars::GetMonthString(today.Month);
}

bool GreatGameShareableMomentHandler::Shown() const {
    // Both levels count: the handler's own object has to be active in the hierarchy, and the panel
    // under it switched on.
    return gameObject().activeInHierarchy() && Panel != nullptr && Panel->activeSelf();
}

bool GreatGameShareableMomentHandler::Locked() const {
    return GlobalVars::OnAnimLock;
}

// ---------------------------------------------------------------- the player's buttons

void GreatGameShareableMomentHandler::OnbackBtnPressed() {
    if (Locked()) return;
    // Taken at once so that a second press cannot start another flight or a second closing. This
    // method does not release it; SetShareablePanel clears it when the panel next opens.
    GlobalVars::OnAnimLock = true;
    // With no right answers there is nothing to fly. The amount is tmpCoinsToAdd, so after a
    // granted video the flight carries the doubled sum, and no coins are paid here.
    if (tmpCorrect >= 1) {
        if (CoinAnimRef != nullptr && CoinsGroupCoinIcon != nullptr)
            CoinAnimRef->AnimCoins(tmpCoinsToAdd, CoinsGroupCoinIcon->transform().position(), false);
        if (TopCoinBar != nullptr)
            Tween::MoveAnchoredX(*TopCoinBar, kTopCoinBarHiddenX, 0.3f).SetEase(Ease::OutQuart);
    }
    // A closing with coins waits a full second, longer than the counter's 0.3 second move; without
    // them 0.2 seconds is enough.
    const float delay = tmpCorrect >= 1 ? 1.0f : 0.2f;
    GameLoopManager* loop = GameLoopManager::Instance;
    if (loop != nullptr && loop->razBarHandler != nullptr) {
        loop->razBarHandler->HideGreatGameShareable(delay);
    } else {
        // Without the mascot bar (a bare test scene) the panel still closes into the queue.
        Panel->SetActive(false);
    }
    AndroidBackBtnManager::curGameSection = GameSection::MainMenu;
    // Reported once: the stored key covers later runs, and the field covers further closings in
    // this run even when there is no store.
    if (FirstResultsDismissed <= 0) {
        SendEvent("Primer_Resultado_Cerrado");
        if (KeyValueStore* store = Store()) store->SetInt(kFirstResultsDismissedKey, 1);
        FirstResultsDismissed = 1;
    }
}

void GreatGameShareableMomentHandler::OnShareBtnPressed() {
    if (Locked()) return;
    // Everything the player could press is hidden before the capture starts, which also prevents a
    // second share until the timer brings the buttons back.
    for (SceneObject* o : {BackBtnGroup, ShareBtnGroup, CoinsGroup, ContinueBtnGroup, NewsResultsBtnGroup}) Show(o, false);
    Show(ShareableMomentObjsGroup, !GuardianMode);
    Show(ShareableMomentGuardianObjsGroup, GuardianMode);
    Show(GuardianModeAnswersGroup, false);
    Show(GuardianModeRecordGroup, false);
    if (GuardianMode) ShowGraphic(radivoBarHandler, false);
    // The positions set here for the answers, the guardians group and the subtitle are not reset
    // by SetShareablePanel. Only RevertUiAfterShare restores them, so a part moved here needs its
    // counterpart there.
    Place(AnswersGroup, Vector2{0.0f, -140.0f});
    Resize(AnswersGroup, Vector2{650.5f, 370.0f});
    PlaceY(GuardiansGroup, GuardianMode ? 441.0f : 270.0f);
    PlaceY(TopTitleGroup, GuardianMode ? 282.0f : -150.0f);
    PlaceY(TitleTxt, LameMode ? 672.0f : 750.0f);
    PlaceY(SubtitleTxt, 565.0f);
    const bool daily = HomeManager::Instance != nullptr && HomeManager::Instance->curThemeSelected == DeckTheme::DailyDeck;
    // Called after the whole rearrangement, since the picture is meant to show the share layout
    // and not the panel with its buttons.
    if (ShareableMomentManager* share = ShareableMomentManager::Instance)
        share->StartGreatGameShareMoment(tmpCorrect, GuardianMode, daily);
    // The share layout lasts 0.1 seconds, then the revert runs by itself, whether or not a share
    // manager was there.
    Invoke(kRevertTimer, kRevertAfterShare, [this] { RevertUiAfterShare(); });
    SendEvent("Shareable_Moment_Rosa_Compartido", {{"Numero_De_Aciertos", tmpCorrect}});
}

void GreatGameShareableMomentHandler::OnAdBtnPressed() {
    if (Locked()) return;
    // Readiness is decided at opening; a greyed button is not interactable, but a press reaching
    // here through the code path of a survey with nothing to pay is refused as well.
    if (AdBtnCanvasGroup != nullptr && !AdBtnCanvasGroup->interactable) return;
    AdManager* ads = AdManager::Instance;
    if (ads == nullptr) return;
    // The callback comes back into OnAdRewarded, possibly much later, so this object has to be
    // alive then. Nothing is paid or repainted before it.
    ads->OnRewardedAdBtnPressed([this](bool success) { OnAdRewarded(success); }, AdSpace::GameOver);
}

void GreatGameShareableMomentHandler::OnAdRewarded(bool success) {
    // An unsuccessful video leaves the button and the amount untouched, so the player can try
    // again.
    if (!success) return;
    // Hidden so the reward cannot be taken twice for one game; PaintVideoButton switches it back
    // on at the next opening.
    Show(ContinueBtnGroup != nullptr && AdBtnCanvasGroup != nullptr ? &AdBtnCanvasGroup->gameObject() : nullptr, false);
    // The payment must come before the doubling. With 15 coins paid at opening, the video pays
    // another 15 and tmpCoinsToAdd becomes 30, the total that the text and the flight show.
    // Doubled first, the video would pay 30 and the game 45 in all.
    if (HomeManager* hub = HomeManager::Instance) hub->AddCoins(tmpCoinsToAdd, true);
    tmpCoinsToAdd *= 2;
    if (CoinsTxt != nullptr) {
        SceneObject& coins = CoinsTxt->gameObject();
        // Copied for the callback, because a new opening may set tmpCoinsToAdd before the tween
        // has finished.
        const int32_t doubled = tmpCoinsToAdd;
        // The text changes at the peak of the pulse, after 0.25 seconds of delay and 0.25 of
        // growth, and then shrinks back to normal size. The coin text's object is captured by
        // reference and must outlive both tweens.
        Tween::Scale(coins, 1.2f, 0.25f).SetDelay(0.25f).SetEase(Ease::InCubic).SetOnComplete([this, &coins, doubled] {
            Write(CoinsTxt, "+" + std::to_string(doubled));
            Tween::Scale(coins, 1.0f, 0.25f).SetEase(Ease::InCubic);
        });
    }
    SendEvent("Gameover_Monedas_Duplicadas");
}

void GreatGameShareableMomentHandler::OnNewsResultsBtnPressed() {
    if (Locked()) return;
    GlobalVars::OnAnimLock = true;
    if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayContinueBtnSFX(0.0f);
    // The news answers browser belongs to the game loop: it opens behind game play's cover, and
    // its back button brings this panel back with the section OnResults.
    GameLoopManager* loop = GameLoopManager::Instance;
    // Asked for before the cover starts to close, so the images have the length of the fade to get
    // ready.
    if (loop != nullptr) loop->PreloadNewsImgs();
    CanvasGroup* cover = loop != nullptr ? loop->GameOverFadeTopping : nullptr;
    // Runs once the cover is opaque, so the switch from this panel to the news answers is not
    // seen. The lock is held until the cover has faded out again, about 0.8 seconds after the
    // press: 0.35 to close, 0.1 to wait and 0.35 to open.
    auto behindCover = [this, loop, cover] {
        Panel->SetActive(false);
        if (loop != nullptr) loop->SetUIForNewsResults();
        AndroidBackBtnManager::curGameSection = GameSection::NewsResultsAnswers;
        // Without a cover there is no tween whose end could release the lock, so it is released
        // here.
        if (cover == nullptr) {
            GlobalVars::OnAnimLock = false;
            return;
        }
        Tween::Alpha(*cover, 0.0f, 0.35f)
            .SetDelay(0.1f)
            .SetEase(Ease::OutQuad)
            .SetIgnoreTimeScale()
            .SetOnComplete([cover] {
                cover->gameObject().SetActive(false);
                GlobalVars::OnAnimLock = false;
            });
    };
    if (cover == nullptr) {
        behindCover();
        return;
    }
    // The cover's own uncovering may still run after the panel came up: stopped, so its end
    // does not switch the cover off under this fade.
    Tween::CancelAll(cover->gameObject());
    cover->gameObject().SetActive(true);
    Tween::Alpha(*cover, 1.0f, 0.35f).SetEase(Ease::InQuad).SetIgnoreTimeScale().SetOnComplete(behindCover);
}

// ---------------------------------------------------------------- opening

void GreatGameShareableMomentHandler::SetShareablePanel(int32_t correct) {
    // Each call pays the game's coins, so it must run once per finished game and is no way to
    // refresh the panel. RegisterTierToShow has to be called before it when the level has changed.
    // The order of the steps matters: the score layout overwrites parts of the common look, and
    // the news layout overwrites parts of the base layout.
    GameLoopManager* loop = GameLoopManager::Instance;
    HomeManager* hub = HomeManager::Instance;
    const GameMode mode = loop != nullptr ? loop->curGameMode : GameMode::None;
    const DeckTheme theme = hub != nullptr ? hub->curThemeSelected : DeckTheme::None;
    const SpriteRefs& sprites = Sprites();

    // 1.
    tmpCorrect = correct;
    LameMode = false;
    // The score layout is what remains after ruling out the ten-question modes and the daily deck.
    // Without a game loop the mode is None, so any other theme gets the score layout.
    GuardianMode = !(mode == GameMode::DiezDeDiez || mode == GameMode::News || theme == DeckTheme::DailyDeck);

    // 2. Once per run: the keys are read, and the first opening ever is reported.
    if (FirstResultsShown < 0) {
        // The -1 in FirstResultsShown makes this happen once per run. Without a store both keys
        // count as 0, so the first opening of that run is reported as a first one.
        KeyValueStore* store = Store();
        FirstResultsShown = store != nullptr ? store->GetInt(kFirstResultsShownKey, 0) : 0;
        FirstResultsDismissed = store != nullptr ? store->GetInt(kFirstResultsDismissedKey, 0) : 0;
        if (FirstResultsShown <= 0) {
            SendEvent("Primer_Resultado_Mostrado");
            if (store != nullptr) store->SetInt(kFirstResultsShownKey, 1);
            FirstResultsShown = 1;
        }
    }

    // 3.
    const ResultLook look = LookFor(correct);
    // In the score layout this follows the score too: 9 gives false and 12 gives true. It has no
    // visible effect on the title there, because that text is emptied below.
    LameMode = look.badge == 0;
    Write(TitleTxt, LangDataManager::GetLangTxt(look.titleKey));
    Write(SubtitleTxt, look.subtitleKey[0] != '\0' ? LangDataManager::GetLangTxt(look.subtitleKey) : std::string());
    if (BadgeBG != nullptr)
        BadgeBG->sprite = look.badge == 8   ? sprites.ModeBBronzeHuge
                          : look.badge == 9 ? sprites.ModeBSilverHuge
                          : look.badge == 10 ? sprites.ModeBGoldHuge
                                             : sprites.GameOverBigHexagon;
    Tint(BadgeIconHider, look.hider);
    Tint(BadgeIcon, look.icon);

    // 4. Laurels.
    if (correct >= 8) {
        for (Image* l : {LaurelL, LaurelR}) Paint(l, sprites.BigLaurel, look.icon);
        Tint(ThemeBG, look.icon);
        if (LaurelL != nullptr) LaurelL->gameObject().transform().SetLocalScale(Vector3{0.9f, 0.9f, 1.0f});
        // The negative x scale mirrors the sprite, so one image serves both sides.
        if (LaurelR != nullptr) LaurelR->gameObject().transform().SetLocalScale(Vector3{-0.9f, 0.9f, 1.0f});
        if (LaurelL != nullptr) Place(&LaurelL->gameObject(), Vector2{-246.0f, 460.0f});
        if (LaurelR != nullptr) Place(&LaurelR->gameObject(), Vector2{246.0f, 460.0f});
        PlaceY(TitleTxt, kTitleHeightBig);
    } else {
        // Below 8 the same two images carry the mascot's face in place of the laurels, untinted,
        // slightly larger and further out.
        for (Image* l : {LaurelL, LaurelR}) Paint(l, sprites.RazWhiteFace, Color::White());
        Tint(ThemeBG, look.hider);
        if (LaurelL != nullptr) LaurelL->gameObject().transform().SetLocalScale(Vector3{1.0f, 1.0f, 1.0f});
        if (LaurelR != nullptr) LaurelR->gameObject().transform().SetLocalScale(Vector3{-1.0f, 1.0f, 1.0f});
        if (LaurelL != nullptr) Place(&LaurelL->gameObject(), Vector2{-287.0f, 453.0f});
        if (LaurelR != nullptr) Place(&LaurelR->gameObject(), Vector2{287.0f, 453.0f});
        PlaceY(TitleTxt, kTitleHeightSmall);
    }
    // Has to follow the sprite changes, as the native size comes from the current sprite;
    // otherwise the size of the previous result's image would stay.
    for (Image* i : {LaurelL, LaurelR, BadgeBG})
        if (i != nullptr) i->SetNativeSize();

    // 5. Base layout.
    Show(GuardianModeAnswersGroup, GuardianMode);
    // The base layout is written in full on every opening, since the panel is reused: after a news
    // game the share button, the answers and the coins would otherwise keep their news sizes and
    // places.
    Show(GuardianModeRecordGroup, false);
    Show(CoinsGroup, true);
    Place(CoinsGroup, Vector2{0.0f, -656.0f});
    Place(ShareBtnGroup, Vector2{0.0f, -437.0f});
    Resize(ShareBtnGroup, Vector2{405.0f, 130.0f});
    Resize(AnswersGroup, Vector2{650.5f, 370.0f});
    if (ShareBtnTxt != nullptr) ShareBtnTxt->fontSize = 49.6f;
    Show(NewsResultsBtnGroup, false);
    for (Component* c : {static_cast<Component*>(LaurelL), static_cast<Component*>(LaurelR),
                         static_cast<Component*>(BadgeIconHider)})
        ShowGraphic(c, !GuardianMode);
    Show(LvlRhombusL, !GuardianMode);
    Show(LvlRhombusR, !GuardianMode);
    Show(AnswersGroup, !GuardianMode);
    if (TopParticleEmitter != nullptr) {
        const bool particles = !GuardianMode && correct >= 8;
        TopParticleEmitter->SetActive(particles);
        // Play comes after the object has been switched on. When the result earns no particles,
        // the system is stopped as well as hidden.
        if (ParticleSystem* p = TopParticleEmitter->GetComponent<ParticleSystem>()) particles ? p->Play() : p->Stop();
    }
    PlaceY(TopTitleGroup, GuardianMode ? 375.0f : 0.0f);
    if (LvlBG != nullptr) {
        LvlBG->sprite = GuardianMode ? sprites.SnakeContainer : sprites.WhiteSquareOutlined;
        LvlBG->gameObject().transform().SetSizeDelta(GuardianMode ? Vector2{650.0f, 134.0f} : Vector2{375.0f, 110.0f});
    }
    PlaceY(BadgeBG, GuardianMode ? 460.0f : 449.0f);

    // 6. Coins.
    int32_t coins = 0;
    if (GuardianMode) {
        Write(TitleTxt, "");
        Write(SubtitleTxt, "");
        if (BadgeBG != nullptr) {
            // Replaces the badge chosen from the result table, so the native size is taken a
            // second time.
            BadgeBG->sprite = sprites.BigPurpleEye;
            BadgeBG->SetNativeSize();
        }
        // In the score layout each point is worth one coin, with no combo bonus.
        coins = correct;
        Write(GuardianModeScoreTxt, std::to_string(correct));
        Write(GuardianModeShareScoreTxt, std::to_string(correct));
        Tint(BadgeIcon, kGuardianIcon);
        Tint(ThemeBG, kGuardianTheme);
        if (hub != nullptr) {
            Write(GuardianModeRecordTxt, std::to_string(hub->CurUserData.GetGuardianRecord(theme)));
            if (GuardianModeAnswersBG != nullptr)
                GuardianModeAnswersBG->sprite = sprites.GetTallGuardianRecordBgForRadivoPercentile(
                    hub->CurUserData.GetRadivoPercentileForTheme(theme, correct));
        }
        if (radivoBarHandler != nullptr) radivoBarHandler->SetRadivoForTheme(theme, correct);
    } else {
        // Right answers plus the longest combo: 9 right with a best run of 6 pay 15 coins. Without
        // a game loop just the right answers count.
        coins = loop != nullptr ? loop->aciertos + loop->MaxCombo : correct;
        if (radivoBarHandler != nullptr) radivoBarHandler->SetRadivoForTheme(DeckTheme::None, -1);
    }

    // The counter over the panel shows the balance before this game's coins; the flight at
    // closing brings it up to date.
    if (TopCoinBar != nullptr && hub != nullptr)
        if (Text* counter = TopCoinBar->GetComponentInChildren<Text>(true))
            counter->text = std::to_string(hub->CurUserData.Pigcoins);

    // 7. Paid now: the flight at closing only repaints the counter. What was paid is what a
    // granted video pays again and what the flight carries.
    if (hub != nullptr) hub->AddCoins(coins, true);
    // Assigned, not added, so a doubled amount left from the previous game is dropped.
    tmpCoinsToAdd = coins;
    Write(CoinsTxt, "+" + std::to_string(coins));
    // Undoes a pulse from the previous game's video that may have been cut short while enlarged.
    if (CoinsTxt != nullptr) CoinsTxt->gameObject().transform().SetLocalScale(Vector3{1.0f, 1.0f, 1.0f});

    // 8. Deck.
    if (BadgeIcon != nullptr) BadgeIcon->sprite = sprites.GetThemeDeckIcon(theme);
    std::string title = GlobalVars::GetThemeTitleTxt(theme);
    // This deck's title carries a legal line below it. The tags set the name at size 88 and close
    // that size, then switch font and use size 25 for the legal text; those last tags stay open
    // because nothing follows them.
    if (theme == DeckTheme::Galvorn)
        title = "<voffset=20><line-height=40><size=88>" + title + "</size>\n<font=\"Epilogue-Regular SDF\">" +
                "<size=25><cspace=0.05em>" + LangDataManager::GetLangTxt("Legal_Orvisk_Galvorn");
    Write(ThemeTxt, title);

    // 9. Level line.
    if (mode == GameMode::News) {
        Tint(LvlBG, look.hider);
        Write(LvlTxt, TodayText());
        Place(CoinsGroup, Vector2{0.0f, -714.0f});
        Place(ShareBtnGroup, Vector2{0.0f, -528.0f});
        // Smaller than the usual 405 by 130 and set lower, because a news game also has its own
        // answers button and taller answer rows to fit in.
        Resize(ShareBtnGroup, Vector2{303.0f, 110.0f});
        Resize(AnswersGroup, Vector2{650.5f, 412.0f});
        if (ShareBtnTxt != nullptr) ShareBtnTxt->fontSize = 45.0f;
        Show(NewsResultsBtnGroup, true);
    } else if (theme == DeckTheme::DailyDeck) {
        Tint(LvlBG, look.hider);
        Write(LvlTxt, TodayText());
    } else if (tierToShow == KnowledgeTier::Nivel_00) {
        Tint(LvlBG, kLvlGrey);
        Write(LvlTxt, LangDataManager::GetLangTxt("Nivel_00"));
    } else {
        Tint(LvlBG, GuardianMode ? Color::White() : GlobalVars::GetKnowledgeBgColor(tierToShow));
        Write(LvlTxt, GuardianMode ? LangDataManager::GetLangTxt("Modo_Juego_GuardianSubtitle")
                                   : GlobalVars::KnowledgeTierToString(tierToShow));
    }

    // 10.
    Show(BackBtnGroup, true);
    Show(ShareBtnGroup, true);
    Show(ContinueBtnGroup, true);
    Show(ShareableMomentObjsGroup, false);
    Show(ShareableMomentGuardianObjsGroup, false);

    // 11.
    PaintVideoButton();

    // 12. Answers.
    if (!GuardianMode && loop != nullptr) {
        for (int32_t i = 0; i < kAnswerCount; ++i) {
            Image* icon = i < static_cast<int32_t>(AnswerIcons.size()) ? AnswerIcons[i] : nullptr;
            if (icon == nullptr) continue;
            // The loop may hold fewer than ten answers; the remaining squares count as wrong. With
            // 7 answers stored, squares 7, 8 and 9 get the incorrect icon.
            const bool answered = i < static_cast<int32_t>(loop->Answers.size());
            // The fill-in card has its own result flag, which takes the place of its entry in
            // Answers. An index outside 0 to 9 marks no square.
            if (i == loop->SpecialCardTurnIndex)
                icon->sprite = loop->IsSpecialCardCorrect ? kSpecialCorrectMark : kSpecialIncorrectMark;
            else
                icon->sprite = answered && loop->Answers[i] ? sprites.CorrectSquareIcon : sprites.IncorrectSquareIcon;
        }
    }

    // 13.
    Place(TopCoinBar, kTopCoinBarShown);
    // Switched on last, once all texts and sprites are in place, so the old result does not flash
    // up. Releasing the lock is what makes the buttons respond.
    gameObject().SetActive(true);
    Panel->SetActive(true);
    GlobalVars::OnAnimLock = false;
    AndroidBackBtnManager::curGameSection = GameSection::OnResults;
    SendEvent("Shareable_Moment_Rosa_Mostrado", {{"Numero_De_Aciertos", correct}});
}

void GreatGameShareableMomentHandler::PaintVideoButton() {
    const CustomSurveyHandler* survey = CustomSurveyHandler::Instance;
    const bool offersSurvey = survey != nullptr && survey->IsSurveyActiveAndAvailableForCurTheme();
    const AdManager* ads = AdManager::Instance;
    // Either source is enough, but there must be at least one right answer: with 0 the button
    // stays grey even if a video is loaded. A survey on offer also takes precedence for the icon.
    // This is evaluated once per opening, so a video that loads later does not enable the button.
    const bool ready = tmpCorrect > 0 && (offersSurvey || (ads != nullptr && ads->RewardedAdIsLoaded(AdSpace::GameOver)));
    const SpriteRefs& sprites = Sprites();
    if (AdBtnIconImg != nullptr) {
        AdBtnIconImg->sprite = offersSurvey ? sprites.SurveyIcon : sprites.AdIcon;
        AdBtnIconImg->color = Color::FromBytes(255, 255, 255, ready ? 255 : 96);
    }
    Paint(AdBtnImg, ready ? sprites.GenericBtnBlue : sprites.GenericBtnGray, ready ? Color::White() : kBtnGrey);
    if (AdBtnCanvasGroup != nullptr) {
        AdBtnCanvasGroup->alpha = ready ? 1.0f : 0.45f;
        AdBtnCanvasGroup->interactable = ready;
        // Needed because a granted video in an earlier game hid this object.
        AdBtnCanvasGroup->gameObject().SetActive(true);
    }
}

// ---------------------------------------------------------------- share capture

void GreatGameShareableMomentHandler::RevertUiAfterShare() {
    // The news button is left out of this list, as it belongs to news games alone and is decided
    // below from the mode.
    for (SceneObject* o : {BackBtnGroup, ShareBtnGroup, CoinsGroup, ContinueBtnGroup}) Show(o, true);
    Show(ShareableMomentObjsGroup, false);
    Show(ShareableMomentGuardianObjsGroup, false);
    Show(GuardianModeRecordGroup, false);
    Show(GuardianModeAnswersGroup, GuardianMode);
    const GameLoopManager* loop = GameLoopManager::Instance;
    const bool news = loop != nullptr && loop->curGameMode == GameMode::News;
    Show(NewsResultsBtnGroup, news);
    // The same two heights that the opening uses, 412 for news and 370 otherwise; they have to be
    // changed together.
    Resize(AnswersGroup, Vector2{650.5f, news ? 412.0f : 370.0f});
    if (GuardianMode && radivoBarHandler != nullptr && HomeManager::Instance != nullptr)
        radivoBarHandler->SetRadivoForTheme(HomeManager::Instance->curThemeSelected, tmpCorrect);
    // The resting places of the groups moved for the picture. Those of the guardians group, the
    // answers and the subtitle are written nowhere else in the class, so they must match the
    // scene's own layout.
    Place(GuardiansGroup, Vector2{0.0f, 0.0f});
    Place(AnswersGroup, Vector2{0.0f, 7.1f});
    PlaceY(TopTitleGroup, GuardianMode ? 375.0f : 0.0f);
    // Back to the opening height, which depends on the result (the laurels' title sits higher).
    PlaceY(TitleTxt, LameMode ? kTitleHeightSmall : kTitleHeightBig);
    PlaceY(SubtitleTxt, 712.0f);
}

}  // namespace veredicto
