#include "app/db/search/materialcriterion.h"

#include <algorithm>

#include "app/chess/board.h"
#include "app/chess/gamereplaybuffer.h"
#include "app/db/search/pawnstructure.h"
#include "app/db/search/searchmatch.h"

namespace {

// Offsets in a side's piece block of the replay buffer: the count of kind k at 56 + k.
constexpr int kCountOffset = 56;
// Offset of the pawn count in a side's pawn block.
constexpr int kPawnCountOffset = 8;

// True when low <= value <= high.
bool InRange(int value, std::int16_t low, std::int16_t high) {
    return low <= value && value <= high;
}

// The verdict of a three-state condition: untested (true) when neither flag is set, else the
// fact must hold with the first flag set and must not hold with only the second.
bool ThreeState(std::uint8_t mustHold, std::uint8_t mustNotHold, bool fact) {
    if (mustHold)
        return fact;
    return !mustNotHold || !fact;
}

// What one side has at a ply: the counts per kind and the pawn and bishop bitboards.
struct SideMaterial {
    int colour = 0;
    int kings = 0, queens = 0, rooks = 0, bishops = 0, knights = 0, pawns = 0;
    Bitboard pawnSet = 0;
    Bitboard bishopSet = 0;

    // Minor pieces: knights and bishops.
    int Minors() const { return knights + bishops; }
    // Pieces: king, queens, rooks, bishops and knights.
    int Pieces() const { return kings + queens + rooks + bishops + knights; }
};

// Reads a side's material at a ply from the buffer.
SideMaterial ReadSide(const GameReplayBuffer& buffer, int colour, int ply) {
    const std::uint8_t* counts = buffer.PieceBlock(colour, ply) + kCountOffset;
    SideMaterial side;
    side.colour = colour;
    side.kings = counts[Piece::kKing];
    side.queens = counts[Piece::kQueen];
    side.rooks = counts[Piece::kRook];
    side.bishops = counts[Piece::kBishop];
    side.knights = counts[Piece::kKnight];
    side.pawns = buffer.PawnBlock(colour, ply)[kPawnCountOffset];
    side.pawnSet = buffer.PieceSet(colour, Piece::kPawn, ply);
    side.bishopSet = buffer.PieceSet(colour, Piece::kBishop, ply);
    return side;
}

// The bishop score of a side with a single bishop: pawns placed well for it count up, pawns
// placed badly count down.
int BishopScore(const SideMaterial& own, const SideMaterial& opponent) {
    const bool dark = !IsOnLightSquares(own.bishopSet);
    return CountPawnsOnColour(own.pawnSet, !dark) + CountPawnsOnColour(opponent.pawnSet, dark) -
           CountPawnsOnColour(own.pawnSet, dark) - CountPawnsOnColour(opponent.pawnSet, !dark);
}

// The united / separated condition of a side: at least two pawns, and one chain of one pawn
// per file (united) or not (only separated).
bool MatchChain(std::uint8_t united, std::uint8_t separated, const SideMaterial& side) {
    if (!united && !separated)
        return true;
    if (side.pawns < 2)
        return false;
    const int width = PawnChainWidth(side.pawnSet);
    return united ? width == side.pawns : width < side.pawns;
}

// The ranges of A and B (B as a difference in difference mode).
bool MatchRanges(const MaterialCriterion& c, const SideMaterial& a, const SideMaterial& b) {
    // In difference mode B's figures are B's count minus A's count.
    const auto bValue = [&c](int bCount, int aCount) {
        return c.differenceMode ? bCount - aCount : bCount;
    };
    return InRange(a.pawns, c.pawnsMinA, c.pawnsMaxA) &&
           InRange(a.queens, c.queensMinA, c.queensMaxA) &&
           InRange(a.knights, c.knightsMinA, c.knightsMaxA) &&
           InRange(a.bishops, c.bishopsMinA, c.bishopsMaxA) &&
           InRange(a.rooks, c.rooksMinA, c.rooksMaxA) &&
           InRange(bValue(b.pawns, a.pawns), c.pawnsMinB, c.pawnsMaxB) &&
           InRange(bValue(b.queens, a.queens), c.queensMinB, c.queensMaxB) &&
           InRange(bValue(b.knights, a.knights), c.knightsMinB, c.knightsMaxB) &&
           InRange(bValue(b.bishops, a.bishops), c.bishopsMinB, c.bishopsMaxB) &&
           InRange(bValue(b.rooks, a.rooks), c.rooksMinB, c.rooksMaxB) &&
           InRange(a.Minors(), c.minorsMinA, c.minorsMaxA) &&
           InRange(bValue(b.Minors(), a.Minors()), c.minorsMinB, c.minorsMaxB) &&
           InRange(a.Pieces(), c.piecesMinA, c.piecesMaxA) &&
           InRange(bValue(b.Pieces(), a.Pieces()), c.piecesMinB, c.piecesMaxB);
}

// The totals of both sides within the A ranges (sum mode).
bool MatchTotals(const MaterialCriterion& c, const SideMaterial& a, const SideMaterial& b) {
    const int men = a.Pieces() + a.pawns + b.Pieces() + b.pawns;
    return InRange(men, c.piecesMinA, c.piecesMaxA) &&
           InRange(a.pawns + b.pawns, c.pawnsMinA, c.pawnsMaxA) &&
           InRange(a.queens + b.queens, c.queensMinA, c.queensMaxA) &&
           InRange(a.knights + b.knights, c.knightsMinA, c.knightsMaxA) &&
           InRange(a.bishops + b.bishops, c.bishopsMinA, c.bishopsMaxA) &&
           InRange(a.rooks + b.rooks, c.rooksMinA, c.rooksMaxA) &&
           InRange(a.Minors() + b.Minors(), c.minorsMinA, c.minorsMaxA);
}

// The bishop, pawn-structure and ram conditions (on the real counts, also in difference mode).
bool MatchStructure(const MaterialCriterion& c, const SideMaterial& a, const SideMaterial& b) {
    if (c.oppositeBishops || c.sameBishops) {
        if (a.bishops != 1 || b.bishops != 1)
            return false;
        const bool differ = IsOnLightSquares(a.bishopSet) != IsOnLightSquares(b.bishopSet);
        if (differ != (c.oppositeBishops != 0))
            return false;
    }
    if (c.goodBishopA || c.badBishopA) {
        if (a.bishops != 1)
            return false;
        const int scoreA = BishopScore(a, b);
        if (c.goodBishopA && c.badBishopA) {
            if (b.bishops != 1)
                return false;
            const int scoreB = BishopScore(b, a);
            if (!((scoreA > a.pawns && scoreB < -b.pawns) ||
                  (scoreB > b.pawns && scoreA < -a.pawns)))
                return false;
        } else if (c.goodBishopA ? scoreA <= a.pawns : scoreA >= -a.pawns) {
            return false;
        }
    }
    const Bitboard white = a.colour == 0 ? a.pawnSet : b.pawnSet;
    const Bitboard black = a.colour == 0 ? b.pawnSet : a.pawnSet;
    if (!ThreeState(c.passedA, c.noPassedA, HasPassedPawn(white, black, a.colour)) ||
        !ThreeState(c.passedB, c.noPassedB, HasPassedPawn(white, black, b.colour)))
        return false;
    if (!MatchChain(c.unitedA, c.separatedA, a) || !MatchChain(c.unitedB, c.separatedB, b))
        return false;
    if (!ThreeState(c.doubledA, c.noDoubledA, HasDoubledPawns(a.pawnSet)) ||
        !ThreeState(c.doubledB, c.noDoubledB, HasDoubledPawns(b.pawnSet)))
        return false;
    if (c.ramsClosed || c.ramsOpen) {
        const int rams = CountRams(white, black);
        const int small = std::max(std::min(a.pawns, b.pawns), 1);
        const int large = std::max(a.pawns, b.pawns);
        const bool holds = c.ramsClosed && c.ramsOpen
                               ? 2 * rams < 2 * large && 3 * rams >= 2 * large
                           : c.ramsClosed ? rams == small
                                          : 2 * rams < small;
        if (!holds)
            return false;
    }
    return ThreeState(c.symmetric, c.notSymmetric,
                      IsPawnStructureSymmetric(a.pawnSet, b.pawnSet)) &&
           ThreeState(c.bothWings, c.notBothWings, HasPawnsOnBothWings(a.pawnSet | b.pawnSet));
}

// The whole test at a ply with side A of the given colour; totals replaces the ranges.
bool MatchOrientation(const MaterialCriterion& c, const GameReplayBuffer& buffer, int ply,
                      int sideA, bool totals) {
    const SideMaterial a = ReadSide(buffer, sideA, ply);
    const SideMaterial b = ReadSide(buffer, 1 - sideA, ply);
    const bool ranges = totals ? MatchTotals(c, a, b) : MatchRanges(c, a, b);
    return ranges && MatchStructure(c, a, b);
}

} // namespace

