// The format at a caret position and the attribute operations that take it: typing, copying a
// range into other attributes and applying properties to a selection.
#include "app/editor/ccaretformat.h"

#include "app/editor/ctextattributes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace caretformattest {

// Marks the size as the only property present, which lets later tests check exactly which
// properties an operation added.
CTextStyle OfHeight(std::int32_t height) {
    CTextStyle style;
    style.present = CTextStyle::HasSize;
    style.height = height;
    return style;
}

// Characters of the given heights and kinds, in order.
CTextAttributes Text(const std::vector<std::pair<std::int32_t, std::uint16_t>>& characters) {
    // Intern only finds or makes a style's slot; the use is counted by Insert, one for each
    // character. Slots follow the order of first appearance, so heights 12 and 14 get indexes 0
    // and 1.
    CTextAttributes attributes;
    for (const auto& [height, kind] : characters)
        EXPECT_TRUE(attributes.Insert(attributes.GetCount(), 1,
                                      attributes.GetTable().Intern(OfHeight(height)), kind));
    return attributes;
}

struct CaretCase {
    // Also becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    std::string name;
    std::size_t count; // characters of heights 10, 11, 12, ... all of kind 0 but the second (2)
    std::size_t position;
    std::int32_t heightBefore; // 0: the normal style
    std::uint16_t kindBefore;
    std::int32_t heightAfter;
    std::uint16_t kindAfter;
};

// Lets a failed test print the case in words.
std::ostream& operator<<(std::ostream& out, const CaretCase& c) {
    return out << c.name << " (" << c.count << " characters, position " << c.position << ")";
}

class CaretFormats : public testing::TestWithParam<CaretCase> {};

TEST_P(CaretFormats, ReadTheCharactersOnBothSides) {
    const CaretCase& c = GetParam();
    std::vector<std::pair<std::int32_t, std::uint16_t>> characters;
    // Each character has its own height, so a height tells which character was read. With three
    // characters and position 2, the one before is k = 1 (height 11, kind 2) and the one after is
    // k = 2 (height 12, kind 0).
    for (std::size_t k = 0; k < c.count; ++k)
        characters.emplace_back(static_cast<std::int32_t>(10 + k), k == 1 ? 2 : 0);
    const CTextAttributes attributes = Text(characters);
    const CCaretFormat caret(attributes, c.position, 3);
    // Real heights start at 10, which leaves 0 free to mean the base style's height.
    const auto heightOf = [&](std::int32_t height) {
        return height == 0 ? attributes.GetBase().height : height;
    };
    EXPECT_EQ(caret.GetStyleBefore().height, heightOf(c.heightBefore));
    EXPECT_EQ(caret.GetKindBefore(), c.kindBefore);
    EXPECT_EQ(caret.GetStyleAfter().height, heightOf(c.heightAfter));
    EXPECT_EQ(caret.GetKindAfter(), c.kindAfter);
    // The length comes back as given, even for the empty text: it is not cut to the characters
    // there are.
    EXPECT_EQ(caret.GetSelectionLength(), 3u);
}

// At the start no character precedes the caret, so the first one serves both sides. At the end
// none follows, and the side after takes the base style and kind 0. Position 4 of three characters
// gives the same as position 3.
INSTANTIATE_TEST_SUITE_P(
    Positions, CaretFormats,
    testing::Values(CaretCase{"EmptyText", 0, 0, 0, 0, 0, 0},
                    CaretCase{"StartTakesTheFirstCharacterOnBothSides", 3, 0, 10, 0, 10, 0},
                    CaretCase{"StartOfOneCharacter", 1, 0, 10, 0, 10, 0},
                    CaretCase{"InsideOwnStylesAndKinds", 3, 2, 11, 2, 12, 0},
                    CaretCase{"EndHasTheNormalStyleAfter", 3, 3, 12, 0, 0, 0},
                    CaretCase{"OnePastTheEndReadsAsTheEnd", 3, 4, 12, 0, 0, 0}),
    [](const testing::TestParamInfo<CaretCase>& info) { return info.param.name; });

