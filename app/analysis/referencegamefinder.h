#pragma once
// The games of a reference database that follow a game's line the longest: the positions of
// the line are kept, the deepest one the database's position index knows is looked up, the
// games filed under its key are replayed and ranked by how far they follow the line (a game
// that reaches a line position two plies earlier or later, a transposition by one move pair,
// counts), deepest first.
#include "app/core/data/packedboard.h"

#include <array>
#include <cstdint>
#include <vector>

class GameCursor;
class RZGame;

// What the finder asks of a reference database.
class ReferenceDatabase {
public:
    virtual ~ReferenceDatabase() = default;
    // Whether the database has a position index.
    virtual bool HasPositionIndex() = 0;
    // Looks the packed board with the side to move up in the index: true for a hit, with its
    // key and whether the hit is only a partial match.
    virtual bool LookUpPosition(const std::uint8_t* packedBoard, int side, std::int32_t& key,
                                bool& partial) = 0;
    // The number of games filed under the key; -1 when the key cannot be read.
    virtual int CountGames(std::int32_t key) = 0;
    // Up to `most` game numbers filed under the key; false when they cannot be read.
    virtual bool ReadGameNumbers(std::int32_t key, int most, std::vector<std::int32_t>& out) = 0;
    // Loads the game (at most `maxPlies` plies); false when it cannot be loaded.
    virtual bool LoadGame(std::int32_t number, int maxPlies, RZGame& game) = 0;
};

class ReferenceGameFinder {
public:
    // Most games ranked.
    static constexpr int kMaxGames = 8191;
    // Most plies of a loaded game.
    static constexpr int kMaxPlies = 600;
    // Lines shorter than this match nothing.
    static constexpr int kLeastPlies = 3;

    // Keeps the positions of the cursor's current line.
    explicit ReferenceGameFinder(GameCursor& cursor);

    // Ranks the games of the deepest known line position; their number, or -1 without a
    // position index, without a hit, when a key or a list cannot be read.
    int FindReferenceGames(ReferenceDatabase& database);
    // Copies up to n game numbers, deepest match first; the number copied.
    int GetGameNumbers(std::int32_t* out, int n) const;
    // Copies up to n match plies in the same order (-1: the game never matched).
    void GetMatchPlies(std::int32_t* out, int n) const;
    // Forgets the positions and the results.
    void Clear();

private:
    using Packed = std::array<std::uint8_t, kNibbleBoardSize>;
    struct Result {
        std::int32_t game = 0;
        std::int32_t ply = -1;
    };

    int CollectGames(ReferenceDatabase& database, std::int32_t key);
    int RankGames(ReferenceDatabase& database, const std::vector<std::int32_t>& numbers);
    int MatchPly(GameCursor& game) const;
    bool IsLinePosition(const Packed& board, int plies) const;

    std::vector<Packed> positions_; // entry k: the position after k + 1 plies
    int side_ = 2;                  // the side to move after the last ply; 2 before any
    std::vector<Result> results_;
};
