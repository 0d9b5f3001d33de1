#pragma once
// The one place the app's scene is made: the game's components registered and ordered, and the
// scene files of resources/scene built (app/GameSceneSetup).

#include <filesystem>
#include <string>

namespace veredicto {

class Scene;

// Throws SceneError (platform/scene/SceneError.h) for a broken scene file. Returns which files it
// built, for the log.
std::string BuildGameScene(Scene& scene, const std::filesystem::path& resourcesRoot);

}  // namespace veredicto
