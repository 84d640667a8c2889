// The game file's prolog in both forms and the record heads it answers.
#include "app/db/members/filerzg.h"

#include "app/chess/chess960position.h"
#include "app/chess/chess960start.h"
#include "app/chess/gamebodycodec.h"
#include "app/chess/gameheader.h"
#include "app/chess/gamereplaybuffer.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movelist.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/db/files/filestatus.h"
#include "app/db/members/filerza.h"
#include "app/db/tests/testfiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {
// A new prolog: length 26, end of data 26, no wasted bytes, both 64-bit fields.
const std::vector<std::uint8_t> kNewProlog = {0x00, 0x1A, 0x00, 0x00, 0x00, 0x1A, 0x00, 0x00, 0x00,
                                              0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1A,
                                              0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
} // namespace

// The end of data 0x123456789 does not fit a signed 32-bit counter. Encode therefore stores the
// marker 0x7FFFFFFF in bytes 2 to 5 and the full value, most significant byte first, in bytes 10
// to 17. The two fields must change together, because Decode turns to the wide one when it meets
// the marker.
TEST(DataFileProlog, WideValuesUseTheMarker) {
    DataFileProlog prolog;
    prolog.SetEndOfData(0x123456789);
    std::vector<std::uint8_t> bytes(26);
    ASSERT_TRUE(prolog.Encode(bytes));
    const std::vector<std::uint8_t> expected = {
        0x00, 0x1A, 0x7F, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x01, 0x23, 0x45, 0x67, 0x89, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(bytes, expected);
    DataFileProlog read;
    ASSERT_TRUE(read.Decode(bytes));
    EXPECT_EQ(read.EndOfData(), 0x123456789);
    // The length field and the two narrow counters take 2 + 4 + 4 = 10 bytes, so a span of nine is
    // refused.
    EXPECT_FALSE(read.Decode(std::span<const std::uint8_t>(bytes.data(), 9)));
}

// The limit is that of a signed value: 3000000000 would fit 32 unsigned bits, but it is above
// 2147483647 and so takes the marker. In the wide field it is stored as 0xB2D05E00.
TEST(DataFileProlog, CountersAtAndAboveTheNarrowLimit) {
    DataFileProlog prolog;
    prolog.SetEndOfData(3000000000LL);
    std::vector<std::uint8_t> bytes(26);
    ASSERT_TRUE(prolog.Encode(bytes));
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 2, bytes.begin() + 6),
              (std::vector<std::uint8_t>{0x7F, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 10, bytes.begin() + 18),
              (std::vector<std::uint8_t>{0x00, 0x00, 0x00, 0x00, 0xB2, 0xD0, 0x5E, 0x00}));
    EXPECT_EQ(prolog.EndOfData(), 3000000000LL);
    // The largest narrow value has the same bits as the marker. Both fields receive 2147483647, so
    // the answer is the same whichever of them is read.
    prolog.SetWastedBytes(2147483647);
    EXPECT_EQ(prolog.wastedBytes32, 2147483647);
    EXPECT_EQ(prolog.wastedBytes64, 2147483647);
    EXPECT_EQ(prolog.WastedBytes(), 2147483647);
    // A 10-byte header: the wide counters take the narrow ones.
    const std::vector<std::uint8_t> older = {0x00, 0x0A, 0x00, 0x00, 0x03, 0xE8, 0, 0, 0, 0};
    DataFileProlog read;
    ASSERT_TRUE(read.Decode(older));
    // Bytes 2 to 5 hold 0x03E8, which is 1000, and code that looks at either field after decoding
    // finds that number.
    EXPECT_EQ(read.endOfData32, 1000);
    EXPECT_EQ(read.endOfData64, 1000);
}

