#pragma once
// Image files read and written through the platform's codecs: PNG both ways, and BMP reading
// (the platform's image loader). Damaged files and absurd sizes give null or false: a file
// may name no more pixels than its bytes can describe, and no more than MaxBitmapPixels.
#include "platform/window/gdiobject.h"

namespace plat {

// Why an image file gave no bitmap.
enum class ImageFault {
    None,               // the file loaded
    CannotRead,         // the file does not open or is no file of the format
    Damaged,            // the decoder failed on the file's contents
    LargerThanItsBytes, // the header names more pixels than the file's bytes can describe
    LargerThanCap,      // the header names more pixels than MaxBitmapPixels
};

// A new 32-bit bitmap decoded from the PNG file; null when the file does not open, is not a
// PNG, is damaged, names more pixels than its bytes can describe or holds more than
// MaxBitmapPixels, with the reason in *fault when given. Sizes are checked before any pixel
// memory is taken.
HBITMAP LoadPngFile(const char* path, ImageFault* fault = nullptr);
// Writes the bitmap as a PNG file (replacing one); false on failure.
bool SavePngFile(HBITMAP bitmap, const char* path);
// A new bitmap from a BMP file at its own size and depth; null on the same failures.
HBITMAP LoadImageFile(const char* path, ImageFault* fault = nullptr);
// The width and height a picture file (PNG, BMP or another format the platform reads) names in
// its header, read without decoding any pixel; false when the file does not open or names no
// valid size.
bool ReadImageFileSize(const char* path, int& width, int& height);

} // namespace plat
