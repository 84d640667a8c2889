// TLS links to `openssl s_server` on the loopback address: a certificate the client trusts and
// whose name it asked for carries the plain bytes both ways; a wrong name, an authority the
// client does not trust, a trust file that cannot be read or one that other users may write
// ends the link before any byte of the client's goes out.
#include "platform/sockets/streamsocket.h"

#include "common/testing/pumpmessages.h"
#include "platform/system/process.h"
#include "platform/system/tests/scratchfolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace tlslinktest {

struct EventLog {
    std::vector<int> events;
    std::vector<int> errors;

    static void Record(void* context, int event, int error) {
        auto* log = static_cast<EventLog*>(context);
        log->events.push_back(event);
        log->errors.push_back(error);
    }
    int Count(int event) const {
        int count = 0;
        for (const int seen : events)
            count += seen == event;
        return count;
    }
    // The error of the first event of the kind; -1 when none came.
    int ErrorOf(int event) const {
        for (std::size_t i = 0; i < events.size(); ++i)
            if (events[i] == event)
                return errors[i];
        return -1;
    }
};

// Runs the program to its end; true when it exits with 0.
bool RunToEnd(const std::vector<std::string>& arguments) {
    plat::ChildProcess process;
    if (!process.Start("openssl", arguments))
        return false;
    std::string line;
    while (process.ReadLine(line, ardenix_testing::kGenerousWaitMs)) {
    }
    return process.End() == 0;
}

// A self-signed certificate and its key for the name, in the folder as <stem>.pem and
// <stem>.key; false when openssl cannot make them.
bool MakeCertificate(const std::filesystem::path& folder, const std::string& stem,
                     const std::string& name) {
    return RunToEnd({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                     "-nodes", "-days", "2", "-subj", "/CN=" + name, "-addext",
                     "subjectAltName=DNS:" + name, "-keyout", (folder / (stem + ".key")).string(),
                     "-out", (folder / (stem + ".pem")).string()});
}

// openssl's TLS server on a free loopback port with the certificate for "localhost"; it sends
// every line it receives back reversed.
class ReversingServer {
public:
    bool Start(const std::filesystem::path& folder) {
        if (!process_.Start("openssl", {"s_server", "-accept", "127.0.0.1:0", "-cert",
                                        (folder / "server.pem").string(), "-key",
                                        (folder / "server.key").string(), "-rev"}))
            return false;
        // "ACCEPT 127.0.0.1:<port>" once it listens.
        std::string line;
        while (process_.ReadLine(line, ardenix_testing::kGenerousWaitMs))
            if (line.rfind("ACCEPT ", 0) == 0) {
                port_ = static_cast<std::uint16_t>(std::stoi(line.substr(line.rfind(':') + 1)));
                return true;
            }
        return false;
    }
    std::uint16_t Port() const { return port_; }

private:
    plat::ChildProcess process_;
    std::uint16_t port_ = 0;
};

class TlsLink : public testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new ScratchFolder("ardenix-tls-");
        made_ = MakeCertificate(folder_->path, "server", "localhost") &&
                MakeCertificate(folder_->path, "stranger", "localhost");
        // The server's own certificate, in a file that every user may write.
        std::error_code error;
        std::filesystem::copy_file(folder_->path / "server.pem", folder_->path / "writable.pem",
                                   error);
        std::filesystem::permissions(folder_->path / "writable.pem",
                                     std::filesystem::perms::others_write,
                                     std::filesystem::perm_options::add, error);
        made_ = made_ && !error;
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(made_) << "openssl (package openssl) could not make the test certificates";
        ASSERT_TRUE(server.Start(folder_->path)) << "openssl s_server did not start listening";
        ASSERT_TRUE(plat::ParseDottedIPv4("127.0.0.1", loopback));
        client.SetHandler(&EventLog::Record, &log);
    }
    static std::string Trusted(const std::string& stem) {
        return (folder_->path / (stem + ".pem")).string();
    }
    // Connects with the settings and waits for the connect event; its error.
    int ConnectWith(const plat::TlsClientSettings& tls) {
        const int started = client.Connect(loopback, server.Port(), &tls);
        if (started != plat::kSockWouldBlock)
            return started;
        if (!ardenix_testing::PumpUntil([&] { return log.Count(plat::kSocketConnect) > 0; }))
            return -1;
        return log.ErrorOf(plat::kSocketConnect);
    }

    static ScratchFolder* folder_;
    static bool made_;
    ReversingServer server;
    std::uint32_t loopback = 0;
    EventLog log;
    plat::StreamSocket client;
};

