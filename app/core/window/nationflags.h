#pragma once
// Nation flags: the two image lists of flag pictures (32 x 32 and 16 x 16, one picture per
// nation number, magenta around the flag as the transparent colour), the flag bitmaps of a
// nation, the flag column of list rows, and the nation-code chooser fill.
#include "app/core/nations/nationtable.h"
#include "framework/draw/bitmap.h"
#include "framework/draw/color.h"
#include "framework/draw/geometry.h"

class OutputDevice;

// Resource number of the large (32 x 32) flag picture of nation 0; nation n has this + n.
inline constexpr unsigned LargeFlagResourceBase = 1000;
// Resource number of the small (16 x 16) flag picture of nation 0; nation n has this + n.
inline constexpr unsigned SmallFlagResourceBase = 1410;
// Width and height of a large flag picture.
inline constexpr int LargeFlagSize = 32;
// Width and height of a small flag picture.
inline constexpr int SmallFlagSize = 16;

// A 16 x 16 bitmap holding the nation's small flag picture, made on a memory device
// compatible with the device (with the screen when none is given). A number outside the table
// gives the picture of nation 0.
Bitmap GetSmallFlag(const Nation& nation, OutputDevice* device = nullptr);
// The same with the large flag picture, 32 x 32.
Bitmap GetFlagBitmap(const Nation& nation, OutputDevice* device = nullptr);
// The small or large flag drawn, magenta left out, onto a bitmap of its size erased with the
// background colour.
Bitmap GetFlagBitmapWithColor(const Nation& nation, const Color& background, bool small);
// Erases the rectangle with the background colour and draws the small flag centred in it,
// clipped to the rectangle; the device's clip region is put back afterwards. Nothing for
// nation 0 and numbers outside the table. List rows call it from DrawCell for a flag column.
void DrawFlagCell(const Nation& nation, OutputDevice& device, const CRectangle& rect,
                  const Color& background);
// Deletes both flag image lists; the next flag request loads them again.
void FreeFlagImages();

// Appends the 254 nation codes in sorted order to the combo box, one item each. Any control
// with AddString(const char*) (or AddString of a text made from one) will do.
template <class ComboBox> void FillComboWithNationCodes(ComboBox& combo) {
    SString codes[NationCount];
    int count = 0;
    SortedNationCodes(codes, NationCount, count);
    for (int i = 0; i < count; ++i)
        combo.AddString(codes[i].GetStr());
}
