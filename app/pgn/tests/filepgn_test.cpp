// The PGN file's offset index: its words byte by byte, the 49/50-game rule, sampling and
// rebuild, the tag-only games, and games appended and replaced through the work file, with a
// full disk leaving file and index as they were; and the append run, which writes each game
// once at the end of the file and the index once at its end, into the same bytes.
#include "app/pgn/filepgn.h"
#include "app/pgn/tests/pgntesthelpers.h"

#include "app/chess/gamereplaybuffer.h"
#include "app/chess/rzgame.h"
#include "platform/system/filesizelimit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace filepgntest {

// The cases of the tables below print by name (common/testing/caseprinter.h).
using ardenix_testing::operator<<;

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteWhole(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A game of a few moves whose event names its number.
std::string SmallGame(int n) {
    return "[Event \"Game " + std::to_string(n) +
           "\"]\n[Site \"S\"]\n[Date \"2001.01.01\"]\n[Round \"1\"]\n[White \"W\"]\n"
           "[Black \"B\"]\n[Result \"1-0\"]\n\n1. e4 e5 2. Nf3 1-0\n\n";
}

std::string Games(int count) {
    std::string text;
    for (int n = 1; n <= count; ++n)
        text += SmallGame(n);
    return text;
}

// A file of the text in the scratch folder, without an index beside it.
std::string FileOf(const std::string& name, const std::string& text) {
    const std::string path = (PgnScratchFolder() / name).string();
    WriteWhole(path, text);
    std::filesystem::remove(FilePgn::IndexPath(path));
    return path;
}

std::string EventOf(FilePgn& file, int n) {
    RZGame game;
    EXPECT_EQ(file.ReadGame(n, game), 0);
    std::string text;
    file.WriteGameToText(game, text);
    return text.substr(0, text.find('\n'));
}

TEST(PgnIndexWords, ValuePlusPositionInBigEndianWords) {
    const std::vector<std::int64_t> offsets = {0, 10, 300};
    const std::string expected("\x00\x00\x00\x03"
                               "\x00\x00\x00\x01"
                               "\x00\x00\x00\x0C"
                               "\x00\x00\x01\x2F",
                               16);
    EXPECT_EQ(PgnIndexBytes(offsets), expected);
    EXPECT_EQ(PgnOffsetsOfIndex(expected, 300), offsets);
    EXPECT_TRUE(PgnOffsetsOfIndex(expected, 301).empty()) << "end is not the file size";
    EXPECT_TRUE(PgnOffsetsOfIndex(expected.substr(0, 12), 300).empty()) << "short";
    EXPECT_EQ(FilePgn::IndexPath("/a/b.pgn"), "/a/b.pgi");
    EXPECT_EQ(FilePgn::IndexPath("/a/b.PGN"), "/a/b.pgi");
    EXPECT_EQ(FilePgn::IndexPath("/a/b.txt"), "/a/b.txi");
}

// The index of a file without games holds only the file size; an index whose values go
// backwards, lie beyond the file or before its start, or that counts no value at all, is refused.
TEST(PgnIndexWords, IndexesOfNoGamesAndDamagedIndexes) {
    EXPECT_EQ(PgnOffsetsOfIndex(PgnIndexBytes({300}), 300), (std::vector<std::int64_t>{300}));
    EXPECT_EQ(PgnOffsetsOfIndex(PgnIndexBytes({0, 300, 300}), 300),
              (std::vector<std::int64_t>{0, 300, 300}));
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::string noValue("\x00\x00\x00\x00\x00\x00\x01\x2C", 8);
    const std::string beforeStart("\x00\x00\x00\x02"
                                  "\x00\x00\x00\x00"
                                  "\x00\x00\x01\x2E",
                                  12);
    for (const Case& c : {Case{"backwards", PgnIndexBytes({0, 20, 10, 300})},
                          Case{"beyond the file", PgnIndexBytes({0, 301, 300})},
                          Case{"before the start", beforeStart}, Case{"no value", noValue}})
        EXPECT_TRUE(PgnOffsetsOfIndex(c.bytes, 300).empty()) << c.name;
}

struct IndexRuleCase {
    const char* name;
    int games;
    bool keepsIndex;
};

class PgnIndexRule : public testing::TestWithParam<IndexRuleCase> {};

TEST_P(PgnIndexRule, FilesOfFiftyGamesOrMoreKeepTheirIndex) {
    const IndexRuleCase& c = GetParam();
    const std::string path = FileOf(std::string(c.name) + ".pgn", Games(c.games));
    FilePgn file;
    ASSERT_EQ(file.Open(path), FilePgn::kOpened);
    ASSERT_EQ(file.GetGameCount(), c.games);
    EXPECT_FALSE(file.UsedStoredIndex());
    ASSERT_EQ(std::filesystem::exists(FilePgn::IndexPath(path)), c.keepsIndex);
    if (!c.keepsIndex)
        return;
    std::vector<std::int64_t> offsets;
    for (int n = 1; n <= c.games + 1; ++n)
        offsets.push_back(file.GetGameOffset(n));
    EXPECT_EQ(ReadWhole(FilePgn::IndexPath(path)), PgnIndexBytes(offsets));
    FilePgn again;
    ASSERT_EQ(again.Open(path), FilePgn::kOpened);
    EXPECT_TRUE(again.UsedStoredIndex());
    EXPECT_EQ(again.GetGameCount(), c.games);
    EXPECT_EQ(EventOf(again, c.games), "[Event \"Game " + std::to_string(c.games) + "\"]");
}

INSTANTIATE_TEST_SUITE_P(Counts, PgnIndexRule,
                         testing::Values(IndexRuleCase{"FortyNine", 49, false},
                                         IndexRuleCase{"Fifty", 50, true},
                                         IndexRuleCase{"Sixty", 60, true}),
                         [](const testing::TestParamInfo<IndexRuleCase>& info) {
                             return std::string(info.param.name);
                         });

// Line ends of every kind (LF, CR LF, a lone CR, runs of them) before games that each hold one
// unreadable token: the lines the messages name come out the same when the offsets are found
// by scanning and when they are taken from the stored index (the line counts then come from
// the index alone).
TEST(PgnIndexLines, MessagesNameTheSameLinesWithAStoredIndex) {
    const char* const kEnds[] = {"\n", "\r\n", "\r", "\n\n", "\r\n\r\n", "\r\r\n", "\n\r"};
    std::string text;
    for (int n = 1; n <= 60; ++n) {
        const std::string end = kEnds[n % 7];
        std::string game = SmallGame(n);
        for (std::size_t at = game.find('\n'); at != std::string::npos;
             at = game.find('\n', at + end.size()))
            game.replace(at, 1, end);
        const std::size_t moves = game.find("1. e4");
        text += game.substr(0, moves) + "1. e4 Zz9" + end + "e5 1-0" + end + end;
    }
    const std::string path = FileOf("LineEnds.pgn", text);
    const auto linesOfMessages = [&path](bool stored) {
        FilePgn file;
        EXPECT_EQ(file.Open(path), FilePgn::kOpened);
        EXPECT_EQ(file.UsedStoredIndex(), stored);
        RZGame game;
        for (int n = 1; n <= file.GetGameCount(); ++n)
            file.ReadGame(n, game);
        std::vector<std::int64_t> lines;
        for (const PgnReadMessage& message : file.Reader().Messages())
            lines.push_back(message.line);
        return lines;
    };
    const std::vector<std::int64_t> scanned = linesOfMessages(false);
    ASSERT_EQ(scanned.size(), 60u);
    EXPECT_EQ(scanned[0], 9);
    EXPECT_EQ(linesOfMessages(true), scanned);
}

// Writes the index word of game n with the value given.
void PatchIndex(const std::string& path, int n, std::uint32_t value) {
    std::string index = ReadWhole(FilePgn::IndexPath(path));
    const std::uint32_t word = value + static_cast<std::uint32_t>(n);
    for (int i = 0; i < 4; ++i)
        index[static_cast<std::size_t>(4 * n + i)] = static_cast<char>(word >> (24 - 8 * i));
    WriteWhole(FilePgn::IndexPath(path), index);
}

TEST(PgnIndexSamples, ABadSampleOrAChangedFileRebuildsTheIndex) {
    const std::string path = FileOf("samples.pgn", Games(70));
    std::int64_t game3 = 0;
    std::int64_t game20 = 0;
    {
        FilePgn file;
        ASSERT_EQ(file.Open(path), FilePgn::kOpened);
        game3 = file.GetGameOffset(3);
        game20 = file.GetGameOffset(20);
    }
    // Game 3 lies among the first ten samples: one byte in, its line is no tag line.
    PatchIndex(path, 3, static_cast<std::uint32_t>(game3 + 1));
    {
        FilePgn file;
        ASSERT_EQ(file.Open(path), FilePgn::kOpened);
        EXPECT_FALSE(file.UsedStoredIndex());
        EXPECT_EQ(file.GetGameOffset(3), game3);
    }
    // Game 20 is not sampled: the index is used as it stands.
    PatchIndex(path, 20, static_cast<std::uint32_t>(game20 + 1));
    {
        FilePgn file;
        ASSERT_EQ(file.Open(path), FilePgn::kOpened);
        EXPECT_TRUE(file.UsedStoredIndex());
        EXPECT_EQ(file.GetGameOffset(20), game20 + 1);
    }
    // A file that grew no longer ends where the index says.
    WriteWhole(path, Games(71));
    FilePgn file;
    ASSERT_EQ(file.Open(path), FilePgn::kOpened);
    EXPECT_FALSE(file.UsedStoredIndex());
    EXPECT_EQ(file.GetGameCount(), 71);
    EXPECT_EQ(file.GetGameOffset(20), game20);
}

std::string TagLines(int count, int from = 0) {
    static const char* const kNames[] = {"Event", "Site",   "Date", "Round",    "White",
                                         "Black", "Result", "ECO",  "Annotator"};
    std::string text;
    for (int i = from; i < from + count; ++i)
        text += std::string("[") + kNames[i % 9] + " \"x\"]\n";
    return text;
}

struct TagOnlyCase {
    const char* name;
    std::string text;
    int games;
};

class PgnTagOnlyGames : public testing::TestWithParam<TagOnlyCase> {};

TEST_P(PgnTagOnlyGames, CountAsTheRuleSays) {
    FilePgn file;
    file.OpenText(GetParam().text);
    EXPECT_EQ(file.GetGameCount(), GetParam().games);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PgnTagOnlyGames,
    testing::Values(TagOnlyCase{"SevenTagsAlone", TagLines(7), 1},
                    TagOnlyCase{"SixTagsAlone", TagLines(6), 0},
                    TagOnlyCase{"TextBeforeTheTags", "junk\n\n" + SmallGame(1), 1},
                    // A tag section after a game counts as one alone does.
                    TagOnlyCase{"SevenTagsAfterAGame", SmallGame(1) + TagLines(7), 2},
                    TagOnlyCase{"SixTagsAfterAGame", SmallGame(1) + TagLines(6), 1},
                    // Tag sections without move text, each after an empty line, are games of
                    // their own; a repeated tag within a section is not.
                    TagOnlyCase{"TagSectionsOneAfterTheOther",
                                TagLines(7) + "\n" + TagLines(7) + "\n" + TagLines(8), 3},
                    TagOnlyCase{"ARepeatedTagWithoutAnEmptyLine", TagLines(7) + TagLines(7), 1},
                    // Games without tag sections, one after the other, each ended by its result.
                    TagOnlyCase{"GamesWithoutTags", "e4 e5 Nf3 *\nd4 d5 1-0\n\n1. c4 {x} 0-1\n", 3},
                    TagOnlyCase{"AResultInsideACommentEndsNoGame",
                                "e4 {Black won 0-1\nbut not here} e5 *\n", 1},
                    TagOnlyCase{"EightTagsAfterAGame", SmallGame(1) + TagLines(8), 2},
                    // A line outside any game that begins with castling begins a game, as one
                    // that begins with a move does; a line that begins with a word does not.
                    TagOnlyCase{"ALineBeginningWithCastlingBeginsAGame", "e4 e5 *\nO-O *\n", 2},
                    TagOnlyCase{"ALineBeginningWithCastlingInZerosBeginsAGame",
                                "e4 e5 *\n0-0-0 *\n", 2},
                    TagOnlyCase{"ALineBeginningWithAWordBeginsNoGame", "e4 e5 *\nOpen *\n", 1}),
    [](const testing::TestParamInfo<TagOnlyCase>& info) { return std::string(info.param.name); });

RZGame GameOfText(const std::string& text) {
    FilePgn source;
    source.OpenText(text);
    RZGame game;
    source.ReadGame(1, game);
    return game;
}

TEST(PgnStoreGame, AppendAndReplaceKeepFileAndIndexInStep) {
    const std::string path = FileOf("store.pgn", Games(50));
    FilePgn file;
    ASSERT_EQ(file.Open(path), FilePgn::kOpened);
    RZGame added = GameOfText(SmallGame(51));
    ASSERT_EQ(file.StoreGame(51, added), 0);
    const std::string index = ReadWhole(FilePgn::IndexPath(path));
    ASSERT_EQ(index.size(), 4u * 53);
    EXPECT_EQ(PgnOffsetsOfIndex(index, static_cast<std::int64_t>(ReadWhole(path).size()))[51],
              static_cast<std::int64_t>(ReadWhole(path).size()))
        << "value(N + 2) is the new file size";
    EXPECT_EQ(static_cast<unsigned char>(index[3]), 52u) << "value(0) is N + 2";

    const std::string longer = "[Event \"A much longer event name than before\"]\n[Site \"S\"]\n"
                               "[White \"W\"]\n[Black \"B\"]\n\n1. d4 d5 2. c4 e6 3. Nc3 *\n";
    RZGame replacement = GameOfText(longer);
    ASSERT_EQ(file.StoreGame(7, replacement), 0);
    RZGame shorter = GameOfText("[Event \"S\"]\n[White \"W\"]\n[Black \"B\"]\n\n*\n");
    ASSERT_EQ(file.StoreGame(30, shorter), 0);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(path).replace_extension(".pgt")));

    FilePgn again;
    ASSERT_EQ(again.Open(path), FilePgn::kOpened);
    EXPECT_TRUE(again.UsedStoredIndex());
    ASSERT_EQ(again.GetGameCount(), 51);
    for (int n = 1; n <= 51; ++n) {
        const std::string event = n == 7    ? "A much longer event name than before"
                                  : n == 30 ? "S"
                                            : "Game " + std::to_string(n);
        EXPECT_EQ(EventOf(again, n), "[Event \"" + event + "\"]") << "game " << n;
    }
    EXPECT_EQ(file.StoreGame(53, added), 1) << "beyond the end";
}

