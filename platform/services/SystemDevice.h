#pragma once
// The Linux desktop as the device. The id lives in the data folder as "device-id"; links open
// through xdg-open, started directly with the link as its one argument (no shell).

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/services/Device.h"
#include "platform/services/Environment.h"
#include "platform/services/Settings.h"

namespace veredicto {

class SystemDevice final : public Device {
  public:
    static constexpr const char* kIdFileName = "device-id";
    static constexpr const char* kDefaultOpener = "xdg-open";
    static constexpr const char* kAppVersion = "1.0.0";

    SystemDevice(std::filesystem::path dataFolder, const Settings& settings, const Environment& env,
                 std::string opener = kDefaultOpener);

    std::string DeviceId() override;
    std::string DeviceName() const override;
    std::string OperatingSystem() const override;
    std::string SystemLanguage() const override { return language_; }
    bool IsInternetReachable() const override;
    std::string AppVersion() const override { return kAppVersion; }
    bool OpenURL(std::string_view url) override;
    void Quit() override { quit_ = true; }
    bool QuitRequested() const override { return quit_; }

    // The language code of the POSIX locale variables, as the system would choose it.
    static std::string LanguageFromEnvironment(const Environment& env);

  private:
    std::filesystem::path dataFolder_;
    std::string storePage_;
    std::string language_;
    std::string opener_;
    std::optional<std::string> id_;
    bool quit_ = false;
};

}  // namespace veredicto
