// The booster query built from a search mask (switches, material marks, square sets and their
// colour-reversed and mirrored forms) and the candidate scan over whole files and lists.
#include "app/db/search/filecgi.h"

#include "app/chess/rzgame.h"
#include "app/db/files/filestatus.h"
#include "app/db/files/sortedlongarr.h"
#include "app/db/search/gamesearchmask.h"
#include "app/db/tests/testfiles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Bit of a square in a search-mask bitboard (byte per file).
std::uint64_t MaskSquare(int file, int rank) {
    return std::uint64_t(1) << (file * 8 + rank);
}
// Bit of a square in a signature set (byte per rank).
std::uint64_t SigSquare(int file, int rank) {
    return std::uint64_t(1) << (rank * 8 + file);
}

struct Built {
    QuerySnapshot snapshot;
    std::uint32_t material = 0;
};

// Builds the mask's query on a new file of the version and reads it back.
Built Build(const GameSearchMask& mask, int version, bool native = true) {
    ScratchDir dir;
    FileCgi file(dir.SPath("q.rzh"), native ? "rzb" : "cgi", true, version);
    EXPECT_EQ(file.PrepareSearch(mask), EC_OK);
    Built built;
    built.snapshot.formFlag = version == 2 ? 1 : 0;
    file.SaveQuery(built.snapshot, built.material);
    return built;
}

std::vector<std::int32_t> Entries(const SortedLONGArr& games) {
    std::vector<std::int32_t> out;
    for (std::int32_t i = 0; i < games.GetCount(); ++i)
        out.push_back(*games.At(i));
    return out;
}

GameSearchMask KingOnG1Pattern() {
    GameSearchMask mask;
    mask.positionOn = 1;
    mask.position.groups[0][PositionPattern::WhiteLookFor][SigKing] = MaskSquare(6, 0);
    return mask;
}

} // namespace

TEST(FileCgiQuery, PatternSquaresInEveryForm) {
    GameSearchMask mask = KingOnG1Pattern();
    mask.position.coloursSwapped = 1;
    mask.position.filesMirrored = 1;
    const Built built = Build(mask, 2);
    const auto& blocks = built.snapshot.blocks2;
    EXPECT_TRUE(built.snapshot.switches.pattern);
    EXPECT_TRUE(built.snapshot.switches.coloursReversed);
    EXPECT_TRUE(built.snapshot.switches.mirrored);
    EXPECT_FALSE(built.snapshot.switches.anyOf);
    EXPECT_EQ(blocks[0].squareSets[SigKing], SigSquare(6, 0));            // g1
    EXPECT_EQ(blocks[1].squareSets[SigKing + SigBlack], SigSquare(6, 7)); // g8, colours reversed
    EXPECT_EQ(blocks[1].squareSets[SigKing], 0u);
    EXPECT_EQ(blocks[2].squareSets[SigKing], SigSquare(1, 0));            // b1, mirrored
    EXPECT_EQ(blocks[3].squareSets[SigKing + SigBlack], SigSquare(1, 7)); // b8, both
    EXPECT_EQ(blocks[0].pawnCounts, 0x77);                                // material part off

    const Built v1 = Build(mask, 1);
    const std::array<std::uint8_t, 4> kings = {0x01, 0x00, 0x40, 0x00}; // rank 1, file g
    EXPECT_EQ(v1.snapshot.blocks1[0].kingBytes, kings);
    const std::array<std::uint8_t, 4> mirroredKings = {0x01, 0x00, 0x02, 0x00};
    EXPECT_EQ(v1.snapshot.blocks1[2].kingBytes, mirroredKings);
}

