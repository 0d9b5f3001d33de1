// The hub's screen flow. Sections: deck cards, the deck tap and its gates, the zoom into the
// sub-menu, starting a game, the four ways back, the book, the mascot's idle loops, badges and
// small operations, the button bindings. Every entry returns while GlobalVars::OnAnimLock is set
// and takes it; the last tween of each transition (or the screen that takes over) releases it.

#include <cstdio>

#include "challenges/RetasManager.h"
#include "challenges/RetasUIHandler.h"
#include "core/AnalyticsManager.h"
#include "core/AudioManager.h"
#include "core/CameraShake.h"
#include "core/EnumNames.h"
#include "core/GameMode.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "core/ScreenManager.h"
#include "core/TimeStepManager.h"
#include "core/SpriteRefs.h"
#include "engagement/NewsDeckHandler.h"
#include "engagement/NewsDeckManager.h"
#include "gameplay/CheckAnswersHandler.h"
#include "gameplay/EnergyBarHandler.h"
#include "gameplay/GameLoopManager.h"
#include "gameplay/RazBarHandler.h"
#include "gameplay/SimpleCardHandler.h"
#include "home/AndroidBackBtnManager.h"
#include "home/DailyDeckCalendarHandler.h"
#include "home/MenuCarouselHandler.h"
#include "home/NewDeckPanelHandler.h"
#include "home/OnboardManager.h"
#include "home/SubMenuCardHandler.h"
#include "online/EditAliasBtnHandler.h"
#include "home/ThemeCardHandler.h"
#include "online/TournamentManager.h"
#include "online/TournamentUIHandler.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteRenderer.h"

