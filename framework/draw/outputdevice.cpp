/*
 * Draws plain GDI shapes, erases backgrounds and answers clip and colour queries on a device
 * context that is either foreign or the device's own. The shapes get their context through
 * InitDevice and do nothing when there is none; FrameRgn and the const queries work only with a
 * context already held. Pen and fill brush are copies selected into the context, and the handles
 * they first replaced are kept, so that they can be put back before the context changes and the
 * copies are deleted. Shape rectangles include their right and bottom edges, which GDI leaves out,
 * so the shape methods add the difference.
 */
#include "framework/draw/outputdevice.h"

#include "framework/base/container.h"
#include "framework/base/sstring.h"
#include "framework/draw/dcmanager.h"
#include "framework/draw/printer.h"
#include "framework/draw/virtualdevice.h"

#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------------------------------------
// Construction and the context
// ---------------------------------------------------------------------------------------------
OutputDevice::OutputDevice(plat::HDC foreignDC) : dc(foreignDC), externalDC(true) {}

OutputDevice::OutputDevice() = default;

// The tools go back first, so that a foreign context no longer has the device's pen or brush
// selected when the copies are deleted. A context of the device's own is not given back here; that
// is the work of ReleaseDevice or SetHDCFromExtern.
OutputDevice::~OutputDevice() {
    if (externalDC) {
        PutBackSavedTools();
        DeleteDrawingTools();
    }
    // The font list's entries are owned here whatever the device draws on.
    DestroyFontList();
}

// Acquires only when no context is held and none was given from outside; plain and memory devices
// acquire nothing. The calls' results are not looked at: success is read from dc afterwards. A
// device constructed on a null foreign context counts as external and so stays without one.
bool OutputDevice::InitDevice() {
    if (dc == nullptr && !externalDC) {
        if (deviceKind == DeviceKindWindow) {
            if (DCManager* manager = GetPDCManager()) {
                manager->GetDC(reinterpret_cast<Window*>(this));
            }
        } else if (deviceKind == DeviceKindPrinter) {
            static_cast<Printer*>(this)->CreateDCA();
        }
    }
    return dc != nullptr;
}

plat::HDC OutputDevice::GethDC() {
    InitDevice();
    return dc;
}

// The saved handles stay set here, so callers follow up with DeleteDrawingTools. Otherwise handles
// taken from the old context would later be selected into the next one.
void OutputDevice::PutBackSavedTools() {
    if (dc == nullptr) {
        return;
    }
    if (savedPen != nullptr) {
        plat::SelectObject(dc, savedPen);
    }
    if (savedBrush != nullptr) {
        plat::SelectObject(dc, savedBrush);
    }
}

// Callers put the saved tools back before this, while the context still exists. A plain device
// ends in the default branch, as it never acquires a context of its own.
void OutputDevice::ReleaseOwnContext() {
    switch (deviceKind) {
    case DeviceKindWindow:
        if (DCManager* manager = GetPDCManager()) {
            manager->DeleteDC();
        }
        break;
    case DeviceKindMemory:
        plat::DeleteDC(dc);
        // InitDevice makes no context for this kind, so drawing does nothing from here on until a
        // context is set again.
        dc = nullptr;
        break;
    case DeviceKindPrinter:
        static_cast<Printer*>(this)->DeleteDC();
        break;
    default:
        break;
    }
}

void OutputDevice::SetHDCFromExtern(plat::HDC newDC) {
    // Handing in the context already held changes nothing: the tools stay selected and externalDC
    // keeps its value.
    if (newDC == dc) {
        return;
    }
    // The order matters: the tools go back while dc still names the old context, then the copies
    // and saved handles are dropped, and only then does dc change. A null newDC clears externalDC,
    // which lets InitDevice acquire a context again.
    PutBackSavedTools();
    if (dc != nullptr && !externalDC) {
        ReleaseOwnContext();
    }
    DeleteDrawingTools();
    dc = newDC;
    externalDC = newDC != nullptr;
}

void OutputDevice::ReleaseDevice() {
    // A foreign context keeps the device's tools selected until it is replaced or the device is
    // destroyed.
    if (externalDC) {
        return;
    }
    PutBackSavedTools();
    ReleaseOwnContext();
    DeleteDrawingTools();
}

