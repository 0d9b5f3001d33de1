#pragma once
// Which component a scene file's "type" names, and how its fields are read. The engine layer's
// elements are registered by RegisterBuiltins under their class names; game code registers its
// own components before the scene is built:
//
//   registry.Register<RadivoBarHandler>("RadivoBarHandler", [](RadivoBarHandler& c, SceneFields& f) {
//       c.RadivoIconYpos = f.Float("RadivoIconYpos", c.RadivoIconYpos);
//   });
//
// A type registered without a reader takes no fields: its references are bound in code.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/engine/SceneObject.h"
#include "platform/scene/SceneFields.h"

namespace veredicto {

class ComponentRegistry {
  public:
    using Factory = std::function<Component*(SceneObject& object, SceneFields& fields)>;

    // Registers T under `name`; a second registration of a name replaces the first.
    template <class T>
    void Register(std::string name, std::function<void(T&, SceneFields&)> reader = nullptr) {
        factories_[std::move(name)] = [reader](SceneObject& object, SceneFields& fields) -> Component* {
            T* component = object.AddComponent<T>();
            if (reader) reader(*component, fields);
            return component;
        };
    }

    // The engine layer's elements: Canvas, CanvasGroup, Image, Text, Button, InputField,
    // ScrollRect, RectMask, VerticalLayoutGroup, LayoutElement, SpriteRenderer, Camera,
    // ParticleSystem.
    void RegisterBuiltins();

    const Factory* Find(std::string_view name) const;

  private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace veredicto
