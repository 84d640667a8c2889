// The pawn structure record: known answers for a small position, and the same record for the
// position seen from the other colour and in the mirror (files a to h reversed).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "app/tactics/pawnstructure.h"
#include "app/tactics/tests/tacticstesthelpers.h"

namespace {

using tacticstest::FromFen;

int PawnSquareOf(const char* text) {
    return (text[0] - 'a') * 8 + (text[1] - '1');
}

SquareMask PawnSquares(std::initializer_list<const char*> names) {
    SquareMask mask = 0;
    for (const char* name : names)
        mask |= SquareMask(1) << PawnSquareOf(name);
    return mask;
}

// The board part of a FEN text with the colours exchanged (ranks reversed, letters' case
// swapped) or the files reversed.
std::string ColoursExchanged(const std::string& board) {
    std::vector<std::string> ranks;
    std::string rank;
    for (char c : board) {
        if (c == '/') {
            ranks.push_back(rank);
            rank.clear();
        } else {
            rank += std::isupper(static_cast<unsigned char>(c))
                        ? static_cast<char>(std::tolower(static_cast<unsigned char>(c)))
                        : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    ranks.push_back(rank);
    std::reverse(ranks.begin(), ranks.end());
    std::string out;
    for (const std::string& r : ranks)
        out += (out.empty() ? "" : "/") + r;
    return out;
}

std::string FilesReversed(const std::string& board) {
    std::string out, rank;
    for (char c : board + "/") {
        if (c == '/') {
            std::reverse(rank.begin(), rank.end());
            out += (out.empty() ? "" : "/") + rank;
            rank.clear();
        } else {
            rank += c;
        }
    }
    return out;
}

// Square sets seen from the other colour (ranks reversed) or in the mirror (files reversed).
SquareMask RanksReversed(SquareMask mask) {
    SquareMask out = 0;
    for (int s = 0; s < 64; ++s)
        if ((mask >> s) & 1)
            out |= SquareMask(1) << ((s & ~7) | (7 - (s & 7)));
    return out;
}

SquareMask FilesMirrored(SquareMask mask) {
    SquareMask out = 0;
    for (int s = 0; s < 64; ++s)
        if ((mask >> s) & 1)
            out |= SquareMask(1) << (((7 - (s >> 3)) << 3) | (s & 7));
    return out;
}

PawnStructure StructureOf(const std::string& board) {
    PawnStructure structure;
    structure.FromPosition(*FromFen(board + " w - - 0 1"));
    return structure;
}

std::vector<SquareMask> Masks(const PawnStructure& p) {
    return {p.passed,       p.blocked,  p.contact,          p.outnumbered, p.undefended,
            p.undefendable, p.backward, p.doubled,          p.isolated,    p.linked,
            p.sideBySide,   p.unmoved,  p.advancedDefended, p.freePair};
}

// Positions of many pawn shapes: chains, doubled and isolated pawns, a backward pawn, pawns
// in contact, passed pawns and free pairs.
const char* kBoards[] = {
    "4k3/pp3ppp/2p5/3pP3/3P4/2P5/PP3PPP/4K3", "4k3/p1p2p1p/1p4p1/3P4/2P1P3/8/PP4PP/4K3",
    "4k3/8/1p1p4/pP1P2p1/P5P1/5P2/8/4K3",     "4k3/2p5/8/P2PP3/8/4p3/5PP1/4K3",
    "4k3/p6p/8/1PP2pp1/8/8/P6P/4K3",
};

TEST(PawnStructureTest, TheOtherColourAndTheMirrorGiveTheSameRecordTurned) {
    for (const char* board : kBoards) {
        const PawnStructure given = StructureOf(board);
        const PawnStructure exchanged = StructureOf(ColoursExchanged(board));
        const PawnStructure mirrored = StructureOf(FilesReversed(board));
        const std::vector<SquareMask> masks = Masks(given);
        const std::vector<SquareMask> exchangedMasks = Masks(exchanged);
        const std::vector<SquareMask> mirroredMasks = Masks(mirrored);
        for (std::size_t i = 0; i < masks.size(); ++i) {
            EXPECT_EQ(RanksReversed(masks[i]), exchangedMasks[i]) << board << " mask " << i;
            EXPECT_EQ(FilesMirrored(masks[i]), mirroredMasks[i]) << board << " mask " << i;
        }
        for (int colour = 0; colour < 2; ++colour) {
            EXPECT_EQ(RanksReversed(given.pawns[colour]), exchanged.pawns[colour ^ 1]) << board;
            EXPECT_EQ(given.advancement[colour], exchanged.advancement[colour ^ 1]) << board;
            EXPECT_EQ(given.islands[colour], exchanged.islands[colour ^ 1]) << board;
            EXPECT_EQ(given.advancement[colour], mirrored.advancement[colour]) << board;
            EXPECT_EQ(given.islands[colour], mirrored.islands[colour]) << board;
            // Light and dark squares change places in either turn.
            for (int shade = 0; shade < 2; ++shade) {
                EXPECT_EQ(given.colourCounts[colour * 2 + shade],
                          exchanged.colourCounts[(colour ^ 1) * 2 + (shade ^ 1)])
                    << board;
                EXPECT_EQ(given.colourCounts[colour * 2 + shade],
                          mirrored.colourCounts[colour * 2 + (shade ^ 1)])
                    << board;
            }
        }
    }
}

// White: a2 (unmoved), c3, d4 and d5 (d4 and d5 doubled), h5; Black: a7, e6 and h6.
TEST(PawnStructureTest, KnownAnswersOfASmallPosition) {
    const PawnStructure p = StructureOf("4k3/p7/4p2p/3P3P/3P4/2P5/P7/4K3");
    EXPECT_EQ(p.pawns[0], PawnSquares({"a2", "c3", "d4", "d5", "h5"}));
    EXPECT_EQ(p.pawns[1], PawnSquares({"a7", "e6", "h6"}));
    EXPECT_EQ(p.unmoved, PawnSquares({"a2", "a7"}));
    EXPECT_EQ(p.doubled, PawnSquares({"d4", "d5"}));
    EXPECT_EQ(p.isolated, PawnSquares({"a2", "h5", "a7", "e6", "h6"}));
    // Only c3 has no pawn ahead on its own or a neighbouring file (e6 stops d5).
    EXPECT_EQ(p.passed, PawnSquares({"c3"}));
    EXPECT_EQ(p.blocked, PawnSquares({"d4", "h5", "h6"}));
    EXPECT_EQ(p.contact, PawnSquares({"d5", "e6"}));
    EXPECT_EQ(p.islands[0], 3);
    EXPECT_EQ(p.islands[1], 3);
    // Ranks above each side's second rank: White 0 + 1 + 2 + 3 + 3, Black 0 + 1 + 1.
    EXPECT_EQ(p.advancement[0], 9);
    EXPECT_EQ(p.advancement[1], 2);
}

// Pawn control of a square: White pawns attacking it minus Black pawns attacking it, from -2
// to +2, on the edge files too.
TEST(PawnStructureTest, PawnControlCountsThePawnsOfBothSides) {
    for (const auto& [board, square, control] : {std::tuple{"4k3/8/8/8/2P1P3/8/8/4K3", "d5", 2},
                                                 std::tuple{"4k3/8/2p1p3/8/8/8/8/4K3", "d5", -2},
                                                 std::tuple{"4k3/8/2p5/8/4P3/8/8/4K3", "d5", 0},
                                                 std::tuple{"4k3/8/8/8/1P6/8/8/4K3", "a5", 1},
                                                 std::tuple{"4k3/8/6p1/8/8/8/8/4K3", "h5", -1},
                                                 std::tuple{"4k3/8/8/8/3P4/8/8/4K3", "d5", 0}}) {
        const auto on = FromFen(std::string(board) + " w - - 0 1");
        EXPECT_EQ(PawnStructure::PawnControl(*on, PawnSquareOf(square)), control)
            << board << " " << square;
    }
}

// Contact: an enemy pawn diagonally ahead. A protected free pawn: defended by an own pawn and
// with no enemy pawn ahead on its own or a neighbouring file. White and Black each.
TEST(PawnStructureTest, ContactAndProtectedFreePawns) {
    const PawnStructure p = StructureOf("4k3/8/8/1p1p4/2P5/1P6/6p1/4K3");
    EXPECT_TRUE(p.IsInContact(PawnSquareOf("c4"), 0));
    EXPECT_TRUE(p.IsInContact(PawnSquareOf("b5"), 8));
    EXPECT_TRUE(p.IsInContact(PawnSquareOf("d5"), 8));
    EXPECT_FALSE(p.IsInContact(PawnSquareOf("b3"), 0));
    // c4 is defended by b3 but meets b5 and d5 ahead; g2 (Black) has nobody ahead but no
    // defender.
    EXPECT_FALSE(p.IsProtectedFree(PawnSquareOf("c4"), 0));
    EXPECT_FALSE(p.IsProtectedFree(PawnSquareOf("g2"), 8));
    const PawnStructure free = StructureOf("4k3/8/8/8/6P1/5P2/1p6/p3K3");
    EXPECT_TRUE(free.IsProtectedFree(PawnSquareOf("g4"), 0));
    EXPECT_FALSE(free.IsProtectedFree(PawnSquareOf("f3"), 0)); // not defended
    EXPECT_FALSE(free.IsProtectedFree(PawnSquareOf("b2"), 8)); // a1 is behind it, no defender
    const PawnStructure black = StructureOf("4k3/5p2/6p1/8/8/8/8/4K3");
    EXPECT_TRUE(black.IsProtectedFree(PawnSquareOf("g6"), 8));
    EXPECT_FALSE(black.IsProtectedFree(PawnSquareOf("f7"), 8));
    const PawnStructure blocked = StructureOf("4k3/7p/8/8/6P1/5P2/8/4K3");
    EXPECT_FALSE(blocked.IsProtectedFree(PawnSquareOf("g4"), 0)); // h7 is ahead beside it
}

// Linked pawns: a neighbour beside, one rank behind or ahead; or two ranks behind or ahead
// over a square no enemy pawn wins, from the second rank on. An advanced pawn (sixth rank on)
// defended from either side counts as such.
TEST(PawnStructureTest, LinkedAndAdvancedDefendedPawns) {
    for (const auto& [board, linked] :
         {std::tuple{"4k3/8/8/8/8/4P3/3P4/4K3", PawnSquares({"d2", "e3"})},
          std::tuple{"4k3/8/8/8/2P5/8/3P4/4K3", PawnSquares({"c4", "d2"})},
          std::tuple{"4k3/5P2/8/4P3/8/8/8/4K3", PawnSquares({"e5", "f7"})},
          std::tuple{"4k3/8/8/2P5/8/8/3P4/4K3", PawnSquares({"c5", "d2"})},
          std::tuple{"4k3/8/8/2P5/8/8/6P1/4K3", SquareMask(0)}}) {
        EXPECT_EQ(StructureOf(board).linked, linked) << board;
    }
    EXPECT_EQ(StructureOf("4k3/8/5P2/6P1/8/8/8/4K3").advancedDefended, PawnSquares({"f6"}));
    EXPECT_EQ(StructureOf("4k3/8/5P2/4P3/8/8/8/4K3").advancedDefended, PawnSquares({"f6"}));
    EXPECT_EQ(StructureOf("4k3/8/8/5P2/4P3/8/8/4K3").advancedDefended, SquareMask(0));
}

} // namespace
