#include "app/online/connection/logonclientconnection.h"

#include "app/core/data/databuffer.h"
#include "app/core/log/programlog.h"
#include "app/online/connection/asyncsocket.h"
#include "app/online/connection/tests/lobbyserver.h"
#include "app/online/connection/tests/logcatcher.h"
#include "app/online/friendnameset.h"
#include "app/online/staffrecords.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using ardenix_testing::PumpUntil;

constexpr std::uint32_t kSessionKey = 0x1B873593u;

// A log-on connection that records what reached its hooks.
class RecordingConnection : public LogonClientConnection {
public:
    RecordingConnection(const char* user, const char* password, std::uint16_t port,
                        std::uint32_t timeoutSeconds = 30)
        : LogonClientConnection(LogonIdentity(user, password, ""), 7,
                                SocketAddress("127.0.0.1", port), timeoutSeconds) {
        UseTls(LobbyServer::Trust());
        closedLink = Link(&closedFlag, static_cast<Link::Function>(&ClosedFlag::OnClosed));
    }
    ~RecordingConnection() override { ++*destroyed; }

    // Set when the connection closed, from either end.
    struct ClosedFlag : LinkHdl {
        bool closed = false;
        long OnClosed(void*) {
            closed = true;
            return 0;
        }
    } closedFlag;

    std::vector<int> refusals;
    std::vector<std::uint16_t> passedOn;
    bool accepted = false;
    LogonAnswer answer;
    bool destroyOnAccept = false;
    int sharedCounter = 0;
    int* destroyed = &sharedCounter;

    bool HandleMessage(SocketsMessage& message) override {
        if (LogonClientConnection::HandleMessage(message))
            return true;
        passedOn.push_back(message.type);
        return false;
    }

protected:
    void OnLogonAccepted(const LogonAnswer& logonAnswer) override {
        accepted = true;
        answer = logonAnswer;
        if (destroyOnAccept)
            Connection::Destroy(this);
    }
    void OnRefused17() override { Refused(17, 0); }
    void OnRefused23() override { Refused(23, 1); }
    void OnRefused24() override { Refused(24, 2); }
    void OnRefused30() override { Refused(30, 3); }

private:
    void Refused(int code, int index) {
        refusals.push_back(code);
        ShowRefusal(index);
    }
};

// Counts the time-out link's calls.
struct TimeoutOwner : LinkHdl {
    int timeouts = 0;
    long OnTimeout(void*) {
        ++timeouts;
        return 0;
    }
};

// The round trip's time on the tick count: plain, up to the wrap, across it and at it.
TEST(ConnectionRoundTrip, TheElapsedTimeHoldsAcrossTheTickCountsWrap) {
    struct Case {
        const char* name;
        std::uint32_t start;
        std::uint32_t now;
        std::uint32_t elapsed;
    };
    for (const Case& c : {Case{"none", 4000, 4000, 0}, Case{"plain", 1000, 1512, 512},
                          Case{"up to the wrap", 0xFFFFFE00u, 0xFFFFFFFFu, 511},
                          Case{"onto the wrap", 0xFFFFFFFFu, 0, 1},
                          Case{"across the wrap", 0xFFFFFF00u, 0x100, 512}})
        EXPECT_EQ(Connection::ElapsedTicks(c.start, c.now), c.elapsed) << c.name;
}

class ConnectionTest : public ::testing::Test {
protected:
    // Whether a connect of this test failed: the connection logs it, and nothing follows.
    bool ConnectFailed() const { return catcher.CountStarting("ConnectHdl Err: ") > 0; }
    // Pumps until the condition holds, or until what the connection met shows it never will:
    // it closed, its connect failed, or it read more frames than the wait is for (by default
    // one: the server's next frame is the answer awaited) and handled them without meeting
    // it. A fault that loses, skips or misreads the answer fails the wait as soon as the frame
    // is in, instead of at the ceiling.
    bool PumpUntilAnswered(const RecordingConnection& connection,
                           const std::function<bool()>& condition, std::int32_t frames = 1) {
        const std::int32_t until = connection.receivedFrames + frames;
        PumpUntil([&] {
            return condition() || connection.closedFlag.closed || ConnectFailed() ||
                   connection.receivedFrames >= until;
        });
        return condition();
    }

