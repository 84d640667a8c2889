#pragma once
// Small drawing routines of the window toolkit and the board and pane windows: rectangle
// outlines, bevelled frames and lines, the bevelled band and grip dots of splitters, centring
// offsets, sizes that keep an aspect ratio, and picture files of the program's "Bitmaps"
// folder.
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"
#include "framework/draw/bitmap.h"
#include "framework/draw/color.h"
#include "framework/draw/geometry.h"

class OutputDevice;

// The picture file of the base name in the "Bitmaps" folder of the program folder: with the
// extension "bmp" when that file exists, else "jpg" when that exists, else "png" (existing or
// not).
DirEntry FindBitmapFile(const SString& baseName);
// Loads FindBitmapFile into the bitmap; a copy of it when that succeeded, else an empty
// bitmap.
Bitmap LoadBitmapFile(Bitmap& bitmap, const SString& baseName);

// Four lines with the current pen: top left to right, right side down, bottom right to left,
// left side up; an empty right or bottom edge counts as the left or top edge.
void DrawRectOutline(OutputDevice& device, const CRectangle& rect);
// Ring count rings inwards from the rectangle's edges, light at top and left, dark at right
// and bottom (the outermost right and bottom edges black from four rings on). The device
// keeps the last pen.
void Draw3DFrame(OutputDevice& device, const CRectangle& rect, int rings);
// A line of the width as two halves, light and dark (raised) or dark and light (sunken); the
// device's pen is put back.
void Draw3DLine(OutputDevice& device, const Point& from, const Point& to, int width, bool raised);
// The offset that centres the inner size in the outer one (integer halves).
Point GetCenteredOffset(const Size& inner, const Size& outer);
// The offset that centres the inner size in the outer one (exact halves).
FPoint GetCenteredOffset(const FSize& inner, const FSize& outer);
// The largest size of the ratio (width / height) inside the box; (1, 1) for a ratio <= 0.
Size FitToAspect(double ratio, const Size& box);
// A 4 x 4 grip pattern of the colour with its top-left at the point.
void DrawGripDots(OutputDevice& device, const Point& topLeft, const Color& color);
// Width parallel one-pixel lines from a to b, the first lightened and the last darkened;
// nothing below width 2. The device keeps the last pen.
void DrawBevelBand(OutputDevice& device, const Point& a, const Point& b, const Color& color,
                   int width, bool vertical);
// The bevelled band with grip patterns every 5 pixels over its middle (its middle 80 pixels
// when it is longer than 88).
void DrawSplitterBar(OutputDevice& device, const Point& a, const Point& b, const Color& color,
                     int width, bool vertical);
