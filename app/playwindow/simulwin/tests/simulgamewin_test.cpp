// The simul master's window in its frame, on a simul whose lobby keeps what it sends and on
// played sessions of a test host: the boards start the simul once they exist; a game takes a
// free board and none is left for one game too many; the pass deadlines by board count; the
// walking simul's passing with and without a deadline; the results counted into the room text;
// a finished board refilled from the waiting list without a question; the close questions;
// a move entered in advance dropped by a right click; the fifteen commands' enabled states in
// the three kinds; the waiting-list switch run twice; six boards, one maximised, as
// screenshots; the claim of a passed deadline; the chat partner who leaves with his board.
#include "app/playwindow/simulwin/simulgamewin.h"

#include "app/boards/board/boardwindow2d.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/gamewindow/gamewin/tests/gamewintesthelpers.h"
#include "app/online/chatstreamdata.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/events/eventlobby.h"
#include "app/online/events/simul.h"
#include "app/online/models/playgamesession.h"
#include "app/online/models/rzgamestatuschange.h"
#include "app/online/models/sessionhost.h"
#include "app/playwindow/multiwatch/multiboardarea.h"
#include "app/playwindow/simulwin/multigamecommands.h"
#include "app/shell/frames/playservertoolbar.h"
#include "app/shell/frames/sessionframes.h"
#include "framework/window/inputevent.h"
#include "framework/window/tests/pumpandpaint.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kMasterId = 41;
constexpr std::int32_t kFirstParticipant = 801;
constexpr std::int32_t kFirstSimulSession = 9101;

// The lobby of the simul: what it sends and the room texts.
class SimulTestLobby : public EventLobby {
public:
    std::int32_t GetOwnId() const override { return kMasterId; }
    int Send(const SocketsMessage& message, std::int32_t) override {
        sent.push_back(message);
        return 1;
    }
    void AddOutputLine(const SString&, std::int16_t, std::int16_t) override {}
    const PlayerItem* FindPlayerByName(const SString&) const override { return nullptr; }
    const PlayerItem* FindPlayer(std::int32_t) const override { return nullptr; }
    std::vector<std::int32_t> GetPlayerIds() const override { return {}; }
    void SendRoomText(const SString& text) override { roomText = text.GetStr(); }
    int BoardStarts() const {
        int count = 0;
        for (const SocketsMessage& message : sent)
            count += message.type == 1000 && message.subType == 31 ? 1 : 0;
        return count;
    }
    std::vector<SocketsMessage> sent;
    std::string roomText;
};

// The host of the board sessions: the requests they send.
class SimulSessionHost : public SessionHost {
public:
    int Send(const SocketsMessage& message, std::int32_t) override {
        sent.push_back(message);
        return 1;
    }
    std::int32_t GetOwnId() const override { return kMasterId; }
    SString GetOwnName() const override { return "Magnus"; }
    std::uint32_t GetOwnStatus() const override { return 0; }
    bool IsSysop() const override { return false; }
    bool IsGuest() const override { return false; }
    bool IsVariantAllowed(int variant) const override { return variant == 0; }
    SString GetUserName(std::int32_t) const override { return SString(); }
    const PlayerItem* FindPlayer(std::int32_t) const override { return nullptr; }
    void RemoveSession(GameSession&) override {}
    void Reconnect() override {}
    bool AskYesNo(const SString&) override { return true; }
    void ShowInfo(const SString&) override {}
    void Broadcast(std::int32_t) override {}
    std::uint32_t Now() const override { return 100000; }
    void SetDelayTimer(ActionDelayQueue&, bool) override {}

    // The move deadlines sent: (receiver, seconds).
    std::vector<std::pair<std::int32_t, std::int32_t>> Deadlines() const {
        std::vector<std::pair<std::int32_t, std::int32_t>> deadlines;
        for (SocketsMessage message : sent)
            if (message.subType == GameSession::kSessionRequestSubType) {
                RZGameStatusChange request;
                request.FromMessage(message);
                if (request.code == PlayGameSession::kMoveDeadline)
                    deadlines.emplace_back(message.value, request.extra);
            }
        return deadlines;
    }
    std::vector<SocketsMessage> sent;
};

