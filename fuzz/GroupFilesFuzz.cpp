// The group file addresses of the service: a download (group id, file name and token from the
// address) and a developer's upload (token and body), on a service core over a scratch
// database holding one group. Input: group id, a line feed, file name, a line feed, token, a
// line feed, then the upload body. Nothing may be served without a token the service signed,
// and no upload may be kept without a pending one; every answer is one of the statuses below.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "server/Challenges.h"
#include "server/GroupFiles.h"
#include "server/Groups.h"
#include "server/ServiceCore.h"

namespace {

using namespace veredicto::server;

constexpr const char* kGroup = "0123456789ABCDEF";

ServiceCore& Core() {
    static ServiceCore* core = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "veredicto-fuzz-files-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        ServiceConfig config;
        config.databasePath = pattern + "/service.db";
        config.publicAddress = "http://127.0.0.1:1";
        config.clock = [] { return int64_t{1'700'000'000}; };
        auto opened = ServiceCore::Open(std::move(config));
        opened->writes.Run([](Database& db) {
            db.Prepare("INSERT INTO players (id, entity_id, created) VALUES ('AAAAAAAAAAAAAAAA', 'BBBBBBBBBBBBBBBB', 1)")
                .Run();
            Groups::Group g;
            g.id = kGroup;
            g.name = "Amigos";
            g.groupName = "Amigos-1700000000";
            g.ownerId = "AAAAAAAAAAAAAAAA";
            g.periodStart = 1'700'000'000;
            Groups::Create(db, g);
        });
        return opened.release();
    }();
    return *core;
}

std::string_view Line(std::string_view& rest) {
    const auto end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string group(Line(rest));
    const std::string file(Line(rest));
    const std::string token(Line(rest));
    ServiceCore& core = Core();
    const auto got = GroupFiles::Download(core, group, file, token);
    if (got.httpStatus == 200 && !GroupFiles::TokenValid(core, group, file, token, core.Now())) std::abort();
    if (got.httpStatus != 200 && got.httpStatus != 403 && got.httpStatus != 404) std::abort();
    const auto put = RunToCompletion(GroupFiles::Upload(core, token, std::string(rest)));
    // No upload was ever started, so no token can be accepted.
    if (put.httpStatus == 200) std::abort();
    return 0;
}
