// The controller variables' dialog driven by real scripts: the layout of three entries in two
// columns with the buttons below (picture in screenshots/controllervardialog.png), the 20
// sliders at most, Defaults, slider moves, script assignments, a re-declaration while shown,
// and OK stopping the running script.
#include "app/dialogs/script/controllervardialog.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/tests/dialogpicture.h"
#include "app/game/script/tests/scripttesthelpers.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"
#include "common/testing/testfolders.h"
#include "platform/controls/trackbarcontrol.h"
#include "platform/system/messagequeue.h"
#include "platform/window/guiapp.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Runs scripts in a real interpreter whose dialog maker opens the real dialog, then looks at the
// windows and variables. Moves and clicks are sent as window messages, so they pass through the
// dialog's own message handling.
class ControllerVarDialogTest : public testing::Test {
protected:
    void SetUp() override {
        plat::EnsureGuiApplication();
        // The resource folder must be known before a script opens the dialog, since its template
        // is loaded from there.
        setenv("ARDENIX_RESOURCES", ARDENIX_RESOURCE_FOLDER, 1);
        SetProgramMessageManager(&messages);
        BindFrameSettings(&frame);
        interpreter.DefineStandardSymbols();
        // The interpreter makes no dialog here; the first controller declaration of a script calls
        // this function for one.
        interpreter.GetControllers().SetDialogMaker(
            [](ControllerVarList& list) -> ControllerVarView* {
                return ControllerVarDialog::Open(list, nullptr);
            });
    }
    // Both settings point at members of the fixture, so they are cleared before those members are
    // destroyed.
    void TearDown() override {
        BindFrameSettings(nullptr);
        SetProgramMessageManager(nullptr);
    }

