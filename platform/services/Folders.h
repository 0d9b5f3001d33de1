#pragma once
// The writable data folder and the cache folder. They follow the XDG base directories
// ($XDG_DATA_HOME/veredicto, $XDG_CACHE_HOME/veredicto); the --data-dir option, or else
// VEREDICTO_DATA_DIR, moves the data folder, and the cache then lives inside it (as
// <data>/cache, unless VEREDICTO_CACHE_DIR says otherwise) so that one installation's files stay
// together. Each folder is created, private to the user, the first time it is asked for.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/services/Environment.h"

namespace veredicto {

class Folders {
  public:
    static constexpr const char* kAppFolder = "veredicto";
    static constexpr const char* kDataDirOption = "--data-dir";
    static constexpr const char* kDataDirVariable = "VEREDICTO_DATA_DIR";
    static constexpr const char* kCacheDirVariable = "VEREDICTO_CACHE_DIR";

    Folders(std::filesystem::path data, std::filesystem::path cache)
        : data_(std::move(data)), cache_(std::move(cache)) {}

    static Folders Resolve(int argc, const char* const* argv, const Environment& env);

    // The value of --data-dir PATH or --data-dir=PATH, if given.
    static std::optional<std::string> DataDirArgument(int argc, const char* const* argv);

    // Created on first use; when that fails the error is logged and the path still returned, so
    // the caller's own open reports the failure where it happens.
    const std::filesystem::path& Data() const { return Ensure(data_, dataReady_); }
    const std::filesystem::path& Cache() const { return Ensure(cache_, cacheReady_); }

    // The process-wide folders, set once at start (tests may set their own).
    static const Folders& Main();
    static void SetMain(Folders folders);

  private:
    static const std::filesystem::path& Ensure(const std::filesystem::path& folder, bool& ready);

    std::filesystem::path data_;
    std::filesystem::path cache_;
    mutable bool dataReady_ = false;
    mutable bool cacheReady_ = false;
};

}  // namespace veredicto