// Damaged prologs: too few bytes are refused; a length field that the bytes do not bear out
// reads the narrow counters alone, so the end of data is the narrow one or, under the marker,
// the marker itself.
TEST(DataFileProlog, DamagedPrologsReadTheCountersTheirBytesHold) {
    // The current form: length 26, end 1000 in the narrow field, 5000000000 in the wide one.
    const std::vector<std::uint8_t> whole = {0x00, 0x1A, 0x00, 0x00, 0x03, 0xE8, 0x00, 0x00, 0x00,
                                             0x07, 0x00, 0x00, 0x00, 0x01, 0x2A, 0x05, 0xF2, 0x00,
                                             0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x09};
    // Replaces the narrow end of data in a copy, most significant byte first: k = 0 shifts by 24
    // into byte 2, k = 3 shifts by 0 into byte 5. The wide counters stay as they are, so the
    // decoded value shows which field was used.
    const auto withWord = [&whole](std::uint32_t narrowEnd) {
        std::vector<std::uint8_t> bytes = whole;
        for (int k = 0; k < 4; ++k)
            bytes[2 + std::size_t(k)] = std::uint8_t(narrowEnd >> (24 - 8 * k));
        return bytes;
    };
    const auto Cut = [](std::vector<std::uint8_t> bytes, std::size_t size) {
        bytes.resize(size);
        return bytes;
    };
    const auto withLength = [&whole](std::uint16_t length) {
        std::vector<std::uint8_t> bytes = whole;
        bytes[0] = std::uint8_t(length >> 8);
        bytes[1] = std::uint8_t(length);
        return bytes;
    };
    // The narrow pair is 1000 and 7, the wide pair 5000000000 and 9. In the whole prolog the
    // narrow values win although the wide ones are present. Under the marker the end of data comes
    // from the wide field while the wasted bytes stay 7, so the choice is made for each counter by
    // itself.
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool read;
        std::int64_t end;
        std::int64_t wasted;
    } cases[] = {
        {"Empty", {}, false, 0, 0},
        {"NineBytes", Cut(whole, 9), false, 0, 0},
        {"TenBytesOfTheCurrentForm", Cut(whole, 10), true, 1000, 7},
        {"CutInsideTheWideCounters", Cut(whole, 25), true, 1000, 7},
        {"Whole", whole, true, 1000, 7},
        {"MarkerWithTheWideCounters", withWord(0x7FFFFFFF), true, 5000000000LL, 7},
        {"MarkerCutBeforeTheWideCounters", Cut(withWord(0x7FFFFFFF), 25), true, 0x7FFFFFFF, 7},
        {"OlderLengthWithTheMarker",
         [&] {
             // Length 10 announces no wide counters. The 16 bytes that follow are ignored, and the
             // marker itself is returned as the end of data.
             std::vector<std::uint8_t> bytes = withWord(0x7FFFFFFF);
             bytes[1] = 0x0A;
             return bytes;
         }(),
         true, 0x7FFFFFFF, 7},
        {"LengthElevenWithTheMarker",
         [&] {
             // A length of 11 is enough for the wide counters to be read when all 26 bytes are
             // there; the field need not say 26.
             std::vector<std::uint8_t> bytes = withWord(0x7FFFFFFF);
             bytes[1] = 0x0B;
             return bytes;
         }(),
         true, 5000000000LL, 7},
        {"LengthZero", withLength(0), true, 1000, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataFileProlog prolog;
        ASSERT_EQ(prolog.Decode(c.bytes), c.read);
        // A refused prolog has no counters to compare, so the zeros in those rows are
        // placeholders.
        if (!c.read)
            continue;
        EXPECT_EQ(prolog.EndOfData(), c.end);
        EXPECT_EQ(prolog.WastedBytes(), c.wasted);
    }
}

TEST(FileRzg, NewFileAndEndOfData) {
    ScratchDir dir;
    // The path names db.rzh, and the extension argument makes the object work on db.rzg beside it.
    // With true as the last argument the file is created and its prolog is on disk before any
    // record is written.
    FileRzg file(dir.SPath("db.rzh"), "rzg", true);
    ASSERT_EQ(file.GetState(), EC_OK);
    EXPECT_EQ(file.GetEndOfData(), 26);
    EXPECT_EQ(ReadAll(dir.Path("db.rzg")), kNewProlog);
    // An end of data inside the prolog would let the next appended record overwrite it, hence the
    // lower bound at the prolog's length.
    ASSERT_EQ(file.SetEndOfData(10), EC_OK); // raised to 26
    EXPECT_EQ(file.GetEndOfData(), 26);
    ASSERT_EQ(file.SetWastedBytes(5), EC_OK);
    EXPECT_EQ(file.GetWastedBytes(), 5);
}

