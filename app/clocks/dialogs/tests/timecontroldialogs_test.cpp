// The blitz and tournament time-control dialogs: the fields they open with, their presets as
// the periods that result, the tournament version's negative increments, the refused
// increment, and their pictures (screenshots/blitz_dialog.png, tourn_dialog.png).
#include <memory>
#include <string>

#include "app/clocks/dialogs/blitzdialog.h"
#include "app/clocks/dialogs/tourndialog.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/shell/shellversion.h"

namespace {

// Builds a period in one expression. Times and increments are in hundredths of a second, so 30000
// is five minutes and 200 is two seconds; a moves value of 1000 means the rest of the game.
TimeControl Period(std::int32_t time, std::int32_t increment, std::int32_t moves,
                   std::int32_t kind) {
    TimeControl period;
    period.time = time;
    period.increment = increment;
    period.moves = moves;
    period.kind = kind;
    return period;
}

class TimeControlDialogTest : public EntryDialogTest {
protected:
    // The edition a test installs is a local of its body and is already gone when TearDown runs,
    // so the global is cleared here, before the base class tears down.
    void TearDown() override {
        ShellVersion::SetGlobal(nullptr);
        EntryDialogTest::TearDown();
    }
    // Runs the dialog with the script; true when it ended with OK.
    template <typename Dialog> static bool Run(Dialog& dialog) {
        return dialog.DoModal() == plat::IDOK;
    }
    // Clicks the button that ends the dialog. A dialog that runs on fails the test and is
    // ended: nothing else would end its loop.
    template <typename Dialog> static void ClickToEnd(Dialog& dialog, plat::HWND window, int id) {
        ModalDialogDriver::Click(window, id);
        // ADD_FAILURE records the failure without returning, so the loop is still ended on the
        // next line and DoModal can come back to the test.
        if (dialog.IsModal()) {
            ADD_FAILURE() << "the dialog runs on after the click of button " << id;
            plat::EndRunningModalDialogs();
        }
    }
};

using TimeControlDialogs = TimeControlDialogTest;

TEST_F(TimeControlDialogs, BlitzOpensOnTheCallersPeriods) {
    // A moves-based first period does not carry over into the blitz fields: the dialog opens on 4
    // and 2 instead of 120 minutes, and the bonus of 6000 and 100 is passed over too, giving 0 and
    // 0.
    const TimeControl movesBased[2] = {Period(720000, 0, 40, TimeControl::Tournament),
                                       Period(6000, 100, 1000, TimeControl::TimeOdds)};
    CBlitzDialog fromMoves(nullptr, movesBased);
    EXPECT_EQ(fromMoves.minutes + " " + fromMoves.increment + " " + fromMoves.bonusMinutes + " " +
                  fromMoves.bonusIncrement,
              "4 2 0 0");
    // A blitz period is taken over, cut down to whole units: 15000 is two and a half minutes and
    // shows as 2, 9000 is 90 seconds, and the bonus of 12000 and 250 shows as 2 and 2.
    const TimeControl stored[2] = {Period(15000, 9000, 1000, TimeControl::BlitzIncrement),
                                   Period(12000, 250, 1000, TimeControl::TimeOdds)};
    CBlitzDialog fromBlitz(nullptr, stored);
    EXPECT_EQ(fromBlitz.minutes + " " + fromBlitz.increment + " " + fromBlitz.bonusMinutes + " " +
                  fromBlitz.bonusIncrement,
              "2 90 2 2");
}

struct BlitzPresetCase {
    const char* name;
    int button;
    // The first period expected after the preset and OK. The expected bonus is not listed, because
    // the test derives it from this period's increment.
    TimeControl game;
};

class BlitzPresets : public TimeControlDialogTest,
                     public ::testing::WithParamInterface<BlitzPresetCase> {};

TEST_P(BlitzPresets, GiveTheirPeriods) {
    const BlitzPresetCase& c = GetParam();
    // The bonus starts at one minute and three seconds rather than zero, so that clearing it can
    // be told from keeping it. The array is both the dialog's starting point and the target of
    // GetTimeControl.
    TimeControl blitz[2] = {Period(30000, 0, 1000, 0), Period(6000, 300, 1000, 5)};
    CBlitzDialog dialog(nullptr, blitz);
    // The script must be armed before Run, because DoModal does not return until the dialog has
    // ended; the clicks happen inside that call.
    driver.Arm([&](plat::HWND window) {
        ModalDialogDriver::Click(window, c.button);
        ClickToEnd(dialog, window, plat::IDOK);
    });
    ASSERT_TRUE(Run(dialog));
    dialog.GetTimeControl(blitz);
    EXPECT_EQ(blitz[0], c.game);
    // Presets with an increment keep the bonus; whole-minute presets clear it.
    const bool keepsBonus = c.game.increment != 0;
    // FourPlusTwo has an increment of 200, so the bonus keeps 6000 and 300; FiveMinutes has none,
    // so both become 0. Moves and kind of the bonus stay the same either way.
    EXPECT_EQ(blitz[1], keepsBonus ? Period(6000, 300, 1000, 5) : Period(0, 0, 1000, 5));
}

// The expected kind follows the increment: 0 without one, 3 with one. TwoPlusTwelve, for example,
// is 2 * 6000 = 12000 and 12 * 100 = 1200.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlitzPresets,
    ::testing::Values(
        BlitzPresetCase{"FiveMinutes", CBlitzDialog::kFiveMinutes, Period(30000, 0, 1000, 0)},
        BlitzPresetCase{"SixtyMinutes", CBlitzDialog::kSixtyMinutes, Period(360000, 0, 1000, 0)},
        BlitzPresetCase{"FourPlusTwo", CBlitzDialog::kFourPlusTwo, Period(24000, 200, 1000, 3)},
        BlitzPresetCase{"TwoPlusTwelve", CBlitzDialog::kTwoPlusTwelve,
                        Period(12000, 1200, 1000, 3)},
        BlitzPresetCase{"FifteenPlusTen", CBlitzDialog::kFifteenPlusTen,
                        Period(90000, 1000, 1000, 3)},
        BlitzPresetCase{"NinetyPlusThirty", CBlitzDialog::kNinetyPlusThirty,
                        Period(540000, 3000, 1000, 3)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeControlDialogs, NegativeIncrementCountsOnlyInTheTournamentVersion) {
    Quarn11ShellVersion edition;
    ShellVersion::SetGlobal(&edition);
    const TimeControl start[2] = {Period(30000, 0, 1000, 0), Period(0, 0, 1000, 5)};
    TimeControl blitz[2] = {start[0], start[1]};
    // No window is opened in this test. It sets the dialog's public fields and calls
    // GetTimeControl directly, so values can be tried without going through the edit controls.
    CBlitzDialog dialog(nullptr, start);
    dialog.increment = "-3";
    dialog.GetTimeControl(blitz);
    // The -3 seconds are stored as -300 in both versions. What differs is the kind, which stays 0
    // here and becomes 3 in the tournament version.
    EXPECT_EQ(blitz[0], Period(30000, -300, 1000, 0));
    // The same dialog object gives a different result after this switch, so the version has to be
    // looked up when GetTimeControl runs, not remembered from construction.
    edition.SetTournamentVersion(true);
    dialog.GetTimeControl(blitz);
    EXPECT_EQ(blitz[0], Period(30000, -300, 1000, 3));
    dialog.increment = "0";
    dialog.GetTimeControl(blitz);
    EXPECT_EQ(blitz[0].kind, TimeControl::Blitz);
    dialog.increment = "x";
    // 99999999999 minutes times 6000 hundredths is far beyond 32 bits, so the result must be
    // clamped before it is narrowed. The increment "x" holds no number and counts as 0.
    dialog.minutes = "99999999999";
    dialog.GetTimeControl(blitz);
    EXPECT_EQ(blitz[0].increment, 0);
    EXPECT_EQ(blitz[0].time, 2147483647) << "an absurd number is held at the range's end";
}

TEST_F(TimeControlDialogs, BlitzPictureAndCancelKeepsTheArray) {
    TimeControl blitz[2] = {Period(30000, 200, 1000, 3), Period(0, 0, 1000, 5)};
    CBlitzDialog dialog(nullptr, blitz);
    driver.Arm([&](plat::HWND window) {
        EXPECT_EQ(Text(window, CBlitzDialog::kMinutes), "5");
        EXPECT_EQ(Text(window, CBlitzDialog::kIncrement), "2");
        EXPECT_EQ(Text(window, CBlitzDialog::kFourPlusTwo), "4min+2s");
        EXPECT_EQ(Text(window, CBlitzDialog::kMinutesLabel), "Time in minutes:");
        // Checks the longest-risk texts, the four labels and the last preset button, against the
        // size of their controls; the id is printed to show which one is too small.
        for (int id : {CBlitzDialog::kMinutesLabel, CBlitzDialog::kIncrementLabel,
                       CBlitzDialog::kBonusMinutesLabel, CBlitzDialog::kBonusIncrementLabel,
                       CBlitzDialog::kNinetyPlusThirty})
            EXPECT_TRUE(TextFits(window, id)) << id;
        ScreenshotInside(window, CBlitzDialog::kNinetyPlusThirty, "blitz_dialog");
        // The edit comes after the screenshot, so the picture shows the opening values. It gives
        // Cancel a changed field to discard.
        Type(window, CBlitzDialog::kMinutes, "9");
        ClickToEnd(dialog, window, plat::IDCANCEL);
    });
    EXPECT_FALSE(Run(dialog));
    // GetTimeControl is not called, so this fails if the dialog itself writes to the caller's
    // array while it runs.
    EXPECT_EQ(blitz[0], Period(30000, 200, 1000, 3));
}

TEST_F(TimeControlDialogs, TournamentOpensOnTheCallersRows) {
    // The first period is moves-based and fills the first row: 720000 / 360000 = 2 hours. The next
    // one is not, so it goes to the final row as 1 hour, the second row keeps its zeros and the
    // third period is not looked at.
    const TimeControl classical[3] = {Period(720000, 0, 40, 1), Period(360000, 0, 1000, 0),
                                      Period(0, 0, 0, 7)};
    CTournDialog dialog(nullptr, classical);
    EXPECT_EQ(dialog.first.hours + " " + dialog.first.minutes + " " + dialog.first.moves, "2 0 40");
    EXPECT_EQ(dialog.second.hours + " " + dialog.second.minutes + " " + dialog.second.moves,
              "0 0 0");
    EXPECT_EQ(dialog.final.hours + " " + dialog.final.minutes, "1 0");

    // With no moves-based period in front, the very first entry supplies the final row: 30000
    // gives 0 hours 5 minutes, and 200 gives 2 seconds.
    const TimeControl blitz[3] = {Period(30000, 200, 1000, 3), Period(0, 0, 1000, 5),
                                  Period(0, 0, 1000, 5)};
    CTournDialog fromBlitz(nullptr, blitz);
    EXPECT_EQ(fromBlitz.first.hours + " " + fromBlitz.first.minutes, "0 0");
    EXPECT_EQ(fromBlitz.final.hours + " " + fromBlitz.final.minutes + " " +
                  std::to_string(fromBlitz.final.increment),
              "0 5 2");
}

struct TournPresetCase {
    const char* name;
    // Offset from kFirstPreset, not a control id; the preset buttons have consecutive ids.
    int preset;
    TimeControl periods[3];
};

class TournPresets : public TimeControlDialogTest,
                     public ::testing::WithParamInterface<TournPresetCase> {};

TEST_P(TournPresets, GiveTheirPeriods) {
    const TournPresetCase& c = GetParam();
    // Filled with ones so that a period GetTimeControl failed to write would stand out from the
    // expected values.
    TimeControl periods[3] = {Period(1, 1, 1, 1), Period(1, 1, 1, 1), Period(1, 1, 1, 1)};
    CTournDialog dialog(nullptr, periods);
    driver.Arm([&](plat::HWND window) {
        ModalDialogDriver::Click(window, CTournDialog::kFirstPreset + c.preset);
        ClickToEnd(dialog, window, plat::IDOK);
    });
    ASSERT_TRUE(Run(dialog));
    dialog.GetTimeControl(periods);
    for (int period = 0; period < 3; ++period)
        EXPECT_EQ(periods[period], c.periods[period]) << "period " << period;
}

// NinetyMinutes shows the conversion: 1 hour 30 is 540000 and 30 seconds is 3000, the unused
// second period becomes zeros with kind 1, and the final 15 minutes get kind 3 for their
// increment. TenMinutes and FiveMinutes have an empty final row, and their third period repeats
// the second.
INSTANTIATE_TEST_SUITE_P(
    Cases, TournPresets,
    ::testing::Values(TournPresetCase{"TwoHours",
                                      0,
                                      {Period(720000, 0, 40, 1), Period(360000, 0, 20, 1),
                                       Period(180000, 0, 1000, 0)}},
                      TournPresetCase{"NinetyMinutes",
                                      1,
                                      {Period(540000, 3000, 40, 1), Period(0, 0, 0, 1),
                                       Period(90000, 3000, 1000, 3)}},
                      TournPresetCase{"SeventyFiveMinutes",
                                      2,
                                      {Period(450000, 3000, 40, 1), Period(0, 0, 0, 1),
                                       Period(90000, 3000, 1000, 3)}},
                      TournPresetCase{"FortyMinutes",
                                      3,
                                      {Period(240000, 0, 40, 1), Period(240000, 0, 40, 1),
                                       Period(240000, 0, 1000, 0)}},
                      TournPresetCase{"TenMinutes",
                                      4,
                                      {Period(60000, 0, 40, 1), Period(60000, 0, 40, 1),
                                       Period(60000, 0, 40, 1)}},
                      TournPresetCase{"FiveMinutes",
                                      5,
                                      {Period(30000, 0, 40, 1), Period(30000, 0, 40, 1),
                                       Period(30000, 0, 40, 1)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeControlDialogs, EmptyRowsAndCarriedMinutes) {
    const TimeControl none[3] = {Period(0, 0, 0, 7), Period(0, 0, 0, 7), Period(0, 0, 0, 7)};
    CTournDialog dialog(nullptr, none);
    // Empty text must read as zero, which leads to the fallback for the first period: one minute
    // (6000) for 10 moves.
    dialog.first.hours = dialog.first.minutes = dialog.first.moves = "";
    TimeControl periods[3];
    dialog.GetTimeControl(periods);
    EXPECT_EQ(periods[0], Period(6000, 0, 10, 1));
    EXPECT_EQ(periods[1], Period(0, 0, 0, 1));
    // An empty final row leaves a copy of the second period, here zeros with the tournament kind.
    EXPECT_EQ(periods[2], Period(0, 0, 0, 1));
    dialog.first.hours = "0";
    // 75 minutes with 0 hours is accepted and becomes 75 * 6000 = 450000. The moves of -4 are not
    // positive, so the fallback of 10 stays.
    dialog.first.minutes = "75";
    dialog.first.moves = "-4";
    dialog.GetTimeControl(periods);
    EXPECT_EQ(periods[0], Period(450000, 0, 10, 1));
    dialog.first.hours = "-1";
    dialog.GetTimeControl(periods);
    EXPECT_EQ(periods[0].time, 450000) << "hours read as leading digits only";
}

struct SecondRowCase {
    const char* name;
    const char* minutes;
    const char* moves;
    TimeControl period;
};

class SecondRows : public TimeControlDialogTest,
                   public ::testing::WithParamInterface<SecondRowCase> {};

// A second period counts only with both a time and a number of moves.
TEST_P(SecondRows, NeedBothTimeAndMoves) {
    const SecondRowCase& c = GetParam();
    const TimeControl none[3] = {Period(0, 0, 0, 7), Period(0, 0, 0, 7), Period(0, 0, 0, 7)};
    CTournDialog dialog(nullptr, none);
    dialog.second.hours = "0";
    dialog.second.minutes = c.minutes;
    dialog.second.moves = c.moves;
    // Set in each case, but expected only where the row counts: 5 seconds become 500 for
    // OneMinuteOneMove, while a row lacking time or moves loses its increment as well.
    dialog.second.increment = 5;
    TimeControl periods[3];
    dialog.GetTimeControl(periods);
    EXPECT_EQ(periods[1], c.period);
}

INSTANTIATE_TEST_SUITE_P(Cases, SecondRows,
                         ::testing::Values(SecondRowCase{"OneMinuteOneMove", "1", "1",
                                                         Period(6000, 500, 1, 1)},
                                           SecondRowCase{"NoTime", "0", "20", Period(0, 0, 0, 1)},
                                           SecondRowCase{"NoMoves", "60", "0", Period(0, 0, 0, 1)},
                                           SecondRowCase{"Neither", "0", "0", Period(0, 0, 0, 1)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeControlDialogs, TheFirstPresetCountsHoursTheOthersMinutes) {
    const TimeControl none[3] = {Period(0, 0, 0, 7), Period(0, 0, 0, 7), Period(0, 0, 0, 7)};
    // Periods of kind 7 fill no row, which does not matter here: the script reads the button texts
    // and cancels.
    CTournDialog dialog(nullptr, none);
    driver.Arm([&](plat::HWND window) {
        EXPECT_EQ(Text(window, CTournDialog::kFirstPreset), "2 hours");
        EXPECT_EQ(Text(window, CTournDialog::kFirstPreset + 1), "90 min.");
        EXPECT_EQ(Text(window, CTournDialog::kFirstPreset + 5), "5 min.");
        ClickToEnd(dialog, window, plat::IDCANCEL);
    });
    EXPECT_FALSE(Run(dialog));
}

TEST_F(TimeControlDialogs, TournamentRefusesAnIncrementOutOfRange) {
    TimeControl periods[3] = {Period(720000, 0, 40, 1), Period(360000, 0, 20, 1),
                              Period(180000, 0, 1000, 0)};
    CTournDialog dialog(nullptr, periods);
    // Lives outside the script because the window no longer exists once Run has returned.
    bool stayedOpen = false;
    driver.Arm([&](plat::HWND window) {
        EXPECT_EQ(Text(window, CTournDialog::kHours1), "2");
        EXPECT_EQ(Text(window, CTournDialog::kMoves2), "20");
        ScreenshotInside(window, CTournDialog::kFirstPreset + 5, "tourn_dialog");
        // 1000 is above the permitted increment. OK must then leave the dialog open with the focus
        // on the refused field, so the user can correct it at once.
        Type(window, CTournDialog::kIncrement2, "1000");
        ModalDialogDriver::Click(window, plat::IDOK);
        stayedOpen = plat::IsWindow(window) && plat::IsWindowVisible(window);
        EXPECT_EQ(plat::GetFocus(), plat::GetDlgItem(window, CTournDialog::kIncrement2));
        // The corrected value has to pass in the same run of the dialog; 15 seconds end up as 1500
        // in the second period, whose time and moves stay as they were.
        Type(window, CTournDialog::kIncrement2, "15");
        ClickToEnd(dialog, window, plat::IDOK);
    });
    ASSERT_TRUE(Run(dialog));
    EXPECT_TRUE(stayedOpen);
    dialog.GetTimeControl(periods);
    EXPECT_EQ(periods[1], Period(360000, 1500, 20, 1));
}

} // namespace
