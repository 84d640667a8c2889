#pragma once
// VirtualDevice: an output device that draws into an off-screen bitmap, for double buffering,
// building images and laying out pages as if for a printer.
#include "framework/draw/outputdevice.h"

class OutputDeviceDX;

class VirtualDevice : public OutputDevice {
public:
    // A screen-compatible memory context with a monochrome 8 x 8 surface.
    VirtualDevice();
    // A memory context compatible with the given context; no surface until SetOutputSize.
    explicit VirtualDevice(plat::HDC reference);
    // A memory context compatible with the device's context; no surface until SetOutputSize.
    explicit VirtualDevice(OutputDevice& reference);
    // As above for a memory device as reference (its contents are not copied).
    explicit VirtualDevice(VirtualDevice& reference);
    // As above for a second output device.
    explicit VirtualDevice(OutputDeviceDX& reference);
    // Compatible with the device, sized to the bitmap, erased and holding the bitmap.
    VirtualDevice(OutputDevice& reference, const Bitmap& bitmap);
    // Frees the surface, the placeholder and the context.
    ~VirtualDevice() override;

    // (width, height).
    Size GetOutputSizePixel() const override;
    // Whether the device emulates a printer.
    bool IsPrinter() const override;

    // Gives the device a new size (smaller ones when memory runs short) and erases it with its
    // background colour when `erase` is set; false when no surface could be made.
    bool SetOutputSize(const Size& size, bool erase);
    // From now on the device answers IsPrinter with true.
    void EmulatePrinter() { emulatePrinter = true; }

    // The number of memory devices that exist.
    static std::int32_t s_nCnt;

private:
    void Init(plat::HDC reference);
    bool MakeSurface(int newWidth, int newHeight);

    plat::HBITMAP placeholderBitmap = nullptr; // stands in the context while the surface is out
    plat::HBITMAP ownBitmap = nullptr;         // the drawing surface
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool emulatePrinter = false;
};
