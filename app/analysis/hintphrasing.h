#pragma once
// Hint phrasing: turns a suggested move into one of the four spoken hints of the talking
// opponent (the captured piece, the moving piece, the piece and its target, or the target
// alone), counting the legal moves of the position to choose the hint that gives least away.
#include "app/chess/move.h"

#include <cstdint>
#include <memory>
#include <vector>

class ChessPosition;

// Where a hint is said: the talking opponent speaks the situation with its values.
class HintSpeaker {
public:
    // The hint situations of the talking opponent.
    static constexpr int kCapture = 15;       // the kind of the captured piece
    static constexpr int kTargetSquare = 16;  // the target square
    static constexpr int kMovingPiece = 17;   // the moving piece
    static constexpr int kPieceToSquare = 18; // the moving piece and its target square

    virtual ~HintSpeaker() = default;
    // Speaks the situation with a piece code (or kind) and a square (255 when none).
    virtual void Speak(int situation, int piece, int square) = 0;
};

class HintPhrasing {
public:
    // Keeps a copy of the position and its legal moves.
    explicit HintPhrasing(const ChessPosition& position);
    ~HintPhrasing();
    HintPhrasing(const HintPhrasing&) = delete;
    HintPhrasing& operator=(const HintPhrasing&) = delete;

    // The legal moves whose moving piece is of the kind (1 king to 6 pawn).
    int CountMovesOfPieceKind(int kind) const;
    // The legal moves to the square.
    int CountMovesToSquare(int square) const;
    // Speaks the hint for the move and answers the square to mark: the target square for the
    // hints that name it, 255 otherwise.
    int SpeakHint(const Move& move, HintSpeaker& speaker) const;

private:
    std::unique_ptr<ChessPosition> position_;
    std::vector<CompactMove> moves_;
};

// Whether the two squares (0 to 63) share neither a rank nor a file.
bool SquaresOffLine(int first, int second);
