#include "platform/services/CurlWebRequests.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "platform/services/Png.h"

namespace veredicto {
namespace {

using namespace std::chrono_literals;

// A real HTTP server on a loopback port, for the duration of a test.
class LoopbackServer {
  public:
    LoopbackServer() {
        server_.Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("\xEF\xBB\xBFhola, qu\xC3\xA9 tal", "text/plain; charset=utf-8");
        });
        server_.Get("/picture", [](const httplib::Request&, httplib::Response& res) {
            Picture picture(3, 2);
            picture.Set(2, 1, 0x11223344);
            const auto png = Png::Encode(picture);
            res.set_content(std::string(png.begin(), png.end()), "image/png");
        });
        server_.Get("/notpicture", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>not a picture</html>", "text/html");
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(4096, 'x'), "application/octet-stream");
        });
        server_.Get("/fails", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        server_.Get("/redirect-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd");
        });
        server_.Get("/redirect-text",
                    [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/text"); });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Long enough for any time-out here; ends early when the test stops the server.
            for (int i = 0; i < 1000 && !stopping_; ++i) std::this_thread::sleep_for(10ms);
            res.set_content("late", "text/plain");
        });
        server_.Put("/upload", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            uploadedBody_ = req.body;
            uploadedType_ = req.get_header_value("Content-Type");
            res.set_content("stored", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~LoopbackServer() {
        stopping_ = true;
        server_.stop();
        thread_.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    std::pair<std::string, std::string> Uploaded() {
        std::lock_guard lock(mutex_);
        return {uploadedBody_, uploadedType_};
    }

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::string uploadedBody_;
    std::string uploadedType_;
};

// A loopback port nobody listens on.
int ClosedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

class CurlWebRequestsTest : public ::testing::Test {
  protected:
    // Drains the queue as the frame loop would until the completion has run.
    std::optional<WebResponse> Wait(WebRequest request) {
        std::optional<WebResponse> answer;
        web.Send(std::move(request), [&](const WebResponse& response) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            answer = response;
        });
        for (auto deadline = std::chrono::steady_clock::now() + 20s;
             !answer && std::chrono::steady_clock::now() < deadline;) {
            queue.Drain();
            std::this_thread::sleep_for(1ms);
        }
        return answer;
    }
    std::optional<WebResponse> Get(const std::string& url,
                                   WebRequest::Expect expect = WebRequest::Expect::Bytes) {
        WebRequest request;
        request.url = url;
        request.expect = expect;
        request.totalTimeout = 0.5;
        return Wait(std::move(request));
    }

    LoopbackServer server;
    MainThreadQueue queue;
    CurlWebRequests web{queue, {.connectTimeout = 2, .totalTimeout = 10, .maxBodyBytes = 1024}};
    std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(CurlWebRequestsTest, EachOutcomeHasItsResultKindStatusAndError) {
    struct Case {
        std::string url;
        WebRequest::Expect expect;
        WebResult result;
        int32_t status;
        const char* errorPart;  // null: no error
    } cases[] = {
        {server.Url("/text"), WebRequest::Expect::Bytes, WebResult::Success, 200, nullptr},
        {server.Url("/redirect-text"), WebRequest::Expect::Bytes, WebResult::Success, 200, nullptr},
        {server.Url("/missing"), WebRequest::Expect::Bytes, WebResult::ProtocolError, 404, "404"},
        {server.Url("/fails"), WebRequest::Expect::Bytes, WebResult::ProtocolError, 500, "500"},
        {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/text", WebRequest::Expect::Bytes,
         WebResult::ConnectionError, 0, "onnect"},
        {server.Url("/slow"), WebRequest::Expect::Bytes, WebResult::ConnectionError, 0, "timed out"},
        {server.Url("/notpicture"), WebRequest::Expect::Picture, WebResult::DataProcessingError, 200,
         "picture"},
        {server.Url("/big"), WebRequest::Expect::Bytes, WebResult::DataProcessingError, 200,
         "larger than 1024"},
        // A redirect must not lead to a local file.
        {server.Url("/redirect-file"), WebRequest::Expect::Bytes, WebResult::ConnectionError, 302, "file"},
        {"file:///etc/passwd", WebRequest::Expect::Bytes, WebResult::ConnectionError, 0, ""},
        {"not a url", WebRequest::Expect::Bytes, WebResult::ConnectionError, 0, ""},
    };
    for (const auto& c : cases) {
        const auto response = Get(c.url, c.expect);
        ASSERT_TRUE(response) << c.url << ": no completion";
        EXPECT_EQ(response->result, c.result) << c.url << ": " << response->error;
        EXPECT_EQ(response->status, c.status) << c.url;
        if (c.errorPart) {
            EXPECT_NE(response->error.find(c.errorPart), std::string::npos)
                << c.url << ": " << response->error;
            EXPECT_FALSE(response->error.empty()) << c.url;
        } else {
            EXPECT_TRUE(response->error.empty()) << c.url << ": " << response->error;
        }
    }
}

TEST_F(CurlWebRequestsTest, TextAndPictureAnswersArriveDecoded) {
    const auto text = Get(server.Url("/text"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text(), "hola, qu\xC3\xA9 tal");
    const auto picture = Get(server.Url("/picture"), WebRequest::Expect::Picture);
    ASSERT_TRUE(picture && picture->picture) << (picture ? picture->error : "no completion");
    EXPECT_EQ(picture->picture->Width(), 3);
    EXPECT_EQ(picture->picture->At(2, 1), 0x11223344u);
}

TEST_F(CurlWebRequestsTest, PutSendsTheBytesAsGiven) {
    const std::string bytes("\x89PNG\0\r\n\x1a\0binary", 14);
    std::optional<WebResponse> answer;
    web.PutBytes(server.Url("/upload"), std::vector<uint8_t>(bytes.begin(), bytes.end()), "image/png",
                 [&](const WebResponse& response) { answer = response; });
    for (auto deadline = std::chrono::steady_clock::now() + 20s;
         !answer && std::chrono::steady_clock::now() < deadline;) {
        queue.Drain();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->result, WebResult::Success) << answer->error;
    EXPECT_EQ(answer->Text(), "stored");
    EXPECT_EQ(server.Uploaded(), std::make_pair(bytes, std::string("image/png")));
}

TEST_F(CurlWebRequestsTest, CompletionsWaitForTheMainThreadAndNoneRunsAfterShutdown) {
    bool fastDone = false;
    bool slowDone = false;
    web.GetText(server.Url("/text"), [&](const WebResponse&) { fastDone = true; });
    web.GetText(server.Url("/slow"), [&](const WebResponse&) { slowDone = true; });
    while (queue.PendingCount() == 0) std::this_thread::sleep_for(1ms);
    EXPECT_FALSE(fastDone);  // posted, but only a drain runs it
    queue.Drain();
    EXPECT_TRUE(fastDone);

    web.Shutdown();  // the slow transfer is aborted
    web.GetText(server.Url("/text"), [&](const WebResponse&) { slowDone = true; });
    queue.Drain();
    EXPECT_FALSE(slowDone);
    EXPECT_EQ(queue.PendingCount(), 0u);
}

TEST_F(CurlWebRequestsTest, ACompletionStillQueuedAtShutdownDoesNotRun) {
    bool done = false;
    web.GetText(server.Url("/text"), [&](const WebResponse&) { done = true; });
    while (queue.PendingCount() == 0) std::this_thread::sleep_for(1ms);
    web.Shutdown();
    queue.Drain();
    EXPECT_FALSE(done);
}

}  // namespace
}  // namespace veredicto
