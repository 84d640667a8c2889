// The move tutor's threat search with stockfish: after a null move the opponent's best line is
// found, there is no search for a side in check or without an engine, and a search asked for
// while one runs (a command handled in its wait) starts nothing.
#include "app/playwindow/quarnwin/tutorthreatsearch.h"

#include "app/chess/gamecursor.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/setupposition.h"
#include "app/engines/searchsettings.h"
#include "app/playwindow/quarnwin/tests/quarnwinstockfish.h"
#include "app/playwindow/quarnwin/tests/quarnwintesthelpers.h"
#include "platform/system/messagequeue.h"

#include <functional>
#include <memory>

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
            GTEST_SKIP() << "stockfish is not installed";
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

} // namespace
