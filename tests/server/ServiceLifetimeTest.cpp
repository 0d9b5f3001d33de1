// Stopping a service while players still hold connections to it, and starting services again
// in the same process: what is left of the old ones must not outlive the parts they lean on.

#include "tests/server/RawHttp.h"
#include "tests/server/ServiceFixture.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace veredicto::server::testing {
namespace {

using namespace std::chrono_literals;

const std::string kEcho = "POST /Echo HTTP/1.1\r\nHost: a\r\nContent-Length: 2\r\n\r\n{}";

// The connections a stop meets: one kept alive after its answer, one halfway through a request
// and one that never said anything.
std::vector<std::unique_ptr<RawConnection>> OpenConnections(int port) {
    std::vector<std::unique_ptr<RawConnection>> open;
    open.push_back(std::make_unique<RawConnection>(port));
    EXPECT_TRUE(open.back()->Send(kEcho));
    EXPECT_EQ(open.back()->ReadStatus(), 200);
    open.push_back(std::make_unique<RawConnection>(port));
    EXPECT_TRUE(open.back()->Send("POST /Echo HTTP/1.1\r\nHost: a\r\nContent-Length: 2\r\n\r\n"));
    open.push_back(std::make_unique<RawConnection>(port));
    for (auto& c : open) EXPECT_TRUE(c->Open());
    return open;
}

class ServiceLifetime : public ServiceFixture {};

TEST_F(ServiceLifetime, StopsWithConnectionsOpenAndStartsAgain) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        auto open = OpenConnections(port_);
        service_.Stop();
        for (auto& c : open) EXPECT_TRUE(c->ClosedByService(2s));

        port_ = service_.Start(config_);
        RawConnection fresh(port_);
        ASSERT_TRUE(fresh.Send(kEcho));
        EXPECT_EQ(fresh.ReadStatus(), 200);
    }
}

TEST_F(ServiceLifetime, StoppingOneServiceLeavesAnotherServing) {
    ServiceConfig other = config_;
    other.databasePath = folder_ + "/other.db";
    Service second;
    const int secondPort = second.Start(other);
    auto held = OpenConnections(secondPort);

    auto open = OpenConnections(port_);
    service_.Stop();
    for (auto& c : open) EXPECT_TRUE(c->ClosedByService(2s));

    ASSERT_TRUE(held[0]->Send(kEcho));
    EXPECT_EQ(held[0]->ReadStatus(), 200);
    second.Stop();
    for (auto& c : held) EXPECT_TRUE(c->ClosedByService(2s));
}

// A port another program holds: the start fails with a readable error and the service that holds
// the port goes on serving.
TEST_F(ServiceLifetime, AStartOnATakenPortSaysSoAndLeavesTheHolderServing) {
    ServiceConfig other = config_;
    other.databasePath = folder_ + "/other.db";
    other.port = port_;
    Service second;
    try {
        second.Start(other);
        FAIL() << "a second service started on a taken port";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("cannot listen on " + other.host + ":" + std::to_string(port_)),
                  std::string::npos)
            << e.what();
    }
    RawConnection fresh(port_);
    ASSERT_TRUE(fresh.Send(kEcho));
    EXPECT_EQ(fresh.ReadStatus(), 200);
}

}  // namespace
}  // namespace veredicto::server::testing
