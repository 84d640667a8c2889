// The annotation file: its prolog, block prologs, the records of a game's block with their
// statistics, and games stored with the game file and read back with their annotations.
#include "app/db/members/filerza.h"

#include "app/chess/annoentry.h"
#include "app/chess/gameheader.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movelist.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/db/files/filestatus.h"
#include "app/db/members/filerzg.h"
#include "app/db/tests/testfiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>

namespace {
// InitGame runs first so that it cannot reset the position set after it. A position of 0 stands
// for a game without a block.
GameHeader Game(std::int32_t number, std::int32_t annotationPosition) {
    GameHeader header;
    header.record.InitGame();
    header.gameNumber = number;
    header.record.annotationPosition = annotationPosition;
    return header;
}
} // namespace

TEST(FileRza, BlockPrologLayout) {
    ScratchDir dir;
    // The file is named after the database's .rzh path with the extension replaced, so this handle
    // works on db.rza.
    FileRza file(dir.SPath("db.rzh"), "rza", true);
    ASSERT_EQ(file.GetState(), EC_OK);
    // The number 0x010203 has three different bytes, so a wrong byte order in the stored number
    // would show.
    ASSERT_EQ(file.WriteProlog(Game(0x010203, 0)), EC_OK);
    file.Close();
    const std::vector<std::uint8_t> bytes = ReadAll(dir.Path("db.rza"));
    ASSERT_EQ(bytes.size(), 26u + 14);
    // Game number 0x010203, type 1, length 14, prolog size 14, count 0, block length 0.
    const std::vector<std::uint8_t> expected = {0x01, 0x02, 0x03, 0x01, 0x00, 0x0E, 0x0E,
                                                0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), bytes.begin() + 26));
    EXPECT_EQ(file.GetEndOfData(), 26); // a provisional prolog does not move the end of data
}

