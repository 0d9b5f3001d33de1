/*
 * Loads statement pictures in the background and registers them as runtime sprites. A request gets
 * a ticket in inFlight_ and becomes a job for the worker thread; the decoded picture is posted to
 * a queue, and OnDecoded stores it only if the ticket still matches. The worker shares just the
 * job list and stop flag, both under the mutex, and never touches the cache or inFlight_ itself.
 * StopWorker has to run before the loader goes away.
 */
#include "gameplay/QuestionImageLoader.h"

#include <filesystem>

#include "core/EnumNames.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/render/RuntimeSprites.h"
#include "platform/services/Folders.h"
#include "platform/services/Log.h"
#include "platform/services/Png.h"
#include "platform/services/Resources.h"
#include "platform/services/Services.h"

namespace veredicto {

QuestionImageLoader::QuestionImageLoader() : alive_(std::make_shared<Alive>(Alive{this})) {}

// The copy needs its own Alive, or results of its loads would be delivered to the original. Only
// the queue choice is carried over; pictures and pending loads are not.
QuestionImageLoader::QuestionImageLoader(const QuestionImageLoader& other)
    : Component(other), alive_(std::make_shared<Alive>(Alive{this})), queue_(other.queue_) {}

// Repeats the stop done in OnDestroy for loaders destroyed without it; a second call finds no
// worker and returns. Destroying a std::thread that is still joinable would end the process.
QuestionImageLoader::~QuestionImageLoader() {
    StopWorker();
}

void QuestionImageLoader::OnDestroy() {
    StopWorker();
    UnloadAllQuestionImgs();
}

void QuestionImageLoader::Init() {
    CachedImgs.clear();
    AddressBuilder.clear();
    // The buffer is reused for each path, so reserving once spares repeated growth.
    AddressBuilder.reserve(96);
}

std::string QuestionImageLoader::SpriteNameFor(DeckTheme theme, int32_t ID) {
    return "QuestionImg_" + EnumKeyText(theme) + "_" + std::to_string(ID);
}

std::string QuestionImageLoader::GetAddressFromKeys(DeckTheme theme, int32_t ID) {
    AddressBuilder.clear();
    if (theme == DeckTheme::News) {
        AddressBuilder += Folders::Main().Data().string();
        AddressBuilder += "/News/News_";
        AddressBuilder += std::to_string(ID);
        AddressBuilder += ".png";
        return AddressBuilder;
    }
    // Streaming assets are addressed from their own folder, so the path stays relative.
    const std::string name = EnumKeyText(theme);
    AddressBuilder += QuestionImgsAddressRoot;
    AddressBuilder += '/';
    AddressBuilder += name;
    AddressBuilder += '/';
    AddressBuilder += name;
    AddressBuilder += '_';
    // Odd keys use the file of the even key below: 6 and 7 both read <Theme>_6.png. The cache
    // still goes by the key asked for, so the two are loaded and unloaded separately.
    AddressBuilder += std::to_string(ID % 2 != 0 ? ID - 1 : ID);
    AddressBuilder += ".png";
    return AddressBuilder;
}

void QuestionImageLoader::TryLoadNewQuestionImage(DeckTheme theme, int32_t ID) {
    const Key key{theme, ID};
    // A key that is loaded or on its way is not requested twice. A missing file leaves no trace,
    // so the next request looks for it again.
    if (CachedImgs.contains(key) || inFlight_.contains(key)) return;

    // Each load has its own ticket: one that was unloaded and asked for again is told apart.
    Job job{key, nextTicket_++, {}, {}};
    const std::string address = GetAddressFromKeys(theme, ID);
    if (theme == DeckTheme::News) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(address, ec)) {
            Log::Info("No se encontró imagen para pregunta " + EnumKeyText(theme) + "_" + std::to_string(ID));
            return;
        }
        job.file = address;
    } else {
        Resources* resources = Services::TryGet<Resources>();
        std::shared_ptr<const Resources::Bytes> bytes =
            resources != nullptr ? resources->ReadStreamingAsset(address) : nullptr;
        if (!bytes) {
            Log::Info("No se encontró imagen para pregunta " + EnumKeyText(theme) + "_" + std::to_string(ID));
            return;
        }
        job.bytes = *bytes;
    }
    StartWorker();
    // Written before the job is moved into the list and before the worker can see it.
    inFlight_[key] = job.generation;
    {
        std::lock_guard lock(worker_->mutex);
        worker_->jobs.push_back(std::move(job));
    }
    worker_->wake.notify_one();
}

bool QuestionImageLoader::QuestionHasImage(DeckTheme theme, int32_t ID) const {
    return CachedImgs.contains(Key{theme, ID});
}

