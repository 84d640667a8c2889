/*
 * Finds texture files whose names may differ in letter case from those on disk, and turns them
 * into images or device textures. The decoder is chosen by the lower-cased extension alone, with
 * one platform reader for whatever is not DDS, TGA or JPEG. LoadTextureFile decodes through
 * ReadTextureFile and uploads the result, while ReadTextureFileSize gets the dimensions without
 * decoding DDS or TGA pixels. None of them looks a name up without regard to case, so a caller
 * that needs this runs FindFileNoCase first.
 */
#include "app/game/d3scene/texturefile.h"

#include "app/game/d3scene/ddsimage.h"
#include "app/game/d3scene/tgaimage.h"

#include "framework/base/direntry.h"
#include "framework/draw/bitmap.h"
#include "platform/window/gdiobject.h"
#include "platform/window/imagecodec.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>

namespace {

std::string LowerCase(std::string text) {
    // The parameter is unsigned because std::tolower is undefined for negative values, which a
    // plain char above 127 may have.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// An exact match wins over one that differs in case; among several of the latter, the first in
// directory order is taken. Errors go to the error code, so a missing folder ends the search
// instead of throwing, and the exact path comes back for the later open to fail on.
std::filesystem::path FindEntryNoCase(const std::filesystem::path& folder,
                                      const std::string& name) {
    std::error_code error;
    const std::filesystem::path exact = folder / name;
    if (std::filesystem::exists(exact, error))
        return exact;
    const std::string wanted = LowerCase(name);
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error))
        if (LowerCase(it->path().filename().string()) == wanted)
            return it->path();
    return exact;
}

// A JPEG picture through the program's bitmap loader, its rows copied top-down as ARGB.
bool ReadJpegTexture(const std::filesystem::path& path, plat::gl::TextureImage& image,
                     std::string* why) {
    image = plat::gl::TextureImage{};
    Bitmap bitmap;
    if (bitmap.Load(DirEntry(SString(path.string().c_str()))) != ERRCODE(0)) {
        if (why)
            *why = "damaged picture";
        return false;
    }
    const Size size = bitmap.GetSize();
    // Signs are tested before the casts, since a negative side would turn into a huge unsigned
    // one. All of this precedes the allocation below.
    if (size.Width() <= 0 || size.Height() <= 0 ||
        std::uint32_t(size.Width()) > plat::gl::kMaxTextureSide ||
        std::uint32_t(size.Height()) > plat::gl::kMaxTextureSide) {
        if (why)
            *why = "larger than a texture can be";
        return false;
    }
    plat::BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = size.Width();
    // A negative height asks for the top row first, the order the image needs.
    header.biHeight = -size.Height();
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = plat::BI_RGB;
    image.width = std::uint32_t(size.Width());
    image.height = std::uint32_t(size.Height());
    image.argb.assign(std::size_t(image.width) * image.height, 0);
    header.biSizeImage = std::uint32_t(image.argb.size() * 4);
    const int rows = plat::GetDIBits(bitmap.GetHBitmap(), header, nullptr,
                                     reinterpret_cast<plat::BYTE*>(image.argb.data()));
    if (rows != size.Height()) {
        image = plat::gl::TextureImage{};
        if (why)
            *why = "damaged picture";
        return false;
    }
    // BI_RGB leaves the fourth byte without meaning, so the pixel is made opaque here: 0x00336699
    // becomes 0xFF336699.
    for (std::uint32_t& pixel : image.argb)
        pixel |= 0xFF000000u;
    return true;
}

} // namespace

// Walks the name one part at a time, so folders inside it are matched without regard to case too.
// An empty name gives the folder itself.
std::filesystem::path FindFileNoCase(const std::filesystem::path& folder, const std::string& name) {
    std::filesystem::path found = folder;
    for (const std::filesystem::path& part : std::filesystem::path(name))
        found = FindEntryNoCase(found, part.string());
    return found;
}

bool ReadTextureFile(const std::filesystem::path& path, plat::gl::TextureImage& image,
                     std::string* why) {
    const std::string extension = LowerCase(path.extension().string());
    if (extension == ".dds")
        return DdsImage::Read(path.string(), image, why);
    if (extension == ".tga")
        return TgaImage::Read(path.string(), image, why);
    if (extension == ".jpg" || extension == ".jpeg")
        return ReadJpegTexture(path, image, why);
    return plat::gl::ReadTextureImage(path.string(), image, why);
}

bool ReadTextureFileSize(const std::filesystem::path& path, std::uint32_t& width,
                         std::uint32_t& height) {
    width = height = 0;
    const std::string extension = LowerCase(path.extension().string());
    if (extension != ".dds" && extension != ".tga") {
        int w = 0, h = 0;
        if (!plat::ReadImageFileSize(path.string().c_str(), w, h) || w <= 0 || h <= 0)
            return false;
        width = std::uint32_t(w);
        height = std::uint32_t(h);
        return true;
    }
    // Twenty bytes reach the end of the DDS width at offset 16 and cover the TGA sides at 12 and
    // 14. A shorter file is refused.
    std::array<std::uint8_t, 20> header{};
    std::ifstream file(path, std::ios::binary);
    if (!file.read(reinterpret_cast<char*>(header.data()), std::streamsize(header.size())))
        return false;
    // Joins two bytes, lowest first: 00 01 gives 256.
    const auto half = [&](std::size_t at) {
        return std::uint32_t(header[at] | header[at + 1] << 8);
    };
    if (extension == ".tga") {
        width = half(12);
        height = half(14);
    } else {
        if (header[0] != 'D' || header[1] != 'D' || header[2] != 'S' || header[3] != ' ')
            return false;
        // DDS stores the height before the width, each in four bytes.
        height = half(12) | half(14) << 16;
        width = half(16) | half(18) << 16;
    }
    return width > 0 && height > 0;
}

plat::gl::Result LoadTextureFile(plat::gl::Device* device, const std::filesystem::path& path,
                                 std::unique_ptr<plat::gl::Texture>& texture, std::string* why) {
    texture.reset();
    std::error_code error;
    // Tested before the device and the decoder, so a missing file is told apart from a damaged
    // one, which gives kInvalidCall.
    if (!std::filesystem::is_regular_file(path, error))
        return plat::gl::kFileNotFound;
    plat::gl::TextureImage image;
    if (!device || !ReadTextureFile(path, image, why))
        return plat::gl::kInvalidCall;
    const plat::gl::Result result = device->CreateTexture(
        image.width, image.height, plat::gl::kA8R8G8B8, image.argb.data(), texture);
    // Negative results are failures; the caller then holds no texture.
    if (result < 0)
        texture.reset();
    return result;
}
