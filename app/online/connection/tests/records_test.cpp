#include "app/online/connection/accountlimits.h"
#include "app/online/connection/logonidentity.h"
#include "app/online/connection/socket.h"

#include "app/core/data/databuffer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::uint8_t> Written(const DataBuffer& buffer) {
    return {buffer.GetData(), buffer.GetData() + buffer.GetDataLength()};
}

TEST(AccountLimits, PacksTheSmallCountersIntoOneWord) {
    AccountLimits limits;
    const std::int16_t values[6] = {33, 65, 70, 2, 7, 1};
    for (int k = 0; k < 6; ++k)
        limits.Set(k, values[k]);
    DataBuffer buffer;
    limits.Write(buffer);
    EXPECT_EQ(Written(buffer), (std::vector<std::uint8_t>{1, 0, 1, 0, 6, 0, 0x72, 0x01}));

    buffer.Rewind();
    AccountLimits read;
    read.Read(buffer);
    EXPECT_EQ(read.Get(3), 2);
    EXPECT_EQ(read.Get(4), 7);
    EXPECT_EQ(read.Get(5), 1);
    EXPECT_EQ(read.GetSeventh(), 10);
    EXPECT_EQ(read.UseCounter5(), 0);
    EXPECT_EQ(read.UseCounter5(), 0);
    read.Deduct(1, 1);
    EXPECT_EQ(read.Get(1), 0);
    EXPECT_EQ(read.Get(0), 0);
}

TEST(LogonIdentity, NameLosesTrailingBlanksAndPasswordsNeedSixCharacters) {
    EXPECT_STREQ(LogonIdentity("Smith   ").userName.GetStr(), "Smith");
    EXPECT_TRUE(LogonIdentity::IsPasswordLongEnough("abcdef"));
    EXPECT_FALSE(LogonIdentity::IsPasswordLongEnough("abcde"));
}

TEST(LogonIdentity, MessageCarriesNamePasswordHintAndValuesButNotTheClientId) {
    Guid id;
    id.Set(9, 9, 9, 9);
    const LogonIdentity identity("a", "b", "", id);
    SocketsMessage message = identity.ToMessage(40);
    EXPECT_EQ(message.type, 40);
    EXPECT_EQ(message.userId, 1);
    EXPECT_EQ(message.value, 0);
    EXPECT_EQ(Written(message.GetStream()),
              (std::vector<std::uint8_t>{1, 0, 0, 0, 'a', 1, 0, 0, 0, 'b', 0,
                                         0, 0, 0, 0, 0,   0, 0, 0, 0, 0,   0}));
}

TEST(SocketErrorName, KnownAndUnknownCodes) {
    EXPECT_STREQ(GetSocketErrorName(0).GetStr(), "SocketOK");
    EXPECT_STREQ(GetSocketErrorName(10035).GetStr(), "WSAEWOULDBLOCK");
    EXPECT_STREQ(GetSocketErrorName(10057).GetStr(), "WSAENOTCONN");
    EXPECT_STREQ(GetSocketErrorName(11001).GetStr(), "WSAHOST_NOT_FOUND");
    EXPECT_STREQ(GetSocketErrorName(-1).GetStr(), "NOTIMPL");
    EXPECT_STREQ(GetSocketErrorName(12345).GetStr(), "Unknown WSA Error: 12345");
}

} // namespace
