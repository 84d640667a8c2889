#include "app/engines/ucipipereader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using ChessEngineUCI::UCIPipeReader;

namespace {

std::vector<std::string> LinesOf(const std::vector<std::string>& chunks) {
    UCIPipeReader reader;
    std::vector<std::string> lines;
    for (const std::string& chunk : chunks)
        reader.Append(chunk.data(), chunk.size(), [&](const char* line, std::size_t length) {
            lines.emplace_back(line, length);
        });
    return lines;
}

} // namespace

struct PipeCase {
    const char* name;
    std::vector<std::string> chunks;
    std::vector<std::string> lines;
};

class UCIPipeReaderLines : public ::testing::TestWithParam<PipeCase> {};

TEST_P(UCIPipeReaderLines, CutsAsTheParserWants) {
    EXPECT_EQ(LinesOf(GetParam().chunks), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UCIPipeReaderLines,
    ::testing::Values(
        PipeCase{"CrLfGivesOneLine", {"info depth 1\r\n"}, {"info depth 1\n"}},
        PipeCase{"BareCrLfGivesNothing", {"\r\n\r\n\n"}, {}},
        PipeCase{"BareCrEndsLines", {"a b\rc d\r"}, {"a b\n", "c d\n"}},
        PipeCase{"TabsAndRepeatedSpaces", {"  info\t\tdepth   2 \n"}, {"info depth 2 \n"}},
        PipeCase{"SplitAcrossReads", {"best", "move e2e4", "\n"}, {"bestmove e2e4\n"}},
        PipeCase{"SingleCharacterLineIsKept", {"x\n"}, {"x\n"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UCIPipeReaderLong, LineOf2000IsCutTo1023WithoutLineFeed) {
    const std::vector<std::string> lines = LinesOf({std::string(2000, 'a') + "\nnext\n"});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string(1023, 'a'));
    EXPECT_EQ(lines[1], "next\n");
}

TEST(UCIPipeReaderLong, MegabyteLineInSmallReadsIsCutOnceAndSkipped) {
    std::vector<std::string> chunks(256, std::string(4096, 'b'));
    chunks.push_back("\nreadyok\n");
    const std::vector<std::string> lines = LinesOf(chunks);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), UCIPipeReader::kMaxKept);
    EXPECT_EQ(lines[1], "readyok\n");
}

// Output that arrives after the reader was asked to close (the engine is being shut down) is
// no longer parsed.
TEST(UCIPipeReaderClose, BytesAfterTheCloseRequestAreDropped) {
    UCIPipeReader reader;
    std::vector<std::string> lines;
    auto keep = [&](const char* line, std::size_t length) { lines.emplace_back(line, length); };
    reader.Append("readyok\n", 8, keep);
    EXPECT_FALSE(reader.IsClosing());
    reader.RequestClose();
    reader.Append("bestmove e2e4\n", 14, keep);
    EXPECT_TRUE(reader.IsClosing());
    EXPECT_EQ(lines, std::vector<std::string>{"readyok\n"});
}

// The reader takes the bytes it is given and no more: the line end just past them is read
// only when it comes.
TEST(UCIPipeReaderBounds, ReadsOnlyTheBytesItIsGiven) {
    UCIPipeReader reader;
    std::vector<std::string> lines;
    auto keep = [&](const char* line, std::size_t length) { lines.emplace_back(line, length); };
    const char bytes[] = "e2e4\nd2d4\n";
    reader.Append(bytes, 4, keep);
    EXPECT_TRUE(lines.empty());
    reader.Append(bytes + 4, 5, keep);
    EXPECT_EQ(lines, std::vector<std::string>{"e2e4\n"});
    reader.Append(bytes + 9, 1, keep);
    EXPECT_EQ(lines, (std::vector<std::string>{"e2e4\n", "d2d4\n"}));
}

// A line of 1,022 characters keeps its line feed; one of 1,023 fills the line and goes on
// without it; either way the next line is whole.
TEST(UCIPipeReaderLong, TheLineFeedFitsUpTo1022Characters) {
    const std::vector<std::string> shorter = LinesOf({std::string(1022, 'c') + "\nnext\n"});
    EXPECT_EQ(shorter, (std::vector<std::string>{std::string(1022, 'c') + "\n", "next\n"}));
    const std::vector<std::string> full = LinesOf({std::string(1023, 'd') + "\nnext\n"});
    EXPECT_EQ(full, (std::vector<std::string>{std::string(1023, 'd'), "next\n"}));
}
