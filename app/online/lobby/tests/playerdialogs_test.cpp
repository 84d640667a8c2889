// The player lists' dialogs run what was installed and answer its answer; with nothing
// installed they answer false and show nothing.
#include "app/online/lobby/playerdialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace playerdialogstest {

// Runs the dialog made by `make` with a runner answering `answer`, then with none: the names the
// runner was given, and both answers.
template <class Dialog, class Make> void ExpectRunsTheInstalled(Make make, bool answer) {
    std::vector<std::string> shown;
    Dialog::SetRunner([&](Dialog&) {
        shown.push_back("run");
        return answer;
    });
    Dialog installed = make();
    EXPECT_EQ(installed.DoModal(), answer);
    EXPECT_EQ(shown, std::vector<std::string>{"run"}) << "the installed runner ran once";
    Dialog::SetRunner(nullptr);
    Dialog none = make();
    EXPECT_FALSE(none.DoModal());
    EXPECT_EQ(shown.size(), 1u);
}

TEST(PlayerDialogs, EachRunsItsInstalledRunnerAndAnswersItsAnswer) {
    for (const bool answer : {true, false}) {
        SCOPED_TRACE(answer ? "confirmed" : "cancelled");
        ExpectRunsTheInstalled<OpponentInfoDia>(
            [] { return OpponentInfoDia(SString("Bertil"), nullptr, 7002); }, answer);
        ExpectRunsTheInstalled<CPlayerEvalDia>([] { return CPlayerEvalDia(SString("Bertil"), 3); },
                                               answer);
        ExpectRunsTheInstalled<PlayerPairingDia>(
            [] { return PlayerPairingDia(SString("Bertil"), SString("Walda")); }, answer);
    }
}

} // namespace playerdialogstest
