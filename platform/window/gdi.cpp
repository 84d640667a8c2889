/*
 * Carries out GDI and GDI+ style drawing calls with Qt. Memory contexts draw into the QImage of
 * their selected bitmap, printer contexts onto a page painter. Shapes, text and images open a
 * short-lived ContextPainter, while thin lines, single pixels, inversions and copies between
 * memory contexts work on the pixels themselves. StretchBlt tries row-wise paths first and ends in
 * a loop over single pixels. A font description passes through InstalledFace to a QFont, for
 * measuring as for drawing. The GDI+ objects wrap Qt pens, paths and fonts and paint through the
 * same ContextPainter.
 */
#include "platform/window/gdi.h"

#include "platform/system/programtext.h"
#include "platform/window/desktoptheme.h"
#include "platform/window/fontfiles_qt.h"
#include "platform/window/fontmap.h"
#include "platform/window/gdi_qt.h"
#include "platform/window/gdiobject_qt.h"
#include "platform/window/guiapp.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPdfWriter>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fontconfig/fontconfig.h>

namespace plat {

// ---------------------------------------------------------------------------------------------
// Helpers
// ---------------------------------------------------------------------------------------------
namespace {

QColor FromArgb(ARGB argb) {
    // The word holds alpha in its top byte while QColor takes alpha last: 0x80FF0000 becomes red
    // 255, green 0, blue 0 with alpha 128.
    return QColor((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, (argb >> 24) & 0xFF);
}

bool IsMemory(HDC dc) {
    return dc != nullptr && dc->kind == HDC__::Kind::Memory;
}

// The image of a memory context's selected bitmap; null for printers and without a bitmap.
QImage* SurfaceOf(HDC dc) {
    // Callers read null as having no pixels to work on: they then turn to the painter, or refuse
    // the call.
    return IsMemory(dc) ? BitmapImage(dc->bitmap) : nullptr;
}

bool IsMonochrome(HDC dc) {
    // This depends on the selected bitmap, so selecting another bitmap into the same context can
    // change the answer. A printer context is not monochrome.
    return IsMemory(dc) && dc->bitmap != nullptr && BitmapBitsPerPixel(dc->bitmap) == 1;
}

// The opaque pixel word of a colour.
QRgb WordOf(COLORREF color) {
    return qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
}

// Monochrome surfaces hold black or white only: a colour is white from mid grey up.
QRgb ToMonochrome(QRgb pixel) {
    // qGray weighs the channels as (11 red + 16 green + 5 blue) / 32. Pure green gives 127 and
    // turns black, while yellow gives 215 and turns white.
    return qGray(pixel) >= 128 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
}

bool ClipAllows(HDC dc, int x, int y) {
    // Without a clip region each pixel is allowed; an empty region allows none. The surface's
    // bounds are not looked at here, so the callers check them separately.
    return !dc->clip || dc->clip->contains(QPoint(x, y));
}

// Reads a surface pixel as an opaque colour word.
COLORREF ReadPixel(const QImage& image, int x, int y) {
    // QImage::pixel needs coordinates inside the image, so callers test or trim to the bounds
    // first.
    return ToColorRef(image.pixel(x, y));
}

// Writes an opaque colour to a surface pixel, in black or white on monochrome surfaces.
void WritePixel(HDC dc, QImage& image, int x, int y, COLORREF color) {
    // Neither the bounds nor the clip are checked here; the callers do that before. The word
    // written is opaque, so a translucent pixel turns solid once it is written.
    QRgb rgb = WordOf(color);
    if (IsMonochrome(dc)) {
        rgb = ToMonochrome(rgb);
    }
    image.setPixel(x, y, rgb);
}

// Applies the mix mode of lines and shapes to one pixel.
COLORREF Mix(int rop2, COLORREF pen, COLORREF dest) {
    // Colours are 24-bit words, and the mask keeps the unused top byte clear: inverting 0x0000FF
    // gives 0xFFFF00, not 0xFFFFFF00. Applying the XOR mode twice with one pen restores the pixel.
    // A mode outside the three cases paints the plain pen colour.
    switch (rop2) {
    case R2_NOT:
        return ~dest & 0xFFFFFF;
    case R2_XORPEN:
        return (pen ^ dest) & 0xFFFFFF;
    case R2_MASKPEN:
        return pen & dest & 0xFFFFFF;
    default:
        return pen;
    }
}

// Sets one pixel through the clip region and mix mode.
void PlotPixel(HDC dc, QImage& image, int x, int y, COLORREF color) {
    // Lines may run off the surface, so points outside it are dropped one at a time, before the
    // old pixel is read for the mix.
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height() || !ClipAllows(dc, x, y)) {
        return;
    }
    WritePixel(dc, image, x, y, Mix(dc->rop2, color, ReadPixel(image, x, y)));
}

LOGPEN PenOf(HDC dc) {
    LOGPEN description;
    // The width is preset to 1, and the colour becomes black when the pen cannot be read, so
    // callers get something to draw with even then.
    description.lopnWidth.x = 1;
    if (!GetObject(dc->pen, &description)) {
        description.lopnColor = 0;
    }
    return description;
}

bool HasNullPen(HDC dc) {
    // A context with no pen at all does not count as having a null pen; the shapes then still
    // reckon with an outline.
    return dc->pen != nullptr && PenOf(dc).lopnStyle == PS_NULL;
}

// A thin line from (x1, y1) to (x2, y2), the end point left out, as the platform rasterises.
void ThinLine(HDC dc, QImage& image, int x1, int y1, int x2, int y2, COLORREF color) {
    // Bresenham's algorithm: error weighs the steps in x against the steps in y. From (0,0) to
    // (3,1), dx is 3, dy is -1 and error starts at 2; the points plotted are (0,0), (1,0) and
    // (2,1), and the loop ends on reaching (3,1).
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    // Leaving out the end point lets joined segments plot their joint once. In the inverting and
    // XOR modes a second plot would undo the first. A line whose ends coincide draws nothing.
    while (x1 != x2 || y1 != y2) {
        PlotPixel(dc, image, x1, y1, color);
        // Taken once per pass: the second test must see the error as it was before the x step, or
        // slanted lines would bend.
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            x1 += sx;
        }
        if (doubled <= dx) {
            error += dx;
            y1 += sy;
        }
    }
}

std::u16string FromAnsi(const char* text, int length) {
    // Null text and lengths of zero or less give an empty string. The length bounds the text, so
    // it need not end in a zero.
    if (text == nullptr || length <= 0) {
        return {};
    }
    // The program's texts: UTF-8 where the bytes are well-formed UTF-8, else the ANSI page.
    return ProgramTextToUtf16(std::string_view(text, static_cast<std::size_t>(length)));
}

QString ToQString(const std::u16string& text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The family and pixel height that stand for a face at a height: an interface face takes the
// desktop's interface font and its size where the desktop sets one, every other face the font
// table's family at the height.
std::pair<QString, int> InstalledFace(const std::string& face, int pixelHeight) {
    // "Tahoma" at 16 pixels with a desktop font of 10 points becomes the desktop's family at 18
    // pixels. Without a desktop family it goes on to the table and becomes "DejaVu Sans" at 16
    // pixels.
    if (IsInterfaceFace(face)) {
        const DesktopFont desktop = DesktopInterfaceFont();
        if (!desktop.family.empty())
            return {QString::fromStdString(desktop.family),
                    InterfaceTextHeight(pixelHeight, desktop.pointSize)};
    }
    return {QString::fromStdString(MapFontFamily(face)), pixelHeight};
}

// The Qt font of a font description: the face through the font table (or the desktop's
// interface font), the height as the pixel height of the characters (a positive cell height
// taken alike).
QFont FontFromLogFont(const LOGFONT& description) {
    // Qt's fonts need the application object, and measuring a text may be the first thing a caller
    // does.
    EnsureGuiApplication();
    std::string face(description.lfFaceName);
    if (face.empty() || face == "System") {
        face = "Arial";
    }
    // The sign tells cell height from character height and is dropped here, so -13 and 13 give the
    // same font. A height of 0 means no wish and becomes 16, since Qt needs a pixel size above
    // zero.
    const int height = std::abs(description.lfHeight);
    const auto [family, pixelHeight] = InstalledFace(face, height == 0 ? 16 : height);
    QFont font(family);
    font.setPixelSize(pixelHeight);
    if (description.lfWeight > 0) {
        // Both scales agree (400 is normal, 700 is bold), so the number is cast after being held
        // to the range from 100 to 900. A weight of 0 leaves Qt's normal weight.
        font.setWeight(static_cast<QFont::Weight>(std::clamp<int>(description.lfWeight, 100, 900)));
    }
    font.setItalic(description.lfItalic != 0);
    font.setUnderline(description.lfUnderline != 0);
    font.setStrikeOut(description.lfStrikeOut != 0);
    // Without hinting, glyph shapes and widths follow the font's outlines instead of being fitted
    // to the pixel grid.
    font.setHintingPreference(QFont::PreferNoHinting);
    if (description.lfQuality == 3) { // non-antialiased quality
        font.setStyleStrategy(QFont::NoAntialias);
    }
    return font;
}

QFont SelectedFont(HDC dc) {
    // A context whose font cannot be read gets an empty description with characters 16 pixels
    // high, which FontFromLogFont takes as Arial. Measuring and drawing both get their font here,
    // so measured widths fit the drawn text.
    LOGFONT description;
    if (dc == nullptr || !GetObject(dc->font, &description)) {
        description = LOGFONT{};
        description.lfHeight = -16;
    }
    return FontFromLogFont(description);
}

// The rectangle of the ellipse the platform inscribes in (left, top, right, bottom).
QRectF EllipseBox(HDC dc, int left, int top, int right, int bottom) {
    // From left 0 to right 10 the box runs from 0.5 to 9.5, through the centres of the first and
    // last pixels. With a null pen there is no outline to cover the last pixel, and the box ends
    // at 8.5.
    const int shrink = HasNullPen(dc) ? 2 : 1;
    return QRectF(left, top, right - left - shrink + 1, bottom - top - shrink + 1)
        .adjusted(0.5, 0.5, -0.5, -0.5);
}

// The angle in Qt's 1/16 degrees (counter-clockwise) of the ray from the centre through p.
int RayAngle(const QRectF& box, int x, int y) {
    // Screen y grows downwards and Qt's angles run counter-clockwise, so the y difference is
    // negated. A point straight above the centre gives 90 degrees, that is 1440; one straight
    // below gives -1440. The result stays between -2880 and 2880, which Pie and Arc rely on.
    const QPointF center = box.center();
    const double radians = std::atan2(-(y - center.y()), x - center.x());
    return static_cast<int>(std::lround(radians * 180.0 / M_PI * 16.0));
}

// Prepares the painter for a GDI shape with the context's pen and brush, aliased.
void UseShapeTools(HDC dc, QPainter& painter, bool fill) {
    // Sets pen, brush and composition mode together on a painter that is already open; changes a
    // caller makes to pen or brush must come afterwards.
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen = PenToQt(dc->pen);
    // Qt treats a pen of width 0 as cosmetic, one device pixel wide at any scale; here it becomes
    // an ordinary pen one unit wide.
    if (pen.style() != Qt::NoPen && pen.widthF() < 1.0) {
        pen.setWidth(1);
    }
    // Qt's own default join is a bevel, which would cut the corners of rectangles and polygons
    // drawn with wide pens.
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(fill ? BrushToQt(dc->brush) : QBrush(Qt::NoBrush));
    // The three modes that Mix knows, expressed as Qt raster operations. With any other mode the
    // painter keeps its default and paints over the destination.
    if (dc->rop2 == R2_XORPEN) {
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    } else if (dc->rop2 == R2_NOT) {
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    } else if (dc->rop2 == R2_MASKPEN) {
        painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The painter of one operation
// ---------------------------------------------------------------------------------------------
ContextPainter::ContextPainter(HDC context) : dc(context) {
    // Each early way out leaves the painter null, and the callers see that through IsOpen. It
    // happens for a null context, a printer without an active page, and a memory context without a
    // usable bitmap.
    if (dc == nullptr) {
        return;
    }
    if (dc->kind == HDC__::Kind::Printer) {
        // The page painter belongs to the context and outlives this object. Its state is saved
        // here and restored in the destructor; otherwise the pen, clip or opacity of one call
        // would carry over to the next.
        if (dc->pagePainter && dc->pagePainter->isActive()) {
            painter = dc->pagePainter.get();
            painter->save();
        }
    } else {
        target = SurfaceOf(dc);
        if (target == nullptr || target->isNull()) {
            return;
        }
        monochrome = IsMonochrome(dc);
        // A painter may leave greys and colours behind, so drawing on a monochrome surface goes to
        // a working image. The destructor brings it back in black and white, and nothing shows on
        // the surface before that.
        if (monochrome) {
            work = *target;
            own = std::make_unique<QPainter>(&work);
        } else {
            own = std::make_unique<QPainter>(target);
        }
        painter = own.get();
    }
    // The clip is applied once here, so functions that draw through this object need not test it.
    if (painter != nullptr && dc->clip) {
        painter->setClipRegion(*dc->clip);
    }
}

ContextPainter::~ContextPainter() {
    if (painter == nullptr) {
        return;
    }
    // The own painter must end before the working image is read or the surface is used elsewhere,
    // because Qt allows one active painter per image.
    if (own) {
        own->end();
        if (monochrome) {
            // The whole working image is written back, not just the part drawn on, so even a small
            // shape costs time in proportion to the surface's size.
            for (int y = 0; y < work.height(); ++y) {
                for (int x = 0; x < work.width(); ++x) {
                    target->setPixel(x, y, ToMonochrome(work.pixel(x, y)));
                }
            }
        }
    } else {
        painter->restore();
    }
}

// ---------------------------------------------------------------------------------------------
// Contexts
// ---------------------------------------------------------------------------------------------
HBITMAP GetDefaultBitmap() {
    // Made on the first call and shared by the memory contexts from CreateCompatibleDC. Deleting
    // it would leave all of them with a dead handle.
    static HBITMAP bitmap = CreateBitmap(1, 1, 1, 1, nullptr);
    return bitmap;
}

HDC CreateCompatibleDC(HDC reference) {
    auto* dc = new HDC__;
    // The default bitmap has one pixel of one bit, so a fresh context is monochrome.
    // CreateCompatibleBitmap called on it makes a monochrome bitmap until a colour bitmap is
    // selected; for colour, pass it the context the picture is meant for.
    dc->bitmap = GetDefaultBitmap();
    dc->initialBitmap = dc->bitmap;
    dc->pen = reinterpret_cast<HPEN>(GetStockObject(BLACK_PEN));
    dc->brush = reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    // Of the reference only the resolution is taken; its pen, brush, colours and clip do not carry
    // over.
    if (reference != nullptr) {
        dc->dpi = reference->dpi;
    }
    return dc;
}

HDC NewPrinterContext(const PrinterSelection& selection) {
    auto* dc = new HDC__;
    // The user's choices are only copied here and no page painter is made, so drawing calls on
    // this context answer false until a page is open. No bitmap is selected either, so functions
    // that need a surface refuse it.
    dc->kind = HDC__::Kind::Printer;
    dc->paperWidthInches = selection.paperWidthInches;
    dc->paperHeightInches = selection.paperHeightInches;
    dc->margins = selection.margins;
    dc->outputPath = selection.outputPath;
    dc->systemPrinter = selection.systemPrinter;
    dc->jobOptions.copies = selection.copies;
    dc->jobOptions.firstPage = selection.firstPage;
    dc->jobOptions.lastPage = selection.lastPage;
    dc->jobOptions.duplex = selection.duplex;
    dc->jobOptions.paper = selection.paperName;
    // Derived from the paper's shape: 11 by 8.5 inches is landscape, 8.5 by 11 is not, and neither
    // is a square sheet.
    dc->jobOptions.landscape = selection.paperWidthInches > selection.paperHeightInches;
    dc->dpi = selection.dpi;
    dc->pen = reinterpret_cast<HPEN>(GetStockObject(BLACK_PEN));
    dc->brush = reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    return dc;
}

bool DeleteDC(HDC dc) {
    if (dc == nullptr) {
        return false;
    }
    // The painter has to end before the device it paints on goes away, and DiscardPrinterDocument
    // needs the context, so both steps come before the delete.
    if (dc->pagePainter && dc->pagePainter->isActive()) {
        dc->pagePainter->end();
    }
    DiscardPrinterDocument(dc);
    delete dc;
    return true;
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
    // A monochrome context gives a one-bit bitmap. Anything else, a printer or a null context
    // included, gives a screen bitmap.
    if (IsMonochrome(dc)) {
        return CreateBitmap(width, height, 1, 1, nullptr);
    }
    return CreateScreenBitmap(width, height);
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    if (dc == nullptr || object == nullptr) {
        return nullptr;
    }
    HGDIOBJ previous = nullptr;
    // The dynamic type of the object decides which slot it goes into. The answer is what the slot
    // held before, and a caller selects that back before deleting its own object.
    if (auto* pen = dynamic_cast<HPEN>(object)) {
        previous = dc->pen;
        dc->pen = pen;
    } else if (auto* brush = dynamic_cast<HBRUSH>(object)) {
        previous = dc->brush;
        dc->brush = brush;
    } else if (auto* font = dynamic_cast<HFONT>(object)) {
        // A context without a selected font has the stock font, so that restoring what this
        // answers never leaves a font selected that its owner deletes.
        previous = dc->font != nullptr ? dc->font : GetStockObject(SYSTEM_FONT);
        dc->font = font;
    } else if (auto* bitmap = dynamic_cast<HBITMAP>(object)) {
        // A printer context has no bitmap to exchange, so the call answers null and changes
        // nothing.
        if (!IsMemory(dc)) {
            return nullptr;
        }
        previous = dc->bitmap;
        dc->bitmap = bitmap;
    } else if (auto* region = dynamic_cast<HRGN>(object)) {
        // A region becomes the clip instead of filling a slot, so there is no earlier object to
        // hand back. The region itself is answered as a sign of success.
        SelectClipRgn(dc, region);
        return object;
    }
    return previous;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT kind) {
    if (dc == nullptr) {
        return nullptr;
    }
    switch (kind) {
    case OBJ_PEN:
        return dc->pen;
    case OBJ_BRUSH:
        return dc->brush;
    case OBJ_FONT:
        return dc->font;
    case OBJ_BITMAP:
        return dc->bitmap;
    default:
        return nullptr;
    }
}

int GetDeviceCaps(HDC dc, int index) {
    if (dc == nullptr) {
        return 0;
    }
    if (dc->kind == HDC__::Kind::Printer) {
        // Paper sizes are kept in inches and turned into device pixels on demand: 8.5 inches at
        // 300 dots per inch are 2550 pixels.
        const auto pixels = [dc](double inches) {
            return static_cast<int>(std::lround(inches * dc->dpi));
        };
        switch (index) {
        // The resolution values cover the area inside the margins, the physical ones the whole
        // sheet. At 300 dots per inch, paper 8.5 inches wide with margins of 0.25 inch on both
        // sides gives 2400 here, 2550 for PHYSICALWIDTH and 75 for PHYSICALOFFSETX.
        case HORZRES:
            return pixels(dc->paperWidthInches - dc->margins.left - dc->margins.right);
        case VERTRES:
            return pixels(dc->paperHeightInches - dc->margins.top - dc->margins.bottom);
        case PHYSICALWIDTH:
            return pixels(dc->paperWidthInches);
        case PHYSICALHEIGHT:
            return pixels(dc->paperHeightInches);
        case PHYSICALOFFSETX:
            return pixels(dc->margins.left);
        case PHYSICALOFFSETY:
            return pixels(dc->margins.top);
        case BITSPIXEL:
            return 24;
        case PLANES:
            return 1;
        case LOGPIXELSX:
        case LOGPIXELSY:
            return dc->dpi;
        default:
            return 0;
        }
    }
    // For a memory context the device is its bitmap: the size is the bitmap's, and 0 when there is
    // no surface.
    const QImage* surface = SurfaceOf(dc);
    switch (index) {
    case HORZRES:
        return surface != nullptr ? surface->width() : 0;
    case VERTRES:
        return surface != nullptr ? surface->height() : 0;
    case BITSPIXEL:
        return dc->bitmap != nullptr ? BitmapBitsPerPixel(dc->bitmap) : 32;
    case PLANES:
        return 1;
    case LOGPIXELSX:
    case LOGPIXELSY:
        return dc->dpi;
    default:
        return 0;
    }
}

bool IsPrinterDC(HDC dc) {
    return dc != nullptr && dc->kind == HDC__::Kind::Printer;
}

RECT GetDesktopRect() {
    EnsureGuiApplication();
    RECT rect;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect geometry = screen->geometry();
        rect.left = geometry.left();
        rect.top = geometry.top();
        // QRect::right() is the last column, left + width - 1, while a RECT's right lies one past
        // it. Adding the width gives the RECT's meaning, and the same holds for the bottom.
        rect.right = geometry.left() + geometry.width();
        rect.bottom = geometry.top() + geometry.height();
    }
    if (rect.right == rect.left) { // a headless screen without size: the usual desktop
        rect.right = 1920;
        rect.bottom = 1080;
    }
    return rect;
}

// ---------------------------------------------------------------------------------------------
// State
// ---------------------------------------------------------------------------------------------
int SetBkMode(HDC dc, int mode) {
    if (dc == nullptr) {
        return 0;
    }
    // std::exchange stores the new value and answers the old one, so a caller can put it back
    // afterwards. The other setters of this group work the same way.
    return std::exchange(dc->bkMode, mode);
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
    // Only the 24 colour bits are kept, because SourceReader compares the background with plain
    // colours and a stray top byte would make it differ from them all.
    return dc != nullptr ? std::exchange(dc->bkColor, color & 0xFFFFFF) : CLR_INVALID;
}

COLORREF GetBkColor(HDC dc) {
    return dc != nullptr ? dc->bkColor : CLR_INVALID;
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
    return dc != nullptr ? std::exchange(dc->textColor, color & 0xFFFFFF) : CLR_INVALID;
}

COLORREF GetTextColor(HDC dc) {
    return dc != nullptr ? dc->textColor : CLR_INVALID;
}

int SetROP2(HDC dc, int mode) {
    return dc != nullptr ? std::exchange(dc->rop2, mode) : 0;
}

int SetStretchBltMode(HDC dc, int mode) {
    return dc != nullptr ? std::exchange(dc->stretchMode, mode) : 0;
}

int GetStretchBltMode(HDC dc) {
    return dc != nullptr ? dc->stretchMode : 0;
}

int SelectClipRgn(HDC dc, HRGN region) {
    if (dc == nullptr) {
        return ERROR;
    }
    // Taking the clip away is not the same as setting an empty region: with no clip the whole
    // surface can be drawn on, with an empty one nothing can, and NULLREGION tells the caller so.
    if (region == nullptr) {
        dc->clip.reset();
        return SIMPLEREGION;
    }
    // Later changes to the clip need another call, as the drawing functions look at the context's
    // clip and not at the region handle.
    dc->clip = RegionToQt(region);
    if (dc->clip->isEmpty()) {
        return NULLREGION;
    }
    return dc->clip->rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int GetClipBox(HDC dc, RECT* box) {
    if (dc == nullptr || box == nullptr) {
        return ERROR;
    }
    // Without a clip the box is the whole surface, or the area inside the margins of a printer
    // page.
    QRect bounds;
    if (dc->clip) {
        bounds = dc->clip->boundingRect();
    } else {
        bounds = QRect(0, 0, GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES));
    }
    *box = RECT{bounds.left(), bounds.top(), bounds.left() + bounds.width(),
                bounds.top() + bounds.height()};
    return bounds.isEmpty() ? NULLREGION : SIMPLEREGION;
}

// ---------------------------------------------------------------------------------------------
// Lines and shapes
// ---------------------------------------------------------------------------------------------
bool MoveToEx(HDC dc, int x, int y, POINT* previous) {
    if (dc == nullptr) {
        return false;
    }
    // The old position is handed out before it is overwritten; a caller who does not need it
    // passes null.
    if (previous != nullptr) {
        *previous = dc->position;
    }
    dc->position.x = x;
    dc->position.y = y;
    return true;
}

bool LineTo(HDC dc, int x, int y) {
    if (dc == nullptr) {
        return false;
    }
    const LOGPEN pen = PenOf(dc);
    // The start is saved and the position moved before anything can return, so a null pen, or a
    // painter that does not open, still leaves the position at the new point.
    const POINT from = dc->position;
    dc->position.x = x;
    dc->position.y = y;
    if (pen.lopnStyle == PS_NULL) {
        return true;
    }
    QImage* surface = SurfaceOf(dc);
    // Thin lines on a bitmap are plotted pixel by pixel, with mix mode, clip and the omitted end
    // point handled exactly. Wider pens and printer pages go through Qt.
    if (surface != nullptr && pen.lopnWidth.x <= 1) {
        ThinLine(dc, *surface, from.x, from.y, x, y, pen.lopnColor);
        return true;
    }
    ContextPainter painter(dc);
    if (!painter.IsOpen()) {
        return false;
    }
    UseShapeTools(dc, painter.Get(), false);
    // The added halves put the line through pixel centres; on whole coordinates a wide pen would
    // be shifted by half a pixel.
    painter.Get().drawLine(QPointF(from.x + 0.5, from.y + 0.5), QPointF(x + 0.5, y + 0.5));
    return true;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
    QImage* surface = SurfaceOf(dc);
    // Without a surface only a printer page can still take the pixel, as a filled square of one
    // unit. A page cannot be read back, so the colour is answered as it was given.
    if (surface == nullptr) {
        if (IsPrinterDC(dc)) {
            ContextPainter painter(dc);
            if (painter.IsOpen()) {
                painter.Get().fillRect(QRect(x, y, 1, 1), ToQColor(color));
                return color;
            }
        }
        return CLR_INVALID;
    }
    if (x < 0 || y < 0 || x >= surface->width() || y >= surface->height()) {
        return CLR_INVALID;
    }
    // The mix mode is not applied here. A pixel outside the clip is left alone, and the call then
    // answers the colour it already had.
    if (ClipAllows(dc, x, y)) {
        WritePixel(dc, *surface, x, y, color);
    }
    // Read back from the surface, so on a monochrome bitmap the answer is black or white whatever
    // colour was asked for.
    return ReadPixel(*surface, x, y);
}

COLORREF GetPixel(HDC dc, int x, int y) {
    const QImage* surface = SurfaceOf(dc);
    // The clip plays no part in reading: pixels outside it are answered too.
    if (surface == nullptr || x < 0 || y < 0 || x >= surface->width() || y >= surface->height()) {
        return CLR_INVALID;
    }
    return ReadPixel(*surface, x, y);
}

bool Rectangle(HDC dc, int left, int top, int right, int bottom) {
    ContextPainter painter(dc);
    if (!painter.IsOpen()) {
        return false;
    }
    QPainter& p = painter.Get();
    UseShapeTools(dc, p, true);
    // With a null pen the fill stops one pixel short on the right and at the bottom: from 0 to 10
    // it covers columns 0 to 8. With a pen, fill and outline together cover 0 to 9.
    if (HasNullPen(dc)) {
        p.fillRect(QRect(left, top, right - left - 1, bottom - top - 1), p.brush());
        return true;
    }
    const int width = std::max<int>(1, PenOf(dc).lopnWidth.x);
    // The inside is filled first and the outline drawn over it without a brush, so the outline
    // stays whole and the fill is not painted a second time.
    if (p.brush().style() != Qt::NoBrush) {
        p.fillRect(QRect(left, top, right - left, bottom - top), p.brush());
    }
    p.setBrush(Qt::NoBrush);
    QPen pen = p.pen();
    pen.setWidth(width);
    p.setPen(pen);
    // A one-pixel outline of a QRect covers its width plus one pixel, hence the subtracted one:
    // from 0 to 10 the sides fall on columns 0 and 9. A wider pen is centred on that same path,
    // moved to the pixel centres.
    if (width == 1) {
        p.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
    } else {
        p.drawRect(QRectF(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1));
    }
    return true;
}

bool RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height) {
    ContextPainter painter(dc);
    if (!painter.IsOpen()) {
        return false;
    }
    UseShapeTools(dc, painter.Get(), true);
    // The width and height given are the full axes of the corner ellipse, while Qt wants radii, so
    // both are halved: corners of 20 by 10 get radii of 10 and 5.
    painter.Get().drawRoundedRect(EllipseBox(dc, left, top, right, bottom), width / 2.0,
                                  height / 2.0);
    return true;
}

bool Ellipse(HDC dc, int left, int top, int right, int bottom) {
    ContextPainter painter(dc);
    if (!painter.IsOpen()) {
        return false;
    }
    UseShapeTools(dc, painter.Get(), true);
    painter.Get().drawEllipse(EllipseBox(dc, left, top, right, bottom));
    return true;
}

bool Pie(HDC dc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
    ContextPainter painter(dc);
    if (!painter.IsOpen()) {
        return false;
    }
    UseShapeTools(dc, painter.Get(), true);
    const QRectF box = EllipseBox(dc, left, top, right, bottom);
    // The two points only give directions from the centre; they need not lie on the ellipse.
    const int start = RayAngle(box, x1, y1);
    int span = RayAngle(box, x2, y2) - start;
    // The slice runs counter-clockwise from the first ray to the second. From 90 degrees (1440) to
    // 0 the difference is -1440, and a full turn of 5760 makes it 4320, or 270 degrees. Two equal
    // rays give the whole ellipse. One added turn is enough, since both angles stay within half a
    // turn of zero.
    if (span <= 0) {
        span += 360 * 16;
    }
    painter.Get().drawPie(box, start, span);
    return true;
}

bool Arc(HDC dc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
    ContextPainter painter(dc);
    if (!painter.IsOpen()) {
        return false;
    }
    // No brush is set, so only the curve is drawn; the box and the angles are worked out as in
    // Pie.
    UseShapeTools(dc, painter.Get(), false);
    const QRectF box = EllipseBox(dc, left, top, right, bottom);
    const int start = RayAngle(box, x1, y1);
    int span = RayAngle(box, x2, y2) - start;
    if (span <= 0) {
        span += 360 * 16;
    }
    painter.Get().drawArc(box, start, span);
    return true;
}

bool Polygon(HDC dc, const POINT* points, int count) {
    // Checked before the painter opens, so a refused call leaves the context untouched.
    if (points == nullptr || count < 2) {
        return false;
    }
    ContextPainter painter(dc);
    if (!painter.IsOpen()) {
        return false;
    }
    UseShapeTools(dc, painter.Get(), true);
    QPolygon polygon;
    for (int i = 0; i < count; ++i) {
        polygon << QPoint(points[i].x, points[i].y);
    }
    // Qt joins the last point to the first. With the odd-even rule, areas covered twice stay
    // unfilled, such as the middle of a five-pointed star drawn in one stroke.
    painter.Get().drawPolygon(polygon, Qt::OddEvenFill);
    return true;
}

bool FillRect(HDC dc, const RECT& rect, HBRUSH brush) {
    ContextPainter painter(dc);
    if (!painter.IsOpen()) {
        return false;
    }
    // A hollow brush paints nothing, and the call still counts as done. The context's own pen,
    // brush and mix mode are not used here.
    if (!IsHollowBrush(brush)) {
        painter.Get().fillRect(
            QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top),
            BrushToQt(brush));
    }
    return true;
}

namespace {

bool IsThirtyTwoBit(const QImage& image) {
    // In these three formats each pixel is one QRgb word, which the row loops need to walk scan
    // lines through a QRgb pointer.
    const QImage::Format format = image.format();
    return format == QImage::Format_ARGB32_Premultiplied || format == QImage::Format_ARGB32 ||
           format == QImage::Format_RGB32;
}

// Inverts the pixels of one area of the surface. Opaque pixels of 32-bit surfaces are flipped
// in their row; every other pixel is read and written one by one (translucent and monochrome
// pixels become opaque colours).
void InvertArea(HDC dc, QImage& surface, const QRect& area) {
    const bool direct = IsThirtyTwoBit(surface) && !IsMonochrome(dc);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* row = direct ? reinterpret_cast<QRgb*>(surface.scanLine(y)) : nullptr;
        for (int x = area.left(); x <= area.right(); ++x) {
            if (row != nullptr && qAlpha(row[x]) == 255) {
                // Flips the three colour bytes and leaves alpha at 255: opaque red 0xFFFF0000
                // becomes cyan 0xFF00FFFF. Inverting again restores the pixel.
                row[x] ^= 0x00FFFFFFu;
            } else {
                WritePixel(dc, surface, x, y, ~ReadPixel(surface, x, y) & 0xFFFFFF);
            }
        }
    }
}

} // namespace

