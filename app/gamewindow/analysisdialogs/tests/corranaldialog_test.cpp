// The correspondence-analysis dialog: what it opens with, the budget radios that enable their
// own fields, 90 minutes stored as 5400 seconds, the engine list of "Multiple Engines" with
// Add, Edit and Remove, clearing the box clears the stored engines, a side left unselected
// keeps the stored side, Cancel leaves every setting, and its picture
// (screenshots/analysis_corr_dialog.png).
#include "app/gamewindow/analysisdialogs/corranaldialog.h"

#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/settings/corranalparams.h"
#include "platform/controls/listboxcontrol.h"

#include <string>

namespace {

// Fixture that runs the real modal dialog over one settings object. A test fills the settings,
// lets Run open the dialog and work its controls, then checks what OK or Cancel left in the
// settings.
class CorrDialogTest : public EntryDialogTest {
protected:
    // DoModal returns only once the dialog has closed, so the driver is armed with the steps
    // beforehand. The result is true only when the dialog ended with OK; a test that passes
    // IDCANCEL therefore expects false.
    bool Run(const std::function<void(plat::HWND, CCorrAnalDialog&)>& steps,
             int button = plat::IDOK) {
        CCorrAnalDialog dialog(nullptr, settings);
        // Replaces the engine editor with an answer taken from invited, so no second dialog opens.
        // An empty title acts as a refused edit; otherwise only title, path and hash size are
        // written, and the other fields of the spec stay as the dialog passed them.
        dialog.editEngine = [this](ChessEngine64::EngineSpec& spec,
                                   const std::vector<SString>& taken) {
            // Recorded before the title test, so a refused call updates it too.
            lastTaken = taken;
            if (invited.Title.Len() == 0)
                return false;
            spec.Title = invited.Title;
            spec.Path = invited.Path;
            spec.HashKB = invited.HashKB;
            return true;
        };
        driver.Arm([&](plat::HWND window) {
            steps(window, dialog);
            // The steps may already have closed the dialog, and then there is no button left to
            // click.
            if (plat::IsWindow(window))
                ModalDialogDriver::Click(window, button);
        });
        return dialog.DoModal() == plat::IDOK;
    }
    static bool Enabled(plat::HWND dialog, int id) {
        return plat::IsWindowEnabled(plat::GetDlgItem(dialog, id));
    }
    static int ListCount(plat::HWND dialog) {
        return static_cast<int>(plat::SendMessage(
            plat::GetDlgItem(dialog, CCorrAnalDialog::kEngineList), plat::LB_GETCOUNT, 0, 0));
    }
    // Builds an engine entry whose tests differ only by title. The hash size of 32768 KB is 32 MB,
    // and the add test looks for this number in the settings afterwards.
    static ChessEngine64::EngineSpec Spec(const char* title) {
        ChessEngine64::EngineSpec spec;
        spec.Title = SString(title);
        spec.Path = SString("/usr/games/stockfish");
        spec.HashKB = 32768;
        return spec;
    }

