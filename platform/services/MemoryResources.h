/*
 * Serves texts, pictures, sounds and streaming assets from four maps that a test fills beforehand.
 * Loads go through the one lookup, Find, which hands out the stored object or describes what is
 * missing. Picture files take one step more: the stored picture is encoded on each request.
 */
#pragma once
// Resources held in memory, for tests: add what a test needs under its path and count how
// often the code under test asks to release unused resources. A picture's file is the picture
// encoded as PNG.

#include <map>
#include <string>

#include "platform/services/Png.h"
#include "platform/services/Resources.h"

namespace veredicto {

// Objects are held as shared pointers to const, so a caller and the map share one copy that
// neither changes.
class MemoryResources final : public Resources {
  public:
    void AddText(std::string path, std::string text) {
        // Adding a path again replaces its entry, while pointers handed out earlier keep the old
        // text alive.
        texts_[std::move(path)] = std::make_shared<const std::string>(std::move(text));
    }
    void AddPicture(std::string path, Picture picture) {
        pictures_[std::move(path)] = std::make_shared<const Picture>(std::move(picture));
    }
    void AddSound(std::string path, Bytes bytes) {
        sounds_[std::move(path)] = std::make_shared<const Bytes>(std::move(bytes));
    }
    void AddStreamingAsset(std::string relativePath, Bytes bytes) {
        streaming_[std::move(relativePath)] = std::make_shared<const Bytes>(std::move(bytes));
    }

    std::shared_ptr<const std::string> LoadText(std::string_view path,
                                                std::string* error = nullptr) override {
        return Find(texts_, path, "text", error);
    }
    std::shared_ptr<const Picture> LoadPicture(std::string_view path, std::string* error = nullptr) override {
        return Find(pictures_, path, "picture", error);
    }
    std::shared_ptr<const Bytes> ReadPictureFile(std::string_view path,
                                                 std::string* error = nullptr) override {
        // On a miss the lookup has already filled in the error.
        auto picture = LoadPicture(path, error);
        if (!picture) return nullptr;
        auto bytes = Png::Encode(*picture, error);
        // Empty bytes are how Encode reports failure, for instance for a picture without pixels.
        if (bytes.empty()) return nullptr;
        return std::make_shared<const Bytes>(std::move(bytes));
    }
    std::shared_ptr<const Bytes> LoadSound(std::string_view path, std::string* error = nullptr) override {
        return Find(sounds_, path, "sound", error);
    }
    std::shared_ptr<const Bytes> ReadStreamingAsset(std::string_view relativePath,
                                                    std::string* error = nullptr) override {
        return Find(streaming_, relativePath, "streaming asset", error);
    }
    size_t ReleaseUnused() override {
        // Only the request is recorded: the maps are the source itself and not a cache, so nothing
        // is dropped and zero is returned.
        ++releaseCount_;
        return 0;
    }
    size_t CachedCount() const override { return 0; }

    int ReleaseCount() const { return releaseCount_; }

  private:
    template <class T>
    static std::shared_ptr<const T> Find(
        const std::map<std::string, std::shared_ptr<const T>, std::less<>>& map, std::string_view path,
        const char* kind, std::string* error) {
        // The maps compare with std::less<>, so a string_view is looked up without building a
        // std::string.
        auto it = map.find(path);
        if (it != map.end()) return it->second;
        // Written only on a miss; asking for the text "a" gives: no text resource "a".
        if (error) *error = std::string("no ") + kind + " resource \"" + std::string(path) + "\"";
        return nullptr;
    }

    std::map<std::string, std::shared_ptr<const std::string>, std::less<>> texts_;
    std::map<std::string, std::shared_ptr<const Picture>, std::less<>> pictures_;
    std::map<std::string, std::shared_ptr<const Bytes>, std::less<>> sounds_;
    std::map<std::string, std::shared_ptr<const Bytes>, std::less<>> streaming_;
    int releaseCount_ = 0;
};

}  // namespace veredicto
