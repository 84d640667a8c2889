// The output panes of an engine match: once the match loaded its two engines, each engine's
// output goes to a pane the window lends (A's the first, B's the second), which shows the
// engine's name; each pane shows only its own engine's lines, whichever colour the engine plays;
// after the match both panes are given back and no pane holds a match engine, while the
// evaluation feed heard both engines throughout. Two scripted engines play, each reporting one
// line a search; in a tournament the panes follow each game's White and Black. A press on a
// lent pane's start button stops the run, and only while it plays.
#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/chess/position.h"
#include "app/db/database/rzgdatabase.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/localenginemanager.h"
#include "app/engines/tests/scratchengines.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/matches/enginegamerunner.h"
#include "app/matches/enginematch.h"
#include "app/matches/enginerunlistener.h"
#include "app/matches/enginetournament.h"
#include "app/play/tests/playkerneltesthelpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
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
        std::string black;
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
            Shown shown{&engine, output, engine.GetDisplayName().GetStr(), "", "", false};
            if (kernel != nullptr) {
                shown.white = kernel->GetGameHeader().whitePlayer.GetDisplayName().GetStr();
                shown.black = kernel->GetGameHeader().blackPlayer.GetDisplayName().GetStr();
                shown.blackToMove = kernel->GetCursor().position->IsBlackToMove();
            }
            panes[pane].push_back(shown);
            if (onShown)
                onShown(pane, shown);
        };
    }
    LocalEngineManager* GetEngineManager() override { return &engines; }

    LocalEngineManager engines;
    GameDocument::PlayGameKernel* kernel = nullptr;
    std::vector<int> lent;
    std::vector<EngineOutputWindow*> returned;
    std::map<EngineOutputWindow*, std::vector<Shown>> panes;
    // Told after each output a pane showed.
    std::function<void(EngineOutputWindow*, const Shown&)> onShown;
};

// Hears how often the user stopped the runner's run.
class HeardStops : public EngineRunListener {
public:
    void OnGamesStarting(EngineGameRunner&) override {}
    void OnGamesEnded(EngineGameRunner&) override {}
    void OnGameStarted(EngineGameRunner&) override {}
    void OnGameEnded(EngineGameRunner&) override {}
    void OnRunAborted(EngineGameRunner&) override { ++stops; }
    int stops = 0;
};

