// The position search booster: records of every version cut from a signature, the header,
// gap filling, raw records and the query tests.
#include "app/db/search/filecgi.h"

#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/db/files/filestatus.h"
#include "app/db/tests/testfiles.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

// The record head of the standard start position (native file): complemented pawn locks
// FF FF FF, 7 and 7 pawns (0x77), no fewer or none marks, no pawns on the stored ranks.
const std::vector<std::uint8_t> kStartHead = {0xFF, 0xFF, 0xFF, 0x77, 0, 0, 0, 0,
                                              0,    0,    0,    0,    0, 0, 0, 0};

std::vector<std::uint8_t> With(std::vector<std::uint8_t> head,
                               const std::vector<std::uint8_t>& rest) {
    head.insert(head.end(), rest.begin(), rest.end());
    return head;
}

std::vector<std::uint8_t> Set(std::uint8_t rank1, std::uint8_t rank8) {
    return {rank1, 0, 0, 0, 0, 0, 0, rank8};
}

std::vector<std::uint8_t> Record(const PositionSignature& signature, int version, bool native) {
    std::vector<std::uint8_t> bytes(
        static_cast<std::size_t>(PositionSignature::kRecordSizes[version]));
    EXPECT_TRUE(signature.ToRecord(version, native, bytes));
    return bytes;
}

} // namespace

TEST(PositionSignature, StartPositionRecordsOfEveryVersion) {
    const PositionSignature start = PositionSignature::FromGame(RZGame(), true);
    // King bytes: white king on rank 1, black on rank 8, both on file e.
    const std::vector<std::uint8_t> kings = {0x01, 0x80, 0x10, 0x10};
    std::vector<std::uint8_t> v0 = With(kStartHead, kings);
    v0.resize(36, 0); // pieces stand on the back ranks, which version 0 does not store
    EXPECT_EQ(Record(start, 0, true), v0);

    std::vector<std::uint8_t> v1 = With(kStartHead, kings);
    for (const auto& set : {Set(0x89, 0), Set(0, 0x89), Set(0x66, 0), Set(0, 0x66)}) // Q|R, B|N
        v1 = With(v1, set);
    EXPECT_EQ(Record(start, 1, true), v1);

    std::vector<std::uint8_t> v2 = kStartHead;
    for (std::uint8_t files : {0x10, 0x08, 0x42, 0x24, 0x81}) { // K, Q, N, B, R
        v2 = With(v2, Set(files, 0));
        v2 = With(v2, Set(0, files));
    }
    EXPECT_EQ(Record(start, 2, true), v2);

    std::vector<std::uint8_t> v3 = kStartHead;
    for (std::uint8_t files : {0x10, 0x08, 0x42, 0x24, 0x81})
        v3 = With(v3, {0x01, 0x80, files, files});
    EXPECT_EQ(Record(start, 3, true), v3);

    std::vector<std::uint8_t> older = Record(start, 1, false);
    EXPECT_EQ(older[0] | older[1] | older[2], 0); // no player names: no letters
}

TEST(PositionSignature, BlankAndPawnLocks) {
    std::vector<std::uint8_t> blank(52, 0xFF);
    blank[0] = blank[1] = blank[2] = 0; // complemented locks 0xFFFFFF
    blank[3] = 0x88;
    EXPECT_EQ(Record(PositionSignature::Blank(), 1, true), blank);

    PositionSignature signature;
    signature.SetSquare(SigPawn, 4 * 8 + 3);            // white pawn e4
    signature.SetSquare(SigPawn + SigBlack, 4 * 8 + 4); // black pawn e5
    signature.UpdatePawnLocks();
    // Raw bit 4 of the second byte (rank 4 against 5), then packed: ((v & 0xFFFF0201) << 7 | v)
    // & 0xFEFFFE keeps 0x1000.
    EXPECT_EQ(signature.pawnLocks, 0x1000u);
}

