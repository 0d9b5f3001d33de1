// The deck sub-menu. Sections: parts, building the card, the button column, pips, the guardian
// unlock, card animations, buttons.

#include "home/SubMenuCardHandler.h"

#include "engagement/NewsDeckHandler.h"
#include "engagement/NewsDeckManager.h"

#include <cstdio>
#include <string>
#include <vector>

#include "challenges/RetasManager.h"
#include "challenges/RetasUIHandler.h"
#include "core/AudioManager.h"
#include "core/GameMode.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "core/ScreenManager.h"
#include "core/SpriteRefs.h"
#include "core/TimeStepManager.h"
#include "gameplay/GameLoopManager.h"
#include "gameplay/RazBarHandler.h"
#include "home/AndroidBackBtnManager.h"
#include "online/EditAliasBtnHandler.h"
#include "online/LeaderboardUIHandler.h"
#include "online/PlayFabSingleton.h"
#include "online/TournamentManager.h"
#include "online/TournamentUIHandler.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Services.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"
#include "platform/services/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

// The challenge screens, when challenges are on.
RetasUIHandler* RetasScreensInScene() {
    // Null when there is no manager, or when the manager's own pointer is null; callers test the
    // result and then skip the challenge part.
    return RetasManager::Instance != nullptr ? RetasManager::Instance->retasUIHandler : nullptr;
}

// The cover's slide in OnMenuAnimIn and the card's slide in OnMenuAnimOut share both values.
// OnMenuAnimBackOut uses the duration without the delay.
constexpr float kSlideSecs = 0.45f;
constexpr float kSlideDelay = 0.15f;
// Used together with the white button picture: for the guardian button while it is locked and for
// the challenge button at its limit.
const Color kLockedGrey = Color::FromBytes(179, 179, 179);
const Color kPipOff = Color::FromBytes(51, 51, 51);
const Color kPipNumberOff{0.6f, 0.6f, 0.6f, 1.0f};

// Paths are relative to the given root. A missing object becomes a null pointer, which the helpers
// below accept, so an absent part is skipped instead of stopping the build.
SceneObject* Child(SceneObject* root, const std::string& path) {
    return root ? root->Find(path) : nullptr;
}

// Null covers two cases: no object at the path, or an object without such a component.
template <class T>
T* Part(SceneObject* root, const std::string& path) {
    SceneObject* o = Child(root, path);
    return o ? o->GetComponentInChildren<T>(true) : nullptr;
}

void Show(SceneObject* o, bool show) {
    if (o != nullptr) o->SetActive(show);
}
void SetText(Text* t, const std::string& s) {
    if (t != nullptr) t->text = s;
}
// Sets x and z to 0 as well, so it suits only parts centred in the card; a sideways offset would
// be lost.
void PlaceY(SceneObject* o, float y) {
    if (o != nullptr) o->transform().SetLocalPosition(Vector3{0.0f, y, 0.0f});
}
// Looks for the renderer on the object itself, not below it. Picture and tint are set together
// because a button that was grey keeps that grey until it is given white again.
void Paint(SceneObject* button, const std::string& sprite, const Color& color) {
    if (button == nullptr) return;
    if (auto* r = button->GetComponent<SpriteRenderer>()) {
        r->sprite = sprite;
        r->color = color;
    }
}
// Changes the renderer's size and not the transform's scale, so a caption below the button is not
// stretched with it.
void Resize(SceneObject* button, Vector2 size) {
    if (button == nullptr) return;
    if (auto* r = button->GetComponent<SpriteRenderer>()) r->size = size;
}
std::string Txt(const char* key) { return LangDataManager::GetLangTxt(key); }
// Falls back to a default-built set when no instance exists, so callers can read pictures without
// a null check. The fallback is static, which keeps the returned reference valid after the call.
const SpriteRefs& Sprites() {
    static const SpriteRefs none;
    return SpriteRefs::Instance ? *SpriteRefs::Instance : none;
}
HomeManager* Hub() { return HomeManager::Instance; }
// The flag picks the sound: true for a card sliding, false for a button press. Without an audio
// manager the call does nothing.
void Sfx(float delay, bool drag) {
    if (!AudioManager::Instance) return;
    if (drag)
        AudioManager::Instance->PlayCardDragSFX(delay);
    else
        AudioManager::Instance->PlayContinueBtnSFX(delay);
}

}  // namespace

// --- Parts ---

void SubMenuCardHandler::Awake() { BindParts(); }