TEST(PgnIndexPlace, AnIndexThatCannotLieBesideTheFileGoesToTheTemporaryFolder) {
    const std::string path = FileOf("readonly.pgn", Games(60));
    // A folder in the index's place refuses the index file even to a privileged user.
    std::filesystem::create_directory(FilePgn::IndexPath(path));
    std::string temporary;
    {
        FilePgn file;
        ASSERT_EQ(file.Open(path), FilePgn::kOpened);
        temporary = file.GetIndexPath();
        ASSERT_FALSE(temporary.empty());
        EXPECT_NE(std::filesystem::path(temporary).parent_path(),
                  std::filesystem::path(path).parent_path());
        EXPECT_EQ(std::filesystem::path(temporary).filename(), "readonly.pgi");
        EXPECT_EQ(ReadWhole(temporary).size(), 4u * 62);
        RZGame added = GameOfText(SmallGame(61));
        ASSERT_EQ(file.StoreGame(61, added), 0);
        EXPECT_EQ(ReadWhole(temporary).size(), 4u * 63);
        EXPECT_EQ(EventOf(file, 61), "[Event \"Game 61\"]");
    }
    EXPECT_FALSE(std::filesystem::exists(temporary)) << "removed when the file closes";
    EXPECT_TRUE(std::filesystem::is_directory(FilePgn::IndexPath(path)));
    std::filesystem::remove(FilePgn::IndexPath(path));
}