bool InvertRect(HDC dc, const RECT& rect) {
    QImage* surface = SurfaceOf(dc);
    if (surface == nullptr) {
        return false;
    }
    // A QRect made from two corners includes both, while a RECT leaves out its right and bottom,
    // so one is taken off each. The area is trimmed to the surface here because InvertArea does
    // not check bounds.
    const QRect area = QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1))
                           .intersected(surface->rect());
    if (area.isEmpty()) {
        return true;
    }
    if (!dc->clip) {
        InvertArea(dc, *surface, area);
        return true;
    }
    // The rectangles of a QRegion do not overlap. Inverting needs that, as a pixel visited twice
    // would return to its old colour.
    for (const QRect& part : dc->clip->intersected(area)) {
        InvertArea(dc, *surface, part);
    }
    return true;
}

bool FillRgn(HDC dc, HRGN region, HBRUSH brush) {
    ContextPainter painter(dc);
    if (!painter.IsOpen() || region == nullptr) {
        return false;
    }
    const QBrush fill = BrushToQt(brush);
    // A region is a set of rectangles that do not overlap, so filling them one after another
    // paints each pixel once.
    for (const QRect& rect : RegionToQt(region)) {
        painter.Get().fillRect(rect, fill);
    }
    return true;
}

bool FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height) {
    ContextPainter painter(dc);
    if (!painter.IsOpen() || region == nullptr) {
        return false;
    }
    const QRegion pixels = RegionToQt(region);
    // A pixel is inner when the region also holds the pixels at the given distance on its left and
    // right, above and below. In a square of 10 by 10 with width and height 1, the inner part is 1
    // to 8 both ways, and subtracting it leaves the outermost ring.
    const QRegion inner = pixels & pixels.translated(width, 0) & pixels.translated(-width, 0) &
                          pixels.translated(0, height) & pixels.translated(0, -height);
    const QBrush fill = BrushToQt(brush);
    for (const QRect& rect : pixels - inner) {
        painter.Get().fillRect(rect, fill);
    }
    return true;
}

