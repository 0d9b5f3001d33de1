/*
 * Looks up factories by string view; the map's transparent comparator avoids a temporary
 * std::string.
 */
#include "platform/scene/ComponentRegistry.h"

namespace veredicto {

const ComponentRegistry::Factory* ComponentRegistry::Find(std::string_view name) const {
    const auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : &it->second;
}

}  // namespace veredicto
