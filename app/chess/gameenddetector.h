#pragma once
// Whether a game is over or drawn by rule at the current position of a cursor, and whether a
// side still has material that can win.
#include <memory>

class ChessPosition;
class GameCursor;

// Tells for a cursor's current position whether the game has ended: mate, stalemate, the
// variant's own wins, insufficient material, the fifty-move rule, threefold repetition or the
// ply limit. Keeps a work cursor of its own for walking back through the game.
class GameEndDetector {
public:
    // Answers of Check.
    static constexpr int kGoesOn = 0;
    static constexpr int kMate = 1; // the side to move is mated
    static constexpr int kStalemate = 2;
    static constexpr int kInsufficientMaterial = 3;
    static constexpr int kRepetition = 4;         // the position occurs for the third time
    static constexpr int kFiftyMoves = 5;         // 100 plies without pawn move or capture
    static constexpr int kPlyLimit = 6;           // the game reached kPlyLimitPlies
    static constexpr int kWhiteWinsByVariant = 8; // giveaway or twin chess won by White
    static constexpr int kBlackWinsByVariant = 9; // giveaway or twin chess won by Black
    static constexpr int kOccurredBefore = 10;    // only when the caller asks for repetitions
    // The ply at which a game ends whatever the position.
    static constexpr int kPlyLimitPlies = 580;

    // No work cursor yet: the first Check makes it.
    GameEndDetector();
    GameEndDetector(const GameEndDetector&) = delete;
    GameEndDetector& operator=(const GameEndDetector&) = delete;
    // Deletes the work cursor.
    ~GameEndDetector();

    // The code of the cursor's current position (the k* constants above); the game of the
    // cursor supplies the earlier positions. With reportRepetition a position that occurred
    // once before answers kOccurredBefore. The rule-less variant ends only at the ply limit;
    // kGoesOn also when the work cursor cannot be made.
    int Check(const GameCursor& cursor, bool reportRepetition);
    // Whether the side (0 White, 1 Black) has material that can still win; always true in
    // giveaway chess.
    static bool CanWin(const ChessPosition& position, int side);
    // The en-passant file (1-8) of the cursor's position when an en-passant capture is really
    // possible there, else 0.
    static int GetEnPassantFile(const GameCursor& cursor);

private:
    int CheckRepetition(const GameCursor& cursor, const ChessPosition& current,
                        bool reportRepetition);

    std::unique_ptr<GameCursor> work; // walks back through the game; null until the first Check
};