bool DrawEdge(HDC dc, RECT* rect, UINT edge, UINT flags) {
    if (rect == nullptr) {
        return false;
    }
    ContextPainter painter(dc);
    if (!painter.IsOpen()) {
        return false;
    }
    QPainter& p = painter.Get();
    const QColor light = ToQColor(GetSysColor(COLOR_BTNHIGHLIGHT));
    const QColor shadow = ToQColor(GetSysColor(COLOR_BTNSHADOW));
    const QColor dark(105, 105, 105);
    const QColor face = ToQColor(GetSysColor(COLOR_BTNFACE));
    // One ring of the edge: top-left in one colour, bottom-right in the other.
    auto ring = [&](const QColor& topLeft, const QColor& bottomRight) {
        // Measured anew for each ring, since the ring before has already shrunk the rectangle.
        // Once nothing is left, the ring is skipped.
        const int w = rect->right - rect->left;
        const int h = rect->bottom - rect->top;
        if (w <= 0 || h <= 0) {
            return;
        }
        if (flags & BF_TOP) {
            p.fillRect(QRect(rect->left, rect->top, w, 1), topLeft);
        }
        if (flags & BF_LEFT) {
            p.fillRect(QRect(rect->left, rect->top, 1, h), topLeft);
        }
        // The bottom and right strips come after the top and left ones, so the shared corners at
        // top right and bottom left take the bottom-right colour.
        if (flags & BF_BOTTOM) {
            p.fillRect(QRect(rect->left, rect->bottom - 1, w, 1), bottomRight);
        }
        if (flags & BF_RIGHT) {
            p.fillRect(QRect(rect->right - 1, rect->top, 1, h), bottomRight);
        }
        // Only sides that were drawn move inwards. The caller's rectangle is changed and ends as
        // the area inside the edge: with two rings on all four sides, 0 to 20 becomes 2 to 18.
        rect->left += (flags & BF_LEFT) ? 1 : 0;
        rect->top += (flags & BF_TOP) ? 1 : 0;
        rect->right -= (flags & BF_RIGHT) ? 1 : 0;
        rect->bottom -= (flags & BF_BOTTOM) ? 1 : 0;
    };
    // The outer ring must come first, because the inner one is drawn in what the outer leaves.
    // When both raised and sunken are asked for in one ring, raised wins.
    if (edge & BDR_RAISEDOUTER) {
        ring(light, dark);
    } else if (edge & BDR_SUNKENOUTER) {
        ring(shadow, light);
    }
    if (edge & BDR_RAISEDINNER) {
        ring(light, shadow);
    } else if (edge & BDR_SUNKENINNER) {
        ring(dark, light);
    }
    // Fills only what the rings have left, so the edge just drawn is not covered.
    if (flags & BF_MIDDLE) {
        p.fillRect(QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top),
                   face);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Copies between contexts
// ---------------------------------------------------------------------------------------------
namespace {

// Combines a source and a destination pixel (24-bit words) by a raster operation.
bool ApplyRop(DWORD rop, COLORREF source, COLORREF dest, COLORREF* result) {
    // The inverting operations also set bits above the colour; the mask after the switch clears
    // them, so the result is a plain 24-bit colour again.
    switch (rop) {
    case SRCCOPY:
        *result = source;
        break;
    case SRCPAINT:
        *result = source | dest;
        break;
    case SRCAND:
        *result = source & dest;
        break;
    case SRCINVERT:
        *result = source ^ dest;
        break;
    case SRCERASE:
        *result = source & ~dest;
        break;
    case NOTSRCCOPY:
        *result = ~source;
        break;
    case NOTSRCERASE:
        *result = ~(source | dest);
        break;
    case MERGEPAINT:
        *result = ~source | dest;
        break;
    case DSTINVERT:
        *result = ~dest;
        break;
    case BLACKNESS:
        *result = 0;
        break;
    case WHITENESS:
        *result = 0xFFFFFF;
        break;
    default:
        // The result is left untouched. StretchBlt makes use of this answer, asking with zero
        // pixels just to learn whether an operation is known.
        return false;
    }
    *result &= 0xFFFFFF;
    return true;
}

bool UsesSource(DWORD rop) {
    // These three depend on the destination alone or on nothing, so StretchBlt accepts them
    // without a source context.
    return rop != DSTINVERT && rop != BLACKNESS && rop != WHITENESS;
}

// The source pixel as the destination sees it, on pixel words (alpha aside): a monochrome
// source gives the destination's text colour for black and its background colour for white; a
// colour source read by a monochrome destination is white where it has the source's
// background colour, else black.
class SourceReader {
public:
    // At most one of the two flags is set. When both surfaces are monochrome, or neither is,
    // pixels pass through unchanged. The colours are read once here, so a reader serves one copy
    // and does not follow later colour changes.
    SourceReader(HDC dest, HDC source, bool sourceMono, bool destMono)
        : monoToColour(sourceMono && !destMono), colourToMono(!sourceMono && destMono),
          text(WordOf(dest->textColor)), back(WordOf(dest->bkColor)),
          sourceBack(source != nullptr ? source->bkColor : 0) {}
    // With black text on a yellow background, a black monochrome pixel comes out black and a white
    // one yellow. The other way round, a source pixel that exactly equals the source's background
    // colour becomes white, and one that differs in a single bit becomes black.
    QRgb operator()(QRgb pixel) const {
        if (monoToColour)
            return (pixel & 0xFFFFFFu) == 0 ? text : back;
        if (colourToMono)
            return ToColorRef(pixel) == sourceBack ? 0xFFFFFFu : 0u;
        return pixel;
    }

private:
    bool monoToColour;
    bool colourToMono;
    QRgb text;
    QRgb back;
    COLORREF sourceBack;
};

COLORREF TranslateSource(HDC dest, HDC source, COLORREF pixel) {
    // The reader works on pixel words, so the colour is turned into a word for it and the answer
    // turned back.
    const SourceReader read(dest, source, IsMonochrome(source), IsMonochrome(dest));
    return ToColorRef(read(WordOf(pixel)));
}

// Runs `pixel(sourceX, sourceY, destX, destY)` for every destination pixel of the stretched
// copy that lies on the destination surface and within its clip region.
template <typename PixelFunction>
void ForEachStretchedPixel(HDC dest, const QImage& destImage, int x, int y, int width, int height,
                           int sourceX, int sourceY, int sourceWidth, int sourceHeight,
                           PixelFunction pixel) {
    for (int dy = 0; dy < std::abs(height); ++dy) {
        const int ty = height > 0 ? y + dy : y - dy - 1;
        if (ty < 0 || ty >= destImage.height()) {
            continue;
        }
        // The sample is taken from the start of each step, rounded down: 2 source rows stretched
        // to 5 are read as 0, 0, 0, 1, 1. The product is 64 bits wide because large copies could
        // overflow an int.
        const int sy = sourceY + static_cast<int>(std::int64_t(dy) * sourceHeight / height);
        for (int dx = 0; dx < std::abs(width); ++dx) {
            const int tx = width > 0 ? x + dx : x - dx - 1;
            // The source position is not checked here; the function called for each pixel has to
            // do that.
            if (tx < 0 || tx >= destImage.width() || !ClipAllows(dest, tx, ty)) {
                continue;
            }
            const int sx = sourceX + static_cast<int>(std::int64_t(dx) * sourceWidth / width);
            pixel(sx, sy, tx, ty);
        }
    }
}

// The part of the source as an image stretched to width x height, for printer pages.
QImage StretchedSource(HDC source, int sourceX, int sourceY, int sourceWidth, int sourceHeight,
                       int width, int height) {
    const QImage* image = SurfaceOf(source);
    if (image == nullptr) {
        return {};
    }
    // QImage::copy fills what lies beyond the source with zero pixels. The scaling picks nearest
    // pixels and does not keep the proportions.
    return image->copy(sourceX, sourceY, sourceWidth, sourceHeight)
        .scaled(std::abs(width), std::abs(height));
}

bool CopyToPrinter(HDC dest, int x, int y, int width, int height, const QImage& image) {
    ContextPainter painter(dest);
    if (!painter.IsOpen() || image.isNull()) {
        return false;
    }
    // The picture is painted over what the page already holds; no raster operation takes part.
    painter.Get().drawImage(QRect(x, y, width, height), image);
    return true;
}

// Combines one row of source pixel words into the destination row by the raster operation.
// Rows of opaque pixels (nearly all) take loops the compiler turns into vector code.
template <typename Combine>
void CombineRowWith(const QRgb* from, QRgb* to, int count, bool premultiplied,
                    const Combine& combine) {
    QRgb alphas = 0xFF000000u;
    // And-ing the words leaves 255 in the top byte only if each pixel of both rows is opaque. One
    // plain pass thus decides between the fast loop and the careful one.
    for (int i = 0; i < count; ++i) {
        alphas &= from[i] & to[i];
    }
    if ((alphas & 0xFF000000u) == 0xFF000000u) {
        for (int i = 0; i < count; ++i) {
            // Alpha has to be set again: XOR of two opaque words gives alpha 0, which would make
            // the pixel vanish.
            to[i] = combine(from[i], to[i]) | 0xFF000000u;
        }
        return;
    }
    for (int i = 0; i < count; ++i) {
        QRgb pixel = from[i];
        // The flag describes the source only. A destination word can be unpremultiplied without
        // asking, because CopiesByRows accepts no other destination than a premultiplied one.
        if (premultiplied && qAlpha(pixel) != 255) {
            pixel = qUnpremultiply(pixel);
        }
        QRgb under = to[i];
        if (qAlpha(under) != 255) {
            under = qUnpremultiply(under);
        }
        // The result is stored opaque, and for an opaque pixel the premultiplied and the plain
        // word are the same, so there is nothing to convert back.
        to[i] = combine(pixel, under) | 0xFF000000u;
    }
}

void CombineRow(const QRgb* from, QRgb* to, int count, DWORD rop, bool premultiplied) {
    switch (rop) {
    case SRCPAINT:
        CombineRowWith(from, to, count, premultiplied, [](QRgb a, QRgb b) { return a | b; });
        break;
    case SRCAND:
        CombineRowWith(from, to, count, premultiplied, [](QRgb a, QRgb b) { return a & b; });
        break;
    case SRCINVERT:
        CombineRowWith(from, to, count, premultiplied, [](QRgb a, QRgb b) { return a ^ b; });
        break;
    // Only a plain copy arrives here, as CopiesByRows lets through no operation but the four.
    default: {
        // A copy does not read the destination: opaque rows go as one block.
        QRgb alphas = 0xFF000000u;
        for (int i = 0; i < count; ++i) {
            alphas &= from[i];
        }
        if ((alphas & 0xFF000000u) == 0xFF000000u) {
            // The rows must not overlap for this. They do not: the source row belongs to another
            // surface, or to the row buffer of StretchRows.
            std::memcpy(to, from, sizeof(QRgb) * std::size_t(count));
            return;
        }
        CombineRowWith(from, to, count, premultiplied, [](QRgb a, QRgb) { return a; });
        break;
    }
    }
}

// Whether a copy between the two surfaces with the raster operation can go row by row on the
// pixel words: two distinct 32-bit colour surfaces, a premultiplied destination and an
// operation of the source and the destination only.
bool CopiesByRows(HDC dest, const QImage& destImage, HDC source, const QImage& sourceImage,
                  DWORD rop) {
    // The surfaces must differ because a copy onto itself could overwrite source pixels before
    // they are read.
    return !IsMonochrome(dest) && !IsMonochrome(source) && &destImage != &sourceImage &&
           IsThirtyTwoBit(destImage) && IsThirtyTwoBit(sourceImage) &&
           destImage.format() == QImage::Format_ARGB32_Premultiplied &&
           (rop == SRCCOPY || rop == SRCPAINT || rop == SRCAND || rop == SRCINVERT);
}

// An unstretched copy between two colour surfaces with a raster operation of the source and
// the destination only, done row by row on the pixel words. It writes exactly what the pixel
// loop would (opaque colours; a translucent source pixel counts with its unpremultiplied
// colour), so boards and other heavy users of copies pay memory speed instead of a call per
// pixel. Answers false, having done nothing, when the copy is not of that kind.
bool CopyRows(HDC dest, QImage& destImage, int x, int y, int width, int height, HDC source,
              const QImage& sourceImage, int sourceX, int sourceY, DWORD rop) {
    if (width <= 0 || height <= 0 || !CopiesByRows(dest, destImage, source, sourceImage, rop)) {
        return false;
    }
    // Destination pixels whose source lies outside the source surface are left alone.
    const QRect wanted = QRect(x, y, width, height)
                             .intersected(destImage.rect())
                             .intersected(sourceImage.rect().translated(x - sourceX, y - sourceY));
    // The source's area was moved by the offset between the two positions before intersecting. A
    // source 100 pixels wide read from column 30 to destination column 50 covers destination
    // columns 20 to 119, and wanted columns outside those drop out.
    const QRegion area = dest->clip ? dest->clip->intersected(wanted) : QRegion(wanted);
    const bool premultiplied = sourceImage.format() == QImage::Format_ARGB32_Premultiplied;
    for (const QRect& part : area) {
        for (int ty = part.top(); ty <= part.bottom(); ++ty) {
            // Takes the offset back off: with y 50 and a source start of 30, destination row 60
            // reads source row 40. The earlier intersection guarantees that this row exists.
            const auto* from =
                reinterpret_cast<const QRgb*>(sourceImage.constScanLine(ty - y + sourceY)) +
                (part.left() - x + sourceX);
            auto* to = reinterpret_cast<QRgb*>(destImage.scanLine(ty)) + part.left();
            CombineRow(from, to, part.width(), rop, premultiplied);
        }
    }
    return true;
}

// One row of the pixel loop for an operation that works bit by bit (a copy, or the source and
// the destination and-ed, or-ed, xor-ed or the source inverted). Such an operation gives the
// same bits in any order of the colour channels, so it runs on the pixel words as they are.
template <typename Rop>
void CombineBitwiseRow(const QRgb* from, QRgb* to, int count, const SourceReader& read,
                       bool destMono, Rop rop) {
    // A null source row stands for an operation of the destination alone, and zero then takes the
    // source's place.
    for (int i = 0; i < count; ++i) {
        const QRgb sourcePixel = from != nullptr ? read(from[i]) : 0u;
        // Alpha is cut off and set to opaque after the operation, so inverting or XOR-ing cannot
        // leave a translucent pixel.
        QRgb rgb = 0xFF000000u | (rop(sourcePixel, to[i]) & 0xFFFFFFu);
        if (destMono)
            rgb = ToMonochrome(rgb);
        to[i] = rgb;
    }
}

// One row of the pixel loop for any operation: each pixel read, translated, combined and
// written as a colour.
void CombineColourRow(const QRgb* from, QRgb* to, int count, const SourceReader& read,
                      bool destMono, DWORD rop) {
    for (int i = 0; i < count; ++i) {
        const COLORREF sourcePixel = from != nullptr ? ToColorRef(read(from[i])) : 0;
        COLORREF result = 0;
        // The answer need not be looked at: StretchBlt has refused unknown operations before any
        // row is combined.
        ApplyRop(rop, sourcePixel, ToColorRef(to[i]), &result);
        QRgb rgb = WordOf(result);
        if (destMono)
            rgb = ToMonochrome(rgb);
        to[i] = rgb;
    }
}

// The row function of the operation: the bit-by-bit ones on pixel words, the others by colour.
using PixelRow = std::function<void(const QRgb*, QRgb*, int)>;
PixelRow RowOf(HDC dest, HDC source, bool sourceMono, bool destMono, DWORD rop) {
    const SourceReader read(dest, source, sourceMono, destMono);
    // Wraps a two-word function into a row function that carries its own copy of the reader. The
    // operation is thus chosen once per copy, and each row costs one indirect call instead of one
    // for each pixel.
    auto bitwise = [read, destMono](auto function) -> PixelRow {
        return [read, destMono, function](const QRgb* from, QRgb* to, int count) {
            CombineBitwiseRow(from, to, count, read, destMono, function);
        };
    };
    switch (rop) {
    case SRCCOPY:
        return bitwise([](QRgb s, QRgb) { return s; });
    case SRCPAINT:
        return bitwise([](QRgb s, QRgb d) { return s | d; });
    case SRCAND:
        return bitwise([](QRgb s, QRgb d) { return s & d; });
    case SRCINVERT:
        return bitwise([](QRgb s, QRgb d) { return s ^ d; });
    case NOTSRCCOPY:
        return bitwise([](QRgb s, QRgb) { return ~s; });
    // What is left goes through ApplyRop pixel by pixel, which is slower but covers all operations
    // it knows.
    default:
        return [read, destMono, rop](const QRgb* from, QRgb* to, int count) {
            CombineColourRow(from, to, count, read, destMono, rop);
        };
    }
}

// The pixel loop of an unstretched copy between 32-bit surfaces (monochrome ones among them,
// and operations of any kind), walking the rows of the destination's clipped area on the pixel
// words: each pixel as the loop reads, translates, combines and writes it, without a call per
// pixel. A null source is an operation of the destination alone. Answers false, having done
// nothing, when the copy is not of that kind.
bool CombineRowsPixelByPixel(HDC dest, QImage& destImage, int x, int y, int width, int height,
                             HDC source, const QImage* sourceImage, int sourceX, int sourceY,
                             DWORD rop) {
    if (width <= 0 || height <= 0 || !IsThirtyTwoBit(destImage) ||
        (sourceImage != nullptr && !IsThirtyTwoBit(*sourceImage)))
        return false;
    QRect wanted = QRect(x, y, width, height).intersected(destImage.rect());
    if (sourceImage != nullptr)
        wanted = wanted.intersected(sourceImage->rect().translated(x - sourceX, y - sourceY));
    // After trimming, the rows and columns walked exist on both surfaces, so the loop below needs
    // no bounds tests.
    const QRegion area = dest->clip ? dest->clip->intersected(wanted) : QRegion(wanted);
    // Reading from a copy keeps copies within one surface correct.
    const QImage sourceCopy = sourceImage != nullptr ? *sourceImage : QImage();
    const bool destMono = IsMonochrome(dest);
    // Without a source image the source context is not asked; it may be null for such operations.
    const bool sourceMono = sourceImage != nullptr && IsMonochrome(source);
    const PixelRow combine = RowOf(dest, source, sourceMono, destMono, rop);
    for (const QRect& part : area) {
        for (int ty = part.top(); ty <= part.bottom(); ++ty) {
            const QRgb* from =
                sourceImage != nullptr
                    ? reinterpret_cast<const QRgb*>(sourceCopy.constScanLine(ty - y + sourceY)) +
                          (part.left() - x + sourceX)
                    : nullptr;
            // QImage shares pixels between copies until one is written. When source and
            // destination are one surface, this first scanLine separates it from the source copy,
            // which keeps the old pixels.
            auto* to = reinterpret_cast<QRgb*>(destImage.scanLine(ty)) + part.left();
            combine(from, to, part.width());
        }
    }
    return true;
}

// A stretched copy of the same kind as CopyRows, for a source rectangle that lies wholly on
// the source surface and is not mirrored: each destination row gathers its source pixels by
// the pixel loop's own sampling, then combines them as one row. Answers false, having done
// nothing, when the copy is not of that kind.
bool StretchRows(HDC dest, QImage& destImage, int x, int y, int width, int height, HDC source,
                 const QImage& sourceImage, const QRect& sourceRect, DWORD rop) {
    // The source rectangle must lie wholly inside, because the sampling loop reads without bounds
    // tests.
    if (width <= 0 || height <= 0 || sourceRect.width() <= 0 || sourceRect.height() <= 0 ||
        !sourceImage.rect().contains(sourceRect) ||
        !CopiesByRows(dest, destImage, source, sourceImage, rop)) {
        return false;
    }
    const QRect wanted = QRect(x, y, width, height).intersected(destImage.rect());
    const QRegion area = dest->clip ? dest->clip->intersected(wanted) : QRegion(wanted);
    const bool premultiplied = sourceImage.format() == QImage::Format_ARGB32_Premultiplied;
    std::vector<QRgb> row;
    for (const QRect& part : area) {
        // The buffer is as wide as the current part and is used again for each of its rows.
        row.resize(static_cast<std::size_t>(part.width()));
        for (int ty = part.top(); ty <= part.bottom(); ++ty) {
            // Counted from the top of the whole copy, not of the clipped part, so a clip does not
            // shift the picture. With 5 source rows stretched to 10, destination row 7 reads
            // source row 3.
            const int sy = sourceRect.top() +
                           static_cast<int>(std::int64_t(ty - y) * sourceRect.height() / height);
            const auto* from = reinterpret_cast<const QRgb*>(sourceImage.constScanLine(sy));
            for (int tx = part.left(); tx <= part.right(); ++tx) {
                const int sx = sourceRect.left() +
                               static_cast<int>(std::int64_t(tx - x) * sourceRect.width() / width);
                // The samples of a row are gathered side by side first, so CombineRow can treat
                // the stretched row like an unstretched one.
                row[static_cast<std::size_t>(tx - part.left())] = from[sx];
            }
            auto* to = reinterpret_cast<QRgb*>(destImage.scanLine(ty)) + part.left();
            CombineRow(row.data(), to, part.width(), rop, premultiplied);
        }
    }
    return true;
}

} // namespace

bool StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, DWORD rop) {
    // The operation is tried on two zero pixels, and an unknown one is refused before anything is
    // drawn.
    COLORREF probe = 0;
    if (dest == nullptr || width == 0 || height == 0 || !ApplyRop(rop, 0, 0, &probe)) {
        return false;
    }
    // Pages have no pixels to read back, so a printer gets the stretched picture as an image.
    if (IsPrinterDC(dest)) {
        return CopyToPrinter(
            dest, x, y, width, height,
            StretchedSource(source, sourceX, sourceY, sourceWidth, sourceHeight, width, height));
    }
    QImage* destImage = SurfaceOf(dest);
    if (destImage == nullptr) {
        return false;
    }
    // The source is looked up only for operations that read it; BLACKNESS, WHITENESS and DSTINVERT
    // work with a null source.
    const QImage* sourceImage = UsesSource(rop) ? SurfaceOf(source) : nullptr;
    if (UsesSource(rop) && sourceImage == nullptr) {
        return false;
    }
    // The paths are tried from the most special to the most general. Each answers false only
    // before it has written anything, so the next one starts from an untouched destination. A new
    // path must keep to that.
    if (sourceImage != nullptr && width == sourceWidth && height == sourceHeight &&
        CopyRows(dest, *destImage, x, y, width, height, source, *sourceImage, sourceX, sourceY,
                 rop)) {
        return true;
    }
    if (sourceImage != nullptr &&
        StretchRows(dest, *destImage, x, y, width, height, source, *sourceImage,
                    QRect(sourceX, sourceY, sourceWidth, sourceHeight), rop)) {
        return true;
    }
    // The source image may be null here, so operations of the destination alone take this path too
    // when the two sizes agree.
    if (width == sourceWidth && height == sourceHeight &&
        CombineRowsPixelByPixel(dest, *destImage, x, y, width, height, source, sourceImage, sourceX,
                                sourceY, rop)) {
        return true;
    }
    // Reading from a copy keeps copies within one surface correct.
    const QImage sourceCopy = sourceImage != nullptr ? *sourceImage : QImage();
    // Whatever the row paths turn down ends here, such as a stretched copy that involves a
    // monochrome surface or a stretched rectangle that reaches outside its source.
    ForEachStretchedPixel(
        dest, *destImage, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight,
        [&](int sx, int sy, int tx, int ty) {
            COLORREF sourcePixel = 0;
            if (!sourceCopy.isNull()) {
                // A destination pixel whose source falls outside keeps its colour, as in the row
                // paths.
                if (sx < 0 || sy < 0 || sx >= sourceCopy.width() || sy >= sourceCopy.height()) {
                    return;
                }
                sourcePixel = TranslateSource(dest, source, ReadPixel(sourceCopy, sx, sy));
            }
            COLORREF result = 0;
            ApplyRop(rop, sourcePixel, ReadPixel(*destImage, tx, ty), &result);
            WritePixel(dest, *destImage, tx, ty, result);
        });
    return true;
}

