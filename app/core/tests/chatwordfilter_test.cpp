#include "app/core/texts/chatwordfilter.h"

#include <gtest/gtest.h>

namespace {

// A filter with the test's own pairs, added before first use so the built-in list stays out.
ChatWordFilter TestFilter() {
    ChatWordFilter filter;
    filter.Add("rook", "castle");
    filter.Add("blicker", "shiner");
    filter.Add("Affe", "Freund");
    return filter;
}

TEST(ChatWordFilterTest, TextsWithoutListedWordsStayExactlyAsTheyWere) {
    ChatWordFilter filter = TestFilter();
    SString text("Well played!!  Good    game, see you...");
    EXPECT_FALSE(filter.FilterText(text));
    EXPECT_STREQ(text, "Well played!!  Good    game, see you...");
    // The built-in list stayed out: one of its words passes.
    SString idiot("idiot");
    EXPECT_FALSE(filter.FilterText(idiot));
}

TEST(ChatWordFilterTest, AReplacedWordTakesPunctuationAndDoubledLettersAlong) {
    ChatWordFilter filter = TestFilter();
    SString text("Your rook, my dear!!! Soo good");
    EXPECT_TRUE(filter.FilterText(text));
    EXPECT_STREQ(text, "Your castle* my dear So god");
}

TEST(ChatWordFilterTest, SpellingTricksDoNotPreventAMatch) {
    struct Case {
        const char* word;
        bool matches;
    };
    const Case cases[] = {
        {"ROOK", true},
        {"roock", true},
        {"bl1cker", true},
        {"BLIKER", true},
        {"blisker", false},
        {"bl\xCC"
         "cker",
         true},
        {"affe", true},
        {"Afe", true},
        {"Aff\xE9", true},
        {"Ape", false},
        {"rack", false},
    };
    ChatWordFilter filter = TestFilter();
    for (const Case& c : cases) {
        SString word(c.word);
        EXPECT_EQ(filter.FilterWord(word), c.matches) << c.word;
        if (c.matches)
            EXPECT_EQ(word[word.Len() - 1], '*') << c.word;
        else
            EXPECT_STREQ(word, c.word);
    }
}

TEST(ChatWordFilterTest, TheFirstSubstituteOfANormalFormStays) {
    ChatWordFilter filter;
    filter.Add("kat", "first");
    filter.Add("CAT", "second");
    SString word("cat");
    EXPECT_TRUE(filter.FilterWord(word));
    EXPECT_STREQ(word, "first*");
}

TEST(ChatWordFilterTest, TheBuiltInListLoadsOnFirstUse) {
    ChatWordFilter filter;
    SString text("You Trottel.");
    EXPECT_TRUE(filter.FilterText(text));
    EXPECT_STREQ(text, "You Freund*");
    SString doubled("You Penner");
    EXPECT_TRUE(filter.FilterText(doubled));
    EXPECT_STREQ(doubled, "You Herzog*");
}

} // namespace
