#pragma once
// The outcome of a web request, handed to its completion on the main thread.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/Picture.h"
#include "platform/services/WebResult.h"

namespace veredicto {

struct WebResponse {
    WebResult result = WebResult::InProgress;
    int32_t status = 0;  // HTTP status; 0 when no answer came
    std::string error;   // empty on success
    std::vector<uint8_t> body;
    std::shared_ptr<const Picture> picture;  // set on success of a picture request

    bool Succeeded() const { return result == WebResult::Success; }
    // The body as UTF-8 text, without a leading byte-order mark.
    std::string Text() const {
        size_t skip = body.size() >= 3 && body[0] == 0xEF && body[1] == 0xBB && body[2] == 0xBF ? 3 : 0;
        return std::string(body.begin() + static_cast<long>(skip), body.end());
    }
};

}  // namespace veredicto
