// The news deck's extras: the explanation card that follows a wrong news answer, and the browser
// of the ten statements after the game (or from the news sub-menu), coloured by the stored
// answers, with the verdict, the explanation and the source link.
//
// Downloaded texts are shown as the plain text they are (their markup escaped), and only web
// links are opened from them.
//
// Sections: parts; the explanation card; opening the browser; moving; source and leaving.

#include "core/AudioManager.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "core/ScreenManager.h"
#include "engagement/GreatGameShareableMomentHandler.h"
#include "engagement/NewsDeckManager.h"
#include "gameplay/EnergyFillerHandler.h"
#include "gameplay/GameLoopManager.h"
#include "gameplay/QuestionImageLoader.h"
#include "gameplay/SimpleCardHandler.h"
#include "gameplay/TimerBarHandler.h"
#include "gameplay/ViewParts.h"
#include "home/AndroidBackBtnManager.h"
#include "home/SubMenuCardHandler.h"
#include "platform/engine/Tween.h"
#include "platform/services/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

constexpr int32_t kNewsCards = 10;
constexpr Color kVerdictTrue = Color::FromBytes(85, 166, 247, 255);
constexpr Color kVerdictFalse = Color::FromBytes(207, 111, 242, 255);
constexpr float kPauseInY = -312.6f, kBarsInY = 32.9f, kCounterInY = -227.5f;
constexpr float kPauseOutY = 129.9f, kBarsOutY = 475.4f, kCounterOutY = 215.0f;
constexpr float kPanelInY = -824.0f, kPanelOutY = -1700.0f;
constexpr float kPointerInY = 1006.0f, kPointerOutY = 1450.0f, kPointerStartX = -375.0f;
constexpr Vector3 kFlipMiddle{0.0f, 1.3f, 1.3f};

AudioManager* Sound() {
    return AudioManager::Instance;
}

void Show(SceneObject* o, bool show) {
    if (o != nullptr) o->SetActive(show);
}

void Place(SceneObject* o, Vector2 pos) {
    if (o != nullptr) o->transform().SetAnchoredPosition(pos);
}

void PlaceY(SceneObject* o, float y) {
    if (o != nullptr) o->transform().SetAnchoredPosition(Vector2{o->transform().anchoredPosition().x, y});
}

}  // namespace

// ---------------------------------------------------------------- parts

void GameLoopManager::BindNewsParts() {
    FindPart(*this, NewsBtnTrigger, "GameCanvas/NewsBtnTrigger");
    FindPart(*this, NewsResultPanelGroup, "GameCanvas/NewsResultPanelGroup");
    FindPart(*this, NewsResultExplanationPanel, "GameCanvas/NewsResultPanelGroup/NewsResultExplanationPanel");
    FindPart(*this, NewsResultPanelTopTxt, "GameCanvas/NewsResultPanelGroup/NewsResultExplanationPanel/TopTxt");
    FindPart(*this, NewsResultPanelDescTxt, "GameCanvas/NewsResultPanelGroup/NewsResultExplanationPanel/DescTxt");
    FindPart(*this, NewsResultTopPointer, "GameCanvas/NewsResultPanelGroup/NewsResultTopPointer");
    FindPart(*this, NewsResultBackBtn, "GameCanvas/NewsResultPanelGroup/NewsResultBackBtn");
    FindPart(*this, GameOverFadeTopping, "GameOverCanvas/GameOverFadeTopping");
    auto bind = [this](std::string_view path, std::function<void()> fn) {
        Button* button = nullptr;
        FindPart(*this, button, path);
        if (button != nullptr) button->onClick.Subscribe(std::move(fn));
    };
    bind("GameCanvas/NewsBtnTrigger", [this] { OnExplanationBtnPressed(); });
    bind("GameCanvas/NewsResultPanelGroup/NewsResultBackBtn", [this] { OnNewsResultsBackBtnPressed(); });
    bind("GameCanvas/NewsResultPanelGroup/NewsResultExplanationPanel/SourceBtn",
         [this] { OnNewsResultSourceBtnPressed(); });
    bind("GameCanvas/NewsResultPanelGroup/PrevBtn", [this] { OnNewsResultNextBtnPressed(false); });
    bind("GameCanvas/NewsResultPanelGroup/NextBtn", [this] { OnNewsResultNextBtnPressed(true); });
}

