/*
 * Sets up a game and deals its cards. Awake and Init bind the scene and build the progress bars;
 * StartNewGame then resets the counters, picks the fill-in card, fills selectedQuestions by the
 * rules of the mode and shows the first card. From there on sIndex is the position in that list,
 * and FillQuestionInfo and UpdateQuestionImgs turn it into text and pictures. The list holds keys
 * into the hub's bank for CurBankTheme, so the theme must be set on the hub before dealing.
 */
#include "gameplay/GameLoopManager.h"

#include "platform/ui/RichText.h"

// Sections: creation and Init; StartNewGame; card lists per mode; selection; steps of play.

#include <algorithm>
#include <charconv>
#include <string_view>

#include "challenges/RetasManager.h"
#include "core/AnalyticsManager.h"
#include "core/EnumNames.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "core/SpriteRefs.h"
#include "core/UserData.h"
#include "gameplay/CheckAnswersHandler.h"
#include "gameplay/EnergyFillerHandler.h"
#include "gameplay/QuestionChallengeHandler.h"
#include "gameplay/QuestionImageLoader.h"
#include "gameplay/RazBarHandler.h"
#include "gameplay/SimpleCardHandler.h"
#include "gameplay/TimerBarHandler.h"
#include "gameplay/ViewParts.h"
#include "platform/engine/ClaimInstance.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

constexpr int32_t kCardsPerGame = 10;
constexpr int32_t kFirstRunCards = 5;
constexpr int32_t kFillerBarCount = 10;
constexpr float kFirstRunBarShift = -40.55f;  // five bars centred under the card
constexpr int32_t kMaxRejections = 3000;
constexpr int32_t kMaxChallengeDraws = 1001;
constexpr int32_t kMaxEndlessMisses = 2000;
constexpr int32_t kTwinLookBack = 9;
constexpr int32_t kWidestDiffRange = 4;  // difficulties 1..5: every statement passes at 4
// Positions count from zero, so this is the sixth card.
constexpr int32_t kDailySpecialTurn = 5;
constexpr const char* kRatePromptKey = "LastGameRatePrompt";

// Statements come in pairs of an even key and the odd one after it: 6 and 7 are twins, as are 0
// and 1. The selection code keeps twins out of the same ten-card draw or, in long lists, moves
// them apart.
int32_t TwinOf(int32_t key) {
    return key % 2 == 0 ? key + 1 : key - 1;
}

