// The play window's tools: each sets the display-flag word, mode, long operation, automatic-play
// flag and suspension it needs and undoes them, last first, on success, cancel and a thrown
// double; the enabled tests; the tournament controller kept for the user's game; the serious
// game's commands.
#include "app/play/quarnframe/playquarnwintools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Tool = PlayQuarnToolHost::Tool;
using Run = PlayQuarnMatchController::Run;

// How the double's tool and controller answer.
enum class Outcome { Done, Cancelled, Thrown };

// The double writes into the log handed to it, which is the host's own, so controller calls and
// host calls stand in one sequence. It holds that log by reference: the host must outlive the
// controller, which is why the tests declare the host before the tools.
class RecordingController : public PlayQuarnMatchController {
public:
    RecordingController(Outcome outcome, int answer, std::vector<std::string>& log)
        : outcome(outcome), answer(answer), log(log) {}
    // The entry is written before the throw, so a failed match still shows that the controller was
    // reached. A cancelled match answers 0, whatever answer was set.
    int RunMatch(Run) override {
        log.push_back("RunMatch");
        if (outcome == Outcome::Thrown)
            throw std::runtime_error("controller failed");
        return outcome == Outcome::Done ? answer : 0;
    }
    bool StartUsersGame() override {
        log.push_back("StartUsersGame");
        return usersGame;
    }
    Outcome outcome;
    int answer;
    bool usersGame = true;
    std::vector<std::string>& log;
};

// A host that records what the tools do and keeps the state they set.
class RecordingHost : public PlayQuarnToolHost {
public:
    // The word is logged in decimal: 0x1262888 appears as "Flags 19277960", all bits as "Flags
    // 4294967295".
    void SetDisplayFlags(std::uint32_t value) override {
        flags = value;
        log.push_back("Flags " + std::to_string(value));
    }
    std::uint32_t GetDisplayFlags() const override { return flags; }
    // The modes form a stack, so nested modes have to be left in the opposite order to their
    // entry.
    void EnterMode(int mode) override {
        modes.push_back(mode);
        log.push_back("Enter " + std::to_string(mode));
    }
    void LeaveMode(int mode) override {
        // EXPECT_FALSE reports but goes on, so the condition below must still keep back() and
        // pop_back() away from an empty vector.
        EXPECT_FALSE(modes.empty());
        if (!modes.empty()) {
            EXPECT_EQ(modes.back(), mode);
            modes.pop_back();
        }
        log.push_back("Leave " + std::to_string(mode));
    }
    // Works as a lock with 0 for free: a second start is refused until EndLongOperation. A refusal
    // is not logged, so a tool that stops there leaves the log empty.
    bool BeginLongOperation(std::int32_t message) override {
        if (longOperation != 0 || refuseLongOperation)
            return false;
        longOperation = message;
        log.push_back("Begin " + std::to_string(message));
        return true;
    }
    void EndLongOperation() override {
        longOperation = 0;
        log.push_back("End");
    }
    void SetAutomaticPlay(bool on) override {
        automaticPlay = on;
        log.push_back(on ? "Auto on" : "Auto off");
    }
    // The old value goes back to the caller, which needs it to restore the option. The call is not
    // logged, so the exact log comparisons below say nothing about it.
    bool SetNotationOption(bool on) override {
        const bool old = notation;
        notation = on;
        return old;
    }
    void CloseAllEngines() override { log.push_back("Close"); }
    void ShowMessageBarText(std::int32_t message) override { barMessages.push_back(message); }
    bool ConfirmLeaveGame() override { return leaveGame; }
    bool HasProductKernel() const override { return productKernel; }
    bool HasLoadedMainEngine() const override { return mainEngine; }
    bool MainEngineSupportsVariant() const override { return true; }
    void EnsureEngineForVariant() override {}
    int GetLinePlies() const override { return plies; }
    int GetVariant() const override { return variant; }
    // Counted rather than flagged: a resume without its suspension leaves -1 and fails
    // ExpectRestored just as a missing resume does.
    void SuspendForAutomaticPlay() override {
        ++suspended;
        log.push_back("Suspend");
    }
    void ResumeAfterAutomaticPlay() override {
        --suspended;
        log.push_back("Resume");
    }
    void StopInfiniteAnalysis() override {}
    // Engine states and held books are counted but not logged. ExpectRestored sees whether they
    // balance, while the order of these calls is not tested.
    void SaveEngineState() override { ++savedEngineStates; }
    void RestoreEngineState() override { --savedEngineStates; }
    void HoldBook() override { ++heldBooks; }
    void ReturnBook() override { --heldBooks; }
    int GetCorrespondenceEngines() const override { return correspondenceEngines; }
    bool IsTrainingSet(Tool) const override { return training; }
    bool IsReplaceSet(Tool) const override { return replace; }
    bool ChangeMainEngine() override { return engineChosen; }
    // The attempt is logged even when it fails, so a selection that stops at game 7 still ends
    // with "Open 7".
    bool OpenGameHere(Database*, std::int32_t number) override {
        log.push_back("Open " + std::to_string(number));
        return number != unopenable;
    }
    bool ReplaceGame() override {
        log.push_back("Replace");
        return true;
    }
    bool AppendGameToDatabase(int) override {
        log.push_back("Append");
        return true;
    }
    bool IsTrainingOn(int kind) const override { return trainingKind == kind; }
    // One training at most is on, with 0 for none. Toggling the kind that is on clears it;
    // toggling another kind replaces it without passing through 0.
    void ToggleTraining(int kind) override { trainingKind = trainingKind == kind ? 0 : kind; }
    void ShowInformation(std::int32_t message) override { information.push_back(message); }
    bool TakeBackInSeriousGame(bool) override {
        log.push_back("TakeBack");
        return true;
    }
    // Keeps whether the dialog was asked for several games, which the selection test reads back.
    bool AskTool(Tool, bool several) override {
        severalGames = several;
        return !cancelDialog;
    }
    // Logged before the outcome is decided, so "Run" is there for a cancelled and a throwing tool
    // too.
    bool RunTool(Tool) override {
        log.push_back("Run");
        if (outcome == Outcome::Thrown)
            throw std::runtime_error("analysis failed");
        return outcome == Outcome::Done;
    }
    // The outcome, the answer and the user's game are copied at this moment; changing them on the
    // host later affects only controllers created afterwards.
    std::unique_ptr<PlayQuarnMatchController> CreateMatchController() override {
        auto controller = std::make_unique<RecordingController>(outcome, matchAnswer, log);
        controller->usersGame = usersGame;
        return controller;
    }
    // The flag set here is what IsSessionRunning reports until FinishSeriousGame clears it, so an
    // unforced end of the game finds a running session.
    void StartSeriousGame(int) override {
        seriousGame = true;
        log.push_back("StartSerious");
    }
    bool IsSessionRunning() const override { return seriousGame; }
    void FinishSeriousGame() override {
        seriousGame = false;
        log.push_back("FinishSerious");
    }

