// PNG bytes from outside, under the outside size cap; what decodes must encode and decode again
// to the same pixels.
#include "fuzz/FuzzSupport.h"
#include "platform/services/Png.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace veredicto;
    std::string error;
    const auto picture = Png::Decode({data, size}, Png::kOutsideLimits, &error);
    if (!picture) {
        if (error.empty()) fuzz::Broken("a refused PNG without a reason");
        return 0;
    }
    if (picture->Width() > Png::kOutsideLimits.maxWidth || picture->Height() > Png::kOutsideLimits.maxHeight)
        fuzz::Broken("a PNG over the size cap was decoded");
    const auto bytes = Png::Encode(*picture, &error);
    if (bytes.empty()) fuzz::Broken("a decoded picture does not encode: " + error);
    const auto again = Png::Decode(bytes, Png::kOutsideLimits, &error);
    if (!again || !(*again == *picture)) fuzz::Broken("a picture changes through encoding");
    return 0;
}
