#pragma once
// ClientVersion: a client program's edition and version as the server counts them: six 16-bit
// values (the edition code, then the version parts) and two 32-bit values.
#include "framework/base/sstring.h"

#include <array>
#include <cstdint>

class DataBuffer;

struct ClientVersion {
    ClientVersion() = default;
    // From one packed value: the top byte the edition code, then the three version bytes.
    explicit ClientVersion(std::uint32_t packed);
    // The running program's own edition and version.
    static ClientVersion Own();

    // Six 16-bit values, then two 32-bit values; false when the payload ends first.
    bool Read(DataBuffer& buffer);
    // The edition's name, a blank and the three version numbers joined by ".".
    SString ToText() const;

    std::array<std::uint16_t, 6> values{};
    std::int32_t extra1 = 0;
    std::int32_t extra2 = 0;
};
