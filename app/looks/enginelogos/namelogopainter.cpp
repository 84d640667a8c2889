/*
 * Turns engine names into logos held as BMP file bytes, and such bytes back into bitmaps. DrawName
 * paints the text on a memory device and passes the picture to FromBitmap, which puts a file
 * header before the packed DIB. ToBitmap goes the other way by skipping that header. Failures come
 * back as an empty logo or bitmap, so callers test for emptiness.
 */
#include "app/looks/enginelogos/namelogopainter.h"

#include "framework/draw/font.h"
#include "framework/draw/virtualdevice.h"

namespace {

// The smallest font height a name is drawn in.
constexpr int kSmallestNameLogoFont = 13;

// Writes the lowest byte first, as BMP headers need: 54 becomes 54, 0, 0, 0.
void PutLogoWord(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t LogoDibWord(const PackedDIB& dib, std::size_t offset) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(dib[offset + static_cast<std::size_t>(i)]) << (8 * i);
    return value;
}

// Where the pixels of a packed DIB start: after its header, the colour masks of a bit-field
// bitmap and its colour table.
std::size_t LogoDibPixelOffset(const PackedDIB& dib) {
    const std::uint32_t headerSize = LogoDibWord(dib, 0);
    const std::uint32_t bitCount = static_cast<std::uint32_t>(dib[14] | dib[15] << 8);
    const std::uint32_t compression = LogoDibWord(dib, 16);
    const std::uint32_t colorsUsed = LogoDibWord(dib, 32);
    std::size_t offset = headerSize;
    // Compression 3 means bit fields. Only the 40-byte header has its three 4-byte masks behind
    // it; larger headers hold them inside.
    if (compression == 3 && headerSize == 40)
        offset += 12;
    // A stated colour count wins. With 0, depths up to 8 bits have a full table, such as 4 << 8 =
    // 1024 bytes.
    if (colorsUsed != 0)
        offset += 4u * colorsUsed;
    else if (bitCount <= 8)
        offset += 4u << bitCount;
    return offset;
}

} // namespace

EngineLogo NameLogoPainter::DrawName(const SString& text, int width, int height) {
    if (width <= 0 || height <= 0)
        return EngineLogo();
    VirtualDevice device(static_cast<plat::HDC>(nullptr));
    if (!device.SetOutputSize(Size(width, height), false))
        return EngineLogo();
    device.Erase(Color(ColorWhite), CRectangle(0, 0, width, height));
    // Height 55 gives 27, made even to 26. The loop ends only through the returns inside it.
    for (int fontHeight = (height / 2) & ~1;; fontHeight -= 2) {
        Font font(SString("Times New Roman"), fontHeight);
        font.ChangeItalic(true);
        font.ChangeWeight(700);
        font.ChangeColor(Color(ColorDarkBlue));
        device.ChangeFont(font);
        const Size textSize = device.GetTextSize(text, 0, text.Len());
        if (textSize.Width() < width - width / 10) {
            device.DrawTextA(
                Point((width - textSize.Width()) / 2, (height - textSize.Height()) / 2), text, 0,
                text.Len());
            return FromBitmap(device.GetBitmap(Point(0, 0), Size(width, height)));
        }
        // Tested after the attempt, so starting from 26 the height 12 is still tried before giving
        // up.
        if (fontHeight < kSmallestNameLogoFont)
            return EngineLogo();
    }
}

Bitmap NameLogoPainter::ToBitmap(const EngineLogo& logo) {
    const std::vector<std::uint8_t>& bytes = logo.Bytes();
    // Also keeps the size subtraction below from wrapping around.
    if (bytes.size() <= kBmpFileHeaderBytes)
        return Bitmap();
    plat::HBITMAP handle =
        GethBMPFrompDIB(bytes.data() + kBmpFileHeaderBytes, bytes.size() - kBmpFileHeaderBytes);
    if (handle == nullptr)
        return Bitmap();
    Bitmap bitmap(handle);
    plat::DeleteObject(handle);
    return bitmap;
}

EngineLogo NameLogoPainter::FromBitmap(const Bitmap& bitmap) {
    const PackedDIB dib = bitmap.CreateDIB();
    if (dib.size() < 40)
        return EngineLogo();
    // Zero filling leaves the two reserved words at offset 6 at 0.
    std::vector<std::uint8_t> bytes(kBmpFileHeaderBytes, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutLogoWord(bytes, 2, static_cast<std::uint32_t>(kBmpFileHeaderBytes + dib.size()));
    PutLogoWord(bytes, 10,
                static_cast<std::uint32_t>(kBmpFileHeaderBytes + LogoDibPixelOffset(dib)));
    bytes.insert(bytes.end(), dib.begin(), dib.end());
    return EngineLogo(std::move(bytes));
}