class SimulGameWinTest : public GameWinTest {
protected:
    void SetUp() override {
        GameWinTest::SetUp();
        previousUi = plat::SetUiService(&ui);
        InstallSimulFrames();
    }
    void TearDown() override {
        if (frame && frame->GetHwnd())
            plat::DestroyWindow(frame->GetHwnd());
        frame = nullptr;
        Pump();
        sessions.clear();
        MultiGameFrameWnd::SetContentMaker(nullptr);
        MultiGameFrameWnd::SetCommandsMaker(nullptr);
        plat::SetUiService(previousUi);
        GameWinTest::TearDown();
    }
    // The frame of a simul of the kind with one invitation per board.
    SimulGameWin& OpenFrame(std::int32_t mode, int boards) {
        simul.title = "Evening Simul";
        simul.mode = mode;
        for (int board = 0; board < boards; ++board)
            simul.GetPlayers().FindOrAdd(Participant(board), 1800, 0);
        simul.boards = boards;
        frame = static_cast<MultiGameFrameWnd*>(MultiGameFrameFactory(simul).CreateFrame());
        EXPECT_NE(frame, nullptr);
        frame->ShowFrame();
        plat::MoveWindow(frame->GetHwnd(), 0, 0, 1000, 760, 1);
        ardenix_testing::PumpAndPaint();
        auto* window = dynamic_cast<SimulGameWin*>(frame->GetSimulWin());
        EXPECT_NE(window, nullptr);
        return *window;
    }
    static SString Participant(int board) {
        return SString(("Player" + std::to_string(board + 1)).c_str());
    }
    // A game of the board's participant, bound to a board; White for the master on even
    // boards (counted from 0).
    PlayGameSession& AddGame(SimulGameWin& window, int board) {
        return AddGameOf(window, board, Participant(board));
    }
    PlayGameSession& AddGameOf(SimulGameWin& window, int board, const SString& name) {
        const bool masterWhite = simul.MasterHasWhiteOn(board);
        const std::int32_t participant = kFirstParticipant + std::int32_t(sessions.size());
        RZStartGameData start;
        start.sessionId = kFirstSimulSession + std::int32_t(sessions.size());
        start.flags = RZSessionData::kSimul;
        start.firstPlayerId = masterWhite ? kMasterId : participant;
        start.secondPlayerId = masterWhite ? participant : kMasterId;
        start.firstPlayerName = masterWhite ? SString("Magnus") : name;
        start.secondPlayerName = masterWhite ? name : SString("Magnus");
        start.ownId = kMasterId;
        sessions.push_back(std::make_unique<PlayGameSession>(start));
        PlayGameSession& session = *sessions.back();
        session.SetHost(&host);
        session.OnSent(0);
        session.SetWinLink(std::make_unique<MultiGameSessionWinLink>(window, session));
        window.AssignBoard(session);
        return session;
    }
    // The participant's handshake: the game runs.
    void Begin(PlayGameSession& session) {
        const std::int32_t code = session.IsUserWhite() ? PlayGameSession::kHandshakeWhiteAnswer
                                                        : PlayGameSession::kHandshakeWhite;
        session.TakeRequest(RZGameStatusChange(code, session.GetId(), session.GetOpponentId()));
        // The lobby reports each send as done.
        session.OnSent(0);
    }
    SimulBoardKernel* KernelOf(SimulGameWin& window, const PlayGameSession& session) {
        return static_cast<SimulBoardKernel*>(window.FindKernelOfSession(session));
    }
    void MasterMoves(SimulGameWin& window, const PlayGameSession& session, const char* from,
                     const char* to) {
        KernelOf(window, session)
            ->PlayMoveBySquares(chesstest::Square(from), chesstest::Square(to), 0);
    }
    void ParticipantMoves(SimulGameWin& window, const PlayGameSession& session, const char* from,
                          const char* to) {
        SimulBoardKernel* kernel = KernelOf(window, session);
        SessionMoveRecord record;
        record.sessionId = session.GetId();
        record.moveIndex = static_cast<std::int16_t>(kernel->GetCurrentPly());
        record.timeHundredths = 100;
        record.fromSquare = static_cast<std::uint8_t>(chesstest::Square(from));
        record.toSquare = static_cast<std::uint8_t>(chesstest::Square(to));
        kernel->HandleOpponentMove(record);
    }
    template <class C> bool Enabled() {
        C command;
        EXPECT_TRUE(command.BindTo(frame));
        return command.IsEnabled();
    }
    template <class C> bool Checked() {
        C command;
        EXPECT_TRUE(command.BindTo(frame));
        return command.IsChecked();
    }
    std::vector<std::string> Questions() const {
        std::vector<std::string> texts;
        for (const plat::RecordedMessageBox& box : ui.boxes)
            texts.push_back(box.text);
        return texts;
    }

    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    SimulTestLobby lobby;
    Simul simul{&lobby, SString("Magnus")};
    SimulSessionHost host;
    std::vector<std::unique_ptr<PlayGameSession>> sessions;
    MultiGameFrameWnd* frame = nullptr;
};

TEST_F(SimulGameWinTest, TheBoardsStartTheSimulOnceTheyExistAndEachGameTakesAFreeBoard) {
    SimulGameWin& window = OpenFrame(Simul::ModeClock, 6);
    EXPECT_EQ(window.GetTitle(), SString("Simul of Evening Simul"));
    EXPECT_EQ(window.GetBoardArea()->GetBoardCount(), 6);
    EXPECT_TRUE(window.IsStarted());
    EXPECT_TRUE(window.IsRestartTimerArmed());
    EXPECT_EQ(simul.running, 1);
    EXPECT_EQ(lobby.BoardStarts(), 6);
    EXPECT_EQ(window.GetFreeCount(), 6);
    // Before their games come, the boards stay out of the grid.
    for (int cell = 0; cell < 6; ++cell)
        EXPECT_FALSE(window.GetBoardArea()->GetCell(cell)->IsShownInGrid()) << cell;
    for (int board = 0; board < 6; ++board) {
        PlayGameSession& session = AddGame(window, board);
        SimulBoardKernel* kernel = KernelOf(window, session);
        ASSERT_NE(kernel, nullptr) << board;
        const int cell = window.GetBoardArea()->IndexOfKernel(kernel);
        ASSERT_GE(cell, 0) << board;
        EXPECT_TRUE(window.GetBoardArea()->GetCell(cell)->IsShownInGrid()) << board;
        // Master-has-White off: boards 1, 3, 5 (counted from 1) White for the master.
        EXPECT_EQ(window.GetBoardArea()->GetCell(cell)->IsFlipped(), board % 2 == 1) << board;
        EXPECT_EQ(window.GetBoardArea()->GetCell(cell)->GetCaptionText(), Participant(board));
        EXPECT_EQ(window.GetBoardFlags(kernel), SimulGameWin::kBoardFlags);
    }
    EXPECT_EQ(window.GetActiveCount(), 6);
    EXPECT_EQ(window.GetFreeCount(), 0);
    // No free kernel, no board.
    PlayGameSession& extra = AddGame(window, 0);
    EXPECT_EQ(window.FindKernelOfSession(extra), nullptr);
    EXPECT_NE(window.GetSelectedKernel(), nullptr);
    // The online game tool bar of a simul: eight buttons.
    ASSERT_NE(frame->GetPlayToolBar(), nullptr);
    EXPECT_EQ(frame->GetPlayToolBar()->GetCommands(), PlayServerToolBar::ButtonCommands(true));
    EXPECT_EQ(frame->GetPlayToolBar()->GetCommands().size(), 8u);
}

