/*
 * Checks a day's deck with its pictures and puts them in the folder that NewsApi reads. The admin
 * operation and the command line each turn their input into deck text and a picture map, then call
 * Publish, which runs Check before it touches the disk. A refusal travels back as text, with ""
 * for success; RunAdmin turns it into an ApiError and RunCommand into an exit code. The static
 * mutex covers the work from comparing versions to swapping folders.
 */
#include "server/NewsPublisher.h"

#include <sodium.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/services/Png.h"
#include "server/ApiError.h"
#include "server/NewsApi.h"
#include "server/Secrets.h"
#include "server/ServiceConfig.h"

namespace veredicto::server {

std::mutex NewsPublisher::mutex_;

namespace {

namespace fs = std::filesystem;

const char* LanguageFile(const std::string& language) {
    if (language == "español") return "es.json";
    if (language == "ingles") return "en.json";
    return nullptr;
}

// A required text must be there and not empty. An optional one may be missing or empty, but if
// present it must be a string, so null is refused.
bool IsText(const NewsPublisher::Json& card, const char* key, bool required) {
    const auto it = card.find(key);
    if (it == card.end()) return !required;
    return it->is_string() && (!required || !it->get<std::string>().empty());
}

bool ReadFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return !in.bad();
}

// The flush pushes buffered bytes out before the state is tested; otherwise a full disk could show
// only when the stream closes, after true was returned. A file that did not open also gives false.
bool WriteFile(const fs::path& path, const void* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.flush();
    return static_cast<bool>(out);
}

// The version of the deck already published for the date and language, if any.
std::optional<int64_t> PublishedVersion(const fs::path& file) {
    std::string text;
    if (!ReadFile(file, text)) return std::nullopt;
    const auto json = NewsPublisher::Json::parse(text, nullptr, false);
    if (!json.is_object() || !json.contains("version") || !json["version"].is_number_integer()) return std::nullopt;
    return json["version"].get<int64_t>();
}

}  // namespace

// Returns at the first fault found. Publish relies on what has passed: a known language, an object
// with a whole version, and picture ids fit to be file names.
std::string NewsPublisher::Check(const std::string& date, const std::string& language, const Json& deck,
                                 const Pictures& pictures) {
    if (!NewsApi::IsFileDate(date)) return "the date must be yyyy_MM_dd";
    if (!LanguageFile(language)) return "the language must be \"español\" or \"ingles\"";
    if (!deck.is_object()) return "the deck must be a JSON object";
    const auto cards = deck.find("listadoTarjetas");
    if (cards == deck.end() || !cards->is_array()) return "listadoTarjetas must be a list of cards";
    if (cards->size() < kMinCards)
        return "a deck needs at least " + std::to_string(kMinCards) + " cards (the game shows fewer as not yet out)";
    const auto version = deck.find("version");
    // NewsApi reads the version a player holds into an int, so a larger one would come back to it
    // as a bad request. An unsigned number too big for int64_t turns negative in get and falls to
    // the < 0 test.
    if (version == deck.end() || !version->is_number_integer() || version->get<int64_t>() < 0 ||
        version->get<int64_t>() > std::numeric_limits<int32_t>::max())
        return "version must be a whole number from 0 (players without a deck ask with -1)";
    for (const char* key : {"fecha", "status"})
        if (deck.contains(key) && !deck[key].is_string()) return std::string(key) + " must be a text";
    // Each given picture starts as unused and is marked when a card names it. With a and b given
    // and two cards naming a, b is still false at the end and is refused.
    std::map<std::string, bool> used;
    for (const auto& [id, bytes] : pictures) used[id] = false;
    for (size_t i = 0; i < cards->size(); ++i) {
        const Json& card = (*cards)[i];
        const std::string where = "card " + std::to_string(i + 1);
        if (!card.is_object()) return where + " is not an object";
        if (!IsText(card, "pregunta", true)) return where + ": pregunta must be a non-empty text";
        if (!card.contains("resultado") || !card["resultado"].is_boolean())
            return where + ": resultado must be true or false";
        for (const char* key : {"nota", "fuente", "tema", "imagen"})
            if (!IsText(card, key, false)) return where + ": " + key + " must be a text";
        const std::string imagen = card.value("imagen", std::string());
        if (imagen.empty()) continue;
        if (!NewsApi::IsPictureId(imagen))
            return where + ": imagen must be 1 to 64 letters, digits, '_' or '-'";
        const auto it = used.find(imagen);
        // The picture must come with this call, even if an earlier publication already stored that
        // id.
        if (it == used.end()) return where + ": picture \"" + imagen + "\" is not given";
        it->second = true;
    }
    for (const auto& [id, bytes] : pictures) {
        // A picture that gets past this test was named by a card, so its id has passed
        // IsPictureId; Publish builds file names from it.
        if (!used[id]) return "picture \"" + id + "\" belongs to no card";
        if (bytes.size() > kMaxPictureBytes) return "picture \"" + id + "\" is larger than 4 MB";
        std::string why;
        if (!Png::Decode(bytes, Png::kOutsideLimits, &why)) return "picture \"" + id + "\" is no usable PNG: " + why;
    }
    return "";
}