    LogCatcher catcher;
    LobbyServer server;
};

TEST_F(ConnectionTest, LogOnOverTlsTakesIdKeyAndLimitsAndAnswersRoundTrips) {
    ASSERT_TRUE(server.Start({"--user", "ann:secret1"}, true));
    RecordingConnection connection("ann   ", "secret1", server.Port());
    ASSERT_TRUE(connection.Connect());
    ASSERT_TRUE(PumpUntilAnswered(connection, [&] { return connection.accepted; }));
    EXPECT_STREQ(connection.GetName().GetStr(), "ann");
    EXPECT_TRUE(connection.IsIdKnown());
    EXPECT_GT(connection.GetId(), 5000);
    EXPECT_EQ(connection.GetFrameKey(), kSessionKey);
    EXPECT_EQ(connection.answer.limits.Get(3), 2);
    EXPECT_EQ(connection.answer.limits.Get(4), 7);
    EXPECT_EQ(connection.answer.limits.Get(5), 1);

    // The server's round-trip request after the log-on is answered with 11 under the new key.
    ASSERT_TRUE(server.WaitForLine("RECEIVED type=11"));
    // And the program's own request comes back as 11.
    ASSERT_EQ(connection.Write(SocketsMessage(10, connection.GetId(), 1)), kSocketOk);
    ASSERT_TRUE(PumpUntilAnswered(connection, [&] { return connection.roundTripCount == 1; }));
    EXPECT_EQ(catcher.CountStarting("YourId: "), 1);
    // The round trips and the log-on answer stay in this layer: the connections built on it
    // never see 10, 11 or 14.
    for (const std::uint16_t taken : {10, 11, 14})
        EXPECT_EQ(std::count(connection.passedOn.begin(), connection.passedOn.end(), taken), 0)
            << taken;
}

// The kinds this layer does not know go on to the connections built on it, whole; the room
// list stops at the client side's hook.
TEST(LogonClientConnectionKinds, OnlyTheKindsItKnowsStopHere) {
    RecordingConnection connection("gil", "secret7", 1);
    for (const std::uint16_t type : {900, 105, 113, 15}) {
        SocketsMessage message(type, 5, 0);
        EXPECT_EQ(connection.HandleMessage(message), type == 113) << type;
    }
    EXPECT_EQ(connection.passedOn, (std::vector<std::uint16_t>{900, 105, 15}));
    EXPECT_FALSE(connection.accepted);
    EXPECT_TRUE(connection.refusals.empty());
}

// The log-on carries the record of the source the shell installs: its first, third and second
// values (edition code, major, minor), the other three, then two 32-bit zeros.
TEST_F(ConnectionTest, TheLogOnCarriesTheInstalledEditionsClientVersion) {
    SetLogonClientVersionSource(
        [](LogonClientVersion& version) { version.values = {100, 8, 11, 2, 70, 3}; });
    ASSERT_TRUE(server.Start({"--user", "ann:secret1"}, true));
    RecordingConnection connection("ann", "secret1", server.Port());
    ASSERT_TRUE(connection.Connect());
    const bool accepted = PumpUntilAnswered(connection, [&] { return connection.accepted; });
    SetLogonClientVersionSource({});
    ASSERT_TRUE(accepted);
    ASSERT_TRUE(server.WaitForLine("RECEIVED type=15 "));
    std::string logon;
    for (const std::string& line : server.Lines())
        if (line.rfind("RECEIVED type=15 ", 0) == 0)
            logon = line;
    const std::string name = "03000000616e6e";
    const std::string version = "6400"
                                "0b00"
                                "0800"
                                "0200"
                                "4600"
                                "0300"
                                "00000000"
                                "00000000";
    EXPECT_NE(logon.find("payload=" + name + version), std::string::npos) << logon;
}

// The server's report of a received message: its header words and its payload in hex.
std::string ReceivedLine(const MessageDraft& draft) {
    std::string hex;
    for (std::int32_t i = 0; i < draft.payload.GetDataLength(); ++i) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", draft.payload.GetData()[i]);
        hex += digits;
    }
    return "RECEIVED type=" + std::to_string(draft.type) + " user=" + std::to_string(draft.userId) +
           " value=" + std::to_string(draft.value) + " payload=" + hex;
}

