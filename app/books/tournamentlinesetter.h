#pragma once
// Turns the moves of a game marked "!" into a book's tournament lines: at each such move of
// the chosen side, the position it leads to is marked as the move to play and the positions
// the other stored moves lead to as moves to avoid. Variations are followed too.
class GameCursor;
class PositionTree;

class TournamentLineSetter {
public:
    // The sides whose moves are set.
    static constexpr int kWhite = 0;
    static constexpr int kBlack = 1;
    static constexpr int kBoth = 2;

    explicit TournamentLineSetter(PositionTree* tree) : tree_(tree) {}

    // Walks the cursor's current line from its first ply; 0, or 1 without a tree or for a game
    // of another variant.
    int SetLines(GameCursor& cursor, int side);

private:
    void SetLine(GameCursor& cursor, int side);
    void SetAlternatives(GameCursor& cursor, int ply);

    PositionTree* tree_;
};
