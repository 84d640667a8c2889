// The frames of the play kernel's whole-game jobs, with a host that records them: an analysis
// under its operation with the engine switched on, the opening name for the annotation only,
// an aborted analysis that still stops the clock and refreshes, another running operation that
// starts nothing; the play-outs: a cancelled settings dialog, the engine off before and after,
// the book set aside and given back, and the database window only for added games.
#include "app/playwindow/quarnwin/gamejobs.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/playwindow/quarnwin/tests/quarnwintesthelpers.h"

#include <string>
#include <vector>

namespace {

// Runs GameJobs against a scripted host and checks what it did from the host's log and final
// state. The host writes its notable calls as strings into one list, and the play-out job it makes
// holds a reference back to it and writes into the same list, so the order across both can be
// compared. Values that matter only while a job runs, such as engine and book state, are copied at
// that moment, because the state may be restored afterwards. Tests set the host's switches first,
// then call a job, then read the results.
class RecordingJobHost;

// Its two overrides are defined below the host, since they use the host's members and need the
// complete class.
class ScriptedPlayout : public PlayoutJob {
public:
    ScriptedPlayout(RecordingJobHost& host, bool confirm, int games)
        : host(host), confirm(confirm), games(games) {}
    bool AskSettings() override;
    void Run(bool withDatabase) override;

private:
    RecordingJobHost& host;
    bool confirm;
    int games;
};

class RecordingJobHost : public GameJobHost {
public:
    // The engine state is copied here, so a test can tell what held during the run from what holds
    // after it.
    void RunAnalysis(Analysis, const SString& openingName) override {
        calls.push_back("analysis");
        opening = openingName.GetStr();
        engineOffWhileRunning = engineOff;
        // The abort is requested from inside the run, while the job's operation is still open.
        if (abortDuringRun)
            GetFeedBackManager()->RequestAbort();
    }
    SString GameOpeningName() override { return SString("Sicilian Defence"); }
    std::unique_ptr<PlayoutJob> MakePlayout(int kind) override {
        if (kind != 1 && kind != 2)
            return nullptr;
        // The dialog's answer and the number of games are copied into the job here, so a test must
        // set both before it calls RunPlayouts.
        return std::make_unique<ScriptedPlayout>(*this, confirmSettings, gamesAdded);
    }
    bool IsEngineOff() override { return engineOff; }
    void SetEngineOff(bool off) override {
        engineOff = off;
        calls.push_back(off ? "engine off" : "engine on");
    }
    void StopClock() override { calls.push_back("stop clock"); }
    void RefreshViews() override { calls.push_back("refresh"); }
    void ShowWaitCursor(bool on) override { calls.push_back(on ? "wait on" : "wait off"); }
    void StopMainEngine() override { calls.push_back("stop engine"); }
    void SetMainEngineBookAside(bool aside) override {
        bookAside = aside;
        calls.push_back(aside ? "book aside" : "book back");
    }
    // The same counter answers opening and counting: a negative value plays a failed opening, and
    // Run raises it between the two queries.
    std::int64_t OpenPlayoutDatabase() override {
        calls.push_back("open database");
        return databaseGames;
    }
    std::int64_t PlayoutDatabaseGameCount() override { return databaseGames; }
    void ShowPlayoutGames(std::int64_t first) override {
        calls.push_back("show games from " + std::to_string(first));
    }
    void ClosePlayoutDatabase() override { calls.push_back("close database"); }
    bool Called(const std::string& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    std::vector<std::string> calls;
    std::string opening;
    bool engineOff = false;
    // Starts true so that a test expecting false passes only if a run really stored it;
    // bookAsideWhileRunning starts false for the same reason.
    bool engineOffWhileRunning = true;
    bool abortDuringRun = false;
    bool confirmSettings = true;
    bool bookAside = false;
    bool bookAsideWhileRunning = false;
    int gamesAdded = 0;
    std::int64_t databaseGames = 10;
};

bool ScriptedPlayout::AskSettings() {
    host.calls.push_back("settings");
    return confirm;
}

void ScriptedPlayout::Run(bool withDatabase) {
    host.calls.push_back(withDatabase ? "playouts into database" : "playouts");
    host.engineOffWhileRunning = host.engineOff;
    host.bookAsideWhileRunning = host.bookAside;
    host.databaseGames += games;
}

class GameJobsTest : public QuarnPaneTest {
protected:
    RecordingJobHost host;
    // Declared after the host because members are built in that order and this one is constructed
    // from it.
    GameJobs jobs{host};
};

TEST_F(GameJobsTest, AnAnalysisRunsWithTheEngineOnAndTheOpeningForTheAnnotationOnly) {
    host.engineOff = true;
    EXPECT_TRUE(jobs.AnnotateGame());
    EXPECT_FALSE(host.engineOffWhileRunning);
    EXPECT_EQ(host.opening, "Sicilian Defence");
    EXPECT_FALSE(feedback.IsOperationRunning());
    // The second job overwrites the opening stored by the first, so the empty text shows that it
    // was passed none.
    EXPECT_TRUE(jobs.BlunderCheck());
    EXPECT_EQ(host.opening, "");
    EXPECT_EQ(host.calls.back(), "refresh");
}

TEST_F(GameJobsTest, AnAbortedAnalysisAnswersFalseButStopsTheClockAndRefreshes) {
    host.abortDuringRun = true;
    EXPECT_FALSE(jobs.CompareEngines());
    // Comparing the last two entries in order also fixes that the clock stops before the views
    // refresh.
    const std::vector<std::string> tail(host.calls.end() - 2, host.calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"stop clock", "refresh"}));
    EXPECT_FALSE(feedback.IsOperationRunning());
}

