/*
 * Breaks a text into lines that fit a width, then answers which line holds a position or a height,
 * where characters lie and where a printed page ends. A line stores its character count but not
 * its start, so starts are found by adding up counts, which together cover the text. LayLine makes
 * one line; Layout repeats it over the whole text, while Update repeats it from just before an
 * edit and copies the old tail once line ends agree. Widths come from a FontWidthCache, which also
 * tracks the font set on the device. Queries read the stored lines, so the layout must be brought
 * up to date first.
 */
#include "app/editor/document/textlayout.h"

#include "app/editor/document/rztext.h"
#include "app/editor/linelink.h"
#include "framework/draw/bitmap.h"
#include "framework/draw/color.h"
#include "framework/draw/outputdevice.h"

#include <algorithm>

namespace {
// The height of a layout without lines.
constexpr int kEmptyHeight = 20;
// A shift of this much or more counts as none (a line wider than the page).
constexpr int kMaxShift = 0x7000;

// A line may break on either side of these bytes. The space is left out because LayLine allows a
// break before it only in right-aligned text.
bool IsBreakByte(std::uint8_t c) {
    return c == RZText::kParagraphEnd || c == RZText::kPageBreak || c == RZText::kAnchor ||
           c == RZText::kTab;
}

// A line ends right after one of these bytes, and the byte stays on its line even when the line is
// full.
bool EndsParagraph(std::uint8_t c) {
    return c == RZText::kParagraphEnd || c == RZText::kPageBreak;
}
} // namespace

// Finds the measurements of a style and leaves its font on the device. A style met for the first
// time has its bytes measured once; later calls only search the entries. Each entry is allocated
// on its own, so adding further styles does not move one already returned.
const FontWidthCache::Entry& FontWidthCache::Select(OutputDevice& device, const CTextStyle& style) {
    for (const auto& entry : entries)
        if (entry->style == style) {
            // Skipping the font change relies on `selected` being what the device really holds, so
            // a cache belongs to one device, and other code must not change that device's font
            // between calls.
            if (selected != entry.get())
                device.ChangeFont(entry->font);
            selected = entry.get();
            return *entry;
        }
    auto entry = std::make_unique<Entry>();
    entry->style = style;
    entry->font = style.MakeFont();
    device.ChangeFont(entry->font);
    const FontMetric metric = device.GetFontMetric();
    entry->ascent = metric.ascent;
    entry->descent = metric.descent;
    // Bytes below 32 count as zero wide, so a paragraph end adds nothing to a line; tabs and
    // anchors get their widths in Advance. Bytes are measured singly, so a line's width is a plain
    // sum.
    for (int c = 0; c < 256; ++c) {
        const char one = static_cast<char>(c);
        entry->advances[static_cast<std::size_t>(c)] =
            static_cast<std::int16_t>(c < 32 ? 0 : device.GetTextSize(SString(one), 0, 1).Width());
    }
    entries.push_back(std::move(entry));
    selected = entries.back().get();
    return *selected;
}

// Lines keep their old geometry here and are only marked. Update checks the mark on the last line
// and then lays out the whole text, because no old line can be reused at another width.
void TextLayout::SetWidth(int value) {
    width = value;
    for (CTextLine& line : lines)
        line.dirty = true;
}

// Gives the width of the character at `index` when it is placed x pixels after the indent. LayLine
// and CharXPositions both use it, so that breaking and caret positions agree. Tall links raise
// `ascent`, while `descent` is left as it is.
int TextLayout::Advance(const RZText& text, OutputDevice& device, FontWidthCache& cache,
                        std::size_t index, int x, int indent, const FontWidthCache::Entry& font,
                        int& ascent, int& descent) const {
    const std::uint8_t c = text.GetChar(index);
    // Tab stops are counted with the indent included. With an indent of 20, x at 50 and the next
    // stop at 100, the tab is 30 wide; a stop that lies behind gives 0, never a step back.
    if (c == RZText::kTab)
        return std::max(0, text.NextTabStop(indent + x, index) - indent - x);
    if (c != RZText::kAnchor)
        return font.advances[c];
    const AHyperLink* link = text.LinkAt(static_cast<std::int32_t>(index + 1));
    if (link == nullptr)
        return 0;
    switch (link->GetDisplayKind()) {
    case AHyperLink::DisplayText: {
        const SString shown = link->GetText();
        int w = 0;
        // The link's text is summed in the font of the surrounding characters. It counts as a
        // single character of the text, so a line cannot break inside it.
        for (unsigned k = 0; k < shown.Len(); ++k)
            w += font.advances[static_cast<std::uint8_t>(shown.GetStr()[k])];
        return w;
    }
    case AHyperLink::DisplayRule: {
        const auto* rule = dynamic_cast<const LineLink*>(link);
        // The spaces around the rule and its thickness all go above the baseline: 4, 4 and 2 make
        // the line's ascent at least 10.
        const int h = rule ? rule->space1 + rule->space2 + rule->thickness : 0;
        ascent = std::max(ascent, h);
        return std::max(0, width - x);
    }
    default: {
        int w = 0;
        int h = 0;
        link->GetSize(w, h);
        // A picture held by the text takes precedence over the size the link reports.
        if (const Bitmap* picture = text.PictureOf(*link)) {
            w = picture->GetSize().Width();
            h = picture->GetSize().Height();
        }
        ascent = std::max(ascent, h);
        (void)device;
        (void)cache;
        return w;
    }
    }
}

