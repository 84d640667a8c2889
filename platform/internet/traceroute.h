#pragma once
// The host tracer: the route to a host, hop by hop, measured with ICMP echo requests of rising
// time to live. The echo goes through an ICMP datagram socket where the system allows them to
// every user, else through a raw socket (which needs the right to open one); tests put their own
// echo in its place.
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// The answer to one probe.
struct ProbeReply {
    std::uint32_t status = 0;  // 0 when answered; else the error (11010 time-out)
    std::uint32_t address = 0; // IPv4, network order
    std::uint32_t roundTripMs = 0;
};

// One hop of a trace.
struct CHostTraceMultiReply {
    std::uint32_t status = 0;
    std::uint32_t address = 0;
    std::uint32_t minimumMs = 0;
    std::uint32_t averageMs = 0;
    std::uint32_t maximumMs = 0;
};

// The error status of a probe that found no answer in time.
constexpr std::uint32_t kProbeTimedOut = 11010;
// The error a trace leaves when a callback cancelled it.
constexpr std::uint32_t kTraceCancelled = 1223;

class TraceRoute {
public:
    virtual ~TraceRoute() = default;

    // Whether echo requests can be sent (an ICMP socket can be opened).
    static bool Init();
    // Nothing to free on this system.
    static void Cleanup() {}

    // Sends one echo request of dataSize bytes of "E" to address (network order) with the time
    // to live; 0 when no socket could be made, else 1 with the reply filled in.
    virtual int SendEcho(std::uint32_t address, ProbeReply& reply, int timeToLive, int timeoutMs,
                         int dataSize);
    // Traces the route to host (a dotted address or a name) into hops. False for an unknown
    // host, a failed probe or a cancel (GetLastError then kTraceCancelled).
    bool Trace(const std::string& host, std::vector<CHostTraceMultiReply>& hops, int maximumHops,
               int timeoutMs, int probesPerHop);
    std::uint32_t GetLastError() const { return lastError; }

protected:
    // After each answered probe (numbered from 1); false cancels.
    virtual bool OnProbe(int probe, const ProbeReply& reply);
    // After each hop (numbered from 1); false cancels.
    virtual bool OnHop(int hop, const CHostTraceMultiReply& record);

private:
    bool TraceHop(std::uint32_t target, int timeToLive, int timeoutMs, int probesPerHop,
                  CHostTraceMultiReply& record);

    std::uint32_t lastError = 0;
};

} // namespace plat
