#pragma once
// Publishing a day's news deck: editors hand the service a deck and its pictures, through the
// admin operation "PublishNews" or `veredicto-server publish-news`. The deck is checked as the
// game reads it, and more strictly (ten cards at least, texts where texts go, a version above
// the one published), the pictures must be PNGs of their statement's picture id, and the day's
// folder is replaced whole: a refused deck leaves nothing half-stored.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace veredicto::server {

class NewsPublisher {
  public:
    using Json = nlohmann::ordered_json;
    static constexpr size_t kMinCards = 10;
    static constexpr size_t kMaxPictureBytes = 4 * 1024 * 1024;

    // Picture id (a card's "imagen") to its PNG bytes.
    using Pictures = std::map<std::string, std::vector<uint8_t>>;

    // Why the deck or its pictures are refused, or "" when they may be published.
    static std::string Check(const std::string& date, const std::string& language, const Json& deck,
                             const Pictures& pictures);
    // Checks, then writes {newsFolder}/{date}/{es|en}.json and images/{id}.png. Returns "" on
    // success, else the reason (nothing changed).
    static std::string Publish(const std::string& newsFolder, const std::string& date, const std::string& language,
                               const std::string& deckText, const Pictures& pictures);

    // The admin operation's body: {"Date", "Language", "Deck" (object or JSON text),
    // "Pictures": {id: base64}}. Throws ApiError on a refusal.
    static Json RunAdmin(const std::string& newsFolder, const Json& body);

    // `veredicto-server publish-news [SETTINGS.json] DATE LANGUAGE DECK.json [PICTURES...]`,
    // the arguments after "publish-news". A picture file's name without ".png" is its id.
    static int RunCommand(int argc, char** argv);
    static const char* Usage();

  private:
    static std::mutex mutex_;  // one publication at a time
};

}  // namespace veredicto::server
