#pragma once
// Device contexts: the surfaces that pens, brushes, fonts, regions and bitmaps (gdiobject.h)
// are selected into and drawn with. A memory context draws into the bitmap selected into it,
// a printer context (printer.h) into the page of a PDF document. Plain GDI operations draw
// aliased with integer coordinates and raster operations; the Gdip* operations draw
// anti-aliased shapes, paths and texts with opacity, as GDI+ does. Qt stays inside.
#include "platform/window/gdiobject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// A device context; null stands for "none" (and for the screen where a call says so).
struct HDC__;
using HDC = HDC__*;

// ---- Contexts ----
// A new memory context compatible with `reference` (the screen for null); it starts with a
// 1 x 1 monochrome bitmap selected, as the platform's memory contexts do. Null for an unknown
// reference.
HDC CreateCompatibleDC(HDC reference);
// The 1 x 1 monochrome bitmap that every new memory context starts with, shared by all of
// them like a stock object: select it back before deleting a context, never delete it.
HBITMAP GetDefaultBitmap();
// Deletes a memory or printer context; the objects selected into it are not deleted.
bool DeleteDC(HDC dc);
// A new bitmap of the size in the colour format of the context's selected bitmap (monochrome
// when that one is monochrome, 32-bit otherwise); null for sizes out of range.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// Selects a pen, brush, font or bitmap (a region becomes the clip region); returns the object
// of that kind it replaced, or null on failure (a bitmap into a non-memory context).
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// Object kinds of GetCurrentObject.
constexpr UINT OBJ_PEN = 1;
constexpr UINT OBJ_BRUSH = 2;
constexpr UINT OBJ_FONT = 6;
constexpr UINT OBJ_BITMAP = 7;
// The object of that kind selected into the context; null when none.
HGDIOBJ GetCurrentObject(HDC dc, UINT kind);
// Indices of GetDeviceCaps.
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int PHYSICALWIDTH = 110;
constexpr int PHYSICALHEIGHT = 111;
constexpr int PHYSICALOFFSETX = 112;
constexpr int PHYSICALOFFSETY = 113;
// A measure of the context: sizes in pixels, bits per pixel of its surface, dots per inch.
int GetDeviceCaps(HDC dc, int index);
// Whether the handle is a printer context.
bool IsPrinterDC(HDC dc);
// The desktop's rectangle (the screen the program runs on); exclusive right and bottom.
RECT GetDesktopRect();

// ---- State ----
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
// Sets how text backgrounds are drawn; the previous mode, 0 for null.
int SetBkMode(HDC dc, int mode);
// Sets the background colour (text backgrounds, colour-to-monochrome copies); the previous one.
COLORREF SetBkColor(HDC dc, COLORREF color);
// The background colour.
COLORREF GetBkColor(HDC dc);
// Sets the text colour (also the colour of 0 bits in monochrome-to-colour copies); the previous.
COLORREF SetTextColor(HDC dc, COLORREF color);
// The text colour.
COLORREF GetTextColor(HDC dc);
// Mix modes of SetROP2 for lines and shapes.
constexpr int R2_NOT = 6;
constexpr int R2_XORPEN = 7;
constexpr int R2_MASKPEN = 9; // the pen's colour ANDed with the surface
constexpr int R2_COPYPEN = 13;
// Sets the mix mode of lines and shapes; the previous one.
int SetROP2(HDC dc, int mode);
constexpr int BLACKONWHITE = 1;
constexpr int COLORONCOLOR = 3;
constexpr int HALFTONE = 4;
// Sets the stretch mode; the previous one.
int SetStretchBltMode(HDC dc, int mode);
// The stretch mode.
int GetStretchBltMode(HDC dc);
// Sets the clip region to a copy of the region (null removes clipping); the region's kind.
int SelectClipRgn(HDC dc, HRGN region);
// The bounding box of what may be drawn: the clip region's box or the whole surface.
int GetClipBox(HDC dc, RECT* box);

