#pragma once
// The envelope of every reply of the news service. Read leniently: a missing key, or one of
// another kind, leaves its default (0, false, ""); only a text that is no JSON object is no
// envelope at all.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace veredicto {

struct AzureResponse {
    int32_t status = 0;
    bool success = false;
    std::string title;
    std::string detail;
    std::string instance;
    std::string content;  // the payload, itself JSON text (an AzureDeck for the deck function)

    static AzureResponse CreateErrorResponse(int32_t status, std::string title, std::string detail);
    // None when the text is empty or not a JSON object.
    static std::optional<AzureResponse> Parse(std::string_view text);
};

}  // namespace veredicto
