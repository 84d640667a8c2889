// Game list format: the record shown in the controls, written back only on OK, with typed
// lengths read as 16-bit numbers.
#include "app/dbwindow/search/cformatgamelist.h"

#include "app/dialogs/entry/tests/entrytesthelpers.h"

namespace {

using namespace plat;

// name becomes the end of the generated test's name, so it must be unique in the list and hold
// only letters, digits and underscores.
struct LengthCase {
    const char* name;
    const char* typed;
    std::int16_t read;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LengthCase; without it a failure prints the struct's raw bytes.
void PrintTo(const LengthCase& c, std::ostream* out) {
    *out << c.name;
}

class FormatLengthTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(FormatLengthTest, ReadsTheLeadingDigits) {
    EXPECT_EQ(CFormatGameList::ReadLength(GetParam().typed), GetParam().read);
}

// Text without a leading digit reads as 0, and twenty nines stop at 32767, the largest 16-bit
// value, instead of wrapping.
INSTANTIATE_TEST_SUITE_P(
    Edits, FormatLengthTest,
    ::testing::Values(LengthCase{"Plain", "7", 7}, LengthCase{"AboveTheSpin", "150", 150},
                      LengthCase{"NoNumber", "abc", 0}, LengthCase{"Empty", "", 0},
                      LengthCase{"ManyDigits", "99999999999999999999", 32767}),
    [](const ::testing::TestParamInfo<LengthCase>& info) { return info.param.name; });

class FormatGameListTest : public EntryDialogTest {};

TEST_F(FormatGameListTest, OkWritesTheControlsIntoTheRecord) {
    GameListFormat format;
    // switchB, switchC and switchD keep their defaults, which the expectations below take to be 1.
    format.firstNameLength = 5;
    format.switchA = 1;
    format.switchE = 0;
    // The script is armed first because the modal call further down returns only once the dialog
    // has closed.
    driver.Arm([&](HWND window) {
        EXPECT_EQ(Text(window, CFormatGameList::kLength), "5");
        EXPECT_TRUE(Checked(window, CFormatGameList::kSwitchA));
        EXPECT_TRUE(Checked(window, CFormatGameList::kSwitchB));
        EXPECT_FALSE(Checked(window, CFormatGameList::kSwitchE));
        Screenshot(window, "format-game-list");
        Type(window, CFormatGameList::kLength, "12");
        // Each click toggles: A goes from 1 to 0, D from 1 to 0 and E from 0 to 1, while B and C
        // stay untouched.
        ClickCheck(window, CFormatGameList::kSwitchA);
        ClickCheck(window, CFormatGameList::kSwitchD);
        ClickCheck(window, CFormatGameList::kSwitchE);
        ModalDialogDriver::Click(window, IDOK);
    });
    ASSERT_TRUE(AskGameListFormat(format));
    EXPECT_EQ(format.firstNameLength, 12);
    EXPECT_EQ(format.switchA, 0);
    EXPECT_EQ(format.switchB, 1);
    EXPECT_EQ(format.switchC, 1);
    EXPECT_EQ(format.switchD, 0);
    EXPECT_EQ(format.switchE, 1);
}

TEST_F(FormatGameListTest, CancelLeavesTheRecord) {
    GameListFormat format;
    format.firstNameLength = 3;
    driver.Arm([](HWND window) {
        // Both edits differ from the stored 3 and 1, so a write on Cancel would show.
        Type(window, CFormatGameList::kLength, "40");
        ClickCheck(window, CFormatGameList::kSwitchB);
        ModalDialogDriver::Click(window, IDCANCEL);
    });
    EXPECT_FALSE(AskGameListFormat(format));
    EXPECT_EQ(format.firstNameLength, 3);
    EXPECT_EQ(format.switchB, 1);
}

} // namespace