    // Every bracketed state is back where it was.
    void ExpectRestored(const std::string& name) const {
        // All checks are EXPECTs, so one run reports every state left behind, labelled with the
        // case's name. The notation option is left out because an analysis may rightly leave it
        // changed, and the session flag has to be checked separately.
        EXPECT_EQ(flags, PlayQuarnWinTools::kAllCommands) << name;
        EXPECT_TRUE(modes.empty()) << name;
        EXPECT_EQ(longOperation, 0) << name;
        EXPECT_FALSE(automaticPlay) << name;
        EXPECT_EQ(suspended, 0) << name;
        EXPECT_EQ(savedEngineStates, 0) << name;
        EXPECT_EQ(heldBooks, 0) << name;
    }

    // One outcome steers both RunTool and the controllers created later, so the same exit cases
    // serve analyses and matches.
    Outcome outcome = Outcome::Done;
    bool productKernel = true;
    bool mainEngine = true;
    bool leaveGame = true;
    bool cancelDialog = false;
    bool refuseLongOperation = false;
    bool training = false;
    bool notation = true;
    bool usersGame = true;
    bool seriousGame = false;
    bool replace = false;
    bool engineChosen = true;
    bool severalGames = false;
    // The number of the game that fails to open; with -1 the selections used here open completely.
    std::int32_t unopenable = -1;
    int trainingKind = 0;
    std::vector<std::int32_t> information;
    int plies = 10;
    int variant = 0;
    int correspondenceEngines = 2;
    // The default is not the answer that announces a user's game. With that answer a tournament
    // would go on into the serious game and the exit tests would not find the state restored.
    int matchAnswer = 1;
    std::uint32_t flags = PlayQuarnWinTools::kAllCommands;
    std::vector<int> modes;
    std::int32_t longOperation = 0;
    bool automaticPlay = false;
    int suspended = 0;
    int savedEngineStates = 0;
    int heldBooks = 0;
    std::vector<std::int32_t> barMessages;
    std::vector<std::string> log;
};

