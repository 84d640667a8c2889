#pragma once
// OutputDeviceDX: a second, plainer output device over a context handed in from outside. It
// shares OutputDevice's state handling and most operations; its own operations return
// nothing, draw bitmaps through their platform handle only (a PNG image draws nothing), leave
// gradients out of erasing and draw high-quality text anti-aliased.
#include "framework/draw/outputdevice.h"

class OutputDeviceDX : public LinkHdl {
public:
    // Wraps a foreign context.
    explicit OutputDeviceDX(plat::HDC foreignDC);
    // Puts the saved tools back into a foreign context and frees the drawing tools.
    virtual ~OutputDeviceDX();
    OutputDeviceDX(const OutputDeviceDX&) = delete;
    OutputDeviceDX& operator=(const OutputDeviceDX&) = delete;

    // The drawing area; (0, 0) for a plain device.
    virtual Size GetOutputSizePixel() const { return device->GetOutputSizePixel(); }
    // Sets the background from a texture.
    virtual void ChangeBackgroundTexture(const Texture& texture) {
        device->ChangeBackgroundTexture(texture);
    }
    // Stores a copy of the font.
    virtual void ChangeFont(const Font& font) { device->ChangeFont(font); }
    // Widths, heights, sizes and points in the device's unit to pixels (the identity here).
    virtual int GetWidthPixel(int width) { return device->GetWidthPixel(width); }
    virtual int GetHeightPixel(int height) { return device->GetHeightPixel(height); }
    virtual Size GetSizePixel(Size size) { return device->GetSizePixel(size); }
    virtual Point GetPointPixel(Point point) { return device->GetPointPixel(point); }

    // The context after making sure of one.
    plat::HDC GethDC() { return device->GethDC(); }
    // Makes sure a context exists.
    bool InitDevice() { return device->InitDevice(); }
    // Gives the device a context from outside.
    void SetHDCFromExtern(plat::HDC dc) { device->SetHDCFromExtern(dc); }
    // Gives back an own context and deletes the tools.
    void ReleaseDevice() { device->ReleaseDevice(); }
    // Deletes the drawing tools.
    void DeleteDrawingTools() { device->DeleteDrawingTools(); }
    // Tools, as OutputDevice.
    void ChangePen(const Pen& pen) { device->ChangePen(pen); }
    Pen GetPen() { return device->GetPen(); }
    void ChangeFillInBrush(const Brush& brush) { device->ChangeFillInBrush(brush); }
    Brush GetFillInBrush() { return device->GetFillInBrush(); }
    void ChangeBackgroundBrush(const Brush& brush) { device->ChangeBackgroundBrush(brush); }
    void ChangeBackgroundBitmap(const Bitmap& bitmap) { device->ChangeBackgroundBitmap(bitmap); }
    void ChangeBackgroundGradient(const RectGradient& gradient) {
        device->ChangeBackgroundGradient(gradient);
    }
    Brush GetBackgroundBrush() { return device->GetBackgroundBrush(); }
    Texture GetBackgroundTexture() { return device->GetBackgroundTexture(); }
    void ChangeRasterOp(unsigned long rop) { device->ChangeRasterOp(rop); }
    unsigned long GetRasterOp() const { return device->GetRasterOp(); }
    void ChangeClipRegion(const Region& region) { device->ChangeClipRegion(region); }
    void ChangeClipRegion() { device->ChangeClipRegion(); }
    Region GetClipRegion() const { return device->GetClipRegion(); }
    unsigned long GetColorCount() const { return device->GetColorCount(); }
    void SetBackgroundAndFontCol(Color& color) { device->SetBackgroundAndFontCol(color); }
    // Plain shapes and queries, as OutputDevice.
    Color GetPixel(const Point& point) { return device->GetPixel(point); }
    void DrawPixel(const Point& point, const Color& color) { device->DrawPixel(point, color); }
    void DrawLine(const Point& from, const Point& to) { device->DrawLine(from, to); }
    void DrawFrame(const CRectangle& rect) { device->DrawFrame(rect); }
    void Draw3DFrame(const CRectangle& rect, int width, const Color& a, const Color& b, bool swap) {
        device->Draw3DFrame(rect, width, a, b, swap);
    }
    void DrawGrayEdge(const CRectangle& rect, int edge, int flags) {
        device->DrawGrayEdge(rect, edge, flags);
    }
    void DrawRect(const CRectangle& rect) { device->DrawRect(rect); }
    void DrawRect(const CRectangle& rect, const plat::CSize& corner) {
        device->DrawRect(rect, corner);
    }
    void DrawEllipse(const CRectangle& rect) { device->DrawEllipse(rect); }
    void DrawEllipse(const CRectangle& rect, const CenterPointGradient& g) {
        device->DrawEllipse(rect, g);
    }
    void DrawPie(const CRectangle& rect, const Point& a, const Point& b) {
        device->DrawPie(rect, a, b);
    }
    void DrawPie(const CRectangle& rect, double start, double sweep, const RectGradient& g) {
        device->DrawPie(rect, start, sweep, g);
    }
    void DrawArc(const CRectangle& rect, const Point& a, const Point& b) {
        device->DrawArc(rect, a, b);
    }
    void DrawPolygon(const CPolygon& polygon, const CenterPointGradient& g) {
        device->DrawPolygon(polygon, g);
    }
    void FrameRgn(plat::HRGN region) { device->FrameRgn(region); }
    void InvertRect(const CRectangle& rect) { device->InvertRect(rect); }
    void HighlightRect(const CRectangle& rect) { device->HighlightRect(rect); }
    void ReplaceColor(const Color& newColor, const Color& oldColor) {
        device->ReplaceColor(newColor, oldColor);
    }
    void DrawBitmap(const Point& point, plat::HBITMAP bitmap) { device->DrawBitmap(point, bitmap); }
    Bitmap GetBitmap(const Point& point, const Size& size) const {
        return device->GetBitmap(point, size);
    }
    void DrawOutDev(const Point& dp, const Size& ds, const Point& sp, const Size& ss,
                    const OutputDevice& source, int opacity) {
        device->DrawOutDev(dp, ds, sp, ss, source, opacity);
    }
    GlyphMetric GetGlyphMetric(char c) { return device->GetGlyphMetric(c); }
    unsigned GetDevFontCount() { return device->GetDevFontCount(); }
    Font GetDevFont(unsigned index) { return device->GetDevFont(index); }
    unsigned GetDevFontSizeCount(const Font& font) { return device->GetDevFontSizeCount(font); }
    Size GetDevFontSize(const Font& font, unsigned short index) {
        return device->GetDevFontSize(font, index);
    }
    void Erase() { device->Erase(); }
    void Erase(const CRectangle& rect) { device->Erase(rect); }