void OutputDevice::DeleteDrawingTools() {
    pen.reset();
    fillInBrush.reset();
    font.reset();
    backgroundBrush.reset();
    charWidths.reset();
    backgroundBitmap.reset();
    backgroundGradient.reset();
    // With the saved handles cleared, the next ChangePen or ChangeFillInBrush remembers what it
    // finds in the context of that time.
    savedPen = savedBrush = savedFont = nullptr;
    DestroyFontList();
}

// ---------------------------------------------------------------------------------------------
// Virtual operations
// ---------------------------------------------------------------------------------------------
Size OutputDevice::GetOutputSizePixel() const {
    // A subclass with a drawing area has to override this; with (0, 0), ReplaceColor for one
    // visits no pixel.
    return Size(0, 0);
}

void OutputDevice::ChangeBackgroundTexture(const Texture& texture) {
    if (texture.IsBMP()) {
        ChangeBackgroundBitmap(texture.GetBitmap());
    } else if (texture.IsGradient()) {
        ChangeBackgroundGradient(*texture.GetPGradient());
    } else {
        ChangeBackgroundBrush(Brush(texture.GetColor(), BrushStyleSolid));
    }
}

// Needs no context: the font is only stored here, whereas ChangePen selects its pen at once.
void OutputDevice::ChangeFont(const Font& newFont) {
    font = std::make_unique<Font>(newFont);
}

void OutputDevice::KeepFontReadableOn(const Color& background) {
    Font current = GetFont();
    const Color given = current.GetColor();
    // The font is stored again only when its colour changes, so a device without a font gets one
    // here only if the default font's colour has to change.
    if (const Color readable = ReadableTextColor(given, background); readable != given) {
        current.ChangeColor(readable);
        ChangeFont(current);
    }
}

int OutputDevice::GetHeightPixel(int height) {
    return height;
}

int OutputDevice::GetWidthPixel(int width) {
    return width;
}

Size OutputDevice::GetSizePixel(Size size) {
    return size;
}

Point OutputDevice::GetPointPixel(Point point) {
    return point;
}

bool OutputDevice::IsPrinter() const {
    return deviceKind == DeviceKindPrinter;
}

// ---------------------------------------------------------------------------------------------
// Drawing tools
// ---------------------------------------------------------------------------------------------
void OutputDevice::ChangePen(const Pen& newPen) {
    if (!InitDevice()) {
        return;
    }
    auto copy = std::make_unique<Pen>(newPen);
    // The new pen is selected before the old copy is freed by the assignment below, because GDI
    // does not delete a pen that is still selected. If the context starts with pen S and gets A
    // and then B, savedPen stays S, and A is freed once B has replaced it.
    plat::HGDIOBJ replaced = plat::SelectObject(dc, copy->GethPen());
    if (savedPen == nullptr) {
        savedPen = replaced;
    }
    pen = std::move(copy);
}

Pen OutputDevice::GetPen() {
    if (pen) {
        return *pen;
    }
    // Without a context a default pen is returned but not stored, so a later call can still pick
    // up the context's real pen.
    if (!InitDevice()) {
        return Pen();
    }
    auto* selected = static_cast<plat::HPEN>(plat::GetCurrentObject(dc, plat::OBJ_PEN));
    // The pen found is kept, which also lets ShapeEdges see its style from now on.
    pen = std::make_unique<Pen>(selected != nullptr ? Pen(selected) : Pen());
    return *pen;
}

void OutputDevice::ChangeFillInBrush(const Brush& brush) {
    if (!InitDevice()) {
        return;
    }
    auto copy = std::make_unique<Brush>(brush);
    // Selecting comes before the assignment for the same reason as in ChangePen, and only the
    // first replaced brush is remembered.
    plat::HGDIOBJ replaced = plat::SelectObject(dc, copy->GetOrCreatePCBrush());
    if (savedBrush == nullptr) {
        savedBrush = replaced;
    }
    fillInBrush = std::move(copy);
}