// Reached from Awake and again from SetMenuForCurTheme, whichever comes first. The flag lets the
// body run once; a second run would subscribe the handlers again and one tap would then act twice.
void SubMenuCardHandler::BindParts() {
    if (partsBound_) return;
    partsBound_ = true;
    SceneObject* root = &gameObject();
    Card = Child(root, "Card");
    CardCover = Child(root, "Card/CardCover");
    TopSquare = Part<SpriteRenderer>(root, "Card/TopSquare");
    CornerTriangleL = Part<SpriteRenderer>(root, "Card/CornerTriangleL");
    CornerTriangleR = Part<SpriteRenderer>(root, "Card/CornerTriangleR");
    TopTitle = Part<Text>(root, "Card/TopTitle");
    TopLvlTxt = Part<Text>(root, "Card/LvlTxtBg/TopLvlTxt");
    LvlTxtBg = Child(root, "Card/LvlTxtBg");
    LvlsGroup = Child(root, "Card/LvlsGroup");
    // Builds the names from Lvl01 (k = 0) to Lvl10 (k = 9). A name takes five characters and the
    // terminator, so the buffer of 8 is enough. Array index k therefore belongs to level k + 1.
    for (int k = 0; k < 10; ++k) {
        char name[8];
        std::snprintf(name, sizeof name, "Lvl%02d", k + 1);
        LvlBG[k] = Part<SpriteRenderer>(root, std::string("Card/LvlsGroup/") + name);
        LvlTxt[k] = Part<Text>(root, std::string("Card/LvlsGroup/") + name + "/Txt");
    }
    RecordGuardianVal = Part<Text>(root, "Card/GuardianModeBtn/RecordGuardianVal");
    ClassicModeBtn = Child(root, "Card/ClassicModeBtn");
    GuardianModeBtn = Child(root, "Card/GuardianModeBtn");
    GuardianModeLock = Child(root, "Card/GuardianModeBtn/GuardianModeLock");
    LeaderboardModeBtn = Child(root, "Card/LeaderboardModeBtn");
    RetaModeBtn = Child(root, "Card/RetaModeBtn");
    TournamentModeBtn = Child(root, "Card/TournamentModeBtn");
    NuevoJuegoBtnTxt = Part<Text>(root, "Card/ClassicModeBtn/Txt");
    GuardianBtnTxt = Part<Text>(root, "Card/GuardianModeBtn/Txt");
    DailyDeckTxt = Part<Text>(root, "Card/DailyDeckTxt");
    NewsDaysGroup = Child(root, "Card/NewsDaysGroup");
    NewsDaysVal = Part<Text>(root, "Card/NewsDaysGroup/NewsDaysVal");
    NewsPlayBtn = Child(root, "Card/NewsPlayBtn");
    NewsResultsBtn = Child(root, "Card/NewsResultsBtn");
    TemporalDeckBanner = Child(root, "Card/TemporalDeckBanner");
    TemporalDeckBannerTxt = Part<Text>(root, "Card/TemporalDeckBanner/Txt");
    BottomBrandLogo = Part<SpriteRenderer>(root, "Card/BottomBrandLogo");
    RulesCardGroup = Child(root, "RulesCardGroup");

    // The card's plain parts share one filled base picture, tinted per part; the face has its
    // own; the buttons and the padlock take theirs from the card's build.
    if (auto* face = Part<SpriteRenderer>(root, "Card/BG"); face != nullptr && face->sprite.empty())
        face->sprite = kCardFaceSprite;
    // Must come after the face has its picture and before the painting below: it fills only
    // renderers that are still empty, and the later assignments replace the plain picture where a
    // part needs another.
    std::vector<SpriteRenderer*> renderers;
    root->GetComponentsInChildren(renderers, true);
    for (SpriteRenderer* r : renderers)
        if (r->sprite.empty()) r->sprite = kPlainSprite;
    if (CardCover != nullptr)
        if (auto* cover = CardCover->GetComponent<SpriteRenderer>()) cover->sprite = Sprites().CardCoverDefault;
    // These buttons keep one look whatever the deck, so they are painted once here. The guardian,
    // challenge and news play buttons change with the player's state and are painted during the
    // card's build.
    Paint(ClassicModeBtn, Sprites().GenericBtnBlue, Color::White());
    Paint(LeaderboardModeBtn, Sprites().GenericBtnYellow, Color::White());
    Paint(TournamentModeBtn, Sprites().GenericBtnPink, Color::White());
    Paint(NewsResultsBtn, Sprites().GenericBtnWhite, Color::White());
    if (NewsDaysGroup != nullptr)
        if (auto* badge = NewsDaysGroup->GetComponent<SpriteRenderer>()) badge->sprite = Sprites().NewsThemeDaysPlayedBg;
    if (auto* rulesBtn = Child(root, "RulesCardGroup/RulesBtn")) Paint(rulesBtn, Sprites().GenericBtnPink, Color::White());

    // Each button's touch area is the world canvas below it, so it follows its button.
    auto bind = [](SceneObject* button, std::function<void()> fn) {
        if (button == nullptr) return;
        if (auto* b = button->GetComponentInChildren<Button>(true)) b->onClick.Subscribe(std::move(fn));
    };
    // Classic and guardian share one handler; the argument tells them apart. The callbacks hold a
    // plain pointer to this component, so it has to live as long as the buttons can fire.
    bind(ClassicModeBtn, [this] { OnPlayBtnPressed(false); });
    bind(GuardianModeBtn, [this] { OnPlayBtnPressed(true); });
    bind(LeaderboardModeBtn, [this] { OnLeaderboardBtnPressed(); });
    bind(RetaModeBtn, [this] { OnRetaBtnPressed(); });
    bind(TournamentModeBtn, [this] { OnTournamentBtnPressed(); });
    bind(NewsPlayBtn, [this] { OnPlayNewsBtnPressed(); });
    bind(NewsResultsBtn, [this] { OnSeeNewsResultBtnPressed(); });
    bind(Child(root, "RulesCardGroup/RulesBtn"), [this] { OnGuardianRulesCardBtnPressed(); });
}

// Where a part rests after sliding off. It is worked out at each call, so it follows the current
// CardOutXpos. Whoever uses it also turns the part to kOutAngle, and the two belong together.
Vector3 SubMenuCardHandler::OutPose() const { return Vector3{-ScreenManager::CardOutXpos, kOutY, 0.0f}; }

// --- Building the card ---

