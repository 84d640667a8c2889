#include "desktop/tests/screentext.h"

#include "desktop/harness/commandrun.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace desktoptest {
namespace {

// The chat list's ground and the width of its scroll bar.
constexpr desktop::Rgb kChatGround{61, 61, 61};
constexpr int kScrollBarWidth = 24;

// Small screen fonts read best three times as large, with a margin of the ground around them.
constexpr int kScale = 3;
constexpr int kMargin = 12;
// A pixel that differs from the ground by half the channel's range reads as full ink.
constexpr int kContrast = 2;

// The area as a binary grey picture (PGM) for the reader: each pixel as dark as it differs
// from the area's ground in its most different channel, so that text of any colour on any
// ground (light on dark, red on grey) reads as dark print on white paper; enlarged smoothly
// within a margin of white.
std::string GreyPicture(const desktop::ScreenImage& image, const desktop::Rect& area) {
    const desktop::Rgb ground = image.MostCommonColour(area);
    std::vector<int> grey(static_cast<std::size_t>(area.width) * area.height);
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x) {
            const desktop::Rgb pixel = image.At(area.x + x, area.y + y);
            const int difference =
                std::max({std::abs(pixel.red - ground.red), std::abs(pixel.green - ground.green),
                          std::abs(pixel.blue - ground.blue)});
            grey[static_cast<std::size_t>(y) * area.width + x] =
                255 - std::min(255, difference * kContrast);
        }
    // The grey between the four source pixels around the point, in source units.
    const auto at = [&](double fx, double fy) {
        fx = std::clamp(fx, 0.0, area.width - 1.0);
        fy = std::clamp(fy, 0.0, area.height - 1.0);
        const int x0 = static_cast<int>(fx);
        const int y0 = static_cast<int>(fy);
        const int x1 = std::min(x0 + 1, area.width - 1);
        const int y1 = std::min(y0 + 1, area.height - 1);
        const double ax = fx - x0;
        const double ay = fy - y0;
        const auto g = [&](int x, int y) {
            return grey[static_cast<std::size_t>(y) * area.width + x];
        };
        return (g(x0, y0) * (1 - ax) + g(x1, y0) * ax) * (1 - ay) +
               (g(x0, y1) * (1 - ax) + g(x1, y1) * ax) * ay;
    };
    const int width = area.width * kScale + 2 * kMargin;
    const int height = area.height * kScale + 2 * kMargin;
    std::string picture = "P5\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    picture.reserve(picture.size() + static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int inX = x - kMargin;
            const int inY = y - kMargin;
            const bool inside =
                inX >= 0 && inY >= 0 && inX < area.width * kScale && inY < area.height * kScale;
            const double value =
                inside ? at((inX + 0.5) / kScale - 0.5, (inY + 0.5) / kScale - 0.5) : 255.0;
            picture.push_back(static_cast<char>(static_cast<int>(value + 0.5)));
        }
    return picture;
}

// The text with every run of blanks as one blank and no blanks at its ends.
std::string Collapsed(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
        if (blank && (out.empty() || out.back() == ' '))
            continue;
        out.push_back(blank ? ' ' : c);
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

std::vector<std::string> ReadScreenLines(const desktop::ScreenImage& image,
                                         const desktop::Rect& area) {
    if (area.Empty())
        return {};
    // One thread: many paths read their screens at once.
    ::setenv("OMP_THREAD_LIMIT", "1", 0);
    const desktop::ToolResult read =
        desktop::RunTool({"tesseract", "stdin", "stdout", "--psm", "6"}, GreyPicture(image, area));
    std::vector<std::string> lines;
    if (read.exitCode != 0)
        return lines;
    std::istringstream text(read.output);
    for (std::string line; std::getline(text, line);)
        if (const std::string words = Collapsed(line); !words.empty())
            lines.push_back(words);
    return lines;
}

std::string ReadScreenText(const desktop::ScreenImage& image, const desktop::Rect& area) {
    std::string text;
    for (const std::string& line : ReadScreenLines(image, area))
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

desktop::Rect ChatLines(const desktop::ScreenImage& image, const desktop::Rect& chatPane) {
    desktop::Rect ground = image.FindColour(chatPane, kChatGround);
    ground.width = std::max(0, ground.width - kScrollBarWidth);
    return ground;
}

bool HoldsWords(const std::string& text, const std::string& words) {
    return Lower(Collapsed(text)).find(Lower(Collapsed(words))) != std::string::npos;
}

} // namespace desktoptest
