#pragma once
// Engine names drawn into logos with the framework's drawing, and logos turned into the
// framework's bitmaps. The program installs one painter for engine hosting at start-up
// (SetEngineLogoPainter), so that UCI engines without a logo file show their name.
#include "app/engines/enginelogo.h"
#include "framework/draw/bitmap.h"

class NameLogoPainter : public EngineLogoPainter {
public:
    // Fills the logo with named colour 15 and writes the text centred in italic bold "Times New
    // Roman" of named colour 1. The font height starts at half the logo's height (made even)
    // and drops by 2 until the text is narrower than nine tenths of the width; below 13 the
    // painter gives up and answers an empty logo.
    EngineLogo DrawName(const SString& text, int width, int height) override;

    // The framework bitmap of the logo's BMP bytes; empty for an empty or unreadable logo.
    static Bitmap ToBitmap(const EngineLogo& logo);
    // The logo of the bitmap as BMP bytes; empty for an empty bitmap.
    static EngineLogo FromBitmap(const Bitmap& bitmap);
};