void SubMenuCardHandler::SetMenuForCurTheme() {
    // Rebuilds the card from the hub's selected deck. The same scene objects serve one deck after
    // another, so whatever a previous deck moved, tinted or switched on has to be put back here.
    HomeManager* hub = Hub();
    if (hub == nullptr) return;
    // The card may be asked for before Awake has run, for example while its object is still
    // inactive; after the first time this returns at once.
    BindParts();
    curTheme = hub->curThemeSelected;
    // The tournament card and the challenge screens draw those two decks themselves.
    if (curTheme == DeckTheme::TorneoGuardian) {
        // Returns whether or not the tournament screens exist, so the ordinary build below is not
        // applied to this deck.
        if (TournamentManager::Instance && TournamentManager::Instance->tournamentUIHandler)
            TournamentManager::Instance->tournamentUIHandler->SetTournamentMenu();
        return;
    }
    if (curTheme == DeckTheme::Retas) {
        if (RetasUIHandler* screens = RetasScreensInScene()) screens->SetRetasMenu(true);
        return;
    }

    const DeckTheme theme = curTheme;
    // Only SetGuardianLayout raises this. Without the reset, a deck below level 10 opened after a
    // guardian one would make OnMenuAnimIn bring in the alias button.
    onGuardianMode = false;
    const SpriteRefs& sprites = Sprites();
    const Color themeColor = GlobalVars::GetThemeBgColor(theme);
    for (SpriteRenderer* corner : {CornerTriangleL, CornerTriangleR})
        if (corner != nullptr) {
            corner->sprite = sprites.GetCornerTriangleForTheme(theme);
            corner->color = themeColor;
        }
    if (TopSquare != nullptr) TopSquare->color = themeColor;
    gameObject().SetActive(true);
    if (Card != nullptr) {
        // Undoes earlier exits: OnMenuAnimOut leaves the card at OutPose and turned, and
        // OnTournamentBtnPressed switches it off.
        Card->SetActive(true);
        Card->transform().SetLocalPosition(Vector3::Zero());
        Card->transform().SetLocalEulerAngles(Vector3::Zero());
    }
    Show(RulesCardGroup, false);
    if (CardCover != nullptr) {
        // The cover starts closed over the card, and OnMenuAnimIn slides it away. Its pose is
        // local to Card, so it travels along when the whole card moves.
        CardCover->SetActive(true);
        CardCover->transform().SetLocalPosition(Vector3{kCoverRest.x, kCoverRest.y, 0.0f});
        CardCover->transform().SetLocalEulerAngles(Vector3::Zero());
    }
    Show(DailyDeckTxt ? &DailyDeckTxt->gameObject() : nullptr, false);
    Show(TemporalDeckBanner, false);
    if (BottomBrandLogo != nullptr) BottomBrandLogo->gameObject().SetActive(false);
    // Starting state for the branches below, which mostly switch on what they need. Without it,
    // the news badge or the leaderboard button of the last deck would still be showing.
    Show(ClassicModeBtn, true);
    Show(GuardianModeBtn, true);
    for (SceneObject* hidden : {LeaderboardModeBtn, RetaModeBtn, TournamentModeBtn, NewsDaysGroup, NewsPlayBtn, NewsResultsBtn})
        Show(hidden, false);
    SetText(TopTitle, GlobalVars::GetThemeTitleTxt(theme));
    SetText(TemporalDeckBannerTxt, Txt("Submenu_DeckTemporal_Txt"));
    // Has to follow the two texts above. For some decks it puts a size tag in front of the title,
    // so a title "X" becomes "<size=11>X", or replaces the banner text; run earlier, its changes
    // would be overwritten. As the title is written afresh in each build, the tags do not pile up.
    SetDeckLogo(theme);

    UserData& user = hub->CurUserData;
    const KnowledgeTier tier = user.GetKnowledgeTierForTheme(theme);
    UpdateLvlBarUI(tier);
    Show(TemporalDeckBanner, GlobalVars::IsThemeSeasonal(theme));

    // One condition gates two buttons: both the tournament and the challenge button stay hidden
    // until the player has unlocked tournaments.
    const bool unlocked = user.IsTournamentUnlocked();
    // True when the running tournament is about this very deck. It is narrowed by the unlock
    // further down, and then decides the column's spacing as well as the button's visibility.
    bool withTournament = TournamentManager::Instance && TournamentManager::Instance->CurTournament == theme;
    RetasUIHandler* retaScreens = RetasScreensInScene();
    const bool inRetas = retaScreens != nullptr && retaScreens->IsThemeInRetas(theme);

    // These two decks have no levels and no guardian mode: the date takes the place of the level
    // caption and one large play button replaces the column. They return before the level 10 test,
    // so the unlock animation cannot start for them.
    if (theme == DeckTheme::DailyDeck || theme == DeckTheme::News) {
        Show(LvlsGroup, false);
        Show(GuardianModeBtn, false);
        Show(DailyDeckTxt ? &DailyDeckTxt->gameObject() : nullptr, true);
        // The height, size and font size changed here are set again by SetSubmenuBtnsLayout when
        // an ordinary deck is built, so the large button does not carry over.
        PlaceY(ClassicModeBtn, -2.717f);
        Resize(ClassicModeBtn, Vector2{8.66f, 2.47f});
        PlaceY(GuardianModeBtn, -5.9f);
        if (NuevoJuegoBtnTxt != nullptr) NuevoJuegoBtnTxt->fontSize = 0.933f;
        Resize(LvlTxtBg, Vector2{8.63f, 1.74f});
        const CivilDate today = TimeStepManager::LocalToday();
        SetText(TopLvlTxt, GlobalVars::GetDateStringForDayAndMonth(today.Day, today.Month));
        SetText(NuevoJuegoBtnTxt, Txt("Modo_Juego_Normal"));
        SetText(DailyDeckTxt, Txt(TimeStepManager::IsFarnelDaily() ? "Submenu_RetoDiaEventoEspecial_Txt"
                                                                   : "Submenu_RetoDia_Txt"));
        // News builds on the daily layout and then swaps the classic button for its own play
        // button, because that one goes through the download instead of starting a game directly.
        if (theme == DeckTheme::News) {
            Show(ClassicModeBtn, false);
            Show(NewsPlayBtn, true);
            SetText(DailyDeckTxt, Txt("News_Info"));
            SetText(NewsDaysVal, std::to_string(user.GetNewsStreak()));
            Show(NewsDaysGroup, true);
            // The badge's resting height. OnMenuAnimOut lifts it from here to 23.5 and switches it
            // off; OnBackFromNewsSubmenuResults brings it back to this same 15.36, so the two
            // numbers must agree.
            if (NewsDaysGroup) NewsDaysGroup->transform().SetLocalPosition(Vector3{0.0f, 15.36f, 0.0f});
            // Once today's deck has been played, the play button turns grey and the results button
            // appears. The grey is only a look: a tap is still passed to the news deck handler.
            const bool played = user.PlayedNewsDeckToday();
            Paint(NewsPlayBtn, played ? sprites.GenericBtnWhite : sprites.GenericBtnBlue,
                  played ? Color::FromBytes(177, 177, 177) : Color::White());
            Show(NewsResultsBtn, played);
        }
        return;
    }

    Show(RetaModeBtn, inRetas && unlocked);
    // Narrowed before the layout calls, so that the column closes up when the tournament button is
    // hidden instead of leaving a gap for it.
    withTournament = withTournament && unlocked;
    Show(TournamentModeBtn, withTournament);
    // Kept in a member so that OnRetaBtnPressed acts on the same answer the button was painted
    // with. The count is taken when the card is built, not at the tap. At the limit the button
    // stays in place, and its tap leads to a message.
    maxRetasReached = RetasManager::Instance != nullptr &&
                      RetasManager::Instance->TryGetActiveRetasOwnedByPlayerCount() >= GlobalVars::MaxActiveRetas;
    Paint(RetaModeBtn, maxRetasReached ? sprites.GenericBtnWhite : sprites.GenericBtnBlue,
          maxRetasReached ? kLockedGrey : Color::White());

    // Level 10 has two forms: a deck whose guardian mode is already stored as unlocked gets the
    // open layout at once, and the first visit plays the padlock animation, which ends in that
    // same layout.
    if (tier == KnowledgeTier::Nivel_10) {
        if (user.IsThemeModeUnocked(theme))
            SetGuardianLayout(withTournament);
        else
            StartUnlockAnim(withTournament);
        SetText(RecordGuardianVal, std::to_string(user.GetGuardianRecord(theme)));
        SetText(NuevoJuegoBtnTxt, Txt("Modo_Juego_Clasico"));
    } else {
        // Below level 10 the guardian button stays in the column, grey and with its padlock, and
        // the level pips fill the space the leaderboard button would take.
        SetSubmenuBtnsLayout(withTournament, false);
        Paint(GuardianModeBtn, sprites.GenericBtnWhite, kLockedGrey);
        Show(GuardianModeLock, true);
        // The padlock is shared between decks. An unlock animation leaves it open and grown to
        // 1.3, so picture and scale are both put back for a deck that is still locked.
        if (auto* lock = GuardianModeLock ? GuardianModeLock->GetComponent<SpriteRenderer>() : nullptr)
            lock->sprite = sprites.LockClosed;
        if (GuardianModeLock) GuardianModeLock->transform().SetLocalScale(Vector3{0.9f, 0.9f, 1.0f});
        Resize(LvlTxtBg, Vector2{3.69f, 1.74f});
        SetText(TopLvlTxt, Txt("Nivel_DosPuntos"));
        SetText(NuevoJuegoBtnTxt, Txt("Modo_Juego_Normal"));
        Show(LvlsGroup, true);
    }
}

