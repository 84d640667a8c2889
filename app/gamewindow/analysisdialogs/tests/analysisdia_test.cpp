// The full-analysis dialog: what it opens with from the settings in play and database mode,
// the numbers OK stores (seconds per move and total minutes at least 1), the reference box
// that needs an existing database, the side radios, Cancel that leaves every setting, and its
// pictures (screenshots/analysis_dialog*.png).
#include "app/gamewindow/analysisdialogs/analysisdia.h"

#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/settings/analysisparams.h"
#include "platform/controls/spincontrol.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

namespace {

// Opens the full-analysis dialog in a modal loop and compares the AnalysisParams it leaves behind
// with what was typed and clicked. Most tests prepare the fixture's settings, give Run a lambda
// that works on the open window, and check the settings once the loop has returned. The
// parameterised suite reuses the fixture for typed numbers. The last test opens no window and only
// checks how the settings are turned into those of a run.
class AnalysisDialogTest : public EntryDialogTest {
protected:
    // Runs the dialog over the test's settings, doing the steps and pressing the button;
    // whether it ended with OK.
    bool Run(const std::function<void(plat::HWND)>& steps, bool databaseMode = false,
             int button = plat::IDOK) {
        // The dialog holds the fixture's own settings, so whatever OK stores is visible to the
        // test after Run.
        CAnalysisDia dialog(nullptr, settings, databaseMode);
        // Takes the place of the file chooser. The lambda reads `chosen` when it is called, so a
        // test only has to set it before the button is clicked.
        dialog.chooseDatabase = [this](const SString&) { return chosen; };
        // Must come before DoModal, which returns only when the dialog has ended. The captures by
        // reference stay valid because that happens before Run returns.
        driver.Arm([&](plat::HWND window) {
            steps(window);
            // The steps may already have closed the window, and then there is no button left to
            // click.
            if (plat::IsWindow(window))
                ModalDialogDriver::Click(window, button);
        });
        return dialog.DoModal() == plat::IDOK;
    }
    // A database file of its own in the temporary folder.
    std::filesystem::path Database(const char* name) {
        // The process id keeps test processes that run side by side from sharing a file: process
        // 4242 and "Reference.rzh" give "ardenix-analysisdia-4242-Reference.rzh".
        const std::filesystem::path path =
            std::filesystem::temp_directory_path() /
            ("ardenix-analysisdia-" + std::to_string(::getpid()) + "-" + name);
        // The unnamed stream closes at the end of the statement, so the file is on disk before its
        // path is handed out.
        std::ofstream(path) << "x";
        made.push_back(path);
        return path;
    }
    // GoogleTest calls this even when an ASSERT ended the test early, so the files are removed in
    // that case too.
    void TearDown() override {
        for (const auto& path : made)
            std::filesystem::remove(path);
        EntryDialogTest::TearDown();
    }