Brush OutputDevice::GetFillInBrush() {
    if (fillInBrush) {
        return *fillInBrush;
    }
    if (!InitDevice()) {
        return Brush();
    }
    auto* selected = static_cast<plat::HBRUSH>(plat::GetCurrentObject(dc, plat::OBJ_BRUSH));
    // A context that reports no brush counts as having a solid black one. The result is stored but
    // not selected, so savedBrush stays as it is.
    fillInBrush = std::make_unique<Brush>(
        selected != nullptr ? Brush(selected) : Brush(Color(ColorBlack), BrushStyleSolid));
    return *fillInBrush;
}

Font OutputDevice::GetFont() {
    // The context is not asked for its font, unlike in GetPen and GetFillInBrush.
    return font ? *font : Font();
}

void OutputDevice::ChangeBackgroundBrush(const Brush& brush) {
    // Each of the three background setters drops the other two kinds. Erase tests bitmap, brush,
    // gradient and GetBackgroundTexture tests gradient, bitmap, brush, so leftovers would make the
    // two disagree.
    backgroundGradient.reset();
    backgroundBitmap.reset();
    backgroundBrush = std::make_unique<Brush>(brush);
}

void OutputDevice::ChangeBackgroundBitmap(const Bitmap& bitmap) {
    backgroundGradient.reset();
    backgroundBrush.reset();
    backgroundBitmap = std::make_unique<Bitmap>(bitmap);
}

void OutputDevice::ChangeBackgroundGradient(const RectGradient& gradient) {
    backgroundBitmap.reset();
    backgroundBrush.reset();
    // The clone is made before reset frees the old gradient, so the device's own gradient may be
    // passed in.
    backgroundGradient.reset(gradient.Clone());
}

Brush OutputDevice::GetBackgroundBrush() {
    if (!backgroundBrush) {
        // Asking has an effect: the brush is stored, and a device that had no background erases in
        // ButtonFace from then on.
        backgroundBrush = std::make_unique<Brush>(Color(ColorButtonFace), BrushStyleSolid);
    }
    return *backgroundBrush;
}

Texture OutputDevice::GetBackgroundTexture() {
    if (backgroundGradient) {
        return Texture(*backgroundGradient);
    }
    if (backgroundBitmap) {
        return Texture(*backgroundBitmap);
    }
    if (backgroundBrush) {
        // Only the brush's colour goes into the texture, not its style.
        return Texture(backgroundBrush->GetColor());
    }
    // This colour is not stored, so Erase still paints nothing on a device without a background.
    return Texture(Color(ColorLightGray));
}

void OutputDevice::SetBackgroundAndFontCol(Color& color) {
    ChangeBackgroundBrush(Brush(color, BrushStyleSolid));
    Font changed = GetFont();
    changed.ChangeFillColor(color);
    ChangeFont(changed);
}

// ---------------------------------------------------------------------------------------------
// Erasing
// ---------------------------------------------------------------------------------------------
void OutputDevice::Erase() {
    const Size size = GetOutputSizePixel();
    Erase(CRectangle(0, 0, size.Width(), size.Height()));
}

void OutputDevice::Erase(const CRectangle& rect) {
    if (backgroundBitmap) {
        // With zero offsets the tiles are aligned to the device's origin and not to the rectangle,
        // so parts erased one by one join without a seam.
        TiledErase(*backgroundBitmap, rect, 0, 0);
    } else if (backgroundBrush) {
        Erase(backgroundBrush->GetColor(), rect);
    } else if (backgroundGradient) {
        // A gradient background is filled flat in its average colour here; the overloads that take
        // a gradient draw its course.
        Erase(backgroundGradient->GetAverageColor(), rect);
    }
}

void OutputDevice::Erase(const Color& color, const CRectangle& rect) {
    if (!InitDevice()) {
        return;
    }
    // FillRect takes the brush as an argument, so nothing is selected and the fill brush and
    // savedBrush stay untouched.
    plat::HBRUSH brush = plat::CreateSolidBrush(static_cast<plat::COLORREF>(color));
    plat::FillRect(dc, plat::RECT{rect.Left(), rect.Top(), rect.Right(), rect.Bottom()}, brush);
    plat::DeleteObject(brush);
}

void OutputDevice::Erase(const RectGradient& gradient, const CRectangle& rect) {
    gradient.FillRect(this, rect);
}

void OutputDevice::Erase(const RectGradient& gradient, const CRectangle& rect, int, int) {
    gradient.FillRect(this, rect);
}

