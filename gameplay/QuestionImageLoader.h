#pragma once
// The pictures of statements: loaded a few cards ahead, kept by (theme, key) and handed to the
// card views as runtime sprite names. A statement has a picture exactly when its file loaded.
//
// Files are read when asked for (packed decks from the streaming assets, news cards from the
// data folder) and decoded on the loader's own worker thread under the outside-picture size cap;
// the decoded picture comes back through the main-thread queue. A load that arrives after its
// key was unloaded, or after the whole cache was emptied, is dropped.

#include <compare>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/DeckTheme.h"
#include "core/Question.h"
#include "platform/engine/Component.h"
#include "platform/services/Picture.h"

namespace veredicto {

class MainThreadQueue;

class QuestionImageLoader : public Component {
  public:
    static constexpr const char* QuestionImgsAddressRoot = "QuestionImages";
    // Card pictures are drawn at this many pixels per world unit.
    static constexpr float kPixelsPerUnit = 61.0f;

    struct Key {
        DeckTheme theme = DeckTheme::None;
        int32_t id = 0;
        auto operator<=>(const Key&) const = default;
    };

    QuestionImageLoader();
    // A copy (a template instantiated) starts with its own empty cache and worker.
    QuestionImageLoader(const QuestionImageLoader& other);
    ~QuestionImageLoader() override;

    // Runtime sprite names of the loaded pictures, per (theme, key as asked for).
    std::map<Key, std::string> CachedImgs;

    void Init();
    void OnDestroy() override;

    void TryLoadNewQuestionImage(const Question& q) { TryLoadNewQuestionImage(q.Theme, q.ID); }
    void TryLoadNewQuestionImage(DeckTheme theme, int32_t ID);
    bool QuestionHasImage(const Question& q) const { return QuestionHasImage(q.Theme, q.ID); }
    bool QuestionHasImage(DeckTheme theme, int32_t ID) const;
    // The picture's sprite name, or empty when there is none.
    std::string TryGetQuestionImage(const Question& q) const { return TryGetQuestionImage(q.Theme, q.ID); }
    std::string TryGetQuestionImage(DeckTheme theme, int32_t ID) const;
    void UnloadQuestionImage(const Question& q) { UnloadQuestionImage(q.Theme, q.ID); }
    void UnloadQuestionImage(DeckTheme theme, int32_t ID);
    void UnloadAllQuestionImgs();

    // News: <data>/News/News_<ID>.png. Packed decks: QuestionImages/<Theme>/<Theme>_<even key>.png
    // under the streaming assets (a false twin shares its true statement's file).
    std::string GetAddressFromKeys(DeckTheme theme, int32_t ID);
    // The runtime sprite name a picture is shown under.
    static std::string SpriteNameFor(DeckTheme theme, int32_t ID);

    // Loads asked for and not yet arrived (or dropped).
    size_t LoadsInFlight() const { return inFlight_.size(); }
    // Where finished decodes are posted; the process's main queue unless a test sets another.
    void SetQueue(MainThreadQueue& queue) { queue_ = &queue; }

  private:
    struct Job {
        Key key;
        uint64_t generation = 0;     // the load's ticket
        std::vector<uint8_t> bytes;  // packed decks: the file, read on the main thread
        std::string file;            // news: the file, read on the worker
    };
    // The worker and its queue; shared with the thread so a finished decode never touches a
    // loader that has gone.
    struct Worker {
        std::mutex mutex;
        std::condition_variable wake;
        std::vector<Job> jobs;
        bool stop = false;
        std::thread thread;
    };
    struct Alive {
        QuestionImageLoader* self;
    };

    void StartWorker();
    void StopWorker();
    static void RunWorker(std::shared_ptr<Worker> worker, std::weak_ptr<Alive> alive, MainThreadQueue* queue);
    void OnDecoded(const Key& key, uint64_t generation, std::shared_ptr<const Picture> picture,
                   const std::string& error);

    std::string AddressBuilder;
    std::shared_ptr<Worker> worker_;
    std::shared_ptr<Alive> alive_;
    MainThreadQueue* queue_ = nullptr;
    std::map<Key, uint64_t> inFlight_;  // key -> ticket of its pending load
    uint64_t nextTicket_ = 1;
};

}  // namespace veredicto
