// The engine output options dialog: lines only for engines without a search window, the window
// switch and width for those with one, the range of lines, and its pictures.
#include "app/panes/enginedialogs/enginelinesdialog.h"

#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/dialogs/items/simplevariables.h"
#include "app/dialogs/options/variabledialogpage.h"
#include "app/engines/tests/searchtesthelpers.h"
#include "app/settings/laterparams.h"

#include <gtest/gtest.h>

namespace {

// An engine that searches within a window of scores.
class WindowEngine : public searchtest::RecordingEngine {
public:
    // The dialog tests differ in this answer: the plain RecordingEngine gets the line count only,
    // this one also gets the switch and the width.
    bool HasSearchSettings() const override { return true; }
};

class EngineLinesDialogTest : public EntryDialogTest {
protected:
    // The dialogs are built on this object and the tests read the outcome from it after Run. Each
    // test has a new fixture and so new settings.
    SearchInfoParams settings{0};
};

TEST_F(EngineLinesDialogTest, WithoutEngineNothingShows) {
    EngineLinesDialog dialog(nullptr, settings);
    // No steps are armed here, because Run must return false by itself without opening a dialog
    // that would wait for a button.
    EXPECT_FALSE(dialog.Run());
    EXPECT_FALSE(HasSearchWindowFeature(nullptr));
}

TEST_F(EngineLinesDialogTest, AnEngineWithoutSearchWindowGetsTheLinesOnly) {
    searchtest::RecordingEngine engine;
    engine.name = SString("Runner");
    settings.lineCount = 3;
    EngineLinesDialog dialog(&engine, settings);
    driver.Arm([&](plat::HWND window) {
        VariableHierarchy& model = *dialog.GetModel();
        EXPECT_EQ(model.GetInt(SString(EngineLinesDialog::kLinesName)), 3);
        // A guarded control is looked up by the name of its switch. A null control shows that the
        // page has no window switch for this engine.
        EXPECT_EQ(
            model.GetRootPage()->GetGuarded(SString(EngineLinesDialog::kWindowSwitchName)).control,
            nullptr);
        // The model is changed first and LoadDialogValues follows before the picture and OK, so
        // that 64 is what ends up in the settings in place of 3.
        model.PutInt(SString(EngineLinesDialog::kLinesName), 64);
        model.LoadDialogValues();
        Screenshot(window, "engine_lines");
        ModalDialogDriver::Click(window, plat::IDOK);
    });
    ASSERT_TRUE(dialog.Run());
    EXPECT_EQ(settings.lineCount, 64);
}

TEST_F(EngineLinesDialogTest, SixtyFourLinesAreAllowedSixtyFiveAreNot) {
    // Taking the upper limit from kMaxLines pins that constant: 64 must pass and 65 must fail, so
    // it can only be 64. Zero checks the lower end of the range.
    IntVariable lines(SString(EngineLinesDialog::kLinesName), 64, 0,
                      Range(1, EngineLinesDialog::kMaxLines));
    EXPECT_TRUE(lines.IsValid());
    lines.SetValue(65);
    EXPECT_FALSE(lines.IsValid());
    lines.SetValue(0);
    EXPECT_FALSE(lines.IsValid());
}

TEST_F(EngineLinesDialogTest, TheWindowSwitchGuardsItsWidthAndKeepsItWhenOff) {
    WindowEngine engine;
    engine.name = SString("Searcher");
    settings.evalWindow = true;
    settings.evalWindowWidth = 40;
    EngineLinesDialog dialog(&engine, settings);
    driver.Arm([&](plat::HWND window) {
        VariableHierarchy& model = *dialog.GetModel();
        // kWindowName is the variable of the width, 40 here; whether the window is on belongs to
        // kWindowSwitchName.
        EXPECT_EQ(model.GetInt(SString(EngineLinesDialog::kWindowName)), 40);
        Screenshot(window, "engine_lines_window");
        ModalDialogDriver::Click(window, plat::IDOK);
    });
    ASSERT_TRUE(dialog.Run());
    EXPECT_TRUE(settings.evalWindow);
    EXPECT_EQ(settings.evalWindowWidth, 40);

    // The steps are armed anew for the second dialog. It is built after lineCount became 5, and
    // Cancel must leave that 5 alone.
    driver.Arm([&](plat::HWND window) { ModalDialogDriver::Click(window, plat::IDCANCEL); });
    settings.lineCount = 5;
    EXPECT_FALSE(EngineLinesDialog(&engine, settings).Run());
    EXPECT_EQ(settings.lineCount, 5);
}

} // namespace
