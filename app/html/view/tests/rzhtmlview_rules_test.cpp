// The HTML view's text rules, which need no page: URL kinds, extensions, escapes, query
// names, script-link tags, the character set of meta contents, link-colour clean-up and the
// wrap-around of game-link steps.
#include "app/html/view/rzhtmlview.h"

#include "app/editor/htmllink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct UrlCase {
    const char* name;
    const char* url;
    RZHtmlView::UrlKind kind;
};

class ClassifyUrlTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(ClassifyUrlTest, GivesTheKind) {
    EXPECT_EQ(RZHtmlView::ClassifyUrl(SString(GetParam().url)), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(
    Urls, ClassifyUrlTest,
    ::testing::Values(UrlCase{"File", "file:///tmp/a.htm", RZHtmlView::UrlFile},
                      UrlCase{"Http", "http://example.org/a.html", RZHtmlView::UrlHttp},
                      UrlCase{"HttpInCapitals", "HTTP://example.org/", RZHtmlView::UrlOther},
                      UrlCase{"Ftp", "ftp://host/x.pgn", RZHtmlView::UrlFtp},
                      UrlCase{"ScriptLink", "javascript:RZLink(tag_game,1)",
                              RZHtmlView::UrlScriptLink},
                      UrlCase{"HistoryScript", "javascript:history.back()", RZHtmlView::UrlScript},
                      UrlCase{"Mail", "mailto:a@b.c", RZHtmlView::UrlMail},
                      UrlCase{"DrivePath", "c:\\x.htm", RZHtmlView::UrlOther},
                      UrlCase{"Relative", "games/x.htm", RZHtmlView::UrlRelative}),
    [](const auto& info) { return std::string(info.param.name); });

struct ExtensionCase {
    const char* name;
    const char* path;
    int row;
};

class ClassifyExtensionTest : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(ClassifyExtensionTest, GivesTheRow) {
    EXPECT_EQ(RZHtmlView::ClassifyExtension(SString(GetParam().path)), GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(Paths, ClassifyExtensionTest,
                         ::testing::Values(ExtensionCase{"Html", "http://a.org/x/page.html", 16},
                                           ExtensionCase{"HtmlInCapitals", "PAGE.HTML", 16},
                                           ExtensionCase{"Htm", "c:\\pages\\a.htm", 17},
                                           ExtensionCase{"Unknown", "index.php", 18},
                                           ExtensionCase{"None", "games/readme", 0},
                                           ExtensionCase{"Pgn", "x/y.PGN", 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RZHtmlViewRules, DecodePercentDecodesOnlyItsCodesWithUpperCaseDigits) {
    SString text("a%20b%E4c%3Ad%41e%e4f%2a");
    const SString copy = RZHtmlView::DecodePercent(text);
    EXPECT_STREQ(text.GetStr(), "a b\xE4"
                                "c%3Ad%41e%e4f%2a");
    EXPECT_EQ(copy, text);
    // A decoded "%" followed by digits is decoded by a later code.
    SString twice("%25E4");
    RZHtmlView::DecodePercent(twice);
    EXPECT_STREQ(twice.GetStr(), "\xE4");
}

TEST(RZHtmlViewRules, MakeQueryNameNamesEachQueryAnew) {
    const SString first = RZHtmlView::MakeQueryName(SString("http://a.org/pic.php?id=1"));
    const SString second = RZHtmlView::MakeQueryName(SString("http://a.org/pic.php?id=1"));
    EXPECT_EQ(std::string(first.GetStr()).rfind("http://a.org/pic.php", 0), 0u);
    EXPECT_NE(first, second);
    EXPECT_STREQ(RZHtmlView::MakeQueryName(SString("a%20b.htm")).GetStr(), "a b.htm");
}

TEST(RZHtmlViewRules, ScriptLinkTagsEndAtTheCommaOrTheParenthesis) {
    EXPECT_STREQ(RZHtmlView::GetScriptLinkTag(SString("javascript:RZLink(tag_game,1,2)")).GetStr(),
                 "tag_game");
    EXPECT_STREQ(RZHtmlView::GetScriptLinkTag(SString("javascript:RZLink(tag_key)")).GetStr(),
                 "tag_key");
    EXPECT_EQ(RZHtmlView::ParseScriptLink(SString("javascript:RZLink(tag_nothing,1)")), nullptr);
}

TEST(RZHtmlViewRules, CharsetCodePageTable) {
    using Contents = std::vector<std::string>;
    EXPECT_EQ(RZHtmlView::CharsetCodePage({}), 0);
    EXPECT_EQ(RZHtmlView::CharsetCodePage(Contents{"text/html; charset=iso-8859-1"}), 0);
    EXPECT_EQ(RZHtmlView::CharsetCodePage(Contents{"TEXT/HTML; CHARSET=ISO-8859-7"}), 28597);
    EXPECT_EQ(RZHtmlView::CharsetCodePage(Contents{"text/html; charset"}), 0);
    EXPECT_EQ(RZHtmlView::CharsetCodePage(
                  Contents{"text/html; charset=iso-8859-2", "text/html; charset=iso-8859-5"}),
              28595);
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
    EXPECT_EQ(RZHtmlView::StepIndex(0, 3, false, 1), 2);
    EXPECT_EQ(RZHtmlView::StepIndex(1, 3, true, 1), 2);
    EXPECT_EQ(RZHtmlView::StepIndex(1, 4, false, 2), 3);
}

TEST(RZHtmlViewRules, MediaExtensions) {
    EXPECT_TRUE(RZHtmlView::IsMediaFile(SString("WMV")));
    EXPECT_TRUE(RZHtmlView::IsMediaFile(SString("wav")));
    EXPECT_FALSE(RZHtmlView::IsMediaFile(SString("mp3")));
    EXPECT_FALSE(RZHtmlView::IsNotScriptUrl(SString("javascript:history.back()")));
    EXPECT_TRUE(RZHtmlView::IsNotScriptUrl(SString("javascript:RZLink(tag_game,1)")));
}

} // namespace
