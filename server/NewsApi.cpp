/*
 * Answers the game's two news requests from plain files, with no state kept between calls. Both
 * take the same path: the access code is compared first, then the parameters that will name a file
 * are checked, and only then is the folder touched, so a wrong code gives 401 whatever else is
 * wrong with the request. A deck travels as JSON text inside the envelope's content string, while
 * a picture is sent as raw bytes.
 */
#include "server/NewsApi.h"

#include "server/Secrets.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace veredicto::server {

namespace {

namespace fs = std::filesystem;
// A larger file fails ReadFile, so the callers report it as not found.
constexpr uintmax_t kMaxFileBytes = 10 * 1024 * 1024;

NewsApi::Reply Envelope(int status, bool success, const std::string& title, const std::string& detail,
                        const std::string& content = "") {
    NewsApi::Json j = {{"status", status},
                       {"success", success},
                       {"title", title},
                       {"detail", detail},
                       {"instance", Secrets::RandomId()},
                       {"content", content}};
    return {status, "application/json; charset=utf-8", j.dump()};
}

bool CodeAccepted(const std::string& expected, const std::string& given) {
    // No configured code means nobody is let in; never a built-in one.
    return !expected.empty() && Secrets::ConstantTimeEquals(expected, given);
}

// Only these two spellings name a file; anything else gives null, which GetDeck must rule out
// before it builds a path.
const char* LanguageFile(const std::string& language) {
    if (language == "español") return "es.json";
    if (language == "ingles") return "en.json";
    return nullptr;
}

bool ReadFile(const fs::path& path, std::string& out) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) > kMaxFileBytes || ec) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

}  // namespace

bool NewsApi::IsFileDate(const std::string& text) {
    // yyyy_MM_dd, as the game writes the local date.
    if (text.size() != 10 || text[4] != '_' || text[7] != '_') return false;
    // The length test above keeps these indexes in range; 4 and 7 are the underscores.
    for (size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (text[i] < '0' || text[i] > '9') return false;
    // 2024_12_05 gives month 1 * 10 + 2 = 12 and day 0 * 10 + 5 = 5.
    const int month = (text[5] - '0') * 10 + (text[6] - '0');
    const int day = (text[8] - '0') * 10 + (text[9] - '0');
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// With no dot or slash allowed, an id cannot name anything outside the images folder once ".png"
// is added.
bool NewsApi::IsPictureId(const std::string& text) {
    if (text.empty() || text.size() > 64) return false;
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-'))
            return false;
    return true;
}

NewsApi::Reply NewsApi::GetDeck(const ServiceConfig& config, const std::string& fileDate,
                                const std::string& language, const std::string& version,
                                const std::string& code) {
    if (!CodeAccepted(config.newsDeckCode, code))
        return Envelope(401, false, "Código de acceso inválido", "La solicitud no trae un código válido");
    int heldVersion = 0;
    const auto [end, ec] = std::from_chars(version.data(), version.data() + version.size(), heldVersion);
    const char* file = LanguageFile(language);
    // from_chars must use up the whole text: "12a" stops early and "" sets ec, so both give 400.
    // The lowest version taken is -1, sent by players who hold no deck.
    if (!IsFileDate(fileDate) || !file || ec != std::errc() || end != version.data() + version.size() ||
        heldVersion < -1)
        return Envelope(400, false, "Parámetros inválidos", "Fecha, idioma o versión con formato no válido");
    std::string text;
    if (config.newsFolder.empty() || !ReadFile(fs::path(config.newsFolder) / fileDate / file, text))
        return Envelope(404, false, "No existe un deck para esta fecha",
                        "No existe el deck del " + fileDate + " en " + language);
    // Parsing without exceptions turns bad JSON into a discarded value, so it ends in the 500
    // below.
    Json deck = Json::parse(text, nullptr, false);
    if (deck.is_discarded() || !deck.is_object() || !deck.contains("listadoTarjetas"))
        return Envelope(500, false, "Error al leer el deck", "El deck del " + fileDate + " no se pudo leer");
    if (deck.contains("status") && deck["status"].is_string() && deck["status"].get<std::string>() == "draft")
        return Envelope(404, false, "Deck no publicado", "El deck del " + fileDate + " está en estado draft");
    // A deck without a version counts as 0. A player holding 3 of a deck at 3 gets 200 with
    // success false and no content; any other number, higher or lower, gets the whole deck.
    const Json deckVersion = deck.value("version", Json(0));
    if (deckVersion.is_number_integer() && deckVersion.get<int64_t>() == heldVersion)
        return Envelope(200, false, "Ya tienes la version actual del deck",
                        "La versión " + version + " es la más reciente");
    return Envelope(200, true, "Deck obtenido", "Deck del " + fileDate, deck.dump());
}

NewsApi::Reply NewsApi::DownloadImage(const ServiceConfig& config, const std::string& fileDate,
                                      const std::string& id, const std::string& code) {
    if (!CodeAccepted(config.newsImageCode, code))
        return Envelope(401, false, "Código de acceso inválido", "La solicitud no trae un código válido");
    if (!IsFileDate(fileDate) || !IsPictureId(id))
        return Envelope(400, false, "Parámetros inválidos", "Fecha o imagen con formato no válido");
    std::string bytes;
    if (config.newsFolder.empty() ||
        !ReadFile(fs::path(config.newsFolder) / fileDate / "images" / (id + ".png"), bytes))
        return Envelope(404, false, "No existe la imagen", "No existe la imagen " + id + " del " + fileDate);
    return {200, "image/png", std::move(bytes)};
}

}  // namespace veredicto::server