bool BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop) {
    // With equal sizes on both sides the unstretched paths apply.
    return StretchBlt(dest, x, y, width, height, source, sourceX, sourceY, width, height, rop);
}

bool TransparentBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX,
                    int sourceY, int sourceWidth, int sourceHeight, UINT key) {
    const QImage* sourceImage = SurfaceOf(source);
    if (dest == nullptr || sourceImage == nullptr || width <= 0 || height <= 0) {
        return false;
    }
    // The key is cleared in a copy with an alpha channel, so the source bitmap keeps its pixels.
    QImage keyed = sourceImage->copy(sourceX, sourceY, sourceWidth, sourceHeight)
                       .convertToFormat(QImage::Format_ARGB32);
    for (int yy = 0; yy < keyed.height(); ++yy) {
        for (int xx = 0; xx < keyed.width(); ++xx) {
            // Only exact matches of the key become transparent. They are found before any scaling,
            // so stretching cannot change which pixels match.
            if (ToColorRef(keyed.pixel(xx, yy)) == (key & 0xFFFFFF)) {
                keyed.setPixel(xx, yy, qRgba(0, 0, 0, 0));
            }
        }
    }
    ContextPainter painter(dest);
    if (!painter.IsOpen()) {
        return false;
    }
    // Smoothing is left off, so pixels at the edge of a cleared area are not blended with it when
    // the picture is stretched.
    painter.Get().drawImage(QRect(x, y, width, height), keyed);
    return true;
}

