// The tactics run's requests through the lobby manager: no give-up without a run, and a run's
// results from the server counted in the own tactics rating.
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/tactics/tacticresults.h"

#include <gtest/gtest.h>

namespace {

TEST(LobbyTacticsRequests, NoGiveUpWithoutARunAndTheResultsCountInTheRating) {
    LobbyTestBed bed;
    LobbyManager manager{LogonIdentity("tester"), nullptr};
    EXPECT_FALSE(manager.SendTacticsGiveUp()) << "no tactics run to give up";

    TacticResults results;
    results.solved = 7;
    results.failed = 2;
    results.firstServerValue = 1620;
    manager.StoreTacticsResults(results);
    const TacticsRating& rating = manager.GetGamesHandler().GetTacticsSamples();
    EXPECT_EQ(rating.sampleCount, 1);
    EXPECT_EQ(rating.solvedCount, 7);
    EXPECT_EQ(rating.triedCount, 9);
}

} // namespace
