#pragma once
// GameResultItem: one rated online game as a member's rating history keeps it: the game's
// flags, the opponent with his rating, the member's score in half points and his colour.
#include <cstdint>

class DataBuffer;

struct GameResultItem {
    // Bytes of one item on the wire.
    static constexpr std::int32_t kWireBytes = 10;
    // The flag bits an item may carry.
    static constexpr std::uint32_t kAllowedFlags = 0x10FF;
    // The highest opponent id an item read from the server may name.
    static constexpr std::int32_t kMaxReadOpponentId = 19999999;

    GameResultItem() = default;
    // A game of the flags with White's result (clamped to 0..2 half points); from the member's
    // side, so reversed when he did not play White.
    GameResultItem(std::uint32_t flags, std::int32_t whiteResult, bool playedWhite,
                   std::int32_t opponentId, std::int32_t opponentRating);

    // 0 when plausible; -1005 flag bits outside 0x10FF, -1006 an opponent id below -1 or above
    // 20000000, -1007 a result above 2, -1008 a reserved byte other than 0.
    int Check() const;

    // Opponent id (4 bytes), result (1), the flags' low 8 bits (1), reserved (1), the rating's 12
    // bits with the flag bit 0x1000 (2), played White (1).
    void Write(DataBuffer& buffer) const;
    // The same layout; the result keeps its low 2 bits (3 becomes 0) and the reserved byte is
    // taken as 0. False, with the item unchanged, when fewer than 10 bytes are left.
    bool Read(DataBuffer& buffer);

    bool operator==(const GameResultItem&) const = default;

    std::int32_t gameFlags = 0;
    std::int32_t opponentId = 0;
    std::uint16_t opponentRating = 0;
    // The member's score in half points: 2 won, 1 drawn, 0 lost.
    std::uint8_t result = 0;
    std::uint8_t playedWhite = 0;
    std::uint8_t reserved = 0;
};
