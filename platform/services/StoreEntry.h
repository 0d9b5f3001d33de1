#pragma once
// One value of the key-value store: an integer or a text.

#include <cstdint>
#include <string>
#include <variant>

namespace veredicto {

using StoreEntry = std::variant<int32_t, std::string>;

}  // namespace veredicto
