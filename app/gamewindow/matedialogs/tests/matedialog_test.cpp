// The mate-search dialog over installed engines in a folder of its own: the mate-search
// plug-in is preselected, an engine's missing capabilities disable their kinds, OK hands the
// choices back, cancel leaves the caller's settings as they were, and its picture
// (screenshots/matedialog.png).
#include "app/gamewindow/matedialogs/matedialog.h"

#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/engines/engine.h"
#include "app/engines/loadedenginemanager.h"
#include "common/testing/testfoldername.h"
#include "platform/controls/listboxcontrol.h"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace matedialogtest {
namespace {

namespace fs = std::filesystem;

// Engine folders holding copies of the mate-search plug-in and of a solver of classical
// mates only ("Mate Solver 2.0", listed first).
class MateDialogTest : public EntryDialogTest {
protected:
    // Lays out the engine folders before the test body builds its dialog from them. The order is
    // fixed: the base set-up, the directories, the copies, then the folder names handed to the
    // dialog.
    void SetUp() override {
        EntryDialogTest::SetUp();
        // The process id and the test's folder name go into the path together, so that test
        // processes running side by side do not fill or delete each other's folders.
        root = fs::temp_directory_path() / ("ardenix-matedialog-" + std::to_string(getpid()) + "-" +
                                            ardenix_testing::CurrentTestFolderName());
        fs::create_directories(root / "program");
        fs::create_directories(root / "user");
        // A derived fixture may have cleared the flag by now; the folders then exist but hold no
        // engine.
        if (withPlugins) {
            // The tests recognise the chosen engine by these file names, so a copy renamed here
            // has to be renamed in their expectations too.
            fs::copy_file(ARDENIX_MATE_PLUGIN, root / "program" / "solvane210.eng");
            fs::copy_file(ARDENIX_FAKE_SOLVER_PLUGIN, root / "program" / "fake_solver.eng");
        }
        folders.programEngine = (root / "program").c_str();
        folders.userEngine = (root / "user").c_str();
        folders.userUci = (root / "user" / "uci").c_str();
        // The last-move setting lives outside the fixture and would carry over from an earlier
        // test. Starting from false lets a single click on the check box mean "switched on".
        SetMateWithLastMove(false);
    }
    void TearDown() override {
        // Tests install callbacks that capture their own local variables by reference. Removing
        // the callback here keeps a later test from calling into variables that are gone.
        SetMateEngineOptionsDialog(nullptr);
        fs::remove_all(root);
        EntryDialogTest::TearDown();
    }
    // The selected line counted from 0; the list box answers -1 when no line is selected.
    static int Selected(plat::HWND dialog) {
        return static_cast<int>(plat::SendMessage(plat::GetDlgItem(dialog, CMateDialog::kEngines),
                                                  plat::LB_GETCURSEL, 0, 0));
    }
    // Selects a line the way a user does. Setting the selection by message does not notify the
    // dialog, so the notification is sent by hand as well; without it the radio buttons would keep
    // the state of the previous line.
    static void SelectLine(plat::HWND dialog, int line) {
        const plat::HWND list = plat::GetDlgItem(dialog, CMateDialog::kEngines);
        plat::SendMessage(list, plat::LB_SETCURSEL, line, 0);
        // The command word carries the notification code in its upper 16 bits and the control's id
        // in the lower 16, and the second parameter is the list's window.
        plat::SendMessage(dialog, plat::WM_COMMAND,
                          (plat::LBN_SELCHANGE << 16) | CMateDialog::kEngines,
                          reinterpret_cast<plat::LPARAM>(list));
    }
    static bool Enabled(plat::HWND dialog, int id) {
        return plat::IsWindowEnabled(plat::GetDlgItem(dialog, id));
    }
    // The engine manager's folders: the dialog's program, user and user UCI folders.
    LoadedEngineManager::Folders EngineFolders() const {
        LoadedEngineManager::Folders engineFolders;
        engineFolders.programEngine = folders.programEngine;
        engineFolders.userEngine = folders.userEngine;
        engineFolders.userUci = folders.userUci;
        return engineFolders;
    }

