// Plain text items: texts and titles by language, the list title, comparison and the longest
// text that the game file uses to choose its length width.
#include "app/editor/rztextitem.h"

#include <gtest/gtest.h>

#include <string>

TEST(RZTextItem, NewItemIsAnEmptyTextWithFlagOne) {
    RZTextItem item(DirEntry(SString("/tmp/base.rzh")));
    EXPECT_EQ(item.GetItemType(), 18);
    EXPECT_EQ(item.GetItemFlag(), 1);
    EXPECT_EQ(item.GetMaxStoredSize(), 0x40000);
    // The item is given a full path, and its database entry answers with the last part alone.
    EXPECT_EQ(item.GetDatabaseEntry().GetName(), SString("base.rzh"));
    EXPECT_EQ(item.header.gameNumber, 999999999);
    for (int language = 0; language < 8; ++language)
        EXPECT_FALSE(item.HasText(language));
}

// Index 9 is language 1, 15 is 7 and 17 is 1 again. The text set under 9 and the format set under
// 17 therefore come back together from language 1.
TEST(RZTextItem, LanguagesAreTakenModuloEight) {
    RZTextItem item;
    item.SetText(SString("nine"), 9);
    item.SetTitle(SString("fifteen"), 15);
    item.SetFormat(SString("f"), 17);
    EXPECT_EQ(item.GetText(1), SString("nine"));
    EXPECT_EQ(item.GetTitle(7), SString("fifteen"));
    SString chars;
    SString format;
    item.GetLanguage(1, chars, format);
    EXPECT_EQ(chars, SString("nine"));
    EXPECT_EQ(format, SString("f"));
}

// The preferred language is tried first, then the second, then the others from the lowest up. {4,
// 5} gives "five" from the second choice although language 1 has a title, while {3, 4} finds
// neither and falls back to "Deutsch". Indexes wrap here too: 8 is language 0 and 13 is 5.
TEST(RZTextItem, ListTitleFallsBackInOrder) {
    const struct {
        int preferred;
        int second;
        const char* expected;
    } cases[] = {
        {1, 2, "Deutsch"}, {8, 1, "Deutsch"}, {3, 4, "Deutsch"}, {4, 5, "five"}, {4, 13, "five"}};
    RZTextItem item;
    item.SetTitle(SString("Deutsch"), 1);
    item.SetTitle(SString("five"), 5);
    item.SetTitle(SString("seven"), 7);
    for (const auto& c : cases)
        EXPECT_EQ(item.GetDisplayTitle(c.preferred, c.second), SString(c.expected)) << c.preferred;
    RZTextItem onlySeven;
    onlySeven.SetTitle(SString("seven"), 7);
    // A title in language 7 is no fallback: an item with nothing else shows an empty title.
    EXPECT_EQ(onlySeven.GetDisplayTitle(0, 1), SString());
}

TEST(RZTextItem, EqualityComparesTextsAndFormatsButNotTitles) {
    RZTextItem a;
    RZTextItem b;
    a.SetText(SString("x"), 7);
    b.SetText(SString("x"), 7);
    b.SetTitle(SString("other"), 0);
    EXPECT_TRUE(a.IsEqual(b));
    b.SetFormat(SString("f"), 7);
    EXPECT_FALSE(a.IsEqual(b));
    // Comparison is not symmetric: the item on the left decides. A plain text item refuses a base
    // item with the same text, while the base item accepts the plain one.
    RZBaseTextItem base;
    base.SetText(SString("x"), 7);
    EXPECT_FALSE(a.IsEqual(base));
    EXPECT_TRUE(base.IsEqual(a));
}

// Formats count as well as texts: the 40 bytes of format in language 6 beat the 3 of text in
// language 0, and the 300 in language 7 are ignored.
TEST(RZTextItem, MaxTextLengthLeavesLanguageSevenOut) {
    RZTextItem item;
    item.SetText(SString(std::string(300, 'a').c_str()), 7);
    item.SetText(SString("abc"), 0);
    item.SetFormat(SString(std::string(40, 'f').c_str()), 6);
    EXPECT_EQ(item.GetMaxTextLength(), 40);
}

TEST(RZTextItem, DisplayTitleOfTheOnlyTitle) {
    RZTextItem item;
    EXPECT_EQ(item.GetDisplayTitle(3, 1), SString());
    item.SetTitle(SString("five"), 5);
    // Neither language asked for has a title, so the search goes on as far as language 5.
    EXPECT_EQ(item.GetDisplayTitle(3, 1), SString("five"));
}

TEST(RZTextItem, TitleMatchWholeOrPart) {
    // "Sicilian" is only part of the title, so it matches when whole is false and fails when whole
    // is true.
    const struct {
        const char* text;
        bool whole;
        bool expected;
    } cases[] = {{"Sicilian Defence", true, true},
                 {"Sicilian", true, false},
                 {"Sicilian", false, true},
                 {"French", false, false},
                 {"hidden", false, false}};
    RZTextItem item;
    item.SetTitle(SString("Sicilian Defence"), 2);
    item.SetTitle(SString("hidden"), 7); // language 7 is not searched
    for (const auto& c : cases)
        EXPECT_EQ(item.MatchesTitle(SString(c.text), c.whole), c.expected) << c.text << c.whole;
}
