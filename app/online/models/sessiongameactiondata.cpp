/*
 * Copies a session action record and moves it to and from the wire. Write and the buffer Read must
 * keep the same field order, since nothing in the payload names a field; the message overload
 * rewinds the payload and hands it to the buffer reader.
 */
#include "app/online/models/sessiongameactiondata.h"

#include "app/core/data/databuffer.h"
#include "app/online/connection/socketsmessage.h"

SessionGameActionData::SessionGameActionData(const SessionGameActionData& other) {
    *this = other;
}

SessionGameActionData& SessionGameActionData::operator=(const SessionGameActionData& other) {
    if (this == &other)
        return *this;
    index = other.index;
    firstSpare = other.firstSpare;
    secondSpare = other.secondSpare;
    fourth = other.fourth;
    sessionId = other.sessionId;
    referenceMove = other.referenceMove;
    // Each copy gets its own GameAction, so changing or destroying one record leaves the other's
    // action alone.
    action = other.action ? std::make_unique<GameAction>(*other.action) : nullptr;
    return *this;
}

void SessionGameActionData::Write(DataBuffer& buffer) const {
    buffer.WriteInt(index);
    buffer.WriteInt(fourth);
    buffer.WriteInt(sessionId);
    const std::uint8_t move[4] = {referenceMove.from, referenceMove.to, referenceMove.special,
                                  referenceMove.promotion};
    buffer.Write(move, 4);
    buffer.WriteInt(firstSpare);
    buffer.WriteInt(secondSpare);
    // Read expects an action's fields behind the spares, so a default one fills the place when
    // none is held.
    if (action)
        action->Write(buffer);
    else
        GameAction().Write(buffer);
}

bool SessionGameActionData::Read(DataBuffer& buffer) {
    *this = SessionGameActionData();
    // Five int32 and the four move bytes come before the action's own fields.
    constexpr std::int32_t kFixedBytes = 5 * 4 + 4;
    // 24 bytes have to be there; with 23 the record stays at its defaults.
    if (buffer.Available() < kFixedBytes)
        return false;
    index = buffer.ReadInt();
    fourth = buffer.ReadInt();
    sessionId = buffer.ReadInt();
    std::uint8_t move[4] = {};
    buffer.Read(move, 4);
    referenceMove = CompactMove(move[0], move[1], move[2], move[3]);
    firstSpare = buffer.ReadInt();
    secondSpare = buffer.ReadInt();
    // Read into a local first and moved in on success. The fixed fields are already set by now, so
    // a failure clears the record again.
    auto read = std::make_unique<GameAction>();
    if (!read->Read(buffer)) {
        *this = SessionGameActionData();
        return false;
    }
    action = std::move(read);
    return true;
}

bool SessionGameActionData::Read(SocketsMessage& message) {
    DataBuffer& payload = message.GetStream();
    payload.Rewind();
    return Read(payload);
}