    void RunOnce(const char* script) {
        console.script = SString(script);
        interpreter.ExecuteScript(false);
        // A script error would show up as printed text. A failure here leaves only this helper,
        // and the calling test goes on.
        ASSERT_TRUE(console.printed.empty()) << console.printed.front();
    }
    ControllerVarDialog& Dialog() {
        auto* dialog = dynamic_cast<ControllerVarDialog*>(interpreter.GetControllers().GetDialog());
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    // Takes the control ids of the dialog, such as 2000 plus the entry for a value label.
    std::string Text(int id) { return plat::GetWindowText(Dialog().GetDlgItem(id)); }
    int SliderPosition(int entry) {
        return static_cast<int>(
            plat::SendMessage(Dialog().GetSlider(entry), plat::TBM_GETPOS, 0, 0));
    }
    plat::RECT Place(int id) { return RectInDialog(Dialog().m_hWnd, Dialog().GetDlgItem(id)); }
    std::int32_t IntegerOf(const char* name) {
        return dynamic_cast<ControllerVariable*>(interpreter.FindVariable(SString(name)))
            ->GetInteger();
    }
    // The user drags the entry's slider to the position.
    void DragSlider(int entry, int position) {
        plat::HWND slider = Dialog().GetSlider(entry);
        // Setting the position by message sends no notification, so WM_HSCROLL has to follow. The
        // order matters, because the dialog reads the position back from the slider.
        plat::SendMessage(slider, plat::TBM_SETPOS, 1, position);
        plat::SendMessage(Dialog().m_hWnd, plat::WM_HSCROLL,
                          plat::MAKEWPARAM(plat::TB_THUMBTRACK, position),
                          reinterpret_cast<plat::LPARAM>(slider));
    }

    ProgramMessageManager messages{0};
    FrameParams frame;
    // Declared before the interpreter, which takes its address, so that it is destroyed after it.
    RecordingConsole console;
    CommandInterpreter interpreter{&console};
};

TEST_F(ControllerVarDialogTest, ThreeEntriesLieInTwoColumnsWithTheButtonsBelow) {
    // The second declaration has equal limits and no default, the third has its limits in reverse
    // order.
    RunOnce("controller smile (0, 100, 40)\ncontroller blink (5, 5)\n"
            "controller lean (250, 10, 120)");
    ASSERT_EQ(Dialog().GetEntryCount(), 3);
    // Three entries make two rows: entries 0 and 1 stand in the left column, the second at 9 + 79
    // = 88, and entry 2 starts the right column at the top.
    EXPECT_EQ(Place(1000).left, 10);
    EXPECT_EQ(Place(1000).top, 9);
    EXPECT_EQ(Place(1001).left, 10);
    EXPECT_EQ(Place(1001).top, 88);
    EXPECT_EQ(Place(1002).left, 370);
    EXPECT_EQ(Place(1002).top, 9);
    EXPECT_EQ(Place(1002).right - Place(1002).left, 340);
    // Controls lie at fixed offsets from their group box: the slider at 10 + 68 and 9 + 35, the
    // value label at 10 + 155, the limits of entry 2 at 370 + 12 and 370 + 306.
    EXPECT_EQ(Place(0).left, 78);
    EXPECT_EQ(Place(0).top, 44);
    EXPECT_EQ(Place(2000).left, 165);
    EXPECT_EQ(Place(3002).left, 382);
    EXPECT_EQ(Place(4002).left, 676);
    // The buttons: B = 9 + 79 * 2 = 167.
    const plat::RECT ok = Place(plat::IDOK);
    const plat::RECT defaults = Place(ControllerVarDialog::kDefaultsButton);
    EXPECT_EQ(ok.left, 10);
    EXPECT_EQ(ok.top, 167 + 18);
    EXPECT_EQ(defaults.top, 167 + 18);
    // The button keeps the left margin on the right as well: 720 - 10.
    EXPECT_EQ(defaults.right, 710);
    plat::RECT outer{};
    plat::GetWindowRect(Dialog().m_hWnd, &outer);
    EXPECT_EQ(outer.right - outer.left, 720);
    EXPECT_EQ(outer.bottom - outer.top, 167 + 18 + (ok.bottom - ok.top) + 37);
    // Names, ranges and values as declared.
    EXPECT_EQ(Text(1001), "blink");
    // The equal limits 5 and 5 come out as 5 and 6, so the slider has a range to move in.
    EXPECT_EQ(Text(3001), "5");
    EXPECT_EQ(Text(4001), "6");
    EXPECT_EQ(Text(2002), "120");
    // 120 is above a trackbar's initial maximum of 100, so this also shows that the range was set
    // before the position.
    EXPECT_EQ(SliderPosition(2), 120);
    // The caption comes from the message catalog, put in by the base's OnInitDialog.
    EXPECT_EQ(Text(plat::IDOK), std::string(GetMessageText(3).GetStr()));
    SaveDialogPicture(Dialog().m_hWnd, "controllervardialog");
}

TEST_F(ControllerVarDialogTest, TheTwentyFirstDeclarationGetsNoSlider) {
    std::string script;
    // The names run from c0 to c20, with the number as the default.
    for (int n = 0; n < 21; ++n)
        script += "controller c" + std::to_string(n) + " (0, 50, " + std::to_string(n) + ")\n";
    RunOnce(script.c_str());
    EXPECT_EQ(Dialog().GetEntryCount(), 20);
    // Twenty entries give (20 + 1) / 2 = 10 rows, so index 9 ends the left column and index 10
    // starts the right one.
    EXPECT_EQ(Place(1009).left, 10) << "ten rows in the first column";
    EXPECT_EQ(Place(1010).left, 370);
    EXPECT_EQ(Place(plat::IDOK).top, 9 + 79 * 10 + 18);
    // 20 would be the slider id of a twenty-first entry. The variable itself exists all the same,
    // as the next line checks.
    EXPECT_EQ(Dialog().GetDlgItem(20), nullptr);
    EXPECT_NE(interpreter.FindVariable(SString("c20")), nullptr);
}

TEST_F(ControllerVarDialogTest, SlidersMoveTheVariablesAndDefaultsResetsAll) {
    RunOnce("controller smile (0, 100, 40)\ncontroller blink (0, 10, 3)");
    // Two sliders are dragged to see that the handle in the message selects the right entry.
    DragSlider(0, 75);
    DragSlider(1, 9);
    EXPECT_EQ(IntegerOf("smile"), 75);
    EXPECT_EQ(Text(2000), "75");
    EXPECT_EQ(IntegerOf("blink"), 9);
    // The end of a drag changes nothing more.
    plat::SendMessage(Dialog().GetSlider(1), plat::TBM_SETPOS, 1, 2);
    // TB_ENDTRACK lies above the accepted codes, so the position 2 is not stored and the variable
    // keeps 9.
    plat::SendMessage(Dialog().m_hWnd, plat::WM_HSCROLL, plat::MAKEWPARAM(plat::TB_ENDTRACK, 0),
                      reinterpret_cast<plat::LPARAM>(Dialog().GetSlider(1)));
    EXPECT_EQ(IntegerOf("blink"), 9);
    plat::SendMessage(Dialog().m_hWnd, plat::WM_COMMAND,
                      plat::MAKEWPARAM(ControllerVarDialog::kDefaultsButton, 0), 0);
    // The slider, the label and the variable are checked apart, because OnDefaults sets the first
    // two itself and resets the variable by another call.
    EXPECT_EQ(SliderPosition(0), 40);
    EXPECT_EQ(SliderPosition(1), 3);
    EXPECT_EQ(Text(2000), "40");
    EXPECT_EQ(Text(2001), "3");
    EXPECT_EQ(IntegerOf("smile"), 40);
    EXPECT_EQ(IntegerOf("blink"), 3);
}

TEST_F(ControllerVarDialogTest, AScriptAssignmentMovesTheSliderButNotTheLabel) {
    RunOnce("controller smile (0, 100, 40)\nsmile = 64");
    // The assignment reaches the slider through the change link, which leaves the label at the
    // value written when the entry was added.
    EXPECT_EQ(SliderPosition(0), 64);
    EXPECT_EQ(Text(2000), "40");
}

TEST_F(ControllerVarDialogTest, ARedeclarationWhileShownDropsTheOldEntry) {
    // The second declaration of arm removes entry 0, so leg is rebuilt as entry 0 and the new arm
    // is added behind it. The two assignments at the end then test the links bound after the
    // rebuild.
    RunOnce("controller arm (0, 10, 3)\ncontroller leg (0, 10, 4)\narm = 8\n"
            "controller arm (0, 20, 5)\narm = 7\nleg = 1");
    ASSERT_EQ(Dialog().GetEntryCount(), 2);
    EXPECT_EQ(Text(1000), "leg");
    EXPECT_EQ(Text(1001), "arm");
    EXPECT_EQ(Text(4001), "20");
    EXPECT_EQ(SliderPosition(0), 1);
    EXPECT_EQ(SliderPosition(1), 7);
    // The entry must hold the new variable, not the one replaced; the drag below then has to reach
    // it too.
    EXPECT_EQ(Dialog().GetEntryVariable(1), interpreter.FindVariable(SString("arm")));
    DragSlider(1, 12);
    EXPECT_EQ(IntegerOf("arm"), 12);
}

TEST_F(ControllerVarDialogTest, CancelOnlyClosesAndThePassAfterMakesItAgain) {
    RunOnce("controller arm (0, 10, 3)");
    plat::SendMessage(Dialog().m_hWnd, plat::WM_COMMAND, plat::MAKEWPARAM(plat::IDCANCEL, 0), 0);
    // The dialog's destructor reports to the list, which then has no dialog any more.
    EXPECT_EQ(interpreter.GetControllers().GetDialog(), nullptr);
    EXPECT_EQ(interpreter.GetControllers().GetCount(), 1) << "the variables stay registered";
    // Its variable is no longer shown: assigning it reaches no dialog.
    RunOnce("arm = 4");
    // Declaring the variable again opens a new dialog, and the assignment after it moves the new
    // slider from 3 to 6.
    RunOnce("controller arm (0, 10, 3)\narm = 6");
    EXPECT_EQ(SliderPosition(0), 6);
}

TEST_F(ControllerVarDialogTest, OkClosesTheDialogAndStopsTheRunningScript) {
    int presses = 0;
    // The command presses OK from inside the running script, so the dialog is destroyed and the
    // interpreter interrupted while it is still executing.
    interpreter.AddCommand(std::make_unique<ScriptTestCommand>(
        "ok", std::vector<std::int32_t>{}, [&](InterpreterArguments&) {
            ++presses;
            plat::SendMessage(Dialog().m_hWnd, plat::WM_COMMAND, plat::MAKEWPARAM(plat::IDOK, 0),
                              0);
            return nullptr;
        }));
    console.script = SString("controller arm (0, 10, 3)\nok\nafter = 1");
    // Run is called directly, because RunOnce would fail on the printed interruption. The result
    // still reads Ready; the interruption is told only on the console.
    EXPECT_STREQ(interpreter.Run(false)->GetText().GetStr(), "Ready.");
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(interpreter.GetControllers().GetDialog(), nullptr);
    // The statement after the command never ran, so its variable was not made.
    EXPECT_EQ(interpreter.FindVariable(SString("after")), nullptr);
    EXPECT_EQ(console.printed, std::vector<std::string>{"Program interrupted (400, 15)"});
}

} // namespace
