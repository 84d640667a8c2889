#include "app/editor/playerlink.h"

#include "app/editor/cbuffer.h"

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
