#include "app/editor/internaltextlink.h"

#include "app/core/events/appeventbus.h"
#include "app/core/texts/messagecatalog.h"
#include "app/editor/cbuffer.h"
#include "app/editor/htmlgenerator.h"
#include "app/editor/textfragment.h"

#include <string>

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

void InternalTextLink::CollectForHtml(HtmlGenerator& generator, const TextFragment& body,
                                      std::size_t position) {
    const std::size_t length = body.GetLength();
    const std::string chars(reinterpret_cast<const char*>(body.chars.GetData()), length);
    const std::string wanted(text.GetStr(), text.Len());
    std::size_t found = wanted.empty() ? std::string::npos : chars.find(wanted, position);
    if (found == std::string::npos && !wanted.empty()) {
        found = chars.find(wanted);
        if (found != std::string::npos && found > position)
            found = std::string::npos;
    }
    generator.AddAnchor(found == std::string::npos ? -1 : static_cast<std::int64_t>(found), text);
}

void InternalTextLink::Store(CBuffer& writer) const {
    writer.WriteString(text);
}

void InternalTextLink::StoreCompanionText(CBuffer& writer) {
    writer.WriteString(GetUiMessageText(kCompanionTextMessage));
}
