#include "app/core/html/htmlpage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HtmlPageTest, PagesWithAndWithoutBackgroundColour) {
    HtmlPage page;
    page.Append("x");
    EXPECT_STREQ(BuildHtmlPage(page), "<html>\r\n<body>\r\nx\r\n</body>\r\n</html>\r\n");
    page.SetDefaultBgColor();
    EXPECT_STREQ(BuildHtmlPage(page),
                 "<html>\r\n<body bgcolor=\"#FEFDE8\">\r\nx\r\n</body>\r\n</html>\r\n");
}

TEST(HtmlPageTest, TableStartAndLink) {
    HtmlPage plain;
    plain.AppendTableStart("border=1");
    EXPECT_STREQ(plain.GetContent(), "<table border=1>");
    HtmlPage coloured;
    coloured.SetDefaultBgColor();
    coloured.AppendTableStart("border=1");
    coloured.AppendLink("http://example.org/a?b=1", "games");
    EXPECT_STREQ(coloured.GetContent(), "<table bgcolor=\"#FEFDE8\" border=1>"
                                        "<a href=\"http://example.org/a?b=1\">games</a>");
}

TEST(HtmlPageTest, EscapeHtmlEntities) {
    EXPECT_STREQ(EscapeHtmlEntities("a<b & \"c\""), "a&lt;b &amp; &quot;c&quot;");
    EXPECT_STREQ(EscapeHtmlEntities("it's > 3\xE4"), "it's &gt; 3\xE4");
}

TEST(HtmlPageTest, ClipboardHeaderMarksTheHtmlAsTheFragment) {
    const std::string header = "Version: 0.9\nStartHTML: -1\nEndHTML: -1\n";
    struct Case {
        const char* html;
        const char* start;
        const char* end;
    };
    const Case cases[] = {
        {"<HTML><BODY>x</BODY></HTML>", "000000087", "000000114"},
        {"<html><body>x</body></html>", "000000087", "000000114"},
        {"pre<Html>x</hTML>post", "000000090", "000000104"},
    };
    for (const Case& c : cases) {
        const std::string expected =
            header + "StartFragment: " + c.start + "\nEndFragment: " + c.end + "\n" + c.html;
        EXPECT_STREQ(WrapHtmlForClipboard(c.html), expected.c_str()) << c.html;
    }
    // A page of the page builder gets its header too.
    HtmlPage page;
    page.Append("x");
    const SString built = BuildHtmlPage(page);
    const SString wrapped = WrapHtmlForClipboard(built);
    EXPECT_EQ(wrapped.Len(), built.Len() + 87);
    for (const char* html : {"<html>no end", "no start</html>", ""})
        EXPECT_STREQ(WrapHtmlForClipboard(html), html);
}

} // namespace