TEST(FileCgiQuery, AnyOfSwitchAndPawnLocks) {
    GameSearchMask mask;
    mask.positionOn = 1;
    auto& group = mask.position.groups[0];
    group[PositionPattern::BlackOr][SigKnight] = MaskSquare(2, 5);
    EXPECT_FALSE(Build(mask, 2).snapshot.switches.anyOf); // black any-of sets alone: off
    group[PositionPattern::WhiteOr][SigKnight] = MaskSquare(5, 2);
    const Built withWhite = Build(mask, 2);
    EXPECT_TRUE(withWhite.snapshot.switches.anyOf);
    EXPECT_EQ(withWhite.snapshot.blocks2[4].squareSets[SigKnight], SigSquare(5, 2));
    EXPECT_EQ(withWhite.snapshot.blocks2[4].squareSets[SigKnight + SigBlack], SigSquare(2, 5));

    // White pawn e4 head to head with black pawn e5: native files compute the pawn locks.
    GameSearchMask locks;
    locks.positionOn = 1;
    locks.position.groups[0][PositionPattern::WhiteLookFor][SigPawn] = MaskSquare(4, 3);
    locks.position.groups[0][PositionPattern::BlackLookFor][SigPawn] = MaskSquare(4, 4);
    const Built native = Build(locks, 2);
    EXPECT_EQ(native.snapshot.blocks2[0].pawnLocks, 0x1000u);
    EXPECT_EQ(native.snapshot.blocks2[1].pawnLocks, 0x1000u); // middle byte stays
    EXPECT_EQ(native.snapshot.blocks2[2].pawnLocks, 0x0800u); // file e becomes file d
    EXPECT_EQ(Build(locks, 2, false).snapshot.blocks2[0].pawnLocks, 0u);
}

TEST(FileCgiQuery, MaterialMarksAndSettings) {
    GameSearchMask mask;
    mask.materialOn = 1;
    MaterialCriterion& m = mask.material;
    m.queensMaxA = 0, m.rooksMaxA = 2, m.bishopsMaxA = 1, m.knightsMaxA = 1, m.pawnsMaxA = 5,
    m.minorsMaxA = 2;
    m.queensMaxB = 1, m.rooksMaxB = 0, m.bishopsMaxB = 0, m.knightsMaxB = 0, m.pawnsMaxB = 9,
    m.minorsMaxB = 0;
    m.piecesMaxA = 0x10C;
    m.differenceMode = 1;
    const Built built = Build(mask, 1);
    const CgiQueryBlock1& q = built.snapshot.blocks1[0];
    EXPECT_EQ(q.pawnCounts, 0x75);
    EXPECT_EQ(q.fewerMarks, 0xED);
    EXPECT_EQ(q.noneMarks, 0xE1);
    EXPECT_EQ(built.snapshot.blocks1[1].pawnCounts, 0x57); // nibbles exchanged
    EXPECT_EQ(built.snapshot.blocks1[1].fewerMarks, 0xDE);
    EXPECT_EQ(built.material, 0x0C000101u); // either colour 1, difference 1, sum 0, low byte 12

    GameSearchMask bare;
    bare.materialOn = 1;
    bare.material.queensMaxA = bare.material.rooksMaxA = 0;
    bare.material.bishopsMaxA = bare.material.knightsMaxA = 3;
    bare.material.minorsMaxA = 0; // no minor pieces, queens or rooks: "no pieces" mark
    EXPECT_EQ(Build(bare, 1).snapshot.blocks1[0].pawnCounts & 0x08, 0x08);
}

// What the material limits demand of a game, per side: "fewer than two" of a minor kind when
// that kind or the minor pieces together are limited below two, "none" when limited to 0. At
// two nothing is demanded. White in the low half, Black in the high half of each mark byte.
TEST(FileCgiQuery, MaterialLimitsDemandFewerThanTwoOnlyBelowTwo) {
    struct Limits {
        const char* name;
        std::int16_t bishops, knights, minors;
        std::uint8_t fewer, none; // the side's four mark bits
    };
    for (const Limits& l : {
             Limits{"TwoOfEach", 2, 2, 4, 0x0, 0x0},
             Limits{"OneBishop", 1, 2, 4, 0x4, 0x0},
             Limits{"OneKnight", 2, 1, 4, 0x8, 0x0},
             Limits{"NoBishop", 0, 2, 4, 0x4, 0x4},
             Limits{"TwoMinors", 2, 2, 2, 0x0, 0x0},
             Limits{"OneMinor", 2, 2, 1, 0xC, 0x0},
             Limits{"NoMinor", 2, 2, 0, 0xC, 0xC},
         }) {
        for (int colour = 0; colour < 2; ++colour) {
            GameSearchMask mask;
            mask.materialOn = 1;
            MaterialCriterion& m = mask.material;
            m.queensMaxA = m.queensMaxB = 1;
            m.rooksMaxA = m.rooksMaxB = 2;
            m.bishopsMaxA = m.bishopsMaxB = 2;
            m.knightsMaxA = m.knightsMaxB = 2;
            m.minorsMaxA = m.minorsMaxB = 4;
            m.pawnsMaxA = m.pawnsMaxB = 8;
            (colour == 0 ? m.bishopsMaxA : m.bishopsMaxB) = l.bishops;
            (colour == 0 ? m.knightsMaxA : m.knightsMaxB) = l.knights;
            (colour == 0 ? m.minorsMaxA : m.minorsMaxB) = l.minors;
            const CgiQueryBlock1 q = Build(mask, 1).snapshot.blocks1[0];
            const int shift = 4 * colour;
            EXPECT_EQ(q.fewerMarks, l.fewer << shift) << l.name << " colour " << colour;
            EXPECT_EQ(q.noneMarks, l.none << shift) << l.name << " colour " << colour;
            EXPECT_EQ(q.pawnCounts, 0x77) << l.name << " colour " << colour;
        }
    }
}

