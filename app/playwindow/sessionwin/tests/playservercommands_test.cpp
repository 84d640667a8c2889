// The played game's frame and window: the fifteen commands in the registry's order with their
// numbers and masks, the offers' display bit, "Offer Takeback" in rated games and on the
// opponent's turn, the video item removed once, a second board-ready report, and what closing
// the window or its frame asks (nothing when the program was told to end); what each command
// answers without its window, and the lobby's commands under a lobby.
#include "app/chess/gamecursor.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/game/eboard/dgtboard.h"
#include "app/gamewindow/gamewin/tests/gamewintesthelpers.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbysessionhost.h"
#include "app/online/models/playeritem.h"
#include "app/online/models/playeritemlist.h"
#include "app/online/models/playgamesession.h"
#include "app/online/servergame/playservergamekernel.h"
#include "app/playwindow/sessionwin/playservercommands.h"
#include "app/playwindow/sessionwin/playservergamewin.h"
#include "app/playwindow/sessionwin/tacticcommands.h"
#include "app/shell/commandmanager.h"
#include "app/shell/frames/playserverframewnd.h"
#include "app/shell/rzframewinmgr.h"
#include "framework/window/tests/pumpandpaint.h"
#include "platform/controls/menu.h"
#include "platform/system/uiservice.h"

#include <cstdlib>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace played_server_commands_test {

constexpr std::int32_t kGameId = 3501;
constexpr std::int32_t kOwnId = 41;
constexpr std::int32_t kOpponentId = 52;

class TestPlayFrame : public PlayServerFrameWnd {
public:
    explicit TestPlayFrame(GameSession* session) : PlayServerFrameWnd(session) {}
    void ShowIn(Window* host) {
        ReplaceGameWin(std::make_unique<PlayServerGameWin>(host, this, GetSession()));
    }
};

class PlayServerCommandTest : public GameWinTest {
protected:
    void TearDown() override {
        frame.reset();
        Pump();
        session.reset();
        GameWinTest::TearDown();
    }
    // The user plays White; the game runs after the opponent's answer to the handshake.
    PlayServerGameWin& MakeWindow(std::uint32_t startFlags, std::int32_t minutes = 0) {
        return MakeWindowOn(nullptr, startFlags, minutes);
    }
    // The same under the session host (none: a session outside a lobby).
    PlayServerGameWin& MakeWindowOn(SessionHost* sessionHost, std::uint32_t startFlags,
                                    std::int32_t minutes = 0) {
        RZStartGameData start;
        start.clock.minutes = minutes;
        start.sessionId = kGameId;
        start.firstPlayerId = kOwnId;
        start.secondPlayerId = kOpponentId;
        start.ownId = kOwnId;
        start.flags = startFlags;
        session = std::make_unique<PlayGameSession>(start);
        if (sessionHost)
            session->SetHost(sessionHost);
        frame = std::make_unique<TestPlayFrame>(session.get());
        frame->ShowIn(host.get());
        auto& window = *dynamic_cast<PlayServerGameWin*>(frame->GetGameWin());
        window.SetPosSizePixel(Point(0, 0), host->GetOutputSizePixel());
        window.Build();
        window.Show();
        ardenix_testing::PumpAndPaint();
        session->TakeRequest(
            RZGameStatusChange(PlayGameSession::kHandshakeWhiteAnswer, kGameId, kOpponentId));
        // The handshake's messages went out.
        session->OnSent(0);
        return window;
    }
    // The user's move e2-e4 as the board enters it.
    static void UserMoves(PlayServerGameKernel& kernel) {
        kernel.ExecuteMove(Move(12, 28, 0), GameCursor::kModeOverwrite, true, false);
    }
    // The opponent's answer e7-e5 as the server relays it.
    static void OpponentMoves(PlayServerGameKernel& kernel) {
        SessionMoveRecord record;
        record.sessionId = kGameId;
        record.moveIndex = static_cast<std::int16_t>(kernel.GetCurrentPly());
        record.timeHundredths = 100;
        record.fromSquare = 38; // squares numbered file × 8 + rank
        record.toSquare = 36;
        kernel.HandleOpponentMove(record);
    }
    bool Enabled(PlayServerGameCommand&& command) {
        return command.BindTo(frame.get()) && command.IsEnabled();
    }

