#include "app/editor/tablelink.h"

#include "app/editor/cbuffer.h"

namespace {
constexpr int kTableLinkType = 4;
} // namespace

TableLink::TableLink(CBuffer& reader)
    : AHyperLink(kTableLinkType, DisplayText), tournamentNumber(reader.ReadLong()) {
    SetReadStatus(reader);
}

void TableLink::Store(CBuffer& writer) const {
    writer.WriteLong(tournamentNumber);
}