TEST(PgnIndexPlace, OffsetsSetByTheOwnerReachTheIndexFile) {
    const std::string path = FileOf("offsets.pgn", Games(50));
    FilePgn file;
    ASSERT_EQ(file.Open(path), FilePgn::kOpened);
    EXPECT_EQ(file.GetIndexPath(), FilePgn::IndexPath(path));
    const std::int64_t end = file.GetGameOffset(51);
    const std::int64_t last = file.GetGameOffset(50);
    // Game 50 dropped from the index: value(0) = 50, value(50) = the end of game 49's text.
    ASSERT_EQ(file.SetGameOffset(0, 50), 0);
    ASSERT_EQ(file.SetGameOffset(50, last), 0);
    EXPECT_EQ(file.GetGameCount(), 49);
    EXPECT_TRUE(file.GetIndexPath().empty()) << "fewer than 50 games keep no index";
    EXPECT_FALSE(std::filesystem::exists(FilePgn::IndexPath(path)));
    ASSERT_EQ(file.SetGameOffset(0, 51), 0);
    ASSERT_EQ(file.SetGameOffset(51, end), 0);
    EXPECT_EQ(file.GetGameCount(), 50);
    EXPECT_EQ(EventOf(file, 50), "[Event \"Game 50\"]");
    EXPECT_EQ(PgnOffsetsOfIndex(ReadWhole(FilePgn::IndexPath(path)), end).size(), 51u);
    EXPECT_EQ(file.SetGameOffset(53, 0), -1);
    EXPECT_EQ(file.SetGameOffset(52, end), -1);
    EXPECT_EQ(file.SetGameOffset(-1, 0), -1);
    EXPECT_EQ(file.SetGameOffset(1, end + 1), -1);
    // The count is at least one value, and at most one game per byte of the file and one value
    // more.
    EXPECT_EQ(file.SetGameOffset(0, 0), -1);
    EXPECT_EQ(file.SetGameOffset(0, end + 2), -1);
    EXPECT_EQ(file.GetGameCount(), 50);
    ASSERT_EQ(file.SetGameOffset(0, end + 1), 0);
    EXPECT_EQ(file.GetGameCount(), end);
}

