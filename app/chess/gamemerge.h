#pragma once
// Merging of other games (or single lines) into one target game as variations: whatever a
// source plays beyond the positions the target already knows is copied into the target's tree
// where that position occurs, and annotations of shared moves are combined.
#include <cstdint>
#include <memory>
#include <set>

#include "framework/base/sstring.h"

class GameCursor;
class MoveLine;
class Position;
class RZGame;

// Merges sources into the game of a target cursor. Owns nothing of the games.
class GameMerge {
public:
    // Collects every position of the target's tree; the target's place is kept.
    explicit GameMerge(GameCursor* target);
    GameMerge(const GameMerge&) = delete;
    GameMerge& operator=(const GameMerge&) = delete;
    // Frees the collected positions.
    virtual ~GameMerge();

    // True when the target's current position and the given one are of the same variant.
    bool SameVariant(const Position& position) const;
    // Merges the whole source game (the cursor's game); 0, also when nothing was done.
    int MergeGame(GameCursor& source);
    // Merges the source game with the given limits and marking; the target ends at its start.
    int MergeWithOptions(GameCursor& source, int maxPlies, int maxDepth, bool markSource,
                         const SString& mergeText);
    // Merges the source's current line from its place on; the target ends at its start.
    int MergeFromCurrent(GameCursor& source);
    // Merges a line played from the target's set-up position.
    int MergeLine(const MoveLine& line);
    // Merges a line played from the given position; nothing when its variant differs.
    int MergeLineFrom(const MoveLine& line, const Position& position);

    GameCursor* target = nullptr; // cursor on the game that receives the merge; not owned
    SString sourceName;           // the source's annotator name, for marking copied lines
    bool markSource = false;      // mark the first copied move and attribute merged annotations
    bool describeSource = true;   // describe the source game after a copied main-level line
    std::int32_t minPly = 0;      // variations of source moves before this ply are not copied
    std::int32_t maxDepth = 40;   // variations nested this deep are not copied
    std::int32_t depth = 0;       // current nesting of the recursive walk
    SString mergeText;            // caller's text for the first copied move
    std::int32_t maxPlies = 600;  // most moves copied from one source line

private:
    // Orders positions by board, side, castling rights and en-passant file.
    struct PositionLess {
        bool operator()(const std::unique_ptr<Position>& a,
                        const std::unique_ptr<Position>& b) const;
    };

    void CollectPositions();
    void AddKnown(Position& position);
    bool IsKnown(Position& position);
    int MergeFromStart(GameCursor& source);
    int MergeFrom(GameCursor& source);
    int MergeCurrentLine(GameCursor& source);
    void MergeVariations(GameCursor& source);
    void CopyAfterKnown(GameCursor& source, int knownPly, int lineEnd);
    bool FindInFirstLevel(const Position& wanted);
    int CopyLine(GameCursor& source, bool markFirst, bool continueCurrent);
    void CopyFirstMoveAlternatives(GameCursor& source);
    void MergeGameAnnotations(GameCursor& source);
    int MergeTemporaryGame(RZGame& game);
    SString DescribeSource(const RZGame& game, bool complete) const;

    std::set<std::unique_ptr<Position>, PositionLess>
        knownPositions; // every position the target reaches
};