bool OutputDevice::Erase(const Bitmap& bitmap, const CRectangle& rect, int x, int y) {
    return TiledErase(bitmap, rect, x, y);
}

bool OutputDevice::Erase(const Texture& texture, int x, int y) {
    const Size size = GetOutputSizePixel();
    const CRectangle whole(Point(0, 0), size);
    if (texture.IsGradient()) {
        texture.GetPGradient()->FillRect(this, whole);
        return true;
    }
    if (texture.IsBMP()) {
        return TiledErase(texture.GetBitmap(), whole, x, y);
    }
    // FillRect leaves out the right and bottom edges, so this rectangle is built from edges with
    // the width as its right: for a width of 100, columns 0 to 99 are filled.
    Erase(texture.GetColor(), CRectangle(0, 0, size.Width(), size.Height()));
    return true;
}

bool OutputDevice::Erase(const Texture& texture, const CRectangle& rect, int x, int y) {
    if (texture.IsGradient()) {
        texture.GetPGradient()->FillRect(this, rect);
        return true;
    }
    if (texture.IsBMP() && !texture.IsCenteredBMP()) {
        return TiledErase(texture.GetBitmap(), rect, x, y);
    }
    if (texture.IsBMP()) {
        Texture colored = texture;
        // The colour has to come first: it covers the area around the centred bitmap, which is
        // then drawn on top.
        Erase(colored.GetColor(this), rect);
        const Bitmap bitmap = texture.GetBitmap();
        const Size size = bitmap.GetSize();
        DrawBitmap(
            Point((rect.GetWidth() - size.Width()) / 2, (rect.GetHeight() - size.Height()) / 2),
            bitmap, 255);
        return true;
    }
    Erase(texture.GetColor(), rect);
    return true;
}

// The tiles line up across calls with the same offsets: the first column and row start inside
// the bitmap at the offsets' phase. Tiles are not cut at the right and bottom edges, and a
// tile that starts on the inclusive right or bottom edge is still drawn.
bool OutputDevice::TiledErase(const Bitmap& bitmap, const CRectangle& rect, int x, int y) {
    if (!InitDevice()) {
        return false;
    }
    const Size size = bitmap.GetSize();
    const int w = size.Width();
    const int h = size.Height();
    // A picture read from a PNG file holds only its high-quality image; it tiles the same way.
    plat::HBITMAP handle =
        bitmap.GetHBitmap() != nullptr ? bitmap.GetHBitmap() : bitmap.GetPGdiplusBitmap();
    // A zero width or height would divide by zero in the phase and keep the loops below from
    // advancing.
    if (w == 0 || h == 0 || handle == nullptr) {
        return false;
    }
    plat::HDC memory = plat::CreateCompatibleDC(dc);
    plat::HGDIOBJ previous = plat::SelectObject(memory, handle);
    const int rectWidth = rect.GetWidth();
    const int rectHeight = rect.GetHeight();
    // The phase of a position within the tile size (negative positions wrap the same way).
    auto phase = [](int position, int tile) {
        // Position -3 with tile 8: the remainder is -3, adding 8 gives 5, and the second remainder
        // leaves 5. For position 10 the steps give 2, 10 and 2 again.
        return position == 0 ? 0 : ((position % tile) + tile) % tile;
    };
    // With Left 10, x 0 and tile width 8, sx is 2: the first piece is 6 wide and fills columns 10
    // to 15, and whole tiles follow from column 16.
    const int sx = phase(rect.Left() + x, w);
    int curX = rect.Left();
    int curY = rect.Top();
    bool ok = true;
    const int sy = phase(rect.Top() + y, h);
    // A top row that starts inside the bitmap is drawn on its own, from source row sy down and h -
    // sy high at most. After it curY lies on a tile boundary.
    if (sy != 0) {
        if (sx != 0) {
            const int tileWidth = std::min(rectWidth, w - sx);
            ok = plat::BitBlt(dc, curX, curY, tileWidth, std::min(rectHeight, h - sy), memory, sx,
                              sy, plat::SRCCOPY);
            curX += tileWidth;
        }
        while (curX <= rect.Right() && ok) {
            const int tileWidth = std::min(w, rectWidth);
            ok = plat::BitBlt(dc, curX, curY, tileWidth, std::min(h - sy, rectHeight), memory, 0,
                              sy, plat::SRCCOPY);
            curX += tileWidth;
        }
        curX = rect.Left();
        curY += h - sy;
    }
    // These rows begin at source row 0 and have the full tile height; only the first column may
    // start inside the bitmap.
    while (curY <= rect.Bottom() && ok) {
        if (sx != 0) {
            ok = plat::BitBlt(dc, curX, curY, w - sx, h, memory, sx, 0, plat::SRCCOPY);
            curX += w - sx;
        }
        while (curX <= rect.Right()) {
            ok = plat::BitBlt(dc, curX, curY, w, h, memory, 0, 0, plat::SRCCOPY);
            curX += w;
        }
        curX = rect.Left();
        curY += h;
    }
    // The bitmap is only borrowed and can be selected into one context at a time, so it is taken
    // out before the memory context is deleted.
    plat::SelectObject(memory, previous);
    plat::DeleteDC(memory);
    return ok;
}

