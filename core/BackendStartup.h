#pragma once
// The game's back-end: the service named by the "backend_host" setting, or, when none is set,
// the same service run in-process on a free loopback port with its database in the data folder.

#include <filesystem>
#include <memory>
#include <string>

#include "engagement/AzureFunctionsHandler.h"
#include "platform/backend/BackendClient.h"
#include "server/Service.h"

namespace veredicto {

class Settings;

class BackendStartup {
  public:
    // Starts the embedded service when needed, then the client. On failure the client still
    // exists (its calls report the connection failure) and error says why.
    BackendStartup(const Settings& settings, const std::filesystem::path& dataFolder,
                   const std::filesystem::path& resourcesFolder, std::string* error = nullptr);
    ~BackendStartup();
    BackendStartup(const BackendStartup&) = delete;
    BackendStartup& operator=(const BackendStartup&) = delete;

    BackendClient& client() { return *client_; }
    bool embedded() const { return embedded_ != nullptr; }
    const std::string& address() const { return address_; }
    // The embedded service's news endpoint (its address and codes); empty when none runs.
    const AzureFunctionsHandler::Endpoint& newsEndpoint() const { return news_; }

  private:
    std::unique_ptr<server::Service> embedded_;
    std::unique_ptr<BackendClient> client_;
    std::string address_;
    AzureFunctionsHandler::Endpoint news_;
};

}  // namespace veredicto
