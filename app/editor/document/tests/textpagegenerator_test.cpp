// Texts written as HTML pages: tab tables, spaces, headings and diagrams in the body, and every
// written page checked with tidy.
#include "app/editor/document/textpagegenerator.h"

#include "app/editor/cbuffer.h"
#include "app/editor/document/rztext.h"
#include "app/editor/htmloutput.h"
#include "app/editor/textfragment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// A text of the characters with one tab stop in every style; its first headingLength
// characters are a first-level heading.
std::unique_ptr<RZText> TabText(const std::string& chars, std::size_t headingLength = 0) {
    auto text = std::make_unique<RZText>();
    TextBuilder body;
    body.Append(SString(chars.c_str(), 0, static_cast<unsigned>(chars.size()), true));
    CTextStyle style = CTextStyle::Base();
    style.tabs = {100};
    const std::uint16_t slot = body.attributes.GetTable().Intern(style);
    for (std::size_t k = 0; k < body.GetLength(); ++k) {
        body.attributes.SetStyleIndex(k, slot);
        if (k < headingLength)
            body.attributes.SetKind(k, KindHeading1);
    }
    EditorLinkManager links;
    EXPECT_TRUE(text->InsertFragment(body, 0, body.GetLength(), 0, links, false));
    return text;
}

std::string Body(RZText& text, TextPageGenerator& generator) {
    HtmlStringOutput out;
    text.WriteHtmlBody(out, generator);
    return out.GetText();
}

// A diagram with a white king on a8 (square 7: file a, eighth rank) and a black rook on h1
// (square 56), two squares a byte, the even square in the high half.
std::unique_ptr<AHyperLink> KingDiagram(EditorLinkManager& links) {
    std::vector<std::uint8_t> board(32, 0);
    board[3] = 0x01;
    board[28] = 0xD0;
    CBuffer writer(64);
    CBuffer counter(0);
    for (CBuffer* out : {&counter, &writer}) {
        if (out == &writer)
            writer.WriteWord(static_cast<std::uint16_t>(counter.GetPosition()));
        out->WriteBytes(board.data(), board.size());
        out->WriteWord(2);
        out->WriteBytes(nullptr, 0);
        out->WriteWord(0);
        out->WriteByte(0);
    }
    CBuffer reader(writer.ToString());
    return links.CreateLink(17, reader);
}

std::filesystem::path Folder() {
    const auto folder = std::filesystem::temp_directory_path() / "ardenix-textpage-test";
    std::filesystem::create_directories(folder);
    return folder;
}

// tidy's verdict on the page: its exit code (0 clean, 1 warnings, 2 errors).
int Tidy(const std::filesystem::path& page, std::string& report) {
    const std::filesystem::path log = page.string() + ".tidy";
    const std::string command = "tidy -q -e -f '" + log.string() + "' '" + page.string() + "'";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    report = text.str();
    return WEXITSTATUS(status);
}

// The page counts the letters of each font size, in the order the sizes first come: three
// letters of one size and five of another, either way round, and three letters of a first-level
// heading (its style's size, 30) before five of the body.
TEST(TextHtmlBody, ThePageCountsTheLettersOfEachFontSize) {
    const struct {
        int first;
        int second;
        bool heading;
    } cases[] = {{10, 20, false}, {20, 10, false}, {30, 20, true}};
    for (const auto& c : cases) {
        TextPageGenerator generator((Folder() / "sizes.htm").string());
        auto text = std::make_unique<RZText>();
        TextBuilder body;
        body.Append(SString("abcdefgh"));
        CTextStyle small = CTextStyle::Base(), large = CTextStyle::Base();
        small.height = c.first;
        large.height = c.second;
        const std::uint16_t smallSlot = body.attributes.GetTable().Intern(small);
        const std::uint16_t largeSlot = body.attributes.GetTable().Intern(large);
        for (std::size_t k = 0; k < body.GetLength(); ++k) {
            body.attributes.SetStyleIndex(k, k < 3 && !c.heading ? smallSlot : largeSlot);
            if (k < 3 && c.heading)
                body.attributes.SetKind(k, KindHeading1);
        }
        EditorLinkManager links;
        ASSERT_TRUE(text->InsertFragment(body, 0, body.GetLength(), 0, links, false));
        text->PrepareHtml(generator);
        std::vector<std::pair<int, std::size_t>> counted;
        for (const FontSizeManager::Entry& entry : generator.GetFontSizes().GetEntries())
            counted.emplace_back(entry.size, entry.count);
        EXPECT_EQ(counted, (std::vector<std::pair<int, std::size_t>>{{c.first, 3}, {c.second, 5}}))
            << c.first << " then " << c.second << (c.heading ? " as a heading" : "");
    }
}