// The simul frame's registry names one command per number, and its Maximize Next reads as the
// many-boards frames' command, declared once: name, number, keyboard command, tool tip, dots.
TEST_F(SimulGameWinTest, TheRegistryHoldsOneCommandPerNumberAndMaximizeNextAsTheManyBoards) {
    MultiGameCommandMgr registry;
    std::map<std::uint32_t, int> numbers;
    for (const auto& command : registry.GetCommands())
        if (command->GetCommandId() != 0)
            ++numbers[command->GetCommandId()];
    for (const auto& [number, count] : numbers)
        EXPECT_EQ(count, 1) << "number " << number;
    const MaximizeNextCmd next;
    const MultiWatchMaximizeNextCmd manyBoards;
    EXPECT_EQ(next.GetName(), SString("MaximizeNext"));
    EXPECT_EQ(next.GetCommandId(), 40438u);
    EXPECT_EQ(next.GetKeyNumber(), 217);
    EXPECT_EQ(next.GetToolTip(), GetMessageText(2852));
    EXPECT_NE(next.GetToolTip().Len(), 0u);
    EXPECT_NE(std::string(next.GetMenuText().GetStr()).find("..."), std::string::npos);
    EXPECT_EQ(next.GetMenuText(), manyBoards.GetMenuText());
    EXPECT_EQ(numbers[40438], 1);
}

TEST(SimulDeadlines, AreFifteenSecondsBelowThreeBoardsAndTenFromThree) {
    for (const auto& [boards, seconds] : {std::pair{1, 15}, std::pair{2, 15}, std::pair{3, 10},
                                          std::pair{6, 10}, std::pair{40, 10}}) {
        SCOPED_TRACE(boards);
        EXPECT_EQ(SimulGameWin::DeadlineSecondsFor(boards), seconds);
    }
}

TEST_F(SimulGameWinTest, TheWalkingMasterPassesOnAfterHisMoveAndTheParticipantsGetDeadlines) {
    SimulGameWin& window = OpenFrame(Simul::ModeWalking, 3);
    std::vector<PlayGameSession*> games;
    for (int board = 0; board < 3; ++board) {
        games.push_back(&AddGame(window, board));
        Begin(*games.back());
        ASSERT_TRUE(games.back()->IsRunning()) << board;
    }
    // The master stands at the first board, where he has White.
    ASSERT_EQ(window.GetSelectedKernel(), KernelOf(window, *games[0]));
    EXPECT_FALSE(window.MayPass()); // his own move there
    EXPECT_FALSE(window.MayClaimWinOnPass());
    host.sent.clear();
    MasterMoves(window, *games[0], "e2", "e4");
    // On to board 2, where the participant has White and is to move: he gets 10 seconds.
    EXPECT_EQ(window.GetSelectedKernel(), KernelOf(window, *games[1]));
    EXPECT_EQ(host.Deadlines(),
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{kFirstParticipant + 1, 10}}));
    EXPECT_EQ(window.GetBoardFlags(KernelOf(window, *games[1])), SimulGameWin::kBoardFlags);
    EXPECT_EQ(window.GetBoardFlags(KernelOf(window, *games[0])), 0u);
    EXPECT_EQ(window.GetBoardFlags(KernelOf(window, *games[2])), 0u);
    EXPECT_TRUE(window.MayPass());
    EXPECT_TRUE(window.MayClaimWinOnPass());
    EXPECT_TRUE(Enabled<SimulPassCmd>());
    EXPECT_TRUE(Enabled<SimulClaimWinCmd>());
    // The claim goes to board 2's game as the claim of its deadline.
    host.sent.clear();
    EXPECT_TRUE(window.ClaimWinOnPass());
    ASSERT_EQ(host.sent.size(), 1u);
    RZGameStatusChange claim;
    claim.FromMessage(host.sent[0]);
    EXPECT_EQ(claim.code, PlayGameSession::kDeadlineClaim);
    EXPECT_EQ(claim.value, games[1]->GetId());
    // His answer comes, the master moves there and passes on to board 3, where he is to move:
    // no deadline.
    ParticipantMoves(window, *games[1], "d2", "d4");
    host.sent.clear();
    MasterMoves(window, *games[1], "d7", "d5");
    EXPECT_EQ(window.GetSelectedKernel(), KernelOf(window, *games[2]));
    EXPECT_TRUE(host.Deadlines().empty());
    // The pass command walks on from there.
    ASSERT_TRUE(window.IsUserToMove(KernelOf(window, *games[2])));
    EXPECT_FALSE(Enabled<SimulPassCmd>());
    // After the last board the walk comes back to the first, whose participant is to move.
    host.sent.clear();
    MasterMoves(window, *games[2], "e2", "e4");
    EXPECT_EQ(window.GetSelectedKernel(), KernelOf(window, *games[0]));
    EXPECT_EQ(host.Deadlines(),
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{kFirstParticipant, 10}}));
    // There the pass command walks on to the next board without waiting for the move.
    ASSERT_TRUE(Enabled<SimulPassCmd>());
    SimulPassCmd pass;
    ASSERT_TRUE(pass.BindTo(frame));
    EXPECT_TRUE(pass.Execute());
    EXPECT_EQ(window.GetSelectedKernel(), KernelOf(window, *games[1]));
}

