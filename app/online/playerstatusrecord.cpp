/*
 * Encodes and decodes user state changes, singly or as a list, and merges the state bits of a
 * change into a caller's state word. The mask decides which optional fields are on the wire, so
 * Write and Read must test the same bits in the same order. A list puts its records into one
 * nested block and leaves the layout of a record to PlayerStatusRecord.
 */
#include "app/online/playerstatusrecord.h"

#include "app/core/data/databuffer.h"

// Bits outside the four groups are set without clearing anything. State 0x402 with bits 0x4 loses
// its activity bit 0x2, keeps 0x400 and becomes 0x404.
std::uint32_t PlayerStatusFlags::Apply(std::uint32_t state, std::uint32_t bits) {
    for (const std::uint32_t group : {kActivity, kSecond, kThird, kAway})
        if ((bits & group) != 0)
            state &= ~group;
    return state | bits;
}

bool PlayerStatusRecord::ApplyStateBits(std::uint32_t& state) const {
    if ((mask & kHasState) == 0)
        return false;
    const std::uint32_t before = state;
    state = PlayerStatusFlags::Apply(state, stateBits);
    return state != before;
}

void PlayerStatusRecord::Write(DataBuffer& buffer) const {
    buffer.WriteInt(static_cast<std::int32_t>(mask));
    buffer.WriteShort(static_cast<std::int16_t>(statusValue));
    buffer.WriteShort(static_cast<std::int16_t>(shortB));
    buffer.WriteInt(userId);
    if ((mask & kHasKind) != 0)
        buffer.WriteInt(updateKind);
    if ((mask & kHasValue) != 0)
        buffer.WriteInt(updateValue);
    if ((mask & kHasState) != 0)
        buffer.WriteInt(static_cast<std::int32_t>(stateBits));
    if ((mask & kHasText) != 0)
        buffer.WriteString(text);
}

bool PlayerStatusRecord::Read(DataBuffer& buffer) {
    // mask, two 16-bit words, user id.
    if (buffer.Available() < 12)
        return false;
    mask = static_cast<std::uint32_t>(buffer.ReadInt());
    statusValue = static_cast<std::uint16_t>(buffer.ReadShort());
    shortB = static_cast<std::uint16_t>(buffer.ReadShort());
    userId = buffer.ReadInt();
    // The length check covers the fixed part alone, so the optional words use a call that reports
    // failure. A field whose mask bit is missing keeps its former value, and a failure leaves the
    // fields read so far changed.
    std::uint32_t word = 0;
    if ((mask & kHasKind) != 0) {
        if (!buffer.ReadUInt(word))
            return false;
        updateKind = static_cast<std::int32_t>(word);
    }
    if ((mask & kHasValue) != 0) {
        if (!buffer.ReadUInt(word))
            return false;
        updateValue = static_cast<std::int32_t>(word);
    }
    if ((mask & kHasState) != 0) {
        if (!buffer.ReadUInt(word))
            return false;
        stateBits = word;
    }
    return (mask & kHasText) == 0 || buffer.ReadString(text, kMaxText);
}

MessageDraft PlayerStatusRecord::ToMessage() const {
    MessageDraft message{kMessageType, 1, 0, DataBuffer()};
    Write(message.payload);
    return message;
}

bool PlayerStatusRecord::FromMessage(DataBuffer& payload) {
    payload.Rewind();
    return Read(payload);
}

bool PlayerStatusList::FromMessage(DataBuffer& payload) {
    payload.Rewind();
    records.clear();
    payload.EnterBlock();
    const std::int32_t count = payload.ReadInt();
    // A refused count skips the loop instead of returning, so the block entered above is still
    // left.
    bool complete = count >= 0 && count <= kMaxRecords;
    for (std::int32_t k = 0; complete && k < count; ++k) {
        auto record = std::make_unique<PlayerStatusRecord>();
        complete = record->Read(payload);
        // A record that failed is dropped; those before it stay in the list.
        if (complete)
            records.push_back(std::move(record));
    }
    payload.LeaveBlock();
    return complete;
}

void PlayerStatusList::Write(DataBuffer& buffer) const {
    buffer.BeginBlock();
    buffer.WriteInt(static_cast<std::int32_t>(records.size()));
    for (const auto& record : records)
        record->Write(buffer);
    buffer.EndBlock();
}
