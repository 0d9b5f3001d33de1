/*
 * Obtains the day's news questions, keeps them on disk and copies them into HomeManager's question
 * bank. A stored deck is read at start; ReloadCurDayNews then sends the day, language and held
 * version, and the answer returns through DeckObtenido or OnError. Both settle curDeckState before
 * telling NewsDeckHandler, which shows the outcome. CurLoadedNews is the state they all share, and
 * a deck below kMinQuestions never reaches the bank.
 */
#include "engagement/NewsDeckManager.h"

#include <string>

#include "core/DailyDeckDay.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "core/TimeStepManager.h"
#include "engagement/AzureDeck.h"
#include "engagement/AzureFunctionsHandler.h"
#include "engagement/AzureResponse.h"
#include "engagement/NewsDeckHandler.h"
#include "platform/engine/ClaimInstance.h"
#include "platform/services/Json.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"

namespace veredicto {

NewsDeckManager::NewsDeck NewsDeckManager::NewsDeck::Today() {
    NewsDeck deck;
    deck.date = DailyDeckDay(TimeStepManager::LocalToday());
    return deck;
}

// Defined here because the header only forward-declares AzureFunctionsHandler, and destroying a
// unique_ptr needs the complete type.
NewsDeckManager::NewsDeckManager() = default;
NewsDeckManager::~NewsDeckManager() = default;

void NewsDeckManager::Awake() {
    // The switch is tested first, so a disabled deck never claims Instance and callers that check
    // it for null skip the news altogether.
    if (!GlobalVars::NewsEnabled || !ClaimInstance(Instance, this)) {
        RemoveSelf();
        return;
    }
    if (newsDeckHandler) newsDeckHandler->Init();
    azureFunctionsHandler = std::make_unique<AzureFunctionsHandler>(this, this);
}

void NewsDeckManager::Start() {
    TryLoadLastNewsFromDisk();
}

bool NewsDeckManager::IsToday(const DailyDeckDay& day) {
    return day.Equals(TimeStepManager::LocalToday());
}

bool NewsDeckManager::NewsDeckIsLoaded() const {
    // Tells only that a deck dated today is held. An empty one made by Today() also counts, so
    // this does not promise any questions.
    return CurLoadedNews && IsToday(CurLoadedNews->date);
}

void NewsDeckManager::TryLoadLastNewsFromDisk() {
    KeyValueStore* store = Services::TryGet<KeyValueStore>();
    if (!store) return;
    const std::string text = store->GetString(kNewsDataKey, "");
    if (text.empty()) return;
    // Parsing goes into a local deck, so a failed read cannot leave CurLoadedNews half filled. The
    // date is not checked here: yesterday's deck is loaded too, and ReloadCurDayNews replaces it.
    NewsDeck deck;
    Json::Error error;
    if (!Json::Read(text, deck, &error)) {
        Log::Warning("NewsData unreadable: " + error.Text());
        CurLoadedNews.reset();
        return;
    }
    CurLoadedNews = std::move(deck);
    TrySetNewsQuestionsOnMainDict();
}

void NewsDeckManager::SaveLoadedNewsToDisk(bool skipSetOnMainDict) {
    if (!CurLoadedNews) return;
    // A missing store skips only the write; the question bank below is still filled.
    if (KeyValueStore* store = Services::TryGet<KeyValueStore>()) {
        store->SetString(kNewsDataKey, Json::Write(*CurLoadedNews));
        store->Flush();
    }
    if (!skipSetOnMainDict) TrySetNewsQuestionsOnMainDict();
}

void NewsDeckManager::TrySetNewsQuestionsOnMainDict() {
    if (!CurLoadedNews || CurLoadedNews->questions.size() < kMinQuestions || HomeManager::Instance == nullptr)
        return;
    QuestionList& list = HomeManager::Instance->Questions[DeckTheme::News];
    // Clearing first removes leftovers: after a deck of 12, one of 10 would otherwise leave the
    // old questions under keys 10 and 11.
    list.clear();
    int32_t key = 0;
    for (const Question& q : CurLoadedNews->questions) list[key++] = q;
}

void NewsDeckManager::SetAnswersForNewsDeck(const std::vector<bool>* answers) {
    if (answers == nullptr || answers->size() < kMinQuestions || !CurLoadedNews) return;
    CurLoadedNews->answers = *answers;
    // The questions have not changed, so the deck is saved without rebuilding the bank.
    SaveLoadedNewsToDisk(true);
}

void NewsDeckManager::OnLanguageChanged() {
    // The date and questions stay, so the deck still counts as today's and ReloadCurDayNews keeps
    // it, but sends version -1.
    if (CurLoadedNews) CurLoadedNews->version = -1;
}

void NewsDeckManager::ReloadCurDayNews() {
    // Within this class only DeckObtenido and OnError move the state on from LoadingDeck, so each
    // request has to end in one of them or later calls all stop here.
    if (curDeckState == DeckState::LoadingDeck) return;
    // Guarantees a value for the version read below. Yesterday's deck at version 3 gives way to an
    // empty one at -1, while today's at version 3 is kept and sends 3.
    if (!NewsDeckIsLoaded()) CurLoadedNews = NewsDeck::Today();
    curDeckState = DeckState::LoadingDeck;
    StartRoutine(azureFunctionsHandler->LoadNewsDeck(DailyDeckDay(TimeStepManager::LocalToday()).GetNewsStyleStr(),
                                                     LangDataManager::GetLowercaseLang(), CurLoadedNews->version));
}

void NewsDeckManager::DeckObtenido(const AzureDeck& deck) {
    // Starts from an empty deck, so answers stored with an earlier one, even from the same day,
    // are dropped.
    CurLoadedNews = NewsDeck::Today();
    CurLoadedNews->version = deck.version;
    int32_t id = 0;
    for (const AzureDeck::Tarjeta& card : deck.listadoTarjetas)
        CurLoadedNews->questions.emplace_back(card.pregunta, card.resultado, 1, DeckTheme::News, id++, card.nota,
                                              card.fuente);
    // Nine cards are reported as not yet available and are neither saved nor put in the bank; ten
    // pass.
    if (CurLoadedNews->questions.size() < kMinQuestions) {
        curDeckState = DeckState::DeckNotYetAvailable;
        if (newsDeckHandler) newsDeckHandler->OnNewsDownloadError(DeckState::DeckNotYetAvailable, false);
        return;
    }
    // The bank is filled before the handler is told, since its success path leads into the game.
    SaveLoadedNewsToDisk(false);
    curDeckState = DeckState::DeckLoaded;
    if (newsDeckHandler) newsDeckHandler->OnNewsDownloadFinished();
}

void NewsDeckManager::OnError(const AzureResponse& azureResponse) {
    // A title saying the held version is current counts as success, provided that deck has enough
    // questions to play. Nothing is saved because nothing changed. With fewer questions it goes on
    // to the failure below.
    if (azureResponse.title.find("version actual") != std::string::npos && CurLoadedNews &&
        CurLoadedNews->questions.size() >= kMinQuestions) {
        curDeckState = DeckState::DeckLoaded;
        if (newsDeckHandler) newsDeckHandler->OnNewsDownloadFinished();
        return;
    }
    curDeckState = DeckState::DeckFailedToLoad;
    // These case-sensitive text matches separate a deck that is not published yet from a real
    // failure, which decides the popup the player gets.
    if (azureResponse.title.find("No existe") != std::string::npos ||
        azureResponse.detail.find("draft") != std::string::npos)
        curDeckState = DeckState::DeckNotYetAvailable;
    Log::Info("news deck not loaded: status " + std::to_string(azureResponse.status) + " " + azureResponse.title);
    if (newsDeckHandler) newsDeckHandler->OnNewsDownloadError(curDeckState, false);
}

void NewsDeckManager::GenetareDebugDeck() {
    AzureDeck deck;
    deck.version = 1;
    // Ten cards just meet kMinQuestions, so the debug deck takes the whole success path, including
    // the save to disk.
    for (int i = 0; i < 10; ++i) {
        AzureDeck::Tarjeta card;
        card.pregunta = "Noticia de prueba " + std::to_string(i + 1);
        card.resultado = true;
        card.nota = "Explicación de prueba " + std::to_string(i + 1);
        card.fuente = "veredicto.example";
        deck.listadoTarjetas.push_back(card);
    }
    UsingDebugDeck = true;
    DeckObtenido(deck);
}

}  // namespace veredicto
