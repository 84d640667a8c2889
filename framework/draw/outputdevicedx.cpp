#include "framework/draw/outputdevicedx.h"

#include "framework/base/sstring.h"

OutputDeviceDX::OutputDeviceDX(plat::HDC foreignDC) : device(new OutputDevice(foreignDC)) {}

OutputDeviceDX::OutputDeviceDX() : device(new OutputDevice()) {}

OutputDeviceDX::~OutputDeviceDX() = default;

void OutputDeviceDX::DrawBitmap(const Point& point, const Bitmap& bitmap, int opacity) {
    plat::HBITMAP handle = bitmap.GetHBitmap();
    if (handle == nullptr) {
        return; // a PNG image has no platform handle
    }
    if (static_cast<unsigned>(opacity) >= 255u) {
        device->DrawBitmap(point, handle);
    } else {
        device->DrawBitmap(point, bitmap, opacity);
    }
}

void OutputDeviceDX::DrawBitmap(const Point& point, const Size& size, const Bitmap& bitmap) {
    if (bitmap.GetHBitmap() != nullptr) {
        device->DrawBitmap(point, size, bitmap);
    }
}

void OutputDeviceDX::DrawBitmapTransparent(const Point& point, const Bitmap& bitmap,
                                           const Color& key) {
    plat::HBITMAP handle = bitmap.GetHBitmap();
    if (handle != nullptr && device->InitDevice()) {
        OutputDevice::MSJDrawTransparentBitmap(device->dc, handle, point.X(), point.Y(),
                                               static_cast<unsigned long>(key));
    }
}

void OutputDeviceDX::DrawBitmapTransparent(const Point& point, const Size& size,
                                           const Bitmap& bitmap, const Color& key) {
    if (bitmap.GetHBitmap() != nullptr) {
        device->DrawBitmapTransparent(point, size, bitmap, key);
    }
}

void OutputDeviceDX::Erase(const Texture& texture, int dx, int dy) {
    const Size size = GetOutputSizePixel();
    Erase(texture, CRectangle(0, 0, size.Width(), size.Height()), dx, dy);
}

void OutputDeviceDX::Erase(const Texture& texture, const CRectangle& rect, int dx, int dy) {
    if (texture.IsGradient()) {
        return;
    }
    if (texture.IsBMP()) {
        device->TiledErase(texture.GetBitmap(), rect, dx, dy);
        return;
    }
    device->Erase(texture.GetColor(), rect);
}

Font OutputDeviceDX::GetFont() {
    if (!device->font && device->InitDevice()) {
        auto* selected =
            static_cast<plat::HFONT>(plat::GetCurrentObject(device->dc, plat::OBJ_FONT));
        if (selected != nullptr) {
            device->font = std::make_unique<Font>(selected);
        }
    }
    return device->GetFont();
}

void OutputDeviceDX::DrawPolygon(const CPolygon& polygon) {
    if (!device->InitDevice() || polygon.Count() == 0) {
        return;
    }
    std::vector<plat::POINT> points(polygon.GetSize());
    for (unsigned i = 0; i < polygon.GetSize(); ++i) {
        points[i] = polygon.GetPoint(i);
    }
    plat::Polygon(device->dc, points.data(), polygon.Count());
}

void OutputDeviceDX::DrawTextHighQuality(const Point& point, const SString& text, unsigned start,
                                         unsigned count) {
    Font font = device->GetFont();
    font.ChangeWeight(400);
    font.ChangeItalic(false);
    font.ChangeUnderline(false);
    font.ChangeStrikeout(false);
    const Font kept = device->GetFont();
    const bool had = device->HasFont();
    device->ChangeFont(font);
    device->DrawTextHQ(FPoint{double(point.X()), double(point.Y())}, text, start, count, 100);
    if (had) {
        device->ChangeFont(kept);
    } else {
        device->font.reset();
    }
}

void OutputDeviceDX::FillTransparentPolygon(const CPolygon& polygon, int opacity) {
    const Color color = device->fillInBrush ? device->fillInBrush->GetColor() : Color(ColorWhite);
    device->FillTransparentPolygon(polygon, color, opacity);
}

void OutputDeviceDX::DrawArrow(const Point& from, const Point& to, const Color& color,
                               int capHeight, int capWidth, int lineWidth, int opacity) {
    device->DrawArrow(from, to, color, capHeight, capWidth, lineWidth, opacity, 0);
}
