// A message read with a header longer than 24 bytes, copied and sent on (as the lobby does with
// routed messages): it packs with the 24-byte header it writes, and its check byte is the one
// of that header, so the receiver reads it back.
#include "app/online/connection/socketsmessage.h"

#include "app/core/data/bytescrambler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace socketsrepack {

constexpr std::uint32_t kKey = 0x0BADF00Du;

// The body of the message with a header of `headerLength` bytes (zeros behind aux2) and its
// check byte over that header, as a sender with a longer header writes it.
DataBuffer BodyWithLongerHeader(const SocketsMessage& message, std::uint8_t headerLength) {
    DataBuffer packed;
    message.Pack(packed, kKey);
    std::vector<std::uint8_t> bytes(packed.GetData(), packed.GetData() + packed.GetDataLength());
    const ByteScrambler scrambler(kKey + static_cast<std::uint32_t>(message.serial));
    const auto scrambled = [&] {
        return std::min<std::int32_t>(std::int32_t(bytes.size()) - 4, 50);
    };
    scrambler.Unscramble(bytes.data() + 4, scrambled(), false);
    bytes.insert(bytes.begin() + SocketsMessage::kHeaderLength,
                 headerLength - SocketsMessage::kHeaderLength, 0);
    SocketsMessage fields = message;
    fields.headerLength = headerLength;
    bytes[4] = headerLength;
    bytes[5] = fields.ComputeCheck();
    scrambler.Scramble(bytes.data() + 4, scrambled(), false);
    return DataBuffer(bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

class RepackedMessage : public ::testing::TestWithParam<int> {};

TEST_P(RepackedMessage, UnpacksAgainWithItsFieldsAndPayload) {
    SocketsMessage sent(175, 42, -7);
    sent.subType = 3;
    sent.GetStream().WriteInt(4711);
    SocketsMessage received;
    ASSERT_EQ(received.Unpack(BodyWithLongerHeader(sent, std::uint8_t(GetParam())), kKey),
              SocketsMessage::kUnpacked);
    SocketsMessage forwarded;
    forwarded.CopyFrom(received);
    DataBuffer packed;
    ASSERT_TRUE(forwarded.Pack(packed, kKey));
    SocketsMessage again;
    ASSERT_EQ(again.Unpack(packed, kKey), SocketsMessage::kUnpacked);
    EXPECT_EQ(again.headerLength, SocketsMessage::kHeaderLength);
    EXPECT_EQ(again.type, 175);
    EXPECT_EQ(again.subType, 3);
    EXPECT_EQ(again.userId, 42);
    EXPECT_EQ(again.value, -7);
    EXPECT_EQ(again.serial, sent.serial);
    EXPECT_EQ(again.GetFirstPayloadInt(), 4711);
}

INSTANTIATE_TEST_SUITE_P(SocketsMessage, RepackedMessage,
                         ::testing::Values(SocketsMessage::kHeaderLength, 25, 30,
                                           SocketsMessage::kMaxHeaderLength),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Header" + std::to_string(info.param);
                         });

} // namespace socketsrepack