bool Contains(const std::vector<int32_t>& list, int32_t key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

// A stable 64-bit hash of a text (FNV-1a), so a challenge seeds the same draw on every device.
uint64_t StableHash(std::string_view text) {
    uint64_t h = 1469598103934665603ull;
    // Reading the bytes as unsigned matters: plain char is signed on some platforms, and accented
    // letters would then hash differently from device to device.
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

HomeManager* Hub() {
    return HomeManager::Instance;
}

}  // namespace

// ---------------------------------------------------------------- creation and Init

void GameLoopManager::Awake() {
    // A second instance stops here and binds nothing, so the one already claimed stays in charge.
    if (!ClaimInstance(Instance, this)) return;
    FindPart(*this, FillerBarPrefab, "GameCanvas/FillerBarParent/FillerBarPrefab");
    FindPart(*this, FillerBarParent, "GameCanvas/FillerBarParent");
    FindPart(*this, TopTimerGroup, "GameCanvas/TopTimerGroup");
    FindPart(*this, TopTimer, "GameCanvas/TopTimerGroup/TopTimer");
    FindPart(*this, TopTimerBg, "GameCanvas/TopTimerGroup/TopTimerBg");
    FindPart(*this, TopTimerIcon, "GameCanvas/TopTimerGroup/TopTimerIcon");
    FindPart(*this, PauseBtn, "GameCanvas/PauseBtn");
    FindPart(*this, QuestionCounterGroup, "GameCanvas/QuestionCounterGroup");
    FindPart(*this, BottomCurQuestionTxt, "GameCanvas/QuestionCounterGroup/BottomCurQuestionTxt");
    FindPart(*this, BottomMaxQuestionTxt, "GameCanvas/QuestionCounterGroup/BottomMaxQuestionTxt");
    FindPart(*this, BottomMiddleQuestionTxt, "GameCanvas/QuestionCounterGroup/BottomMiddleQuestionTxt");
    FindPart(*this, TopQuestionCounterSquare, "GameCanvas/TopFrame/TopQuestionCounterSquare");
    FindPart(*this, TopPauseBtnSquare, "GameCanvas/TopFrame/TopPauseBtnSquare");
    FindPart(*this, TopTimerSquare, "GameCanvas/TopFrame/TopTimerSquare");
    FindPart(*this, TopQuestionCounterTopping, "GameCanvas/TopFrame/TopQuestionCounterTopping");
    FindPart(*this, SwipeZoneImg, "GameCanvas/SwipeZoneImg");
    FindPart(*this, SpecialCardBG, "GameCards/SpecialCardBG");
    FindPart(*this, QuestionCard, "GameCards/QuestionCard");
    FindPart(*this, TransitionCard, "GameCards/TransitionCard");
    FindPart(*this, energyFillerHandler, "GameCanvas/EnergyFiller");
    FindPart(*this, razBarHandler, "RazBarCanvas/RazBar");
    FindPart(*this, PauseBtnImg, "GameCanvas/PauseBtn");
    DefaultArt(SpecialCardBG, kSpecialBgSprite);
    DefaultArt(PauseBtnImg, kPauseBtnSprite);
    if (const SpriteRefs* art = SpriteRefs::Instance) {
        DefaultArt(TopTimerBg, art->TimerBgDefault);
        DefaultArt(TopTimerIcon, art->TimeoutClockSmall);
    }
    BindPlayParts();
    BindPauseParts();
    BindNewsParts();
}

void GameLoopManager::Init() {
    FillerBars.clear();
    selectedQuestions.clear();
    Answers.clear();
    ScreenW = Screen::width();
    // Ten bars have nine gaps between them and run from RefFillerPos.x to its mirror image. If x
    // were -90, the gap would be 180 / 9 = 20 and the bars would sit at -90, -70 and so on up to
    // 90.
    gapDist = RefFillerPos.x * -2.0f / 9.0f;

    if (FillerBarPrefab != nullptr && FillerBarParent != nullptr) {
        for (int32_t k = 0; k < kFillerBarCount; ++k) {
            SceneObject* copy = Instantiate(*FillerBarPrefab, FillerBarParent);
            copy->SetName("FillerBar" + std::to_string(k));
            copy->SetActive(true);
            auto* bar = copy->GetComponent<TimerBarHandler>();
            if (bar == nullptr) continue;
            bar->BindParts();
            // The bar remembers its regular place because a first-run game moves it;
            // PlaceFillerBars goes back to this value in later games.
            bar->DefaultPos = Vector2{RefFillerPos.x + gapDist * static_cast<float>(k), RefFillerPos.y};
            copy->transform().SetAnchoredPosition(bar->DefaultPos);
            FillerBars[k] = bar;
        }
    }

    // The views may sit on objects that are hidden until a game, so their creation steps have
    // not run yet: they find their parts now.
    for (SimpleCardHandler* card : {QuestionCard, TransitionCard})
        if (card != nullptr) card->BindParts();
    if (razBarHandler != nullptr) razBarHandler->BindParts();
    if (energyFillerHandler != nullptr) {
        energyFillerHandler->BindParts();
        energyFillerHandler->InitFiller();
    }
    SetPauseIcons();
    if (questionImageLoader == nullptr) questionImageLoader = GetComponent<QuestionImageLoader>();
    if (questionImageLoader != nullptr) questionImageLoader->Init();

    // The store is optional. Without it LastGameRatePrompt keeps the value it had, and with it a
    // key not yet written reads as 0.
    if (KeyValueStore* store = Services::TryGet<KeyValueStore>())
        LastGameRatePrompt = store->GetInt(kRatePromptKey, 0);
}

// ---------------------------------------------------------------- StartNewGame

bool GameLoopManager::StartNewGame() {
    HomeManager* hub = Hub();
    if (hub == nullptr) return false;
    const bool firstRunGame = GlobalVars::OnOnboarding;

    // 1. Reset.
    NewTrophyWon = TrophyType::None;
    for (SimpleCardHandler* card : {QuestionCard, TransitionCard}) {
        if (card == nullptr) continue;
        card->transform().SetLocalPosition(Vector3::Zero());
        card->transform().SetLocalEulerAngles(Vector3::Zero());
    }
    if (QuestionCard != nullptr) QuestionCard->SetStatementLook(Color::Black(), Color::White());
    SetTransitionCardBelow(true);
    ClearAllFillerBars();
    selectedQuestions.clear();
    Answers.clear();
    // sIndex has to be 0 before the first card is filled in and its pictures are requested, since
    // both steps read it.
    answeredCorrect = aciertos = sIndex = CurCombo = MaxCombo = 0;
    NumeroDeContinues = NumeroContinuesCoins = NumeroContinuesAds = NumeroContinuesGratis = 0;
    ignoreCardDrag = false;
    tmpGameFinished = false;
    OnSpecialCard = false;
    OnNewsExplanation = OnNewsResults = false;
    if (CheckAnswersHandler::Instance != nullptr) CheckAnswersHandler::Instance->OfferReview(false);
    if (energyFillerHandler != nullptr) energyFillerHandler->InitFiller();

    // 2. Progress bars.
    PlaceFillerBars(firstRunGame);

    // 3. The fill-in card's position and card.
    ChooseSpecialCard();

    // 4. The card list.
    const DeckTheme theme = hub->curThemeSelected;
    bool dealt = false;
    // The order of these tests matters. The first run wins over any theme or mode, and the daily
    // deck and news games take their cards in fixed order. The final branch sets curTotalQuestions
    // itself, because it depends on the size of the bank.
    if (firstRunGame) {
        curTotalQuestions = kFirstRunCards;
        dealt = FillFixedList(kFirstRunCards);
    } else if (theme == DeckTheme::DailyDeck || curGameMode == GameMode::News) {
        curTotalQuestions = kCardsPerGame;
        dealt = FillFixedList(kCardsPerGame);
    } else if (curGameMode == GameMode::Reta) {
        curTotalQuestions = kCardsPerGame;
        dealt = FillChallengeList();
    } else if (curGameMode == GameMode::DiezDeDiez) {
        curTotalQuestions = kCardsPerGame;
        dealt = SelectClassicQuestions();
    } else {
        dealt = FillEndlessList();
    }
    if (!dealt) {
        // Nothing is shown and nothing charged: the menus stay where they are.
        Log::Error("No se pudo iniciar la partida: el banco de " + EnumKeyText(CurBankTheme()) +
                   " no da las cartas distintas que pide el modo " + EnumKeyText(curGameMode) + " (" +
                   std::to_string(selectedQuestions.size()) + " elegidas)");
        // A failed deal can leave a partial list, and ChooseSpecialCard may already have picked a
        // card and marked a bar. All of that is undone here, so the next attempt starts from
        // nothing.
        selectedQuestions.clear();
        SpecialCardTurnIndex = SpecialCardSelected = -1;
        for (auto& [k, bar] : FillerBars) bar->ClearFiller(false);
        return false;
    }

    // 5. The first card, without pictures (they arrive during the count-down).
    FillQuestionInfo(true);

    // 6. Pictures of the first cards.
    if (!firstRunGame && questionImageLoader != nullptr) {
        // Loads positions 0 up to the preload count. Each later card then requests the one picture
        // that many places ahead in UpdateQuestionImgs, so the window moves along with the game.
        for (int32_t p = sIndex; p < GlobalVars::QuestionImgsToPreload; ++p)
            if (const Question* q = QuestionAt(p)) questionImageLoader->TryLoadNewQuestionImage(*q);
    }

    // 7. Both cards shown with the corner art of the first statement.
    for (SimpleCardHandler* card : {QuestionCard, TransitionCard}) {
        if (card == nullptr) continue;
        card->gameObject().SetActive(true);
        card->SetIconForCorners(static_cast<int32_t>(curQuestion.Theme));
        card->CheckBottomBrandLogo();
    }

    // 8. The count-down; the cards wait face down.
    GameStartCountdown();
    curCountdown = GlobalVars::secsPerQuestion;
    if (TopTimer != nullptr) TopTimer->text = std::to_string(curCountdown);
    // Comes after FillQuestionInfo, which writes the first statement on the question card. The
    // text is therefore ready underneath when the cover goes.
    for (SimpleCardHandler* card : {QuestionCard, TransitionCard})
        if (card != nullptr) card->ShowCover(true, false);

    // 9. Counter texts.
    auto setCounter = [this](const std::string& cur, const std::string& max, const std::string& middle,
                             Color middleColor) {
        if (BottomCurQuestionTxt != nullptr) BottomCurQuestionTxt->text = cur;
        if (BottomMaxQuestionTxt != nullptr) BottomMaxQuestionTxt->text = max;
        if (BottomMiddleQuestionTxt != nullptr) {
            BottomMiddleQuestionTxt->text = middle;
            BottomMiddleQuestionTxt->color = middleColor;
        }
    };
    switch (curGameMode) {
        case GameMode::DiezDeDiez:
        case GameMode::Reta:
        case GameMode::News:
            // Ten-card modes count from one, so the first card reads 1/10, or 1/5 in the first
            // run. The endless modes below show a single number that starts at 0.
            setCounter(std::to_string(sIndex + 1), firstRunGame ? "5" : "10", "/", Color::Black());
            break;
        case GameMode::Arcade:
        case GameMode::Tournament:
            setCounter("", "", "0", Color::White());
            break;
        default:
            setCounter("0", "0", "/", Color::Black());
            break;
    }

    // 10. Start analytics.
    SendStartAnalytics();
    return true;
}

// A first-run game uses bars 0 to 4 at the places of bars 3 to 7 and hides the others. The middle
// one of those places, number 5, lies half a gap to the right of the centre, which is why the
// group is also shifted left. In any other game all bars are shown again at their regular places,
// which undoes the first-run layout.
void GameLoopManager::PlaceFillerBars(bool firstRunGame) {
    for (auto& [k, bar] : FillerBars) {
        if (firstRunGame && k >= kFirstRunCards) {
            bar->gameObject().SetActive(false);
            continue;
        }
        bar->gameObject().SetActive(true);
        Vector2 pos = bar->DefaultPos;
        if (firstRunGame) {
            auto shifted = FillerBars.find(k + 3);
            if (shifted != FillerBars.end()) pos = shifted->second->DefaultPos;
            pos.x += kFirstRunBarShift;
        }
        bar->transform().SetAnchoredPosition(pos);
    }
}

// Decides where the fill-in card comes and which one it is; -1 in both fields means there is none.
// The position is drawn from 3 to 7, the fourth to eighth card. The list still deals a statement
// to that position, so dropping the fill-in card leaves no hole. It must run after the bars are
// cleared, because it marks one of them as special.
void GameLoopManager::ChooseSpecialCard() {
    HomeManager* hub = Hub();
    const DeckTheme theme = hub->curThemeSelected;
    SpecialCardTurnIndex = Random::Shared().RangeInclusive(3, 7);
    if (theme == DeckTheme::DailyDeck) SpecialCardTurnIndex = kDailySpecialTurn;
    IsSpecialCardCorrect = false;

    if (GlobalVars::OnOnboarding || curGameMode != GameMode::DiezDeDiez) {
        SpecialCardTurnIndex = SpecialCardSelected = -1;
        return;
    }
    SpecialCardSelected = -1;
    if (theme == DeckTheme::DailyDeck) {
        SpecialCardSelected = 0;
    } else {
        const int32_t d = GlobalVars::GetDifficultyForLvl(
            static_cast<int32_t>(hub->CurUserData.GetKnowledgeTierForTheme(theme)));
        // Tries the player's level first and any difficulty only if that fails. If both fail,
        // SpecialCardSelected stays at -1 and the check below drops the position too.
        if (!SelectChallengeQuestion(d, false) && !SelectChallengeQuestion(d, true))
            Log::Error("No se pudo seleccionar pregunta especial haciendo bypass de dificultad");
    }
    // Without a fill-in card to play, that position plays a statement like any other.
    const auto bank = hub->QuestionChallenges.find(theme);
    if (SpecialCardSelected < 0 || bank == hub->QuestionChallenges.end() ||
        !bank->second.contains(SpecialCardSelected)) {
        SpecialCardTurnIndex = SpecialCardSelected = -1;
        return;
    }
    auto bar = FillerBars.find(SpecialCardTurnIndex);
    if (bar != FillerBars.end()) bar->second->SetAsSpecial();
}

void GameLoopManager::SendStartAnalytics() {
    HomeManager* hub = Hub();
    UserData& record = hub->CurUserData;
    AnalyticsManager* analytics = AnalyticsManager::Instance;
    // The very first game sends its own event and is left out of GamesStarted. Later games are
    // counted even when there is no analytics service, so the number stays right once one is
    // present.
    if (record.GameCount == 1) {
        if (analytics != nullptr) analytics->SendCustomEvent("Comienza_Juego_01");
        return;
    }
    record.GamesStarted += 1;
    if (analytics == nullptr) return;
    AnalyticsManager::Params params;
    params["Modo_De_Juego"] = EnumKeyText(curGameMode);
    params["Tema_Deck"] = EnumKeyText(hub->curThemeSelected);
    params["Numero_De_Juego"] = record.GamesStarted;
    params["Idioma"] = EnumKeyText(LangDataManager::CurLang);
    analytics->SendCustomEvent("Nuevo_Juego_Iniciado", params);
}

// ---------------------------------------------------------------- card lists per mode

bool GameLoopManager::FillFixedList(int32_t count) {
    // Takes keys 0, 1, 2 and so on in order, without shuffling or looking at what the player has
    // seen. One missing key fails the whole deal, and the caller then clears the keys already
    // added.
    const auto bank = Hub()->Questions.find(CurBankTheme());
    for (int32_t key = 0; key < count; ++key) {
        if (bank == Hub()->Questions.end() || !bank->second.contains(key)) return false;
        selectedQuestions.push_back(key);
    }
    return true;
}

// Deals ten cards with four to six true ones, for example 4 true and 6 false. The single & is
// deliberate: unlike &&, it runs the second pool even if the first one failed, so the bank top-up
// has less to add. The final shuffle breaks up the blocks of true and false statements.
bool GameLoopManager::SelectClassicQuestions() {
    const int32_t trueCount = Random::Shared().RangeInclusive(4, 6);
    ignoreSeenCounters_ = false;
    const bool pools =
        SelectPool(true, trueCount, "No se pudo seleccionar un pool de preguntas verdaderas") &
        SelectPool(false, kCardsPerGame - trueCount, "No se pudo seleccionar un pool de preguntas falsas");
    ignoreSeenCounters_ = false;
    // A bank too thin for the split still deals ten cards when it holds ten that may go together.
    if (!pools) FillRemainingFromBank(kCardsPerGame);
    GlobalVars::Shuffle(selectedQuestions);
    return static_cast<int32_t>(selectedQuestions.size()) == kCardsPerGame;
}

// Looks for statements near the player's level and widens the range step by step: at level 2,
// range 0 accepts difficulty 2 alone and range 1 accepts 1 to 3. A range counts only if it yields
// the full number, as SelectQuestions drops partial picks. The last resort is the widest range
// with recently seen statements allowed, and the flag for that is cleared again before any return.
bool GameLoopManager::SelectPool(bool isTrue, int32_t count, const char* failureLog) {
    for (int32_t r = 0; r <= kWidestDiffRange; ++r) {
        if (auto picked = SelectQuestions(isTrue, count, r)) {
            selectedQuestions.insert(selectedQuestions.end(), picked->begin(), picked->end());
            return true;
        }
    }
    Log::Error(failureLog);
    // Statements of the last games come back before the game goes without cards.
    ignoreSeenCounters_ = true;
    auto picked = SelectQuestions(isTrue, count, kWidestDiffRange);
    ignoreSeenCounters_ = false;
    if (!picked) return false;
    Log::Warning("Pool completado con preguntas usadas recientemente");
    selectedQuestions.insert(selectedQuestions.end(), picked->begin(), picked->end());
    return true;
}

// Walks the bank instead of drawing at random, so it ends even when few keys are left. Difficulty,
// truth and seen counters no longer matter here, but repeats and twins are still refused. In a
// bank of 50 it considers keys 0 to 48.
void GameLoopManager::FillRemainingFromBank(int32_t wanted) {
    const auto bank = Hub()->Questions.find(CurBankTheme());
    if (bank == Hub()->Questions.end() || bank->second.empty()) return;
    // The same range the draws use: the bank's last key is never dealt.
    const int32_t upper = static_cast<int32_t>(bank->second.size()) - 1;
    for (const auto& [key, q] : bank->second) {
        if (static_cast<int32_t>(selectedQuestions.size()) >= wanted) break;
        if (key < 0 || key >= upper) continue;
        if (Contains(selectedQuestions, key) || Contains(selectedQuestions, TwinOf(key))) continue;
        selectedQuestions.push_back(key);
    }
}

bool GameLoopManager::CanTakeKey(int32_t key, const std::vector<int32_t>& picked) const {
    const auto bank = Hub()->Questions.find(CurBankTheme());
    if (bank == Hub()->Questions.end() || !bank->second.contains(key)) return false;
    return !Contains(picked, key) && !Contains(picked, TwinOf(key));
}

bool GameLoopManager::FillChallengeList() {
    const RetasManager* retas = RetasManager::Instance;
    if (retas == nullptr || !retas->CurActiveReta || !retas->CurActiveReta->configuration) return false;
    const Reta& reta = *retas->CurActiveReta;
    const auto bank = Hub()->Questions.find(CurBankTheme());
    // The replacement draw below runs over the bank size minus one, so it needs at least two
    // statements to have a key to draw.
    if (bank == Hub()->Questions.end() || bank->second.size() < 2) return false;

    // Every player of a challenge must get the same cards: a key this bank lacks (an older or
    // other-language bank) is replaced by a draw that depends only on the challenge and the slot.
    std::vector<int32_t> keys;
    std::vector<size_t> missing;
    for (size_t i = 0; i < reta.configuration->Preguntas.size(); ++i) {
        const std::string& text = reta.configuration->Preguntas[i];
        int32_t key = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), key);
        // The whole text has to be a number: "12a" parses as 12 but stops before the end, so it is
        // rejected. Such a slot gets -1 and is filled below together with those the bank lacks.
        if (ec != std::errc() || end != text.data() + text.size()) {
            Log::Error("No se pudo parsear el string " + text + " a numero.");
            key = -1;
        } else if (!bank->second.contains(key)) {
            Log::Warning("La reta pide la pregunta " + text + ", que el banco no tiene");
            key = -1;
        }
        if (key < 0) missing.push_back(i);
        keys.push_back(key);
    }
    const int32_t upper = static_cast<int32_t>(bank->second.size()) - 1;
    // Runs after all listed keys have been read, so a replacement avoids those later in the list
    // as well. The slot number is mixed into the seed to give each slot its own sequence. The
    // remaining -1 entries cannot clash with a drawn key or its twin, since both are zero or more.
    for (size_t slot : missing) {
        Random draw(StableHash(reta.name) ^ (0x9E3779B97F4A7C15ull * (slot + 1)));
        for (int32_t tries = 0; tries <= kMaxRejections; ++tries) {
            const int32_t key = draw.Range(0, upper);
            if (CanTakeKey(key, keys)) {
                keys[slot] = key;
                break;
            }
        }
    }
    // A slot that found no replacement is still -1 and is left out here. The sizes then differ and
    // the deal fails, rather than giving this player a shorter challenge than the others.
    for (int32_t key : keys)
        if (key >= 0) selectedQuestions.push_back(key);
    return !selectedQuestions.empty() && selectedQuestions.size() == keys.size() &&
           static_cast<int32_t>(keys.size()) >= kCardsPerGame;
}

