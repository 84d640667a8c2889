#include "app/online/clientdata.h"

#include "app/core/data/databuffer.h"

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
    stateBits = static_cast<std::uint32_t>(buffer.ReadInt()) & 0xFFFF;
    rankWord = static_cast<std::uint32_t>(buffer.ReadInt());
    optionBits = buffer.ReadByte();
    byteB = buffer.ReadByte();
    byteC = static_cast<std::uint8_t>(buffer.ReadShort());
    shortA = static_cast<std::uint16_t>(buffer.ReadShort());
    statusValue = static_cast<std::uint16_t>(buffer.ReadShort());
    return buffer.ReadString(name, kMaxText) && buffer.ReadString(statusText, kMaxText);
}
