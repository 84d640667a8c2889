#pragma once
// A small FTP server on the loopback address for the tests of the program's FTP uploads and
// downloads: it answers every command at once with its usual reply or with the reply the test
// scripted for that command, damaged as the test likes, and records what it was sent. Every
// wait for the client has a generous ceiling and ends as soon as the client closes. With TLS
// it takes AUTH TLS on the control connection and PROT P on the data connections.
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace internettest {

// What the server answers. A scripted reply is sent byte for byte in place of the usual one;
// "{port}", "{p1}" and "{p2}" in it stand for the port of the data connection the server
// listens for (whole, high and low byte), so a passive reply can be damaged around a port the
// client can reach.
struct FtpScript {
    std::string greeting = "220 Ardenix test server\r\n";
    // Scripted replies by command word ("USER", "PASS", "CWD", "EPSV", "PASV", "EPRT", "PORT",
    // "STOR", "RETR", ...). A scripted reply to STOR or RETR that does not begin with
    // 1 ends the command without a data transfer.
    std::map<std::string, std::string> replies;
    // The reply after the data of STOR or RETR.
    std::string transferReply = "226 Transfer complete\r\n";
    // The command word after whose reply the server closes the control connection; "220" for
    // right after the greeting, empty for never.
    std::string hangUpAfter;
    // The file RETR sends, and the size RETR's reply announces (the file's own size when
    // negative).
    std::string served;
    long long announcedSize = -1;
};

class ScriptedFtpServer {
public:
    // Listens at once; with a certificate file (key and certificate in one PEM file) the
    // server takes TLS.
    explicit ScriptedFtpServer(FtpScript script, std::string certificateFile = {});
    ~ScriptedFtpServer();
    ScriptedFtpServer(const ScriptedFtpServer&) = delete;
    ScriptedFtpServer& operator=(const ScriptedFtpServer&) = delete;

    // 0 when no socket could be made.
    int Port() const { return port; }
    std::string HostAndPort() const { return "127.0.0.1:" + std::to_string(port); }

    // Waits until the client has closed every connection (ceiling 30 s), then answers every
    // command line the server read, in order, and the bytes STOR received.
    const std::vector<std::string>& Commands();
    const std::string& Stored();

private:
    struct Session;
    void Serve();

    FtpScript script;
    std::string certificateFile;
    int listener = -1;
    int stopPipe[2] = {-1, -1};
    int port = 0;
    std::vector<std::string> commands;
    std::string stored;
    std::thread server;
};

} // namespace internettest
