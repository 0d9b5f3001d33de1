#pragma once
// The news service: the day's deck of a language and its card pictures, read from a folder
// laid out as {folder}/{fileDate}/{es|en}.json and {folder}/{fileDate}/images/{id}.png. Every
// reply but a picture is the envelope the game reads (status, success, title, detail, instance,
// content). Dates, languages and ids are checked against fixed forms before they name a file.

#include "server/ServiceConfig.h"

#include <nlohmann/json.hpp>

#include <string>

namespace veredicto::server {

class NewsApi {
  public:
    using Json = nlohmann::ordered_json;

    struct Reply {
        int httpStatus = 200;
        std::string contentType;
        std::string body;
    };

    static Reply GetDeck(const ServiceConfig& config, const std::string& fileDate,
                         const std::string& language, const std::string& version, const std::string& code);
    static Reply DownloadImage(const ServiceConfig& config, const std::string& fileDate,
                               const std::string& id, const std::string& code);

    static bool IsFileDate(const std::string& text);
    static bool IsPictureId(const std::string& text);
};

}  // namespace veredicto::server