TEST(PgnStoreGame, AWrittenGameIsPlacedWhereTheOwnerSays) {
    const std::string path = FileOf("written.pgn", Games(3));
    FilePgn file;
    ASSERT_EQ(file.Open(path), FilePgn::kOpened);
    EXPECT_EQ(file.StoreWrittenGame(4), 1) << "nothing written yet";
    RZGame game = GameOfText(SmallGame(9));
    const int bytes = file.WriteGame(game);
    std::string text;
    file.WriteGameToText(game, text);
    EXPECT_EQ(bytes, static_cast<int>(text.size()));
    ASSERT_EQ(file.StoreWrittenGame(2), 0);
    ASSERT_EQ(file.StoreWrittenGame(4), 0);
    EXPECT_EQ(file.GetGameCount(), 4);
    EXPECT_EQ(EventOf(file, 2), "[Event \"Game 9\"]");
    EXPECT_EQ(EventOf(file, 3), "[Event \"Game 3\"]");
    EXPECT_EQ(EventOf(file, 4), "[Event \"Game 9\"]");
}

TEST(PgnReadParts, ReplayOfAGameAndTheDeletedBit) {
    const std::string path = FileOf("replay.pgn", Games(2));
    FilePgn file;
    ASSERT_EQ(file.Open(path), FilePgn::kOpened);
    RZGame game;
    game.header.record.kindWord |= 0x80;
    GameReplayBuffer buffer;
    ASSERT_EQ(file.ReadGameWithSource(buffer, game, 2), 0);
    EXPECT_EQ(buffer.recordedCount, 4); // the start and three moves
    EXPECT_EQ(game.header.record.kindWord & 0x80, 0) << "no game of a PGN file reads deleted";
    EXPECT_EQ(file.ReadGameWithSource(buffer, game, 3), 1);
    EXPECT_FALSE(PgnFlags().IsDeleted(1));
}

