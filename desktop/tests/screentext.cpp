#include "desktop/tests/screentext.h"

#include "desktop/harness/commandrun.h"

#include <algorithm>
#include <cctype>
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

int Grey(const desktop::Rgb& pixel) {
    return (pixel.red * 30 + pixel.green * 59 + pixel.blue * 11) / 100;
}

// The area as a binary grey picture (PGM), enlarged within a margin of its ground, dark text
// on a light ground.
std::string GreyPicture(const desktop::ScreenImage& image, const desktop::Rect& area) {
    const int ground = Grey(image.MostCommonColour(area));
    const bool darkGround = ground < 128;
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
            const int grey =
                inside ? Grey(image.At(area.x + inX / kScale, area.y + inY / kScale)) : ground;
            picture.push_back(static_cast<char>(darkGround ? 255 - grey : grey));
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