TEST_F(SimulGameWinTest, AWinADrawAndALossAreCountedIntoTheRoomText) {
    SimulGameWin& window = OpenFrame(Simul::ModeClock, 3);
    for (int board = 0; board < 3; ++board)
        Begin(AddGame(window, board));
    // Board 1: the master has White and wins; board 2 drawn; board 3: White (him) loses.
    KernelOf(window, *sessions[0])->SetResult(GameDocument::PlayGameKernel::kWhiteWon);
    KernelOf(window, *sessions[1])->SetResult(GameDocument::PlayGameKernel::kDraw);
    KernelOf(window, *sessions[2])->SetResult(GameDocument::PlayGameKernel::kBlackWon);
    EXPECT_NE(lobby.roomText.find("Games finished: 3"), std::string::npos) << lobby.roomText;
    EXPECT_NE(lobby.roomText.find("Wins = 1, Draws= 1, Losses: 1"), std::string::npos)
        << lobby.roomText;
    const int cell = window.GetBoardArea()->IndexOfKernel(KernelOf(window, *sessions[0]));
    EXPECT_EQ(window.GetBoardArea()->GetCell(cell)->GetCaptionText(),
              GetMessageText(SimulGameWin::kMsgFinished));
}

TEST_F(SimulGameWinTest, AFinishedBoardWithAWaitingListTakesTheNextPlayerWithoutAsking) {
    SimulGameWin& window = OpenFrame(Simul::ModeWaitingList, 2);
    PlayGameSession& first = AddGame(window, 0);
    Begin(first);
    Begin(AddGame(window, 1));
    ASSERT_TRUE(simul.AddToWaitingList(SString("Waiter")));
    KernelOf(window, first)->SetResult(GameDocument::PlayGameKernel::kWhiteWon);
    first.SetFinished(true);
    auto* board = dynamic_cast<BoardWindow2D*>(KernelOf(window, first)->GetBoard());
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(window.GetCloseBoardText(), SString("Start new game from waiting list"));
    lobby.sent.clear();
    window.AskCloseBoard(board);
    Pump();
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(window.GetActiveCount(), 1);
    EXPECT_EQ(lobby.BoardStarts(), 1);
    EXPECT_TRUE(simul.GetWaitingList().empty());
    EXPECT_EQ(simul.lastFromWaitingList, SString("Waiter"));
}

// A board's close item: only for a game that may end quietly, and only while another game goes
// on.
TEST_F(SimulGameWinTest, ABoardClosesOnlyForAQuietGameBesideAnotherOne) {
    SimulGameWin& window = OpenFrame(Simul::ModeClock, 2);
    PlayGameSession& first = AddGame(window, 0);
    Begin(first);
    first.SetFinished(true);
    const auto BoardOf = [&](const PlayGameSession& session) {
        return dynamic_cast<BoardWindow2D*>(KernelOf(window, session)->GetBoard());
    };
    ASSERT_NE(BoardOf(first), nullptr);
    EXPECT_FALSE(window.MayCloseBoard(BoardOf(first))) << "the only game";
    PlayGameSession& second = AddGame(window, 1);
    Begin(second);
    ASSERT_EQ(window.GetActiveCount(), 2);
    ASSERT_NE(BoardOf(first), nullptr);
    ASSERT_NE(BoardOf(second), nullptr);
    EXPECT_TRUE(window.MayCloseBoard(BoardOf(first))) << "a finished game beside a running one";
    EXPECT_FALSE(window.MayCloseBoard(BoardOf(second))) << "a running game";
}

TEST_F(SimulGameWinTest, ADrawOfferAsksAndGoesOutOnlyOnOk) {
    SimulGameWin& window = OpenFrame(Simul::ModeClock, 2);
    PlayGameSession& game = AddGame(window, 0);
    Begin(game);
    MasterMoves(window, game, "e2", "e4");
    ParticipantMoves(window, game, "e7", "e5");
    SimulBoardKernel* kernel = KernelOf(window, game);
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "Ok" : "Cancel");
        ui.boxes.clear();
        host.sent.clear();
        ui.ScriptAnswers({ok ? plat::IDOK : plat::IDCANCEL});
        EXPECT_TRUE(window.OfferOrAcceptDraw(kernel));
        EXPECT_EQ(Questions(), (std::vector<std::string>{std::string("Offer draw to ") +
                                                         Participant(0).GetStr()}));
        int offers = 0;
        for (SocketsMessage message : host.sent) {
            if (message.subType != GameSession::kSessionRequestSubType)
                continue;
            RZGameStatusChange request;
            request.FromMessage(message);
            offers += request.code == PlayGameSession::kDrawOffer ? 1 : 0;
        }
        EXPECT_EQ(offers, ok ? 1 : 0);
    }
}

