// HTML text items: a text item with the media record of its page files.
#include "app/html/rzhtmltextitem.h"

#include "app/editor/rztextitem.h"

#include <gtest/gtest.h>

TEST(RZHtmlTextItem, NewItemHasNoMedia) {
    RZHtmlTextItem item;
    EXPECT_EQ(item.GetItemType(), 19);
    EXPECT_EQ(item.GetItemFlag(), 1);
    EXPECT_EQ(item.GetMaxStoredSize(), 0x40000);
    EXPECT_EQ(item.GetMediaPosition(), -1);
    EXPECT_FALSE(item.IsMediaPacked());
    item.SetMediaPosition(4);
    item.SetMediaPacked(true);
    EXPECT_EQ(item.GetMediaPosition(), 4);
    EXPECT_TRUE(item.IsMediaPacked());
}

TEST(RZHtmlTextItem, PagesAreKeptPerLanguage) {
    RZHtmlTextItem a;
    RZHtmlTextItem b;
    a.SetText(SString("<html>en</html>"), 0);
    b.SetText(SString("<html>en</html>"), 8);
    EXPECT_TRUE(a.IsEqual(b));
    b.SetText(SString("<html>de</html>"), 1);
    EXPECT_FALSE(a.IsEqual(b));
    RZTextItem plain;
    plain.SetText(SString("<html>en</html>"), 0);
    EXPECT_FALSE(a.IsEqual(plain));
}

TEST(RZHtmlTextItem, TypeNeedsATextHeader) {
    RZHtmlTextItem item;
    item.header.record.InitGame();
    EXPECT_EQ(item.GetItemType(), 0);
}
