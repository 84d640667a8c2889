// The tactics window over a run: the run starts once the board is shown, a task with Black to
// move shows the board from Black's side and names White after the side to move, the user plays
// one move a task, the hint marks the solution's square, and closing during a task asks first;
// with its picture (screenshots/online_tactics.png).
#include "app/boards/area/tests/boardlayoutwait.h"
#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/rzgame.h"
#include "app/chess/setupposition.h"
#include "app/gamewindow/gamewin/tests/gamewintesthelpers.h"
#include "app/online/models/playeritem.h"
#include "app/online/models/sessionhost.h"
#include "app/online/models/tacticgamesession.h"
#include "app/playwindow/sessionwin/sessionchatwin.h"
#include "app/playwindow/sessionwin/tacticgamewin.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

// A host that keeps the run's messages and answers the close question as told.
class TacticsTestHost : public SessionHost {
public:
    // Keeps just each message's subtype, in sending order, so a test can compare the whole traffic
    // of a run with a list such as {802, 803}. Every send is answered with 1.
    int Send(const SocketsMessage& message, std::int32_t) override {
        sent.push_back(message.subType);
        return 1;
    }
    std::int32_t GetOwnId() const override { return 77; }
    SString GetOwnName() const override { return "Ludo"; }
    std::uint32_t GetOwnStatus() const override { return 0; }
    bool IsSysop() const override { return false; }
    bool IsGuest() const override { return false; }
    bool IsVariantAllowed(int variant) const override { return variant == 0; }
    SString GetUserName(std::int32_t) const override { return SString(); }
    const PlayerItem* FindPlayer(std::int32_t) const override { return nullptr; }
    void RemoveSession(GameSession&) override {}
    void Reconnect() override {}
    // The question is noted before it is answered, so the count of questions shows whether one was
    // asked, whatever the answer.
    bool AskYesNo(const SString& question) override {
        questions.push_back(question.GetStr());
        return answerYes;
    }
    void ShowInfo(const SString&) override {}
    void Broadcast(std::int32_t) override {}
    std::uint32_t Now() const override { return 0; }
    void SetDelayTimer(ActionDelayQueue&, bool) override {}

    std::vector<std::uint16_t> sent;
    std::vector<std::string> questions;
    bool answerYes = false;
};

// Numbers the squares file by file from a1 = 0: "d1" gives 3 * 8 + 0 = 24, "d8" gives 3 * 8 + 7 =
// 31 and "h8" gives 63. Nothing is checked, so the name must be a small letter a to h followed by
// a digit 1 to 8.
int Square(const char* name) {
    return (name[0] - 'a') * 8 + (name[1] - '1');
}

// A task of the position with its solution's first move.
RZGame Task(const char* fen, const char* from, const char* to) {
    RZGame game;
    GameCursor cursor(&game);
    SetupPosition setup(SString(fen), kFenPieceLetters);
    // The position has to be in the game before the move is appended, as the move is played from
    // it. The solution then stands as the first move of the line.
    cursor.SetupFromPosition(setup);
    setup.Free();
    cursor.AppendMove(Square(from), Square(to), 0);
    return game;
}

class TacticWindowTest : public GameWinTest {
protected:
    // Brings the window up to the point where the run starts. The run is made first because the
    // window keeps working with the plain pointer it is given here, and OnBoardReady comes last,
    // once the window is built, shown and painted.
    void Open() {
        run = std::make_unique<TacticGameSession>(&lobby, TacticParams{300, 60, 0});
        win = std::make_unique<TacticGameWin>(host.get(), nullptr, run.get());
        win->CreateKernel(new RZGame, true);
        win->SetPosSizePixel(Point(0, 0), host->GetOutputSizePixel());
        win->Build();
        win->Show();
        ardenix_testing::PumpAndPaint();
        win->OnBoardReady(true);
    }
    // Takes things down against the order of Open: the window before the run it points to, and
    // both before the base class clears up, since the window was made inside its host.
    void TearDown() override {
        win.reset();
        run.reset();
        GameWinTest::TearDown();
    }

    // Declared before the run, which holds its address, so that it is still there when the run is
    // destroyed.
    TacticsTestHost lobby;
    std::unique_ptr<TacticGameSession> run;
    std::unique_ptr<TacticGameWin> win;
};

} // namespace

