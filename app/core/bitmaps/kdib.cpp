/*
 * Reads the header of a device-independent bitmap held in memory, finds its colour table and rows,
 * and gives access to single pixels. Attach is the way in: it releases the old storage, reads one
 * of the three known headers, classifies the pixel format and then locates the rows, each step
 * relying on the fields set by the one before. The row pointer is set only after every size check
 * has passed, so after a failed Attach RowAt gives null and the pixel methods refuse. Coordinates
 * count from the top left, whichever way the rows are stored.
 */
#include "app/core/bitmaps/kdib.h"

#include <limits>

namespace {

// Header sizes: the core header, the information header, the version-4 header.
constexpr std::uint32_t kCoreHeader = 12;
constexpr std::uint32_t kInfoHeader = 40;
constexpr std::uint32_t kV4Header = 108;
// Where the version-4 header keeps its masks.
constexpr std::size_t kV4Masks = 40;
// Compressions.
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kJpegCompression = 4;
constexpr std::uint32_t kPngCompression = 5;
// The most colour-table entries a header may name: enough for any depth a table serves.
constexpr std::int64_t kMaxColors = 1 << 16;

std::uint32_t Le16(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0] | p[1] << 8);
}

std::uint32_t Le32(const std::uint8_t* p) {
    // The bytes are widened to unsigned before shifting, as a top byte of 128 or more moved up by
    // 24 would not fit a signed int. Reading byte by byte also makes alignment and the host's byte
    // order irrelevant.
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void PutLe16(std::uint8_t* p, std::uint32_t value) {
    p[0] = static_cast<std::uint8_t>(value);
    p[1] = static_cast<std::uint8_t>(value >> 8);
}

void PutLe32(std::uint8_t* p, std::uint32_t value) {
    // The upper half needs no masking here, since PutLe16 keeps only the low sixteen bits.
    PutLe16(p, value);
    PutLe16(p + 2, value >> 16);
}

} // namespace

KDIB::~KDIB() {
    FreeStorage();
}

void KDIB::FreeStorage() {
    // Owned blocks are released with delete[], so they must come from new[]. A block whose flag is
    // not set stays the caller's and has to outlive its use here.
    if ((ownership & kOwnsHeader) != 0)
        delete[] header;
    if ((ownership & kOwnsPixels) != 0)
        delete[] ownedPixels;
    ownership &= ~(kOwnsHeader | kOwnsPixels);
    header = nullptr;
    ownedPixels = nullptr;
    pixelStart = nullptr;
    firstRow = nullptr;
    coreColorTable = nullptr;
    colorTable = nullptr;
}

bool KDIB::Attach(std::uint8_t* block, std::size_t size, std::uint8_t* pixels,
                  std::size_t pixelSize, std::uint32_t flags) {
    // Up to this point nothing has changed: the old image stays and the caller keeps the new
    // block. After it the flags count even when Attach fails, and an owned block is freed by this
    // object.
    if (block == nullptr || size < kCoreHeader)
        return false;
    FreeStorage();
    header = block;
    ownership = flags;
    if ((flags & kOwnsPixels) != 0)
        ownedPixels = pixels;
    const std::uint32_t headerSize = Le32(block);
    bool read = false;
    // The first field of the header is its own size, and that alone tells the three layouts apart;
    // any other size is refused.
    if (headerSize == kCoreHeader)
        read = ReadCoreHeader(size);
    else if (headerSize == kInfoHeader || headerSize == kV4Header)
        read = ReadInfoHeader(size, headerSize);
    if (!read || !ClassifyFormat())
        return false;
    // Without their own block the rows follow the tables.
    if (pixels == nullptr)
        return LocateRows(header + tablesEnd, size - tablesEnd);
    return LocateRows(pixels, pixelSize);
}

bool KDIB::ReadCoreHeader(std::size_t size) {
    width = static_cast<std::int32_t>(Le16(header + 4));
    // The height is read as signed, unlike the width, because a negative one marks rows stored
    // from the top down.
    height = static_cast<std::int16_t>(Le16(header + 6));
    planes = static_cast<std::int32_t>(Le16(header + 8));
    bitsPerPixel = static_cast<std::int32_t>(Le16(header + 10));
    compression = 0;
    imageSize = 0;
    tablesEnd = kCoreHeader;
    // This table has three bytes an entry and its length follows from the depth alone: 8 bits make
    // 256 entries, so the tables end at 12 + 768 = 780.
    if (bitsPerPixel <= 8) {
        colorsUsed = colorsImportant = 1 << bitsPerPixel;
        coreColorTable = header + kCoreHeader;
        tablesEnd += 3 * static_cast<std::size_t>(colorsUsed);
    }
    return tablesEnd <= size;
}

