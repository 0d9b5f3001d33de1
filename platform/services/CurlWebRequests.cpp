/*
 * Runs HTTP transfers on one worker thread that owns the curl handles. Send puts a Transfer into
 * incoming_ under the mutex and wakes the worker; Run moves it through Start into running_, and
 * Finish turns curl's result into a WebResponse and posts the completion to the queue. The shared
 * stopping_ flag ends the loop and also silences completions already posted. The multi handle must
 * exist before the worker starts and outlive it.
 */
#include "platform/services/CurlWebRequests.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/services/Png.h"

namespace veredicto {
namespace {

constexpr int kMaxRedirects = 5;
constexpr int kPollMs = 1000;  // an idle wait; new requests and Shutdown wake the worker at once

// Rounds to the nearest millisecond: 0.0015 s becomes 2, not 1.
long Millis(double seconds) {
    return static_cast<long>(seconds * 1000.0 + 0.5);
}

}  // namespace

// Everything one request needs from Send to Finish. It stays at one heap address, because curl
// keeps raw pointers to its buffers and to the object itself.
struct CurlWebRequests::Transfer {
    WebRequest request;
    Completion done;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::vector<uint8_t> body;
    std::string statusLine;
    size_t maxBodyBytes = 0;
    bool overCap = false;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The easy handle goes first, since it still refers to the header list. Freeing a null
        // list is fine.
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        const size_t bytes = size * count;
        // Checked before appending, so body never grows past the cap. The flag lets Finish tell
        // this abort from other write errors.
        if (transfer.body.size() + bytes > transfer.maxBodyBytes) {
            transfer.overCap = true;
            return 0;  // aborts the transfer with a write error
        }
        transfer.body.insert(transfer.body.end(), data, data + bytes);
        return bytes;
    }

    // curl passes one complete header line per call, so the prefix test sees whole status lines.
    // After a 301 and then a 200, the 200 line remains.
    static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        const size_t bytes = size * count;
        // Keep the last status line: redirects bring several.
        if (bytes > 5 && std::memcmp(data, "HTTP/", 5) == 0) {
            transfer.statusLine.assign(data, bytes);
            while (!transfer.statusLine.empty() &&
                   (transfer.statusLine.back() == '\r' || transfer.statusLine.back() == '\n'))
                transfer.statusLine.pop_back();
        }
        return bytes;
    }
};