TEST(FileCgi, NewFileAndGapFilling) {
    ScratchDir dir;
    {
        FileCgi file(dir.SPath("db.rzh"), "rzb", true, 1);
        ASSERT_EQ(file.GetErrorState(), 0);
        std::vector<std::uint8_t> header(52, 0);
        header[3] = 1;
        header[5] = 1;
        header[7] = 52;
        EXPECT_EQ(ReadAll(dir.Path("db.rzb")), header);
        ASSERT_EQ(file.AddGame(RZGame(), 3), EC_OK);
        EXPECT_EQ(file.GetRecordCount(), 4u);
    }
    const std::vector<std::uint8_t> bytes = ReadAll(dir.Path("db.rzb"));
    ASSERT_EQ(bytes.size(), 4u * 52);
    EXPECT_EQ(bytes[3], 4); // the dirty header was written back
    const std::vector<std::uint8_t> blank = Record(PositionSignature::Blank(), 1, true);
    EXPECT_TRUE(std::equal(blank.begin(), blank.end(), bytes.begin() + 52));
    EXPECT_TRUE(std::equal(blank.begin(), blank.end(), bytes.begin() + 104));
    EXPECT_EQ(bytes[156 + 3], 0x77);

    FileCgi reopened(dir.SPath("db.rzh"), "rzb", false, 1);
    ASSERT_EQ(reopened.GetErrorState(), 0);
    std::vector<std::uint8_t> raw(52);
    ASSERT_EQ(reopened.ReadRawRecord(1, raw.data()), EC_OK);
    EXPECT_EQ(raw, blank);
    ASSERT_EQ(reopened.WriteRawRecords(5, 1, raw.data()), EC_OK);
    EXPECT_EQ(reopened.GetRecordCount(), 6u);
    EXPECT_EQ(reopened.ReadRawRecord(9, raw.data()), EC_READ_FAILED);
}

TEST(FileCgi, UnusableHeaders) {
    ScratchDir dir;
    struct Case {
        std::vector<std::uint8_t> bytes;
        std::size_t fileSize;
        std::int32_t state;
    };
    const Case cases[] = {
        {{0, 0, 0, 1, 0, 2, 0, 52}, 52, EC_CANNOT_OPEN},    // version 2 with size 52
        {{0, 0, 0, 1, 0, 4, 0, 36}, 52, EC_CANNOT_OPEN},    // unknown version
        {{0, 0, 0, 9, 0, 1, 0, 52}, 52, EC_CANNOT_OPEN},    // count beyond the file
        {{0, 0, 0, 1, 0, 2, 3, 232}, 4000, EC_CANNOT_OPEN}, // version 2 with size 1000
        {{0, 0, 0}, 3, EC_READ_FAILED},                     // truncated
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = c.bytes;
        bytes.resize(c.fileSize, 0);
        WriteAll(dir.Path("db.rzb"), bytes);
        FileCgi file(dir.SPath("db.rzh"), "rzb", false, 1);
        EXPECT_EQ(file.GetErrorState(), c.state);
        EXPECT_EQ(file.GetRecordCount(), 1u);
        EXPECT_TRUE(file.TestGame(1));
        EXPECT_EQ(file.AddGame(RZGame(), 0), EC_BAD_PROLOG);
        // Raw records are refused whatever record size the header claims: a buffer holds one
        // record of a known version at most.
        const std::vector<std::uint8_t> untouched(2048, 0xEE);
        std::vector<std::uint8_t> raw = untouched;
        EXPECT_EQ(file.ReadRawRecord(1, raw.data()), EC_READ_FAILED);
        EXPECT_EQ(raw, untouched);
        EXPECT_EQ(file.WriteRawRecords(1, 1, raw.data()), EC_WRITE_FAILED);
    }
}

