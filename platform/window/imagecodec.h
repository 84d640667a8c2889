#pragma once
// Image files read and written through the platform's codecs: PNG both ways, and BMP reading
// (the platform's image loader). Damaged files and absurd sizes give null or false.
#include "platform/window/gdiobject.h"

namespace plat {

// A new 32-bit bitmap decoded from the PNG file; null when the file does not open, is not a
// PNG, is damaged or holds more than MaxBitmapPixels.
HBITMAP LoadPngFile(const char* path);
// Writes the bitmap as a PNG file (replacing one); false on failure.
bool SavePngFile(HBITMAP bitmap, const char* path);
// A new bitmap from a BMP file at its own size and depth; null on the same failures.
HBITMAP LoadImageFile(const char* path);

} // namespace plat
