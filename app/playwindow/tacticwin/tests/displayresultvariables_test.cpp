// The results page of a tactics run: its rows from the server's results, the rate, and the
// page as the user sees it (screenshots/online_tactics_results.png); the installed shower puts
// the page up once the message loop takes its turn, only for a run that still exists.
#include "app/playwindow/tacticwin/displayresultvariables.h"

#include "app/core/tests/pumping.h"
#include "app/core/window/asynccaller.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/online/models/tacticgamesession.h"

#include <memory>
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

// The installed shower posts the page: it comes up when the message loop takes its turn, for a
// run that still exists; a run gone meanwhile gets no page.
TEST_F(ResultsPageTest, TheInstalledShowerPutsThePageUpOnlyForARunThatStillExists) {
    InstallTacticResultsPage();
    AsyncCaller own; // the message loop's caller, unless one is there already
    AsyncCaller& caller = *GetAsyncCaller();
    const TacticParams params{300, 60, 0};
    TacticResults results(params);
    results.AddSolved(3000);
    results.firstServerValue = 1500;
    for (const bool gone : {false, true}) {
        SCOPED_TRACE(gone ? "RunGone" : "RunLive");
        auto run = std::make_unique<TacticGameSession>(nullptr, params);
        TacticGameSession::InstalledResultsShower()(*run, results);
        int shown = 0;
        driver.Arm([&shown](plat::HWND dialog) {
            ++shown;
            ModalDialogDriver::Click(dialog, plat::IDOK);
        });
        EXPECT_EQ(shown, 0) << "the page waits for the message loop";
        if (gone)
            run.reset();
        // A call posted after the page's runs once the page's call has run.
        bool after = false;
        caller.PostObjectCall([](void* flag) { *static_cast<bool*>(flag) = true; }, &after);
        EXPECT_TRUE(coretest::PumpUntil([&after] { return after; }));
        EXPECT_EQ(shown, gone ? 0 : 1);
        EXPECT_EQ(driver.Pending(), gone ? 1u : 0u);
    }
    TacticGameSession::InstalledResultsShower() = nullptr;
}
