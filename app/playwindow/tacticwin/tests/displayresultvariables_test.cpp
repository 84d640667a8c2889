// The results page of a tactics run: its rows from the server's results, the rate, and the
// page as the user sees it (screenshots/online_tactics_results.png).
#include "app/playwindow/tacticwin/displayresultvariables.h"

#include "app/dialogs/entry/tests/entrytesthelpers.h"

#include <string>
#include <vector>

namespace {

class ResultsPageTest : public EntryDialogTest {};

} // namespace

TEST_F(ResultsPageTest, ShowsTheServersCountAndTheRate) {
    TacticResults results(TacticParams{300, 60, 0});
    for (int task = 0; task < 10; ++task)
        results.AddSolved(3000);
    results.AddFailed(6000);
    results.firstServerValue = 1612;
    results.secondServerValue = 11;
    DisplayResultVariables page(results);
    EXPECT_EQ(page.GetValues(),
              (std::vector<SString>{SString("11"), SString("10"), SString("1"), SString("1612"),
                                    SString("11"), SString("1.7 [pos/min]")}));
    driver.Arm([&](plat::HWND dialog) {
        Screenshot(dialog, "online_tactics_results");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    page.ResetToDefaults();
    EXPECT_TRUE(page.RunDialog(nullptr));
}
