// The output panes of an engine match: once the match loaded its two engines, each engine's
// output goes to a pane the window lends (A's the first, B's the second), which shows the
// engine's name; each pane shows only its own engine's lines, whichever colour the engine plays;
// after the match both panes are given back and no pane holds a match engine, while the
// evaluation feed heard both engines throughout. Two scripted engines play, each reporting one
// line a search.
#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/chess/position.h"
#include "app/db/database/rzgdatabase.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/localenginemanager.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/matches/enginegamerunner.h"
#include "app/matches/enginematch.h"
#include "app/play/tests/playkerneltesthelpers.h"
#include "common/testing/generouswait.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using ChessEngine64::EngineWrapper;
using Output = LocalEngineManager::PaneOutput;

// Stand-ins for the window's panes: the manager only hands them on.
EngineOutputWindow* Pane(int index) {
    static char panes[2];
    return reinterpret_cast<EngineOutputWindow*>(&panes[index]);
}

// A window's link whose engine manager lends two panes and records what each shows.
class PaneLendingLink : public GameKernelWinLink {
public:
    // One output a pane showed: which engine's, and for lines the game's White and whether
    // Black was to move.
    struct Shown {
        EngineWrapper* engine = nullptr;
        Output output = Output::Idle;
        std::string name;
        std::string white;
        bool blackToMove = false;
    };

    PaneLendingLink() {
        engines.lendPane = [this](int index) {
            lent.push_back(index);
            return index < 2 ? Pane(index) : nullptr;
        };
        engines.returnPane = [this](EngineOutputWindow* pane) { returned.push_back(pane); };
        engines.paneOutput = [this](EngineOutputWindow* pane, Output output,
                                    EngineWrapper& engine) {
            Shown shown{&engine, output, engine.GetDisplayName().GetStr(), "", false};
            if (kernel != nullptr) {
                shown.white = kernel->GetGameHeader().whitePlayer.GetDisplayName().GetStr();
                shown.blackToMove = kernel->GetCursor().position->IsBlackToMove();
            }
            panes[pane].push_back(shown);
        };
    }
    LocalEngineManager* GetEngineManager() override { return &engines; }

    LocalEngineManager engines;
    GameDocument::PlayGameKernel* kernel = nullptr;
    std::vector<int> lent;
    std::vector<EngineOutputWindow*> returned;
    std::map<EngineOutputWindow*, std::vector<Shown>> panes;
};

class EngineMatchPanesTest : public playtest::PlayKernelTest {
protected:
    void SetUp() override {
        PlayKernelTest::SetUp();
        root = std::filesystem::path(dir.Path("engines"));
        std::filesystem::create_directories(root);
        LoadedEngineManager::Folders folders;
        folders.userEngine = SString(root.c_str());
        loaded = std::make_unique<LoadedEngineManager>(folders);
        loaded->uciTimeouts.uciOk = ardenix_testing::kGenerousWaitMs;
        loaded->uciTimeouts.query = ardenix_testing::kGenerousWaitMs;
        own = std::make_unique<GameDocument::PlayGameKernel>(new RZGame, true, &link, ticks);
        link.kernel = own.get();
    }
    void TearDown() override {
        link.kernel = nullptr;
        own.reset();
        loaded.reset();
        PlayKernelTest::TearDown();
    }
    // The engine of a side: a scripted engine named as given, playing the moves of its
    // searches in turn ("move:score" each, the searches separated by ';').
    void Describe(EngineMatch& match, int side, const std::string& name,
                  const std::string& searches) {
        const std::filesystem::path description = root / (name + ".uci");
        std::ofstream(description)
            << "[ENGINE]\nName=" << name << "\nFilename=" << ARDENIX_FAKE_UCI_ENGINE
            << "\nParameter=lines " << searches << "\n";
        ChessEngine64::EngineSpec& engine = match.GetEngineSpec(side);
        engine = ChessEngine64::EngineSpec(SString(ARDENIX_FAKE_UCI_ENGINE),
                                           SString(description.c_str()), 16);
        engine.Name = engine.Title = SString(name.c_str());
    }

    std::filesystem::path root;
    std::unique_ptr<LoadedEngineManager> loaded;
    PaneLendingLink link;
    std::unique_ptr<GameDocument::PlayGameKernel> own;
};

TEST_F(EngineMatchPanesTest, EachEngineShowsItsLinesInItsTitledPaneInBothColoursUntilTheEnd) {
    EngineGameRunner runner(*own);
    EngineWrapper handles[2];
    EngineMatch match(*own, runner, handles[0], handles[1]);
    Describe(match, 0, "Ansgar", "e2e4:25;g1f3:35;f1c4:45;e7e5:-15;b8c6:-20");
    Describe(match, 1, "Brigida", "e7e5:-15;b8c6:-20;e2e4:25;g1f3:35;f1c4:45");
    match.fixedDepth = true;
    match.depth[0] = match.depth[1] = 1;
    match.SetGameCount(2);
    match.SetMaximumMoves(2);
    // The evaluation feed keeps hearing both engines while their panes show them.
    std::map<EngineWrapper*, int> fed;
    EvaluationFeedLinks feed;
    feed.feedScore = [&fed](EngineWrapper& engine, const EvalScore&) { ++fed[&engine]; };
    runner.SetEvaluationFeed(std::move(feed));
    RzgDatabase database(dir.SPath("EngMatch.rzh"), true, false);
    ASSERT_TRUE(match.Run(database));
    ASSERT_EQ(database.GetGameCount(), 2);

    EXPECT_EQ(link.lent, (std::vector<int>{0, 1})) << "two panes, lent once for the whole match";
    const std::string names[2] = {"Ansgar", "Brigida"};
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(names[side]);
        const std::vector<PaneLendingLink::Shown>& shown = link.panes[Pane(side)];
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front().output, Output::Title) << "named first";
        // The display name: the engine's own name with the one it was given.
        EXPECT_EQ(shown.front().name, "Fake Engine 1.0 " + names[side]);
        int lines[2] = {0, 0}; // in the game the engine plays White, and Black
        for (const PaneLendingLink::Shown& output : shown) {
            EXPECT_EQ(output.engine, &handles[side]) << "only its own engine's output";
            if (output.output != Output::Lines)
                continue;
            const bool playsWhite = output.white == names[side];
            EXPECT_EQ(output.blackToMove, !playsWhite) << "lines on the engine's own turns";
            ++lines[playsWhite ? 0 : 1];
        }
        // A moves first in game 1, B in game 2; each game ends at ply 5 (two moves each after
        // the book, none here), so White searches three times and Black twice.
        EXPECT_EQ(lines[0], 3) << "as White";
        EXPECT_EQ(lines[1], 2) << "as Black";
        EXPECT_EQ(fed[&handles[side]], 5) << "the evaluation feed heard every search";
    }

    EXPECT_EQ(link.returned, (std::vector<EngineOutputWindow*>{Pane(0), Pane(1)}));
    for (int side = 0; side < 2; ++side) {
        EXPECT_FALSE(link.engines.HasPair(&handles[side])) << "the manager let the engine go";
        EXPECT_EQ(link.engines.GetWindowEngine(Pane(side)), nullptr) << "no pane holds it";
        EXPECT_EQ(handles[side].GetLinesLink(), nullptr) << "its lines reach no one";
        EXPECT_EQ(handles[side].GetEngine(), nullptr) << "unloaded";
    }
}

} // namespace