void MaterialCriterion::ResetRanges() {
    const MaterialCriterion defaults;
    queensMinA = defaults.queensMinA, queensMinB = defaults.queensMinB;
    queensMaxA = defaults.queensMaxA, queensMaxB = defaults.queensMaxB;
    knightsMinA = defaults.knightsMinA, knightsMinB = defaults.knightsMinB;
    knightsMaxA = defaults.knightsMaxA, knightsMaxB = defaults.knightsMaxB;
    bishopsMinA = defaults.bishopsMinA, bishopsMinB = defaults.bishopsMinB;
    bishopsMaxA = defaults.bishopsMaxA, bishopsMaxB = defaults.bishopsMaxB;
    rooksMinA = defaults.rooksMinA, rooksMinB = defaults.rooksMinB;
    rooksMaxA = defaults.rooksMaxA, rooksMaxB = defaults.rooksMaxB;
    pawnsMinA = defaults.pawnsMinA, pawnsMinB = defaults.pawnsMinB;
    pawnsMaxA = defaults.pawnsMaxA, pawnsMaxB = defaults.pawnsMaxB;
    minorsMinA = defaults.minorsMinA, minorsMinB = defaults.minorsMinB;
    minorsMaxA = defaults.minorsMaxA, minorsMaxB = defaults.minorsMaxB;
    piecesMinA = defaults.piecesMinA, piecesMinB = defaults.piecesMinB;
    piecesMaxA = defaults.piecesMaxA, piecesMaxB = defaults.piecesMaxB;
}

