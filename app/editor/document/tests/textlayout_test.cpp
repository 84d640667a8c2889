// The lines of a laid-out text on a memory device: where each line starts and which line holds
// a position or a height, where a line breaks, the fonts of two styles measured apart, the end
// of a printed page, and the lines an edit lays out again against those of a whole layout.
#include "app/editor/document/textlayout.h"

#include "app/editor/document/rztext.h"
#include "app/editor/editorlinkmanager.h"
#include "app/editor/textfragment.h"
#include "framework/draw/virtualdevice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    // The characters with the base style, or with the style from `styled` on.
    void Fill(RZText& into, const std::string& chars, std::size_t styled = std::string::npos,
              const CTextStyle& style = CTextStyle::Base()) {
        TextFragment fragment(SString(chars.c_str()));
        fragment.hasAttributes = true;
        const std::uint16_t index = fragment.attributes.GetTable().Intern(style);
        for (std::size_t k = styled; k < chars.size(); ++k)
            fragment.attributes.SetStyleIndex(k, index);
        EditorLinkManager links;
        ASSERT_TRUE(into.InsertFragment(fragment, 0, chars.size(), 0, links, false));
    }
    // The x of the position from its line's left edge.
    int X(std::size_t position) {
        std::size_t line = 0;
        const int x = text.XOfPosition(position, line);
        return x - text.GetLayout().GetLines()[line].x;
    }
    void LayOut(int width) {
        text.SetLayoutWidth(width);
        text.Layout();
    }
    std::vector<std::size_t> Counts() const {
        std::vector<std::size_t> counts;
        for (const CTextLine& line : text.GetLayout().GetLines())
            counts.push_back(line.count);
        return counts;
    }

    VirtualDevice device;
    RZText text{&device};
};

TEST_F(TextLayoutTest, EachLineStartsWhereThePreviousEndsAndHoldsItsPositions) {
    Fill(text, "ab\rcd\ref");
    LayOut(100000);
    const TextLayout& layout = text.GetLayout();
    ASSERT_EQ(Counts(), (std::vector<std::size_t>{3, 3, 2}));
    EXPECT_EQ(layout.StartOf(0), 0u);
    EXPECT_EQ(layout.StartOf(1), 3u);
    EXPECT_EQ(layout.StartOf(2), 6u);
    // A position belongs to the line it starts; past the last line, to the last.
    const std::size_t lineOf[] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 2};
    for (std::size_t position = 0; position < std::size(lineOf); ++position)
        EXPECT_EQ(layout.LineOf(position), lineOf[position]) << position;
    // A height belongs to the line whose band holds it: the first pixel of a band and the one
    // before it.
    const std::vector<CTextLine>& lines = layout.GetLines();
    EXPECT_EQ(layout.LineAtY(lines[1].top - 1), 0u);
    EXPECT_EQ(layout.LineAtY(lines[1].top), 1u);
    EXPECT_EQ(layout.LineAtY(lines[2].top - 1), 1u);
    EXPECT_EQ(layout.LineAtY(lines[2].top), 2u);
    EXPECT_EQ(layout.LineAtY(-5), 0u);
    EXPECT_EQ(layout.LineAtY(100000), 2u);
    // The character boundaries of a line, none for a line past the last.
    FontWidthCache cache;
    EXPECT_EQ(layout.CharXPositions(text, device, cache, 0).size(), 4u);
    EXPECT_TRUE(layout.CharXPositions(text, device, cache, 3).empty());
}

// A line that overflows breaks after its last space, not at the overflowing character, and a
// line exactly as wide as the page fits; a word wider than the page is cut where it overflows.
TEST_F(TextLayoutTest, ALineBreaksAfterItsLastSpace) {
    Fill(text, "abc defg");
    LayOut(100000);
    ASSERT_EQ(Counts(), (std::vector<std::size_t>{8}));
    // A line as wide as the page fits; one pixel less breaks it.
    const int full = text.GetLayout().GetLines()[0].width;
    LayOut(full);
    EXPECT_EQ(Counts(), (std::vector<std::size_t>{8}));
    LayOut(full - 1);
    EXPECT_EQ(Counts(), (std::vector<std::size_t>{4, 4}));
    LayOut(100000);
    // "abc de" fits, "abc def" does not.
    const int fits = X(6);
    ASSERT_LT(fits, X(7));
    LayOut(X(7) - 1);
    EXPECT_EQ(Counts(), (std::vector<std::size_t>{4, 4}));
    RZText word{&device};
    Fill(word, "abcdefgh");
    word.SetLayoutWidth(fits);
    word.Layout();
    ASSERT_EQ(word.GetLayout().GetLines().size(), 2u);
    EXPECT_EQ(word.GetLayout().GetLines()[0].count + word.GetLayout().GetLines()[1].count, 8u);
    EXPECT_GT(word.GetLayout().GetLines()[0].count, 1u);
    EXPECT_LT(word.GetLayout().GetLines()[0].count, 8u);
    // A page narrower than a character still takes one character a line.
    word.SetLayoutWidth(1);
    word.Layout();
    std::vector<std::size_t> counts;
    for (const CTextLine& line : word.GetLayout().GetLines())
        counts.push_back(line.count);
    EXPECT_EQ(counts, std::vector<std::size_t>(8, 1));
}

