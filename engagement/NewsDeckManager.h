#pragma once
// The daily news deck: when to download it, its questions in the banks under News (1060), the
// deck and the player's answers kept under "NewsData", and the news panels driven by the
// outcome. Absent while the news deck is switched off.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/DailyDeckDay.h"
#include "core/Question.h"
#include "engagement/AzureFunctionsDelegate.h"
#include "platform/engine/Component.h"

namespace veredicto {

class AzureFunctionsHandler;
class NewsDeckHandler;

enum class DeckState : int32_t {
    None = 0,
    LoadingDeck = 1,
    DeckLoaded = 2,
    DeckFailedToLoad = 3,
    DeckNotYetAvailable = 4,
};

class NewsDeckManager : public Component, public AzureFunctionsDelegate {
  public:
    static constexpr const char* kNewsDataKey = "NewsData";
    static constexpr size_t kMinQuestions = 10;

    struct NewsDeck {
        int32_t version = -1;  // -1: not received yet
        DailyDeckDay date;     // the local day it was made for
        std::vector<Question> questions;
        std::vector<bool> answers;  // empty until the game is played

        // A new deck dated today.
        static NewsDeck Today();

        template <class Self, class Field>
        static void JsonFields(Self& self, Field& field) {
            field("version", self.version);
            field("date", self.date);
            field("questions", self.questions);
            field("answers", self.answers);
        }
    };

    static inline NewsDeckManager* Instance = nullptr;

    std::optional<NewsDeck> CurLoadedNews;
    NewsDeckHandler* newsDeckHandler = nullptr;
    DeckState curDeckState = DeckState::None;
    std::unique_ptr<AzureFunctionsHandler> azureFunctionsHandler;
    bool GenDebugDeckForEditor = false;
    bool UsingDebugDeck = false;

    NewsDeckManager();
    ~NewsDeckManager() override;

    void Awake() override;
    void Start() override;

    void ReloadCurDayNews();
    bool NewsDeckIsLoaded() const;
    void TryLoadLastNewsFromDisk();
    void SaveLoadedNewsToDisk(bool skipSetOnMainDict);
    void TrySetNewsQuestionsOnMainDict();
    void SetAnswersForNewsDeck(const std::vector<bool>* answers);

    void DeckObtenido(const AzureDeck& deck) override;
    void OnError(const AzureResponse& azureResponse) override;

    // The developer deck: ten placeholder cards of version 1.
    void GenetareDebugDeck();

    // The deck's language: a change of language forgets the held version, so the next request
    // asks for that language's deck instead of being told the other one is current.
    void OnLanguageChanged();

  private:
    static bool IsToday(const DailyDeckDay& day);
};

}  // namespace veredicto
