#pragma once
// One cell of the older card grid: it remembers its number and nothing else.

#include <cstdint>

#include "platform/engine/Component.h"

namespace veredicto {

class CollectionCardHandler : public Component {
  public:
    int32_t myNum = 0;

    void SetCard(int32_t num, bool /*covered*/) { myNum = num; }
    void CheckMyCover() {}
};

}  // namespace veredicto
