// HTML text items: a text item with the media record of its page files.
#include "app/html/rzhtmltextitem.h"

#include "app/editor/rztextitem.h"
#include "app/html/tests/testhomesysteminfo.h"

#include <gtest/gtest.h>

TEST(RZHtmlTextItem, NewItemHasNoMedia) {
    const TestHomeSystemInfo system;
    RZHtmlTextItem item;
    EXPECT_EQ(item.GetItemType(), 19);
    EXPECT_EQ(item.GetItemFlag(), 1);
    EXPECT_EQ(item.GetMaxStoredSize(), 0x40000);
    // -1 means that there is no media record; 0 could be a real position in a file.
    EXPECT_EQ(item.GetMediaPosition(), -1);
    EXPECT_FALSE(item.IsMediaPacked());
    // Position and packed flag are plain values of the item and can be set without a database or a
    // media list file.
    item.SetMediaPosition(4);
    item.SetMediaPacked(true);
    EXPECT_EQ(item.GetMediaPosition(), 4);
    EXPECT_TRUE(item.IsMediaPacked());
}

TEST(RZHtmlTextItem, PagesAreKeptPerLanguage) {
    RZHtmlTextItem a;
    RZHtmlTextItem b;
    a.SetText(SString("<html>en</html>"), 0);
    // Index 8 stands for language 0, so both items now hold the same page in the same language and
    // compare equal.
    b.SetText(SString("<html>en</html>"), 8);
    EXPECT_TRUE(a.IsEqual(b));
    // A text in one further language is enough to make the items differ.
    b.SetText(SString("<html>de</html>"), 1);
    EXPECT_FALSE(a.IsEqual(b));
    // The plain text item holds the same words in the same language, but it is of another type,
    // which alone makes the items unequal.
    RZTextItem plain;
    plain.SetText(SString("<html>en</html>"), 0);
    EXPECT_FALSE(a.IsEqual(plain));
}

TEST(RZHtmlTextItem, TypeNeedsATextHeader) {
    RZHtmlTextItem item;
    // The type is read from the header and not fixed by the class. Once the header describes a
    // game, the item answers 0 where it gave 19 before.
    item.header.record.InitGame();
    EXPECT_EQ(item.GetItemType(), 0);
}

TEST(RZHtmlTextItem, TheItemIsItsOwnPageFile) {
    const TestHomeSystemInfo system;
    RZHtmlTextItem item;
    // The item is a CHtmlTextFile by inheritance, so this reference shows the same object. What is
    // set through the item must be visible here without any copying.
    CHtmlTextFile& page = item;
    EXPECT_FALSE(page.IsTemporary());
    item.SetMediaPacked(true);
    EXPECT_TRUE(page.IsTemporary()) << "packed media live in the temporary page's own folder";
    item.SetPageName(SString("Lesson"));
    EXPECT_STREQ(page.GetName().GetStr(), "Lesson");

    RZHtmlTextItem stored;
    // The side folder takes the database's base name with another extension: games.rzg gives
    // games.html.
    stored.SetDatabaseEntry(DirEntry(SString("/data/bases/games.rzg")));
    EXPECT_STREQ(static_cast<CHtmlTextFile&>(stored).GetOutputFolder().GetFull().GetStr(),
                 "/data/bases/")
        << "setting the item's file binds its page file to the database's folder";
    EXPECT_STREQ(stored.GetSideFolderName().GetName().GetStr(), "games.html");
}

TEST(RZHtmlTextItem, LanguagesAndTitles) {
    RZHtmlTextItem item;
    EXPECT_FALSE(item.HasText(0)) << "a new item has no text";
    item.SetText(SString("<html>Deutsch</html>"), 1);
    EXPECT_STREQ(item.GetText(9).GetStr(), "<html>Deutsch</html>") << "index 9 reads language 1";
    // The two arguments are the languages to try first and second; after them comes the first
    // title that is not empty. The titles are filled in the order 3, 1, 0, so each new one
    // outranks the one found before. With no title the result is empty.
    EXPECT_EQ(item.GetDisplayTitle(0, 1).Len(), 0u);
    item.SetTitle(SString("Dritter"), 3);
    EXPECT_STREQ(item.GetDisplayTitle(0, 1).GetStr(), "Dritter") << "first non-empty title";
    item.SetTitle(SString("Zweiter"), 1);
    EXPECT_STREQ(item.GetDisplayTitle(0, 9).GetStr(), "Zweiter") << "then the second language";
    item.SetTitle(SString("First"), 0);
    EXPECT_STREQ(item.GetDisplayTitle(8, 1).GetStr(), "First") << "preferred 8 or more is 0";
}

TEST(RZHtmlTextItem, TextMeansMoreThanTheEmptyPage) {
    RZHtmlTextItem item;
    const SString empty = RZHtmlTextItem::EmptyPage();
    EXPECT_EQ(std::string(empty.GetStr())
                  .rfind("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">"
                         "<html><head><title></title>",
                         0),
              0u);
    EXPECT_NE(std::string(empty.GetStr()).find("bgcolor=\"#FEFDE8\" link=\"#B70801\""),
              std::string::npos);
    for (int language = 0; language < 8; ++language)
        EXPECT_FALSE(item.HasText(language)) << language;
    // Before this call the item has no text at all; afterwards each of the eight languages holds
    // the empty page. HasText gives the same answer for both states.
    item.Reset();
    for (int language = 0; language < 8; ++language) {
        EXPECT_STREQ(item.GetText(language).GetStr(), empty.GetStr());
        EXPECT_FALSE(item.HasText(language)) << language;
    }
    // The two texts lie on either side of the limit: 20 added characters are not enough, the 21st
    // makes it a text.
    item.SetText(empty + "12345678901234567890", 2);
    EXPECT_FALSE(item.HasText(2)) << "20 characters beyond the empty page are not text yet";
    item.SetText(empty + "123456789012345678901", 2);
    EXPECT_TRUE(item.HasText(2));
    EXPECT_FALSE(item.HasText(1));

    // A web address can stand in for a text, but just for the language it is assigned to.
    RZHtmlTextItem web;
    web.SetWebAddress(SString("http://example.org/chess.html"));
    web.SetAddressLanguage(-1);
    for (int language = 0; language < 8; ++language)
        EXPECT_FALSE(web.HasText(language)) << "the address belongs to no language yet";
    web.SetAddressLanguage(3);
    EXPECT_TRUE(web.HasText(3));
    EXPECT_FALSE(web.HasText(0));
    // Reset also drops the address and sets its language to 0, not to the -1 used above.
    web.Reset();
    EXPECT_EQ(web.GetWebAddress().Len(), 0u);
    EXPECT_EQ(web.GetAddressLanguage(), 0);
}
