#pragma once
// The server's record of one user in a room (ClientData) and its payload form, and the chess
// server's record of a user (ChessClientData), which adds the user's geographic position.
#include "app/core/nations/geoposition.h"
#include "framework/base/sstring.h"

#include <cstdint>

class DataBuffer;

// One user as the server describes it. A new record has every number 0 and both texts empty.
class ClientData {
public:
    // Longest name and status text a reader takes.
    static constexpr std::int32_t kMaxText = 65;
    // Bytes of the fixed fields in front of the two texts.
    static constexpr std::int32_t kFixedBytes = 4 + 4 + 4 + 1 + 1 + 2 + 2 + 2;

    virtual ~ClientData() = default;

    // Appends the fields in their order.
    virtual void WritePayload(DataBuffer& buffer) const;
    // Reads the fields in their order, keeping the low 16 bits of the state word; false when
    // the payload ends early or a text is longer than kMaxText (nothing is read past it).
    virtual bool ReadPayload(DataBuffer& buffer);
    // Where the user is; not known in this record.
    virtual GeoPosition GetGeoPosition() const { return {}; }

    std::int32_t userId = 0;
    std::uint32_t stateBits = 0;
    // Low 4 bits: the member rank.
    std::uint32_t rankWord = 0;
    // Bits 0x1, 0x10, 0x40 and 0x80: four yes/no options of the user.
    std::uint8_t optionBits = 0;
    std::uint8_t byteB = 0;
    // Carried on the wire as 16 bits.
    std::uint8_t byteC = 0;
    std::uint16_t shortA = 0;
    std::uint16_t statusValue = 0;
    SString name;
    SString statusText;
};

// A user of the chess server, with where the user is.
class ChessClientData : public ClientData {
public:
    GeoPosition GetGeoPosition() const override { return position; }

    GeoPosition position;
};
