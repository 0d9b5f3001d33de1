/*
 * Maps sprite names to shared pictures and raises a revision when the map changes, so a reader
 * compares one number instead of looking up each name again.
 */
#include "platform/render/RuntimeSprites.h"

namespace veredicto {

void RuntimeSprites::Set(std::string name, std::shared_ptr<const Picture> picture) {
    if (!picture || picture->Empty()) {
        Remove(name);
        return;
    }
    pictures_.insert_or_assign(std::move(name), std::move(picture));
    ++revision_;
}

void RuntimeSprites::Remove(std::string_view name) {
    if (auto it = pictures_.find(name); it != pictures_.end()) {
        pictures_.erase(it);
        ++revision_;
    }
}

std::shared_ptr<const Picture> RuntimeSprites::Find(std::string_view name) {
    auto it = pictures_.find(name);
    return it == pictures_.end() ? nullptr : it->second;
}

void RuntimeSprites::Clear() {
    // Clearing an empty map leaves the revision alone, which spares the texture slots a needless
    // recheck.
    if (pictures_.empty()) return;
    pictures_.clear();
    ++revision_;
}

}  // namespace veredicto