TEST(FileCgi, QueryTestsNarrowTheCandidates) {
    ScratchDir dir;
    for (int version : {1, 2}) {
        FileCgi file(dir.SPath("db" + std::to_string(version) + ".rzh"), "rzb", true, version);
        ASSERT_EQ(file.AddGame(RZGame(), 0), EC_OK);
        auto snapshot = file.NewQuerySnapshot();
        EXPECT_EQ(snapshot->formFlag, version == 2 ? 1 : 0);
        snapshot->switches.pattern = true;
        // Must: a white rook (union with the queen in version 1) on a1 is in the start position.
        snapshot->blocks1[0].whiteQueenRook = 1;
        snapshot->blocks2[0].squareSets[SigRook] = 1;
        file.RestoreQuery(*snapshot, 0x20000001);
        EXPECT_TRUE(file.TestGame(1)) << version;
        // A white rook on a8 never stood there.
        snapshot->blocks1[0].whiteQueenRook = std::uint64_t(1) << 56;
        snapshot->blocks2[0].squareSets[SigRook] = std::uint64_t(1) << 56;
        file.RestoreQuery(*snapshot, 0x20000001);
        EXPECT_FALSE(file.TestGame(1)) << version;
        EXPECT_TRUE(file.TestGame(2)); // no record: candidate
        QuerySnapshot saved;
        saved.formFlag = snapshot->formFlag;
        std::uint32_t material = 0;
        file.SaveQuery(saved, material);
        EXPECT_EQ(material, 0x20000001u);
        EXPECT_TRUE(saved.switches.pattern);
    }
}

TEST(FileCgi, MaterialQuery) {
    ScratchDir dir;
    FileCgi file(dir.SPath("db.rzh"), "rzb", true, 1);
    ASSERT_EQ(file.AddGame(RZGame(), 0), EC_OK);
    auto snapshot = file.NewQuerySnapshot();
    snapshot->switches.material = true;
    snapshot->blocks1[0].pawnCounts = 0x77;
    file.RestoreQuery(*snapshot, 0x20000001);
    EXPECT_TRUE(file.TestGame(1));
    // Asking for a position where white had no queen: the start position never had one.
    snapshot->blocks1[0].fewerMarks = 1;
    snapshot->blocks1[1] = snapshot->blocks1[0];
    file.RestoreQuery(*snapshot, 0x20000001);
    EXPECT_FALSE(file.TestGame(1));
}

namespace {

// The start position's record passes a must-block naming the white rook on a1 and fails one
// naming a white rook on a8 (in the version's own block form).
void SetRookBlock(QuerySnapshot& snapshot, int block, bool possible) {
    const std::uint64_t square = possible ? 1 : std::uint64_t(1) << 56;
    snapshot.blocks1[static_cast<std::size_t>(block)].whiteQueenRook = square;
    snapshot.blocks2[static_cast<std::size_t>(block)].squareSets[SigRook] = square;
}

} // namespace

// A game passes a pattern query in the form as given, or in the colour-reversed, mirrored or
// both-ways form while that switch is on; the any-of part needs a square shared in its form.
TEST(FileCgi, EachFormOfTheQueryCountsOnlyWithItsSwitch) {
    struct Case {
        int possibleBlock; // the one must-block the start position passes
        bool reversed, mirrored;
        bool passes;
    };
    const Case cases[] = {
        {0, false, false, true}, {1, false, false, false}, {1, true, false, true},
        {1, false, true, false}, {2, false, true, true},   {2, true, false, false},
        {3, true, true, true},   {3, true, false, false},  {3, false, true, false},
        {-1, true, true, false},
    };
    ScratchDir dir;
    for (int version : {1, 2}) {
        FileCgi file(dir.SPath("db" + std::to_string(version) + ".rzh"), "rzb", true, version);
        ASSERT_EQ(file.AddGame(RZGame(), 0), EC_OK);
        for (const Case& c : cases) {
            auto snapshot = file.NewQuerySnapshot();
            snapshot->switches.pattern = true;
            snapshot->switches.coloursReversed = c.reversed;
            snapshot->switches.mirrored = c.mirrored;
            for (int block = 0; block < 4; ++block)
                SetRookBlock(*snapshot, block, block == c.possibleBlock);
            file.RestoreQuery(*snapshot, 0x20000001);
            EXPECT_EQ(file.TestGame(1), c.passes)
                << "version " << version << " block " << c.possibleBlock << " reversed "
                << c.reversed << " mirrored " << c.mirrored;
        }
        // Any-of: the must part passes; the any-of block needs the rook where it stands.
        for (bool shared : {true, false}) {
            auto snapshot = file.NewQuerySnapshot();
            snapshot->switches.pattern = true;
            snapshot->switches.anyOf = true;
            SetRookBlock(*snapshot, 0, true);
            SetRookBlock(*snapshot, 4, shared);
            file.RestoreQuery(*snapshot, 0x20000001);
            EXPECT_EQ(file.TestGame(1), shared) << "version " << version;
        }
    }
}