void CurlWebRequests::GlobalInit() {
    static std::once_flag once;
    // Later callers wait until the first initialization has finished.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CurlWebRequests::CurlWebRequests(MainThreadQueue& queue) : CurlWebRequests(queue, Options{}) {}

CurlWebRequests::CurlWebRequests(MainThreadQueue& queue, Options options) : queue_(queue), options_(options) {
    GlobalInit();
    multi_ = curl_multi_init();
    // Started last, when the members and the multi handle that Run uses are ready.
    worker_ = std::thread([this] { Run(); });
}

CurlWebRequests::~CurlWebRequests() {
    // Joins the worker first; the multi handle must not be freed while Run still polls it.
    Shutdown();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlWebRequests::Send(WebRequest request, Completion done) {
    if (*stopping_) return;
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->done = std::move(done);
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(transfer));
    }
    // One of the few curl calls allowed from another thread while the worker polls. Coming after
    // the push, it makes the worker find the request on its next round.
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void CurlWebRequests::Shutdown() {
    // Only the first caller sees false and wakes the worker; a repeated call, such as the
    // destructor's, has at most a join left to do.
    if (stopping_->exchange(true)) {
        if (worker_.joinable()) worker_.join();
        return;
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    if (worker_.joinable()) worker_.join();
}

// Worker thread only. Sets up the easy handle, hands it to the multi handle and takes ownership in
// running_; the network work itself happens in curl_multi_perform.
void CurlWebRequests::Start(std::unique_ptr<Transfer> transfer) {
    Transfer& t = *transfer;
    t.maxBodyBytes = options_.maxBodyBytes;
    t.easy = curl_easy_init();
    CURL* easy = t.easy;
    const WebRequest& request = t.request;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    // curl's signal-based time-outs are unsuitable in a program with several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     Millis(request.connectTimeout > 0 ? request.connectTimeout : options_.connectTimeout));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                     Millis(request.totalTimeout > 0 ? request.totalTimeout : options_.totalTimeout));
    // A link from outside must not make us read local files or speak other protocols.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(kMaxRedirects));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "veredicto/1.0");
    // Refuses at once an answer that announces too large a size; OnBody catches those that
    // announce none.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
    // Lets Run get from a finished easy handle back to its Transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
    for (const auto& [name, value] : request.headers)
        t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
    if (request.method == WebRequest::Method::Put) {
        // The body goes out the way a POST's does; this only changes the method name on the
        // request line.
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        // curl does not copy these bytes; they stay valid because the Transfer owns the request.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS,
                         request.body.empty() ? "" : reinterpret_cast<const char*>(request.body.data()));
        // No waiting for "100 Continue" from servers that never send it.
        t.headers = curl_slist_append(t.headers, "Expect:");
    }
    // Set once the list is complete, as appending to an empty list changes its head.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.headers);
    curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
    // Moving the unique_ptr leaves the Transfer in place, so the pointers given to curl stay
    // valid.
    running_.push_back(std::move(transfer));
}

// Worker thread. A finished exchange with status 400 or more is a ProtocolError, an unusable
// picture or an oversized answer a DataProcessingError, and any other curl failure a
// ConnectionError. A 404 therefore reports its status line, while a refused connection reports
// curl's text.
void CurlWebRequests::Finish(Transfer& t, int code) {
    WebResponse response;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int32_t>(status);
    const auto result = static_cast<CURLcode>(code);
    if (result == CURLE_OK) {
        if (status >= 400) {
            response.result = WebResult::ProtocolError;
            response.error = t.statusLine.empty() ? "HTTP status " + std::to_string(status) : t.statusLine;
        } else if (t.request.expect == WebRequest::Expect::Picture) {
            std::string why;
            auto picture = Png::Decode(t.body, Png::kOutsideLimits, &why);
            if (picture) {
                response.result = WebResult::Success;
                response.picture = std::make_shared<const Picture>(std::move(*picture));
            } else {
                response.result = WebResult::DataProcessingError;
                response.error = "picture not usable: " + why;
            }
        } else {
            response.result = WebResult::Success;
        }
    } else if (t.overCap || result == CURLE_FILESIZE_EXCEEDED) {
        response.result = WebResult::DataProcessingError;
        response.error = "answer larger than " + std::to_string(options_.maxBodyBytes) + " bytes";
    } else {
        response.result = WebResult::ConnectionError;
        // curl fills the buffer only for some errors; the generic text covers the rest.
        response.error = t.errorText[0] ? t.errorText : curl_easy_strerror(result);
    }
    // An error text is shown and logged by callers: it must never carry the query (access codes).
    if (const size_t q = t.request.url.find('?'); q != std::string::npos && !response.error.empty()) {
        const std::string query = t.request.url.substr(q);
        for (size_t at = response.error.find(query); at != std::string::npos; at = response.error.find(query, at))
            response.error.replace(at, query.size(), "?...");
    }
    // Moved only now, because the picture decoder above reads it. Failed requests hand over
    // whatever arrived, too.
    response.body = std::move(t.body);
    // Captures the flag's shared pointer and not this, so the completion may outlive the object.
    // The flag is tested when the completion runs, not when it is posted.
    queue_.Post([stopping = stopping_, done = std::move(t.done), response = std::move(response)] {
        if (done && !*stopping) done(response);
    });
}

void CurlWebRequests::Run() {
    auto* multi = static_cast<CURLM*>(multi_);
    while (!*stopping_) {
        std::vector<std::unique_ptr<Transfer>> arrived;
        {
            std::lock_guard lock(mutex_);
            // The swap keeps the lock short: Send never waits for curl's setup work.
            arrived.swap(incoming_);
        }
        for (auto& transfer : arrived) Start(std::move(transfer));
        int active = 0;
        curl_multi_perform(multi, &active);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* done = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &done);
            // Read before the handle is removed, which invalidates the message.
            const int code = message->data.result;
            curl_multi_remove_handle(multi, message->easy_handle);
            // Must come before the erase, which destroys the Transfer.
            Finish(*done, code);
            running_.erase(std::find_if(running_.begin(), running_.end(),
                                        [done](const auto& t) { return t.get() == done; }));
        }
        // Sleeps until a socket is ready, a wakeup comes or kPollMs passes; the check skips the
        // wait when quitting.
        if (!*stopping_) curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
    }
    // Quitting: abort what runs, complete nothing.
    for (auto& transfer : running_) curl_multi_remove_handle(multi, transfer->easy);
    running_.clear();
    std::lock_guard lock(mutex_);
    incoming_.clear();
}

}  // namespace veredicto