bool GameLoopManager::FillEndlessList() {
    const auto bank = Hub()->Questions.find(CurBankTheme());
    const int32_t count = bank == Hub()->Questions.end() ? 0 : static_cast<int32_t>(bank->second.size());
    // One less than the bank holds, which is also the bound of the draw: a bank of 200 gives 199
    // cards with keys 0 to 198. A missing bank gives -1 and leaves here, so the loop below can
    // rely on the bank being there.
    curTotalQuestions = count - 1;
    if (curTotalQuestions <= 0) return false;

    int32_t misses = 0;
    while (static_cast<int32_t>(selectedQuestions.size()) < curTotalQuestions) {
        const int32_t key = rnd.Range(0, curTotalQuestions);
        if (Contains(selectedQuestions, key) || !bank->second.contains(key))
            ++misses;
        else
            selectedQuestions.push_back(key);
        // Misses add up over the whole loop and become frequent as the list fills, or when the
        // bank has gaps in its keys. Giving up keeps the loop finite, and a shorter list is
        // accepted as long as it has ten cards.
        if (misses > kMaxEndlessMisses) break;
    }
    SeparateTwins(selectedQuestions);
    return static_cast<int32_t>(selectedQuestions.size()) >= kCardsPerGame;
}

// Sends a key to the end of the list when its twin is among the nine before it. In 6, 7, 2, 9 the
// 7 finds 6 just ahead and moves, giving 6, 2, 9, 7. The walk goes from back to front because
// erasing at i shifts only entries that have already been checked.
void GameLoopManager::SeparateTwins(std::vector<int32_t>& list) {
    for (int32_t i = static_cast<int32_t>(list.size()) - 1; i >= 1; --i) {
        const int32_t key = list[i];
        for (int32_t j = i; j >= std::max(i - kTwinLookBack, 0); --j) {
            if (list[j] == TwinOf(key)) {
                list.erase(list.begin() + i);
                list.push_back(key);
                break;
            }
        }
    }
}

