#pragma once
// The one place the app's scene is made: the component registry and the scene files. Until the
// game's own scene exists it builds resources/scene/main.json when there is one, else the small
// test scene in resources/scene/test; the hub's start-up plugs its components, their registration
// and the creation order in here.

#include <filesystem>
#include <string>

namespace veredicto {

class Scene;

// Throws SceneError (platform/scene/SceneError.h) for a broken scene file. Returns which files it
// built, for the log.
std::string BuildGameScene(Scene& scene, const std::filesystem::path& resourcesRoot);

}  // namespace veredicto
