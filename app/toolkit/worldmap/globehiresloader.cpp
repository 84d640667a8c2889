/*
 * Decodes one picture file into 32-bit pixels, on a worker thread or not at all. Start joins any
 * earlier worker, resets the path, image and flags, and runs a new worker through two links back
 * to this object: LoadHiResImage fills the image and raises loaded, OnHiResLoaded raises ready. A
 * decode that gives up early leaves loaded false, so ready without loaded means there is no new
 * picture.
 */
#include "app/toolkit/worldmap/globehiresloader.h"

#include "framework/base/direntry.h"
#include "framework/draw/bitmap.h"
#include "platform/window/gdiobject.h"

#include <filesystem>

namespace {

// The largest side of a high-resolution Earth picture the globe takes.
constexpr int kLargestSide = 8192;

} // namespace

GlobeHiResLoader::~GlobeHiResLoader() {
    WaitForWorker();
}

void GlobeHiResLoader::WaitForWorker() {
    if (!worker)
        return;
    worker->Wait(plat::INFINITE);
    worker.reset();
}

void GlobeHiResLoader::Start(const std::string& file, bool threaded) {
    // Must come first: a running worker reads the path and writes the image that the next lines
    // replace.
    WaitForWorker();
    path = file;
    inThread = threaded;
    loaded = false;
    image = plat::gl::TextureImage{};
    if (!inThread) {
        ready = true;
        return;
    }
    ready = false;
    worker = std::make_unique<RZThread>(
        Link(this, static_cast<Link::Function>(&GlobeHiResLoader::LoadHiResImage)), nullptr,
        Link(this, static_cast<Link::Function>(&GlobeHiResLoader::OnHiResLoaded)));
    worker->Start(0);
}

long GlobeHiResLoader::LoadHiResImage(void*) {
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error))
        return 0;
    // The picture's own reader (JPEG, PNG or BMP), its pixels copied out on this thread.
    Bitmap picture;
    if (picture.Load(DirEntry(SString(path.c_str()))) != ERR_NONE || !picture.GetHBitmap())
        return 0;
    const Size size = picture.GetSize();
    // The bound also keeps biSizeImage within 32 bits: 8192 by 8192 pixels take 268,435,456 bytes.
    if (size.Width() <= 0 || size.Height() <= 0 || size.Width() > kLargestSide ||
        size.Height() > kLargestSide)
        return 0;
    plat::gl::TextureImage read;
    read.width = std::uint32_t(size.Width());
    read.height = std::uint32_t(size.Height());
    read.argb.assign(std::size_t(read.width) * read.height, 0);
    plat::BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = size.Width();
    // A negative height asks for the rows from the top down, so argb starts at the picture's top
    // left pixel.
    header.biHeight = -size.Height();
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biSizeImage = std::uint32_t(read.argb.size() * 4);
    if (plat::GetDIBits(picture.GetHBitmap(), header, nullptr,
                        reinterpret_cast<plat::BYTE*>(read.argb.data())) != size.Height())
        return 0;
    // GDI gives no usable alpha in the fourth byte, so each pixel is made opaque: 0x00336699
    // becomes 0xFF336699.
    for (std::uint32_t& pixel : read.argb)
        pixel |= 0xFF000000u;
    image = std::move(read);
    // Raised after the image is in place, so a thread that sees it true finds complete pixels.
    loaded = true;
    return 0;
}

long GlobeHiResLoader::OnHiResLoaded(void*) {
    ready = true;
    return 0;
}