std::string NewsPublisher::Publish(const std::string& newsFolder, const std::string& date,
                                   const std::string& language, const std::string& deckText,
                                   const Pictures& pictures) {
    if (newsFolder.empty()) return "no news folder set (newsFolder, VEREDICTO_SERVER_NEWS)";
    const Json deck = Json::parse(deckText, nullptr, false);
    if (deck.is_discarded()) return "the deck is not readable JSON";
    // Must come before the path and version are used below: LanguageFile gives null for an unknown
    // language, and deck is const, where [] needs the key to exist.
    if (std::string why = Check(date, language, deck, pictures); !why.empty()) return why;

    std::lock_guard lock(mutex_);
    std::error_code ec;
    const fs::path root(newsFolder);
    const fs::path day = root / date;
    const fs::path deckFile = day / LanguageFile(language);
    // With version 3 published, 3 is refused and 4 passes. NewsApi sends no content to a player
    // whose number equals the deck's, so a changed deck under the same number would not reach
    // them.
    if (const auto published = PublishedVersion(deckFile); published && *published >= deck["version"].get<int64_t>())
        return "version " + std::to_string(deck["version"].get<int64_t>()) +
               " is not above the published one (" + std::to_string(*published) +
               "): players holding it would never get this deck";

    // The day's folder is built beside the old one and swapped in whole.
    fs::create_directories(root, ec);
    if (ec) return "cannot create the news folder: " + ec.message();
    // It lies under the same root, so the renames below need not cross file systems. The leading
    // dot keeps the name from passing IsFileDate, so no news request can read the half-built
    // folder.
    const fs::path staging = root / (".publish-" + date + "-" + Secrets::RandomId());
    auto fail = [&](const std::string& why) {
        std::error_code ignored;
        fs::remove_all(staging, ignored);
        return why;
    };
    // Starting from a copy keeps the day's deck in the other language and its earlier pictures;
    // only the files written below are replaced.
    if (fs::exists(day, ec)) fs::copy(day, staging, fs::copy_options::recursive, ec);
    else fs::create_directories(staging, ec);
    if (ec) return fail("cannot prepare the day's folder: " + ec.message());
    fs::create_directories(staging / "images", ec);
    if (ec) return fail("cannot prepare the pictures folder: " + ec.message());
    for (const auto& [id, bytes] : pictures)
        if (!WriteFile(staging / "images" / (id + ".png"), bytes.data(), bytes.size()))
            return fail("cannot write picture " + id);
    const std::string text = deck.dump(2);
    if (!WriteFile(staging / LanguageFile(language), text.data(), text.size())) return fail("cannot write the deck");

    // A rename cannot land on a folder that has files in it, so the current day moves aside first.
    const fs::path old = root / (".old-" + date + "-" + Secrets::RandomId());
    const bool hadDay = fs::exists(day, ec);
    if (hadDay) {
        fs::rename(day, old, ec);
        if (ec) return fail("cannot replace the day's folder: " + ec.message());
    }
    fs::rename(staging, day, ec);
    if (ec) {
        // Puts the former day back. A separate error code keeps ec, whose message tells why the
        // swap failed.
        std::error_code ignored;
        if (hadDay) fs::rename(old, day, ignored);
        return fail("cannot replace the day's folder: " + ec.message());
    }
    if (hadDay) fs::remove_all(old, ec);
    return "";
}

