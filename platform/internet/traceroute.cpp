#include "platform/internet/traceroute.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <netdb.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace plat {

namespace {

// The IPv4 address of host (network order); 0 when unknown.
std::uint32_t Resolve(const std::string& host) {
    in_addr address{};
    if (inet_pton(AF_INET, host.c_str(), &address) == 1)
        return address.s_addr;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr)
        return 0;
    const std::uint32_t result = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    freeaddrinfo(found);
    return result;
}

// An ICMP socket: a datagram socket where the system allows them to everyone, else a raw one
// (which needs the right to open it). raw tells which.
int OpenIcmpSocket(bool& raw) {
    raw = false;
    int icmp = socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    if (icmp < 0) {
        raw = true;
        icmp = socket(AF_INET, SOCK_RAW, IPPROTO_ICMP);
    }
    return icmp;
}

// The Internet checksum of the bytes.
std::uint16_t Checksum(const unsigned char* data, std::size_t size) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        sum += static_cast<std::uint32_t>(data[i] << 8 | data[i + 1]);
    if (size % 2 != 0)
        sum += static_cast<std::uint32_t>(data[size - 1] << 8);
    while (sum >> 16 != 0)
        sum = (sum & 0xffff) + (sum >> 16);
    return htons(static_cast<std::uint16_t>(~sum));
}

// Whether the ICMP header at the offset names our echo request (its identifier and sequence).
bool NamesOurEcho(const unsigned char* buffer, std::size_t size, std::size_t offset,
                  std::uint16_t identifier, std::uint16_t sequence) {
    if (size < offset + sizeof(icmphdr))
        return false;
    icmphdr header{};
    std::memcpy(&header, buffer + offset, sizeof header);
    return ntohs(header.un.echo.id) == identifier && ntohs(header.un.echo.sequence) == sequence;
}

// Waits for the answer to the echo request with the identifier and sequence number: an echo
// reply, or a router's report that the time to live ran out. Fills the sender's address. A raw
// socket hears every ICMP message of the computer, so the answers of another program's probes
// are told apart by the identifier and sequence they carry (a report quotes the request's IP
// and ICMP headers after its own); a datagram socket hears only its own.
bool ReceiveReply(int socket, bool raw, std::uint16_t identifier, std::uint16_t sequence,
                  int timeoutMs, std::uint32_t& from) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              end - std::chrono::steady_clock::now())
                              .count();
        pollfd entry{socket, POLLIN, 0};
        if (left <= 0 || poll(&entry, 1, static_cast<int>(left)) <= 0)
            return false;
        unsigned char buffer[1500];
        sockaddr_in sender{};
        socklen_t length = sizeof sender;
        const ssize_t got = recvfrom(socket, buffer, sizeof buffer, 0,
                                     reinterpret_cast<sockaddr*>(&sender), &length);
        const std::size_t skip = raw && got > 0 ? static_cast<std::size_t>(buffer[0] & 15) * 4 : 0;
        if (got < 0 || static_cast<std::size_t>(got) < skip + sizeof(icmphdr))
            continue;
        const auto size = static_cast<std::size_t>(got);
        icmphdr header{};
        std::memcpy(&header, buffer + skip, sizeof header);
        bool ours = false;
        if (header.type == ICMP_ECHOREPLY)
            ours = !raw || NamesOurEcho(buffer, size, skip, identifier, sequence);
        else if (raw && header.type == ICMP_TIME_EXCEEDED) {
            const std::size_t quoted = skip + sizeof(icmphdr);
            ours = size > quoted &&
                   NamesOurEcho(buffer, size,
                                quoted + static_cast<std::size_t>(buffer[quoted] & 15) * 4,
                                identifier, sequence);
        }
        if (ours) {
            from = sender.sin_addr.s_addr;
            return true;
        }
    }
}

} // namespace