TEST_F(ConnectionTest, DraftedRecordsArriveAtTheServerByteForByte) {
    FriendNameSet friends;
    for (const char* name : {"Ann", "bob", "Cleo Vance"})
        friends.Add(name);
    const std::vector<MessageDraft> drafts = {friends.ToMessage(),
                                              TextRequest(77, "Hello \xe9t\xe9", 4242).ToMessage()};
    ASSERT_TRUE(server.Start({"--user", "ann:secret1"}, true));
    RecordingConnection connection("ann", "secret1", server.Port());
    ASSERT_TRUE(connection.Connect());
    ASSERT_TRUE(PumpUntilAnswered(connection, [&] { return connection.accepted; }));
    for (const MessageDraft& draft : drafts) {
        ASSERT_EQ(connection.Write(SocketsMessage(draft)), kSocketOk);
        ASSERT_TRUE(server.WaitForLine(ReceivedLine(draft))) << ReceivedLine(draft);
        // Whole: nothing behind the payload either.
        EXPECT_EQ(*std::find_if(server.Lines().begin(), server.Lines().end(),
                                [&](const std::string& line) {
                                    return line.rfind(ReceivedLine(draft), 0) == 0;
                                }),
                  ReceivedLine(draft));
    }
}

TEST_F(ConnectionTest, IllegalFramesAreLoggedUntilTheThirdFrameEndsTheConnection) {
    ASSERT_TRUE(server.Start({"--script", "illegal"}, true));
    RecordingConnection connection("bob", "secret2", server.Port());
    ASSERT_TRUE(connection.Connect());
    // The two illegal frames before the round-trip request are only logged: the request, the
    // third frame, still sets the id and is answered.
    ASSERT_TRUE(PumpUntilAnswered(
        connection, [&] { return connection.GetId() == 4242; }, 3));
    // The illegal frame after the answer ends the connection (it may have come with the
    // request).
    ASSERT_TRUE(
        PumpUntilAnswered(connection, [&] { return catcher.CountStarting("ILLEGAL: bob") == 3; }));
    EXPECT_FALSE(connection.IsConnected());
    EXPECT_EQ(connection.Write(SocketsMessage(10, 1, 1)), kSocketNotConnected);
    // The server reports the answer before it sends the frame that ends the connection.
    ASSERT_TRUE(server.WaitForLine("EOF"));
    EXPECT_TRUE(server.HasLine("RECEIVED type=11"));
}

// A listening socket that turns the peer it accepts into a connection of this process.
struct Acceptor : LinkHdl {
    AsyncSocket listening;
    std::unique_ptr<Connection> accepted;

    Acceptor() {
        listening.acceptLink = Link(this, static_cast<Link::Function>(&Acceptor::OnAccept));
        listening.ListenOn(SocketAddress("127.0.0.1", 0), 1);
    }
    long OnAccept(void*) {
        auto* socket = new AsyncSocket();
        if (socket->Accept(listening) != kSocketOk) {
            delete socket;
            return 0;
        }
        accepted = std::make_unique<Connection>("peer");
        accepted->AttachAccepted(socket);
        return 0;
    }
};

