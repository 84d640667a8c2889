/*
 * Compares the payload of a client record with bytes put together by hand, in both directions, so
 * a mistake shared by writing and reading cannot cancel itself out. One table of records with
 * their bytes feeds two parametrised tests: the first writes and reads each record whole, the
 * second cuts its bytes at each shorter length and expects a refusal. Single tests add what the
 * table cannot show: the part of the state word that is dropped, texts over the limit, and the
 * position that a chess record reports through its base class.
 */
#include "app/online/clientdata.h"
#include "app/online/tests/recordbytes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using onlinetest::Bytes;
using onlinetest::BytesOf;
using onlinetest::ByteWriter;

struct ClientDataCase {
    // The label becomes part of the test's name, so it has to be unique and made of letters,
    // digits and underscores.
    std::string label;
    ClientData client;
    Bytes bytes;
};

ClientData MakeClient(std::int32_t userId, std::uint32_t stateBits, std::uint32_t rankWord,
                      std::uint8_t options, std::uint8_t byteC, std::uint16_t statusValue,
                      const char* name, const char* statusText) {
    ClientData client;
    client.userId = userId;
    client.stateBits = stateBits;
    client.rankWord = rankWord;
    client.optionBits = options;
    // This value and the 0xBEEF below are the same for all callers, so the expected bytes repeat
    // them as they stand.
    client.byteB = 0x22;
    // One byte in the record but a 16-bit word in the payload: 0x7F is expected there as
    // U16(0x7F).
    client.byteC = byteC;
    client.shortA = 0xBEEF;
    client.statusValue = statusValue;
    client.name = name;
    client.statusText = statusText;
    return client;
}

// The state bits stay within 16 bits because reading keeps no more; a larger value would not come
// back equal. The rank word uses all 32, so 0xFFFFFFFF appears in the payload as -1. The texts of
// 65 characters are the longest accepted.
std::vector<ClientDataCase> ClientDataCases() {
    return {
        {"EmptyRecord", ClientData{},
         ByteWriter()
             .I32(0)
             .I32(0)
             .I32(0)
             .U8(0)
             .U8(0)
             .U16(0)
             .U16(0)
             .U16(0)
             .Text("")
             .Text("")
             .bytes},
        {"AllFields", MakeClient(4711, 0x8421, 0x00AB0003, 0xD1, 0x7F, 300, "Smith", "away"),
         ByteWriter()
             .I32(4711)
             .I32(0x8421)
             .I32(0x00AB0003)
             .U8(0xD1)
             .U8(0x22)
             .U16(0x7F)
             .U16(0xBEEF)
             .U16(300)
             .Text("Smith")
             .Text("away")
             .bytes},
        {"NegativeIdAndLongestTexts",
         MakeClient(-2, 0xFFFF, 0xFFFFFFFF, 0x80, 0xFF, 0xFFFF, std::string(65, 'n').c_str(),
                    std::string(65, 's').c_str()),
         ByteWriter()
             .I32(-2)
             .I32(0xFFFF)
             .I32(-1)
             .U8(0x80)
             .U8(0x22)
             .U16(0xFF)
             .U16(0xBEEF)
             .U16(0xFFFF)
             .Text(std::string(65, 'n'))
             .Text(std::string(65, 's'))
             .bytes},
    };
}

class ClientDataPayload : public ::testing::TestWithParam<ClientDataCase> {};

void ExpectSameFields(const ClientData& read, const ClientData& expected) {
    EXPECT_EQ(read.userId, expected.userId);
    EXPECT_EQ(read.stateBits, expected.stateBits);
    EXPECT_EQ(read.rankWord, expected.rankWord);
    EXPECT_EQ(read.optionBits, expected.optionBits);
    EXPECT_EQ(read.byteB, expected.byteB);
    EXPECT_EQ(read.byteC, expected.byteC);
    EXPECT_EQ(read.shortA, expected.shortA);
    EXPECT_EQ(read.statusValue, expected.statusValue);
    EXPECT_STREQ(read.name.GetStr(), expected.name.GetStr());
    EXPECT_STREQ(read.statusText.GetStr(), expected.statusText.GetStr());
}

