// The program's answer in a play window: after the user's move the program takes the other
// side, and stockfish, found as the user's installed UCI engine, enters a legal black move;
// at a blitz level chosen in the level dialog the engine is told both sides' clocks; at a
// beginner's friend level of the product window the engine still answers; a kibitzer started
// while the engine thinks leaves its answer to come and then analyses.
#include "app/chess/gamecursor.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/tests/scratchengines.h"
#include "app/engines/tests/searchtesthelpers.h"
#include "app/engines/ucidriver.h"
#include "app/engines/uciengine64.h"
#include "app/game/kernel/boardview.h"
#include "app/game/kernel/tests/scriptedkernelservices.h"
#include "app/play/playenginedriver.h"
#include "app/play/quarn/playquarngamekernel.h"
#include "app/playwindow/quarnframe/playquarnframewnd.h"
#include "app/playwindow/window/playquarngamewin.h"
#include "app/playwindow/window/tests/playwindowtesthelpers.h"
#include "app/settings/appparams.h"
#include "common/testing/generouswait.h"
#include "platform/system/uiservice.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;
constexpr const char* kStockfish = "/usr/games/stockfish";

// Stockfish as the user's only installed engine.
class PlayEngineTest : public PlayWindowTest {
protected:
    void SetUp() override {
        PlayWindowTest::SetUp();
        ASSERT_TRUE(fs::exists(kStockfish)) << "install the package stockfish";
        const std::string root = (folder.Path() / "engines").string();
        fs::create_directories(root);
        enginetest::WriteUciDescriptor(root, "Stockfish", kStockfish, "",
                                       "Author=The Stockfish developers\n");
        // A busy machine may keep the engine's first answer waiting.
        engines = enginetest::ScratchEngineManager(root, 60000);
    }
    void TearDown() override {
        frame.reset();
        engines.reset();
        PlayWindowTest::TearDown();
    }
    // The last "go" line the kernel's engine was sent.
    static std::string LastGoLine(GameDocument::PlayGameKernel& kernel) {
        ChessEngine64::EngineWrapper* wrapper = kernel.GetOpponentEngine();
        auto* uci =
            wrapper ? dynamic_cast<ChessEngineUCI::UCIEngine64*>(wrapper->GetEngine()) : nullptr;
        if (uci == nullptr || uci->Driver() == nullptr)
            return {};
        const std::vector<std::string> lines = uci->Driver()->SentLines();
        for (auto it = lines.rbegin(); it != lines.rend(); ++it)
            if (it->rfind("go", 0) == 0)
                return *it;
        return {};
    }

    std::unique_ptr<LoadedEngineManager> engines;
};

// A board that shows nothing, for a play window whose host gives it none.
class QuietBoard : public BoardView {
public:
    void ShowPositionWithMarks(const Board&, const BoardMarks&, bool) override {}
    void AnimateMoves(const Move&, const Move&, const Move&, bool, bool) override {}
    void RedrawSquare(int) override {}
    bool IsFlipped() const override { return false; }
    void SetMarks(const BoardMarks&, bool) override {}
    void SetBoardVariant(const Position&) override {}
    void SetMoveSquares(int, int) override {}
    void ShowMoveMade(bool, int, int, int) override {}
    void CancelDrag() override {}
    void RestoreDragMark() override {}
    void ShowLastMoveText(const SString&) override {}
    void ShowGameText(const SString&) override {}
    void SetWaitingForInput(bool) override {}
    void PlayMoveSound(const Position&, const Move&) override {}
    void PaintNow() override {}
    bool CanShowEngineAnimation() override { return false; }
    void ShowEngineAnimation(EngineAnimation&) override {}
};

// The user drops a piece from one square onto another on the board of the window's kernel
// (the quiet board when it has none): the board reports the move to the kernel, which enters
// it and lets the program answer.
void UserDrops(PlayGameWin& win, const char* from, const char* to) {
    static QuietBoard quiet;
    GameDocument::PlayGameKernel& kernel = *win.GetPlayKernel();
    if (kernel.GetBoard() == nullptr)
        kernel.SetBoard(&quiet);
    BoardView* board = kernel.GetBoard();
    board->fromSquare = static_cast<std::uint8_t>(chesstest::Square(from));
    board->toSquare = static_cast<std::uint8_t>(chesstest::Square(to));
    board->modifiers = 0;
    board->moveEntered.Call(board);
}