// ---------------------------------------------------------------------------------------------
// Plain shapes
// ---------------------------------------------------------------------------------------------
void OutputDevice::DrawPixel(const Point& point, const Color& color) {
    if (InitDevice()) {
        plat::SetPixel(dc, point.X(), point.Y(), static_cast<plat::COLORREF>(color));
    }
}

Color OutputDevice::GetPixel(const Point& point) {
    if (!InitDevice()) {
        return Color(255u << 8, 255u << 8, 255u << 8);
    }
    // For a point outside the clip region GDI answers 0xFFFFFFFF; the mask turns that into
    // 0xFFFFFF, which is white, as without a context.
    return Color(static_cast<unsigned long>(plat::GetPixel(dc, point.X(), point.Y()) & 0xFFFFFF));
}

void OutputDevice::DrawLine(const Point& from, const Point& to) {
    if (!InitDevice()) {
        return;
    }
    plat::MoveToEx(dc, from.X(), from.Y(), nullptr);
    plat::LineTo(dc, to.X(), to.Y());
    // LineTo leaves out its end point, so it is set here: a line from (0, 0) to (5, 0) gets
    // columns 0 to 4 from LineTo and column 5 from this call.
    plat::SetPixel(dc, to.X(), to.Y(), static_cast<plat::COLORREF>(GetPen().GetColor()));
}

void OutputDevice::DrawFrame(const CRectangle& rect) {
    const Point topLeft = rect.TopLeft();
    const Point topRight = rect.TopRight();
    const Point bottomLeft = rect.BottomLeft();
    const Point bottomRight = rect.BottomRight();
    DrawLine(topLeft, topRight);
    DrawLine(topLeft, bottomLeft);
    DrawLine(bottomLeft, bottomRight);
    DrawLine(topRight, bottomRight);
}

void OutputDevice::Draw3DFrame(const CRectangle& rect, int width, const Color& first,
                               const Color& second, bool swap) {
    const int left = rect.Left();
    const int top = rect.Top();
    // RECT_EMPTY marks a missing extent and is no coordinate, so the frame collapses onto its left
    // or top edge.
    const int right = rect.Right() == RECT_EMPTY ? left : rect.Right();
    const int bottom = rect.Bottom() == RECT_EMPTY ? top : rect.Bottom();
    ChangePen(Pen(swap ? second : first, 1, 0));
    // Each pass moves one pixel inwards: for edges 0 and 9 and width 2, the lines run from 0 to 9
    // and then from 1 to 8.
    for (int i = 0; i < width; ++i) {
        DrawLine(Point(left + i, top + i), Point(right - i, top + i));
        DrawLine(Point(left + i, top + i), Point(left + i, bottom - i));
    }
    // Drawn second, this colour takes the top right and bottom left corner pixels that both halves
    // share. Its pen stays selected after the call, so a caller with a pen of its own has to set
    // it again.
    ChangePen(Pen(swap ? first : second, 1, 0));
    for (int i = 0; i < width; ++i) {
        DrawLine(Point(left + i, bottom - i), Point(right - i, bottom - i));
        DrawLine(Point(right - i, top + i), Point(right - i, bottom - i));
    }
}

