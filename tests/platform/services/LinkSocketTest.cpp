// The running game's link socket: owner-only, one bounded link per connection, handed to the
// main thread; a second listener on the same folder stands back.

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/engine/MainThreadQueue.h"
#include "platform/services/LinkSocket.h"
#include "tests/platform/services/TempFolder.h"

namespace veredicto {
namespace {

// Runs a LinkSocket on real Unix sockets in a temporary folder and checks which bytes reach its
// handler. A received link passes through the MainThreadQueue, so the handler runs only while the
// test drains that queue. WaitFor therefore alternates draining with short sleeps until its
// condition holds or five seconds pass, and returns the condition's final value. LinkSocket::Send
// plays the regular client, while SendRaw puts arbitrary bytes on the same path.
bool WaitFor(MainThreadQueue& queue, const std::function<bool()>& until) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!until() && std::chrono::steady_clock::now() < limit) {
        queue.Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return until();
}

// Sends raw bytes, as a peer that is not our own client might.
void SendRaw(const std::filesystem::path& path, const std::string& bytes) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // snprintf cuts a long path to the fixed sun_path array and still ends it with a zero byte.
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // An empty string still connects and closes, which gives the listener a connection that
    // carries no data.
    if (!bytes.empty()) {
        ASSERT_EQ(::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
    }
    ::close(fd);
}

TEST(LinkSocket, HandsEachWholeLinkToTheMainThreadAndDropsTheRest) {
    TempFolder folder;
    const auto path = folder.Path() / LinkSocket::kFileName;
    MainThreadQueue queue;
    std::vector<std::string> links;
    LinkSocket socket(path, [&](const std::string& link) { links.push_back(link); }, queue);
    ASSERT_TRUE(socket.listening()) << socket.error();
    struct stat info{};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits, leaving read and write for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "owner-only";

    LinkSocket second(path, [](const std::string&) {}, queue);
    EXPECT_FALSE(second.listening()) << "one listener per data folder";

    ASSERT_TRUE(LinkSocket::Send(path, "veredicto://app/reta?0123456789ABCDEF"));
    ASSERT_TRUE(WaitFor(queue, [&] { return links.size() == 1; }));
    EXPECT_EQ(links[0], "veredicto://app/reta?0123456789ABCDEF");
    // In turn: two lines, ten characters over the limit, a zero byte kept by the explicit length
    // 3, and no bytes.
    for (const std::string& bad : {std::string("a\nb\n"), std::string(LinkSocket::kMaxLinkLength + 10, 'x'),
                                   std::string("a\0b", 3), std::string()})
        SendRaw(path, bad);
    // Sent after the bad inputs; the exact comparison below then shows that none of them was
    // recorded beside it.
    ASSERT_TRUE(LinkSocket::Send(path, "last"));
    ASSERT_TRUE(WaitFor(queue, [&] { return links.size() >= 2; }));
    EXPECT_EQ(links, (std::vector<std::string>{"veredicto://app/reta?0123456789ABCDEF", "last"}));
    EXPECT_FALSE(LinkSocket::Send(path, std::string(LinkSocket::kMaxLinkLength + 1, 'x')));
}

TEST(LinkSocket, ALeftoverSocketFileIsReplacedAndNothingListensAfterTheGame) {
    TempFolder folder;
    const auto path = folder.Path() / LinkSocket::kFileName;
    {
        // A file left by a game that crashed: nobody answers on it.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
        // Binding creates the file, and closing the descriptor does not remove it, so a dead
        // socket file stays behind.
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        ::close(fd);
    }
    EXPECT_FALSE(LinkSocket::Send(path, "x"));
    MainThreadQueue queue;
    {
        LinkSocket socket(path, [](const std::string&) {}, queue);
        EXPECT_TRUE(socket.listening()) << socket.error();
    }
    // Leaving the scope destroyed the socket, which must take its file with it.
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(LinkSocket::Send(path, "x"));
}

TEST(LinkSocket, ReadOneTakesOneLine) {
    EXPECT_EQ(LinkSocket::ReadOne("abc\n"), "abc");
    // A carriage return before the line feed is removed too.
    EXPECT_EQ(LinkSocket::ReadOne("abc\r\n"), "abc");
    EXPECT_EQ(LinkSocket::ReadOne("abc"), "abc");
    EXPECT_FALSE(LinkSocket::ReadOne("\n"));
    EXPECT_FALSE(LinkSocket::ReadOne("a\nb"));
}

}  // namespace
}  // namespace veredicto
