#include "desktop/harness/screenimage.h"

#include "desktop/harness/commandrun.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

namespace desktop {

namespace {

// Fields of xwd's file header: 25 numbers of 32 bits, most significant byte first.
enum XwdField {
    kHeaderSize = 0,
    kPixmapWidth = 4,
    kPixmapHeight = 5,
    kByteOrder = 7,
    kBitsPerPixel = 11,
    kBytesPerLine = 12,
    kRedMask = 14,
    kGreenMask = 15,
    kBlueMask = 16,
    kColourCount = 19,
    kFieldCount = 25
};
constexpr std::size_t kColourEntrySize = 12;

std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::uint32_t PixelValue(const std::string& bytes, std::size_t at, int size, bool msbFirst) {
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
        value |=
            msbFirst ? std::uint32_t(byte) << (8 * (size - 1 - i)) : std::uint32_t(byte) << (8 * i);
    }
    return value;
}

int Channel(std::uint32_t value, std::uint32_t mask) {
    if (mask == 0)
        return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0)
        ++shift;
    const std::uint32_t top = mask >> shift;
    return static_cast<int>(((value & mask) >> shift) * 255 / top);
}

Rgb Split(std::uint32_t packed) {
    return {int((packed >> 16) & 0xFF), int((packed >> 8) & 0xFF), int(packed & 0xFF)};
}

bool Near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance;
}

} // namespace

ScreenImage ScreenImage::CaptureRoot() {
    ToolResult shot = RunTool({"xwd", "-root", "-silent"});
    if (shot.exitCode != 0)
        return {};
    return FromXwd(std::move(shot.output));
}

ScreenImage ScreenImage::FromXwd(std::string bytes) {
    ScreenImage image;
    if (bytes.size() < kFieldCount * 4)
        return image;
    auto field = [&](int index) { return BigEndian(bytes, static_cast<std::size_t>(index) * 4); };
    const int width = static_cast<int>(field(kPixmapWidth));
    const int height = static_cast<int>(field(kPixmapHeight));
    const int bitsPerPixel = static_cast<int>(field(kBitsPerPixel));
    const std::size_t perLine = field(kBytesPerLine);
    const std::size_t start = field(kHeaderSize) + field(kColourCount) * kColourEntrySize;
    if ((bitsPerPixel != 24 && bitsPerPixel != 32) || width <= 0 || height <= 0 ||
        start + perLine * static_cast<std::size_t>(height) > bytes.size())
        return image;
    const bool msbFirst = field(kByteOrder) != 0;
    const std::uint32_t red = field(kRedMask), green = field(kGreenMask), blue = field(kBlueMask);
    const int size = bitsPerPixel / 8;
    image.width_ = width;
    image.height_ = height;
    image.pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t value = PixelValue(
                bytes, start + perLine * std::size_t(y) + std::size_t(x * size), size, msbFirst);
            image.pixels_[std::size_t(y) * std::size_t(width) + std::size_t(x)] = std::uint32_t(
                Channel(value, red) << 16 | Channel(value, green) << 8 | Channel(value, blue));
        }
    return image;
}

Rgb ScreenImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return {};
    return Split(pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)]);
}

bool ScreenImage::SavePng(const std::string& path) const {
    if (Empty())
        return false;
    // A binary PPM on convert's input: no file of its own to clean up.
    std::string ppm = "P6\n" + std::to_string(width_) + " " + std::to_string(height_) + "\n255\n";
    ppm.reserve(ppm.size() + pixels_.size() * 3);
    for (const std::uint32_t packed : pixels_) {
        ppm += static_cast<char>((packed >> 16) & 0xFF);
        ppm += static_cast<char>((packed >> 8) & 0xFF);
        ppm += static_cast<char>(packed & 0xFF);
    }
    return RunTool({"convert", "ppm:-", "png:" + path}, ppm).exitCode == 0;
}

Rect ScreenImage::Clip(const Rect& area) const {
    const int left = std::max(area.x, 0), top = std::max(area.y, 0);
    const int right = std::min(area.Right(), width_), bottom = std::min(area.Bottom(), height_);
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

int ScreenImage::CountColour(const Rect& area, Rgb colour, int tolerance) const {
    const Rect clipped = Clip(area);
    int count = 0;
    for (int y = clipped.y; y < clipped.Bottom(); ++y)
        for (int x = clipped.x; x < clipped.Right(); ++x)
            count += Near(At(x, y), colour, tolerance);
    return count;
}

Rect ScreenImage::FindColour(const Rect& area, Rgb colour, int tolerance) const {
    const Rect clipped = Clip(area);
    int left = clipped.Right(), top = clipped.Bottom(), right = clipped.x - 1,
        bottom = clipped.y - 1;
    for (int y = clipped.y; y < clipped.Bottom(); ++y)
        for (int x = clipped.x; x < clipped.Right(); ++x)
            if (Near(At(x, y), colour, tolerance)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < left)
        return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

int ScreenImage::CountColours(const Rect& area, int limit) const {
    const Rect clipped = Clip(area);
    std::set<std::uint32_t> seen;
    for (int y = clipped.y; y < clipped.Bottom(); ++y)
        for (int x = clipped.x; x < clipped.Right(); ++x) {
            seen.insert(pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)]);
            if (static_cast<int>(seen.size()) >= limit)
                return limit;
        }
    return static_cast<int>(seen.size());
}

Rgb ScreenImage::MostCommonColour(const Rect& area) const {
    const Rect clipped = Clip(area);
    std::map<std::uint32_t, int> counts;
    for (int y = clipped.y; y < clipped.Bottom(); ++y)
        for (int x = clipped.x; x < clipped.Right(); ++x)
            ++counts[pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)]];
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](auto& a, auto& b) { return a.second < b.second; });
    return most == counts.end() ? Rgb{} : Split(most->first);
}

Rect ScreenImage::DifferenceFrom(const ScreenImage& other, const Rect& area) const {
    const Rect clipped = Clip(area);
    int left = clipped.Right(), top = clipped.Bottom(), right = clipped.x - 1,
        bottom = clipped.y - 1;
    for (int y = clipped.y; y < clipped.Bottom(); ++y)
        for (int x = clipped.x; x < clipped.Right(); ++x)
            if (!(At(x, y) == other.At(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < left)
        return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

std::vector<Span> ScreenImage::DarkSpans(const Rect& area, bool horizontal, int join,
                                         int darkest) const {
    const Rect clipped = Clip(area);
    const int outer = horizontal ? clipped.width : clipped.height;
    const int inner = horizontal ? clipped.height : clipped.width;
    std::vector<Span> spans;
    for (int i = 0; i < outer; ++i) {
        bool ink = false;
        for (int j = 0; j < inner && !ink; ++j) {
            const int x = clipped.x + (horizontal ? i : j);
            const int y = clipped.y + (horizontal ? j : i);
            const Rgb pixel = At(x, y);
            ink = std::max({pixel.red, pixel.green, pixel.blue}) <= darkest;
        }
        if (!ink)
            continue;
        const int at = (horizontal ? clipped.x : clipped.y) + i;
        if (!spans.empty() && at - (spans.back().start + spans.back().length) <= join)
            spans.back().length = at - spans.back().start + 1;
        else
            spans.push_back({at, 1});
    }
    return spans;
}

} // namespace desktop
