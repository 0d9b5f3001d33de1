/*
 * Walks a parsed scene document depth first and turns each entry into an object with its
 * placement, rect and components. Two lists carry work past that walk: pending_ gathers the
 * reference fields that components ask for, and activation gathers the new objects with their
 * declared states. When the walk ends, references are resolved first and objects activated second.
 * Files share one scene, which lets a later file hang its objects under one that an earlier file
 * made.
 */
#include "platform/scene/SceneBuilder.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/engine/Scene.h"
#include "platform/scene/SceneBinding.h"
#include "platform/scene/SceneSource.h"
#include "platform/ui/SortingLayers.h"

namespace veredicto {

namespace {

const nlohmann::json& EmptyArray() {
    static const nlohmann::json empty = nlohmann::json::array();
    return empty;
}

// A missing key counts as an empty array, so callers can loop over the result without a test; a
// key that is present with another kind, null included, throws. The result refers into `object`,
// which must outlive it.
const nlohmann::json& ArrayAt(const nlohmann::json& object, const char* key, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end()) return EmptyArray();
    if (!it->is_array()) throw SceneError(where + ": \"" + key + "\" must be an array");
    return *it;
}

// A null parent means the scene's roots. Objects marked destroyed may still be listed, so they are
// skipped and their names can be used again.
bool HasChildNamed(const Scene& scene, const SceneObject* parent, const std::string& name) {
    if (parent) {
        for (size_t i = 0; i < parent->childCount(); ++i)
            if (parent->child(i)->name() == name && !parent->child(i)->isDestroyed()) return true;
        return false;
    }
    for (size_t i = 0; i < scene.rootCount(); ++i)
        if (scene.root(i)->name() == name && !scene.root(i)->isDestroyed()) return true;
    return false;
}

}  // namespace

std::filesystem::path SceneBuilder::DefaultDirectory() {
    return std::filesystem::path(VEREDICTO_SOURCE_DIR) / "resources" / "scene";
}

size_t SceneBuilder::BuildDirectory(const std::filesystem::path& directory) {
    std::error_code ec;
    if (!std::filesystem::is_directory(directory, ec))
        throw SceneError(directory.string() + ": no such scene folder");
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory iteration has no promised order, and a file's "parent" must already be built. The
    // order is textual: 10_menu.json comes before 2_menu.json, so numbered names need leading
    // zeros.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) BuildFile(file);
    return files.size();
}

void SceneBuilder::BuildFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SceneError(file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::exception& e) {
        // Syntax errors and numbers too large for a double alike.
        throw SceneError(file.string() + ": not valid JSON: " + e.what());
    }
    BuildDocument(document, file.string());
}

void SceneBuilder::BuildDocument(const nlohmann::json& document, const std::string& file) {
    // The checks above every access should leave nothing for the JSON library to throw; should one
    // slip through, it still names the file.
    try {
        BuildDocumentChecked(document, file);
    } catch (const nlohmann::json::exception& e) {
        throw SceneError(file + ": " + e.what());
    }
}

void SceneBuilder::BuildDocumentChecked(const nlohmann::json& document, const std::string& file) {
    if (!document.is_object()) throw SceneError(file + ": a scene file holds one JSON object");
    for (const auto& [key, value] : document.items())
        if (key != "parent" && key != "objects" && key != "sortingLayers")
            throw SceneError(file + ": unknown key \"" + key + "\"");

    if (const auto it = document.find("sortingLayers"); it != document.end()) {
        if (!it->is_array()) throw SceneError(file + ": \"sortingLayers\" must be an array of names");
        std::vector<std::string> layers;
        for (const auto& name : *it) {
            if (!name.is_string()) throw SceneError(file + ": \"sortingLayers\" must be an array of names");
            layers.push_back(name.get<std::string>());
        }
        // Handed over only when every name has passed, so a bad entry leaves the layers as they
        // were; a file without the key does not touch them.
        SortingLayers::Set(std::move(layers));
    }

    SceneObject* parent = nullptr;
    std::string parentPath;
    if (const auto it = document.find("parent"); it != document.end()) {
        if (!it->is_string()) throw SceneError(file + ": \"parent\" must be an object path");
        parentPath = it->get<std::string>();
        parent = scene_.Find(parentPath);
        if (!parent)
            throw SceneError(file + ": parent \"" + parentPath +
                             "\" does not exist (it must come from an earlier file)");
    }

    // Counts the levels above this file's objects, so kMaxDepth holds across files: under
    // "Canvas/Top" the count is 2 and the file's own objects start at level 3.
    size_t parentDepth = 0;
    for (const SceneObject* p = parent; p; p = p->parent()) ++parentDepth;
    std::vector<std::pair<SceneObject*, bool>> activation;
    for (const auto& spec : ArrayAt(document, "objects", file)) {
        SceneObject* root = BuildObject(spec, parent, file, parentPath, parentDepth + 1, activation);
        root->AddComponent<SceneSource>(file);
    }
    // Runs after the whole file is built, so a field may name an object listed further down, and
    // before activation, so components wake with their references filled.
    ResolvePending();
    // Deepest first, so that objects switched on only wake once their whole subtree is set.
    for (auto it = activation.rbegin(); it != activation.rend(); ++it) it->first->SetActive(it->second);
}

