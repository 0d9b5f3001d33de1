// A scene file's text through the builder, with the engine layer's elements registered (the
// game's own components need the whole game composed; their fields go through the same reader).
// Every refusal is a SceneError naming the file.
#include <fstream>

#include "fuzz/FuzzSupport.h"
#include "platform/engine/ManualFrameClock.h"
#include "platform/engine/Scene.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/SceneError.h"
#include "platform/ui/SortingLayers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace veredicto;
    fuzz::QuietLogs();
    static const ComponentRegistry registry = [] {
        ComponentRegistry made;
        made.RegisterBuiltins();
        return made;
    }();
    static const std::filesystem::path file = fuzz::ScratchFolder() / "10_fuzz.json";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    SortingLayers::Set({std::string(SortingLayers::kDefault)});
    ManualFrameClock clock;
    Scene scene(clock);
    SceneBuilder builder(scene, registry);
    try {
        builder.BuildFile(file);
    } catch (const SceneError& e) {
        if (std::string_view(e.what()).find(file.string()) == std::string_view::npos)
            fuzz::Broken(std::string("a scene error that does not name its file: ") + e.what());
    }
    return 0;
}
