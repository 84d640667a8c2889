// The engine comparison dialog and its engine entry: what they open with, typing a time or a
// depth that chooses its limit, New, Edit and Delete on the list with its limit of 50 engines,
// OK only with engines, what OK stores and Cancel that leaves every setting; and their pictures
// (screenshots/analysis_compare_dialog.png, screenshots/analysis_engine_dialog.png).
#include "app/gamewindow/analysisdialogs/analenginedialog.h"
#include "app/gamewindow/analysisdialogs/compareanaldialog.h"

#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/engines/enginelist.h"
#include "app/panes/enginedialogs/installedenginefolders.h"
#include "app/settings/blundercheckparams.h"
#include "platform/controls/listboxcontrol.h"

#include <string>

namespace {

// Tests the engine comparison dialog and the smaller dialog that picks one engine for its list.
// Both fixtures run a modal dialog through the driver and replace its outside calls with lambdas:
// the engine entry for the comparison, the installed engines and the colour picker for the entry.
// Engines made here have matching title and name and an invented path. The comparison works on
// BlunderCheckParams and the entry on a single EngineSpec, and each test reads these after the
// dialog has closed.
ChessEngine64::EngineSpec Engine(const char* title) {
    ChessEngine64::EngineSpec spec;
    spec.Title = spec.Name = SString(title);
    spec.Path = SString("/engines/") + SString(title);
    return spec;
}

class CompareDialogTest : public EntryDialogTest {
protected:
    bool Run(const std::function<void(CCompareAnalDialog&, plat::HWND)>& steps,
             bool databaseMode = false, int button = plat::IDOK) {
        CCompareAnalDialog dialog(nullptr, settings, databaseMode);
        // Answers in place of the engine entry dialog. It reads `confirm` and `next` at each call,
        // so a test can change the answer while the comparison dialog is open.
        dialog.editEngine = [this](ChessEngine64::EngineSpec& spec) {
            // Counted before the answer is chosen, so refused entries count too.
            ++edits;
            if (!confirm)
                return false;
            spec.Title = spec.Name = SString(next.c_str());
            spec.Path = SString("/engines/") + SString(next.c_str());
            return true;
        };
        driver.Arm([&](plat::HWND window) {
            // The steps also receive the dialog object, which lets them call OnNew, OnEdit and
            // OnDelete directly instead of clicking the buttons.
            steps(dialog, window);
            if (plat::IsWindow(window))
                ModalDialogDriver::Click(window, button);
        });
        return dialog.DoModal() == plat::IDOK;
    }
    static bool Enabled(plat::HWND dialog, int id) {
        return plat::IsWindowEnabled(plat::GetDlgItem(dialog, id));
    }
    // Types into a field as the keyboard does: the field tells the dialog of the change.
    static void TypeInto(plat::HWND dialog, int id, const char* text) {
        // SendMessage returns only after the field has handled the text, so the radios can be
        // checked on the very next line.
        plat::SendMessage(plat::GetDlgItem(dialog, id), plat::WM_SETTEXT, 0,
                          reinterpret_cast<plat::LPARAM>(text));
    }
    static int Lines(plat::HWND dialog) {
        return static_cast<int>(plat::SendMessage(
            plat::GetDlgItem(dialog, CCompareAnalDialog::kEngineList), plat::LB_GETCOUNT, 0, 0));
    }
    static int Selected(plat::HWND dialog) {
        // The list box answers -1 when no line is selected.
        return static_cast<int>(plat::SendMessage(
            plat::GetDlgItem(dialog, CCompareAnalDialog::kEngineList), plat::LB_GETCURSEL, 0, 0));
    }
    // Fills the first `count` places and sets the number in use; later places keep what they held.
    // The count must not exceed the size of the Engines array, and the tests go no higher than
    // kMaxEngines.
    void Configure(int count) {
        for (int i = 0; i < count; ++i)
            settings.Engines[static_cast<std::size_t>(i)] =
                Engine(("Engine " + std::to_string(i)).c_str());
        settings.NEngines = count;
    }

