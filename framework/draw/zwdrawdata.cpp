/*
 * Fills the colour table and brush patterns that drawing reads, and holds the process-wide pointer
 * to them. The constructor builds only the colour table; the patterns stay empty until
 * CreateBrushBitmaps is called. System colours are copied when InitColorTable runs, so a later
 * change shows only after another call. SetPZWDrawData stores the pointer without taking
 * ownership.
 */
#include "framework/draw/zwdrawdata.h"

#include "platform/window/gdiobject.h"
#include "platform/window/syscolor.h"

namespace {

ZWDrawData* globalDrawData = nullptr;

// A monochrome 8 x 8 pattern whose rows alternate the two bytes; rows are 16 bits wide.
Bitmap MonochromePattern(std::uint8_t even, std::uint8_t odd) {
    std::uint8_t rows[16] = {};
    for (int row = 0; row < 8; ++row)
        rows[row * 2] = row % 2 == 0 ? even : odd;
    plat::HBITMAP handle = plat::CreateBitmap(8, 8, 1, 1, rows);
    Bitmap pattern(handle);
    // The handle was made here and is given up here, once the Bitmap has been built from it.
    plat::DeleteObject(handle);
    return pattern;
}

// A byte channel in 16-bit units: c * 256, with 255 as 0xffff.
constexpr std::uint16_t Channel16(std::uint8_t c) {
    // 128 becomes 0x8000 and 192 becomes 0xc000, the same values as half and light in the fixed
    // entries. 255 * 256 would be only 0xff00, so full intensity is mapped to 0xffff separately.
    return c == 255 ? std::uint16_t{0xffff} : static_cast<std::uint16_t>(c * 256);
}

constexpr ColorTableEntry Fixed(std::uint16_t red, std::uint16_t green, std::uint16_t blue) {
    return {red, green, blue};
}

ColorTableEntry System(int index) {
    const plat::COLORREF color = plat::GetSysColor(index);
    return {Channel16(plat::GetRValue(color)), Channel16(plat::GetGValue(color)),
            Channel16(plat::GetBValue(color))};
}

} // namespace

ZWDrawData::ZWDrawData() {
    InitColorTable();
}

ZWDrawData::~ZWDrawData() {
    sparseBrushBitmap = Bitmap();
    checkerBrushBitmap = Bitmap();
}

void ZWDrawData::InitColorTable() {
    const std::uint16_t half = 0x8000;
    const std::uint16_t light = 0xc000;
    const std::uint16_t full = 0xffff;
    // The position in the table is what identifies a colour, so entries must keep their order.
    colorTable[0] = Fixed(0, 0, 0);
    colorTable[1] = Fixed(0, 0, half);
    colorTable[2] = Fixed(0, half, 0);
    colorTable[3] = Fixed(0, half, half);
    colorTable[4] = Fixed(half, 0, 0);
    colorTable[5] = Fixed(half, 0, half);
    colorTable[6] = Fixed(half, half, 0);
    colorTable[7] = Fixed(half, half, half);
    colorTable[8] = Fixed(light, light, light);
    colorTable[9] = Fixed(0, 0, full);
    colorTable[10] = Fixed(0, full, 0);
    colorTable[11] = Fixed(0, full, full);
    colorTable[12] = Fixed(full, 0, 0);
    colorTable[13] = Fixed(full, 0, full);
    colorTable[14] = Fixed(full, full, 0);
    colorTable[15] = Fixed(full, full, full);
    // Entries 16 and 17 repeat as 18 and 19: both pairs take the menu background and menu text
    // colours.
    colorTable[16] = System(plat::COLOR_MENU);
    colorTable[17] = System(plat::COLOR_MENUTEXT);
    colorTable[18] = System(plat::COLOR_MENU);
    colorTable[19] = System(plat::COLOR_MENUTEXT);
    colorTable[20] = System(plat::COLOR_WINDOWTEXT);
    colorTable[21] = System(plat::COLOR_WINDOW);
    colorTable[22] = System(plat::COLOR_HIGHLIGHT);
    colorTable[23] = System(plat::COLOR_HIGHLIGHTTEXT);
    colorTable[24] = System(plat::COLOR_BTNTEXT);
    colorTable[25] = System(plat::COLOR_BTNFACE);
    colorTable[26] = System(plat::COLOR_BTNHIGHLIGHT);
    colorTable[27] = System(plat::COLOR_BTNSHADOW);
    colorTable[28] = System(plat::COLOR_SCROLLBAR);
}

void ZWDrawData::CreateBrushBitmaps() {
    // 0x55 is 01010101 and 0xAA is 10101010, so set pixels shift by one from row to row and half
    // of them are set. 0x88 and 0x22 set two pixels in each row, a quarter of the pattern.
    checkerBrushBitmap = MonochromePattern(0x55, 0xAA);
    sparseBrushBitmap = MonochromePattern(0x88, 0x22);
}

ZWDrawData* GetPZWDrawData() {
    return globalDrawData;
}

void SetPZWDrawData(ZWDrawData* data) {
    globalDrawData = data;
    // The base pointer is set along with this one, so both name the same object, or both become
    // null. The object installed before is not freed.
    SetPZWBaseData(data);
}
