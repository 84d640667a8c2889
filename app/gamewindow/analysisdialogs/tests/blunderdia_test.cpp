// The blunder-check dialog: what it opens with, the time and depth radios that switch their
// fields, the interplay of "Check mainline", "Check variations" and "Erase old annotations",
// what OK stores (at least one line checked), Cancel that leaves every setting, and its picture
// (screenshots/analysis_blunder_dialog.png).
#include "app/gamewindow/analysisdialogs/blunderdia.h"

#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/settings/blundercheckparams.h"

#include <string>

namespace {

// Checks the blunder-check dialog by opening it over BlunderCheckParams, clicking and typing in
// its window, and reading the settings afterwards. Run arms the driver, enters the modal loop and
// reports whether OK ended it. As the settings belong to the fixture, a second Run in the same
// test opens with what the first one stored. The last test needs no window: it checks the limits
// applied when the settings are converted for a check.
class BlunderDialogTest : public EntryDialogTest {
protected:
    bool Run(const std::function<void(plat::HWND)>& steps, bool databaseMode = false,
             int button = plat::IDOK) {
        CBlunderDia dialog(nullptr, settings, databaseMode);
        // Armed first, since DoModal blocks until the driver's callback has ended the dialog.
        driver.Arm([&](plat::HWND window) {
            steps(window);
            // Skips the click when the steps have ended the dialog themselves.
            if (plat::IsWindow(window))
                ModalDialogDriver::Click(window, button);
        });
        return dialog.DoModal() == plat::IDOK;
    }
    static bool Enabled(plat::HWND dialog, int id) {
        return plat::IsWindowEnabled(plat::GetDlgItem(dialog, id));
    }

