#pragma once
// The project's loopback playing server (testing/lobbyserver) for the connection tests: started
// on a free port with a script, over TLS with a certificate that `openssl req` makes once per
// test program; its report lines are collected while the test pumps its messages.
#include "common/testing/pumpmessages.h"
#include "platform/sockets/streamsocket.h"
#include "platform/system/process.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class LobbyServer {
public:
    // The folder that holds cert.pem and key.pem for "localhost" (made on first use).
    static const std::filesystem::path& CertificateFolder();
    // What a client trusts to reach the server over TLS.
    static plat::TlsClientSettings Trust();

    ~LobbyServer() { process_.End(); }

    // Starts the server with the arguments (plus the certificate when tls); false when it does
    // not report its port.
    bool Start(const std::vector<std::string>& arguments, bool tls);
    std::uint16_t Port() const { return port_; }

    // Pumps the test thread's messages until the server reported a line starting with the
    // prefix; false when none came within the generous ceiling.
    bool WaitForLine(const std::string& prefix);
    // Whether a line with the prefix came so far.
    bool HasLine(const std::string& prefix);
    // Pumps the test thread's messages until the condition holds, or until the server closed a
    // connection that did not begin with a log-on it could read (a broken message header, say):
    // no log-on comes after that, and the wait ends there rather than at the ceiling. Answers
    // the condition.
    bool WaitForLogOn(const std::function<bool()>& condition);
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    void Collect();

    plat::ChildProcess process_;
    std::uint16_t port_ = 0;
    std::vector<std::string> lines_;
};
