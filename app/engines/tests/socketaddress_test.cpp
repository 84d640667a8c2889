/*
 * Checks a socket address through its texts, its host lookup and its stored bytes. A name is
 * resolved while the address is constructed, and a failed or skipped lookup shows in LookupError
 * rather than stopping the construction. The last test writes an address to a buffer, compares the
 * bytes and reads them back.
 */
#include "app/engines/socketaddress.h"

#include "app/core/data/databuffer.h"

#include <gtest/gtest.h>

namespace {

TEST(SocketAddress, TextsOfAnAddress) {
    const SocketAddress address(192, 168, 10, 7, 6100);
    EXPECT_EQ(address.GetPort(), 6100);
    EXPECT_EQ(address.GetByte(0), 192);
    EXPECT_EQ(address.GetByte(3), 7);
    EXPECT_STREQ(address.GetIpText().GetStr(), "192.168.10.7");
    EXPECT_STREQ(address.GetDottedText().GetStr(), "192.168.10.7");
    EXPECT_STREQ(address.GetHostText().GetStr(), "192.168.10.7");
    EXPECT_STREQ(address.Describe().GetStr(), "192.168.10.7, Port=6100");

    const SocketAddress named("localhost", 80);
    EXPECT_EQ(named.LookupError, 0);
    EXPECT_EQ(named.GetByte(0), 127);
    EXPECT_STREQ(named.Describe().GetStr(), "localhost, Port=80");
}

TEST(SocketAddress, UnresolvableHostKeepsAddressZeroAndSetsInvalidArgument) {
    // Names under .invalid are reserved and never resolve, so the outcome does not depend on the
    // network.
    const SocketAddress address("no-such-host.invalid", 23);
    EXPECT_EQ(address.Address, 0u);
    EXPECT_EQ(address.LookupError, SocketAddress::kInvalidArgument);
    const SocketAddress notLooked("some-host", 23, false);
    EXPECT_EQ(notLooked.LookupError, SocketAddress::kInvalidArgument);
}

TEST(SocketAddress, StoredFormHasTheHostThenTheSocketAddressBytes) {
    SocketAddress address(10, 0, 0, 1, 0x1234);
    address.Host = "srv";
    DataBuffer buffer;
    address.Write(buffer);
    // A four-byte length and "srv", then 16 bytes: family 2 low byte first, port 0x1234 high byte
    // first, the address and eight zeros, 4 + 3 + 16 = 23 in all.
    const std::uint8_t expected[] = {3, 0, 0, 0, 's', 'r', 'v', 2, 0, 0x12, 0x34, 10,
                                     0, 0, 1, 0, 0,   0,   0,   0, 0, 0,    0};
    ASSERT_EQ(buffer.GetDataLength(), static_cast<std::int32_t>(sizeof expected));
    EXPECT_TRUE(std::equal(expected, expected + sizeof expected, buffer.GetData()));
    buffer.Rewind();
    SocketAddress read;
    ASSERT_TRUE(read.Read(buffer));
    EXPECT_STREQ(read.Describe().GetStr(), "srv, Port=4660");
    EXPECT_EQ(read.Address, address.Address);

    DataBuffer tooLong;
    tooLong.WriteInt(1025);
    tooLong.Rewind();
    EXPECT_FALSE(read.Read(tooLong));
}

} // namespace