bool KDIB::ReadInfoHeader(std::size_t size, std::uint32_t headerSize) {
    if (size < headerSize)
        return false;
    width = static_cast<std::int32_t>(Le32(header + 4));
    height = static_cast<std::int32_t>(Le32(header + 8));
    planes = static_cast<std::int32_t>(Le16(header + 12));
    bitsPerPixel = static_cast<std::int32_t>(Le16(header + 14));
    compression = Le32(header + 16);
    imageSize = static_cast<std::int32_t>(Le32(header + 20));
    colorsUsed = static_cast<std::int32_t>(Le32(header + 32));
    colorsImportant = static_cast<std::int32_t>(Le32(header + 36));
    if (bitsPerPixel <= 8 && colorsUsed == 0)
        colorsUsed = 1 << bitsPerPixel;
    // Checked before the count is widened to an unsigned size below, where a negative one would
    // become huge and wrap the offset.
    if (colorsUsed < 0 || colorsUsed > kMaxColors)
        return false;
    std::size_t offset = headerSize;
    if (compression == kBitFields) {
        // The information header has its masks behind it, the version-4 header inside.
        const std::size_t at = headerSize == kV4Header ? kV4Masks : offset;
        if (at + 12 > size)
            return false;
        for (int i = 0; i < 3; ++i)
            masks[i] = Le32(header + at + 4 * i);
        if (headerSize == kInfoHeader)
            offset += 12;
    }
    if (colorsUsed != 0) {
        colorTable = header + offset;
        if (colorsImportant == 0)
            colorsImportant = colorsUsed;
        offset += 4 * static_cast<std::size_t>(colorsUsed);
    }
    tablesEnd = offset;
    return tablesEnd <= size;
}

bool KDIB::ClassifyFormat() {
    switch (bitsPerPixel) {
    // A depth of 0 is accepted only for embedded JPEG or PNG data, which carries its own.
    case 0:
        if (compression != kJpegCompression && compression != kPngCompression)
            return false;
        format = compression == kJpegCompression ? kJpeg : kPng;
        return true;
    case 1:
        format = kOneBit;
        return true;
    case 2:
        format = kTwoBits;
        return true;
    case 4:
        format = compression == kRle4 ? kFourBitsRle : kFourBits;
        return true;
    case 8:
        format = compression == kRle8 ? kEightBitsRle : kEightBits;
        return true;
    case 16:
        format = compression == kBitFields ? kOtherBitFields : kRgb555;
        break;
    case 24:
        format = kRgb24;
        break;
    case 32:
        format = kRgb32;
        break;
    default:
        return false;
    }
    if (compression != kBitFields)
        return true;
    // Only the deeper formats get here. Masks of F800, 7E0 and 1F, for example, turn sixteen bits
    // into the 5-6-5 format; a sixteen-bit layout that matches none stays without pixel access.
    const std::uint32_t red = masks[0], green = masks[1], blue = masks[2];
    if (blue == 0x1F && green == 0x3E0 && red == 0x7C00)
        format = kRgb555;
    else if (blue == 0x1F && green == 0x7E0 && red == 0xF800)
        format = kRgb565;
    else if (blue == 0xFF && green == 0xFF00 && red == 0xFF0000)
        format = kRgb32;
    return true;
}