    // Read just once, in SetUp, so a derived fixture has to change it before calling the base
    // SetUp.
    bool withPlugins = true;
    fs::path root;
    EngineList::Folders folders;
};

TEST_F(MateDialogTest, PreselectsTheMatePluginAndEnablesItsKinds) {
    CMateDialog dialog(nullptr, folders);
    // DoModal does not return until the dialog closes, so what is to happen inside must be armed
    // beforehand. The handler runs with the open window and has to end with a click that closes
    // it.
    driver.Arm([&](plat::HWND window) {
        EXPECT_EQ(plat::SendMessage(plat::GetDlgItem(window, CMateDialog::kEngines),
                                    plat::LB_GETCOUNT, 0, 0),
                  2);
        EXPECT_EQ(Selected(window), 1) << "Solvane 2.1 after Mate Solver 2.0";
        for (int radio :
             {CMateDialog::kClassical, CMateDialog::kSelfmateRadio, CMateDialog::kHelpmateRadio})
            EXPECT_TRUE(Enabled(window, radio)) << radio;
        EXPECT_TRUE(Checked(window, CMateDialog::kClassical));
        EXPECT_FALSE(plat::IsWindowVisible(plat::GetDlgItem(window, CMateDialog::kLoad)));
        ScreenshotInside(window, CMateDialog::kEngines, "matedialog");
        // The click comes last because it closes the dialog; the checks above need its controls
        // alive.
        ModalDialogDriver::Click(window, plat::IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), plat::IDOK);
    // An assertion and not an expectation, since the next line dereferences the pointer.
    ASSERT_NE(dialog.engineSpec, nullptr);
    EXPECT_EQ(fs::path(dialog.engineSpec->Path.GetStr()).filename(), "solvane210.eng");
    EXPECT_EQ(dialog.kind, MateProblemSolver::kClassicalMate);
}

// One radio button and the solver kind it must hand back; the name becomes the suffix of the
// test's name.
struct KindCase {
    const char* name;
    int radio;
    int kind;
};

class MateDialogKinds : public MateDialogTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(MateDialogKinds, OkHandsTheTickedKindAndTheLastMove) {
    CMateDialog dialog(nullptr, folders);
    driver.Arm([&](plat::HWND window) {
        // The classical button is ticked from the start, so its case shows that clicking a ticked
        // radio button leaves it ticked.
        ClickCheck(window, GetParam().radio);
        // SetUp left the setting off, so this one click turns it on.
        ClickCheck(window, CMateDialog::kLastMove);
        ModalDialogDriver::Click(window, plat::IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), plat::IDOK);
    EXPECT_EQ(dialog.kind, GetParam().kind);
    EXPECT_TRUE(dialog.lastMove);
    EXPECT_TRUE(GetMateWithLastMove()) << "the playing setting follows";
}

INSTANTIATE_TEST_SUITE_P(Cases, MateDialogKinds,
                         ::testing::Values(KindCase{"Classical", CMateDialog::kClassical,
                                                    MateProblemSolver::kClassicalMate},
                                           KindCase{"Selfmate", CMateDialog::kSelfmateRadio,
                                                    MateProblemSolver::kSelfmate},
                                           KindCase{"Helpmate", CMateDialog::kHelpmateRadio,
                                                    MateProblemSolver::kHelpmate}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MateDialogTest, ASolverWithoutSelfmatesDisablesSelfmateAndMovesItsTick) {
    CMateDialog dialog(nullptr, folders);
    driver.Arm([&](plat::HWND window) {
        // Selfmate has to be ticked while the preselected engine still allows it. Only then does
        // the change of line find a tick on a kind the new engine lacks and have to move it.
        ClickCheck(window, CMateDialog::kSelfmateRadio);
        SelectLine(window, 0);
        EXPECT_TRUE(Enabled(window, CMateDialog::kClassical));
        EXPECT_FALSE(Enabled(window, CMateDialog::kSelfmateRadio));
        EXPECT_FALSE(Enabled(window, CMateDialog::kHelpmateRadio));
        EXPECT_TRUE(Checked(window, CMateDialog::kClassical));
        EXPECT_FALSE(Checked(window, CMateDialog::kSelfmateRadio));
        ModalDialogDriver::Click(window, plat::IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), plat::IDOK);
    ASSERT_NE(dialog.engineSpec, nullptr);
    EXPECT_EQ(fs::path(dialog.engineSpec->Path.GetStr()).filename(), "fake_solver.eng");
    EXPECT_EQ(dialog.kind, MateProblemSolver::kClassicalMate);
}

TEST_F(MateDialogTest, CancelLeavesTheCallersSettings) {
    // The opposite of what SetUp chose, and set before the dialog is built, so that the check box
    // seen ticked below can only come from the setting.
    SetMateWithLastMove(true);
    CMateDialog dialog(nullptr, folders);
    driver.Arm([&](plat::HWND window) {
        EXPECT_TRUE(Checked(window, CMateDialog::kLastMove)) << "opens with the setting";
        // Unticks the box. Had cancel stored the dialog's state, the setting would read false
        // after it.
        ClickCheck(window, CMateDialog::kLastMove);
        ClickCheck(window, CMateDialog::kHelpmateRadio);
        ModalDialogDriver::Click(window, plat::IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), plat::IDCANCEL);
    EXPECT_TRUE(GetMateWithLastMove());
    EXPECT_EQ(dialog.engineSpec, nullptr);
}

TEST_F(MateDialogTest, ParametersConfirmedForOneLineAreDroppedForAnother) {
    // Reads the same folders as the dialog. Being declared before the dialog, it is also destroyed
    // after it.
    LoadedEngineManager manager(EngineFolders());
    int asked = 0;
    SString confirmedFor;
    // Stands in for the options dialog: it notes which engine it was asked about and confirms by
    // returning true.
    SetMateEngineOptionsDialog([&](Engine& engine) {
        ++asked;
        confirmedFor = engine.path;
        return true;
    });
    CMateDialog dialog(nullptr, folders);
    driver.Arm([&](plat::HWND window) {
        ModalDialogDriver::Click(window, CMateDialog::kParameters);
        SelectLine(window, 0);
        ModalDialogDriver::Click(window, plat::IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), plat::IDOK);
    // Still one call after OK: neither the change of line nor OK asks for parameters by itself.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(fs::path(confirmedFor.GetStr()).filename(), "solvane210.eng");
    ASSERT_NE(dialog.engineSpec, nullptr);
    EXPECT_EQ(fs::path(dialog.engineSpec->Path.GetStr()).filename(), "fake_solver.eng")
        << "made fresh from the other line";
}

// The first line's engine has its parameters too.
TEST_F(MateDialogTest, TheFirstLinesParametersAreAskedToo) {
    LoadedEngineManager manager(EngineFolders());
    SString askedFor;
    SetMateEngineOptionsDialog([&](Engine& engine) {
        askedFor = engine.path;
        // Refusing is enough here; what counts is the path the callback was given.
        return false;
    });
    CMateDialog dialog(nullptr, folders);
    driver.Arm([&](plat::HWND window) {
        SelectLine(window, 0);
        ModalDialogDriver::Click(window, CMateDialog::kParameters);
        ModalDialogDriver::Click(window, plat::IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), plat::IDCANCEL);
    EXPECT_EQ(fs::path(askedFor.GetStr()).filename(), "fake_solver.eng");
}

// The program's call of the dialog answers Cancel as not confirmed and hands no engine.
TEST_F(MateDialogTest, TheProgramsCallAnswersCancel) {
    std::unique_ptr<ChessEngine64::EngineSpec> spec;
    // A kind of -1 is none of the values the radio buttons hand back, so finding it unchanged
    // proves that cancel wrote nothing into it.
    int kind = -1;
    bool lastMove = true;
    driver.Arm([](plat::HWND window) { ModalDialogDriver::Click(window, plat::IDCANCEL); });
    EXPECT_FALSE(RunMateDialog(spec, kind, lastMove));
    // No armed handler is left waiting, so the false answer came from a dialog that opened and was
    // cancelled, not from one that never appeared.
    EXPECT_EQ(driver.Pending(), 0u);
    EXPECT_EQ(spec, nullptr);
    EXPECT_EQ(kind, -1);
}

class EmptyMateDialog : public MateDialogTest {
protected:
    // The flag has to be cleared first, because the base SetUp copies the plug-ins according to
    // it.
    void SetUp() override {
        withPlugins = false;
        MateDialogTest::SetUp();
    }
};

TEST_F(EmptyMateDialog, OkWithAnEmptyListHandsNoEngine) {
    CMateDialog dialog(nullptr, folders);
    driver.Arm([&](plat::HWND window) {
        // Without a selected engine there are no capabilities to go by, and all three kinds are
        // disabled.
        for (int radio :
             {CMateDialog::kClassical, CMateDialog::kSelfmateRadio, CMateDialog::kHelpmateRadio})
            EXPECT_FALSE(Enabled(window, radio)) << "no engine solves it: " << radio;
        ModalDialogDriver::Click(window, plat::IDOK);
    });
    // OK still closes the dialog as confirmed, so a caller has to test the engine for null and
    // cannot rely on the return value alone.
    ASSERT_EQ(dialog.DoModal(), plat::IDOK);
    EXPECT_EQ(dialog.engineSpec, nullptr);
}

} // namespace
} // namespace matedialogtest
