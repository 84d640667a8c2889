/*
 * Stores and restores the fields common to all time atoms, and gives the default comparison and
 * text. Write and Read must branch on the same version limits and go through the fields in the
 * same order, since the record carries no field names.
 */
#include "app/music/model/timeatom.h"

#include "app/core/data/databuffer.h"
#include "framework/base/sstring.h"

namespace MU {

void TimeAtom::Write(DataBuffer& buffer, std::int32_t version) {
    if (version < 13) {
        buffer.WriteInt(kind);
        writtenLength.Write(buffer, version);
        buffer.WriteInt(reserved);
        buffer.WriteInt(tempoPercent);
        buffer.BeginBlock();
        buffer.EndBlock();
        return;
    }
    buffer.WriteByte(static_cast<std::uint8_t>(kind));
    writtenLength.Write(buffer, version);
    if (version > 17)
        playedLength.Write(buffer, version);
    buffer.WriteByte(static_cast<std::uint8_t>(reserved));
    buffer.WriteByte(static_cast<std::uint8_t>(tempoPercent));
}

bool TimeAtom::Read(DataBuffer& buffer, std::int32_t version) {
    // The byte is widened as signed, so 0x80 and above turn negative and fail the range check.
    const std::int32_t code =
        version < 13 ? buffer.ReadInt() : static_cast<std::int8_t>(buffer.ReadByte());
    // Checked before any member is assigned, so a refused record leaves the atom as it was.
    if (code < 1 || code > 10)
        return false;
    kind = code;
    writtenLength.Read(buffer, version);
    if (version < 13) {
        reserved = buffer.ReadInt();
        tempoPercent = buffer.ReadInt();
        buffer.EnterBlock();
        buffer.LeaveBlock();
        return true;
    }
    if (version > 17)
        playedLength.Read(buffer, version);
    else
        playedLength = writtenLength;
    // The signed cast brings back negative values: -1 is written as 0xFF and read as -1. Values
    // outside -128..127 do not survive the byte.
    reserved = static_cast<std::int8_t>(buffer.ReadByte());
    tempoPercent = static_cast<std::int8_t>(buffer.ReadByte());
    return true;
}

bool TimeAtom::Equals(const TimeAtom& /*other*/) const {
    return false;
}

SString TimeAtom::ToText() const {
    return playedLength.ToText();
}

} // namespace MU