TEST(TextHtmlBody, TabLinesBecomeTableRows) {
    TextPageGenerator generator((Folder() / "tabs.htm").string());
    auto text = TabText("a\tb\rc");
    EXPECT_EQ(Body(*text, generator),
              "<table width=\"100%\">\n<tr valign=\"bottom\"><td>\n<span class='div0'>a</span>"
              "</td>\n<td><span class='div0'>b</span></td>\n</tr>\n</table>\n<p><span "
              "class='div0'>c</span></p>\n");
}

// A row has a cell for each tab stop of its style: with one stop, a second tab opens no cell;
// the letters of a cell stay together.
TEST(TextHtmlBody, ARowHasACellForEachTabStopOnly) {
    TextPageGenerator generator((Folder() / "onestop.htm").string());
    const struct {
        const char* chars;
        const char* first;
        const char* second;
    } cases[] = {{"a\tb\tc", "a", "bc"}, {"ab\tcd", "ab", "cd"}};
    for (const auto& c : cases) {
        auto text = TabText(c.chars);
        EXPECT_EQ(Body(*text, generator),
                  std::string("<table width=\"100%\">\n<tr valign=\"bottom\"><td>\n<span "
                              "class='div0'>") +
                      c.first + "</span></td>\n<td><span class='div0'>" + c.second +
                      "</span></td>\n</tr>\n</table>\n")
            << c.chars;
    }
}

TEST(TextHtmlBody, SpacesHeadingsAndLiteralTags) {
    TextPageGenerator generator((Folder() / "spaces.htm").string());
    const struct {
        const char* chars;
        const char* contains;
    } cases[] = {
        {"x  y", "x&nbsp; y"},
        {"x   y", "x&nbsp;&nbsp; y"},
        {"\\<b\\>bold", "<b>bold"},
        {"a<b>&", "a&lt;b&gt;&amp;"},
    };
    for (const auto& c : cases) {
        auto text = TabText(c.chars);
        text->GetBody();
        EXPECT_NE(Body(*text, generator).find(c.contains), std::string::npos) << c.chars;
    }
}

// The last run of a text ends at its last character: a paragraph end of a style of its own
// after the text's last letters opens no span before it.
TEST(TextHtmlBody, ALastParagraphEndOfItsOwnStyleOpensNoSpan) {
    TextPageGenerator generator((Folder() / "lastend.htm").string());
    auto text = std::make_unique<RZText>();
    EditorLinkManager links;
    TextBuilder end;
    end.Append(SString("\r"));
    ASSERT_TRUE(text->InsertFragment(end, 0, end.GetLength(), 0, links, false));
    TextBuilder body;
    body.Append(SString("ab"));
    CTextStyle large = CTextStyle::Base();
    large.height = 30;
    const std::uint16_t slot = body.attributes.GetTable().Intern(large);
    body.attributes.SetStyleIndex(0, slot);
    body.attributes.SetStyleIndex(1, slot);
    ASSERT_TRUE(text->InsertFragment(body, 0, body.GetLength(), 0, links, false));
    EXPECT_EQ(Body(*text, generator),
              "<p><span class='div1'>ab</span></p>\n<p><span class='div0'></span></p>\n");
}