TEST(CCaretFormat, PositionSelectionAndMoving) {
    CTextAttributes attributes = Text({{10, 0}, {11, 0}, {12, 0}});
    CCaretFormat caret(attributes, 1, 2);
    EXPECT_TRUE(caret.SetPosition(2));
    EXPECT_EQ(caret.GetSelectionLength(), 0u) << "moving collapses the selection";
    EXPECT_EQ(caret.GetStyleBefore().height, 11);
    caret.Move(-1);
    EXPECT_EQ(caret.GetPosition(), 1u);
    // The character before position 1 has height 10, so 11 is still the format read at position 2.
    EXPECT_EQ(caret.GetStyleBefore().height, 11) << "Move leaves the formats";
    caret.Select(0, 2);
    EXPECT_EQ(caret.GetPosition(), 0u);
    EXPECT_EQ(caret.GetSelectionLength(), 2u);
    // Select reads the formats anew, here from the first character for both sides.
    EXPECT_EQ(caret.GetStyleBefore().height, 10);
    // The same position again reads nothing; Update does.
    EXPECT_TRUE(attributes.InsertOrRemove(caret, -1, false));
    caret.SetPosition(0);
    EXPECT_EQ(caret.GetStyleBefore().height, 10);
    caret.Update();
    // The character of height 10 was removed, so the text now starts with the one of height 11.
    EXPECT_EQ(caret.GetStyleBefore().height, 11);
}

TEST(CTextAttributes, TypingTakesTheFollowingFormatOnlyWhenAsked) {
    // A heading character (kind 2) in front of a body character: the caret between them.
    CTextAttributes attributes = Text({{30, KindHeading2}, {12, KindBody}});
    {
        // Works on a copy so that the second half of the test starts from the unchanged two
        // characters.
        CTextAttributes following = attributes;
        const CCaretFormat caret(following, 1, 0);
        ASSERT_TRUE(following.InsertOrRemove(caret, 1, true));
        EXPECT_EQ(following.GetKind(1), KindBody);
        EXPECT_EQ(following.GetStyle(1, true)->height, 12);
    }
    const CCaretFormat caret(attributes, 1, 0);
    // Without the flag the three new characters take the format before the caret, that of the
    // heading.
    ASSERT_TRUE(attributes.InsertOrRemove(caret, 3, false));
    ASSERT_EQ(attributes.GetCount(), 5u);
    for (std::size_t k = 1; k <= 3; ++k) {
        EXPECT_EQ(attributes.GetKind(k), KindHeading2) << k;
        EXPECT_EQ(attributes.GetStyle(k, true)->height, 30) << k;
    }
    // The heading character and the three typed after it share one style slot.
    EXPECT_EQ(attributes.GetTable().GetUseCount(attributes.GetStyleIndex(0)), 4u);
    // Removing releases the uses again.
    ASSERT_TRUE(attributes.InsertOrRemove(CCaretFormat(attributes, 0, 0), -4, false));
    // A count of -4 at position 0 removed the four characters of height 30. What is left at index
    // 0 is the body character, whose style has its own single use.
    EXPECT_EQ(attributes.GetCount(), 1u);
    EXPECT_EQ(attributes.GetTable().GetUseCount(attributes.GetStyleIndex(0)), 1u);
}

TEST(CTextAttributes, TypingAtTheEndWithTakeFollowingGivesBodyText) {
    CTextAttributes attributes = Text({{30, KindHeading1}});
    // No character follows position 1 of a one-character text, so the format after the caret is
    // the base style with the body kind, not the heading's.
    ASSERT_TRUE(attributes.InsertOrRemove(CCaretFormat(attributes, 1, 0), 1, true));
    EXPECT_EQ(attributes.GetKind(1), KindBody);
    EXPECT_TRUE(attributes.GetStyle(1, true)->Equals(attributes.GetBase()));
}

