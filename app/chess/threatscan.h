#pragma once
// Small position questions about a move or a square for commentary, training, analysis and
// engine matches. Every question works on a private copy: the caller's position never changes.
#include <cstdint>
#include <memory>

class Board;
class Move;
class Position;
class ScoredMoveList;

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
    bool IsOnlyMove(const Move& move) const;
    // The move takes a queen, knight, bishop or rook of the side to move off its home square.
    bool LeavesStartSquare(const Move& move) const;
    // The held position.
    const Position& GetPosition() const { return *position; }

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