    std::unique_ptr<PlayGameSession> session;
    std::unique_ptr<TestPlayFrame> frame;
};

std::vector<PlayServerGameCommand*> PlayServerCommands(const CommandManager& manager) {
    std::vector<PlayServerGameCommand*> found;
    for (const auto& command : manager.GetCommands())
        if (auto* own = dynamic_cast<PlayServerGameCommand*>(command.get()))
            found.push_back(own);
    return found;
}

TEST(PlayServerCommandTable, FifteenCommandsInTheirOrderWithTheirMasks) {
    PlayServerGameCommandMgr manager;
    EXPECT_EQ(manager.GetName(), SString("Play Server Window"));
    const std::vector<PlayServerGameCommand*> commands = PlayServerCommands(manager);
    const std::vector<std::uint32_t> ids = {40252, 40257, 40261, 40275, 40278, 40301, 32889, 40304,
                                            40305, 40332, 40346, 32831, 40384, 40385, 40387};
    const std::vector<std::uint32_t> masks = {
        0,          0,          0x40,       0x00200040, 0x00200000, 0, 0x08, 0x00200000,
        0x00200000, 0x01000000, 0x00200000, 0x00200000, 0,          0, 0};
    ASSERT_EQ(commands.size(), ids.size() + PlayServerGameCommandMgr::kPlayFrameCommands);
    EXPECT_EQ(commands[ids.size()]->GetCommandId(), 32827u) << "the resignation follows";
    EXPECT_EQ(commands[ids.size() + 1]->GetCommandId(), 32826u) << "then the draw offer";
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(commands[i]->GetCommandId(), ids[i]) << i;
        EXPECT_EQ(commands[i]->GetRequiredDisplayFlags(), masks[i]) << i;
        EXPECT_EQ(commands[i]->GetKeyNumber(), static_cast<std::int32_t>(176 + i)) << i;
    }
}

// The commands the played game's frame shares with the play frame and the tactics run's frame
// read as there, declared once: name, number, keyboard command, tool tip and dots; and every
// number of the registry names one command.
struct SharedCommandRow {
    const char* name;
    std::uint32_t number;
    int key;
    std::int32_t toolTip;
    bool ellipsis;
};

TEST_F(PlayServerCommandTest, TheSharedCommandsKeepTheirTextsAndEachNumberNamesOneCommand) {
    const SharedCommandRow rows[] = {{"CompareGames", 40252, 176, 1546, false},
                                     {"PlayGameReconnect", 40257, 177, 2218, true},
                                     {"Resign", 32827, 148, 1557, false},
                                     {"OfferDraw", 32826, 149, 1559, false}};
    InstallPlayServerGameCommands();
    const std::unique_ptr<CommandManager> registry = PlayServerFrameWnd().CreateCommandManager();
    const CommandManager& manager = *registry;
    std::map<std::uint32_t, int> numbers;
    for (const auto& command : manager.GetCommands())
        if (command->GetCommandId() != 0)
            ++numbers[command->GetCommandId()];
    for (const auto& [number, count] : numbers)
        EXPECT_EQ(count, 1) << "number " << number;
    for (const SharedCommandRow& row : rows) {
        ASSERT_EQ(numbers[row.number], 1) << row.name;
        for (const auto& command : manager.GetCommands()) {
            if (command->GetCommandId() != row.number)
                continue;
            EXPECT_EQ(command->GetName(), SString(row.name));
            EXPECT_EQ(command->GetKeyNumber(), row.key) << row.name;
            EXPECT_EQ(command->GetToolTip(), GetMessageText(row.toolTip)) << row.name;
            EXPECT_NE(command->GetToolTip().Len(), 0u) << row.name;
            EXPECT_EQ(std::string(command->GetMenuText().GetStr()).find("...") != std::string::npos,
                      row.ellipsis)
                << row.name;
        }
    }
    const TacticCompareGamesCmd compare;
    const TacticReconnectCmd reconnect;
    for (const Command* command :
         {static_cast<const Command*>(&compare), static_cast<const Command*>(&reconnect)}) {
        const SharedCommandRow& row = command == &compare ? rows[0] : rows[1];
        EXPECT_EQ(command->GetName(), SString(row.name));
        EXPECT_EQ(command->GetCommandId(), row.number);
        EXPECT_EQ(command->GetKeyNumber(), row.key);
        EXPECT_EQ(command->GetToolTip(), GetMessageText(row.toolTip));
    }
}

