/*
 * Splits a text into paragraphs, wraps them into lines at a width and draws a range of those lines
 * on a device. The constructor only splits; Layout must run before the height, the breaks or the
 * drawing mean anything, as these read the lines it stores. Line positions are kept in points and
 * turned into pixels only when drawing.
 */
#include "app/printing/rztext.h"

#include "framework/draw/outputdevice.h"

#include <algorithm>

namespace {

// Lines are a fifth taller than the font.
constexpr int kLineNumerator = 6;
constexpr int kLineDenominator = 5;

// The width of a text in points on the device (its pixels scaled by its points-to-pixels ratio).
int WidthInPoints(OutputDevice& device, const SString& text) {
    const int pixels = device.GetTextSize(text, 0, StringToEnd).Width();
    // Measuring 100 points instead of one keeps the fraction of the ratio: at 417 pixels per 100
    // points, 300 pixels give 71. The minimum of 1 prevents a division by zero.
    const int perHundred = std::max(1, device.GetWidthPixel(100));
    return pixels * 100 / perHundred;
}

} // namespace

RZText::RZText(const SString& text, const SString& face, int size)
    : face_(face), size_(std::max(1, size)) {
    SString paragraph;
    for (unsigned i = 0; i < text.Len(); ++i) {
        if (text[i] == '\n') {
            paragraphs_.push_back(paragraph);
            paragraph = SString();
        } else if (text[i] != '\r') {
            paragraph += text[i];
        }
    }
    // The last paragraph has no newline after it, so it is added here; an empty text thus gives
    // one empty paragraph.
    paragraphs_.push_back(paragraph);
}

int RZText::LineHeight() const {
    // Whole points, rounded down: size 10 gives 12, size 9 gives 10.
    return size_ * kLineNumerator / kLineDenominator;
}

void RZText::Layout(int width, OutputDevice& device) {
    lines_.clear();
    Font font(face_, device.GetHeightPixel(size_));
    device.ChangeFont(font);
    for (const SString& paragraph : paragraphs_)
        LayoutParagraph(paragraph, std::max(1, width), device);
}

// Words go on a line while they fit; a word wider than the line stands on a line of its own.
void RZText::LayoutParagraph(const SString& paragraph, int width, OutputDevice& device) {
    SString line;
    unsigned i = 0;
    const unsigned length = paragraph.Len();
    // The body runs at least once, so an empty paragraph still takes up one blank line.
    do {
        unsigned end = i;
        while (end < length && paragraph[end] != ' ')
            ++end;
        const SString word(paragraph, i, end - i);
        SString longer = line;
        if (longer.Len() > 0)
            longer += " ";
        longer += word;
        // An empty line accepts any word, otherwise a word wider than the line would first push
        // out a blank line.
        if (line.Len() > 0 && WidthInPoints(device, longer) > width) {
            lines_.push_back(Line{line, int(lines_.size()) * LineHeight()});
            line = word;
        } else {
            line = longer;
        }
        i = end + 1;
    } while (i < length);
    lines_.push_back(Line{line, int(lines_.size()) * LineHeight()});
}

int RZText::GetHeight() const {
    return int(lines_.size()) * LineHeight();
}

int RZText::FindBreak(int start, int height) const {
    int found = -1;
    for (const Line& line : lines_) {
        const int last = line.top + LineHeight() - 1;
        if (last >= start && last < start + height)
            found = last;
    }
    return found;
}

void RZText::Draw(OutputDevice& device, Point origin, int start, int end) const {
    Font font(face_, device.GetHeightPixel(size_));
    font.ChangeTransparent(true);
    device.ChangeFont(font);
    for (const Line& line : lines_) {
        // Only lines lying wholly inside the range are drawn, so a line cut by a page end never
        // appears in halves.
        if (line.top < start || line.top + LineHeight() - 1 > end)
            continue;
        const int y = origin.Y() + device.GetHeightPixel(line.top - start);
        device.DrawTextA(Point(origin.X(), y), line.text, 0, StringToEnd);
    }
}