NewsPublisher::Json NewsPublisher::RunAdmin(const std::string& newsFolder, const Json& body) {
    auto text = [&](const char* key) {
        if (!body.contains(key) || !body[key].is_string()) throw ApiError::InvalidInput(key, std::string(key) + " must be a text");
        return body[key].get<std::string>();
    };
    const std::string date = text("Date");
    const std::string language = text("Language");
    std::string deckText;
    if (body.contains("Deck") && body["Deck"].is_object()) deckText = body["Deck"].dump();
    else deckText = text("Deck");
    Pictures pictures;
    if (body.contains("Pictures")) {
        if (!body["Pictures"].is_object()) throw ApiError::InvalidInput("Pictures", "Pictures must be an object");
        for (const auto& [id, value] : body["Pictures"].items()) {
            if (!value.is_string()) throw ApiError::InvalidInput("Pictures", "each picture must be base64 text");
            const std::string& b64 = value.get_ref<const std::string&>();
            // Four base64 characters hold three bytes, and the extra 3 cover a last partial group:
            // 8 characters give 9 bytes of room for at most 6. The resize then cuts to the decoded
            // length.
            std::vector<uint8_t> bytes(b64.size() / 4 * 3 + 3);
            size_t length = 0;
            // With no end pointer passed, text left over after the base64 makes the call fail
            // instead of being dropped.
            if (sodium_base642bin(bytes.data(), bytes.size(), b64.data(), b64.size(), nullptr, &length, nullptr,
                                  sodium_base64_VARIANT_ORIGINAL) != 0)
                throw ApiError::InvalidInput("Pictures", "picture " + id + " is not base64");
            bytes.resize(length);
            pictures[id] = std::move(bytes);
        }
    }
    const std::string why = Publish(newsFolder, date, language, deckText, pictures);
    if (!why.empty()) throw ApiError::InvalidInput("Deck", why);
    return Json::object();
}

const char* NewsPublisher::Usage() {
    return "Usage: veredicto-server publish-news [SETTINGS.json] DATE LANGUAGE DECK.json [PICTURES...]\n"
           "\n"
           "Publishes the news deck of DATE (yyyy_MM_dd) in LANGUAGE (\"español\" or \"ingles\") into the\n"
           "service's news folder (newsFolder in SETTINGS.json, or VEREDICTO_SERVER_NEWS). Each picture is\n"
           "a PNG named after the picture id its card gives in \"imagen\" (ID.png). A deck that the game\n"
           "would not read, or that shows fewer than ten cards, is refused with the reason.\n";
}

// Gives 2 when arguments are missing or the named settings file is not there, 1 when a file cannot
// be read or the deck is refused, and 0 when the deck is published or help was asked for.
int NewsPublisher::RunCommand(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    for (const std::string& arg : args)
        if (arg == "--help" || arg == "-h") {
            std::fputs(Usage(), stdout);
            return 0;
        }
    std::string settings;
    // The optional settings path is told apart by not being a date. For "conf.json 2024_05_01
    // ingles deck.json" it is removed, leaving the date, language and deck at 0, 1 and 2.
    if (!args.empty() && !NewsApi::IsFileDate(args.front())) {
        settings = args.front();
        args.erase(args.begin());
    }
    if (args.size() < 3) {
        std::fprintf(stderr, "veredicto-server publish-news: DATE, LANGUAGE and DECK.json are needed\n%s", Usage());
        return 2;
    }
    try {
        std::error_code ec;
        ServiceConfig config;
        if (!settings.empty()) {
            if (!fs::is_regular_file(settings, ec)) {
                std::fprintf(stderr, "veredicto-server publish-news: no settings file %s\n", settings.c_str());
                return 2;
            }
            config = ServiceConfig::Load(settings);
        } else if (fs::is_regular_file("veredicto-server.json", ec)) {
            config = ServiceConfig::Load("veredicto-server.json");
        }
        config.ApplyEnvironment();
        std::string deckText;
        if (!ReadFile(args[2], deckText)) {
            std::fprintf(stderr, "veredicto-server publish-news: cannot read %s\n", args[2].c_str());
            return 1;
        }
        Pictures pictures;
        for (size_t i = 3; i < args.size(); ++i) {
            const fs::path path(args[i]);
            std::string bytes;
            if (path.extension() != ".png" || !ReadFile(path, bytes)) {
                std::fprintf(stderr, "veredicto-server publish-news: cannot read picture %s (ID.png)\n", args[i].c_str());
                return 1;
            }
            // The picture id comes from the file name: pics/gol_1.png becomes gol_1. A later file
            // with the same name in another folder replaces the earlier one.
            pictures[path.stem().string()] = std::vector<uint8_t>(bytes.begin(), bytes.end());
        }
        const std::string why = Publish(config.newsFolder, args[0], args[1], deckText, pictures);
        if (!why.empty()) {
            std::fprintf(stderr, "veredicto-server publish-news: refused: %s\n", why.c_str());
            return 1;
        }
        std::fprintf(stderr, "veredicto-server: published the %s deck of %s\n", args[1].c_str(), args[0].c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "veredicto-server publish-news: %s\n", e.what());
        return 1;
    }
}

}  // namespace veredicto::server
