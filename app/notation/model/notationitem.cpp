/*
 * Turns flag bits and colour codes into the painter's font slots and colours, and keeps a line's
 * label terminated within its fixed room.
 */
#include "app/notation/model/notationitem.h"

#include <algorithm>
#include <cstring>

namespace NotationFlags {

int FontSlot(std::uint32_t flags) {
    // Only the listed combinations have a slot of their own; kBold with kItalic, for instance,
    // falls to plain slot 0.
    switch (flags & kFontBits) {
    case kBold:
        return 1;
    case kItalic:
        return 3;
    case kUnderline:
        return 4;
    case kBold | kUnderline:
        return 5;
    case kCommentFont:
        return 2;
    default:
        return 0;
    }
}

int NamedColour(std::uint32_t code) {
    switch (code) {
    case kColourRed:
        return 12;
    case kColourGreen:
        return 2;
    case kColourBlue:
        return 9;
    case kColourPurple:
        return 5;
    default:
        return -1;
    }
}

} // namespace NotationFlags

int LineContext::LabelLength() const {
    return static_cast<int>(strnlen(label.data(), label.size()));
}

void LineContext::SetLabel(const char* text) {
    // With a room of 52 at most 51 characters are copied, which leaves the terminator its place.
    const std::size_t n = std::min(std::strlen(text), label.size() - 1);
    std::memcpy(label.data(), text, n);
    label[n] = '\0';
}
