// The engine robot on Debian's stockfish at 2000 nodes a search: its moves, the statistics of
// its searches and the machine report with the figures of this machine's /proc/cpuinfo; and the
// player filter against the name fairy-stockfish gives itself.
#include "app/books/positiontree.h"
#include "app/books/rtgbook.h"
#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/core/data/databuffer.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/engines/configuredengine.h"
#include "app/engines/engine.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/tests/enginetesthelpers.h"
#include "app/engines/tests/scratchengines.h"
#include "app/engines/thinkresult.h"
#include "app/engines/uciengine64.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/robot/enginerobot.h"
#include "app/online/robot/tests/robotlobbyfake.h"
#include "common/testing/pumpmessages.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using robottest::FakeRobotLobby;
using namespace ChessEngine64;

namespace {

constexpr const char* kStockfish = "/usr/games/stockfish";
constexpr const char* kFairyStockfish = "/usr/games/fairy-stockfish";

// The processor's model name as /proc/cpuinfo gives it; empty when it names none.
std::string CpuInfoModelName() {
    std::ifstream info("/proc/cpuinfo");
    for (std::string line; std::getline(info, line);) {
        // rfind from position 0 tests the start of the line only. The first matching line decides,
        // so a machine with many processors still gives one name.
        if (line.rfind("model name", 0) != 0)
            continue;
        std::string name = line.substr(line.find(':') + 1);
        // The text after the colon starts with a blank, and both ends are trimmed. A name of
        // blanks only becomes empty: the first erase clears it, and npos + 1 is 0 for the second.
        name.erase(0, name.find_first_not_of(" \t"));
        name.erase(name.find_last_not_of(" \t") + 1);
        return name;
    }
    return std::string();
}

// The name the UCI engine gives itself ("id name ...").
std::string UciIdName(const char* program) {
    // The doubled backslashes leave \n for the shell's printf to turn into line ends. The quit
    // makes the engine exit, so the reading loop below meets the end of the output instead of
    // waiting.
    const std::string command = std::string("printf 'uci\\nquit\\n' | ") + program;
    std::string name;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char line[512];
        while (fgets(line, sizeof line, pipe)) {
            const std::string text(line);
            // The prefix is 8 characters long. For "id name Foo" with a line end, the last
            // character kept has index 10, so the length is 10 - 7 = 3 and the result "Foo". A
            // pipe that cannot be opened leaves the name empty.
            if (text.rfind("id name ", 0) == 0)
                name = text.substr(8, text.find_last_not_of("\r\n") - 7);
        }
        pclose(pipe);
    }
    return name;
}

// Takes the moves the robot hands on.
class MoveTaker : public LinkHdl {
public:
    // The move is copied, so the list doesn't depend on how long the sender keeps its argument.
    long OnMove(void* argument) {
        moves.push_back(*static_cast<Move*>(argument));
        return 0;
    }
    // The link carries a bare pointer to this object, which must therefore outlive whoever calls
    // the link.
    Link MakeLink() { return Link(this, static_cast<Link::Function>(&MoveTaker::OnMove)); }
    std::vector<Move> moves;
};