// ---------------------------------------------------------------- selection

std::optional<std::vector<int32_t>> GameLoopManager::SelectQuestions(bool isTrue, int32_t selectCount,
                                                                     int32_t diffRange) {
    HomeManager* hub = Hub();
    const DeckTheme theme = CurBankTheme();
    const int32_t lvl = GlobalVars::GetDifficultyForLvl(
        static_cast<int32_t>(hub->CurUserData.GetKnowledgeTierForTheme(hub->curThemeSelected)));
    std::vector<int32_t> picked;
    if (selectCount <= 0) return picked;
    const auto bank = hub->Questions.find(theme);
    const int32_t count = bank == hub->Questions.end() ? 0 : static_cast<int32_t>(bank->second.size());

    int32_t rejections = 0;
    // Draws random keys and keeps those that pass every test, until enough are found. After more
    // than 3000 rejections it gives up and returns nothing, discarding what it had, so callers get
    // either the full count or no list.
    while (static_cast<int32_t>(picked.size()) < selectCount) {
        const int32_t key = rnd.Range(0, count - 1);
        bool ok = false;
        if (bank != hub->Questions.end()) {
            const auto it = bank->second.find(key);
            // At level 3 with range 1, difficulties 2 to 4 pass. The other pool in
            // selectedQuestions is checked for twins only: its statements have the opposite truth
            // value, so the same key cannot be in both.
            ok = it != bank->second.end() && std::abs(it->second.Difficulty - lvl) <= diffRange &&
                 it->second.isTrue == isTrue &&
                 (ignoreSeenCounters_ || hub->CurUserData.GetCounterForQuestion(theme, key) <= 0) &&
                 !Contains(picked, key) && !Contains(picked, TwinOf(key)) &&
                 !Contains(selectedQuestions, TwinOf(key));
        }
        if (ok) {
            picked.push_back(key);
        } else if (++rejections > kMaxRejections) {
            // SelectPool can fail here several times for one game while it widens the range, so
            // the message is built only when logging is on.
            if (Log::Enabled())
                Log::Error("no se han podido encontrar suficientes preguntas de nivel: " +
                           std::to_string(lvl) + ", con diff range: " + std::to_string(diffRange));
            return std::nullopt;
        }
    }
    return picked;
}

