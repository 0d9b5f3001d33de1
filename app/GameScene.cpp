#include "app/GameScene.h"

#include "platform/engine/Scene.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneBuilder.h"

namespace veredicto {

std::string BuildGameScene(Scene& scene, const std::filesystem::path& resourcesRoot) {
    ComponentRegistry registry;
    registry.RegisterBuiltins();
    SceneBuilder builder(scene, registry);
    const std::filesystem::path folder = resourcesRoot / "scene";
    std::error_code ec;
    if (std::filesystem::is_regular_file(folder / "main.json", ec)) {
        builder.BuildFile(folder / "main.json");
        return (folder / "main.json").string();
    }
    builder.BuildDirectory(folder / "test");
    return (folder / "test").string();
}

}  // namespace veredicto
