/*
 * Checks how links are filtered before being opened, and how the Linux device passes them on,
 * keeps its installation id, picks a language and records a quit request. The filtering rules run
 * against FakeDevice, which collects accepted links in memory, so no process is started. The
 * SystemDevice tests work in a temporary folder that takes both the id file and the output of a
 * scripted opener. Devices built on the same folder share the id through that file, which is how
 * persistence is tested.
 */
#include "platform/services/SystemDevice.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/services/FakeDevice.h"
#include "tests/platform/services/TempFolder.h"

namespace veredicto {
namespace {

TEST(Device, OnlyWebAndStoreLinksAreOpened) {
    const std::string store = "https://store.example/app?id=";
    struct Case {
        const char* url;
        const char* opened;  // null: refused
    } cases[] = {
        {"https://veredicto.example/privacidad.html", "https://veredicto.example/privacidad.html"},
        {"http://veredicto.example/reta?abc", "http://veredicto.example/reta?abc"},
        {"HTTPS://Example.org/x", "HTTPS://Example.org/x"},
        {"https://x.example/$(rm${IFS}-rf${IFS}~)`id`;&|", "https://x.example/$(rm${IFS}-rf${IFS}~)`id`;&|"},
        {"market://details?id=com.veredicto.game", "https://store.example/app?id=com.veredicto.game"},
        {"market://details?id=com.x&referrer=evil", nullptr},
        {"market://details?id=", nullptr},
        {"market://search?q=trivia", nullptr},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"mailto:a@b.example", nullptr},
        {"ftp://files.example/x", nullptr},
        {"--help", nullptr},
        {" https://x.example", nullptr},
        {"https://x.example/a b", nullptr},
        {"https://x.example/\n--version", nullptr},
        {"https://", nullptr},
        {"https:///etc/passwd", nullptr},
        {"httpx://x.example", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        FakeDevice device;
        // Market links are resolved against this page, so it has to be set before OpenURL is
        // called.
        device.storePage = store;
        EXPECT_EQ(device.OpenURL(c.url), c.opened != nullptr) << c.url;
        if (c.opened) {
            // ASSERT rather than EXPECT, because the next line indexes element 0 and must not run
            // on an empty list.
            ASSERT_EQ(device.opened.size(), 1u) << c.url;
            EXPECT_EQ(device.opened[0], c.opened) << c.url;
        } else {
            EXPECT_TRUE(device.opened.empty()) << c.url;
        }
    }
    // A store page that is not itself a web link sends nothing anywhere.
    EXPECT_FALSE(Device::ResolveLink("market://details?id=com.x", "file:///tmp/"));
}

class SystemDeviceTest : public ::testing::Test {
  protected:
    TempFolder folder;
};

// The link holds a command substitution that would create a file named pwned if a shell ever
// expanded it. The recorded text must match the link byte for byte, and no such file may appear.
TEST_F(SystemDeviceTest, OpenerGetsTheLinkAsItsOneArgumentWithoutAShell) {
    // A stand-in opener that records its arguments, one per line, in a file of its own per run:
    // the two openers below run at the same time.
    const auto opener = folder / "opener";
    const std::string record = (folder / "args").string();
    // The script appends its own process id ($$) to the file name, so two runs never mix their
    // lines. The final "done" line is written after the arguments and tells the waiting loop that
    // the record is complete.
    std::ofstream(opener) << "#!/bin/sh\nout='" << record
                          << ".'$$\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out\"; "
                          << "done\nprintf 'done\\n' >> \"$out\"\n";
    // A file made by ofstream has no execute permission, so without this the opener could not be
    // started.
    chmod(opener.c_str(), 0700);
    Settings settings;
    settings.Set(Device::kStorePageSetting, "https://store.example/?id=");
    SystemDevice device(folder.Path(), settings, Environment(), opener.string());

    // ${IFS} stands in for a blank here, since a link with a real space is refused before it
    // reaches the opener.
    const std::string link = "https://x.example/?q=$(touch${IFS}pwned)&b='c'";
    ASSERT_TRUE(device.OpenURL(link));
    ASSERT_TRUE(device.OpenURL("market://details?id=com.veredicto"));
    EXPECT_FALSE(device.OpenURL("file:///etc/passwd"));
    std::string content;
    // At most 500 rounds of 10 ms, about five seconds. After that the checks below fail and print
    // what was collected.
    for (int i = 0; i < 500; ++i) {  // the openers run on their own; wait for both to finish
        // Start over on each round, otherwise text read in an earlier round would be counted
        // twice.
        content.clear();
        int finished = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            // The folder also holds the opener script, so only names starting with "args." are
            // read.
            if (entry.path().filename().string().rfind("args.", 0) != 0) continue;
            std::ifstream in(entry.path());
            const std::string one((std::istreambuf_iterator<char>(in)), {});
            if (one.size() >= 5 && one.compare(one.size() - 5, 5, "done\n") == 0) ++finished;
            content += one;
        }
        if (finished == 2) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The link must be followed directly by the closing line, which shows it was neither split nor
    // altered and that no further argument came after it.
    EXPECT_NE(content.find(link + "\ndone\n"), std::string::npos) << content;
    EXPECT_NE(content.find("https://store.example/?id=com.veredicto\ndone\n"), std::string::npos) << content;
    EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));
    // A relative touch would land in the working directory of the process, so that place is
    // checked as well as the folder.
    EXPECT_FALSE(std::filesystem::exists("pwned"));

