/*
 * Turns resource paths into files under one root and hands their contents out as shared, read-only
 * objects. Text, pictures and sounds go through Locate, which tries a list of extensions, and are
 * then cached by the path as asked for, without extension. ReadPictureFile and ReadStreamingAsset
 * read the disk on each call and cache nothing. Failures give nullptr with a message in error and
 * are not remembered, so a later call looks again. The caches grow until ReleaseUnused is called.
 */
#include "platform/services/FolderResources.h"

#include <fstream>

#include "platform/services/Png.h"

namespace veredicto {
namespace fs = std::filesystem;

namespace {

// Callers may pass a null error, in which case the message is dropped.
void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

bool ReadWhole(const fs::path& file, std::string& out, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        SetError(error, "cannot open " + file.string());
        return false;
    }
    in.seekg(0, std::ios::end);
    const auto size = in.tellg();
    in.seekg(0, std::ios::beg);
    // tellg gives -1 when the position cannot be told; this must be caught before the cast to
    // size_t makes it huge.
    if (size < 0) {
        SetError(error, "cannot read " + file.string());
        return false;
    }
    out.resize(static_cast<size_t>(size));
    // An empty file skips the read and succeeds with an empty string.
    if (size > 0 && !in.read(out.data(), size)) {
        SetError(error, "cannot read " + file.string());
        return false;
    }
    return true;
}

template <class Cache>
size_t DropUnused(Cache& cache) {
    size_t dropped = 0;
    for (auto it = cache.begin(); it != cache.end();) {
        // A count of 1 means the cache is the sole owner. An entry that a caller still holds has
        // at least 2 and stays, so a later load shares the same object.
        if (it->second.use_count() == 1) {
            it = cache.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

}  // namespace

// Goes on searching when the variable names no folder, so error can be filled although a usable
// folder is returned.
fs::path FolderResources::FindRoot(const Environment& env, std::string* error) {
    if (error) error->clear();
    std::error_code ec;
    if (auto chosen = env.Get(kRootVariable); chosen && !chosen->empty()) {
        if (fs::is_directory(*chosen, ec)) return *chosen;
        SetError(error, std::string(kRootVariable) + " names no folder: " + *chosen);
    }
    // On Linux this link points at the running executable, so the search does not depend on the
    // current directory.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path beside = self.parent_path() / "resources";
        if (fs::is_directory(beside, ec)) return beside;
    }
    const fs::path source = fs::path(VEREDICTO_SOURCE_DIR) / "resources";
    // Appends to a message left by the variable check, joined with "; ", so both causes are
    // reported. The source path is returned even when it does not exist.
    if (!fs::is_directory(source, ec) && error)
        *error += (error->empty() ? "" : "; ") + std::string("no resources folder found; looked last at ") +
                  source.string();
    return source;
}

bool FolderResources::Locate(std::string_view path, std::initializer_list<const char*> extensions,
                             const char* kind, fs::path& file, std::string* error) const {
    // Checked before the path is joined to root_, so a refused path never reaches the disk.
    if (!IsSafePath(path)) {
        SetError(error, std::string("refused ") + kind + " path \"" + std::string(path) + "\"");
        return false;
    }
    std::error_code ec;
    // The order of the list decides when several files exist: with a.txt and a.json both present,
    // LoadText("a") reads a.txt.
    for (const char* extension : extensions) {
        // Added to the string instead of replacing an extension, so "rules.v2" becomes
        // "rules.v2.txt" and keeps its ".v2".
        fs::path candidate = root_ / (std::string(path) + extension);
        if (fs::is_regular_file(candidate, ec)) {
            file = std::move(candidate);
            return true;
        }
    }
    SetError(error,
             std::string("no ") + kind + " resource \"" + std::string(path) + "\" in " + root_.string());
    return false;
}

std::shared_ptr<const std::string> FolderResources::LoadText(std::string_view path, std::string* error) {
    // A hit returns the object already loaded, without looking at the disk or touching error.
    // Edits to the file show up once ReleaseUnused has dropped the entry.
    if (auto it = texts_.find(path); it != texts_.end()) return it->second;
    fs::path file;
    if (!Locate(path, {".txt", ".json", ".tsv", ".csv"}, "text", file, error)) return nullptr;
    std::string text;
    if (!ReadWhole(file, text, error)) return nullptr;
    // Editors add a byte-order mark; it would otherwise stick to the first header name.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    auto loaded = std::make_shared<const std::string>(std::move(text));
    texts_.emplace(std::string(path), loaded);
    return loaded;
}

std::shared_ptr<const Picture> FolderResources::LoadPicture(std::string_view path, std::string* error) {
    if (auto it = pictures_.find(path); it != pictures_.end()) return it->second;
    fs::path file;
    if (!Locate(path, {".png"}, "picture", file, error)) return nullptr;
    auto picture = Png::ReadFile(file, Png::kPackedLimits, error);
    if (!picture) return nullptr;
    // The cache keeps the decoded picture, so the PNG is not decoded again on a hit.
    auto loaded = std::make_shared<const Picture>(std::move(*picture));
    pictures_.emplace(std::string(path), loaded);
    return loaded;
}

// Gives the PNG's bytes undecoded; each call makes a new copy that belongs to the caller alone.
std::shared_ptr<const Resources::Bytes> FolderResources::ReadPictureFile(std::string_view path,
                                                                         std::string* error) {
    fs::path file;
    if (!Locate(path, {".png"}, "picture", file, error)) return nullptr;
    std::string bytes;
    if (!ReadWhole(file, bytes, error)) return nullptr;
    return std::make_shared<const Bytes>(bytes.begin(), bytes.end());
}

std::shared_ptr<const Resources::Bytes> FolderResources::LoadSound(std::string_view path,
                                                                   std::string* error) {
    if (auto it = sounds_.find(path); it != sounds_.end()) return it->second;
    fs::path file;
    if (!Locate(path, {".wav", ".ogg"}, "sound", file, error)) return nullptr;
    std::string bytes;
    if (!ReadWhole(file, bytes, error)) return nullptr;
    auto loaded = std::make_shared<const Bytes>(bytes.begin(), bytes.end());
    sounds_.emplace(std::string(path), loaded);
    return loaded;
}

std::shared_ptr<const Resources::Bytes> FolderResources::ReadStreamingAsset(std::string_view relativePath,
                                                                            std::string* error) {
    if (!IsSafePath(relativePath)) {
        SetError(error, "refused streaming asset path \"" + std::string(relativePath) + "\"");
        return nullptr;
    }
    // The path carries its own extension here, so it is used as given and Locate is not involved.
    const fs::path file = StreamingAssets() / std::string(relativePath);
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        SetError(error, "no streaming asset " + file.string());
        return nullptr;
    }
    std::string bytes;
    if (!ReadWhole(file, bytes, error)) return nullptr;
    return std::make_shared<const Bytes>(bytes.begin(), bytes.end());
}

// Returns how many entries were dropped from the three caches together. Objects still held by
// callers are unaffected.
size_t FolderResources::ReleaseUnused() {
    return DropUnused(texts_) + DropUnused(pictures_) + DropUnused(sounds_);
}

}  // namespace veredicto
