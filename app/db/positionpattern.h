#pragma once
#include <array>
#include <cstdint>

class GameReplayBuffer;

// A position pattern. A bitboard holds one byte per file (byte k file a + k) with bit r for
// rank r + 1, read as a little-endian 64-bit value (bit file x 8 + rank). A set holds one
// bitboard per piece type 0 to 7 (7 any piece); a group holds six sets.
struct PositionPattern {
    // True when the pattern holds at one ply of the buffer.
    bool MatchPly(const GameReplayBuffer& buffer, std::int32_t ply);
    // The first ply at which the pattern holds, or 0x1FFFFFFF.
    std::int32_t MatchGame(const GameReplayBuffer& buffer);

    // The six sets of a group, in their stored order.
    enum SetIndex : int { WhiteLookFor = 0, BlackLookFor, WhiteNot, BlackNot, WhiteOr, BlackOr };
    using PieceSet = std::array<std::uint64_t, 8>;
    using Group = std::array<PieceSet, 6>;

    // Group 0 is the pattern as entered; groups 1 to 3 are its colour-swapped, mirrored and
    // doubly transformed forms.
    std::array<Group, 4> groups{};
    std::uint8_t coloursSwapped = 0; // also test the pattern with colours exchanged
    std::uint8_t filesMirrored = 0;  // also test the pattern mirrored left to right
    std::int16_t firstMove = 1;
    std::int16_t length = 1;
    std::int16_t lastMove = 40;
    std::uint8_t sacrificeOnly = 0;
    std::uint8_t sideToMove = 2; // 0 White, 1 Black, 2 either
};
