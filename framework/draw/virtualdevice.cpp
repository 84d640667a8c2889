/*
 * Keeps a memory context and swaps two bitmaps through it: the drawing surface and a placeholder
 * that takes its place while the surface is replaced or freed. Constructors with a reference go
 * through Init and start with the placeholder alone; SetOutputSize then has MakeSurface create the
 * surface and selects it. Width and height follow the size last tried, which can be smaller than
 * the one asked for. Constructors and the destructor keep the shared count s_nCnt.
 */
#include "framework/draw/virtualdevice.h"

#include "framework/draw/outputdevicedx.h"

#include <cerrno>

std::int32_t VirtualDevice::s_nCnt = 0;

VirtualDevice::VirtualDevice() {
    deviceKind = DeviceKindMemory;
    dc = plat::CreateCompatibleDC(nullptr);
    ownBitmap = plat::CreateBitmap(8, 8, 1, 1, nullptr);
    // SelectObject returns the bitmap the new context came with, and that one serves as
    // placeholder.
    placeholderBitmap = static_cast<plat::HBITMAP>(plat::SelectObject(dc, ownBitmap));
    width = 8;
    height = 8;
    ++s_nCnt;
}

VirtualDevice::VirtualDevice(plat::HDC reference) {
    Init(reference);
}

VirtualDevice::VirtualDevice(OutputDevice& reference) {
    Init(reference.GethDC());
}

// The cast picks the OutputDevice constructor; without it this one would delegate to itself.
VirtualDevice::VirtualDevice(VirtualDevice& reference)
    : VirtualDevice(static_cast<OutputDevice&>(reference)) {}

VirtualDevice::VirtualDevice(OutputDeviceDX& reference) {
    Init(reference.GethDC());
}

VirtualDevice::VirtualDevice(OutputDevice& reference, const Bitmap& bitmap)
    : VirtualDevice(reference) {
    SetOutputSize(bitmap.GetSize(), true);
    DrawBitmap(Point(0, 0), bitmap, 255);
}

void VirtualDevice::Init(plat::HDC reference) {
    deviceKind = DeviceKindMemory;
    dc = plat::CreateCompatibleDC(reference);
    placeholderBitmap = plat::CreateCompatibleBitmap(reference, 1, 1);
    width = 1;
    height = 1;
    emulatePrinter = false;
    ++s_nCnt;
}

VirtualDevice::~VirtualDevice() {
    // The surface must be out of the context before it is deleted. The placeholder remains
    // selected up to ReleaseDevice, so it is deleted only afterwards, and not at all if it is the
    // platform's default bitmap.
    if (placeholderBitmap != nullptr) {
        plat::SelectObject(dc, placeholderBitmap);
    }
    ReleaseDevice();
    if (placeholderBitmap != plat::GetDefaultBitmap()) {
        plat::DeleteObject(placeholderBitmap);
    }
    if (ownBitmap != placeholderBitmap) {
        plat::DeleteObject(ownBitmap);
    }
    --s_nCnt;
}

Size VirtualDevice::GetOutputSizePixel() const {
    return Size(width, height);
}

bool VirtualDevice::IsPrinter() const {
    return emulatePrinter;
}

// Tries the size, then three quarters of it, then half of it.
bool VirtualDevice::MakeSurface(int newWidth, int newHeight) {
    // The caller has already put the placeholder into the context, so the old surface is no longer
    // selected. Its contents are lost.
    plat::DeleteObject(ownBitmap);
    const int tries[3][2] = {
        {newWidth, newHeight},
        {static_cast<int>(newWidth * 0.75), static_cast<int>(newHeight * 0.75)},
        {newWidth / 2, newHeight / 2}};
    // A request for 1000 x 600 goes on to 750 x 450 and then 500 x 300. If all three fail, width
    // and height stay at the last try and ownBitmap is null. lastError stays set even when a
    // smaller try succeeds.
    for (const auto& size : tries) {
        width = size[0];
        height = size[1];
        ownBitmap = plat::CreateCompatibleBitmap(dc, width, height);
        if (ownBitmap != nullptr) {
            return true;
        }
        lastError = ENOMEM;
    }
    return false;
}

bool VirtualDevice::SetOutputSize(const Size& size, bool erase) {
    bool result = true;
    // With an unchanged size the surface and its contents stay, and only the erasing below can
    // alter them.
    if (size.Width() != width || size.Height() != height) {
        if (placeholderBitmap != nullptr) {
            plat::SelectObject(dc, placeholderBitmap);
        }
        if (ownBitmap != placeholderBitmap) {
            result = MakeSurface(size.Width(), size.Height());
        } else {
            // Reached when both handles are equal, as when both are null: the size is recorded,
            // but no surface is made.
            result = false;
            width = size.Width();
            height = size.Height();
        }
        if (ownBitmap != nullptr) {
            placeholderBitmap = static_cast<plat::HBITMAP>(plat::SelectObject(dc, ownBitmap));
        }
    }
    if (erase) {
        Erase(Texture(GetBackgroundBrush().GetColor()), 0, 0);
    }
    return result;
}