bool TraceRoute::Init() {
    bool raw = false;
    const int probe = OpenIcmpSocket(raw);
    if (probe < 0)
        return false;
    close(probe);
    return true;
}

int TraceRoute::SendEcho(std::uint32_t address, ProbeReply& reply, int timeToLive, int timeoutMs,
                         int dataSize) {
    bool raw = false;
    const int icmp = OpenIcmpSocket(raw);
    if (icmp < 0)
        return 0;
    setsockopt(icmp, IPPROTO_IP, IP_TTL, &timeToLive, sizeof timeToLive);
    static std::uint16_t sequence = 0;
    ++sequence;
    std::vector<unsigned char> packet(
        sizeof(icmphdr) + static_cast<std::size_t>(std::max(dataSize, 0)), 'E');
    icmphdr header{};
    header.type = ICMP_ECHO;
    const auto identifier = static_cast<std::uint16_t>(getpid());
    header.un.echo.id = htons(identifier);
    header.un.echo.sequence = htons(sequence);
    std::memcpy(packet.data(), &header, sizeof header);
    const std::uint16_t sum = Checksum(packet.data(), packet.size());
    std::memcpy(packet.data() + offsetof(icmphdr, checksum), &sum, sizeof sum);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_addr.s_addr = address;
    const auto start = std::chrono::steady_clock::now();
    std::uint32_t from = 0;
    if (sendto(icmp, packet.data(), packet.size(), 0, reinterpret_cast<sockaddr*>(&target),
               sizeof target) < 0 ||
        !ReceiveReply(icmp, raw, identifier, sequence, timeoutMs, from)) {
        reply.status = kProbeTimedOut;
    } else {
        reply.status = 0;
        reply.address = from;
        reply.roundTripMs =
            static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                           std::chrono::steady_clock::now() - start)
                                           .count());
    }
    close(icmp);
    return 1;
}

bool TraceRoute::OnProbe(int, const ProbeReply&) {
    return true;
}

bool TraceRoute::OnHop(int, const CHostTraceMultiReply&) {
    return true;
}

bool TraceRoute::TraceHop(std::uint32_t target, int timeToLive, int timeoutMs, int probesPerHop,
                          CHostTraceMultiReply& record) {
    record = CHostTraceMultiReply{};
    record.minimumMs = 0xffffffffu;
    ProbeReply reply;
    std::uint64_t sum = 0;
    for (int probe = 1; probe <= probesPerHop; ++probe) {
        if (SendEcho(target, reply, timeToLive, timeoutMs, 32) == 0)
            return false;
        if (reply.status != 0) {
            record.status = reply.status;
            break;
        }
        record.minimumMs = std::min(record.minimumMs, reply.roundTripMs);
        record.maximumMs = std::max(record.maximumMs, reply.roundTripMs);
        sum += reply.roundTripMs;
        if (!OnProbe(probe, reply)) {
            lastError = kTraceCancelled;
            return false;
        }
    }
    record.address = reply.address;
    if (record.status != 0)
        record.minimumMs = record.averageMs = record.maximumMs = 0;
    else
        record.averageMs = static_cast<std::uint32_t>(sum / static_cast<unsigned>(probesPerHop));
    if (!OnHop(timeToLive, record)) {
        lastError = kTraceCancelled;
        return false;
    }
    return true;
}

bool TraceRoute::Trace(const std::string& host, std::vector<CHostTraceMultiReply>& hops,
                       int maximumHops, int timeoutMs, int probesPerHop) {
    lastError = 0;
    probesPerHop = std::max(probesPerHop, 1);
    const std::uint32_t target = Resolve(host);
    if (target == 0)
        return false;
    for (int timeToLive = 1; timeToLive <= maximumHops; ++timeToLive) {
        CHostTraceMultiReply record;
        if (!TraceHop(target, timeToLive, timeoutMs, probesPerHop, record))
            return false;
        hops.push_back(record);
        if (record.address == target)
            break;
    }
    return true;
}

} // namespace plat
