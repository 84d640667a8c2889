#pragma once
// Small position questions about a move or a square for commentary, training, analysis and
// engine matches. Every question works on a private copy: the caller's position never changes.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "app/chess/bitboard.h"
#include "app/chess/move.h"
#include "app/chess/position.h"

class Board;
class ChessPosition;
class MoveList;
class ScoredMoveList;

// The four-word style an arrow carries, copied from the caller.
struct ArrowStyle {
    std::int16_t first = 0;
    std::int16_t second = 0;
    std::int32_t third = 0;
};

// Style with the first field 230 (play mode completes it before drawing).
constexpr ArrowStyle ArrowStylePresetA{230, 0, 0};
// Style with the second field 230.
constexpr ArrowStyle ArrowStylePresetB{0, 230, 0};

// One threat arrow: from and to square, a flag (the capture gains / the piece is held) and
// the caller's style. The scans answer the arrows as a list for the board to draw.
struct ThreatArrow {
    std::uint8_t from = 0;
    std::uint8_t to = 0;
    bool flag = false;
    ArrowStyle style;
};

// The arrows one scan produced, in the order found.
using ThreatArrowList = std::vector<ThreatArrow>;

// Attackers of a square by one colour, batteries included, and the exchange value of the
// cheapest of them (127 when none).
struct SquareControl {
    int count = 0;
    int least = 127;
};

// Counts the attackers of the square for white and black.
void CountSquareControl(const Board& board, SquareControl& white, SquareControl& black, int square);

// Class bits of a square: 32 nobody attacks it; otherwise 1 its piece is lost, 2 it is safe,
// 4 it is doubtful; 8 the piece is attacked by the other colour, 16 and defended by its own.
// An empty square is judged for the side (0 white, 1 black) as if it stood there.
int ClassifySquareControl(const Board& board, const SquareControl& white,
                          const SquareControl& black, int square, int side);
// Clears bits 1 and 4 and sets bit 2 when the moving kind takes the captured kind favourably.
int UpgradeFavourableCapture(int classBits, int movingKind, int capturedKind);

// Exchange started by the capture from -> to, recaptures found through legal moves.
std::int16_t ExchangeValueOfCapture(const ChessPosition& position, int from, int to);
// The same with attackers taken from the board alone.
std::int16_t QuickExchangeValueOfCapture(const ChessPosition& position, int from, int to);
// Exchange on the square started by the side to move (above 0 when it wins), with attackers
// taken from the board alone.
std::int16_t QuickExchangeValueOfSquare(const ChessPosition& position, int square);

// Every legal capture of an enemy piece by the side (as if it were to move), keyed by the move,
// with the exchange value of its target square.
void CollectCaptureThreats(std::map<std::uint32_t, int>& threats, const Position& position,
                           int side);

// Squares of the pieces on the position sorted by safety: lost (B), attacked but held (A),
// doubtful (C).
void ClassifyPieceSafety(const Position& position, SquareArray& listA, SquareArray& listB,
                         SquareArray& listC);
// Move targets of the piece on the square sorted by how it would stand there: safe (A), lost
// (B), doubtful (C). Nothing for an empty square.
void ClassifyTargetSafety(const Position& position, int square, SquareArray& listA,
                          SquareArray& listB, SquareArray& listC);

// For the first move of the list, when the side to move attacks its target: kind + square * 256
// of every enemy piece that defends the target once the mover is lifted (at most 64). Answers
// the count.
int ListTargetDefenders(const Position& position, const MoveList& moves, std::uint16_t* out);

// Exchange value of a piece kind for loss estimates and material watching:
// king 90, queen 80, knight 31, bishop 34, rook 44, pawn 11, others 0.
int ExchangeValueOfKind(int kind);

// Move tests on a held copy of a position.
class ThreatScan {
public:
    // Holds a copy of the position.
    explicit ThreatScan(const Position& position);

    // The move played on a copy leaves the side then to move in check (false without move rules).
    bool GivesCheck(const Move& move) const;
    // Both moves end on the same square, the earlier one captured and that square is occupied.
    bool IsRecapture(const Move& earlier, const Move& move) const;
    // The position has exactly one legal move and it is this one.
    bool IsOnlyLegalMove(const Move& move) const;
    // The move takes a queen, knight, bishop or rook of the side to move off its home square.
    bool LeavesStartSquare(const Move& move) const;
    // The held position.
    const Position& GetPosition() const { return *position; }
    // Frees the held position; the scan answers nothing useful afterwards.
    void DeleteOwnedPointer() { position.reset(); }

