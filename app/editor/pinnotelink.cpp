#include "app/editor/pinnotelink.h"

#include "app/editor/cbuffer.h"
#include "app/editor/htmlgenerator.h"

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

void PinNoteLink::CollectForHtml(HtmlGenerator& generator, const TextFragment&, std::size_t) {
    generator.ShowProgress(text);
    generator.CollectNote(note);
}

void PinNoteLink::WriteHtml(HtmlOutput&, HtmlGenerator& generator) {
    generator.ShowProgress(text);
    generator.WriteNotePage(note, generator.TakeNotePageName());
}
