#pragma once
#include "app/editor/ctextattributes.h"

#include <cstddef>
#include <cstdint>

// The attributes on both sides of a cursor position, for choosing the style of typed text.
struct CCaretFormat {
    bool hasLeft = false;
    bool hasRight = false;
    std::uint16_t leftStyle = 0;
    std::uint16_t leftKind = 0;
    std::uint16_t rightStyle = 0;
    std::uint16_t rightKind = 0;

    // Reads the sides of the position in the attributes.
    void Sync(const CTextAttributes& attributes, std::size_t position);
};