TEST(FileRza, ReadPrologChecksTheGameNumber) {
    ScratchDir dir;
    // The end of data in this prolog is 0x2E = 46: the prolog's 26 bytes and the 20 bytes of the
    // block appended below.
    std::vector<std::uint8_t> bytes = {0x00, 0x1A, 0x00, 0x00, 0x00, 0x2E, 0x00, 0x00, 0x00,
                                       0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2E,
                                       0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    // Block of game 7 at 26: two records, 40 bytes claimed, only 20 lie before the end of data.
    for (std::uint8_t b : {0, 0, 7, 1, 0, 14, 14, 0, 0, 2, 0, 0, 0, 40, 0, 0, 0, 0, 0, 0})
        bytes.push_back(b);
    WriteAll(dir.Path("db.rza"), bytes);
    FileRza file(dir.SPath("db.rzh"), "rza", false);
    ASSERT_EQ(file.GetState(), EC_OK);
    // The block at 26 belongs to game 7. A header that points at another game's block is refused,
    // and no record count is left behind from it.
    EXPECT_EQ(file.ReadProlog(Game(8, 26)), EC_BAD_PROLOG);
    EXPECT_EQ(file.GetRecordsTotal(), 0);
    // A claimed length of 40 with 20 bytes present does not make the prolog unreadable; it is
    // accepted with its count of 2.
    EXPECT_EQ(file.ReadProlog(Game(7, 26)), EC_OK);
    EXPECT_EQ(file.GetRecordsTotal(), 2);
    // Position 400 lies beyond the end of data at 46, which gives a different code from a wrong
    // game number.
    EXPECT_EQ(file.ReadProlog(Game(7, 400)), EC_WRITE_FAILED);
    // The length is answered as stored, 40, and not cut to the 20 bytes that are there.
    EXPECT_EQ(file.GetBlockLength(26), 40);
    // The new number goes into the block itself, so the following ReadProlog accepts game 9 at the
    // same position.
    EXPECT_EQ(file.SetBlockGameNumber(26, 9), EC_OK);
    EXPECT_EQ(file.ReadProlog(Game(9, 26)), EC_OK);
    // One byte off the start there is no block prolog, and the call refuses to change a number
    // there.
    EXPECT_EQ(file.SetBlockGameNumber(27, 9), EC_BLOCK_IO);
}

TEST(FileRza, WideningMovesEveryBlock) {
    ScratchDir dir;
    // The older prolog of 10 bytes, with the end of data 0x03E8 = 1000 in bytes 2 to 5.
    std::vector<std::uint8_t> bytes = {0x00, 0x0A, 0x00, 0x00, 0x03, 0xE8, 0x00, 0x00, 0x00, 0x00};
    // Each data byte holds the low byte of its own offset, so after the move its value tells where
    // it came from: offset 26 must hold 10, and offset 1015 must hold 999 mod 256 = 231.
    for (int i = 10; i < 1000; ++i)
        bytes.push_back(static_cast<std::uint8_t>(i));
    WriteAll(dir.Path("db.rza"), bytes);
    FileRza file(dir.SPath("db.rzh"), "rza", false);
    ASSERT_EQ(file.GetPrologLength(), 10);
    // At 1000 bytes there is no need to widen, but WidenProlog does it when asked.
    EXPECT_FALSE(file.NeedsWidening());
    // The answer is the distance the data moved, 26 - 10 = 16, so 1000 becomes 1016. Positions
    // kept elsewhere have to move by the same amount.
    ASSERT_EQ(file.WidenProlog(), 16);
    EXPECT_EQ(file.GetEndOfData(), 1016);
    file.Close();
    const std::vector<std::uint8_t> after = ReadAll(dir.Path("db.rza"));
    ASSERT_GE(after.size(), 1016u);
    EXPECT_EQ(after[1], 26);
    EXPECT_EQ(after[26], 10);
    EXPECT_EQ(after[1015], static_cast<std::uint8_t>(999));
}

namespace {
// The stored records of a block's entries (move number 0), one after the other.
std::vector<std::uint8_t> StoredForm(const MoveAnnoBlock* block) {
    std::vector<std::uint8_t> bytes;
    // ToStored answers a 16-bit length, so 0x10000 bytes hold the longest record it can report.
    std::vector<std::uint8_t> record(0x10000);
    // A null block gives an empty result, like a block without entries. The round-trip comparison
    // relies on this, since a node may have either.
    for (std::uint16_t i = 0; block != nullptr && i < block->GetCount(); ++i) {
        const std::uint16_t n = block->EntryAt(i).ToStored(record, 0);
        bytes.insert(bytes.end(), record.begin(), record.begin() + n);
    }
    return bytes;
}

// An entry read from a raw stored record of the type with a 2-byte payload.
AnnoEntry RawEntry(std::uint8_t type) {
    // Three bytes of move number, the type, then the length in two bytes: 8 is the head of 6 and
    // the payload "ab".
    const std::vector<std::uint8_t> record = {0, 0, 0, type, 0, 8, 'a', 'b'};
    AnnoEntry entry;
    EXPECT_EQ(entry.FromStored(record), 0);
    return entry;
}

// Writes one block of the given move annotations as game 1 and answers its header.
GameHeader WriteOneBlock(FileRza& file, const MoveAnnoBlock& block, std::uint16_t medals = 0) {
    GameHeader header = Game(1, 0);
    // The medals go in before the block is written because FinishGame adds the block's bits to
    // those already in the header.
    header.record.medals = medals;
    // These three calls belong together in this order: a provisional prolog, the records, then
    // FinishGame, which completes the prolog and fills position and statistics into the header.
    // EXPECT is used since ASSERT needs a function that returns void.
    EXPECT_EQ(file.WriteProlog(header), EC_OK);
    EXPECT_EQ(file.WriteBlock(block, 0), EC_OK);
    EXPECT_EQ(file.FinishGame(header), EC_OK);
    return header;
}

// The next block the file reads holds its two records and names move -1, the end of the data.
void ExpectTwoRecordsThenTheEnd(FileRza& file) {
    MoveAnnoBlock block;
    // The move is both input and output: it goes in as the move wanted and comes back as the next
    // annotated one.
    std::int32_t move = 0;
    EXPECT_EQ(file.ReadBlock(block, move), EC_OK);
    EXPECT_EQ(block.GetCount(), 2);
    EXPECT_EQ(move, -1);
}

// Annotates every node of a line with one kind of annotation by its index.
void Annotate(MoveLine& line, int salt) {
    for (int i = 0; i < line.count; ++i) {
        MoveNode& node = line.nodes[i];
        MoveAnnoBlock* block = node.GetAnnotations();
        // The salt shifts the sequence of six kinds from game to game and from a line to its
        // variations. With salt 1, node 0 gets case 1, node 4 falls to the default without
        // annotation, and node 5 gets case 0.
        switch ((i + salt) % 6) {
        case 0:
            block->SetText(SString("after the move"), 0, 7);
            break;
        case 1:
            block->SetPreText(SString("before"), 0, 7);
            block->SetSymbols(0x0201);
            break;
        case 2:
            block->SetTime(3600 + i);
            break;
        case 3:
            block->SetArrows(SString("\x01\x02\x03"));
            block->SetMedals(0x0004);
            break;
        case 4:
            // Two texts on one move that differ in language; both have to survive storing.
            block->SetText(SString("deutsch"), 0, 1);
            block->SetText(SString("english"), 0, 0);
            break;
        default:
            break;
        }
        // Variations are annotated with the next salt, so a variation does not repeat the pattern
        // of the line it belongs to.
        if (node.variations != nullptr)
            for (int v = 0; v < node.variations->count; ++v)
                Annotate(node.variations->lines[v], salt + 1);
    }
}

// Plays pseudo-random legal moves into the line; every third move of the main line gets a
// short variation.
void FillLine(MoveLine& line, Position& position, std::mt19937& random, int length,
              bool variations) {
    for (int i = 0; i < length; ++i) {
        // The caller owns the new list, hence the unique_ptr. A position without legal moves ends
        // the line early, so a line can be shorter than the length asked for.
        std::unique_ptr<MoveList> list(position.NewMoveList(true, true));
        if (!list || list->GetCount() == 0)
            return;
        // The C++ standard fixes the output of mt19937 for a given seed, and a plain remainder
        // keeps the choice the same on every library, which the standard distributions do not
        // promise.
        const CompactMove& move = list->At(static_cast<int>(random() % list->GetCount()));
        MoveNode node;
        node.from = move.from;
        node.to = move.to;
        node.special = move.special;
        node.promotion = move.promotion;
        // CompleteMove works on the position before the move, so it must run ahead of DoMove.
        Position::CompleteMove(position, node);
        if (variations && i % 3 == 0) {
            // A variation replaces the move just chosen, so it branches from the position before
            // that move. The clone keeps its moves from disturbing the main line.
            std::unique_ptr<Position> branch(position.Clone());
            MoveLine variation;
            // Passing false stops the recursion at one level. The generator is shared, so the
            // branch's draws also influence the main-line moves that follow.
            FillLine(variation, *branch, random, 3, false);
            if (variation.count > 0)
                node.AddVariation(variation);
        }
        position.DoMove(node);
        line.Append(node);
    }
}

RZGame AnnotatedGame(int number, unsigned seed) {
    RZGame game;
    game.header.record.InitGame();
    game.header.gameNumber = number;
    std::mt19937 random(seed);
    // The moves are played on a clone, so the game's setup keeps the starting position.
    std::unique_ptr<Position> position(game.body.setup.position->Clone());
    // Up to 27 moves for game 1 and 48 for game 4. The line has to be filled before Annotate,
    // which works on the nodes already there.
    FillLine(game.body.mainLine, *position, random, 20 + number * 7, true);
    Annotate(game.body.mainLine, number);
    game.body.AddGameComment(SString("game comment"), false);
    return game;
}

void ExpectSameAnnotations(const MoveLine& a, const MoveLine& b) {
    // The counts are asserted before any index is used, since the loop reads both lines up to
    // a.count. A failed ASSERT leaves just this call, so an outer line carries on with its own
    // checks.
    ASSERT_EQ(a.count, b.count);
    for (int i = 0; i < a.count; ++i) {
        const MoveNode& x = a.nodes[i];
        const MoveNode& y = b.nodes[i];
        ASSERT_EQ(x.from, y.from) << i;
        ASSERT_EQ(x.to, y.to) << i;
        // The stored bytes are compared, which covers kind, order and content of the entries at
        // once.
        EXPECT_EQ(StoredForm(x.annotations), StoredForm(y.annotations)) << i;
        // No variation list and an empty one both count as 0.
        const int vx = x.variations ? x.variations->count : 0;
        ASSERT_EQ(vx, y.variations ? y.variations->count : 0) << i;
        for (int v = 0; v < vx; ++v)
            ExpectSameAnnotations(x.variations->lines[v], y.variations->lines[v]);
    }
}
} // namespace

TEST(FileRza, BlockOfOneTextRecordIsByteExact) {
    ScratchDir dir;
    FileRza file(dir.SPath("db.rzh"), "rza", true);
    MoveAnnoBlock block;
    // Language 7 appears in the stored record as code 0.
    block.SetText(SString("Nice"), 0, 7);
    GameHeader header = Game(0x000102, 0);
    ASSERT_EQ(file.WriteProlog(header), EC_OK);
    ASSERT_EQ(file.WriteBlock(block, 0x000A0B), EC_OK);
    ASSERT_EQ(file.FinishGame(header), EC_OK);
    // FinishGame enters the block's position into the header; it was 0 until then.
    EXPECT_EQ(header.GetAnnotationPosition(), 26);
    // The text record is 12 bytes: a head of 6, two bytes for group and language, and four
    // letters. With the 14 of the block prolog that makes the length 26, and the count of 2
    // includes the prolog itself.
    EXPECT_EQ(file.GetEndOfData(), 26 + 14 + 12);
    file.Close();
    const std::vector<std::uint8_t> bytes = ReadAll(dir.Path("db.rza"));
    const std::vector<std::uint8_t> expected = {
        // Block prolog: game 0x000102, type 1, length 14, prolog size 14, 2 records, 26 bytes.
        0x00, 0x01, 0x02, 0x01, 0x00, 0x0E, 0x0E, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x1A,
        // Text record of move 0x000A0B: type 2, length 12, group 0, language code 0, "Nice".
        0x00, 0x0A, 0x0B, 0x02, 0x00, 0x0C, 0x00, 0x00, 'N', 'i', 'c', 'e'};
    ASSERT_EQ(bytes.size(), 26u + expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), bytes.begin() + 26));
    // The prolog's end of data follows the block.
    EXPECT_EQ(bytes[5], 26 + 26);
}