// A file that starts with a 10-byte prolog has its data from byte 10 on. Rewriting the prolog in
// the 26-byte form would run over that data, so the length read at opening is kept for later
// updates.
TEST(FileRzg, OlderPrologKeepsItsLength) {
    ScratchDir dir;
    WriteAll(dir.Path("db.rzg"), {0x00, 0x0A, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x00});
    FileRzg file(dir.SPath("db.rzh"), "rzg", false);
    ASSERT_EQ(file.GetState(), EC_OK);
    EXPECT_EQ(file.GetPrologLength(), 10);
    // The new end, 40 or 0x28, goes into bytes 2 to 5, and the file is still ten bytes long
    // afterwards.
    ASSERT_EQ(file.SetEndOfData(40), EC_OK);
    EXPECT_EQ(
        ReadAll(dir.Path("db.rzg")),
        (std::vector<std::uint8_t>{0x00, 0x0A, 0x00, 0x00, 0x00, 0x28, 0x00, 0x00, 0x00, 0x00}));
}

// Three ways to fail at opening: a length field of 27 in a file of 26 bytes, a file too short for
// any prolog, and no file at all. The last has its own state, so a caller can tell a missing file
// from a damaged one.
TEST(FileRzg, DamagedProlog) {
    ScratchDir dir;
    std::vector<std::uint8_t> tooLong = kNewProlog;
    tooLong[1] = 27;
    WriteAll(dir.Path("db.rzg"), tooLong);
    EXPECT_EQ(FileRzg(dir.SPath("db.rzh"), "rzg", false).GetState(), EC_BAD_PROLOG);
    WriteAll(dir.Path("db.rzg"), {0x00, 0x1A, 0x00});
    EXPECT_EQ(FileRzg(dir.SPath("db.rzh"), "rzg", false).GetState(), EC_BAD_PROLOG);
    EXPECT_EQ(FileRzg(dir.SPath("none.rzh"), "rzg", false).GetState(), EC_MISSING);
}

TEST(FileRzg, RecordHeadsStayInsideTheData) {
    ScratchDir dir;
    std::vector<std::uint8_t> bytes = kNewProlog;
    // Both counters are patched in their lowest byte so that they agree: 26 bytes of prolog plus
    // the 10 bytes appended below give 36.
    bytes[5] = 36; // end of data 36
    bytes[17] = 36;
    // A Chess960 game record (kind 10) of length 4, then an HTML text record head.
    for (std::uint8_t b : {0x0A, 0x00, 0x00, 0x04, 0x80, 0x00, 0x00, 0x06, 0x03, 0x00})
        bytes.push_back(b);
    WriteAll(dir.Path("db.rzg"), bytes);
    FileRzg file(dir.SPath("db.rzh"), "rzg", false);
    // A record head is one kind byte and a 3-byte length, most significant byte first. The length
    // includes the head, so a value of 4 describes a record with nothing behind its head.
    EXPECT_EQ(file.ReadRecordLength(26), 4);
    // The four head bytes at 34 would reach to 38, beyond the end of data at 36.
    EXPECT_EQ(file.ReadRecordLength(34), -1); // head would pass the end of data
    GameHeader game;
    game.record.InitGame();
    // The headers are filled in by hand because no game was written here; the record is found
    // through the position they carry.
    game.record.gamePosition = 26;
    game.record.contentFlags = 0x8000000;
    EXPECT_EQ(file.GetStoredVariant(game), 2);
    GameHeader text;
    text.record.InitText();
    text.record.textPosition = 30;
    // The record at 30 has kind byte 0x80 and version 3, stored as 03 00, which marks it as HTML.
    // Its length of 6 ends exactly at 36.
    EXPECT_TRUE(file.IsHtmlText(text));
}

