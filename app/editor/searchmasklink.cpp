/*
 * Reads, stores and renders a link whose mask stays an uninterpreted byte block. The constructor
 * takes text, version word and mask bytes in the order in which Store writes them, so the two must
 * change together.
 */
#include "app/editor/searchmasklink.h"

#include "app/editor/cbuffer.h"
#include "app/editor/htmlgenerator.h"
#include "app/editor/htmloutput.h"
#include "app/editor/internaltextlink.h"

SearchMaskLink::SearchMaskLink(CBuffer& reader) : AHyperLink(14, DisplayText) {
    reader.ReadString(text);
    maskVersion = reader.ReadWord();
    reader.ReadBytes(mask);
    SetReadStatus(reader);
}

void SearchMaskLink::Store(CBuffer& writer) const {
    writer.WriteString(text);
    writer.WriteWord(kMaskVersion);
    writer.WriteBytes(mask.data(), mask.size());
}

void SearchMaskLink::StoreCompanionData(CBuffer& writer) const {
    InternalTextLink::StoreCompanionText(writer);
}

void SearchMaskLink::WriteHtml(HtmlOutput& out, HtmlGenerator& generator) {
    out.Write("<font color=green>" + generator.Escape(text) + "</font>");
}