// Each record type sets the content flag with its own number as the bit, from the first record on.
// The annotation kinds ask for more where texts and symbols are concerned: the same bit appears
// there only from some amount upwards, while one record of type 10 or 15 is enough.
TEST(FileRza, StatisticsGiveContentFlagsKindsAndMedals) {
    const struct {
        const char* name;
        std::function<void(MoveAnnoBlock&)> fill;
        std::uint32_t contentFlags;
        std::uint16_t annotationKinds;
    } cases[] = {
        {"150 text bytes",
         [](MoveAnnoBlock& b) { b.SetPreText(SString(std::string(150, 'x').c_str()), 0, 7); },
         1u << 2, 0},
        {"201 text bytes in two texts",
         [](MoveAnnoBlock& b) {
             // Neither text would do alone: 150 and 51 bytes add up to 201, which shows that the
             // amount is summed over the block's texts.
             b.SetPreText(SString(std::string(150, 'x').c_str()), 0, 7);
             b.SetText(SString(std::string(51, 'y').c_str()), 0, 7);
         },
         1u << 2, 1u << 2},
        {"nine symbols",
         [](MoveAnnoBlock& b) {
             // Nine symbol records stay below the limit and the tenth in the next case reaches it,
             // so the limit is exactly ten.
             for (int i = 0; i < 9; ++i)
                 b.Append(AnnoTypeSymbols, 1 + i);
         },
         1u << 3, 0},
        {"ten symbols",
         [](MoveAnnoBlock& b) {
             for (int i = 0; i < 10; ++i)
                 b.Append(AnnoTypeSymbols, 1 + i);
         },
         1u << 3, 1u << 3},
        {"one record of type 10", [](MoveAnnoBlock& b) { b.AddCopy(RawEntry(10)); }, 1u << 10,
         1u << 10},
        {"one record of type 15", [](MoveAnnoBlock& b) { b.AddCopy(RawEntry(15)); }, 1u << 15,
         1u << 15},
    };
    for (const auto& c : cases) {
        // Each case gets its own directory and file, so no count can carry over from the case
        // before.
        ScratchDir dir;
        FileRza file(dir.SPath("db.rzh"), "rza", true);
        MoveAnnoBlock block;
        c.fill(block);
        const GameHeader header = WriteOneBlock(file, block);
        EXPECT_EQ(header.record.contentFlags, c.contentFlags) << c.name;
        EXPECT_EQ(header.record.annotationKinds, c.annotationKinds) << c.name;
    }
}