bool AlphaBlend(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, BLENDFUNCTION blend) {
    const QImage* sourceImage = SurfaceOf(source);
    if (dest == nullptr || sourceImage == nullptr || width <= 0 || height <= 0 ||
        blend.BlendOp != AC_SRC_OVER) {
        return false;
    }
    QImage part = sourceImage->copy(sourceX, sourceY, sourceWidth, sourceHeight)
                      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Only when the caller asks for the source's own alpha does it count; otherwise the whole part
    // is blended evenly.
    if (blend.AlphaFormat != AC_SRC_ALPHA) {
        part = part.convertToFormat(QImage::Format_RGB32); // per-pixel alpha not used
    }
    ContextPainter painter(dest);
    if (!painter.IsOpen()) {
        return false;
    }
    // The constant is scaled from 0..255 to 0..1 and multiplies with any alpha in the pixels: 255
    // leaves them as they are, 51 draws them at a fifth.
    painter.Get().setOpacity(blend.SourceConstantAlpha / 255.0);
    painter.Get().drawImage(QRect(x, y, width, height), part);
    return true;
}

bool DrawImage(HDC dest, HBITMAP image, double x, double y, double width, double height,
               bool smooth) {
    const QImage* pixels = BitmapImage(image);
    if (pixels == nullptr) {
        return false;
    }
    ContextPainter painter(dest);
    if (!painter.IsOpen()) {
        return false;
    }
    // With smoothing the pixels are interpolated when scaled; without it each one stays a sharp
    // block.
    painter.Get().setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    // A width or height of zero or less asks for the picture's natural size at the given point.
    if (width > 0 && height > 0) {
        painter.Get().drawImage(QRectF(x, y, width, height), *pixels);
    } else {
        painter.Get().drawImage(QPointF(x, y), *pixels);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Text
// ---------------------------------------------------------------------------------------------
namespace {

bool DrawText(HDC dc, int x, int y, const QString& text, const int* advances) {
    ContextPainter painter(dc);
    if (!painter.IsOpen()) {
        return false;
    }
    QPainter& p = painter.Get();
    const QFont font = SelectedFont(dc);
    const QFontMetrics metrics(font);
    p.setFont(font);
    int width = metrics.horizontalAdvance(text);
    // Given advances replace the measured width, so the background is as wide as the characters
    // will be spread. There must be one advance for each UTF-16 unit of the text.
    if (advances != nullptr) {
        width = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            width += advances[i];
        }
    }
    // The background goes down before the glyphs and covers the full line height, which wipes out
    // an earlier text of the same font and width in the same place.
    if (dc->bkMode == OPAQUE) {
        p.fillRect(QRect(x, y, width, metrics.height()), ToQColor(dc->bkColor));
    }
    p.setPen(ToQColor(dc->textColor));
    if (advances == nullptr) {
        // The caller's y is the top of the line, while Qt places text by its baseline, so the
        // ascent is added.
        p.drawText(QPoint(x, y + metrics.ascent()), text);
        return true;
    }
    int penX = x;
    // Each unit is drawn alone at its own position, so the font's kerning and ligatures do not
    // come into play.
    for (qsizetype i = 0; i < text.size(); ++i) {
        p.drawText(QPoint(penX, y + metrics.ascent()), QString(text[i]));
        penX += advances[i];
    }
    return true;
}

} // namespace

bool ExtTextOutA(HDC dc, int x, int y, const char* text, int length, const int* advances) {
    // The bytes are converted first, so the advances are counted along the converted text and not
    // along the bytes.
    return DrawText(dc, x, y, ToQString(FromAnsi(text, length)), advances);
}

bool TextOutA(HDC dc, int x, int y, const char* text, int length) {
    return ExtTextOutA(dc, x, y, text, length, nullptr);
}

bool TextOutW(HDC dc, int x, int y, const char16_t* text, int length) {
    // QString::fromUtf16 takes a negative size to mean text up to the terminating zero, so a
    // negative length is refused here.
    if (text == nullptr || length < 0) {
        return false;
    }
    return DrawText(dc, x, y, QString::fromUtf16(text, length), nullptr);
}

bool GetTextExtentPoint32A(HDC dc, const char* text, int length, SIZE* size) {
    // Measures the same converted text that ExtTextOutA draws, so a letter of several bytes counts
    // once.
    const std::u16string wide = FromAnsi(text, length);
    return GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), size);
}