TEST(PgnParseGameText, ReadsTheTextAndLeavesTheFileAlone) {
    const std::string path = FileOf("parse.pgn", Games(55));
    FilePgn file;
    ASSERT_EQ(file.Open(path), FilePgn::kOpened);
    const std::string before = ReadWhole(path);
    const std::string indexBefore = ReadWhole(FilePgn::IndexPath(path));
    RZGame game;
    ASSERT_EQ(file.ParseGameText(game, SmallGame(99)), 0);
    std::string text;
    file.WriteGameToText(game, text);
    EXPECT_EQ(text.substr(0, text.find('\n')), "[Event \"Game 99\"]");
    EXPECT_EQ(file.ParseGameText(game, "no game here\n"), 1);
    EXPECT_EQ(ReadWhole(path), before);
    EXPECT_EQ(ReadWhole(FilePgn::IndexPath(path)), indexBefore);
    EXPECT_EQ(file.GetGameCount(), 55);
}

TEST(PgnReadParts, ShortHeaderAndMainLineOnly) {
    FilePgn file;
    file.OpenText("[Event \"E\"]\n[White \"W\"]\n[Black \"B\"]\n\n"
                  "1. e4 {good} (1. d4 d5) 1... e5 2. Nf3 *\n");
    RZGame header;
    ASSERT_EQ(file.ReadShortHeader(1, header), 0);
    EXPECT_EQ(header.body.GetMoveCount(), 0);
    std::string text;
    file.WriteGameToText(header, text);
    EXPECT_EQ(text.substr(0, text.find('\n')), "[Event \"E\"]");
    RZGame part;
    ASSERT_EQ(file.ReadGamePart(1, part), 0);
    file.WriteGameToText(part, text);
    EXPECT_NE(text.find("1. e4 e5 2. Nf3 *"), std::string::npos) << text;
    EXPECT_EQ(text.find("d4"), std::string::npos) << text;
    EXPECT_EQ(file.ReadShortHeader(2, header), 1);
    EXPECT_EQ(file.ReadGamePart(0, part), 1);
}

