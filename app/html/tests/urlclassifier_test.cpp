// The address rules of HTML pages: kinds of addresses, kinds of files, percent escapes, names of
// addresses with a query, link-call tags and relative web references.
#include "app/html/urlclassifier.h"

#include "app/editor/htmllink.h"
#include "common/testing/hangwatch.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One row of the table below. Kind and file kind are worked out separately, so a row fixes both
// answers for the same address.
struct UrlCase {
    // Becomes part of the test's name, so it may hold letters and digits only and must not occur
    // twice.
    const char* name;
    const char* text;
    UrlKind kind;
    // An int, because some file kinds appear in the table as plain numbers and others as named
    // constants.
    int fileKind;
};

// GoogleTest finds this function through the namespace of UrlCase, so it has to stay beside the
// type. A failing case then shows its address instead of raw bytes.
void PrintTo(const UrlCase& value, std::ostream* out) {
    *out << value.text;
}

class UrlClassifierTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(UrlClassifierTest, KindAndExtension) {
    EXPECT_EQ(ClassifyUrl(GetParam().text), GetParam().kind);
    EXPECT_EQ(ClassifyExtension(GetParam().text), GetParam().fileKind);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, UrlClassifierTest,
    ::testing::Values(
        UrlCase{"File", "file:///tmp/a.htm", UrlFile, FileHtm},
        UrlCase{"FileUpperCasePgn", "file:///tmp/a.PGN", UrlFile, 4},
        UrlCase{"Http", "http://example.org/x/page.html", UrlHttp, FileHtml},
        UrlCase{"HttpUpperCaseHtml", "http://example.org/a.HTML", UrlHttp, FileHtml},
        UrlCase{"HttpsWithQuery", "https://example.org/a.htm?x=1", UrlHttp, FileHtm},
        UrlCase{"HttpImageWithQuery", "http://example.org/pic.png?v=2", UrlHttp, 12},
        UrlCase{"HttpInCapitals", "HTTP://example.org/a.php", UrlOther, FileUnknown},
        UrlCase{"HttpInCapitalsNoFile", "HTTP://example.org/", UrlOther, FileNoExtension},
        UrlCase{"Ftp", "ftp://host/x.pgn", UrlFtp, 4},
        UrlCase{"FtpZip", "ftp://example.org/a.zip", UrlFtp, 11},
        UrlCase{"ScriptLink", "javascript:RZLink(tag_game,1)", UrlScriptLink, FileNoExtension},
        UrlCase{"HistoryScript", "javascript:history.back()", UrlScript, FileUnknown},
        UrlCase{"Mail", "mailto:me@example.org", UrlMail, FileUnknown},
        UrlCase{"DrivePath", "c:\\x.htm", UrlOther, FileHtm},
        UrlCase{"DrivePathInFolder", "c:\\pages\\a.htm", UrlOther, FileHtm},
        UrlCase{"RelativePage", "games/x.htm", UrlRelative, FileHtm},
        UrlCase{"RelativeWithoutExtension", "games/readme", UrlRelative, FileNoExtension},
        UrlCase{"RelativeUpperCaseHtml", "PAGE.HTML", UrlRelative, FileHtml},
        UrlCase{"RelativeUpperCasePgn", "x/y.PGN", UrlRelative, 4},
        UrlCase{"ServerScriptPage", "index.php", UrlRelative, FileUnknown}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UrlClassifier, MediaFilesAndScriptAddresses) {
    // The function takes a bare extension, without dot or file name, and ignores its case.
    EXPECT_TRUE(IsMediaFile("WMV"));
    EXPECT_TRUE(IsMediaFile("wav"));
    EXPECT_FALSE(IsMediaFile("mp3"));
    // Both texts begin with "javascript:", but a link call is the program's own kind of link and
    // does not count as a script.
    EXPECT_FALSE(IsNotScriptUrl("javascript:history.back()"));
    EXPECT_TRUE(IsNotScriptUrl("javascript:RZLink(tag_game,1)"));
    // The query and the "#top" are removed first, otherwise "js" would be found. The dot in the
    // folder "a.b" is ignored, and the extension keeps its case.
    EXPECT_EQ(UrlExtension("http://h/a.b/pic.Png?x=1.js#top"), "Png");
}

TEST(UrlClassifier, PercentDecodingTakesOnlyItsCodesWithUpperCaseDigits) {
    // %20 and %E4 are decoded. %3A and %41 stay because they are not among the codes handled, %e4
    // and %2a because of their lower-case digits.
    std::string text = "a%20b%E4c%3Ad%41e%e4f%2a";
    const std::string copy = DecodePercent(text);
    // The literal is split because "\xE4c" would be read as one longer hexadecimal escape.
    EXPECT_EQ(text, "a b\xE4"
                    "c%3Ad%41e%e4f%2a");
    // The argument is changed in place and also returned, which is why the calls here need a named
    // string.
    EXPECT_EQ(copy, text);
    // A "%" decoded by one code starts an escape for a later code ...
    std::string twice = "%25E4";
    // The codes are handled one after the other over the whole text: "%25E4" first becomes "%E4",
    // and the later pass for %E4 turns that into one byte.
    EXPECT_EQ(DecodePercent(twice), "\xE4");
    // ... but not for the same code again.
    std::string same = "%2525";
    // Within one pass a result is not looked at again, so "%2525" ends as "%25" and not as "%".
    EXPECT_EQ(DecodePercent(same), "%25");
}

TEST(UrlClassifier, QueryNamesTakeTheCounter) {
    const std::string first = MakeQueryName("http://a.org/pic.php?id=1");
    const std::string second = MakeQueryName("http://a.org/pic.php?id=1");
    EXPECT_EQ(first.rfind("http://a.org/pic.php", 0), 0u);
    // The same address asked for twice gets two names, so a name has to be kept by the caller and
    // cannot be worked out again.
    EXPECT_NE(first, second);
    // Without a query no number is added; just the escapes are decoded.
    EXPECT_EQ(MakeQueryName("my%20pic.png"), "my pic.png");
    // The counter is shared with everything else that names a query.
    const int next = NextQueryNumber();
    // NextQueryNumber uses up a number itself, so the name made after it carries the following
    // one.
    EXPECT_EQ(MakeQueryName("pic.png?v=1"), "pic.png" + std::to_string(next + 1));
}

TEST(UrlClassifier, LinkCallTagsEndAtTheCommaOrTheParenthesis) {
    EXPECT_EQ(GetScriptLinkTag("javascript:RZLink(tag_game,1,2)"), "tag_game");
    EXPECT_EQ(GetScriptLinkTag("javascript:RZLink(tag_key)"), "tag_key");
    // The call has to stand at the start of the address; the same text further inside gives no
    // tag.
    EXPECT_EQ(GetScriptLinkTag("http://example.org/javascript:RZLink(tag_game,1)"), "");
    // A well-formed call with an unknown tag gives no link, so callers have to check for null.
    EXPECT_EQ(ParseScriptLink("javascript:RZLink(tag_nothing,1)"), nullptr);
    EXPECT_EQ(ParseScriptLink("http://example.org/tag_stream,a.wmv,)"), nullptr);
    const auto stream = ParseScriptLink("javascript:RZLink(tag_stream,clip%20one.wmv,)");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->GetKindCode(), AHtmlLink::KindStream);
    // The file name arrives decoded: %20 has become a space.
    EXPECT_STREQ(stream->GetFile().GetStr(), "clip one.wmv");
}

