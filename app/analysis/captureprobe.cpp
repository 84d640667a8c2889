/*
 * Answers questions about captures on one square. FindCheapestCapturer scans the board itself,
 * using piece geometry and clear lines, while the two exchange functions hand over to the threat
 * scan.
 */
#include "app/analysis/captureprobe.h"

#include "app/chess/board.h"
#include "app/chess/move.h"
#include "app/chess/position.h"
#include "app/chess/threatscan.h"

#include <cstdlib>

namespace {

// Whether the line from `from` to `to` (a rank, file or diagonal) has no piece in between.
bool LineIsClear(const Board& board, int from, int to) {
    // Each step is -1, 0 or 1; from a1 to d4 both are 1, so b2 and c3 are tested.
    const int fileStep =
        (FileOfSquare(to) > FileOfSquare(from)) - (FileOfSquare(to) < FileOfSquare(from));
    const int rankStep =
        (RankOfSquare(to) > RankOfSquare(from)) - (RankOfSquare(to) < RankOfSquare(from));
    int square = MakeSquare(FileOfSquare(from) + fileStep, RankOfSquare(from) + rankStep);
    // Ends only if the squares differ and share a rank, file or diagonal, which is why Attacks
    // tests the geometry first.
    while (square != to) {
        if (board[square] != 0)
            return false;
        square = MakeSquare(FileOfSquare(square) + fileStep, RankOfSquare(square) + rankStep);
    }
    return true;
}

// Whether the piece on `from` attacks `to` by its kind's geometry.
bool Attacks(const Board& board, int from, int to) {
    const int piece = board[from];
    const int df = FileOfSquare(to) - FileOfSquare(from);
    const int dr = RankOfSquare(to) - RankOfSquare(from);
    const int af = std::abs(df);
    const int ar = std::abs(dr);
    switch (Piece::KindOf(piece)) {
    case Piece::kKing:
        return af <= 1 && ar <= 1 && (af | ar) != 0;
    case Piece::kKnight:
        return (af == 1 && ar == 2) || (af == 2 && ar == 1);
    case Piece::kPawn:
        // Pawns capture one rank forward, which is down the board for the colour with a non-zero
        // code.
        return af == 1 && dr == (Piece::ColourOf(piece) ? -1 : 1);
    case Piece::kBishop:
        return af == ar && af != 0 && LineIsClear(board, from, to);
    case Piece::kRook:
        // Exactly one of the two distances is zero, which also rules out the square itself.
        return (af == 0) != (ar == 0) && LineIsClear(board, from, to);
    case Piece::kQueen:
        return ((af == ar && af != 0) || ((af == 0) != (ar == 0))) && LineIsClear(board, from, to);
    default:
        return false;
    }
}

} // namespace

int FindCheapestCapturer(const ChessPosition& position, int square) {
    // 64 lies off the board and is returned when nothing can capture.
    int best = 64;
    int bestValue = 1 << 20;
    for (int from = 0; from < 64; ++from) {
        const int piece = position.board[from];
        if (piece == 0 || Piece::ColourOf(piece) != position.sideToMove || from == square)
            continue;
        const int value = ExchangeValueOfKind(Piece::KindOf(piece));
        // The strict comparison keeps the lowest square among equally cheap pieces and skips the
        // line test for dearer ones. Pins are not considered, so the capture found may be illegal.
        if (value < bestValue && Attacks(position.board, from, square)) {
            best = from;
            bestValue = value;
        }
    }
    return best;
}

int ExchangeValueOnSquare(const ChessPosition& position, int square) {
    return QuickExchangeValueOfSquare(position, square);
}

int MoveExchangeValue(const ChessPosition& position, const CompactMove& move) {
    return ExchangeValueOfCapture(position, move.from, move.to);
}
