#include "platform/window/plainpng.h"

#include "platform/window/picturememory_qt.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace plat {

namespace {

// libpng reports an error by a long jump back into the stage that was decoding; warnings (an
// ancillary chunk with a bad CRC, which libpng leaves out) are not shown.
[[noreturn]] void OnPngError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void OnPngWarning(png_structp, png_const_charp) {}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The decoder's state, freed however the decoding ends.
class PngReadState {
public:
    PngReadState()
        : png_(png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning)),
          info_(png_ != nullptr ? png_create_info_struct(png_) : nullptr) {}
    ~PngReadState() { png_destroy_read_struct(&png_, &info_, nullptr); }
    PngReadState(const PngReadState&) = delete;
    PngReadState& operator=(const PngReadState&) = delete;

    bool Ready() const { return png_ != nullptr && info_ != nullptr; }
    png_structp Png() const { return png_; }
    png_infop Info() const { return info_; }

private:
    png_structp png_;
    png_infop info_;
};

// The most memory one chunk ahead of the pixels may take, text and colour profiles included.
constexpr png_alloc_size_t kLargestChunk = 16 * 1024 * 1024;

// Each stage that calls libpng holds its own jump target and no object with a destructor, so
// that a long jump skips nothing that needs ending.
bool ReadHeader(png_structp png, png_infop info, std::FILE* file) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_init_io(png, file);
    png_set_sig_bytes(png, 8);
    // As the general reader does, for files whose encoder declared a smaller window than it used.
    png_set_option(png, PNG_MAXIMUM_INFLATE_WINDOW, PNG_OPTION_ON);
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    // No chunk before the pixels takes more memory than this (the pixels are read in rows): a
    // length a damaged file claims is refused before it is taken.
    png_set_chunk_malloc_max(png, kLargestChunk);
    png_read_info(png, info);
    return true;
}

// 8 bits a channel, RGB or RGBA, without a colour key (tRNS) and without interlacing.
bool IsPlain(png_structp png, png_infop info) {
    const int type = png_get_color_type(png, info);
    return png_get_bit_depth(png, info) == 8 &&
           (type == PNG_COLOR_TYPE_RGB || type == PNG_COLOR_TYPE_RGB_ALPHA) &&
           png_get_interlace_type(png, info) == PNG_INTERLACE_NONE &&
           png_get_valid(png, info, PNG_INFO_tRNS) == 0;
}

// One decoded row of 8-bit samples (red, green, blue and, with alpha, alpha) as 32-bit pixels.
void StoreRow(const png_byte* samples, bool alpha, int width, std::uint32_t* pixels) {
    if (alpha) {
        for (int x = 0; x < width; ++x, samples += 4)
            pixels[x] = std::uint32_t(samples[3]) << 24 | std::uint32_t(samples[0]) << 16 |
                        std::uint32_t(samples[1]) << 8 | samples[2];
        return;
    }
    for (int x = 0; x < width; ++x, samples += 3)
        pixels[x] = 0xff000000u | std::uint32_t(samples[0]) << 16 | std::uint32_t(samples[1]) << 8 |
                    samples[2];
}

// The rows one at a time through a buffer of the file's own samples: libpng's per-sample
// transformations (swapping, filling) cost more than the whole decompression.
bool ReadPixels(png_structp png, bool alpha, png_bytep row, QImage* image) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    const int width = image->width();
    for (int y = 0; y < image->height(); ++y) {
        png_read_row(png, row, nullptr);
        StoreRow(row, alpha, width, reinterpret_cast<std::uint32_t*>(image->scanLine(y)));
    }
    png_read_end(png, nullptr);
    return true;
}

} // namespace

PlainPngResult ReadPlainPng(const char* path, std::int64_t maxPixels, PlainPngPicture& picture) {
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "rbe"));
    png_byte signature[8] = {};
    if (file == nullptr || std::fread(signature, 1, sizeof signature, file.get()) != 8 ||
        png_sig_cmp(signature, 0, sizeof signature) != 0)
        return PlainPngResult::NotPlain;
    PngReadState state;
    if (!state.Ready() || !ReadHeader(state.Png(), state.Info(), file.get()))
        return PlainPngResult::NotPlain;
    if (!IsPlain(state.Png(), state.Info()))
        return PlainPngResult::NotPlain;
    const std::int64_t width = png_get_image_width(state.Png(), state.Info());
    const std::int64_t height = png_get_image_height(state.Png(), state.Info());
    if (width <= 0 || height <= 0 || width > maxPixels / height)
        return PlainPngResult::NotPlain;
    const bool alpha = png_get_color_type(state.Png(), state.Info()) == PNG_COLOR_TYPE_RGB_ALPHA;
    QImage pixels = NewPicture(int(width), int(height),
                               alpha ? QImage::Format_ARGB32 : QImage::Format_ARGB32_Premultiplied);
    if (pixels.isNull())
        return PlainPngResult::NotPlain;
    std::vector<png_byte> row(png_get_rowbytes(state.Png(), state.Info()));
    if (!ReadPixels(state.Png(), alpha, row.data(), &pixels))
        return PlainPngResult::Damaged;
    picture.pixels = std::move(pixels);
    picture.alpha = alpha;
    return PlainPngResult::Decoded;
}

} // namespace plat