    BlunderCheckParams settings;
    std::string next = "Fresh";
    bool confirm = true;
    int edits = 0;
};

TEST_F(CompareDialogTest, OpensWithTheSettingsAndTypingChoosesTheLimit) {
    Configure(2);
    settings.Time = 7;
    settings.PlyDepth = 12;
    settings.Side = 1;
    settings.WriteNodes = true;
    ASSERT_TRUE(Run([&](CCompareAnalDialog&, plat::HWND window) {
        EXPECT_EQ(Text(window, CCompareAnalDialog::kTime), "7");
        EXPECT_EQ(Text(window, CCompareAnalDialog::kDepth), "12");
        EXPECT_TRUE(Checked(window, CCompareAnalDialog::kBlack));
        EXPECT_TRUE(Checked(window, CCompareAnalDialog::kNodeCount));
        EXPECT_TRUE(Checked(window, CCompareAnalDialog::kTimeRadio));
        EXPECT_EQ(Lines(window), 2);
        EXPECT_EQ(Selected(window), 0);
        EXPECT_FALSE(plat::IsWindowVisible(plat::GetDlgItem(window, CCompareAnalDialog::kReplace)));
        ScreenshotInside(window, CCompareAnalDialog::kEngineList, "analysis_compare_dialog");
        // Typing a depth moves the choice to the depth and disables the time field. The message
        // below still reaches the disabled field, and its change moves the choice back to the
        // time.
        TypeInto(window, CCompareAnalDialog::kDepth, "9");
        EXPECT_TRUE(Checked(window, CCompareAnalDialog::kDepthRadio));
        EXPECT_FALSE(Enabled(window, CCompareAnalDialog::kTime));
        TypeInto(window, CCompareAnalDialog::kTime, "0");
        EXPECT_TRUE(Checked(window, CCompareAnalDialog::kTimeRadio));
    }));
    // The last field typed in decides the limit, but both numbers are stored: the typed 0 as a
    // time of 1, and the depth as 9.
    EXPECT_FALSE(settings.DoPly);
    EXPECT_EQ(settings.Time, 1) << "the time is at least a second";
    EXPECT_EQ(settings.PlyDepth, 9);
    EXPECT_EQ(settings.Side, 1);
    // A comparison writes each engine's whole line into the main line.
    EXPECT_EQ(settings.Thresh, 0);
    EXPECT_FALSE(settings.Text);
    EXPECT_TRUE(settings.Mainline);
    EXPECT_FALSE(settings.Variations);
    EXPECT_TRUE(settings.WriteFullVar);
    EXPECT_FALSE(settings.Training);
    EXPECT_EQ(settings.NEngines, 2);
}

// The list goes from one engine to two with New, stays at two through the edit and the refused
// entry, drops to none after two deletions and ends with one. OK is available only while an engine
// is listed.
TEST_F(CompareDialogTest, NewEditAndDeleteKeepTheListAndOkFollowsIt) {
    Configure(1);
    ASSERT_TRUE(Run([&](CCompareAnalDialog& dialog, plat::HWND window) {
        dialog.OnNew();
        EXPECT_EQ(Lines(window), 2);
        EXPECT_EQ(Selected(window), 1) << "the new engine is selected";
        next = "Renamed";
        // Moves the selection off the new engine, so that an edit which jumped to the last line
        // would be noticed.
        plat::SendMessage(plat::GetDlgItem(window, CCompareAnalDialog::kEngineList),
                          plat::LB_SETCURSEL, 0, 0);
        dialog.OnEdit();
        EXPECT_EQ(Selected(window), 0) << "the edited line stays selected";
        confirm = false;
        dialog.OnNew();
        EXPECT_EQ(Lines(window), 2) << "a cancelled entry adds nothing";
        dialog.OnDelete();
        // Works without selecting again, because the first deletion leaves the remaining engine
        // selected.
        dialog.OnDelete();
        EXPECT_EQ(Lines(window), 0);
        EXPECT_FALSE(Enabled(window, plat::IDOK)) << "no comparison without engines";
        confirm = true;
        next = "Last";
        dialog.OnNew();
        EXPECT_TRUE(Enabled(window, plat::IDOK));
    }));
    // An ASSERT, so the first engine is read only when there is one.
    ASSERT_EQ(settings.NEngines, 1);
    EXPECT_EQ(settings.Engines[0].Title, SString("Last"));
}

// Deleting an engine leaves the last remaining one selected; in database mode the storage radios
// open with the stored choice, one of the two.
TEST_F(CompareDialogTest, DeletingSelectsTheLastEngineAndTheStorageOpensAsStored) {
    Configure(3);
    ASSERT_TRUE(Run([&](CCompareAnalDialog& dialog, plat::HWND window) {
        dialog.OnDelete();
        EXPECT_EQ(Lines(window), 2);
        EXPECT_EQ(Selected(window), 1) << "the last engine";
    }));
    for (const bool replace : {false, true}) {
        settings.Replace = replace;
        // Opens with the two engines the first dialog stored; without any, OK would be disabled
        // and could not end the dialog.
        EXPECT_TRUE(Run(
            [&](CCompareAnalDialog&, plat::HWND window) {
                EXPECT_EQ(Checked(window, CCompareAnalDialog::kReplace), replace);
                EXPECT_EQ(Checked(window, CCompareAnalDialog::kAppend), !replace);
            },
            true));
        EXPECT_EQ(settings.Replace, replace);
    }
}

// The program's calls of the two dialogs answer whether they ended with OK.
TEST_F(CompareDialogTest, TheDialogsCallsAnswerOk) {
    // One engine is needed for the pass that presses OK.
    Configure(1);
    // This local `confirm` hides the fixture's member of the same name and only selects the button
    // to press.
    for (const bool confirm : {false, true}) {
        driver.Arm([confirm](plat::HWND window) {
            ModalDialogDriver::Click(window, confirm ? plat::IDOK : plat::IDCANCEL);
        });
        EXPECT_EQ(RunCompareAnalDialog(settings, false), confirm);
    }
}

TEST_F(CompareDialogTest, FiftyEnginesTakeNoMoreAndCancelLeavesEverySetting) {
    Configure(CCompareAnalDialog::kMaxEngines);
    settings.Time = 30;
    EXPECT_FALSE(Run(
        [&](CCompareAnalDialog& dialog, plat::HWND window) {
            // With a full list the entry is still asked for once, but its confirmed engine is not
            // added.
            dialog.OnNew();
            EXPECT_EQ(edits, 1);
            EXPECT_EQ(Lines(window), CCompareAnalDialog::kMaxEngines);
            // The deletion, the typed time and the side change only the open dialog; after Cancel
            // the settings must still hold all the engines, 30 and the default side 2.
            dialog.OnDelete();
            Type(window, CCompareAnalDialog::kTime, "5");
            ClickCheck(window, CCompareAnalDialog::kWhite);
        },
        true, plat::IDCANCEL));
    EXPECT_EQ(settings.NEngines, CCompareAnalDialog::kMaxEngines);
    EXPECT_EQ(settings.Time, 30);
    EXPECT_EQ(settings.Side, 2);
}

// Runs the engine entry over one spec, which OK changes in place. Two invented engines stand in
// for the installed ones, so the list doesn't depend on the machine.
class EngineDialogTest : public EntryDialogTest {
protected:
    bool Run(const std::function<void(plat::HWND)>& steps, int button = plat::IDOK) {
        CAnalEngineDialog dialog(nullptr, spec);
        // The order within an entry is title, path and settings file, as the checks after OK show.
        dialog.installed = {{SString("Alpha"), SString("/e/alpha"), SString("/e/alpha.uci")},
                            {SString("Beta"), SString("/e/beta"), SString("/e/beta.uci")}};
        // Chooses full red without opening a colour dialog. The parts have 16 bits, so 0xFFFF
        // reads back as 255 in 8 bits.
        dialog.pickColour = [](Color& colour) {
            colour = Color(0xFFFFu, 0u, 0u);
            return true;
        };
        driver.Arm([&](plat::HWND window) {
            steps(window);
            if (plat::IsWindow(window))
                ModalDialogDriver::Click(window, button);
        });
        return dialog.DoModal() == plat::IDOK;
    }

