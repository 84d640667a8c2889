// The picture series: splitting picture addresses and stepping through the numbers; the
// broadcast's point name.
#include "app/online/streaming/broadcastpointname.h"
#include "app/online/streaming/pictureseries.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct SplitCase {
    const char* name;
    const char* url;
    const char* prefix;
    int number;
    const char* suffix;
};

TEST(PictureSeries, SplitsAddresses) {
    // In the second case the one dash stands in a folder name: the prefix ends right after it, the
    // text between dash and dot, "b/c", does not start with a digit and gives 0, and the suffix
    // starts at the dot.
    const SplitCase cases[] = {
        {"numbered", "http://host/p/pic-5.jpg", "http://host/p/pic-", 5, ".jpg"},
        {"dash in a folder", "http://host/a-b/c.jpg", "http://host/a-", 0, ".jpg"},
        {"two digits", "http://h/x-99.jpeg", "http://h/x-", 99, ".jpeg"},
    };
    for (const SplitCase& c : cases) {
        // Each case needs a fresh series, because Split keeps old parts when an address lacks a
        // dash or a dot.
        PictureSeries series;
        series.Split(SString(c.url));
        EXPECT_STREQ(series.GetPrefix().GetStr(), c.prefix) << c.name;
        EXPECT_EQ(series.GetNumber(), c.number) << c.name;
        EXPECT_STREQ(series.GetSuffix().GetStr(), c.suffix) << c.name;
    }
}

TEST(PictureSeries, AnAddressWithoutDashOrDotKeepsThePreviousSeries) {
    PictureSeries series;
    series.Split(SString("http://h/pic-5.jpg"));
    // This address has a dot but no dash, so the prefix and number from pic-5 stay.
    series.Split(SString("http://h/plain.jpg"));
    EXPECT_STREQ(series.GetPrefix().GetStr(), "http://h/pic-");
    EXPECT_EQ(series.GetNumber(), 5);
    // Here the dash is present and the dot is not: the prefix is replaced, while the number stays
    // 5 instead of becoming 7 and the suffix stays ".jpg". The series is then a mix of both
    // addresses.
    series.Split(SString("http://h/new-7"));
    EXPECT_STREQ(series.GetPrefix().GetStr(), "http://h/new-");
    EXPECT_EQ(series.GetNumber(), 5);
    EXPECT_STREQ(series.GetSuffix().GetStr(), ".jpg");
}

TEST(PictureSeries, StepsStopAtTheEnds) {
    PictureSeries series;
    series.Split(SString("http://h/pic-5.jpg"));
    // Each step moves the stored number and returns the address for it: 5 to 6, then from 6 back
    // to 5.
    EXPECT_STREQ(series.Next().GetStr(), "http://h/pic-6.jpg");
    EXPECT_STREQ(series.Previous().GetStr(), "http://h/pic-5.jpg");

    // 99 is the upper end. A step past it returns an empty address and leaves the number where it
    // was, as does a step below 0.
    series.Split(SString("http://h/pic-99.jpg"));
    EXPECT_TRUE(series.Next().Len() == 0);
    EXPECT_EQ(series.GetNumber(), 99);
    series.Split(SString("http://h/pic-0.jpg"));
    EXPECT_TRUE(series.Previous().Len() == 0);
    EXPECT_EQ(series.GetNumber(), 0);
}

TEST(BroadcastPointName, CapitalsZeroAndATailOfTheNameAndTheStart) {
    const SString name = MakeBroadcastPointName(SString("Anna k"), {12, 34});
    const std::string text = name.GetStr();
    // The length is asserted first, since the checks below index and cut the text from position 7.
    ASSERT_EQ(text.size(), std::string("ANNA K0").size() + kBroadcastNameTail);
    EXPECT_EQ(text.substr(0, 7), "ANNA K0");
    for (const char c : text.substr(7))
        EXPECT_TRUE(c >= 'A' && c <= 'Z') << text;
    // Letter 0: (12 + 10) mod 7 = 1; each byte mod 1 is 0; (1 + 34) mod 26 = 9, "J".
    EXPECT_EQ(text[7], 'J');
    // The same name and start give the same name; another second another tail.
    EXPECT_EQ(std::string(MakeBroadcastPointName(SString("Anna k"), {12, 34}).GetStr()), text);
    // With second 35, letter 0 becomes (1 + 35) mod 26 = 10, "K" instead of "J".
    EXPECT_NE(std::string(MakeBroadcastPointName(SString("Anna k"), {12, 35}).GetStr()), text);
    // The hour is no part of it: only the minute and the second are.
    EXPECT_EQ(
        std::string(MakeBroadcastPointName(SString("anna k"), {12, 34}).GetStr()).substr(0, 7),
        "ANNA K0");
}

TEST(BroadcastPointName, ANameTheServerGrantsPublishesAsItIs) {
    // With the third argument true, the name keeps its small letters and gets neither the zero nor
    // the tail.
    EXPECT_STREQ(MakeBroadcastPointName(SString("Tv Studio"), {1, 2}, true).GetStr(), "Tv Studio");
}

} // namespace