// ---- Lines and shapes (pen outlines, brush fills; right and bottom exclusive) ----
// Moves the current position; the previous one into `previous` when given.
bool MoveToEx(HDC dc, int x, int y, POINT* previous);
// A line from the current position to (x, y), which is not drawn, and becomes current.
bool LineTo(HDC dc, int x, int y);
// Sets a pixel; the colour set, CLR_INVALID outside.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
// The colour of a pixel; CLR_INVALID outside or without a surface.
COLORREF GetPixel(HDC dc, int x, int y);
// A rectangle outlined with the pen and filled with the brush; the null pen fills one pixel
// less to the right and bottom.
bool Rectangle(HDC dc, int left, int top, int right, int bottom);
// A rectangle with corners rounded by an ellipse of width x height.
bool RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height);
// The ellipse inscribed in the rectangle.
bool Ellipse(HDC dc, int left, int top, int right, int bottom);
// A pie of the inscribed ellipse from the ray through (x1, y1) counter-clockwise to (x2, y2).
bool Pie(HDC dc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
// The arc of the inscribed ellipse between the two rays, counter-clockwise.
bool Arc(HDC dc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
// A closed polygon outlined with the pen and filled with the brush (alternate fill).
bool Polygon(HDC dc, const POINT* points, int count);
// Fills the rectangle with the brush (pen and mix mode not used).
bool FillRect(HDC dc, const RECT& rect, HBRUSH brush);
// Inverts the colours of the rectangle.
bool InvertRect(HDC dc, const RECT& rect);
// Fills the region with the brush.
bool FillRgn(HDC dc, HRGN region, HBRUSH brush);
// Frames the region with the brush, width pixels wide and height pixels high.
bool FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height);
// Edge kinds and flags of DrawEdge.
constexpr UINT BDR_RAISEDOUTER = 0x1;
constexpr UINT BDR_SUNKENOUTER = 0x2;
constexpr UINT BDR_RAISEDINNER = 0x4;
constexpr UINT BDR_SUNKENINNER = 0x8;
constexpr UINT EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr UINT EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
constexpr UINT EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
constexpr UINT EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;
constexpr UINT BF_LEFT = 0x1;
constexpr UINT BF_TOP = 0x2;
constexpr UINT BF_RIGHT = 0x4;
constexpr UINT BF_BOTTOM = 0x8;
constexpr UINT BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
constexpr UINT BF_MIDDLE = 0x800;
// A three-dimensional edge of button colours around the rectangle.
bool DrawEdge(HDC dc, RECT* rect, UINT edge, UINT flags);

// ---- Copies between contexts ----
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD SRCERASE = 0x00440328;
constexpr DWORD NOTSRCCOPY = 0x00330008;
constexpr DWORD NOTSRCERASE = 0x001100A6;
constexpr DWORD MERGEPAINT = 0x00BB0226;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;
// Copies a rectangle of `source` to `dest`, combined by the raster operation. Copies from
// colour to monochrome turn the source's background colour into white and all else into
// black; copies from monochrome to colour turn black into the destination's text colour and
// white into its background colour. False for an unknown operation or without surfaces.
bool BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop);
// As BitBlt, stretching the source rectangle onto the destination rectangle.
bool StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, DWORD rop);
// Stretches the source rectangle onto the destination, leaving out every pixel of the key.
bool TransparentBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX,
                    int sourceY, int sourceWidth, int sourceHeight, UINT key);
constexpr BYTE AC_SRC_OVER = 0;
constexpr BYTE AC_SRC_ALPHA = 1;
// How AlphaBlend mixes: a constant alpha, optionally with the source's own per-pixel alpha.
struct BLENDFUNCTION {
    BYTE BlendOp = AC_SRC_OVER;
    BYTE BlendFlags = 0;
    BYTE SourceConstantAlpha = 255;
    BYTE AlphaFormat = 0;
};
// Stretches the source rectangle onto the destination, mixed by the blend function.
bool AlphaBlend(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, BLENDFUNCTION blend);
// Draws the bitmap's image at its own size (its per-pixel alpha blended over the context),
// stretched to width x height when they are positive; smooth when `smooth` is set.
bool DrawImage(HDC dest, HBITMAP image, double x, double y, double width, double height,
               bool smooth);

