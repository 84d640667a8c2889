#include "app/editor/internaltextlink.h"

#include "app/core/events/appeventbus.h"
#include "app/core/texts/messagecatalog.h"
#include "app/editor/cbuffer.h"

namespace {
constexpr int kInternalTextType = 12;
// The text older readers show for a link kind they do not know.
constexpr int kCompanionTextMessage = 1059;
} // namespace

InternalTextLink::InternalTextLink(CBuffer& reader) : AHyperLink(kInternalTextType, DisplayText) {
    reader.ReadString(text);
    SetReadStatus(reader);
}

InternalTextLink::InternalTextLink(const SString& text)
    : AHyperLink(kInternalTextType, DisplayText), text(text) {
    status = kStatusReady;
}

void InternalTextLink::Activate() {
    SetVisited();
    TextLinkEvent event(owner, text);
    BroadcastAppEvent(event);
}

void InternalTextLink::Store(CBuffer& writer) const {
    writer.WriteString(text);
}

void InternalTextLink::StoreCompanionText(CBuffer& writer) {
    writer.WriteString(GetUiMessageText(kCompanionTextMessage));
}
