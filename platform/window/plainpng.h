#pragma once
// The common kind of PNG picture (8 bits a channel, RGB or RGB with alpha, no colour key, not
// interlaced), decoded by libpng straight into the 32-bit pixels a bitmap keeps. It gives the
// same pixels as the platform's general PNG reader, which the other kinds still go through,
// in about half the time: it converts each row in one pass of its own rather than through
// libpng's per-sample transformations, and it leaves out the Adler-32 sum of the decompressed
// pixels. That sum only repeats a check the file already has: every compressed chunk carries a
// CRC-32, which is still checked. The program's start portal is such a picture.
#include <QImage>

#include <cstdint>

namespace plat {

enum class PlainPngResult {
    Decoded,  // the picture holds the pixels
    NotPlain, // not of this kind, not readable as a PNG or too large: the general reader decides
    Damaged,  // of this kind, but its chunks or compressed pixels are damaged
};

struct PlainPngPicture {
    // Without alpha, the pixels as a bitmap keeps them (Format_ARGB32_Premultiplied, every pixel
    // opaque); with alpha, as the general reader gives them (Format_ARGB32, not premultiplied).
    QImage pixels;
    bool alpha = false;
};

// Decodes the file when it holds a plain picture of at most maxPixels pixels.
PlainPngResult ReadPlainPng(const char* path, std::int64_t maxPixels, PlainPngPicture& picture);

} // namespace plat