// ---- Text ----
// The metrics of the selected font.
struct TEXTMETRIC {
    LONG tmHeight = 0;
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    LONG tmInternalLeading = 0;
    LONG tmExternalLeading = 0;
    LONG tmAveCharWidth = 0;
    LONG tmMaxCharWidth = 0;
    LONG tmWeight = 0;
};
// Writes the text (Windows-1252 bytes) with its top-left at (x, y) in the selected font and
// text colour, with an opaque background when the background mode says so. `advances`, when
// given, holds the distance to the next character for each one.
bool ExtTextOutA(HDC dc, int x, int y, const char* text, int length, const int* advances);
// As ExtTextOutA without an advance array.
bool TextOutA(HDC dc, int x, int y, const char* text, int length);
// TextOutA under its plain name, as the program's narrow-character code calls it.
inline bool TextOut(HDC dc, int x, int y, const char* text, int length) {
    return TextOutA(dc, x, y, text, length);
}
// Writes 16-bit text with its top-left at (x, y).
bool TextOutW(HDC dc, int x, int y, const char16_t* text, int length);
// The width and height of the text in the selected font.
bool GetTextExtentPoint32A(HDC dc, const char* text, int length, SIZE* size);
// The same for 16-bit text.
bool GetTextExtentPoint32W(HDC dc, const char16_t* text, int length, SIZE* size);
// The metrics of the selected font.
bool GetTextMetrics(HDC dc, TEXTMETRIC* metrics);
// The advance widths of the characters first to last (Windows-1252 codes).
bool GetCharWidth32(HDC dc, UINT first, UINT last, int* widths);
// The black box and advances of one glyph.
struct GLYPHMETRICS {
    UINT gmBlackBoxX = 0;
    UINT gmBlackBoxY = 0;
    POINT gmptGlyphOrigin; // y measured upwards from the base line
    short gmCellIncX = 0;
    short gmCellIncY = 0;
};
constexpr UINT GGO_METRICS = 0;
constexpr DWORD GDI_ERROR = 0xFFFFFFFF;
// The metrics of the glyph of a character code (Windows-1252; codes above 0xFF fail).
DWORD GetGlyphOutline(HDC dc, UINT character, UINT format, GLYPHMETRICS* metrics);
constexpr DWORD RASTER_FONTTYPE = 0x0001;
constexpr DWORD TRUETYPE_FONTTYPE = 0x0004;
// Called once per reported font; return non-zero to go on.
using FONTENUMPROC = int (*)(const LOGFONT* font, const TEXTMETRIC* metrics, DWORD fontType,
                             std::intptr_t data);
// Reports the installed faces (an empty face name in `filter`) or the sizes of one face.
int EnumFontFamiliesEx(HDC dc, const LOGFONT* filter, FONTENUMPROC callback, std::intptr_t data);
// Whether the face list could hold an ASCII face name: false when the font configuration knows
// no family of the name (and so the full listing cannot report it); true otherwise, and for
// every name with other characters or in a form only the listing gives (cut to what a LOGFONT
// holds, or with a foundry). Far cheaper than the listing, which asks the font configuration
// about each family, and it needs no list of the families.
bool MayListFontFace(const char* faceName);

// ---- GDI+ ----
// Results of the Gdip* calls.
enum GpStatus : int { Ok = 0, GenericError = 1, InvalidParameter = 2, FontFamilyNotFound = 14 };
constexpr int SmoothingModeDefault = 0;
constexpr int SmoothingModeHighQuality = 2;
constexpr int SmoothingModeAntiAlias = 4;
constexpr int LineCapFlat = 0;
constexpr int LineCapSquare = 1;
constexpr int LineCapRound = 2;
constexpr int LineCapTriangle = 3;
constexpr int DashStyleSolid = 0;
constexpr int DashStyleDash = 1;
constexpr int DashStyleDot = 2;
constexpr int DashStyleDashDot = 3;
constexpr int FillModeAlternate = 0;
constexpr int FillModeWinding = 1;
constexpr int TextRenderingHintAntiAliasGridFit = 3;
constexpr int TextRenderingHintClearTypeGridFit = 5;
constexpr int InterpolationModeHighQualityBicubic = 7;
constexpr int FontStyleBold = 1;
constexpr int FontStyleItalic = 2;
constexpr int FontStyleUnderline = 4;
constexpr int FontStyleStrikeout = 8;

// A GDI+ drawing surface over a device context; the context must outlive it.
struct GpGraphics;
// A GDI+ pen: colour or brush, width, caps and dashes.
struct GpPen;
// A GDI+ path of figures.
struct GpPath;
// A GDI+ font made from a family name.
struct GpFont;

// A graphics object on the context; null when the context has no surface.
GpGraphics* GdipCreateFromHDC(HDC dc);
// Frees the graphics object; null is ignored.
void GdipDeleteGraphics(GpGraphics* graphics);
// Sets anti-aliasing: SmoothingModeHighQuality and SmoothingModeAntiAlias smooth edges.
GpStatus GdipSetSmoothingMode(GpGraphics* graphics, int mode);
// Sets how text is rendered (both hints draw anti-aliased here).
GpStatus GdipSetTextRenderingHint(GpGraphics* graphics, int hint);
// Sets the clip region of the graphics object to a copy of the region.
GpStatus GdipSetClipRegion(GpGraphics* graphics, HRGN region);