TEST_F(GameJobsTest, AnotherOperationStartsNoAnalysis) {
    // The test holds the operation itself, so it also has to end it.
    ASSERT_TRUE(feedback.BeginOperation(SString("Busy")));
    EXPECT_FALSE(jobs.AnalyseCorrespondence());
    EXPECT_FALSE(host.Called("analysis"));
    feedback.EndOperation();
}

TEST_F(GameJobsTest, ACancelledPlayoutStartsNothing) {
    host.confirmSettings = false;
    EXPECT_FALSE(jobs.RunPlayouts(GameJobs::kShootOut, true));
    // Comparing the whole list proves that neither engine, book, database nor wait cursor was
    // touched before the dialog was confirmed.
    EXPECT_EQ(host.calls, std::vector<std::string>{"settings"});
    // MakePlayout answers null for kind 7, so this covers having no job at all.
    EXPECT_FALSE(jobs.RunPlayouts(7, true));
}

TEST_F(GameJobsTest, TheEngineOffBeforeAPlayoutIsOffAfterItAndTheBookComesBack) {
    host.engineOff = true;
    // False is expected although the play-outs ran, so the answer does not tell a finished run
    // from a cancelled one.
    EXPECT_FALSE(jobs.RunPlayouts(GameJobs::kMonteCarlo, false));
    EXPECT_FALSE(host.engineOffWhileRunning);
    EXPECT_TRUE(host.bookAsideWhileRunning);
    EXPECT_TRUE(host.engineOff);
    EXPECT_FALSE(host.bookAside);
    EXPECT_FALSE(host.Called("open database"));
    EXPECT_TRUE(host.Called("wait off"));
}

struct DatabaseCase {
    const char* name;
    // With 10 games before and 3 added the count becomes 13, and the view starts at 10, the count
    // before the run.
    std::int64_t before; // the games the database holds when opened; -1 when it cannot open
    int added;
    const char* run;   // how the play-outs run
    const char* shown; // the games shown, or "" for none
    bool closed;
};

// Lets the test framework print a failing case by its name.
std::ostream& operator<<(std::ostream& out, const DatabaseCase& c) {
    return out << c.name;
}

class PlayoutDatabase : public GameJobsTest, public testing::WithParamInterface<DatabaseCase> {};

TEST_P(PlayoutDatabase, IsShownOnlyWithNewGames) {
    host.databaseGames = GetParam().before;
    host.gamesAdded = GetParam().added;
    EXPECT_FALSE(jobs.RunPlayouts(GameJobs::kShootOut, true));
    EXPECT_TRUE(host.Called(GetParam().run));
    const auto shown = std::find_if(host.calls.begin(), host.calls.end(), [](const auto& call) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test that ignores the number behind it.
        return call.rfind("show games", 0) == 0;
    });
    EXPECT_EQ(shown == host.calls.end() ? "" : *shown, GetParam().shown);
    EXPECT_EQ(host.Called("close database"), GetParam().closed);
}

INSTANTIATE_TEST_SUITE_P(
    Games, PlayoutDatabase,
    testing::Values(DatabaseCase{"NoGameAdded", 10, 0, "playouts into database", "", true},
                    DatabaseCase{"ThreeGamesAdded", 10, 3, "playouts into database",
                                 "show games from 10", true},
                    DatabaseCase{"EmptyDatabaseGetsTwo", 0, 2, "playouts into database",
                                 "show games from 0", true},
                    DatabaseCase{"NoDatabase_PlayoutsWithoutOne", -1, 2, "playouts", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