class EngineMatchPanesTest : public playtest::PlayKernelTest {
protected:
    void SetUp() override {
        PlayKernelTest::SetUp();
        root = std::filesystem::path(dir.Path("engines"));
        std::filesystem::create_directories(root);
        loaded = enginetest::ScratchEngineManager(enginetest::UserEngineFolder(root));
        own = std::make_unique<GameDocument::PlayGameKernel>(new RZGame, true, &link, ticks);
        link.kernel = own.get();
    }
    void TearDown() override {
        link.kernel = nullptr;
        own.reset();
        loaded.reset();
        PlayKernelTest::TearDown();
    }
    // A scripted engine named as given, playing the moves of its searches in turn ("move:score"
    // each, the searches separated by ';'). Each has a program path of its own, as a
    // tournament's participants have.
    ChessEngine64::EngineSpec Scripted(const std::string& name, const std::string& searches) {
        const std::filesystem::path program = root / name;
        std::filesystem::create_symlink(ARDENIX_FAKE_UCI_ENGINE, program);
        const std::string description = enginetest::WriteUciDescriptor(
            root, name, program, "", "Parameter=lines " + searches + "\n");
        ChessEngine64::EngineSpec engine(SString(program.c_str()), SString(description.c_str()),
                                         16);
        engine.Name = engine.Title = SString(name.c_str());
        engine.WithBook = false;
        return engine;
    }
    // After the run: both panes came back, and neither the manager nor a pane holds a handle.
    void ExpectPanesGivenBack(EngineWrapper (&handles)[2]) {
        EXPECT_EQ(link.returned, (std::vector<EngineOutputWindow*>{Pane(0), Pane(1)}));
        for (int side = 0; side < 2; ++side) {
            EXPECT_FALSE(link.engines.HasPair(&handles[side])) << "the manager let it go";
            EXPECT_EQ(link.engines.GetWindowEngine(Pane(side)), nullptr) << "no pane holds it";
            EXPECT_EQ(handles[side].GetLinesLink(), nullptr) << "its lines reach no one";
            EXPECT_EQ(handles[side].GetEngine(), nullptr) << "unloaded";
        }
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
    match.GetEngineSpec(0) = Scripted("Ansgar", "e2e4:25;g1f3:35;f1c4:45;e7e5:-15;b8c6:-20");
    match.GetEngineSpec(1) = Scripted("Brigida", "e7e5:-15;b8c6:-20;e2e4:25;g1f3:35;f1c4:45");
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

    ExpectPanesGivenBack(handles);
}

// In a tournament the first pane shows White's engine of each game and the second Black's:
// the panes are lent once for the run and named anew with each game's engines.
TEST_F(EngineMatchPanesTest, ATournamentsPanesNameEachGamesEnginesAnew) {
    EngineGameRunner runner(*own);
    EngineWrapper handles[2];
    {
        EngineTournament tournament(DirEntry(dir.SPath("Panes.rztourn")), *own, runner, handles[0],
                                    handles[1]);
        tournament.maximumMoves = 2;
        // Three seconds a game for each side.
        tournament.blitz[0] = TimeControlRecord{300, 0, 1000, 3};
        const std::string searches = "e2e4:25;e7e5:-15;g1f3:35;b8c6:-20;f1c4:45";
        for (const char* name : {"Ansgar", "Brigida", "Cosima"})
            ASSERT_TRUE(tournament.AddParticipant(Scripted(name, searches)));
        RzgDatabase database(dir.SPath("EngTourn.rzh"), true, false);
        EXPECT_EQ(tournament.Run(database), EngineTournament::RunEnd::Complete);
        EXPECT_EQ(database.GetGameCount(), 3);
    }
    EXPECT_EQ(link.lent, (std::vector<int>{0, 1})) << "two panes, lent once for the run";
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side == 0 ? "White's pane" : "Black's pane");
        std::string title;
        std::set<std::string> games; // the games whose lines the pane showed, "White-Black"
        for (const PaneLendingLink::Shown& output : link.panes[Pane(side)]) {
            EXPECT_EQ(output.engine, &handles[side]);
            if (output.output == Output::Title)
                title = output.name;
            if (output.output != Output::Lines)
                continue;
            games.insert(output.white + "-" + output.black);
            // The game's players by the engines' given names; the pane named after its side's.
            const std::string player = side == 0 ? output.white : output.black;
            EXPECT_EQ(output.name, "Fake Engine 1.0 " + player) << "the lines of its side";
            EXPECT_EQ(title, output.name) << "named after the engine whose lines it shows";
            EXPECT_EQ(output.blackToMove, side == 1);
        }
        // Each engine meets each other once; the scripted moves soon leave the rules (an
        // engine's searches go on from game to game), which ends a game early.
        EXPECT_EQ(games.size(), 3u) << "the lines of every game";
    }
    ExpectPanesGivenBack(handles);
}