// The board connected for a played game is the server game's adapter; after the user's move
// in a fast game the window closes it, in a slow one it stays.
TEST_F(PlayServerCommandTest, TheElectronicBoardClosesAfterTheUsersMoveInAFastGameOnly) {
    ASSERT_TRUE(SetElectronicBoardDriverFolder(ARDENIX_FAKE_DGT_FOLDER));
    for (const auto& [minutes, closes] : {std::pair{5, true}, std::pair{15, false}}) {
        MakeWindow(RZStartGameData::kTimed, minutes);
        PlayServerGameKernel& kernel = *dynamic_cast<PlayServerGameKernel*>(
            dynamic_cast<PlayServerGameWin*>(frame->GetGameWin())->GetKernel());
        session->ConnectElectronicBoard();
        ASSERT_TRUE(IsElectronicBoardOf(&kernel)) << minutes;
        EXPECT_NE(dynamic_cast<PlayServerDGTBoard*>(GetElectronicBoard()), nullptr) << minutes;
        UserMoves(kernel);
        EXPECT_EQ(IsElectronicBoardOf(&kernel), !closes) << minutes;
        DeleteElectronicBoard();
        frame.reset();
        Pump();
        session.reset();
    }
}

TEST_F(PlayServerCommandTest, OffersNeedTheDisplayBitWhateverTheSessionSays) {
    PlayServerGameWin& win = MakeWindow(RZStartGameData::kTimed);
    ASSERT_TRUE(session->MayOfferAbort());
    win.SetDisplayFlags(0xFFFFFFFFu);
    EXPECT_TRUE(Enabled(PlayServerOfferAbortCmd()));
    EXPECT_TRUE(Enabled(ClaimWinOnDisconnectCmd()));
    EXPECT_TRUE(Enabled(OfferTakebackCmd())) << "unrated, the user's turn";
    win.SetDisplayFlags(0xFFFFFFFFu & ~PlayServerGameCommand::kOfferFlags);
    EXPECT_FALSE(Enabled(PlayServerOfferAbortCmd()));
    EXPECT_FALSE(Enabled(ClaimWinOnDisconnectCmd()));
    EXPECT_FALSE(Enabled(OfferTakebackCmd()));
    EXPECT_FALSE(Enabled(OfferRematchCmd()));
    EXPECT_FALSE(Enabled(RejectOfferCmd()));
    win.SetDisplayFlags(0xFFFFFFFFu);
    EXPECT_FALSE(Enabled(NetMeetingCmd())) << "always disabled";
    EXPECT_FALSE(Enabled(CompareGamesCmd())) << "the only frame of its class";
    EXPECT_FALSE(Enabled(RejectOfferCmd())) << "no draw offer";
    session->TakeRequest(RZGameStatusChange(PlayGameSession::kDrawOffer, kGameId, kOpponentId));
    EXPECT_TRUE(Enabled(RejectOfferCmd()));
}

