// The text form of a script command in the text track, and the packet that carries it in a
// live stream: what is written and what is read.
#include "platform/media/mediascriptcue.h"

#include <gtest/gtest.h>

namespace {

// One row of the table. The type and data are compared only when parses is true, so refused rows
// leave both empty.
struct CueCase {
    const char* name;
    const char* text;
    bool parses;
    const char* type;
    const char* data;
};

class ParseScriptCueTest : public testing::TestWithParam<CueCase> {};

TEST_P(ParseScriptCueTest, SplitsAtTheFirstColon) {
    const CueCase& c = GetParam();
    plat::MediaScriptCue cue;
    // An assertion, not an expectation: on a wrong verdict the test stops here and never compares
    // the fields of a cue that was not filled.
    ASSERT_EQ(plat::ParseScriptCue(c.text, cue), c.parses);
    if (c.parses) {
        EXPECT_EQ(cue.type, c.type);
        EXPECT_EQ(cue.data, c.data);
    }
}

// The first colon decides: "TEXT:a:b" splits after four characters and keeps "a:b" whole as data,
// and "COMMAND:" is valid with empty data, while ":data" is not, because a type must not be empty.
// The literal holding \x1F is written in two pieces because a hex escape takes every hex digit
// that follows, and the A would become part of it.
INSTANTIATE_TEST_SUITE_P(Cues, ParseScriptCueTest,
                         testing::Values(CueCase{"GameAction", "GA:~o", true, "GA", "~o"},
                                         CueCase{"EmptyData", "COMMAND:", true, "COMMAND", ""},
                                         CueCase{"ColonInData", "TEXT:a:b", true, "TEXT", "a:b"},
                                         CueCase{"SpaceInType", "G A:x", true, "G A", "x"},
                                         CueCase{"UnitSeparatorInType",
                                                 "G\x1F"
                                                 "A:x",
                                                 false, "", ""},
                                         CueCase{"NoColon", "GA~o", false, "", ""},
                                         CueCase{"EmptyType", ":data", false, "", ""},
                                         CueCase{"ControlInType", "G\nA:data", false, "", ""},
                                         CueCase{"MarkupSign", "GA:a&amp;b", false, "", ""}),
                         [](const testing::TestParamInfo<CueCase>& info) {
                             // GoogleTest builds the test's name from this, so each row's name has
                             // to be unique and made of letters and digits.
                             return std::string(info.param.name);
                         });

TEST(FormatScriptCue, WritesTypeColonDataAndRefusesTypesThatCannotBeSplit) {
    std::string text = "unchanged";
    EXPECT_TRUE(plat::FormatScriptCue("GA", "~o", text));
    EXPECT_EQ(text, "GA:~o");
    text = "unchanged";
    // The six refusals share one marker text, set just above. If one of them wrote to its output
    // before failing, the comparison at the end would show it.
    EXPECT_FALSE(plat::FormatScriptCue("", "x", text));
    EXPECT_FALSE(plat::FormatScriptCue("G:A", "x", text));
    EXPECT_FALSE(plat::FormatScriptCue("G\tA", "x", text));
    EXPECT_FALSE(plat::FormatScriptCue("G<A", "x", text));
    EXPECT_FALSE(plat::FormatScriptCue("GA", "<b>", text));
    EXPECT_FALSE(plat::FormatScriptCue("GA", "a&b", text));
    EXPECT_EQ(text, "unchanged");
}

TEST(ScriptCuePacket, EveryLengthFormRoundTripsAndTheLongestTextIsRefused) {
    // The short length form, both long ones, and their edges.
    for (const std::size_t length :
         {std::size_t{0}, std::size_t{1}, std::size_t{127}, std::size_t{128}, std::size_t{255},
          std::size_t{256}, plat::kMaxCuePacketText}) {
        // A length up to 127 fits in the one length byte. 128 is the first to need a further byte
        // (0x81 0x80), and 256 the first to need two (0x82 0x01 0x00).
        const std::string text(length, 'x');
        std::vector<std::uint8_t> packet;
        ASSERT_TRUE(plat::PackScriptCuePacket(text, packet)) << length;
        EXPECT_EQ(packet[0], 0x06) << "a KLV universal label";
        // Starts with other text so that the pass of length 0 proves the reader really stores an
        // empty text.
        std::string read = "unchanged";
        ASSERT_TRUE(plat::UnpackScriptCuePacket(packet.data(), packet.size(), read)) << length;
        EXPECT_EQ(read, text);
    }
    std::vector<std::uint8_t> packet;
    EXPECT_FALSE(plat::PackScriptCuePacket(std::string(plat::kMaxCuePacketText + 1, 'x'), packet));
}

TEST(ScriptCuePacket, AnotherKeyAWrongLengthOrACutPacketIsRefused) {
    std::vector<std::uint8_t> packet;
    // 300 is 0x012C, so the packet is 16 key bytes, 0x82, 0x01, 0x2C and the text from index 19
    // on. The cuts below count from this layout.
    ASSERT_TRUE(plat::PackScriptCuePacket(std::string(300, 'y'), packet));
    std::string read;
    auto other = packet;
    // One changed bit in the key. The length and text stay valid, so nothing but the key can cause
    // the refusal.
    other[5] ^= 1;
    EXPECT_FALSE(plat::UnpackScriptCuePacket(other.data(), other.size(), read)) << "key";
    EXPECT_FALSE(plat::UnpackScriptCuePacket(packet.data(), packet.size() - 1, read)) << "cut";
    auto longer = packet;
    // The announced 300 bytes are all there, but one more follows: the length has to match the
    // rest exactly, not just fit in it.
    longer.push_back('z');
    EXPECT_FALSE(plat::UnpackScriptCuePacket(longer.data(), longer.size(), read)) << "rest";
    auto fourBytes = packet;
    // Index 16 is the first length byte. 0x84 announces four length bytes where the packet was
    // built with two.
    fourBytes[16] = 0x84;
    EXPECT_FALSE(plat::UnpackScriptCuePacket(fourBytes.data(), fourBytes.size(), read));
    EXPECT_FALSE(plat::UnpackScriptCuePacket(packet.data(), 17, read)) << "no length bytes";
    EXPECT_FALSE(plat::UnpackScriptCuePacket(packet.data(), 16, read)) << "key alone";
    EXPECT_FALSE(plat::UnpackScriptCuePacket(packet.data(), 18, read)) << "one of two length bytes";
    // A long length form of no length bytes, or of three, is refused however the rest reads.
    for (const std::uint8_t form : {0x80, 0x83}) {
        // Takes the key from a packet that is known to unpack, so that the refusal comes from the
        // length form.
        std::vector<std::uint8_t> odd(packet.begin(), packet.begin() + 16);
        odd.push_back(form);
        const std::size_t key = odd.size();
        for (std::size_t rest = 0; rest <= 4; ++rest) {
            // Zero bytes make the hard cases: 0x80 with nothing after it, or 0x83 with three
            // zeros, would read as a well-formed empty text to a reader that accepted any count of
            // length bytes.
            odd.resize(key + rest, 0);
            read = "unchanged";
            EXPECT_FALSE(plat::UnpackScriptCuePacket(odd.data(), odd.size(), read))
                << int(form) << " with " << rest << " bytes after";
            EXPECT_EQ(read, "unchanged");
        }
    }
}

} // namespace