// Resigning a board asks first: Cancel keeps the game and reports the command not done, OK
// loses it.
TEST_F(SimulGameWinTest, AResignationAsksAndOnlyOkLosesTheGame) {
    SimulGameWin& window = OpenFrame(Simul::ModeClock, 2);
    PlayGameSession& game = AddGame(window, 0);
    Begin(game);
    SimulBoardKernel* kernel = KernelOf(window, game);
    ui.ScriptAnswers({plat::IDCANCEL});
    EXPECT_FALSE(window.ResignBoard(kernel));
    EXPECT_EQ(Questions(), (std::vector<std::string>{std::string("Resign the game against ") +
                                                     Participant(0).GetStr()}));
    EXPECT_TRUE(game.IsRunning());
    ui.ScriptAnswers({plat::IDOK});
    EXPECT_TRUE(window.ResignBoard(kernel));
    // The master has White on the first board: Black wins.
    EXPECT_EQ(kernel->GetResult(), GameDocument::PlayGameKernel::kBlackWon);
}

// Close Finished closes the boards whose games are over and keeps the running ones.
TEST_F(SimulGameWinTest, CloseFinishedClosesOnlyTheFinishedBoards) {
    SimulGameWin& window = OpenFrame(Simul::ModeClock, 3);
    std::vector<PlayGameSession*> games;
    for (int board = 0; board < 3; ++board) {
        games.push_back(&AddGame(window, board));
        Begin(*games.back());
    }
    KernelOf(window, *games[1])->SetResult(GameDocument::PlayGameKernel::kWhiteWon);
    games[1]->SetFinished(true);
    ASSERT_EQ(window.GetActiveCount(), 3);
    MultiCloseFinishedCmd close;
    ASSERT_TRUE(close.BindTo(frame));
    EXPECT_TRUE(close.Execute());
    EXPECT_EQ(window.GetActiveCount(), 2);
    EXPECT_EQ(KernelOf(window, *games[1]), nullptr);
    EXPECT_NE(KernelOf(window, *games[0]), nullptr);
    EXPECT_NE(KernelOf(window, *games[2]), nullptr);
}

// With the waiting list switched off, players still on it take no board: closing a finished
// board asks first, and No keeps the board and the list.
TEST_F(SimulGameWinTest, WithTheWaitingListSwitchedOffAFinishedBoardAsksBeforeClosing) {
    SimulGameWin& window = OpenFrame(Simul::ModeWaitingList, 2);
    PlayGameSession& first = AddGame(window, 0);
    Begin(first);
    Begin(AddGame(window, 1));
    ASSERT_TRUE(simul.AddToWaitingList(SString("Waiter")));
    EnableWaitinglistCmd waiting;
    ASSERT_TRUE(waiting.BindTo(frame));
    ASSERT_TRUE(waiting.Execute());
    ASSERT_EQ(simul.mode, Simul::ModeWalking);
    KernelOf(window, first)->SetResult(GameDocument::PlayGameKernel::kWhiteWon);
    first.SetFinished(true);
    auto* board = dynamic_cast<BoardWindow2D*>(KernelOf(window, first)->GetBoard());
    ASSERT_NE(board, nullptr);
    ui.ScriptAnswers({plat::IDNO});
    window.AskCloseBoard(board);
    Pump();
    EXPECT_EQ(Questions(),
              (std::vector<std::string>{std::string("Close Board: ") + Participant(0).GetStr()}));
    EXPECT_EQ(window.GetActiveCount(), 2);
    EXPECT_EQ(simul.GetWaitingList().size(), 1u);
}

TEST_F(SimulGameWinTest, ClosingAsksToAbortAllGamesThenToResignThem) {
    SimulGameWin& window = OpenFrame(Simul::ModeClock, 2);
    PlayGameSession& first = AddGame(window, 0);
    PlayGameSession& second = AddGame(window, 1);
    Begin(first);
    Begin(second);
    ASSERT_TRUE(first.MayAbortAtOnce());
    // No to the abort, no to the resignation: the window stays.
    ui.ScriptAnswers({plat::IDNO, plat::IDNO});
    EXPECT_FALSE(window.MayClose());
    EXPECT_EQ(Questions(), (std::vector<std::string>{"Abort all games", "Resign all games"}));
    // Yes to the resignation: both games are lost and the window may close.
    ui.boxes.clear();
    ui.ScriptAnswers({plat::IDNO, plat::IDYES});
    EXPECT_TRUE(window.MayClose());
    EXPECT_EQ(KernelOf(window, first)->GetResult(), GameDocument::PlayGameKernel::kBlackWon);
    EXPECT_EQ(KernelOf(window, second)->GetResult(), GameDocument::PlayGameKernel::kWhiteWon);
    EXPECT_TRUE(first.IsOpponentGone());
}

