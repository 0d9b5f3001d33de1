#pragma once
// Operations for whoever runs the service ("/Admin/{name}"), each allowed only with the admin
// key of the settings in the header "X-SecretKey". With no key configured they are all refused.

#include "server/Envelope.h"
#include "server/ServiceCore.h"
#include "server/Task.h"

#include <nlohmann/json.hpp>

#include <string>

namespace veredicto::server {

class AdminApi {
  public:
    using Json = nlohmann::ordered_json;

    static bool KeyAccepted(const ServiceConfig& config, const std::string& given);
    // Throws ApiError for an unknown operation or a refused request.
    static Task<Json> Run(ServiceCore& core, const std::string& name, const Json& body);

    // One request from its raw parts to its reply, the key check and every refusal included.
    static Task<Reply> Handle(ServiceCore& core, std::string name, std::string body, std::string key);

    // Applies title data (an empty optional removes the key) and then rolls over what ended.
    static Task<void> SetTitleData(ServiceCore& core,
                                   std::map<std::string, std::optional<std::string>> values);
};

}  // namespace veredicto::server