// The last field is the display-flag word expected in the log during the run. It cannot be read
// from the host afterwards, since by then all bits are back.
struct ToolCase {
    const char* name;
    std::function<bool(PlayQuarnWinTools&)> run;
    std::uint32_t flagsWhileRunning;
};

// The words are written as literals instead of the class's constants, so changing a constant by
// mistake makes these tests fail. A new tool with bracketed steps belongs in this table to get its
// three exits tested.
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

// The name becomes the second half of the generated test's name, the outcome goes to the host.
struct ExitCase {
    const char* name;
    Outcome outcome;
};

// Twelve tools times three exits make 36 tests, each with a fresh host and fresh tools.
class ToolExitTest : public ::testing::TestWithParam<std::tuple<ToolCase, ExitCase>> {};

// The tool's return value is not looked at here: what counts is the host's state after the call,
// however the call ended.
TEST_P(ToolExitTest, RestoresEveryStateItSet) {
    const auto& [tool, exit] = GetParam();
    RecordingHost host;
    host.outcome = exit.outcome;
    PlayQuarnWinTools tools(host);
    bool threw = false;
    // Catching here lets the checks run after the stack has unwound, when the tool's undo steps
    // must already have happened. An exception of another type is not caught and fails the test.
    try {
        tool.run(tools);
    } catch (const std::runtime_error&) {
        threw = true;
    }
    const std::string name = std::string(tool.name) + " " + exit.name;
    host.ExpectRestored(name);
    const auto logged = [&host](const std::string& entry) {
        return std::find(host.log.begin(), host.log.end(), entry) != host.log.end();
    };
    // Without this check a tool that never touched the flags would also pass ExpectRestored.
    EXPECT_TRUE(logged("Flags " + std::to_string(tool.flagsWhileRunning))) << name;
    // Guards against a tool that returns early: it would restore everything simply because it had
    // set nothing.
    EXPECT_TRUE(logged("Run") || logged("RunMatch")) << name << ": the tool ran";
    // Matches catch their controller's failure; the analyses let it go on after undoing.
    const bool match = std::string(tool.name).find("Engine") != std::string::npos &&
                       std::string(tool.name) != "CompareEngines";
    // The name decides which side a tool is on: "NewEngineMatch" contains "Engine" and must
    // swallow the failure, "SearchMate" does not and must let it through. CompareEngines contains
    // the word too but is an analysis, hence its exception. A new match tool without "Engine" in
    // its name would be judged wrongly.
    EXPECT_EQ(threw, exit.outcome == Outcome::Thrown && !match) << name;
}

