#pragma once
// A TCP socket on a free port of the loopback address that listens and accepts nothing by
// itself: a connect to it succeeds and then waits for ever, unless the owner accepts.
#include <cstdint>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ardenix_testing {

class LoopbackListener {
public:
    LoopbackListener() {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (socket_ >= 0 && ::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
            ::listen(socket_, 4) == 0 &&
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
    }
    ~LoopbackListener() {
        if (socket_ >= 0)
            ::close(socket_);
    }
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    // The listening socket, for an owner that accepts.
    int Descriptor() const { return socket_; }
    // Ends a blocked accept of the owner.
    void Shutdown() { ::shutdown(socket_, SHUT_RDWR); }

    // 0 when the socket could not be made.
    std::uint16_t port = 0;

private:
    int socket_ = -1;
};

} // namespace ardenix_testing
