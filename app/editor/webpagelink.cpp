#include "app/editor/webpagelink.h"

#include "app/editor/cbuffer.h"
#include "app/editor/internaltextlink.h"

WebPageLink::WebPageLink(CBuffer& reader) : AHyperLink(16, DisplayText) {
    reader.ReadString(address);
    SetReadStatus(reader);
}

void WebPageLink::Store(CBuffer& writer) const {
    writer.WriteString(address);
}

void WebPageLink::StoreCompanionData(CBuffer& writer) const {
    InternalTextLink::StoreCompanionText(writer);
}