TEST(FileCgiQuery, ManoeuvreSteps) {
    GameSearchMask mask;
    mask.manoeuvreOn = 1;
    ManoeuvreCriterion& c = mask.manoeuvre;
    c.stepCount = 5;
    c.colourSwap = 1;
    // White knight g1-f3 taking a black pawn.
    c.steps[0].piece = SigKnight, c.steps[0].fromFile = 6, c.steps[0].fromRank = 0;
    c.steps[0].toFile = 5, c.steps[0].toRank = 2, c.steps[0].captureTest = 1,
    c.steps[0].capturedPiece = SigPawn + 1;
    // A negated step proves nothing.
    c.steps[1].piece = SigBishop, c.steps[1].toFile = 1, c.steps[1].toRank = 4,
    c.steps[1].negated = 1;
    // Black promotes to a knight.
    c.steps[2].side = 1, c.steps[2].piece = SigPawn, c.steps[2].promotionTest = 1;
    c.steps[2].promotionPiece = SigKnight + 1;
    // White pawn e5xd6 may be en passant: the black pawn need not have stood on d6.
    c.steps[3].piece = SigPawn, c.steps[3].toFile = 3, c.steps[3].toRank = 5;
    c.steps[3].captureTest = 1, c.steps[3].capturedPiece = SigPawn + 1;
    // Either side: proves nothing.
    c.steps[4].side = 2, c.steps[4].piece = SigRook, c.steps[4].toFile = 0, c.steps[4].toRank = 0;
    const Built built = Build(mask, 2);
    const auto& must = built.snapshot.blocks2[0];
    EXPECT_TRUE(built.snapshot.switches.manoeuvre);
    EXPECT_TRUE(built.snapshot.switches.coloursReversed);
    EXPECT_TRUE(built.snapshot.switches.anyOf);
    EXPECT_EQ(must.squareSets[SigKnight], SigSquare(6, 0) | SigSquare(5, 2));
    EXPECT_EQ(must.squareSets[SigPawn + SigBlack], SigSquare(5, 2));
    EXPECT_EQ(must.squareSets[SigBishop], 0u);
    EXPECT_EQ(must.squareSets[SigRook], 0u);
    EXPECT_EQ(must.squareSets[SigPawn], SigSquare(3, 5));
    EXPECT_EQ(built.snapshot.blocks2[4].squareSets[SigKnight + SigBlack], 0xFFu); // rank 1
}

