#pragma once
// Bitmap: the library's image value, a shared handle to a platform bitmap or to a decoded PNG
// image. Loads and saves BMP, PNG and JPEG by extension, converts to and from packed DIBs,
// turns JPEG data in memory into a bitmap and back, and makes stretched copies.
#include "framework/draw/geometry.h"
#include "platform/window/gdiobject.h"

#include <cstdint>
#include <memory>
#include <vector>

class DirEntry;
class OutputDevice;

// Results of Bitmap::Load and Bitmap::Save.
enum ERRCODE : int {
    ERR_NONE = 0,   // success
    ERR_JPEG = 1,   // JPEG reading or writing failed
    ERR_NODIB = 6,  // BMP saving: no DIB can be made of the bitmap
    ERR_OPEN = 11,  // JPEG: the file fails to open
    ERR_WRITE = 12, // BMP saving: the file cannot be created
    ERR_LOAD = 13,  // BMP loading: the file does not load as a bitmap
    // Loading: the header names more pixels than the file's bytes can describe, or more than
    // the largest bitmap; refused before any pixel memory is taken.
    ERR_TOO_LARGE = 14,
};

// A packed device-independent bitmap: the 40-byte header, the colour table and the pixels,
// laid out little-endian as in a BMP file after its 14-byte file header. Empty means none.
using PackedDIB = std::vector<std::uint8_t>;

// An image shared among copies; a change of the handle reaches every copy.
class Bitmap {
public:
    // Empty.
    Bitmap() = default;
    // The bitmap resource with the low 16 bits of the number; empty when there is none.
    Bitmap(const unsigned int& resourceId);
    // A private copy of the platform bitmap; the caller keeps its handle. Empty for null.
    Bitmap(plat::HBITMAP handle);
    // Shares the image.
    Bitmap(const Bitmap& other);
    // Shares the other's image, releasing this one's.
    Bitmap& operator=(const Bitmap& other);
    // Releases the image; the last holder frees it.
    virtual ~Bitmap();

    // Both share one image, or both are empty.
    bool operator==(const Bitmap& other) const { return record == other.record; }
    // Not operator==.
    bool operator!=(const Bitmap& other) const { return record != other.record; }

    // A bitmap holding the PNG resource with that number; empty when any step fails.
    static Bitmap FromPngRes(unsigned int resourceId);

    // The platform handle; none for an empty bitmap or a PNG image.
    plat::HBITMAP GetHBitmap();
    // As GetHBitmap.
    operator plat::HBITMAP() { return GetHBitmap(); }
    // The platform handle, without making a record.
    plat::HBITMAP GetHBitmap() const;
    // Puts the handle into the shared record (the previous one is not freed).
    void SetHBitmap(plat::HBITMAP handle);
    // The platform handle for the class library's temporary bitmap object.
    plat::HBITMAP GetPTempCBitmap() { return GetHBitmap(); }
    // The decoded PNG image, or none; held as a platform bitmap that is never selected.
    plat::HBITMAP GetPGdiplusBitmap() const;
    // Width and height of the image; 0, 0 when empty.
    Size GetSize() const;
    // As GetSize.
    Size GetSizePixel() const { return GetSize(); }
    // A new packed DIB of the bitmap; empty when there is no handle.
    PackedDIB CreateDIB() const;

    // Loads the file by its extension: ERR_NONE; ERR_OPEN when a JPEG file does not open;
    // ERR_TOO_LARGE when the picture is larger than its bytes or the largest bitmap; ERR_LOAD
    // (BMP, PNG) or ERR_JPEG for any other failure.
    ERRCODE Load(const DirEntry& path);
    // Saves by extension: "jpg"/"jpeg" as JPEG, "png" as PNG, anything else as BMP.
    ERRCODE Save(const DirEntry& path) const;
    // True for "jpg", "jpeg", "png" and "bmp" in any letter case.
    static bool IsValidExtension(const SString& extension);

    // Replaces the bitmap by the JPEG image in memory; always false (success shows as a
    // non-empty bitmap).
    bool ConstructFromJPEGData(const std::uint8_t* data, int length);
    // The bitmap as the bytes of a JPEG file, its length in `length`; none on failure.
    std::unique_ptr<std::uint8_t[]> CreateJPEGData(int& length) const;
    // A new bitmap of `size` holding this one stretched, with a one-pixel ButtonFace frame
    // around it when `border` is set. `second` is handed on to the memory device's sizing.
    Bitmap Stretch(OutputDevice* device, const Size& size, bool border, bool second) const;
    // A copy of a glyph picture drawn in the classic colours of controls (a dark glyph on the
    // 3-D face) in the desktop's, while it sets a palette: the face greys (212, 208, 200 and
    // 192, 192, 192) become the button face, black and dark greys the button text, white the
    // light edge and mid grey the shadow. Without a desktop palette, for an empty bitmap or a
    // PNG image, this bitmap itself.
    Bitmap InDesktopColors() const;

private:
    struct Record;

    static bool IsJpgExtension(const SString& extension);
    static bool IsPngExtension(const SString& extension);
    ERRCODE LoadBMP(const SString& path);
    ERRCODE LoadPng(const SString& path);
    ERRCODE LoadJpeg(const SString& path);
    ERRCODE SaveBMP(const SString& path) const;
    ERRCODE SavePng(const SString& path) const;
    ERRCODE SaveJpeg(const SString& path) const;
    void Delete();
    void ConstructFromHandle(plat::HBITMAP handle);
    // Makes this bitmap the sole holder of a new record of the handle and image.
    void Adopt(plat::HBITMAP handle, plat::HBITMAP image);

    Record* record = nullptr;
};

// The packed DIB of the bitmap (palette ignored: true-colour bitmaps need none); empty for no
// handle, a total above 512 MiB or a failed pixel read.
PackedDIB DIBFromBitmap(plat::HBITMAP bitmap, plat::HPALETTE palette);
// A new screen-compatible bitmap from a packed DIB of `size` bytes; null when the DIB is
// truncated or unusable.
plat::HBITMAP GethBMPFrompDIB(const std::uint8_t* dib, std::size_t size);
