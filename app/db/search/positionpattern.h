#pragma once
// The position criterion of a game search: pieces that must stand on given squares, squares
// that given pieces must leave free and groups of squares of which one must hold a given piece,
// optionally also with colours exchanged and with the board mirrored, tested on the plies of a
// replay buffer within a range of moves, for a number of plies and a side to move.
#include <array>
#include <cstdint>
#include <memory>

#include "app/chess/bitboard.h"
#include "app/chess/board.h"

class RZCombinationFinder;

class GameReplayBuffer;

// A position pattern. A bitboard holds one byte per file (byte k file a + k) with bit r for
// rank r + 1, read as a little-endian 64-bit value (bit file x 8 + rank). A set holds one
// bitboard per piece type 0 to 7 (7 any piece); a group holds six sets.
struct PositionPattern {
    // Group 0 empty, first move 1, last move 40, length 1, either side, no finder.
    PositionPattern();
    // Copies every field but the finder; the copy has none.
    PositionPattern(const PositionPattern& other);
    ~PositionPattern();
    // Copies the groups, board, switches, range, length, sacrificeOnly and sideToMove; the
    // finder is neither copied nor touched.
    PositionPattern& operator=(const PositionPattern& other);

    // True when the pattern holds at one ply of the buffer (side to move and length untested).
    bool MatchPly(const GameReplayBuffer& buffer, std::int32_t ply);
    // The first ply of a run of `length` matching plies within the move range, or 0x1FFFFFFF.
    std::int32_t MatchGame(const GameReplayBuffer& buffer);

    // The six sets of a group, in their stored order.
    enum SetIndex : int { WhiteLookFor = 0, BlackLookFor, WhiteNot, BlackNot, WhiteOr, BlackOr };
    using PieceSet = std::array<std::uint64_t, 8>;
    using Group = std::array<PieceSet, 6>;
    // Piece type 7 of a set: any piece of the colour, pawns included.
    static constexpr int kAnyPiece = 7;

    // Empties every group and sets the cleared defaults (first move 5, last move 40, length 1,
    // either side, no mirrors, no sacrifice); the board is kept.
    void Clear();
    // True when group 0 has a square for any piece type, or only sacrifices are wanted.
    bool HasPattern() const;
    // Rebuilds the colour-swapped (1), mirrored (2) and doubly transformed (3) groups from
    // group 0 for the switches that are set.
    void BuildMirrors();
    // Builds the exact-position pattern of the board as it stood at the ply (negative when
    // unknown) with the given side to move (0 White, 1 Black, 2 either); build into a cleared
    // pattern, since the or-sets are left as they are.
    void SetFromBoard(const Board& position, std::int32_t ply, int side);
    // True when a position of pawn bitboards and piece bitboards (indexed by type 1 to 5)
    // fits the group.
    static bool MatchGroup(Bitboard whitePawns, Bitboard blackPawns, const PieceSet& whitePieces,
                           const PieceSet& blackPieces, const Group& group);
    // True when the move that leads to the ply gives up at least a pawn's worth of material by
    // static exchange (standard chess and Chess960 only; false outside the buffer's moves).
    // The finder is made on the first test.
    bool IsSacrificeAt(const GameReplayBuffer& buffer, std::int32_t ply);
    // Frees the sacrifice finder; the next sacrifice test makes a new one.
    void DeleteFinder();

    // Group 0 is the pattern as entered; groups 1 to 3 are its colour-swapped, mirrored and
    // doubly transformed forms.
    std::array<Group, 4> groups{};
    std::uint8_t coloursSwapped = 0; // also test the pattern with colours exchanged
    std::uint8_t filesMirrored = 0;  // also test the pattern mirrored left to right
    std::int16_t firstMove = 1;      // first move number of the range
    std::int16_t length = 1;         // plies (of the wanted side to move) the pattern must hold
    std::int16_t lastMove = 40;      // last move number of the range
    Board board;                     // the board an exact-position pattern was built from
    std::uint8_t sacrificeOnly = 0;  // the move played from the matching position is a sacrifice
    std::uint8_t sideToMove = 2;     // 0 White, 1 Black, 2 either
    // The sacrifice finder: made on the first sacrifice test, never copied.
    std::unique_ptr<RZCombinationFinder> finder;
};

// The squares of the board whose piece code equals the code.
Bitboard BoardBitboard(const Board& board, std::uint8_t code);
