// The style and paragraph kind of typed characters: the format before the caret, or with
// take-following the format after it; heading characters drawn with their heading's font; the
// style past the last character, tab stops, a link on its own line and a paragraph's alignment.
#include "app/editor/document/rztext.h"

#include "app/editor/ccaretformat.h"
#include "app/editor/document/textlayout.h"
#include "app/editor/editorlinkmanager.h"
#include "app/editor/hyperlink.h"
#include "app/editor/textfragment.h"

#include "framework/draw/color.h"
#include "framework/draw/font.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The text's characters as bytes.
std::string CharsOf(const RZText& text) {
    std::string chars;
    for (std::size_t k = 0; k < text.GetLength(); ++k)
        chars.push_back(static_cast<char>(text.GetChar(k)));
    return chars;
}

// "HB": H a heading 2 character, B a body character of another style.
void FillHeadingThenBody(RZText& text, CTextStyle& bodyStyle) {
    TextFragment fragment(SString("HB"));
    bodyStyle = CTextStyle::Base();
    bodyStyle.bold = true;
    fragment.hasAttributes = true;
    fragment.attributes.SetKind(0, KindHeading2);
    fragment.attributes.SetStyleIndex(1, fragment.attributes.GetTable().Intern(bodyStyle));
    EditorLinkManager links;
    ASSERT_TRUE(text.InsertFragment(fragment, 0, 2, 0, links, false));
}

TEST(RZTextTyping, TakeFollowingBeforeABodyCharacterTypesBodyTextInItsStyle) {
    RZText text;
    CTextStyle bodyStyle;
    FillHeadingThenBody(text, bodyStyle);
    const std::uint8_t typed = 'x';
    ASSERT_TRUE(text.InsertChars(1, &typed, 1, true, true));
    const CTextAttributes& attributes = text.GetBody().attributes;
    EXPECT_EQ(attributes.GetKind(1), KindBody);
    EXPECT_EQ(*attributes.GetTable().Find(attributes.GetStyleIndex(1)), bodyStyle);
}

// Characters go in anywhere up to the end and up to the length limit; past the end, or past
// the limit, nothing goes in and the insertion answers false.
TEST(RZTextTyping, InsertionUpToTheEndAndTheLimit) {
    RZText text;
    const std::string two = "ab";
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(two.data());
    ASSERT_TRUE(text.InsertChars(0, bytes, 2, false, true));
    EXPECT_FALSE(text.InsertChars(3, bytes, 1, false, true)) << "past the end";
    EXPECT_TRUE(text.InsertChars(2, bytes + 1, 1, false, true)) << "at the end";
    EXPECT_EQ(CharsOf(text), "abb");
    const std::string fill(RZText::kMaxLength - 4, 'x');
    ASSERT_TRUE(text.InsertChars(3, reinterpret_cast<const std::uint8_t*>(fill.data()), fill.size(),
                                 false, true));
    EXPECT_FALSE(text.InsertChars(0, bytes, 2, false, true)) << "one past the limit";
    EXPECT_EQ(text.GetLength(), RZText::kMaxLength - 1);
    EXPECT_TRUE(text.InsertChars(0, bytes, 1, false, true)) << "up to the limit";
    EXPECT_EQ(text.GetLength(), RZText::kMaxLength);
}

TEST(RZTextTyping, WithoutTakeFollowingTheCharacterContinuesTheHeading) {
    RZText text;
    CTextStyle bodyStyle;
    FillHeadingThenBody(text, bodyStyle);
    const std::uint8_t typed = 'x';
    ASSERT_TRUE(text.InsertChars(1, &typed, 1, false, true));
    const CTextAttributes& attributes = text.GetBody().attributes;
    EXPECT_EQ(attributes.GetKind(1), KindHeading2);
    EXPECT_EQ(attributes.GetStyleIndex(1), attributes.GetStyleIndex(0));
}

TEST(RZTextTyping, HeadingCharacterIsDrawnWithTheHeadingFont) {
    RZText text;
    CTextStyle bodyStyle;
    FillHeadingThenBody(text, bodyStyle);
    Font heading = text.StyleAt(0).MakeFont();
    EXPECT_EQ(heading.GetHeight(), 24);
    EXPECT_TRUE(heading.IsItalic());
    Font body = text.StyleAt(1).MakeFont();
    EXPECT_EQ(body.GetWeight(), 700);
    EXPECT_FALSE(body.IsItalic());
    // The caret's font is the drawn one too.
    const CCaretFormat caret(text.GetBody().attributes, 0, 0);
    EXPECT_EQ(caret.GetFont().GetHeight(), 24);
    const CCaretFormat atEnd(text.GetBody().attributes, 2, 0);
    EXPECT_EQ(atEnd.GetFont().GetWeight(), 700) << "at the end the character before";
}

TEST(RZTextTyping, PastTheLastCharacterTheStyleIsTheLastOnes) {
    RZText text;
    CTextStyle bodyStyle;
    FillHeadingThenBody(text, bodyStyle);
    for (const std::size_t at : {std::size_t{1}, std::size_t{2}, std::size_t{5}}) {
        SCOPED_TRACE(at);
        EXPECT_TRUE(text.StyleAt(at) == bodyStyle);
    }
    EXPECT_FALSE(text.StyleAt(0) == bodyStyle);
}

// A text of one style with tab stops at 100 and 200.
void FillWithTabStops(RZText& text) {
    TextFragment fragment(SString("a\tb"));
    CTextStyle style = CTextStyle::Base();
    style.tabs = {100, 200};
    fragment.hasAttributes = true;
    const std::uint16_t index = fragment.attributes.GetTable().Intern(style);
    for (std::size_t k = 0; k < 3; ++k)
        fragment.attributes.SetStyleIndex(k, index);
    EditorLinkManager links;
    ASSERT_TRUE(text.InsertFragment(fragment, 0, 3, 0, links, false));
}