void TextLayout::Layout(const RZText& text, OutputDevice& device, FontWidthCache& cache) {
    lines.clear();
    LayFrom(text, device, cache, 0, 0);
}

// Lays out again only what an edit of `delta` characters at `position` can have changed; a
// negative delta is a deletion. The text must already hold the edit, while `lines` still describes
// the text before it. That is checked by comparing the old counts plus delta with the new length.
void TextLayout::Update(const RZText& text, OutputDevice& device, FontWidthCache& cache,
                        std::size_t position, std::ptrdiff_t delta) {
    // Old line ends beyond the edit, moved by the edit, are where the new lines may meet the
    // old ones again.
    const std::size_t editEnd =
        position + static_cast<std::size_t>(std::max<std::ptrdiff_t>(-delta, 0));
    std::vector<CTextLine> old = std::move(lines);
    lines.clear();
    std::size_t oldLength = 0;
    for (const CTextLine& l : old)
        oldLength += l.count;
    // Lines that do not cover the text as it was before the edit are laid out afresh.
    if (old.empty() || old.back().dirty ||
        static_cast<std::ptrdiff_t>(oldLength) + delta !=
            static_cast<std::ptrdiff_t>(text.GetLength())) {
        LayFrom(text, device, cache, 0, 0);
        return;
    }
    // An edit inside the characters past the height limit only changes what that line holds.
    if (old.back().lastLine && position >= oldLength - old.back().count) {
        lines = std::move(old);
        lines.back().count =
            static_cast<std::size_t>(static_cast<std::ptrdiff_t>(lines.back().count) + delta);
        return;
    }
    std::size_t line = 0;
    std::size_t start = 0;
    // Finds the old line that holds the edit. An edit exactly at a line's start belongs to that
    // line, and one at the end of the text to the last line.
    while (line + 1 < old.size() && start + old[line].count <= position) {
        start += old[line].count;
        ++line;
    }
    // The line before may take words back from the edited one.
    if (line > 0) {
        --line;
        start -= old[line].count;
    }
    lines.assign(old.begin(), old.begin() + static_cast<std::ptrdiff_t>(line));
    // The old lines after the edit, by their end in new coordinates.
    std::size_t oldEnd = start;
    std::size_t next = line;
    const std::size_t length = text.GetLength();
    std::size_t pos = start;
    int top = line < old.size() ? old[line].top : 0;
    while (pos < length) {
        const CTextLine laid = LayLine(text, device, cache, pos, top);
        lines.push_back(laid);
        if (laid.lastLine)
            return;
        pos += laid.count;
        top = laid.Bottom() + 1;
        // Skip the old lines that end before the new line's end.
        while (next < old.size() && static_cast<std::ptrdiff_t>(oldEnd + old[next].count) +
                                            (oldEnd + old[next].count > editEnd ? delta : 0) <
                                        static_cast<std::ptrdiff_t>(pos)) {
            oldEnd += old[next].count;
            ++next;
        }
        // Old and new layout agree from here on when an old line end beyond the edit, moved by
        // delta, equals the new line's end. With old lines of 6, 6 and 5 characters and three
        // characters inserted at 11, the old end 12 becomes 15; a new line ending at 15 meets it,
        // and the third line can be copied.
        const bool meets =
            next < old.size() && oldEnd + old[next].count > editEnd &&
            static_cast<std::ptrdiff_t>(oldEnd + old[next].count) + delta ==
                static_cast<std::ptrdiff_t>(pos) &&
            pos > position + static_cast<std::size_t>(std::max<std::ptrdiff_t>(delta, 0));
        // The rest is as before, moved down or up by the change of height; a move changes
        // where the height limit falls, so then the rest is laid out too.
        if (meets && next + 1 < old.size() && (top == old[next + 1].top || !old.back().lastLine)) {
            // Counts and widths of the copied lines stay valid, so only their tops move. An empty
            // last line for the caret is copied along with them, which is why FinishLines is not
            // called on this way out.
            const int shift = top - old[next + 1].top;
            for (std::size_t k = next + 1; k < old.size(); ++k) {
                CTextLine moved = old[k];
                moved.top += shift;
                lines.push_back(moved);
            }
            return;
        }
    }
    FinishLines(text, device, cache, top);
}

