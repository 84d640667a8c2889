// The play window's tools: each sets the display-flag word, mode, long operation, automatic-play
// flag and suspension it needs and undoes them, last first, on success, cancel and a thrown
// double; the enabled tests; the tournament controller kept for the user's game; the serious
// game's commands.
#include "app/playwindow/quarnframe/playquarnwintools.h"
#include "app/playwindow/quarnframe/tests/recordingtoolhost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Tool = PlayQuarnToolHost::Tool;
using Outcome = ToolOutcome;
using RecordingHost = RecordingToolHost;

struct ToolCase {
    const char* name;
    std::function<bool(PlayQuarnWinTools&)> run;
    // Compared through std::to_string, so in decimal: 0x54 for RunMonteCarlo is looked up in the
    // log as "Flags 84".
    std::uint32_t flagsWhileRunning;
};

// Position and name both carry meaning. The test for a missing engine takes rows 0 to 2 as the
// analyses that start one, so a row inserted there changes what it covers. ToolExitTest tells the
// matches by "Engine" in the name, with CompareEngines as the one exception, so a new name
// containing that word is expected to hold back a thrown failure.
const ToolCase kToolCases[] = {
    {"AnnotateGame", [](PlayQuarnWinTools& t) { return t.AnnotateGame(); }, 0},
    {"BlunderCheckGame", [](PlayQuarnWinTools& t) { return t.BlunderCheckGame(); }, 0},
    {"AnalyseCorrespondenceGame",
     [](PlayQuarnWinTools& t) { return t.AnalyseCorrespondenceGame(); }, 0},
    {"CompareEngines", [](PlayQuarnWinTools& t) { return t.CompareEngines(); }, 0},
    {"ShootOutPosition", [](PlayQuarnWinTools& t) { return t.ShootOutPosition(); }, 0},
    {"RunMonteCarlo", [](PlayQuarnWinTools& t) { return t.RunMonteCarlo(); }, 0x54},
    {"SearchMate", [](PlayQuarnWinTools& t) { return t.SearchMate(); }, 0},
    {"RunTestSuite", [](PlayQuarnWinTools& t) { return t.RunTestSuite(); }, 0},
    {"NextEngineGame", [](PlayQuarnWinTools& t) { return t.NextEngineGame(); }, 0x2000},
    {"NewEngineMatch", [](PlayQuarnWinTools& t) { return t.NewEngineMatch(); }, 0x1262888},
    {"NewEngineTournament", [](PlayQuarnWinTools& t) { return t.RunEngineTournament(true); },
     0x1262888},
    {"OpenEngineTournament", [](PlayQuarnWinTools& t) { return t.RunEngineTournament(false); },
     0x1262888},
};

struct ExitCase {
    const char* name;
    Outcome outcome;
};

// Each test takes one pair from the table and the exits: 12 tools by 3 exits make 36 tests.
class ToolExitTest : public ::testing::TestWithParam<std::tuple<ToolCase, ExitCase>> {};

