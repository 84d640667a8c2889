/*
 * Loads, saves, copies and converts pictures held in a record that copies of a Bitmap share. The
 * extension selects the path in Load and Save: JPEG goes through libjpeg here, PNG and BMP through
 * the platform's codecs, with BMP also taking unrecognised extensions. Whatever the source, a
 * loaded picture ends in Adopt, which puts it in a fresh record, in the handle slot or, for PNG,
 * in the image slot. JPEG data in memory travels through a temporary file so that it can reuse
 * Load and Save. The free functions at the end turn a platform bitmap into a packed DIB and back,
 * and BMP saving builds on the first of them.
 */
#include "framework/draw/bitmap.h"

#include "framework/base/direntry.h"
#include "framework/base/sstring.h"
#include "framework/draw/color.h"
#include "platform/system/filesystem.h"
#include "platform/system/resources.h"
#include "platform/window/desktoptheme.h"
#include "platform/window/gdi.h"
#include "platform/window/imagecodec.h"
#include "platform/window/syscolor.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include <jerror.h>
#include <jpeglib.h>

// The image shared among copies: a platform bitmap, or a decoded PNG image.
struct Bitmap::Record {
    // Ordinary platform bitmap; stays null when the record holds a decoded PNG.
    plat::HBITMAP handle = nullptr;
    // Owners beyond the first: 0 means a single Bitmap holds the record, and three copies give 2.
    // The count is a plain integer, so copies that share a record need outside locking if threads
    // copy or destroy them at the same time.
    std::int32_t owners = 0;
    // Decoded PNG image; GetSize, SavePng and Stretch prefer it to the handle when it is set.
    plat::HBITMAP image = nullptr;
};

