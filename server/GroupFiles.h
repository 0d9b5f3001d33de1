#pragma once
// A challenge group's files as the game lists and downloads them. "Puntajes" and "Duraciones"
// are made from the current period's score rows and always listed, so no client keeps an earlier
// period's copy; "VictoriasTotales" and "EstadisticasGlobales" are made from the rows over all
// periods once there are any; files a developer uploaded are served as stored (an upload named
// like a made file stands in for it until the period ends).
//
// Download addresses are this service's own (the publicAddress setting), plain GETs carrying an
// expiring token signed by the service; upload addresses carry a random token of one pending
// upload. Uploads are JSON objects of at most 64 KB, from developer accounts only.

#include "server/Groups.h"
#include "server/Task.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace veredicto::server {

class ServiceCore;

class GroupFiles {
  public:
    using Json = nlohmann::ordered_json;

    static constexpr size_t kMaxUploadBytes = 64 * 1024;
    static constexpr int kMaxUploadNesting = 64;

    struct Reply {
        int httpStatus = 200;
        std::string body;
        std::string contentType = "application/json; charset=utf-8";
    };

    // The "Metadata" map of GetFiles: file name -> {FileName, DownloadUrl, Size}.
    static Json List(ServiceCore& core, Database& db, const Groups::Group& group, int64_t now);
    // The text of one file, or none when the group has no such file.
    static std::optional<std::string> Content(Database& db, const Groups::Group& group,
                                              const std::string& name);

    static std::string DownloadToken(const ServiceCore& core, const std::string& groupId,
                                     const std::string& fileName, int64_t expires);
    static bool TokenValid(const ServiceCore& core, const std::string& groupId, const std::string& fileName,
                           const std::string& token, int64_t now);
    static std::string UploadAddress(const ServiceCore& core, const std::string& token);

    // GET {publicAddress}/files/{groupId}/{fileName}?token=...
    static Reply Download(ServiceCore& core, const std::string& groupId, const std::string& fileName,
                          const std::string& token);
    // PUT {publicAddress}/files/upload/{token}
    static Task<Reply> Upload(ServiceCore& core, std::string token, std::string body);

    // File names: letters, digits and "_", 1 to 64.
    static bool IsFileName(const std::string& name);
};

}  // namespace veredicto::server
