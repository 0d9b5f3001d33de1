#pragma once
// The fields of one component entry in a scene file, read by the component's registered reader.
// Every getter checks the value's kind; a field that no getter asked for is reported by
// CheckAllRead as unknown, which is how a misspelt field name is caught.

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "platform/scene/SceneError.h"
#include "platform/ui/Color.h"

namespace veredicto {

class SceneFields {
public:
    // `where` names the entry in errors: "resources/scene/home.json: HomeCanvas/PlayBtn (Image)".
    SceneFields(const nlohmann::json& entry, std::string where);

    bool Has(std::string_view key) const;

    float Float(std::string_view key, float fallback);
    int Int(std::string_view key, int fallback);
    bool Bool(std::string_view key, bool fallback);
    std::string String(std::string_view key, std::string fallback);
    Color ColorValue(std::string_view key, Color fallback);

    // Two or three numbers; a two-number array leaves z at its fallback.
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

    // Reads `count` numbers from an array of min..max numbers into `out`; false when absent.
    bool ReadNumbers(std::string_view key, float* out, size_t min, size_t max);

    // Throws for any key that no getter read ("type" excepted).
    void CheckAllRead() const;

    [[noreturn]] void Fail(std::string_view key, const std::string& what) const;
    const std::string& Where() const { return where_; }

private:
    const nlohmann::json* Find(std::string_view key);

    const nlohmann::json& entry_;
    std::string where_;
    std::set<std::string, std::less<>> read_;
};

}  // namespace veredicto
