#include "scriptedftpserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <utility>

namespace internettest {

namespace {

// The longest the server waits for the client at any step; a client that closes ends the wait
// at once.
constexpr int kCeilingSeconds = 10;

void SetCeiling(int socket) {
    const timeval ceiling{kCeilingSeconds, 0};
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &ceiling, sizeof ceiling);
    setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &ceiling, sizeof ceiling);
}

// A listening socket on a free loopback port; -1 when none could be made.
int Listen(int& port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (socket < 0 || bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(socket, 4) != 0 ||
        getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (socket >= 0)
            close(socket);
        return -1;
    }
    port = ntohs(address.sin_port);
    return socket;
}

// The connection waiting at listener, within the ceiling; -1 when none came.
int AcceptWithin(int listener) {
    pollfd waiting{listener, POLLIN, 0};
    if (poll(&waiting, 1, kCeilingSeconds * 1000) <= 0)
        return -1;
    const int socket = accept(listener, nullptr, nullptr);
    if (socket >= 0)
        SetCeiling(socket);
    return socket;
}

// A connection to the client's address "a.b.c.d" and port (active mode); -1 when refused.
int ConnectTo(const std::string& host, int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    if (socket < 0)
        return -1;
    SetCeiling(socket);
    if (inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1 ||
        connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(socket);
        return -1;
    }
    return socket;
}

// The client's data address of "EPRT |1|127.0.0.1|4711|" or "PORT 127,0,0,1,18,103".
bool ParseActiveAddress(const std::string& word, const std::string& argument, std::string& host,
                        int& port) {
    unsigned a = 0, b = 0, c = 0, d = 0, high = 0, low = 0;
    char text[64] = {};
    if (word == "EPRT") {
        if (std::sscanf(argument.c_str(), "|1|%63[0-9.]|%d|", text, &port) != 2)
            return false;
        host = text;
        return true;
    }
    if (std::sscanf(argument.c_str(), "%u,%u,%u,%u,%u,%u", &a, &b, &c, &d, &high, &low) != 6)
        return false;
    host = std::to_string(a) + "." + std::to_string(b) + "." + std::to_string(c) + "." +
           std::to_string(d);
    port = static_cast<int>(high * 256 + low);
    return true;
}

// One end of a connection, in the clear or over TLS.
class Channel {
public:
    Channel() = default;
    explicit Channel(int socket) : socket(socket) {}
    Channel(Channel&& other) noexcept { *this = std::move(other); }
    Channel& operator=(Channel&& other) noexcept {
        Close();
        socket = std::exchange(other.socket, -1);
        tls = std::exchange(other.tls, nullptr);
        return *this;
    }
    ~Channel() { Close(); }

    bool IsOpen() const { return socket >= 0; }
    // Takes the client's TLS handshake; false when it failed.
    bool StartTls(SSL_CTX* context) {
        tls = SSL_new(context);
        SSL_set_fd(tls, socket);
        return SSL_accept(tls) == 1;
    }
    bool Send(const std::string& bytes) {
        if (bytes.empty())
            return true;
        if (tls != nullptr)
            return SSL_write(tls, bytes.data(), static_cast<int>(bytes.size())) > 0;
        return ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(bytes.size());
    }
    // Up to size bytes; 0 when the client closed, failed or stayed silent past the ceiling.
    int Receive(char* buffer, int size) {
        const int got = tls != nullptr ? SSL_read(tls, buffer, size)
                                       : static_cast<int>(::recv(socket, buffer, size, 0));
        return got > 0 ? got : 0;
    }
    // One command line without its line end; false when the client closed first.
    bool ReadLine(std::string& line) {
        line.clear();
        char byte = 0;
        while (Receive(&byte, 1) == 1) {
            if (byte == '\n') {
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                return true;
            }
            line += byte;
        }
        return false;
    }
    // Everything the client sends until it closes.
    std::string ReadToEnd() {
        std::string bytes;
        char buffer[4096];
        while (const int got = Receive(buffer, sizeof buffer))
            bytes.append(buffer, static_cast<std::size_t>(got));
        return bytes;
    }
    void Close() {
        if (tls != nullptr) {
            SSL_shutdown(tls);
            SSL_free(tls);
            tls = nullptr;
        }
        if (socket >= 0)
            close(std::exchange(socket, -1));
    }

private:
    int socket = -1;
    SSL* tls = nullptr;
};

std::string Substituted(std::string reply, int port) {
    const std::pair<std::string, std::string> marks[] = {{"{port}", std::to_string(port)},
                                                         {"{p1}", std::to_string(port / 256)},
                                                         {"{p2}", std::to_string(port % 256)}};
    for (const auto& [mark, value] : marks)
        for (std::size_t at = reply.find(mark); at != std::string::npos; at = reply.find(mark))
            reply.replace(at, mark.size(), value);
    return reply;
}

} // namespace

// One control connection and the data connection it prepared.
struct ScriptedFtpServer::Session {
    Session(ScriptedFtpServer& server, int socket, SSL_CTX* context)
        : server(server), control(socket), context(context) {}

    ScriptedFtpServer& server;
    Channel control;
    SSL_CTX* context;
    int passiveListener = -1;
    int passivePort = 0;
    Channel data;
    bool protectData = false;

    ~Session() { DropPassive(); }