TEST(FileCgiQuery, PawnRanksThatRecordsNeverStoreAreNotDemanded) {
    ScratchDir dir;
    FileCgi file(dir.SPath("db.rzh"), "rzb", true, 2);
    ASSERT_EQ(file.AddGame(RZGame(), 0), EC_OK);
    // Any-of: a white pawn on d2 or e2, which every start position has.
    GameSearchMask anyOf;
    anyOf.positionOn = 1;
    anyOf.position.groups[0][PositionPattern::WhiteOr][SigPawn] =
        MaskSquare(3, 1) | MaskSquare(4, 1);
    file.PrepareSearch(anyOf);
    EXPECT_TRUE(file.TestGame(1));
    // A white pawn move to e8 without a promotion test: the pawn never stands on e8.
    GameSearchMask toLastRank;
    toLastRank.manoeuvreOn = 1;
    toLastRank.manoeuvre.stepCount = 1;
    toLastRank.manoeuvre.steps[0].piece = SigPawn;
    toLastRank.manoeuvre.steps[0].toFile = 4;
    toLastRank.manoeuvre.steps[0].toRank = 7;
    file.PrepareSearch(toLastRank);
    EXPECT_TRUE(file.TestGame(1));
    // The pattern still rejects what the game never had.
    file.PrepareSearch(KingOnG1Pattern());
    EXPECT_FALSE(file.TestGame(1));
}

TEST(FileCgiQuery, CandidatesFromTheWholeFileAndFromAList) {
    ScratchDir dir;
    FileCgi file(dir.SPath("db.rzh"), "rzb", true, 1);
    std::vector<std::uint8_t> kingOnG1(52), start(52);
    PositionSignature withKing = PositionSignature::FromGame(RZGame(), true);
    withKing.SetSquare(SigKing, 6 * 8 + 0);
    ASSERT_TRUE(withKing.ToRecord(1, true, kingOnG1));
    ASSERT_TRUE(PositionSignature::FromGame(RZGame(), true).ToRecord(1, true, start));
    for (std::uint32_t game = 1; game <= 6; ++game)
        ASSERT_EQ(file.WriteRawRecords(game, 1, game % 2 == 0 ? kingOnG1.data() : start.data()),
                  EC_OK);

    bool cancelled = true;
    auto all = file.FindCandidates(KingOnG1Pattern(), nullptr, cancelled);
    ASSERT_NE(all, nullptr);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(Entries(*all), (std::vector<std::int32_t>{2, 4, 6}));

    SortedLONGArr listed;
    for (std::int32_t game : {6, 3, 2, 7, 0, -4, 4})
        listed.Append(game);
    auto some = file.FindCandidates(KingOnG1Pattern(), &listed, cancelled);
    ASSERT_NE(some, nullptr);
    EXPECT_EQ(Entries(*some), (std::vector<std::int32_t>{6, 2, 4})); // list order, count 7 excluded
}

TEST(FileCgiQuery, TwoThirdsRuleGivesUpOnWeakQueries) {
    ScratchDir dir;
    constexpr std::uint32_t kGames = 60000;
    const std::vector<std::uint8_t> blank = [] {
        std::vector<std::uint8_t> bytes(52);
        PositionSignature::Blank().ToRecord(1, true, bytes);
        return bytes;
    }();
    std::vector<std::uint8_t> start(52);
    PositionSignature::FromGame(RZGame(), true).ToRecord(1, true, start);
    std::vector<std::uint8_t> records;
    records.reserve(std::size_t(kGames) * 52);
    for (std::uint32_t game = 1; game <= kGames; ++game) {
        const auto& record = game <= 45000 ? blank : start; // blank records pass every query
        records.insert(records.end(), record.begin(), record.end());
    }
    {
        FileCgi file(dir.SPath("big.rzh"), "rzb", true, 1);
        ASSERT_EQ(file.WriteRawRecords(1, kGames, records.data()), EC_OK);
    }
    FileCgi file(dir.SPath("big.rzh"), "rzb", false, 1);
    ASSERT_EQ(file.GetRecordCount(), kGames + 1);
    bool cancelled = true;
    EXPECT_EQ(file.FindCandidates(KingOnG1Pattern(), nullptr, cancelled), nullptr);
    EXPECT_FALSE(cancelled);
    // A query that passes few games keeps its list.
    std::fill(records.begin(), records.end(), 0);
    for (std::uint32_t game = 1; game <= kGames; ++game)
        std::copy(start.begin(), start.end(), records.begin() + (game - 1) * 52);
    ASSERT_EQ(file.WriteRawRecords(1, kGames, records.data()), EC_OK);
    auto none = file.FindCandidates(KingOnG1Pattern(), nullptr, cancelled);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->IsEmpty());
}
