// The book options dialog: what it opens with from the caller's flag and record, what OK
// writes (the statistics exponent through the variety slider, the book type), the presets,
// the refused numbers, and its picture (screenshots/engine_bookoptions.png).
#include "app/panes/enginedialogs/bookoptionsdialog.h"

#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "platform/controls/trackbarcontrol.h"

#include <string>

namespace bookoptionstest {
namespace {

using ChessEngine64::BookPlaySettings;
using ChessEngine64::EngineBookOptions;

// Holds the flag and the record the dialog is opened over. Tests set them before Run and read them
// afterwards to see what OK wrote or Cancel left alone.
class BookOptionsTest : public EntryDialogTest {
protected:
    // Runs the dialog over the test's flag and record, doing the steps and pressing the
    // button; whether it ended with OK.
    bool Run(const std::function<void(plat::HWND)>& steps, int button = plat::IDOK) {
        CBookOptions dialog(nullptr, useBook, options);
        driver.Arm([&](plat::HWND window) {
            steps(window);
            if (plat::IsWindow(window))
                ModalDialogDriver::Click(window, button);
        });
        return dialog.DoModal() == plat::IDOK;
    }
    // Reads the position from the control itself, so the tests see what the dialog shows and not
    // what the record holds.
    static int Slider(plat::HWND dialog, int id) {
        return static_cast<int>(
            plat::SendMessage(plat::GetDlgItem(dialog, id), plat::TBM_GETPOS, 0, 0));
    }
    static void SetSlider(plat::HWND dialog, int id, int position) {
        plat::SendMessage(plat::GetDlgItem(dialog, id), plat::TBM_SETPOS, 1, position);
    }

    std::uint8_t useBook = 1;
    EngineBookOptions options;
};

// The variety slider runs against the statistics exponent: position 20 stands for 330, that is 350
// minus the position. An exponent of 400 would need position -50, so the slider stops at its end,
// 20, and OK stores 330 even though nobody moved it. The other four numbers come back unchanged,
// while book type 2 becomes 1 because the tournament box is not ticked.
TEST_F(BookOptionsTest, Stat400OpensAtTheSlidersEndAndIsStoredAs330) {
    options.play = {400, 20, 100, 4, 25};
    options.bookType = 2;
    options.optionWord = 7;
    ASSERT_TRUE(Run([&](plat::HWND window) {
        EXPECT_EQ(Slider(window, CBookOptions::kVariety), 20);
        EXPECT_EQ(Slider(window, CBookOptions::kInfluence), 20);
        EXPECT_EQ(Slider(window, CBookOptions::kLearning), 100);
        EXPECT_EQ(Text(window, CBookOptions::kMinGames), "4");
        EXPECT_EQ(Text(window, CBookOptions::kMaxMove), "25");
        EXPECT_TRUE(Checked(window, CBookOptions::kUseBook));
        EXPECT_FALSE(Checked(window, CBookOptions::kTournamentBook)) << "type 2 is no tournament";
        ScreenshotInside(window, CBookOptions::kMaxMove, "engine_bookoptions");
    }));
    EXPECT_EQ(options.play, (BookPlaySettings{330, 20, 100, 4, 25}));
    EXPECT_EQ(options.bookType, 1);
    EXPECT_EQ(options.optionWord, 2);
    EXPECT_EQ(useBook, 1);
}

// One preset button with the whole play record it must store, the slider position it must show and
// the book type it must write. The position is 350 minus the first number of the record, as in 350
// - 300 = 50 for Optimal.
struct PresetCase {
    const char* name;
    int button;
    BookPlaySettings play;
    int variety;
    int bookType;
};

class BookOptionsPresets : public BookOptionsTest,
                           public ::testing::WithParamInterface<PresetCase> {};

// Every starting value differs from the expected one, so a preset that leaves something alone is
// noticed: the book is off, the book type is the opposite one, and influence 85 and 700 games
// match none of the presets.
TEST_P(BookOptionsPresets, APresetReplacesEditedValuesAndTicksTheBook) {
    useBook = 0;
    options.bookType = GetParam().bookType == 0 ? 1 : 0;
    ASSERT_TRUE(Run([&](plat::HWND window) {
        SetSlider(window, CBookOptions::kInfluence, 85);
        Type(window, CBookOptions::kMinGames, "700");
        ModalDialogDriver::Click(window, GetParam().button);
        EXPECT_EQ(Slider(window, CBookOptions::kVariety), GetParam().variety);
        EXPECT_TRUE(Checked(window, CBookOptions::kUseBook));
    }));
    EXPECT_EQ(options.play, GetParam().play);
    EXPECT_EQ(options.bookType, GetParam().bookType);
    EXPECT_EQ(useBook, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BookOptionsPresets,
    ::testing::Values(PresetCase{"Optimal", CBookOptions::kOptimal, {300, 100, 500, 3, 35}, 50, 0},
                      PresetCase{"Normal", CBookOptions::kNormal, {100, 50, 300, 2, 30}, 250, 1},
                      PresetCase{"Handicap", CBookOptions::kHandicap, {70, 0, 0, 50, 20}, 280, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A number field and a text just above its limit.
struct RefusedCase {
    const char* name;
    int field;
    const char* typed;
};

class BookOptionsRefused : public BookOptionsTest,
                           public ::testing::WithParamInterface<RefusedCase> {};

// OK is clicked within the steps and must be refused; Run then finds the window still there and
// presses Cancel. Had OK been accepted, the window would be gone, Run would return true and the
// first check would fail.
TEST_P(BookOptionsRefused, ANumberOutOfRangeKeepsTheDialogOpen) {
    const EngineBookOptions before = options;
    bool stayed = false;
    EXPECT_FALSE(Run(
        [&](plat::HWND window) {
            Type(window, GetParam().field, GetParam().typed);
            ModalDialogDriver::Click(window, plat::IDOK);
            stayed = plat::IsWindow(window) && plat::IsWindowVisible(window);
        },
        plat::IDCANCEL));
    EXPECT_TRUE(stayed);
    EXPECT_EQ(options.play, before.play) << "Cancel writes nothing";
}

// Each number is one above the largest accepted value, 1000 games and move 100; the next test
// takes these two themselves.
INSTANTIATE_TEST_SUITE_P(
    Cases, BookOptionsRefused,
    ::testing::Values(RefusedCase{"MinimumGames1001", CBookOptions::kMinGames, "1001"},
                      RefusedCase{"MaximumMove101", CBookOptions::kMaxMove, "101"}),
    [](const auto& info) { return std::string(info.param.name); });

// Both limits are inclusive. The run also unticks the book, which the fixture starts with as 1, so
// the flag must come back as 0.
TEST_F(BookOptionsTest, TheLimitsThemselvesAreTaken) {
    ASSERT_TRUE(Run([&](plat::HWND window) {
        Type(window, CBookOptions::kMinGames, "1000");
        Type(window, CBookOptions::kMaxMove, "100");
        ClickCheck(window, CBookOptions::kUseBook);
    }));
    EXPECT_EQ(options.play.minGames, 1000);
    EXPECT_EQ(options.play.maxMove, 100);
    EXPECT_EQ(useBook, 0);
}

} // namespace
} // namespace bookoptionstest
