// Game over: the bookkeeping of the game in one step, the transition to the mascot's game-over
// animation, the seen counters, and the post-game reaction once the award queue has run. Also
// the app's pause and resume during a game (the resume forfeit of guardian and tournament games)
// and the forced end a challenge screen asks for.
//
// Sections: bookkeeping; analytics; the transition; after the awards; pause, resume and forced end.

#include <algorithm>
#include <cmath>
#include <limits>

#include "challenges/RetasManager.h"
#include "challenges/RetasUIHandler.h"
#include "core/AudioManager.h"
#include "core/EnumNames.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "core/ScreenManager.h"
#include "core/UserData.h"
#include "engagement/AwardDispatcherManager.h"
#include "engagement/GameNotificationsHandler.h"
#include "engagement/NewsDeckManager.h"
#include "engagement/GreatGameShareableMomentHandler.h"
#include "gameplay/GameLoopManager.h"
#include "gameplay/QuestionChallengeHandler.h"
#include "gameplay/QuestionImageLoader.h"
#include "gameplay/RateMePanelHandler.h"
#include "gameplay/RazBarHandler.h"
#include "gameplay/SimpleCardHandler.h"
#include "home/AndroidBackBtnManager.h"
#include "home/OnboardManager.h"
#include "online/LeaderboardUIHandler.h"
#include "online/TournamentManager.h"
#include "platform/engine/Tween.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

// Delayed calls are cancelled by name, so this text has to match the name the count-down schedules
// its tick under. ForfeitOnResume uses it to drop the pending tick.
constexpr const char* kCountdownTick = "CountdownTick";
constexpr const char* kGameOverTimer = "StartGameOverTransition";
constexpr const char* kReactionsTimer = "CheckGenericReactionsAfterGame";
constexpr float kGameOverAfterForfeit = 0.5f;
constexpr Color kDoneCardColor = Color::FromBytes(234, 111, 192, 255);
constexpr const char* kRatePromptKey = "LastGameRatePrompt";

HomeManager* Hub() {
    return HomeManager::Instance;
}

// Counts the true entries: {true, false, true} gives 2. An empty list gives 0.
int32_t Count(const std::vector<bool>& answers) {
    return static_cast<int32_t>(std::count(answers.begin(), answers.end(), true));
}

