#pragma once
// Colours of the window design read from stored values: a packed RGB word, or three
// components on the 16-bit scale of the colour choosers.
#include "framework/draw/color.h"

#include <cstdint>

// The colour of a packed 0x00BBGGRR word (the high byte is ignored).
Color ColorFromRGB(std::uint32_t rgb);
// The colour whose channels are the high bytes of the 0-65535 components; 65280 and more
// (including values beyond the scale) give 255.
Color ColorFrom16BitComponents(std::uint32_t red, std::uint32_t green, std::uint32_t blue);