// The final look of an unlocked deck. It is used directly on later visits and from StartUnlockAnim
// on the first one, so a change here shows in both.
void SubMenuCardHandler::SetGuardianLayout(bool withTournament) {
    SetSubmenuBtnsLayout(withTournament, true);
    Show(LeaderboardModeBtn, true);
    Paint(GuardianModeBtn, Sprites().GenericBtnPink, Color::White());
    Show(GuardianModeLock, false);
    onGuardianMode = true;
    Resize(LvlTxtBg, Vector2{5.03f, 1.74f});
    SetText(TopLvlTxt, Txt("Modo_Juego_GuardianSubtitle"));
    Show(LvlsGroup, false);
}

void SubMenuCardHandler::SetDeckLogo(DeckTheme theme) {
    // The title is needed too, because two of the cases below edit it in place.
    if (BottomBrandLogo == nullptr || TopTitle == nullptr) return;
    const SpriteRefs& s = Sprites();
    std::string logo;
    // Stays false for decks without a case, so the logo object ends up hidden for them.
    bool show = false;
    // Shared by several cases; others ask for their own campaign instead, so a logo can be on show
    // while this is false.
    const bool publicity = TimeStepManager::CanShowPublicityOnDeckForTheme(theme);
    switch (theme) {
        case DeckTheme::Peliculas: logo = s.CustomAdSubmenuBrandLogoZefra; show = publicity; break;
        case DeckTheme::Ciencia: logo = s.CustomAdSubmenuBrandLogoNerilo; show = publicity; break;
        case DeckTheme::Musica: logo = s.CustomAdSubmenuBrandLogoKalvero; show = publicity; break;
        case DeckTheme::Recap2022: TopTitle->text = "<size=11>" + TopTitle->text; break;
        case DeckTheme::PremiosLauvrel: TopTitle->text = "<size=12.5>" + TopTitle->text; break;
        case DeckTheme::Galvorn: logo = s.CustomAdSubmenuBrandLogoGalvorn; show = TimeStepManager::AppIsOnGalvornCampaign(); break;
        case DeckTheme::Pondra: logo = s.CustomAdSubmenuBrandLogoGraspo; break;
        case DeckTheme::Libros: logo = s.CustomAdSubmenuBrandLogoTrevo; show = TimeStepManager::AppIsOnTrevoCampaign(); break;
        case DeckTheme::JuegosOlimpicos: logo = s.CustomAdSubmenuBrandLogoPelko; show = publicity; break;
        case DeckTheme::CDMX:
            logo = s.CustomAdSubmenuBrandLogoCDMX;
            show = publicity;
            SetText(TemporalDeckBannerTxt, Txt("Submenu_DeckTemporal_TxtB"));
            break;
        case DeckTheme::MundialBrontal: logo = s.CustomAdSubmenuBrandLogoBrontal; show = publicity; break;
        case DeckTheme::SeleccionMexicana: logo = s.CustomAdSubmenuBrandLogoSeleccionMexicana; show = publicity; break;
        default: break;
    }
    // Decks without a picture keep whatever the renderer had; that is not seen, as their logo
    // object is switched off on the next line.
    if (!logo.empty()) BottomBrandLogo->sprite = logo;
    BottomBrandLogo->gameObject().SetActive(show);
}