TEST_F(TacticWindowTest, ABlackTaskIsSeenFromBlackAndTakesOneMove) {
    Open();
    // Open has already reported the board as ready. The second report must not start the run
    // again, so a single 802 is expected.
    win->OnBoardReady(true);
    EXPECT_EQ(lobby.sent, std::vector<std::uint16_t>{802}) << "one run started";
    EXPECT_EQ(win->GetDisplayFlags(), TacticGameWin::kTacticDisplayFlags)
        << "the run's restricted commands";
    TacticGameKernel* kernel = win->GetTacticKernel();
    ASSERT_NE(kernel, nullptr);
    // Black mates on the back rank with d8-d1, so the task has one move to find, and it is
    // Black's.
    run->LoadTask(Task("3q2k1/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1", "d8", "d1"));
    EXPECT_TRUE(win->IsBoardFlipped());
    EXPECT_TRUE(kernel->IsBlackToMove());
    // With Black to move the user is Black and gets the host's own name, while White's name field
    // carries a message text. That text depends on the side to move: 438 here, 437 in a task for
    // White.
    EXPECT_STREQ(kernel->GetGame().header.whitePlayer.GetLastName().GetStr(),
                 GetMessageText(438).GetStr());
    EXPECT_STREQ(kernel->GetGame().header.blackPlayer.GetLastName().GetStr(), "Ludo");
    EXPECT_TRUE(kernel->IsTaskClockRunning());
    EXPECT_TRUE(kernel->MayUserMove());
    // Enough clock time passes in one tick for the hint to appear. It marks the square the
    // solution's piece leaves, d8 (31), and not its target d1 (24).
    run->OnClockTick(3700);
    EXPECT_EQ(kernel->GetHintSquare(), Square("d8"));
    // The picture is taken after the board's layout is done, otherwise it could show a half-built
    // window.
    ASSERT_TRUE(PaintOnceBoardIsLaidOut(*win->GetBoardArea())) << "the board's layout is done";
    const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(plat::SaveWindowImage(win->GetHWND(), (shots / "online_tactics.png").string()));

    // The right answer sends 803 after the 802 of the start, counts as solved, stops the task's
    // clock and closes move entry.
    kernel->EnterUserMove(Square("d8"), Square("d1"), 0);
    EXPECT_EQ(lobby.sent, (std::vector<std::uint16_t>{802, 803}));
    EXPECT_EQ(run->GetResults().solved, 1);
    EXPECT_FALSE(kernel->MayUserMove());
    EXPECT_FALSE(kernel->IsTaskClockRunning());
    // The ply stays at 1 and nothing more is sent, so a late move neither changes the board nor
    // reaches the server.
    kernel->EnterUserMove(Square("g8"), Square("h8"), 0);
    EXPECT_EQ(kernel->GetCursor().GetPly(), 1) << "a second move is refused";
    EXPECT_EQ(lobby.sent.size(), 2u);
}

TEST_F(TacticWindowTest, AWhiteTaskIsSeenFromWhite) {
    Open();
    // The black task with the colours swapped: White mates with d1-d8, and the board keeps its
    // normal direction.
    run->LoadTask(Task("6k1/5ppp/8/8/8/8/5PPP/3Q2K1 w - - 0 1", "d1", "d8"));
    EXPECT_FALSE(win->IsBoardFlipped());
    EXPECT_STREQ(win->GetTacticKernel()->GetGame().header.whitePlayer.GetLastName().GetStr(),
                 GetMessageText(437).GetStr());
}

TEST_F(TacticWindowTest, ClosingDuringATaskAsksAndNoKeepsTheRun) {
    Open();
    run->LoadTask(Task("6k1/5ppp/8/8/8/8/5PPP/3Q2K1 w - - 0 1", "d1", "d8"));
    // A running task already bars a plain close. QueryClose is the call that may put the question
    // to the user.
    EXPECT_FALSE(win->MayClose());
    run->OnSent(0);
    lobby.answerYes = false;
    EXPECT_FALSE(win->QueryClose());
    EXPECT_EQ(lobby.questions.size(), 1u);
    EXPECT_TRUE(run->IsTaskRunning());
    lobby.answerYes = true;
    EXPECT_TRUE(win->QueryClose());
    EXPECT_TRUE(run->IsGivenUp());
    // Guards the index below: the size is unsigned, so with a single message size() - 2 would wrap
    // round to a huge number.
    ASSERT_GE(lobby.sent.size(), 2u);
    EXPECT_EQ(lobby.sent[lobby.sent.size() - 2], 801);
    EXPECT_EQ(lobby.sent.back(), 19) << "the given-up run's report follows";
    EXPECT_TRUE(win->MayClose());

    // Even with a new task loaded, the run stays given up. The count of questions therefore
    // remains at the two asked above.
    run->LoadTask(Task("6k1/5ppp/8/8/8/8/5PPP/3Q2K1 w - - 0 1", "d1", "d8"));
    EXPECT_TRUE(win->QueryClose()) << "a given-up run closes without a question";
    EXPECT_EQ(lobby.questions.size(), 2u);
}