bool MaterialCriterion::MatchPly(const GameReplayBuffer& buffer, std::int32_t ply) {
    if (buffer.state != GameReplayBuffer::kReady || ply < 0 || ply >= buffer.recordedCount)
        return false;
    return MatchOrientation(*this, buffer, ply, 0, false) ||
           (eitherColour && MatchOrientation(*this, buffer, ply, 1, false));
}

std::int32_t MaterialCriterion::MatchGame(const GameReplayBuffer& buffer) {
    if (buffer.state != GameReplayBuffer::kReady)
        return kNoMatch;
    int run[2] = {0, 0};
    int last = 0; // the orientation tested last
    std::int32_t start = kNoMatch;
    for (int ply = 0; ply < buffer.recordedCount; ++ply) {
        last = 0;
        if (MatchOrientation(*this, buffer, ply, 0, sumMode != 0)) {
            if (++run[0] == 1)
                start = ply;
        } else {
            run[0] = 0;
            if (eitherColour) {
                last = 1;
                if (!MatchOrientation(*this, buffer, ply, 1, sumMode != 0))
                    run[1] = 0;
                else if (++run[1] == 1)
                    start = ply;
            }
        }
        if (run[last] >= minPlies)
            break;
    }
    return run[last] >= minPlies ? start : kNoMatch;
}
