// The player record's stored form: whatever FromJson accepts must write back to a text that
// reads again to the same record.
#include "core/UserData.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace veredicto;
    fuzz::QuietLogs();
    std::string error;
    const std::optional<UserData> record = UserData::FromJson(fuzz::Text(data, size), &error);
    if (!record) return 0;
    const std::string stored = record->ToJson();
    const std::optional<UserData> again = UserData::FromJson(stored, &error);
    if (!again) fuzz::Broken("a written record does not read back: " + error);
    if (again->ToJson() != stored) fuzz::Broken("a record changes when written a second time");
    return 0;
}
