// Round trips (message 10 answered by 11) on loopback between a client connection and an
// accepted connection in this process, beside a bare blocking socket ping-pong of the same
// frames between two threads: the price of the interface-thread event path and the framing.
#include "app/core/data/databuffer.h"
#include "app/online/connection/asyncsocket.h"
#include "app/online/connection/clientsideconnection.h"
#include "platform/system/messagequeue.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <memory>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Times the same exchange in two ways: through the connection classes, with one thread dispatching
// the events of both ends, and through blocking sockets with a second thread as server. The bare
// variant builds its two frames before the timed loop, so packing and scrambling are not in its
// figure, while the connection variant pays for them in each round trip. Both run this many
// iterations and count one item per round trip, so the results can be set side by side.
constexpr int kRoundTrips = 10000;

// Dispatches this thread's messages, waiting for each, until the condition holds.
template <typename Condition> void PumpUntil(Condition condition) {
    plat::MSG message;
    // The condition is tested before each wait, so one that already holds does not block. A zero
    // from GetMessage also ends the loop, so returning does not prove that the condition holds.
    while (!condition() && plat::GetMessage(&message, nullptr, 0, 0))
        plat::DispatchMessage(&message);
}

// A listening socket that turns the peer it accepts into a connection.
struct Acceptor : LinkHdl {
    AsyncSocket listening;
    std::unique_ptr<Connection> accepted;

    Acceptor() {
        // The link is set before listening starts, so no accept event can find it empty. Port 0
        // lets the system pick a free port, which the benchmark reads back from the listening
        // socket.
        listening.acceptLink = Link(this, static_cast<Link::Function>(&Acceptor::OnAccept));
        listening.Listen(0, 1);
    }
    long OnAccept(void*) {
        auto* socket = new AsyncSocket();
        // On failure the socket is still owned here and is deleted; on success the raw pointer
        // passes to the connection.
        if (socket->Accept(listening) != kSocketOk) {
            delete socket;
            return 0;
        }
        accepted = std::make_unique<Connection>("server");
        accepted->AttachAccepted(socket);
        return 0;
    }
};

void BM_ConnectionRoundTrips(benchmark::State& state) {
    Acceptor acceptor;
    const SocketAddress address("127.0.0.1", acceptor.listening.GetLocalAddress().GetPort());
    ClientSideConnection client("client", address);
    client.Connect();
    // Both ends are awaited because they share this thread: the client can be connected before the
    // accept event has been dispatched.
    PumpUntil([&] { return client.IsConnected() && acceptor.accepted; });
    for (auto _ : state) {
        // Taken before the write, so the answer shows as a difference from it; testing for
        // inequality also holds when the counter wraps.
        const std::uint32_t before = client.roundTripCount;
        client.Write(SocketsMessage(MessageType::RoundTripRequest, client.GetId(), 1));
        PumpUntil([&] { return client.roundTripCount != before; });
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ConnectionRoundTrips)->Iterations(kRoundTrips)->Unit(benchmark::kMicrosecond);

bool ReadAll(int descriptor, std::uint8_t* bytes, std::size_t size) {
    while (size > 0) {
        // A stream may deliver a frame in pieces, so reading goes on until the size is reached.
        // The end of the stream and an error both answer false.
        const ssize_t count = read(descriptor, bytes, size);
        if (count <= 0)
            return false;
        bytes += count;
        size -= static_cast<std::size_t>(count);
    }
    return true;
}

bool WriteAll(int descriptor, const std::vector<std::uint8_t>& bytes) {
    // A partial write counts as failure and is not continued.
    return write(descriptor, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

// The frame of a message as a socket sends it: the scrambled length word, then the body.
std::vector<std::uint8_t> Frame(const SocketsMessage& message) {
    DataBuffer body;
    message.Pack(body, Connection::kInitialFrameKey);
    const std::uint32_t word =
        FrameReader::ScrambleLength(static_cast<std::uint32_t>(body.GetDataLength()));
    std::vector<std::uint8_t> frame(4);
    // The same low-byte-first order as in AsyncSocket::WriteFrame.
    for (int k = 0; k < 4; ++k)
        frame[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(word >> (8 * k));
    frame.insert(frame.end(), body.GetData(), body.GetData() + body.GetDataLength());
    return frame;
}

void BM_BareBlockingPingPong(benchmark::State& state) {
    const std::vector<std::uint8_t> request =
        Frame(SocketsMessage(MessageType::RoundTripRequest, 1000, 1));
    const std::vector<std::uint8_t> answer =
        Frame(SocketsMessage(MessageType::RoundTripAnswer, 1001, 1000));
    const int listening = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof local;
    bind(listening, reinterpret_cast<sockaddr*>(&local), sizeof local);
    listen(listening, 1);
    // The port was left 0 for bind to choose; this stores the chosen one in local, which the
    // client connects to. Listening starts before the thread does, so the connect can be queued
    // even if accept has not been reached.
    getsockname(listening, reinterpret_cast<sockaddr*>(&local), &length);
    const int on = 1;

    std::thread server([&] {
        const int peer = accept(listening, nullptr, nullptr);
        // Turns off the delay that gathers small writes, so that it does not enter the timing.
        setsockopt(peer, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        // Each side reads a fixed frame size known beforehand and does not decode the length word.
        std::vector<std::uint8_t> frame(request.size());
        while (ReadAll(peer, frame.data(), frame.size()) && WriteAll(peer, answer)) {
        }
        close(peer);
    });
    const int client = socket(AF_INET, SOCK_STREAM, 0);
    setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    connect(client, reinterpret_cast<sockaddr*>(&local), sizeof local);
    std::vector<std::uint8_t> received(answer.size());
    for (auto _ : state) {
        WriteAll(client, request);
        ReadAll(client, received.data(), received.size());
    }
    state.SetItemsProcessed(state.iterations());
    // The server's read then meets the end of the stream, its loop stops and join can return. The
    // thread uses these locals by reference, so it must be joined before they go.
    shutdown(client, SHUT_RDWR);
    close(client);
    server.join();
    close(listening);
}
BENCHMARK(BM_BareBlockingPingPong)->Iterations(kRoundTrips)->Unit(benchmark::kMicrosecond);

} // namespace