bool GameLoopManager::SelectChallengeQuestion(int32_t diff, bool bypassDiff) {
    // A card already chosen is kept, so callers must set SpecialCardSelected to -1 before asking
    // for a new one.
    if (SpecialCardSelected >= 0) return false;
    HomeManager* hub = Hub();
    const DeckTheme theme = hub->curThemeSelected;
    const auto bank = hub->QuestionChallenges.find(theme);
    const int32_t count =
        bank == hub->QuestionChallenges.end() ? 0 : static_cast<int32_t>(bank->second.size());
    for (int32_t draw = 0; draw < kMaxChallengeDraws; ++draw) {
        const int32_t key = Random::Shared().Range(0, count);
        if (bank == hub->QuestionChallenges.end()) continue;
        const auto it = bank->second.find(key);
        if (it == bank->second.end()) continue;
        if (!bypassDiff && it->second.Difficulty != diff) continue;
        // Cards the player has already seen are refused even when the difficulty is bypassed. As
        // keys are drawn at random up to a limit, false means that none turned up within it.
        if (hub->CurUserData.GetCounterForSpecialQuestion(theme, key) > 0) continue;
        SpecialCardSelected = key;
        return true;
    }
    return false;
}

// Builds the card list for a new challenge. It overwrites selectedQuestions and also changes the
// hub's selected theme, which SelectQuestions and FillRemainingFromBank read through CurBankTheme.
// A thin bank can still leave fewer than ten keys, so the caller has to check the size.
std::vector<int32_t> GameLoopManager::GenerateQuestionsForReta(DeckTheme theme) {
    selectedQuestions.clear();
    Hub()->curThemeSelected = theme;
    const int32_t trueCount = Random::Shared().RangeInclusive(4, 6);
    // Every difficulty passes at range 5; a creator who has seen most of the deck still gets a
    // full challenge, with statements seen lately and then whatever the bank holds.
    auto pool = [this](bool isTrue, int32_t count, const char* failureLog) {
        auto picked = SelectQuestions(isTrue, count, 5);
        if (!picked) {
            Log::Error(failureLog);
            ignoreSeenCounters_ = true;
            picked = SelectQuestions(isTrue, count, 5);
            ignoreSeenCounters_ = false;
        }
        if (picked) selectedQuestions.insert(selectedQuestions.end(), picked->begin(), picked->end());
    };
    pool(true, trueCount, "No se pudo seleccionar un pool de preguntas verdaderas para reta");
    pool(false, kCardsPerGame - trueCount, "No se pudo seleccionar un pool de preguntas falsas para reta");
    if (static_cast<int32_t>(selectedQuestions.size()) < kCardsPerGame) FillRemainingFromBank(kCardsPerGame);
    GlobalVars::Shuffle(selectedQuestions);
    // The caller keeps its own list; the next game may refill this one.
    return selectedQuestions;
}

