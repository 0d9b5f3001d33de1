#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace veredicto {

struct CloudScriptResult {
    std::string functionName;
    nlohmann::ordered_json functionResult;  // null when the script returned nothing
};

}  // namespace veredicto
