/*
 * Tests how a message becomes a packed body and what Unpack answers for bodies that are intact,
 * altered or of unusual length. A body starts with a plain four-byte serial; up to 50 bytes after
 * it are scrambled with the key plus that serial. Tests that alter a field therefore open the
 * body, edit the plain bytes and close it again under the same key and serial. Where an edit
 * should be accepted although it touches a checked field, the check byte has to be recomputed
 * before closing.
 */
#include "app/online/connection/socketsmessage.h"

#include "app/core/data/bytescrambler.h"
#include "framework/base/sstring.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kKey = 0x12345678u;

std::vector<std::uint8_t> PackedBytes(const DataBuffer& buffer) {
    return {buffer.GetData(), buffer.GetData() + buffer.GetDataLength()};
}

DataBuffer Buffer(const std::vector<std::uint8_t>& bytes) {
    return DataBuffer(bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

// The packed body with its scrambled bytes restored, so that a test can change a header field
// and scramble it again as a sender would.
struct OpenBody {
    // Plain bytes from construction on. Offsets 0 to 3 hold the serial, 4 the header length, 5 the
    // check byte, and the fields start at 6.
    std::vector<std::uint8_t> bytes;
    // Taken from the message, not from the bytes, so editing the first four bytes would not change
    // the key that Close uses.
    std::int32_t serial;

    OpenBody(const SocketsMessage& message, std::uint32_t key) : serial(message.serial) {
        DataBuffer packed;
        message.Pack(packed, key);
        bytes = PackedBytes(packed);
        // The bytes must be in place before this call, because Scrambled() derives the range from
        // their current size.
        Scrambler(key).Unscramble(bytes.data() + 4, Scrambled(), false);
    }
    // The serial's four bytes are left out and the range ends after 50: a 24-byte body gives 20, a
    // 32-byte body 28, and from 54 bytes on it stays 50. It is worked out anew at each call, so
    // bytes a test inserts are counted when the body is closed.
    std::int32_t Scrambled() const {
        return std::min<std::int32_t>(static_cast<std::int32_t>(bytes.size()) - 4, 50);
    }
    // The sum wraps as unsigned 32-bit arithmetic. The receiver can form the same key because the
    // serial travels unscrambled.
    ByteScrambler Scrambler(std::uint32_t key) const {
        return ByteScrambler(key + static_cast<std::uint32_t>(serial));
    }
    // Scrambles a copy, so the plain bytes stay editable and the body can be closed more than
    // once.
    DataBuffer Close(std::uint32_t key) {
        std::vector<std::uint8_t> closed = bytes;
        Scrambler(key).Scramble(closed.data() + 4, Scrambled(), false);
        return Buffer(closed);
    }
};

TEST(SocketsMessage, HeaderOnlyMessagePacksToTwentyFourBytesAndBack) {
    SocketsMessage message(12, 5, 1);
    DataBuffer packed;
    ASSERT_TRUE(message.Pack(packed, kKey));
    // With no payload stream there is no length word either, so the body is the bare header.
    EXPECT_EQ(packed.GetDataLength(), 24);

    SocketsMessage read;
    ASSERT_EQ(read.Unpack(packed, kKey), SocketsMessage::kUnpacked);
    EXPECT_EQ(read.serial, message.serial);
    EXPECT_EQ(read.type, 12);
    EXPECT_EQ(read.userId, 5);
    EXPECT_EQ(read.value, 1);
    EXPECT_FALSE(read.HasPayload());
}

// The header's fields lie at their wire offsets, little-endian, under the scramble of the bytes
// after the serial: a swap of two fields in both writing and reading would still round-trip, so
// the packed bytes are compared with the layout itself, and a header built by hand reads back.
TEST(SocketsMessage, HeaderFieldsLieAtTheirWireOffsets) {
    // Each byte of these values is different, so a swapped field or a reversed byte order shows up
    // in the comparison: 0x0102 must appear as 02 01.
    SocketsMessage message(0x0102, 0x0708090A, 0x0B0C0D0E);
    message.subType = 0x0304;
    message.aux = 0x0506;
    message.aux2 = 0x0F101112;
    DataBuffer packed;
    ASSERT_TRUE(message.Pack(packed, kKey));
    ASSERT_EQ(packed.GetDataLength(), SocketsMessage::kHeaderLength);
    std::vector<std::uint8_t> plain(packed.GetData(), packed.GetData() + packed.GetDataLength());
    ByteScrambler(kKey + static_cast<std::uint32_t>(message.serial))
        .Unscramble(plain.data() + 4, SocketsMessage::kHeaderLength - 4, false);
    // Skips the serial, the header length and the check byte; the length is compared separately
    // below.
    const std::vector<std::uint8_t> fields(plain.begin() + 6, plain.end());
    EXPECT_EQ(plain[4], SocketsMessage::kHeaderLength);
    EXPECT_EQ(fields,
              (std::vector<std::uint8_t>{0x02, 0x01, 0x04, 0x03, 0x06, 0x05, 0x0A, 0x09, 0x08, 0x07,
                                         0x0E, 0x0D, 0x0C, 0x0B, 0x12, 0x11, 0x10, 0x0F}));

    // The same header written by hand (its check byte as packed) reads back field by field.
    std::vector<std::uint8_t> byHand(plain.begin(), plain.begin() + 6);
    for (const std::uint8_t byte : {0x22, 0x21, 0x24, 0x23, 0x26, 0x25, 0x2A, 0x29, 0x28, 0x27,
                                    0x2E, 0x2D, 0x2C, 0x2B, 0x32, 0x31, 0x30, 0x2F})
        byHand.push_back(byte);
    SocketsMessage other(0x2122, 0x2728292A, 0x2B2C2D2E);
    // Sharing the serial gives both bodies the same scrambling key and lets the hand-made header
    // keep its first four bytes.
    other.serial = message.serial;
    other.subType = 0x2324;
    other.aux = 0x2526;
    other.aux2 = 0x2F303132;
    DataBuffer otherPacked;
    ASSERT_TRUE(other.Pack(otherPacked, kKey));
    std::vector<std::uint8_t> otherPlain(otherPacked.GetData(),
                                         otherPacked.GetData() + otherPacked.GetDataLength());
    ByteScrambler(kKey + static_cast<std::uint32_t>(other.serial))
        .Unscramble(otherPlain.data() + 4, SocketsMessage::kHeaderLength - 4, false);
    // The check byte copied from the first message belongs to other field values. It has to be
    // replaced while the bytes are still plain, before the scrambling below.
    byHand[5] = otherPlain[5];
    ByteScrambler(kKey + static_cast<std::uint32_t>(other.serial))
        .Scramble(byHand.data() + 4, SocketsMessage::kHeaderLength - 4, false);
    DataBuffer handBuffer;
    handBuffer.Write(byHand.data(), static_cast<std::int32_t>(byHand.size()));
    SocketsMessage read;
    ASSERT_EQ(read.Unpack(handBuffer, kKey), SocketsMessage::kUnpacked);
    EXPECT_EQ(read.type, 0x2122);
    EXPECT_EQ(read.subType, 0x2324);
    EXPECT_EQ(read.aux, 0x2526);
    EXPECT_EQ(read.userId, 0x2728292A);
    EXPECT_EQ(read.value, 0x2B2C2D2E);
    EXPECT_EQ(read.aux2, 0x2F303132);
}

TEST(SocketsMessage, EmptyAndFilledPayloadsTravel) {
    SocketsMessage empty(30, 1, 0);
    // Called for its effect alone: asking for the stream gives the message a payload, even an
    // empty one. That adds a four-byte length word of zero, hence 28 bytes instead of 24.
    empty.GetStream();
    DataBuffer packed;
    empty.Pack(packed, kKey);
    EXPECT_EQ(packed.GetDataLength(), 28);
    SocketsMessage read;
    ASSERT_EQ(read.Unpack(packed, kKey), SocketsMessage::kUnpacked);
    EXPECT_TRUE(read.HasPayload());
    EXPECT_EQ(read.GetStream().GetDataLength(), 0);

    SocketsMessage filled(900, 7, 3);
    // The text runs past body offset 54, where scrambling ends, so scrambled and plain payload
    // bytes both have to come back. The integer after it lies wholly in the plain part.
    filled.GetStream().WriteString("a line long enough to pass the scrambled part of the body");
    filled.GetStream().WriteInt(-77);
    // Both packed and read still hold the empty message, so Pack and Unpack must replace old
    // contents, not add to them.
    filled.Pack(packed, kKey);
    ASSERT_EQ(read.Unpack(packed, kKey), SocketsMessage::kUnpacked);
    SString text;
    DataBuffer& stream = read.GetReadStream();
    ASSERT_TRUE(stream.ReadString(text, 100));
    EXPECT_STREQ(text.GetStr(), "a line long enough to pass the scrambled part of the body");
    EXPECT_EQ(stream.ReadInt(), -77);
}

// The name becomes part of the gtest test name and so cannot contain blanks. A result of 0 equals
// kUnpacked.
struct BodyCase {
    const char* name;
    std::int32_t length;
    int result;
};

class BodyLength : public ::testing::TestWithParam<BodyCase> {};

TEST_P(BodyLength, UnpackAnswers) {
    const BodyCase& c = GetParam();
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(c.length), 0);
    // From 24 bytes on the body starts with a valid header, leaving the total length to decide the
    // answer. That header was scrambled as a 20-byte run but is read as the start of a 50-byte one
    // in the large bodies, so its bytes must not depend on the run's length.
    if (c.length >= 24) {
        SocketsMessage message(12, 5, 1);
        DataBuffer packed;
        message.Pack(packed, kKey);
        std::memcpy(bytes.data(), packed.GetData(), 24);
    }
    SocketsMessage read;
    EXPECT_EQ(read.Unpack(Buffer(bytes), kKey), c.result);
}

// The cases sit on both sides of each limit: 23 bytes are refused and 24 accepted, 1048576
// accepted and 1048577 refused.
INSTANTIATE_TEST_SUITE_P(SocketsMessage, BodyLength,
                         ::testing::Values(BodyCase{"Exactly24", 24, 0},
                                           BodyCase{"Short23", 23, -1},
                                           BodyCase{"Exactly1MiB", 1048576, 0},
                                           BodyCase{"Over1MiB", 1048577, -2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SocketsMessage, HeaderLengthByteIsChecked) {
    SocketsMessage message(12, 5, 1);
    message.GetStream().WriteInt(4711);

    OpenBody tooLong(message, kKey);
    // The check byte is left as it was, yet the expected answer names the header length.
    tooLong.bytes[4] = 61;
    SocketsMessage read;
    EXPECT_EQ(read.Unpack(tooLong.Close(kKey), kKey), SocketsMessage::kBadHeaderLength);

    // A header of 30 bytes: six extra bytes behind aux2 are skipped, the check byte is the
    // sender's over the longer header.
    OpenBody longer(message, kKey);
    // The payload's length word moves from offset 24 to 30, and the body grows from 32 to 38
    // bytes, so Close scrambles 34 bytes instead of 28.
    longer.bytes.insert(longer.bytes.begin() + 24, 6, 0xEE);
    longer.bytes[4] = 30;
    // A copy keeps the serial and all fields; the new header length must be set before
    // ComputeCheck so that the result matches the longer header.
    SocketsMessage fields = message;
    fields.headerLength = 30;
    longer.bytes[5] = fields.ComputeCheck();
    ASSERT_EQ(read.Unpack(longer.Close(kKey), kKey), SocketsMessage::kUnpacked);
    EXPECT_EQ(read.GetFirstPayloadInt(), 4711);
}

struct FieldCase {
    const char* name;
    int offset;
    int result;
};

class ChangedField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(ChangedField, CheckByteCoversTheIdentifyingFields) {
    SocketsMessage message(12, 5, 1);
    OpenBody body(message, kKey);
    // XOR with a nonzero value always changes the byte, here the field's lowest: type 12 becomes
    // 45. The check byte stays stale on purpose.
    body.bytes[static_cast<std::size_t>(GetParam().offset)] ^= 0x21;
    SocketsMessage read;
    EXPECT_EQ(read.Unpack(body.Close(kKey), kKey), GetParam().result);
}

// Changes to type, subType, userId and value answer -4. The check does not cover aux and aux2, so
// altering those still unpacks with 0.
INSTANTIATE_TEST_SUITE_P(SocketsMessage, ChangedField,
                         ::testing::Values(FieldCase{"Type", 6, -4}, FieldCase{"SubType", 8, -4},
                                           FieldCase{"UserId", 12, -4}, FieldCase{"Value", 16, -4},
                                           FieldCase{"Aux", 10, 0}, FieldCase{"Aux2", 20, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SocketsMessage, CopiesKeepTheSerialAndNewMessagesTakeNewOnes) {
    SocketsMessage first(12, 5, 1);
    first.GetStream().WriteInt(9);
    SocketsMessage copy(first);
    EXPECT_EQ(copy.serial, first.serial);
    EXPECT_EQ(copy.GetFirstPayloadInt(), 9);
    SocketsMessage second(12, 5, 1);
    EXPECT_NE(second.serial, first.serial);

    DataBuffer a, b;
    // Without the payload the two messages agree in their constructor arguments and differ by
    // serial. The serial both leads the body and enters the key, so the packed bytes must differ.
    first.ReleaseStream();
    first.Pack(a, kKey);
    second.Pack(b, kKey);
    EXPECT_NE(PackedBytes(a), PackedBytes(b));
}

// The payload's length word against the bytes behind it: up to all of them are taken, a length
// of nothing or beyond them leaves an empty payload.
TEST(SocketsMessage, ThePayloadTakesTheAnnouncedBytesWhenTheBodyHoldsThem) {
    const struct {
        const char* name;
        std::uint8_t announced;
        std::vector<std::uint8_t> payload;
    } cases[] = {
        {"none", 0, {}},
        {"one byte", 1, {0x41}},
        {"all four", 4, {0x41, 0x42, 0x43, 0x44}},
        {"one beyond the body", 5, {}},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.name);
        SocketsMessage message(30, 1, 0);
        message.GetStream().Write("ABCD", 4);
        OpenBody body(message, kKey);
        // 24 header bytes, the length word and "ABCD" make 32, which confirms that offset 24 is
        // the length word's low byte. Its other three bytes are zero, so the one byte written
        // below sets the whole length.
        ASSERT_EQ(body.bytes.size(), 32u);
        body.bytes[24] = one.announced;
        SocketsMessage read;
        ASSERT_EQ(read.Unpack(body.Close(kKey), kKey), SocketsMessage::kUnpacked);
        ASSERT_TRUE(read.HasPayload());
        const DataBuffer& stream = read.GetStream();
        // An announced length of 5 with four bytes present yields nothing at all, not the four
        // that are there.
        EXPECT_EQ(
            std::vector<std::uint8_t>(stream.GetData(), stream.GetData() + stream.GetDataLength()),
            one.payload);
    }
}

TEST(SocketsMessage, AnAssignedMessageTakesEveryFieldAndItsOwnPayload) {
    SocketsMessage source(900, 7, 3);
    source.subType = 2;
    source.aux = 4;
    source.aux2 = 6;
    source.GetStream().WriteInt(4711);
    SocketsMessage target(12, 5, 1);
    target = source;
    EXPECT_EQ(target.serial, source.serial);
    EXPECT_EQ(target.type, 900);
    EXPECT_EQ(target.subType, 2);
    EXPECT_EQ(target.aux, 4);
    EXPECT_EQ(target.userId, 7);
    EXPECT_EQ(target.value, 3);
    EXPECT_EQ(target.aux2, 6);
    EXPECT_EQ(target.GetFirstPayloadInt(), 4711);
    // Changing the source afterwards shows that the payload was copied and is not shared.
    source.SetFirstPayloadInt(1);
    EXPECT_EQ(target.GetFirstPayloadInt(), 4711);

    SocketsMessage& same = target;
    // Both sides are the same object, so an assignment that dropped the old payload before copying
    // would lose 4711.
    target = same;
    EXPECT_EQ(target.type, 900);
    EXPECT_EQ(target.GetFirstPayloadInt(), 4711);
}

TEST(SocketsMessage, WrongKeyIsRefused) {
    SocketsMessage message(15, 0, 1);
    DataBuffer packed;
    message.Pack(packed, kKey);
    SocketsMessage read;
    // A wrong key garbles the header, and which refusal follows depends on the resulting bytes, so
    // the test only rules out acceptance.
    EXPECT_NE(read.Unpack(packed, kKey + 1), SocketsMessage::kUnpacked);
}

} // namespace