class EngineRobotStockfish : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a machine without the
        // engine reports the missing package once instead of a row of later failures.
        ASSERT_TRUE(fs::exists(kStockfish)) << "install the package stockfish";
        // The process id keeps test programs that run at the same time out of each other's
        // directories.
        root = fs::temp_directory_path() / ("ardenix-robot-" + std::to_string(getpid()));
        previousUi = plat::SetUiService(&ui);
        engines = enginetest::ScratchEngineManager(root.string());
    }
    void TearDown() override {
        // The robot goes first and by hand: it holds a link to taker, which is declared after it
        // and would otherwise be destroyed before it. The previous UI service returns while ui
        // still exists.
        robot.reset();
        engines.reset();
        plat::SetUiService(previousUi);
        // With an error code remove_all doesn't throw, so a failed clean-up can't fail the test.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    ChessEngine64::EngineSpec Spec(const char* program, const char* name) {
        // The descriptor lies under root and disappears with it in TearDown.
        const std::string descriptor =
            enginetest::WriteUciDescriptor(root.string(), name, program, "Threads=1\n");
        return ChessEngine64::EngineSpec(SString(program), SString(descriptor.c_str()), 16 * 1024);
    }
    bool LoadStockfish() {
        robot = std::make_unique<EngineRobot>(lobby);
        ChessEngine64::EngineSpec spec = Spec(kStockfish, "Stockfish");
        spec.Name = SString("Stockfish");
        if (!robot->LoadEngine(spec))
            return false;
        // Limit and kind belong together: the node count is the figure, the kind selects it as the
        // level. The first test looks for it in the lines sent to the engine.
        robot->GetSearchSettings().NodeLimit = 2000;
        robot->GetSearchSettings().Kind = kLevelNodes;
        robot->SetMoveLink(taker.MakeLink());
        return true;
    }
    // One search of the position at the cursor; the robot's move is played there.
    bool ThinkAndPlay() {
        // The count is taken before the search starts, so a move that arrives early is still seen
        // as new. The result is false when Think refuses, no move arrives or the game doesn't take
        // the move.
        const std::size_t before = taker.moves.size();
        if (!robot->Think(cursor) ||
            !ardenix_testing::PumpUntil([&] { return taker.moves.size() > before; }))
            return false;
        return cursor.AddMove(taker.moves.back(), GameCursor::kModeOverwrite) == 0;
    }

    fs::path root;
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    FeedBackManager feedback;
    std::unique_ptr<LoadedEngineManager> engines;
    FakeRobotLobby lobby;
    std::unique_ptr<EngineRobot> robot;
    MoveTaker taker;
    RZGame game;
    // The cursor points into game, so game has to be declared before it: members are built in the
    // order of their declaration.
    GameCursor cursor{&game};
};

} // namespace

TEST_F(EngineRobotStockfish, PlaysLegalMovesAndReportsItsMachineAfterThreeSearches) {
    ASSERT_TRUE(LoadStockfish());
    EXPECT_EQ(robot->GetEngineState(), EngineRobot::kRunning);
    EXPECT_STREQ(robot->GetName().GetStr(), "Stockfish");
    SocketsMessage report;
    for (int search = 0; search < 3; ++search) {
        // The report must be refused after 0, 1 and 2 searches; the third search makes it
        // available below.
        EXPECT_FALSE(robot->BuildMachineReport(report)) << "after " << search << " searches";
        ASSERT_TRUE(ThinkAndPlay()) << "search " << search + 1;
    }
    EXPECT_EQ(cursor.GetPly(), 3);
    auto* uci = dynamic_cast<ChessEngineUCI::UCIEngine64*>(robot->GetWrapper()->GetEngine());
    ASSERT_NE(uci, nullptr);
    int nodeSearches = 0;
    // Each line adds 1 or 0. Three matches show that the node limit reached the engine in every
    // search, not just the robot's settings.
    for (const std::string& line : uci->Driver()->SentLines())
        nodeSearches += line.rfind("go", 0) == 0 && line.find("nodes 2000") != std::string::npos;
    EXPECT_EQ(nodeSearches, 3);
    EXPECT_EQ(robot->GetStats().Count, 3u);
    EXPECT_GT(robot->GetStats().Nodes, 0u);
    ASSERT_TRUE(robot->BuildMachineReport(report));
    EXPECT_EQ(report.subType, MachineInfo::kSubType);

    MachineInfo sent;
    // Reading the message back checks what the opponent would receive, rather than the robot's own
    // copy of the figures.
    ASSERT_TRUE(sent.Read(report.GetReadStream()));
    EXPECT_STREQ(sent.engineName.GetStr(), "Stockfish");
    EXPECT_EQ(sent.stats.Count, 3u);
    EXPECT_EQ(sent.processorCount, static_cast<std::int32_t>(sysconf(_SC_NPROCESSORS_ONLN)));
    const std::string model = CpuInfoModelName();
    // Some processors list no model name in /proc/cpuinfo; then there is nothing to compare with.
    if (!model.empty()) {
        std::string name = sent.cpuName.GetStr();
        name.erase(name.find_last_not_of(' ') + 1);
        EXPECT_EQ(name, model);
    }
    EXPECT_NE(std::string(robot->GetLastReportText().GetStr()).find("Stockfish (single): "),
              std::string::npos)
        << robot->GetLastReportText().GetStr();
    EXPECT_NE(std::string(robot->GetStatsText().GetStr()).find(" Stockfish: "), std::string::npos);
}

