#pragma once
// Resources read from the resources folder: text tables as <path>.txt, pictures as <path>.png,
// sounds as <path>.wav or <path>.ogg, streaming assets under StreamingAssets/.
//
// The folder is, in this order: the one named by VEREDICTO_RESOURCES (an explicit choice wins),
// the "resources" folder next to the executable (an installed game), then the source tree's
// (a build run from its build folder).

#include <filesystem>
#include <map>
#include <string>

#include "platform/services/Environment.h"
#include "platform/services/Resources.h"

namespace veredicto {

class FolderResources final : public Resources {
  public:
    static constexpr const char* kRootVariable = "VEREDICTO_RESOURCES";
    static constexpr const char* kStreamingFolder = "StreamingAssets";

    explicit FolderResources(std::filesystem::path root) : root_(std::move(root)) {}

    // The first existing folder of the order above; when none exists, the source tree's, with
    // error saying so.
    static std::filesystem::path FindRoot(const Environment& env, std::string* error = nullptr);

    std::shared_ptr<const std::string> LoadText(std::string_view path, std::string* error = nullptr) override;
    std::shared_ptr<const Picture> LoadPicture(std::string_view path, std::string* error = nullptr) override;
    std::shared_ptr<const Bytes> ReadPictureFile(std::string_view path,
                                                 std::string* error = nullptr) override;
    std::shared_ptr<const Bytes> LoadSound(std::string_view path, std::string* error = nullptr) override;
    std::shared_ptr<const Bytes> ReadStreamingAsset(std::string_view relativePath,
                                                    std::string* error = nullptr) override;
    size_t ReleaseUnused() override;
    size_t CachedCount() const override { return texts_.size() + pictures_.size() + sounds_.size(); }

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path StreamingAssets() const { return root_ / kStreamingFolder; }

  private:
    // The file for path with the first of the extensions that exists.
    bool Locate(std::string_view path, std::initializer_list<const char*> extensions, const char* kind,
                std::filesystem::path& file, std::string* error) const;

    std::filesystem::path root_;
    std::map<std::string, std::shared_ptr<const std::string>, std::less<>> texts_;
    std::map<std::string, std::shared_ptr<const Picture>, std::less<>> pictures_;
    std::map<std::string, std::shared_ptr<const Bytes>, std::less<>> sounds_;
};

}  // namespace veredicto
