// The friend-mode dialog: its statistics, the handicap taken within -1000 to 1000 however it
// is typed, the clock setting, and Cancel changing nothing.
#include "app/playwindow/quarndialogs/friendmodedialog.h"

#include "app/playwindow/quarndialogs/tests/quarndialogtesthelpers.h"

#include <string>

namespace {

using FriendModeDialogTest = QuarnDialogTest;

// The callback must be armed before AskFriendMode is called, because that call does not return
// until the dialog closes. The 12 and 58 passed there come back as the labels "12" and "58%".
TEST_F(FriendModeDialogTest, ShowsTheStatisticsAndStoresTheHandicapAndTheClock) {
    int handicap = -150;
    driver.Arm([](plat::HWND dialog) {
        EXPECT_EQ(plat::GetWindowText(dialog), "Friendly game");
        EXPECT_EQ(Text(dialog, CFriendModeDia::kGamesLabel), "Games:");
        EXPECT_EQ(Text(dialog, CFriendModeDia::kGames), "12");
        EXPECT_EQ(Text(dialog, CFriendModeDia::kScoreLabel), "Score:");
        EXPECT_EQ(Text(dialog, CFriendModeDia::kScore), "58%");
        EXPECT_EQ(Text(dialog, CFriendModeDia::kHandicap), "-150");
        Screenshot(dialog, "friend_mode_dialog");
        // 240 lies inside the range, so it must reach the caller's variable unchanged;
        // out-of-range text has its own test below.
        Type(dialog, CFriendModeDia::kHandicap, "240");
        ClickCheck(dialog, CFriendModeDia::kUseClock);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    ASSERT_TRUE(AskFriendMode(12, 58, handicap, playing));
    EXPECT_EQ(handicap, 240);
    EXPECT_TRUE(playing.HandicapUseClock);
}

TEST_F(FriendModeDialogTest, CancelLeavesTheHandicapAndTheClock) {
    int handicap = 30;
    driver.Arm([](plat::HWND dialog) {
        // Both settings are edited before Cancel. 999 is a valid handicap, so neither clamping nor
        // rejection could explain why 30 survives.
        Type(dialog, CFriendModeDia::kHandicap, "999");
        ClickCheck(dialog, CFriendModeDia::kUseClock);
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    EXPECT_FALSE(AskFriendMode(0, 0, handicap, playing));
    EXPECT_EQ(handicap, 30);
    EXPECT_FALSE(playing.HandicapUseClock);
}

// One text for the edit field and the number ParseHandicap must make of it.
struct TypedHandicap {
    const char* typed;
    int taken;
};

// GoogleTest calls this for its failure messages. The quotes keep the empty text visible.
void PrintTo(const TypedHandicap& c, std::ostream* out) {
    *out << '"' << c.typed << '"';
}

class FriendHandicapText : public ::testing::TestWithParam<TypedHandicap> {};

// ParseHandicap is static, so these cases need no dialog and no QuarnDialogTest fixture.
TEST_P(FriendHandicapText, IsTakenWithinTheSpinRange) {
    EXPECT_EQ(CFriendModeDia::ParseHandicap(GetParam().typed), GetParam().taken);
}

// Digits are read up to the first other character, so "45abc" gives 45, and text without a leading
// number gives 0. A number out of range moves to the nearer limit: 99999 becomes 1000 and -9999
// becomes -1000.
INSTANTIATE_TEST_SUITE_P(Typed, FriendHandicapText,
                         ::testing::Values(TypedHandicap{"120", 120}, TypedHandicap{"-1000", -1000},
                                           TypedHandicap{"99999", 1000},
                                           TypedHandicap{"-9999", -1000},
                                           TypedHandicap{"45abc", 45}, TypedHandicap{"abc", 0},
                                           TypedHandicap{"", 0}, TypedHandicap{"+7", 7}));

// The dialog itself clamps what OK takes.
TEST_F(FriendModeDialogTest, AHandicapTypedBeyondTheRangeIsClamped) {
    int handicap = 0;
    driver.Arm([](plat::HWND dialog) {
        // The same text as in the cases above, but sent through the edit field and OK, which
        // proves that the dialog stores the limited number.
        Type(dialog, CFriendModeDia::kHandicap, "99999");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    ASSERT_TRUE(AskFriendMode(3, 50, handicap, playing));
    EXPECT_EQ(handicap, 1000);
}

} // namespace
