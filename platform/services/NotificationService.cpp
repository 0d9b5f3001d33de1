/*
 * Keeps the pending notices in memory, mirrors them to a JSON file whenever they change and
 * delivers them when they fall due. Initialize has to come before Schedule, because a save made
 * earlier would replace the stored list. The worker takes due notices out of the list under the
 * mutex, then shows them through libnotify or appends them to the delivered file with the mutex
 * released. Dismissals are only requested by the caller and carried out by the worker.
 */
#include "platform/services/NotificationService.h"

#include <libnotify/notify.h>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/services/Log.h"

namespace veredicto {

namespace {

namespace fs = std::filesystem;

// What the desktop's stand-in for the system UI did is for the player to see, so it is printed
// whether or not the game's own log is switched on.
void Report(const std::string& line) {
    std::fprintf(stderr, "veredicto: %s\n", line.c_str());
}

using nlohmann::ordered_json;

constexpr const char* kAppName = "Veredicto";

// These keys must stay in step with the ones FromJson reads; files already written depend on them.
ordered_json ToJson(const LocalNotice& n) {
    return ordered_json{{"id", n.id},           {"fireAt", n.fireAt},       {"title", n.title},
                        {"body", n.body},       {"badge", n.badge},         {"smallIcon", n.smallIcon},
                        {"largeIcon", n.largeIcon}, {"channel", n.channel}};
}

// Leaves out untouched when the key is absent or has the wrong type, so the caller's default
// stands. A number such as 1.5 is not accepted for an integer.
template <class T>
bool Read(const ordered_json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    if constexpr (std::is_same_v<T, std::string>) {
        if (!it->is_string()) return false;
    } else {
        if (!it->is_number_integer()) return false;
    }
    out = it->template get<T>();
    return true;
}

std::optional<LocalNotice> FromJson(const ordered_json& j) {
    if (!j.is_object()) return std::nullopt;
    LocalNotice n;
    // Read at 64 bits so that an id out of range is refused and not cut down: 4294967297 would
    // otherwise turn into 1 and clash with another notice.
    int64_t id = 0;
    if (!Read(j, "id", id) || id < INT32_MIN || id > INT32_MAX || !Read(j, "fireAt", n.fireAt)) return std::nullopt;
    n.id = static_cast<int32_t>(id);
    Read(j, "title", n.title);
    Read(j, "body", n.body);
    // A missing, negative or oversized badge does not reject the notice; it keeps its default of
    // 1.
    int64_t badge = 1;
    if (Read(j, "badge", badge) && badge >= 0 && badge <= INT32_MAX) n.badge = static_cast<int32_t>(badge);
    Read(j, "smallIcon", n.smallIcon);
    Read(j, "largeIcon", n.largeIcon);
    Read(j, "channel", n.channel);
    return n;
}

ordered_json ReadArray(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return ordered_json::array();
    // With exceptions switched off, unparsable text gives a discarded value, which is not an array
    // and so ends as an empty list.
    ordered_json j = ordered_json::parse(in, nullptr, false);
    return j.is_array() ? j : ordered_json::array();
}

// Written whole to a side file and renamed, so a crash never leaves half a list.
void WriteArray(const fs::path& file, const ordered_json& j) {
    const fs::path tmp = file.string() + ".tmp";
    {
        // The scope closes the stream, writing out its buffer, before the rename below.
        std::ofstream out(tmp, std::ios::trunc);
        out << j.dump(2) << '\n';
        if (!out) {
            Log::Warning("Notificaciones: no se pudo escribir " + tmp.string());
            return;
        }
    }
    std::error_code ec;
    fs::rename(tmp, file, ec);
    if (ec) Log::Warning("Notificaciones: no se pudo escribir " + file.string() + ": " + ec.message());
}

// libnotify's objects of the notices on show; only the worker thread touches them.
std::vector<NotifyNotification*>& Shown() {
    static std::vector<NotifyNotification*> shown;
    return shown;
}

}  // namespace

NotificationService::NotificationService(fs::path dataFolder, std::function<int64_t()> now, Delivery delivery)
    : folder_(std::move(dataFolder)), now_(std::move(now)), delivery_(delivery) {}

NotificationService::~NotificationService() {
    {
        // Set under the mutex so that the worker cannot miss it between testing stop_ and going to
        // sleep. The join then keeps the members alive until the thread is done with them.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

NotificationService::Delivery NotificationService::DeliveryFor(const std::optional<std::string>& sessionBusAddress) {
    // An empty address counts as no bus at all.
    return sessionBusAddress && !sessionBusAddress->empty() ? Delivery::SessionBus : Delivery::Record;
}

bool NotificationService::Initialize(const std::string& channelId, const std::string& /*channelName*/,
                                     const std::string& /*description*/) {
    channel_ = channelId;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    const int64_t now = now_();
    std::lock_guard lock(mutex_);
    pending_.clear();
    int dropped = 0;
    for (const ordered_json& j : ReadArray(folder_ / kPendingFile)) {
        std::optional<LocalNotice> n = FromJson(j);
        if (!n) continue;
        if (n->fireAt <= now) {
            ++dropped;
            continue;
        }
        // If the file holds an id twice, the later entry wins but keeps the earlier one's place.
        auto same = std::find_if(pending_.begin(), pending_.end(), [&](const LocalNotice& p) { return p.id == n->id; });
        if (same != pending_.end())
            *same = *n;
        else
            pending_.push_back(*n);
    }
    if (dropped > 0) Log::Info("Notificaciones: " + std::to_string(dropped) + " vencidas con el juego cerrado, descartadas");
    // Saved at once, so entries that were dropped, malformed or duplicated leave the file too.
    SaveLocked();
    initialized_ = true;
    return true;
}

void NotificationService::RequestPermission() {
    // The desktop asks nobody: notices are the user's notification server's to show or mute.
    permission_ = Permission::Granted;
}

void NotificationService::Schedule(const LocalNotice& notice) {
    {
        std::lock_guard lock(mutex_);
        // Works on a copy so that an empty channel can be filled with the one given to Initialize.
        LocalNotice n = notice;
        if (n.channel.empty()) n.channel = channel_;
        auto same = std::find_if(pending_.begin(), pending_.end(), [&](const LocalNotice& p) { return p.id == n.id; });
        if (same != pending_.end())
            *same = n;
        else
            pending_.push_back(n);
        SaveLocked();
    }
    // Wakes the worker after the mutex is released, as the new notice may already be due.
    wake_.notify_all();
}

void NotificationService::Cancel(int32_t id) {
    std::lock_guard lock(mutex_);
    const auto before = pending_.size();
    std::erase_if(pending_, [id](const LocalNotice& p) { return p.id == id; });
    // The file is rewritten only if the id was really pending.
    if (pending_.size() != before) SaveLocked();
}

void NotificationService::CancelAll() {
    std::lock_guard lock(mutex_);
    pending_.clear();
    SaveLocked();
}

void NotificationService::DismissShown() {
    {
        std::lock_guard lock(mutex_);
        // The value pushed carries no meaning: the worker only asks whether the list is empty, so
        // several requests made before it looks become one.
        shown_.push_back(0);  // a request for the worker, which owns libnotify
    }
    wake_.notify_all();
}

std::vector<LocalNotice> NotificationService::Pending() const {
    std::lock_guard lock(mutex_);
    return pending_;
}

// The caller holds mutex_; locking it again here would not work, as std::mutex is not recursive.
void NotificationService::SaveLocked() const {
    ordered_json j = ordered_json::array();
    for (const LocalNotice& n : pending_) j.push_back(ToJson(n));
    WriteArray(folder_ / kPendingFile, j);
}

int NotificationService::DeliverDue() {
    std::vector<LocalNotice> due;
    {
        std::lock_guard lock(mutex_);
        // One clock reading serves both the copy and the erase. With two, a notice falling due in
        // between would be erased without being delivered.
        const int64_t now = now_();
        for (const LocalNotice& n : pending_)
            if (n.fireAt <= now) due.push_back(n);
        if (due.empty()) return 0;
        std::erase_if(pending_, [now](const LocalNotice& p) { return p.fireAt <= now; });
        // The list is saved before delivery, so a crash in between loses a notice rather than
        // showing it twice after a restart.
        SaveLocked();
    }
    // The pending list is in order of scheduling, not of time. The mutex is free from here on,
    // which Record needs because it locks it.
    std::sort(due.begin(), due.end(), [](const LocalNotice& a, const LocalNotice& b) { return a.fireAt < b.fireAt; });
    for (const LocalNotice& n : due) Deliver(n);
    return static_cast<int>(due.size());
}

void NotificationService::Deliver(const LocalNotice& notice) {
    if (delivery_ == Delivery::Record) {
        Record(notice, "sin bus de sesión");
        return;
    }
    // Initialised on first use. After a failure this notice is recorded, and the next one tries
    // again.
    if (!notify_is_initted() && !notify_init(kAppName)) {
        Record(notice, "sin servidor de notificaciones");
        return;
    }
    NotifyNotification* shown = notify_notification_new(notice.title.c_str(), notice.body.c_str(), nullptr);
    notify_notification_set_app_name(shown, kAppName);
    // The new variant carries a floating reference that the hint takes over, so it is not released
    // here.
    notify_notification_set_hint(shown, "desktop-entry", g_variant_new_string("veredicto"));
    GError* error = nullptr;
    if (!notify_notification_show(shown, &error)) {
        Record(notice, std::string("el servidor no la mostró: ") + (error != nullptr ? error->message : "?"));
        if (error != nullptr) g_error_free(error);
        g_object_unref(shown);
        return;
    }
    // The reference is kept so that the notice can be closed later; Run releases it.
    Shown().push_back(shown);
    Report("Notificación " + std::to_string(notice.id) + " mostrada: " + notice.title + " / " + notice.body);
}

// Must be called without the mutex, which it takes around reading, extending and rewriting the
// whole delivered file. A missing file reads as an empty list, so the first record creates it.
void NotificationService::Record(const LocalNotice& notice, const std::string& why) {
    Report("Notificación " + std::to_string(notice.id) + " registrada (" + why + "): " + notice.title + " / " +
              notice.body);
    std::lock_guard lock(mutex_);
    ordered_json delivered = ReadArray(folder_ / kDeliveredFile);
    ordered_json entry = ToJson(notice);
    entry["deliveredAt"] = now_();
    delivered.push_back(std::move(entry));
    WriteArray(folder_ / kDeliveredFile, delivered);
}

void NotificationService::StartWorker() {
    // A second call while the thread exists does nothing; two workers would share libnotify's
    // objects without a lock.
    if (worker_.joinable()) return;
    worker_ = std::thread([this] { Run(); });
}

void NotificationService::Run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        if (!shown_.empty()) {
            // Cleared before unlocking, so a request that arrives while notices are being closed
            // is kept for the next round.
            shown_.clear();
            lock.unlock();
            for (NotifyNotification* n : Shown()) {
                notify_notification_close(n, nullptr);
                g_object_unref(n);
            }
            Shown().clear();
            lock.lock();
            continue;
        }
        // With nothing pending, next stays at the maximum and the loop goes on to wait.
        int64_t next = INT64_MAX;
        for (const LocalNotice& n : pending_) next = std::min(next, n.fireAt);
        const int64_t now = now_();
        if (next <= now) {
            // DeliverDue takes the mutex itself. Starting the loop again afterwards tests stop_
            // and the dismissals before any sleep.
            lock.unlock();
            DeliverDue();
            lock.lock();
            continue;
        }
        // Woken by a new notice, a dismissal or the end; at most a second late for a due one,
        // which also follows the wall clock if it jumps.
        wake_.wait_for(lock, std::chrono::seconds(1));
    }
    lock.unlock();
    // Unlike a dismissal, the end asks for no closing: only the references are dropped, and that
    // before libnotify is shut down.
    for (NotifyNotification* n : Shown()) g_object_unref(n);
    Shown().clear();
    if (notify_is_initted()) notify_uninit();
}

}  // namespace veredicto
