// The HTML file helpers: folder paths with one separator, streams on files in a folder, the
// generator's entry table without kind-1 entries and the generator's options.
#include "app/matches/htmlgeneratoroptions.h"
#include "app/matches/htmlstream.h"
#include "app/matches/pageentrylist.h"

#include "app/db/tests/testfiles.h"
#include "framework/base/direntry.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

TEST(FolderPathTest, OneSeparatorAtTheEnd) {
    // Both spellings of the folder must give the same text: a path that already ends with the
    // separator is returned with that one and gains no second.
    EXPECT_STREQ(FolderPathWithSlash(DirEntry(SString("/tmp/pages"))), "/tmp/pages/");
    EXPECT_STREQ(FolderPathWithSlash(DirEntry(SString("/tmp/pages/"))), "/tmp/pages/");
}

TEST(HtmlStreamTest, WritesTheFileInTheFolderAndFailsWithoutFolder) {
    ScratchDir dir;
    const DirEntry folder(SString(dir.Path("").c_str()));
    {
        // The inner block ends the life of the stream before the file is read, so that what it
        // still holds has reached the disk when the text is compared.
        std::unique_ptr<HTMLstream> stream = OpenHtmlFileStream(folder, SString("live.htm"));
        ASSERT_NE(stream, nullptr);
        *stream << "<html></html>\n";
    }
    std::ifstream in(dir.Path("live.htm"));
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "<html></html>\n");
    // Neither "missing" nor "folder" exists below the scratch folder. The answer must be a null
    // pointer, not a stream that fails later, so callers can test the pointer alone.
    const DirEntry missing(SString(dir.Path("missing/folder").c_str()));
    EXPECT_EQ(OpenHtmlFileStream(missing, SString("live.htm")), nullptr);
}

TEST(PageEntryListTest, RemoveKindOneKeepsTheOthersInOrder) {
    PageEntryList list;
    list.Add(PageEntry{SString("a"), 1, 10});
    list.Add(PageEntry{SString("b"), 2, 20});
    list.Add(PageEntry{SString("c"), 1, 30});
    list.Add(PageEntry{SString("d"), 3, 40});
    // The kinds are 1, 2, 1, 3, so "a" and "c" go. "b" moves from index 1 to 0 and "d" from 3 to
    // 1, each with its own kind and value.
    list.RemoveKindOne();
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_STREQ(list.At(0).text, "b");
    EXPECT_EQ(list.At(0).value, 20);
    EXPECT_STREQ(list.At(1).text, "d");
    EXPECT_EQ(list.At(1).kind, 3);
}

TEST(HtmlGeneratorOptionsTest, DefaultsAndTheGameFileName) {
    HtmlGeneratorOptions options(true, false, true, SString("/out"), SString("games"), 7,
                                 SString("second"), false, true, true, false);
    EXPECT_TRUE(options.switches[0]);
    EXPECT_FALSE(options.switches[1]);
    EXPECT_STREQ(options.outputFolder, "/out");
    EXPECT_EQ(options.number, 7);
    EXPECT_STREQ(options.text3, "");
    EXPECT_EQ(options.number2, 1);
    EXPECT_STREQ(options.colours[0], "#FFFFFF");
    EXPECT_STREQ(options.colours[2], "");
    EXPECT_STREQ(options.fontName, "Times New Roman");
    EXPECT_EQ(options.fontSize, 12);
    EXPECT_EQ(options.numbers, (std::array<std::int32_t, 3>{1, 0, 1}));
    EXPECT_STREQ(options.tableTexts[3][9], "");
    EXPECT_EQ(options.extra, nullptr);
    EXPECT_EQ(options.number3, 3);
    EXPECT_EQ(options.flags, (std::array<bool, 5>{true, false, true, false, true}));
    EXPECT_EQ(options.number4, 10);
    // With no name set, the base name from the constructor answers. A set name takes precedence
    // but leaves gameFileBase alone, so a default-constructed name brings "games" back.
    EXPECT_STREQ(options.GetEffectiveGameFileName(), "games");
    options.SetGameFileName(SString("live"));
    EXPECT_STREQ(options.GetEffectiveGameFileName(), "live");
    EXPECT_STREQ(options.gameFileBase, "games");
    options.SetGameFileName(SString());
    EXPECT_STREQ(options.GetEffectiveGameFileName(), "games");
}

} // namespace