// --- The button column ---

void SubMenuCardHandler::SetSubmenuBtnsLayout(bool withTournament, bool guardianMode) {
    // One row per button, with a height for each mix of guardian or normal mode and with or
    // without the tournament button. Without it, the other buttons sit lower by 1.23 in guardian
    // mode (4.55 to 3.32 for classic) and by 0.99 in normal mode (0.58 to -0.41).
    struct Row {
        SceneObject* button;
        float guardianWith, guardianWithout, normalWith, normalWithout;
        bool movedInNormal;
    };
    const Row rows[] = {
        {ClassicModeBtn, 4.55f, 3.32f, 0.58f, -0.41f, true},
        {GuardianModeBtn, 2.08f, 0.85f, -1.56f, -2.55f, true},
        {LeaderboardModeBtn, -0.47f, -1.7f, 0.0f, 0.0f, false},
        {RetaModeBtn, -3.0f, -4.23f, -3.71f, -4.7f, true},
        {TournamentModeBtn, -5.48f, -5.48f, -5.83f, -5.83f, true},
    };
    for (const Row& row : rows) {
        // The leaderboard button is hidden in normal mode, so its two zeros are fillers and must
        // not be applied.
        if (!guardianMode && !row.movedInNormal) continue;
        const float y = guardianMode ? (withTournament ? row.guardianWith : row.guardianWithout)
                                     : (withTournament ? row.normalWith : row.normalWithout);
        PlaceY(row.button, y);
    }
    // Brings back the slim buttons and the smaller captions after the daily or news layout
    // enlarged the classic one.
    Resize(ClassicModeBtn, Vector2{8.66f, 1.8f});
    Resize(GuardianModeBtn, Vector2{8.66f, 1.8f});
    for (Text* caption : {NuevoJuegoBtnTxt, GuardianBtnTxt})
        if (caption != nullptr) caption->fontSize = 0.73f;
}

// --- Pips ---

void SubMenuCardHandler::UpdateLvlBarUI(KnowledgeTier tier) {
    // Relies on the tier's numeric value being its level: a value of 3 lights pips 1 to 3 and
    // leaves 4 to 10 dark, and 0 lights none. A lit pip takes the colour of its own level, not of
    // the level reached.
    const int reached = static_cast<int>(tier);
    for (int k = 1; k <= 10; ++k) {
        const bool lit = reached >= k;
        if (LvlBG[k - 1] != nullptr)
            LvlBG[k - 1]->color = lit ? GlobalVars::GetKnowledgeBgColor(static_cast<KnowledgeTier>(k)) : kPipOff;
        if (LvlTxt[k - 1] != nullptr) LvlTxt[k - 1]->color = lit ? Color::White() : kPipNumberOff;
    }
}

// --- The guardian unlock, the first visit of a deck at level 10 ---

void SubMenuCardHandler::StartUnlockAnim(bool showTournamentBtn) {
    // Shows the locked look first, shakes and opens the padlock, then changes to the guardian
    // layout behind a white screen.
    HomeManager* hub = Hub();
    // Keeps OnMenuAnimIn from releasing the input lock when the cover has gone. That slide ends
    // after 0.15 + 0.45 = 0.6 s, while the padlock first moves at 1.25 s; without the flag, the
    // buttons would take taps during the animation.
    OnGuardianUnlockAnim = true;
    SetSubmenuBtnsLayout(showTournamentBtn, false);
    Paint(GuardianModeBtn, Sprites().GenericBtnWhite, kLockedGrey);
    Show(GuardianModeLock, true);
    Show(LvlsGroup, true);
    // Stored at once, so an interrupted animation is not played again.
    if (hub != nullptr) hub->CurUserData.OnThemeModeUnlocked(curTheme);
    // With nothing to animate, the final layout is set at once. Clearing the flag hands the
    // release of the input lock back to OnMenuAnimIn.
    if (GuardianModeLock == nullptr) {
        SetGuardianLayout(showTournamentBtn);
        OnGuardianUnlockAnim = false;
        return;
    }
    SceneObject* lock = GuardianModeLock;
    lock->transform().SetLocalScale(Vector3{0.9f, 0.9f, 1.0f});
    Tween::RotateZ(*lock, 12.0f, 0.07f).SetDelay(1.25f).SetEase(Ease::InOutQuart).SetOnComplete([this, lock, showTournamentBtn] {
        Tween::RotateZ(*lock, -12.0f, 0.6f).SetEase(Ease::InOutQuart).SetLoops(1).SetOnComplete([this, lock, showTournamentBtn] {
            if (AudioManager::Instance) AudioManager::Instance->PlayLvlUpSFX(0.0f);
            // Growth runs beside the turn back to upright: the turn ends after 0.15 s and growth
            // after 0.1 + 0.35 = 0.45 s, so the padlock opens while still growing.
            Tween::Scale(*lock, 1.3f, 0.35f).SetDelay(0.1f).SetEase(Ease::InQuart);
            Tween::RotateZ(*lock, 0.0f, 0.15f).SetOnComplete([this, lock, showTournamentBtn] {
                if (auto* r = lock->GetComponent<SpriteRenderer>()) r->sprite = Sprites().LockOpen;
                HomeManager* hub = Hub();
                CanvasGroup* fade = hub ? hub->FadeTopping : nullptr;
                // Runs when the screen is fully white, so the jump of the buttons to their
                // guardian places is not seen. It also serves as the direct path when there is no
                // topping to fade.
                auto behindWhite = [this, showTournamentBtn, fade] {
                    SetGuardianLayout(showTournamentBtn);
                    onGuardianMode = false;  // the first visit keeps the alias button out
                    // The end of the whole chain, and the place where the input lock that
                    // OnMenuAnimIn left set is released. The alias button comes in only now
                    // because onGuardianMode was false when the menu opened.
                    auto done = [this] {
                        OnGuardianUnlockAnim = false;
                        GlobalVars::OnAnimLock = false;
                        if (EditAliasBtn != nullptr) EditAliasBtn->CheckAnimIn(0.0f);
                    };
                    if (fade == nullptr) return done();
                    Tween::Alpha(*fade, 0.0f, 0.5f).SetDelay(0.2f).SetOnComplete(done);
                };
                if (fade == nullptr) return behindWhite();
                // The topping also serves other transitions, so its colour is set before it
                // becomes visible. The hub needs no test here, since a topping that is not null
                // came from it.
                if (hub->FadeToppingImg) hub->FadeToppingImg->color = Color::White();
                // White is complete 0.6 s after the padlock opens, later than the padlock's growth
                // ends, so the growth is seen in full.
                Tween::Alpha(*fade, 1.0f, 0.5f).SetDelay(0.1f).SetOnComplete(behindWhite);
            });
        });
    });
}