// Creates one object, then its components, then its children by recursion. Each object enters
// `activation` before its descendants, which is why reading the list backwards switches
// Canvas/Top/Btn, then Canvas/Top, then Canvas.
SceneObject* SceneBuilder::BuildObject(const nlohmann::json& spec, SceneObject* parent,
                                       const std::string& file, const std::string& parentPath, size_t depth,
                                       std::vector<std::pair<SceneObject*, bool>>& activation) {
    // Checked before the object is created: level 64 is accepted, level 65 throws.
    if (depth > kMaxDepth)
        throw SceneError(file + ": objects nested deeper than " + std::to_string(kMaxDepth) + " levels under \"" +
                         parentPath + "\"");
    const std::string at = parentPath.empty() ? "" : parentPath + "/";
    if (!spec.is_object())
        throw SceneError(file + ": an object under \"" + parentPath + "\" is not a JSON object");
    const auto nameIt = spec.find("name");
    if (nameIt == spec.end() || !nameIt->is_string() || nameIt->get<std::string>().empty())
        throw SceneError(file + ": an object under \"" + parentPath + "\" has no name");
    const std::string name = nameIt->get<std::string>();
    const std::string path = at + name;
    const std::string where = file + ": " + path;
    if (name.find('/') != std::string::npos) throw SceneError(where + ": a name cannot hold '/'");
    // Paths must name one object, or a binding could silently pick the wrong one.
    if (HasChildNamed(scene_, parent, name)) throw SceneError(where + ": a sibling already has this name");

    SceneObject* object = scene_.CreateObject(name, parent);
    // Inactive while it is built: nothing wakes before its fields are set.
    object->SetActive(false);

    // This reader gets no owner or pending list, so it cannot read references. CheckAllRead is not
    // used on it either, because name, components and children are read straight from `spec`; the
    // key list below does that job and must grow with each new key.
    SceneFields fields(spec, where);
    activation.emplace_back(object, fields.Bool("active", true));
    ApplyPlacement(*object, spec, fields);
    if (spec.contains("rect")) ApplyRect(*object, spec["rect"], where);
    const nlohmann::json& components = ArrayAt(spec, "components", where);
    const nlohmann::json& children = ArrayAt(spec, "children", where);
    for (const auto& [key, value] : spec.items())
        if (key != "name" && key != "active" && key != "position" && key != "rotation" && key != "scale" &&
            key != "rect" && key != "components" && key != "children")
            throw SceneError(where + ": unknown key \"" + key + "\"");

    for (const auto& entry : components) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
            throw SceneError(where + ": every component needs a \"type\"");
        const std::string type = entry["type"].get<std::string>();
        const ComponentRegistry::Factory* factory = registry_.Find(type);
        if (!factory) throw SceneError(where + ": unknown component type \"" + type + "\"");
        // Passing the object and pending_ lets reference fields be queued. A queued entry copies
        // its texts but points at the component's field, so it can outlast this reader, while the
        // field must stay in place until ResolvePending has run.
        SceneFields componentFields(entry, where + " (" + type + ")", object, &pending_);
        (*factory)(*object, componentFields);
        componentFields.CheckAllRead();
    }
    for (const auto& child : children) BuildObject(child, object, file, path, depth + 1, activation);
    return object;
}

// Sets only what the entry names and leaves the transform's other values alone. Two numbers are
// enough for a vector: position [10, 20] gives z 0, scale [2, 2] gives z 1.
void SceneBuilder::ApplyPlacement(SceneObject& object, const nlohmann::json& spec, SceneFields& fields) {
    Transform& t = object.transform();
    if (fields.Has("position")) t.SetLocalPosition(fields.Vec3("position", Vector3::Zero()));
    if (fields.Has("rotation")) {
        // A single number is the turn about z, the only one flat layouts use.
        if (spec["rotation"].is_number())
            t.SetLocalEulerAngles({0.0f, 0.0f, fields.Float("rotation", 0.0f)});
        else
            t.SetLocalEulerAngles(fields.Vec3("rotation", Vector3::Zero()));
    }
    if (fields.Has("scale")) t.SetLocalScale(fields.Vec3("scale", Vector3::One()));
}

void SceneBuilder::ApplyRect(SceneObject& object, const nlohmann::json& rect, const std::string& where) {
    if (!rect.is_object()) throw SceneError(where + ": \"rect\" must be an object");
    SceneFields f(rect, where + " (rect)");
    Transform& t = object.transform();
    // Comes before the reads below, because their fallbacks are the transform's current rect
    // values.
    t.MakeRect();
    if (f.Has("anchor") && (f.Has("anchorMin") || f.Has("anchorMax")))
        f.Fail("anchor", "give either \"anchor\" or \"anchorMin\" and \"anchorMax\"");
    // An "anchor" of [0.5, 0.5] becomes the minimum and the maximum alike. Without it each corner
    // falls back to its own current value, so giving anchorMax alone leaves anchorMin as it was.
    const Vector2 anchor = f.Vec2("anchor", t.anchorMin());
    t.SetAnchors(f.Vec2("anchorMin", anchor), f.Vec2("anchorMax", f.Has("anchor") ? anchor : t.anchorMax()));
    t.SetPivot(f.Vec2("pivot", t.pivot()));
    t.SetSizeDelta(f.Vec2("size", t.sizeDelta()));
    t.SetAnchoredPosition(f.Vec2("position", t.anchoredPosition()));
    f.CheckAllRead();
}

void SceneBuilder::ResolvePending() {
    std::vector<SceneFields::Pending> pending;
    // Taking the list out first leaves pending_ empty for the next file even when a reference
    // below throws.
    pending.swap(pending_);
    for (auto& p : pending) {
        SceneObject* target = SceneBinding::Resolve(*p.owner, p.path);
        if (!target) throw SceneError(p.where + ": no object at \"" + p.path + "\"");
        if (!p.assign(*target)) throw SceneError(p.where + ": \"" + p.path + "\" has no " + p.typeName);
    }
}

}  // namespace veredicto