// The memory store with the groups its writers made: only those open.
class GroupedConfigStore : public enginetest::MemoryConfigStore {
public:
    // Only the name is noted, which is enough for OpenGroup to tell a user whose settings were
    // written from one who has none.
    void ResetGroup(const SString& name) override { groups_.insert(name.GetStr()); }
    bool OpenGroup(const SString& name) override { return groups_.count(name.GetStr()) > 0; }

private:
    std::set<std::string> groups_;
};

TEST_F(EngineRobotStockfish, PondersOnTheExpectedReplyAndKeepsItsSpecUnderTheUsersName) {
    ASSERT_TRUE(LoadStockfish());
    // One search has to come first, as the expected reply is taken from its result.
    ASSERT_TRUE(ThinkAndPlay());
    Move expected;
    struct ReplyTaker : LinkHdl {
        long OnReply(void* argument) {
            replies.push_back(*static_cast<Move*>(argument));
            return 0;
        }
        std::vector<Move> replies;
    } replies;
    robot->SetPonderLink(Link(&replies, static_cast<Link::Function>(&ReplyTaker::OnReply)));
    // The reply the last search expects is the one the engine ponders on.
    expected = robot->GetWrapper()->GetExpectedReply();
    ASSERT_FALSE(expected.IsNull());
    ASSERT_TRUE(robot->Ponder(cursor));
    EXPECT_TRUE(robot->CheckPonderHit(expected)) << "the expected reply goes on pondering";
    robot->StopThinking();

    enginetest::MemoryConfigStore store;
    robot->SaveEngineSpec(store, "robo");
    ChessEngine64::EngineSpec read;
    ASSERT_TRUE(EngineRobot::LoadEngineSpec(store, "robo", read));
    EXPECT_STREQ(read.Path.GetStr(), kStockfish);
    // In a store of groups, a user without his group has no engine settings to read.
    GroupedConfigStore grouped;
    robot->SaveEngineSpec(grouped, "robo");
    ChessEngine64::EngineSpec none;
    // Only "robo" was written, so "nobody" must fail and leave the spec's path empty.
    EXPECT_FALSE(EngineRobot::LoadEngineSpec(grouped, "nobody", none));
    EXPECT_EQ(none.Path.Len(), 0);
    ASSERT_TRUE(EngineRobot::LoadEngineSpec(grouped, "robo", read));
    EXPECT_NE(std::string(EngineRobot::GetRecentFilePath().GetStr()).find("MachineRoom.recent"),
              std::string::npos);
}

TEST_F(EngineRobotStockfish, CountsAtMost600SearchesDeeperThanOnePly) {
    // This robot has no engine: the summaries are fed in by hand, so the counting is tested
    // without any search.
    EngineRobot counting(lobby);
    SearchSummary summary;
    summary.valid = true;
    summary.nodes = 2000;
    summary.time = 1;
    summary.depth = 1;
    counting.AddSearch(summary);
    EXPECT_EQ(counting.GetStats().Count, 0u) << "one ply is no search worth counting";
    summary.depth = 9;
    // 650 searches are 50 more than the limit, so the count has to stop at 600.
    for (int search = 0; search < 650; ++search)
        counting.AddSearch(summary);
    EXPECT_EQ(counting.GetStats().Count, 600u);
    summary.valid = false;
    counting.AddSearch(summary);
    EXPECT_EQ(counting.GetStats().Count, 600u);
}

TEST_F(EngineRobotStockfish, AnEngineThatCannotLoadLeavesTheRobotIdle) {
    robot = std::make_unique<EngineRobot>(lobby);
    // The path lies in the scratch directory, where no such program was put.
    EXPECT_FALSE(robot->LoadEngine(Spec((root / "missing-engine").c_str(), "Missing")));
    EXPECT_EQ(robot->GetEngineState(), EngineRobot::kLoadFailed);
    EXPECT_FALSE(robot->Think(cursor));
    EXPECT_FALSE(robot->Ponder(cursor));
    // Unloading works after a failed load too, and clears the failed state.
    robot->Unload();
    EXPECT_EQ(robot->GetEngineState(), EngineRobot::kUnloaded);
}

