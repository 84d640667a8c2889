#pragma once
// KDIB: pixel access to a device-independent bitmap in memory (a bitmap header, an optional
// colour table or bit masks, and the pixel rows). It reads the header field by field, finds
// the colour table and the rows, classifies the pixel format and gets or sets single pixels by
// column and row (row 0 is the top row whatever the storage order). It never converts formats
// and frees only the blocks it was given to own.
#include <cstddef>
#include <cstdint>

class KDIB {
public:
    // Pixel formats.
    enum Format : std::int32_t {
        kOneBit = 0,
        kTwoBits = 1,
        kFourBits = 2,
        kFourBitsRle = 3,
        kEightBits = 4,
        kEightBitsRle = 5,
        kRgb555 = 6,
        kRgb565 = 7,
        kRgb24 = 8,
        kRgb32 = 10,
        kOtherBitFields = 11,
        kJpeg = 13,
        kPng = 14,
    };
    // Ownership flags: the header block, the pixel block (both made with new[]).
    static constexpr std::uint32_t kOwnsHeader = 0x1;
    static constexpr std::uint32_t kOwnsPixels = 0x4;

    KDIB() = default;
    KDIB(const KDIB&) = delete;
    KDIB& operator=(const KDIB&) = delete;
    virtual ~KDIB();

    // Attaches the bitmap whose header starts the block of size bytes. Without a pixel block
    // the rows follow the header's tables inside the same block. False (the object keeping
    // what it had taken) for a block shorter than 12 bytes, a header of another size than 12,
    // 40 or 108, an unsupported depth, or tables or rows that run past their block.
    bool Attach(std::uint8_t* header, std::size_t size, std::uint8_t* pixels, std::size_t pixelSize,
                std::uint32_t flags);
    // Frees the owned blocks and forgets them.
    void FreeStorage();

    // The raw value of a pixel; 0 outside the image or for formats without pixel access.
    std::uint32_t GetPixel(int x, int y) const;
    // Stores a raw pixel value, keeping the other bits of a shared byte; false outside the
    // image or for formats without pixel access.
    bool SetPixel(int x, int y, std::uint32_t value);

    std::int32_t GetFormat() const { return format; }
    std::int32_t GetWidth() const { return width; }
    std::int32_t GetHeight() const { return height; }
    std::int32_t GetBitsPerPixel() const { return bitsPerPixel; }
    std::int32_t GetPlanes() const { return planes; }
    std::int32_t GetColorsUsed() const { return colorsUsed; }
    std::int32_t GetColorsImportant() const { return colorsImportant; }
    std::int32_t GetImageSize() const { return imageSize; }
    std::int32_t GetRowSize() const { return rowSize; }
    std::int32_t GetRowStep() const { return rowStep; }
    const std::uint8_t* GetPixels() const { return pixelStart; }
    const std::uint8_t* GetFirstRow() const { return firstRow; }
    // The colour table: RGBQUAD entries of an information header, RGBTRIPLE entries of a core
    // header; null without one.
    const std::uint8_t* GetColorTable() const { return colorTable; }
    const std::uint8_t* GetCoreColorTable() const { return coreColorTable; }
    // The red, green and blue masks of bit-field compression, 0 without them.
    std::uint32_t GetMask(int index) const { return masks[index]; }

private:
    bool ReadCoreHeader(std::size_t size);
    bool ReadInfoHeader(std::size_t size, std::uint32_t headerSize);
    bool ClassifyFormat();
    bool LocateRows(std::uint8_t* pixels, std::size_t available);
    bool HasPixelAccess() const;
    std::uint8_t* RowAt(int y) const;

    std::int32_t format = kOneBit;
    std::uint32_t ownership = 0;
    std::uint8_t* header = nullptr;
    std::uint8_t* ownedPixels = nullptr;
    std::uint8_t* pixelStart = nullptr;
    const std::uint8_t* coreColorTable = nullptr;
    const std::uint8_t* colorTable = nullptr;
    std::int32_t colorsUsed = 0;
    std::int32_t colorsImportant = 0;
    std::uint32_t masks[3] = {0, 0, 0};
    std::uint32_t compression = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t planes = 1;
    std::int32_t bitsPerPixel = 1;
    std::int32_t bitsTimesPlanes = 1;
    std::int32_t imageSize = 0;
    std::int32_t rowSize = 0;
    std::uint8_t* firstRow = nullptr;
    std::int32_t rowStep = 0;
    // Where the computed pixel rows start inside the header block.
    std::size_t tablesEnd = 0;
};
