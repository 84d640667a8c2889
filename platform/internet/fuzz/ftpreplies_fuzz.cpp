// FTP server replies as a hostile server might send them: a server on the loopback address
// answers each command with the next line of the input, on every connection the client makes,
// while the client logs in, enters a folder, uploads a file and deletes it, and then while a
// download reads the size its replies announce.
#include "platform/internet/ftpconnection.h"
#include "platform/internet/ftpdownloadsession.h"

#include <arpa/inet.h>
#include <atomic>
#include <cstdio>
#include <functional>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// Serves one connection: the first line at once, then one line after each command read, until
// the lines run out or the client goes.
void ServeConnection(int client, const std::string& replies) {
    std::size_t at = 0;
    while (at < replies.size()) {
        std::size_t end = replies.find('\n', at);
        end = end == std::string::npos ? replies.size() : end + 1;
        if (send(client, replies.data() + at, end - at, MSG_NOSIGNAL) < 0)
            break;
        at = end;
        pollfd command{client, POLLIN, 0};
        char buffer[512];
        if (poll(&command, 1, 200) <= 0 || recv(client, buffer, sizeof buffer, 0) <= 0)
            break;
    }
    close(client);
}

// Serves every connection of the client (each transfer makes its own) until stop is set.
void ServeReplies(int listener, const std::string& replies, const std::atomic<bool>& stop) {
    while (!stop) {
        pollfd waiting{listener, POLLIN, 0};
        if (poll(&waiting, 1, 20) <= 0)
            continue;
        const int client = accept(listener, nullptr, nullptr);
        if (client >= 0)
            ServeConnection(client, replies);
    }
}

// A listening socket on a free loopback port; -1 when none could be made.
int Listen(int& port) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 ||
        bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 1) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (listener >= 0)
            close(listener);
        return -1;
    }
    port = ntohs(address.sin_port);
    return listener;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int port = 0;
    const int listener = Listen(port);
    if (listener < 0)
        return 0;
    const std::string replies(reinterpret_cast<const char*>(data), size);
    std::atomic<bool> stop{false};
    std::thread server(ServeReplies, listener, std::cref(replies), std::cref(stop));
    plat::RZFtpConnection connection;
    connection.SetTimeout(400);
    const std::string local = "/tmp/ardenix-ftpreplies-" + std::to_string(getpid());
    if (std::FILE* file = std::fopen(local.c_str(), "wb")) {
        std::fputs("page", file);
        std::fclose(file);
    }
    if (connection.Connect("127.0.0.1:" + std::to_string(port), "user", "password")) {
        connection.SetDirectory("live");
        connection.Upload(local, "index.htm");
        connection.Delete("index.htm");
    }
    plat::FtpDownloadSession download("ftp://127.0.0.1:" + std::to_string(port) + "/live/live.pgn",
                                      "user", "password");
    download.GetSession().SetTimeout(400);
    download.SetMaxBytes(4096);
    download.Download(local + ".pgn");
    std::remove((local + ".pgn").c_str());
    stop = true;
    server.join();
    close(listener);
    std::remove(local.c_str());
    return 0;
}
