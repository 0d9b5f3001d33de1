/*
 * Reads typed values out of one JSON object and keeps a record of the keys it was asked for. The
 * getters share one path: Find looks the key up and notes it in read_, an absent key yields the
 * caller's fallback, and a value of the wrong kind ends in Fail. CheckAllRead compares that record
 * with the entry, so it belongs after the last getter.
 */
#include "platform/scene/SceneFields.h"

#include <cmath>
#include <limits>

namespace veredicto {

// `entry` is kept by reference and must outlive this reader.
SceneFields::SceneFields(const nlohmann::json& entry, std::string where, SceneObject* owner,
                         std::vector<Pending>* pending)
    : entry_(entry), where_(std::move(where)), owner_(owner), pending_(pending) {}

// Does not mark the key as read, so a key that is only tested still counts as unknown in
// CheckAllRead.
bool SceneFields::Has(std::string_view key) const {
    return entry_.is_object() && entry_.find(std::string(key)) != entry_.end();
}

const nlohmann::json* SceneFields::Find(std::string_view key) {
    if (!entry_.is_object()) return nullptr;
    const auto it = entry_.find(std::string(key));
    if (it == entry_.end()) return nullptr;
    read_.emplace(key);
    return &*it;
}

float SceneFields::ToFloat(std::string_view key, const nlohmann::json& value) const {
    // A double beyond the float range has no float to become.
    const double d = value.get<double>();
    // Written as a negated test so that NaN, which fails every ordered comparison, is refused too;
    // 1e39 is a valid double but fails here.
    if (!(std::fabs(d) <= std::numeric_limits<float>::max())) Fail(key, "out of range");
    return static_cast<float>(d);
}

float SceneFields::Float(std::string_view key, float fallback) {
    const auto* value = Find(key);
    if (!value) return fallback;
    if (!value->is_number()) Fail(key, "expected a number");
    return ToFloat(key, *value);
}

int SceneFields::Int(std::string_view key, int fallback) {
    const auto* value = Find(key);
    if (!value) return fallback;
    // Booleans and fractions are not integers, and a large number must not wrap.
    if (!value->is_number()) Fail(key, "expected an integer");
    const double d = value->get<double>();
    // Tests the value and not how it was written: 2.0 gives 2, while 2.5 and 2147483648 are
    // refused. The range is checked before the cast, which is undefined for a value that does not
    // fit.
    if (d != std::floor(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        Fail(key, "expected an integer");
    return static_cast<int>(d);
}

bool SceneFields::Bool(std::string_view key, bool fallback) {
    const auto* value = Find(key);
    if (!value) return fallback;
    if (!value->is_boolean()) Fail(key, "expected true or false");
    return value->get<bool>();
}

std::string SceneFields::String(std::string_view key, std::string fallback) {
    const auto* value = Find(key);
    if (!value) return fallback;
    if (!value->is_string()) Fail(key, "expected a string");
    return value->get<std::string>();
}

Color SceneFields::ColorValue(std::string_view key, Color fallback) {
    const auto* value = Find(key);
    if (!value) return fallback;
    if (value->is_string()) {
        if (const auto color = Color::FromHex(value->get<std::string>())) return *color;
    } else if (value->is_array() && (value->size() == 3 || value->size() == 4)) {
        // Alpha starts at 255, so [255, 128, 0] is opaque. One bad element clears `ok` for good,
        // and then nothing more is stored.
        int bytes[4] = {0, 0, 0, 255};
        bool ok = true;
        for (size_t i = 0; i < value->size(); ++i) {
            const auto& c = (*value)[i];
            ok = ok && c.is_number_integer() && c.get<int64_t>() >= 0 && c.get<int64_t>() <= 255;
            if (ok) bytes[i] = static_cast<int>(c.get<int64_t>());
        }
        if (ok)
            return Color::FromBytes(static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1]),
                                    static_cast<uint8_t>(bytes[2]), static_cast<uint8_t>(bytes[3]));
    }
    Fail(key, "expected a colour: \"#RRGGBB\", \"#RRGGBBAA\" or 3 or 4 bytes");
}

// False means the key is absent and `out` is untouched. A shorter array fills only the front,
// which is how Vec3 keeps its fallback z when [4, 7] is given.
bool SceneFields::ReadNumbers(std::string_view key, float* out, size_t min, size_t max) {
    const auto* value = Find(key);
    if (!value) return false;
    if (!value->is_array() || value->size() < min || value->size() > max)
        Fail(key, "expected an array of " + std::to_string(min) +
                      (min == max ? "" : " to " + std::to_string(max)) + " numbers");
    for (size_t i = 0; i < value->size(); ++i) {
        if (!(*value)[i].is_number()) Fail(key, "expected numbers");
        out[i] = ToFloat(key, (*value)[i]);
    }
    return true;
}

void SceneFields::CheckAllRead() const {
    if (!entry_.is_object()) return;
    for (const auto& [key, value] : entry_.items()) {
        if (key == "type" || read_.count(key)) continue;
        throw SceneError(where_ + ": unknown field \"" + key + "\"");
    }
}

void SceneFields::Fail(std::string_view key, const std::string& what) const {
    throw SceneError(where_ + ": field \"" + std::string(key) + "\": " + what);
}

}  // namespace veredicto