// A program told to end (a termination signal) closes the simul without a question: games
// that may still be aborted are aborted, as Yes to the first question does; once a game is
// too far for that, every game is resigned, as Yes to the second does. The request holds for
// the rest of the process, so each run is a child process's.
TEST_F(SimulGameWinTest, AnEndingProgramAbortsTheGamesWithoutAQuestion) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            SimulGameWin& window = OpenFrame(Simul::ModeClock, 2);
            PlayGameSession& first = AddGame(window, 0);
            PlayGameSession& second = AddGame(window, 1);
            Begin(first);
            Begin(second);
            FeedBackManager::RequestTermination();
            const bool closes = window.MayClose();
            std::_Exit(closes && ui.boxes.empty() && first.IsAborted() && second.IsAborted() ? 0
                                                                                             : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(SimulGameWinTest, AnEndingProgramResignsGamesTooFarToAbortWithoutAQuestion) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            SimulGameWin& window = OpenFrame(Simul::ModeClock, 2);
            PlayGameSession& first = AddGame(window, 0); // the master has White
            PlayGameSession& second = AddGame(window, 1);
            Begin(first);
            Begin(second);
            MasterMoves(window, first, "e2", "e4");
            ParticipantMoves(window, first, "e7", "e5");
            if (first.MayAbortAtOnce())
                std::_Exit(2);
            FeedBackManager::RequestTermination();
            const bool closes = window.MayClose();
            const bool resigned =
                KernelOf(window, first)->GetResult() == GameDocument::PlayGameKernel::kBlackWon &&
                KernelOf(window, second)->GetResult() == GameDocument::PlayGameKernel::kWhiteWon;
            std::_Exit(closes && ui.boxes.empty() && resigned && !first.IsAborted() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(SimulGameWinTest, TheFramesCloseCheckAsksOnceAndTheCloseQuestionThenAsksNoMore) {
    SimulGameWin& window = OpenFrame(Simul::ModeClock, 2);
    PlayGameSession& first = AddGame(window, 0);
    Begin(first);
    ui.ScriptAnswers({plat::IDNO, plat::IDNO});
    EXPECT_FALSE(window.CanClosePanes());
    ui.boxes.clear();
    ui.ScriptAnswers({plat::IDYES});
    EXPECT_TRUE(window.CanClosePanes());
    EXPECT_EQ(Questions(), std::vector<std::string>{"Abort all games"});
    EXPECT_TRUE(first.IsAborted() || first.IsFinished());
    EXPECT_TRUE(window.QueryClose());
    EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST_F(SimulGameWinTest, ARightClickOnABoardWithAMoveInAdvanceOnlyDropsTheMove) {
    SimulGameWin& window = OpenFrame(Simul::ModeClock, 2);
    PlayGameSession& session = AddGame(window, 1); // the participant has White
    Begin(session);
    SimulBoardKernel* kernel = KernelOf(window, session);
    ASSERT_TRUE(kernel->AddPremove(chesstest::Square("e7"), chesstest::Square("e5"), false));
    auto* board = dynamic_cast<BoardWindow2D*>(kernel->GetBoard());
    ASSERT_NE(board, nullptr);
    MouseEvent click(board, Point(10, 10));
    window.OnBoardRightClick(&click);
    EXPECT_FALSE(kernel->ClearPremoves()); // nothing left to drop
}

TEST_F(SimulGameWinTest, TheCommandsFollowTheKindAndTheSelectedBoard) {
    struct Case {
        const char* name;
        std::int32_t mode;
        bool walking;
    };
    for (const Case& c :
         {Case{"clocks", Simul::ModeClock, false}, Case{"walking", Simul::ModeWalking, true},
          Case{"waiting list", Simul::ModeWaitingList, true}}) {
        SCOPED_TRACE(c.name);
        if (frame && frame->GetHwnd())
            plat::DestroyWindow(frame->GetHwnd());
        Pump();
        sessions.clear();
        simul.GetPlayers().Clear();
        SimulGameWin& window = OpenFrame(c.mode, 2);
        // Without a game on the selected board.
        EXPECT_FALSE(Enabled<MultiPingCmd>());
        EXPECT_FALSE(Enabled<MultiOfferDrawCmd>());
        EXPECT_FALSE(Enabled<MultiMaxMinimizeCmd>());
        EXPECT_FALSE(Enabled<MultiOfferAbortCmd>());
        EXPECT_FALSE(Enabled<MultiClaimWinCmd>());
        MultiPingCmd ping;
        ASSERT_TRUE(ping.BindTo(frame));
        EXPECT_FALSE(ping.Execute()) << "no game to ping the opponent of";
        for (bool enabled : {Enabled<MultiCloseFinishedCmd>(), Enabled<SimulRestartGameCmd>(),
                             Enabled<MaximizeNextCmd>(), Enabled<MultiReconnectCmd>(),
                             Enabled<ToggleSimulChatCmd>()})
            EXPECT_TRUE(enabled);
        EXPECT_TRUE(Checked<ToggleSimulChatCmd>());
        PlayGameSession& first = AddGame(window, 0);
        AddGame(window, 1);
        Begin(first);
        ASSERT_EQ(window.GetSelectedKernel(), KernelOf(window, first));
        EXPECT_TRUE(Enabled<MultiPingCmd>());
        EXPECT_TRUE(Enabled<MultiOfferAbortCmd>());
        EXPECT_TRUE(Enabled<MultiClaimWinCmd>());
        EXPECT_TRUE(Enabled<MultiMaxMinimizeCmd>());
        // No ply yet: nothing to offer a draw in or to resign.
        EXPECT_FALSE(Enabled<MultiOfferDrawCmd>());
        EXPECT_FALSE(Enabled<MultiResignCmd>());
        // The master's move on a board where he is to move: pass and claim stay off.
        EXPECT_FALSE(Enabled<SimulPassCmd>());
        EXPECT_FALSE(Enabled<SimulClaimWinCmd>());
        EXPECT_EQ(Enabled<EnableWaitinglistCmd>(), c.walking);
        EXPECT_EQ(Enabled<CloseWaitinglistCmd>(), c.walking);
        EXPECT_EQ(Checked<EnableWaitinglistCmd>(), c.mode == Simul::ModeWaitingList);
        // The first ply makes the game playable.
        MasterMoves(window, first, "e2", "e4");
        window.GetBoardArea()->SelectCell(
            window.GetBoardArea()->IndexOfKernel(KernelOf(window, first)));
        EXPECT_TRUE(Enabled<MultiResignCmd>());
        EXPECT_TRUE(Enabled<MultiOfferDrawCmd>());
        EXPECT_EQ(Enabled<SimulPassCmd>(), c.walking);
        // The draw command offers a draw, and accepts the participant's once he offered one.
        MultiOfferDrawCmd draw;
        ASSERT_TRUE(draw.BindTo(frame));
        const SString accept = GetPlainMessageText(MultiOfferDrawCmd::kMsgAcceptDraw);
        EXPECT_NE(draw.GetText(), accept);
        EXPECT_NE(draw.GetLabel(), GetUiMessageText(MultiOfferDrawCmd::kMsgAcceptDraw));
        first.TakeRequest(
            RZGameStatusChange(PlayGameSession::kDrawOffer, first.GetId(), first.GetOpponentId()));
        EXPECT_EQ(draw.GetText(), accept);
        EXPECT_EQ(draw.GetLabel(), GetUiMessageText(MultiOfferDrawCmd::kMsgAcceptDraw));
        // The maximize command toggles the area and its text.
        MultiMaxMinimizeCmd maximize;
        ASSERT_TRUE(maximize.BindTo(frame));
        const SString restore = GetPlainMessageText(MultiMaxMinimizeCmd::kMsgRestore);
        const SString grid = maximize.GetText();
        EXPECT_NE(grid, restore);
        ASSERT_TRUE(maximize.Execute());
        EXPECT_TRUE(window.GetBoardArea()->IsMaximized());
        EXPECT_EQ(maximize.GetText(), restore);
        ASSERT_TRUE(maximize.Execute());
        EXPECT_FALSE(window.GetBoardArea()->IsMaximized());
        EXPECT_EQ(maximize.GetText(), grid);
        // A claimed win on the selected board is a command done.
        MultiClaimWinCmd claim;
        ASSERT_TRUE(claim.BindTo(frame));
        EXPECT_TRUE(claim.Execute());
        // The waiting-list switch run twice gives back the kind.
        EnableWaitinglistCmd waiting;
        ASSERT_TRUE(waiting.BindTo(frame));
        waiting.Execute();
        EXPECT_EQ(simul.mode, c.mode == Simul::ModeWalking       ? Simul::ModeWaitingList
                              : c.mode == Simul::ModeWaitingList ? Simul::ModeWalking
                                                                 : Simul::ModeClock);
        waiting.Execute();
        EXPECT_EQ(simul.mode, c.mode);
        // Closing the waiting list of a walking simul switches it, both ways, and is done.
        if (c.walking) {
            CloseWaitinglistCmd close;
            ASSERT_TRUE(close.BindTo(frame));
            const std::uint8_t open = simul.waitingListOpen;
            EXPECT_TRUE(close.Execute());
            EXPECT_EQ(simul.waitingListOpen, open ? 0 : 1);
            EXPECT_EQ(close.IsChecked(), open != 0);
            EXPECT_TRUE(close.Execute());
            EXPECT_EQ(simul.waitingListOpen, open);
        }
        // The chat toggle hides the chat pane.
        ToggleSimulChatCmd chat;
        ASSERT_TRUE(chat.BindTo(frame));
        chat.Execute();
        EXPECT_FALSE(Checked<ToggleSimulChatCmd>());
    }
    // Without a window every command is off.
    MultiPingCmd unbound;
    EXPECT_FALSE(unbound.IsEnabled());
}

TEST_F(SimulGameWinTest, SixBoardsOneMaximised) {
    SimulGameWin& window = OpenFrame(Simul::ModeClock, 6);
    for (int board = 0; board < 6; ++board)
        Begin(AddGame(window, board));
    MasterMoves(window, *sessions[0], "e2", "e4");
    ParticipantMoves(window, *sessions[1], "d2", "d4");
    ardenix_testing::PumpAndPaint();
    SaveScreenshot(window, "simul_six_boards.png");
    window.GetBoardArea()->SelectCell(2);
    window.ToggleMaximized();
    // The selected board's frame is drawn on a short timer: the picture waits for it.
    ASSERT_TRUE(ardenix_testing::PaintUntil([&] {
        return window.GetBoardArea()->GetCell(2)->IsFrameDrawn();
    })) << "the selected board's frame";
    EXPECT_TRUE(window.GetBoardArea()->IsMaximized());
    SaveScreenshot(window, "simul_six_boards_maximised.png");
}

TEST_F(SimulGameWinTest, AWalkingSimulOfSixBoardsWithTwoWaitingCountsEveryGame) {
    SimulGameWin& window = OpenFrame(Simul::ModeWaitingList, 6);
    for (int board = 0; board < 6; ++board)
        Begin(AddGame(window, board));
    ASSERT_TRUE(simul.AddToWaitingList(SString("Waiter1")));
    ASSERT_TRUE(simul.AddToWaitingList(SString("Waiter2")));
    const auto finish = [&](PlayGameSession& session, int result) {
        KernelOf(window, session)->SetResult(result);
        session.SetFinished(true);
    };
    for (int board = 0; board < 6; ++board)
        finish(*sessions[std::size_t(board)], board % 3 == 0
                                                  ? GameDocument::PlayGameKernel::kWhiteWon
                                                  : GameDocument::PlayGameKernel::kDraw);
    lobby.sent.clear();
    window.CloseFinishedBoards();
    Pump();
    // Two boards take the waiting players; the others stay free.
    EXPECT_EQ(lobby.BoardStarts(), 2);
    EXPECT_TRUE(simul.GetWaitingList().empty());
    EXPECT_EQ(window.GetActiveCount(), 0);
    EXPECT_EQ(window.GetFreeCount(), 6);
    for (const char* waiter : {"Waiter1", "Waiter2"}) {
        PlayGameSession& session = AddGameOf(window, 0, SString(waiter));
        ASSERT_NE(KernelOf(window, session), nullptr) << waiter;
        Begin(session);
        finish(session, GameDocument::PlayGameKernel::kBlackWon);
    }
    EXPECT_EQ(simul.gamesFinished, 8);
    EXPECT_EQ(simul.masterWins + simul.draws + simul.masterLosses, 8);
    EXPECT_NE(lobby.roomText.find("Games finished: 8"), std::string::npos) << lobby.roomText;
}

TEST_F(SimulGameWinTest, AGameTheMasterPlaysBlackStartsWithADeadlineForItsWhite) {
    SimulGameWin& window = OpenFrame(Simul::ModeWalking, 2);
    // Board 2 (counted from 1): the participant has White and the master stands there first.
    PlayGameSession& session = AddGame(window, 1);
    host.sent.clear();
    Begin(session);
    EXPECT_EQ(host.Deadlines(),
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{session.GetOpponentId(), 15}}));
}

TEST_F(SimulGameWinTest, ARestartAsksRelaunchesTheGameAndFreesItsBoard) {
    SimulGameWin& window = OpenFrame(Simul::ModeClock, 2);
    PlayGameSession& session = AddGame(window, 0);
    AddGame(window, 1);
    SimulBoardKernel* kernel = KernelOf(window, session);
    ui.ScriptAnswers({plat::IDCANCEL});
    EXPECT_FALSE(window.RestartBoard(kernel));
    EXPECT_EQ(window.GetActiveCount(), 2);
    lobby.sent.clear();
    ui.ScriptAnswers({plat::IDOK});
    EXPECT_TRUE(window.RestartBoard(kernel));
    EXPECT_EQ(Questions().back(), "Restart game against Player1");
    EXPECT_EQ(lobby.BoardStarts(), 1);
    EXPECT_EQ(window.GetActiveCount(), 1);
    EXPECT_TRUE(window.IsRestartTimerArmed());
    // The relaunched game takes the freed board again.
    PlayGameSession& again = AddGame(window, 0);
    EXPECT_NE(window.FindKernelOfSession(again), nullptr);
}

TEST_F(SimulGameWinTest, TheChatColoursLinesToNobodyInParticularApart) {
    SimulGameWin& window = OpenFrame(Simul::ModeClock, 1);
    ASSERT_NE(window.GetChatPane(), nullptr);
    struct Case {
        const char* name;
        std::int32_t recipients;
        std::uint32_t flags;
        std::int16_t colour;
    };
    for (const Case& c : {Case{"private", 1, 0, SimulChatWin::kLineColour},
                          Case{"to several", 2, 0, SimulChatWin::kPlainColour},
                          Case{"to the opponent", 2, 0x4000, SimulChatWin::kLineColour},
                          Case{"to the observers", 2, 0x20000, SimulChatWin::kLineColour}}) {
        SCOPED_TRACE(c.name);
        ClientChatData line(SString("Hello"), 801, kMasterId);
        line.recipientCount = c.recipients;
        line.flags = c.flags;
        line.weight = 700;
        window.GetChatPane()->StyleIncoming(line);
        EXPECT_EQ(line.colour, c.colour);
        EXPECT_EQ(line.weight, SimulChatWin::kLineWeight);
    }
    // The participant shown last becomes the receiver.
    PlayGameSession& session = AddGame(window, 0);
    window.ShowPlayerInfo(KernelOf(window, session));
    EXPECT_EQ(window.GetChatPartner(), session.GetOpponentId());
    EXPECT_EQ(window.GetChatPane()->GetRecipients(),
              std::vector<std::int32_t>{session.GetOpponentId()});
}

// The chat's receiver is the participant shown last until his board is let go; another board
// let go keeps him.
TEST_F(SimulGameWinTest, TheChatPartnerLeavesWithHisBoardOnly) {
    SimulGameWin& window = OpenFrame(Simul::ModeClock, 2);
    PlayGameSession& shown = AddGame(window, 0);
    PlayGameSession& other = AddGame(window, 1);
    const std::int32_t partner = shown.GetOpponentId();
    window.ShowPlayerInfo(KernelOf(window, shown));
    ASSERT_EQ(window.GetChatPartner(), partner);
    ui.ScriptAnswers({plat::IDOK});
    ASSERT_TRUE(window.RestartBoard(KernelOf(window, other)));
    EXPECT_EQ(window.GetChatPartner(), partner);
    ui.ScriptAnswers({plat::IDOK});
    ASSERT_TRUE(window.RestartBoard(KernelOf(window, shown)));
    EXPECT_EQ(window.GetChatPartner(), 0);
}

} // namespace
