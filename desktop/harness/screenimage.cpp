/*
 * Turns a screen grab or a binary PPM into a grid of packed colours and answers questions about
 * regions of it. CaptureRoot goes through FromPixels, which, like FromPpm, hands back a default
 * empty image on bad input, so a filled image has exactly width times height pixels. The region
 * queries first cut their area to the picture with Clip, then scan what is left row by row, or
 * line by line along one axis in DarkSpans. Nothing changes an image after it is built, so queries
 * may run in any order.
 */
#include "desktop/harness/screenimage.h"

#include "desktop/harness/commandrun.h"
#include "desktop/harness/screencapture.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>

namespace desktop {

namespace {

Rgb Split(std::uint32_t packed) {
    return {int((packed >> 16) & 0xFF), int((packed >> 8) & 0xFF), int(packed & 0xFF)};
}

// The tolerance is inclusive and applies to each channel alone: with 10, red 100 matches 110 but
// not 111, however close green and blue are.
bool Near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance;
}

} // namespace

ScreenImage ScreenImage::CaptureRoot() {
    // A failed read arrives as 0 by 0 without pixels, which FromPixels turns into the empty image.
    ScreenPixels screen = ReadScreenPixels();
    return FromPixels(screen.width, screen.height, std::move(screen.pixels));
}

ScreenImage ScreenImage::FromPpm(const std::string& bytes) {
    ScreenImage image;
    // "P6", width, height and the largest value, each after white space; one byte of white
    // space before the pixels.
    std::size_t at = 2;
    int fields[3] = {};
    for (int& field : fields) {
        // The bounds checks let a cut-off header run out quietly; its unread fields stay 0 and are
        // refused below. So does a header with a "#" comment between the fields, as neither loop
        // steps over it.
        while (at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at])))
            ++at;
        while (at < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[at])))
            field = field * 10 + (bytes[at++] - '0');
    }
    ++at;
    const auto [width, height, maximum] = fields;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // For "P6", 2 by 1 and 255 with single separators, the header takes 11 bytes, so at is 11 and
    // at least 17 bytes are needed. Extra bytes after the pixels are accepted.
    if (bytes.rfind("P6", 0) != 0 || maximum != 255 || width <= 0 || height <= 0 ||
        at + 3 * count > bytes.size())
        return image;
    image.width_ = width;
    image.height_ = height;
    image.pixels_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto* rgb = reinterpret_cast<const unsigned char*>(bytes.data() + at + 3 * i);
        image.pixels_[i] = std::uint32_t(rgb[0]) << 16 | std::uint32_t(rgb[1]) << 8 | rgb[2];
    }
    return image;
}

ScreenImage ScreenImage::FromPixels(int width, int height, std::vector<std::uint32_t> pixels) {
    ScreenImage image;
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return image;
    image.width_ = width;
    image.height_ = height;
    image.pixels_ = std::move(pixels);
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
    // The "png:" prefix fixes the format whatever extension the path has.
    return RunTool({"convert", "ppm:-", "png:" + path}, ppm).exitCode == 0;
}

Rect ScreenImage::Clip(const Rect& area) const {
    // An area from x -5 with width 10 becomes x 0 with width 5. One wholly outside gets width or
    // height 0, so the callers' loops do nothing.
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
    // The bounds start inside out: for x 10 and width 5, left is 15 and right is 9. A first match
    // at 12 sets both to 12, giving width 1; without a match right stays below left.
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
            // Clip keeps this direct index in range. Whole words are compared, so pixels given to
            // FromPixels need a clear top byte, or one colour could count twice.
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
    // On a tie the smallest packed value wins, as the map is ordered and max_element keeps the
    // first maximum. An empty area gives black.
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
    // Outer walks the columns when horizontal, else the rows; inner looks along each for a first
    // dark pixel.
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
        // The difference is the number of clear lines between. With join 2, a run from 10 of
        // length 3 takes in 15 (gap 2, new length 6), while 16 starts a new span.
        if (!spans.empty() && at - (spans.back().start + spans.back().length) <= join)
            spans.back().length = at - spans.back().start + 1;
        else
            spans.push_back({at, 1});
    }
    return spans;
}

} // namespace desktop
