/*
 * Answers questions about the machine from Linux sources: a random id kept in a file, the host
 * name, os-release and uname, the locale variables and the network interfaces. Store page and
 * language are settled in the constructor, while the id is read or made at the first DeviceId call
 * and then cached. Links pass through ResolveLink before a separate opener program is started for
 * them.
 */
#include "platform/services/SystemDevice.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sodium.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/services/Log.h"

extern char** environ;

namespace veredicto {
namespace fs = std::filesystem;

namespace {

constexpr size_t kIdBytes = 16;

// Accepts the form NewId produces: 16 bytes as 32 lowercase hex digits. A truncated line or one
// with capitals is refused.
bool IsValidId(const std::string& id) {
    if (id.size() != kIdBytes * 2) return false;
    for (char c : id)
        if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c)))
            return false;
    return true;
}

std::string NewId() {
    unsigned char bytes[kIdBytes];
    // A repeated sodium_init returns 1, so only a negative result counts as failure.
    if (sodium_init() < 0) {
        // sodium_init only fails without a random source; the id must still be unguessable.
        std::ifstream random("/dev/urandom", std::ios::binary);
        random.read(reinterpret_cast<char*>(bytes), sizeof bytes);
    } else {
        randombytes_buf(bytes, sizeof bytes);
    }
    // Two digits per byte plus the terminator, 33 characters; sodium_bin2hex writes lowercase, as
    // IsValidId demands.
    char hex[kIdBytes * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    return hex;
}

}  // namespace

SystemDevice::SystemDevice(fs::path dataFolder, const Settings& settings, const Environment& env,
                           std::string opener)
    : dataFolder_(std::move(dataFolder)),
      storePage_(settings.Get(kStorePageSetting, kDefaultStorePage)),
      language_(LanguageFromEnvironment(env)),
      opener_(std::move(opener)) {}

std::string SystemDevice::DeviceId() {
    if (id_) return *id_;
    const fs::path file = dataFolder_ / kIdFileName;
    std::error_code ec;
    if (fs::exists(file, ec)) {
        std::ifstream in(file);
        std::string stored;
        std::getline(in, stored);
        if (IsValidId(stored)) {
            id_ = stored;
            return *id_;
        }
        // Keep what was there for whoever wants to look at it; never write over it.
        const fs::path aside = dataFolder_ / (std::string(kIdFileName) + ".unreadable");
        fs::rename(file, aside, ec);
        Log::Error("device id file unreadable, moved to " + aside.string());
    }
    id_ = NewId();
    const fs::path temp = dataFolder_ / (std::string(kIdFileName) + ".tmp");
    {
        // Written under a temporary name first, since a rename within one folder swaps the file in
        // as a single step. The braces close the stream before that.
        std::ofstream out(temp, std::ios::trunc);
        out << *id_ << '\n';
        out.flush();
        if (!out) Log::Error("cannot store the device id in " + dataFolder_.string());
    }
    // Comes before the rename, because afterwards the file would briefly stand under its final
    // name with default rights.
    fs::permissions(temp, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
    fs::rename(temp, file, ec);
    // The new id is still returned and stays cached for this run, even if it could not be stored.
    if (ec) Log::Error("cannot store the device id: " + ec.message());
    return *id_;
}

std::string SystemDevice::DeviceName() const {
    // The last byte is held back as zero, because gethostname need not terminate a name it had to
    // cut.
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "Linux desktop";
    return name;
}

std::string SystemDevice::OperatingSystem() const {
    std::string pretty;
    std::ifstream release("/etc/os-release");
    for (std::string line; std::getline(release, line);) {
        if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
        // 12 is the length of "PRETTY_NAME=". The size test below keeps a lone quote from counting
        // as both the opening and the closing one.
        pretty = line.substr(12);
        if (pretty.size() >= 2 && pretty.front() == '"' && pretty.back() == '"')
            pretty = pretty.substr(1, pretty.size() - 2);
    }
    struct utsname system {};
    std::string kernel;
    if (uname(&system) == 0) kernel = std::string(system.sysname) + " " + system.release;
    if (pretty.empty()) return kernel.empty() ? "Linux" : kernel;
    // "Desk 12" and "Linux 6.1.0" become "Desk 12 (Linux 6.1.0)"; if one is missing the other
    // stands alone.
    return kernel.empty() ? pretty : pretty + " (" + kernel + ")";
}

std::string SystemDevice::LanguageFromEnvironment(const Environment& env) {
    // The order glibc itself consults for messages; LANGUAGE may list several, the first counts.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        auto value = env.Get(name);
        if (!value || value->empty()) continue;
        std::string code;
        for (char c : *value) {
            // Stops at the first non-letter: "pt_BR.UTF-8" gives "pt", "de:en" gives "de" and
            // "C.UTF-8" gives "c", which maps to "en" below.
            if (!std::isalpha(static_cast<unsigned char>(c))) break;
            code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        if (code == "c" || code == "posix") return "en";
        // A code of any other length, such as "english", is passed over and the next variable is
        // tried.
        if (code.size() == 2 || code.size() == 3) return code;
    }
    return "en";
}

bool SystemDevice::IsInternetReachable() const {
    // As a phone reports it: some network besides loopback is up; whether a host answers is
    // for the request to find out.
    struct ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool reachable = false;
    for (struct ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // getifaddrs may list an interface without an address, so the pointer is tested before the
        // family is read.
        if (!entry->ifa_addr || (entry->ifa_flags & IFF_LOOPBACK) || !(entry->ifa_flags & IFF_UP) ||
            !(entry->ifa_flags & IFF_RUNNING))
            continue;
        // An interface appears once per address; link-level entries do not count, only an IPv4 or
        // IPv6 address does.
        const int family = entry->ifa_addr->sa_family;
        if (family == AF_INET || family == AF_INET6) reachable = true;
    }
    freeifaddrs(list);
    return reachable;
}

bool SystemDevice::OpenURL(std::string_view url) {
    const auto link = ResolveLink(url, storePage_);
    if (!link) {
        Log::Warning("refused to open a link that is not http, https or a store link");
        return false;
    }
    // One argument, no shell: nothing in the link can become a command or an option.
    std::string program = opener_;
    std::string argument = *link;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // Returns an error number directly, not -1 with errno. The local strings exist because argv
    // needs writable characters.
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        Log::Error("cannot start " + opener_ + " to open a link");
        return false;
    }
    // Reaped in the background so the opener does not linger as a zombie.
    std::thread([pid] {
        // The pid is captured by value because this thread outlives the call.
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    // True means the opener was started, not that the link was shown.
    return true;
}

}  // namespace veredicto
