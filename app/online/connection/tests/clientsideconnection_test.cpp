#include "app/online/clientdata.h"
#include "app/online/connection/clientsideconnection.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/connection/tests/logcatcher.h"

#include "app/core/data/databuffer.h"

#include <gtest/gtest.h>

namespace {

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
