#pragma once
// The lines of a document laid out for one device and page width, and the per-font advance
// cache that measures them. A line holds its characters' count (its ending break included),
// its left edge, top, ascent, descent and width.
#include "app/editor/ctextstyle.h"
#include "framework/draw/font.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class OutputDevice;
class RZText;

// One laid-out line.
struct CTextLine {
    int x = 0;
    int top = 0;
    std::uint16_t ascent = 0;
    std::uint16_t descent = 0;
    int width = 0;
    std::size_t count = 0;
    // 1 when the line ends with 13 or 5 (counted, not drawn).
    std::uint8_t trailing = 0;
    bool dirty = true;
    // The line that took every character left at the height limit; never drawn.
    bool lastLine = false;

    // The y below the line.
    int Bottom() const { return top + ascent + descent; }
};

// A line as an entry of the layout's chain of lines. The layout keeps its lines in order in one
// vector, so an entry's next and previous lines are the ones beside it there: the same record.
using CTextLineEntry = CTextLine;

// The fonts a document was measured with: per font its metrics and the advance of each byte.
class FontWidthCache {
public:
    struct Entry {
        CTextStyle style;
        Font font;
        int ascent = 0;
        int descent = 0;
        std::array<std::int16_t, 256> advances{};
    };

    // Selects the font of the style on the device, measuring it on first use.
    const Entry& Select(OutputDevice& device, const CTextStyle& style);
    // Forgets every font (the device changed).
    void Clear() { entries.clear(); }

private:
    std::vector<std::unique_ptr<Entry>> entries;
    const Entry* selected = nullptr;
};

// The lines of one document.
class TextLayout {
public:
    // The y at which the height limit stops the layout.
    static constexpr int kHeightLimit = 32513;
    // The x every tab past the last stop goes to.
    static constexpr int kNoTabStop = 0x7FFF;

    // Sets the page width and marks every line dirty.
    void SetWidth(int value);
    int GetWidth() const { return width; }
    // Lays the whole text out again.
    void Layout(const RZText& text, OutputDevice& device, FontWidthCache& cache);
    // Lays out again after an edit at the position that inserted (delta > 0) or removed
    // (delta < 0) characters: from the line before the edited one until the new lines meet
    // the old ones again; the lines after that only move.
    void Update(const RZText& text, OutputDevice& device, FontWidthCache& cache,
                std::size_t position, std::ptrdiff_t delta);
    // The lines.
    const std::vector<CTextLine>& GetLines() const { return lines; }
    // The index of the first character of the line.
    std::size_t StartOf(std::size_t line) const;
    // The line that holds the position; a position at the end of a line that has no break
    // belongs to the next line unless it is the last one.
    std::size_t LineOf(std::size_t position) const;
    // The line whose band holds y (the first or last when outside).
    std::size_t LineAtY(int y) const;
    // The x of every character boundary of the line (count + 1 values, the first the line's
    // own x).
    std::vector<int> CharXPositions(const RZText& text, OutputDevice& device, FontWidthCache& cache,
                                    std::size_t line) const;
    // The height of the laid-out text (20 without lines).
    int TextHeight() const;
    // Where a page from top with the height should end (see the printing text job); -1 when
    // the rest fits.
    int PageEnd(const RZText& text, int top, int height) const;

private:
    // Lays the lines from the character on, the first at top, to the end of the text.
    void LayFrom(const RZText& text, OutputDevice& device, FontWidthCache& cache, std::size_t pos,
                 int top);
    // Adds the empty last line after a final break (or of an empty text).
    void FinishLines(const RZText& text, OutputDevice& device, FontWidthCache& cache, int top);
    // The line that starts at the character, at top.
    CTextLine LayLine(const RZText& text, OutputDevice& device, FontWidthCache& cache,
                      std::size_t pos, int top) const;
    // The advance of the character at the index at x from the line's indent.
    int Advance(const RZText& text, OutputDevice& device, FontWidthCache& cache, std::size_t index,
                int x, int indent, const FontWidthCache::Entry& font, int& ascent,
                int& descent) const;

    int width = 100;
    std::vector<CTextLine> lines{CTextLine{}};
};
