#pragma once
// The fields of one component entry in a scene file, read by the component's registered reader.
// Every getter checks the value's kind; a field that no getter asked for is reported by
// CheckAllRead as unknown, which is how a misspelt field name is caught.

#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/SceneBinding.h"
#include "platform/scene/SceneError.h"
#include "platform/ui/Color.h"

namespace veredicto {

class SceneFields {
  public:
    // A field that names another object, resolved once its file is built (it may name objects
    // of the same file or of files read before it).
    struct Pending {
        SceneObject* owner;
        std::string path;
        std::string where;  // the entry and the field, for the error
        std::string typeName;
        std::function<bool(SceneObject&)> assign;  // false: the object lacks the element
    };

    // `where` names the entry in errors: "resources/scene/home.json: HomeCanvas/PlayBtn (Image)".
    // Without `owner` and `pending`, reference fields are refused.
    SceneFields(const nlohmann::json& entry, std::string where, SceneObject* owner = nullptr,
                std::vector<Pending>* pending = nullptr);

    bool Has(std::string_view key) const;

    float Float(std::string_view key, float fallback);
    int Int(std::string_view key, int fallback);
    bool Bool(std::string_view key, bool fallback);
    std::string String(std::string_view key, std::string fallback);
    Color ColorValue(std::string_view key, Color fallback);

    // Vec2 reads two numbers; Vec3 two or three (z keeps its fallback when left out).
    template <typename V>
    V Vec2(std::string_view key, V fallback) {
        float out[2] = {fallback.x, fallback.y};
        if (ReadNumbers(key, out, 2, 2)) return V{out[0], out[1]};
        return fallback;
    }
    template <typename V>
    V Vec3(std::string_view key, V fallback) {
        float out[3] = {fallback.x, fallback.y, fallback.z};
        if (ReadNumbers(key, out, 2, 3)) return V{out[0], out[1], out[2]};
        return fallback;
    }

    template <typename E>
    E Enum(std::string_view key, E fallback, std::initializer_list<std::pair<std::string_view, E>> names) {
        if (!Has(key)) return fallback;
        const std::string name = String(key, "");
        for (const auto& [n, value] : names)
            if (n == name) return value;
        std::string known;
        for (const auto& entry : names) known += (known.empty() ? "" : ", ") + std::string(entry.first);
        Fail(key, "unknown value \"" + name + "\" (one of: " + known + ")");
    }

    // An object path (see SceneBinding) to an object, its transform or one of its components.
    template <typename T>
    void Reference(std::string_view key, T*& slot) {
        if (!Has(key)) return;
        std::string path = String(key, "");
        if (!owner_ || !pending_) Fail(key, "references cannot be read here");
        T** where = &slot;
        pending_->push_back(Pending{owner_, std::move(path), where_ + ": field \"" + std::string(key) + "\"",
                                    SceneBinding::TypeName(typeid(T)), [where](SceneObject& object) {
                                        T* element = SceneBinding::Element<T>(object);
                                        if (element) *where = element;
                                        return element != nullptr;
                                    }});
    }

    // Reads `count` numbers from an array of min..max numbers into `out`; false when absent.
    bool ReadNumbers(std::string_view key, float* out, size_t min, size_t max);

    // Throws for any key that no getter read ("type" excepted).
    void CheckAllRead() const;

    [[noreturn]] void Fail(std::string_view key, const std::string& what) const;
    const std::string& Where() const { return where_; }

  private:
    const nlohmann::json* Find(std::string_view key);
    float ToFloat(std::string_view key, const nlohmann::json& value) const;

    const nlohmann::json& entry_;
    std::string where_;
    SceneObject* owner_;
    std::vector<Pending>* pending_;
    std::set<std::string, std::less<>> read_;
};

}  // namespace veredicto