std::string QuestionImageLoader::TryGetQuestionImage(DeckTheme theme, int32_t ID) const {
    const auto it = CachedImgs.find(Key{theme, ID});
    return it == CachedImgs.end() ? std::string() : it->second;
}

void QuestionImageLoader::UnloadQuestionImage(DeckTheme theme, int32_t ID) {
    const Key key{theme, ID};
    // Asking again after this gives a new ticket. If the old load had 5 and the new one has 6, the
    // result carrying 5 no longer matches and is ignored.
    inFlight_.erase(key);  // a load still on its way is dropped when it arrives
    const auto it = CachedImgs.find(key);
    if (it == CachedImgs.end()) return;
    RuntimeSprites::Remove(it->second);
    CachedImgs.erase(it);
}

void QuestionImageLoader::UnloadAllQuestionImgs() {
    for (const auto& [key, sprite] : CachedImgs) RuntimeSprites::Remove(sprite);
    CachedImgs.clear();
    inFlight_.clear();
}

void QuestionImageLoader::OnDecoded(const Key& key, uint64_t generation,
                                    std::shared_ptr<const Picture> picture, const std::string& error) {
    const auto pending = inFlight_.find(key);
    if (pending == inFlight_.end() || pending->second != generation) return;  // unloaded meanwhile
    // Cleared on failure too, so that a picture that could not be decoded can be requested again.
    inFlight_.erase(pending);
    if (!picture) {
        Log::Info("Falló carga de img con error: " + error);
        return;
    }
    // Storing replaces whatever was there; the runtime table lets go of the old picture.
    const std::string sprite = SpriteNameFor(key.theme, key.id);
    RuntimeSprites::Set(sprite, std::move(picture));
    CachedImgs[key] = sprite;
}

// ---------------------------------------------------------------- worker

void QuestionImageLoader::StartWorker() {
    // The worker starts with the first real load. It keeps the queue chosen at that moment, so
    // SetQueue has to come earlier to have an effect.
    if (worker_) return;
    worker_ = std::make_shared<Worker>();
    worker_->thread = std::thread(RunWorker, worker_, std::weak_ptr<Alive>(alive_),
                                  queue_ != nullptr ? queue_ : &MainThreadQueue::Main());
}

void QuestionImageLoader::StopWorker() {
    // Results already posted find a null owner and are dropped. The pointer is not set again, so
    // this belongs at the end of the loader's life.
    if (alive_) alive_->self = nullptr;
    if (!worker_) return;
    {
        std::lock_guard lock(worker_->mutex);
        worker_->stop = true;
        // Waiting jobs are discarded, but a decode in progress runs to its end and the join waits
        // for it.
        worker_->jobs.clear();
    }
    worker_->wake.notify_one();
    if (worker_->thread.joinable()) worker_->thread.join();
    // The thread holds a reference to the Worker that contains it. Joining first ensures the
    // thread has let go, so the Worker is freed here and not from its own thread.
    worker_.reset();
}

void QuestionImageLoader::RunWorker(std::shared_ptr<Worker> worker, std::weak_ptr<Alive> alive,
                                    MainThreadQueue* queue) {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(worker->mutex);
            worker->wake.wait(lock, [&] { return worker->stop || !worker->jobs.empty(); });
            // Stop is tested before the job list, so no further job begins once it is set. The
            // mutex is released before decoding, which keeps requests from waiting on a slow
            // picture.
            if (worker->stop) return;
            job = std::move(worker->jobs.front());
            worker->jobs.erase(worker->jobs.begin());
        }
        std::string error;
        std::optional<Picture> decoded = job.file.empty()
                                             ? Png::Decode(job.bytes, Png::kOutsideLimits, &error)
                                             : Png::ReadFile(job.file, Png::kOutsideLimits, &error);
        std::shared_ptr<const Picture> picture;
        if (decoded && !decoded->Empty()) picture = std::make_shared<const Picture>(std::move(*decoded));
        // A decode can succeed and still give an empty picture; it is then reported as a failure
        // and needs its own text.
        if (!picture && error.empty()) error = "imagen vacía";
        queue->Post([alive, key = job.key, generation = job.generation, picture = std::move(picture),
                     error = std::move(error)]() mutable {
            // Locking keeps only the small Alive record in existence, not the loader, hence the
            // second test on self.
            const std::shared_ptr<Alive> owner = alive.lock();
            if (owner && owner->self != nullptr)
                owner->self->OnDecoded(key, generation, std::move(picture), error);
        });
    }
}

}  // namespace veredicto