void GameLoopManager::ClearAllFillerBars() {
    for (auto& [k, bar] : FillerBars) bar->ClearFiller(false);
}

// Swaps the drawing order of the two cards: with set true the question card gets layer 16 and the
// transition card 5, and with false the other way round.
void GameLoopManager::SetTransitionCardBelow(bool set, bool /*ToMenu*/) {
    constexpr int kTop = 16;
    constexpr int kBelow = 5;
    if (QuestionCard != nullptr) QuestionCard->SetOnBaseLayer(set ? kTop : kBelow, false);
    if (TransitionCard != nullptr) TransitionCard->SetOnBaseLayer(set ? kBelow : kTop, false);
}

// ---------------------------------------------------------------- steps of play

DeckTheme GameLoopManager::CurBankTheme() const {
    // The first run plays from its own bank whatever theme is selected, so code that looks up
    // dealt keys has to go through here and not read the hub's theme.
    if (GlobalVars::OnOnboarding) return DeckTheme::Onboarding;
    return Hub() != nullptr ? Hub()->curThemeSelected : DeckTheme::None;
}

// Positions wrap around the list in both directions: with ten cards, 12 gives entry 2 and -1 gives
// entry 9. The result points into the hub's bank, so copy it if it must outlive a change there.
// Null means an empty list, no bank or a key the bank lacks.
const Question* GameLoopManager::QuestionAt(int32_t position) const {
    if (selectedQuestions.empty() || Hub() == nullptr) return nullptr;
    const auto bank = Hub()->Questions.find(CurBankTheme());
    if (bank == Hub()->Questions.end()) return nullptr;
    const int32_t n = static_cast<int32_t>(selectedQuestions.size());
    const auto it = bank->second.find(selectedQuestions[((position % n) + n) % n]);
    return it == bank->second.end() ? nullptr : &it->second;
}

