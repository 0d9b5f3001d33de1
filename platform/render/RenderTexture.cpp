/*
 * Keeps a table from names to live objects, through which drawing code finds a changing picture,
 * and a frame count that tells it when to copy the pixels again.
 */
#include "platform/render/RenderTexture.h"

namespace veredicto {

RenderTexture::RenderTexture(std::string name) : name_(std::move(name)) {
    live_.emplace(name_, this);
}

RenderTexture::~RenderTexture() {
    // A second object of the same name was not entered, so it must leave the first one's entry
    // alone.
    if (auto it = live_.find(name_); it != live_.end() && it->second == this) live_.erase(it);
}

Picture& RenderTexture::Begin(int32_t width, int32_t height) {
    if (picture_.Width() != width || picture_.Height() != height) picture_ = Picture(width, height);
    return picture_;
}

void RenderTexture::Release() {
    picture_ = Picture();
    ++frame_;
}

RenderTexture* RenderTexture::Find(std::string_view name) {
    auto it = live_.find(name);
    return it == live_.end() ? nullptr : it->second;
}

}  // namespace veredicto