// A link call written into a page and clicked in the view reads back as it was written: names
// with commas, double quotes and percent signs, and a call whose spaces the browser escaped.
TEST(UrlClassifier, WrittenLinkCallsReadBackThroughTheView) {
    const struct {
        const char* first;
        const char* last;
    } players[] = {{"A\"B,C", "Smith, Jr"}, {"100%", "%41"}, {"plain", "name"}};
    // The names contain characters that also have a meaning in the call: the comma separates
    // arguments, the double quote ends an attribute and the percent sign starts an escape.
    for (const auto& player : players) {
        const HtmlPlayerLink written(RZPlayer(SString(player.last), SString(player.first)));
        std::string call = written.GetScriptCall().GetStr();
        // The call is read twice, as written and with its spaces turned into %20. The name "Smith,
        // Jr" contains a space, so the two forms really differ there.
        for (const std::string& clicked : {call, [&] {
                                               std::string escaped;
                                               for (char c : call)
                                                   escaped += c == ' ' ? std::string("%20")
                                                                       : std::string(1, c);
                                               return escaped;
                                           }()}) {
            const auto link = ParseScriptLink(clicked);
            ASSERT_NE(link, nullptr) << clicked;
            // A cast to a reference throws if the link is of another kind, so a wrong kind fails
            // the test at this point.
            const auto& read = dynamic_cast<const HtmlPlayerLink&>(*link);
            EXPECT_STREQ(read.GetFirstName().GetStr(), player.first) << clicked;
            EXPECT_STREQ(read.GetLastName().GetStr(), player.last) << clicked;
        }
    }
}

TEST(UrlClassifier, WebReferencesResolveAgainstThePage) {
    // The page's query is removed first, so the "/" in "q=/x" is not taken for a folder. From
    // /a/b/ the ".." leads to /a/, which gives /a/c/d.png; the query of the reference itself is
    // kept.
    EXPECT_EQ(ResolveHttpReference("http://h:1/a/b/page.html?q=/x", "../c/d.png?y"),
              "http://h:1/a/c/d.png?y");
    EXPECT_EQ(ResolveHttpReference("http://h/a/", "/top.html"), "http://h/top.html");
    // There is one folder to leave but three "..", and the surplus ones stop at the root of the
    // host.
    EXPECT_EQ(ResolveHttpReference("http://h/a/", "../../../x.png"), "http://h/x.png");
    // A reference beginning with "//" names its own host and takes just the scheme, here https,
    // from the page.
    EXPECT_EQ(ResolveHttpReference("https://h/a/", "//cdn/x.js"), "https://cdn/x.js");
}

} // namespace
