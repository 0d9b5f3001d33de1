#pragma once
// JSON for stored records and service replies, on nlohmann's ordered_json so members keep the
// order they were declared in.
//
// Sections: declaring a record; writing; reading; untyped objects.
//
// Declaring a record: one line per member serves both directions.
//
//   struct DailyDeckDay {
//       int32_t Day = 0;
//       BadgeTier badgeTier = BadgeTier::None;
//       template <class Self, class Field>
//       static void JsonFields(Self& self, Field& field) {
//           field("Day", self.Day);
//           field("badgeTier", self.badgeTier);
//       }
//   };
//
// Written form: a record is an object with its members in declared order; an integer-keyed map
// is an object with decimal keys in numeric order ("2", "12", "13"); an enum-keyed map uses the
// member names of EnumNames (a value without a name, or an enum without names, as its decimal
// number); enum values are integers; an empty optional is null; text is UTF-8, compact.
//
// Reading starts from the target's current value (normally a fresh record): a member in the text
// replaces the default, a missing member keeps it, unknown members are ignored, and null reads as
// absent (an empty optional; a plain member keeps its default). Maps merge their stored keys into
// the default ones. Malformed text, a value of the wrong kind, an integer outside its type's range
// or a map key that is no name or number fails the whole read with an error and leaves the target
// untouched. Nothing here throws.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/services/EnumNames.h"

namespace veredicto {

class Json {
  public:
    using Value = nlohmann::ordered_json;

    struct Error {
        std::string path;     // where the read failed, "ThemeExp.Ciencia"; empty at the top
        std::string message;  // what was wrong
        std::string Text() const { return path.empty() ? message : path + ": " + message; }
    };

    // Nesting deeper than this is refused: hostile text must not exhaust the stack later.
    static constexpr int kMaxDepth = 256;

    // --- Writing ---

    template <class T>
    static Value ToValue(const T& value);

    // Compact text; invalid UTF-8 in a string is replaced rather than thrown on.
    static std::string Dump(const Value& value);

    template <class T>
    static std::string Write(const T& value) {
        return Dump(ToValue(value));
    }

    // --- Reading ---

    // Parses text; on failure returns false, fills error (when given) and leaves out untouched.
    static bool Parse(std::string_view text, Value& out, Error* error = nullptr);

    template <class T>
    static bool FromValue(const Value& value, T& out, Error* error = nullptr);

    template <class T>
    static bool Read(std::string_view text, T& out, Error* error = nullptr) {
        Value parsed;
        if (!Parse(text, parsed, error)) return false;
        return FromValue(parsed, out, error);
    }

    // --- Untyped objects ---

    // Reads object[key] into out with the same checks as a record member. A missing or null
    // member leaves out alone and returns true; use Has to tell it apart.
    template <class T>
    static bool Get(const Value& object, std::string_view key, T& out, Error* error = nullptr);

    static bool Has(const Value& object, std::string_view key) {
        if (!object.is_object()) return false;
        auto it = object.find(key);
        return it != object.end() && !it->is_null();
    }

  private:
    template <class T>
    struct IsOptional : std::false_type {};
    template <class T>
    struct IsOptional<std::optional<T>> : std::true_type {};
    template <class T>
    struct IsVector : std::false_type {};
    template <class T, class A>
    struct IsVector<std::vector<T, A>> : std::true_type {};

    struct ProbeField {
        template <class U>
        void operator()(const char*, U&) {}
    };
    template <class T>
    static constexpr bool kIsRecord = requires(T& t, ProbeField& f) {
        T::JsonFields(t, f);
    };
    template <class T>
    static constexpr bool kIsMap = requires {
        typename T::key_type;
        typename T::mapped_type;
    }
    &&!std::is_same_v<T, Value>;
    template <class T>
    static constexpr bool kIsUnorderedMap = kIsMap<T>&& requires {
        typename T::hasher;
    };
    template <class T>
    static constexpr bool kIsInteger = std::is_integral_v<T> && !std::is_same_v<T, bool>;

    template <class T>
    static constexpr bool kAlwaysFalse = false;

    class Writer {
      public:
        explicit Writer(Value& object) : object_(object) {}
        template <class U>
        void operator()(const char* name, const U& member) {
            object_[name] = ToValue(member);
        }

