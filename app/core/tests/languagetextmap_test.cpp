/*
 * Exercises a map from language numbers to texts through setting, plain look-up, look-up with
 * fallback and writing to a buffer. The stored form is checked by reading the buffer back in the
 * order it was written: a count, then number and text for each language.
 */
#include "app/core/texts/languagetextmap.h"

#include "app/core/data/databuffer.h"

#include <gtest/gtest.h>

namespace {

TEST(LanguageTextMapTest, SetReplacesAndEmptyRemoves) {
    LanguageTextMap map;
    map.Set(3, "drei");
    map.Set(3, "three");
    EXPECT_STREQ(map.Get(3), "three");
    map.Set(3, "");
    EXPECT_STREQ(map.Get(3), "");
    // An emptied language is gone from the stored form too: no entry, only the count 0.
    DataBuffer buffer;
    map.Write(buffer);
    buffer.Rewind();
    EXPECT_EQ(buffer.ReadInt(), 0);
    // The count alone takes 4 bytes, so nothing else was written.
    EXPECT_EQ(buffer.GetDataLength(), 4);
}

TEST(LanguageTextMapTest, FallbackTakesTheFirstOfLanguagesSevenToSeventeen) {
    LanguageTextMap map;
    map.Set(9, "nine");
    EXPECT_STREQ(map.GetWithFallback(3), "nine");
    map.Set(8, "eight");
    // Language 8 was set after 9 and still wins: the lowest number counts, not the order of
    // setting.
    EXPECT_STREQ(map.GetWithFallback(3), "eight");
    map.Set(3, "own");
    EXPECT_STREQ(map.GetWithFallback(3), "own");

    // The last language of the fallbacks, 17, is one of them; the first, 7, too.
    for (const std::int32_t last : {7, 17}) {
        LanguageTextMap edge;
        edge.Set(last, "edge");
        EXPECT_STREQ(edge.GetWithFallback(3), "edge") << last;
    }

    LanguageTextMap outside;
    // One language on each side of the range; neither may stand in for language 3.
    outside.Set(5, "five");
    outside.Set(18, "eighteen");
    EXPECT_STREQ(outside.GetWithFallback(3), "");
}

TEST(LanguageTextMapTest, WriteListsLanguagesInAscendingOrder) {
    LanguageTextMap map;
    map.Set(12, "b");
    map.Set(2, "a");
    DataBuffer buffer;
    map.Write(buffer);
    // Reading must begin at the start again, as the buffer has just been written to.
    buffer.Rewind();
    EXPECT_EQ(buffer.ReadInt(), 2);
    SString text;
    EXPECT_EQ(buffer.ReadInt(), 2);
    ASSERT_TRUE(buffer.ReadString(text, 100));
    EXPECT_STREQ(text, "a");
    EXPECT_EQ(buffer.ReadInt(), 12);
    ASSERT_TRUE(buffer.ReadString(text, 100));
    EXPECT_STREQ(text, "b");
}

} // namespace