TEST(FileRza, MedalBitsJoinTheHeaderMedals) {
    ScratchDir dir;
    FileRza file(dir.SPath("db.rzh"), "rza", true);
    MoveAnnoBlock block;
    block.SetMedals(0x0005);
    const GameHeader header = WriteOneBlock(file, block, 0x8000);
    // The bits are joined by OR: 0x8000 from the header and 0x0005 from the block give 0x8005.
    EXPECT_EQ(header.record.medals, 0x8005);
    EXPECT_EQ(header.record.contentFlags, 0u); // type 34 has no content bit
}

TEST(FileRza, GameWithoutRecordsLeavesFileAndHeader) {
    ScratchDir dir;
    FileRza file(dir.SPath("db.rzh"), "rza", true);
    GameHeader header = Game(3, 0);
    // A flag set beforehand shows whether FinishGame leaves the header alone when no record was
    // written.
    header.record.contentFlags = 0x40;
    MoveAnnoBlock empty;
    ASSERT_EQ(file.WriteProlog(header), EC_OK);
    ASSERT_EQ(file.WriteBlock(empty, 0), EC_OK);
    ASSERT_EQ(file.FinishGame(header), EC_OK);
    // The provisional prolog was written, but the end of data stays at 26, so the next game's
    // block can take the same place.
    EXPECT_EQ(file.GetEndOfData(), 26);
    EXPECT_EQ(header.GetAnnotationPosition(), 0);
    EXPECT_EQ(header.record.contentFlags, 0x40u);
    // Without a started block nothing is written or finished.
    FileRza fresh(dir.SPath("other.rzh"), "rza", true);
    // WriteBlock needs a WriteProlog before it, and so does FinishGame; the two answer with
    // different codes when it is absent.
    EXPECT_EQ(fresh.WriteBlock(empty, 0), EC_BAD_PROLOG);
    EXPECT_EQ(fresh.FinishGame(header), EC_NO_MEMORY);
}

