#pragma once

#include <cstdint>
#include <string>

namespace veredicto {

// An item granted to the player (tournament cups have class "copa").
struct InventoryItem {
    std::string itemId;
    std::string itemInstanceId;
    std::string itemClass;
    std::string displayName;
    int64_t purchaseTime = 0;  // Unix seconds of the grant
};

}  // namespace veredicto