// The user presses the start button of Brigida's pane while she plays White in the second game
// of three: the match ends there, the first game stored and in the result table, the second
// neither, its engines stopped after that search and the panes given back; the window was told once
// that the user stopped it. After the run the panes' stop link is cleared: a press reaches the
// runner no more, and the next run of the match plays all its games.
TEST_F(EngineMatchPanesTest, APressOnALentPaneStopsTheMatchKeepingTheGamesPlayed) {
    EngineGameRunner runner(*own);
    HeardStops listener;
    runner.SetRunListener(&listener);
    const auto edit = [this](EngineMatch& match) {
        // Each engine's searches of the three games, the third as in the first.
        match.GetEngineSpec(0) =
            Scripted("Ansgar", "e2e4:25;g1f3:35;f1c4:45;e7e5:-15;b8c6:-20;e2e4:25;g1f3:35;f1c4:45");
        match.GetEngineSpec(1) =
            Scripted("Brigida", "e7e5:-15;b8c6:-20;e2e4:25;g1f3:35;f1c4:45;e7e5:-15;b8c6:-20");
        match.fixedDepth = true;
        match.depth[0] = match.depth[1] = 1;
        match.SetGameCount(3);
        match.SetMaximumMoves(2);
        return true;
    };
    bool linkDuringRun = false;
    int secondGameSearches = 0;
    link.onShown = [&](EngineOutputWindow* pane, const PaneLendingLink::Shown& shown) {
        if (shown.output != Output::Lines || shown.white != "Brigida")
            return;
        linkDuringRun = link.engines.GetPaneStopLink().IsSet();
        if (++secondGameSearches == 1)
            link.engines.OnPaneStartPressed(pane);
    };
    const DirEntry file(dir.SPath("CompComp.rzmatch"));
    RzgDatabase database(dir.SPath("EngMatch.rzh"), true, false);
    EXPECT_TRUE(runner.RunMatch(file, edit, database));

    EXPECT_TRUE(linkDuringRun) << "the panes' stop link is set while the games play";
    EXPECT_EQ(listener.stops, 1);
    EXPECT_EQ(secondGameSearches, 1) << "no search after the stop";
    EXPECT_EQ(database.GetGameCount(), 1) << "the first game stored, the stopped one not";
    ASSERT_NE(runner.GetMatch(), nullptr);
    EXPECT_EQ(runner.GetMatch()->GetResults().size(), 1u) << "the result table's games";
    EXPECT_EQ(link.returned, (std::vector<EngineOutputWindow*>{Pane(0), Pane(1)}));
    for (int side = 0; side < 2; ++side)
        EXPECT_EQ(link.engines.GetWindowEngine(Pane(side)), nullptr) << "no pane holds an engine";

    EXPECT_FALSE(link.engines.GetPaneStopLink().IsSet()) << "cleared after the run";
    link.onShown = nullptr;
    link.engines.OnPaneStartPressed(Pane(0));
    EXPECT_EQ(listener.stops, 1) << "a press after the run reaches no runner";
    EXPECT_TRUE(runner.RunMatch(file, edit, database));
    EXPECT_EQ(database.GetGameCount(), 4) << "the next run plays its three games";
    EXPECT_EQ(listener.stops, 1);
}

// In a tournament of three engines the user presses a lent pane's start button while the second
// game plays: the run ends there, the first game played and the second still to play. After the
// run a press reaches the runner no more, and the next run plays the two games left.
TEST_F(EngineMatchPanesTest, APressOnALentPaneStopsTheTournamentBeforeItsNextGame) {
    EngineGameRunner runner(*own);
    HeardStops listener;
    runner.SetRunListener(&listener);
    const auto edit = [this](EngineTournament& tournament) {
        tournament.maximumMoves = 2;
        // Three seconds a game for each side.
        tournament.blitz[0] = TimeControlRecord{300, 0, 1000, 3};
        const std::string searches = "e2e4:25;e7e5:-15;g1f3:35;b8c6:-20;f1c4:45";
        for (const char* name : {"Ansgar", "Brigida", "Cosima"})
            EXPECT_TRUE(tournament.AddParticipant(Scripted(name, searches)));
        return static_cast<int>(EngineTournament::EditRun);
    };
    ASSERT_EQ(runner.OpenTournament(DirEntry(dir.SPath("Stop.rztourn")), edit),
              EngineTournament::EditRun);
    std::set<std::string> games; // the games whose lines the panes showed, "White-Black"
    bool pressed = false;
    link.onShown = [&](EngineOutputWindow* pane, const PaneLendingLink::Shown& shown) {
        if (shown.output != Output::Lines)
            return;
        games.insert(shown.white + "-" + shown.black);
        if (games.size() == 2 && !pressed) {
            pressed = true;
            link.engines.OnPaneStartPressed(pane);
        }
    };
    RzgDatabase database(dir.SPath("EngTourn.rzh"), true, false);
    EXPECT_TRUE(runner.RunTournament(database));
    EXPECT_EQ(listener.stops, 1);
    EXPECT_EQ(games.size(), 2u) << "no game after the stop";
    EngineTournament& tournament = *runner.GetTournament();
    EXPECT_EQ(tournament.FindNextGame(database, 1, false), 2)
        << "the first game played, the stopped one still to play";
    EXPECT_EQ(link.returned, (std::vector<EngineOutputWindow*>{Pane(0), Pane(1)}));

    EXPECT_FALSE(link.engines.GetPaneStopLink().IsSet()) << "cleared after the run";
    link.engines.OnPaneStartPressed(Pane(0));
    EXPECT_EQ(listener.stops, 1) << "a press after the run reaches no runner";
    EXPECT_TRUE(runner.RunTournament(database));
    EXPECT_EQ(games.size(), 3u) << "the next run plays the games left";
    EXPECT_EQ(tournament.FindNextGame(database, 1, false), 0) << "complete";
    EXPECT_EQ(listener.stops, 1);
}

} // namespace
