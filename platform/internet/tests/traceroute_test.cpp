// The host tracer with a scripted echo: a target at the first hop, probes that all time out,
// and a cancel; and one real trace to the loopback address where an ICMP socket may be opened.
#include "platform/internet/traceroute.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

namespace {

using plat::CHostTraceMultiReply;
using plat::ProbeReply;

// Answers from hop 3 on with the target, before that from 10.0.0.<ttl>; or never.
class ScriptedTrace : public plat::TraceRoute {
public:
    bool silent = false;
    int cancelAtHop = 0;
    int SendEcho(std::uint32_t address, ProbeReply& reply, int timeToLive, int, int) override {
        if (silent) {
            reply.status = plat::kProbeTimedOut;
            return 1;
        }
        reply.status = 0;
        reply.address = timeToLive >= 3 ? address : htonl(0x0a000000u + timeToLive);
        reply.roundTripMs = static_cast<std::uint32_t>(timeToLive * 10 + probes++ % 3);
        return 1;
    }
    bool OnHop(int hop, const CHostTraceMultiReply&) override { return hop != cancelAtHop; }

private:
    int probes = 0;
};

TEST(TraceRouteTest, HopsUntilTheTargetAnswers) {
    ScriptedTrace trace;
    std::vector<CHostTraceMultiReply> hops;
    ASSERT_TRUE(trace.Trace("192.0.2.7", hops, 30, 100, 3));
    ASSERT_EQ(hops.size(), 3u);
    EXPECT_EQ(hops[0].minimumMs, 10u);
    EXPECT_EQ(hops[0].maximumMs, 12u);
    EXPECT_EQ(hops[0].averageMs, 11u);
    EXPECT_EQ(hops[2].address, inet_addr("192.0.2.7"));
}

TEST(TraceRouteTest, SilentHopsRunToTheLimitAndCancelStops) {
    ScriptedTrace silent;
    silent.silent = true;
    std::vector<CHostTraceMultiReply> hops;
    ASSERT_TRUE(silent.Trace("192.0.2.7", hops, 4, 100, 2));
    ASSERT_EQ(hops.size(), 4u);
    for (const CHostTraceMultiReply& hop : hops) {
        EXPECT_EQ(hop.status, plat::kProbeTimedOut);
        EXPECT_EQ(hop.minimumMs + hop.averageMs + hop.maximumMs, 0u);
    }
    ScriptedTrace cancelled;
    cancelled.cancelAtHop = 2;
    hops.clear();
    EXPECT_FALSE(cancelled.Trace("192.0.2.7", hops, 30, 100, 1));
    EXPECT_EQ(cancelled.GetLastError(), plat::kTraceCancelled);
    EXPECT_EQ(hops.size(), 1u);
    EXPECT_FALSE(cancelled.Trace("no-such-host.invalid", hops, 30, 100, 1));
}

TEST(TraceRouteTest, TheLoopbackAddressIsOneHop) {
    if (!plat::TraceRoute::Init())
        GTEST_SKIP() << "no ICMP socket may be opened here";
    plat::TraceRoute trace;
    std::vector<CHostTraceMultiReply> hops;
    ASSERT_TRUE(trace.Trace("127.0.0.1", hops, 5, 1000, 1));
    ASSERT_EQ(hops.size(), 1u);
    EXPECT_EQ(hops[0].status, 0u);
}

} // namespace
