#pragma once
// The ten pictures of the notation: the two collapse boxes and the marks of media, games,
// structures, arrows and correspondence. One table serves every notation; the pictures are
// read from the program's bitmaps once, on first use.
#include "framework/draw/bitmap.h"

#include <array>

class NotationIcons {
public:
    static constexpr int kCount = 10;
    // The picture of an index (0-9); an empty bitmap outside or when it could not be read.
    static const Bitmap& Get(int index);
    // The bitmap resource numbers of the indexes.
    static constexpr std::array<unsigned, kCount> kResources = {252, 251, 254, 253, 256,
                                                                257, 258, 260, 255, 25096};
};