// A new solid brush.
GpBrush* GdipCreateSolidFill(ARGB color);
// A new pen of a colour and width.
GpPen* GdipCreatePen1(ARGB color, float width);
// A new pen that paints with the brush (copied) at the width.
GpPen* GdipCreatePen2(const GpBrush* brush, float width);
// Sets the cap at the end point.
GpStatus GdipSetPenEndCap(GpPen* pen, int cap);
// Sets the dash style.
GpStatus GdipSetPenDashStyle(GpPen* pen, int style);
// Gives the pen a filled arrow head at its end point, `height` long and `width` wide, both in
// multiples of the pen's width.
GpStatus GdipSetPenArrowEndCap(GpPen* pen, float height, float width);
// Frees a pen; null is ignored.
void GdipDeletePen(GpPen* pen);

// A new empty path (figures filled by the mode).
GpPath* GdipCreatePath(int fillMode);
// Adds the ellipse inside the rectangle.
GpStatus GdipAddPathEllipse(GpPath* path, float x, float y, float width, float height);
// Adds a closed polygon.
GpStatus GdipAddPathPolygon(GpPath* path, const GpPointF* points, int count);
// Adds a cubic Bézier curve of four points.
GpStatus GdipAddPathBezier(GpPath* path, GpPointF p0, GpPointF p1, GpPointF p2, GpPointF p3);
// Replaces the path by the outline that the pen's stroke along it covers.
GpStatus GdipWidenPath(GpPath* path, const GpPen* pen, float flatness);
// Frees a path; null is ignored.
void GdipDeletePath(GpPath* path);

// Draws a line with the pen.
GpStatus GdipDrawLine(GpGraphics* graphics, const GpPen* pen, float x1, float y1, float x2,
                      float y2);
// Strokes the path with the pen.
GpStatus GdipDrawPath(GpGraphics* graphics, const GpPen* pen, const GpPath* path);
// Fills the path with the brush.
GpStatus GdipFillPath(GpGraphics* graphics, const GpBrush* brush, const GpPath* path);
// Fills the rectangle with the brush.
GpStatus GdipFillRectangle(GpGraphics* graphics, const GpBrush* brush, GpRectF rect);
// Fills the ellipse inside the rectangle with the brush.
GpStatus GdipFillEllipse(GpGraphics* graphics, const GpBrush* brush, GpRectF rect);
// Fills the pie of the ellipse inside the rectangle: start and sweep in degrees, clockwise
// from the positive x axis.
GpStatus GdipFillPie(GpGraphics* graphics, const GpBrush* brush, GpRectF rect, float start,
                     float sweep);
// Fills the polygon with the brush by the fill mode.
GpStatus GdipFillPolygon(GpGraphics* graphics, const GpBrush* brush, const GpPointF* points,
                         int count, int fillMode);
// Fills the region with the brush.
GpStatus GdipFillRegion(GpGraphics* graphics, const GpBrush* brush, HRGN region);
// Draws the bitmap's image into the destination rectangle from the source rectangle (all of
// it when the source is empty), with `alpha` (0 to 1) times its opacity and pixels of the key
// colour, when given (not CLR_NONE), left out.
GpStatus GdipDrawImage(GpGraphics* graphics, HBITMAP image, GpRectF dest, GpRectF source,
                       float alpha, COLORREF key);

// A new font of the family (an installed face, or one the font table maps), the em size in
// pixels and the style bits; null with FontFamilyNotFound in `status` for an unknown family.
GpFont* GdipCreateFont(const std::u16string& family, float emSize, int style, GpStatus* status);
// Frees a font; null is ignored.
void GdipDeleteFont(GpFont* font);
// Draws the text with its top-left at (x, y), painted with the brush.
GpStatus GdipDrawString(GpGraphics* graphics, const std::u16string& text, const GpFont* font,
                        float x, float y, const GpBrush* brush);
// The bounds of the text drawn at (0, 0), trailing spaces included.
GpStatus GdipMeasureString(GpGraphics* graphics, const std::u16string& text, const GpFont* font,
                           GpRectF* bounds);

// ---- Arithmetic ----
// number * numerator / denominator, rounded to the nearest integer; -1 for a zero denominator.
int MulDiv(int number, int numerator, int denominator);

} // namespace plat