TEST_P(ToolExitTest, RestoresEveryStateItSet) {
    const auto& [tool, exit] = GetParam();
    RecordingHost host;
    host.outcome = exit.outcome;
    PlayQuarnWinTools tools(host);
    bool threw = false;
    try {
        tool.run(tools);
    } catch (const std::runtime_error&) {
        threw = true;
    }
    const std::string name = std::string(tool.name) + " " + exit.name;
    host.ExpectRestored(name);
    const auto logged = [&host](const std::string& entry) {
        // A search through the whole log, so only the presence of an entry is checked here; the
        // exact order is pinned by the two tests that compare a complete log.
        return std::find(host.log.begin(), host.log.end(), entry) != host.log.end();
    };
    // No row expects 4294967295, the word logged when the flags are put back, so the undoing step
    // cannot satisfy this check by itself.
    EXPECT_TRUE(logged("Flags " + std::to_string(tool.flagsWhileRunning))) << name;
    EXPECT_TRUE(logged("Run") || logged("RunMatch")) << name << ": the tool ran";
    // Matches catch their controller's failure; the analyses let it go on after undoing.
    const bool match = std::string(tool.name).find("Engine") != std::string::npos &&
                       std::string(tool.name) != "CompareEngines";
    // For example, AnnotateGame with Thrown must let the exception through, while NewEngineMatch
    // with Thrown must return normally; with Done or Cancelled no tool may throw.
    EXPECT_EQ(threw, exit.outcome == Outcome::Thrown && !match) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Tools, ToolExitTest,
    ::testing::Combine(::testing::ValuesIn(kToolCases),
                       ::testing::Values(ExitCase{"Done", Outcome::Done},
                                         ExitCase{"Cancelled", Outcome::Cancelled},
                                         ExitCase{"Thrown", Outcome::Thrown})),
    [](const auto& info) {
        // Yields names such as AnnotateGameThrown. GoogleTest accepts only letters, digits and
        // underscores here and needs each name to be unique, so the table's names must have no
        // spaces or hyphens.
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

TEST(PlayQuarnWinToolsTest, TheAnalysisUndoesItsStepsLastFirst) {
    RecordingHost host;
    PlayQuarnWinTools tools(host);
    EXPECT_TRUE(tools.AnalyseCorrespondenceGame());
    // The whole vector is compared, so an extra, missing or moved entry fails. After Run, Resume
    // answers Suspend, Leave 5 answers Enter 5 and the last Flags entry answers the first; Close
    // has no counterpart.
    EXPECT_EQ(host.log, (std::vector<std::string>{"Flags 0", "Close", "Enter 5", "Suspend", "Run",
                                                  "Resume", "Leave 5", "Flags 4294967295"}));
}

TEST(PlayQuarnWinToolsTest, AMatchEndsItsLongOperationLast) {
    RecordingHost host;
    PlayQuarnWinTools tools(host);
    EXPECT_TRUE(tools.NewEngineMatch());
    // 19277960 is 0x1262888 in decimal, the word the table gives for NewEngineMatch. Begin stands
    // before the flags change and End after they are back, so the long operation encloses every
    // other step.
    EXPECT_EQ(host.log, (std::vector<std::string>{"Begin 50150", "Flags 19277960", "Auto on",
                                                  "Close", "Suspend", "RunMatch", "Resume",
                                                  "Auto off", "Flags 4294967295", "End"}));
}

// The matches and tournaments play with their own engines: they run without a main engine of
// the window.
TEST(PlayQuarnWinToolsTest, MatchesNeedNoMainEngine) {
    struct Case {
        const char* name;
        std::function<bool(PlayQuarnWinTools&)> run;
    };
    for (const Case& c : {
             Case{"NewMatch", [](PlayQuarnWinTools& t) { return t.NewEngineMatch(); }},
             Case{"NewTournament",
                  [](PlayQuarnWinTools& t) { return t.RunEngineTournament(true); }},
             Case{"OpenTournament",
                  [](PlayQuarnWinTools& t) { return t.RunEngineTournament(false); }},
             Case{"NextGame", [](PlayQuarnWinTools& t) { return t.NextEngineGame(); }},
         }) {
        RecordingHost host;
        host.mainEngine = false;
        PlayQuarnWinTools tools(host);
        EXPECT_TRUE(c.run(tools)) << c.name;
        EXPECT_NE(std::find(host.log.begin(), host.log.end(), "RunMatch"), host.log.end())
            << c.name;
        host.ExpectRestored(c.name);
    }
}

TEST(PlayQuarnWinToolsTest, RefusedStartsChangeNothing) {
    // Cancelling the dialog must leave the log empty, which means not even the flag word was
    // touched: the choice comes before the first logged step.
    RecordingHost cancelled;
    cancelled.cancelDialog = true;
    PlayQuarnWinTools dialogTools(cancelled);
    EXPECT_FALSE(dialogTools.AnnotateGame());
    EXPECT_TRUE(cancelled.log.empty());

    RecordingHost busy;
    busy.refuseLongOperation = true;
    PlayQuarnWinTools busyTools(busy);
    EXPECT_FALSE(busyTools.SearchMate());
    EXPECT_FALSE(busyTools.NewEngineMatch());
    EXPECT_TRUE(busy.log.empty());

    RecordingHost other;
    other.productKernel = false;
    PlayQuarnWinTools otherTools(other);
    EXPECT_FALSE(otherTools.BlunderCheckGame());
    EXPECT_FALSE(otherTools.NextEngineGame());
    EXPECT_TRUE(other.log.empty());
}

TEST(PlayQuarnWinToolsTest, AnAnalysisWithoutAnEngineStartsOneOrEndsBeforeItsDialog) {
    struct Case {
        const char* name;
        bool startable;
    };
    for (const Case& c : {Case{"EngineStarts", true}, Case{"NoEngine", false}}) {
        for (const ToolCase& tool : {kToolCases[0], kToolCases[1], kToolCases[2]}) {
            RecordingHost host;
            host.mainEngine = false;
            host.startableEngine = c.startable;
            PlayQuarnWinTools tools(host);
            const std::string name = std::string(c.name) + " " + tool.name;
            // In the NoEngine case the result is false and the log ends up with exactly one entry,
            // StartEngine: it is not empty, and its size is not above 1.
            EXPECT_EQ(tool.run(tools), c.startable) << name;
            ASSERT_FALSE(host.log.empty()) << name;
            EXPECT_EQ(host.log.front(), "StartEngine") << name;
            // The tool's dialog and run come only with an engine.
            EXPECT_EQ(host.log.size() > 1, c.startable) << name;
            host.ExpectRestored(name);
        }
    }
}

TEST(PlayQuarnWinToolsTest, TheNotationOptionFollowsTheTrainingOrComesBack) {
    // `before` and `training` set up the host and `after` is the notation option expected at the
    // end. In the annotate and blunder-check rows it ends on if it was on or the training is on;
    // in the comparison row it returns to false although the training is on.
    struct Case {
        const char* name;
        Tool tool;
        bool before;
        bool training;
        bool after;
    };
    for (const Case& c : {
             Case{"AnnotateWithTraining", Tool::Annotate, false, true, true},
             Case{"AnnotateWasOn", Tool::Annotate, true, false, true},
             Case{"AnnotateOff", Tool::Annotate, false, false, false},
             Case{"BlunderCheckWithTraining", Tool::BlunderCheck, false, true, true},
             Case{"CompareRestores", Tool::CompareEngines, false, true, false},
         }) {
        RecordingHost host;
        host.notation = c.before;
        host.training = c.training;
        PlayQuarnWinTools tools(host);
        // Any tool other than Annotate and BlunderCheck falls through to CompareEngines, so a row
        // for a further tool needs its own branch.
        EXPECT_TRUE(c.tool == Tool::Annotate       ? tools.AnnotateGame()
                    : c.tool == Tool::BlunderCheck ? tools.BlunderCheckGame()
                                                   : tools.CompareEngines())
            << c.name;
        EXPECT_EQ(host.notation, c.after) << c.name;
    }
}

TEST(PlayQuarnWinToolsTest, TheEnabledTestsNeedPliesAndVariants) {
    RecordingHost host;
    PlayQuarnWinTools tools(host);
    // The limit lies between 3 and 4 plies. The later checks keep the 4, so a refusal there comes
    // from something else.
    host.plies = 3;
    EXPECT_FALSE(tools.CanAnnotateGame());
    EXPECT_FALSE(tools.CanBlunderCheckGame());
    EXPECT_FALSE(tools.CanCompareEngines());
    host.plies = 4;
    EXPECT_TRUE(tools.CanAnnotateGame());
    EXPECT_TRUE(tools.CanBlunderCheckGame());
    EXPECT_TRUE(tools.CanCompareEngines());
    host.variant = 2;
    EXPECT_TRUE(tools.CanAnnotateGame()) << "Chess960";
    host.variant = 1;
    EXPECT_FALSE(tools.CanAnnotateGame());
    host.variant = 0;
    // Without an engine the analyses stand enabled: choosing one starts the engine.
    host.mainEngine = false;
    EXPECT_TRUE(tools.CanAnnotateGame());
    EXPECT_TRUE(tools.CanBlunderCheckGame());
    EXPECT_FALSE(tools.CanRunEngineTool());
    EXPECT_TRUE(tools.CanCompareEngines()) << "the comparison brings its own engines";
    host.productKernel = false;
    EXPECT_FALSE(tools.CanCompareEngines());

    host.flags = PlayQuarnWinTools::kSeriousFlags;
    EXPECT_FALSE(tools.IsEngineChangeAllowed());
    host.flags = PlayQuarnWinTools::kAllCommands;
    EXPECT_TRUE(tools.IsEngineChangeAllowed());
}

TEST(PlayQuarnWinToolsTest, TheTournamentKeepsItsControllerForTheUsersGame) {
    RecordingHost host;
    // This answer makes the tournament stop for a game of the user's, so the call returns with the
    // controller, the serious mode and the long operation still in place.
    host.matchAnswer = PlayQuarnMatchController::kUsersGameNext;
    PlayQuarnWinTools tools(host);
    EXPECT_TRUE(tools.RunEngineTournament(false));
    ASSERT_NE(tools.GetTournamentController(), nullptr);
    EXPECT_TRUE(tools.IsSeriousMode());
    EXPECT_EQ(host.flags, PlayQuarnWinTools::kSeriousFlags);
    EXPECT_EQ(host.longOperation, PlayQuarnWinTools::kMsgSeriousGame);

    // This is what releases the state left by the tournament: the controller goes, the serious
    // mode ends, and the host must be as it was before the start.
    tools.EndRatedGame(false);
    EXPECT_EQ(tools.GetTournamentController(), nullptr);
    EXPECT_FALSE(tools.IsSeriousMode());
    host.ExpectRestored("after the user's game");

    // An answer other than 2 keeps nothing.
    host.matchAnswer = 1;
    EXPECT_TRUE(tools.RunEngineTournament(true));
    EXPECT_EQ(tools.GetTournamentController(), nullptr);
    EXPECT_FALSE(tools.IsSeriousMode());
}

TEST(PlayQuarnWinToolsTest, NoUsersGameEndsTheSeriousModeAtOnce) {
    RecordingHost host;
    host.usersGame = false;
    PlayQuarnWinTools tools(host);
    // The call still returns true: having no game for the user counts as a completed request, and
    // the serious mode, controller and host state must all be cleared before it returns.
    EXPECT_TRUE(tools.NextHumanGame());
    EXPECT_FALSE(tools.IsSeriousMode());
    EXPECT_EQ(tools.GetTournamentController(), nullptr);
    host.ExpectRestored("no user's game");
    EXPECT_FALSE(host.seriousGame);
}

TEST(PlayQuarnWinToolsTest, EndingAGameThatEndedAlreadyOnlyDropsTheController) {
    RecordingHost host;
    PlayQuarnWinTools tools(host);
    // No serious game has begun here, so the empty log shows that the flags are not set even to
    // the value they already have.
    tools.EndRatedGame(false);
    EXPECT_TRUE(host.log.empty());
    tools.SetSeriousModeCommands(true);
    EXPECT_EQ(host.flags, PlayQuarnWinTools::kSeriousFlags);
    EXPECT_TRUE(tools.IsSeriousMode());
    tools.SetSeriousModeCommands(false);
    EXPECT_EQ(host.flags, PlayQuarnWinTools::kAllCommands);
}

TEST(PlayQuarnWinToolsTest, TheGamesOfASelectionAreAnalysedAndStoredInOrder) {
    struct Case {
        const char* name;
        bool replace;
        // The number of the game that refuses to open; -1 stands for none, since the selection
        // holds only 3 and 7.
        std::int32_t unopenable;
        Outcome outcome;
        bool result;
        // What remains of the log once the setup and undo steps are filtered out. When game 7 does
        // not open, the result of game 3 has already been appended; when the run is cancelled,
        // game 3 is not stored and game 7 is not even opened.
        std::vector<std::string> stored;
    };
    for (const Case& c : {
             Case{"Appended",
                  false,
                  -1,
                  Outcome::Done,
                  true,
                  {"Open 3", "Run", "Append", "Open 7", "Run", "Append"}},
             Case{"Replaced",
                  true,
                  -1,
                  Outcome::Done,
                  true,
                  {"Open 3", "Run", "Replace", "Open 7", "Run", "Replace"}},
             Case{"StopsAtAGameThatDoesNotOpen",
                  false,
                  7,
                  Outcome::Done,
                  false,
                  {"Open 3", "Run", "Append", "Open 7"}},
             Case{"StopsWhenCancelled", false, -1, Outcome::Cancelled, false, {"Open 3", "Run"}},
         }) {
        RecordingHost host;
        host.replace = c.replace;
        host.unopenable = c.unopenable;
        host.outcome = c.outcome;
        PlayQuarnWinTools tools(host);
        EXPECT_EQ(tools.AnnotateGames(nullptr, {3, 7}), c.result) << c.name;
        EXPECT_TRUE(host.severalGames) << c.name;
        std::vector<std::string> stored;
        // Keeps only these entries, so that Flags, Suspend and the like do not have to be repeated
        // in the table; rfind with position 0 is a prefix test, which takes in "Open 3" and "Open
        // 7" alike.
        for (const std::string& entry : host.log)
            if (entry.rfind("Open", 0) == 0 || entry == "Run" || entry == "Append" ||
                entry == "Replace")
                stored.push_back(entry);
        EXPECT_EQ(stored, c.stored) << c.name;
        host.ExpectRestored(c.name);
    }

    RecordingHost noEngine;
    noEngine.engineChosen = false;
    PlayQuarnWinTools tools(noEngine);
    EXPECT_FALSE(tools.BlunderCheckGames(nullptr, {1}));
    EXPECT_TRUE(tools.CompareEnginesOnGames(nullptr, {1})) << "no main engine needed";
    noEngine.ExpectRestored("engine comparison");
}

TEST(PlayQuarnWinToolsTest, ATrainingSwitchedOffSaysSo) {
    RecordingHost host;
    PlayQuarnWinTools tools(host);
    EXPECT_TRUE(tools.ToggleOpeningTraining());
    EXPECT_TRUE(host.information.empty()) << "switched on";
    EXPECT_TRUE(tools.ToggleThemeTraining());
    EXPECT_TRUE(host.information.empty()) << "the theme training replaced the opening's";
    EXPECT_TRUE(tools.ToggleThemeTraining());
    EXPECT_TRUE(tools.ToggleEndgameTraining());
    EXPECT_TRUE(tools.ToggleEndgameTraining());
    // Five toggles give two messages: the second theme toggle and the second endgame toggle each
    // switch off a training that was on.
    EXPECT_EQ(host.information,
              (std::vector<std::int32_t>{PlayQuarnWinTools::kMsgThemeTrainingOff,
                                         PlayQuarnWinTools::kMsgEndgameTrainingOff}));
    host.productKernel = false;
    EXPECT_FALSE(tools.ToggleOpeningTraining());
}

TEST(PlayQuarnWinToolsTest, TheUsersMoveGoesBackOnlyInASeriousGame) {
    RecordingHost host;
    PlayQuarnWinTools tools(host);
    EXPECT_FALSE(tools.CanJadoube());
    // Both the enabled test and the command itself refuse, so a call made without asking first is
    // turned down too.
    EXPECT_FALSE(tools.Jadoube());
    tools.SetSeriousModeCommands(true);
    EXPECT_TRUE(tools.CanJadoube());
    EXPECT_TRUE(tools.Jadoube());
    EXPECT_EQ(host.log.back(), "TakeBack");
}

} // namespace
