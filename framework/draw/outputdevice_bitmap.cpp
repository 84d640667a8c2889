// Bitmap operations of OutputDevice: bitmaps drawn plain, stretched, scaled, blended and with a
// transparent key colour; device-to-device copies and reading pixels back into a bitmap.
#include "framework/draw/outputdevice.h"

#include "framework/draw/dcmanager.h"
#include "framework/draw/virtualdevice.h"

namespace {

// A temporary memory context with a bitmap selected; both given back on every path.
class SelectedBitmap {
public:
    SelectedBitmap(plat::HDC reference, plat::HBITMAP bitmap)
        : memory(plat::CreateCompatibleDC(reference)),
          previous(plat::SelectObject(memory, bitmap)) {}
    // The old object is selected back first, so the bitmap is free of this context when the
    // context is deleted. Its owner can then delete it or select it elsewhere; GDI allows a bitmap
    // in one context at a time.
    ~SelectedBitmap() {
        plat::SelectObject(memory, previous);
        plat::DeleteDC(memory);
    }
    // A copy would restore and delete the same context a second time, so copying is ruled out.
    SelectedBitmap(const SelectedBitmap&) = delete;
    SelectedBitmap& operator=(const SelectedBitmap&) = delete;
    plat::HDC Get() const { return memory; }

private:
    // Must stay declared before previous: members are initialised in declaration order, and the
    // SelectObject call that fills previous needs this context to exist.
    plat::HDC memory;
    plat::HGDIOBJ previous;
};

Size BitmapSize(plat::HBITMAP bitmap) {
    plat::BITMAP description;
    if (!plat::GetObject(bitmap, &description)) {
        // A null or invalid handle ends up as an empty size, which MSJDrawTransparentBitmap uses
        // as its signal to draw nothing.
        return Size(0, 0);
    }
    return Size(description.bmWidth, description.bmHeight);
}

// Opacities above 254, and negative ones, copy (an unsigned comparison).
bool IsOpaque(int opacity) {
    // The cast turns -1 into 4294967295, so one comparison covers both ends: -1 and 255 copy,
    // while 0 to 254 blend.
    return static_cast<unsigned>(opacity) > 254u;
}

int Round(double value) {
    // Adds one half and truncates: 2.4 becomes 2.9 and gives 2, 2.5 becomes 3.0 and gives 3.
    return static_cast<int>(value + 0.5);
}

// Both callers have sent the values IsOpaque accepts down another path, so opacity is 0 to 254
// here and the cast to a byte loses nothing.
plat::BLENDFUNCTION ConstantAlpha(int opacity) {
    plat::BLENDFUNCTION blend;
    blend.SourceConstantAlpha = static_cast<plat::BYTE>(opacity);
    return blend;
}

} // namespace

void OutputDevice::DrawBitmap(const Point& point, plat::HBITMAP bitmap) {
    if (!InitDevice() || bitmap == nullptr) {
        return;
    }
    const Size size = BitmapSize(bitmap);
    // BitBlt reads from a device context, not from a bitmap handle, so the bitmap has to be
    // selected into a temporary one first.
    SelectedBitmap memory(dc, bitmap);
    plat::BitBlt(dc, point.X(), point.Y(), size.Width(), size.Height(), memory.Get(), 0, 0,
                 rasterOp);
}

bool OutputDevice::DrawBitmap(const Point& point, const Bitmap& bitmap, int opacity) {
    if (!InitDevice()) {
        return false;
    }
    // A GDI+ image takes precedence and ends the call here, so opacity and the raster operation
    // affect plain GDI bitmaps only.
    if (plat::HBITMAP image = bitmap.GetPGdiplusBitmap()) {
        return plat::DrawImage(dc, image, point.X(), point.Y(), 0, 0, false);
    }
    plat::HBITMAP handle = bitmap.GetHBitmap();
    if (handle == nullptr) {
        return false;
    }
    const Size size = BitmapSize(handle);
    SelectedBitmap memory(dc, handle);
    if (IsOpaque(opacity)) {
        return plat::BitBlt(dc, point.X(), point.Y(), size.Width(), size.Height(), memory.Get(), 0,
                            0, rasterOp);
    }
    // Source and destination sizes are equal, so this blends without scaling. AlphaBlend takes a
    // blend function in place of a raster operation, so rasterOp plays no part.
    return plat::AlphaBlend(dc, point.X(), point.Y(), size.Width(), size.Height(), memory.Get(), 0,
                            0, size.Width(), size.Height(), ConstantAlpha(opacity));
}

