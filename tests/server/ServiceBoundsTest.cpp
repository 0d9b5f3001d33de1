// Each transport bound, just under and just over it, and a service that keeps answering an
// ordinary request while slow and oversized requests hold connections.

#include "tests/server/RawHttp.h"
#include "tests/server/ServiceFixture.h"

#include "server/ServiceCore.h"

#include <functional>
#include <future>
#include <thread>
#include <vector>

namespace veredicto::server::testing {
namespace {

using namespace std::chrono_literals;

constexpr int64_t kBody = 1024;
constexpr int64_t kUrl = 256;
constexpr int64_t kFieldName = 32;
constexpr int64_t kFieldValue = 256;
constexpr int64_t kFieldCount = 12;
// The waits below are derived from this value, so changing it shifts them too: a sixth is 0.1 s,
// three times is 1.8 s.
constexpr double kReadSeconds = 0.6;

class BoundedService : public ServiceFixture {
    void Configure(ServiceConfig& c) override {
        c.threads = 2;
        c.maxBodyBytes = kBody;
        c.maxUrlBytes = kUrl;
        c.maxHeaderNameBytes = kFieldName;
        c.maxHeaderValueBytes = kFieldValue;
        c.maxHeaderCount = kFieldCount;
        c.requestReadSeconds = kReadSeconds;
    }
};

// A JSON object of exactly `size` bytes: {"p":"xxxx"}.
std::string BodyOf(int64_t size) {
    // The frame {"p":""} takes 8 bytes, so a size of 1024 gives 1016 fillers. A size under 8 would
    // turn into a huge count when cast.
    return "{\"p\":\"" + std::string(static_cast<size_t>(size - 8), 'x') + "\"}";
}

// Each line in `extra` must end in its own \r\n, because the blank line that ends the headers
// follows directly.
std::string RawPost(const std::string& target, const std::string& body, const std::string& extra = "") {
    return "POST " + target + " HTTP/1.1\r\nHost: a\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n" + extra + "\r\n" + body;
}

std::string Chunked(const std::string& body) {
    // Two chunks, each within the limit alone: 1025 bytes go as 512 and 513, so it is their sum
    // that is over. With no Content-Length the service cannot know the total beforehand.
    const size_t half = body.size() / 2;
    auto chunk = [](std::string_view part) {
        char size[32];
        std::snprintf(size, sizeof size, "%zx\r\n", part.size());
        return std::string(size) + std::string(part) + "\r\n";
    };
    return "POST /Echo HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked\r\n\r\n" +
           chunk(std::string_view(body).substr(0, half)) + chunk(std::string_view(body).substr(half)) +
           "0\r\n\r\n";
}

// Host and Content-Length, then filler fields up to `count`.
std::string WithFieldCount(int64_t count) {
    std::string extra;
    // Starts at 2 for the two fields RawPost writes: a count of 12 adds X-F2 to X-F11, ten more.
    for (int64_t i = 2; i < count; ++i) extra += "X-F" + std::to_string(i) + ": v\r\n";
    return RawPost("/Echo", "{}", extra);
}

TEST_F(BoundedService, EachBoundAcceptsItsLimitAndRefusesOneMore) {
    struct Case {
        const char* bound;
        // Builds a request that measures exactly n in the one bounded part and stays small
        // elsewhere. Fixed text is subtracted: "/Echo?p=" is 8 bytes, so a URL of 256 has 248
        // fillers, and "X-" takes 2 of a name's 32.
        std::function<std::string(int64_t)> request;
        int64_t limit;
    } cases[] = {
        {"body", [](int64_t n) { return RawPost("/Echo", BodyOf(n)); }, kBody},
        {"chunked body", [](int64_t n) { return Chunked(BodyOf(n)); }, kBody},
        {"url",
         [](int64_t n) { return RawPost("/Echo?p=" + std::string(static_cast<size_t>(n - 8), 'u'), "{}"); },
         kUrl},
        {"header name",
         [](int64_t n) {
             return RawPost("/Echo", "{}", "X-" + std::string(static_cast<size_t>(n - 2), 'n') + ": v\r\n");
         },
         kFieldName},
        {"header value",
         [](int64_t n) {
             return RawPost("/Echo", "{}", "X-V: " + std::string(static_cast<size_t>(n), 'v') + "\r\n");
         },
         kFieldValue},
        {"header count", WithFieldCount, kFieldCount},
    };
    for (const Case& c : cases) {
        RawConnection under(port_);
        ASSERT_TRUE(under.Send(c.request(c.limit))) << c.bound;
        EXPECT_EQ(under.ReadStatus(), 200) << c.bound << " at its limit";

        RawConnection over(port_);
        // The result is ignored, as the service may close before the whole request is written.
        over.Send(c.request(c.limit + 1));
        // A close without a reply reads as 0, so that counts as a refusal just like an error
        // status.
        EXPECT_NE(over.ReadStatus(), 200) << c.bound << " one over its limit";
        EXPECT_TRUE(over.ClosedByService(2s)) << c.bound << " one over its limit";
    }
}

TEST_F(BoundedService, ARequestMustArriveWithinItsReadTime) {
    const std::string request = RawPost("/Echo", BodyOf(64));
    const auto step = std::chrono::duration<double>(kReadSeconds / 6);

    RawConnection brisk(port_);  // three parts over half the read time
    for (size_t part = 0; part < 3; ++part) {
        // Both ends come from the same formula, so rounding leaves no gap: 100 bytes would split
        // at 33 and 66.
        const size_t from = part * request.size() / 3, to = (part + 1) * request.size() / 3;
        brisk.Send(request.substr(from, to - from));
        std::this_thread::sleep_for(step);
    }
    EXPECT_EQ(brisk.ReadStatus(), 200);

    RawConnection slow(port_);  // half of it, then nothing for longer than the read time
    slow.Send(request.substr(0, request.size() / 2));
    EXPECT_TRUE(slow.ClosedByService(std::chrono::milliseconds(static_cast<int>(kReadSeconds * 1000 * 3))));
}

TEST_F(BoundedService, AnOrdinaryRequestIsAnsweredWhileSlowAndHugeRequestsHoldConnections) {
    std::atomic<bool> done{false};
    // 64 connections trickling a request one byte at a time.
    std::vector<std::unique_ptr<RawConnection>> trickles;
    // Far more connections than the two threads, so a service that tied a thread to each would
    // have none left.
    for (int i = 0; i < 64; ++i) trickles.push_back(std::make_unique<RawConnection>(port_));
    std::thread trickler([&] {
        const std::string request = RawPost("/Echo", "{}");
        // The request is 53 bytes, so at 100 ms a byte it needs over 5 s, well beyond the read
        // time of 0.6 s. Send returns false on a connection the service has cut, which is ignored
        // here.
        for (size_t at = 0; at < request.size() && !done; ++at) {
            for (auto& t : trickles) t->Send(request.substr(at, 1));
            std::this_thread::sleep_for(100ms);
        }
    });
    // A chunked body without end, and header lines without end.
    std::atomic<int64_t> chunkedSent{0};
    std::atomic<int64_t> headersSent{0};
    std::thread chunked([&] {
        RawConnection c(port_);
        c.Send("POST /Echo HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked\r\n\r\n");
        // Hex 1000 is 4096 bytes, four times the body limit in a single chunk. The loop's cap of
        // 256 MiB bounds the sending even if the service never cuts it.
        const std::string chunk = "1000\r\n" + std::string(0x1000, 'x') + "\r\n";
        while (!done && chunkedSent < (int64_t{256} << 20) && c.Send(chunk)) chunkedSent += 0x1000;
    });
    std::thread headers([&] {
        RawConnection c(port_);
        c.Send("POST /Echo HTTP/1.1\r\nHost: a\r\n");
        // Name and value are within their own limits, at 3 and 200 bytes, so it is the number of
        // lines that has to stop this.
        const std::string line = "X-H: " + std::string(200, 'h') + "\r\n";
        while (!done && headersSent < (int64_t{256} << 20) && c.Send(line)) headersSent += 200;
    });

    std::this_thread::sleep_for(200ms);
    const std::string ticket = SignIn("ordinary-phone");
    EXPECT_EQ(Call("GetTitleData", Json::object(), ticket).status, 200);

    // The trickled requests are cut at their read time.
    for (auto& t : trickles)
        EXPECT_TRUE(t->ClosedByService(std::chrono::milliseconds(static_cast<int>(kReadSeconds * 1000 * 4))));
    // Must be set before the joins, since it ends a loop still running, and the threads use locals
    // by reference.
    done = true;
    trickler.join();
    chunked.join();
    headers.join();
    // Cut soon after their bounds, not read to the end (what the sockets buffer aside).
    EXPECT_LT(chunkedSent, int64_t{64} << 20);
    EXPECT_LT(headersSent, int64_t{64} << 20);
}

class OneThread : public ServiceFixture {
    void Configure(ServiceConfig& c) override { c.threads = 1; }
};

TEST_F(OneThread, ARequestWaitingForItsCommitHoldsNoThread) {
    const std::string ticket = SignIn("phone-1");
    StartTournament("ScienceLeaderboard", now_ + 3600);
    // The writer is kept busy by a job of the test's until it lets go.
    std::promise<void> entered, release;
    std::shared_future<void> released = release.get_future().share();
    std::thread holder([&] {
        service_.Core().writes.Run([&](Database&) {
            entered.set_value();
            released.wait();
        });
    });
    // Without this wait the score could reach the writer first and be answered at once.
    entered.get_future().wait();

    const Json score = {
        {"FunctionName", "UpdateLeaderboardScore"},
        {"FunctionParameter", {{"Leaderboardname", "ScienceLeaderboard"}, {"Playerscore", 7}}}};
    RawConnection waiting(port_);
    waiting.Send(RawPost("/Client/ExecuteCloudScript", score.dump(), "X-Authorization: " + ticket + "\r\n"));
    EXPECT_EQ(waiting.ReadStatus(200ms), 0) << "its commit cannot have happened";
    // The only I/O thread still answers others meanwhile.
    RawConnection other(port_);
    other.Send(RawPost("/Echo", "{}"));
    EXPECT_EQ(other.ReadStatus(2s), 200);

    // Has to precede the join: the job waits for it, and the thread ends after the job.
    release.set_value();
    holder.join();
    EXPECT_EQ(waiting.ReadStatus(), 200) << "answered once its commit is on disk";
}

class FewConnections : public ServiceFixture {
    void Configure(ServiceConfig& c) override {
        c.threads = 2;
        c.maxConnections = 3;  // the fixture's own client holds none until it calls
    }
};

TEST_F(FewConnections, AConnectionOverTheLimitWaitsForAFreeSlot) {
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 2; ++i) {
        held.push_back(std::make_unique<RawConnection>(port_));
        ASSERT_TRUE(held.back()->Send(RawPost("/Echo", "{}")));
        // A reply proves the service accepted the connection; connecting alone shows no more than
        // that the kernel queued it.
        ASSERT_EQ(held.back()->ReadStatus(), 200) << "under the limit";
    }
    RawConnection third(port_);
    ASSERT_TRUE(third.Send(RawPost("/Echo", "{}")));
    EXPECT_EQ(third.ReadStatus(), 200) << "at the limit";

    RawConnection fourth(port_);
    // Connecting and sending can still succeed, as the kernel completes the handshake and keeps
    // the bytes, so a missing reply is the sign of waiting.
    fourth.Send(RawPost("/Echo", "{}"));
    EXPECT_EQ(fourth.ReadStatus(300ms), 0) << "over the limit: not accepted yet";
    // Destroying the connection closes its socket. The fourth request was sent above and is not
    // sent again.
    held.pop_back();
    EXPECT_EQ(fourth.ReadStatus(), 200) << "accepted once a slot is free";
}

}  // namespace
}  // namespace veredicto::server::testing