namespace {
// Plays a pseudo-random legal move of the position into the node; false when there is none.
bool PickMove(Position& position, std::mt19937& random, MoveNode& node) {
    // The caller owns the new move list, so a unique_ptr holds it; move below refers into that
    // list and must not outlive it.
    std::unique_ptr<MoveList> list(position.NewMoveList(true, true));
    if (!list || list->GetCount() == 0)
        return false;
    // Taking the generator's output modulo the count keeps the games repeatable: the sequence of
    // std::mt19937 is fixed by the standard, whereas the results of the standard distributions may
    // differ between libraries.
    const CompactMove& move = list->At(static_cast<int>(random() % list->GetCount()));
    node.Clear();
    node.from = move.from;
    node.to = move.to;
    node.special = move.special;
    node.promotion = move.promotion;
    // CompleteMove works on the position before the move is played. PickMove leaves the playing to
    // its caller, which must call it before DoMove.
    Position::CompleteMove(position, node);
    return true;
}

// Fills a line from the position with comments and, down to the depth, variations.
void FillLine(MoveLine& line, Position& position, std::mt19937& random, int length, int depth,
              int variationLength) {
    // The line ends early when the position has no legal move, so its count may be below length.
    // Tests that depend on an exact number of plies check the count afterwards.
    for (int i = 0; i < length; ++i) {
        MoveNode node;
        if (!PickMove(position, random, node))
            return;
        // Comments fall on plies 1, 5, 9 and so on, counted from 0, in the main line and in
        // variations alike.
        if (i % 4 == 1)
            node.GetAnnotations()->SetText(SString("c"), 0, 7);
        if (depth > 0 && i % 3 == 0) {
            // The branch is cloned before the node is played, since a variation replaces the
            // node's move and starts from the same position. Cloning after DoMove would give moves
            // for the wrong side.
            std::unique_ptr<Position> branch(position.Clone());
            MoveLine variation;
            // Variations hang on plies 0, 3, 6 and so on, and each level lowers the depth by one,
            // which ends the recursion. With depth 2 and a variation length of 3, a main-line ply
            // gets a 3-ply variation whose first ply carries another one.
            FillLine(variation, *branch, random, variationLength, depth - 1, variationLength);
            if (variation.count > 0)
                node.AddVariation(variation);
        }
        // The position moves on after the variation has been built, so the next pass picks its
        // move from the position this node leads to.
        position.DoMove(node);
        line.Append(node);
    }
}

// A game of the variant with a main line of the given length and variations.
RZGame MakeGame(int variant, int length, unsigned seed, int variationLength = 3) {
    // A length of 0 gives a game with a start position and no moves, which the set-up tests use.
    // The same seed and lengths give the same game again.
    RZGame game;
    game.body.ResetToVariant(variant);
    std::mt19937 random(seed);
    // The moves are played on a clone, because FillLine advances the position it is given and the
    // game's own start position must stay as it is.
    std::unique_ptr<Position> position(game.body.setup.position->Clone());
    FillLine(game.body.mainLine, *position, random, length, 2, variationLength);
    return game;
}

// Walks both lines in step and calls itself for each pair of variations. Annotations are compared
// by presence, not by text. The ASSERT macros need a function that returns void, and a failure
// leaves just the current level of the recursion.
void ExpectSameLine(const MoveLine& a, const MoveLine& b) {
    // Equal counts are required first, since the loop indexes both node arrays with one bound.
    ASSERT_EQ(a.count, b.count);
    for (int i = 0; i < a.count; ++i) {
        const MoveNode& x = a.nodes[i];
        const MoveNode& y = b.nodes[i];
        ASSERT_EQ(x.from, y.from) << i;
        ASSERT_EQ(x.to, y.to) << i;
        // A missing annotation block and an empty one count as the same, so a reader may produce
        // either for a move without comments.
        ASSERT_EQ(x.annotations != nullptr && x.annotations->GetCount() > 0,
                  y.annotations != nullptr && y.annotations->GetCount() > 0)
            << i;
        const int vx = x.variations ? x.variations->count : 0;
        ASSERT_EQ(vx, y.variations ? y.variations->count : 0) << i;
        for (int v = 0; v < vx; ++v)
            ExpectSameLine(x.variations->lines[v], y.variations->lines[v]);
    }
}

// Returns the half-open range from, to of db.rzg, so the end of data after a write can serve as
// the end of that record and the start of the next.
std::vector<std::uint8_t> RecordBytes(const ScratchDir& dir, std::int64_t from, std::int64_t to) {
    const std::vector<std::uint8_t> all = ReadAll(dir.Path("db.rzg"));
    return {all.begin() + from, all.begin() + to};
}
} // namespace