void OutputDevice::DrawBitmap(const Point& point, const Size& size, const Bitmap& bitmap) {
    if (!InitDevice()) {
        return;
    }
    if (plat::HBITMAP image = bitmap.GetPGdiplusBitmap()) {
        plat::DrawImage(dc, image, point.X(), point.Y(), size.Width(), size.Height(), true);
        return;
    }
    plat::HBITMAP handle = bitmap.GetHBitmap();
    if (handle == nullptr) {
        return;
    }
    // The bitmap's own size is the source extent and the requested size the destination extent;
    // StretchBlt derives the scale from the two.
    const Size own = BitmapSize(handle);
    // COLORONCOLOR drops surplus rows and columns when shrinking instead of combining them. The
    // mode stays set on dc after the call.
    plat::SetStretchBltMode(dc, plat::COLORONCOLOR);
    SelectedBitmap memory(dc, handle);
    plat::StretchBlt(dc, point.X(), point.Y(), size.Width(), size.Height(), memory.Get(), 0, 0,
                     own.Width(), own.Height(), rasterOp);
}

void OutputDevice::DrawBitmapScaled(const Point& point, const Bitmap& bitmap, int divisor,
                                    int opacity) {
    // Zero is refused because the integer divisions below would be undefined for it.
    if (!InitDevice() || divisor == 0) {
        return;
    }
    const Size size = bitmap.GetSize();
    // Integer division truncates: a width of 33 with divisor 2 gives 16, and a side shorter than
    // the divisor gives 0.
    const Size scaled(size.Width() / divisor, size.Height() / divisor);
    // GDI+ image drawing takes no raster operation, so anything but a plain copy goes through the
    // stretching overload, as does a printer. That overload has no opacity parameter, so the value
    // is dropped on this route.
    if (rasterOp != plat::SRCCOPY || IsPrinter()) {
        DrawBitmap(point, scaled, bitmap);
        return;
    }
    plat::HBITMAP handle = bitmap.GetHBitmap();
    if (handle == nullptr) {
        return;
    }
    plat::GpGraphics* graphics = plat::GdipCreateFromHDC(dc);
    if (graphics == nullptr) {
        return;
    }
    // The outermost rows and columns stay out, so the filter pulls in nothing from outside.
    const plat::GpRectF dest{float(point.X()), float(point.Y()), float(scaled.Width()),
                             float(scaled.Height())};
    // Moving the origin in by 1 and cutting the size by 2 trims one pixel on each side: a 32 by 32
    // bitmap is read as the 30 by 30 area starting at (1, 1).
    const plat::GpRectF source{1, 1, float(size.Width() - 2), float(size.Height() - 2)};
    // GDI+ scales alpha as a fraction: an opacity of 51 becomes 0.2, and the values IsOpaque
    // accepts become 1.
    const float alpha = IsOpaque(opacity) ? 1.0f : float(opacity) / 255.0f;
    plat::GdipDrawImage(graphics, handle, dest, source, alpha,
                        static_cast<plat::COLORREF>(Color(ColorMagenta)));
    // Released by hand, so a return added between the creation and this line would have to release
    // it too.
    plat::GdipDeleteGraphics(graphics);
}

void OutputDevice::DrawBitmapTransparent(const Point& point, const Bitmap& bitmap,
                                         const Color& key) {
    if (!InitDevice()) {
        return;
    }
    if (plat::HBITMAP image = bitmap.GetPGdiplusBitmap()) {
        plat::DrawImage(dc, image, point.X(), point.Y(), 0, 0, false);
        return;
    }
    // The key colour matters only on this path; a bitmap with a GDI+ image has already been drawn
    // without it.
    if (plat::HBITMAP handle = bitmap.GetHBitmap()) {
        MSJDrawTransparentBitmap(dc, handle, point.X(), point.Y(), static_cast<unsigned long>(key));
    }
}

void OutputDevice::DrawBitmapTransparent(const Point& point, const Size& size, const Bitmap& bitmap,
                                         const Color& key) {
    if (!InitDevice()) {
        return;
    }
    if (plat::HBITMAP image = bitmap.GetPGdiplusBitmap()) {
        plat::DrawImage(dc, image, point.X(), point.Y(), size.Width(), size.Height(), true);
        return;
    }
    plat::HBITMAP handle = bitmap.GetHBitmap();
    if (handle == nullptr) {
        return;
    }
    const Size own = BitmapSize(handle);
    // With this mode stretching picks existing pixels rather than mixing neighbours, so no blends
    // of the key colour with the picture arise.
    plat::SetStretchBltMode(dc, plat::COLORONCOLOR);
    SelectedBitmap memory(dc, handle);
    // TransparentBlt skips the key pixels and scales in one step, so the mask method of the
    // unscaled overload isn't needed here.
    plat::TransparentBlt(dc, point.X(), point.Y(), size.Width(), size.Height(), memory.Get(), 0, 0,
                         own.Width(), own.Height(),
                         static_cast<plat::UINT>(static_cast<unsigned long>(key)));
}