      private:
        Value& object_;
    };

    class Reader;

    template <class K>
    static std::string KeyText(const K& key);
    template <class K>
    static bool KeyFromText(const std::string& text, K& key);

    template <class T>
    static bool ReadValue(const Value& value, T& out, Reader& reader);

    static const char* KindName(const Value& value);
};

class Json::Reader {
  public:
    explicit Reader(Error* error) : error_(error) {}

    bool Fail(std::string message) {
        if (error_) {
            error_->path.clear();
            for (const auto& part : path_) {
                if (!error_->path.empty()) error_->path += '.';
                error_->path += part;
            }
            error_->message = std::move(message);
        }
        return false;
    }
    bool WrongKind(const char* wanted, const Value& got) {
        return Fail(std::string("expected ") + wanted + ", got " + KindName(got));
    }
    void Push(std::string part) { path_.push_back(std::move(part)); }
    void Pop() { path_.pop_back(); }

    // Record members, called from T::JsonFields.
    template <class U>
    void operator()(const char* name, U& member) {
        if (!ok_) return;
        auto it = object_->find(name);
        if (it == object_->end()) return;
        if (it->is_null()) {
            if constexpr (IsOptional<U>::value) member.reset();
            return;
        }
        Push(name);
        ok_ = ReadValue(*it, member, *this);
        Pop();
    }

    template <class T>
    bool ReadRecord(const Value& value, T& out) {
        if (!value.is_object()) return WrongKind("an object", value);
        const Value* saved = object_;
        object_ = &value;
        T::JsonFields(out, *this);
        object_ = saved;
        return ok_;
    }

  private:
    Error* error_;
    std::vector<std::string> path_;
    const Value* object_ = nullptr;
    bool ok_ = true;
};

// ----------------------------------------------------------------------------------------------

template <class K>
std::string Json::KeyText(const K& key) {
    if constexpr (std::is_enum_v<K>) {
        if constexpr (NamedEnum<K>) {
            if (auto name = EnumName(key)) return std::string(*name);
        }
        return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    } else if constexpr (kIsInteger<K>) {
        return std::to_string(key);
    } else if constexpr (std::is_convertible_v<const K&, std::string_view>) {
        return std::string(key);
    } else {
        static_assert(kAlwaysFalse<K>, "map key must be an integer, an enum or a text");
    }
}

template <class K>
bool Json::KeyFromText(const std::string& text, K& key) {
    if constexpr (std::is_enum_v<K>) {
        if constexpr (NamedEnum<K>) {
            if (auto value = EnumFromName<K>(text)) {
                key = *value;
                return true;
            }
        }
        std::underlying_type_t<K> number{};
        if (!KeyFromText(text, number)) return false;
        key = static_cast<K>(number);
        return true;
    } else if constexpr (kIsInteger<K>) {
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, key);
        return ec == std::errc() && ptr == end && !text.empty();
    } else {
        key = K(text);
        return true;
    }
}

