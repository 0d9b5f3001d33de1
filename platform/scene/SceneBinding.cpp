/*
 * Follows slash-separated paths from object to object and words the error for a binding that
 * cannot be made. Resolve reports a path it cannot follow by returning null, and Fail is the part
 * that throws. Fail draws on SourceFileOf and TypeName so that its message names the scene file
 * and the component class.
 */
#include "platform/scene/SceneBinding.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/scene/SceneSource.h"

namespace veredicto {

namespace {

// Among children of the same name the first live one wins; destroyed objects are skipped.
SceneObject* ChildNamed(const SceneObject& parent, std::string_view name) {
    for (size_t i = 0; i < parent.childCount(); ++i)
        if (SceneObject* c = parent.child(i); c->name() == name && !c->isDestroyed()) return c;
    return nullptr;
}

SceneObject* RootNamed(const Scene& scene, std::string_view name) {
    for (size_t i = 0; i < scene.rootCount(); ++i)
        if (SceneObject* r = scene.root(i); r->name() == name && !r->isDestroyed()) return r;
    return nullptr;
}

}  // namespace

SceneObject* SceneBinding::Resolve(const SceneObject& from, std::string_view path) {
    if (path.empty()) return nullptr;
    // A name that merely starts with a dot, such as ".hidden", is still looked up among the roots.
    const bool relative = path == "." || path == ".." || path.starts_with("./") || path.starts_with("../");
    SceneObject* at = relative ? const_cast<SceneObject*>(&from) : nullptr;
    bool first = true;
    while (!path.empty() || first) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty()) return nullptr;  // "A//B" or a trailing '/'
        if (name == ".") {
            if (!relative) return nullptr;
        } else if (name == "..") {
            // Stepping above a root gives null. From A/B, "../C" goes up to A and then down to its
            // child C.
            if (!at || !(at = at->parent())) return nullptr;
        } else {
            // Only the first name of an absolute path is sought among the roots; later names are
            // sought among the children of the object reached so far.
            at = (first && !relative) ? RootNamed(from.scene(), name) : ChildNamed(*at, name);
            if (!at) return nullptr;
        }
        first = false;
    }
    return at;
}

// The nearest source wins, starting with the object itself and going up through its parents.
std::string SceneBinding::SourceFileOf(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (const SceneSource* source = o->GetComponent<SceneSource>()) return source->file;
    return "(not built from a scene file)";
}

std::string SceneBinding::TypeName(const std::type_info& type) {
    int status = 0;
    // The demangled name is allocated with malloc, so it must be released with free, not delete.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    std::string out = status == 0 && name ? name.get() : type.name();
    // The class name alone: namespaces (ours, or a test's anonymous one) add nothing to a message.
    if (out.find('<') == std::string::npos)
        if (const size_t colons = out.rfind("::"); colons != std::string::npos) out.erase(0, colons + 2);
    return out;
}

void SceneBinding::Fail(const Component& owner, std::string_view path, const std::string& what) {
    std::string objectPath;
    // Climbs from the object to its root and puts each name in front: C, then B/C, then A/B/C.
    for (const SceneObject* o = &owner.gameObject(); o; o = o->parent())
        objectPath = o->name() + (objectPath.empty() ? "" : "/" + objectPath);
    throw SceneError(SourceFileOf(owner.gameObject()) + ": " + TypeName(typeid(owner)) + " on \"" +
                     objectPath + "\" binds \"" + std::string(path) + "\": " + what);
}

}  // namespace veredicto
