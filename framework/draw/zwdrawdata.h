#pragma once
// ZWDrawData: the part of the library's process-wide state that drawing reads: the colour
// table behind the named colours, the brush pattern bitmaps and the ClearType flag. It extends
// the base part (framework/base/zwbasedata.h) and is extended by the window part ZWData
// (framework/window/zwdata.h), so drawing needs nothing of the windows. Everything here
// belongs to the user-interface thread; nothing is locked.
#include "framework/base/zwbasedata.h"
#include "framework/draw/bitmap.h"

#include <array>
#include <cstdint>

// One entry of the colour table: each channel in 16-bit units (byte c as c * 256, 255 as 0xffff).
struct ColorTableEntry {
    std::uint16_t red = 0;
    std::uint16_t green = 0;
    std::uint16_t blue = 0;
};

// Places in the colour table; entries 0 to 28 are filled, entry 29 stays unset.
inline constexpr int ColorTableSize = 30;

class ZWDrawData : public ZWBaseData {
public:
    // Starts the base part and builds the colour table; the ClearType flag starts cleared.
    ZWDrawData();
    // Copies every member; the bitmaps are shared.
    ZWDrawData(const ZWDrawData& other) = default;
    // Copies every member; the bitmaps are shared.
    ZWDrawData& operator=(const ZWDrawData& other) = default;
    // Frees the bitmaps, then the base part.
    ~ZWDrawData();

    // Fills entries 0 to 28 of the colour table: 16 fixed colours, then the system colours
    // of this moment.
    void InitColorTable();
    // Makes the two 8 x 8 monochrome pattern bitmaps: the checker (rows 0x55, 0xAA) and the
    // sparse one (rows 0x88, 0x22).
    void CreateBrushBitmaps();

    // Whether high-quality text may use ClearType hinting.
    bool CanClearType() const { return clearType; }
    // Allows or forbids ClearType hinting.
    void SetCanClearType(bool on) { clearType = on; }

    // The values behind the named colours.
    std::array<ColorTableEntry, ColorTableSize> colorTable{};
    // 8 x 8 checker pattern; made by CreateBrushBitmaps.
    Bitmap checkerBrushBitmap;
    // 8 x 8 sparse pattern; made by CreateBrushBitmaps.
    Bitmap sparseBrushBitmap;
    // ClearType hinting allowed for fonts up to 20 pixels; set by the main program.
    bool clearType = false;
};

// The drawing part of the library's globals; null before library start and after library end.
ZWDrawData* GetPZWDrawData();
// Installs the drawing part of the globals (and with it the base part), or null; the caller
// owns it. SetPZWData installs all parts at once.
void SetPZWDrawData(ZWDrawData* data);