void OutputDevice::DrawGrayEdge(const CRectangle& rect, int edge, int flags) {
    if (!InitDevice()) {
        return;
    }
    // DrawEdge may shrink the rectangle it is given, depending on the flags; the local copy keeps
    // that from the caller.
    plat::RECT area{rect.Left(), rect.Top(), rect.Right(), rect.Bottom()};
    plat::DrawEdge(dc, &area, static_cast<plat::UINT>(edge), static_cast<plat::UINT>(flags));
}

// The platform's shapes take exclusive edges and fill one pixel less with the no-line pen.
void OutputDevice::ShapeEdges(const CRectangle& rect, int* right, int* bottom) {
    // For an inclusive right edge of 9 this gives 10, or 11 with the no-line pen. Only the stored
    // pen is looked at: before ChangePen or GetPen has stored one, 1 is added whatever the context
    // has selected.
    const int extra = (pen && pen->GetStyle() == plat::PS_NULL) ? 2 : 1;
    *right = rect.Right() + extra;
    *bottom = rect.Bottom() + extra;
}

int OutputDevice::DrawRect(const CRectangle& rect) {
    if (rect.IsEmpty() || !InitDevice()) {
        return 0;
    }
    int right = 0;
    int bottom = 0;
    ShapeEdges(rect, &right, &bottom);
    return plat::Rectangle(dc, rect.Left(), rect.Top(), right, bottom) ? 1 : 0;
}

void OutputDevice::DrawRect(const CRectangle& rect, const plat::CSize& corner) {
    if (rect.IsEmpty() || !InitDevice()) {
        return;
    }
    int right = 0;
    int bottom = 0;
    ShapeEdges(rect, &right, &bottom);
    plat::RoundRect(dc, rect.Left(), rect.Top(), right, bottom, corner.cx, corner.cy);
}

int OutputDevice::DrawEllipse(const CRectangle& rect) {
    if (!InitDevice()) {
        return 0;
    }
    int right = 0;
    int bottom = 0;
    ShapeEdges(rect, &right, &bottom);
    return plat::Ellipse(dc, rect.Left(), rect.Top(), right, bottom) ? 1 : 0;
}

void OutputDevice::DrawPie(const CRectangle& rect, const Point& from, const Point& to) {
    if (!InitDevice()) {
        return;
    }
    int right = 0;
    int bottom = 0;
    ShapeEdges(rect, &right, &bottom);
    plat::Pie(dc, rect.Left(), rect.Top(), right, bottom, from.X(), from.Y(), to.X(), to.Y());
}

void OutputDevice::DrawArc(const CRectangle& rect, const Point& from, const Point& to) {
    if (!InitDevice()) {
        return;
    }
    // An arc has no filled area that the no-line pen could shorten, so one pixel is added whatever
    // the pen and ShapeEdges is not needed.
    plat::Arc(dc, rect.Left(), rect.Top(), rect.Right() + 1, rect.Bottom() + 1, from.X(), from.Y(),
              to.X(), to.Y());
}

void OutputDevice::InvertRect(const CRectangle& rect) {
    if (!rect.IsEmpty() && InitDevice()) {
        plat::InvertRect(dc, plat::RECT{rect.Left(), rect.Top(), rect.Right(), rect.Bottom()});
    }
}

void OutputDevice::HighlightRect(const CRectangle& rect) {
    // Inverting is its own reverse: a second call with the same rectangle removes the highlight.
    InvertRect(rect);
}

// Without a fill brush the context's selected brush frames the region.
void OutputDevice::FrameRgn(plat::HRGN region) {
    // No context is acquired here; without a held one nothing is framed.
    if (dc == nullptr) {
        return;
    }
    plat::HBRUSH brush =
        fillInBrush ? fillInBrush->GetOrCreatePCBrush()
                    : static_cast<plat::HBRUSH>(plat::GetCurrentObject(dc, plat::OBJ_BRUSH));
    plat::FrameRgn(dc, region, brush, 1, 1);
}