bool GetTextExtentPoint32W(HDC dc, const char16_t* text, int length, SIZE* size) {
    if (dc == nullptr || size == nullptr || length < 0) {
        return false;
    }
    const QFontMetrics metrics(SelectedFont(dc));
    // An empty text has no width but still the font's line height, and its pointer is not read.
    size->cx = length > 0 ? metrics.horizontalAdvance(QString::fromUtf16(text, length)) : 0;
    size->cy = metrics.height();
    return true;
}

bool GetTextMetrics(HDC dc, TEXTMETRIC* metrics) {
    if (dc == nullptr || metrics == nullptr) {
        return false;
    }
    const QFont font = SelectedFont(dc);
    const QFontMetrics measures(font);
    metrics->tmAscent = measures.ascent();
    metrics->tmDescent = measures.descent();
    // With an ascent of 15 and a descent of 4 the height is 19; for a font of 16 pixels the
    // internal leading below is then 3. Both leadings are kept from going below zero.
    metrics->tmHeight = measures.ascent() + measures.descent();
    metrics->tmInternalLeading = std::max(0, metrics->tmHeight - font.pixelSize());
    metrics->tmExternalLeading = std::max(0, measures.leading());
    metrics->tmAveCharWidth = measures.averageCharWidth();
    metrics->tmMaxCharWidth = measures.maxWidth();
    metrics->tmWeight = font.weight();
    return true;
}

bool GetCharWidth32(HDC dc, UINT first, UINT last, int* widths) {
    // Only single-byte codes are measured. The caller's array must have room for last - first + 1
    // widths.
    if (dc == nullptr || widths == nullptr || last < first || last > 0xFF) {
        return false;
    }
    const QFontMetrics metrics(SelectedFont(dc));
    for (UINT code = first; code <= last; ++code) {
        const char byte = static_cast<char>(code);
        // Each code is converted alone, as a text of one byte; a code that gives no character gets
        // width 0.
        const std::u16string wide = FromAnsi(&byte, 1);
        widths[code - first] = wide.empty() ? 0 : metrics.horizontalAdvance(QChar(wide[0]));
    }
    return true;
}

DWORD GetGlyphOutline(HDC dc, UINT character, UINT format, GLYPHMETRICS* metrics) {
    // Only the measurements are provided, and only for single-byte characters; a request for
    // outline or bitmap data is an error.
    if (dc == nullptr || metrics == nullptr || format != GGO_METRICS || character > 0xFF) {
        return GDI_ERROR;
    }
    const char byte = static_cast<char>(character);
    const std::u16string wide = FromAnsi(&byte, 1);
    if (wide.empty()) {
        return GDI_ERROR;
    }
    const QFontMetrics measures(SelectedFont(dc));
    const QRect box = measures.boundingRect(QChar(wide[0]));
    // A blank has no ink, and its box is raised to at least one pixel each way.
    metrics->gmBlackBoxX = static_cast<UINT>(std::max(1, box.width()));
    metrics->gmBlackBoxY = static_cast<UINT>(std::max(1, box.height()));
    metrics->gmptGlyphOrigin.x = box.left();
    // Qt's box is measured from the baseline with y growing downwards, so a top of -12 means the
    // glyph reaches 12 pixels above it. The sign is turned because the origin counts upwards.
    metrics->gmptGlyphOrigin.y = -box.top();
    metrics->gmCellIncX = static_cast<short>(measures.horizontalAdvance(QChar(wide[0])));
    metrics->gmCellIncY = 0;
    return 0;
}

namespace {

// Whether the font configuration knows a font of the family; it compares family names without
// case and blanks, so it answers yes for every name the listing reports and for a few more.
bool FontConfigurationHasFamily(const char* family) {
    // The pattern holds nothing but the family, and FcFontList answers only fonts that fit it.
    // Matching would always offer some substitute and so could not tell a missing family.
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    bool found = false;
    if (pattern != nullptr && objects != nullptr &&
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family))) {
        if (FcFontSet* fonts = FcFontList(nullptr, pattern, objects)) {
            found = fonts->nfont > 0;
            FcFontSetDestroy(fonts);
        }
    }
    // Both objects are released whether or not the listing took place; either may be null if it
    // could not be made.
    if (objects != nullptr)
        FcObjectSetDestroy(objects);
    if (pattern != nullptr)
        FcPatternDestroy(pattern);
    return found;
}

} // namespace

bool MayListFontFace(const char* faceName) {
    if (faceName == nullptr)
        return false;
    // A yes only means that a listing may find the face. The cheap tests come first, and names
    // that the font configuration could not judge are answered with yes, so no face is missed.
    const std::string_view wanted(faceName);
    if (wanted.empty())
        return false;
    // A byte above 127 means a name outside ASCII, which is left to the listing to decide.
    if (std::any_of(wanted.begin(), wanted.end(), [](char c) { return (c & 0x80) != 0; }))
        return true;
    // The listing names a family offered by several foundries "Family [Foundry]", and cuts a
    // long name to what a LOGFONT holds: the font configuration knows neither form.
    if (wanted.find('[') != std::string_view::npos || wanted.size() >= LF_FACESIZE - 1)
        return true;
    // Asked of the font configuration itself: Qt's family list, which the listing reads, waits
    // for its first reading of every font (on a thread of its own at the start).
    EnsureGuiApplication();
    return FontConfigurationHasFamily(faceName);
}

int EnumFontFamiliesEx(HDC dc, const LOGFONT* filter, FONTENUMPROC callback, std::intptr_t data) {
    if (dc == nullptr || filter == nullptr || callback == nullptr) {
        return 0;
    }
    EnsureGuiApplication();
    const std::string wanted(filter->lfFaceName);
    QStringList families;
    if (wanted.empty()) {
        families = QFontDatabase::families();
    } else {
        // The table's family is looked up, but the callback hears the name that was asked for: a
        // request for "Arial" checks "Liberation Sans" and still reports "Arial".
        families << QString::fromStdString(MapFontFamily(wanted));
    }
    // This is also the answer when no family is found and the callback is not called at all.
    int result = 1;
    for (const QString& family : families) {
        // A mapped name may stand for a family that is not installed, and such a face must not be
        // reported.
        if (!HasFontFamily(family)) {
            continue;
        }
        LOGFONT font;
        const std::string name =
            wanted.empty() ? family.toStdString().substr(0, LF_FACESIZE - 1) : wanted;
        std::copy(name.begin(), name.end(), font.lfFaceName);
        font.lfCharSet = DEFAULT_CHARSET;
        font.lfPitchAndFamily = QFontDatabase::isFixedPitch(family) ? 1 : 2;
        TEXTMETRIC metrics;
        // A scalable family is reported once. One with fixed sizes is reported once for each size,
        // with the size in lfHeight.
        if (QFontDatabase::isSmoothlyScalable(family)) {
            result = callback(&font, &metrics, TRUETYPE_FONTTYPE, data);
        } else {
            for (int size : QFontDatabase::pointSizes(family)) {
                font.lfHeight = size;
                result = callback(&font, &metrics, RASTER_FONTTYPE, data);
                // A zero from the callback ends the listing. This leaves only the loop over sizes;
                // the test after it leaves the one over families.
                if (result == 0) {
                    break;
                }
            }
        }
        if (result == 0) {
            break;
        }
    }
    return result;
}