// The game file's part read stops the main line at the ply limit it is given (at most 600).
TEST(PgnReadParts, APartReadHonoursItsPlyLimit) {
    FilePgn file;
    file.OpenText("[Event \"E\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 *\n");
    FileGame& games = file;
    const struct {
        int limit;
        int plies;
    } cases[] = {{0, 0}, {3, 3}, {6, 6}, {9, 6}, {-1, 0}};
    for (const auto& c : cases) {
        RZGame part;
        ASSERT_EQ(games.ReadGamePart(1, part, c.limit, true), 0);
        EXPECT_EQ(part.body.mainLine.count, c.plies) << "limit " << c.limit;
    }
    RZGame part;
    EXPECT_EQ(games.ReadGamePart(2, part, 3, false), 1);
}

TEST(PgnStoreGame, AppendBehindALastLineWithoutItsEnd) {
    std::string text = Games(2);
    text.resize(text.size() - 2); // "... 1-0" without line ends
    const std::string path = FileOf("noend.pgn", text);
    FilePgn file;
    ASSERT_EQ(file.Open(path), FilePgn::kOpened);
    RZGame added = GameOfText(SmallGame(3));
    ASSERT_EQ(file.StoreGame(3, added), 0);
    FilePgn again;
    ASSERT_EQ(again.Open(path), FilePgn::kOpened);
    ASSERT_EQ(again.GetGameCount(), 3);
    EXPECT_EQ(EventOf(again, 2), "[Event \"Game 2\"]");
    EXPECT_EQ(EventOf(again, 3), "[Event \"Game 3\"]");
}

TEST(PgnStoreGame, AFullDiskLeavesFileAndIndexAsTheyWere) {
    const std::string path = FileOf("full.pgn", Games(60));
    FilePgn file;
    ASSERT_EQ(file.Open(path), FilePgn::kOpened);
    const std::string before = ReadWhole(path);
    const std::string indexBefore = ReadWhole(FilePgn::IndexPath(path));
    RZGame added = GameOfText(SmallGame(61));
    {
        plat::FileSizeLimit cap(before.size() / 2);
        ASSERT_TRUE(cap.IsActive());
        EXPECT_EQ(file.StoreGame(61, added), 2);
        EXPECT_EQ(file.StoreGame(5, added), 2);
    }
    EXPECT_EQ(ReadWhole(path), before);
    EXPECT_EQ(ReadWhole(FilePgn::IndexPath(path)), indexBefore);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(path).replace_extension(".pgt")));
    EXPECT_EQ(file.GetGameCount(), 60);
    EXPECT_EQ(EventOf(file, 5), "[Event \"Game 5\"]");
}

// The games of the two real-game fixtures of tournaments (69 games with comments and
// variations), read from copies.
std::vector<RZGame> FixtureGames() {
    std::vector<RZGame> games;
    for (const char* name : {"pgn-extract_test_fischer.pgn", "pgn-extract_test_petrosian.pgn"}) {
        FilePgn fixture;
        EXPECT_EQ(fixture.Open(PgnFixtureCopy(name)), FilePgn::kOpened) << name;
        for (int n = 1; n <= fixture.GetGameCount(); ++n) {
            games.emplace_back();
            EXPECT_EQ(fixture.ReadGame(n, games.back()), 0) << name << " game " << n;
        }
    }
    return games;
}

