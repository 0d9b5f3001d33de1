#pragma once
// Scene-set references by object path. A component binds its fields in its creation step:
//
//   void Awake() override {
//       Bind(*this, PauseBtn, "GameCanvas/Top/PauseBtn");  // a Button on that object
//       Bind(*this, Group, "./Group");                      // the SceneObject below this one
//   }
//
// (SceneComponent offers the same as a member, `Bind(PauseBtn, "...")`.) A path is names from a
// root down joined by '/'; one that starts with "./" or "../" is relative to the binding
// component's object. The field may be a SceneObject, a Transform or any component type. A path
// that names no object, or an object without that component, throws SceneError naming the scene
// file the component came from, the component and the path.

#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/Scene.h"
#include "platform/scene/SceneError.h"

namespace veredicto {

class SceneBinding {
  public:
    // The object at `path` seen from `from`; nullptr when any step is missing.
    static SceneObject* Resolve(const SceneObject& from, std::string_view path);
    // The scene file that built `object` (its nearest marked ancestor), or a note that none did.
    static std::string SourceFileOf(const SceneObject& object);
    // The readable name of a type for messages: "Button", "GameLoopManager".
    static std::string TypeName(const std::type_info& type);

    template <class T>
    static T* Element(SceneObject& object) {
        if constexpr (std::is_same_v<T, SceneObject>) {
            return &object;
        } else if constexpr (std::is_same_v<T, Transform>) {
            return &object.transform();
        } else {
            return object.GetComponent<T>();
        }
    }

    template <class T>
    static void Bind(const Component& owner, T*& field, std::string_view path) {
        SceneObject* object = Resolve(owner.gameObject(), path);
        if (!object) Fail(owner, path, "no object at this path");
        T* element = Element<T>(*object);
        if (!element) Fail(owner, path, "the object has no " + TypeName(typeid(T)));
        field = element;
    }

    [[noreturn]] static void Fail(const Component& owner, std::string_view path, const std::string& what);
};

template <class T>
void Bind(const Component& owner, T*& field, std::string_view path) {
    SceneBinding::Bind(owner, field, path);
}

// A component whose scene references are bound by member: `Bind(PauseBtn, "GameCanvas/PauseBtn")`.
class SceneComponent : public Component {
  protected:
    template <class T>
    void Bind(T*& field, std::string_view path) const {
        SceneBinding::Bind(*this, field, path);
    }
};

}  // namespace veredicto