namespace veredicto {

namespace {

// One period is exactly two legs of kIdleLegSecs: 1.15 s out plus 1.15 s back is 2.3 s. If one
// constant changes alone, a loop either pauses between cycles or starts a new cycle over a leg
// that is still running.
constexpr float kIdlePeriod = 2.3f;
constexpr float kIdleLegSecs = 1.15f;
constexpr float kBadgeSecs = 0.35f;
constexpr Vector2 kRazHome{0.0f, -39.5f};
constexpr Vector2 kHandLHome{-155.1f, 4.7f};
constexpr Vector2 kHandRHome{157.0f, 4.7f};
constexpr float kBookHomeY = 121.3f;
// Orthographic size is half the visible height, so the smaller number is the closer view. The
// transitions run between 20 and 10, and the book's camera offset is worked out from the same
// pair.
constexpr float kCamHome = 20.0f;
constexpr float kCamZoomed = 10.0f;
// Slid-out x of the back button. Leaving the sub-menu moves it here and then deactivates it;
// entering the sub-menu activates it and brings it back to x = 0.
constexpr float kBackBtnOutX = -180.0f;

using TS = TournamentManager::TournamentState;

// Both overloads accept null, so the screen swaps below can run with parts of the scene
// unassigned. The Component overload switches the whole object that carries the component, not
// just the component.
void Show(SceneObject* object, bool show) {
    if (object != nullptr) object->SetActive(show);
}
void Show(Component* component, bool show) {
    if (component != nullptr) component->gameObject().SetActive(show);
}

}  // namespace

// --- Deck cards ---

void HomeManager::RegenerateHomeCards() {
    // Taken before the list is cleared, because afterwards a first build and a rebuild look the
    // same. Only a rebuild has old cards for the carousel to let go of.
    const bool rebuilding = !ThemeCards.empty();
    for (auto it = ThemeCards.rbegin(); it != ThemeCards.rend(); ++it)
        if (*it != nullptr) scene().Destroy(&(*it)->gameObject());
    ThemeCards.clear();
    if (ThemeCardPrefab != nullptr && ThemeCardsHolder != nullptr) {
        std::vector<DeckTheme> kept;
        // Filters the enum down to the decks on offer. Values outside 1 to 1999 are dropped first,
        // then decks whose feature switch, language or season is off. Ordering is left to
        // GetArrangedDeckOrder, which sees only the survivors.
        for (const auto& entry : EnumNames<DeckTheme>::entries) {
            const DeckTheme theme = entry.value;
            const int32_t v = EnumValue(theme);
            if (v < 1 || v > 1999 || theme == DeckTheme::NuevosDecks) continue;
            if (theme == DeckTheme::Retas && !GlobalVars::RetasEnabled) continue;
            if (theme == DeckTheme::TorneoGuardian && !GlobalVars::TournamentEnabled) continue;
            // The news deck needs both its switch and Spanish as the current language, so a
            // language change alters the card list and calls for a regeneration. SetNewsHomeBtn
            // applies the same pair of conditions to its button.
            if (theme == DeckTheme::News && !(GlobalVars::NewsEnabled && LangDataManager::CurLang == Language::ES))
                continue;
            if (GlobalVars::IsThemeSeasonal(theme) && !TimeStepManager::IsSeasonalDeckEnabled(theme)) continue;
            kept.push_back(theme);
        }
        for (DeckTheme theme : GlobalVars::GetArrangedDeckOrder(kept)) {
            SceneObject* copy = scene().Instantiate(*ThemeCardPrefab, ThemeCardsHolder);
            auto* card = copy ? copy->GetComponent<ThemeCardHandler>() : nullptr;
            // Only copies that carry a ThemeCardHandler enter ThemeCards, so the entries added
            // here are non-null and already initialised with their deck.
            if (card == nullptr) continue;
            copy->SetName(EnumKeyText(theme));
            copy->SetActive(true);
            card->Init(theme);
            ThemeCards.push_back(card);
        }
    }
    // The old cards go at the end of the frame; the carousel lets go of them now, so nothing it
    // runs before its own rebuild can reach one.
    if (rebuilding && menuCarouselRef != nullptr) menuCarouselRef->RegenerateCarousel();
}

void HomeManager::AdaptUiToAspect() {
    if (MainMenuBG == nullptr) return;
    const Vector2 world = ScreenManager::ScreenWorldSize;
    // The background is made one percent wider than the screen while the height matches exactly: a
    // world width of 20 gives 20.2. The spare width overlaps the left and right edges.
    MainMenuBG->size = Vector2{world.x * 1.01f, world.y};
}

// --- The deck tap and its gates ---

void HomeManager::OnHomeCardSelected(DeckTheme theme) {
    // The lock is taken before the gates run, so a second tap cannot start another transition
    // while the first is being judged. The gates that answer with ShowRazTxtBox return with the
    // lock still held.
    if (GlobalVars::OnAnimLock) return;
    GlobalVars::OnAnimLock = true;
    curThemeSelected = theme;
    if (AudioManager::Instance) AudioManager::Instance->PlayContinueBtnSFX(0.0f);

    const bool onlineLocked = !CurUserData.IsTournamentUnlocked();
    // Without a tournament manager the back-end is out of reach: the decks it serves wait.
    const TS state = TournamentManager::Instance ? TournamentManager::Instance->curTournamentState : TS::ConnectionError;
    // A connection in progress counts the same as a failed one. With no tournament manager this is
    // therefore true, and the tournament and news decks both answer with box 15.
    const bool connecting = state == TS::Connecting || state == TS::ConnectionError;

    // The unlock test comes before the connection test, so a player who has not unlocked these
    // decks gets box 13 even when offline. This deck is not held back by the connection state
    // here.
    if (theme == DeckTheme::Retas && onlineLocked) return ShowRazTxtBox(13);
    if (theme == DeckTheme::TorneoGuardian) {
        if (onlineLocked) return ShowRazTxtBox(13);
        if (connecting || state == TS::TournamentClosed) return ShowRazTxtBox(15);
        if (state == TS::AppNeedsUpdate) {
            // This branch opens a panel instead of the mascot's text box and releases the lock
            // itself, even when the panel is not assigned. Without the release, later taps would
            // be ignored.
            GlobalVars::OnAnimLock = false;
            if (AppNeedsUpdatePanelHandler != nullptr) AppNeedsUpdatePanelHandler->ShowNewDeckPanel();
            return;
        }
    }
    if (theme == DeckTheme::News) {
        if (onlineLocked) return ShowRazTxtBox(13);
        if (connecting) return ShowRazTxtBox(15);
    }
    if (GlobalVars::OnOnboarding && OnboardManager::Instance && OnboardManager::Instance->OnboardStep <= 12) {
        if (AnalyticsManager::Instance) AnalyticsManager::Instance->SendCustomEvent("Entrar_Deck");
        // A tap at an earlier step jumps straight to 12 before advancing. At step 9, for example,
        // the step becomes 12 and GoToNextOnboardStep continues from there, so the steps between
        // are skipped.
        OnboardManager::Instance->OnboardStep = 12;
        OnboardManager::Instance->GoToNextOnboardStep();
    }
    // Tested before energy, so a player who has finished today's deck and also has no energy is
    // told about the deck (box 11) and not about the energy (box -1).
    if (theme == DeckTheme::DailyDeck && PlayedDailyToday) return ShowRazTxtBox(11);
    if (CurUserData.CurEnergy <= 0 && theme != DeckTheme::TorneoGuardian) {
        ShowRazTxtBox(-1);
        // Written after the text box call, so the back button's section ends up as the no-energy
        // one whatever that call does with it. The tournament deck is exempt from the energy gate
        // and does not get here.
        AndroidBackBtnManager::curGameSection = GameSection::MainMenuNoEnergy;
        return;
    }
    ZoomIntoSubMenu(theme);
}

void HomeManager::SetNewsHomeBtn() {
    if (NewsHomeBtn == nullptr) return;
    // The manager must exist as well as the switch and the language. The button is hidden again
    // when any of the three stops holding, so the method can be rerun after a change.
    const bool offered = GlobalVars::NewsEnabled && NewsDeckManager::Instance != nullptr &&
                         LangDataManager::CurLang == Language::ES;
    NewsHomeBtn->gameObject().SetActive(offered);
    if (Image* icon = NewsHomeBtn->gameObject().GetComponent<Image>(); icon && SpriteRefs::Instance)
        icon->sprite = SpriteRefs::Instance->NewsIcon;
    // The method can run many times, but the click handler must be subscribed once. A tap goes
    // through OnHomeCardSelected, so the button meets the same gates as the deck card.
    if (!newsHomeBtnWired_) {
        newsHomeBtnWired_ = true;
        NewsHomeBtn->onClick.Subscribe([this] { OnHomeCardSelected(DeckTheme::News); });
    }
}

// --- The zoom into the sub-menu ---

void HomeManager::ZoomIntoSubMenu(DeckTheme theme) {
    // Picks at most one one-time event per entry: the first zoom takes the first event, the next
    // zoom the second, later ones none. Decks are not compared, so entering the same deck twice
    // uses up both.
    const char* oneShot = nullptr;
    const char* storedKey = nullptr;
    if (!FirstCatEverSent) {
        oneShot = "First_Category_Ever";
        storedKey = "FirstCatEver";
        FirstCatEverSent = true;
    } else if (!SecondCatEverSent) {
        oneShot = "Second_Category_Ever";
        storedKey = "SecondCatEver";
        SecondCatEverSent = true;
    }
    if (oneShot != nullptr) {
        if (AnalyticsManager::Instance)
            AnalyticsManager::Instance->SendCustomEvent(oneShot, {{"Category", EnumKeyText(theme)}});
        // Stored even when no analytics manager exists, in step with the flag set above. The event
        // counts as spent once the deck is entered, not once it is sent.
        Store().SetInt(storedKey, 1);
    }

    // The idle loops must stop before the exit tweens start, since both drive the anchored
    // position and the book's rotation. Left running, they would pull the mascot and the book back
    // during the slide.
    StopRazAnim();
    if (RazAvatar != nullptr) {
        Tween::MoveAnchored(*RazAvatar, Vector2{-196.0f, -69.0f}, 0.45f).SetEase(Ease::InQuart);
        Tween::RotateZ(*RazAvatar, 12.0f, 0.45f).SetEase(Ease::InQuart);
    }
    if (RazBook != nullptr) {
        Tween::MoveAnchored(*RazBook, Vector2{178.0f, 108.0f}, 0.45f).SetEase(Ease::InQuart);
        Tween::RotateZ(*RazBook, -12.0f, 0.45f).SetEase(Ease::InQuart);
    }
    // The cover is shared with the book, which tints it. Setting white here keeps that tint out of
    // the deck transition.
    if (FadeToppingImg != nullptr) FadeToppingImg->color = Color::White();
    // The timings meet at 0.45 s: the cover needs 0.1 + 0.35, the camera 0.05 + 0.4, and the
    // mascot and book 0.45. The screens are swapped when the camera's tween ends, so a longer fade
    // would let the swap show.
    if (FadeTopping != nullptr) Tween::Alpha(*FadeTopping, 1.0f, 0.35f).SetDelay(0.1f).SetEase(Ease::InQuart);
    if (OnboardManager::Instance) OnboardManager::Instance->ForceCheckHideRazTutoHand();
    HideRazTxtBox(0.2f);
    AndroidBackBtnManager::curGameSection = GameSection::SubMenu;

    Camera* cam = Camera::Main(scene());
    // With no camera there is no tween to carry the completion, so the swap runs at once. Skipping
    // it would leave the lock held and the sub-menu closed.
    if (cam == nullptr) return OnSubMenuZoomEnded(theme);
    cam->orthographicSize = kCamHome;
    Tween::Float(&gameObject(), &cam->orthographicSize, kCamZoomed, 0.4f)
        .SetDelay(0.05f)
        .SetEase(Ease::InQuart)
        .SetOnComplete([this, theme] { OnSubMenuZoomEnded(theme); });
}

// Runs with the screen covered. It swaps the home screen for the sub-menu and undoes what the zoom
// moved: camera size, mascot, book and their tilts. The home screen is then in its resting pose
// for the return.
void HomeManager::OnSubMenuZoomEnded(DeckTheme theme) {
    Show(HomeCanvasGroup, false);
    Show(ThemeCardsHolder, false);
    if (Camera* cam = Camera::Main(scene())) cam->orthographicSize = kCamHome;
    Show(GenericGameBgStacks, true);
    if (RazAvatar != nullptr) {
        RazAvatar->transform().SetAnchoredPosition(kRazHome);
        RazAvatar->transform().SetLocalEulerAngles(Vector3::Zero());
    }
    if (RazBook != nullptr) {
        RazBook->transform().SetAnchoredPosition(Vector2{0.0f, kBookHomeY});
        RazBook->transform().SetLocalEulerAngles(Vector3::Zero());
    }
    if (StaticGameBg != nullptr) {
        if (SpriteRefs::Instance) StaticGameBg->sprite = SpriteRefs::Instance->GetStaticBgForTheme(theme);
        Show(StaticGameBg, true);
    }
    Show(StaticBgBottomLegalNotice, theme == DeckTheme::Galvorn);
    // During onboarding there is no way back from the sub-menu: the button stays hidden here, and
    // OnBackToMainMenuPressedFromSubmenu also refuses.
    Show(BackBtnGroup, !GlobalVars::OnOnboarding);
    if (subMenuHandler != nullptr) subMenuHandler->SetMenuForCurTheme();

    // Runs once the cover has cleared. When there is a sub-menu, the lock passes to its entrance
    // animation; otherwise it is released here, as nothing else would do it.
    auto faded = [this] {
        if (subMenuHandler != nullptr)
            subMenuHandler->OnMenuAnimIn();
        else
            GlobalVars::OnAnimLock = false;
        if (BackBtnGroup != nullptr) Tween::MoveAnchoredX(*BackBtnGroup, 0.0f, 0.45f).SetDelay(0.5f).SetEase(Ease::OutQuart);
        if (GlobalVars::OnOnboarding && OnboardManager::Instance) OnboardManager::Instance->GoToNextOnboardStep();
    };
    if (FadeTopping == nullptr) return faded();
    Tween::Alpha(*FadeTopping, 0.0f, 0.3f).SetDelay(0.15f).SetOnComplete(faded);
}

// --- Starting a game ---

void HomeManager::OnPlayBtnPressed(GameMode mode) {
    // Unlike the deck tap, this also refuses during the tutorial. Both checks come before the lock
    // is taken, so a refused press leaves no state changed.
    if (GlobalVars::OnTutorial) {
        Log::Info("On tuto");
        return;
    }
    if (GlobalVars::OnAnimLock) {
        Log::Info("On anim lock");
        return;
    }
    GlobalVars::OnAnimLock = true;
    GameLoopManager* game = GameLoopManager::Instance;
    RazBarHandler* subMenuBar = subMenuHandler ? subMenuHandler->razBarHandler : nullptr;
    if (mode == GameMode::Arcade && CurUserData.GetKnowledgeTierForTheme(curThemeSelected) != KnowledgeTier::Nivel_10) {
        // The guardian mode opens at level 10; the mascot bar's locked notice takes the lock.
        if (subMenuBar != nullptr) subMenuBar->ShowTutoBoxStep(-1, false, false);
        else GlobalVars::OnAnimLock = false;
        return;
    }
    if (AudioManager::Instance) AudioManager::Instance->PlayContinueBtnSFX(0.0f);
    if (subMenuHandler != nullptr && subMenuHandler->EditAliasBtn != nullptr) subMenuHandler->EditAliasBtn->AnimOut();
    // The mode is stored only after the level gate has passed, so a refused guardian press leaves
    // the previous mode in place.
    if (game != nullptr) game->curGameMode = mode;
    HideTutoCards();
    // The six lesson cards are dressed for the chosen deck on every start, not only in onboarding.
    // This must come before StartTutoCards, which may be the next thing to run.
    for (SimpleCardHandler* card : {TutoCard01, TutoCard02, TutoCard03, TutoCardModeA, TutoCardModeB, TutoCardModeC}) {
        if (card == nullptr) continue;
        card->SetIconForCorners(static_cast<int>(curThemeSelected));
        card->SetColorForCorners(GlobalVars::QuestionCardCornerDefaultColor);
    }
    WillSkipTutorial = true;
    if (OnboardManager::Instance) OnboardManager::Instance->CheckTappyhandIsOut();
    if (game != nullptr && game->razBarHandler != nullptr) game->razBarHandler->CheckRazBarIsShown(true);
    // The first-run game opens with the lesson cards; the last of them starts the game.
    if (GlobalVars::OnOnboarding) return StartTutoCards();

    if (game != nullptr && game->QuestionCard != nullptr) {
        SceneObject& card = game->QuestionCard->gameObject();
        card.SetActive(true);
        game->QuestionCard->ShowCover(true, false);
        // Position and rotation are reset so the card starts centred and upright, whatever pose it
        // was last left in.
        card.transform().SetLocalPosition(Vector3::Zero());
        card.transform().SetLocalEulerAngles(Vector3::Zero());
    }
    if (BackBtnGroup != nullptr) {
        // A local copy of the pointer lets the completion capture the object alone. Deactivation
        // waits for the 0.4 s slide to end, otherwise the button would vanish at once.
        SceneObject* back = BackBtnGroup;
        Tween::MoveAnchoredX(*back, kBackBtnOutX, 0.4f).SetEase(Ease::InCubic).SetOnComplete([back] { back->SetActive(false); });
    }
    // Handed as the completion to whichever exit animation applies, so the game starts once the
    // menu has gone. When StartNewGame succeeds, the lock stays held and the game takes it over.
    auto start = [this] {
        GameLoopManager* loop = GameLoopManager::Instance;
        if (loop != nullptr && loop->StartNewGame()) return;
        // No cards to play (an empty bank): back to the sub-menu rather than a dead screen.
        Log::Info("No se pudo iniciar el juego");
        if (loop != nullptr && loop->QuestionCard != nullptr) loop->QuestionCard->gameObject().SetActive(false);
        if (loop != nullptr && loop->razBarHandler != nullptr) loop->razBarHandler->CheckRazBarIsShown(false);
        // The release must come before the call below, which returns at once while the lock is
        // set. In the other order the player would stay on an empty screen.
        GlobalVars::OnAnimLock = false;
        OnBackToMainMenuPressedFromSubmenu();
    };
    // The tournament card and the challenge rules card leave by themselves when they exist; the
    // deck's sub-menu slides away otherwise.
    TournamentUIHandler* card = TournamentManager::Instance ? TournamentManager::Instance->tournamentUIHandler : nullptr;
    // The first two cases need the matching panel to exist. A tournament or challenge without its
    // panel starts directly and does not play the deck menu's exit, which is left to the other
    // modes.
    if (mode == GameMode::Tournament && card != nullptr)
        card->AnimStartGame(start);
    else if (mode == GameMode::Reta && RetasManager::Instance != nullptr && RetasManager::Instance->retasUIHandler != nullptr)
        RetasManager::Instance->retasUIHandler->AnimOutInstructionCard(start);
    else if (mode == GameMode::Tournament || mode == GameMode::Reta || subMenuHandler == nullptr)
        start();
    else
        subMenuHandler->OnMenuAnimOut(start);
}

// --- The ways back ---

void HomeManager::OnBackToMainMenuPressedFromSubmenu() {
    if (GlobalVars::OnOnboarding || GlobalVars::OnAnimLock) return;
    GlobalVars::OnAnimLock = true;
    if (AudioManager::Instance) AudioManager::Instance->PlayBackBtnSFX(0.0f);
    if (subMenuHandler != nullptr && subMenuHandler->EditAliasBtn != nullptr) subMenuHandler->EditAliasBtn->AnimOut();
    if (BackBtnGroup != nullptr) {
        SceneObject* back = BackBtnGroup;
        Tween::MoveAnchoredX(*back, kBackBtnOutX, 0.4f).SetEase(Ease::InQuart).SetOnComplete([back] { back->SetActive(false); });
    }
    RazBarHandler* subMenuBar = subMenuHandler ? subMenuHandler->razBarHandler : nullptr;
    if (GlobalVars::OnTutorial && subMenuBar != nullptr) subMenuBar->ShowTutoBoxStep(5, true, false);
    // Each kind of deck leaves through its own panel. The challenges start the fade right away,
    // while the tournament and the ordinary decks pass AnimBackMainMenu as a completion, so the
    // cover comes after their exit.
    if (curThemeSelected == DeckTheme::Retas) {
        if (subMenuBar != nullptr) subMenuBar->AnimOut(0.0f);
        // An open limit notice goes with the menu.
        if (subMenuBar != nullptr && subMenuBar->OnTooManyActiveRetas) subMenuBar->OnTutoBoxBtnPressed(true);
        AnimBackMainMenu();
    } else if (curThemeSelected == DeckTheme::TorneoGuardian && TournamentManager::Instance &&
               TournamentManager::Instance->tournamentUIHandler) {
        TournamentManager::Instance->tournamentUIHandler->AnimBackToMainMenu([this] { AnimBackMainMenu(); });
    } else if (curThemeSelected == DeckTheme::TorneoGuardian || subMenuHandler == nullptr) {
        AnimBackMainMenu();
    } else {
        subMenuHandler->OnMenuAnimBackOut([this] { AnimBackMainMenu(); });
    }
}

// The second half of leaving a sub-menu: cover the screen, swap everything while it is hidden,
// then uncover while the camera widens. It expects the caller to hold the lock and releases it at
// the end.
void HomeManager::AnimBackMainMenu() {
    auto covered = [this] {
        OnBackToMainMenuFromGameOver();
        if (RetasManager::Instance != nullptr && RetasManager::Instance->retasUIHandler != nullptr)
            RetasManager::Instance->retasUIHandler->HideRetasMenu();
        if (subMenuHandler != nullptr) Show(subMenuHandler->NewsDaysGroup, false);
        Camera* cam = Camera::Main(scene());
        // The camera jumps to 10 under the cover and then widens to 20, so the return mirrors the
        // zoom that led in. The jump would be visible if it came before the cover was opaque.
        if (cam != nullptr) cam->orthographicSize = kCamZoomed;
        // Leaving the menu is also what ends the tutorial: its cards go, the flag drops and the
        // swipe zone stops taking touches. With the flag still set, OnPlayBtnPressed would refuse
        // to start a game.
        if (GlobalVars::OnTutorial) {
            HideTutoCards();
            GlobalVars::OnTutorial = false;
            if (GameLoopManager::Instance && GameLoopManager::Instance->SwipeZoneImg != nullptr)
                GameLoopManager::Instance->SwipeZoneImg->raycastTarget = false;
        }
        AndroidBackBtnManager::curGameSection = GameSection::MainMenu;
        if (FadeTopping != nullptr) Tween::Alpha(*FadeTopping, 0.0f, 0.3f).SetEase(Ease::InQuart);
        if (cam == nullptr) {
            GlobalVars::OnAnimLock = false;
            return;
        }
        Tween::Float(&gameObject(), &cam->orthographicSize, kCamHome, 0.4f).SetEase(Ease::OutQuart).SetOnComplete([] {
            GlobalVars::OnAnimLock = false;
        });
    };
    if (FadeTopping == nullptr) return covered();
    Tween::Alpha(*FadeTopping, 1.0f, 0.35f).SetEase(Ease::OutQuart).SetOnComplete(covered);
}

// The bare swap to the home screen, with no fade and no use of the lock. Both return paths call it
// under their cover, so a direct call would show as a hard cut. It also restarts the mascot's idle
// loops.
void HomeManager::OnBackToMainMenuFromGameOver() {
    Show(HomeCanvasGroup, true);
    Show(ThemeCardsHolder, true);
    Show(TiledBG, false);
    StopTiledBgAnim();
    Show(StaticGameBg, false);
    Show(StaticBgBottomLegalNotice, false);
    if (subMenuHandler != nullptr) {
        Show(subMenuHandler, false);
        Show(subMenuHandler->RulesCardGroup, false);
    }
    if (TournamentManager::Instance && TournamentManager::Instance->tournamentUIHandler)
        TournamentManager::Instance->tournamentUIHandler->HideTournamentMenu();
    Show(GenericGameBgStacks, false);
    StartRazAnim();
}

void HomeManager::FadeBackToMainMenu(bool fromPause) {
    // Shared by the pause menu and the book. The flag picks the sounds and decides whether the
    // closing-book animation plays.
    if (GlobalVars::OnAnimLock) return;
    GlobalVars::OnAnimLock = true;
    if (!fromPause && AudioManager::Instance) AudioManager::Instance->PlayBackBtnSFX(0.0f);
    AndroidBackBtnManager::curGameSection = GameSection::MainMenu;

    auto covered = [this, fromPause] {
        OnBackToMainMenuFromGameOver();
        Show(HomeCollectionGroup, false);
        CoverReviewOfferForBook(false);
        Camera* cam = Camera::Main(scene());
        if (cam != nullptr) {
            cam->orthographicSize = kCamZoomed;
            // With size 10 the camera sits at y = 10, which puts the top of the view at 20, the
            // same as size 20 at y = 0. The widening below starts from this pose.
            cam->transform().SetLocalPosition(Vector3{0.0f, kCamHome - kCamZoomed, -10.0f});
        }
        if (AudioManager::Instance) {
            if (fromPause)
                AudioManager::Instance->SetBGMClip(true);
            else
                AudioManager::Instance->PlayRazBookSFX(false, 0.0f);
        }
        if (!fromPause && RazBook != nullptr) {
            SceneObject* book = RazBook;
            // The opening played backwards: the open book moves to -7, the sprite changes, and the
            // closed book jumps to 30 and slides to 0. The offsets belong to the two sprites, so
            // the jump must happen together with the swap.
            Tween::MoveAnchoredX(*book, -7.0f, 0.1f).SetDelay(0.5f).SetEase(Ease::InCubic).SetOnComplete([book] {
                if (auto* image = book->GetComponent<Image>())
                    if (SpriteRefs::Instance) image->sprite = SpriteRefs::Instance->RazBookClosed;
                book->transform().SetAnchoredPosition(Vector2{30.0f, kBookHomeY});
                Tween::MoveAnchoredX(*book, 0.0f, 0.3f).SetEase(Ease::OutCubic).SetOnComplete([] {
                    if (AudioManager::Instance) AudioManager::Instance->SetBGMClip(true);
                });
            });
        }
        // The fades and the camera ignore the time scale because this path can start from a paused
        // game, where scaled tweens might not advance. The book's tweens do not need it, as they
        // are skipped when coming from pause.
        if (FadeTopping != nullptr) Tween::Alpha(*FadeTopping, 0.0f, 0.55f).SetEase(Ease::InQuart).SetIgnoreTimeScale();
        auto zoomed = [fromPause] {
            if (fromPause && GameLoopManager::Instance) GameLoopManager::Instance->CheckGenericReactions(true);
            GlobalVars::OnAnimLock = false;
        };
        if (cam == nullptr) return zoomed();
        // The top edge of the view stays where it is while the camera widens.
        Tween::Float(&gameObject(), &cam->orthographicSize, kCamHome, 0.5f)
            .SetDelay(0.2f)
            .SetEase(Ease::OutQuart)
            .SetIgnoreTimeScale()
            .SetOnUpdate([cam](float) {
                cam->transform().SetLocalPosition(Vector3{0.0f, kCamHome - cam->orthographicSize, -10.0f});
            })
            .SetOnComplete(zoomed);
    };
    if (FadeTopping == nullptr) return covered();
    Tween::Alpha(*FadeTopping, 1.0f, 0.45f).SetEase(Ease::OutQuart).SetIgnoreTimeScale().SetOnComplete(covered);
}

// --- The book ---

void HomeManager::CoverReviewOfferForBook(bool covered) {
    // Works as a pair: the book hides the offer when it opens, and FadeBackToMainMenu shows it
    // again. A new way out of the book must make the second call too, or the canvas stays hidden.
    const CheckAnswersHandler* review = CheckAnswersHandler::Instance;
    if (review == nullptr || review->OpenBtn == nullptr || review->OpenBtn->parent() == nullptr) return;
    // The button's canvas, not the button: the button's own state is the offer.
    review->OpenBtn->parent()->SetActive(!covered);
}

void HomeManager::OnBookCollectionPressed() {
    if (GlobalVars::OnAnimLock) return;
    GlobalVars::OnAnimLock = true;
    StopRazAnim();
    HideRazTxtBox(0.35f);
    AnimCollectionNotif(false);
    if (AudioManager::Instance) AudioManager::Instance->PlayRazBookSFX(true, 0.0f);
    if (RazBook != nullptr) {
        SceneObject* book = RazBook;
        // The idle loop can leave the book tilted by up to 0.3 degrees and StopRazAnim does not
        // straighten it, so the rotation is undone here.
        Tween::RotateZ(*book, 0.0f, 0.3f);
        Tween::MoveAnchoredX(*book, 30.0f, 0.3f).SetEase(Ease::InCubic).SetOnComplete([book] {
            if (auto* image = book->GetComponent<Image>())
                if (SpriteRefs::Instance) image->sprite = SpriteRefs::Instance->RazBookOpen;
            // Sets y as well as x, because the idle loop may have been stopped partway between
            // 121.3 and 123 and SetDefaultRazPos leaves the book alone.
            book->transform().SetAnchoredPosition(Vector2{-7.0f, kBookHomeY});
            Tween::MoveAnchoredX(*book, 0.0f, 0.1f).SetEase(Ease::OutCubic);
        });
    }
    if (FadeToppingImg != nullptr) FadeToppingImg->color = Color::FromBytes(233, 155, 60);
    // Opaque at 0.75 s (0.2 + 0.55), just before the camera finishes at 0.8 s (0.2 + 0.6) and the
    // screens are swapped. Keep the fade the shorter of the two.
    if (FadeTopping != nullptr) Tween::Alpha(*FadeTopping, 1.0f, 0.55f).SetDelay(0.2f).SetEase(Ease::InQuart);
    auto zoomed = [this] {
        Show(HomeCanvasGroup, false);
        Show(ThemeCardsHolder, false);
        if (Camera* cam = Camera::Main(scene())) {
            cam->orthographicSize = kCamHome;
            cam->transform().SetLocalPosition(Vector3{0.0f, 0.0f, -10.0f});
        }
        Show(HomeCollectionGroup, true);
        CoverReviewOfferForBook(true);
        if (AudioManager::Instance) AudioManager::Instance->SetSpecialCardBGM(true);
        HideRazTxtBox(0.15f);
        auto release = [] { GlobalVars::OnAnimLock = false; };
        if (FadeTopping == nullptr) return release();
        Tween::Alpha(*FadeTopping, 0.0f, 0.4f).SetDelay(0.1f).SetEase(Ease::OutQuart).SetOnComplete(release);
    };
    Camera* cam = Camera::Main(scene());
    if (cam == nullptr) return zoomed();
    Tween::Float(&gameObject(), &cam->orthographicSize, kCamZoomed, 0.6f)
        .SetDelay(0.2f)
        .SetEase(Ease::InQuart)
        .SetOnUpdate([cam](float) {
            // Moves the camera up as the view narrows, keeping the top edge fixed: at size 15 the
            // camera is at y = 5, so the top stays at 20. The zoom thus closes in on the upper
            // part of the screen.
            cam->transform().SetLocalPosition(Vector3{0.0f, kCamHome - cam->orthographicSize, -10.0f});
        })
        .SetOnComplete(zoomed);
}
// --- The mascot's idle loops ---

void HomeManager::SetDefaultRazPos() {
    // Covers the mascot and its hands only. The book is placed by the transitions that move it, so
    // a caller that needs it at rest must set it separately.
    if (RazAvatar) RazAvatar->transform().SetAnchoredPosition(kRazHome);
    if (RazHandL) RazHandL->transform().SetAnchoredPosition(kHandLHome);
    if (RazHandR) RazHandR->transform().SetAnchoredPosition(kHandRHome);
}

namespace {

// An idle loop's timer name and its first start; each loop then repeats every kIdlePeriod.
struct IdleLoop {
    // The name is also the handle for stopping: StopRazAnim passes it to CancelInvoke, so each
    // loop needs a distinct one.
    const char* timer;
    float firstAfter;
};

// The first starts are spread from 0 to 1.3 s within one 2.3 s period. As the loops share that
// period, the offsets persist and the parts keep moving out of step.
constexpr IdleLoop kBookRot{"BookRotAnimLoop", 0.0f};
constexpr IdleLoop kBookMove{"BookAnimLoop", 0.125f};
constexpr IdleLoop kRaz{"RazAnimLoop", 0.5f};
constexpr IdleLoop kHandL{"RazHandLAnimLoop", 1.0f};
constexpr IdleLoop kHandR{"RazHandRAnimLoop", 1.3f};

}  // namespace

void HomeManager::StartRazAnim() {
    AnimRazHome = true;
    for (int32_t id : {bookAnimID, bookRotAnimID, RazAnimID, RazHandLAnimID, RazHandRAnimID})
        if (id != -1) Tween::Cancel(id);
    SetDefaultRazPos();

    // One leg per moving part, in static storage, so each tween's completion captures only a
    // pointer to it and fits in the callback's own buffer: the idle loops allocate nothing.
    struct IdleLeg {
        // Pointers to members, not to objects: the object is looked up on this manager at each
        // leg, so the table can be constant and a null part is simply skipped.
        SceneObject* HomeManager::*object;
        int32_t HomeManager::*id;
        float out, back;
    };
    // The return value matches the resting position, so the parts do not drift over repeated
    // cycles. The book goes from 121.3 to 123 and back, the mascot from -39.5 to -37 and the hands
    // from 4.7 to 7.
    static constexpr IdleLeg kBookLeg{&HomeManager::RazBook, &HomeManager::bookAnimID, 123.0f, kBookHomeY};
    static constexpr IdleLeg kRazLeg{&HomeManager::RazAvatar, &HomeManager::RazAnimID, -37.0f, kRazHome.y};
    static constexpr IdleLeg kHandLLeg{&HomeManager::RazHandL, &HomeManager::RazHandLAnimID, 7.0f, kHandLHome.y};
    static constexpr IdleLeg kHandRLeg{&HomeManager::RazHandR, &HomeManager::RazHandRAnimID, 7.0f, kHandRHome.y};
    auto moveY = [this](const IdleLeg* leg) {
        SceneObject* object = this->*leg->object;
        if (!AnimRazHome || object == nullptr) return;
        this->*leg->id = Tween::MoveAnchoredY(*object, leg->out, kIdleLegSecs)
                             .SetEase(Ease::InOutQuad)
                             .SetOnComplete([this, leg] {
                                 SceneObject* o = this->*leg->object;
                                 if (o == nullptr) return;
                                 // The second leg overwrites the id of the first, so the member
                                 // names the leg now running and a cancel reaches it.
                                 this->*leg->id =
                                     Tween::MoveAnchoredY(*o, leg->back, kIdleLegSecs).SetEase(Ease::InOutQuad).id();
                             })
                             .id();
    };
    InvokeRepeating(kBookRot.timer, kBookRot.firstAfter, kIdlePeriod, [this] {
        if (!AnimRazHome || RazBook == nullptr) return;
        SceneObject* book = RazBook;
        // Swings between 0.3 and -0.3 degrees without stopping at 0. The first cycle starts from
        // the current angle, later ones from -0.3.
        bookRotAnimID = Tween::RotateZ(*book, 0.3f, kIdleLegSecs)
                            .SetEase(Ease::InOutQuad)
                            .SetOnComplete([this, book] {
                                bookRotAnimID =
                                    Tween::RotateZ(*book, -0.3f, kIdleLegSecs).SetEase(Ease::InOutQuad).id();
                            })
                            .id();
    });
    InvokeRepeating(kBookMove.timer, kBookMove.firstAfter, kIdlePeriod,
                    [moveY] { moveY(&kBookLeg); });
    InvokeRepeating(kRaz.timer, kRaz.firstAfter, kIdlePeriod,
                    [moveY] { moveY(&kRazLeg); });
    InvokeRepeating(kHandL.timer, kHandL.firstAfter, kIdlePeriod,
                    [moveY] { moveY(&kHandLLeg); });
    InvokeRepeating(kHandR.timer, kHandR.firstAfter, kIdlePeriod,
                    [moveY] { moveY(&kHandRLeg); });
}

void HomeManager::StopRazAnim() {
    // Timers are cancelled before the tweens, so no loop can begin a new leg afterwards. The ids
    // then go back to -1, which marks that there is nothing to cancel.
    for (const IdleLoop& loop : {kBookRot, kBookMove, kRaz, kHandL, kHandR}) CancelInvoke(loop.timer);
    for (int32_t* id : {&bookAnimID, &bookRotAnimID, &RazAnimID, &RazHandLAnimID, &RazHandRAnimID}) {
        if (*id != -1) Tween::Cancel(*id);
        *id = -1;
    }
    SetDefaultRazPos();
    AnimRazHome = false;
}

// --- Badges ---

void HomeManager::AnimBadge(SceneObject* badge, bool animIn) {
    if (badge == nullptr) return;
    // Badges are shown and hidden by scale alone, growing to 1 or shrinking to 0. The object stays
    // active either way.
    Tween::Scale(*badge, animIn ? 1.0f : 0.0f, kBadgeSecs).SetEase(animIn ? Ease::OutQuart : Ease::InQuart);
}

void HomeManager::AnimCollectionNotif(bool animIn) {
    AnimBadge(RazBookNotif, animIn);
}

void HomeManager::AnimTrophyNotif(bool animIn) {
    AnimBadge(TrophyNotif, animIn);
}

void HomeManager::AnimCalendarNotif(bool animIn) {
    AnimBadge(CalendarNotif, animIn);
}


// --- Small operations ---

void HomeManager::StopTiledBgAnim() {
    // The stored id is not cleared when the tween ends, so IsTweening decides whether there is
    // still something to cancel. The background returns to its origin in both cases.
    if (tiledBgAnimId != -1 && Tween::IsTweening(tiledBgAnimId)) Tween::Cancel(tiledBgAnimId);
    if (TiledBG != nullptr) TiledBG->transform().SetAnchoredPosition(Vector2{0.0f, 0.0f});
}

void HomeManager::TryShakeCam() {
    // The shaker is looked up on the main camera at first use and kept. While it is still missing,
    // later calls search again.
    if (CameraShaker == nullptr) CameraShaker = Camera::Main(scene()) ? Camera::Main(scene())->GetComponent<CameraShake>() : nullptr;
    // An enabled shaker is left as it is, so repeated calls do not stretch or restart a shake.
    if (CameraShaker == nullptr || CameraShaker->enabled()) return;
    CameraShaker->shakeDuration = 0.1f;
    CameraShaker->SetEnabled(true);
}

// --- Button bindings ---

void HomeManager::BindFlowButtons() {
    // The card stacks behind a deck are plain cards in the home palette.
    if (GenericGameBgStacks != nullptr && SpriteRefs::Instance) {
        std::vector<SpriteRenderer*> stacks;
        GenericGameBgStacks->GetComponentsInChildren(stacks, true);
        for (SpriteRenderer* r : stacks)
            if (r->sprite.empty()) r->sprite = SpriteRefs::Instance->WhiteSquareOutlined;
    }
    // Looks for the button on the object or below it, so a group can be passed as well as the
    // button itself. A missing object or button leaves that action unbound without an error.
    auto bind = [](SceneObject* object, std::function<void()> fn) {
        if (object == nullptr) return;
        if (auto* button = object->GetComponentInChildren<Button>(true)) button->onClick.Subscribe(std::move(fn));
    };
    bind(RazBookBtn, [this] { OnBookCollectionPressed(); });
    bind(CalendarHomeBtn, [this] {
        // The calendar is checked when pressed, not when bound, so it may be assigned after this
        // method has run.
        if (dailyDeckCalendarhandler != nullptr) dailyDeckCalendarhandler->OnCalendarBtnPressed();
    });
    // Members held as components are turned into their objects here, with the null test first
    // because gameObject() cannot be called on a null pointer.
    bind(TopEnergyBar ? &TopEnergyBar->gameObject() : nullptr, [this] { OnTopEnergyBarBtnPressed(); });
    bind(BackBtnGroup, [this] { OnBackToMainMenuPressedFromSubmenu(); });
    // Three buttons of the text box lead to the same dismissal; the play, pay and video buttons
    // below have actions of their own.
    bind(RazTxtBoxEsperarBtn, [this] { OnHideRazTxtBoxBtnPressed(); });
    bind(RazTxtBoxRetasEntendidoBtn, [this] { OnHideRazTxtBoxBtnPressed(); });
    bind(RazTxtBoxRetasMejorDespuesBtn, [this] { OnHideRazTxtBoxBtnPressed(); });
    bind(RazTxtBoxRetasJugarBtn, [this] { OnPlayPendingRetaBtnPressed(); });
    bind(RazTxtBoxPagarBtn ? &RazTxtBoxPagarBtn->gameObject() : nullptr, [this] { OnTryPayForEnergy(); });
    bind(RazTxtBoxVerVideoBtn ? &RazTxtBoxVerVideoBtn->gameObject() : nullptr, [this] { OnTryWatchVideoForEnergy(); });
}

}  // namespace veredicto