// Appends lines from `pos` to the end of the text, the first at `top`. Each further line starts
// one pixel below the bottom of the one before. A line at the height limit has taken all the
// remaining characters, so nothing may follow it.
void TextLayout::LayFrom(const RZText& text, OutputDevice& device, FontWidthCache& cache,
                         std::size_t pos, int top) {
    const std::size_t length = text.GetLength();
    while (pos < length) {
        const CTextLine line = LayLine(text, device, cache, pos, top);
        lines.push_back(line);
        if (line.lastLine)
            return;
        top = line.Bottom() + 1;
        pos += line.count;
    }
    FinishLines(text, device, cache, top);
}

void TextLayout::FinishLines(const RZText& text, OutputDevice& device, FontWidthCache& cache,
                             int top) {
    const std::size_t length = text.GetLength();
    // An empty text, or one that ends with a break, has an empty last line for the caret.
    if (lines.empty() || lines.back().trailing) {
        CTextLine last;
        // The empty line has no character of its own, so it takes font and indent from the text's
        // last character.
        const FontWidthCache::Entry& font =
            cache.Select(device, text.StyleAt(length == 0 ? 0 : length - 1));
        last.top = top;
        last.ascent = static_cast<std::uint16_t>(font.ascent);
        last.descent = static_cast<std::uint16_t>(font.descent);
        last.x = length == 0 ? 0 : text.StyleAt(length - 1).indent;
        last.dirty = false;
        lines.push_back(last);
    }
}

// Lays out one line from `pos`, which must lie inside the text, and changes no stored line. It
// adds characters until one overflows, a paragraph ends or the kind changes, remembering the
// latest place to break and the width up to there. Indent and alignment are those of the first
// character's style.
CTextLine TextLayout::LayLine(const RZText& text, OutputDevice& device, FontWidthCache& cache,
                              std::size_t pos, int top) const {
    const std::size_t length = text.GetLength();
    CTextLine line;
    const CTextStyle& first = text.StyleAt(pos);
    const int indent = first.indent;
    const int available = width - indent;
    const std::uint16_t kind = text.GetBody().attributes.GetKind(pos);
    const FontWidthCache::Entry* font = &cache.Select(device, first);
    int ascent = font->ascent;
    int descent = font->descent;
    int x = 0;
    std::size_t breakAt = 0; // 0: no opportunity noted
    int breakWidth = 0;
    std::size_t end = pos;
    std::size_t k = pos;
    std::uint16_t currentIndex = text.GetBody().attributes.GetStyleIndex(pos);
    std::uint16_t currentKind = kind;
    for (; k < length; ++k) {
        const std::uint8_t c = text.GetChar(k);
        if (k > pos && text.GetBody().attributes.GetKind(k) != kind)
            break;
        // The break is noted before the character is measured, so a tab or link that overflows
        // moves to the next line whole. In right-aligned text a space can move as well, so that it
        // does not push the words away from the right edge.
        if (k > pos &&
            (IsBreakByte(c) || (first.alignment == CTextStyle::AlignRight && c == ' '))) {
            breakAt = k;
            breakWidth = x;
        }
        const std::uint16_t index = text.GetBody().attributes.GetStyleIndex(k);
        const std::uint16_t charKind = text.GetBody().attributes.GetKind(k);
        if (index != currentIndex || charKind != currentKind) {
            font = &cache.Select(device, text.StyleAt(k));
            ascent = std::max(ascent, font->ascent);
            descent = std::max(descent, font->descent);
            currentIndex = index;
            currentKind = charKind;
        }
        const int advance = Advance(text, device, cache, k, x, indent, *font, ascent, descent);
        // The first character is taken however wide it is; otherwise a page narrower than a
        // character would give lines of no characters and the layout would never advance.
        if (x + advance > available && k > pos && !EndsParagraph(c)) {
            // Without an opportunity the overflowing character starts the next line.
            if (breakAt > pos) {
                // Goes back to the noted break. If the "f" of "abc defg" overflows, the break
                // noted after the space is 4, so this line keeps "abc " and the next starts at
                // "d".
                k = breakAt;
                x = breakWidth;
            }
            break;
        }
        x += advance;
        if (EndsParagraph(c)) {
            // FinishLines reads this mark: if the text ends here, an empty line is added.
            line.trailing = 1;
            ++k;
            break;
        }
        if (c == ' ' || IsBreakByte(c)) {
            breakAt = k + 1;
            breakWidth = x;
        }
    }
    end = k;
    line.count = end - pos;
    line.width = x;
    const int slack = available - x;
    int shift = first.alignment == CTextStyle::AlignRight    ? slack
                : first.alignment == CTextStyle::AlignCentre ? slack / 2
                                                             : 0;
    if (shift < 0 || shift >= kMaxShift)
        shift = 0;
    line.x = indent + shift;
    line.top = top;
    line.ascent = static_cast<std::uint16_t>(ascent);
    line.descent = static_cast<std::uint16_t>(descent);
    line.dirty = false;
    // A line that reaches the height limit takes all the remaining characters, unmeasured, so the
    // counts still add up to the length of the text.
    if (line.top + ascent + descent >= kHeightLimit) {
        line.count = length - pos;
        line.lastLine = true;
    }
    return line;
}

