#pragma once
// Static exchange evaluation: what a capture, or the exchange on a square, wins or loses when
// both sides go on capturing there with their least valuable pieces and may stop whenever
// stopping is better.
#include <cstdint>

class ChessPosition;
class Move;
class MoveList;
class MoveNode;

// The running balances of one exchange, entry 0 being the gain of the first capture.
struct SwapList {
    static constexpr int kCapacity = 32;

    std::int16_t gains[kCapacity] = {};
    int count = 0;
    int sign = 1;
};

// The value of entry 0 after the backward minimax over the list (the list is changed).
std::int16_t ExchangeMinimax(SwapList& list);
// From square of the cheapest legal capture on the target in the list, or 64.
int LeastValuableAttacker(const ChessPosition& position, const MoveList& list, int target);
// The same after generating the position's moves.
int LeastValuableAttackerOf(const ChessPosition& position, int target);
// Value of the piece on `to`, plus queen minus pawn when from -> to promotes.
int CaptureGain(const ChessPosition& position, int from, int to);
// The rook to capture with on the target: another rook of the list when it leaves fewer
// defenders attacking the target, else `from`.
int ChooseRook(const ChessPosition& position, const MoveList& list, int from, int target);
// The same with the other rook found by board scan.
int ChooseRookByScan(const ChessPosition& position, int from, int target);
// The rank of a legal move by its exchange value: every legal move's value is the material (in
// the position's piece values) the exchange it starts loses: negative when it wins material at
// once, 0 when it neither captures nor leaves the moved piece to be won. value := the move's;
// the answer is that value less the smallest value of all legal moves (0 without any).
std::int32_t GetExchangeRank(const ChessPosition& position, const Move& move, std::int32_t& value);
// The exchange on a square started by the side to move, which may decline; seen from the
// side whose piece stands there.
std::int16_t ExchangeValueOfSquare(const ChessPosition& position, int square);
// Position::StaticExchange with attackers found by board scan (standard chess only, else 0).
std::int16_t ExchangeValueOfMoveByScan(const ChessPosition& position, int from, int to);
// ExchangeValueOfSquare with attackers found by board scan (standard chess only, else 0).
std::int16_t ExchangeValueOfSquareByScan(const ChessPosition& position, int square);
// Position::StaticExchange of a node's squares.
std::int16_t ExchangeValueOfMoveNode(const ChessPosition& position, const MoveNode& node);
// Position::StaticExchange of a two-byte move (from, to).
std::int16_t ExchangeValueOfMoveBytes(const ChessPosition& position, const std::uint8_t* move);
// ExchangeValueOfMoveByScan of a move record.
std::int16_t ExchangeValueOfMoveRecordByScan(const ChessPosition& position, const Move& move);