TEST(FileRza, ReadBlockAnswersTheNextAnnotatedMove) {
    ScratchDir dir;
    FileRza file(dir.SPath("db.rzh"), "rza", true);
    GameHeader header = Game(4, 0);
    MoveAnnoBlock game, second, fifth;
    game.SetText(SString("game"), 0, 7);
    second.SetSymbols(1);
    second.SetTime(77);
    fifth.SetText(SString("fifth"), 0, 7);
    ASSERT_EQ(file.WriteProlog(header), EC_OK);
    // The game's own annotations go first, then the moves in ascending order, the order in which
    // the blocks are read back.
    ASSERT_EQ(file.WriteBlock(game, FileRza::kGameMoveNumber), EC_OK);
    ASSERT_EQ(file.WriteBlock(second, 2), EC_OK);
    ASSERT_EQ(file.WriteBlock(fifth, 5), EC_OK);
    ASSERT_EQ(file.FinishGame(header), EC_OK);

    ASSERT_EQ(file.ReadProlog(header), EC_OK);
    // Five records: the block prolog, the game text, the symbols and the time of move 2, and the
    // text of move 5.
    EXPECT_EQ(file.GetRecordsTotal(), 5);
    MoveAnnoBlock read;
    // Asking for move -1 reads the game's own annotations, and the answer then names move 2 as the
    // next one with records.
    std::int32_t move = -1;
    ASSERT_EQ(file.ReadBlock(read, move), EC_OK);
    EXPECT_EQ(read.GetText(7), SString("game"));
    EXPECT_EQ(move, 2);
    // Asking for a move before the next annotated one reads nothing and names that move.
    MoveAnnoBlock none;
    move = 1;
    ASSERT_EQ(file.ReadBlock(none, move), EC_OK);
    EXPECT_EQ(none.GetCount(), 0);
    EXPECT_EQ(move, 2);
    MoveAnnoBlock two;
    // The request for move 1 did not consume anything, so both records of move 2 are still there
    // to be read.
    ASSERT_EQ(file.ReadBlock(two, move), EC_OK);
    EXPECT_EQ(two.GetCount(), 2);
    EXPECT_EQ(two.GetTime(), 77);
    EXPECT_EQ(move, 5);
    MoveAnnoBlock five;
    // ReadNextBlock differs in what it answers: the move of the block it has just read, 5, instead
    // of the following one. After the last block it answers -1.
    ASSERT_EQ(file.ReadNextBlock(five, move), EC_OK);
    EXPECT_EQ(move, 5);
    EXPECT_EQ(five.GetText(7), SString("fifth"));
    ASSERT_EQ(file.ReadNextBlock(five, move), EC_OK);
    EXPECT_EQ(move, -1);
}