// Frame by frame from a bare socket: the first two frames that do not unpack are only logged;
// the third received frame that does not ends the connection.
TEST(ConnectionIllegalFrames, TheThirdFrameEndsTheConnectionAndTheSecondDoesNot) {
    LogCatcher catcher;
    Acceptor acceptor;
    AsyncSocket peer;
    ASSERT_EQ(peer.Connect(acceptor.listening.GetLocalAddress()), kSocketOk);
    ASSERT_TRUE(PumpUntil([&] { return peer.IsConnected() && acceptor.accepted; }));
    std::vector<std::uint8_t> bytes(30);
    for (std::size_t k = 0; k < bytes.size(); ++k)
        bytes[k] = static_cast<std::uint8_t>(k);
    const DataBuffer garbage(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    for (int frame = 1; frame <= Connection::kIllegalFramesTolerated; ++frame) {
        ASSERT_EQ(peer.Send(garbage), kSocketOk) << frame;
        // A connection that ended too early fails here at once, not at the ceiling.
        ASSERT_TRUE(PumpUntil([&] {
            return catcher.CountStarting("ILLEGAL: peer") >= frame ||
                   !acceptor.accepted->IsConnected();
        })) << frame;
        ASSERT_EQ(catcher.CountStarting("ILLEGAL: peer"), frame);
        EXPECT_EQ(acceptor.accepted->IsConnected(), frame < Connection::kIllegalFramesTolerated)
            << frame;
    }
}

struct RefusalCase {
    const char* name;
    int code;
};

class Refusal : public ConnectionTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusal, ShowsItsTextAndKeepsTheConnection) {
    const std::string code = std::to_string(GetParam().code);
    ASSERT_TRUE(server.Start({"--user", "cy:secret3", "--refuse", "cy:" + code}, true));
    RecordingConnection connection("cy", "secret3", server.Port());
    ASSERT_TRUE(connection.Connect());
    ASSERT_TRUE(PumpUntilAnswered(connection, [&] { return !connection.refusals.empty(); }));
    EXPECT_EQ(connection.refusals, std::vector<int>{GetParam().code});
    EXPECT_EQ(std::count(connection.passedOn.begin(), connection.passedOn.end(), GetParam().code),
              0)
        << "the refusal is taken here, not passed on";
    EXPECT_FALSE(connection.accepted);
    EXPECT_TRUE(connection.IsConnected());
    EXPECT_EQ(connection.Write(SocketsMessage(10, 1, 1)), kSocketOk);
}