// A product play frame that shows its play window in the tests' host.
class DriverQuarnFrame : public PlayQuarnFrameWnd {
public:
    void ShowIn(Window* host) { ReplaceGameWin(std::make_unique<PlayQuarnGameWin>(host, this)); }
};

TEST_F(PlayEngineTest, TheEngineAnswersTheUsersMove) {
    PlayGameWin& win = MakeWindow();
    GameDocument::PlayGameKernel& kernel = *win.GetPlayKernel();
    UserDrops(win, "e2", "e4");
    EXPECT_EQ(kernel.GetProgramColour(), GameDocument::PlayGameKernel::kBlack);
    ASSERT_TRUE(win.GetEngineDriver()->IsSearching() || kernel.GetCurrentPly() == 2)
        << "no search started";
    if (kernel.GetCurrentPly() == 1)
        EXPECT_FALSE(kernel.IsClockStopped()) << "the program's clock runs while it thinks";
    ASSERT_TRUE(searchtest::PumpUntil([&] { return kernel.GetCurrentPly() == 2; },
                                      ardenix_testing::kGenerousWaitMs));
    EXPECT_TRUE(kernel.IsUserToMove());
    EXPECT_FALSE(kernel.IsClockStopped()) << "the user's clock runs after the program's move";
}

TEST_F(PlayEngineTest, TheBlitzLevelChosenReachesTheEngineAsBothClocks) {
    PlayGameWin& win = MakeWindow();
    GameDocument::PlayGameKernel& kernel = *win.GetPlayKernel();
    ASSERT_TRUE(kernel.AskBlitzLevel([](TimeControl* periods) {
        periods[0] = TimeControl{3000, 100, TimeControl::kRestOfGame, TimeControl::BlitzIncrement};
        return true;
    }));
    EXPECT_TRUE(win.IsBlitzLevel());
    UserDrops(win, "e2", "e4");
    ASSERT_TRUE(searchtest::PumpUntil([&] { return kernel.GetCurrentPly() == 2; },
                                      ardenix_testing::kGenerousWaitMs));
    const std::string go = LastGoLine(kernel);
    EXPECT_NE(go.find(" btime "), std::string::npos) << go;
    EXPECT_NE(go.find(" binc 1000"), std::string::npos) << go;
    EXPECT_EQ(go.find("movetime"), std::string::npos) << go;
}

// Stockfish is listed without its Chess960 switch: the engine of standard chess is tried for a
// Chess960 game, declares the variant when it starts and answers, castling going to it as the
// king taking its rook; a standard game afterwards is answered too.
TEST_F(PlayEngineTest, TheStandardEngineAnswersAChess960GameAndAStandardOneAfterIt) {
    PlayGameWin& win = MakeWindow();
    GameDocument::PlayGameKernel& kernel = *win.GetPlayKernel();
    kernel.GetLevel().SetPlies(4);
    kerneltest::ScriptServices(kernel).askChess960Start = [](int) { return 192; }; // BBQNRKNR
    ASSERT_TRUE(kernel.StartChess960Game());
    const auto play = [&](const char* from, const char* to) {
        const int ply = kernel.GetCurrentPly();
        // The board takes the king onto its rook as the castling.
        UserDrops(win, from, to);
        return kernel.GetCurrentPly() == ply + 1 &&
               searchtest::PumpUntil([&] { return kernel.GetCurrentPly() == ply + 2; },
                                     ardenix_testing::kGenerousWaitMs);
    };
    ASSERT_TRUE(play("g1", "f3")) << "no answer in the Chess960 game";
    // The king onto its rook castles short.
    ASSERT_TRUE(play("f1", "h1")) << "no answer after castling";
    ChessEngine64::EngineWrapper* wrapper = kernel.GetOpponentEngine();
    auto* uci =
        wrapper ? dynamic_cast<ChessEngineUCI::UCIEngine64*>(wrapper->GetEngine()) : nullptr;
    ASSERT_NE(uci, nullptr);
    std::string position;
    for (const std::string& line : uci->Driver()->SentLines())
        if (line.rfind("position", 0) == 0)
            position = line;
    EXPECT_NE(position.find(" w HEhe - 0 0 moves g1f3 "), std::string::npos) << position;
    EXPECT_NE(position.find(" f1h1"), std::string::npos) << position;

    // The short Chess960 game is asked about before the standard game replaces it: the user
    // lets it go.
    plat::RecordingUiService ui;
    plat::UiService* previousUi = plat::SetUiService(&ui);
    ui.ScriptAnswers({plat::IDNO});
    const bool replaced = kernel.NewGameAskVariant(false);
    plat::SetUiService(previousUi);
    ASSERT_TRUE(replaced);
    ASSERT_EQ(kernel.GetVariant(), Variant::kClassical);
    EXPECT_TRUE(play("e2", "e4")) << "no answer in the standard game after the Chess960 one";
}