TEST(FileRzg, GameWithVariationsAndCommentsRoundTrips) {
    ScratchDir dir;
    FileRzg file(dir.SPath("db.rzh"), "rzg", true);
    FileRza annotations(dir.SPath("db.rzh"), "rza", true);
    RZGame game = MakeGame(0, 60, 7);
    ASSERT_EQ(file.WriteGame(game, &annotations), EC_OK);
    EXPECT_EQ(game.header.GetGamePosition(), 26);
    // The stored count is in full moves: 60 plies from the normal start make 30.
    EXPECT_EQ(game.header.record.moveCount, 30);
    EXPECT_NE(game.header.record.contentFlags & 2u, 0u);
    const std::int64_t end = file.GetEndOfData();
    // The record is the sole one in the file, so its length, head included, is everything behind
    // the 26-byte prolog.
    EXPECT_EQ(file.ReadRecordLength(26), end - 26);

    RZGame read;
    // WriteGame has put the record's position and move count into the header. ReadGame finds the
    // record through these, so a reader starts from a copy of the header and an empty body.
    read.header = game.header;
    ASSERT_EQ(file.ReadGame(read, &annotations), EC_OK);
    ExpectSameLine(game.body.mainLine, read.body.mainLine);
    // Writing the read game again gives the same record bytes.
    ASSERT_EQ(file.WriteGame(read, &annotations), EC_OK);
    // The second write is appended behind the first, so the two records lie at 26 to end and from
    // end to the new end. Equal bytes show that reading lost nothing the record stores.
    EXPECT_EQ(RecordBytes(dir, 26, end), RecordBytes(dir, end, file.GetEndOfData()));
}

TEST(FileRzg, LongGameSpansSeveralChunks) {
    ScratchDir dir;
    FileRzg file(dir.SPath("db.rzh"), "rzg", true);
    FileRza annotations(dir.SPath("db.rzh"), "rza", true);
    // The long variations make up the size. The 200 plies give 67 variations of up to 12 plies,
    // each with 4 nested ones of 12, so up to 200 + 67 * 60 = 4220 plies are stored.
    RZGame game = MakeGame(0, 200, 3, 12);
    ASSERT_EQ(file.WriteGame(game, &annotations), EC_OK);
    // Guards the test itself: a record of 4096 bytes or less would not exercise the chunked path.
    EXPECT_GT(file.GetEndOfData() - 26, 4096);
    RZGame read;
    read.header = game.header;
    ASSERT_EQ(file.ReadGame(read, &annotations), EC_OK);
    ExpectSameLine(game.body.mainLine, read.body.mainLine);
}

TEST(FileRzg, Chess960GameKeepsItsVariant) {
    ScratchDir dir;
    FileRzg file(dir.SPath("db.rzh"), "rzg", true);
    FileRza annotations(dir.SPath("db.rzh"), "rza", true);
    RZGame game = MakeGame(2, 30, 11);
    ASSERT_EQ(file.WriteGame(game, &annotations), EC_OK);
    // The variant is visible in two places, a bit of the header's content flags and the stored
    // record that GetStoredVariant examines.
    EXPECT_NE(game.header.record.contentFlags & 0x8000000u, 0u);
    EXPECT_EQ(file.GetStoredVariant(game.header), 2);
    RZGame read;
    read.header = game.header;
    ASSERT_EQ(file.ReadGame(read, &annotations), EC_OK);
    EXPECT_EQ(read.body.GetVariant(), 2);
    ExpectSameLine(game.body.mainLine, read.body.mainLine);
}

