// The sparring dialog as a user drives it: the fifth radio stores the hardest level in the
// record and the settings, Cancel changes nothing, and a stored level out of range opens
// within range.
#include "app/playwindow/quarndialogs/sparringdialog.h"

#include "app/playwindow/quarndialogs/tests/quarndialogtesthelpers.h"

namespace {

using SparringDialogTest = QuarnDialogTest;

TEST_F(SparringDialogTest, TheFifthRadioStoresTheHardestLevelEverywhere) {
    SparringSettings record;
    // Levels count from 0, so level 1 is the second radio and the fifth one stores 4.
    record.level = 1;
    record.winSignal = false;
    driver.Arm([](plat::HWND dialog) {
        EXPECT_EQ(plat::GetWindowText(dialog), "Sparring");
        EXPECT_TRUE(Checked(dialog, CSparringDia::kLevels[1]));
        EXPECT_FALSE(Checked(dialog, CSparringDia::kWinSignal));
        EXPECT_EQ(Text(dialog, CSparringDia::kDepthGroup), "Depth of the traps");
        Screenshot(dialog, "sparring_dialog");
        ClickCheck(dialog, CSparringDia::kLevels[4]);
        ClickCheck(dialog, CSparringDia::kWinSignal);
        // The clock has no field checked in the record; its tick is looked for in the play
        // settings alone.
        ClickCheck(dialog, CSparringDia::kUseClock);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    ASSERT_TRUE(RunSparringDialog(record, playing));
    EXPECT_EQ(record.level, 4);
    EXPECT_TRUE(record.winSignal);
    // The run writes level and signal twice, into the record and into the play settings. A change
    // that updates just one of them would let the two drift apart.
    EXPECT_EQ(playing.SparringLevel, 4);
    EXPECT_TRUE(playing.SparringSignal);
    EXPECT_TRUE(playing.HandicapUseClock);
}

TEST_F(SparringDialogTest, CancelChangesNeitherTheRecordNorTheSettings) {
    // Only the levels are set here. The later checks of the signals and the clock rely on the
    // defaults: signal on and clock off, in a new record and in new play settings.
    SparringSettings record;
    record.level = 2;
    playing.SparringLevel = 2;
    driver.Arm([](plat::HWND dialog) {
        // Each control is moved away from its opening state, so a value written in spite of Cancel
        // would show up below.
        ClickCheck(dialog, CSparringDia::kLevels[0]);
        ClickCheck(dialog, CSparringDia::kWinSignal);
        ClickCheck(dialog, CSparringDia::kUseClock);
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    EXPECT_FALSE(RunSparringDialog(record, playing));
    EXPECT_EQ(record.level, 2);
    EXPECT_TRUE(record.winSignal);
    EXPECT_EQ(playing.SparringLevel, 2);
    EXPECT_TRUE(playing.SparringSignal);
    EXPECT_FALSE(playing.HandicapUseClock);
}

TEST_F(SparringDialogTest, AStoredLevelOutOfRangeIsBoundedOnLoad) {
    // Conversion from the play settings clamps to the five levels, 0 to 4: 77 becomes 4 and -3
    // becomes 0. No dialog is needed, so a level used as an index into the radios is already in
    // range.
    playing.SparringLevel = 77;
    EXPECT_EQ(SparringSettings::FromPlaySettings(playing).level, 4);
    playing.SparringLevel = -3;
    EXPECT_EQ(SparringSettings::FromPlaySettings(playing).level, 0);
}

} // namespace
