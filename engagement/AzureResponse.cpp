/*
 * Builds the reply envelope in two ways, from the service's text through the azure_json readers or
 * by hand for a failure, so callers handle both as one type.
 */
#include "engagement/AzureResponse.h"

#include "engagement/AzureJsonFields.h"

namespace veredicto {

using namespace azure_json;

AzureResponse AzureResponse::CreateErrorResponse(int32_t status, std::string title, std::string detail) {
    AzureResponse response;
    response.status = status;
    // The instance and content fields keep their empty defaults, as a failure carries no payload.
    response.success = false;
    response.title = std::move(title);
    response.detail = std::move(detail);
    return response;
}

std::optional<AzureResponse> AzureResponse::Parse(std::string_view text) {
    const std::optional<Json> json = ParseObject(text);
    if (!json) return std::nullopt;
    AzureResponse response;
    response.status = IntOf(*json, "status");
    response.success = BoolOf(*json, "success");
    response.title = TextOf(*json, "title");
    response.detail = TextOf(*json, "detail");
    response.instance = TextOf(*json, "instance");
    response.content = TextOf(*json, "content");
    return response;
}

}  // namespace veredicto