TEST(TextHtmlBody, AHeadingClosesItsParagraph) {
    TextPageGenerator generator((Folder() / "heading.htm").string());
    auto text = TabText("Notes\rbody", 5);
    const std::string body = Body(*text, generator);
    EXPECT_EQ(body.rfind("<p align=\"center\"><span class='divH1'>Notes</span></p>\n<p>", 0), 0u)
        << body;
    EXPECT_NE(body.find("<p><span class='div0'>body</span></p>\n"), std::string::npos) << body;
}

// A note's page is written into the output folder with the note's text; a note longer than a
// text may hold writes no page and answers false. The limit itself is taken.
TEST(TextHtmlPage, ANotePageIsWrittenOnlyForANoteATextCanHold) {
    const std::filesystem::path folder = Folder() / "notes";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    TextPageGenerator generator((folder / "text.htm").string());
    const struct {
        const char* page;
        std::size_t length;
        bool written;
    } cases[] = {{"short.htm", 6, true},
                 {"limit.htm", RZText::kMaxLength, true},
                 {"over.htm", RZText::kMaxLength + 1, false}};
    for (const auto& c : cases) {
        TextFragment note;
        const std::string letters(c.length, 'n');
        ASSERT_TRUE(note.chars.Insert(0, reinterpret_cast<const std::uint8_t*>(letters.data()),
                                      letters.size()));
        EXPECT_EQ(generator.WriteNotePage(note, c.page), c.written) << c.page;
        EXPECT_EQ(std::filesystem::exists(folder / c.page), c.written) << c.page;
        if (c.written)
            EXPECT_GT(std::filesystem::file_size(folder / c.page), c.length) << c.page;
    }
    std::ifstream in(folder / "short.htm");
    std::stringstream page;
    page << in.rdbuf();
    EXPECT_NE(page.str().find(">nnnnnn</span>"), std::string::npos) << page.str();
    std::filesystem::remove_all(folder);
}

TEST(TextHtmlBody, DiagramSquaresFollowThePicturePathMode) {
    const struct {
        int mode;
        const char* image;
        const char* lastImage;
    } cases[] = {{0, "gif/wkw.gif", "gif/brw.gif"},
                 {1, "../gif/wkw.gif", "../gif/brw.gif"},
                 {3, "\"wkw.gif", "\"brw.gif"}};
    for (const auto& c : cases) {
        TextPageGenerator generator((Folder() / "diagram.htm").string());
        generator.GetOptions().picturePathMode = c.mode;
        RZText text;
        EditorLinkManager links;
        ASSERT_GT(text.InsertLink(0, KingDiagram(links), false), 0);
        const std::string body = Body(text, generator);
        // Seen from White: a8 (light) first, h1 (light) last.
        const std::size_t first = body.find("<img src=\"");
        ASSERT_NE(first, std::string::npos);
        EXPECT_EQ(body.find(c.image), first + (c.mode == 3 ? 9 : 10)) << c.mode;
        const std::size_t last = body.rfind("<img src=\"");
        EXPECT_EQ(body.find(c.lastImage, last), last + (c.mode == 3 ? 9 : 10)) << c.mode;
        EXPECT_TRUE(generator.UsesSquareImages());
    }
}

TEST(TextHtmlPage, WrittenPagesPassTidy) {
    if (std::system("tidy -v >/dev/null 2>&1") != 0)
        FAIL() << "install the package tidy";
    const std::filesystem::path page = Folder() / "page.htm";
    TextPageGenerator generator(page.string());
    auto text = TabText("Title line\r\tOpponent\tResult\r\tAddison\t1-0\rA closing line with  "
                        "two spaces & <signs>.");
    ASSERT_TRUE(generator.SaveText(*text, SString("Fischer's notes")));
    std::string report;
    EXPECT_LT(Tidy(page, report), 2) << report;
    std::filesystem::remove_all(Folder());
}

} // namespace
