#pragma once
// A horizontal rule in a text (type 15).
//
// Stored fields (words): left indent, right indent, space 2, space 1, thickness, red, green,
// blue; each colour channel is stored in the high byte of its word.
#include "app/editor/hyperlink.h"

#include <cstdint>

class LineLink : public AHyperLink {
public:
    // Reads the fields over the defaults (indents 0, spaces 5, thickness 2, black).
    explicit LineLink(CBuffer& reader);
    void Store(CBuffer& writer) const override;
    // A rule only shows.
    bool CanActivate() const override { return false; }

    std::uint16_t leftIndent = 0;
    std::uint16_t rightIndent = 0;
    std::uint16_t space1 = 5;
    std::uint16_t space2 = 5;
    std::uint16_t thickness = 2;
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};
