#pragma once
// Our back-end service: accounts, title data, statistics and leaderboards, cups, server
// scripts, push messages and the news endpoints, over HTTP and JSON with one SQLite file.
// The same class runs as the veredicto-server program, inside the game (the embedded default)
// and inside tests, each time on the address and port of its settings (port 0: any free one).

#include "server/ServiceConfig.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace httplib {
class Server;
}

namespace veredicto::server {

class ServiceCore;

class Service {
  public:
    Service();
    ~Service();
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    // Opens (or creates) the database, applies the settings' title data and starts serving.
    // Returns the bound port once requests are accepted; throws when it cannot start.
    int Start(ServiceConfig config);
    // Waits for the requests being served, then closes everything. Safe to call twice.
    void Stop();

    bool IsRunning() const;
    int Port() const { return port_; }

  private:
    void Route();
    void ScheduleLoop();

    std::unique_ptr<ServiceCore> core_;
    std::unique_ptr<httplib::Server> http_;
    std::thread listener_;
    std::thread scheduler_;
    std::mutex scheduleMutex_;
    std::condition_variable scheduleWake_;
    bool stopping_ = false;
    int port_ = 0;
};

}  // namespace veredicto::server