// A stored Chess960 game with its set-up start position answers the start position's number;
// a game without a stored set-up, or a classical one with a set-up, answers -1.
TEST(FileRzg, AStoredChess960SetupGivesItsStartPositionNumber) {
    ScratchDir dir;
    FileRzg file(dir.SPath("db.rzh"), "rzg", true);
    FileRza annotations(dir.SPath("db.rzh"), "rza", true);
    // Numbers 0 and 959 are the two ends of the 960 start positions, and 113 lies between them.
    // All three games go into one file, and each header keeps the position of its own record.
    for (int number : {0, 113, 959}) {
        RZGame game = MakeGame(Variant::kChess960, 0, 1);
        // The body holds its start position through a base pointer, and the cast gives null if the
        // variant did not produce a Chess960 position.
        auto* start = dynamic_cast<Chess960Position*>(game.body.setup.position);
        ASSERT_NE(start, nullptr);
        SetChess960Start(*start, number);
        // The flag decides whether the start position is stored with the game. The plain game
        // below is written without it and answers -1.
        game.body.flags |= GameBody::kSetupFlag;
        ASSERT_EQ(file.WriteGame(game, &annotations), EC_OK) << number;
        EXPECT_EQ(file.GetStartPositionKey(game.header), number);
    }
    RZGame plain = MakeGame(Variant::kChess960, 10, 2);
    ASSERT_EQ(file.WriteGame(plain, &annotations), EC_OK);
    EXPECT_EQ(file.GetStartPositionKey(plain.header), -1);
    RZGame classical = MakeGame(Variant::kClassical, 0, 3);
    classical.body.flags |= GameBody::kSetupFlag;
    ASSERT_EQ(file.WriteGame(classical, &annotations), EC_OK);
    EXPECT_EQ(file.GetStartPositionKey(classical.header), -1);
}

TEST(FileRzg, EmptyGameIsAHeadAndAnEmptyBody) {
    ScratchDir dir;
    FileRzg file(dir.SPath("db.rzh"), "rzg", true);
    RZGame game;
    // A null annotation file is accepted for writing and for reading.
    ASSERT_EQ(file.WriteGame(game, nullptr), EC_OK);
    EXPECT_EQ(game.header.record.moveCount, 0);
    EXPECT_EQ(file.ReadRecordLength(26), file.GetEndOfData() - 26);
    RZGame read;
    read.header = game.header;
    EXPECT_EQ(file.ReadGame(read, nullptr), EC_OK);
    EXPECT_EQ(read.body.mainLine.count, 0);
}

TEST(FileRzg, DamagedGameRecordsAreRefused) {
    ScratchDir dir;
    RZGame game = MakeGame(0, 20, 5);
    std::int64_t end = 0;
    {
        FileRzg file(dir.SPath("db.rzh"), "rzg", true);
        ASSERT_EQ(file.WriteGame(game, nullptr), EC_OK);
        end = file.GetEndOfData();
    }
    std::vector<std::uint8_t> bytes = ReadAll(dir.Path("db.rzg"));
    struct Case {
        const char* name;
        std::int64_t position;
        std::uint16_t moveCount;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"head past the end of data", end - 2, game.header.record.moveCount, EC_READ_FAILED},
        {"body shorter than the move count", 26, 200, 1},
    };
    for (const Case& c : cases) {
        FileRzg file(dir.SPath("db.rzh"), "rzg", false);
        RZGame read;
        read.header = game.header;
        read.header.record.gamePosition = static_cast<std::int32_t>(c.position);
        read.header.record.moveCount = c.moveCount;
        EXPECT_EQ(file.ReadGame(read, nullptr), c.expected) << c.name;
    }
    // A record length larger than the file.
    bytes[27] = 0x7F;
    WriteAll(dir.Path("db.rzg"), bytes);
    FileRzg file(dir.SPath("db.rzh"), "rzg", false);
    RZGame read;
    read.header = game.header;
    EXPECT_EQ(file.ReadGame(read, nullptr), EC_READ_FAILED);
    EXPECT_EQ(read.body.mainLine.count, 0);
    // A truncated file: the prolog still claims the old end of data.
    bytes[27] = 0;
    bytes.resize(static_cast<std::size_t>(end - 5));
    WriteAll(dir.Path("db.rzg"), bytes);
    FileRzg cut(dir.SPath("db.rzh"), "rzg", false);
    // The head and prolog agree again but the last five bytes are gone. The check asks for a
    // failure without fixing which code it is.
    EXPECT_NE(cut.ReadGame(read, nullptr), EC_OK);
}