namespace {

constexpr std::size_t DibHeaderSize = 40;
constexpr std::size_t FileHeaderSize = 14;
// 2^29 bytes, or 536,870,912. Staying below it lets the image size and the BMP file size fit their
// 32-bit fields.
constexpr std::int64_t MaxDibBytes = std::int64_t(1) << 29;
constexpr int JpegQuality = 85;
// Huffman-coded JPEG data spends at least one bit on every 8 x 8 block of its first component,
// so a byte describes at most 512 pixels.
constexpr std::int64_t MaxJpegPixelsPerByte = 512;

// Writing byte by byte fixes the order as little-endian on any host and needs no alignment, so
// fields at odd places such as offset 2 of the file header work too. Bits above the low 16 are
// dropped.
void PutU16(std::uint8_t* at, std::uint32_t v) {
    at[0] = std::uint8_t(v);
    at[1] = std::uint8_t(v >> 8);
}

void PutU32(std::uint8_t* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        at[i] = std::uint8_t(v >> (8 * i));
}

std::uint32_t GetU16(const std::uint8_t* at) {
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8;
}

// Joins two little-endian halves: the bytes 28 00 00 00 give 0x28, which is 40.
std::uint32_t GetU32(const std::uint8_t* at) {
    return GetU16(at) | GetU16(at + 2) << 16;
}

// The view passed on points into the local string, which must therefore outlive the call.
std::string LinuxPath(const DirEntry& path) {
    SString full = path.GetFull();
    return plat::ToLinuxPath(std::string_view(full.GetStr(), full.Len()));
}

// Colour-table entries of a DIB: the number of used colours when named, else 2, 16 or 256
// for 1, 4 or 8 bits per pixel and none above.
std::uint32_t ColorTableEntries(std::uint32_t bitCount, std::uint32_t used) {
    // A named count is returned unchecked, even above 256, so a caller reading a foreign header
    // has to bound it before sizing anything by it.
    if (used != 0)
        return used;
    // 4 bits per pixel give 1 << 4 = 16 entries; 24 bits give 0.
    return bitCount <= 8 ? 1u << bitCount : 0;
}

// Packed DIB layout, little-endian:
//   0  u32 header size (40)      4  i32 width          8  i32 height (positive: bottom-up)
//  12  u16 planes               14  u16 bit count     16  u32 compression
//  20  u32 image size           24  i32 x pixels/m    28  i32 y pixels/m
//  32  u32 colours used         36  u32 colours important
//  40  colour table, 4 bytes an entry (blue, green, red, 0), then the pixel rows.
void WriteDibHeader(std::uint8_t* at, const plat::BITMAPINFOHEADER& h) {
    PutU32(at + 0, h.biSize);
    // Signed fields go through an unsigned cast and back in ReadDibHeader without loss: a height
    // of -40 is stored as 0xFFFFFFD8 and reads as -40 again.
    PutU32(at + 4, std::uint32_t(h.biWidth));
    PutU32(at + 8, std::uint32_t(h.biHeight));
    PutU16(at + 12, h.biPlanes);
    PutU16(at + 14, h.biBitCount);
    PutU32(at + 16, h.biCompression);
    PutU32(at + 20, h.biSizeImage);
    PutU32(at + 24, std::uint32_t(h.biXPelsPerMeter));
    PutU32(at + 28, std::uint32_t(h.biYPelsPerMeter));
    PutU32(at + 32, h.biClrUsed);
    PutU32(at + 36, h.biClrImportant);
}

// Reads 40 bytes without checking them, so the caller must make sure that many are there.
plat::BITMAPINFOHEADER ReadDibHeader(const std::uint8_t* at) {
    plat::BITMAPINFOHEADER h;
    h.biSize = GetU32(at + 0);
    h.biWidth = std::int32_t(GetU32(at + 4));
    h.biHeight = std::int32_t(GetU32(at + 8));
    h.biPlanes = std::uint16_t(GetU16(at + 12));
    h.biBitCount = std::uint16_t(GetU16(at + 14));
    h.biCompression = GetU32(at + 16);
    h.biSizeImage = GetU32(at + 20);
    h.biXPelsPerMeter = std::int32_t(GetU32(at + 24));
    h.biYPelsPerMeter = std::int32_t(GetU32(at + 28));
    h.biClrUsed = GetU32(at + 32);
    h.biClrImportant = GetU32(at + 36);
    return h;
}

// libjpeg reports fatal errors by jumping back to the decoder or encoder; a premature end
// of the data is only a warning to libjpeg but a damaged file to us.
struct JpegError {
    // Has to stay the first member: libjpeg hands back a pointer to it, and the callbacks cast
    // that pointer to the whole JpegError.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    bool truncated;
};

// libjpeg requires that this handler does not return. The jump lands in the setjmp branch of
// DecodeJpeg or EncodeJpeg, which frees libjpeg's memory and reports the failure.
void JpegErrorExit(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

void JpegMessage(j_common_ptr info, int level) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    // Negative levels are libjpeg's warnings. At the end of the data its file source supplies a
    // made-up end marker and carries on, so the decode would otherwise pass with part of the
    // picture missing. Other messages are dropped without output.
    if (level < 0 && error->manager.msg_code == JWRN_JPEG_EOF)
        error->truncated = true;
}

void SetUpJpegError(JpegError& error) {
    // Fills in the whole table of handlers, so the two replacements must come after it.
    jpeg_std_error(&error.manager);
    error.manager.error_exit = JpegErrorExit;
    error.manager.emit_message = JpegMessage;
    error.truncated = false;
}

// Decodes the JPEG file into bottom-up 24-bit rows padded to 4 bytes (blue, green, red).
// Only plain locals live in this frame, so the error jump skips no destructor; `line` is
// the caller's scan-line buffer.
ERRCODE DecodeJpeg(std::FILE* file, std::int64_t fileBytes, std::vector<std::uint8_t>& rows,
                   std::vector<JSAMPLE>& line, int& width, int& height) {
    jpeg_decompress_struct info;
    JpegError error;
    SetUpJpegError(error);
    info.err = &error.manager;
    // The jump target must be set before the first libjpeg call that can fail. A fatal error in
    // any later step resumes here with a non-zero value.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return ERR_JPEG;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return ERR_JPEG;
    }
    // The size is checked before libjpeg sets up its buffers for the whole picture.
    width = int(info.image_width);
    height = int(info.image_height);
    // For 24 bits a row takes width * 3 bytes rounded up to a multiple of 4: a width of 5 needs 15
    // bytes and gets 16. A negative result marks a width that cannot be used.
    std::int64_t stride = plat::DIBRowBytes(width, 24);
    if (stride < 0 || width == 0 || height == 0) {
        jpeg_destroy_decompress(&info);
        return ERR_JPEG;
    }
    const std::int64_t pixels = std::int64_t(width) * height;
    // A small file may claim a huge picture, so the claim is weighed against the file's length:
    // 100 bytes can describe at most 51,200 pixels, and a 300 x 200 header on them is refused.
    // Arithmetic coding can spend less than a bit on a block, so there only the general pixel
    // limit applies.
    if (pixels > plat::MaxBitmapPixels ||
        (!info.arith_code && pixels > fileBytes * MaxJpegPixelsPerByte)) {
        jpeg_destroy_decompress(&info);
        return ERR_TOO_LARGE;
    }
    // One component stays grey and is spread over three channels below; other pictures are
    // requested as RGB.
    info.out_color_space = info.num_components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_start_decompress(&info);
    // The buffers are sized from the header's width and height, so the decoder's output has to
    // match them exactly.
    if (int(info.output_width) != width || int(info.output_height) != height) {
        jpeg_destroy_decompress(&info);
        return ERR_JPEG;
    }
    rows.assign(std::size_t(stride * height), 0);
    line.assign(std::size_t(width) * info.output_components, 0);
    JSAMPROW lines[1] = {line.data()};
    while (info.output_scanline < info.output_height) {
        // Taken before the read, because jpeg_read_scanlines advances output_scanline.
        std::size_t y = info.output_scanline;
        jpeg_read_scanlines(&info, lines, 1);
        std::uint8_t* out = rows.data() + (std::size_t(height) - 1 - y) * std::size_t(stride);
        for (int x = 0; x < width; ++x) {
            const JSAMPLE* in = line.data() + std::size_t(x) * info.output_components;
            bool gray = info.output_components == 1;
            // RGB samples are stored as blue, green, red, so the first and third change places; a
            // grey sample is repeated three times.
            out[x * 3 + 0] = gray ? in[0] : in[2];
            out[x * 3 + 1] = gray ? in[0] : in[1];
            out[x * 3 + 2] = in[0];
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    // Truncation shows up as a flag rather than a jump, so it has to be tested after an otherwise
    // complete decode.
    return error.truncated ? ERR_JPEG : ERR_NONE;
}

// Encodes top-down red, green, blue rows (no gap between rows) into the file.
bool EncodeJpeg(std::FILE* file, const std::vector<std::uint8_t>& rgb, int width, int height) {
    jpeg_compress_struct info;
    JpegError error;
    SetUpJpegError(error);
    info.err = &error.manager;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Derives its settings from in_color_space, so that must be set first; the quality comes after
    // it, since the defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, JpegQuality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row =
            const_cast<JSAMPLE*>(rgb.data() + std::size_t(info.next_scanline) * width * 3);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

// A unique new file in the temporary folder with the prefix and the extension "jpg".
std::string TempJpegName(const char* prefix) {
    return plat::GetTempFileName(plat::GetTempPath(), prefix, "jpg");
}

// The load result of a platform decoder's fault.
ERRCODE LoadFailure(plat::ImageFault fault) {
    // Both size faults become one code, matching what DecodeJpeg returns for oversized pictures.
    return fault == plat::ImageFault::LargerThanItsBytes || fault == plat::ImageFault::LargerThanCap
               ? ERR_TOO_LARGE
               : ERR_LOAD;
}

// An empty file counts as a success and leaves the vector empty, so callers that need content must
// test for that.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Builds for example root/bitmaps/101.bmp, or an empty string when there is no resource folder,
// which callers take as "no such picture".
std::string ResourcePath(const char* folder, unsigned id, const char* extension) {
    std::string root = plat::GetResourceFolder();
    if (root.empty())
        return std::string();
    return root + "/" + folder + "/" + std::to_string(id) + "." + extension;
}

} // namespace

// ---- Construction and sharing ----

Bitmap::Bitmap(const unsigned int& resourceId) {
    // Only the low 16 bits name the resource: 0x10065 and 0x65 both select 101. When nothing can
    // be loaded, the bitmap stays empty.
    std::string path = ResourcePath("bitmaps", resourceId & 0xFFFF, "bmp");
    if (!path.empty())
        if (plat::HBITMAP handle = plat::LoadImageFile(path.c_str()))
            Adopt(handle, nullptr);
}

Bitmap::Bitmap(plat::HBITMAP handle) {
    ConstructFromHandle(handle);
}

Bitmap::Bitmap(const Bitmap& other) : record(other.record) {
    if (record != nullptr)
        ++record->owners;
}

Bitmap& Bitmap::operator=(const Bitmap& other) {
    // Comparing records covers self-assignment as well as two copies that already share a picture;
    // in both cases the count must not change.
    if (record != other.record) {
        // The new record gains its owner before the old one is released.
        if (other.record != nullptr)
            ++other.record->owners;
        Delete();
        record = other.record;
    }
    return *this;
}

Bitmap::~Bitmap() {
    Delete();
}

// Gives up this Bitmap's share. With copies left the count drops by one; the last owner, at 0,
// frees both platform objects and the record. The pointer is cleared either way, so a second call
// does nothing.
void Bitmap::Delete() {
    if (record == nullptr)
        return;
    if (record->owners > 0) {
        --record->owners;
    } else {
        plat::DeleteObject(record->handle);
        plat::DeleteObject(record->image);
        delete record;
    }
    record = nullptr;
}

// Takes ownership of both objects, which the record's last owner will delete. The previous share
// is released first, and other copies keep the old picture.
void Bitmap::Adopt(plat::HBITMAP handle, plat::HBITMAP image) {
    Delete();
    record = new Record;
    record->handle = handle;
    record->image = image;
}

void Bitmap::ConstructFromHandle(plat::HBITMAP handle) {
    if (handle == nullptr)
        return;
    // The record gets a copy of its own, so the caller keeps ownership of the handle passed in. If
    // the copy fails, the bitmap is left as it was.
    if (plat::HBITMAP copy = plat::CopyBitmap(handle))
        Adopt(copy, nullptr);
}

Bitmap Bitmap::FromPngRes(unsigned int resourceId) {
    Bitmap result;
    std::string path = ResourcePath("png", resourceId & 0xFFFF, "png");
    if (!path.empty())
        if (plat::HBITMAP image = plat::LoadPngFile(path.c_str()))
            result.Adopt(nullptr, image);
    return result;
}

// ---- Access ----

plat::HBITMAP Bitmap::GetHBitmap() {
    // Creates an empty record on demand, so even asking an empty Bitmap gives it something that
    // later copies share. The handle returned remains the record's; the const overload creates
    // nothing.
    if (record == nullptr)
        record = new Record;
    return record->handle;
}

plat::HBITMAP Bitmap::GetHBitmap() const {
    return record == nullptr ? nullptr : record->handle;
}

// Writes into the shared record, so all copies holding it see the new handle, and the last of them
// deletes it.
void Bitmap::SetHBitmap(plat::HBITMAP handle) {
    if (record == nullptr)
        record = new Record;
    record->handle = handle;
}

plat::HBITMAP Bitmap::GetPGdiplusBitmap() const {
    return record == nullptr ? nullptr : record->image;
}

Size Bitmap::GetSize() const {
    plat::BITMAP description;
    // Without a record, or when the platform cannot describe the object, the size is 0 x 0.
    if (record == nullptr ||
        !plat::GetObject(record->image != nullptr ? record->image : record->handle, &description))
        return Size(0, 0);
    return Size(description.bmWidth, description.bmHeight);
}

// Converts the handle alone, so a bitmap holding just a PNG image yields an empty DIB.
PackedDIB Bitmap::CreateDIB() const {
    return DIBFromBitmap(GetHBitmap(), nullptr);
}

// ---- Files ----

bool Bitmap::IsValidExtension(const SString& extension) {
    return IsJpgExtension(extension) || IsPngExtension(extension) ||
           extension.Lower().Compare("bmp") == CompareEqual;
}

bool Bitmap::IsJpgExtension(const SString& extension) {
    SString lower = extension.Lower();
    return lower.Compare("jpg") == CompareEqual || lower.Compare("jpeg") == CompareEqual;
}

bool Bitmap::IsPngExtension(const SString& extension) {
    return extension.Lower().Compare("png") == CompareEqual;
}

ERRCODE Bitmap::Load(const DirEntry& path) {
    // The old picture goes before the new one is read, so a failed load leaves the bitmap empty.
    Delete();
    SString extension = path.GetExtension();
    SString file(LinuxPath(path).c_str());
    if (IsJpgExtension(extension))
        return LoadJpeg(file);
    if (IsPngExtension(extension))
        return LoadPng(file);
    return LoadBMP(file);
}

ERRCODE Bitmap::Save(const DirEntry& path) const {
    SString extension = path.GetExtension();
    SString file(LinuxPath(path).c_str());
    if (IsJpgExtension(extension))
        return SaveJpeg(file);
    if (IsPngExtension(extension))
        return SavePng(file);
    return SaveBMP(file);
}

ERRCODE Bitmap::LoadBMP(const SString& path) {
    plat::ImageFault fault = plat::ImageFault::None;
    plat::HBITMAP handle = plat::LoadImageFile(path.GetStr(), &fault);
    if (handle == nullptr)
        return LoadFailure(fault);
    Adopt(handle, nullptr);
    return ERR_NONE;
}

ERRCODE Bitmap::LoadPng(const SString& path) {
    // A file that does not decode leaves the bitmap empty and reports the failure.
    plat::ImageFault fault = plat::ImageFault::None;
    plat::HBITMAP image = plat::LoadPngFile(path.GetStr(), &fault);
    if (image == nullptr)
        return LoadFailure(fault);
    Adopt(nullptr, image);
    return ERR_NONE;
}

ERRCODE Bitmap::LoadJpeg(const SString& path) {
    std::FILE* file = std::fopen(path.GetStr(), "rb");
    if (file == nullptr)
        return ERR_OPEN;
    std::vector<std::uint8_t> rows;
    std::vector<JSAMPLE> line;
    int width = 0, height = 0;
    // Stays 0 if seeking fails, and DecodeJpeg then refuses a Huffman-coded picture as too large,
    // since any pixel count exceeds 0.
    std::int64_t fileBytes = 0;
    if (std::fseek(file, 0, SEEK_END) == 0)
        fileBytes = std::ftell(file);
    // Finding the length moved to the end of the file; libjpeg reads from the current position.
    std::rewind(file);
    ERRCODE result = DecodeJpeg(file, fileBytes, rows, line, width, height);
    std::fclose(file);
    if (result != ERR_NONE)
        return result;
    plat::BITMAPINFOHEADER header;
    header.biWidth = width;
    // A positive height means bottom-up rows, the order in which DecodeJpeg fills them.
    header.biHeight = height;
    header.biBitCount = 24;
    plat::HBITMAP handle = plat::CreateDIBitmap(header, nullptr, rows.data(), rows.size());
    if (handle == nullptr)
        return ERR_JPEG;
    Adopt(handle, nullptr);
    return ERR_NONE;
}

// BMP file header, little-endian, followed by the packed DIB:
//   0 u16 "BM" (0x4D42)   2 u32 file size   6 u16 0   8 u16 0   10 u32 offset of the pixels
ERRCODE Bitmap::SaveBMP(const SString& path) const {
    // Converted before the file is opened, so a bitmap without a DIB does not wipe out an existing
    // file.
    PackedDIB dib = CreateDIB();
    if (dib.empty())
        return ERR_NODIB;
    std::FILE* file = std::fopen(path.GetStr(), "wb");
    if (file == nullptr)
        return ERR_WRITE;
    plat::BITMAPINFOHEADER header = ReadDibHeader(dib.data());
    std::uint32_t table = 0;
    // Bytes between header and pixels, needed for the offset field. An 8-bit picture has 4 << 8 =
    // 1024, so with a 40-byte header its pixels start at 14 + 40 + 1024 = 1078.
    if (header.biBitCount >= 1 && header.biBitCount <= 8)
        table = 4u << header.biBitCount;
    else if ((header.biBitCount == 16 || header.biBitCount == 32) &&
             header.biCompression == plat::BI_BITFIELDS)
        table = 12;
    else if (header.biBitCount == 24)
        table = 4 * header.biClrUsed;
    std::uint8_t fileHeader[FileHeaderSize];
    PutU16(fileHeader + 0, 0x4D42);
    PutU32(fileHeader + 2, std::uint32_t(dib.size() + FileHeaderSize));
    PutU16(fileHeader + 6, 0);
    PutU16(fileHeader + 8, 0);
    PutU32(fileHeader + 10, std::uint32_t(FileHeaderSize + header.biSize + table));
    bool written = std::fwrite(fileHeader, 1, FileHeaderSize, file) == FileHeaderSize &&
                   std::fwrite(dib.data(), 1, dib.size(), file) == dib.size();
    // Closing comes first in the condition so that it happens even after a failed write; it can
    // also report an error from flushing buffered data.
    return std::fclose(file) == 0 && written ? ERR_NONE : ERR_WRITE;
}

ERRCODE Bitmap::SavePng(const SString& path) const {
    plat::HBITMAP source = GetPGdiplusBitmap() != nullptr ? GetPGdiplusBitmap() : GetHBitmap();
    if (source == nullptr)
        return ERR_NODIB;
    return plat::SavePngFile(source, path.GetStr()) ? ERR_NONE : ERR_WRITE;
}

ERRCODE Bitmap::SaveJpeg(const SString& path) const {
    plat::HBITMAP handle = GetHBitmap();
    plat::BITMAP description;
    if (handle == nullptr || !plat::GetObject(handle, &description))
        return ERR_JPEG;
    int width = description.bmWidth, height = description.bmHeight;
    plat::BITMAPINFOHEADER header;
    header.biWidth = width;
    header.biHeight = -height; // top-down
    header.biBitCount = 24;
    std::int64_t stride = plat::DIBRowBytes(width, 24);
    std::vector<std::uint8_t> bgr(std::size_t(stride * height));
    // The negative height asks for top-down rows, the order EncodeJpeg expects. Fewer rows than
    // requested counts as a failure, before any file is created.
    if (plat::GetDIBits(handle, header, nullptr, bgr.data()) != height)
        return ERR_JPEG;
    std::vector<std::uint8_t> rgb(std::size_t(width) * height * 3);
    // Drops the row padding and turns blue, green, red into red, green, blue: channel c comes from
    // byte 2 - c of the pixel, so red (c = 0) is read from byte 2.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                rgb[(std::size_t(y) * width + x) * 3 + c] =
                    bgr[std::size_t(y) * stride + x * 3 + 2 - c];
    std::FILE* file = std::fopen(path.GetStr(), "wb");
    if (file == nullptr)
        return ERR_OPEN;
    bool encoded = EncodeJpeg(file, rgb, width, height);
    return std::fclose(file) == 0 && encoded ? ERR_NONE : ERR_JPEG;
}

// ---- JPEG data in memory ----

bool Bitmap::ConstructFromJPEGData(const std::uint8_t* data, int length) {
    if (data == nullptr || length <= 0)
        return false;
    std::string path = TempJpegName("bitmapjpg");
    if (path.empty())
        return false;
    bool written = false;
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        written = std::fwrite(data, 1, std::size_t(length), file) == std::size_t(length);
        // Closing flushes the buffer, so a full disk may show up only here; the data counts as
        // written when both steps succeed.
        written = std::fclose(file) == 0 && written;
    }
    // The name ends in "jpg", which leads Load to the JPEG decoder. The current picture is dropped
    // only once the data is on disk.
    if (written)
        Load(DirEntry(SString(path.c_str())));
    // Load has closed the file by now, and the file goes whether or not it was written in full.
    plat::DeleteFile(path);
    return false;
}

std::unique_ptr<std::uint8_t[]> Bitmap::CreateJPEGData(int& length) const {
    // Set first so that each failing return leaves a length of 0 beside the null pointer.
    length = 0;
    std::string path = TempJpegName("rzb");
    if (path.empty())
        return nullptr;
    std::vector<std::uint8_t> bytes;
    // The temporary name's "jpg" extension makes Save encode as JPEG; reading back is skipped if
    // that fails.
    bool ok = Save(DirEntry(SString(path.c_str()))) == ERR_NONE && ReadWholeFile(path, bytes);
    plat::DeleteFile(path);
    if (!ok || bytes.empty())
        return nullptr;
    auto result = std::make_unique<std::uint8_t[]>(bytes.size());
    std::memcpy(result.get(), bytes.data(), bytes.size());
    length = int(bytes.size());
    return result;
}

// ---- Stretching ----

Bitmap Bitmap::Stretch(OutputDevice* device, const Size& size, bool border, bool second) const {
    // The border adds one pixel on each side: a 100 x 50 request gives a 102 x 52 bitmap with the
    // picture at (1, 1). Without it the picture fills the bitmap.
    int frame = border ? 1 : 0;
    plat::HBITMAP source = GetPGdiplusBitmap() != nullptr ? GetPGdiplusBitmap() : GetHBitmap();
    plat::HBITMAP stretched = plat::StretchToBitmap(
        source, size.Width() + 2 * frame, size.Height() + 2 * frame, frame, frame, size.Width(),
        size.Height(), plat::COLORREF(static_cast<unsigned long>(Color(ColorButtonFace))));
    Bitmap result;
    if (stretched != nullptr)
        result.Adopt(stretched, nullptr);
    return result;
}

namespace {

// The desktop's colour of a pixel in a classic control colour; the pixel itself otherwise.
plat::COLORREF DesktopColorOfClassic(plat::COLORREF pixel) {
    const unsigned red = plat::GetRValue(pixel);
    const bool grey = red == plat::GetGValue(pixel) && red == plat::GetBValue(pixel);
    if (pixel == plat::RGB(212, 208, 200) || pixel == plat::RGB(192, 192, 192))
        return plat::GetSysColor(plat::COLOR_BTNFACE);
    // Near-black greys up to 64 count as text; a grey of 65 matches no rule and is kept. The other
    // rules need an exact colour.
    if (grey && red <= 64)
        return plat::GetSysColor(plat::COLOR_BTNTEXT);
    if (pixel == plat::RGB(128, 128, 128))
        return plat::GetSysColor(plat::COLOR_BTNSHADOW);
    if (pixel == plat::RGB(255, 255, 255))
        return plat::GetSysColor(plat::COLOR_BTNHIGHLIGHT);
    return pixel;
}

} // namespace

Bitmap Bitmap::InDesktopColors() const {
    const plat::HBITMAP source = GetHBitmap();
    // When the desktop sets no palette there is nothing to map, and the result simply shares this
    // bitmap's record.
    if (source == nullptr || !plat::DesktopSetsPalette())
        return *this;
    // Works on a separate copy, since painting into the shared record would recolour the other
    // Bitmaps that hold it.
    Bitmap mapped(source);
    const Size size = mapped.GetSize();
    const plat::HDC dc = plat::CreateCompatibleDC(nullptr);
    const plat::HGDIOBJ old = plat::SelectObject(dc, mapped.GetHBitmap());
    for (int y = 0; y < size.Height(); ++y)
        for (int x = 0; x < size.Width(); ++x) {
            const plat::COLORREF pixel = plat::GetPixel(dc, x, y);
            if (const plat::COLORREF desktop = DesktopColorOfClassic(pixel); desktop != pixel)
                plat::SetPixel(dc, x, y, desktop);
        }
    // The bitmap must leave the device context before the context is deleted and the result is
    // handed out.
    plat::SelectObject(dc, old);
    plat::DeleteDC(dc);
    return mapped;
}

// ---- DIB conversion ----

PackedDIB DIBFromBitmap(plat::HBITMAP bitmap, plat::HPALETTE palette) {
    plat::BITMAP description;
    if (bitmap == nullptr || !plat::GetObject(bitmap, &description))
        return PackedDIB();
    plat::BITMAPINFOHEADER header;
    header.biWidth = description.bmWidth;
    header.biHeight = description.bmHeight;
    header.biPlanes = 1;
    // Planes times bits per plane gives one packed depth: 1 plane of 24 bits becomes 24.
    header.biBitCount = std::uint16_t(description.bmPlanes * description.bmBitsPixel);
    std::int64_t stride = plat::DIBRowBytes(header.biWidth, header.biBitCount);
    std::int64_t image = stride * header.biHeight;
    std::uint32_t entries = ColorTableEntries(header.biBitCount, header.biClrUsed);
    // A 10 x 10 picture at 8 bits with a full table takes 40 + 4 * 256 + 12 * 10 = 1184 bytes.
    std::int64_t total = std::int64_t(DibHeaderSize) + 4 * entries + image;
    // Tested before the buffer is allocated and before the image size is narrowed to 32 bits.
    if (stride < 0 || total > MaxDibBytes)
        return PackedDIB();
    header.biSizeImage = std::uint32_t(image);
    PackedDIB dib(std::size_t(total), 0);
    WriteDibHeader(dib.data(), header);
    // The platform fills colour entries and pixels in one call; the pixels go straight to their
    // final place behind the table, and the entries are then written out byte by byte.
    std::vector<plat::RGBQUAD> colors(entries);
    if (plat::GetDIBits(bitmap, header, colors.data(), dib.data() + DibHeaderSize + 4 * entries) !=
        header.biHeight)
        return PackedDIB();
    for (std::uint32_t i = 0; i < entries; ++i) {
        std::uint8_t* entry = dib.data() + DibHeaderSize + 4 * i;
        entry[0] = colors[i].rgbBlue;
        entry[1] = colors[i].rgbGreen;
        entry[2] = colors[i].rgbRed;
        entry[3] = 0;
    }
    return dib;
}

plat::HBITMAP GethBMPFrompDIB(const std::uint8_t* dib, std::size_t size) {
    if (dib == nullptr || size < DibHeaderSize)
        return nullptr;
    // The first test guarantees the 40 bytes that ReadDibHeader reads.
    plat::BITMAPINFOHEADER header = ReadDibHeader(dib);
    std::uint32_t entries = ColorTableEntries(header.biBitCount, header.biClrUsed);
    // The order matters: a header size above the total is refused before the subtraction, which
    // would otherwise wrap around, and 256 bounds the table. With 100 bytes and a 40-byte header,
    // 16 entries need 64 bytes but 60 remain, so the DIB is refused.
    if (header.biSize < DibHeaderSize || header.biSize > size || entries > 256 ||
        size - header.biSize < 4 * std::size_t(entries))
        return nullptr;
    std::vector<plat::RGBQUAD> colors(entries);
    for (std::uint32_t i = 0; i < entries; ++i) {
        // The table follows the header's stated size, so headers longer than 40 bytes work too.
        const std::uint8_t* entry = dib + header.biSize + 4 * i;
        colors[i] = plat::RGBQUAD{entry[0], entry[1], entry[2], 0};
    }
    std::size_t offset = header.biSize + 4 * std::size_t(entries);
    // Passes on how many bytes remain after the table, so the pixel data comes with its true
    // length.
    return plat::CreateDIBitmap(header, colors.data(), dib + offset, size - offset);
}
