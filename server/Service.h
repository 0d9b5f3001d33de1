#pragma once
// Our back-end service: accounts, title data, statistics and leaderboards, cups, server
// scripts, push messages and the news endpoints, over HTTP and JSON with one SQLite file.
// The same class runs as the veredicto-server program, inside the game (the embedded default)
// and inside tests, each time on the address and port of its settings (port 0: any free one).
//
// Connections are served asynchronously by a few I/O threads, each running an event loop of its
// own with its share of the connections; every bound (request read time, body, headers,
// parallel connections) comes from the settings. A handler that waits for a durable commit
// holds no thread: its reply goes out when the write queue answers.

#include "server/ServiceConfig.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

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
    // Stops accepting, waits for the requests being answered, then closes everything. Safe to
    // call twice.
    void Stop();

    bool IsRunning() const;
    int Port() const { return port_; }

    // The running core, for tests that look inside (limits, hasher, write queue).
    ServiceCore& Core() { return *core_; }

  private:
    struct Transport;
    void ScheduleLoop();

    std::unique_ptr<ServiceCore> core_;
    std::unique_ptr<Transport> transport_;
    std::thread scheduler_;
    std::mutex scheduleMutex_;
    std::condition_variable scheduleWake_;
    bool stopping_ = false;
    int port_ = 0;
};

}  // namespace veredicto::server
