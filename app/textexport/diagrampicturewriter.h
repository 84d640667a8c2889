#pragma once
// What the HTML writer asks for a diagram drawn as one JPEG picture: the drawing of a position,
// the picture saved as a JPEG file, and the running number that names the pictures. The
// drawing needs the window framework, so the program hands an implementation in.
#include "framework/base/direntry.h"

#include <array>
#include <cstdint>

class DiagramPictureWriter {
public:
    virtual ~DiagramPictureWriter() = default;
    // Draws the 64 piece codes (file * 8 + rank), Black at the bottom when flipped; false when
    // no picture resulted.
    virtual bool Draw(const std::array<std::uint8_t, 64>& pieces, bool flipped) = 0;
    // The running picture number, increased by 1 (and kept).
    virtual std::int32_t NextNumber() = 0;
    // Saves the picture drawn last as a JPEG file at path and frees it; false when it cannot be
    // written.
    virtual bool SaveDrawn(const DirEntry& path) = 0;
};
