#pragma once
// The device the game runs on: its id, name, system, language, reachability, the app's version,
// opening links and quitting. Main thread only.

#include <optional>
#include <string>
#include <string_view>

namespace veredicto {

class Device {
  public:
    // Where a store link goes on a desktop; the settings may name another page.
    static constexpr const char* kStorePageSetting = "store_page_url";
    static constexpr const char* kDefaultStorePage = "https://play.google.com/store/apps/details?id=";

    virtual ~Device() = default;

    // Random, made on first use and stored, so it stays the same for this installation.
    virtual std::string DeviceId() = 0;
    virtual std::string DeviceName() const = 0;
    virtual std::string OperatingSystem() const = 0;
    // ISO 639-1 code in lower case ("es", "en"); "en" when the system names none.
    virtual std::string SystemLanguage() const = 0;
    virtual bool IsInternetReachable() const = 0;
    virtual std::string AppVersion() const = 0;

    // Hands an http, https or market link to the desktop's opener and returns at once; any other
    // link is refused (false). A market details link opens the store page.
    virtual bool OpenURL(std::string_view url) = 0;

    // Asks the frame loop to end after this frame.
    virtual void Quit() = 0;
    virtual bool QuitRequested() const = 0;

    // The link to open for url, or nothing when it is refused: http and https links as given
    // (with a host, no spaces or control characters); "market://details?id=<app id>" as
    // storePage + app id.
    static std::optional<std::string> ResolveLink(std::string_view url, std::string_view storePage);
};

}  // namespace veredicto
