/*
 * Puts one or two moves into an order in which a piece leaves a square before the other arrives
 * there. Both constructors fill the same list through AppendMove, which drops null moves. Without
 * a board only the order can change; with one, a straight exchange of two squares becomes three
 * moves by way of an empty square.
 */
#include "app/game/scene/moveplan.h"

#include <cmath>

namespace {

bool IsNullMove(const Move& move) {
    return move.from == move.to;
}

// Squares are numbered file * 8 + rank.
double SquareDistance(int a, int b) {
    // Square 12, for example, is file 1, rank 4.
    const int files = a / 8 - b / 8;
    const int ranks = a % 8 - b % 8;
    return std::sqrt(static_cast<double>(files * files + ranks * ranks));
}

// The empty square nearest to square; the first of equally near ones, square 0 when none.
int NearestEmptySquare(const std::uint8_t (&board)[64], int square) {
    int best = 0;
    // Larger than any distance on the board (at most the root of 98, about 9.9), so the first
    // empty square is always taken as a start.
    double bestDistance = 100;
    for (int i = 0; i < 64; ++i) {
        if (board[i] != 0)
            continue;
        const double d = SquareDistance(square, i);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

} // namespace

MovePlan::MovePlan(const Move& first, const Move& second) {
    moves_.reserve(2);
    OrderTwo(first, second);
}

MovePlan::MovePlan(const std::uint8_t (&board)[64], const Move& first, const Move& second) {
    moves_.reserve(3);
    OrderWithBoard(board, first, second);
}

void MovePlan::AppendMove(const Move& move) {
    if (!IsNullMove(move))
        moves_.push_back(move);
}

void MovePlan::OrderTwo(const Move& first, const Move& second) {
    // With 0 to 8 and 8 to 16, the second move goes first and clears square 8. If it went back to
    // 0 instead, neither order would free a target, so the given order stays.
    const bool secondFirst = !IsNullMove(first) && !IsNullMove(second) && second.from == first.to &&
                             second.to != first.from;
    const Move& a = secondFirst ? second : first;
    const Move& b = secondFirst ? first : second;
    AppendMove(a);
    AppendMove(b);
}

void MovePlan::OrderWithBoard(const std::uint8_t (&board)[64], const Move& first,
                              const Move& second) {
    if (IsNullMove(first) || IsNullMove(second) || second.from != first.to ||
        second.to != first.from) {
        OrderTwo(first, second);
        return;
    }
    // The two pieces change places: one of them steps aside to a free square first.
    const int a = first.from;
    const int b = first.to;
    const int nearA = NearestEmptySquare(board, a);
    const int nearB = NearestEmptySquare(board, b);
    // The piece with the shorter way to an empty square steps aside; on a tie it is the one
    // standing on a.
    if (SquareDistance(a, nearA) > SquareDistance(b, nearB)) {
        // The piece on b waits on nearB while first runs unchanged, then finishes its way to a.
        AppendMove(Move(b, nearB, 0));
        AppendMove(first);
        AppendMove(Move(nearB, a, 0));
    } else {
        AppendMove(Move(a, nearA, 0));
        AppendMove(second);
        AppendMove(Move(nearA, b, 0));
    }
}