TEST(FileRza, DamagedRecordsStopTheBlock) {
    ScratchDir dir;
    std::int64_t recordAt = 0;
    GameHeader header = Game(1, 0);
    {
        FileRza file(dir.SPath("db.rzh"), "rza", true);
        MoveAnnoBlock block;
        block.SetText(SString("first"), 0, 7);
        block.SetSymbols(1);
        header = WriteOneBlock(file, block);
        // The first record starts right behind the block prolog, so its length field lies at
        // recordAt + 4, high byte first.
        recordAt = header.GetAnnotationPosition() + FileRza::kBlockPrologSize;
    }
    const std::vector<std::uint8_t> sound = ReadAll(dir.Path("db.rza"));
    const struct {
        const char* name;
        std::size_t offset;
        std::uint8_t value;
    } cases[] = {
        {"record length below the head", 5, 3},
        {"record length past the block", 4, 0x40},
        {"record length zero", 5, 0},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes = sound;
        // For the high byte the low one is kept; in the other cases the high byte is cleared so
        // that the value stands alone.
        if (c.offset == 4)
            bytes[static_cast<std::size_t>(recordAt) + 4] = c.value;
        else
            bytes[static_cast<std::size_t>(recordAt) + 4] = 0,
                                                       bytes[static_cast<std::size_t>(recordAt) +
                                                             5] = c.value;
        WriteAll(dir.Path("db.rza"), bytes);
        FileRza file(dir.SPath("db.rzh"), "rza", false);
        // The block prolog is intact, so the damage does not show until the records are read.
        ASSERT_EQ(file.ReadProlog(header), EC_OK) << c.name;
        MoveAnnoBlock block;
        std::int32_t move = 0;
        EXPECT_EQ(file.ReadBlock(block, move), EC_READ_FAILED) << c.name;
    }
    // A block whose length claims more than the file holds is read up to the end of data.
    std::vector<std::uint8_t> bytes = sound;
    // Byte 12 is the second lowest byte of the four-byte block length, so the claim rises to at
    // least 0x7F00 = 32512 bytes.
    bytes[static_cast<std::size_t>(header.GetAnnotationPosition()) + 12] = 0x7F;
    WriteAll(dir.Path("db.rza"), bytes);
    FileRza file(dir.SPath("db.rzh"), "rza", false);
    ASSERT_EQ(file.ReadProlog(header), EC_OK);
    ExpectTwoRecordsThenTheEnd(file);
}

// A block whose record count claims more records than its length holds is read up to its
// length: the records it holds, then the end of the block.
TEST(FileRza, ARecordCountAboveWhatTheBlockHoldsReadsTheRecordsItHolds) {
    ScratchDir dir;
    GameHeader header = Game(1, 0);
    {
        // The inner scope ends the writing handle before the file is read and changed from
        // outside.
        FileRza file(dir.SPath("db.rzh"), "rza", true);
        MoveAnnoBlock block;
        block.SetText(SString("first"), 0, 7);
        block.SetSymbols(1);
        header = WriteOneBlock(file, block);
    }
    std::vector<std::uint8_t> bytes = ReadAll(dir.Path("db.rza"));
    const std::size_t prolog = static_cast<std::size_t>(header.GetAnnotationPosition());
    ASSERT_EQ(bytes[prolog + 9], 3); // the record count's low byte: the prolog and two records
    // Three more records are claimed than the block holds. Its length is left correct, so that is
    // what has to stop the reader.
    bytes[prolog + 9] = 6;
    WriteAll(dir.Path("db.rza"), bytes);
    FileRza file(dir.SPath("db.rzh"), "rza", false);
    ASSERT_EQ(file.ReadProlog(header), EC_OK);
    // The total is the stored claim, not the number of records that can be read.
    EXPECT_EQ(file.GetRecordsTotal(), 6);
    ExpectTwoRecordsThenTheEnd(file);
}