// ---------------------------------------------------------------------------------------------
// GDI+
// ---------------------------------------------------------------------------------------------
} // namespace plat

// Borrows the device context: deleting the graphics object leaves the context alone, and the
// context must last as long as drawing goes on. The clip here is its own and comes on top of the
// context's.
struct plat::GpGraphics {
    HDC dc = nullptr;
    bool smooth = false;
    std::optional<QRegion> clip;
};

// The end cap and the arrow are kept beside the Qt pen, whose own cap stays flat, because
// GdipDrawLine draws both as separate shapes. The arrow's height and width are multiples of the
// pen's width.
struct plat::GpPen {
    QPen pen;
    int endCap = LineCapFlat;
    bool arrow = false;
    float arrowHeight = 0;
    float arrowWidth = 0;
};

struct plat::GpPath {
    QPainterPath path;
};

struct plat::GpFont {
    QFont font;
};

namespace plat {

namespace {

// A painter for one GDI+ call on the graphics object's context.
class GraphicsPainter {
public:
    // Lives for one drawing call. Smoothing is set anew each time, as the graphics object keeps no
    // painter between calls.
    explicit GraphicsPainter(const GpGraphics* graphics) : painter(graphics->dc) {
        if (painter.IsOpen()) {
            painter.Get().setRenderHint(QPainter::Antialiasing, graphics->smooth);
            painter.Get().setRenderHint(QPainter::SmoothPixmapTransform, true);
            if (graphics->clip) {
                // Intersecting narrows the clip that ContextPainter has already set; replacing it
                // would let drawing escape the context's own clip.
                painter.Get().setClipRegion(*graphics->clip, Qt::IntersectClip);
            }
        }
    }
    bool IsOpen() const { return painter.IsOpen(); }
    QPainter& Get() { return painter.Get(); }

private:
    ContextPainter painter;
};

// Draws `shape` with a filled painter path; the common tail of the fill operations.
GpStatus FillShape(GpGraphics* graphics, const GpBrush* brush,
                   const std::function<void(QPainter&)>& shape) {
    // Arguments are checked before a painter is opened; a context that cannot be drawn on gives
    // GenericError instead.
    if (graphics == nullptr || brush == nullptr) {
        return InvalidParameter;
    }
    GraphicsPainter painter(graphics);
    if (!painter.IsOpen()) {
        return GenericError;
    }
    // A pen would add an outline around the shape and make it larger than asked.
    painter.Get().setPen(Qt::NoPen);
    painter.Get().setBrush(GpBrushToQt(brush));
    shape(painter.Get());
    return Ok;
}

// The filled head of an arrow cap at `tip`, pointing along (dx, dy) (a unit vector).
// Qt's raster engine hands every batch of more than about a hundred spans to its thread pool,
// and an anti-aliased shape of a few hundred rows makes many such batches; on a busy machine
// waking those threads costs far more than the drawing itself. Drawing the shape once per band
// of a few rows, each band clipped to itself, keeps every batch on the calling thread and
// touches every pixel exactly as one pass would. The drawing is told its band, so that parts
// lying wholly outside it can be left out.
template <typename Draw> void PaintInBands(QPainter& p, const QRectF& bounds, const Draw& draw) {
    constexpr int kBandRows = 8;
    // The box is rounded outwards to whole pixels and cut to the device, so no time goes into
    // bands that nobody can see.
    QRect box = bounds.toAlignedRect();
    if (p.device() != nullptr) {
        box = box.intersected(QRect(0, 0, p.device()->width(), p.device()->height()));
    }
    // Without smoothing, or with 8 rows or fewer, one pass is enough, and the drawing gets the
    // whole box as its band.
    if (!p.testRenderHint(QPainter::Antialiasing) || box.height() <= kBandRows) {
        draw(p, QRectF(box));
        return;
    }
    // A box of 20 rows from 0 gives bands starting at 0, 8 and 16. The drawing runs once for each,
    // so it must produce the same shape every time; the save and restore around it undo its pen,
    // brush and clip.
    for (int top = box.top(); top <= box.bottom(); top += kBandRows) {
        const QRect band(box.left(), top, box.width(), kBandRows);
        p.save();
        p.setClipRect(band, Qt::IntersectClip);
        draw(p, QRectF(band));
        p.restore();
    }
}

QPolygonF ArrowHead(QPointF tip, double dx, double dy, double length, double width) {
    // The side vector is the direction turned by a right angle, with half the width as its length.
    // A tip at (10,0) with direction (1,0), length 4 and width 6 has its base at (6,0) and its
    // corners at (6,3) and (6,-3).
    const QPointF base = tip - QPointF(dx * length, dy * length);
    const QPointF side(-dy * width / 2, dx * width / 2);
    return QPolygonF() << tip << base + side << base - side;
}

} // namespace

GpGraphics* GdipCreateFromHDC(HDC dc) {
    if (dc == nullptr) {
        return nullptr;
    }
    // Opens a painter just to see whether the context can be drawn on; it is closed again on
    // return. A printer without an active page therefore gets no graphics object.
    ContextPainter probe(dc);
    if (!probe.IsOpen()) {
        return nullptr;
    }
    auto* graphics = new GpGraphics;
    graphics->dc = dc;
    return graphics;
}

void GdipDeleteGraphics(GpGraphics* graphics) {
    delete graphics;
}

GpStatus GdipSetSmoothingMode(GpGraphics* graphics, int mode) {
    if (graphics == nullptr) {
        return InvalidParameter;
    }
    // Both smoothing modes switch on antialiasing, and any other mode switches it off. It takes
    // effect with the next drawing call.
    graphics->smooth = mode == SmoothingModeHighQuality || mode == SmoothingModeAntiAlias;
    return Ok;
}

GpStatus GdipSetTextRenderingHint(GpGraphics* graphics, int hint) {
    return graphics != nullptr ? Ok : InvalidParameter;
}

GpStatus GdipSetClipRegion(GpGraphics* graphics, HRGN region) {
    if (graphics == nullptr) {
        return InvalidParameter;
    }
    // The graphics object keeps its own copy, so later changes to the region do not reach it.
    graphics->clip = RegionToQt(region);
    return Ok;
}

GpBrush* GdipCreateSolidFill(ARGB color) {
    // A gradient between one colour twice is that colour everywhere.
    return GdipCreateLineBrush(GpPointF{0, 0}, GpPointF{1, 0}, color, color, WrapModeTile);
}

GpPen* GdipCreatePen1(ARGB color, float width) {
    // The caller owns the pen and frees it with GdipDeletePen. A negative width becomes 0, which
    // Qt draws one device pixel wide.
    auto* pen = new GpPen;
    pen->pen =
        QPen(FromArgb(color), std::max(width, 0.0f), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    return pen;
}

GpPen* GdipCreatePen2(const GpBrush* brush, float width) {
    if (brush == nullptr) {
        return nullptr;
    }
    // The line is painted with the brush itself, so a gradient runs along the stroke.
    auto* pen = new GpPen;
    pen->pen =
        QPen(GpBrushToQt(brush), std::max(width, 0.0f), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    return pen;
}

GpStatus GdipSetPenEndCap(GpPen* pen, int cap) {
    if (pen == nullptr) {
        return InvalidParameter;
    }
    pen->endCap = cap;
    return Ok;
}

GpStatus GdipSetPenDashStyle(GpPen* pen, int style) {
    if (pen == nullptr) {
        return InvalidParameter;
    }
    switch (style) {
    case DashStyleDash:
        pen->pen.setStyle(Qt::DashLine);
        break;
    case DashStyleDot:
        pen->pen.setStyle(Qt::DotLine);
        break;
    case DashStyleDashDot:
        pen->pen.setStyle(Qt::DashDotLine);
        break;
    // Any style not named above gives a solid line, so an unknown one also undoes an earlier dash.
    default:
        pen->pen.setStyle(Qt::SolidLine);
        break;
    }
    return Ok;
}

GpStatus GdipSetPenArrowEndCap(GpPen* pen, float height, float width) {
    if (pen == nullptr) {
        return InvalidParameter;
    }
    // From now on the arrow replaces the end cap set for the pen, whichever call came first.
    pen->arrow = true;
    pen->arrowHeight = height;
    pen->arrowWidth = width;
    return Ok;
}

void GdipDeletePen(GpPen* pen) {
    delete pen;
}

GpPath* GdipCreatePath(int fillMode) {
    auto* path = new GpPath;
    // The rule decides about areas enclosed twice: winding fills them when both outlines run the
    // same way, odd-even leaves them open.
    path->path.setFillRule(fillMode == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill);
    return path;
}

GpStatus GdipAddPathEllipse(GpPath* path, float x, float y, float width, float height) {
    if (path == nullptr) {
        return InvalidParameter;
    }
    path->path.addEllipse(QRectF(x, y, width, height));
    return Ok;
}

GpStatus GdipAddPathPolygon(GpPath* path, const GpPointF* points, int count) {
    if (path == nullptr || points == nullptr || count < 3) {
        return InvalidParameter;
    }
    QPolygonF polygon;
    for (int i = 0; i < count; ++i) {
        polygon << QPointF(points[i].X, points[i].Y);
    }
    path->path.addPolygon(polygon);
    // Closing adds the side from the last point back to the first. Filling would close it anyway,
    // but a stroke, as in GdipWidenPath, would leave that side out.
    path->path.closeSubpath();
    return Ok;
}

GpStatus GdipAddPathBezier(GpPath* path, GpPointF p0, GpPointF p1, GpPointF p2, GpPointF p3) {
    if (path == nullptr) {
        return InvalidParameter;
    }
    // Each curve starts a part of its own, so two curves that meet at a point are not joined there
    // when stroked.
    path->path.moveTo(p0.X, p0.Y);
    path->path.cubicTo(p1.X, p1.Y, p2.X, p2.Y, p3.X, p3.Y);
    return Ok;
}

GpStatus GdipWidenPath(GpPath* path, const GpPen* pen, float flatness) {
    if (path == nullptr || pen == nullptr) {
        return InvalidParameter;
    }
    // The path is replaced by the outline of its own stroke, so filling it afterwards paints what
    // the pen would have drawn. The stroker takes width, join and dashes from the Qt pen.
    QPainterPathStroker stroker(pen->pen);
    stroker.setCurveThreshold(flatness);
    path->path = stroker.createStroke(path->path);
    // A stroke may overlap itself at tight curves; the winding rule keeps those places filled,
    // where odd-even would leave holes.
    path->path.setFillRule(Qt::WindingFill);
    return Ok;
}

void GdipDeletePath(GpPath* path) {
    delete path;
}

GpStatus GdipDrawLine(GpGraphics* graphics, const GpPen* pen, float x1, float y1, float x2,
                      float y2) {
    if (graphics == nullptr || pen == nullptr) {
        return InvalidParameter;
    }
    GraphicsPainter painter(graphics);
    if (!painter.IsOpen()) {
        return GenericError;
    }
    // The unit vector from start to end gives the arrow and the caps their direction. A line
    // without length points to the right, which avoids dividing by zero.
    const double length = std::hypot(x2 - x1, y2 - y1);
    const double dx = length > 0 ? (x2 - x1) / length : 1.0;
    const double dy = length > 0 ? (y2 - y1) / length : 0.0;
    const double width = std::max<double>(pen->pen.widthF(), 1.0);
    // How far the drawing may reach beyond the two end points. A pen 2 wide with an arrow width of
    // 3 gives 2 * (1 + 3) + 2 = 10 pixels on each side. Too small a reach would cut off the arrow
    // or cap, since nothing outside the bands is drawn.
    const double reach = width * (1 + (pen->arrow ? pen->arrowWidth : 0.0)) + 2;
    const QRectF bounds = QRectF(QPointF(x1, y1), QPointF(x2, y2))
                              .normalized()
                              .adjusted(-reach, -reach, reach, reach);
    // Runs once per band, so the end point is worked out afresh inside and not changed from band
    // to band.
    PaintInBands(painter.Get(), bounds, [&](QPainter& p, const QRectF& band) {
        QPointF end(x2, y2);
        QBrush capBrush = pen->pen.brush();
        if (pen->arrow) {
            // The head ends at the end point; the line stops where the head begins.
            const double headLength = pen->arrowHeight * width;
            // A pen 2 wide with an arrow height of 4 has a head 8 long, so a line to (100,0) stops
            // at (92,0). Drawn further, the blunt end of the line would show beside the point of
            // the arrow.
            end -= QPointF(dx * headLength, dy * headLength);
            const QPolygonF head =
                ArrowHead(QPointF(x2, y2), dx, dy, headLength, pen->arrowWidth * width);
            // Bands the head does not touch leave it out. The margin of one pixel allows for the
            // soft edge of an antialiased shape.
            if (head.boundingRect().adjusted(-1, -1, 1, 1).intersects(band)) {
                p.setPen(Qt::NoPen);
                p.setBrush(capBrush);
                p.drawPolygon(head);
            }
        }
        // Set again after the head, which was drawn without a pen and with a filled brush.
        p.setPen(pen->pen);
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(x1, y1), end);
        // Each cap is a filled shape reaching half the pen's width beyond the end. With a width of
        // 6 the round cap is a circle of radius 3, the square one a block 3 long, and the triangle
        // has its point 3 ahead.
        if (!pen->arrow && pen->endCap != LineCapFlat) {
            p.setPen(Qt::NoPen);
            p.setBrush(capBrush);
            const double half = width / 2;
            const QPointF normal(-dy * half, dx * half);
            if (pen->endCap == LineCapRound) {
                p.drawEllipse(end, half, half);
            } else if (pen->endCap == LineCapSquare) {
                const QPointF ahead(dx * half, dy * half);
                p.drawPolygon(QPolygonF() << end + normal << end + normal + ahead
                                          << end - normal + ahead << end - normal);
            } else if (pen->endCap == LineCapTriangle) {
                p.drawPolygon(QPolygonF() << end + normal << end + QPointF(dx * half, dy * half)
                                          << end - normal);
            }
        }
    });
    return Ok;
}

GpStatus GdipDrawPath(GpGraphics* graphics, const GpPen* pen, const GpPath* path) {
    if (graphics == nullptr || pen == nullptr || path == nullptr) {
        return InvalidParameter;
    }
    GraphicsPainter painter(graphics);
    if (!painter.IsOpen()) {
        return GenericError;
    }
    painter.Get().setPen(pen->pen);
    painter.Get().setBrush(Qt::NoBrush);
    painter.Get().drawPath(path->path);
    return Ok;
}

GpStatus GdipFillPath(GpGraphics* graphics, const GpBrush* brush, const GpPath* path) {
    // The path is checked here because FillShape knows nothing of it and the drawing function
    // reads it.
    if (path == nullptr) {
        return InvalidParameter;
    }
    return FillShape(graphics, brush, [&](QPainter& p) { p.drawPath(path->path); });
}

GpStatus GdipFillRectangle(GpGraphics* graphics, const GpBrush* brush, GpRectF rect) {
    return FillShape(graphics, brush, [&](QPainter& p) {
        p.drawRect(QRectF(rect.X, rect.Y, rect.Width, rect.Height));
    });
}

GpStatus GdipFillEllipse(GpGraphics* graphics, const GpBrush* brush, GpRectF rect) {
    return FillShape(graphics, brush, [&](QPainter& p) {
        p.drawEllipse(QRectF(rect.X, rect.Y, rect.Width, rect.Height));
    });
}

GpStatus GdipFillPie(GpGraphics* graphics, const GpBrush* brush, GpRectF rect, float start,
                     float sweep) {
    // Qt counts angles counter-clockwise, GDI+ clockwise.
    return FillShape(graphics, brush, [&](QPainter& p) {
        // Qt also counts in sixteenths of a degree: a start of 30 and a sweep of 90 become -480
        // and -1440.
        p.drawPie(QRectF(rect.X, rect.Y, rect.Width, rect.Height),
                  static_cast<int>(std::lround(-start * 16)),
                  static_cast<int>(std::lround(-sweep * 16)));
    });
}

GpStatus GdipFillPolygon(GpGraphics* graphics, const GpBrush* brush, const GpPointF* points,
                         int count, int fillMode) {
    if (points == nullptr || count < 3) {
        return InvalidParameter;
    }
    // Built before FillShape is called, so the points are read only once they have passed the
    // checks.
    QPolygonF polygon;
    for (int i = 0; i < count; ++i) {
        polygon << QPointF(points[i].X, points[i].Y);
    }
    return FillShape(graphics, brush, [&](QPainter& p) {
        p.drawPolygon(polygon, fillMode == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill);
    });
}

GpStatus GdipFillRegion(GpGraphics* graphics, const GpBrush* brush, HRGN region) {
    if (region == nullptr) {
        return InvalidParameter;
    }
    const QRegion pixels = RegionToQt(region);
    return FillShape(graphics, brush, [&](QPainter& p) {
        // The rectangles touch but do not overlap, so a translucent brush covers each pixel of the
        // region once.
        for (const QRect& rect : pixels) {
            p.drawRect(rect);
        }
    });
}

GpStatus GdipDrawImage(GpGraphics* graphics, HBITMAP image, GpRectF dest, GpRectF source,
                       float alpha, COLORREF key) {
    const QImage* pixels = BitmapImage(image);
    if (graphics == nullptr || pixels == nullptr) {
        return InvalidParameter;
    }
    QImage drawn = pixels->convertToFormat(QImage::Format_ARGB32);
    if (key != CLR_NONE) {
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                // Only opaque pixels of the key colour are cleared; a translucent pixel of the
                // same colour keeps its share. The work is done on a converted copy, so the bitmap
                // stays as it was.
                if (ToColorRef(drawn.pixel(x, y)) == (key & 0xFFFFFF) &&
                    qAlpha(drawn.pixel(x, y)) == 255) {
                    drawn.setPixel(x, y, qRgba(0, 0, 0, 0));
                }
            }
        }
    }
    GraphicsPainter painter(graphics);
    if (!painter.IsOpen()) {
        return GenericError;
    }
    QRectF from(source.X, source.Y, source.Width, source.Height);
    // A source rectangle without area stands for the whole picture.
    if (from.isEmpty()) {
        from = QRectF(0, 0, drawn.width(), drawn.height());
    }
    // Applies to the whole picture on top of the alpha its pixels have; values outside 0 to 1 are
    // brought to the nearer end.
    painter.Get().setOpacity(std::clamp(alpha, 0.0f, 1.0f));
    painter.Get().drawImage(QRectF(dest.X, dest.Y, dest.Width, dest.Height), drawn, from);
    return Ok;
}

