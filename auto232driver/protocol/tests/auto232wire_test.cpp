// The Auto232 link's serial lines: the program's records as lines, the outside computer's lines
// as events (a table of good and bad lines), lines split across reads, over-long lines dropped
// whole, and the event block's fields.
#include "auto232driver/protocol/auto232wire.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The name ends up in the test's name, so GoogleTest needs it unique and made of letters, digits
// or underscores. The last three fields count only when accepted is true; refused rows fill them
// with zeros.
struct LineCase {
    const char* name;
    const char* line;
    bool accepted;
    std::int32_t kind;
    std::uint8_t from;
    std::uint8_t to;
};

class Auto232LineTest : public testing::TestWithParam<LineCase> {};

TEST_P(Auto232LineTest, ReadsOrDropsTheLine) {
    auto232::Event event;
    const LineCase& c = GetParam();
    ASSERT_EQ(auto232::LineReader::ParseLine(c.line, event), c.accepted);
    if (!c.accepted)
        return;
    EXPECT_EQ(event.kind, c.kind);
    EXPECT_EQ(event.from, c.from);
    EXPECT_EQ(event.to, c.to);
}

// Bounds are tried from both sides: square 63 is read and 64 refused, as from and as to, and 256
// is one more than the byte for promotion or result can hold. 4294967296 is one past the largest
// 32-bit word. TooManyFields has seven numbers where a line has at most six, while KindOnly shows
// that even the protocol may be left out.
INSTANTIATE_TEST_SUITE_P(
    Lines, Auto232LineTest,
    testing::Values(LineCase{"LinkConfirmed", "E 770 102", true, 770, 0, 0},
                    LineCase{"Move", "E 1 102 52 60", true, 1, 52, 60},
                    LineCase{"CarriageReturn", "E 3 102\r", true, 3, 0, 0},
                    LineCase{"FirstAndLastSquare", "E 0 102 0 63", true, 0, 0, 63},
                    LineCase{"LastAndFirstSquare", "E 1 102 63 0", true, 1, 63, 0},
                    LineCase{"SquareOffBoard", "E 1 102 64 60", false, 0, 0, 0},
                    LineCase{"TargetOffBoard", "E 1 102 60 64", false, 0, 0, 0},
                    LineCase{"PromotionTooLarge", "E 1 102 52 60 256", false, 0, 0, 0},
                    LineCase{"ResultTooLarge", "E 1 102 52 60 0 256", false, 0, 0, 0},
                    LineCase{"NegativeNumber", "E 1 102 -1 60", false, 0, 0, 0},
                    LineCase{"WordTooLarge", "E 4294967296 102", false, 0, 0, 0},
                    LineCase{"TextInNumber", "E 1x 102", false, 0, 0, 0},
                    LineCase{"UnknownWord", "C 770", false, 0, 0, 0},
                    LineCase{"KindOnly", "E 770", true, 770, 0, 0},
                    LineCase{"KindMissing", "E", false, 0, 0, 0},
                    LineCase{"TooManyFields", "E 1 2 3 4 5 6 7", false, 0, 0, 0},
                    LineCase{"Empty", "", false, 0, 0, 0}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(Auto232WireTest, EveryFieldAtItsLargestIsRead) {
    auto232::Event event;
    ASSERT_TRUE(auto232::LineReader::ParseLine("E 4294967295 4294967295 63 63 255 255", event));
    // The kind is signed, so the word 4294967295, with all 32 bits set, comes back as -1, while
    // the unsigned protocol keeps the value as written.
    EXPECT_EQ(event.kind, -1);
    EXPECT_EQ(event.protocol, 4294967295u);
    EXPECT_EQ(event.from, 63);
    EXPECT_EQ(event.to, 63);
    EXPECT_EQ(event.promotion, 255);
    EXPECT_EQ(event.result, 255);
}

// A line of the longest length kept is read; one character more and it is dropped whole.
TEST(Auto232WireTest, ALineAtTheLengthLimitIsReadAndOneLongerDropped) {
    for (const std::size_t length :
         {auto232::LineReader::kMaxLine, auto232::LineReader::kMaxLine + 1}) {
        // The text has 9 characters, so resize adds 71 spaces for length 80 and 72 for 81. The
        // newline comes after that, outside the limit.
        std::string line = "E 770 102";
        line.resize(length, ' ');
        line += '\n';
        auto232::LineReader reader;
        std::vector<auto232::Event> events;
        reader.Feed(reinterpret_cast<const std::uint8_t*>(line.data()), line.size(), events);
        EXPECT_EQ(events.size(), length <= auto232::LineReader::kMaxLine ? 1u : 0u) << length;
    }
}

TEST(Auto232WireTest, LinesSplitAcrossReadsAndOverlongLinesDropped) {
    auto232::LineReader reader;
    std::vector<auto232::Event> events;
    const std::string first = "E 770 1";
    const std::string rest = "02\n" + std::string(200, '7') + "\nE 516 102\n";
    reader.Feed(reinterpret_cast<const std::uint8_t*>(first.data()), first.size(), events);
    EXPECT_TRUE(events.empty());
    reader.Feed(reinterpret_cast<const std::uint8_t*>(rest.data()), rest.size(), events);
    // The 200 digits give no event, but their newline ends the dropping, so the line behind them
    // is read. Protocol 102 below shows that the "1" kept from the first read was joined to the
    // "02" of the second.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, 770);
    EXPECT_EQ(events[0].protocol, 102u);
    EXPECT_EQ(events[1].kind, 516);
}

TEST(Auto232WireTest, RecordsBecomeLinesAndEventsBlocks) {
    std::uint8_t record[auto232::kDataRecordSize] = {};
    // Command word 1 marks a move. Its squares are 12 = 1 × 8 + 4 and 14 = 1 × 8 + 6; the
    // promotion byte at 31 stays 0 from the zeroed record.
    record[24] = 1;
    record[28] = 12;
    record[29] = 14;
    record[30] = 1;
    EXPECT_EQ(auto232::FormatDataRecord(record), "M 12 14 1 0\n");
    // Low byte first: 3 × 256 + 5 = 773. The move bytes are still in the record, so this also
    // checks that a command's line leaves them out.
    record[24] = 0x05;
    record[25] = 0x03; // 773
    EXPECT_EQ(auto232::FormatDataRecord(record), "C 773\n");

    auto232::Event event;
    event.kind = 770;
    event.protocol = 102;
    event.from = 52;
    event.to = 60;
    event.promotion = 4;
    event.result = 1;
    const auto block = auto232::MakeEventBlock(event);
    std::uint32_t size = 0;
    std::uint32_t kind = 0;
    std::uint32_t protocol = 0;
    std::memcpy(&size, block.data(), 4);
    std::memcpy(&kind, block.data() + 20, 4);
    std::memcpy(&protocol, block.data() + 24, 4);
    EXPECT_EQ(size, auto232::kEventBlockSize);
    EXPECT_EQ(kind, 770u);
    EXPECT_EQ(protocol, 102u);
    EXPECT_EQ(block[95], 1);
    EXPECT_EQ(block[96], 52);
    EXPECT_EQ(block[97], 60);
    EXPECT_EQ(block[99], 4);
    // Every other byte stays zero.
    auto232::EventBlock expected{};
    // The block's first word holds its own size, 128. Comparing whole blocks also covers byte 98,
    // the gap between to and promotion.
    expected[0] = 128;
    expected[20] = 0x02; // 770
    expected[21] = 0x03;
    expected[24] = 102;
    expected[95] = 1;
    expected[96] = 52;
    expected[97] = 60;
    expected[99] = 4;
    EXPECT_EQ(block, expected);
}

// The line a device names: a path in its parameter text wins; else the port's number counts
// from 1 for the first serial port, and a number below 1 names none.
TEST(Auto232LinePath, APathInTheTextOrThePortOfTheNumber) {
    struct Case {
        const char* named;
        std::int32_t port;
        const char* path;
    };
    // A path wins even over port 0. "COM2" and "ttyS4" are no paths, so the number alone decides
    // there: 1 gives the first port, 0 an empty text.
    for (const Case& c :
         {Case{"/dev/pts/7", 2, "/dev/pts/7"}, Case{"/dev/pts/7", 0, "/dev/pts/7"},
          Case{"", 1, "/dev/ttyS0"}, Case{"", 2, "/dev/ttyS1"}, Case{"COM2", 1, "/dev/ttyS0"},
          Case{"", 0, ""}, Case{"", -1, ""}, Case{"ttyS4", 0, ""}})
        EXPECT_EQ(auto232::LinePath(c.named, c.port), c.path) << c.named << " " << c.port;
}

} // namespace