template <class T>
Json::Value Json::ToValue(const T& value) {
    if constexpr (std::is_same_v<T, Value>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return Value(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Value(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        // Through the float's shortest text, so 0.2f is written 0.2, not 0.20000000298023224.
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, value).ptr;
        return Value(std::strtod(std::string(text, end).c_str(), nullptr));
    } else if constexpr (kIsInteger<T> || std::is_floating_point_v<T>) {
        return Value(value);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return Value(std::string(std::string_view(value)));
    } else if constexpr (IsOptional<T>::value) {
        return value ? ToValue(*value) : Value(nullptr);
    } else if constexpr (IsVector<T>::value) {
        Value array = Value::array();
        for (const auto& element : value) array.push_back(ToValue(element));
        return array;
    } else if constexpr (kIsMap<T>) {
        Value object = Value::object();
        if constexpr (kIsUnorderedMap<T>) {
            // Hash order is not stable between builds; stored text must be.
            std::vector<const typename T::value_type*> entries;
            for (const auto& entry : value) entries.push_back(&entry);
            std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
            for (const auto* entry : entries) object[KeyText(entry->first)] = ToValue(entry->second);
        } else {
            for (const auto& [key, element] : value) object[KeyText(key)] = ToValue(element);
        }
        return object;
    } else if constexpr (kIsRecord<T>) {
        Value object = Value::object();
        Writer writer(object);
        T::JsonFields(value, writer);
        return object;
    } else {
        static_assert(kAlwaysFalse<T>, "no JSON form for this type");
    }
}

template <class T>
bool Json::ReadValue(const Value& value, T& out, Reader& reader) {
    if constexpr (std::is_same_v<T, Value>) {
        out = value;
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) return reader.WrongKind("true or false", value);
        out = value.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        // Values are taken as stored, also when they name no member.
        std::underlying_type_t<T> number{};
        if (!ReadValue(value, number, reader)) return false;
        out = static_cast<T>(number);
        return true;
    } else if constexpr (kIsInteger<T>) {
        // get<int32_t>() would narrow silently and take booleans, so kind and range are checked.
        if (!value.is_number_integer()) return reader.WrongKind("an integer", value);
        if (value.is_number_unsigned()) {
            const auto number = value.get<std::uint64_t>();
            if (number > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                return reader.Fail("integer " + std::to_string(number) + " out of range");
            out = static_cast<T>(number);
        } else {
            const auto number = value.get<std::int64_t>();
            if (number < 0 && !std::is_signed_v<T>)
                return reader.Fail("integer " + std::to_string(number) + " out of range");
            if constexpr (std::is_signed_v<T>) {
                if (number < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                    number > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
                    return reader.Fail("integer " + std::to_string(number) + " out of range");
            } else if (static_cast<std::uint64_t>(number) > std::numeric_limits<T>::max()) {
                return reader.Fail("integer " + std::to_string(number) + " out of range");
            }
            out = static_cast<T>(number);
        }
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) return reader.WrongKind("a number", value);
        out = static_cast<T>(value.get<double>());
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) return reader.WrongKind("a text", value);
        out = value.get_ref<const std::string&>();
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (value.is_null()) {
            out.reset();
            return true;
        }
        if (!out) out.emplace();
        return ReadValue(value, *out, reader);
    } else if constexpr (IsVector<T>::value) {
        if (!value.is_array()) return reader.WrongKind("an array", value);
        T list;
        list.reserve(value.size());
        for (size_t i = 0; i < value.size(); ++i) {
            reader.Push(std::to_string(i));
            typename T::value_type element{};
            const bool ok = ReadValue(value[i], element, reader);
            reader.Pop();
            if (!ok) return false;
            list.push_back(std::move(element));
        }
        out = std::move(list);
        return true;
    } else if constexpr (kIsMap<T>) {
        if (!value.is_object()) return reader.WrongKind("an object", value);
        for (const auto& [text, element] : value.items()) {
            reader.Push(text);
            typename T::key_type key{};
            if (!KeyFromText(text, key)) {
                const bool ok = reader.Fail("key is neither a member name nor a decimal number");
                reader.Pop();
                return ok;
            }
            // Stored keys replace the default ones; keys not stored keep their defaults.
            auto slot = out.find(key);
            typename T::mapped_type read = slot != out.end() ? slot->second : typename T::mapped_type{};
            const bool ok = ReadValue(element, read, reader);
            reader.Pop();
            if (!ok) return false;
            out.insert_or_assign(key, std::move(read));
        }
        return true;
    } else if constexpr (kIsRecord<T>) {
        return reader.ReadRecord(value, out);
    } else {
        static_assert(kAlwaysFalse<T>, "no JSON form for this type");
    }
}

template <class T>
bool Json::FromValue(const Value& value, T& out, Error* error) {
    // Read into a copy so that a failure halfway leaves the target as it was.
    T copy = out;
    Reader reader(error);
    if (!ReadValue(value, copy, reader)) return false;
    out = std::move(copy);
    return true;
}

template <class T>
bool Json::Get(const Value& object, std::string_view key, T& out, Error* error) {
    Reader reader(error);
    if (!object.is_object()) return reader.WrongKind("an object", object);
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return true;
    T copy = out;
    reader.Push(std::string(key));
    if (!ReadValue(*it, copy, reader)) return false;
    out = std::move(copy);
    return true;
}

}  // namespace veredicto
