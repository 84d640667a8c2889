#pragma once
// The tactical motif detectors of the combination finder. For one examined reply of the
// opponent to a sacrifice they look at the mover's follow-ups and best move and write motif
// kinds (line opening, double attack, promotion, passed pawn, check, defence, mating
// pattern) into the reply's entry of the combination record.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "app/chess/bitboard.h"
#include "app/chess/move.h"

class ChessPosition;
class TacticsSearch;
struct CombinationResult;
struct MotifEntry;

// True when the moving piece passes over or lands on the square: the piece is neither a
// knight nor a king, the square lies on the move's line of the piece's kind (rook: file or
// rank; bishop: diagonal; queen: either; pawn: its file or forward diagonal) between origin
// and target in that order, the target included.
bool OnLine(const ChessPosition& position, const CompactMove& move, int square);
// The squares strictly between two squares on one file, rank or diagonal (none otherwise).
Bitboard SquaresBetween(int a, int b);

// Helpers the finder and the detectors share.
std::unique_ptr<ChessPosition> PositionAfterMove(const ChessPosition& position,
                                                 const CompactMove& move);
// The position with the other side to move and no en-passant right (a null move).
std::unique_ptr<ChessPosition> PositionAfterPass(const ChessPosition& position);
std::vector<CompactMove> LegalMovesOf(const ChessPosition& position);
// Same squares, special byte and, for promotions, the same piece.
bool SameCompactMove(const CompactMove& a, const CompactMove& b);
// The list holds a move with the same squares and promotion piece.
bool ContainsMove(const std::vector<CompactMove>& moves, const CompactMove& move);
bool IsCaptureMove(const ChessPosition& position, const CompactMove& move);
// The piece on `from` attacks `to` (sliders over empty squares only).
bool PieceAttacks(const ChessPosition& position, int from, int to);

// What the detectors know of the reply being examined.
struct MotifContext {
    const ChessPosition* before = nullptr;     // before the key move, the mover to move
    const ChessPosition* afterReply = nullptr; // after the key move and the reply
    std::vector<CompactMove> legalBefore;      // the mover's legal moves before the key move
    std::vector<CompactMove> followUps;        // the mover's legal moves after the reply
    CompactMove key;
    CompactMove reply;
    int sacrifice = 0;
    int searchTime = 0;
};

class MotifDetectors {
public:
    MotifDetectors(TacticsSearch& search, const std::int32_t& stop, CombinationResult& record,
                   const MotifContext& context);

    // Each answers whether it fired (a reply counts as explained then); v is the follow-up's
    // exchange value after the reply, c the reply's search score, b the engine's best move.
    bool LineOpening(const CompactMove& x, int v);
    bool DoubleAttack(const CompactMove& x, int v);
    bool Promotion(const CompactMove& x, int v, bool otherFired);
    bool Pawn(const CompactMove& b, int c);
    bool Check(const CompactMove& b);
    bool Defence(const CompactMove& b);
    // The mating line starts with the key move and the reply; its final position is mate.
    void MatingPattern(const std::vector<CompactMove>& line, int c);

private:
    void Write(int kind, const CompactMove& move, int score, std::initializer_list<int> details);
    void DoubleAttackAfterCheck(const ChessPosition& afterX, const CompactMove& x);
    void DoubleAttackAfterPass(const ChessPosition& afterX, const CompactMove& x);

    TacticsSearch& search;
    const std::int32_t& stop;
    CombinationResult& record;
    const MotifContext& context;
    int mover;      // 0 White, 1 Black: the side that sacrificed
    int writes = 0; // motifs written so far (a detector fired when it wrote one)
};