// The low two bits of annotationKinds grade the plies in variations: up to 50 give 0, 51 to 300
// give 1, and 301 gives 2. The rows sit on both sides of each step.
TEST(FileRzg, VariationPliesGiveTheVariationClass) {
    const struct {
        int plies;
        std::uint16_t expected;
    } cases[] = {{50, 0}, {51, 1}, {300, 1}, {301, 2}};
    for (const auto& c : cases) {
        ScratchDir dir;
        FileRzg file(dir.SPath("db.rzh"), "rzg", true);
        RZGame game;
        std::mt19937 random(1);
        std::unique_ptr<Position> start(game.body.setup.position->Clone());
        std::unique_ptr<Position> branch(start->Clone());
        MoveLine variation;
        // Depth 0 adds no nested variations, so the game's variation plies are exactly those of
        // this line.
        FillLine(variation, *branch, random, c.plies, 0, 0);
        ASSERT_EQ(variation.count, c.plies);
        MoveNode first;
        // The main-line move is picked from start, which FillLine has not touched because it
        // advanced the branch.
        ASSERT_TRUE(PickMove(*start, random, first));
        first.AddVariation(variation);
        game.body.mainLine.Append(first);
        ASSERT_EQ(file.WriteGame(game, nullptr), EC_OK);
        EXPECT_EQ(game.header.record.annotationKinds & 3, c.expected) << c.plies;
        // Moves in variations do not enter moveCount; the main line has a single ply.
        EXPECT_EQ(game.header.record.moveCount, 1);
    }
}

// With Black to move, the first ply fills a move number alone. Three plies then touch numbers 1
// and 2, and four plies touch 1, 2 and 3. With White to move, three and four plies both take two
// numbers.
TEST(FileRzg, SetupGameWithBlackToMoveRoundTrips) {
    const struct {
        const char* fen;
        int plies;
        std::uint16_t moveCount;
    } cases[] = {
        {"r3k3/8/8/8/8/8/8/R3K3 b - - 0 1", 3, 2},
        {"r3k3/8/8/8/8/8/8/R3K3 b - - 0 1", 4, 3},
        {"r3k3/8/8/8/8/8/8/R3K3 w - - 0 1", 3, 2},
        {"r3k3/8/8/8/8/8/8/R3K3 w - - 0 1", 4, 2},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        FileRzg file(dir.SPath("db.rzh"), "rzg", true);
        RZGame game;
        SetupPosition setup(SString(c.fen), kFenPieceLetters);
        game.body.SetSetupPosition(setup);
        setup.Free();
        std::mt19937 random(9);
        std::unique_ptr<Position> position(game.body.setup.position->Clone());
        FillLine(game.body.mainLine, *position, random, c.plies, 0, 0);
        ASSERT_EQ(game.body.mainLine.count, c.plies);
        ASSERT_EQ(file.WriteGame(game, nullptr), EC_OK);
        EXPECT_EQ(game.header.record.contentFlags & 1u, 1u);
        EXPECT_EQ(game.header.record.moveCount, c.moveCount) << c.fen << " " << c.plies;
        RZGame read;
        read.header = game.header;
        ASSERT_EQ(file.ReadGame(read, nullptr), EC_OK) << c.fen;
        EXPECT_NE(read.body.flags & GameBody::kSetupFlag, 0);
        EXPECT_EQ(read.body.setup.position->IsBlackToMove(),
                  game.body.setup.position->IsBlackToMove());
        EXPECT_EQ(read.body.mainLine.count, c.plies);
    }
}

TEST(FileRzg, MainLineReadersStopAtTheReserve) {
    ScratchDir dir;
    FileRzg file(dir.SPath("db.rzh"), "rzg", true);
    FileRza annotations(dir.SPath("db.rzh"), "rza", true);
    RZGame game = MakeGame(0, 40, 21);
    ASSERT_EQ(file.WriteGame(game, &annotations), EC_OK);
    RZGame limited;
    limited.header = game.header;
    // The last argument caps the main line in plies, so a 40-ply game comes back with its first 10
    // and the result is still EC_OK.
    ASSERT_EQ(file.ReadGameWith(limited, nullptr, 10), EC_OK);
    EXPECT_EQ(limited.body.mainLine.count, 10);
    RZGame moves;
    moves.header = game.header;
    GameReplayBuffer replay;
    // A reserve of 600 lies above the 40 plies, so the whole main line is read.
    ASSERT_EQ(file.ReadMoves(moves, replay, 600), EC_OK);
    EXPECT_EQ(moves.body.mainLine.count, game.body.mainLine.count);
}