// The friend level searches many lines to a small depth and picks one: the window's engine
// must be given that search, not a search without limit.
TEST_F(PlayEngineTest, AtTheFriendLevelOfTheProductWindowTheEngineAnswers) {
    AppParams app;
    PlayQuarnGameWin::SetAppSettings(&app);
    auto quarnFrame = std::make_unique<DriverQuarnFrame>();
    quarnFrame->ShowIn(host.get());
    auto& win = *static_cast<PlayQuarnGameWin*>(quarnFrame->GetPlayGameWindow());
    win.SetPosSizePixel(Point(0, 0), host->GetOutputSizePixel());
    win.Build();
    win.Show();
    PumpFor(250);
    PlayQuarnGameKernel& kernel = *win.GetQuarnKernel();
    kernel.SetFriendLevel(700);
    UserDrops(win, "e2", "e4");
    const bool answered = searchtest::PumpUntil([&] { return kernel.GetCurrentPly() == 2; },
                                                ardenix_testing::kGenerousWaitMs);
    const std::string go = LastGoLine(kernel);
    quarnFrame.reset();
    Pump();
    PlayQuarnGameWin::SetAppSettings(nullptr);
    ASSERT_TRUE(answered) << "the engine did not answer; " << go;
    EXPECT_NE(go.find(" depth "), std::string::npos) << go;
}

// The kibitzer started while the program thinks about its move: the program's move still enters
// the game, and the kibitzer's engine then analyses the position after it.
TEST_F(PlayEngineTest, AKibitzerStartedWhileTheProgramThinksLetsItsMoveCome) {
    AppParams app;
    PlayQuarnGameWin::SetAppSettings(&app);
    auto quarnFrame = std::make_unique<DriverQuarnFrame>();
    quarnFrame->ShowIn(host.get());
    auto& win = *static_cast<PlayQuarnGameWin*>(quarnFrame->GetPlayGameWindow());
    win.SetPosSizePixel(Point(0, 0), host->GetOutputSizePixel());
    win.Build();
    win.Show();
    PumpFor(250);
    PlayQuarnGameKernel& kernel = *win.GetQuarnKernel();
    ASSERT_TRUE(kernel.SetLevelFixedTime(2));
    UserDrops(win, "e2", "e4");
    const bool thinking = win.GetEngineDriver()->IsSearching();
    const bool kibitzer = thinking && win.AddDefaultEnginePane();
    const bool answered = searchtest::PumpUntil([&] { return kernel.GetCurrentPly() == 2; },
                                                ardenix_testing::kGenerousWaitMs);
    ChessEngine64::EngineWrapper* pane = kernel.GetEngine();
    const bool analysing =
        answered && pane != nullptr &&
        searchtest::PumpUntil([&] { return pane->IsSearching() && pane->HasBestMove(); },
                              ardenix_testing::kGenerousWaitMs);
    quarnFrame.reset();
    Pump();
    PlayQuarnGameWin::SetAppSettings(nullptr);
    ASSERT_TRUE(thinking) << "the program did not think about its move";
    ASSERT_TRUE(kibitzer) << "the kibitzer did not start";
    EXPECT_TRUE(answered) << "the program's move did not come";
    EXPECT_TRUE(analysing) << "the kibitzer does not analyse the position after the move";
}

} // namespace
