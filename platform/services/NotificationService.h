#pragma once
// Local notifications on the desktop. Pending notices live in the data folder's
// notifications.json (one per id: scheduling an id again replaces it). While the game runs a
// worker thread delivers each notice when it falls due, also while the window is minimised:
// through libnotify on the session bus, or, without a bus (CI) or a notification server, by
// recording it: one log line, and the notice moved to notifications-delivered.json. Notices that
// fell due while the game was closed are dropped when it starts, as a phone drops a reminder it
// could not show. The desktop grants permission at once.
//
// The public operations are for the main thread; the worker shares the pending list under the
// one lock of this class.

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace veredicto {

struct LocalNotice {
    int32_t id = 0;
    int64_t fireAt = 0;  // Unix seconds
    std::string title;
    std::string body;
    int32_t badge = 1;
    std::string smallIcon;
    std::string largeIcon;
    std::string channel;
};

class NotificationService {
  public:
    static constexpr const char* kPendingFile = "notifications.json";
    static constexpr const char* kDeliveredFile = "notifications-delivered.json";

    enum class Delivery { Record, SessionBus };
    enum class Permission { NotAsked, Pending, Granted, Denied };

    // `now` gives Unix seconds (the device clock); `delivery` SessionBus falls back to recording
    // when the bus or the server does not answer.
    NotificationService(std::filesystem::path dataFolder, std::function<int64_t()> now, Delivery delivery);
    ~NotificationService();
    NotificationService(const NotificationService&) = delete;
    NotificationService& operator=(const NotificationService&) = delete;

    // SessionBus when DBUS_SESSION_BUS_ADDRESS is set, else Record.
    static Delivery DeliveryFor(const std::optional<std::string>& sessionBusAddress);

    // Loads the pending file (dropping what fell due while closed) and sets up the channel.
    bool Initialize(const std::string& channelId, const std::string& channelName, const std::string& description);
    bool initialized() const { return initialized_; }
    void RequestPermission();
    Permission permission() const { return permission_; }

    void Schedule(const LocalNotice& notice);
    void Cancel(int32_t id);
    void CancelAll();
    // Closes the notices on show in the tray.
    void DismissShown();
    std::vector<LocalNotice> Pending() const;

    // Starts the delivering thread (the game does; tests call DeliverDue themselves).
    void StartWorker();
    // Delivers every pending notice due by now; returns how many.
    int DeliverDue();
    Delivery delivery() const { return delivery_; }

  private:
    void SaveLocked() const;
    void Deliver(const LocalNotice& notice);
    void Record(const LocalNotice& notice, const std::string& why);
    void Run();

    std::filesystem::path folder_;
    std::function<int64_t()> now_;
    Delivery delivery_;
    bool initialized_ = false;
    Permission permission_ = Permission::NotAsked;
    std::string channel_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<LocalNotice> pending_;
    std::vector<uint32_t> shown_;  // libnotify ids on show, for dismissing
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace veredicto