    // The link itself is acceptable here, so the false result comes from the opener that cannot be
    // started.
    SystemDevice missing(folder.Path(), settings, Environment(), (folder / "no-such-opener").string());
    EXPECT_FALSE(missing.OpenURL("https://x.example"));
}

TEST_F(SystemDeviceTest, IdIsMadeOnceAndKeptForTheInstallation) {
    Settings settings;
    // The device is a temporary that is gone after this statement. The later devices on this
    // folder can return the same id only by reading it back from disk.
    const std::string id = SystemDevice(folder.Path(), settings, Environment()).DeviceId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    EXPECT_EQ(SystemDevice(folder.Path(), settings, Environment()).DeviceId(), id);
    struct stat info {};
    ASSERT_EQ(stat((folder / SystemDevice::kIdFileName).c_str(), &info), 0);
    // The mask drops the file type bits, leaving the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    TempFolder other;
    // Same settings and environment but another folder gives another id, so the id belongs to the
    // folder.
    EXPECT_NE(SystemDevice(other.Path(), settings, Environment()).DeviceId(), id);

    // A damaged file is kept aside, not overwritten.
    std::ofstream(folder / SystemDevice::kIdFileName) << "garbage";
    const std::string fresh = SystemDevice(folder.Path(), settings, Environment()).DeviceId();
    EXPECT_NE(fresh, id);
    std::ifstream aside(folder / (std::string(SystemDevice::kIdFileName) + ".unreadable"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), "garbage");
}

// LANGUAGE is consulted before LANG, and LC_ALL beats LANG. Only the first entry of a list counts,
// cut down to its language part: "pt_BR:es" gives "pt". An empty LANGUAGE is passed over, and C,
// POSIX or no variable at all give "en".
TEST_F(SystemDeviceTest, LanguageComesFromTheLocaleVariables) {
    struct Case {
        std::map<std::string, std::string, std::less<>> env;
        const char* code;
    } cases[] = {
        {{{"LANG", "es_MX.UTF-8"}}, "es"},
        {{{"LANG", "en_US.UTF-8"}, {"LC_ALL", "es_ES.UTF-8"}}, "es"},
        {{{"LANGUAGE", "pt_BR:es"}, {"LANG", "es_MX.UTF-8"}}, "pt"},
        {{{"LANG", "C.UTF-8"}}, "en"},
        {{{"LANG", "POSIX"}}, "en"},
        {{{"LANGUAGE", ""}, {"LANG", "fr_FR"}}, "fr"},
        {{}, "en"},
    };
    for (const auto& c : cases) EXPECT_EQ(SystemDevice::LanguageFromEnvironment(Environment(c.env)), c.code);
}

// Quit only raises a flag. The test itself goes on running after the call, so Quit must not end
// the process.
TEST_F(SystemDeviceTest, QuitIsARequestTheFrameLoopReads) {
    SystemDevice device(folder.Path(), Settings(), Environment());
    EXPECT_FALSE(device.QuitRequested());
    device.Quit();
    EXPECT_TRUE(device.QuitRequested());
    EXPECT_FALSE(device.DeviceName().empty());
    EXPECT_NE(device.OperatingSystem().find("Linux"), std::string::npos);
    EXPECT_EQ(device.AppVersion(), SystemDevice::kAppVersion);
}

}  // namespace
}  // namespace veredicto