void GameLoopManager::FillQuestionInfo(bool noImgCheck) {
    OnSpecialCard = sIndex == SpecialCardTurnIndex;
    // Also done at the fill-in card's position, where the dealt statement is loaded but not
    // written on the card. If nothing is found, the previous question stays.
    if (const Question* q = QuestionAt(sIndex)) curQuestion = *q;
    for (SimpleCardHandler* card : {QuestionCard, TransitionCard})
        if (card != nullptr) card->SetColorForCorners(GlobalVars::QuestionCardCornerDefaultColor);
    // The transition card stands for the next card, so it takes the special cover one step early:
    // with the fill-in card at position 5, that is while position 4 is played.
    if (TransitionCard != nullptr) TransitionCard->ShowCover(true, sIndex == SpecialCardTurnIndex - 1);

    if (OnSpecialCard) {
        curSpecialCardQuestion = 0;
        // Starts as true, so the card counts as correct unless something clears this during play.
        IsSpecialCardCorrect = true;
        if (QuestionCard != nullptr && QuestionCard->questionChallengeHandler != nullptr)
            QuestionCard->questionChallengeHandler->SetAssetsForIntroPos(SpecialCardSelected);
    } else if (QuestionCard != nullptr) {
        const auto tier = static_cast<KnowledgeTier>(curQuestion.Difficulty);
        // News statements are downloaded: shown as the plain text they are, never as markup.
        const std::string statement = curQuestion.Theme == DeckTheme::News ? RichText::Escape(curQuestion.QuestionTxt)
                                                                            : curQuestion.QuestionTxt;
        QuestionCard->SetStatement(statement, GlobalVars::KnowledgeTierToString(tier),
                                   GlobalVars::GetKnowledgeLvlTxtColor(tier));
    }
    // Must come last, because the picture step reads curQuestion and OnSpecialCard as set above.
    if (!noImgCheck) UpdateQuestionImgs();
}

