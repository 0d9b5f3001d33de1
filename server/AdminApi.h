#pragma once
// Operations for whoever runs the service ("/Admin/{name}"), each allowed only with the admin
// key of the settings in the header "X-SecretKey". With no key configured they are all refused.

#include "server/ServiceCore.h"

#include <nlohmann/json.hpp>

#include <string>

namespace veredicto::server {

class AdminApi {
  public:
    using Json = nlohmann::ordered_json;

    static bool KeyAccepted(const ServiceConfig& config, const std::string& given);
    // Throws ApiError for an unknown operation or a refused request.
    static Json Run(ServiceCore& core, const std::string& name, const Json& body);

    // Applies title data (an empty optional removes the key) and then rolls over what ended.
    static void SetTitleData(ServiceCore& core,
                             const std::map<std::string, std::optional<std::string>>& values);
};

}  // namespace veredicto::server