    AnalysisParams settings;
    SString chosen;
    std::vector<std::filesystem::path> made;
};

TEST_F(AnalysisDialogTest, OpensWithTheSettingsInPlayMode) {
    settings.PlyDepth = 7;
    settings.TotalMin = 12;
    settings.Threshold = 45;
    settings.LastMove = 14;
    settings.Sides = 16;
    settings.Training = true;
    // An ASSERT, because the stored values below mean something only if the dialog ended with OK.
    ASSERT_TRUE(Run([&](plat::HWND window) {
        EXPECT_EQ(Text(window, CAnalysisDia::kSeconds), "7");
        EXPECT_EQ(Text(window, CAnalysisDia::kMinutes), "12");
        EXPECT_EQ(Text(window, CAnalysisDia::kThreshold), "45");
        EXPECT_EQ(Text(window, CAnalysisDia::kLastMove), "14");
        // The test doesn't set TotalTime, so this check rests on the default of AnalysisParams.
        EXPECT_TRUE(Checked(window, CAnalysisDia::kPerMove));
        // Sides 16 stands for the winner's radio; the last check of the test expects OK to turn
        // the radio back into 16.
        EXPECT_TRUE(Checked(window, CAnalysisDia::kWinner));
        EXPECT_TRUE(Checked(window, CAnalysisDia::kTraining));
        EXPECT_FALSE(plat::IsWindowVisible(plat::GetDlgItem(window, CAnalysisDia::kReplace)));
        ScreenshotInside(window, CAnalysisDia::kLastMove, "analysis_dialog");
    }));
    EXPECT_EQ(settings.PlyDepth, 7);
    EXPECT_EQ(settings.Sides, 16);
}

TEST_F(AnalysisDialogTest, DatabaseModeOffersTheStorageInsteadOfTheLastMove) {
    settings.Replace = true;
    ASSERT_TRUE(Run(
        [&](plat::HWND window) {
            EXPECT_FALSE(plat::IsWindowVisible(plat::GetDlgItem(window, CAnalysisDia::kLastMove)));
            EXPECT_TRUE(Checked(window, CAnalysisDia::kReplace));
            // The time, the side and the storage are separate radio groups in one window. Choosing
            // in the storage group must not clear the other two, which the next two checks
            // confirm.
            ClickCheck(window, CAnalysisDia::kAppend);
            EXPECT_TRUE(Checked(window, CAnalysisDia::kPerMove)) << "each group keeps its choice";
            EXPECT_TRUE(Checked(window, CAnalysisDia::kBoth));
            ScreenshotInside(window, CAnalysisDia::kAppend, "analysis_dialog_database");
        },
        true));
    // The setting began as true, so false can only come from the click on Append.
    EXPECT_FALSE(settings.Replace);
}

// One row of the number test: the three texts typed and the three numbers OK must store for them.
struct TypedCase {
    const char* name;
    const char* seconds;
    const char* minutes;
    const char* threshold;
    int storedSeconds;
    int storedMinutes;
    int storedThreshold;
};

// GoogleTest finds this overload through the type's namespace and prints the row's name in a
// failure instead of its raw bytes.
void PrintTo(const TypedCase& c, std::ostream* out) {
    *out << c.name;
}

// The base is already a GoogleTest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class AnalysisDialogNumbers : public AnalysisDialogTest,
                              public ::testing::WithParamInterface<TypedCase> {};

TEST_P(AnalysisDialogNumbers, OkStoresTheTypedNumbersWithinTheirRanges) {
    const TypedCase& c = GetParam();
    ASSERT_TRUE(Run([&](plat::HWND window) {
        Type(window, CAnalysisDia::kSeconds, c.seconds);
        Type(window, CAnalysisDia::kMinutes, c.minutes);
        Type(window, CAnalysisDia::kThreshold, c.threshold);
        // Selects the time per game, yet the seconds are expected to be stored as well: OK keeps
        // both numbers whichever radio is checked.
        ClickCheck(window, CAnalysisDia::kPerGame);
    }));
    EXPECT_EQ(settings.PlyDepth, c.storedSeconds);
    EXPECT_EQ(settings.TotalMin, c.storedMinutes);
    EXPECT_EQ(settings.Threshold, c.storedThreshold);
    EXPECT_TRUE(settings.TotalTime);
}

// Zero and empty text both end at the lower bound, 1 for seconds and minutes but 0 for the
// threshold. At the other end "123456" minutes become 9999 and a threshold of "5000" becomes 999.
// The names become part of the test names, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Typed, AnalysisDialogNumbers,
    ::testing::Values(TypedCase{"ZeroSecondsAndMinutesAreOne", "0", "0", "0", 1, 1, 0},
                      TypedCase{"OneSecondStaysOne", "1", "5", "30", 1, 5, 30},
                      TypedCase{"EmptyFieldsGiveTheLeast", "", "", "", 1, 1, 0},
                      TypedCase{"HugeNumbersStopAtTheRange", "99999999", "123456", "5000", 9999,
                                9999, 999}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalysisDialogTest, AMissingReferenceDatabaseDisablesTheBoxUntilOneIsChosen) {
    settings.Reference = true;
    // No such file exists, so the box opens disabled and unchecked although Reference is true.
    settings.ReferencePath = SString("/nonexistent/Bases/Database.rzh");
    chosen = SString(Database("Reference.rzh").c_str());
    ASSERT_TRUE(Run([&](plat::HWND window) {
        const plat::HWND box = plat::GetDlgItem(window, CAnalysisDia::kReference);
        EXPECT_FALSE(plat::IsWindowEnabled(box));
        EXPECT_FALSE(Checked(window, CAnalysisDia::kReference));
        // The click runs the replaced chooser, which answers with the file created above; the box
        // is then both enabled and checked.
        ClickCheck(window, CAnalysisDia::kReferenceButton);
        EXPECT_TRUE(plat::IsWindowEnabled(box));
        EXPECT_TRUE(Checked(window, CAnalysisDia::kReference));
    }));
    EXPECT_TRUE(settings.Reference);
    EXPECT_EQ(settings.ReferencePath, chosen);
}

// The arrows step the threshold from 0 and the other numbers from 1, each up to its largest.
TEST_F(AnalysisDialogTest, TheArrowsKeepEachNumberInItsRange) {
    ASSERT_TRUE(Run([&](plat::HWND window) {
        for (const auto& [spin, low, high] :
             {std::tuple{CAnalysisDia::kSecondsSpin, 1, CAnalysisDia::kMaxSeconds},
              std::tuple{CAnalysisDia::kMinutesSpin, 1, CAnalysisDia::kMaxMinutes},
              std::tuple{CAnalysisDia::kThresholdSpin, 0, CAnalysisDia::kMaxThreshold},
              std::tuple{CAnalysisDia::kLastMoveSpin, 1, CAnalysisDia::kMaxLastMove}}) {
            int lowest = -1;
            int highest = -1;
            // The message writes the bounds through the two pointers. A spin control that didn't
            // answer would leave `lowest` at -1, which matches neither 0 nor 1.
            plat::SendMessage(plat::GetDlgItem(window, spin), plat::UDM_GETRANGE32,
                              reinterpret_cast<plat::WPARAM>(&lowest),
                              reinterpret_cast<plat::LPARAM>(&highest));
            EXPECT_EQ(lowest, low) << spin;
            EXPECT_EQ(highest, high) << spin;
        }
    }));
}

// The program's call of the dialog answers whether it ended with OK.
TEST_F(AnalysisDialogTest, TheDialogsCallAnswersOk) {
    for (const bool confirm : {false, true}) {
        // Armed anew for each pass, as each pass opens a dialog of its own. This test goes round
        // Run because RunAnalysisDialog creates the dialog itself.
        driver.Arm([confirm](plat::HWND window) {
            ModalDialogDriver::Click(window, confirm ? plat::IDOK : plat::IDCANCEL);
        });
        EXPECT_EQ(RunAnalysisDialog(settings, false), confirm);
    }
}

TEST_F(AnalysisDialogTest, CancelLeavesEverySetting) {
    // A copy taken beforehand, so the comparison holds whatever the defaults are.
    const AnalysisParams before = settings;
    EXPECT_FALSE(Run(
        [&](plat::HWND window) {
            Type(window, CAnalysisDia::kSeconds, "99");
            ClickCheck(window, CAnalysisDia::kVerbose);
            ClickCheck(window, CAnalysisDia::kLoser);
        },
        false, plat::IDCANCEL));
    EXPECT_EQ(settings.PlyDepth, before.PlyDepth);
    EXPECT_EQ(settings.Verbose, before.Verbose);
    EXPECT_EQ(settings.Sides, before.Sides);
}

TEST(AnalysisRunSettings, TakeEveryFieldARunReads) {
    AnalysisParams settings;
    // The numbers all differ, so two fields swapped in the conversion would fail a check.
    settings.Sides = 32;
    settings.Verbose = false;
    settings.Graphical = false;
    settings.Training = true;
    settings.DeleteAnno = false;
    settings.TotalTime = true;
    settings.TotalMin = 7;
    settings.PlyDepth = 3;
    settings.VarDepth = 1;
    settings.Threshold = 44;
    settings.LastMove = 12;
    const AnalysisRunSettings run = RunSettingsOf(settings);
    EXPECT_EQ(run.Sides, 32);
    EXPECT_FALSE(run.Verbose);
    EXPECT_FALSE(run.Graphical);
    EXPECT_TRUE(run.Training);
    EXPECT_FALSE(run.DeleteAnno);
    EXPECT_TRUE(run.TotalTime);
    // Nothing above sets a depth mode; the run must still come out with 2.
    EXPECT_EQ(run.DepthMode, 2);
    EXPECT_EQ(run.TotalMin, 7);
    EXPECT_EQ(run.PlyDepth, 3);
    EXPECT_EQ(run.VarDepth, 1);
    EXPECT_EQ(run.Threshold, 44);
    EXPECT_EQ(run.LastMove, 12);
}

} // namespace