// --- Card animations ---

void SubMenuCardHandler::OnMenuAnimIn() {
    if (curTheme == DeckTheme::Retas) {
        // Without those screens nobody would take over the input lock, and the buttons that test
        // it would stay dead, so it is released here.
        if (RetasUIHandler* screens = RetasScreensInScene())
            screens->AnimInRetasMenu();
        else
            GlobalVars::OnAnimLock = false;
        return;
    }
    if (razBarHandler != nullptr) razBarHandler->AnimIn();
    // False during an unlock visit; there the alias button waits for the end of the padlock
    // animation.
    if (onGuardianMode && EditAliasBtn != nullptr) EditAliasBtn->CheckAnimIn(kEditAliasTabDelay);
    if (curTheme == DeckTheme::TorneoGuardian && TournamentManager::Instance &&
        TournamentManager::Instance->tournamentUIHandler) {
        TournamentManager::Instance->tournamentUIHandler->AnimInTournamentMenu();
        return;
    }
    // No cover will slide, so there is no end of a slide to release the input lock. It is released
    // directly, unless the unlock animation still needs it.
    if (curTheme == DeckTheme::TorneoGuardian || CardCover == nullptr) {
        if (!OnGuardianUnlockAnim) GlobalVars::OnAnimLock = false;
        return;
    }
    Sfx(0.25f, true);
    // Moving and turning are two tweens with equal delay and length. Only the turn carries the
    // completion, so their timings have to be changed together.
    Tween::MoveLocal(*CardCover, OutPose(), kSlideSecs).SetDelay(kSlideDelay).SetEase(Ease::InCubic);
    Tween::RotateZ(*CardCover, kOutAngle, kSlideSecs)
        .SetDelay(kSlideDelay)
        .SetEase(Ease::InCubic)
        .SetOnComplete([this] {
            // During an unlock the lock stays set, and the last step of StartUnlockAnim clears it.
            if (!OnGuardianUnlockAnim) GlobalVars::OnAnimLock = false;
        });
}

void SubMenuCardHandler::OnMenuAnimBackOut(std::function<void()> A) {
    if (razBarHandler != nullptr) razBarHandler->AnimOut(0.0f);
    Sfx(0.0f, true);
    // With the rules card open, OnMenuAnimOut has already taken the card away, and closing its
    // cover would change nothing on screen. The card itself is animated instead, and the callback
    // goes with it.
    if (RulesCardGroup != nullptr && RulesCardGroup->activeSelf() && Card != nullptr) {
        GlobalVars::AnimCard(true, *Card, 0.0f, std::move(A));
        return;
    }
    // Normally the cover closes over the card; during the tutorial the whole card moves instead.
    SceneObject* moving = GlobalVars::OnTutorial ? Card : CardCover;
    // The callback still runs when there is nothing to move, so the caller's next step is not
    // lost.
    if (moving == nullptr) {
        if (A) A();
        return;
    }
    // The two have different resting places: the card sits at zero, the cover at its own offset
    // inside the card.
    const Vector3 rest = moving == Card ? Vector3::Zero() : Vector3{kCoverRest.x, kCoverRest.y, 0.0f};
    Tween::MoveLocal(*moving, rest, kSlideSecs).SetEase(Ease::OutCubic);
    Tween::RotateZ(*moving, 0.0f, kSlideSecs).SetEase(Ease::OutCubic).SetOnComplete([A = std::move(A)] {
        if (A) A();
    });
}

void SubMenuCardHandler::OnMenuAnimOut(std::function<void()> A) {
    Sfx(kSlideDelay, true);
    // The news badge leaves upwards on its own while the card slides, with the same delay and
    // length. It is then switched off, so this branch is skipped until something shows the badge
    // again.
    if (NewsDaysGroup != nullptr && NewsDaysGroup->activeSelf()) {
        SceneObject* badge = NewsDaysGroup;
        Tween::MoveLocalY(*badge, 23.5f, kSlideSecs).SetDelay(kSlideDelay).SetEase(Ease::InCubic).SetOnComplete([badge] {
            badge->SetActive(false);
        });
    }
    if (Card == nullptr) {
        if (A) A();
        return;
    }
    Tween::MoveLocal(*Card, OutPose(), kSlideSecs).SetDelay(kSlideDelay).SetEase(Ease::InCubic);
    Tween::RotateZ(*Card, kOutAngle, kSlideSecs)
        .SetDelay(kSlideDelay)
        .SetEase(Ease::InCubic)
        .SetOnComplete([this, A = std::move(A)] {
            // The cover is closed again once the card is out of view, so that the card's next
            // entrance starts covered without a visible jump.
            if (CardCover != nullptr) {
                CardCover->transform().SetLocalPosition(Vector3{kCoverRest.x, kCoverRest.y, 0.0f});
                CardCover->transform().SetLocalEulerAngles(Vector3::Zero());
            }
            if (A) A();
        });
}

