#pragma once
// The colours boards draw marks in.
#include "framework/draw/color.h"

#include <cstdint>

// The RGB colour of a mark colour; black for numbers outside 1..8.
Color GetMarkColor(std::int32_t color);
