#include "app/editor/pinnotelink.h"

#include "app/editor/cbuffer.h"

PinNoteLink::PinNoteLink(CBuffer& reader) : AHyperLink(13, DisplayText) {
    reader.ReadString(text);
    if (!note.Read(reader)) {
        status = kStatusNotLoaded;
        return;
    }
    SetReadStatus(reader);
}

void PinNoteLink::Store(CBuffer& writer) const {
    writer.WriteString(text);
    note.Write(writer);
}