void SubMenuCardHandler::OnRulesCardAnimOut(std::function<void()> A) {
    // A missing rules card still counts as finished, so the callback runs at once.
    if (RulesCardGroup == nullptr) {
        if (A) A();
        return;
    }
    GlobalVars::AnimCard(false, *RulesCardGroup, 0.15f, std::move(A));
}

// --- Buttons ---

void SubMenuCardHandler::OnPlayBtnPressed(bool guardianMode) {
    HomeManager* hub = Hub();
    if (hub == nullptr) return;
    // A classic game needs no rules card and no level test, so the hub takes over straight away.
    if (!guardianMode) return hub->OnPlayBtnPressed(static_cast<int32_t>(GameMode::DiezDeDiez));
    if (hub->CurUserData.GetKnowledgeTierForTheme(curTheme) == KnowledgeTier::Nivel_10 &&
        !hub->CurUserData.GuardianModeOnboarded) {
        // The first guardian game of the player's life shows the rules first.
        if (GlobalVars::OnAnimLock) return;
        // The order matters: the lock stops a second tap during the slide, and the player is
        // marked before anything moves, so the rules are not offered again. The rules card is
        // outside Card in the hierarchy, so it stays in place when Card slides away.
        GlobalVars::OnAnimLock = true;
        hub->CurUserData.GuardianModeOnboarded = true;
        Sfx(0.0f, false);
        Show(RulesCardGroup, true);
        // No game starts here. The lock is released when the slide ends, and the button on the
        // rules card then starts the guardian game.
        OnMenuAnimOut([] { GlobalVars::OnAnimLock = false; });
        return;
    }
    hub->OnPlayBtnPressed(static_cast<int32_t>(GameMode::Arcade));
}

void SubMenuCardHandler::OnGuardianRulesCardBtnPressed() {
    if (GlobalVars::OnAnimLock || Hub() == nullptr) return;
    // The game is started first and the rules card leaves alongside it; nothing waits for that
    // animation, hence the null callback.
    Hub()->OnPlayBtnPressed(static_cast<int32_t>(GameMode::Arcade));
    OnRulesCardAnimOut(nullptr);
}

void SubMenuCardHandler::OnPlayNewsBtnPressed() {
    if (GlobalVars::OnAnimLock) return;
    // Today's deck is downloaded behind its waiting panel, which starts the game when it is in.
    if (NewsDeckManager::Instance && NewsDeckManager::Instance->newsDeckHandler)
        NewsDeckManager::Instance->newsDeckHandler->OnPlayNewsDeckBtnPressed();
}

void SubMenuCardHandler::OnSeeNewsResultBtnPressed() {
    NewsDeckManager* news = NewsDeckManager::Instance;
    // Tested from left to right, so the question count is read only when a deck is loaded. A deck
    // that is too short is treated like none, and the handler is told that loading failed.
    if (news == nullptr || !news->CurLoadedNews || news->CurLoadedNews->questions.size() < NewsDeckManager::kMinQuestions) {
        Log::Warning("Se intentó ver los resultados de news, pero no hay un deck cargado en el NewsManager, "
                     "o el deck tiene menos de 10 preguntas");
        if (news != nullptr && news->newsDeckHandler != nullptr)
            news->newsDeckHandler->OnNewsDownloadError(DeckState::DeckFailedToLoad, true);
        return;
    }
    if (GlobalVars::OnAnimLock || GameLoopManager::Instance == nullptr) return;
    // Taken only after the checks above have passed, so an early return cannot leave the buttons
    // locked.
    GlobalVars::OnAnimLock = true;
    Sfx(0.0f, false);
    // The results screen is prepared before the card starts to leave, so it is ready to come in
    // when the slide's callback runs.
    GameLoopManager::Instance->SetUIForSumbmenuNewsResults();
    if (SceneObject* back = Hub() ? Hub()->BackBtnGroup : nullptr)
        Tween::MoveAnchoredX(*back, -180.0f, 0.4f).SetEase(Ease::InCubic).SetOnComplete([back] { back->SetActive(false); });
    if (razBarHandler != nullptr) razBarHandler->AnimOut(0.0f);
    // The back button's section changes only when the card has gone, so during the slide it still
    // counts as the sub-menu.
    OnMenuAnimOut([] {
        AndroidBackBtnManager::curGameSection = GameSection::NewsSubmenuAnswers;
        if (GameLoopManager::Instance != nullptr) GameLoopManager::Instance->AnimInForSubmenuNewsResults();
    });
}