// The text of game n as the file's writer writes it again.
std::string TextOf(FilePgn& file, int n) {
    RZGame game;
    EXPECT_EQ(file.ReadGame(n, game), 0) << "game " << n;
    std::string text;
    file.WriteGameToText(game, text);
    return text;
}

std::uint64_t SizeOf(const std::string& path) {
    std::error_code missing;
    const auto size = std::filesystem::file_size(path, missing);
    return missing ? 0 : static_cast<std::uint64_t>(size);
}

struct AppendRunCase {
    const char* name;
    std::string start; // the file's text before the games are appended
};

class PgnAppendRun : public testing::TestWithParam<AppendRunCase> {};

// The same games appended one at a time (each through the work file) and in an append run give
// the same file and index, and the run reads its games back while it runs. The run writes
// the bytes of the games once, and the index once, when it ends.
TEST_P(PgnAppendRun, WritesWhatSingleAppendsWriteEachByteOnce) {
    const AppendRunCase& c = GetParam();
    const std::vector<RZGame> games = FixtureGames();
    ASSERT_EQ(games.size(), 69u);
    const std::string single = FileOf(std::string("single-") + c.name + ".pgn", c.start);
    const std::string run = FileOf(std::string("run-") + c.name + ".pgn", c.start);
    FilePgn one;
    ASSERT_EQ(one.Open(single), FilePgn::kOpened);
    const int before = one.GetGameCount();
    for (RZGame game : games)
        ASSERT_EQ(one.StoreGame(one.GetGameCount() + 1, game), 0);

    FilePgn many;
    ASSERT_EQ(many.Open(run), FilePgn::kOpened);
    const std::uint64_t written = PgnBytesWritten();
    many.SetAppendRun(true);
    EXPECT_TRUE(many.IsAppendRun());
    for (std::size_t i = 0; i < games.size(); ++i) {
        RZGame game = games[i];
        ASSERT_EQ(many.StoreGame(many.GetGameCount() + 1, game), 0) << "game " << i + 1;
        if (i % 20 == 0) // read while the run goes on: the reader follows the text
            EXPECT_EQ(TextOf(many, many.GetGameCount()), TextOf(one, many.GetGameCount()));
    }
    EXPECT_EQ(PgnBytesWritten() - written, SizeOf(run) - c.start.size())
        << "the games' bytes, once each, and no index yet";
    many.SetAppendRun(false);
    EXPECT_FALSE(many.IsAppendRun());
    EXPECT_EQ(PgnBytesWritten() - written,
              SizeOf(run) - c.start.size() + SizeOf(FilePgn::IndexPath(run)))
        << "the index once, when the run ends";
    many.SetAppendRun(false);
    EXPECT_EQ(PgnBytesWritten() - written,
              SizeOf(run) - c.start.size() + SizeOf(FilePgn::IndexPath(run)))
        << "ending twice writes nothing";

    EXPECT_EQ(ReadWhole(run), ReadWhole(single));
    ASSERT_TRUE(std::filesystem::exists(FilePgn::IndexPath(run)));
    EXPECT_EQ(ReadWhole(FilePgn::IndexPath(run)), ReadWhole(FilePgn::IndexPath(single)));
    ASSERT_EQ(many.GetGameCount(), before + 69);
    for (int n = 0; n <= many.GetGameCount() + 1; ++n)
        EXPECT_EQ(many.GetGameOffset(n), one.GetGameOffset(n)) << "value " << n;
    FilePgn again;
    ASSERT_EQ(again.Open(run), FilePgn::kOpened);
    EXPECT_TRUE(again.UsedStoredIndex());
    for (int n = 1; n <= again.GetGameCount(); ++n)
        EXPECT_EQ(TextOf(again, n), TextOf(one, n)) << "game " << n;
}

INSTANTIATE_TEST_SUITE_P(
    Starts, PgnAppendRun,
    testing::Values(AppendRunCase{"Empty", ""},
                    AppendRunCase{"LastLineWithoutItsEnd", Games(2).substr(0, Games(2).size() - 2)},
                    AppendRunCase{"IndexedFile", Games(60)}),
    [](const testing::TestParamInfo<AppendRunCase>& info) { return std::string(info.param.name); });

