// The HTML view's text rules, which need no page: the character set of meta contents,
// link-colour clean-up and the wrap-around of game-link steps.
#include "app/html/view/rzhtmlview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Pins the view's text rules with literal input and needs no page or browser. The charset and step
// tests call their rule directly, while the colour test runs one body over a table of named cases.
// That body hands over a copy of the text, because the rule edits its argument in place and
// reports by its return value whether it changed anything. The cases share no state, so they can
// run in any order.
TEST(RZHtmlViewRules, CharsetCodePageTable) {
    using Contents = std::vector<std::string>;
    EXPECT_EQ(RZHtmlView::CharsetCodePage({}), 0);
    EXPECT_EQ(RZHtmlView::CharsetCodePage(Contents{"text/html; charset=iso-8859-1"}), 0);
    EXPECT_EQ(RZHtmlView::CharsetCodePage(Contents{"TEXT/HTML; CHARSET=ISO-8859-7"}), 28597);
    EXPECT_EQ(RZHtmlView::CharsetCodePage(Contents{"text/html; charset"}), 0);
    // A later usable charset replaces an earlier one: -2 would give 28592, but -5 follows and
    // gives 28595.
    EXPECT_EQ(RZHtmlView::CharsetCodePage(
                  Contents{"text/html; charset=iso-8859-2", "text/html; charset=iso-8859-5"}),
              28595);
    // A charset that is not taken, here utf-8, does not reset the result, so the 28592 of the
    // first content stands.
    EXPECT_EQ(RZHtmlView::CharsetCodePage(
                  Contents{"text/html; charset=iso-8859-2", "text/html; charset=utf-8"}),
              28592);
}

struct ColourCase {
    const char* name;
    const char* inner;
    const char* result; // null: unchanged
};

class RemoveLinkColourTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(RemoveLinkColourTest, RewritesTheAnchorText) {
    std::string inner = GetParam().inner;
    const bool changed = RZHtmlView::RemoveLinkColour(inner);
    // A null result demands two things: the return value is false and the text is left exactly as
    // it was.
    if (GetParam().result == nullptr) {
        EXPECT_FALSE(changed);
        EXPECT_EQ(inner, GetParam().inner);
    } else {
        EXPECT_TRUE(changed);
        EXPECT_EQ(inner, GetParam().result);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, RemoveLinkColourTest,
    ::testing::Values(
        ColourCase{"BlueWrapper", "<FONT color=#0000ff>Game</FONT>", "Game"},
        ColourCase{"PurpleWrapperLowerCaseQuoted", "<font color=\"#810081\">Game</font>", "Game"},
        ColourCase{"BlackWrapper", "<font color=#000000>Text</font>", "Text"},
        ColourCase{"BlueWithFurtherAttribute", "<FONT color=#0000ff size=2>Game</FONT>",
                   "<FONT size=2>Game</FONT>"},
        ColourCase{"BlueInside", "x <font color=\"#0000ff\">y</font> z", "x y z"},
        ColourCase{"BlueInsideWithAttribute", "x <font color=#0000ff face=a>y</font>",
                   "x <font face=a>y</font>"},
        ColourCase{"BareAttribute", "<span color=#0000ff>y</span>", "<span >y</span>"},
        ColourCase{"Plain", "Kasparov - Karpov", nullptr},
        ColourCase{"RedWrapper", "<font color=#ff0000>Game</font>", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RZHtmlViewRules, StepsWrapAroundBothWays) {
    EXPECT_EQ(RZHtmlView::StepIndex(2, 3, true, 1), 0);
    // One step back from the first of three: (0 - 1) % 3 is -1 in C++, and adding the count before
    // the second modulo gives 2.
    EXPECT_EQ(RZHtmlView::StepIndex(0, 3, false, 1), 2);
    EXPECT_EQ(RZHtmlView::StepIndex(1, 3, true, 1), 2);
    EXPECT_EQ(RZHtmlView::StepIndex(1, 4, false, 2), 3);
}

} // namespace