    void DropPassive() {
        if (passiveListener >= 0)
            close(std::exchange(passiveListener, -1));
    }
    // The usual reply to a command that moves no data.
    std::string UsualReply(const std::string& word, const std::string& argument) {
        if (word == "AUTH")
            return context != nullptr ? "234 Ready for TLS\r\n" : "502 No TLS here\r\n";
        if (word == "PBSZ" || word == "TYPE")
            return "200 OK\r\n";
        if (word == "PROT") {
            protectData = argument == "P";
            return "200 OK\r\n";
        }
        if (word == "USER")
            return "331 Password required\r\n";
        if (word == "PASS")
            return "230 Logged in\r\n";
        if (word == "PWD")
            return "257 \"/\" is the current folder\r\n";
        if (word == "CWD" || word == "DELE")
            return "250 OK\r\n";
        if (word == "MKD")
            return "257 \"" + argument + "\" made\r\n";
        if (word == "EPSV")
            return "229 Entering Extended Passive Mode (|||{port}|)\r\n";
        if (word == "PASV")
            return "227 Entering Passive Mode (127,0,0,1,{p1},{p2})\r\n";
        if (word == "EPRT" || word == "PORT")
            return "200 OK\r\n";
        if (word == "QUIT")
            return "221 Goodbye\r\n";
        return "502 Not here\r\n";
    }
    long long AnnouncedSize() const {
        return server.script.announcedSize >= 0
                   ? server.script.announcedSize
                   : static_cast<long long>(server.script.served.size());
    }
    // Opens the data connection the client asked for: the passive listener's or, in active
    // mode, one to the client's address.
    void PrepareData(const std::string& word, const std::string& argument, bool scripted) {
        if (word == "EPSV" || word == "PASV") {
            DropPassive();
            passiveListener = Listen(passivePort);
        } else if (!scripted) {
            std::string host;
            int port = 0;
            if (ParseActiveAddress(word, argument, host, port))
                data = Channel(ConnectTo(host, port));
        }
    }
    // The data connection of STOR or RETR, made secure when the client asked for it.
    bool OpenData() {
        if (passiveListener >= 0) {
            data = Channel(AcceptWithin(passiveListener));
            DropPassive();
        }
        return data.IsOpen() && (!protectData || data.StartTls(context));
    }
    // STOR and RETR: the preliminary reply, the data, the reply after it.
    bool Transfer(const std::string& word, const std::string& reply) {
        if (!control.Send(reply))
            return false;
        if (reply.empty() || reply[0] != '1')
            return true;
        if (OpenData()) {
            if (word == "STOR")
                server.stored += data.ReadToEnd();
            else
                data.Send(server.script.served);
        }
        data.Close();
        return control.Send(server.script.transferReply);
    }
    void Run() {
        if (!control.Send(server.script.greeting) || server.script.hangUpAfter == "220")
            return;
        std::string line;
        while (control.ReadLine(line)) {
            server.commands.push_back(line);
            const std::size_t space = line.find(' ');
            const std::string word = line.substr(0, space);
            const std::string argument = space == std::string::npos ? "" : line.substr(space + 1);
            const auto scripted = server.script.replies.find(word);
            const bool isScripted = scripted != server.script.replies.end();
            if (word == "EPSV" || word == "PASV" || word == "EPRT" || word == "PORT")
                PrepareData(word, argument, isScripted);
            std::string reply = isScripted ? scripted->second : UsualReply(word, argument);
            if (!isScripted && word == "RETR")
                reply = "150 Opening BINARY connection (" + std::to_string(AnnouncedSize()) +
                        " bytes)\r\n";
            else if (!isScripted && word == "STOR")
                reply = "150 Opening BINARY connection\r\n";
            reply = Substituted(reply, passivePort);
            const bool sent =
                word == "STOR" || word == "RETR" ? Transfer(word, reply) : control.Send(reply);
            if (!sent || word == "QUIT" || word == server.script.hangUpAfter)
                return;
            if (word == "AUTH" && reply.compare(0, 3, "234") == 0 && !control.StartTls(context))
                return;
        }
    }
};

ScriptedFtpServer::ScriptedFtpServer(FtpScript script, std::string certificateFile)
    : script(std::move(script)), certificateFile(std::move(certificateFile)) {
    // A client that closes first must not end the test program while the server writes.
    std::signal(SIGPIPE, SIG_IGN);
    listener = Listen(port);
    if (listener < 0 || pipe(stopPipe) != 0) {
        port = 0;
        return;
    }
    server = std::thread([this] { Serve(); });
}

ScriptedFtpServer::~ScriptedFtpServer() {
    Commands();
    for (int end : stopPipe)
        if (end >= 0)
            close(end);
    if (listener >= 0)
        close(listener);
}

void ScriptedFtpServer::Serve() {
    SSL_CTX* context = nullptr;
    if (!certificateFile.empty()) {
        context = SSL_CTX_new(TLS_server_method());
        if (SSL_CTX_use_certificate_chain_file(context, certificateFile.c_str()) != 1 ||
            SSL_CTX_use_PrivateKey_file(context, certificateFile.c_str(), SSL_FILETYPE_PEM) != 1) {
            SSL_CTX_free(context);
            context = nullptr;
        }
    }
    for (;;) {
        pollfd waiting[2] = {{listener, POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
        if (poll(waiting, 2, -1) < 0)
            break;
        // A client that connected before the end is still served.
        if ((waiting[0].revents & POLLIN) == 0) {
            if ((waiting[1].revents & POLLIN) != 0)
                break;
            continue;
        }
        const int socket = accept(listener, nullptr, nullptr);
        if (socket < 0)
            continue;
        SetCeiling(socket);
        Session session(*this, socket, context);
        session.Run();
    }
    SSL_CTX_free(context);
}

const std::vector<std::string>& ScriptedFtpServer::Commands() {
    if (server.joinable()) {
        const char stop = 1;
        [[maybe_unused]] const ssize_t written = write(stopPipe[1], &stop, 1);
        server.join();
    }
    return commands;
}

const std::string& ScriptedFtpServer::Stored() {
    Commands();
    return stored;
}

} // namespace internettest