TEST(CTextAttributes, CopyAndApplyUseTheOwnStyleOfAHeadingCharacter) {
    CTextAttributes source = Text({{12, KindBody}, {14, KindHeading2}});
    // With false GetStyle returns the style a character is drawn in, with true its own: 24 against
    // 14 for this heading character.
    EXPECT_EQ(source.GetStyle(1, false)->height, 24) << "drawn in heading 2's style";

    CTextAttributes target = Text({{40, KindBody}});
    // A style index is valid in its own table only. Index 0 means height 12 in the source but 40
    // in the target, so copying bare indexes would show 40 at the first character; the copy has to
    // enter the styles in the target's table.
    ASSERT_TRUE(source.CopyRange(target, 0, 0, 2));
    ASSERT_EQ(target.GetCount(), 3u);
    EXPECT_EQ(target.GetStyle(0, true)->height, 12);
    EXPECT_EQ(target.GetStyle(1, true)->height, 14);
    EXPECT_EQ(target.GetKind(1), KindHeading2);
    // The two copied characters went in front, moving the target's own character from index 0 to
    // 2.
    EXPECT_EQ(target.GetStyle(2, true)->height, 40);

    CTextStyle bold;
    // Only properties marked present are applied, so the height of 14 survives.
    bold.present = CTextStyle::HasBold;
    bold.bold = true;
    CCaretFormat caret(source, 1, 1);
    source.ApplyStyle(bold, caret);
    const CTextStyle* changed = source.GetStyle(1, true);
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->height, 14);
    EXPECT_TRUE(changed->bold);
    EXPECT_EQ(changed->present, CTextStyle::HasSize | CTextStyle::HasBold);
    EXPECT_EQ(source.GetKind(1), KindHeading2);
    EXPECT_FALSE(source.GetStyle(0, true)->bold) << "outside the selection";
    // Slot 1 held the style of height 14, used by the changed character alone. The bold variant is
    // a different style with a slot of its own, so the count here drops from 1 to 0.
    EXPECT_EQ(source.GetTable().GetUseCount(1), 0u) << "the old style's use was released";
}

TEST(CTextAttributes, ApplyingWithoutASelectionChangesOnlyTheCaret) {
    CTextAttributes attributes = Text({{12, KindBody}, {14, KindBody}});
    CTextStyle italic;
    italic.present = CTextStyle::HasItalic;
    italic.italic = true;
    // With a selection length of 0 there are no characters to change, so the properties go into
    // the caret's two formats and wait there for the next typed character.
    CCaretFormat caret(attributes, 1, 0);
    attributes.ApplyStyle(italic, caret);
    EXPECT_TRUE(caret.GetStyleBefore().italic);
    EXPECT_TRUE(caret.GetStyleAfter().italic);
    EXPECT_FALSE(attributes.GetStyle(0, true)->italic);
    // The caret must not be updated before this call, or its formats would be read from the text
    // again and the italic lost.
    ASSERT_TRUE(attributes.InsertOrRemove(caret, 1, false));
    EXPECT_TRUE(attributes.GetStyle(1, true)->italic) << "typed text takes the properties";
}

TEST(CTextAttributes, CopyRefusedPastTheMaximumLeavesTheTarget) {
    CTextAttributes source = Text({{12, KindBody}});
    CTextAttributes target;
    // Leaves room for exactly one more character, so the copy of two must be refused as a whole
    // and not cut to one.
    ASSERT_TRUE(target.Insert(0, kTextArrayMaximum - 1, 0, KindBody));
    ASSERT_TRUE(source.Insert(1, 1, 0, KindBody));
    EXPECT_FALSE(source.CopyRange(target, 0, 0, 2));
    EXPECT_EQ(target.GetCount(), kTextArrayMaximum - 1);
    // The target's own characters were inserted with index 0 while its table was empty, so an
    // occupied slot could come only from the copy. None may remain after a refusal.
    EXPECT_EQ(target.GetTable().Occupied().size(), 0u);
}

} // namespace caretformattest
