#pragma once
// Builds the scene's objects and their components from the JSON scene files (format:
// docs/scene-format.md). Files are read in name order; each builds its objects inactive and
// switches them to their declared state once the whole file is built, so no creation step runs
// on a half-built object, and before Scene::Start none runs at all. A file's reference fields are
// resolved when it is done. Every error is a SceneError naming the file, the object path and the
// field.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneFields.h"

namespace veredicto {

class Scene;
class SceneObject;

class SceneBuilder {
  public:
    SceneBuilder(Scene& scene, const ComponentRegistry& registry) : scene_(scene), registry_(registry) {}

    // How deep an object may sit in the scene, a root being level 1. Building, copying and
    // drawing walk the tree by recursion, so a deeper file is refused rather than let overflow
    // the stack.
    static constexpr size_t kMaxDepth = 64;

    // resources/scene in the source tree.
    static std::filesystem::path DefaultDirectory();

    // Every *.json file in `directory`, in name order; returns how many were built.
    size_t BuildDirectory(const std::filesystem::path& directory);
    void BuildFile(const std::filesystem::path& file);
    // One file's content; `file` names it in errors and bindings.
    void BuildDocument(const nlohmann::json& document, const std::string& file);

  private:
    void BuildDocumentChecked(const nlohmann::json& document, const std::string& file);
    // `depth` is the level the new object takes.
    SceneObject* BuildObject(const nlohmann::json& spec, SceneObject* parent, const std::string& file,
                             const std::string& parentPath, size_t depth,
                             std::vector<std::pair<SceneObject*, bool>>& activation);
    void ApplyPlacement(SceneObject& object, const nlohmann::json& spec, SceneFields& fields);
    void ApplyRect(SceneObject& object, const nlohmann::json& rect, const std::string& where);
    void ResolvePending();

    Scene& scene_;
    const ComponentRegistry& registry_;
    std::vector<SceneFields::Pending> pending_;
};

}  // namespace veredicto