    // An arrow from every attacker of the square by the side, flagged when its capture gains.
    ThreatArrowList AttackerArrows(int square, int side, const ArrowStyle& style) const;
    // An unflagged arrow from every attacker of the side; none when a king stands there.
    ThreatArrowList PlainAttackerArrows(int square, int side, const ArrowStyle& style) const;
    // With the other side to move: an arrow for every capture of a piece of the side to move by
    // the piece on the square, flagged when it gains.
    ThreatArrowList CaptureArrows(int square, const ArrowStyle& style) const;
    // Attacker arrows, after the move, on the targets of new or grown capture threats of the side.
    ThreatArrowList NewThreatArrows(const Move& move, int side, const ArrowStyle& style) const;
    // An arrow from each new defender of a piece of the side whose fate the move changes,
    // flagged when the piece is no longer lost.
    ThreatArrowList ProtectionChangeArrows(const Move& move, int side,
                                           const ArrowStyle& style) const;

private:
    std::unique_ptr<Position> position;
};

// After the move on a copy, whether the moved piece attacks the square.
bool MoveAttacksSquare(int square, const Move& move, const Position& position);
// Whether capturing the target from the moved piece's square pays once the piece on the
// square is gone: at once when the mover is worth less than the target, else by exchange.
bool IsCaptureProfitable(const Position& position, const Move& move, int square, int target);
// The piece behind the square on the line of a sliding move (a skewer or pin target) of the
// colour of the piece on the square, or 0; with check, only when capturing it pays.
int FindPieceBehind(int square, const Move& move, const Position& position, bool check);

// How a move relates to a checking piece (first square) and the king (second square).
class MoveThreatClass {
public:
    // 6 captures the first square, 5 moves the piece on the second, 4 interposes, 1 attacks the
    // second square, 3 or 2 a king or other piece behind the first square, 0 nothing.
    std::int16_t Classify(int first, int second, const Move& move, const Position& position);
    // The class code.
    std::int16_t GetCode() const { return code; }
    // The piece code found behind the first square, 0 when none.
    std::uint8_t GetPiece() const { return piece; }

private:
    std::int16_t code = 0;
    std::uint8_t piece = 0;
};

// Ten times the material the move is estimated to lose (negative when it wins).
std::int16_t EstimateMoveLoss(const Position& position, const Move& move);

// Every legal move of the position with its EstimateMoveLoss, in move-list order.
void ScoreAllMoves(const Position& position, ScoredMoveList& scored);
// The move's estimated loss minus the smallest loss of any legal move; the move's own score goes
// to outScore. A move that is not legal here answers 0 with outScore 0.
int MoveLossBehindBest(const Position& position, const Move& move, int& outScore);

// Material of both colours of a watched game, recomputed when plies have passed.
class MaterialWatch {
public:
    // A reset watch.
    MaterialWatch();
    // Ply stamp -99, empty material, no change.
    void Reset();
    // With restart: stamp the ply and clear the change mark. Otherwise, more than two plies
    // after the stamp: keep the totals as the previous ones, recount and mark the change.
    void Update(const Board& board, int ply, bool restart);

    std::int16_t white = 0;
    std::int16_t black = 0;
    std::int16_t previousWhite = 0;
    std::int16_t previousBlack = 0;
    std::int16_t plyStamp = -99;
    std::int16_t word = 0;
    std::uint8_t changed = 0;
};

// A line of moves whose first move is made by the given side, the sides alternating.
class Variation {
public:
    // Copies the moves; the first is made by the side (0 white, 1 black).
    Variation(const std::vector<Move>& moves, int side);
    // Index of the first move of the side that ends on the square, or -1.
    int FindMoveTo(int square, int side) const;
    // Target squares of the side's capturing moves.
    Bitboard CaptureTargets(int side) const;
    // Target squares of all moves of the side.
    Bitboard TargetSquares(int side) const;
    // The moves.
    const std::vector<Move>& GetMoves() const { return moves; }

private:
    // True when move index is made by the side.
    bool IsMoveOf(std::size_t index, int side) const {
        return static_cast<int>((index + first) & 1) == side;
    }

    std::vector<Move> moves;
    int first = 0;
};