TEST_F(PlayServerCommandTest, TakebackIsRefusedInRatedGamesAndOnTheOpponentsTurn) {
    PlayServerGameWin& win = MakeWindow(RZStartGameData::kTimed | RZStartGameData::kRated);
    win.SetDisplayFlags(0xFFFFFFFFu);
    EXPECT_FALSE(Enabled(OfferTakebackCmd())) << "rated";
    frame.reset();
    Pump();
    PlayServerGameWin& unrated = MakeWindow(RZStartGameData::kTimed);
    unrated.SetDisplayFlags(0xFFFFFFFFu);
    PlayServerGameKernel* kernel = unrated.GetServerKernel();
    ASSERT_NE(kernel, nullptr);
    UserMoves(*kernel);
    EXPECT_FALSE(Enabled(OfferTakebackCmd())) << "the opponent's turn";
}

TEST_F(PlayServerCommandTest, ASecondBoardReadyReportStartsNoSecondHandshake) {
    PlayServerGameWin& win = MakeWindow(RZStartGameData::kTimed);
    EXPECT_TRUE(win.IsBoardReadyReported());
    EXPECT_TRUE(session->IsRunning());
    EXPECT_TRUE(session->IsHandshakeDone());
    const bool retry = session->IsRetryArmed();
    win.OnBoardReady(true);
    win.AfterPanesCreated();
    EXPECT_EQ(session->IsRetryArmed(), retry) << "no second start request";
}

TEST_F(PlayServerCommandTest, TheVideoItemIsRemovedOnce) {
    MakeWindow(RZStartGameData::kTimed);
    plat::CMenu panes;
    ASSERT_TRUE(
        panes.LoadFromText("MENUITEM \"&Engine\", 32888\nMENUITEM \"Video\", 40332\n"
                           "MENUITEM \"Publish PGN\", 40535\nMENUITEM \"C&lock\", 40069\n"));
    frame->AdjustMenu(&panes);
    EXPECT_TRUE(frame->IsMenuAdjusted());
    ASSERT_EQ(panes.GetMenuItemCount(), 2);
    EXPECT_EQ(panes.GetMenuItemID(1), 40069);
    ASSERT_TRUE(panes.LoadFromText("MENUITEM \"&Engine\", 32888\nMENUITEM \"Video\", 40332\n"));
    frame->AdjustMenu(&panes);
    EXPECT_EQ(panes.GetMenuItemCount(), 2) << "adjusted once";
}

TEST_F(PlayServerCommandTest, AFinishedGameClosesWithoutAQuestion) {
    plat::RecordingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    PlayServerGameWin& win = MakeWindow(RZStartGameData::kTimed);
    EXPECT_FALSE(win.MayCloseQuietly()) << "a running game";
    session->TakeRequest(RZGameStatusChange(PlayGameSession::kResigned, kGameId, kOpponentId));
    EXPECT_TRUE(session->IsFinished());
    // The game's last messages went out: nothing is left to resign.
    session->OnSent(0);
    EXPECT_TRUE(win.MayCloseQuietly());
    EXPECT_TRUE(win.QueryClose());
    EXPECT_TRUE(frame->QueryClose());
    EXPECT_TRUE(ui.boxes.empty());
    plat::SetUiService(previous);
}

TEST_F(PlayServerCommandTest, RightAfterWhitesFirstMoveClosingAsksAboutAborting) {
    PlayServerGameWin& win = MakeWindow(RZStartGameData::kTimed);
    PlayServerGameKernel* kernel = win.GetServerKernel();
    ASSERT_NE(kernel, nullptr);
    UserMoves(*kernel);
    ASSERT_EQ(kernel->GetCurrentPly(), 1);
    session->OnSent(0);
    EXPECT_TRUE(session->MayAbortAtOnce());
    EXPECT_FALSE(win.MayCloseQuietly());
}

// The frame asks its game window before it closes (by the window manager, Quit or a
// termination signal): right after White's first move the question is the abort's; No keeps
// the frame and the game, Yes aborts the game and lets the frame close.
TEST_F(PlayServerCommandTest, TheFramesCloseQueryAsksTheWindowAboutTheRunningGame) {
    plat::RecordingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    PlayServerGameWin& win = MakeWindow(RZStartGameData::kTimed);
    PlayServerGameKernel* kernel = win.GetServerKernel();
    ASSERT_NE(kernel, nullptr);
    UserMoves(*kernel);
    session->OnSent(0);
    ui.ScriptAnswers({plat::IDNO});
    EXPECT_FALSE(frame->QueryClose());
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_FALSE(session->IsAborted());
    ui.ScriptAnswers({plat::IDYES});
    EXPECT_TRUE(frame->QueryClose());
    EXPECT_EQ(ui.boxes.size(), 2u);
    EXPECT_TRUE(session->IsAborted());
    plat::SetUiService(previous);
}