TEST_P(ClientDataPayload, WritesTheGoldenBytesAndReadsThemBack) {
    const ClientDataCase& c = GetParam();
    DataBuffer out;
    c.client.WritePayload(out);
    EXPECT_EQ(BytesOf(out), c.bytes);

    DataBuffer in = ByteWriter().Append(c.bytes).Buffer();
    ClientData read;
    ASSERT_TRUE(read.ReadPayload(in));
    ExpectSameFields(read, c.client);
    // Nothing may be left over: a field that was written but not read would show here.
    EXPECT_EQ(in.Available(), 0);
}

TEST_P(ClientDataPayload, RefusesEveryCutOffPrefixWithoutReadingPastIt) {
    const Bytes& bytes = GetParam().bytes;
    // The full length is left out because it has to succeed. The fields before the first text take
    // 20 bytes (three words, two bytes, three half words), so a cut at 20 ends just where the name
    // should begin.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        // The prefix sits in a block followed by a guard word that must stay unread.
        ByteWriter prefix;
        prefix.bytes.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        DataBuffer in = ByteWriter().Append(prefix.AsBlock()).I32(0x55AA55AA).Buffer();
        in.EnterBlock();
        ClientData read;
        EXPECT_FALSE(read.ReadPayload(in)) << "prefix of " << length << " bytes";
        // The 8 stands for the bytes in front of the prefix, so the bound is the prefix's own end.
        EXPECT_LE(in.GetPosition(), 8 + static_cast<std::int32_t>(length));
        // Leaving the block goes to its end however little was read, so the guard word is found
        // after a refusal at any length.
        in.LeaveBlock();
        EXPECT_EQ(in.ReadInt(), 0x55AA55AA) << "prefix of " << length << " bytes";
    }
}

// The label replaces the running number, giving names such as
// Records/ClientDataPayload.RefusesEveryCutOffPrefixWithoutReadingPastIt/AllFields.
INSTANTIATE_TEST_SUITE_P(Records, ClientDataPayload, ::testing::ValuesIn(ClientDataCases()),
                         [](const auto& info) { return info.param.label; });

TEST(ClientData, ReadingKeepsTheLowHalfOfTheStateWord) {
    DataBuffer in = ByteWriter()
                        .I32(1)
                        .I32(static_cast<std::int32_t>(0x12345678))
                        .I32(0)
                        .U8(0)
                        .U8(0)
                        .U16(0)
                        .U16(0)
                        .U16(0)
                        .Text("")
                        .Text("")
                        .Buffer();
    ClientData read;
    ASSERT_TRUE(read.ReadPayload(in));
    // The upper half 0x1234 is dropped without an error.
    EXPECT_EQ(read.stateBits, 0x5678u);
}

TEST(ClientData, RefusesATextLongerThan65Characters) {
    // One text at a time is a character too long while the other is empty, so each limit has to
    // refuse on its own.
    for (const bool inName : {true, false}) {
        DataBuffer in = ByteWriter()
                            .I32(1)
                            .I32(0)
                            .I32(0)
                            .U8(0)
                            .U8(0)
                            .U16(0)
                            .U16(0)
                            .U16(0)
                            .Text(inName ? std::string(66, 'x') : "")
                            .Text(inName ? "" : std::string(66, 'x'))
                            .Buffer();
        ClientData read;
        EXPECT_FALSE(read.ReadPayload(in)) << (inName ? "name" : "status text");
    }
}

TEST(ClientData, OnlyTheChessRecordKnowsWhereTheUserIs) {
    ChessClientData chess;
    chess.position = GeoPosition{48.8566, 2.3522, 75};
    // The call goes through a reference to the base class, so the position is found only if
    // GetGeoPosition is virtual. A plain ClientData answers with a position that is not set.
    const ClientData& asClient = chess;
    EXPECT_EQ(asClient.GetGeoPosition().latitude, 48.8566);
    EXPECT_EQ(asClient.GetGeoPosition().nation, 75);
    EXPECT_FALSE(ClientData{}.GetGeoPosition().IsSet());
}

} // namespace