namespace {

// A version-1 record whose head holds these pawn counts and marks, the rest empty.
std::vector<std::uint8_t> MaterialRecord(std::uint8_t pawnCounts, std::uint8_t fewer,
                                         std::uint8_t none) {
    std::vector<std::uint8_t> record(52, 0);
    record[3] = pawnCounts;
    record[4] = fewer;
    record[5] = none;
    return record;
}

// The material word of a query: either colour, difference mode, total-count mode, largest
// total count.
std::uint32_t MaterialWord(int either, int difference, int total, int largest) {
    return std::uint32_t(either) | (std::uint32_t(difference) << 8) | (std::uint32_t(total) << 16) |
           (std::uint32_t(largest) << 24);
}

} // namespace

// The total count of men a game went down to at least: two kings, the pawns of the last
// position, and per side a queen never missing (1), two of a kind never fewer (2) or one never
// missing (1); a side with the "no pieces" mark counts none. A game passes while that count is
// at most the largest asked for: both sides of each bound, each colour.
TEST(FileCgi, TotalCountOfMenCountsWhatTheGameNeverLost) {
    struct Case {
        const char* name;
        std::uint8_t pawnCounts, fewer, none;
        int least; // the count of men the game never went below
    };
    const Case cases[] = {
        {"EveryPiece", 0x00, 0x00, 0x00, 16},         {"WithPawns", 0x35, 0x00, 0x00, 24},
        {"WhiteLostARook", 0x00, 0x02, 0x00, 15},     {"BlackLostARook", 0x00, 0x20, 0x00, 15},
        {"WhiteLostBothRooks", 0x00, 0x02, 0x02, 14}, {"BlackLostBothRooks", 0x00, 0x20, 0x20, 14},
        {"WhiteLostItsQueen", 0x00, 0x01, 0x01, 15},  {"WhiteHadNoPieces", 0x08, 0x0F, 0x0F, 9},
        {"BlackHadNoPieces", 0x80, 0xF0, 0xF0, 9},
    };
    ScratchDir dir;
    FileCgi file(dir.SPath("db.rzh"), "rzb", true, 1);
    ASSERT_EQ(file.GetErrorState(), 0);
    std::vector<std::uint8_t> records;
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> record = MaterialRecord(c.pawnCounts, c.fewer, c.none);
        records.insert(records.end(), record.begin(), record.end());
    }
    ASSERT_EQ(file.WriteRawRecords(1, static_cast<std::uint32_t>(std::size(cases)), records.data()),
              EC_OK);
    auto snapshot = file.NewQuerySnapshot();
    snapshot->switches.material = true;
    for (std::uint32_t n = 1; n <= std::size(cases); ++n) {
        const Case& c = cases[n - 1];
        file.RestoreQuery(*snapshot, MaterialWord(1, 0, 1, c.least));
        EXPECT_TRUE(file.TestGame(n)) << c.name;
        file.RestoreQuery(*snapshot, MaterialWord(1, 0, 1, c.least - 1));
        EXPECT_FALSE(file.TestGame(n)) << c.name;
    }
}

