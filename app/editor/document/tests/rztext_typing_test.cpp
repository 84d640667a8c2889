// The style and paragraph kind of typed characters: the format before the caret, or with
// take-following the format after it; heading characters drawn with their heading's font.
#include "app/editor/document/rztext.h"

#include "app/editor/ccaretformat.h"
#include "app/editor/document/textlayout.h"
#include "app/editor/editorlinkmanager.h"
#include "app/editor/textfragment.h"

#include "framework/draw/color.h"
#include "framework/draw/font.h"

#include <gtest/gtest.h>

#include <string>

namespace {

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