// Characters of a style with a font twice as high are measured with that font, also when the
// base style's font was measured first.
TEST_F(TextLayoutTest, EachStyleIsMeasuredWithItsOwnFont) {
    CTextStyle large = CTextStyle::Base();
    large.height = CTextStyle::Base().height * 2;
    Fill(text, "mmmm", 2, large);
    LayOut(100000);
    const int small = X(2) - X(0);
    const int big = X(4) - X(2);
    EXPECT_GT(big, small + small / 2) << small << " " << big;
}

// Going back to a style measured before puts that style's font on the device again, since the
// text is drawn with the font the device holds: after a run of a larger style the next
// characters of the base style are drawn small again.
TEST_F(TextLayoutTest, ASwitchBackToAMeasuredStylePutsItsFontOnTheDevice) {
    const CTextStyle base = CTextStyle::Base();
    CTextStyle large = base;
    large.height = base.height * 2;
    FontWidthCache cache;
    const int small = cache.Select(device, base).advances['m'];
    const int big = cache.Select(device, large).advances['m'];
    ASSERT_GT(big, small + small / 2);
    const struct {
        const char* name;
        const CTextStyle& style;
        int drawn;
    } steps[] = {{"base again", base, small},
                 {"base once more", base, small},
                 {"large again", large, big},
                 {"base after large", base, small}};
    for (const auto& step : steps) {
        cache.Select(device, step.style);
        EXPECT_EQ(device.GetTextSize(SString("m"), 0, 1).Width(), step.drawn) << step.name;
    }
}

// A page ends below the last line that fits into it whole; a page that takes the rest of the
// text ends nowhere (-1).
TEST_F(TextLayoutTest, APageEndsBelowItsLastWholeLine) {
    Fill(text, "ab\rcd\ref");
    LayOut(100000);
    const std::vector<CTextLine>& lines = text.GetLayout().GetLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(text.PageEnd(0, lines[1].Bottom() - 1), lines[0].Bottom());
    EXPECT_EQ(text.PageEnd(0, lines[1].Bottom()), lines[1].Bottom());
    EXPECT_EQ(text.PageEnd(0, lines[2].Bottom() - 1), lines[1].Bottom());
    EXPECT_EQ(text.PageEnd(0, lines[2].Bottom()), -1);
    EXPECT_EQ(text.PageEnd(lines[1].top, lines[2].Bottom() - lines[1].top), -1);
}

// The lines an edit lays out again are those a whole layout of the edited text gives, for an
// edit that makes its paragraph longer than a line and for one that takes the line back.
TEST_F(TextLayoutTest, AnEditLaysOutTheLinesAWholeLayoutGives) {
    Fill(text, "ab cd\ref gh\rij kl");
    LayOut(100000);
    const int width = X(5) + 1;
    const auto wholeLayout = [&](const std::string& chars) {
        RZText whole{&device};
        Fill(whole, chars);
        whole.SetLayoutWidth(width);
        whole.Layout();
        std::vector<std::size_t> counts;
        for (const CTextLine& line : whole.GetLayout().GetLines())
            counts.push_back(line.count);
        return counts;
    };
    LayOut(width);
    ASSERT_EQ(Counts(), wholeLayout("ab cd\ref gh\rij kl"));
    const std::string inserted = " mn";
    ASSERT_TRUE(text.InsertChars(11, reinterpret_cast<const std::uint8_t*>(inserted.data()),
                                 inserted.size(), false, true));
    text.Relayout(11, 3);
    EXPECT_EQ(Counts(), wholeLayout("ab cd\ref gh mn\rij kl"));
    text.DeleteRange(11, 3);
    text.Relayout(11, -3);
    EXPECT_EQ(Counts(), wholeLayout("ab cd\ref gh\rij kl"));
}

} // namespace