// The way back from OnSeeNewsResultBtnPressed: back button, player bar, badge and card return to
// where they were before the results came in.
void SubMenuCardHandler::OnBackFromNewsSubmenuResults(std::function<void()> a) {
    Sfx(0.0f, true);
    AndroidBackBtnManager::curGameSection = GameSection::SubMenu;
    if (SceneObject* back = Hub() ? Hub()->BackBtnGroup : nullptr) {
        // Switched on before the tween, because leaving for the results switched the button off at
        // the end of its slide.
        back->SetActive(true);
        Tween::MoveAnchoredX(*back, 0.0f, 0.45f).SetEase(Ease::OutQuart);
    }
    // The card comes back open: its cover stays where the first slide left it.
    if (CardCover != nullptr) {
        // OnMenuAnimOut closed the cover when the card had left, so it has to be opened again
        // before the card slides in.
        CardCover->transform().SetLocalPosition(OutPose());
        CardCover->transform().SetLocalEulerAngles(Vector3{0.0f, 0.0f, kOutAngle});
    }
    if (razBarHandler != nullptr) razBarHandler->AnimIn();
    if (NewsDaysGroup != nullptr) {
        NewsDaysGroup->SetActive(true);
        Tween::MoveLocalY(*NewsDaysGroup, 15.36f, 0.5f).SetEase(Ease::OutQuart);
    }
    // The callback runs before the lock is released, so taps are still ignored while the caller
    // finishes. Anything the callback does to the lock is overridden by the release that follows.
    auto done = [a = std::move(a)] {
        if (a) a();
        GlobalVars::OnAnimLock = false;
    };
    // Without a card there is no slide to wait for, and the callback and the release still have to
    // happen.
    if (Card == nullptr) return done();
    Tween::MoveLocal(*Card, Vector3::Zero(), 0.5f).SetDelay(0.1f).SetEase(Ease::OutQuart);
    Tween::RotateZ(*Card, 0.0f, 0.5f).SetDelay(0.1f).SetEase(Ease::OutQuart).SetOnComplete(std::move(done));
}

void SubMenuCardHandler::OnGoToPlayAfterNewsLoaded() {
    if (Hub() == nullptr) return;
    // Set before the play call so that the hub's selection is News when the game starts, whatever
    // was selected until then.
    Hub()->curThemeSelected = DeckTheme::News;
    Hub()->OnPlayBtnPressed(static_cast<int32_t>(GameMode::News));
}

void SubMenuCardHandler::OnRetaBtnPressed() {
    if (GlobalVars::OnAnimLock) return;
    // Sounds before the limit is tested, so a refused tap is heard too.
    Sfx(0.0f, false);
    // The flag comes from the card's last build. At the limit the player gets a message in the
    // bar, and the bar stays in view to show it.
    if (maxRetasReached) {
        if (razBarHandler != nullptr) razBarHandler->ShowTooManyActiveRetasForSubmenu();
        return;
    }
    RetasUIHandler* screens = RetasScreensInScene();
    if (screens == nullptr) return;
    screens->LastRetaIsFromClassicSubmenu = true;
    screens->TryStartNewRetaFromSubmenu(curTheme);
    if (razBarHandler != nullptr) razBarHandler->AnimOut(0.0f);
}

void SubMenuCardHandler::OnLeaderboardBtnPressed() {
    // A board load already running owns the tournament manager until it ends.
    if (TournamentManager::OnOperation || GlobalVars::OnAnimLock) return;
    Sfx(0.0f, false);
    TournamentManager* tournaments = TournamentManager::Instance;
    if (tournaments == nullptr || tournaments->leaderboardUIHandler == nullptr) return;
    // A player without an alias gets the alias panel first (the board would show a nameless row).
    if (!WillBypassMissingAlias() && tournaments->tournamentUIHandler != nullptr &&
        tournaments->tournamentUIHandler->TryCheckUserMissingAlias())
        return;
    // The selected deck's guardian board, without a game of this visit.
    tournaments->leaderboardUIHandler->SetLeaderboardForMode(GameSection::GuardianLeaderboardSubmenu, -1, nullptr, false);
}

// True only when four things hold: the tournament manager exists, it is not connected, no alias is
// held in memory, and the store has one from earlier. OnLeaderboardBtnPressed then skips the alias
// panel; false in the other cases means the usual alias check goes ahead.
bool SubMenuCardHandler::WillBypassMissingAlias() {
    const TournamentManager* tournaments = TournamentManager::Instance;
    if (tournaments == nullptr || tournaments->IsConnectedToPlayfab()) return false;
    const PlayFabSingleton* holder = PlayFabSingleton::instance;
    if (holder != nullptr && holder->HasAlias()) return false;
    const KeyValueStore* store = Services::TryGet<KeyValueStore>();
    if (store == nullptr || store->GetString("CachedAlias").empty()) return false;
    Log::Info("Haciendo bypass de alias para modo guardian");
    return true;
}

void SubMenuCardHandler::OnTournamentBtnPressed() {
    HomeManager* hub = Hub();
    if (GlobalVars::OnAnimLock || hub == nullptr) return;
    Sfx(0.0f, false);
    // Held through both fades; the release comes by way of OnMenuAnimIn at the end.
    GlobalVars::OnAnimLock = true;
    auto swap = [this, hub] {
        // Must come before SetMenuForCurTheme, which reads the hub's selection and would otherwise
        // rebuild the deck being left.
        hub->curThemeSelected = DeckTheme::TorneoGuardian;
        if (hub->StaticGameBg && SpriteRefs::Instance)
            hub->StaticGameBg->sprite = SpriteRefs::Instance->GetStaticBgForTheme(DeckTheme::TorneoGuardian);
        SetMenuForCurTheme();
        // The bar is hidden at once behind the opaque topping, so that OnMenuAnimIn can bring it
        // in again for the tournament.
        if (razBarHandler != nullptr) razBarHandler->QuickHide();
        // The tournament screens draw their own card, so this one is switched off; the next
        // ordinary build switches it on again.
        if (Card != nullptr) Card->SetActive(false);
        // Without a topping the entrance starts immediately. With one, it waits until the new
        // screen is uncovered, 0.15 + 0.3 = 0.45 s after the swap.
        if (hub->FadeTopping == nullptr) return OnMenuAnimIn();
        Tween::Alpha(*hub->FadeTopping, 0.0f, 0.3f).SetDelay(0.15f).SetOnComplete([this] { OnMenuAnimIn(); });
    };
    if (hub->FadeTopping == nullptr) return swap();
    Tween::Alpha(*hub->FadeTopping, 1.0f, 0.35f).SetOnComplete(swap);
}

}  // namespace veredicto