// After both sides' first moves the game is too far to abort: closing asks about resigning; No
// keeps the frame and the game, Yes resigns the game and lets the frame close.
TEST_F(PlayServerCommandTest, AfterBothFirstMovesClosingAsksAboutResigning) {
    plat::RecordingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    PlayServerGameWin& win = MakeWindow(RZStartGameData::kTimed);
    PlayServerGameKernel* kernel = win.GetServerKernel();
    ASSERT_NE(kernel, nullptr);
    UserMoves(*kernel);
    OpponentMoves(*kernel);
    session->OnSent(0);
    ASSERT_EQ(kernel->GetCurrentPly(), 2);
    ASSERT_FALSE(session->MayAbortAtOnce());
    ui.ScriptAnswers({plat::IDNO});
    EXPECT_FALSE(frame->QueryClose());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(kernel->GetResult(), GameDocument::PlayGameKernel::kNoResult);
    ui.ScriptAnswers({plat::IDYES});
    EXPECT_TRUE(frame->QueryClose());
    EXPECT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(kernel->GetResult(), GameDocument::PlayGameKernel::kBlackWon);
    plat::SetUiService(previous);
}

// Resign asks OK/Cancel first: Cancel keeps the game running, OK resigns it.
TEST_F(PlayServerCommandTest, ResignResignsOnlyAfterOk) {
    plat::RecordingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    PlayServerGameWin& win = MakeWindow(RZStartGameData::kTimed);
    PlayServerGameKernel* kernel = win.GetServerKernel();
    ASSERT_NE(kernel, nullptr);
    UserMoves(*kernel);
    OpponentMoves(*kernel);
    session->OnSent(0);
    ui.ScriptAnswers({plat::IDCANCEL});
    EXPECT_FALSE(win.Resign());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(kernel->GetResult(), GameDocument::PlayGameKernel::kNoResult);
    ui.ScriptAnswers({plat::IDOK});
    EXPECT_TRUE(win.Resign());
    EXPECT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(kernel->GetResult(), GameDocument::PlayGameKernel::kBlackWon);
    plat::SetUiService(previous);
}