INSTANTIATE_TEST_SUITE_P(Connection, Refusal,
                         ::testing::Values(RefusalCase{"Refused17", 17},
                                           RefusalCase{"Refused23", 23},
                                           RefusalCase{"Refused24", 24},
                                           RefusalCase{"Refused30", 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConnectionTest, WrongPasswordIsRefusedWithTheFirstText) {
    ASSERT_TRUE(server.Start({"--user", "dee:secret4"}, true));
    RecordingConnection connection("dee", "wrong-one", server.Port());
    ASSERT_TRUE(connection.Connect());
    ASSERT_TRUE(PumpUntilAnswered(connection, [&] { return !connection.refusals.empty(); }));
    EXPECT_EQ(connection.refusals.front(), 17);
}

TEST_F(ConnectionTest, LateLogOnAnswerIsStillTaken) {
    // The server answers two seconds after the log-on, a second after the one-second time-out
    // (the shortest the connection takes), which started when the log-on went out.
    ASSERT_TRUE(server.Start({"--user", "eve:secret5", "--late", "eve:2"}, true));
    RecordingConnection connection("eve", "secret5", server.Port(), 1);
    TimeoutOwner owner;
    connection.logonTimeoutLink =
        Link(&owner, static_cast<Link::Function>(&TimeoutOwner::OnTimeout));
    ASSERT_TRUE(connection.Connect());
    ASSERT_TRUE(PumpUntilAnswered(connection, [&] { return owner.timeouts > 0; }));
    EXPECT_FALSE(connection.accepted);
    ASSERT_TRUE(PumpUntilAnswered(connection, [&] { return connection.accepted; }));
    EXPECT_TRUE(connection.IsIdKnown());
    EXPECT_EQ(connection.GetFrameKey(), kSessionKey);
    EXPECT_EQ(owner.timeouts, 1);
}

TEST_F(ConnectionTest, ConnectionEndedInsideItsOwnHandlerIsDeletedAfterIt) {
    ASSERT_TRUE(server.Start({"--user", "fay:secret6"}, true));
    int destroyed = 0;
    auto* connection = new RecordingConnection("fay", "secret6", server.Port());
    connection->destroyed = &destroyed;
    connection->destroyOnAccept = true;
    ASSERT_TRUE(connection->Connect());
    // The connection is gone once accepted: the server's report, a failed connect or the
    // answer's frame handled without it say when it never will be.
    PumpUntil([&] {
        return destroyed == 1 || server.HasLine("NOT A LOG-ON") || ConnectFailed() ||
               connection->receivedFrames > 0;
    });
    ASSERT_EQ(destroyed, 1);
    ASSERT_TRUE(server.WaitForLine("EOF"));
}

TEST_F(ConnectionTest, LogOffIsWrittenWhenTheConnectionEnds) {
    ASSERT_TRUE(server.Start({"--user", "gus:secret7"}, true));
    auto connection = std::make_unique<RecordingConnection>("gus", "secret7", server.Port());
    ASSERT_TRUE(connection->Connect());
    ASSERT_TRUE(PumpUntilAnswered(*connection, [&] { return connection->accepted; }));
    connection.reset();
    ASSERT_TRUE(server.WaitForLine("RECEIVED type=16"));
}

// A frame without a body (the server's length word 0) is skipped: it is no illegal message
// that would count towards ending the connection. The server's zeros behind it are a length
// word out of range, which ends the connection.
TEST_F(ConnectionTest, AnEmptyFrameIsSkippedNotCountedAsIllegal) {
    ASSERT_TRUE(server.Start({"--script", "length", "--length", "0"}, true));
    RecordingConnection connection("hal", "secret8", server.Port());
    ASSERT_TRUE(connection.Connect());
    ASSERT_TRUE(PumpUntil([&] { return connection.closedFlag.closed || ConnectFailed(); }));
    EXPECT_TRUE(connection.closedFlag.closed);
    EXPECT_EQ(connection.receivedFrames, 1);
    EXPECT_EQ(catcher.CountStarting("ILLEGAL: "), 0);
}

// The server's close tells the owner either way; only a frame the connection cannot read
// marks the close as its own (the lobby then says so and connects again) and the log tells the
// two apart.
TEST_F(ConnectionTest, ServerClosingTellsTheOwner) {
    struct Case {
        const char* name;
        std::vector<std::string> script;
        bool unreadable;
        const char* logged;
    };
    const Case cases[] = {
        {"an orderly close", {"--script", "close"}, false, "hal closed by the peer"},
        {"a frame of 262145 bytes",
         {"--script", "length", "--length", "262145"},
         true,
         "hal closed after a frame it cannot read"},
    };
    for (const Case& c : cases) {
        LobbyServer closing;
        ASSERT_TRUE(closing.Start(c.script, true)) << c.name;
        RecordingConnection connection("hal", "secret8", closing.Port());
        struct ClosedOwner : LinkHdl {
            int closes = 0;
            long OnClosed(void*) {
                ++closes;
                return 0;
            }
        } owner;
        connection.closedLink = Link(&owner, static_cast<Link::Function>(&ClosedOwner::OnClosed));
        ASSERT_TRUE(connection.Connect()) << c.name;
        ASSERT_TRUE(PumpUntil([&] { return owner.closes == 1 || ConnectFailed(); })) << c.name;
        ASSERT_EQ(owner.closes, 1) << c.name;
        EXPECT_FALSE(connection.IsConnected()) << c.name;
        EXPECT_EQ(connection.ClosedAfterUnreadableFrame(), c.unreadable) << c.name;
        EXPECT_EQ(catcher.CountStarting(c.logged), 1) << c.name;
    }
}

// A port of 127.0.0.1 that nothing listens on: one the system just gave out and took back.
std::uint16_t UnusedPort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
}

// The owner hears of the connect once when it succeeded, never when it failed.
TEST_F(ConnectionTest, TheOwnerHearsOfAConnectOnlyWhenItSucceeded) {
    struct ConnectedOwner : LinkHdl {
        int connects = 0;
        long OnConnected(void*) {
            ++connects;
            return 0;
        }
    };
    ASSERT_TRUE(server.Start({"--user", "ann:secret1"}, true));
    ConnectedOwner reached;
    RecordingConnection connection("ann", "secret1", server.Port());
    connection.connectedLink =
        Link(&reached, static_cast<Link::Function>(&ConnectedOwner::OnConnected));
    ASSERT_TRUE(connection.Connect());
    ASSERT_TRUE(PumpUntilAnswered(connection, [&] { return connection.accepted; }));
    EXPECT_EQ(reached.connects, 1);

    ConnectedOwner refused;
    RecordingConnection nowhere("ann", "secret1", UnusedPort());
    nowhere.connectedLink =
        Link(&refused, static_cast<Link::Function>(&ConnectedOwner::OnConnected));
    ASSERT_TRUE(nowhere.Connect());
    // A refused connect taken for a good one tells the owner instead of the log.
    ASSERT_TRUE(PumpUntil([&] { return ConnectFailed() || refused.connects > 0; }));
    EXPECT_EQ(catcher.CountStarting("ConnectHdl Err: "), 1);
    EXPECT_EQ(refused.connects, 0);
    EXPECT_FALSE(nowhere.IsConnected());
}

// A relay between the program and the server that keeps every byte the program sends, as it
// travels on the wire.
class WireTap {
public:
    explicit WireTap(std::uint16_t serverPort) : serverPort_(serverPort) {
        listener_.SetHandler(&WireTap::OnListener, this);
        inner_.SetHandler(&WireTap::OnInner, this);
        outer_.SetHandler(&WireTap::OnOuter, this);
        listener_.Listen(0, 1);
    }
    std::uint16_t Port() const {
        std::uint32_t address = 0;
        std::uint16_t port = 0;
        listener_.GetLocalAddress(address, port);
        return port;
    }
    std::string sent;

private:
    static void OnListener(void* context, int, int) {
        auto* self = static_cast<WireTap*>(context);
        self->inner_.Accept(self->listener_);
        std::uint32_t loopback = 0;
        plat::ParseDottedIPv4("127.0.0.1", loopback);
        self->outer_.Connect(loopback, self->serverPort_, nullptr);
    }
    static void OnInner(void* context, int event, int) {
        auto* self = static_cast<WireTap*>(context);
        if (event == plat::kSocketRead && self->outerReady_)
            self->Forward(self->inner_, self->outer_, &self->sent);
    }
    static void OnOuter(void* context, int event, int) {
        auto* self = static_cast<WireTap*>(context);
        if (event == plat::kSocketConnect) {
            self->outerReady_ = true;
            self->Forward(self->inner_, self->outer_, &self->sent);
        } else if (event == plat::kSocketRead) {
            self->Forward(self->outer_, self->inner_, nullptr);
        }
    }
    void Forward(plat::StreamSocket& from, plat::StreamSocket& to, std::string* keep) {
        std::uint8_t bytes[4096];
        long count = 0;
        while ((count = from.Receive(bytes, sizeof bytes)) > 0) {
            if (keep)
                keep->append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(count));
            for (long at = 0; at < count;) {
                const long sent = to.Send(bytes + at, static_cast<std::size_t>(count - at));
                if (sent > 0)
                    at += sent;
            }
        }
    }

    std::uint16_t serverPort_;
    bool outerReady_ = false;
    plat::StreamSocket listener_, inner_, outer_;
};

TEST_F(ConnectionTest, PasswordTravelsOnlyEncryptedAndStaysOutOfTheLog) {
    const auto record = LobbyServer::CertificateFolder() / "received.bin";
    std::filesystem::remove(record);
    ASSERT_TRUE(server.Start({"--user", "ida:Pass-Word-77", "--record", record.string()}, true));
    WireTap tap(server.Port());
    RecordingConnection connection("ida", "Pass-Word-77", tap.Port());
    ASSERT_TRUE(connection.Connect());
    ASSERT_TRUE(PumpUntilAnswered(connection, [&] { return connection.accepted; }));

    // The server got the password (its record holds the frames after TLS) ...
    std::ifstream in(record, std::ios::binary);
    const std::string received{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(received.find("Pass-Word-77"), std::string::npos);
    // ... the wire never carried it readable, and the log does not hold it.
    ASSERT_FALSE(tap.sent.empty());
    EXPECT_EQ(tap.sent.find("Pass-Word-77"), std::string::npos);
    EXPECT_EQ(tap.sent.find("ida"), std::string::npos);
    for (const auto& text : catcher.texts)
        EXPECT_EQ(text.find("Pass-Word-77"), std::string::npos) << text;
}

} // namespace
