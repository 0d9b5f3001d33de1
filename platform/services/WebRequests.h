#pragma once
// Web requests: GET for text, bytes and pictures, PUT of bytes. Each request runs off the main
// thread and its completion runs on the main thread, from the frame loop's drain of the
// main-thread queue, with the result kind, HTTP status and error text.

#include <functional>
#include <string>
#include <vector>

#include "platform/services/WebRequest.h"
#include "platform/services/WebResponse.h"

namespace veredicto {

class WebRequests {
  public:
    using Completion = std::function<void(const WebResponse&)>;

    virtual ~WebRequests() = default;

    virtual void Send(WebRequest request, Completion done) = 0;

    // Aborts every transfer; no completion of this service runs after it. For quitting.
    virtual void Shutdown() = 0;

    // Text is read with WebResponse::Text.
    void GetText(std::string url, Completion done) { GetBytes(std::move(url), std::move(done)); }
    void GetBytes(std::string url, Completion done) {
        WebRequest request;
        request.url = std::move(url);
        Send(std::move(request), std::move(done));
    }
    void GetPicture(std::string url, Completion done) {
        WebRequest request;
        request.url = std::move(url);
        request.expect = WebRequest::Expect::Picture;
        Send(std::move(request), std::move(done));
    }
    void PutBytes(std::string url, std::vector<uint8_t> body, std::string contentType, Completion done) {
        WebRequest request;
        request.method = WebRequest::Method::Put;
        request.url = std::move(url);
        request.body = std::move(body);
        request.headers.emplace_back(
            "Content-Type", contentType.empty() ? "application/octet-stream" : std::move(contentType));
        Send(std::move(request), std::move(done));
    }
};

}  // namespace veredicto