ScratchFolder* TlsLink::folder_ = nullptr;
bool TlsLink::made_ = false;

TEST_F(TlsLink, TheTrustedServerOfTheNameCarriesThePlainBytesBothWays) {
    ASSERT_EQ(ConnectWith({Trusted("server"), "localhost"}), 0) << "the handshake failed";
    const std::string line = "ardenix\n";
    EXPECT_EQ(client.Send(reinterpret_cast<const std::uint8_t*>(line.data()), line.size()),
              static_cast<long>(line.size()));
    // Read in pieces smaller than the answer's record, one piece a read event: what OpenSSL
    // already holds must bring its own event, as the system sees no more bytes for it.
    std::string answer;
    int handled = 0;
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] {
        while (handled < log.Count(plat::kSocketRead)) {
            ++handled;
            std::uint8_t bytes[3];
            const long got = client.Receive(bytes, sizeof bytes);
            if (got > 0)
                answer.append(bytes, bytes + got);
        }
        return answer.find('\n') != std::string::npos;
    })) << "the answer stopped after \""
        << answer << "\"";
    EXPECT_EQ(answer, "xinedra\n");
}

struct RefusedCase {
    const char* name;
    const char* trustFile; // a certificate stem of the scratch folder, or a missing file
    const char* serverName;
    int connectAnswer; // what Connect answers at once
    int connectError;  // the error of the connect event, when Connect went on
};

std::ostream& operator<<(std::ostream& out, const RefusedCase& c) {
    return out << c.name;
}

class TlsLinkRefused : public TlsLink, public testing::WithParamInterface<RefusedCase> {};

TEST_P(TlsLinkRefused, EndsBeforeAnyByteGoesOut) {
    const RefusedCase& c = GetParam();
    const std::string given = c.trustFile;
    const std::string trust = given.empty() || given[0] == '/' ? given : Trusted(given);
    const plat::TlsClientSettings tls{trust, c.serverName};
    const int started = client.Connect(loopback, server.Port(), &tls);
    ASSERT_EQ(started, c.connectAnswer);
    if (started == plat::kSockWouldBlock) {
        ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return log.Count(plat::kSocketConnect) > 0; }))
            << "the handshake neither ended nor failed";
        EXPECT_EQ(log.ErrorOf(plat::kSocketConnect), c.connectError);
    } else {
        EXPECT_FALSE(client.IsOpen());
        EXPECT_TRUE(log.events.empty());
    }
    // The refused link carries nothing: a send is answered with an error.
    const std::uint8_t secret[] = {'p', 'w'};
    EXPECT_LT(client.Send(secret, sizeof secret), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Links, TlsLinkRefused,
    testing::Values(RefusedCase{"AnotherName", "server", "ardenix.invalid", plat::kSockWouldBlock,
                                plat::kSockConnAborted},
                    RefusedCase{"AnUntrustedAuthority", "stranger", "localhost",
                                plat::kSockWouldBlock, plat::kSockConnAborted},
                    // Without a trust file of its own the client trusts the system's authorities,
                    // and none of them signed the server's certificate.
                    RefusedCase{"TheSystemsAuthorities", "", "localhost", plat::kSockWouldBlock,
                                plat::kSockConnAborted},
                    RefusedCase{"AMissingTrustFile", "/nonexistent/ardenix-trust.pem", "localhost",
                                plat::kSockInvalid, 0},
                    // The right authority, but in a file others could rewrite to choose the
                    // server: it is not read.
                    RefusedCase{"ATrustFileOthersMayWrite", "writable", "localhost",
                                plat::kSockAccessDenied, 0}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

} // namespace tlslinktest