// A game stored in place of another during a run goes through the work file (the file's place
// taken by a new one), and the appends after it reach the new file.
TEST(PgnAppendRun, AReplacementInTheRunGoesThroughTheWorkFile) {
    const std::string single = FileOf("replace-single.pgn", Games(55));
    const std::string run = FileOf("replace-run.pgn", Games(55));
    FilePgn one;
    FilePgn many;
    ASSERT_EQ(one.Open(single), FilePgn::kOpened);
    ASSERT_EQ(many.Open(run), FilePgn::kOpened);
    many.SetAppendRun(true);
    const std::string longer = "[Event \"A much longer event name than before\"]\n[Site \"S\"]\n"
                               "[White \"W\"]\n[Black \"B\"]\n\n1. d4 d5 2. c4 e6 3. Nc3 *\n";
    for (FilePgn* file : {&one, &many}) {
        for (int n = 56; n <= 58; ++n) {
            RZGame added = GameOfText(SmallGame(n));
            ASSERT_EQ(file->StoreGame(n, added), 0);
        }
        RZGame replacement = GameOfText(longer);
        ASSERT_EQ(file->StoreGame(7, replacement), 0);
        for (int n = 59; n <= 60; ++n) {
            RZGame added = GameOfText(SmallGame(n));
            ASSERT_EQ(file->StoreGame(n, added), 0);
        }
    }
    EXPECT_TRUE(many.IsAppendRun());
    EXPECT_EQ(ReadWhole(run), ReadWhole(single));
    many.SetAppendRun(false);
    EXPECT_EQ(ReadWhole(FilePgn::IndexPath(run)), ReadWhole(FilePgn::IndexPath(single)));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(run).replace_extension(".pgt")));
    EXPECT_EQ(EventOf(many, 7), "[Event \"A much longer event name than before\"]");
    EXPECT_EQ(EventOf(many, 60), "[Event \"Game 60\"]");
}

// A full disk in a run: the game that does not fit goes from the file again, which keeps its
// whole games, and the run goes on once there is room.
TEST(PgnAppendRun, AFullDiskCutsTheFileBackToItsWholeGames) {
    const std::string path = FileOf("fullrun.pgn", Games(60));
    FilePgn file;
    ASSERT_EQ(file.Open(path), FilePgn::kOpened);
    file.SetAppendRun(true);
    RZGame first = GameOfText(SmallGame(61));
    ASSERT_EQ(file.StoreGame(61, first), 0);
    const std::string before = ReadWhole(path);
    RZGame second = GameOfText(SmallGame(62));
    {
        plat::FileSizeLimit cap(before.size() + 20);
        ASSERT_TRUE(cap.IsActive());
        EXPECT_EQ(file.StoreGame(62, second), 2);
    }
    EXPECT_EQ(ReadWhole(path), before);
    EXPECT_EQ(file.GetGameCount(), 61);
    EXPECT_EQ(EventOf(file, 61), "[Event \"Game 61\"]");
    ASSERT_EQ(file.StoreGame(62, second), 0);
    file.SetAppendRun(false);
    FilePgn again;
    ASSERT_EQ(again.Open(path), FilePgn::kOpened);
    EXPECT_TRUE(again.UsedStoredIndex());
    ASSERT_EQ(again.GetGameCount(), 62);
    EXPECT_EQ(EventOf(again, 62), "[Event \"Game 62\"]");
}

// The run ends with the file object: its index is written then.
TEST(PgnAppendRun, TheDestructorEndsTheRun) {
    const std::string path = FileOf("endrun.pgn", Games(49));
    {
        FilePgn file;
        ASSERT_EQ(file.Open(path), FilePgn::kOpened);
        EXPECT_FALSE(std::filesystem::exists(FilePgn::IndexPath(path)));
        file.SetAppendRun(true);
        RZGame added = GameOfText(SmallGame(50));
        ASSERT_EQ(file.StoreGame(50, added), 0);
        EXPECT_FALSE(std::filesystem::exists(FilePgn::IndexPath(path)));
    }
    FilePgn again;
    ASSERT_EQ(again.Open(path), FilePgn::kOpened);
    EXPECT_TRUE(again.UsedStoredIndex());
    EXPECT_EQ(again.GetGameCount(), 50);
}

} // namespace filepgntest