void OutputDevice::DrawBitmapTransparent(const Point& point, const Bitmap& bitmap,
                                         const Texture& texture, const Color& key, int x, int y) {
    if (!InitDevice()) {
        return;
    }
    const Size size = bitmap.GetSize();
    // The texture is prepared off screen at the bitmap's size and copied to the target before the
    // bitmap goes on top, so the key pixels show texture instead of what the target held before.
    VirtualDevice background(*this);
    background.SetOutputSize(size, false);
    background.Erase(texture, x + point.X(), y + point.Y());
    // Opacity 255 selects the copying branch of DrawOutDev, and the equal sizes mean nothing is
    // scaled.
    DrawOutDev(point, size, Point(0, 0), size, background, 255);
    if (plat::HBITMAP handle = bitmap.GetHBitmap()) {
        MSJDrawTransparentBitmap(dc, handle, point.X(), point.Y(), static_cast<unsigned long>(key));
    }
}

void OutputDevice::DrawBitmapHQ(const FPoint& point, const Bitmap& bitmap) {
    if (!InitDevice()) {
        return;
    }
    if (plat::HBITMAP image = bitmap.GetPGdiplusBitmap()) {
        plat::DrawImage(dc, image, point.x, point.y, 0, 0, true);
        return;
    }
    // GDI works in whole pixels, so the fraction survives only on the GDI+ path above: (10.6, 3.2)
    // is drawn at (11, 3). Opacity 255 requests a plain copy.
    DrawBitmap(Point(Round(point.x), Round(point.y)), bitmap, 255);
}

void OutputDevice::DrawBitmapHQ(const FPoint& point, const FSize& size, const Bitmap& bitmap) {
    if (!InitDevice()) {
        return;
    }
    if (plat::HBITMAP image = bitmap.GetPGdiplusBitmap()) {
        plat::DrawImage(dc, image, point.x, point.y, size.width, size.height, true);
        return;
    }
    // Position and size are rounded separately: left 10.4 with width 20.4 becomes 10 and 20.
    DrawBitmap(Point(Round(point.x), Round(point.y)), Size(Round(size.width), Round(size.height)),
               bitmap);
}

void OutputDevice::DrawBitmapHQ(const FRectangle& rect, const Bitmap& bitmap) {
    if (!InitDevice()) {
        return;
    }
    if (plat::HBITMAP image = bitmap.GetPGdiplusBitmap()) {
        const plat::GpRectF area = rect.GetRectF();
        plat::DrawImage(dc, image, area.X, area.Y, area.Width, area.Height, true);
        return;
    }
    DrawBitmap(Point(Round(rect.Left()), Round(rect.Top())),
               Size(Round(rect.GetWidth()), Round(rect.GetHeight())), bitmap);
}

// Works on the context as it stands and does not call InitDevice, unlike the drawing methods;
// without a context the result is an empty Bitmap.
Bitmap OutputDevice::GetBitmap(const Point& point, const Size& size) const {
    if (dc == nullptr) {
        return Bitmap();
    }
    // Made compatible with dc and not with the temporary context, because a new memory context
    // holds a monochrome bitmap and would yield a monochrome copy.
    plat::HBITMAP copy = plat::CreateCompatibleBitmap(dc, size.Width(), size.Height());
    if (copy == nullptr) {
        return Bitmap();
    }
    {
        // The inner block ends the selection before the handle is passed to the result. SRCCOPY is
        // fixed here so that the current raster operation can't alter the pixels read.
        SelectedBitmap memory(dc, copy);
        plat::BitBlt(memory.Get(), 0, 0, size.Width(), size.Height(), dc, point.X(), point.Y(),
                     plat::SRCCOPY);
    }
    Bitmap result;
    result.SetHBitmap(copy);
    return result;
}

void OutputDevice::DrawOutDev(const Point& destPoint, const Size& destSize,
                              const Point& sourcePoint, const Size& sourceSize,
                              const OutputDevice& source, int opacity) {
    if (!InitDevice()) {
        return;
    }
    DCManager* manager = GetPDCManager();
    // Kept in a local so that locking and unlocking name the same handle, whatever happens to the
    // member in between.
    const plat::HDC locked = dc;
    if (manager != nullptr) {
        manager->LockDC(locked);
    }
    auto& from = const_cast<OutputDevice&>(source);
    // Preparing the source can change it, hence the cast. If it fails, the copy is skipped but
    // control still reaches the unlock, so no early return belongs in this part.
    if (from.InitDevice()) {
        if (IsOpaque(opacity)) {
            plat::StretchBlt(dc, destPoint.X(), destPoint.Y(), destSize.Width(), destSize.Height(),
                             from.dc, sourcePoint.X(), sourcePoint.Y(), sourceSize.Width(),
                             sourceSize.Height(), rasterOp);
        } else {
            plat::AlphaBlend(dc, destPoint.X(), destPoint.Y(), destSize.Width(), destSize.Height(),
                             from.dc, sourcePoint.X(), sourcePoint.Y(), sourceSize.Width(),
                             sourceSize.Height(), ConstantAlpha(opacity));
        }
    }
    if (manager != nullptr) {
        manager->UnlockDC(locked);
    }
}