    // Its path, "/engines/Beta", differs from the installed "/e/beta", so the dialog can't find
    // the entry's line by comparing paths.
    ChessEngine64::EngineSpec spec{Engine("Beta")};
};

// Called by the program, the engine entry lists every installed engine once and answers
// Cancel as not confirmed.
TEST_F(EngineDialogTest, TheProgramsCallListsTheInstalledEnginesOnce) {
    EngineList engines(false, false, InstalledEngineFolders());
    engines.Prune(false);
    int lines = -1;
    driver.Arm([&](plat::HWND window) {
        // Counted while the window is open, since the list is gone once the call returns. The
        // starting value of -1 would show that this step never ran.
        lines = static_cast<int>(plat::SendMessage(
            plat::GetDlgItem(window, CAnalEngineDialog::kEngineList), plat::LB_GETCOUNT, 0, 0));
        ModalDialogDriver::Click(window, plat::IDCANCEL);
    });
    EXPECT_FALSE(RunAnalEngineDialog(spec));
    // Compared with a freshly built list rather than a fixed number, because the installed engines
    // differ between machines.
    EXPECT_EQ(lines, engines.Count());
}

TEST_F(EngineDialogTest, TheChosenEngineItsHashAndItsColourGoIntoTheSpec) {
    // The spec counts the hash in kilobytes and the field in megabytes: 65536 is shown as "64",
    // and the typed "128" is stored as 131072.
    spec.HashKB = 64 * 1024;
    ASSERT_TRUE(Run([&](plat::HWND window) {
        const plat::HWND list = plat::GetDlgItem(window, CAnalEngineDialog::kEngineList);
        EXPECT_EQ(plat::SendMessage(list, plat::LB_GETCURSEL, 0, 0), 1) << "the entry's engine";
        EXPECT_EQ(Text(window, CAnalEngineDialog::kHash), "64");
        ClickCheck(window, CAnalEngineDialog::kColourButton);
        ScreenshotInside(window, CAnalEngineDialog::kColourWindow, "analysis_engine_dialog");
        // Switches from Beta to Alpha after the colour was picked. Title, name, path and settings
        // file must then all come from Alpha, while the colour stays the picked one.
        plat::SendMessage(list, plat::LB_SETCURSEL, 0, 0);
        Type(window, CAnalEngineDialog::kHash, "128");
    }));
    EXPECT_EQ(spec.Title, SString("Alpha"));
    EXPECT_EQ(spec.Name, SString("Alpha"));
    EXPECT_EQ(spec.Path, SString("/e/alpha"));
    EXPECT_EQ(spec.Ini, SString("/e/alpha.uci"));
    EXPECT_EQ(spec.HashKB, 128u * 1024u);
    EXPECT_EQ(CAnalEngineDialog::ColourOf(spec).Get8BitRed(), 255);
    EXPECT_EQ(CAnalEngineDialog::ColourOf(spec).Get8BitGreen(), 0);
}

TEST_F(EngineDialogTest, CancelKeepsTheEngine) {
    EXPECT_FALSE(Run(
        [&](plat::HWND window) {
            // Selects Alpha first, so that a dialog which ignored Cancel would change the title.
            plat::SendMessage(plat::GetDlgItem(window, CAnalEngineDialog::kEngineList),
                              plat::LB_SETCURSEL, 0, 0);
        },
        plat::IDCANCEL));
    EXPECT_EQ(spec.Title, SString("Beta"));
}

} // namespace