TEST_F(EngineRobotStockfish, ExcludedEnginesMatchFairyStockfishsOwnNameWrittenOtherwise) {
    ASSERT_TRUE(fs::exists(kFairyStockfish)) << "install the package fairy-stockfish";
    // The engine account of an opponent shows its engine's own name, e.g. "Fairy-Stockfish 14".
    const std::string shown = UciIdName(kFairyStockfish);
    // The cases below mean something only if the engine really shows this name.
    ASSERT_NE(shown.find("Fairy-Stockfish"), std::string::npos) << shown;
    PlayerItem& opponent = lobby.AddPlayer(700, "Fairy", shown.c_str());
    Robot filter(lobby);
    struct Exclusion {
        const char* entered;
        bool refused;
    };
    // Case, blanks and the full stop don't matter, but the hyphen does: "Fairy-Stock fish."
    // matches, while "fairy stockfish" does not.
    for (const Exclusion& exclusion :
         {Exclusion{"FAIRY-stockfish", true}, Exclusion{"Fairy-Stock fish.", true},
          Exclusion{"fairy stockfish", false}, Exclusion{"Osprey", false}}) {
        // The same filter serves all cases, since it reads the lobby's settings at each call.
        lobby.settings.playerFilter.excludedEngines = {exclusion.entered};
        EXPECT_EQ(filter.AcceptsPlayer(opponent), !exclusion.refused) << exclusion.entered;
    }
    lobby.settings.playerFilter.excludedEngines = {"Osprey"};
    opponent.text = "";
    EXPECT_FALSE(filter.AcceptsPlayer(opponent)) << "engines excluded: a player showing none";
}

namespace {

// The learn value of the book's position after the game's first plies.
int LearnValueAfter(const fs::path& book, RZGame& game, int plies) {
    PositionTree tree(SString(book.c_str()));
    // A cursor of its own leaves the fixture's cursor where it stands.
    GameCursor cursor(&game);
    cursor.GotoPly(plies);
    QuarnItem learn;
    // -1 stands for a position the book lacks, apart from 0 for one without a learn value.
    if (!tree.Lookup(*cursor.position->AsChessPosition(), nullptr, &learn))
        return -1;
    return learn.weight;
}

} // namespace

// A won game of the robot teaches its engine's tree book for the robot's side only; a book
// that is not open for learning, or no book, learns nothing.
TEST_F(EngineRobotStockfish, AFinishedGameTeachesTheEnginesTreeBookForTheRobotsSide) {
    ASSERT_TRUE(LoadStockfish());
    for (const char* move : {"e2e4", "e7e5", "g1f3", "b8c6"}) {
        const std::string text(move);
        // "e2e4" splits into the squares "e2" and "e4"; an illegal move would stop the test here.
        ASSERT_EQ(cursor.AddMove(Move(chesstest::Square(text.substr(0, 2)),
                                      chesstest::Square(text.substr(2, 2)), 0),
                                 GameCursor::kModeOverwrite),
                  0);
    }
    game.header.SetResult(2);
    const fs::path path = root / "Robot.rtg";
    {
        // The block closes the tree before the same file is opened again as a book. Four plies
        // cover the whole game.
        PositionTree tree(SString(path.c_str()));
        tree.maxPly = 4;
        ASSERT_EQ(tree.AddGame(game, PositionTree::kAddWhiteLines), 0);
    }
    EXPECT_FALSE(robot->LearnFromGame(game, false)) << "the engine has no book";
    {
        RtgBook book(SString(path.c_str()));
        book.options.play.learning = 300;
        robot->GetWrapper()->book = &book;
        EXPECT_TRUE(robot->LearnFromGame(game, false));
        // The wrapper holds a bare pointer to a book that ends with this block, so it must be
        // taken back first. The check above is an EXPECT, which lets this line run even when it
        // fails.
        robot->GetWrapper()->book = nullptr;
    }
    EXPECT_NE(LearnValueAfter(path, game, 1), 0) << "White's move learnt";
    EXPECT_EQ(LearnValueAfter(path, game, 2), 0) << "Black's move is not the robot's";
}