// A task is stored with the user's answer when it was the first solution; any other answer
// gives way to the first solution, asked as a training question, and the game is marked as a
// training game.
TEST_F(TacticWindowTest, TheRunsLinkGivesTheRunsFlagsAndMarksAMovesFromSquare) {
    Open();
    auto* link = dynamic_cast<GameSessionTacticGameWinLink*>(run->GetWinLink());
    ASSERT_NE(link, nullptr) << "the run drives its window through the tactics link";
    // Clears the flags Open left behind, so that the check below sees what the link itself sets.
    win->SetDisplayFlags(0);
    EXPECT_EQ(static_cast<std::uint32_t>(link->ApplyPlayDisplayFlags()),
              TacticGameWin::kTacticDisplayFlags);
    EXPECT_EQ(win->GetDisplayFlags(), TacticGameWin::kTacticDisplayFlags);

    run->LoadTask(Task("6k1/5ppp/8/8/8/8/5PPP/3Q2K1 w - - 0 1", "d1", "d8"));
    ServerMoveRecord move;
    move.from = Square("d1");
    move.to = Square("d8");
    SessionGameActionData record;
    record.action = std::make_unique<GameAction>(GameAction::MakeServerMove(move));
    link->OnTacticEvent(record);
    EXPECT_EQ(win->GetTacticKernel()->GetHintSquare(), Square("d1"));
    // A record without an action has no from square to mark. The mark of the previous move must
    // survive it and not be cleared.
    SessionGameActionData empty;
    link->OnTacticEvent(empty);
    EXPECT_EQ(win->GetTacticKernel()->GetHintSquare(), Square("d1")) << "no move, no mark";
}

TEST_F(TacticWindowTest, TheStoredTaskHoldsTheFirstSolution) {
    Open();
    TacticGameKernel* kernel = win->GetTacticKernel();
    ASSERT_NE(kernel, nullptr);
    const char* task = "3q2k1/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1";
    run->LoadTask(Task(task, "d8", "d1"));
    // A legal move, but not the solution, so the line holds a wrong answer when the solution is
    // put in.
    kernel->EnterUserMove(Square("g8"), Square("h8"), 0);
    ASSERT_EQ(kernel->GetCursor().GetLineLength(), 1);
    // Replaces the wrong answer and does not add a variation or a second move: the line is one
    // move long before and after.
    kernel->PutSolution();
    GameCursor& cursor = kernel->GetCursor();
    ASSERT_EQ(cursor.GetLineLength(), 1) << "the solution alone";
    const CompactMove stored(cursor.GetMove(0));
    EXPECT_EQ(stored.from, Square("d8"));
    EXPECT_EQ(stored.to, Square("d1"));
    MoveAnnoBlock* notes = cursor.GetMove(0).GetAnnotations();
    ASSERT_NE(notes, nullptr);
    EXPECT_TRUE(notes->HasTraining()) << "asked as a question";
    EXPECT_EQ(kernel->GetGame().body.GetGameAnnotations().GetMedals(),
              TacticGameKernel::kTrainingMedal);

    // Loading the task again starts it afresh, without the answer or the training mark of the
    // first round.
    run->LoadTask(Task(task, "d8", "d1"));
    kernel->EnterUserMove(Square("d8"), Square("d1"), 0);
    kernel->PutSolution();
    EXPECT_EQ(kernel->GetCursor().GetLineLength(), 1);
    MoveAnnoBlock* kept = kernel->GetCursor().GetMove(0).GetAnnotations();
    // A move without any annotations passes as well as one whose annotations hold no training
    // question.
    EXPECT_TRUE(kept == nullptr || !kept->HasTraining()) << "a solved task is kept as played";
    EXPECT_NE(kernel->GetGame().body.GetGameAnnotations().GetMedals(),
              TacticGameKernel::kTrainingMedal);
}

struct AreaCase {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    std::string name;
    int grid;
    int mainArea;
};

class TacticMainArea : public ::testing::TestWithParam<AreaCase> {};

TEST_P(TacticMainArea, IsHalfTheGridAndAtLeast600) {
    EXPECT_EQ(TacticGameWin::MainAreaWidth(GetParam().grid), GetParam().mainArea);
}

// The three cases cover both sides of the limit: 1400 halves to 700, 1000 halves to 500 and is
// raised to 600, and 1201 gives 600 because the half pixel is dropped.
INSTANTIATE_TEST_SUITE_P(Grids, TacticMainArea,
                         ::testing::Values(AreaCase{"Grid1400", 1400, 700},
                                           AreaCase{"Grid1000", 1000, 600},
                                           AreaCase{"Grid1201", 1201, 600}),
                         [](const auto& info) { return info.param.name; });
