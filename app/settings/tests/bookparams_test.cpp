// The book settings: the stored bytes of the group, a round trip, missing keys keeping their
// values, bounded move-choice numbers and the record the engines read.
#include "app/settings/bookparams.h"

#include "app/settings/rzconfig.h"
#include "app/settings/tests/settingstesthelpers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ChessEngine64::BookPlaySettings;
using settingstest::ByteWriter;
using settingstest::ReadWhole;
using settingstest::ScratchFolder;
using settingstest::StoreFile;

// An integer item is the byte 8, the value in four bytes and then the key, so the value stands
// before its name.
ByteWriter& IntItem(ByteWriter& out, const std::string& key, std::int32_t value) {
    return out.U8(8).I32(value).Str(key);
}

// A truth value is the byte 1, then one byte holding 1 or 0, then the key, in the same order as an
// integer item.
ByteWriter& BoolItem(ByteWriter& out, const std::string& key, bool value) {
    return out.U8(1).U8(value ? 1 : 0).Str(key);
}

TEST(BookParams, TheGroupIsByteExact) {
    ScratchFolder folder;
    BookParams params;
    params.Book.bookType = 1;
    // SetOptimal gives 300, 100, 500, 3 and 35, which come back below under Stat0, Weight0,
    // Learn0, MinGames0 and MaxMove0.
    params.Book.play.SetOptimal();
    params.WhiteFlags = 128;
    params.BlackFlags = 64;
    params.Save(folder.Entry("App.ini"));

    ByteWriter area;
    area.Group("BookSettings");
    // The items stand in the alphabetical order of their keys. The whole file is compared, so an
    // item out of place, missing or added fails the test. UseBook and WithLines were not set
    // above, so their bytes also pin the defaults true and false.
    IntItem(area, "BlackFlags", 64);
    IntItem(area, "BookType", 1);
    IntItem(area, "Learn0", 500);
    IntItem(area, "MaxMove0", 35);
    IntItem(area, "MinGames0", 3);
    IntItem(area, "Stat0", 300);
    BoolItem(area, "UseBook", true);
    IntItem(area, "Weight0", 100);
    IntItem(area, "WhiteFlags", 128);
    BoolItem(area, "WithLines", false);
    EXPECT_EQ(ReadWhole(folder / "App.rzini"), StoreFile(area.bytes));
}

TEST(BookParams, RoundTripDefaultsAndMissingMoveChoiceKeys) {
    ScratchFolder folder;
    BookParams stored;
    // The play numbers differ in every place from the defaults 100, 50, 300, 2, 30, so a value
    // that Load failed to read would show.
    stored.Book = {false, 1, BookPlaySettings{70, 0, 0, 50, 20}};
    stored.WhiteFlags = 64;
    stored.BlackFlags = 128;
    stored.WithLines = true;
    stored.Save(folder.Entry("App.ini"));

    BookParams loaded;
    loaded.Load(folder.Entry("App.ini"));
    EXPECT_EQ(loaded.Book, stored.Book);
    EXPECT_EQ(loaded.WhiteFlags, 64);
    EXPECT_EQ(loaded.BlackFlags, 128);
    EXPECT_TRUE(loaded.WithLines);
    // The reset runs on the loaded set, so it has to replace values from the file and not just
    // fresh ones.
    loaded.SetDefaults();
    EXPECT_EQ(loaded.Book, ChessEngine64::ApplicationBookSettings());
    EXPECT_EQ(loaded.WhiteFlags, 0);
    EXPECT_FALSE(loaded.WithLines);

    // A group without the five move-choice keys keeps the present numbers.
    {
        // There is no explicit save here: the items must have reached the file when config goes
        // out of scope, before Load reads it.
        RZConfig config(folder.Entry("Short.ini"));
        config.ResetGroup("BookSettings");
        config.WriteBool("UseBook", false);
    }
    // These are 70, 0, 0, 50, 20. A load that filled missing keys with defaults would give 100,
    // 50, 300, 2, 30 instead.
    loaded.Book.play.SetHandicap();
    loaded.Load(folder.Entry("Short.ini"));
    EXPECT_FALSE(loaded.Book.useBook);
    EXPECT_EQ(loaded.Book.play, (BookPlaySettings{70, 0, 0, 50, 20}));
}

// A move-choice number outside what the book can weigh with, and where it is brought.
struct BoundCase {
    const char* name;
    const char* key;
    std::int32_t stored;
    // The numbers in the order Stat0, Weight0, Learn0, MinGames0, MaxMove0; the four without a
    // stored key are expected at their defaults.
    BookPlaySettings expected;
};

// GoogleTest prints a parameter through this operator; without it a failure would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const BoundCase& c) {
    return out << c.name;
}

class BookParamsBounds : public ::testing::TestWithParam<BoundCase> {};

TEST_P(BookParamsBounds, AStoredNumberOutsideItsRangeIsBroughtToTheBound) {
    const BoundCase& c = GetParam();
    ScratchFolder folder;
    {
        RZConfig config(folder.Entry("App.ini"));
        config.ResetGroup("BookSettings");
        config.WriteInt(c.key, c.stored);
    }
    BookParams params;
    params.Load(folder.Entry("App.ini"));
    EXPECT_EQ(params.Book.play, c.expected);
}

// Stat0 is held to 0 to 1000, so 2000000000 becomes 1000, -5 becomes 0 and 330 stays. Weight0 and
// MaxMove0 end at 100, and Learn0 and MinGames0 do not go below 0.
INSTANTIATE_TEST_SUITE_P(
    Keys, BookParamsBounds,
    ::testing::Values(BoundCase{"HugeExponent", "Stat0", 2000000000, {1000, 50, 300, 2, 30}},
                      BoundCase{"NegativeExponent", "Stat0", -5, {0, 50, 300, 2, 30}},
                      BoundCase{"ExponentKept", "Stat0", 330, {330, 50, 300, 2, 30}},
                      BoundCase{"InfluenceAboveAll", "Weight0", 250, {100, 100, 300, 2, 30}},
                      BoundCase{"NegativeLearning", "Learn0", -1, {100, 50, 0, 2, 30}},
                      BoundCase{"NegativeMinGames", "MinGames0", -3, {100, 50, 300, 0, 30}},
                      BoundCase{"LastMoveTooFar", "MaxMove0", 5000, {100, 50, 300, 2, 100}}),
    [](const ::testing::TestParamInfo<BoundCase>& info) { return info.param.name; });

TEST(BookParams, TheFirstSetHoldsTheRecordTheEnginesRead) {
    // A set still bound from elsewhere would keep program from being the first, and the address
    // check below would mean nothing.
    ASSERT_FALSE(ChessEngine64::IsApplicationBookSettingsBound());
    {
        BookParams program;
        BookParams other;
        program.Book.bookType = 1;
        program.Book.play.SetOptimal();
        other.Book.useBook = false;
        const ChessEngine64::ApplicationBookSettings& read =
            ChessEngine64::GetApplicationBookSettings();
        // The addresses are compared because the engines must read the first set's own record, not
        // a copy. The second set, with its book switched off, does not take its place.
        EXPECT_EQ(&read, &program.Book);
        EXPECT_TRUE(read.useBook);
        EXPECT_EQ(read.play, (BookPlaySettings{300, 100, 500, 3, 35}));
    }
    EXPECT_FALSE(ChessEngine64::IsApplicationBookSettingsBound());
    // With the bound set destroyed, the read gives default settings and no longer refers to the
    // dead record.
    EXPECT_EQ(ChessEngine64::GetApplicationBookSettings(),
              ChessEngine64::ApplicationBookSettings());
}

} // namespace
