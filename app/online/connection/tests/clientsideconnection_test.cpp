#include "app/online/clientdata.h"
#include "app/online/connection/clientsideconnection.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/connection/tests/lobbyserver.h"
#include "app/online/connection/tests/logcatcher.h"
#include "platform/system/tests/scratchfolder.h"

#include "app/core/data/databuffer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// TCP refuses the broadcast address at once, without a packet: the connect fails before any
// link is called.
const SocketAddress kRefusedAtOnce("255.255.255.255", 5000);

struct RefusedConnect {
    const char* name;
    // No TLS, the system's authorities (no file named), the test server's certificate, or that
    // certificate in a file other users may write.
    enum class Trust { kNone, kSystem, kOwnFile, kWritableFile } trust;
    const char* logged;
};

class RefusedConnects : public testing::TestWithParam<RefusedConnect> {};

// A connect that fails at once answers false and logs the socket error's name; only a trusted-
// certificate file that is refused is named instead, with the reason, so the user can mend it.
TEST_P(RefusedConnects, LogTheSocketsErrorOrTheRefusedTrustFile) {
    const ScratchFolder folder("ardenix-refused-");
    const std::filesystem::path writable = folder.path / "writable.pem";
    std::filesystem::copy_file(LobbyServer::Trust().caFile, writable);
    std::filesystem::permissions(writable, std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::add);
    LogCatcher log;
    ClientSideConnection connection("client", kRefusedAtOnce);
    switch (GetParam().trust) {
    case RefusedConnect::Trust::kNone:
        break;
    case RefusedConnect::Trust::kSystem:
        connection.UseTls(plat::TlsClientSettings{"", "localhost"});
        break;
    case RefusedConnect::Trust::kOwnFile:
        connection.UseTls(LobbyServer::Trust());
        break;
    case RefusedConnect::Trust::kWritableFile:
        connection.UseTls(plat::TlsClientSettings{writable.string(), "localhost"});
        break;
    }
    EXPECT_FALSE(connection.Connect(false));
    std::string expected = GetParam().logged;
    if (GetParam().trust == RefusedConnect::Trust::kWritableFile)
        expected = "The trusted-certificate file " + writable.string() + expected;
    EXPECT_EQ(log.texts, std::vector<std::string>{expected});
}

INSTANTIATE_TEST_SUITE_P(
    ClientSideConnection, RefusedConnects,
    testing::Values(
        RefusedConnect{"WithoutTls", RefusedConnect::Trust::kNone, "WSAENETUNREACH"},
        RefusedConnect{"SystemAuthorities", RefusedConnect::Trust::kSystem, "WSAENETUNREACH"},
        RefusedConnect{"OwnTrustFile", RefusedConnect::Trust::kOwnFile, "WSAENETUNREACH"},
        RefusedConnect{"TrustFileOthersMayWrite", RefusedConnect::Trust::kWritableFile,
                       " is not used: other users may write it."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClientSideConnection, CreatesAUserRecordFromThePayload) {
    ClientSideConnection connection("client", SocketAddress("127.0.0.1", 1));
    ClientData source;
    source.userId = 77;
    source.name = "Smith";
    DataBuffer buffer;
    source.WritePayload(buffer);

    buffer.Rewind();
    const auto client = connection.CreateClientData(buffer);
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->userId, 77);
    EXPECT_STREQ(client->name.GetStr(), "Smith");

    DataBuffer cut;
    cut.WriteInt(77);
    cut.Rewind();
    EXPECT_EQ(connection.CreateClientData(cut), nullptr);
}

// Counts the room lists the connection hands on.
class RoomListCounter : public ClientSideConnection {
public:
    RoomListCounter() : ClientSideConnection("client", SocketAddress("127.0.0.1", 1)) {}
    void OnMessage113(SocketsMessage&) override { ++roomLists; }
    int roomLists = 0;
};

// The room list is taken here, once, and the message is done with; other kinds pass on to the
// connections above.
TEST(ClientSideConnection, TakesTheRoomListAndPassesOtherKindsOn) {
    RoomListCounter connection;
    SocketsMessage roomList(Wire(MessageType::RoomList), 0, 0);
    EXPECT_TRUE(connection.HandleMessage(roomList));
    EXPECT_EQ(connection.roomLists, 1);
    SocketsMessage chat(900, 5, 0);
    EXPECT_FALSE(connection.HandleMessage(chat));
    EXPECT_EQ(connection.roomLists, 1);
}

TEST(ClientSideConnection, LogsAChatLineWithTheConnectionId) {
    LogCatcher log;
    ClientSideConnection connection("client", SocketAddress("127.0.0.1", 1));
    SocketsMessage message(900, 5, 0);
    message.GetStream().WriteString("hello all");
    message.GetStream().WriteShort(400);
    connection.LogChatLine(message);
    EXPECT_TRUE(log.Has("hello all nId=" + std::to_string(connection.GetId())));

    SocketsMessage empty(900, 5, 0);
    connection.LogChatLine(empty);
    EXPECT_EQ(log.CountStarting(" nId="), 0);
}

} // namespace