GpFont* GdipCreateFont(const std::u16string& family, float emSize, int style, GpStatus* status) {
    EnsureGuiApplication();
    const std::string asked =
        QString::fromUtf16(family.data(), qsizetype(family.size())).toStdString();
    // The size counts in pixels and is rounded, at least 1, so that the family can be looked up
    // even with a size that is refused further down.
    auto [name, pixels] = InstalledFace(asked, std::max(1, static_cast<int>(std::lround(emSize))));
    if (!HasFontFamily(name)) {
        // A desktop's interface family that is not installed leaves the table's.
        name = QString::fromStdString(MapFontFamily(asked));
        // The scaled size belonged to the desktop's font and is dropped with it.
        pixels = std::max(1, static_cast<int>(std::lround(emSize)));
    }
    // A missing family and a size of zero or less both give no font; the status tells which, and a
    // missing family takes precedence.
    if (!HasFontFamily(name) || emSize <= 0) {
        if (status != nullptr) {
            *status = HasFontFamily(name) ? InvalidParameter : FontFamilyNotFound;
        }
        return nullptr;
    }
    auto* font = new GpFont;
    font->font = QFont(name);
    font->font.setPixelSize(pixels);
    font->font.setBold((style & FontStyleBold) != 0);
    font->font.setItalic((style & FontStyleItalic) != 0);
    font->font.setUnderline((style & FontStyleUnderline) != 0);
    font->font.setStrikeOut((style & FontStyleStrikeout) != 0);
    if (status != nullptr) {
        *status = Ok;
    }
    return font;
}

void GdipDeleteFont(GpFont* font) {
    delete font;
}

GpStatus GdipDrawString(GpGraphics* graphics, const std::u16string& text, const GpFont* font,
                        float x, float y, const GpBrush* brush) {
    if (graphics == nullptr || font == nullptr || brush == nullptr) {
        return InvalidParameter;
    }
    GraphicsPainter painter(graphics);
    if (!painter.IsOpen()) {
        return GenericError;
    }
    QPainter& p = painter.Get();
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(font->font);
    // Qt paints text with the pen, so the brush is made the pen's own and a gradient shows in the
    // letters.
    p.setPen(QPen(GpBrushToQt(brush), 0));
    // The y given is the top of the text, and the ascent of this font leads from there to the
    // baseline.
    p.drawText(QPointF(x, y + QFontMetricsF(font->font).ascent()), ToQString(text));
    return Ok;
}

GpStatus GdipMeasureString(GpGraphics* graphics, const std::u16string& text, const GpFont* font,
                           GpRectF* bounds) {
    if (graphics == nullptr || font == nullptr || bounds == nullptr) {
        return InvalidParameter;
    }
    // Measured with the metrics of the same font that GdipDrawString draws with. The graphics
    // object is only checked for null, so its clip and smoothing do not count.
    const QFontMetricsF metrics(font->font);
    bounds->X = 0;
    bounds->Y = 0;
    bounds->Width = static_cast<float>(metrics.horizontalAdvance(ToQString(text)));
    bounds->Height = static_cast<float>(metrics.height());
    return Ok;
}

// ---------------------------------------------------------------------------------------------
// Arithmetic
// ---------------------------------------------------------------------------------------------
int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) {
        return -1;
    }
    // The product of two ints fits into 64 bits, so the multiplication cannot overflow on the way,
    // as it might in an int.
    const std::int64_t product = std::int64_t(number) * numerator;
    // Half the divisor, rounded down, is added away from zero before dividing, because integer
    // division cuts towards zero.
    const std::int64_t half = std::abs(std::int64_t(denominator)) / 2;
    std::int64_t result = 0;
    // Round half away from zero, as the platform does.
    if ((product < 0) != (denominator < 0)) {
        // The result is negative here: -7 * 1 / 2 becomes (-7 - 1) / 2 = -4. With 7 and -2 it is
        // (7 + 1) / -2, again -4.
        result = (product - (product < 0 ? half : -half)) / denominator;
    } else {
        // Product and divisor have the same sign: 7 * 1 / 2 becomes (7 + 1) / 2 = 4, and -7 with
        // -2 becomes (-7 - 1) / -2, also 4.
        result = (product + (product < 0 ? -half : half)) / denominator;
    }
    return static_cast<int>(result);
}

} // namespace plat
