/*
 * Copies a session row and carries its seven wire fields, from the name to the start time, to and
 * from a buffer. Observer ids and the game document are copied between items but do not travel.
 * Read and Write must keep the same field order.
 */
#include "app/online/models/sessionitem.h"

#include "app/core/data/databuffer.h"

namespace {

// The cast keeps the bits, so a word of 0xFFFFFFFF comes out as -1, the result's value for not
// known.
bool ReadSessionInt(DataBuffer& buffer, std::int32_t& value) {
    std::uint32_t word = 0;
    if (!buffer.ReadUInt(word))
        return false;
    value = static_cast<std::int32_t>(word);
    return true;
}

// ReadShort's value alone cannot tell a short payload from a real number, hence the length check
// first.
bool ReadSessionShort(DataBuffer& buffer, std::uint16_t& value) {
    if (buffer.Available() < 2)
        return false;
    value = static_cast<std::uint16_t>(buffer.ReadShort());
    return true;
}

} // namespace

SessionItem::SessionItem(std::int32_t gameId) : ListItem(SString(), 0), gameId(gameId) {}

SessionItem::SessionItem(const SessionItem& other)
    : ListItem(other), gameWord(other.gameWord), secondName(other.secondName), gameId(other.gameId),
      sessionValue(other.sessionValue), result(other.result), startTime(other.startTime),
      observerIds(other.observerIds),
      gameDocument(other.gameDocument ? std::make_unique<RZGame>(*other.gameDocument) : nullptr) {}

SessionItem& SessionItem::operator=(const SessionItem& other) {
    if (this != &other) {
        // Cloning the document happens here, before this item changes; if it throws, the old
        // values are still in place. The clone is then moved in, not made twice.
        SessionItem copy(other);
        ListItem::operator=(copy);
        gameWord = copy.gameWord;
        secondName = copy.secondName;
        gameId = copy.gameId;
        sessionValue = copy.sessionValue;
        result = copy.result;
        startTime = copy.startTime;
        observerIds = copy.observerIds;
        gameDocument = std::move(copy.gameDocument);
    }
    return *this;
}

SessionItem::~SessionItem() = default;

void SessionItem::Write(DataBuffer& buffer) const {
    buffer.WriteString(name);
    buffer.WriteShort(static_cast<std::int16_t>(gameWord));
    buffer.WriteString(secondName);
    buffer.WriteInt(gameId);
    buffer.WriteInt(sessionValue);
    buffer.WriteInt(result);
    buffer.WriteInt(static_cast<std::int32_t>(startTime));
}

bool SessionItem::Read(DataBuffer& buffer) {
    SString readName;
    std::uint16_t readWord = 0;
    SString readSecond;
    std::int32_t readId = 0;
    std::int32_t readValue = 0;
    std::int32_t readResult = 0;
    std::int32_t readStart = 0;
    // The chain reads in wire order and stops at the first failure. Nothing reaches the item until
    // all seven fields are in, though the buffer's position is not put back.
    if (!buffer.ReadString(readName, kMaxName) || !ReadSessionShort(buffer, readWord) ||
        !buffer.ReadString(readSecond, kMaxSecondName) || !ReadSessionInt(buffer, readId) ||
        !ReadSessionInt(buffer, readValue) || !ReadSessionInt(buffer, readResult) ||
        !ReadSessionInt(buffer, readStart))
        return false;
    name = readName;
    gameWord = readWord;
    secondName = readSecond;
    gameId = readId;
    sessionValue = readValue;
    result = readResult;
    startTime = static_cast<std::uint32_t>(readStart);
    return true;
}

std::optional<SocketsMessage> SessionItem::ToMessage(std::uint16_t) const {
    return std::nullopt;
}
