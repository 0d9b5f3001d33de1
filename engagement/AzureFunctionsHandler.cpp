/*
 * Downloads a news deck and its pictures from the web service and reports to the delegate.
 * LoadNewsDeck builds the deck address, waits for Fetch, opens the envelope and then the deck
 * inside it, and empties the picture folder before GetImage fills it one picture at a time. Both
 * go through Fetch, which reads the Endpoint from Services and sends nothing when RefusedHost
 * gives a reason. LoadNewsDeck ends in one delegate call when a delegate is set. The routines run
 * across frames, so the handler and its delegate must outlive them.
 */
#include "engagement/AzureFunctionsHandler.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "engagement/AzureDeck.h"
#include "engagement/AzureFunctionsDelegate.h"
#include "engagement/AzureResponse.h"
#include "platform/engine/Component.h"
#include "platform/engine/RoutineWaits.h"
#include "platform/services/Folders.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"
#include "platform/services/WebRequests.h"

namespace veredicto {

namespace {

namespace fs = std::filesystem;

bool IsLoopbackHost(std::string_view authority) {
    // authority: host[:port], the host maybe in brackets
    std::string_view host = authority;
    // Brackets enclose an IPv6 address, whose own colons would defeat the port cut below:
    // "[::1]:8080" gives "::1".
    if (!host.empty() && host.front() == '[') {
        const size_t close = host.find(']');
        if (close == std::string_view::npos) return false;
        host = host.substr(1, close - 1);
        return host == "::1";
    }
    host = host.substr(0, host.find(':'));
    return host == "localhost" || host == "127.0.0.1";
}

fs::path PictureFolder() {
    // PATH is "/News/": a folder directly under the data folder.
    return Folders::Main().Data() / std::string(AzureFunctionsHandler::PATH).substr(1, 4);
}

// The last path segment of an address, without its query.
std::string LastSegment(const std::string& url) {
    // The query goes first: a '/' inside it would be taken for the last one, and cutting it keeps
    // the access code out of this segment, which ends up in error details. An address ending in
    // "/5?code=x" gives "5"; without any '/', npos + 1 is 0 and the whole text comes back.
    const std::string path = url.substr(0, url.find('?'));
    return path.substr(path.rfind('/') + 1);
}

}  // namespace

// ---- the endpoint ----

AzureFunctionsHandler::Endpoint AzureFunctionsHandler::Endpoint::FromSettings(const Settings& settings,
                                                                              const Endpoint& embedded) {
    Endpoint endpoint;
    // Trailing slashes are cut in the loop below because the request paths begin with one, and the
    // joined address would otherwise hold a double slash before "api".
    endpoint.host = settings.Get("news_host", embedded.host);
    while (!endpoint.host.empty() && endpoint.host.back() == '/') endpoint.host.pop_back();
    endpoint.deckCode = settings.GetSecret("news_deck_code", embedded.deckCode.Reveal());
    endpoint.imageCode = settings.GetSecret("news_image_code", embedded.imageCode.Reveal());
    return endpoint;
}

// An empty answer means the host is accepted; any other text is the reason, which Fetch passes on
// as the request's error.
std::string AzureFunctionsHandler::Endpoint::RefusedHost(std::string_view host) {
    if (host.empty()) return "no news service address set";
    if (host.rfind("https://", 0) == 0) return host.size() > 8 ? "" : "news service address without a host";
    if (host.rfind("http://", 0) == 0) {
        std::string_view authority = host.substr(7);
        authority = authority.substr(0, authority.find('/'));
        if (IsLoopbackHost(authority)) return "";
    }
    return "news service address refused: only https, or http on this machine";
}

// ---- the client ----

AzureFunctionsHandler::AzureFunctionsHandler(AzureFunctionsDelegate* callback_, Component* runner_)
    : callback(callback_), runner(runner_) {}

std::string AzureFunctionsHandler::EncodeSegment(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size() * 3);
    // The unsigned type matters: a negative char would index kHex out of range. Bytes outside the
    // list become %XX, so '/' (0x2F) gives %2F and does not split the segment, and a two-byte
    // UTF-8 letter gives two such groups.
    for (unsigned char c : value) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string AzureFunctionsHandler::PictureName(int32_t index) {
    return "News_" + std::to_string(index) + ".png";
}

std::string AzureFunctionsHandler::FailureTitle(int32_t status) {
    switch (status) {
        case 2:
            return "Error en la conexion";
        case 3:
            return "Error en el protocolo";
        default:
            return "Error en el proceso de datos";
    }
}

// Gives the 2, 3 or 4 that FailureTitle turns into text, so the two must change together; 4 has no
// case there and takes the default title.
int32_t AzureFunctionsHandler::FailureStatus(const WebResponse& response) {
    switch (response.result) {
        case WebResult::ConnectionError:
            return 2;
        case WebResult::ProtocolError:
            return 3;
        default:
            return 4;
    }
}

// `out` must live until the routine ends, so the callers keep it in a shared_ptr. There is no time
// limit here: the wait lasts until the web request calls back.
Routine AzureFunctionsHandler::Fetch(std::string url, bool picture, WebResponse* out) {
    const Endpoint* endpoint = Services::TryGet<Endpoint>();
    WebRequests* web = Services::TryGet<WebRequests>();
    const std::string refused = endpoint ? Endpoint::RefusedHost(endpoint->host) : "no news service set";
    if (!web || !refused.empty()) {
        out->result = WebResult::ConnectionError;
        out->error = web ? refused : "no web requests";
        // Never answer within the caller's own call: it shows its waiting panel after asking.
        WaitForNextFrame nextFrame;
        co_await nextFrame;
        co_return;
    }
    struct Pending {
        bool done = false;
        WebResponse response;
    };
    // Shared with the callback, so an answer arriving after this routine has been destroyed still
    // writes to live memory.
    auto pending = std::make_shared<Pending>();
    WebRequest request;
    request.url = std::move(url);
    if (picture) request.expect = WebRequest::Expect::Picture;
    web->Send(std::move(request), [pending](const WebResponse& response) {
        pending->response = response;
        pending->done = true;
    });
    // Each wait a named value: g++ 12 destroys temporaries inside a co_await expression twice.
    WaitUntil answered{[pending] { return pending->done; }};
    co_await answered;
    *out = std::move(pending->response);
}

Routine AzureFunctionsHandler::LoadNewsDeck(std::string date, std::string language, int32_t version) {
    const Endpoint* endpoint = Services::TryGet<Endpoint>();
    const std::string base = endpoint ? endpoint->host : std::string();
    const std::string path = "/api/GetDeck/" + EncodeSegment(date) + "/" + EncodeSegment(language) + "/" +
                             EncodeSegment(std::to_string(version));
    const std::string url = base + path + "?code=" + EncodeSegment(endpoint ? endpoint->deckCode.Reveal() : "");
    auto response = std::make_shared<WebResponse>();
    Routine fetch = Fetch(url, false, response.get());
    co_await fetch;

    // Parsed before the request's result is looked at, so a failed request whose body holds an
    // envelope still delivers the service's own error.
    std::optional<AzureResponse> envelope = AzureResponse::Parse(response->Text());
    const std::string detail = LastSegment(url) + " Error " + response->error;
    if (!envelope) {
        // A failed request, or an answer that is no envelope: either way the receiver must leave
        // its loading state.
        const int32_t status = response->Succeeded() ? 4 : FailureStatus(*response);
        if (callback) callback->OnError(AzureResponse::CreateErrorResponse(status, FailureTitle(status), detail));
        co_return;
    }
    if (!envelope->success) {
        if (callback) callback->OnError(*envelope);
        co_return;
    }
    std::optional<AzureDeck> deck = AzureDeck::Parse(envelope->content);
    if (!deck) {
        if (callback)
            callback->OnError(AzureResponse::CreateErrorResponse(4, FailureTitle(4),
                                                                 LastSegment(url) + " Error unreadable deck"));
        co_return;
    }
    // An empty deck is reported as obtained before the folder is cleared, so the pictures of the
    // earlier deck stay.
    if (deck->listadoTarjetas.empty()) {
        if (callback) callback->DeckObtenido(*deck);
        co_return;
    }
    // Files are named by card number only, so an old News_3.png left here would pass for the new
    // deck's fourth card when that card has no picture.
    ClearPictureFolder();
    for (size_t i = 0; i < deck->listadoTarjetas.size(); ++i) {
        const std::string imagen = deck->listadoTarjetas[i].imagen;
        // Skipped cards still use up their number: pictures on cards 0 and 2 become News_0.png and
        // News_2.png.
        if (imagen.empty()) continue;
        Routine picture = GetImage(imagen, date, PictureName(static_cast<int32_t>(i)));
        co_await picture;
    }
    if (callback) callback->DeckObtenido(*deck);
}

Routine AzureFunctionsHandler::GetImage(std::string nombre, std::string fecha, std::string nuevoNombre) {
    const Endpoint* endpoint = Services::TryGet<Endpoint>();
    const std::string base = endpoint ? endpoint->host : std::string();
    const std::string url = base + "/api/DownloadImage/" + EncodeSegment(fecha) + "/" + EncodeSegment(nombre) +
                            "?code=" + EncodeSegment(endpoint ? endpoint->imageCode.Reveal() : "");
    auto response = std::make_shared<WebResponse>();
    Routine fetch = Fetch(url, true, response.get());
    co_await fetch;

    // A picture that fails is only logged: its card plays without it, and the download keeps its
    // one outcome (no failed popup on the way to a game that then starts).
    if (!response->Succeeded()) {
        Log::Warning("news picture " + nuevoNombre + " failed (" + FailureTitle(FailureStatus(*response)) +
                     "): " + response->error);
        co_return;
    }
    // The bytes were decoded as a PNG before they got here; written whole or not at all.
    std::error_code ec;
    const fs::path folder = PictureFolder();
    fs::create_directories(folder, ec);
    const fs::path target = folder / nuevoNombre;
    const fs::path partial = folder / (nuevoNombre + ".part");
    {
        // The inner block ends the stream's life, and so closes the file, before it is renamed.
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(response->body.data()),
                   static_cast<std::streamsize>(response->body.size()));
        if (!file) ec = std::make_error_code(std::errc::io_error);
    }
    if (!ec) fs::rename(partial, target, ec);
    // Set by whichever step failed: making the folder, writing or renaming. The remove reuses it,
    // so its own outcome is not looked at.
    if (ec) {
        fs::remove(partial, ec);
        Log::Warning("news picture " + nuevoNombre + " not written");
    }
}

void AzureFunctionsHandler::ClearPictureFolder() {
    std::error_code ec;
    const fs::path folder = PictureFolder();
    if (!fs::is_directory(folder, ec)) return;
    // Takes only files and links directly in the folder; subfolders stay.
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) || entry.is_symlink(ec)) fs::remove(entry.path(), ec);
}

}  // namespace veredicto
