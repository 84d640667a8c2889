#pragma once
// Measures a position feature by feature for White and for Black: king safety, centre
// control, piece placement, mobility and lines, pins and skewers, pawn structure, the
// keep-pawns bonus and the wing indicator. Callers compare totals, never one number.
#include <cstdint>
#include <memory>

#include "app/chess/bitboard.h"
#include "app/tactics/pawnstructure.h"
#include "app/tactics/plainchess.h"

class ChessPosition;
class MoveList;

class FeatureEvaluator {
public:
    // A feature total per side.
    struct Pair {
        std::int32_t white = 0;
        std::int32_t black = 0;
        std::int32_t& Of(int colour) { return colour ? black : white; }
    };

    FeatureEvaluator();
    ~FeatureEvaluator();

    // Computes every field from the position (totals reset first).
    void Evaluate(const ChessPosition& position);
    // Side codes: 0 White, 8 Black.
    bool HasSmallMaterial(int side) const;
    bool HasQueenAndMaterial(int side) const;
    int CountMinors(int side) const;
    int CountMajors(int side) const;
    SquareMask OfficersOf(int side) const;
    // The pin and skewer points of the line piece on the square for the side to move of `position`.
    static int ScoreLinePiece(const ChessPosition& position, int square);

    PieceBoards pieces;
    Pair materialPair;
    PawnStructure pawnStructure;
    MoveTable tables[2];
    SquareMask noSafeMove[2] = {};
    Pair keepPawns, kingSafety, centreControl, piecePlacement, mobility, pins, pawnScore, wing;
    std::int32_t squareMobility[128] = {};
    bool blackSmall = false, whiteSmall = false, blackQueen = false, whiteQueen = false;
    bool whiteBetterImbalance = false, blackBetterImbalance = false;

private:
    void KingSafety(int colour);
    void Placement(int colour);
    void Mobility(int colour);
    int ScorePawnStructure(int colour) const;
    void WingIndicator();

    std::unique_ptr<ChessPosition> position;
    std::unique_ptr<MoveList> moves[2];
};
