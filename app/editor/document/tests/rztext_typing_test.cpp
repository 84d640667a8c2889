// The style and paragraph kind of typed characters: the format before the caret, or with
// take-following the format after it; heading characters drawn with their heading's font.
#include "app/editor/document/rztext.h"

#include "app/editor/document/textlayout.h"
#include "app/editor/editorlinkmanager.h"
#include "app/editor/textfragment.h"

#include <gtest/gtest.h>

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
    Font heading = FontWidthCache::MakeFont(text.StyleAt(0));
    EXPECT_EQ(heading.GetHeight(), 24);
    EXPECT_TRUE(heading.IsItalic());
    Font body = FontWidthCache::MakeFont(text.StyleAt(1));
    EXPECT_EQ(body.GetWeight(), 700);
    EXPECT_FALSE(body.IsItalic());
}

} // namespace
