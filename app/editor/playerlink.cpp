#include "app/editor/playerlink.h"

#include "app/chess/rzplayer.h"
#include "app/editor/cbuffer.h"
#include "app/editor/htmllink.h"
#include "app/editor/htmloutput.h"

namespace {
constexpr int kPlayerLinkType = 3;
// The player link always carries both names.
constexpr int kBothNames = 700;
} // namespace

PlayerLink::PlayerLink(CBuffer& reader)
    : StringKeyLink(kPlayerLinkType, DisplayText, reader, kBothNames) {
    SetReadStatus(reader);
}

SString PlayerLink::GetText() const {
    if (key.Len() == 0)
        return secondText;
    SString text = key;
    if (secondText.Len() > 0) {
        text += SString(" ");
        text += secondText;
    }
    return text;
}

void PlayerLink::WriteHtml(HtmlOutput& out, HtmlGenerator&) {
    out.Write(HtmlPlayerLink(RZPlayer(secondText, key)).WriteAnchor());
}
