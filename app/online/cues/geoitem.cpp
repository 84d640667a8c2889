/*
 * Reads one place from its own block of a payload and formats it as a line for display.
 */
#include "app/online/cues/geoitem.h"

#include "app/core/data/databuffer.h"

#include <string>

bool GeoItem::Read(DataBuffer& buffer) {
    buffer.EnterBlock();
    position.Read(buffer);
    if (!buffer.ReadString(name, kMaxName))
        name = SString();
    value = buffer.ReadInt();
    buffer.LeaveBlock();
    return true;
}

SString GeoItem::FormatLine() const {
    std::string line(name.GetStr(), static_cast<std::size_t>(name.Len()));
    // Cuts as well as pads, so the colons line up: a 30-character name loses its last six.
    line.resize(kLineNameWidth, ' ');
    line += ": ";
    line += position.FormatDegMinSec().GetStr();
    return SString(line.c_str());
}
