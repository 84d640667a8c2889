/*
 * Writes and reads user records as a flat run of fields and folds status records into them. Each
 * chess override calls the base method first, so the chess fields follow the base ones on the
 * wire, and the write and read orders must stay mirrored. A read stores fields as it goes, so a
 * false answer can leave the record partly overwritten.
 */
#include "app/online/clientdata.h"

#include "app/core/data/databuffer.h"
#include "app/online/playerstatusrecord.h"

#include <cstring>

void ClientData::WritePayload(DataBuffer& buffer) const {
    buffer.WriteInt(userId);
    buffer.WriteInt(static_cast<std::int32_t>(stateBits));
    buffer.WriteInt(static_cast<std::int32_t>(rankWord));
    buffer.WriteByte(optionBits);
    buffer.WriteByte(byteB);
    buffer.WriteShort(byteC);
    buffer.WriteShort(static_cast<std::int16_t>(shortA));
    buffer.WriteShort(static_cast<std::int16_t>(statusValue));
    buffer.WriteString(name);
    buffer.WriteString(statusText);
}

bool ClientData::ReadPayload(DataBuffer& buffer) {
    if (buffer.Available() < kFixedBytes)
        return false;
    userId = buffer.ReadInt();
    // 0x12345678 on the wire becomes 0x5678 here; the chess reader replaces it later with the full
    // word it carries a second time.
    stateBits = static_cast<std::uint32_t>(buffer.ReadInt()) & 0xFFFF;
    rankWord = static_cast<std::uint32_t>(buffer.ReadInt());
    optionBits = buffer.ReadByte();
    byteB = buffer.ReadByte();
    // Two wire bytes are consumed but only the low one is kept: 0x0105 gives 5.
    byteC = static_cast<std::uint8_t>(buffer.ReadShort());
    shortA = static_cast<std::uint16_t>(buffer.ReadShort());
    statusValue = static_cast<std::uint16_t>(buffer.ReadShort());
    return buffer.ReadString(name, kMaxText) && buffer.ReadString(statusText, kMaxText);
}

bool ClientData::ApplyStatus(const PlayerStatusRecord& status) {
    bool changed = status.ApplyStateBits(stateBits);
    if ((status.mask & PlayerStatusRecord::kHasText) != 0) {
        // The comparison must come before the copy, which makes both texts equal. It is skipped
        // once a state bit has changed; the copy is not.
        changed = changed || std::strcmp(status.text.GetStr(), statusText.GetStr()) != 0;
        statusText = status.text;
    }
    return changed;
}

void ChessClientData::WritePayload(DataBuffer& buffer) const {
    ClientData::WritePayload(buffer);
    buffer.WriteInt(rating);
    buffer.WriteInt(titleFlags);
    buffer.WriteInt(static_cast<std::int32_t>(stateBits));
    position.Write(buffer);
    buffer.WriteShort(static_cast<std::int16_t>(flagWordA));
    buffer.WriteShort(static_cast<std::int16_t>(flagWordB));
    buffer.BeginBlock();
    ratings.Write(buffer);
    buffer.EndBlock();
}

bool ChessClientData::ReadPayload(DataBuffer& buffer) {
    // rating, title, state word, position (12), two flag words.
    constexpr std::int32_t kChessFixedBytes = 4 + 4 + 4 + 12 + 2 + 2;
    // The base read goes first because it moves the buffer on to the chess fields. The 28 bytes
    // cover the fixed words, not the ratings block.
    if (!ClientData::ReadPayload(buffer) || buffer.Available() < kChessFixedBytes)
        return false;
    rating = buffer.ReadInt();
    titleFlags = buffer.ReadInt();
    stateBits = static_cast<std::uint32_t>(buffer.ReadInt());
    position.Read(buffer);
    flagWordA = static_cast<std::uint16_t>(buffer.ReadShort());
    flagWordB = static_cast<std::uint16_t>(buffer.ReadShort());
    buffer.EnterBlock();
    ratings.Read(buffer);
    buffer.LeaveBlock();
    return true;
}

bool ChessClientData::ApplyStatus(const PlayerStatusRecord& status) {
    const bool changed = ClientData::ApplyStatus(status);
    if ((status.mask & PlayerStatusRecord::kHasKind) != 0 &&
        status.updateKind == PlayerStatusRecord::kRatingUpdate) {
        // Counts as a change even if the rating was already this value.
        rating = status.updateValue & 0xFFFF;
        return true;
    }
    return changed;
}
