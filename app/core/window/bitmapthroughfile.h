#pragma once
// A private copy of a bitmap made by saving it to a temporary file and loading it back.
#include "framework/draw/bitmap.h"

// A new bitmap read back from a temporary BMP file the bitmap was saved to; the file is
// created exclusively under a fresh name and removed on every path. Empty when saving or
// loading fails.
Bitmap CopyBitmapThroughFile(const Bitmap& bitmap);