void GameLoopManager::UpdateQuestionImgs() {
    // Both cards go back to the plain layout first. That way no old picture stays when there is no
    // loader, and neither card is left in the picture layout when the previous one is unloaded
    // below.
    for (SimpleCardHandler* card : {QuestionCard, TransitionCard})
        if (card != nullptr) card->SetCardLayoutForImg(false, std::string());
    QuestionImageLoader* loader = questionImageLoader;
    if (loader == nullptr) return;
    if (sIndex > 0)
        if (const Question* behind = QuestionAt(sIndex - 1)) loader->UnloadQuestionImage(*behind);
    if (QuestionCard != nullptr) {
        if (!OnSpecialCard && loader->QuestionHasImage(curQuestion))
            QuestionCard->SetCardLayoutForImg(true, loader->TryGetQuestionImage(curQuestion));
        else
            QuestionCard->SetCardLayoutForImg(false, std::string());
    }
    if (GlobalVars::OnOnboarding) return;
    const bool tenCards = curGameMode == GameMode::DiezDeDiez || curGameMode == GameMode::News;
    // The last of ten cards has position 9, so there is nothing further to load. Without this stop
    // QuestionAt would wrap, and in a ten-card list position 10 would request the first card's
    // picture again.
    if (tenCards && sIndex + GlobalVars::QuestionImgsToPreload > 9) return;
    if (const Question* ahead = QuestionAt(sIndex + GlobalVars::QuestionImgsToPreload))
        loader->TryLoadNewQuestionImage(*ahead);
}

}  // namespace veredicto