// In difference mode a side passes with the marks asked for and at most the pawns asked for;
// Black's side counts only when either colour may be the one.
TEST(FileCgi, DifferenceModeTakesBlacksSideOnlyForEitherColour) {
    ScratchDir dir;
    FileCgi file(dir.SPath("db.rzh"), "rzb", true, 1);
    // Black lost its queen with two pawns left; White kept its queen and seven pawns.
    const std::vector<std::uint8_t> blackSide = MaterialRecord(0x27, 0x10, 0x10);
    // Black lost its queen too, but has four pawns.
    const std::vector<std::uint8_t> tooManyPawns = MaterialRecord(0x47, 0x10, 0x10);
    std::vector<std::uint8_t> records = blackSide;
    records.insert(records.end(), tooManyPawns.begin(), tooManyPawns.end());
    ASSERT_EQ(file.WriteRawRecords(1, 2, records.data()), EC_OK);
    auto snapshot = file.NewQuerySnapshot();
    snapshot->switches.material = true;
    snapshot->blocks1[0].pawnCounts = 0x03; // at most three pawns
    snapshot->blocks1[0].fewerMarks = 0x01; // without a queen
    file.RestoreQuery(*snapshot, MaterialWord(1, 1, 0, 32));
    EXPECT_TRUE(file.TestGame(1));
    EXPECT_FALSE(file.TestGame(2));
    file.RestoreQuery(*snapshot, MaterialWord(0, 1, 0, 32));
    EXPECT_FALSE(file.TestGame(1));
    EXPECT_FALSE(file.TestGame(2));
    // White's side as asked: passes either way.
    snapshot->blocks1[0].pawnCounts = 0x07;
    snapshot->blocks1[0].fewerMarks = 0x00;
    file.RestoreQuery(*snapshot, MaterialWord(0, 1, 0, 32));
    EXPECT_TRUE(file.TestGame(1));
}

namespace {

// 1.e4 d5 2.exd5 Qxd5 from the start position.
RZGame ScandinavianGame() {
    RZGame game;
    std::unique_ptr<Position> position(game.body.setup.position->Clone());
    const int squares[4][2] = {{4 * 8 + 1, 4 * 8 + 3},
                               {3 * 8 + 6, 3 * 8 + 4},
                               {4 * 8 + 3, 3 * 8 + 4},
                               {3 * 8 + 7, 3 * 8 + 4}};
    for (const auto& [from, to] : squares) {
        MoveNode node(Move(from, to, 0));
        Position::CompleteMove(*position, node);
        position->DoMove(node);
        game.body.mainLine.Append(node);
    }
    return game;
}

} // namespace

TEST(PositionSignature, GameWithCapturesIsByteExact) {
    const PositionSignature signature = PositionSignature::FromGame(ScandinavianGame(), true);
    // Locks none (FF FF FF), 7 and 7 pawns after the captures, no marks; white pawns e4 and d5,
    // the black pawn on d5; kings; Q|R with the black queen on d5; B|N on the back ranks.
    const std::vector<std::uint8_t> v1 = {0xFF, 0xFF, 0xFF, 0x77, 0,    0, //
                                          0,    0x10, 0x08, 0,    0, // white pawns, ranks 3 to 7
                                          0,    0,    0,    0x08, 0, // black pawns, ranks 2 to 6
                                          0x01, 0x80, 0x10, 0x10,    // king ranks and files
                                          0x89, 0,    0,    0,    0,    0, 0, 0,     // white Q|R
                                          0,    0,    0,    0,    0x08, 0, 0, 0x89,  // black Q|R
                                          0x66, 0,    0,    0,    0,    0, 0, 0,     // white B|N
                                          0,    0,    0,    0,    0,    0, 0, 0x66}; // black B|N
    EXPECT_EQ(Record(signature, 1, true), v1);
    std::vector<std::uint8_t> v0(v1.begin(), v1.begin() + 20);
    const std::vector<std::uint8_t> unions = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x08, 0, 0, 0, 0};
    v0.insert(v0.end(), unions.begin(), unions.end()); // black union, ranks 1-7: the queen on d5
    EXPECT_EQ(Record(signature, 0, true), v0);
}

TEST(PositionSignature, OlderFormatNameLetters) {
    RZGame game;
    game.header.whitePlayer = RZPlayer(SString("Yates"), SString(""));
    game.header.blackPlayer = RZPlayer(SString("Abel"), SString(""));
    const std::vector<std::uint8_t> record =
        Record(PositionSignature::FromGame(game, false), 1, false);
    // A, B, E, L, S, T and X for the Y: bits 0, 1, 4, 11, 18, 19, 23.
    EXPECT_EQ(record[0], 0x13);
    EXPECT_EQ(record[1], 0x08);
    EXPECT_EQ(record[2], 0x8C);
}
