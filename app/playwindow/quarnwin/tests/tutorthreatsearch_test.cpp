// The move tutor's threat search with stockfish: after a null move the opponent's best line is
// found, there is no search for a side in check or without an engine, and a search asked for
// while one runs (a command handled in its wait) starts nothing. With the scripted engine,
// which answers at once with its first depth and then thinks long before its best move, a stop
// requested in the wait ends the search as stopped, without a line for the tutor to show.
#include "app/playwindow/quarnwin/tutorthreatsearch.h"

#include "app/chess/gamecursor.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/setupposition.h"
#include "app/engines/engine.h"
#include "app/engines/engine64.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/searchsettings.h"
#include "app/engines/tests/scratchengines.h"
#include "app/engines/tests/searchtesthelpers.h"
#include "app/playwindow/quarnwin/tests/quarnwinstockfish.h"
#include "app/playwindow/quarnwin/tests/quarnwintesthelpers.h"
#include "common/testing/generouswait.h"
#include "platform/system/messagequeue.h"

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

// A command posted to a window of its own: the loop that hands the messages on next runs it.
class ThreatSearchCommand {
public:
    explicit ThreatSearchCommand(std::function<void()> command)
        : command(std::move(command)), window(plat::CreateMessageWindow(&Dispatch)) {
        plat::SetWindowLongPtr(window, plat::GWLP_USERDATA, reinterpret_cast<plat::LONG_PTR>(this));
    }
    ~ThreatSearchCommand() { plat::DestroyWindow(window); }
    ThreatSearchCommand(const ThreatSearchCommand&) = delete;
    ThreatSearchCommand& operator=(const ThreatSearchCommand&) = delete;
    void Post() { plat::PostMessage(window, plat::WM_USER, 0, 0); }

private:
    static plat::LRESULT Dispatch(plat::HWND hwnd, plat::UINT message, plat::WPARAM, plat::LPARAM) {
        auto* posted = reinterpret_cast<ThreatSearchCommand*>(
            plat::GetWindowLongPtr(hwnd, plat::GWLP_USERDATA));
        if (message == plat::WM_USER && posted != nullptr)
            posted->command();
        return 0;
    }
    std::function<void()> command;
    plat::HWND window;
};

class ThreatSearchTest : public QuarnPaneTest {
protected:
    static void SetUpTestSuite() { stockfish.Load("threat"); }
    static void TearDownTestSuite() { stockfish.Unload(); }
    void SetUp() override {
        QuarnPaneTest::SetUp();
        if (!stockfish.engine)
            FAIL() << "install the package stockfish";
        wrapper.SetEngine(stockfish.engine);
        wrapper.SetSearchSettings(&settings);
    }
    void TearDown() override {
        stockfish.WaitUntilIdle();
        QuarnPaneTest::TearDown();
    }
    void SetUpPosition(const char* fen) {
        SetupPosition setup(SString(fen), kFenPieceLetters);
        cursor.SetupFromPosition(setup);
        setup.Free();
    }

    static inline quarnwintest::SuiteStockfish stockfish;
    RZGame game;
    GameCursor cursor{&game};
    ChessEngine64::SearchSettings settings;
    ChessEngine64::EngineWrapper wrapper;
    EngineThreatSearch search;
};

