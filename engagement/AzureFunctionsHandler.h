#pragma once
// The client of the news service's two functions: the deck of a date and language, and the
// picture of one card. Runs as routines on its owner's component, writes the pictures into the
// data folder's "/News/" as "News_{i}.png" (i: the card's place, never a name from the service)
// and reports to its receiver: exactly one DeckObtenido or OnError per deck request. A picture
// that fails is logged and its card plays without it.
//
// The address and the two access codes are settings ("news_host", "news_deck_code",
// "news_image_code"); with no host the embedded service's address and codes are used. A remote
// host must be https (certificate and host checked by the web layer); plain http only on
// loopback. The codes go into the request's query and nowhere else: no log line, no message.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Routine.h"
#include "platform/services/Secret.h"

namespace veredicto {

class AzureFunctionsDelegate;
class Component;
class Settings;
struct WebResponse;

class AzureFunctionsHandler {
  public:
    static constexpr const char* PATH = "/News/";
    static constexpr const char* kPictureName = "News_{0}.png";

    // Where the service is; installed as a service by the app (Services::Set<Endpoint>).
    struct Endpoint {
        std::string host;  // "https://news.example.com", no trailing '/'
        Secret deckCode;
        Secret imageCode;

        // The settings' values; each missing one takes the embedded service's.
        static Endpoint FromSettings(const Settings& settings, const Endpoint& embedded);
        // Why requests to this host are refused, or "" when they may go out.
        static std::string RefusedHost(std::string_view host);
    };

    AzureFunctionsHandler(AzureFunctionsDelegate* callback, Component* runner);

    // date "yyyy_MM_dd", language "español" or "ingles", version held (-1 for none).
    Routine LoadNewsDeck(std::string date, std::string language, int32_t version);
    Routine GetImage(std::string nombre, std::string fecha, std::string nuevoNombre);

    // One path segment: every byte but letters, digits, '-', '_' and '~' percent-encoded, so a
    // value such as "../x" or "a?b" can never reach another endpoint.
    static std::string EncodeSegment(std::string_view value);
    // The picture file of card `index`: "News_{index}.png".
    static std::string PictureName(int32_t index);

    AzureFunctionsDelegate* callback = nullptr;
    Component* runner = nullptr;

  private:
    // Sends one GET and waits for its answer; `out` holds it when the routine resumes.
    Routine Fetch(std::string url, bool picture, WebResponse* out);
    static std::string FailureTitle(int32_t status);
    static int32_t FailureStatus(const WebResponse& response);
    static void ClearPictureFolder();
};

}  // namespace veredicto