bool KDIB::LocateRows(std::uint8_t* pixels, std::size_t available) {
    pixelStart = pixels;
    // The smallest 32-bit height is refused because its negation below would overflow.
    if (width < 0 || height == std::numeric_limits<std::int32_t>::min())
        return false;
    bitsTimesPlanes = bitsPerPixel * planes;
    // Rows are padded to whole groups of four bytes: five pixels of 24 bits are 120 bits, (120 +
    // 31) / 32 is 4, and the row takes 16 bytes for its 15. The wide type keeps a large width from
    // overflowing.
    const std::int64_t row = (static_cast<std::int64_t>(bitsPerPixel) * width + 31) / 32 * 4;
    const bool topDown = height < 0;
    height = topDown ? -height : height;
    // Each factor is checked before the next multiplies it, so no product leaves 64 bits.
    constexpr std::int64_t kLargest = std::numeric_limits<std::int32_t>::max();
    if (row > kLargest || row * planes > kLargest)
        return false;
    const std::int64_t rows = row * planes * height;
    if (rows > kLargest)
        return false;
    rowSize = static_cast<std::int32_t>(row);
    // A size named by the header is kept as it stands; only a zero is filled in.
    if (imageSize == 0)
        imageSize = static_cast<std::int32_t>(rows);
    // The rows that pixel access reaches must lie inside their block; compressed data is
    // only carried. Rows are planes apart; without a plane a bottom-up image would step out.
    if (HasPixelAccess() && (planes < 1 || static_cast<std::uint64_t>(rows) > available))
        return false;
    firstRow = pixelStart;
    rowStep = rowSize;
    // Bottom-up images store their last row first, so access starts at the end and steps
    // backwards. With three rows of 16 bytes in one plane, row 0 lies at byte 32 and row 2 at byte
    // 0. An empty image keeps the block's start, as there is no last row to go to.
    if (!topDown) {
        if (height > 0)
            firstRow = pixelStart + (height - 1) * row * planes;
        rowStep = -rowSize;
    }
    return true;
}

// Goes by the format, so ClassifyFormat must have run before LocateRows or RowAt ask.
bool KDIB::HasPixelAccess() const {
    switch (format) {
    case kFourBitsRle:
    case kEightBitsRle:
    case kOtherBitFields:
    case kJpeg:
    case kPng:
        return false;
    default:
        return true;
    }
}

std::uint8_t* KDIB::RowAt(int y) const {
    if (firstRow == nullptr || !HasPixelAccess() || y < 0 || y >= height)
        return nullptr;
    return firstRow + static_cast<std::ptrdiff_t>(y) * rowStep;
}

std::uint32_t KDIB::GetPixel(int x, int y) const {
    const std::uint8_t* row = RowAt(y);
    // Outside the image, or without pixel access, the answer is 0, which a caller cannot tell from
    // a pixel of value 0.
    if (row == nullptr || x < 0 || x >= width)
        return 0;
    switch (bitsPerPixel) {
    case 1:
        // The leftmost pixel sits in the highest bits of its byte: x = 10 is in byte 1, shifted
        // down by 5. Up to 8 bits the result is an index into the colour table, not a colour.
        return row[x / 8] >> (7 - x % 8) & 0x1;
    case 2:
        return row[x / 4] >> (6 - 2 * (x % 4)) & 0x3;
    case 4:
        return x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0xF;
    case 8:
        return row[x];
    case 16:
        return Le16(row + 2 * x);
    case 24:
        return row[3 * x] | row[3 * x + 1] << 8 | static_cast<std::uint32_t>(row[3 * x + 2]) << 16;
    default:
        return Le32(row + 4 * x);
    }
}

bool KDIB::SetPixel(int x, int y, std::uint32_t value) {
    std::uint8_t* row = RowAt(y);
    if (row == nullptr || x < 0 || x >= width)
        return false;
    auto put = [](std::uint8_t& byte, int shift, std::uint32_t mask, std::uint32_t bits) {
        // Clears the pixel's own bits before setting them, so its neighbours in the byte stay.
        // Bits of the value beyond the depth are dropped: 0x1A written to a four-bit pixel leaves
        // 0xA.
        byte = static_cast<std::uint8_t>((byte & ~(mask << shift)) | (bits & mask) << shift);
    };
    switch (bitsPerPixel) {
    case 1:
        put(row[x / 8], 7 - x % 8, 0x1, value);
        break;
    case 2:
        put(row[x / 4], 6 - 2 * (x % 4), 0x3, value);
        break;
    case 4:
        put(row[x / 2], x % 2 == 0 ? 4 : 0, 0xF, value);
        break;
    case 8:
        row[x] = static_cast<std::uint8_t>(value);
        break;
    case 16:
        PutLe16(row + 2 * x, value);
        break;
    case 24:
        row[3 * x] = static_cast<std::uint8_t>(value);
        row[3 * x + 1] = static_cast<std::uint8_t>(value >> 8);
        row[3 * x + 2] = static_cast<std::uint8_t>(value >> 16);
        break;
    default:
        PutLe32(row + 4 * x, value);
        break;
    }
    return true;
}