    // ---- Operations of its own ----
    // The bitmap's platform handle at its own size: copied from 255 up (unsigned), else blended.
    void DrawBitmap(const Point& point, const Bitmap& bitmap, int opacity);
    // The bitmap's platform handle stretched to the size.
    void DrawBitmap(const Point& point, const Size& size, const Bitmap& bitmap);
    // The bitmap with the colour left out, by the mask method.
    void DrawBitmapTransparent(const Point& point, const Bitmap& bitmap, const Color& key);
    // The bitmap stretched with the colour left out.
    void DrawBitmapTransparent(const Point& point, const Size& size, const Bitmap& bitmap,
                               const Color& key);
    // Does nothing.
    void DrawBitmapTransparent(const Point&, const Bitmap&, const Texture&, const Color&, int,
                               int) {}
    // Fills the rectangle with the colour.
    void Erase(const Color& color, const CRectangle& rect) { device->Erase(color, rect); }
    // Tiles the bitmap over the rectangle with the offsets.
    void Erase(const Bitmap& bitmap, const CRectangle& rect, int dx, int dy) {
        device->TiledErase(bitmap, rect, dx, dy);
    }
    // Erases the whole device with a bitmap or colour texture; a gradient draws nothing.
    void Erase(const Texture& texture, int dx, int dy);
    // The same within the rectangle.
    void Erase(const Texture& texture, const CRectangle& rect, int dx, int dy);
    // Does nothing.
    void Erase(const RectGradient&, const CRectangle&) {}
    // Does nothing.
    void Erase(const RectGradient&, const CRectangle&, int, int) {}
    // The font; without one, the context's selected font is taken and kept.
    Font GetFont();
    // The platform polygon with the pen and fill brush.
    void DrawPolygon(const CPolygon& polygon);
    // Draws the piece of text at the point.
    void DrawTextA(const Point& point, const SString& text, unsigned start, unsigned count) {
        device->DrawTextA(point, text, start, count);
    }
    // Draws the piece spread over the width.
    void DrawStretchText(const Point& point, unsigned short width, const SString& text,
                         unsigned start, unsigned count) {
        device->DrawStretchText(point, static_cast<short>(width), text, start, count);
    }
    // The size of the piece.
    Size GetTextSize(const SString& text, unsigned start, unsigned count) {
        return device->GetTextSize(text, start, count);
    }
    // The metrics of the font.
    FontMetric GetFontMetric() { return device->GetFontMetric(); }
    // Draws the piece anti-aliased (regular style at the font's height), plain text on failure.
    void DrawTextHighQuality(const Point& point, const SString& text, unsigned start,
                             unsigned count);
    // Fills the polygon with the fill brush's colour (white without one) at the opacity.
    void FillTransparentPolygon(const CPolygon& polygon, int opacity);
    // A line with a filled arrow head at its end.
    void DrawArrow(const Point& from, const Point& to, const Color& color, int capHeight,
                   int capWidth, int lineWidth, int opacity);

protected:
    // A device without context.
    OutputDeviceDX();

private:
    // The device whose state and operations this one shares.
    std::unique_ptr<OutputDevice> device;
};
