// The position search booster: records of every version cut from a signature, the header,
// gap filling, raw records and the query tests.
#include "app/db/search/filecgi.h"

#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/db/files/filestatus.h"
#include "app/db/tests/testfiles.h"

#include <gtest/gtest.h>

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
