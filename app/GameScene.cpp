/*
 * Builds the game's scene from the scene folder under the resources root and returns that folder's
 * path.
 */
#include "app/GameScene.h"

#include "app/GameSceneSetup.h"
#include "platform/engine/Scene.h"

namespace veredicto {

std::string BuildGameScene(Scene& scene, const std::filesystem::path& resourcesRoot) {
    const std::filesystem::path folder = resourcesRoot / "scene";
    GameSceneSetup::Build(scene, folder);
    return folder.string();
}

}  // namespace veredicto