bool GameLoopManager::IsWebLink(std::string_view link) {
    auto starts = [link](std::string_view scheme) {
        if (link.size() <= scheme.size()) return false;
        for (size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(link[i])) != scheme[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

const std::vector<bool>* GameLoopManager::StoredNewsAnswers() {
    const NewsDeckManager* news = NewsDeckManager::Instance;
    if (news == nullptr || !news->CurLoadedNews || news->CurLoadedNews->answers.size() < kNewsCards) return nullptr;
    return &news->CurLoadedNews->answers;
}

// ---------------------------------------------------------------- the explanation card

void GameLoopManager::ShowNewsCardExplanation() {
    SetTransitionCardReady();
    SimpleCardHandler* card = TransitionCard;
    if (card == nullptr) return;
    card->ShowCover(true, false);
    if (card->BG != nullptr) card->BG->color = GlobalVars::NewsAnswerCardBgIncorrectColor;
    card->SetColorForCorners(GlobalVars::AnswerCardIncorrectColor);
    if (card->QuestionTxt != nullptr) {
        card->QuestionTxt->color = Color::White();
        card->QuestionTxt->text = RichText::Escape(curQuestion.Explanation);
    }
    card->SetCardLayoutForImg(false, std::string());
    if (card->NewsBottomBtn != nullptr) card->NewsBottomBtn->gameObject().SetActive(true);
    if (card->NewsBottomBtnTxt != nullptr) card->NewsBottomBtnTxt->gameObject().SetActive(true);
    Show(NewsBtnTrigger, true);
    OnNewsExplanation = true;
    SceneObject& obj = card->gameObject();
    Tween::Scale(obj, kFlipMiddle, 0.35f).SetEase(Ease::InCubic).SetOnComplete([this, card, &obj] {
        card->ShowCover(false, false);
        Tween::Scale(obj, Vector3::One(), 0.25f).SetEase(Ease::OutCubic).SetOnComplete([this] {
            GlobalVars::OnAnimLock = false;
            // Only the card's button leaves it.
            if (SwipeZoneImg != nullptr) SwipeZoneImg->raycastTarget = false;
        });
    });
}

void GameLoopManager::OnExplanationBtnPressed() {
    if (GlobalVars::OnAnimLock || OnPause || !OnGame || !OnNewsExplanation) return;
    GlobalVars::OnAnimLock = true;
    Show(NewsBtnTrigger, false);
    OnNewsExplanation = false;
    if (Sound() != nullptr) Sound()->PlayContinueBtnSFX(0.0f);
    if (TransitionCard == nullptr) return;
    SceneObject& card = TransitionCard->gameObject();
    Tween::Rotate(card, Vector3{0.0f, 0.0f, -20.0f}, 0.4f).SetEase(Ease::InCubic);
    Tween::MoveLocal(card, Vector3{ScreenManager::CardOutXpos, 1.75f, 0.0f}, 0.4f)
        .SetEase(Ease::InCubic)
        .SetOnComplete([this] {
            if (TransitionCard != nullptr) {
                if (TransitionCard->NewsBottomBtn != nullptr) TransitionCard->NewsBottomBtn->gameObject().SetActive(false);
                if (TransitionCard->NewsBottomBtnTxt != nullptr)
                    TransitionCard->NewsBottomBtnTxt->gameObject().SetActive(false);
            }
            if (sIndex > 9 || energyFillerHandler == nullptr || energyFillerHandler->curFill > 0)
                AnimCardSequence(true, false, false);
            else
                OnGameEnergyDepleted();
        });
}

// ---------------------------------------------------------------- opening the browser

void GameLoopManager::PreloadNewsImgs() {
    if (questionImageLoader == nullptr) return;
    for (int32_t k = 0; k < kNewsCards; ++k) questionImageLoader->TryLoadNewQuestionImage(DeckTheme::News, k);
}

void GameLoopManager::TrySetPreloadedQuestionImg() {
    if (QuestionCard == nullptr || OnSpecialCard) return;
    if (questionImageLoader != nullptr && questionImageLoader->QuestionHasImage(curQuestion))
        QuestionCard->SetCardLayoutForImg(true, questionImageLoader->TryGetQuestionImage(curQuestion));
    else
        QuestionCard->SetCardLayoutForImg(false, std::string());
}

void GameLoopManager::SetQuestionCardAnswerColor() {
    const std::vector<bool>* answers = StoredNewsAnswers();
    const bool right = answers != nullptr ? (*answers)[sIndex % kNewsCards]
                                          : (sIndex < static_cast<int32_t>(Answers.size()) && Answers[sIndex]);
    if (QuestionCard == nullptr) return;
    if (QuestionCard->QuestionTxt != nullptr) QuestionCard->QuestionTxt->color = Color::White();
    if (QuestionCard->BG != nullptr)
        QuestionCard->BG->color = right ? GlobalVars::NewsAnswerCardBgCorrectColor : GlobalVars::NewsAnswerCardBgIncorrectColor;
    QuestionCard->SetColorForCorners(right ? GlobalVars::AnswerCardCorrectGreenColor : GlobalVars::AnswerCardIncorrectColor);
}

void GameLoopManager::SetNewsResultPanelInfo() {
    if (NewsResultPanelTopTxt != nullptr) {
        NewsResultPanelTopTxt->text = LangDataManager::GetLangTxt(curQuestion.isTrue ? "Cierto_Mano_Raz" : "Falso_Mano_Raz");
        NewsResultPanelTopTxt->color = curQuestion.isTrue ? kVerdictTrue : kVerdictFalse;
    }
    if (NewsResultPanelDescTxt != nullptr) NewsResultPanelDescTxt->text = RichText::Escape(curQuestion.Explanation);
    SetNewsResultTopPointer();
}

void GameLoopManager::SetNewsResultTopPointer() {
    if (NewsResultTopPointer == nullptr) return;
    const auto bar = FillerBars.find(sIndex % kNewsCards);
    const float x = bar != FillerBars.end() ? bar->second->DefaultPos.x : kPointerStartX;
    Tween::MoveAnchoredX(*NewsResultTopPointer, x, 0.35f).SetEase(Ease::InOutQuart).SetIgnoreTimeScale();
}

void GameLoopManager::SetUIForNewsResults() {
    HomeManager* hub = HomeManager::Instance;
    if (hub != nullptr) {
        Show(hub->HomeCanvasGroup, false);
        Show(hub->ThemeCardsHolder, false);
        if (hub->StaticGameBg != nullptr) hub->StaticGameBg->gameObject().SetActive(true);
        Show(hub->GenericGameBgStacks, true);
    }
    for (SceneObject* o : {PauseBtn, FillerBarParent, QuestionCounterGroup, NewsResultPanelGroup, NewsResultBackBtn})
        Show(o, true);
    PlaceY(NewsResultExplanationPanel, kPanelInY);
    Place(NewsResultTopPointer, Vector2{kPointerStartX, kPointerInY});
    PlaceY(PauseBtn, kPauseInY);
    PlaceY(FillerBarParent, kBarsInY);
    PlaceY(QuestionCounterGroup, kCounterInY);
    sIndex = 0;
    if (BottomCurQuestionTxt != nullptr) BottomCurQuestionTxt->text = "1";
    FillQuestionInfo(true);
    TrySetPreloadedQuestionImg();
    SetQuestionCardAnswerColor();
    SetTransitionCardBelow(true);
    SetNewsResultPanelInfo();
    if (TransitionCard != nullptr) {
        TransitionCard->transform().SetLocalPosition(Vector3::Zero());
        TransitionCard->transform().SetLocalEulerAngles(Vector3::Zero());
    }
    if (QuestionCard != nullptr) QuestionCard->ShowCover(false, false);
    for (SimpleCardHandler* card : {QuestionCard, TransitionCard})
        if (card != nullptr) card->gameObject().SetActive(true);
    if (SwipeZoneImg != nullptr) SwipeZoneImg->raycastTarget = true;
    OnGame = true;
    OnNewsResults = true;
    newsResultsSection_ = GameSection::NewsResultsAnswers;
}

void GameLoopManager::SetUIForSumbmenuNewsResults() {
    const std::vector<bool>* answers = StoredNewsAnswers();
    if (answers == nullptr) {
        Log::Warning("El navegador de noticias necesita las diez respuestas guardadas");
        return;
    }
    for (SimpleCardHandler* card : {QuestionCard, TransitionCard}) {
        if (card == nullptr) continue;
        card->gameObject().SetActive(true);
        card->transform().SetLocalPosition(Vector3::Zero());
        card->transform().SetLocalEulerAngles(Vector3::Zero());
    }
    if (QuestionCard != nullptr) QuestionCard->ShowCover(true, false);
    curTotalQuestions = kNewsCards;
    selectedQuestions.clear();
    for (int32_t k = 0; k < kNewsCards; ++k) selectedQuestions.push_back(k);
    for (int32_t k = 0; k < kNewsCards; ++k) {
        const auto bar = FillerBars.find(k);
        if (bar == FillerBars.end()) continue;
        bar->second->gameObject().SetActive(true);
        bar->second->transform().SetAnchoredPosition(bar->second->DefaultPos);
        bar->second->SetCorrect((*answers)[k], false);
    }
    sIndex = 0;
    SpecialCardTurnIndex = SpecialCardSelected = -1;
    PreloadNewsImgs();
    FillQuestionInfo(true);
    SetTransitionCardBelow(true);
    newsResultsSection_ = GameSection::NewsSubmenuAnswers;
}

void GameLoopManager::AnimInForSubmenuNewsResults() {
    if (StoredNewsAnswers() == nullptr) {
        GlobalVars::OnAnimLock = false;
        return;
    }
    for (SceneObject* o : {PauseBtn, FillerBarParent, QuestionCounterGroup, NewsResultBackBtn}) Show(o, true);
    if (BottomCurQuestionTxt != nullptr) BottomCurQuestionTxt->text = std::to_string(sIndex + 1);
    if (BottomMiddleQuestionTxt != nullptr) {
        BottomMiddleQuestionTxt->text = "/";
        BottomMiddleQuestionTxt->color = Color::Black();
    }
    if (BottomMaxQuestionTxt != nullptr) BottomMaxQuestionTxt->text = "10";
    for (auto [object, y] : {std::pair{PauseBtn, kPauseInY}, std::pair{FillerBarParent, kBarsInY},
                             std::pair{QuestionCounterGroup, kCounterInY}})
        if (object != nullptr) Tween::MoveAnchoredY(*object, y, 0.35f).SetEase(Ease::OutCubic);
    TrySetPreloadedQuestionImg();
    SetQuestionCardAnswerColor();
    SetNewsResultPanelInfo();
    PlaceY(NewsResultExplanationPanel, kPanelOutY);
    Place(NewsResultTopPointer, Vector2{kPointerStartX, kPointerOutY});
    Show(NewsResultPanelGroup, true);
    if (NewsResultTopPointer != nullptr)
        Tween::MoveAnchoredY(*NewsResultTopPointer, kPointerInY, 0.35f).SetEase(Ease::OutCubic);
    if (NewsResultExplanationPanel != nullptr)
        Tween::MoveAnchoredY(*NewsResultExplanationPanel, kPanelInY, 0.35f).SetDelay(0.2f).SetEase(Ease::OutCubic);
    if (Sound() != nullptr) Sound()->PlayCardTurnSFX(0.2f);
    auto done = [this] {
        GlobalVars::OnAnimLock = false;
        if (SwipeZoneImg != nullptr) SwipeZoneImg->raycastTarget = true;
        OnGame = true;
        OnNewsResults = true;
    };
    if (QuestionCard == nullptr) {
        done();
        return;
    }
    SceneObject& card = QuestionCard->gameObject();
    Tween::Scale(card, kFlipMiddle, 0.35f).SetDelay(0.2f).SetEase(Ease::InCubic).SetOnComplete([this, &card, done] {
        QuestionCard->ShowCover(false, false);
        Tween::Scale(card, Vector3::One(), 0.25f).SetEase(Ease::OutCubic).SetOnComplete(done);
    });
}

// ---------------------------------------------------------------- moving

void GameLoopManager::OnNewsResultNextBtnPressed(bool isNext) {
    if (GlobalVars::OnAnimLock || !OnNewsResults || OnPause) return;
    GlobalVars::OnAnimLock = true;
    sIndex = isNext ? (sIndex + 1) % kNewsCards : (sIndex - 1 < 0 ? kNewsCards - 1 : sIndex - 1);
    SetTransitionCardReady();
    if (Sound() != nullptr) {
        if (isNext)
            Sound()->PlayCardRightSFX(0.0f);
        else
            Sound()->PlayCardLeftSFX(0.0f);
        Sound()->PlayCardDragSFX(0.0f);
    }
    auto turn = [this] {
        FillQuestionInfo(true);
        TrySetPreloadedQuestionImg();
        SetQuestionCardAnswerColor();
        SetTransitionCardBelow(true);
        if (TransitionCard != nullptr) {
            TransitionCard->transform().SetLocalPosition(Vector3::Zero());
            TransitionCard->transform().SetLocalEulerAngles(Vector3::Zero());
        }
        if (Sound() != nullptr) Sound()->PlayCardTurnSFX(0.0f);
        if (QuestionCard == nullptr) {
            SetNewsResultPanelInfo();
            GlobalVars::OnAnimLock = false;
            return;
        }
        SceneObject& card = QuestionCard->gameObject();
        Tween::ScaleX(card, 0.0f, 0.25f).SetEase(Ease::InCubic).SetOnComplete([this, &card] {
            SetNewsResultPanelInfo();
            if (BottomCurQuestionTxt != nullptr) BottomCurQuestionTxt->text = std::to_string(sIndex + 1);
            QuestionCard->ShowCover(false, false);
            Tween::ScaleX(card, 1.0f, 0.25f).SetEase(Ease::OutCubic).SetOnComplete([] { GlobalVars::OnAnimLock = false; });
        });
    };
    if (TransitionCard == nullptr) {
        turn();
        return;
    }
    const float side = isNext ? 1.0f : -1.0f;
    SceneObject& card = TransitionCard->gameObject();
    Tween::Rotate(card, Vector3{0.0f, 0.0f, -20.0f * side}, 0.22f);
    Tween::MoveLocal(card, Vector3{side * ScreenManager::CardOutXpos, 1.75f, 0.0f}, 0.22f).SetOnComplete(turn);
}

// ---------------------------------------------------------------- source and leaving

void GameLoopManager::OnNewsResultSourceBtnPressed() {
    if (GlobalVars::OnAnimLock || !OnNewsResults) return;
    if (Sound() != nullptr) Sound()->PlayContinueBtnSFX(0.0f);
    // The link comes with the downloaded deck: only a web page is handed to the link opener.
    if (!IsWebLink(curQuestion.Source)) {
        Log::Warning("Fuente de noticia rechazada: no es un enlace web");
        return;
    }
    GlobalVars::OpenURL(curQuestion.Source);
}

void GameLoopManager::OnNewsResultsBackBtnPressed() {
    const GameSection section = AndroidBackBtnManager::curGameSection;
    if (GlobalVars::OnAnimLock) return;
    if (section != GameSection::NewsResultsAnswers && section != GameSection::NewsSubmenuAnswers) return;
    GlobalVars::OnAnimLock = true;
    if (SwipeZoneImg != nullptr) SwipeZoneImg->raycastTarget = false;
    OnGame = false;
    OnNewsResults = false;
    if (Sound() != nullptr) Sound()->PlayBackBtnSFX(0.0f);
    auto hideParts = [this] {
        for (SceneObject* o : {PauseBtn, FillerBarParent, QuestionCounterGroup, NewsResultBackBtn, NewsResultPanelGroup})
            Show(o, false);
    };
    auto unloadCards = [this] {
        if (questionImageLoader != nullptr) questionImageLoader->UnloadAllQuestionImgs();
        for (SimpleCardHandler* card : {QuestionCard, TransitionCard})
            if (card != nullptr) card->gameObject().SetActive(false);
    };
    auto hideBrowser = [hideParts, unloadCards] {
        hideParts();
        unloadCards();
    };
    if (section == GameSection::NewsResultsAnswers) {
        CanvasGroup* cover = GameOverFadeTopping;
        auto behindCover = [this, hideBrowser, cover] {
            AndroidBackBtnManager::curGameSection = GameSection::OnResults;
            if (HomeManager* hub = HomeManager::Instance) {
                if (hub->greatGameShareableHandler != nullptr && hub->greatGameShareableHandler->Panel != nullptr)
                    hub->greatGameShareableHandler->Panel->SetActive(true);
                Show(hub->HomeCanvasGroup, true);
                Show(hub->ThemeCardsHolder, true);
                if (hub->StaticGameBg != nullptr) hub->StaticGameBg->gameObject().SetActive(false);
            }
            hideBrowser();
            UiTransitionOut();
            if (cover == nullptr) {
                GlobalVars::OnAnimLock = false;
                return;
            }
            Tween::Alpha(*cover, 0.0f, 0.35f).SetDelay(0.1f).SetEase(Ease::OutQuad).SetOnComplete([cover] {
                cover->gameObject().SetActive(false);
                GlobalVars::OnAnimLock = false;
            });
        };
        if (cover == nullptr) {
            behindCover();
            return;
        }
        cover->gameObject().SetActive(true);
        Tween::Alpha(*cover, 1.0f, 0.35f).SetEase(Ease::InQuad).SetOnComplete(behindCover);
        return;
    }
    for (auto [object, y] : {std::pair{PauseBtn, kPauseOutY}, std::pair{FillerBarParent, kBarsOutY},
                             std::pair{QuestionCounterGroup, kCounterOutY}, std::pair{NewsResultTopPointer, kPointerOutY}})
        if (object != nullptr) Tween::MoveAnchoredY(*object, y, 0.35f).SetEase(Ease::InCubic);
    // The browser's own parts go at once; the pictures and both cards once the sub-menu is back.
    auto backToSubMenu = [hideParts, unloadCards] {
        hideParts();
        SubMenuCardHandler* subMenu = HomeManager::Instance ? HomeManager::Instance->subMenuHandler : nullptr;
        if (subMenu != nullptr) return subMenu->OnBackFromNewsSubmenuResults(unloadCards);
        unloadCards();
        AndroidBackBtnManager::curGameSection = GameSection::SubMenu;
        GlobalVars::OnAnimLock = false;
    };
    if (NewsResultExplanationPanel == nullptr) return backToSubMenu();
    Tween::MoveAnchoredY(*NewsResultExplanationPanel, kPanelOutY, 0.35f).SetDelay(0.2f).SetOnComplete(backToSubMenu);
}

void GameLoopManager::EndNewsResultsFromPause() {
    // Quitting the browser from its pause menu leaves it as its back button does: no game is
    // being played, so no energy is charged and no abandon is reported.
    scene().time().SetTimeScale(1.0f);
    OnPause = false;
    if (Sound() != nullptr) Sound()->SetVolumeForPause(false);
    if (PauseBgCanvas != nullptr) PauseBgCanvas->gameObject().SetActive(false);
    if (PauseGroup != nullptr) {
        PauseGroup->transform().SetLocalPosition(Vector3{-22.0f, 3.4f, 0.0f});
        PauseGroup->transform().SetLocalEulerAngles(Vector3{0.0f, 0.0f, 20.0f});
        PauseGroup->SetActive(false);
    }
    AndroidBackBtnManager::curGameSection = newsResultsSection_;
    OnNewsResultsBackBtnPressed();
}

}  // namespace veredicto