    BlunderCheckParams settings;
};

TEST_F(BlunderDialogTest, OpensWithTheSettingsAndSwitchesTimeAndDepth) {
    settings.Time = 12;
    settings.PlyDepth = 9;
    settings.Thresh = 75;
    settings.Side = 1;
    ASSERT_TRUE(Run([&](plat::HWND window) {
        EXPECT_EQ(Text(window, CBlunderDia::kTime), "12");
        EXPECT_EQ(Text(window, CBlunderDia::kDepth), "9");
        EXPECT_EQ(Text(window, CBlunderDia::kThreshold), "75");
        EXPECT_TRUE(Checked(window, CBlunderDia::kBlack));
        EXPECT_TRUE(Checked(window, CBlunderDia::kAsVariations));
        // Both numbers are filled in, but only the field of the chosen limit can be edited. DoPly
        // is not set here, so the dialog opens on the time by default.
        EXPECT_TRUE(Enabled(window, CBlunderDia::kTime));
        EXPECT_FALSE(Enabled(window, CBlunderDia::kDepth));
        EXPECT_FALSE(plat::IsWindowVisible(plat::GetDlgItem(window, CBlunderDia::kReplace)));
        ScreenshotInside(window, CBlunderDia::kVariations, "analysis_blunder_dialog");
        ClickCheck(window, CBlunderDia::kDepthRadio);
        EXPECT_FALSE(Enabled(window, CBlunderDia::kTime));
        EXPECT_TRUE(Enabled(window, CBlunderDia::kDepth));
        EXPECT_TRUE(Checked(window, CBlunderDia::kBlack)) << "the side keeps its choice";
    }));
    // The click on the depth radio is what OK stores as DoPly.
    EXPECT_TRUE(settings.DoPly);
    EXPECT_EQ(settings.Side, 1);
}

TEST_F(BlunderDialogTest, MainlineVariationsAndEraseKeepOneLineChecked) {
    settings.Mainline = true;
    settings.Variations = true;
    settings.EraseAnnos = false;
    ASSERT_TRUE(Run([&](plat::HWND window) {
        // Erasing the annotations checks the main line alone.
        ClickCheck(window, CBlunderDia::kErase);
        EXPECT_FALSE(Checked(window, CBlunderDia::kVariations));
        EXPECT_TRUE(Checked(window, CBlunderDia::kMainline));
        // Checking the variations clears the erasing again.
        ClickCheck(window, CBlunderDia::kVariations);
        EXPECT_TRUE(Checked(window, CBlunderDia::kVariations));
        EXPECT_FALSE(Checked(window, CBlunderDia::kErase));
        // Clearing the main line leaves the variations checked.
        ClickCheck(window, CBlunderDia::kMainline);
        EXPECT_FALSE(Checked(window, CBlunderDia::kMainline));
        EXPECT_TRUE(Checked(window, CBlunderDia::kVariations));
        // Clearing the variations then checks the main line.
        ClickCheck(window, CBlunderDia::kVariations);
        EXPECT_TRUE(Checked(window, CBlunderDia::kMainline));
    }));
    EXPECT_TRUE(settings.Mainline);
    EXPECT_FALSE(settings.Variations);

    // The variations alone are stored as they are, and so is the main line alone.
    for (const bool mainline : {false, true}) {
        // Exactly one of the two boxes is set in each pass, so the dialog has nothing to correct
        // and must hand both back unchanged.
        settings.Mainline = mainline;
        settings.Variations = !mainline;
        ASSERT_TRUE(Run([&](plat::HWND window) {
            EXPECT_EQ(Checked(window, CBlunderDia::kMainline), mainline);
            EXPECT_EQ(Checked(window, CBlunderDia::kVariations), !mainline);
        }));
        EXPECT_EQ(settings.Mainline, mainline);
        EXPECT_EQ(settings.Variations, !mainline);
    }
}

TEST_F(BlunderDialogTest, OkStoresTheNumbersWithinTheirRangesAndCancelNothing) {
    ASSERT_TRUE(Run([&](plat::HWND window) {
        // Below the range, so 1 is stored; the threshold typed next lies above its range and stops
        // at kMaxThreshold.
        Type(window, CBlunderDia::kTime, "0");
        Type(window, CBlunderDia::kThreshold, "123456");
        ClickCheck(window, CBlunderDia::kAsText);
    }));
    EXPECT_EQ(settings.Time, 1);
    EXPECT_EQ(settings.Thresh, CBlunderDia::kMaxThreshold);
    EXPECT_TRUE(settings.Text);
    // Taken after the first dialog, whose OK may write the side again.
    const auto before = settings.Side;
    // The second dialog opens in database mode on the stored values and is cancelled, so the time
    // must still be the 1 from the first OK and not 50.
    EXPECT_FALSE(Run(
        [&](plat::HWND window) {
            ClickCheck(window, CBlunderDia::kLoser);
            Type(window, CBlunderDia::kTime, "50");
        },
        true, plat::IDCANCEL));
    EXPECT_EQ(settings.Side, before);
    EXPECT_EQ(settings.Time, 1);
}

TEST(BlunderCheckSettings, TakeEveryFieldACheckReads) {
    BlunderCheckParams settings;
    settings.Time = 4;
    settings.Side = 32;
    // Out of range on purpose, like the depth of 0 below: the conversion raises -5 to 0 and the
    // depth to 1.
    settings.Thresh = -5;
    settings.PlyDepth = 0;
    settings.Mainline = false;
    settings.WriteFullVar = false;
    settings.Text = true;
    settings.EraseAnnos = true;
    settings.DoPly = true;
    settings.StoreEval = true;
    const BlunderCheckSettings run = BlunderSettingsOf(settings);
    EXPECT_EQ(run.Time, 4);
    EXPECT_EQ(run.Side, 32);
    EXPECT_EQ(run.Thresh, 0) << "a damaged threshold is no negative one";
    EXPECT_EQ(run.PlyDepth, 1);
    EXPECT_FALSE(run.Mainline);
    // No line above sets the variations. With the main line off they must be on, or the check
    // would have no line to work on.
    EXPECT_TRUE(run.Variations);
    EXPECT_FALSE(run.WriteFullVar);
    EXPECT_TRUE(run.Text);
    EXPECT_TRUE(run.EraseAnnos);
    EXPECT_TRUE(run.DoPly);
    EXPECT_TRUE(run.StoreEval);
    // Tells a blunder check from an engine comparison, which keeps its settings in the same
    // BlunderCheckParams.
    EXPECT_FALSE(run.Comparison);
}

} // namespace
