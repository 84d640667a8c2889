#include "app/core/texts/chatwordfilter.h"

#include "app/core/texts/textrewriting.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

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

// The normal form built step by step from the text helpers, each rule over the whole word.
SString StepwiseNormalized(const SString& word) {
    SString text = word;
    text.ToUpper();
    ReplaceAll(text, "CK", "K");
    ReplaceAll(text, "C", "K");
    FoldAccents(text);
    ReplaceAll(text, "I", "1");
    CollapseRepeats(text);
    return text;
}

// The text filtered word by word from a copy split at blanks, as the rules describe it.
bool StepwiseFilterText(const ChatWordFilter& filter, SString& text) {
    SString copy = text;
    ReplaceChars(copy, ",.!?:;\"'", " ");
    CollapseRepeats(copy);
    SString joined;
    bool replaced = false;
    for (unsigned k = 0; k < copy.GetTokenCount(' '); ++k) {
        SString word = copy.GetToken(k, ' ');
        if (word.Len() == 0)
            continue;
        replaced |= filter.FilterWord(word);
        joined.AddSeparated(word, ' ');
    }
    if (replaced)
        text = joined;
    return replaced;
}

// Random texts over the letters the rules treat apart: c, k, i, 1, accented letters, doubled
// letters, blanks and punctuation, with the listed words' letters more often than others.
SString RandomText(std::mt19937& random, int length) {
    static const std::string kAlphabet =
        "cCkKiI1rooOkaAfFeblr \xC7\xE7\xCC\xEC\xE9\xFF\xB9\xA5,.!?'\"  ";
    std::string text;
    for (int k = 0; k < length; ++k)
        text += kAlphabet[random() % kAlphabet.size()];
    return SString(text.c_str());
}

TEST(ChatWordFilterTest, OnePassGivesWhatTheRulesGiveOneByOne) {
    ChatWordFilter filter = TestFilter();
    filter.Add("kik", "kind");
    filter.Add("Ok", "fine");
    std::mt19937 random(107);
    // Polish (language 12) upper-cases more letters than A-Z; both languages are compared.
    for (const int language : {0, 12}) {
        SString::SetLanguage(language);
        for (int k = 0; k < 20000; ++k) {
            const SString text = RandomText(random, 1 + static_cast<int>(random() % 24));
            EXPECT_STREQ(ChatWordFilter::Normalized(text), StepwiseNormalized(text))
                << "language " << language << ", \"" << text.GetStr() << "\"";
            SString fast = text;
            SString stepwise = text;
            ASSERT_EQ(filter.FilterText(fast), StepwiseFilterText(filter, stepwise))
                << "language " << language << ", \"" << text.GetStr() << "\"";
            EXPECT_STREQ(fast, stepwise) << "language " << language;
        }
    }
    SString::SetLanguage(0);
}

} // namespace