// A line number past the last gives the sum of all counts.
std::size_t TextLayout::StartOf(std::size_t line) const {
    std::size_t start = 0;
    for (std::size_t k = 0; k < line && k < lines.size(); ++k)
        start += lines[k].count;
    return start;
}

// For "ab" and a paragraph end the counts are 3 and 0, so position 3 falls through to the empty
// last line. Without lines the answer is 0, which is then no valid index.
std::size_t TextLayout::LineOf(std::size_t position) const {
    std::size_t start = 0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::size_t end = start + lines[k].count;
        if (position < end || k + 1 == lines.size())
            return k;
        start = end;
    }
    return 0;
}

// Only the tops of following lines are compared, so heights above the first line give the first
// and heights below the text give the last.
std::size_t TextLayout::LineAtY(int y) const {
    for (std::size_t k = 0; k + 1 < lines.size(); ++k)
        if (y < lines[k + 1].top)
            return k;
    return lines.empty() ? 0 : lines.size() - 1;
}

// Gives the left edge of each character and the right edge of the last, so a line of n characters
// yields n + 1 values and an empty one just its own x. It measures again through the cache, which
// leaves the font of the line's last character on the device.
std::vector<int> TextLayout::CharXPositions(const RZText& text, OutputDevice& device,
                                            FontWidthCache& cache, std::size_t line) const {
    std::vector<int> xs;
    if (line >= lines.size())
        return xs;
    const CTextLine& l = lines[line];
    const std::size_t start = StartOf(line);
    // An empty last line starts at the length of the text, where there is no character to take a
    // style from.
    const int indent = text.GetLength() > start ? text.StyleAt(start).indent : 0;
    int x = 0;
    int ascent = 0;
    int descent = 0;
    xs.push_back(l.x);
    for (std::size_t k = start; k < start + l.count && k < text.GetLength(); ++k) {
        const FontWidthCache::Entry& font = cache.Select(device, text.StyleAt(k));
        x += Advance(text, device, cache, k, x, indent, font, ascent, descent);
        xs.push_back(l.x + x);
    }
    return xs;
}

// Unless the height limit cut the text off, room for one more line as high as the last is added
// below it.
int TextLayout::TextHeight() const {
    if (lines.empty())
        return kEmptyHeight;
    const CTextLine& last = lines.back();
    return last.Bottom() + (last.lastLine ? 0 : last.ascent + last.descent);
}

// Gives the y at which a page starting at `top` ends, or -1 if the rest of the text fits. A line
// whose bottom lies exactly on the limit still fits. A page break among the page's characters
// takes precedence over the height.
int TextLayout::PageEnd(const RZText& text, int top, int height) const {
    // Line A: the one before the first line whose bottom lies below top + height.
    auto lineBefore = [&](int limit) -> std::ptrdiff_t {
        for (std::size_t k = 0; k < lines.size(); ++k)
            if (lines[k].Bottom() > limit)
                return static_cast<std::ptrdiff_t>(k) - 1;
        return -2; // none reaches below the limit
    };
    const std::ptrdiff_t a = lineBefore(top + height);
    const std::ptrdiff_t b = lineBefore(top);
    const std::size_t e =
        a >= 0 ? StartOf(static_cast<std::size_t>(a)) + lines[static_cast<std::size_t>(a)].count
               : text.GetLength();
    const std::size_t s =
        b >= 0 ? StartOf(static_cast<std::size_t>(b)) + lines[static_cast<std::size_t>(b)].count
               : 0;
    // The test comes before the decrement, so the search runs backwards down to s + 1. The
    // character at s, the first of the page, is not looked at.
    for (std::size_t k = std::min(e, text.GetLength() ? text.GetLength() - 1 : 0) + 1; k-- > s + 1;)
        if (k < text.GetLength() && text.GetChar(k) == RZText::kPageBreak) {
            const CTextLine& holder = lines[LineOf(k)];
            return LineOf(k) + 1 == lines.size() ? holder.top + 2 * (holder.ascent + holder.descent)
                                                 : holder.Bottom();
        }
    return a >= 0 ? lines[static_cast<std::size_t>(a)].Bottom() : -1;
}
