#include "app/online/models/clientgameitem.h"

#include "app/core/data/databuffer.h"

#include <algorithm>

namespace {

// Ratings keep 13 bits.
constexpr std::uint16_t kRatingMask = 0x1FFF;
// The bytes of a time control on the wire.
constexpr std::int32_t kClockBytes = 16;
// Start record flags set from the game word.
constexpr std::uint32_t kStartRated = 0x1;
constexpr std::uint32_t kStartTypeBit4 = 0x20;

bool ReadWord(DataBuffer& buffer, std::int32_t& value) {
    std::uint32_t word = 0;
    if (!buffer.ReadUInt(word))
        return false;
    value = static_cast<std::int32_t>(word);
    return true;
}

bool ReadShortWord(DataBuffer& buffer, std::uint16_t& value) {
    if (buffer.Available() < 2)
        return false;
    value = static_cast<std::uint16_t>(buffer.ReadShort());
    return true;
}

bool ReadByteValue(DataBuffer& buffer, std::uint8_t& value) {
    if (buffer.Available() < 1)
        return false;
    value = buffer.ReadByte();
    return true;
}

// The session part: names, game word, ids, result and start time.
bool ReadSessionPart(DataBuffer& buffer, ClientGameItem& item) {
    std::int32_t startTime = 0;
    if (!buffer.ReadString(item.name, ClientGameItem::kMaxName) ||
        !ReadShortWord(buffer, item.gameWord) ||
        !buffer.ReadString(item.secondName, ClientGameItem::kMaxSecondName) ||
        !ReadWord(buffer, item.gameId) || !ReadWord(buffer, item.sessionValue) ||
        !ReadWord(buffer, item.result) || !ReadWord(buffer, startTime))
        return false;
    item.startTime = static_cast<std::uint32_t>(startTime);
    return true;
}

// The viewer count and the ECO word in their block.
bool ReadViewerBlock(DataBuffer& buffer, ClientGameItem& item) {
    if (buffer.EnterBlock() <= 0)
        return false;
    std::int32_t viewers = 0;
    const bool complete = ReadWord(buffer, viewers) && ReadShortWord(buffer, item.ecoWord);
    buffer.LeaveBlock();
    item.viewerCount = viewers & 0xFFFF;
    return complete;
}

} // namespace

void ClientGameItem::Write(DataBuffer& buffer) const {
    buffer.WriteString(name);
    buffer.WriteShort(static_cast<std::int16_t>(gameWord));
    buffer.WriteString(secondName);
    buffer.WriteInt(gameId);
    buffer.WriteInt(sessionValue);
    buffer.WriteInt(result);
    buffer.WriteInt(static_cast<std::int32_t>(startTime));
    buffer.WriteInt(whiteId);
    buffer.WriteInt(blackId);
    buffer.WriteInt(thirdId);
    buffer.WriteInt(gameFlags);
    buffer.WriteString(eventText);
    buffer.WriteShort(static_cast<std::int16_t>(whiteRating));
    buffer.WriteShort(static_cast<std::int16_t>(blackRating));
    buffer.WriteByte(roundNumber);
    buffer.WriteByte(subNumber);
    buffer.WriteShort(static_cast<std::int16_t>(spare));
    buffer.BeginBlock();
    buffer.WriteInt((gameFlags & kPrivate) ? 0 : viewerCount);
    buffer.WriteShort(static_cast<std::int16_t>(ecoWord));
    buffer.EndBlock();
    clock.Write(buffer);
}

bool ClientGameItem::Read(DataBuffer& buffer) {
    ClientGameItem item(*this);
    if (!ReadSessionPart(buffer, item) || !ReadWord(buffer, item.whiteId) ||
        !ReadWord(buffer, item.blackId) || !ReadWord(buffer, item.thirdId) ||
        !ReadWord(buffer, item.gameFlags) || !buffer.ReadString(item.eventText, kMaxEventText) ||
        !ReadShortWord(buffer, item.whiteRating) || !ReadShortWord(buffer, item.blackRating) ||
        !ReadByteValue(buffer, item.roundNumber) || !ReadByteValue(buffer, item.subNumber) ||
        !ReadShortWord(buffer, item.spare) || !ReadViewerBlock(buffer, item) ||
        buffer.Available() < kClockBytes)
        return false;
    item.whiteRating &= kRatingMask;
    item.blackRating &= kRatingMask;
    item.clock.Read(buffer);
    *this = item;
    return true;
}

void ClientGameItem::ToStartGameData(RZStartGameData& start) const {
    start = RZStartGameData();
    start.flags = static_cast<std::uint32_t>(gameFlags);
    start.sessionId = gameId;
    start.clock = clock;
    start.firstPlayerId = whiteId;
    start.secondPlayerId = blackId;
    start.ownId = thirdId;
    start.secondPlayerValue = sessionValue;
    start.firstPlayerName = name;
    start.secondPlayerName = secondName;
    if (gameWord & kTypeBit4)
        start.flags |= kStartTypeBit4;
    else
        start.flags &= ~kStartTypeBit4;
    if (gameWord & kRated)
        start.flags |= kStartRated;
    else
        start.flags &= ~kStartRated;
}

std::int32_t ClientGameItem::GetOpponentOf(std::int32_t userId) const {
    if (userId == whiteId)
        return blackId;
    if (userId == blackId)
        return whiteId;
    return 0;
}

std::int32_t ClientGameItem::GetTopRating() const {
    return std::max(whiteRating, blackRating);
}