// Combine pairs every tool with every exit.
INSTANTIATE_TEST_SUITE_P(
    Tools, ToolExitTest,
    ::testing::Combine(::testing::ValuesIn(kToolCases),
                       ::testing::Values(ExitCase{"Done", Outcome::Done},
                                         ExitCase{"Cancelled", Outcome::Cancelled},
                                         ExitCase{"Thrown", Outcome::Thrown})),
    [](const auto& info) {
        // Joined without a separator, for example "SearchMateThrown", because GoogleTest wants
        // names of letters and digits that are unique within the suite.
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

// The exit tests compare only the final state; this one fixes the order of the steps as well.
TEST(PlayQuarnWinToolsTest, TheAnalysisUndoesItsStepsLastFirst) {
    RecordingHost host;
    PlayQuarnWinTools tools(host);
    EXPECT_TRUE(tools.AnalyseCorrespondenceGame());
    // Read from both ends, the entries pair up around "Run": Suspend with Resume, Enter 5 with
    // Leave 5, Flags 0 with all bits. Close has no partner, as closing the engines is not undone.
    EXPECT_EQ(host.log, (std::vector<std::string>{"Flags 0", "Close", "Enter 5", "Suspend", "Run",
                                                  "Resume", "Leave 5", "Flags 4294967295"}));
}

// The long operation is the outermost step: it is begun first, since it may be refused, and ended
// last, so no other long operation can start while flags or automatic play still belong to the
// match.
TEST(PlayQuarnWinToolsTest, AMatchEndsItsLongOperationLast) {
    RecordingHost host;
    PlayQuarnWinTools tools(host);
    EXPECT_TRUE(tools.NewEngineMatch());
    // 50150 is kMsgEngineMatch and 19277960 is kMatchFlags in decimal. No mode is entered on this
    // path.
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
    // The list's backing array lives as long as the loop, so the reference to each case stays
    // valid.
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
        // A true result alone would not show that the controller was really asked to play.
        EXPECT_NE(std::find(host.log.begin(), host.log.end(), "RunMatch"), host.log.end())
            << c.name;
        host.ExpectRestored(c.name);
    }
}

// Three refusals that must come before the first logged step: the dialog is cancelled, another
// long operation runs, or the product's kernel is absent. An empty log means there is nothing to
// undo.
TEST(PlayQuarnWinToolsTest, RefusedStartsChangeNothing) {
    RecordingHost cancelled;
    cancelled.cancelDialog = true;
    PlayQuarnWinTools dialogTools(cancelled);
    EXPECT_FALSE(dialogTools.AnnotateGame());
    EXPECT_TRUE(cancelled.log.empty());

    RecordingHost busy;
    busy.refuseLongOperation = true;
    PlayQuarnWinTools busyTools(busy);
    // Both tools start a long operation. The empty log shows that they ask for it before they set
    // the flags.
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

// Annotation and blunder check leave the option on if it was on or if training is set; the
// comparison puts back the old value even with training, as the last row shows: off before,
// training set, off after.
TEST(PlayQuarnWinToolsTest, TheNotationOptionFollowsTheTrainingOrComesBack) {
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
        // Every tool other than the first two falls to CompareEngines, so a row for a further tool
        // needs its own branch here.
        EXPECT_TRUE(c.tool == Tool::Annotate       ? tools.AnnotateGame()
                    : c.tool == Tool::BlunderCheck ? tools.BlunderCheckGame()
                                                   : tools.CompareEngines())
            << c.name;
        EXPECT_EQ(host.notation, c.after) << c.name;
    }
}

// The checks share one host and each builds on the state the earlier ones left, so their order
// matters.
TEST(PlayQuarnWinToolsTest, TheEnabledTestsNeedPliesVariantsAndAnEngine) {
    RecordingHost host;
    PlayQuarnWinTools tools(host);
    // The boundary of kFewestPlies: three plies are still too few, four are enough.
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
    // Variant 1 is refused although 0 and 2 are accepted, so the test is for particular variants
    // and not for a range.
    host.variant = 1;
    EXPECT_FALSE(tools.CanAnnotateGame());
    host.variant = 0;
    host.mainEngine = false;
    EXPECT_FALSE(tools.CanAnnotateGame());
    EXPECT_FALSE(tools.CanBlunderCheckGame());
    EXPECT_FALSE(tools.CanRunEngineTool());
    EXPECT_TRUE(tools.CanCompareEngines()) << "the comparison brings its own engines";
    host.productKernel = false;
    EXPECT_FALSE(tools.CanCompareEngines());

    // 0xDC70181 has bit 0x4000 clear, so the engine pane stays fixed during a serious game; the
    // word with all bits contains it.
    host.flags = PlayQuarnWinTools::kSeriousFlags;
    EXPECT_FALSE(tools.IsEngineChangeAllowed());
    host.flags = PlayQuarnWinTools::kAllCommands;
    EXPECT_TRUE(tools.IsEngineChangeAllowed());
}

// The controller has to outlive RunEngineTournament in this one case, because the user's game
// still belongs to its tournament.
TEST(PlayQuarnWinToolsTest, TheTournamentKeepsItsControllerForTheUsersGame) {
    RecordingHost host;
    host.matchAnswer = PlayQuarnMatchController::kUsersGameNext;
    PlayQuarnWinTools tools(host);
    EXPECT_TRUE(tools.RunEngineTournament(false));
    // ASSERT stops the test here: without the controller the steps that follow would have nothing
    // to show.
    ASSERT_NE(tools.GetTournamentController(), nullptr);
    EXPECT_TRUE(tools.IsSeriousMode());
    // The match's own flags and long operation are gone by now; the serious game's must be in
    // force when the call returns, not wiped by the match's undo steps.
    EXPECT_EQ(host.flags, PlayQuarnWinTools::kSeriousFlags);
    EXPECT_EQ(host.longOperation, PlayQuarnWinTools::kMsgSeriousGame);

    // Not forced, so it takes effect because the session is running.
    tools.EndRatedGame(false);
    EXPECT_EQ(tools.GetTournamentController(), nullptr);
    EXPECT_FALSE(tools.IsSeriousMode());
    host.ExpectRestored("after the user's game");

    // An answer other than 2 keeps nothing.
    host.matchAnswer = 1;
    // The same host is used again: this start would be refused if the serious game had kept its
    // long operation.
    EXPECT_TRUE(tools.RunEngineTournament(true));
    EXPECT_EQ(tools.GetTournamentController(), nullptr);
    EXPECT_FALSE(tools.IsSeriousMode());
}

// The controller has no game for the user, yet NextHumanGame still returns true. The serious mode
// must not linger, or its reduced commands would stay with no game to end them.
TEST(PlayQuarnWinToolsTest, NoUsersGameEndsTheSeriousModeAtOnce) {
    RecordingHost host;
    host.usersGame = false;
    PlayQuarnWinTools tools(host);
    EXPECT_TRUE(tools.NextHumanGame());
    EXPECT_FALSE(tools.IsSeriousMode());
    EXPECT_EQ(tools.GetTournamentController(), nullptr);
    host.ExpectRestored("no user's game");
    // ExpectRestored does not cover the session, so it is checked here.
    EXPECT_FALSE(host.seriousGame);
}

// With no session running and no force, the call must not touch the host: the empty log shows that
// neither the flags nor FinishSeriousGame were reached.
TEST(PlayQuarnWinToolsTest, EndingAGameThatEndedAlreadyOnlyDropsTheController) {
    RecordingHost host;
    PlayQuarnWinTools tools(host);
    tools.EndRatedGame(false);
    EXPECT_TRUE(host.log.empty());
    // The command word and the mode can be switched without a session, as both directions show.
    tools.SetSeriousModeCommands(true);
    EXPECT_EQ(host.flags, PlayQuarnWinTools::kSeriousFlags);
    EXPECT_TRUE(tools.IsSeriousMode());
    tools.SetSeriousModeCommands(false);
    EXPECT_EQ(host.flags, PlayQuarnWinTools::kAllCommands);
}

// Each game is opened, analysed and stored before the next is opened, so a stop midway keeps the
// results already stored. When game 7 does not open, game 3 remains appended; a cancelled analysis
// stores nothing of its game.
TEST(PlayQuarnWinToolsTest, TheGamesOfASelectionAreAnalysedAndStoredInOrder) {
    struct Case {
        const char* name;
        bool replace;
        std::int32_t unopenable;
        Outcome outcome;
        bool result;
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
        // The null database is harmless here because the double ignores it and looks only at the
        // numbers.
        EXPECT_EQ(tools.AnnotateGames(nullptr, {3, 7}), c.result) << c.name;
        EXPECT_TRUE(host.severalGames) << c.name;
        std::vector<std::string> stored;
        // Drops the bracket's entries such as flags and modes, which the exit tests cover. "Open"
        // is matched as a prefix because the game's number follows it.
        for (const std::string& entry : host.log)
            if (entry.rfind("Open", 0) == 0 || entry == "Run" || entry == "Append" ||
                entry == "Replace")
                stored.push_back(entry);
        EXPECT_EQ(stored, c.stored) << c.name;
        host.ExpectRestored(c.name);
    }

    // No engine gets chosen when the main engine is missing: the blunder check gives up, while the
    // comparison runs regardless.
    RecordingHost noEngine;
    noEngine.engineChosen = false;
    PlayQuarnWinTools tools(noEngine);
    EXPECT_FALSE(tools.BlunderCheckGames(nullptr, {1}));
    EXPECT_TRUE(tools.CompareEnginesOnGames(nullptr, {1})) << "no main engine needed";
    noEngine.ExpectRestored("engine comparison");
}

// A message is due only when a toggle leaves no training on. Traced: opening on, theme replaces
// it, theme off (message), endgame on, endgame off (message), which gives two messages for five
// calls.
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
    EXPECT_EQ(host.information,
              (std::vector<std::int32_t>{PlayQuarnWinTools::kMsgThemeTrainingOff,
                                         PlayQuarnWinTools::kMsgEndgameTrainingOff}));
    host.productKernel = false;
    EXPECT_FALSE(tools.ToggleOpeningTraining());
}

// The serious mode alone decides; no session has to run for it in this test.
TEST(PlayQuarnWinToolsTest, TheUsersMoveGoesBackOnlyInASeriousGame) {
    RecordingHost host;
    PlayQuarnWinTools tools(host);
    EXPECT_FALSE(tools.CanJadoube());
    EXPECT_FALSE(tools.Jadoube());
    tools.SetSeriousModeCommands(true);
    EXPECT_TRUE(tools.CanJadoube());
    EXPECT_TRUE(tools.Jadoube());
    // The last entry is checked because switching the serious mode on has already logged its
    // flags.
    EXPECT_EQ(host.log.back(), "TakeBack");
}

} // namespace