void OutputDevice::DrawOutDev(const OutputDevice& source, int opacity) {
    // Stretches the whole source over this whole device: a 200 by 100 source on a 400 by 300
    // device is doubled in width and tripled in height.
    DrawOutDev(Point(0, 0), GetOutputSizePixel(), Point(0, 0), source.GetOutputSizePixel(), source,
               opacity);
}

// The mask method: a monochrome mask of the key colour clears the destination under the
// bitmap's other pixels and the bitmap's key pixels, and the two are then combined.
void OutputDevice::MSJDrawTransparentBitmap(plat::HDC target, plat::HBITMAP bitmap, int x, int y,
                                            unsigned long key) {
    const Size size = BitmapSize(bitmap);
    const int w = size.Width();
    const int h = size.Height();
    if (target == nullptr || w <= 0 || h <= 0) {
        return;
    }
    SelectedBitmap image(target, bitmap);
    // One plane with one bit per pixel: the masks rely on the conversion GDI performs between
    // colour and monochrome bitmaps.
    plat::HBITMAP backBitmap = plat::CreateBitmap(w, h, 1, 1, nullptr);
    plat::HBITMAP objectBitmap = plat::CreateBitmap(w, h, 1, 1, nullptr);
    plat::HBITMAP memoryBitmap = plat::CreateCompatibleBitmap(target, w, h);
    plat::HBITMAP saveBitmap = plat::CreateCompatibleBitmap(target, w, h);
    {
        // This block ends before the DeleteObject calls, since a bitmap can't be deleted while it
        // is selected into a context.
        SelectedBitmap back(target, backBitmap);
        SelectedBitmap object(target, objectBitmap);
        SelectedBitmap memory(target, memoryBitmap);
        SelectedBitmap save(target, saveBitmap);
        // The caller's own bitmap is modified below, so its pixels are saved first and copied back
        // at the end.
        plat::BitBlt(save.Get(), 0, 0, w, h, image.Get(), 0, 0, plat::SRCCOPY);
        const plat::COLORREF oldBackground =
            plat::SetBkColor(image.Get(), static_cast<plat::COLORREF>(key));
        // When copying colour to monochrome, GDI turns pixels equal to the source's background
        // colour white and the rest black. The object mask is therefore white exactly at the key
        // pixels.
        plat::BitBlt(object.Get(), 0, 0, w, h, image.Get(), 0, 0, plat::SRCCOPY);
        // Has to happen before the mask is applied to the image: going from monochrome to colour,
        // white bits take the destination's background colour, and the key colour there would tint
        // the picture.
        plat::SetBkColor(image.Get(), oldBackground);
        plat::BitBlt(back.Get(), 0, 0, w, h, object.Get(), 0, 0, plat::NOTSRCCOPY);
        plat::BitBlt(memory.Get(), 0, 0, w, h, target, x, y, plat::SRCCOPY);
        // Leaves the target's pixels where the mask is white, under the key colour, and blackens
        // the rest.
        plat::BitBlt(memory.Get(), 0, 0, w, h, object.Get(), 0, 0, plat::SRCAND);
        plat::BitBlt(image.Get(), 0, 0, w, h, back.Get(), 0, 0, plat::SRCAND);
        // At each pixel one side is now black, so OR yields the other: at a key pixel the target's
        // colour | 0, elsewhere 0 | the bitmap's colour.
        plat::BitBlt(memory.Get(), 0, 0, w, h, image.Get(), 0, 0, plat::SRCPAINT);
        // The target is written once, with the finished picture, so no intermediate step shows on
        // it.
        plat::BitBlt(target, x, y, w, h, memory.Get(), 0, 0, plat::SRCCOPY);
        plat::BitBlt(image.Get(), 0, 0, w, h, save.Get(), 0, 0, plat::SRCCOPY);
    }
    plat::DeleteObject(backBitmap);
    plat::DeleteObject(objectBitmap);
    plat::DeleteObject(memoryBitmap);
    plat::DeleteObject(saveBitmap);
}
