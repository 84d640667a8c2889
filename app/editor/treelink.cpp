/*
 * Reads and writes the three fields in the same order, which must stay in step, while the
 * companion record comes from InternalTextLink and is given none of them.
 */
#include "app/editor/treelink.h"

#include "app/editor/cbuffer.h"
#include "app/editor/internaltextlink.h"

TreeLink::TreeLink(CBuffer& reader) : AHyperLink(27, DisplayText) {
    reader.ReadString(treeText);
    reader.ReadString(displayText);
    reader.ReadBytes(reference);
    SetReadStatus(reader);
}

void TreeLink::Store(CBuffer& writer) const {
    writer.WriteString(treeText);
    writer.WriteString(displayText);
    writer.WriteBytes(reference.data(), reference.size());
}

void TreeLink::StoreCompanionData(CBuffer& writer) const {
    InternalTextLink::StoreCompanionText(writer);
}
