// The Monte Carlo settings page opened as the user sees it: its depth, games at once and tree
// size shown and taken on OK, nothing changed on Cancel, and its picture
// (screenshots/autoplay_montecarlo_dialog.png).
#include "app/playwindow/autoplaydialogs/montecarlovariables.h"

#include "app/dialogs/entry/tests/entrytesthelpers.h"

namespace {

class MonteCarloDialogTest : public EntryDialogTest {
protected:
    // Opens the page for four processors, lets the steps act on it, then presses the button.
    bool Run(const std::function<void(plat::HWND, MonteCarloVariables&)>& steps, int button) {
        MonteCarloVariables variables(settings, 4);
        driver.Arm([&](plat::HWND window) {
            steps(window, variables);
            if (plat::IsWindow(window))
                ModalDialogDriver::Click(window, button);
        });
        return variables.RunDialog();
    }

    MonteCarloSettings settings = MonteCarlo::DefaultSettings();
};

TEST_F(MonteCarloDialogTest, OkTakesTheShownValuesAndTheScreenshotShowsThePage) {
    settings.parallel = 3;
    const bool confirmed = Run(
        [](plat::HWND window, MonteCarloVariables& variables) {
            EXPECT_TRUE(variables.IsParallelShown());
            EXPECT_EQ(variables.GetInt(SString("V_PARALLEL")), 3);
            variables.PutInt(SString("V_DEPTH"), 7);
            variables.LoadDialogValues();
            Screenshot(window, "autoplay_montecarlo_dialog");
        },
        plat::IDOK);
    ASSERT_TRUE(confirmed);
    EXPECT_EQ(settings.depth, 7);
    EXPECT_EQ(settings.parallel, 3);
}

TEST_F(MonteCarloDialogTest, CancelChangesNothing) {
    settings.parallel = 2;
    const MonteCarloSettings before = settings;
    const bool confirmed = Run(
        [](plat::HWND, MonteCarloVariables& variables) {
            variables.PutInt(SString("V_DEPTH"), 12);
            variables.LoadDialogValues();
        },
        plat::IDCANCEL);
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(settings.depth, before.depth);
    EXPECT_EQ(settings.parallel, before.parallel);
    EXPECT_EQ(settings.randomDepth, before.randomDepth);
    EXPECT_EQ(settings.flags, before.flags);
}

} // namespace
