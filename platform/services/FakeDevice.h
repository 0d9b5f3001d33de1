#pragma once
// A device for tests: every answer is settable, and opened links are recorded instead of opened
// (refused ones are refused as on the real device).

#include <string>
#include <vector>

#include "platform/services/Device.h"

namespace veredicto {

class FakeDevice final : public Device {
  public:
    std::string DeviceId() override { return id; }
    std::string DeviceName() const override { return name; }
    std::string OperatingSystem() const override { return operatingSystem; }
    std::string SystemLanguage() const override { return language; }
    bool IsInternetReachable() const override { return reachable; }
    std::string AppVersion() const override { return appVersion; }
    bool OpenURL(std::string_view url) override {
        auto link = ResolveLink(url, storePage);
        if (!link) return false;
        opened.push_back(*link);
        return true;
    }
    void Quit() override { quitRequested = true; }
    bool QuitRequested() const override { return quitRequested; }

    std::string id = "0123456789abcdef0123456789abcdef";
    std::string name = "test device";
    std::string operatingSystem = "Linux";
    std::string language = "es";
    bool reachable = true;
    std::string appVersion = "1.0.0";
    std::string storePage = kDefaultStorePage;
    std::vector<std::string> opened;
    bool quitRequested = false;
};

}  // namespace veredicto
