/*
 * Builds a rated game's item from the member's side, checks its plausibility and converts it to
 * and from ten bytes. The game flags are split on the wire: the low byte stands alone and bit
 * 0x1000 shares a word with the 12-bit rating, so Write and Read must use the same masks.
 */
#include "app/online/ratings/gameresultitem.h"

#include "app/core/data/databuffer.h"

#include <algorithm>

namespace {

constexpr std::int32_t kRatingMask = 0xFFF;
constexpr std::int32_t kHighFlag = 0x1000;
constexpr std::int32_t kMaxOpponentId = 20000000;

} // namespace

GameResultItem::GameResultItem(std::uint32_t flags, std::int32_t whiteResult, bool white,
                               std::int32_t opponent, std::int32_t rating)
    : gameFlags(static_cast<std::int32_t>(flags)), opponentId(opponent),
      opponentRating(static_cast<std::uint16_t>(rating & kRatingMask)), playedWhite(white ? 1 : 0) {
    const std::int32_t score = std::clamp(whiteResult, 0, 2);
    // White's 2 becomes 0 for a Black player, and a draw stays 1 for both.
    result = static_cast<std::uint8_t>(white ? score : 2 - score);
}

// The first failed test decides the code, so later faults stay unreported.
int GameResultItem::Check() const {
    if ((static_cast<std::uint32_t>(gameFlags) & ~kAllowedFlags) != 0)
        return -1005;
    if (opponentId < -1 || opponentId > kMaxOpponentId)
        return -1006;
    if (result > 2)
        return -1007;
    if (reserved != 0)
        return -1008;
    return 0;
}

void GameResultItem::Write(DataBuffer& buffer) const {
    buffer.WriteInt(opponentId);
    buffer.WriteByte(result);
    buffer.WriteByte(static_cast<std::uint8_t>(gameFlags & 0xFF));
    buffer.WriteByte(reserved);
    // Flags 0x1002 with rating 1600 (0x640) give the word 0x1640, while the byte above holds 0x02.
    buffer.WriteShort(
        static_cast<std::int16_t>((opponentRating & kRatingMask) | (gameFlags & kHighFlag)));
    buffer.WriteByte(playedWhite);
}

bool GameResultItem::Read(DataBuffer& buffer) {
    if (buffer.Available() < kWireBytes)
        return false;
    opponentId = buffer.ReadInt();
    const std::uint8_t score = buffer.ReadByte() & 0x3;
    result = score == 3 ? 0 : score;
    gameFlags = buffer.ReadByte();
    // The reserved byte is consumed although its value is dropped; otherwise the rating word would
    // start one byte early.
    buffer.ReadByte();
    reserved = 0;
    const auto ratingWord = static_cast<std::uint16_t>(buffer.ReadShort());
    opponentRating = static_cast<std::uint16_t>(ratingWord & kRatingMask);
    gameFlags |= ratingWord & kHighFlag;
    playedWhite = buffer.ReadByte();
    return true;
}
