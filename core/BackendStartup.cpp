/*
 * The constructor settles the address first and builds the client last, so a failed embedded start
 * still leaves a client, with an empty address and the reason in error.
 */
#include "core/BackendStartup.h"

#include <exception>

#include "platform/services/Log.h"
#include "platform/services/Settings.h"
#include "server/ServiceConfig.h"

namespace veredicto {

BackendStartup::BackendStartup(const Settings& settings, const std::filesystem::path& dataFolder,
                               const std::filesystem::path& resourcesFolder, std::string* error) {
    BackendClient::Options options = BackendClient::Options::FromSettings(settings);
    if (options.baseAddress.empty()) {
        // A single player needs nothing else: the service runs beside the game.
        try {
            server::ServiceConfig config =
                server::ServiceConfig::Embedded(dataFolder.string(), (resourcesFolder / "news").string());
            auto service = std::make_unique<server::Service>();
            // Copied out before config is moved into Start, since the moved-from config can no
            // longer be relied on for them.
            Secret deckCode(config.newsDeckCode), imageCode(config.newsImageCode);
            const int port = service->Start(std::move(config));
            // Only a positive port counts as started. The address, news endpoint and embedded_ are
            // set together here, so embedded() is true only when the endpoint is filled.
            if (port > 0) {
                options.baseAddress = "http://127.0.0.1:" + std::to_string(port);
                news_.host = options.baseAddress;
                news_.deckCode = std::move(deckCode);
                news_.imageCode = std::move(imageCode);
                embedded_ = std::move(service);
            } else if (error) {
                *error = "the embedded back-end service did not start";
            }
        } catch (const std::exception& e) {
            if (error) *error = std::string("the embedded back-end service did not start: ") + e.what();
        }
    }
    // Must precede the move of options into the client below.
    address_ = options.baseAddress;
    // An earlier start failure is the more useful reason and is kept. The caller's string should
    // be empty on entry, or a refused address goes unreported.
    if (const std::string refused = BackendClient::RefusedAddress(address_); !refused.empty() && error &&
                                                                             error->empty())
        *error = refused;
    client_ = std::make_unique<BackendClient>(std::move(options));
}

BackendStartup::~BackendStartup() {
    // The client's calls in flight are cut before the service they talk to stops.
    client_.reset();
    if (embedded_) embedded_->Stop();
}

}  // namespace veredicto
