/*
 * Pins the logon records and account counters to exact bytes. The tests fill an object, write it
 * into a DataBuffer and compare the raw contents with literals, because a round trip alone would
 * still pass if writing and reading shared the same mistake. The remaining tests cover reading
 * back, the limits on names and passwords, and the texts for socket error codes.
 */
#include "app/online/connection/accountlimits.h"
#include "app/online/connection/logonclientconnection.h"
#include "app/online/connection/logonidentity.h"
#include "app/online/connection/socket.h"

#include "app/core/data/databuffer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The two pointers select the vector's range constructor, so this copies the whole buffer from its
// start.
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
    // The last word holds three counters: 0x0172 is 2 in the low four bits, 7 in the next four and
    // 1 above them. The values 33, 65 and 70 lose their high bits and go out as 1, 1 and 6.
    EXPECT_EQ(Written(buffer), (std::vector<std::uint8_t>{1, 0, 1, 0, 6, 0, 0x72, 0x01}));

    buffer.Rewind();
    AccountLimits read;
    read.Read(buffer);
    EXPECT_EQ(read.Get(3), 2);
    EXPECT_EQ(read.Get(4), 7);
    EXPECT_EQ(read.Get(5), 1);
    EXPECT_EQ(read.GetSeventh(), 10);
    // Counter 5 was read as 1, so the first use brings it to 0 and the second must stay there
    // instead of reaching -1.
    EXPECT_EQ(read.UseCounter5(), 0);
    EXPECT_EQ(read.UseCounter5(), 0);
    read.Deduct(1, 1);
    EXPECT_EQ(read.Get(1), 0);
    EXPECT_EQ(read.Get(0), 0);
}

TEST(LogonIdentity, NameLosesTrailingBlanksAndPasswordsNeedSixCharacters) {
    EXPECT_STREQ(LogonIdentity("Smith   ").userName.GetStr(), "Smith");
    EXPECT_STREQ(LogonIdentity("   ").userName.GetStr(), "") << "a name of blanks only";
    EXPECT_STREQ(LogonIdentity("").userName.GetStr(), "");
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
    // Five bytes each for "a" and "b" (32-bit length, then the character), four for the empty
    // hint's length and eight more zeros make 22. An id of nines would show as nonzero bytes.
    EXPECT_EQ(Written(message.GetStream()),
              (std::vector<std::uint8_t>{1, 0, 0, 0, 'a', 1, 0, 0, 0, 'b', 0,
                                         0, 0, 0, 0, 0,   0, 0, 0, 0, 0,   0}));
}

TEST(LogonData, FieldsSitWhereTheServerReadsThemAndNothingPersonalTravels) {
    Guid id;
    id.Set(0x11111111u, 0x22222222u, 0x33333333u, 0x44444444u);
    const LogonData record{"a", "b", id, 7, 25};
    DataBuffer buffer;
    record.Write(buffer);
    const std::vector<std::uint8_t> bytes = Written(buffer);
    // Later checks index the vector directly, so a wrong size must end the test here. With
    // one-character strings the offsets add up as 5 + 20 + 28 + 16 = 69, then 16 for the id, 4 for
    // the kind, 5 for the password and 4 for the language, giving 98.
    ASSERT_EQ(bytes.size(), 126u);
    // Name, version record (20 bytes), empty system snapshot (28), 16 zero bytes.
    EXPECT_EQ(bytes[4], 'a');
    EXPECT_EQ(bytes[5], 11);
    for (std::size_t k = 25; k < 69; ++k)
        EXPECT_EQ(bytes[k], 0) << "byte " << k;
    // Installation id, client kind, password, language (limited to 17).
    EXPECT_EQ(bytes[69], 0x11);
    EXPECT_EQ(bytes[85], 7);
    EXPECT_EQ(bytes[89], 1);
    EXPECT_EQ(bytes[93], 'b');
    EXPECT_EQ(bytes[94], 17);
    // Empty last name, no time zone, zeros to the end.
    for (std::size_t k = 98; k < bytes.size(); ++k)
        EXPECT_EQ(bytes[k], 0) << "byte " << k;
}

TEST(UserDataMessage, CarriesItsKindInTheSubType) {
    UserDataMessage message(42);
    DataBuffer packed;
    message.Pack(packed, 5);
    SocketsMessage read;
    ASSERT_EQ(read.Unpack(packed, 5), SocketsMessage::kUnpacked);
    EXPECT_EQ(read.type, 1000);
    EXPECT_EQ(read.subType, 42);
    EXPECT_EQ(read.userId, 1);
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
