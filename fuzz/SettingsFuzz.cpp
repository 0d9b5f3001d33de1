// The settings file: one flat object of texts, numbers and booleans, or ignored whole.
#include <fstream>

#include "fuzz/FuzzSupport.h"
#include "platform/services/Settings.h"

// Writes the input as the settings file in the scratch folder, loads it, and checks that a load
// reporting an error describes no values. The three typed getters then run on four keys with their
// results dropped, so there only a crash or an escaping exception counts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace veredicto;
    fuzz::QuietLogs();
    const std::filesystem::path& folder = fuzz::ScratchFolder();
    {
        // The inner block closes the stream, so Load reads a fully written file.
        std::ofstream out(folder / Settings::kFileName, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string error;
    const Settings settings = Settings::Load(folder, Environment{}, &error);
    const std::string described = settings.Describe();
    if (!error.empty() && !described.empty()) fuzz::Broken("an ignored settings file still set values");
    for (const char* key : {"news_host", "backend_listen_port", "backend_admin_key", "sound"}) {
        settings.GetInt(key, 0);
        settings.GetBool(key, false);
        settings.GetSecret(key);
    }
    return 0;
}