// A file of the older prolog needs the wider one from the widening mark (0x7FFE0000) on, not
// one byte before. The file is sparse: only its prolog is written.
TEST(FileRza, AnOlderPrologNeedsWideningFromTheMarkOn) {
    ScratchDir dir;
    // The two values are neighbours: 0x7FFDFFFF + 1 is 0x7FFE0000, which lies 128 KiB below 2^31.
    for (const std::uint32_t end : {0x7FFDFFFFu, 0x7FFE0000u}) {
        const std::vector<std::uint8_t> prolog = {0x00,
                                                  0x0A,
                                                  static_cast<std::uint8_t>(end >> 24),
                                                  static_cast<std::uint8_t>(end >> 16),
                                                  static_cast<std::uint8_t>(end >> 8),
                                                  static_cast<std::uint8_t>(end),
                                                  0x00,
                                                  0x00,
                                                  0x00,
                                                  0x00};
        WriteAll(dir.Path("db.rza"), prolog);
        // Extending the file makes its real size agree with the end of data in the prolog, without
        // writing nearly 2 GiB.
        std::filesystem::resize_file(dir.Path("db.rza"), end);
        FileRza file(dir.SPath("db.rzh"), "rza", false);
        ASSERT_EQ(file.GetPrologLength(), 10) << end;
        ASSERT_EQ(file.GetEndOfData(), std::int64_t(end));
        EXPECT_EQ(file.NeedsWidening(), end >= 0x7FFE0000u) << end;
    }
}

TEST(FileRza, GamesWithAnnotationsRoundTripThroughTheGameFile) {
    ScratchDir dir;
    std::vector<RZGame> games;
    {
        // Both handles are given the same .rzh path and differ in the extension. The scope
        // destroys them before the files are opened again for reading.
        FileRzg rzg(dir.SPath("db.rzh"), "rzg", true);
        FileRza rza(dir.SPath("db.rzh"), "rza", true);
        for (int n = 1; n <= 4; ++n) {
            games.push_back(AnnotatedGame(n, 100 + n));
            // WriteGame stores the moves and annotations and updates the game's header. The copies
            // kept in games are needed later, because their headers hold the positions to read
            // from.
            ASSERT_EQ(rzg.WriteGame(games.back(), &rza), EC_OK) << n;
            EXPECT_GT(games.back().header.GetAnnotationPosition(), 0) << n;
        }
        // A game without annotations gets no block.
        RZGame plain;
        plain.header.record.InitGame();
        plain.header.gameNumber = 5;
        // Taken just before the write, so that any growth can only come from the plain game.
        const std::int64_t end = rza.GetEndOfData();
        ASSERT_EQ(rzg.WriteGame(plain, &rza), EC_OK);
        EXPECT_EQ(rza.GetEndOfData(), end);
        EXPECT_EQ(plain.header.GetAnnotationPosition(), 0);
        // Game 1 has salt 1 and a line long enough to go through all six cases, so each kind is
        // expected in its flags.
        const std::uint32_t flags = games[0].header.record.contentFlags;
        EXPECT_NE(flags & (1u << AnnoTypeText), 0u);
        EXPECT_NE(flags & (1u << AnnoTypeSymbols), 0u);
        EXPECT_NE(flags & (1u << AnnoTypeArrows), 0u);
        EXPECT_NE(flags & (1u << AnnoTypeTime), 0u);
        EXPECT_NE(flags & 2u, 0u); // variations
        EXPECT_EQ(games[0].header.record.medals & 4u, 4u);
    }
    FileRzg rzg(dir.SPath("db.rzh"), "rzg", false);
    FileRza rza(dir.SPath("db.rzh"), "rza", false);
    ASSERT_EQ(rza.GetState(), EC_OK);
    // Read back in another order than written.
    for (int i : {2, 0, 3, 1}) {
        RZGame read;
        // Only the header is handed over; moves and annotations have to come from the two files.
        read.header = games[static_cast<std::size_t>(i)].header;
        ASSERT_EQ(rzg.ReadGame(read, &rza), EC_OK) << i;
        const RZGame& written = games[static_cast<std::size_t>(i)];
        // The game comment belongs to no move and is kept apart from the nodes, so it needs its
        // own comparison.
        EXPECT_EQ(StoredForm(read.body.gameAnnotations), StoredForm(written.body.gameAnnotations))
            << i;
        ExpectSameAnnotations(written.body.mainLine, read.body.mainLine);
    }
    // Without the annotation file the moves come back bare.
    RZGame bare;
    bare.header = games[1].header;
    ASSERT_EQ(rzg.ReadGame(bare, nullptr), EC_OK);
    ASSERT_EQ(bare.body.mainLine.count, games[1].body.mainLine.count);
    // Game 2 starts with salt 2, so its first move was written with a time. A null here therefore
    // shows that the annotations were left out, not that there were none.
    EXPECT_EQ(bare.body.mainLine.nodes[0].annotations, nullptr);
}