// A program told to end closes the frame without a question, taking the game as Yes does: a
// game too far to abort is resigned. The request holds for the rest of the process, so each
// run is a child process's.
TEST_F(PlayServerCommandTest, AnEndingProgramResignsTheRunningGameWithoutAQuestion) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            plat::RecordingUiService ui;
            plat::SetUiService(&ui);
            PlayServerGameWin& win = MakeWindow(RZStartGameData::kTimed);
            PlayServerGameKernel* kernel = win.GetServerKernel();
            UserMoves(*kernel);
            OpponentMoves(*kernel);
            session->OnSent(0);
            if (session->MayAbortAtOnce() || kernel->GetCurrentPly() != 2)
                std::_Exit(2);
            FeedBackManager::RequestTermination();
            const bool closes = frame->QueryClose();
            const bool resigned = kernel->GetResult() == GameDocument::PlayGameKernel::kBlackWon;
            std::_Exit(closes && ui.boxes.empty() && resigned ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// The abort offer and the claim wait for a running game; the rematch for a finished game
// without an open focus dialog.
TEST_F(PlayServerCommandTest, TheAbortOfferWaitsForARunningGameAndTheRematchForItsEnd) {
    PlayServerGameWin& win = MakeWindow(RZStartGameData::kTimed);
    win.SetDisplayFlags(0xFFFFFFFFu);
    EXPECT_TRUE(Enabled(PlayServerOfferAbortCmd()));
    EXPECT_TRUE(Enabled(ClaimWinOnDisconnectCmd()));
    EXPECT_FALSE(Enabled(OfferRematchCmd())) << "the game runs";
    session->TakeRequest(RZGameStatusChange(PlayGameSession::kResigned, kGameId, kOpponentId));
    ASSERT_TRUE(session->IsFinished());
    win.SetDisplayFlags(0xFFFFFFFFu);
    EXPECT_FALSE(Enabled(PlayServerOfferAbortCmd()));
    EXPECT_FALSE(Enabled(ClaimWinOnDisconnectCmd()));
    EXPECT_TRUE(Enabled(OfferRematchCmd()));
    // The analysis after the game, the user holding its focus.
    session->SetExclusiveFocus(true, false);
    session->OpenFocusDialog();
    ASSERT_NE(win.GetFocusDialog(), nullptr);
    win.SetDisplayFlags(0xFFFFFFFFu);
    EXPECT_FALSE(Enabled(OfferRematchCmd())) << "the focus dialog is open";
}

// Each offer goes to the session and the command reports it done: the takeback request, the
// claim (answered "too soon" here), the rematch through the session's sender.
TEST_F(PlayServerCommandTest, TheOffersGoToTheSessionAndReportDone) {
    PlayServerGameWin& win = MakeWindow(RZStartGameData::kTimed);
    win.SetDisplayFlags(0xFFFFFFFFu);
    PlayServerGameKernel* kernel = win.GetServerKernel();
    ASSERT_NE(kernel, nullptr);
    UserMoves(*kernel);
    OpponentMoves(*kernel);
    ASSERT_EQ(kernel->GetCurrentPly(), 2);
    const auto sentCode = [&] {
        SessionRequest request;
        SocketsMessage message = session->GetLastSent();
        return request.FromMessage(message) ? request.code : -1;
    };
    OfferTakebackCmd takeback;
    ASSERT_TRUE(takeback.BindTo(frame.get()));
    EXPECT_TRUE(takeback.Execute());
    EXPECT_EQ(sentCode(), PlayGameSession::kTakebackRequest);
    ClaimWinOnDisconnectCmd claim;
    ASSERT_TRUE(claim.BindTo(frame.get()));
    EXPECT_TRUE(claim.Execute());
    EXPECT_FALSE(session->IsFinished()) << "a claim too soon ends nothing";
    int rematches = 0;
    session->rematchSender = [&](const PlayGameSession&) { return ++rematches > 0; };
    OfferRematchCmd rematch;
    ASSERT_TRUE(rematch.BindTo(frame.get()));
    EXPECT_TRUE(rematch.Execute());
    EXPECT_EQ(rematches, 1);
}

// Compare Games needs a second played game's frame and sets the two side by side.
TEST_F(PlayServerCommandTest, CompareGamesTilesTheTwoPlayedGamesFrames) {
    RZFrameWinMgr frames;
    ASSERT_EQ(GetFrameWinMgr(), &frames);
    MakeWindow(RZStartGameData::kTimed);
    ASSERT_TRUE(frame->CreateFrameParts(SString("Played"), folder.Entry("Default.lay")));
    frames.AddFrame(frame.get());
    PlayServerGameWin& win = *dynamic_cast<PlayServerGameWin*>(frame->GetGameWin());
    win.SetDisplayFlags(0xFFFFFFFFu);
    EXPECT_FALSE(Enabled(CompareGamesCmd())) << "one played game";
    PlayGameSession second(session->GetStart());
    TestPlayFrame partner(&second);
    ASSERT_TRUE(partner.CreateFrameParts(SString("Partner"), folder.Entry("Default.lay")));
    frames.AddFrame(&partner);
    EXPECT_TRUE(Enabled(CompareGamesCmd()));
    CompareGamesCmd compare;
    ASSERT_TRUE(compare.BindTo(frame.get()));
    EXPECT_TRUE(compare.Execute());
    plat::RECT area{};
    plat::SystemParametersInfo(plat::SPI_GETWORKAREA, 0, &area, 0);
    plat::RECT own{};
    plat::RECT other{};
    plat::GetWindowRect(frame->GetHwnd(), &own);
    plat::GetWindowRect(partner.GetHwnd(), &other);
    const int half = (area.right - area.left + 1) / 2;
    EXPECT_EQ(own.left, area.left);
    EXPECT_EQ(other.left, area.left + half);
    frames.RemoveFrame(&partner);
    frames.RemoveFrame(frame.get());
}

// A played game's frame without its window (not made yet, or closed): every command that acts
// through the window, its session or its lobby reports that it did nothing, and so does
// Compare Games without a frame manager; the status line then says the command failed.
TEST_F(PlayServerCommandTest, WithoutTheWindowEveryCommandReportsThatItDidNothing) {
    ASSERT_EQ(GetFrameWinMgr(), nullptr);
    TestPlayFrame bare(nullptr);
    PlayServerGameCommandMgr manager;
    for (PlayServerGameCommand* command : PlayServerCommands(manager)) {
        ASSERT_TRUE(command->BindTo(&bare)) << command->GetName().GetStr();
        EXPECT_EQ(command->GetServerWindow(), nullptr);
        EXPECT_FALSE(command->Execute()) << command->GetName().GetStr();
    }
    MakeWindow(RZStartGameData::kTimed);
    CompareGamesCmd compare;
    ASSERT_TRUE(compare.BindTo(frame.get()));
    EXPECT_FALSE(compare.Execute()) << "no frame manager";
}

// A lobby that keeps what it sends, with the opponent in its player list.
class SendingLobby : public LobbyManager {
public:
    SendingLobby() : LobbyManager(LogonIdentity("tester", "secret", SString()), nullptr) {
        GetPlayerList()->Append(std::make_unique<PlayerItem>(kOpponentId, SString("rival")));
    }
    int Send(const SocketsMessage& message, std::int32_t) override {
        sent.push_back(message);
        return 1;
    }
    std::vector<SocketsMessage> sent;
};

// The played game under a lobby: the window's lobby is the session host's manager.
class PlayServerLobbyCommandTest : public PlayServerCommandTest {
protected:
    PlayServerGameWin& MakeLobbyWindow() {
        PlayServerGameWin& window = MakeWindowOn(&sessions, RZStartGameData::kTimed);
        window.SetDisplayFlags(0xFFFFFFFFu);
        lobby.sent.clear();
        return window;
    }
    template <class Cmd> bool Run() {
        Cmd command;
        return command.BindTo(frame.get()) && command.Execute();
    }

    SendingLobby lobby;
    LobbySessionHost sessions{lobby};
};

// Reconnect, ping, evaluate and opponent info report done; the ping goes to the opponent
// and the question about the opponent names the opponent.
TEST_F(PlayServerLobbyCommandTest, TheLobbyCommandsReachTheLobbyAndReportDone) {
    PlayServerGameWin& window = MakeLobbyWindow();
    ASSERT_EQ(window.GetLobbyManager(), &lobby);
    EXPECT_TRUE(Run<PlayGameReconnectCmd>()) << "an offline lobby with no servers";
    EXPECT_TRUE(Run<PingOpponentCmd>());
    ASSERT_EQ(lobby.sent.size(), 1u);
    EXPECT_EQ(lobby.sent[0].Type(), MessageType::PlayerPing);
    EXPECT_EQ(lobby.sent[0].value, kOpponentId);
    lobby.sent.clear();
    EXPECT_TRUE(Run<EvalOpponentCmd>()) << "a member without evaluations left asks nothing";
    EXPECT_TRUE(lobby.sent.empty());
    EXPECT_TRUE(Run<OpponentInfoCmd>());
    ASSERT_EQ(lobby.sent.size(), 1u);
    EXPECT_EQ(lobby.sent[0].Type(), MessageType::PlayerQuery);
    SString name;
    ASSERT_TRUE(lobby.sent[0].GetReadStream().ReadString(name, 64));
    EXPECT_EQ(name, SString("rival"));
}

} // namespace played_server_commands_test
