#pragma once
// A port of 127.0.0.1 kept while the test's server is down. The socket is bound but does not
// listen, so that a connection to the port is refused as where no server runs, and no other
// program of a loaded machine takes the free port meanwhile (it would answer in the server's
// place, or keep the server from coming back on it). The project's server shares its port with
// sockets that say so (SO_REUSEPORT): the port is held before the server goes, and the server
// comes back on it while it is still held.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

class HeldPort {
public:
    explicit HeldPort(std::uint16_t port) {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (socket_ < 0)
            return;
        const int on = 1;
        ::setsockopt(socket_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        ::setsockopt(socket_, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        held_ = ::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    HeldPort(const HeldPort&) = delete;
    HeldPort& operator=(const HeldPort&) = delete;
    ~HeldPort() {
        if (socket_ >= 0)
            ::close(socket_);
    }

    bool IsHeld() const { return held_; }

private:
    int socket_ = -1;
    bool held_ = false;
};