TEST(RZTextTyping, ATabGoesToTheFirstStopPastTheCaret) {
    RZText text;
    FillWithTabStops(text);
    EXPECT_EQ(text.NextTabStop(99, 1), 100);
    EXPECT_EQ(text.NextTabStop(100, 1), 200);
    EXPECT_EQ(text.NextTabStop(199, 1), 200);
    EXPECT_EQ(text.NextTabStop(200, 1), TextLayout::kNoTabStop);
    // Without stops every 50.
    RZText plain;
    EXPECT_EQ(plain.NextTabStop(49, 0), 50);
    EXPECT_EQ(plain.NextTabStop(50, 0), 100);
}

TEST(RZTextTyping, ALinkOnItsOwnLineAtAParagraphsStartNeedsNoBreakBefore) {
    RZText text;
    const std::string chars = "ab\rcd";
    ASSERT_TRUE(text.InsertChars(0, reinterpret_cast<const std::uint8_t*>(chars.data()),
                                 chars.size(), false, false));
    // After the paragraph end: the anchor and a break; before it: a break on both sides.
    EXPECT_EQ(text.InsertLink(3, std::make_unique<EmptyLink>(), true), 2);
    EXPECT_EQ(CharsOf(text), "ab\r\x04\rcd");
    EXPECT_EQ(text.InsertLink(2, std::make_unique<EmptyLink>(), true), 3);
    EXPECT_EQ(CharsOf(text), "ab\r\x04\r\r\x04\rcd");
}

// Every body character of a paragraph takes the alignment of its first character; a page break
// ends a paragraph as a paragraph end does.
TEST(RZTextTyping, AParagraphTakesTheAlignmentOfItsFirstCharacter) {
    TextFragment fragment(SString("ab\x05"
                                  "cd"));
    CTextStyle centred = CTextStyle::Base();
    centred.alignment = CTextStyle::AlignCentre;
    centred.present |= CTextStyle::HasAlignment;
    fragment.hasAttributes = true;
    fragment.attributes.SetStyleIndex(0, fragment.attributes.GetTable().Intern(centred));
    fragment.attributes.SetStyleIndex(3, fragment.attributes.GetTable().Intern(centred));
    RZText text;
    EditorLinkManager links;
    ASSERT_TRUE(text.InsertFragment(fragment, 0, 5, 0, links, false));
    text.NormaliseParagraphs();
    EXPECT_EQ(text.StyleAt(1).alignment, CTextStyle::AlignCentre);
    EXPECT_EQ(text.StyleAt(4).alignment, CTextStyle::AlignCentre);
    // A paragraph starting left-aligned stays so.
    TextFragment left(SString("ab\x05"
                              "cd"));
    left.hasAttributes = true;
    left.attributes.SetStyleIndex(1, left.attributes.GetTable().Intern(centred));
    left.attributes.SetStyleIndex(4, left.attributes.GetTable().Intern(centred));
    RZText other;
    ASSERT_TRUE(other.InsertFragment(left, 0, 5, 0, links, false));
    other.NormaliseParagraphs();
    EXPECT_EQ(other.StyleAt(1).alignment, CTextStyle::Base().alignment);
    EXPECT_EQ(other.StyleAt(4).alignment, CTextStyle::Base().alignment);
}

TEST(CTextStyle, ColourOfChannelsInTheSixteenBitScaleOrOfThePalette) {
    CTextStyle style;
    style.present = CTextStyle::HasRgb | CTextStyle::HasPalette;
    style.red = 0xFF00;
    style.green = 0x80FF;
    style.blue = 0x00FF;
    style.palette = 4;
    const Color channels = style.GetColor();
    EXPECT_EQ(channels.Get8BitRed(), 0xFF);
    EXPECT_EQ(channels.Get8BitGreen(), 0x80);
    EXPECT_EQ(channels.Get8BitBlue(), 0x00);
    EXPECT_EQ(style.ToCss(), " color:#FF8000;");
    Font font = style.MakeFont();
    EXPECT_EQ(font.GetColor().Get8BitRed(), 0xFF);
    EXPECT_EQ(font.GetColor().Get8BitGreen(), 0x80);
    style.present = CTextStyle::HasPalette;
    EXPECT_EQ(style.GetColor().GetHTMLStr(), Color(ColorRed).GetHTMLStr());
    style.palette = 9; // outside 1 to 7: colour 0
    EXPECT_EQ(style.GetColor().GetHTMLStr(), Color(ColorBlack).GetHTMLStr());
}

TEST(RZTextStyleSheet, ALoadedTextNamesEveryStyleItsCharactersUse) {
    RZText text;
    CTextStyle bodyStyle;
    FillHeadingThenBody(text, bodyStyle);
    const std::uint8_t typed[] = {'a', 'b'};
    ASSERT_TRUE(text.InsertChars(0, typed, 2, false, true));
    const std::string sheet = text.GetBody().attributes.ToCss();
    SString chars;
    SString format;
    ASSERT_TRUE(text.Save(chars, format));
    RZText loaded;
    EditorLinkManager links;
    ASSERT_TRUE(loaded.Load(chars, format, links));
    EXPECT_EQ(loaded.GetBody().attributes.ToCss(), sheet);
    EXPECT_NE(sheet.find(".div1 {"), std::string::npos) << sheet;
}

} // namespace