TEST_F(ThreatSearchTest, AfterANullMoveTheOpponentsBestLineIsFound) {
    // White to move after 1.e4 e5 2.Nf3 Nc6: the line is Black's.
    SetUpPosition("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
    ASSERT_TRUE(search.Run(wrapper, *cursor.position));
    EXPECT_FALSE(search.IsRunning());
    EvaluatedVariation line;
    ASSERT_TRUE(search.GetFirstLine(line));
    ASSERT_FALSE(line.moves.empty());
    std::unique_ptr<Position> passed(cursor.position->Clone());
    passed->DoNullMove();
    EXPECT_TRUE(passed->IsLegal(line.moves.front())) << "a move of Black's";
}

TEST_F(ThreatSearchTest, NoSearchForASideInCheckOrWithoutAnEngine) {
    SetUpPosition("4k3/8/8/8/8/8/4q3/4K3 w - - 0 1");
    EvaluatedVariation line;
    EXPECT_FALSE(search.Run(wrapper, *cursor.position)) << "in check";
    EXPECT_FALSE(search.GetFirstLine(line));
    SetUpPosition("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    ChessEngine64::EngineWrapper empty;
    EXPECT_FALSE(search.Run(empty, *cursor.position)) << "no engine";
    EXPECT_FALSE(search.GetFirstLine(line));
}

TEST_F(ThreatSearchTest, ASearchAskedForWhileOneRunsStartsNothing) {
    SetUpPosition("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
    int nested = -1;
    ThreatSearchCommand again([&] { nested = search.Run(wrapper, *cursor.position) ? 1 : 0; });
    again.Post();
    EXPECT_TRUE(search.Run(wrapper, *cursor.position));
    EXPECT_EQ(nested, 0);
}

// The scripted engine answers a search at once with depth 1 and its line (a line that shallow is
// held back until the search ends) and then thinks for eight seconds before its best move: a
// stop requested once the depth has come is the stop of a search still running.
class StoppedThreatSearchTest : public QuarnPaneTest {
protected:
    void SetUp() override {
        QuarnPaneTest::SetUp();
        root = std::filesystem::temp_directory_path() /
               ("ardenix-stoppedthreat-" + std::to_string(getpid()));
        manager = enginetest::ScratchEngineManager(root.string());
        const std::string descriptor = enginetest::WriteUciDescriptor(
            root.string(), "Scripted", ARDENIX_FAKE_UCI_ENGINE, "", "Parameter=thinking 8000\n");
        std::int32_t status = -1;
        const int index =
            manager->LoadUciEngine(SString(), SString(descriptor.c_str()), status, 1024);
        ASSERT_GE(index, 0) << status;
        engine = manager->GetEngine(index);
        wrapper.SetEngine(engine);
        wrapper.SetSearchSettings(&settings);
    }
    void TearDown() override {
        // The engine's late best move ends its search; then it can go.
        if (engine)
            EXPECT_TRUE(
                searchtest::PumpUntil([this] { return !engine->AsEngine64()->IsSearching(); },
                                      ardenix_testing::kGenerousWaitMs));
        wrapper.SetEngine(nullptr);
        manager.reset();
        std::filesystem::remove_all(root);
        QuarnPaneTest::TearDown();
    }

    std::filesystem::path root;
    std::unique_ptr<LoadedEngineManager> manager;
    Engine* engine = nullptr;
    RZGame game;
    GameCursor cursor{&game};
    ChessEngine64::SearchSettings settings;
    ChessEngine64::EngineWrapper wrapper;
    EngineThreatSearch search;
};

TEST_F(StoppedThreatSearchTest, AStopBeforeTheBestMoveEndsTheSearchAsStoppedWithoutALine) {
    // Black to move in the start position: after the null move the engine's e2e4 e7e5 is legal.
    SetupPosition setup(SString("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1"),
                        kFenPieceLetters);
    cursor.SetupFromPosition(setup);
    setup.Free();
    bool depthCame = false;
    bool runningWhenStopped = false;
    ThreatSearchCommand stop([&] {
        depthCame = searchtest::PumpUntil([&] { return wrapper.GetSearchDepth() == 1; },
                                          ardenix_testing::kGenerousWaitMs);
        runningWhenStopped = search.IsRunning();
        search.RequestStop();
    });
    stop.Post();
    EXPECT_FALSE(search.Run(wrapper, *cursor.position)) << "a stopped search counts as finished";
    EXPECT_TRUE(depthCame) << "the engine never answered the search";
    EXPECT_TRUE(runningWhenStopped);
    EXPECT_TRUE(engine->AsEngine64()->IsSearching()) << "the best move came before the stop";
    EXPECT_FALSE(search.IsRunning());
    // The tutor shows a threat only from the search's line: a stopped search has none.
    EvaluatedVariation line;
    EXPECT_FALSE(search.GetFirstLine(line));
}

} // namespace