// Null when either the tournament manager or its handler is absent, so callers need one test
// before they use the board.
LeaderboardUIHandler* Leaderboard() {
    TournamentManager* t = TournamentManager::Instance;
    return t != nullptr ? t->leaderboardUIHandler : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- bookkeeping

int32_t GameLoopManager::ToMilliseconds(float ms) {
    // The test is negated so that NaN, for which each comparison is false, lands here too and
    // gives the maximum. The bound is 2^31 because a float cannot hold 2147483647 exactly.
    // Converting a float outside the int32 range is undefined behaviour, so both range tests must
    // stay ahead of the cast.
    if (!(ms < 2147483648.0f)) return std::numeric_limits<int32_t>::max();
    if (ms <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    // The largest float below 2^31 is 2147483520, already a whole number, so rounding cannot push
    // a value out of range here. 1500.5 becomes 1500 and 1501.5 becomes 1502.
    return static_cast<int32_t>(std::nearbyint(ms));  // halves to even, the default rounding mode
}

int32_t GameLoopManager::GameOverScore() const {
    // A challenge adds the longest run to the right answers: 7 right with a best run of 4 scores
    // 11. Valid after SetGameOverData, which recounts aciertos and closes MaxCombo. That method
    // builds the same sum for the challenge board and the submission, so the two formulas must
    // change together.
    return curGameMode == GameMode::Reta ? aciertos + MaxCombo : aciertos;
}

// Closes the books of the game in a fixed order: final numbers first, then the level before the
// rise, the rewards and submissions of the mode, analytics, and the save last. Later steps read
// what earlier ones wrote, above all aciertos, MaxCombo and tmpGameFinished. It starts no
// transition itself; ForfeitOnResume, for one, schedules that separately.
void GameLoopManager::SetGameOverData() {
    // One game over per game: a forfeit meeting an answer, a drain or a flip already in flight
    // would otherwise count and submit the game twice.
    if (gameOverLatched) return;
    gameOverLatched = true;
    HomeManager* hub = Hub();
    if (hub == nullptr) return;
    UserData& record = hub->CurUserData;
    const DeckTheme theme = hub->curThemeSelected;
    const bool firstRun = GlobalVars::OnOnboarding;
    AwardDispatcherManager* awards = AwardDispatcherManager::Instance;

    // 1-3.
    tmpGameFinished = false;
    if (IsCountingDown) StopCountdown();
    // gameTime is taken as the start reading in seconds on the same clock: from 12.5 to 75.25
    // gives 62750 ms. The integer copy is what a challenge submits.
    gameTimeMs = (time().realtimeSinceStartup() - gameTime) * 1000.0f;
    gameTimeMsInt = ToMilliseconds(gameTimeMs);
    // Recounted from the answer list, replacing whatever the running counter held, so everything
    // below agrees with Answers.
    aciertos = Count(Answers);
    // A run still open when the game ends has to count too: a best of 3 with 5 in progress gives
    // 5. This must come before the challenge score, which adds MaxCombo.
    MaxCombo = std::max(MaxCombo, CurCombo);
    const int32_t answered = static_cast<int32_t>(Answers.size());

    // 4. The level before this game's rise (the results panel starts from it).
    tierBeforeGame_ = record.GetKnowledgeTierForTheme(theme);
    if (hub->greatGameShareableHandler != nullptr) hub->greatGameShareableHandler->RegisterTierToShow(tierBeforeGame_);

    // 5. A finished classic, daily or news game, or the first-run game.
    const bool tenCardMode = curGameMode == GameMode::DiezDeDiez || curGameMode == GameMode::News;
    // Ten answers make a ten-card game finished; with nine, tmpGameFinished stays false and the
    // analytics step reports a loss. The first-run game enters here whatever its mode or number of
    // answers.
    if ((tenCardMode && answered > 9) || firstRun) {
        record.Register15de15GameFinished(aciertos);
        if (theme == DeckTheme::DailyDeck) {
            if (hub->CalendarHomeBtn != nullptr) hub->CalendarHomeBtn->SetActive(true);
            record.SetLastDailyDeckPlayed(GlobalVars::GetBadgeTierFor10Answers(aciertos));
        }
        if (theme == DeckTheme::News) {
            record.SetLastNewsDeckPlayed();
            // The browser of news answers colours its cards by these.
            if (NewsDeckManager* news = NewsDeckManager::Instance) news->SetAnswersForNewsDeck(&Answers);
        }
        // The first-run game is registered as finished above, but earns no medal and no deck
        // experience.
        if (!firstRun) {
            if (awards != nullptr) awards->RegisterMedalToUnlock(aciertos);
            // Has to follow the reading of tierBeforeGame_ above. Otherwise a deck lifted to
            // Nivel_10 by this game would look as if it had started there, and
            // EndGameOverAndCheckRazReactions would skip the level-rise path.
            record.AddExpForTheme(theme, 1);
        }
        tmpGameFinished = true;
    }

    // 6. A guardian or tournament game ended by time: the cover flies in over the card.
    const bool endless = curGameMode == GameMode::Arcade || curGameMode == GameMode::Tournament;
    // A count-down below 1 stands for an end by time. ForfeitOnResume sets it to 0 before calling,
    // so a forfeited game gets the cover as well; an endless game that ends with seconds left does
    // not.
    if (endless && curCountdown < 1 && QuestionCard != nullptr && QuestionCard->CardCover != nullptr) {
        SceneObject& cover = QuestionCard->CardCover->gameObject();
        // Start pose of the flight, off to the negative x side and tilted by 20 degrees. Position
        // and rotation then run with the same 0.35 s delay and 0.45 s length, so the cover is
        // straight exactly when it arrives, 0.8 s from now.
        cover.transform().SetLocalPosition(Vector3{-ScreenManager::CardOutXpos, 3.8f, 0.0f});
        cover.transform().SetLocalEulerAngles(Vector3{0.0f, 0.0f, 20.0f});
        cover.SetActive(true);
        if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayCardRightSFX(0.35f);
        Tween::MoveLocal(cover, Vector3{0.0f, 0.4f, 0.0f}, 0.45f).SetDelay(0.35f).SetEase(Ease::OutCubic);
        Tween::Rotate(cover, Vector3::Zero(), 0.45f).SetDelay(0.35f).SetEase(Ease::OutCubic);
    }

    // 7. By mode.
    TournamentManager* tournaments = TournamentManager::Instance;
    // Guardian and tournament games count as finished at any length, even with no right answer. A
    // challenge needs ten answers for that, though its score is submitted either way.
    if (curGameMode == GameMode::Arcade) {
        if (awards != nullptr) awards->RegisterGuardianMedalToUnlock(aciertos);
        record.TrySetNewGuardianRecord(theme, aciertos, false);
        if (LeaderboardUIHandler* board = Leaderboard())
            board->SetLeaderboardForMode(GameSection::GuardianLeaderboardResults, aciertos, nullptr, false);
        if (tournaments != nullptr) tournaments->TryToSubmitLeaderboardScore(aciertos, theme);
        tmpGameFinished = true;
    } else if (curGameMode == GameMode::Tournament) {
        if (LeaderboardUIHandler* board = Leaderboard())
            board->SetLeaderboardForMode(GameSection::LeaderboardResults, aciertos, nullptr, false);
        if (tournaments != nullptr) tournaments->TryToSubmitLeaderboardScore(aciertos);
        if (awards != nullptr) awards->CheckRegisterIntersitialForDeckTheme(theme);
        tmpGameFinished = true;
    } else if (curGameMode == GameMode::Reta) {
        // Lifts the count no further than 2: 0 becomes 1, 1 becomes 2, and 2 or more stays as it
        // is.
        if (record.GameCount <= 1) ++record.GameCount;
        const int32_t score = aciertos + MaxCombo;
        RetasManager* retas = RetasManager::Instance;
        // Points into the optional the manager holds, so it lasts only until that is reset or
        // replaced. CheckGenericReactions does such a reset once the reaction is chosen; do not
        // keep this pointer beyond the call.
        const Reta* reta = retas != nullptr && retas->CurActiveReta ? &*retas->CurActiveReta : nullptr;
        if (LeaderboardUIHandler* board = Leaderboard()) {
            board->SetLeaderboardForMode(GameSection::RetasLeaderboardResults, score, reta, false);
            board->CheckIfCurRetaWillShow1v1Results();
        }
        if (retas != nullptr) retas->TrySubmitCurRetaScore(score, gameTimeMsInt);
        if (reta != nullptr && GameNotificationsHandler::Instance != nullptr)
            GameNotificationsHandler::Instance->ScheduleRetaResultsNotification(
                reta->epochGrupo, RetaResultsNoticeDelay(reta->SegundosHastaElCierre()));
        tmpGameFinished = answered > 9;
        record.RegisterRetaFinished();
    }

    // 8. Analytics.
    if (tenCardMode && answered <= 9 && !firstRun)
        SendPlayerLostAnalyticsEvent(false);
    else if (!firstRun)
        SendGameOverAnalyticsEvent();

    // 9-11.
    record.TrySaveNewRecord(curGameMode, Vector2Int{aciertos, answered});
    // The card must have been reached: at position 4 it takes at least 5 answers. The test against
    // 0 rules out -1, the mark for a game without a fill-in card.
    if (IsSpecialCardCorrect && SpecialCardTurnIndex >= 0 && SpecialCardTurnIndex < answered) {
        record.AddNewCardToCollection();
        // The count is read after the card was added, so the card that completes the collections
        // still registers its award. Beyond that total, cards are added without one.
        if (record.GetCardCollectionCount() <= GlobalVars::CardsForAllCollections && awards != nullptr)
            awards->RegisterCollectionCardToUnlock();
    }
    if (NewTrophyWon != TrophyType::None && NewTrophyWon != TrophyType::SpecialCardsT1 && awards != nullptr)
        awards->RegisterTrophyToUnlock(NewTrophyWon);

    // 12. The carousel repaints its online decks after the second finished game when it exists.
    if (record.GameCount == 2) Log::Info("Se abren los mazos de torneo y retas");

    // A player who closes the window now loses nothing of this game.
    hub->SaveData();
}

int64_t GameLoopManager::RetaResultsNoticeDelay(int64_t secondsToClose) {
    // A playing period already closed has its results now, not in the past.
    return std::max<int64_t>(secondsToClose, 0);
}

// ---------------------------------------------------------------- analytics

void GameLoopManager::SendGameOverAnalyticsEvent() {
    AnalyticsManager* analytics = AnalyticsManager::Instance;
    HomeManager* hub = Hub();
    if (analytics == nullptr || hub == nullptr) return;
    UserData& record = hub->CurUserData;
    const DeckTheme theme = hub->curThemeSelected;
    // myDic is a member shared by the events, so it is emptied before each one is filled;
    // otherwise keys of the previous event would be sent along.
    myDic.clear();
    myDic["Aciertos"] = aciertos;
    // Wrong answers are derived: 10 answers with 7 right give 3.
    myDic["Errores"] = static_cast<int32_t>(Answers.size()) - aciertos;
    myDic["Modo_De_Juego"] = EnumKeyText(curGameMode);
    myDic["Tema_Deck"] = EnumKeyText(theme);
    // Called from SetGameOverData this runs after the experience was added, so it reports the
    // level after the rise, not tierBeforeGame_.
    myDic["Nivel_Numero"] = static_cast<int32_t>(record.GetKnowledgeTierForTheme(theme));
    myDic["Numero_De_Continues"] = NumeroDeContinues;
    myDic["Gano_Tarjeta_Especial"] = std::string(IsSpecialCardCorrect ? "Si" : "No");
    myDic["Numero_De_Monedas"] = record.Pigcoins;
    myDic["Numero_De_Energias"] = record.CurEnergy;
    myDic["Idioma"] = EnumKeyText(LangDataManager::CurLang);
    analytics->SendCustomEvent("Partida_Terminada", myDic);
    myDic.clear();
    myDic["Numero_De_Continues"] = NumeroDeContinues;
    myDic["Continues_Por_Hexacoins"] = NumeroContinuesCoins;
    myDic["Continues_Por_Ads"] = NumeroContinuesAds;
    myDic["Continues_Gratis"] = NumeroContinuesGratis;
    analytics->SendCustomEvent("Resultados_Numero_De_Continues", myDic);
}

void GameLoopManager::SendPlayerLostAnalyticsEvent(bool abandona) {
    AnalyticsManager* analytics = AnalyticsManager::Instance;
    HomeManager* hub = Hub();
    if (analytics == nullptr || hub == nullptr) return;
    const DeckTheme theme = hub->curThemeSelected;
    myDic.clear();
    // sIndex counts from 0 and the event from 1: a loss at sIndex 3 is reported as card 4.
    myDic["Tarjeta_En_Que_Pierde"] = sIndex + 1;
    myDic["Modo_De_Juego"] = EnumKeyText(curGameMode);
    myDic["Tema_Deck"] = EnumKeyText(theme);
    myDic["Nivel_Numero"] = static_cast<int32_t>(hub->CurUserData.GetKnowledgeTierForTheme(theme));
    myDic["Numero_De_Continues"] = NumeroDeContinues;
    myDic["Jugador_Abandona"] = std::string(abandona ? "Si" : "No");
    myDic["Idioma"] = EnumKeyText(LangDataManager::CurLang);
    analytics->SendCustomEvent("Partida_Perdida", myDic);
}

// ---------------------------------------------------------------- the transition

void GameLoopManager::StartGameOverTransition() {
    if (TransitionCard != nullptr) TransitionCard->gameObject().SetActive(false);
    SetTransitionCardBelow(true);
    // Needs sIndex, selectedQuestions and the fill-in card fields as the finished game left them,
    // so it must run before a new game resets them.
    UpdateQuestionCounters();
    if (AnswerCardBG != nullptr) AnswerCardBG->color = kDoneCardColor;
    if (AnswerCardArrow != nullptr) AnswerCardArrow->color = kDoneCardColor;
    if (AnswerCardTxt != nullptr) AnswerCardTxt->text = LangDataManager::GetLangTxt("Listo");
    for (SceneObject* o : {AnswerCardGroup, AnswerCardComboGroup, AnswerCardPlusCoinGroup})
        if (o != nullptr) o->SetActive(false);
    if (questionImageLoader != nullptr) questionImageLoader->UnloadAllQuestionImgs();
    if (razBarHandler != nullptr)
        razBarHandler->AnimGameoverRazHead();
}

void GameLoopManager::UpdateQuestionCounters() {
    // Statements are marked as seen in classic games alone; the other modes leave the counters
    // untouched.
    if (curGameMode != GameMode::DiezDeDiez) return;
    HomeManager* hub = Hub();
    if (hub == nullptr) return;
    UserData& record = hub->CurUserData;
    // The keys belong to the bank the list was dealt from, which in the first-run game is not the
    // selected deck. Counting under curThemeSelected would mark unrelated statements.
    const DeckTheme t = CurBankTheme();
    record.UpdateGameCountForUsedQuestions(t);
    // Statements dealt but not reached stay unseen. The bound keeps the loop inside the list when
    // sIndex runs past it: sIndex 10 with 9 keys counts 9.
    const int32_t played = std::min<int32_t>(sIndex, static_cast<int32_t>(selectedQuestions.size()));
    for (int32_t i = 0; i < played; ++i) record.UpdateCounterForQuestion(t, selectedQuestions[i]);
    if (SpecialCardTurnIndex > 0) record.UpdateCounterForSpecialQuestion(t, SpecialCardSelected);
}

void GameLoopManager::ClearQuestionCards() {
    if (QuestionCard != nullptr) {
        if (QuestionCard->GoGroup != nullptr) QuestionCard->GoGroup->SetActive(false);
        QuestionCard->gameObject().SetActive(false);
    }
    for (SimpleCardHandler* card : {QuestionCard, TransitionCard}) {
        if (card == nullptr || card->questionChallengeHandler == nullptr) continue;
        card->questionChallengeHandler->ClearChallengeTxt();
        if (card->questionChallengeHandler->ChallengeGroup != nullptr)
            card->questionChallengeHandler->ChallengeGroup->SetActive(false);
    }
    // Hands back the state the cover already has, so this call asks for no change in its
    // visibility. It reads the cover's own flag, which hiding the card above does not alter.
    if (QuestionCard != nullptr && QuestionCard->CardCover != nullptr) QuestionCard->ShowCover(QuestionCard->CardCover->gameObject().activeSelf(), false);
}

// ---------------------------------------------------------------- after the awards

void GameLoopManager::EndGameOverAndCheckRazReactions(bool afterAwards) {
    if (GameOverGroup != nullptr) GameOverGroup->SetActive(false);
    if (GameoverBlackPanelBG != nullptr) GameoverBlackPanelBG->SetActive(true);
    if (GameoverPanelGroup != nullptr) GameoverPanelGroup->SetActive(true);
    // Both belong to one game. A playerReachedGuardian left over from an earlier game would make
    // CheckGenericReactions choose the guardian texts again.
    willShowLvlUpAnim = playerReachedGuardian = false;
    HomeManager* hub = Hub();
    if (hub == nullptr) return;
    UserData& record = hub->CurUserData;
    OnboardManager* guide = OnboardManager::Instance;

    // During the first-run game nothing below applies: the guide takes its next step, or a
    // challenge joined meanwhile takes over. Both end in the return, so no generic reaction is
    // shown.
    if (GlobalVars::OnOnboarding) {
        RetasManager* retas = RetasManager::Instance;
        if (retas != nullptr && retas->WillReprocessJoinedRetaAfterOnboarding) {
            // The guide is cut short here, so its closing state is set by hand before the
            // challenge is processed: flags down, player marked as onboarded, section back at the
            // main menu.
            GlobalVars::OnOnboarding = false;
            GlobalVars::OnAnimLock = false;
            record.Onboarded = true;
            AndroidBackBtnManager::curGameSection = GameSection::MainMenu;
            retas->ProcessJoinedRetaStatus(true);
        } else if (guide != nullptr) {
            guide->GoToNextOnboardStep();
        }
        return;
    }
    if (!record.ExtendedOnboardingFinished) {
        hub->ShowRazTxtBox(6);
        if (guide != nullptr) {
            guide->OnboardStep = 55;
            guide->GoToNextOnboardStep();
        }
        // Makes this block run once per player record.
        record.ExtendedOnboardingFinished = true;
        if (AnalyticsManager::Instance != nullptr)
            AnalyticsManager::Instance->SendCustomEvent("Texto_Raz_Terminar_Onboarding");
    }
    const DeckTheme theme = hub->curThemeSelected;
    // The deck card's level before the game stands for the carousel's card until it exists.
    if (tmpGameFinished && curGameMode == GameMode::DiezDeDiez && tierBeforeGame_ != KnowledgeTier::Nivel_10) {
        // The condition above let in only decks that started below Nivel_10, so finding Nivel_10
        // now means this game reached it. The reaction then waits for the timer, 1.7 s after
        // awards or 2.05 s without, instead of running at once.
        playerReachedGuardian = record.GetKnowledgeTierForTheme(theme) == KnowledgeTier::Nivel_10;
        willShowLvlUpAnim = true;
        // The deck card's level rise plays here once the carousel exists.
        Invoke(kReactionsTimer, afterAwards ? 1.7f : 2.05f, [this] { CheckGenericReactionsAfterGame(); });
        return;
    }
    CheckGenericReactions(false);
}

void GameLoopManager::CheckGenericReactionsAfterGame() {
    CheckGenericReactions(false);
}

// Chooses one reaction by the first case that matches, so the order of the cases is their
// priority. The rating prompt, for example, comes before the texts of the modes and replaces them
// for that game.
void GameLoopManager::CheckGenericReactions(bool afterGamePause) {
    HomeManager* hub = Hub();
    if (!afterGamePause && AudioManager::Instance != nullptr) AudioManager::Instance->SetBGMClip(true);
    // Released ahead of the early return below, so the lock does not outlast game over during the
    // first-run game or without a hub.
    GlobalVars::OnAnimLock = false;
    if (GlobalVars::OnOnboarding || hub == nullptr) return;
    UserData& record = hub->CurUserData;
    RetasManager* retas = RetasManager::Instance;

    int32_t code = 0;
    if (afterGamePause) {
        code = 2;
    } else if (curGameMode == GameMode::Reta && retas != nullptr && retas->retasUIHandler != nullptr &&
               retas->retasUIHandler->LastRetaIsFromClassicSubmenu &&
               record.RetasGameCount == 1) {
        code = 22;
    } else if (LastGameRatePrompt >= 0 && LastGameRatePrompt <= 99999 &&
               ((LastGameRatePrompt < 4 && record.GameCount > 3) || record.GameCount - LastGameRatePrompt >= 5)) {
        // Due when the last prompt was before game 4 and more than 3 games are counted, or when 5
        // games have passed since. From 0 it shows at game 4, is stored as 4, and comes back at
        // game 9. A stored value outside 0 to 99999 turns the prompt off.
        LastGameRatePrompt = record.GameCount;
        if (KeyValueStore* store = Services::TryGet<KeyValueStore>()) store->SetInt(kRatePromptKey, record.GameCount);
        if (RateMePanelHandler::Instance != nullptr) RateMePanelHandler::Instance->ShowRateMePanel();
        return;
    } else if (curGameMode == GameMode::Arcade) {
        code = 3;
    } else if (curGameMode == GameMode::Tournament) {
        code = 14;
    } else if (curGameMode == GameMode::Reta) {
        // Read before the reset below, which discards the challenge. Each link is tested before
        // the next is used, so a challenge without a configuration falls to code 21.
        const bool open1v1 = retas != nullptr && retas->CurActiveReta && retas->CurActiveReta->configuration &&
                             retas->CurActiveReta->configuration->Is1v1 &&
                             retas->CurActiveReta->GetEstadoReta() == EstadoReta::ParticipacionAbierta;
        code = open1v1 ? 23 : 21;
        if (retas != nullptr) retas->CurActiveReta.reset();
    } else if (tmpGameFinished) {
        // Daily and news decks are sorted out first because their text does not depend on a level.
        // Reaching the guardian level in this game gives 8 while decks remain to be completed and
        // 10 once none do; standing at Nivel_09 gives 7.
        const DeckTheme theme = hub->curThemeSelected;
        if (theme == DeckTheme::DailyDeck || theme == DeckTheme::News)
            code = 12;
        else if (playerReachedGuardian)
            code = record.GetNumberOfDecksCompleted() < GlobalVars::NumberOfDecks ? 8 : 10;
        else if (record.GetKnowledgeTierForTheme(theme) == KnowledgeTier::Nivel_09)
            code = 7;
        else
            code = 1;
    } else {
        // A game that ended unfinished gets the same text as one left from the pause menu.
        code = 2;
    }
    hub->ShowRazTxtBox(code);
}

// ---------------------------------------------------------------- pause, resume and forced end

void GameLoopManager::OnApplicationPause(bool pause) {
    if (Instance != this) return;
    // Acts on the return to the app, not on leaving it. Ten-card and challenge games are not ended
    // here.
    if (!pause && OnGame && (curGameMode == GameMode::Tournament || curGameMode == GameMode::Arcade))
        ForfeitOnResume();
}

void GameLoopManager::ForfeitOnResume() {
    // A game already ended keeps its result, and no second transition is scheduled.
    if (gameOverLatched) return;
    OnGame = false;
    ignoreCardDrag = true;
    // Zero makes SetGameOverData treat the forfeit as an end by time and fly the cover in. The
    // tick is cancelled and IsCountingDown cleared before that call, so it finds no count-down
    // left to stop.
    curCountdown = 0;
    CancelInvoke(kCountdownTick);
    IsCountingDown = false;
    SetGameOverData();
    Invoke(kGameOverTimer, kGameOverAfterForfeit, [this] { StartGameOverTransition(); });
}

// Stops the game without SetGameOverData: no score is submitted, no award registered and nothing
// saved here. What it does is undo the states a running or paused game can leave behind.
void GameLoopManager::ForceEndGameAndHideUI() {
    // Paused or frozen by a lesson or the continue offer: time runs again and the pause is over.
    scene().time().SetTimeScale(1.0f);
    OnPause = false;
    if (AudioManager::Instance != nullptr) AudioManager::Instance->SetVolumeForPause(false);
    StopCountdown();
    // Without a name this drops all pending delayed calls of the component, among them a game-over
    // transition or reaction already scheduled.
    CancelInvoke();
    OnGame = false;
    gameOverLatched = true;  // nothing of the stopped game may still end it
    if (razBarHandler != nullptr) razBarHandler->OnEnergyDepletedPanel = false;
    // The pause menu goes with the game, parked where it flies in from.
    if (PauseGroup != nullptr) {
        PauseGroup->transform().SetLocalPosition(Vector3{-22.0f, 3.4f, 0.0f});
        PauseGroup->transform().SetLocalEulerAngles(Vector3{0.0f, 0.0f, 20.0f});
        PauseGroup->SetActive(false);
    }
    // The confirmation is hidden by scale rather than by its active flag, so whatever opens it has
    // to scale it up again.
    if (PauseConfirmGroup != nullptr) PauseConfirmGroup->transform().SetLocalScale(Vector3::Zero());
    if (PauseBgCanvas != nullptr) {
        PauseBgCanvas->alpha = 0.0f;
        PauseBgCanvas->gameObject().SetActive(false);
    }
    if (questionImageLoader != nullptr) questionImageLoader->UnloadAllQuestionImgs();
    ClearQuestionCards();
    UiTransitionOut();
    if (razBarHandler != nullptr) razBarHandler->QuickHide();
}

}  // namespace veredicto