    // The dialog is constructed from these inside Run, so starting values must be set before Run
    // is called and results read after it returns.
    CorrAnalParams settings;
    // Starts with an empty title, so engine edits are refused until a test assigns a spec.
    ChessEngine64::EngineSpec invited;
    std::vector<SString> lastTaken;
};

// The field takes minutes and the setting holds seconds: 90 typed becomes 90 * 60 = 5400. Exactly
// one budget's fields are enabled at a time.
TEST_F(CorrDialogTest, TheBudgetRadiosEnableTheirFieldsAndNinetyMinutesAreStoredInSeconds) {
    ASSERT_TRUE(Run([&](plat::HWND window, CCorrAnalDialog&) {
        EXPECT_EQ(Text(window, CCorrAnalDialog::kTotalMinutes), "480");
        EXPECT_EQ(Text(window, CCorrAnalDialog::kTime), "300");
        EXPECT_TRUE(Checked(window, CCorrAnalDialog::kTimeMode));
        EXPECT_TRUE(Checked(window, CCorrAnalDialog::kBoth));
        EXPECT_TRUE(Enabled(window, CCorrAnalDialog::kTime));
        EXPECT_TRUE(Enabled(window, CCorrAnalDialog::kExtraTime));
        EXPECT_FALSE(Enabled(window, CCorrAnalDialog::kTotalMinutes));
        EXPECT_FALSE(Enabled(window, CCorrAnalDialog::kDepth));
        EXPECT_FALSE(Enabled(window, CCorrAnalDialog::kEngineList));
        ScreenshotInside(window, CCorrAnalDialog::kRemoveEngine, "analysis_corr_dialog");
        // Budget and side are separate radio groups, so choosing another budget must not clear the
        // side; the check of kBoth below guards this.
        ClickCheck(window, CCorrAnalDialog::kTotalTimeMode);
        EXPECT_TRUE(Enabled(window, CCorrAnalDialog::kTotalMinutes));
        EXPECT_FALSE(Enabled(window, CCorrAnalDialog::kTime));
        EXPECT_FALSE(Enabled(window, CCorrAnalDialog::kExtraTime));
        EXPECT_TRUE(Checked(window, CCorrAnalDialog::kBoth)) << "the side keeps its choice";
        Type(window, CCorrAnalDialog::kTotalMinutes, "90");
        ClickCheck(window, CCorrAnalDialog::kAlphaBeta);
    }));
    EXPECT_TRUE(settings.DoTotalTime);
    EXPECT_FALSE(settings.DoPly);
    EXPECT_EQ(settings.TotalTime, 5400);
    EXPECT_TRUE(settings.AlphaBeta);
    // The untouched kBoth radio is stored as 2.
    EXPECT_EQ(settings.Side, 2);
}

TEST_F(CorrDialogTest, EnginesAreAddedEditedAndRemovedInTheList) {
    // Zeroed so that the 32768 expected at the end can only have come through the dialog, from the
    // added engine.
    settings.NHashSize = 0;
    ASSERT_TRUE(Run([&](plat::HWND window, CCorrAnalDialog& dialog) {
        ClickCheck(window, CCorrAnalDialog::kMultipleEngines);
        EXPECT_TRUE(Enabled(window, CCorrAnalDialog::kAddEngine));
        // Ticking the box enables Add at once, but Edit needs an entry to act on and the list is
        // still empty.
        EXPECT_FALSE(Enabled(window, CCorrAnalDialog::kEditEngine));
        // An engine whose title stays empty is not added.
        dialog.OnAddEngine();
        EXPECT_EQ(ListCount(window), 0);
        invited = Spec("Stockfish");
        dialog.OnAddEngine();
        invited = Spec("Second");
        dialog.OnAddEngine();
        EXPECT_EQ(ListCount(window), 2);
        // The list passed for the second engine holds the titles present before it was added:
        // Stockfish alone, not Second. A failed ASSERT leaves only this lambda, so Run still
        // clicks the button and the dialog closes.
        ASSERT_EQ(lastTaken.size(), 1u) << "the titles listed are left out";
        EXPECT_EQ(lastTaken[0], SString("Stockfish"));
        EXPECT_TRUE(Enabled(window, CCorrAnalDialog::kRemoveEngine));
        // No entry is picked first. Stockfish is the one that survives, so the removal must hit
        // Second, the engine added last.
        dialog.OnRemoveEngine();
        EXPECT_EQ(ListCount(window), 1);
    }));
    ASSERT_EQ(settings.Engines.size(), 1u);
    EXPECT_EQ(settings.Engines[0].Title, SString("Stockfish"));
    EXPECT_EQ(settings.NHashSize, 32768);
}

// The list opens with its first engine selected; removing the first engine leaves the next one
// selected; with none left Edit does nothing; White, the first side, is stored like the others.
TEST_F(CorrDialogTest, TheFirstEngineAndTheFirstSideAreChoicesLikeTheOthers) {
    settings.Engines = {Spec("One"), Spec("Two")};
    // Starts at 2 so that the 0 read at the end proves the click on White was stored. Zero is a
    // valid side, not a sign of no choice.
    settings.Side = 2;
    // The list box answers with a zero-based index, or LB_ERR (-1) when nothing is selected, so 0
    // means that the first entry really is selected.
    const auto selected = [](plat::HWND window) {
        return plat::SendMessage(plat::GetDlgItem(window, CCorrAnalDialog::kEngineList),
                                 plat::LB_GETCURSEL, 0, 0);
    };
    ASSERT_TRUE(Run([&](plat::HWND window, CCorrAnalDialog& dialog) {
        EXPECT_EQ(selected(window), 0);
        dialog.OnRemoveEngine();
        ASSERT_EQ(ListCount(window), 1);
        EXPECT_EQ(selected(window), 0) << "the remaining engine is selected";
        dialog.OnRemoveEngine();
        EXPECT_EQ(ListCount(window), 0);
        dialog.OnEditEngine();
        EXPECT_EQ(ListCount(window), 0);
        ClickCheck(window, CCorrAnalDialog::kWhite);
    }));
    EXPECT_TRUE(settings.Engines.empty());
    EXPECT_EQ(settings.Side, 0) << "White";
}

// Stored engines make the box open ticked. Clicking it unticks it, and OK then writes an empty
// engine list although two entries were listed at the start.
TEST_F(CorrDialogTest, ClearingMultipleEnginesClearsTheStoredEngines) {
    settings.Engines = {Spec("One"), Spec("Two")};
    ASSERT_TRUE(Run([&](plat::HWND window, CCorrAnalDialog&) {
        EXPECT_TRUE(Checked(window, CCorrAnalDialog::kMultipleEngines));
        EXPECT_EQ(ListCount(window), 2);
        ClickCheck(window, CCorrAnalDialog::kMultipleEngines);
        EXPECT_FALSE(Enabled(window, CCorrAnalDialog::kEngineList));
    }));
    EXPECT_TRUE(settings.Engines.empty());
}

TEST_F(CorrDialogTest, AnUnselectedSideKeepsTheStoredSideAndCancelLeavesEverything) {
    // 7 matches none of the three radios, so none opens checked, and OK must leave the 7 alone
    // instead of storing a missing choice.
    settings.Side = 7;
    ASSERT_TRUE(Run([&](plat::HWND window, CCorrAnalDialog&) {
        for (int radio : {CCorrAnalDialog::kWhite, CCorrAnalDialog::kBlack, CCorrAnalDialog::kBoth})
            EXPECT_FALSE(Checked(window, radio));
    }));
    EXPECT_EQ(settings.Side, 7);
    // Read after the first run, whose OK may have written the settings; the cancelled run is
    // compared with this state.
    const std::int32_t time = settings.Time;
    EXPECT_FALSE(Run(
        [&](plat::HWND window, CCorrAnalDialog&) {
            Type(window, CCorrAnalDialog::kTime, "42");
            ClickCheck(window, CCorrAnalDialog::kWhite);
        },
        plat::IDCANCEL));
    EXPECT_EQ(settings.Time, time);
    EXPECT_EQ(settings.Side, 7);
}

// Checks the conversion to run settings without a dialog. DoPly and DoTotalTime are both set,
// which shows that the flags are copied one by one and neither switches the other off.
TEST(CorrAnalysisSettings, TakeEveryFieldARunReads) {
    CorrAnalParams settings;
    settings.Branch1 = 4;
    settings.Branch4 = 2;
    settings.NAhead = 3;
    settings.TotalTime = 600;
    settings.Time = 20;
    settings.ExtraTime = 5;
    settings.Side = 1;
    settings.DoPly = true;
    settings.DoTotalTime = true;
    settings.AlphaBeta = true;
    settings.PlyDepth = 9;
    settings.ExtraPly = 2;
    settings.NWindow = 40;
    const CorrAnalysisSettings run = CorrSettingsOf(settings);
    // Only the first and last branch counts were set above; the 3 and 2 between them are the
    // defaults of the settings.
    EXPECT_EQ(run.Branch, (std::array<int, 4>{4, 3, 2, 2}));
    EXPECT_EQ(run.NAhead, 3);
    EXPECT_EQ(run.TotalTime, 600);
    EXPECT_EQ(run.Time, 20);
    EXPECT_EQ(run.ExtraTime, 5);
    EXPECT_EQ(run.Side, 1);
    EXPECT_TRUE(run.DoPly);
    EXPECT_TRUE(run.DoTotalTime);
    EXPECT_TRUE(run.AlphaBeta);
    EXPECT_EQ(run.PlyDepth, 9);
    EXPECT_EQ(run.ExtraPly, 2);
    EXPECT_EQ(run.NWindow, 40);
}

} // namespace
