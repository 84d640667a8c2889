#include "app/editor/keypositionlink.h"

#include "app/editor/cbuffer.h"
#include "app/editor/internaltextlink.h"

KeyPositionLink::KeyPositionLink(CBuffer& reader) : AHyperLink(39, DisplayText) {
    reader.ReadBytes(reference);
    reader.ReadString(text);
    SetReadStatus(reader);
}

void KeyPositionLink::Store(CBuffer& writer) const {
    writer.WriteBytes(reference.data(), reference.size());
    writer.WriteString(text);
}

void KeyPositionLink::StoreCompanionData(CBuffer& writer) const {
    InternalTextLink::StoreCompanionText(writer);
}
