#pragma once
// GeoItem: one place of the geo place list that the world map's messages carry: a position, a
// name of at most 40 characters and a number, read from a block of the payload.
#include "app/core/nations/geoposition.h"
#include "framework/base/sstring.h"

#include <cstdint>

class DataBuffer;

class GeoItem {
public:
    static constexpr std::int32_t kMaxName = 40;
    static constexpr std::int32_t kLineNameWidth = 24;

    GeoItem() = default;

    // Enters a block, reads the position, the name and the number, and leaves the block; a name
    // too long or cut short leaves the name empty. Answers true: the block is always left.
    bool Read(DataBuffer& buffer);
    // The name cut or padded to 24 characters, ": " and the position in degrees, minutes and
    // seconds.
    SString FormatLine() const;

    GeoPosition position;
    SString name;
    std::int32_t value = 0;
};
