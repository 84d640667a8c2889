/*
 * Tallies the pieces of both sides that bear on a square and turns the two tallies into class
 * bits. TallyAttackers sends every direction through ScanAttackLine to a slider, step or pawn
 * scan, and each piece found reaches its own side's tally through AddAttacker, whoever stands on
 * the square. ClassifySquare then needs both tallies filled for the same board and square, and
 * AdjustCaptureClass can correct its result for a capture.
 */
#include "app/analysis/squareattackcounter.h"

#include <algorithm>

namespace {

// A piece byte holds the kind in its low three bits and the colour in bit 8, with 0 for an empty
// square: a White rook is 5, a Black rook 13.
constexpr int kBlackBit = 8;
constexpr int kKing = 1;
constexpr int kQueen = 2;
constexpr int kKnight = 3;
constexpr int kBishop = 4;
constexpr int kRook = 5;
constexpr int kPawn = 6;

// The material weight of each kind the classification compares with the cheapest attacker.
constexpr std::array<int, 8> kKindValue{0, 9, 8, 3, 3, 4, 1, 0};

bool OnBoard(int file, int rank) {
    return file >= 0 && file < 8 && rank >= 0 && rank < 8;
}

int Kind(std::uint8_t piece) {
    return piece & 7;
}

bool IsBlack(std::uint8_t piece) {
    return (piece & kBlackBit) != 0;
}

// The value a line attacker of the kind adds, 0 when it does not attack along such a line.
int SliderValue(int kind, bool straight) {
    if (kind == kQueen)
        return kQueenAttack;
    if (straight)
        return kind == kRook ? kRookAttack : 0;
    return kind == kBishop ? kBishopAttack : 0;
}

// Adds the piece to its side's tally with that side's first flag.
void AddPiece(std::uint8_t piece, int value, AttackTally& white, AttackTally& black,
              bool& whiteFirst, bool& blackFirst) {
    if (IsBlack(piece))
        AddAttacker(black, blackFirst, value);
    else
        AddAttacker(white, whiteFirst, value);
}

// Walks outwards from the square and does not stop at a piece that attacks along the line, so
// pieces lined up behind one another all count, whatever their colours. The first piece that
// cannot attack this way ends the walk. Each side has its own first flag, so a Black rook behind a
// White one still sets Black's cheapest and dearest values.
void ScanSlider(const PieceBoard& board, int file, int rank, int fileStep, int rankStep,
                AttackTally& white, AttackTally& black, bool straight) {
    bool whiteFirst = true;
    bool blackFirst = true;
    for (int f = file + fileStep, r = rank + rankStep; OnBoard(f, r);
         f += fileStep, r += rankStep) {
        const std::uint8_t piece = board[f * 8 + r];
        if (piece == 0)
            continue;
        const int value = SliderValue(Kind(piece), straight);
        if (value == 0)
            return;
        AddPiece(piece, value, white, black, whiteFirst, blackFirst);
    }
}

// Counts a pawn that attacks the square and then the bishops and queens behind it on the same
// diagonal. The plain diagonal scan stops at the pawn, so these are not counted twice: for d5, a
// White pawn on e4 with a bishop on f3 gives two White attackers, both found here.
void ScanPawn(PieceBoard& board, int file, int rank, int fileStep, int rankStep, AttackTally& white,
              AttackTally& black) {
    const int f = file + fileStep;
    const int r = rank + rankStep;
    if (!OnBoard(f, r))
        return;
    const int square = f * 8 + r;
    const std::uint8_t piece = board[square];
    // A White pawn attacks from the rank below, a Black pawn from the rank above.
    const bool attacks = Kind(piece) == kPawn && (IsBlack(piece) ? rankStep == 1 : rankStep == -1);
    if (!attacks)
        return;
    bool whiteFirst = true;
    bool blackFirst = true;
    AddPiece(piece, kPawnAttack, white, black, whiteFirst, blackFirst);
    // The pawn is off the board only during this scan and must be put back, because the caller's
    // board is changed in place.
    board[square] = 0;
    ScanSlider(board, f, r, fileStep, rankStep, white, black, false);
    board[square] = piece;
}

void ScanStep(const PieceBoard& board, int file, int rank, int fileStep, int rankStep,
              AttackTally& white, AttackTally& black, int kind, int value) {
    const int f = file + fileStep;
    const int r = rank + rankStep;
    if (!OnBoard(f, r))
        return;
    const std::uint8_t piece = board[f * 8 + r];
    if (Kind(piece) != kind)
        return;
    bool whiteFirst = true;
    bool blackFirst = true;
    AddPiece(piece, value, white, black, whiteFirst, blackFirst);
}

struct Step {
    int file;
    int rank;
};

constexpr std::array<Step, 4> kStraight{{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};
constexpr std::array<Step, 4> kDiagonal{{{1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};
constexpr std::array<Step, 8> kKnightJumps{
    {{2, 1}, {2, -1}, {-2, 1}, {-2, -1}, {1, 2}, {1, -2}, {-1, 2}, {-1, -2}}};
constexpr std::array<Step, 8> kKingSteps{
    {{0, 1}, {0, -1}, {-1, 1}, {-1, -1}, {1, 1}, {1, -1}, {1, 0}, {-1, 0}}};

// The class of an occupied square lowered to lost when the attackers are cheap enough: the
// owner's king is attacked at all, or its piece by something cheaper than itself.
int LowerForCheapAttacker(int bits, int kind, int ownCheapest, int otherCheapest, int otherCount) {
    // An outnumbered piece is only contested when the cheapest attacker is dearer than both the
    // piece and its cheapest defender: a pawn of weight 1 defended by a 1 and attacked by a 4 at
    // best. The test below can still turn the result back to lost.
    if (bits == kSquareLost && kKindValue[kind] < otherCheapest && ownCheapest < otherCheapest)
        bits = kSquareContested;
    // The limits are the pieces' own weights and the comparison is strict, so a knight attacked by
    // a bishop, 3 against 3, is not lowered. A pawn is not lowered here at all.
    const bool lost = (kind == kKing && otherCount > 0) || (kind == kQueen && otherCheapest < 8) ||
                      (kind == kRook && otherCheapest < 4) ||
                      ((kind == kKnight || kind == kBishop) && otherCheapest < 3);
    return lost ? kSquareLost : bits;
}

} // namespace

// Only the first piece of a side on a line sets the cheapest and dearest values, as those behind
// it cannot capture before it moves. They still raise the count: a rook in front of a queen adds
// two attackers but only the rook's value.
void AddAttacker(AttackTally& tally, bool& first, int value) {
    if (first) {
        tally.cheapest = std::min(tally.cheapest, value);
        tally.dearest = std::max(tally.dearest, value);
        first = false;
    }
    ++tally.count;
}

void ScanAttackLine(PieceBoard& board, int file, int rank, int fileStep, int rankStep,
                    AttackTally& white, AttackTally& black, AttackLineKind kind) {
    switch (kind) {
    case AttackLineKind::KingStep:
        ScanStep(board, file, rank, fileStep, rankStep, white, black, kKing, kKingAttack);
        break;
    case AttackLineKind::KnightJump:
        ScanStep(board, file, rank, fileStep, rankStep, white, black, kKnight, kKnightAttack);
        break;
    case AttackLineKind::Straight:
        ScanSlider(board, file, rank, fileStep, rankStep, white, black, true);
        break;
    case AttackLineKind::Diagonal:
        ScanSlider(board, file, rank, fileStep, rankStep, white, black, false);
        break;
    case AttackLineKind::Pawn:
        ScanPawn(board, file, rank, fileStep, rankStep, white, black);
        break;
    }
}

// Starts both tallies afresh, so earlier contents are lost. Squares are numbered file * 8 + rank,
// which makes d5 3 * 8 + 4 = 28. The piece on the square itself is not tallied, since every scan
// begins one step away.
void TallyAttackers(PieceBoard& board, AttackTally& white, AttackTally& black, int square) {
    white = AttackTally();
    black = AttackTally();
    const int file = square / 8;
    const int rank = square % 8;
    const auto scan = [&](const auto& steps, AttackLineKind kind) {
        for (const Step& step : steps)
            ScanAttackLine(board, file, rank, step.file, step.rank, white, black, kind);
    };
    scan(kStraight, AttackLineKind::Straight);
    scan(kDiagonal, AttackLineKind::Diagonal);
    scan(kKnightJumps, AttackLineKind::KnightJump);
    scan(kDiagonal, AttackLineKind::Pawn);
    scan(kKingSteps, AttackLineKind::KingStep);
}

// The class of an occupied square is seen from the owner of the piece, that of an empty one from
// the side to move. With more White than Black attackers, a Black piece is lost whoever moves,
// while an empty square starts as lost only with Black to move.
int ClassifySquare(const PieceBoard& board, const AttackTally& white, const AttackTally& black,
                   int square, bool blackToMove) {
    if (white.count == 0 && black.count == 0)
        return kSquareUnattacked;
    const std::uint8_t piece = board[square];
    // Dividing by 10 brings the attack values to the scale of kKindValue, with which they are
    // compared.
    const int w = white.cheapest / 10;
    const int k = black.cheapest / 10;
    int bits = 0;
    if (white.count == black.count)
        bits = piece != 0 ? kSquareContested : 0;
    else if (white.count > black.count)
        bits = piece == 0 ? (blackToMove ? kSquareLost : kSquareSafe)
                          : (IsBlack(piece) ? kSquareLost : kSquareSafe);
    else
        bits = piece == 0 ? (blackToMove ? kSquareSafe : kSquareLost)
                          : (IsBlack(piece) ? kSquareSafe : kSquareLost);

    if (piece == 0) {
        // Who controls an empty square also depends on whose attacker is cheaper.
        if (bits == kSquareSafe && (blackToMove ? w > k : k > w))
            bits = kSquareContested;
        if (bits == kSquareLost && (blackToMove ? k > w : w > k))
            bits = kSquareContested;
        return bits;
    }
    if (IsBlack(piece)) {
        // The attacked and defended bits must be added after this call: it compares the whole
        // value with kSquareLost and may return that bit alone.
        bits = LowerForCheapAttacker(bits, Kind(piece), k, w, white.count);
        if (white.count > 0)
            bits |= kSquareAttacked;
        if (black.count > 0)
            bits |= kSquareDefended;
    } else {
        bits = LowerForCheapAttacker(bits, Kind(piece), w, k, black.count);
        if (black.count > 0)
            bits |= kSquareAttacked;
        if (white.count > 0)
            bits |= kSquareDefended;
    }
    return bits;
}

// Makes a lost or contested target safe when the capture wins at least as much as the mover is
// worth: a knight taking a rook qualifies, a rook taking a knight does not. King moves and moves
// to an empty square keep their class.
int AdjustCaptureClass(int classBits, int moverKind, int capturedKind) {
    if (capturedKind == 0 || moverKind < kQueen || moverKind > kPawn)
        return classBits;
    bool applies = false;
    switch (moverKind) {
    case kQueen:
        applies = capturedKind == kKing || capturedKind == kQueen;
        break;
    case kRook:
        applies = capturedKind == kKing || capturedKind == kQueen || capturedKind == kRook;
        break;
    case kPawn:
        applies = true;
        break;
    default: // knight or bishop
        applies = capturedKind != kPawn;
        break;
    }
    if (!applies || (classBits & (kSquareLost | kSquareContested)) == 0)
        return classBits;
    // Only the two class bits are replaced, so the attacked and defended bits survive.
    return (classBits & ~(kSquareLost | kSquareContested)) | kSquareSafe;
}
