#pragma once
// The state one running service shares between its request threads: settings, storage,
// title data, sign-in limits, the password hasher and scripts.

#include "server/PasswordHasher.h"
#include "server/RateLimiter.h"
#include "server/ReaderPool.h"
#include "server/ScriptRegistry.h"
#include "server/Secrets.h"
#include "server/ServiceConfig.h"
#include "server/SessionCache.h"
#include "server/TitleStore.h"
#include "server/WriteQueue.h"

#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace veredicto::server {

class ServiceCore {
  public:
    explicit ServiceCore(ServiceConfig settings)
        : config(std::move(settings)),
          writes(config.databasePath, {config.checkpointPages, config.journalSizeLimitBytes}),
          readers(config.databasePath),
          hasher(config.passwordHashThreads),
          deviceLimiter(config.signInPerDevicePerMinute, 60),
          addressLimiter(config.signInPerAddressPerMinute, 60),
          fileLinkKey(Secrets::RandomHex(32)) {}

    // A core ready to serve: the schema migrated, the settings' title data applied, the writer
    // started and the scripts registered. What Service runs on, and what a test or a fuzz target
    // can call operations on without any transport (see ClientApi::RunToCompletion).
    static std::unique_ptr<ServiceCore> Open(ServiceConfig config);

    // Where coroutines carry on after the writer or the hasher answered them.
    void SetResumer(const Resumer& resumer) {
        writes.SetResumer(resumer);
        hasher.SetResumer(resumer);
    }

    int64_t Now() const { return config.Now(); }

    ServiceConfig config;
    WriteQueue writes;
    ReaderPool readers;
    PasswordHasher hasher;
    TitleStore titles;
    RateLimiter deviceLimiter;
    RateLimiter addressLimiter;
    ScriptRegistry scripts;
    SessionCache sessions;

    // Signs the file download addresses this service gives out; new at every start, so an
    // address outlives neither its time nor the service.
    const std::string fileLinkKey;

    // Tournaments already rolled over (board and end), so requests skip the database check.
    std::mutex rolledMutex;
    std::set<std::string> rolled;
};

}  // namespace veredicto::server
