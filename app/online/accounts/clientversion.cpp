/*
 * Builds a client version from a packed word, the program's logon version or a payload, and turns
 * it into text. The text uses the first four values; the last two and the extras play no part in
 * it.
 */
#include "app/online/accounts/clientversion.h"

#include "app/core/data/databuffer.h"
#include "app/online/connection/logonclientconnection.h"

ClientVersion::ClientVersion(std::uint32_t packed) {
    // 0x0B020304 gives edition 11 and version 2.3.4; values[4] and values[5] stay 0.
    values[0] = static_cast<std::uint16_t>(packed >> 24);
    values[1] = static_cast<std::uint16_t>((packed >> 16) & 0xFF);
    values[2] = static_cast<std::uint16_t>((packed >> 8) & 0xFF);
    values[3] = static_cast<std::uint16_t>(packed & 0xFF);
}

ClientVersion ClientVersion::Own() {
    ClientVersion own;
    own.values = GetLogonClientVersion().values;
    return own;
}

bool ClientVersion::Read(DataBuffer& buffer) {
    // Six shorts and two ints make 20 bytes. Checking them together leaves the object unchanged
    // when the payload is too short.
    if (buffer.Available() < 6 * 2 + 2 * 4)
        return false;
    for (std::uint16_t& value : values)
        value = static_cast<std::uint16_t>(buffer.ReadShort());
    extra1 = buffer.ReadInt();
    extra2 = buffer.ReadInt();
    return true;
}

SString ClientVersion::ToText() const {
    // The editions by code; other codes show their number.
    SString text;
    switch (values[0]) {
    case 11:
        text = "Ardenix";
        break;
    case 12:
        text = "Ardenix Engine";
        break;
    case 1:
        text = "Ardenix Web";
        break;
    default:
        text = SString("Edition ") + SString(static_cast<int>(values[0]));
        break;
    }
    text += " ";
    text += static_cast<int>(values[1]);
    text += ".";
    text += static_cast<int>(values[2]);
    text += ".";
    text += static_cast<int>(values[3]);
    return text;
}