void OutputDevice::ReplaceColor(const Color& newColor, const Color& oldColor) {
    const Size size = GetOutputSizePixel();
    // GetPixel answers only the lower 24 bits, so the colour searched for is cut to the same bits;
    // otherwise one with a set upper byte would never match.
    const Color wanted(static_cast<unsigned long>(static_cast<unsigned long>(oldColor) & 0xFFFFFF));
    // Every pixel costs a platform call of its own: an area of 320 by 200 takes 64000 reads, plus
    // a write for each match.
    for (int x = 0; x < size.Width(); ++x) {
        for (int y = 0; y < size.Height(); ++y) {
            if (GetPixel(Point(x, y)) == wanted) {
                DrawPixel(Point(x, y), newColor);
            }
        }
    }
}

void OutputDevice::BezierComputePoint(float t, FPoint* result, const std::vector<FPoint>& points) {
    // The four weights add up to 1, so the point is a weighted mean of the control points. At t =
    // 0.5 they are 0.125, 0.375, 0.375 and 0.125. The caller has to make sure that there are four
    // points, as the size is not checked here.
    const float u = 1.0f - t;
    const float w0 = u * u * u;
    const float w1 = 3 * t * u * u;
    const float w2 = 3 * t * t * u;
    const float w3 = t * t * t;
    result->x = double(w0) * points[0].x + double(w1) * points[1].x + double(w2) * points[2].x +
                double(w3) * points[3].x;
    result->y = double(w0) * points[0].y + double(w1) * points[1].y + double(w2) * points[2].y +
                double(w3) * points[3].y;
}

void OutputDevice::DrawSpline(const std::vector<FPoint>& points) {
    if (points.size() != 4 || !InitDevice()) {
        return;
    }
    plat::MoveToEx(dc, static_cast<int>(points[0].x), static_cast<int>(points[0].y), nullptr);
    // Step 0 yields the start point itself, so the first segment has no length; the others go to t
    // = 0.1 up to 0.9.
    for (int i = 0; i < 10; ++i) {
        FPoint on;
        BezierComputePoint(static_cast<float>(i) / 10.0f, &on, points);
        plat::LineTo(dc, static_cast<int>(on.x), static_cast<int>(on.y));
    }
    // The last point is taken directly from the control points, so the curve ends exactly there
    // without rounding from the weights.
    plat::LineTo(dc, static_cast<int>(points[3].x), static_cast<int>(points[3].y));
}

// ---------------------------------------------------------------------------------------------
// Clipping and queries
// ---------------------------------------------------------------------------------------------
void OutputDevice::ChangeClipRegion(const Region& region) {
    if (!InitDevice()) {
        return;
    }
    plat::HRGN handle = region.CreateHRGN();
    plat::SelectClipRgn(dc, handle);
    // SelectClipRgn works with a copy of the region, so the handle is still owned here and has to
    // be deleted.
    plat::DeleteObject(handle);
}

void OutputDevice::ChangeClipRegion() {
    if (InitDevice()) {
        plat::SelectClipRgn(dc, nullptr);
    }
}

Region OutputDevice::GetClipRegion() const {
    if (dc == nullptr) {
        return Region();
    }
    plat::RECT box;
    // The box encloses the whole clip region, so a region of several parts comes back as one
    // rectangle that also covers the gaps.
    plat::GetClipBox(dc, &box);
    return Region(CRectangle(box.left, box.top, box.right, box.bottom));
}

// Depths of 32 bits and more would overflow: they answer the largest count.
unsigned long OutputDevice::GetColorCount() const {
    if (dc == nullptr) {
        return 0;
    }
    // Depth is bits per pixel times colour planes: 24 bits in one plane give 16777216 colours, 1
    // bit in each of 4 planes gives 16.
    const int bits =
        plat::GetDeviceCaps(dc, plat::BITSPIXEL) * plat::GetDeviceCaps(dc, plat::PLANES);
    if (bits >= 32) {
        return 0xFFFFFFFFul;
    }
    return 1ul << bits;
}

plat::CRect OutputDevice::GetRectDesktop() {
    // Equal left and right edges mean that the desktop has not been read yet. Once filled, the
    // stored rectangle is returned even if the desktop's size has changed since.
    if (desktopRect.right == desktopRect.left) {
        const plat::RECT rect = plat::GetDesktopRect();
        desktopRect = plat::CRect(rect.left, rect.top, rect.right, rect.bottom);
    }
    return desktopRect;
}
