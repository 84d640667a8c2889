#include "app/editor/linelink.h"

#include "app/editor/cbuffer.h"

#include <algorithm>

namespace {
std::uint8_t StoredChannel(std::uint16_t stored) {
    return static_cast<std::uint8_t>(std::min(stored >> 8, 255));
}
} // namespace

LineLink::LineLink(CBuffer& reader) : AHyperLink(15, DisplayRule) {
    leftIndent = reader.ReadWord();
    rightIndent = reader.ReadWord();
    space2 = reader.ReadWord();
    space1 = reader.ReadWord();
    thickness = reader.ReadWord();
    red = StoredChannel(reader.ReadWord());
    green = StoredChannel(reader.ReadWord());
    blue = StoredChannel(reader.ReadWord());
    SetReadStatus(reader);
}

void LineLink::Store(CBuffer& writer) const {
    writer.WriteWord(leftIndent);
    writer.WriteWord(rightIndent);
    writer.WriteWord(space2);
    writer.WriteWord(space1);
    writer.WriteWord(thickness);
    writer.WriteWord(static_cast<std::uint16_t>(red << 8));
    writer.WriteWord(static_cast<std::uint16_t>(green << 8));
    writer.WriteWord(static_cast<std::uint16_t>(blue << 8));
}
