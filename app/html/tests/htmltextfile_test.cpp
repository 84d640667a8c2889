// The HTML page buffer and its page files.
#include "app/html/htmltextfile.h"

#include "app/html/tests/testhomesysteminfo.h"
#include "platform/system/filesystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

SString Bytes(std::size_t count, char c) {
    const std::string text(count, c);
    return SString(text.c_str(), 0, static_cast<unsigned>(count), true);
}

// The first two texts make 20000 bytes, more than one block of 0x4000 (16384), so the first must
// reach the page before the second. GetText also empties the block: only then do the 'c' and
// 0x3fff further bytes make exactly 0x4000.
TEST(CGeneralHTMLBuffer, BlocksFlushInOrder) {
    CGeneralHTMLBuffer buffer;
    buffer.Append(Bytes(10000, 'a'));
    buffer.Append(Bytes(10000, 'b'));
    EXPECT_EQ(buffer.GetText(), std::string(10000, 'a') + std::string(10000, 'b'));
    buffer.AppendChar('c');
    buffer.Append(Bytes(0x3fff, 'd')); // fills the block exactly
    buffer.Append(Bytes(0x4000, 'e')); // too long for the block: straight to the page
    EXPECT_EQ(buffer.GetText(), std::string(10000, 'a') + std::string(10000, 'b') + "c" +
                                    std::string(0x3fff, 'd') + std::string(0x4000, 'e'));
    EXPECT_EQ(buffer.GetError(), 0);
}

// A page holds at most 0x3ffff bytes. Fifteen blocks give 0x3c000, and 0x3ff0 more give 0x3fff0.
// Sixteen further bytes would make 0x40000 and are refused whole, not cut; the error does not
// close the page, so 15 bytes still fit afterwards.
TEST(CGeneralHTMLBuffer, ThePageStaysBelowItsLimit) {
    CGeneralHTMLBuffer buffer;
    for (int i = 0; i < 15; ++i)
        buffer.Append(Bytes(0x4000, 'x'));
    buffer.Append(Bytes(0x3ff0, 'x')); // 0x3fff0 bytes
    ASSERT_EQ(buffer.GetText().size(), 0x3fff0u);
    buffer.Append(Bytes(16, 'y'));
    EXPECT_EQ(buffer.GetText().size(), 0x3fff0u);
    EXPECT_EQ(buffer.GetError(), CGeneralHTMLBuffer::kErrorPageFull);
    buffer.Append(Bytes(15, 'z'));
    EXPECT_EQ(buffer.GetText().size(), 0x3ffffu);
    EXPECT_EQ(buffer.GetText().substr(0x3fff0), std::string(15, 'z'));
    buffer.AppendChar('!');
    EXPECT_EQ(buffer.GetText().size(), 0x3ffffu);
}

TEST(CGeneralHTMLBuffer, HeadAndTail) {
    CGeneralHTMLBuffer plain;
    // An empty title leaves out the whole TITLE element, and false leaves out the "expires" line.
    plain.WriteHead(SString(), false);
    const std::string head = plain.GetText();
    EXPECT_EQ(head.find("<TITLE>"), std::string::npos);
    EXPECT_EQ(head.find("expires"), std::string::npos);
    EXPECT_EQ(head.rfind("<!DOCTYPE HTML PUBLIC", 0), 0u);
    CGeneralHTMLBuffer titled;
    titled.WriteHead(SString("Open 1977"), true);
    titled.WriteTail();
    const std::string page = titled.GetText();
    EXPECT_NE(page.find("<HEAD>\n<TITLE>Open 1977</TITLE>\n<META name=\"GENERATOR\""),
              std::string::npos);
    EXPECT_NE(page.find("<META http-equiv=\"expires\" content=\"0\">\n</HEAD>\n"),
              std::string::npos);
    // The tail is 16 bytes long: two end tags of seven characters, each with a line feed.
    EXPECT_EQ(page.substr(page.size() - 16), "</BODY>\n</HTML>\n");
}

// A file that cannot be opened reads as an empty text, so a page that was not written fails the
// comparison with its expected text.
std::string ReadFile(const DirEntry& file) {
    std::ifstream in(plat::ToLinuxPath(file.GetFull().GetStr()), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(CHtmlTextFile, PagesGetSerialsFoldersAndGoAway) {
    const TestHomeSystemInfo system;
    // Declared outside the block, so that the paths outlive the two pages and can be checked after
    // their destructors have run.
    DirEntry firstPage;
    DirEntry secondPage;
    {
        CHtmlTextFile first;
        CHtmlTextFile second;
        EXPECT_EQ(second.GetSerial(), first.GetSerial() + 1);
        EXPECT_NE(first.GetOutputFolder(), second.GetOutputFolder());
        first.SetName(SString("40001"));
        // The name is "F", the page's name 40001, the language 2 and the extension, with nothing
        // between them.
        EXPECT_EQ(std::string(first.GetLanguagePageFile(2).GetName().GetStr()), "F400012.htm");
        EXPECT_EQ(std::string(first.GetSideFolderName().GetName().GetStr()), "T40001_Files");
        DirEntry wanted;
        firstPage = first.CreateOutputFile(SString("<p>one</p>"), 0, wanted);
        // The path returned equals the preferred one when the page could be written there.
        EXPECT_EQ(firstPage, wanted);
        EXPECT_EQ(ReadFile(firstPage), "<p>one</p>");
        secondPage = second.CreateOutputFile(SString("<p>two</p>"), 1, wanted);
        EXPECT_EQ(ReadFile(secondPage), "<p>two</p>");
        // A temporary page removes its side files with it.
        first.useTempFolder = true;
        // The folder must exist as soon as it is answered, since the test writes into it directly.
        const DirEntry side = first.GetSideFolder();
        EXPECT_TRUE(side.Exists());
        // The file name is appended as it is, so the folder's path has to end with its separator.
        const DirEntry sideFile(side.GetFull(true) + "flag.gif");
        std::ofstream(plat::ToLinuxPath(sideFile.GetFull().GetStr())) << "gif";
        // The file was written behind the page's back; adding it to the list is what tells the
        // page that it is its own to remove.
        first.sideFiles.Add(sideFile, 0);
    }
    EXPECT_FALSE(firstPage.Exists());
    EXPECT_FALSE(secondPage.Exists());
    // The page's output folder goes as well, not just the files in it.
    EXPECT_FALSE(firstPage.GetPath().Exists());
}

// A page made for an owner's file writes into that file's folder, which is not the page's to
// remove. Its side folder takes the owner's name, with "notes.pgn" giving "notes.html", instead of
// the "T" form.
TEST(CHtmlTextFile, AnOwnersFolderNamesTheSideFolderAndStays) {
    const std::filesystem::path folder =
        std::filesystem::path(testing::TempDir()) / "htmltextfile_owner";
    std::filesystem::create_directories(folder);
    std::ofstream((folder / "notes.pgn").string()) << "x";
    {
        CHtmlTextFile page(DirEntry(SString((folder / "notes.pgn").string().c_str())));
        EXPECT_EQ(std::string(page.GetSideFolderName().GetName().GetStr()), "notes.html");
        DirEntry wanted;
        const DirEntry written = page.CreateOutputFile(SString("<p/>"), 0, wanted);
        EXPECT_EQ(written.GetPath(), DirEntry(SString((folder.string() + "/").c_str())));
    }
    EXPECT_TRUE(std::filesystem::exists(folder / "notes.pgn"));
    // One entry left means the written page is gone and only the owner's notes.pgn remains.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);
    std::filesystem::remove_all(folder);
}

} // namespace
