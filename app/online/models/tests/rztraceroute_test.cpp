// The trace-route listener over the host tracer: a line and a type-911 report for every hop
// that answered, through an injected echo and name lookup, and one real trace to 127.0.0.1.
#include "app/online/connection/socketsmessage.h"
#include "app/online/models/rztraceroute.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Hop 1 answers from 10.0.0.1 (named), hop 2 is silent, hop 3 is the target (no name).
class EchoedTrace : public RZTraceRoute {
public:
    using RZTraceRoute::RZTraceRoute;
    int SendEcho(std::uint32_t address, plat::ProbeReply& reply, int timeToLive, int,
                 int) override {
        // The time to live alone decides who answers, so the result does not depend on a network:
        // 2 times out, 1 and 3 succeed.
        reply.status = timeToLive == 2 ? plat::kProbeTimedOut : 0;
        // From 3 on the probed address answers itself, which marks the target as reached.
        reply.address = timeToLive >= 3 ? address : inet_addr("10.0.0.1");
        return 1;
    }
};

struct Seen {
    std::vector<std::string> lines;
    std::vector<std::string> reports;
    // The callbacks keep a pointer to this object, so it has to outlive the trace and stay in
    // place.
    RZTraceRoute::Links Links() {
        return {[this](const SString& line) { lines.push_back(line.GetStr()); },
                [this](const SocketsMessage& message) {
                    // The parameter is const and reading goes through the message's stream, hence
                    // the copy.
                    SocketsMessage copy = message;
                    EXPECT_EQ(copy.type, RZTraceRoute::kHopType);
                    EXPECT_EQ(copy.userId, 4711);
                    EXPECT_EQ(copy.value, 1);
                    SString address;
                    copy.GetReadStream().ReadString(address, 15);
                    reports.push_back(address.GetStr());
                },
                [] { return 4711; }};
    }
};

TEST(RZTraceRouteTest, AnsweredHopsGiveALineAndAReportSilentOnesNothing) {
    Seen seen;
    // An empty name means that none was found; the line then shows the bare address without
    // brackets.
    EchoedTrace trace(seen.Links(), [](std::uint32_t address) {
        return address == inet_addr("10.0.0.1") ? std::string("gateway.example") : std::string();
    });
    std::vector<plat::CHostTraceMultiReply> hops;
    ASSERT_TRUE(trace.Trace("192.0.2.7", hops, 10, 100, 1));
    // The silent hop leaves a gap in the numbering, 1 then 3, and the target's line alone ends in
    // a line break.
    EXPECT_EQ(seen.lines,
              (std::vector<std::string>{"1\tgateway.example [10.0.0.1]", "3\t192.0.2.7\n"}));
    EXPECT_EQ(seen.reports, (std::vector<std::string>{"10.0.0.1", "192.0.2.7"}));
}

TEST(RZTraceRouteTest, TheLoopbackAddressIsOneHop) {
    // Opening such a socket depends on the rights of the process, so the test is skipped there
    // rather than failed.
    if (!plat::TraceRoute::Init())
        GTEST_SKIP() << "no ICMP socket may be opened here";
    Seen seen;
    RZTraceRoute trace(seen.Links());
    std::vector<plat::CHostTraceMultiReply> hops;
    ASSERT_TRUE(trace.Trace("127.0.0.1", hops, 5, 1000, 1));
    ASSERT_EQ(seen.lines.size(), 1u);
    // The text between the number and the address is left open, because the name of the loopback
    // address differs between machines.
    EXPECT_EQ(seen.lines[0].rfind("1\t", 0), 0u);
    EXPECT_NE(seen.lines[0].find("127.0.0.1"), std::string::npos);
    EXPECT_EQ(seen.reports, std::vector<std::string>{"127.0.0.1"});
}

} // namespace
