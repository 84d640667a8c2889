// The watch frame's commands: each command's name, number, texts, key, dialog flag and mask in
// the registry's order; in a followed watched game the five commands of the user's own board
// are disabled and after taking the board every mask passes; the unplug command's texts follow
// the state; applause for Black with a relaying user does nothing; the live time and the move
// delay cancelled send nothing and keep the stored delay; through a lobby manager that knows
// the players, each side's information and evaluation reach that side's player.
#include "app/playwindow/watchwin/watchgamecommands.h"

#include "app/boards/area/tests/boardlayoutwait.h"
#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/chess/gamesnapshot.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/clocks/dialogs/clockinput.h"
#include "app/core/texts/messagecatalog.h"
#include "app/game/kernel/gameaction.h"
#include "app/gamewindow/gamewin/tests/gamewintesthelpers.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbysessionhost.h"
#include "app/online/lobby/playerdialogs.h"
#include "app/online/models/gamerecord.h"
#include "app/online/models/playeritem.h"
#include "app/online/models/playeritemlist.h"
#include "app/online/models/sessiongameactiondata.h"
#include "app/online/models/sessionhost.h"
#include "app/online/models/watchsession.h"
#include "app/playwindow/sessionwin/publishpgnpane.h"
#include "app/playwindow/sessionwin/watchgamewin.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "app/shell/commandmanager.h"
#include "app/shell/frames/watchgameframewnd.h"
#include "app/shell/rzframewinmgr.h"
#include "platform/controls/menu.h"
#include "platform/system/messagequeue.h"
#include "platform/system/uiservice.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace watchcommandstest {

// A watch frame that shows its window in the tests' host.
class TestWatchFrame : public WatchGameFrameWnd {
public:
    explicit TestWatchFrame(GameSession* session) : WatchGameFrameWnd(session) {}
    // The window is built on the given host and handed to the frame as its game window, so
    // GetGameWin returns it afterwards and it goes when the frame is destroyed.
    void ShowIn(Window* host) {
        ReplaceGameWin(std::make_unique<WatchGameWin>(host, this, GetSession()));
    }
};

// The lobby of the test: the messages sent.
class CommandHost : public SessionHost {
public:
    // Keeps a copy of the message and reports 1; nothing leaves the test. The tests judge a
    // command by how many messages are here and what they carry, and clear the list just before
    // the step they measure.
    int Send(const SocketsMessage& message, std::int32_t) override {
        sent.push_back(message);
        return 1;
    }
    // The user's own id is neither of the two players' ids, 701 and 702, so in these tests the
    // user is an onlooker and not a side of the game.
    std::int32_t GetOwnId() const override { return 41; }
    SString GetOwnName() const override { return "Ludo"; }
    std::uint32_t GetOwnStatus() const override { return 0; }
    bool IsSysop() const override { return sysop; }
    bool IsGuest() const override { return guest; }
    bool IsVariantAllowed(int variant) const override { return variant == 0; }
    SString GetUserName(std::int32_t) const override { return "someone"; }
    // This lobby knows no player at all, which is why the information and evaluation commands are
    // tested on a real lobby manager in the second fixture below.
    const PlayerItem* FindPlayer(std::int32_t) const override { return nullptr; }
    void RemoveSession(GameSession&) override {}
    void Reconnect() override {}
    bool AskYesNo(const SString&) override { return true; }
    void ShowInfo(const SString&) override {}
    void Broadcast(std::int32_t) override {}
    std::uint32_t Now() const override { return 0; }
    void SetDelayTimer(ActionDelayQueue&, bool) override {}
    std::int32_t GetOwnRankCode() const override { return rank; }
    // Only the length of the main line is kept, counted in plies: 1. e4 e5 2. Nf3 is recorded as
    // 3.
    bool SendRoomMoves(const RZGame& game) override {
        roomMoves.push_back(game.body.mainLine.GetCount());
        return true;
    }
    void SendRoomText(const SString& text) override { roomTexts.push_back(text.GetStr()); }
    bool MaySetRoomMoves() const override { return roomMovesAllowed; }
    std::vector<SocketsMessage> sent;
    std::vector<int> roomMoves; // the plies of each game sent as the room's moves
    std::vector<std::string> roomTexts;
    // The four switches below are read at each call, so a test may change them while a window is
    // open and see the commands' state follow at once.
    bool guest = false;
    bool sysop = false;
    bool roomMovesAllowed = false;
    std::int32_t rank = 0;
};

// The rank question of the test: offered rank kept, then 5 chosen.
std::vector<std::int32_t> offeredRanks;
// The rank is passed in both directions: on entry it holds the value offered to the user, on
// return the value chosen. The true result stands for OK. The list outlives a test, so a test
// clears it before asking.
bool ChooseRankFive(std::int32_t& rank, const SString&) {
    offeredRanks.push_back(rank);
    rank = 5;
    return true;
}

// Stands for a question closed with Cancel: the value is left as it was and the false result tells
// the command to drop the input.
bool Cancel(const SString&, long&, long, long) {
    return false;
}

// The number question of the test: each question's offered value and range, then 7 chosen.
struct NumberAsked {
    long offered;
    long lowest;
    long highest;
    // The comparison lets a test check a whole list of questions with one expectation, offered
    // value and range together.
    bool operator==(const NumberAsked&) const = default;
};
std::vector<NumberAsked> numbersAsked;
// The offered value has to be recorded before 7 overwrites it, because both go through the same
// reference.
bool ChooseSeven(const SString&, long& value, long lowest, long highest) {
    numbersAsked.push_back({value, lowest, highest});
    value = 7;
    return true;
}

// The window of the manual clock's dialog open in the watch window; null when none is open.
plat::HWND ClockInputDialog(const WatchGameWin& window) {
    // The cast gives null both when no input is open and when the open input is not this dialog,
    // so one test covers the two cases.
    const auto* dialog = dynamic_cast<CClockInput*>(window.GetManualClockInput());
    return dialog ? dialog->m_hWnd : nullptr;
}

// The fixture owns a session and the frame that watches it. The frame keeps a plain pointer to the
// session, so the frame has to go first; the member order and TearDown both keep to this.
class WatchCommandTest : public GameWinTest {
protected:
    // The frame goes before the session it points to, and the messages still queued for its
    // windows are handled in between, while the session exists. The two questions are set for the
    // whole program, so they are cleared here or they would answer in the next test.
    void TearDown() override {
        watchFrame.reset();
        Pump();
        session.reset();
        SetWatchNumberQuestion(nullptr);
        SetWatchRankQuestion(nullptr);
        GameWinTest::TearDown();
    }
    // Opens a painted watch window for Lind against Berg in session 3801. A test that calls this a
    // second time must reset watchFrame first: the assignment to session destroys the old session,
    // and a frame still open would be left pointing to it.
    WatchGameWin& MakeWindow(bool chairman, std::int32_t secondPlayer = 702) {
        RZStartGameData start;
        start.sessionId = 3801;
        start.firstPlayerId = 701;
        // A second player id of 0 makes the session one with a relaying user; 702, the default,
        // makes it a game between two known players.
        start.secondPlayerId = secondPlayer;
        start.firstPlayerName = "Lind, Anna";
        start.secondPlayerName = "Berg, Tom";
        start.ownId = startOwnId;
        // The host is taken through the pointer, not from the lobby member directly, so that a
        // derived fixture can run the same window on another host.
        session = std::make_unique<WatchSession>(sessionHost, start, chairman);
        watchFrame = std::make_unique<TestWatchFrame>(session.get());
        watchFrame->ShowIn(host.get());
        auto& window = *dynamic_cast<WatchGameWin*>(watchFrame->GetGameWin());
        // The window gets its size before it is built and shown, so the first painting already has
        // the whole area of the host.
        window.SetPosSizePixel(Point(0, 0), host->GetOutputSizePixel());
        window.Build();
        window.Show();
        ardenix_testing::PumpAndPaint();
        return window;
    }
    // Binds a new command straight to the test's frame, without asking which frame is active. A
    // failed binding is reported but does not stop the test, and the command is returned in any
    // case.
    template <class C> std::unique_ptr<C> Bound() {
        auto command = std::make_unique<C>();
        EXPECT_TRUE(command->BindTo(watchFrame.get()));
        return command;
    }

    // Declared before the session, so it is destroyed after it; the session holds on to its host
    // for as long as it lives.
    CommandHost lobby;
    // The host the window's session runs on.
    SessionHost* sessionHost = &lobby;
    // Read when MakeWindow fills the start record, so a fixture that needs another own id has to
    // set it before the window is made.
    std::int32_t startOwnId = 0;
    std::unique_ptr<WatchSession> session;
    std::unique_ptr<TestWatchFrame> watchFrame;
};

// One row of the expected registry. The ids, text numbers and keys are written out instead of
// taken from the commands, so a changed number makes the test fail.
struct CommandCase {
    const char* name;
    std::uint32_t id;
    std::int32_t text;
    std::int32_t toolTip;
    std::int32_t key;
    // Whether the menu text contains three dots, the usual sign that a command asks something
    // before it acts.
    bool ellipsis;
    // The display bits the command needs, all of them at once. With 0 the test (flags & 0) == 0
    // holds for any flags, so such a command is not held back by the window's state.
    std::uint32_t mask;
};

// GoogleTest finds this function through the type's namespace and prints the command's name for a
// failing row instead of the bytes of the structure.
void PrintTo(const CommandCase& c, std::ostream* out) {
    *out << c.name;
}

// The order of the rows is part of what is tested: the position of a row is used as the position
// in the registry. Note that Black's player information (40391) stands before White's (40390),
// although its number is higher. A new command needs its row at the place where it is registered.
const CommandCase kCommands[] = {
    {"ClaimExclusiveFocus", 40281, 1642, 1643, 192, true, 0},
    {"ServerUnplugTransmission", 40284, 1645, 1646, 193, true, 32},
    {"CheatingAnalysis", 40341, 2168, 2169, 194, true, 32},
    {"SendRefreshedGame", 40343, 2173, 2174, 195, false, 0x0ACDD9FF},
    {"SetLiveTime", 40344, 2177, 2178, 196, true, 0x0ACDD9FF},
    {"ServerTransmitPgn", 40347, 2198, 2199, 197, true, 0x0ACDD9FF},
    {"EnableChat", 40350, 2279, 2280, 198, true, 0x0ACDD9FF},
    {"RoomSetMoves", 40379, 2385, 2386, 199, true, 0x0ACDD9FF},
    {"ApplaudeWhite", 40381, 2417, 2418, 200, true, 32},
    {"ApplaudeBlack", 40382, 2419, 2420, 201, true, 32},
    {"PlayerInfoBlack", 40391, 2466, 2467, 203, true, 32},
    {"PlayerInfoWhite", 40390, 2464, 2465, 202, true, 32},
    {"EvaluateWhite", 40388, 2469, 2470, 204, true, 32},
    {"EvaluateBlack", 40389, 2471, 2472, 205, true, 32},
    {"SetSendActionDelay", 40432, 2822, 2823, 206, true, 32},
    {"RestartTournGame", 40495, 3321, 3322, 207, true, 32},
    {"Toggle Publish PGN", 40535, 3624, 3625, 157, false, 0},
    // The play window's manual clock, for the watch frame's chairmen.
    {"ShowManualClock", 40417, 2666, 2667, 158, false, 0x0ACDD9FF},
};

// Runs the table test once per row, with the row as the parameter.
class WatchCommandTable : public WatchCommandTest,
                          public ::testing::WithParamInterface<CommandCase> {};

TEST_P(WatchCommandTable, HasItsNumbersTextsAndMaskAfterTheSessionCommands) {
    const CommandCase& c = GetParam();
    WatchGameCommandMgr manager;
    EXPECT_EQ(manager.GetName(), SString("Watch Window"));
    std::vector<WatchGameCommand*> commands;
    // The manager also holds the session window's commands. The cast picks out the watch commands
    // and keeps their order, so the positions below count from the first watch command.
    for (const auto& command : manager.GetCommands())
        if (auto* own = dynamic_cast<WatchGameCommand*>(command.get()))
            commands.push_back(own);
    // This check must stop the test: the row number found below is used as an index into the
    // commands, and a shorter list would be read past its end.
    ASSERT_EQ(commands.size(), std::size(kCommands));
    // Turns the parameter back into its row number by looking up its id. EnableChat, for example,
    // is found at position 6, so the seventh watch command has to be the one with id 40350.
    const std::size_t row = static_cast<std::size_t>(
        std::find_if(std::begin(kCommands), std::end(kCommands),
                     [&](const CommandCase& other) { return other.id == c.id; }) -
        std::begin(kCommands));
    WatchGameCommand& command = *commands[row];
    EXPECT_EQ(command.GetName(), SString(c.name)) << "registered in the table's order";
    EXPECT_EQ(command.GetCommandId(), c.id);
    EXPECT_EQ(command.GetKeyNumber(), c.key);
    EXPECT_EQ(command.GetToolTip(), GetPlainMessageText(c.toolTip).GetStr());
    // Both sides are truth values, so the check works in both directions: a text with dots fails
    // for a row without the ellipsis, just as a missing one fails for a row with it.
    EXPECT_EQ(std::string(command.GetMenuText().GetStr()).find("...") != std::string::npos,
              c.ellipsis);
    EXPECT_EQ(command.GetRequiredDisplayFlags(), c.mask);
    // The engine check (40341) and the tournament restart (40495) are the only two hidden commands
    // of the table.
    EXPECT_EQ(command.IsHidden(), c.id == 40341 || c.id == 40495);
}

INSTANTIATE_TEST_SUITE_P(Commands, WatchCommandTable, ::testing::ValuesIn(kCommands),
                         [](const auto& info) {
                             // GoogleTest does not accept spaces in a test's name, so they are
                             // left out: "Toggle Publish PGN" becomes TogglePublishPGN.
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (*c != ' ')
                                     name += *c;
                             return name;
                         });

// The watch frame's registry (the session's commands, then the watch commands) names one command
// per number: the manual clock, the refreshed game, the PGN transmission and the Publish PGN
// pane are the frame's own forms, declared once with the play and many-boards frames' commands.
TEST_F(WatchCommandTest, TheFramesRegistryNamesOneCommandPerNumber) {
    InstallWatchGameCommands();
    const std::unique_ptr<CommandManager> registry = WatchGameFrameWnd().CreateCommandManager();
    std::map<std::uint32_t, int> numbers;
    // Commands without a number all carry 0, so they are skipped; counted together they would look
    // like one number used many times.
    for (const auto& command : registry->GetCommands())
        if (command->GetCommandId() != 0)
            ++numbers[command->GetCommandId()];
    for (const auto& [number, count] : numbers)
        EXPECT_EQ(count, 1) << "number " << number;
    // The index operator adds a missing number with the count 0. A shared command that is not
    // registered at all therefore fails here, while the loop above would never see it.
    for (const std::uint32_t shared : {40417u, 40343u, 40347u, 40535u})
        EXPECT_EQ(numbers[shared], 1) << shared;
}

TEST_F(WatchCommandTest, TheOwnBoardsCommandsWaitUntilTheUserTakesTheBoard) {
    WatchGameWin& window = MakeWindow(false);
    window.SetDisplayFlags(GameSession::kWatchFlags);
    // The window does not store the flags just as given: for a running game it adds its own
    // running game bits, so the result is the union of both.
    EXPECT_EQ(window.GetDisplayFlags(), GameSession::kWatchFlags | WatchGameWin::kRunningGameFlags);
    auto refresh = Bound<SendRefreshedGameCmd>();
    auto liveTime = Bound<SetLiveTimeCmd>();
    auto transmit = Bound<ServerTransmitPgnCmd>();
    auto unplug = Bound<ServerUnplugTransmissionCmd>();
    // The casts bring three different command types to their common base so that one loop can ask
    // them all.
    for (const WatchGameCommand* command : {static_cast<WatchGameCommand*>(refresh.get()),
                                            static_cast<WatchGameCommand*>(liveTime.get()),
                                            static_cast<WatchGameCommand*>(transmit.get())})
        EXPECT_FALSE(command->IsEnabled()) << command->GetName().GetStr();
    // Unplugging needs only the bit 32, which is present while the user follows the game, so this
    // command is open from the start and leads to the others.
    EXPECT_TRUE(unplug->IsEnabled());
    EXPECT_EQ(unplug->GetText(), GetPlainMessageText(1645));

    // Executing the command ends the following and gives the user the board; the session and the
    // window's flags change in the same call, without another SetDisplayFlags.
    ASSERT_TRUE(unplug->Execute());
    EXPECT_FALSE(session->IsFollowing());
    for (const CommandCase& c : kCommands)
        EXPECT_EQ(window.GetDisplayFlags() & c.mask, c.mask) << c.name;
    EXPECT_TRUE(transmit->IsEnabled());
    EXPECT_FALSE(transmit->IsChecked()) << "no transmission yet";
    // The mask of the live time passes now, as the loop above has shown, and still the command
    // stays disabled. Its role condition is checked in addition to the mask.
    EXPECT_FALSE(liveTime->IsEnabled()) << "a chairman's, while following";
    // The same command object answers with other texts after the change, 1647 and 1648 in place of
    // 1645 and 1646, so the texts are worked out at each call and not fixed when the command is
    // made.
    EXPECT_EQ(unplug->GetText(), GetPlainMessageText(1647));
    EXPECT_EQ(unplug->GetToolTip(), GetPlainMessageText(1648));
}

TEST_F(WatchCommandTest, AGuestsWatchWindowNeverUsesEngines) {
    lobby.guest = true;
    WatchGameWin& window = MakeWindow(false);
    // Both sets of flags are tried, because the guest's bits have to be removed from whatever set
    // is handed in, not just from the one used while watching.
    for (const std::uint32_t flags : {GameSession::kWatchFlags, GameSession::kFocusFlags}) {
        window.SetDisplayFlags(flags);
        EXPECT_EQ(window.GetDisplayFlags() & WatchGameWin::kGuestClearedFlags, 0u) << flags;
    }
    // Taking control gives the window new flags by another way than SetDisplayFlags, and the
    // guest's bits must stay cleared there too.
    session->TakeControl();
    EXPECT_EQ(window.GetDisplayFlags() & WatchGameWin::kGuestClearedFlags, 0u);
}

// Without a relaying user each side's applause goes out and the command reports it done.
TEST_F(WatchCommandTest, ApplauseForEitherSideGoesOutWithoutARelayingUser) {
    MakeWindow(false);
    ASSERT_FALSE(session->HasRelayUser());
    // Whatever opening the window may have sent is dropped, so the counts that follow belong to
    // the applause alone: 1 after Black's, 2 after White's.
    lobby.sent.clear();
    EXPECT_TRUE(Bound<ApplaudeBlackCmd>()->Execute());
    EXPECT_EQ(lobby.sent.size(), 1u);
    EXPECT_TRUE(Bound<ApplaudeWhiteCmd>()->Execute());
    EXPECT_EQ(lobby.sent.size(), 2u);
}

TEST_F(WatchCommandTest, ApplauseForBlackWithARelayingUserDoesNothing) {
    // With the second player id 0 there is no player for Black's applause to go to, but White's
    // still has a receiver.
    MakeWindow(false, 0);
    ASSERT_TRUE(session->HasRelayUser());
    auto black = Bound<ApplaudeBlackCmd>();
    EXPECT_FALSE(black->Execute());
    auto white = Bound<ApplaudeWhiteCmd>();
    EXPECT_TRUE(white->Execute());
    // Black's command ran first, so a single message proves that it sent nothing. The list was not
    // cleared after the window opened, so the count also covers the opening.
    ASSERT_EQ(lobby.sent.size(), 1u) << "White's applause goes to the relaying user";
}

TEST_F(WatchCommandTest, ASysopsChatPermissionGoesWithTheRankChosenAndIsRemembered) {
    lobby.sysop = true;
    WatchGameWin& window = MakeWindow(true);
    window.SetDisplayFlags(GameSession::kFocusFlags);
    SetWatchRankQuestion(&ChooseRankFive);
    offeredRanks.clear();
    auto chat = Bound<EnableChatCmd>();
    EXPECT_TRUE(chat->IsEnabled());
    lobby.sent.clear();
    // The command runs twice on purpose: the second question shows which rank was remembered from
    // the first.
    ASSERT_TRUE(chat->Execute());
    ASSERT_TRUE(chat->Execute());
    EXPECT_EQ(offeredRanks, (std::vector<std::int32_t>{0, 5})) << "0 at first, then remembered";
    ASSERT_EQ(lobby.sent.size(), 2u);
    SessionRequest request;
    SocketsMessage message = lobby.sent[0];
    // The message is decoded back into a request, so the test checks what a receiver would read:
    // the request's code, and the chosen rank in its extra field.
    ASSERT_TRUE(request.FromMessage(message));
    EXPECT_EQ(request.code, WatchSession::kChatPermissionRequest);
    EXPECT_EQ(request.extra, 5);
}

// Without the online dialogs' rank question the chat permission asks for a number from 0 to 9:
// OK sends the number and remembers it, Cancel sends nothing and keeps the rank.
TEST_F(WatchCommandTest, WithoutARankQuestionTheChatPermissionAsksForARankFromZeroToNine) {
    lobby.sysop = true;
    WatchGameWin& window = MakeWindow(true);
    window.SetDisplayFlags(GameSession::kFocusFlags);
    // Only the number question is set here. The rank question is null, since each TearDown clears
    // it, and that sends the command to its plain number question.
    SetWatchNumberQuestion(&ChooseSeven);
    numbersAsked.clear();
    auto chat = Bound<EnableChatCmd>();
    lobby.sent.clear();
    ASSERT_TRUE(chat->Execute());
    // One question was asked, and it offered 0, the window's rank before any choice, with 0 as the
    // lowest value.
    EXPECT_EQ(numbersAsked, (std::vector<NumberAsked>{{0, 0, EnableChatCmd::kHighestRank}}));
    ASSERT_EQ(lobby.sent.size(), 1u);
    SessionRequest request;
    SocketsMessage message = lobby.sent[0];
    ASSERT_TRUE(request.FromMessage(message));
    EXPECT_EQ(request.code, WatchSession::kChatPermissionRequest);
    EXPECT_EQ(request.extra, 7);
    EXPECT_EQ(window.chatRank, 7);
    SetWatchNumberQuestion(&Cancel);
    lobby.sent.clear();
    // Cancelling still counts as carried out, so the result is true. That nothing happened shows
    // only in the empty list and in the rank, which stays at 7.
    EXPECT_TRUE(chat->Execute());
    EXPECT_TRUE(lobby.sent.empty());
    EXPECT_EQ(window.chatRank, 7);
}

TEST_F(WatchCommandTest, ARestartSendsTheBoardsGameWithItsResultOpenAfterOk) {
    lobby.sysop = true;
    WatchGameWin& window = MakeWindow(false);
    window.SetDisplayFlags(GameSession::kWatchFlags);
    plat::RecordingUiService ui;
    // The recording service is a local object, so the previous one has to be put back before the
    // test ends; otherwise the program would keep a pointer to a destroyed service.
    plat::UiService* previous = plat::SetUiService(&ui);
    // The answers are used in order: the first Execute gets Cancel, the second OK.
    ui.ScriptAnswers({plat::IDCANCEL, plat::IDOK});
    auto restart = Bound<RestartTournGameCmd>();
    EXPECT_TRUE(restart->IsEnabled());
    lobby.sent.clear();
    // Unlike the chat permission, a cancelled restart reports false.
    EXPECT_FALSE(restart->Execute()) << "cancelled";
    EXPECT_TRUE(lobby.sent.empty());
    EXPECT_TRUE(restart->Execute());
    plat::SetUiService(previous);
    ASSERT_EQ(lobby.sent.size(), 1u);
    SocketsMessage message = lobby.sent[0];
    EXPECT_EQ(message.subType, 42);
    EXPECT_EQ(message.aux2, session->GetId());
    EXPECT_EQ(message.value, 1);
    DataBuffer& payload = message.GetReadStream();
    // The reads move through the payload, so their order is the order of the record: three whole
    // numbers, 0, 1 and 0, and then the game.
    EXPECT_EQ(payload.ReadInt(), 0) << "session id 0 in the record";
    EXPECT_EQ(payload.ReadInt(), 1);
    EXPECT_EQ(payload.ReadInt(), 0);
    // More than four bytes are left, so there is more behind the header than one further number.
    EXPECT_GT(payload.Available(), 4) << "the game follows";
}

TEST_F(WatchCommandTest, CancelledQuestionsSendNothingAndKeepTheDelay) {
    MakeWindow(true);
    // One answer serves both commands, as the live time and the move delay ask through the same
    // number question.
    SetWatchNumberQuestion(&Cancel);
    // A known value is stored first, so that an unchanged 3 afterwards shows the cancelled
    // question wrote nothing.
    chess.SendActionDelay = 3;
    lobby.sent.clear();
    EXPECT_TRUE(Bound<SetLiveTimeCmd>()->Execute());
    EXPECT_TRUE(Bound<SetSendActionDelayCmd>()->Execute());
    EXPECT_TRUE(lobby.sent.empty());
    EXPECT_EQ(chess.SendActionDelay, 3);
}

// The game of the test's windows: 1. e4 e5 2. Nf3 with a comment on the last move.
void LoadThreeMoves(WatchSession& session) {
    GameWithCursor game;
    // Each text holds two squares of two characters: "g1f3" is split into "g1" and "f3". The third
    // argument of Move is 0 in all these moves.
    for (const char* move : {"e2e4", "e7e5", "g1f3"})
        GameAction::MakeMove(Move(chesstest::Square(std::string(move, 2)),
                                  chesstest::Square(std::string(move + 2, 2)), 0),
                             GameCursor::kModeOverwrite)
            .Apply(*game.cursor);
    // The record is made from a pointer to the local game, which lives until the end of this
    // function and so outlasts the loading.
    GameRecord record(&game, session.GetId());
    // A failing assertion leaves only this helper, not the test that called it. The callers
    // therefore wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_TRUE(session.LoadGame(record));
}

TEST_F(WatchCommandTest, AChairmanAllowedToSetTheRoomsMovesSendsTheGameAndTheRoomsPage) {
    WatchGameWin& window = MakeWindow(true);
    window.SetDisplayFlags(GameSession::kFocusFlags);
    ASSERT_NO_FATAL_FAILURE(LoadThreeMoves(*session));
    auto roomMoves = Bound<RoomSetMovesCmd>();
    // The chairman's role and the display bits are in place already, so only the lobby's
    // permission is missing; the same command object becomes enabled once the lobby grants it.
    EXPECT_FALSE(roomMoves->IsEnabled()) << "the lobby does not allow it";
    lobby.roomMovesAllowed = true;
    EXPECT_TRUE(roomMoves->IsEnabled());
    // The board is put at the start first. Otherwise it could already stand at ply 3 and the check
    // below would not show that the command moved it to the end.
    window.GetSessionKernel()->GotoStart();
    ASSERT_TRUE(roomMoves->Execute());
    EXPECT_EQ(lobby.roomMoves, (std::vector<int>{3}));
    EXPECT_EQ(window.GetSessionKernel()->GetCursor().GetPly(), 3) << "the board at the end";
    ASSERT_EQ(lobby.roomTexts.size(), 1u);
    const std::string& page = lobby.roomTexts[0];
    // Searching backwards from position 0 can match only at the very beginning, so a result of 0
    // means that the page starts with this text.
    EXPECT_EQ(page.rfind("<html>\r\n<body bgcolor=\"#FEFDE8\">\r\n<h3>Thematic Games Room</h3>\r\n"
                         "All games start with the moves:",
                         0),
              0u)
        << page;
    EXPECT_NE(page.find("</body>\r\n</html>\r\n"), std::string::npos);
}

TEST_F(WatchCommandTest, ThePublishPgnPaneTogglesAndShowsTheGamesPgn) {
    WatchGameWin& window = MakeWindow(true);
    ASSERT_NO_FATAL_FAILURE(LoadThreeMoves(*session));
    auto publish = Bound<TogglePublishPGNCmd>();
    EXPECT_TRUE(publish->IsEnabled()) << "mask 0: always";
    EXPECT_FALSE(publish->IsChecked()) << "hidden at first";
    ASSERT_TRUE(publish->Execute());
    // The messages are handled and the window painted before the pane is looked at, so that the
    // change of layout has taken effect.
    ardenix_testing::PumpAndPaint();
    EXPECT_TRUE(publish->IsChecked());
    ASSERT_NE(window.GetPublishPgnPane(), nullptr);
    EXPECT_NE(window.GetPublishPgnPane()->GetText().find("1. e4 e5 2. Nf3"), std::string::npos)
        << window.GetPublishPgnPane()->GetText();
    // The picture is taken only after the board area has finished its layout; an earlier one could
    // show a board not yet in place.
    ASSERT_TRUE(PaintOnceBoardIsLaidOut(*window.GetBoardArea())) << "the board's layout is done";
    SaveScreenshot(window, "watchwindow_publishpgn.png");
    ASSERT_TRUE(publish->Execute());
    ardenix_testing::PumpAndPaint();
    EXPECT_FALSE(publish->IsChecked());
}

TEST_F(WatchCommandTest, AChairmansManualClockRunsTheClocksAndSendsTheClockState) {
    WatchGameWin& spectator = MakeWindow(false);
    EXPECT_FALSE(spectator.CanShowManualClock());
    // The first frame has to go before the second window is made, because MakeWindow replaces the
    // session this frame points to.
    watchFrame.reset();
    WatchGameWin& window = MakeWindow(true);
    EXPECT_TRUE(window.CanShowManualClock());
    EXPECT_EQ(session->GetWatchKernel(), dynamic_cast<WatchGameKernel*>(window.GetSessionKernel()))
        << "the session knows its window's kernel";
    window.SetDisplayFlags(GameSession::kFocusFlags);
    auto manualClock = Bound<WatchShowManualClockCmd>();
    EXPECT_TRUE(manualClock->IsEnabled());
    EXPECT_FALSE(manualClock->IsChecked()) << "no clock input yet";
    ASSERT_TRUE(manualClock->Execute());
    EXPECT_TRUE(manualClock->IsChecked()) << "the clock input opened";
    // The handle is kept while the dialog is open. Once the window has dropped its pointer, only
    // the handle can still tell whether the dialog was really destroyed.
    const plat::HWND input = ClockInputDialog(window);
    ASSERT_TRUE(plat::IsWindow(input));
    ASSERT_TRUE(manualClock->Execute());
    EXPECT_FALSE(window.IsManualClockInputOpen());
    EXPECT_FALSE(manualClock->IsChecked()) << "the clock input closed";
    EXPECT_FALSE(plat::IsWindow(input)) << "the command closed the dialog, not only forgot it";
    lobby.sent.clear();
    // Times reported by the clock input are passed on to the session, which sends exactly one
    // message for them.
    window.OnManualClockTimes(30000, 24000, true);
    ASSERT_EQ(lobby.sent.size(), 1u) << "the clock state";
    // The watch mode of the session's link is the manual clock's shown state.
    GameSessionWinLink* link = session->GetWinLink();
    ASSERT_NE(link, nullptr);
    EXPECT_FALSE(link->IsWatchMode());
    link->SetWatchMode(true);
    // Switching the mode on through the link has to show in the window too: both answers come from
    // the same state, so they must agree.
    EXPECT_EQ(link->IsWatchMode(), window.IsManualClockInputOpen());
    link->SetWatchMode(false);
    EXPECT_FALSE(link->IsWatchMode());

    // An open input goes with its window: it reads the window's kernel on every tick.
    ASSERT_TRUE(manualClock->Execute());
    const plat::HWND left = ClockInputDialog(window);
    ASSERT_TRUE(plat::IsWindow(left));
    watchFrame.reset();
    EXPECT_FALSE(plat::IsWindow(left)) << "the dialog outlived its window";
}

TEST_F(WatchCommandTest, TheTitleNamesTheTransmissionOrTheWatching) {
    WatchGameWin& spectator = MakeWindow(false);
    SString text;
    spectator.BuildTitle(text);
    // The spectator's title begins with the two family names only: "Lind, Anna" and "Berg, Tom"
    // give "Lind - Berg". The sign for watching follows later in the text, in brackets.
    EXPECT_EQ(std::string(text.GetStr()).rfind("Lind - Berg"), 0u) << text.GetStr();
    const std::string watching = std::string(" (") + GetMessageText(1992).GetStr() + ")";
    EXPECT_NE(std::string(text.GetStr()).find(watching), std::string::npos) << text.GetStr();
    watchFrame.reset();
    WatchGameWin& chairman = MakeWindow(true);
    // An empty header takes the names out of the game itself, so the title has to fall back on the
    // names the session was started with.
    chairman.GetSessionKernel()->GetGameHeader() = GameHeader();
    // The text still holds the spectator's title here. The exact comparison below shows that
    // BuildTitle replaces what it is given and does not add to it.
    chairman.BuildTitle(text);
    // In the chairman's title the first name is cut to its initial: "Lind, Anna" becomes "Lind,A",
    // after the transmission's text and a colon.
    EXPECT_EQ(std::string(text.GetStr()),
              std::string(GetMessageText(1883).GetStr()) + ": Lind,A - Berg,T")
        << "the session's names when the game has none";
}

TEST_F(WatchCommandTest, AChairmansWindowAsksBeforeTheTransmissionEnds) {
    plat::RecordingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    WatchGameWin& spectator = MakeWindow(false);
    // A spectator may leave at once: the call returns true and no message box is recorded.
    EXPECT_TRUE(spectator.GetSessionKernel()->CanDiscardGame());
    EXPECT_TRUE(ui.boxes.empty()) << "a spectator is not asked";
    watchFrame.reset();
    WatchGameWin& chairman = MakeWindow(true);
    // One answer for each of the two calls below: No makes CanDiscardGame return false, Yes makes
    // it return true.
    ui.ScriptAnswers({plat::IDNO, plat::IDYES});
    EXPECT_FALSE(chairman.GetSessionKernel()->CanDiscardGame()) << "No keeps the window";
    EXPECT_TRUE(chairman.GetSessionKernel()->CanDiscardGame());
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].text, GetMessageText(1926).GetStr());
    // The window is still open at this point and is closed in TearDown, with the previous service
    // back in place.
    plat::SetUiService(previous);
}

TEST_F(WatchCommandTest, AChairmansLiveTimeWaitsForRankFour) {
    WatchGameWin& window = MakeWindow(true);
    window.SetDisplayFlags(GameSession::kFocusFlags);
    auto liveTime = Bound<SetLiveTimeCmd>();
    // The border lies between 3 and 4. The rank is asked from the lobby each time, so the same
    // command changes its state without being bound again.
    lobby.rank = 3;
    EXPECT_FALSE(liveTime->IsEnabled());
    lobby.rank = 4;
    EXPECT_TRUE(liveTime->IsEnabled());
}

TEST_F(WatchCommandTest, TheFramesPopupsKeepWhatTheSessionAndTheRankAllow) {
    // The role, the lobby's permission and the rank of one window, with the command numbers that
    // must be left in its two popups, in menu order.
    struct PopupCase {
        bool chairman;
        bool roomMoves;
        std::int32_t rank;
        std::vector<unsigned> extras;
        std::vector<unsigned> game;
    };
    // The rows show which condition keeps which item. The room's moves (40379) stay only for a
    // chairman with the lobby's permission: the first and the last row each lack one of the two.
    // The engine check (40341) stays only for the spectator of rank 9, who also gets the chat
    // permission (40350) that is otherwise the chairmen's.
    const PopupCase cases[] = {
        {false, true, 5, {40381, 40382, 40390, 40391, 40388, 40389}, {32877, 40432, 40417}},
        {false,
         false,
         9,
         {40341, 40381, 40382, 40390, 40391, 40388, 40389},
         {32877, 40350, 40432, 40417}},
        {true,
         true,
         5,
         {40379, 40381, 40382, 40390, 40391, 40388, 40389},
         {32877, 40343, 40344, 40347, 40350, 40432, 40417}},
        {true,
         false,
         5,
         {40381, 40382, 40390, 40391, 40388, 40389},
         {32877, 40343, 40344, 40347, 40350, 40432, 40417}},
    };
    for (const PopupCase& c : cases) {
        lobby.roomMovesAllowed = c.roomMoves;
        lobby.rank = c.rank;
        watchFrame.reset();
        session.reset();
        MakeWindow(c.chairman);
        // The menu is loaded anew for each row, because AdjustPopup changes the popup it is given
        // and items removed for one role would be missing for the next.
        plat::CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(WatchGameFrameWnd::kWatchMenu));
        const auto itemsOf = [&](int popup) {
            plat::CMenu* sub = menu.GetSubMenu(popup);
            watchFrame->AdjustPopup(sub);
            std::vector<unsigned> ids;
            // Separators have the id 0 and items that open a submenu have a negative one, so the
            // condition id > 0 skips both. The three numbers excluded by name are left out of the
            // comparison in every row.
            for (int position = 0; position < sub->GetMenuItemCount(); ++position)
                if (const int id = sub->GetMenuItemID(position);
                    id > 0 && id != 40281 && id != 40284 && id != 40510)
                    ids.push_back(static_cast<unsigned>(id));
            return ids;
        };
        EXPECT_EQ(itemsOf(4), c.extras) << c.chairman << " " << c.rank;
        EXPECT_EQ(itemsOf(3), c.game) << c.chairman << " " << c.rank;
    }
    // The frame of the last row is still open and is asked for the texts of White's applause and
    // White's information, which differ from the menu texts in the table.
    EXPECT_EQ(watchFrame->GetCommandText(40381), GetMessageText(2203));
    EXPECT_EQ(watchFrame->GetCommandText(40390), GetMessageText(2468));
}

// The watch window of a followed game with the spectator's move and its comment
// (screenshots/watchwindow.png).
TEST_F(WatchCommandTest, TheMessageBarTextOfAnIncomingMoveNamesItsTwoSquares) {
    // Puts the action into a record, as it comes in from the session, and returns the text made
    // from it. No window is needed for this, since ActionMoveText is a static function.
    const auto text = [](std::unique_ptr<GameAction> action) {
        SessionGameActionData record;
        record.action = std::move(action);
        return std::string(WatchSessionWinLink::ActionMoveText(record).GetStr());
    };
    const auto move = [](const char* from, const char* to) {
        return std::make_unique<GameAction>(GameAction::MakeMove(
            Move(chesstest::Square(from), chesstest::Square(to), 0), GameCursor::kModeOverwrite));
    };
    EXPECT_EQ(text(move("e2", "e4")), "Last move: e2-e4");
    EXPECT_EQ(text(move("h8", "a1")), "Last move: h8-a1");
    // A move from a square to itself names no two squares, so the text is empty; the same holds
    // for an action that is a text and for a record without any action.
    EXPECT_EQ(text(move("g8", "g8")), "") << "a move of one square";
    EXPECT_EQ(text(std::make_unique<GameAction>(GameAction::MakeText("Hi", false, true))), "");
    EXPECT_EQ(text(nullptr), "");
    // Without a long operation (and without a message bar) the window shows nothing.
    MakeWindow(false);
    SessionGameActionData record;
    record.action = move("e2", "e4");
    // Nothing is compared afterwards: the call has to cope with the missing message bar and
    // return.
    session->GetWinLink()->ShowActionMove(record);
}

TEST_F(WatchCommandTest, TheWatchWindowShowsTheSpectatorsMove) {
    WatchGameWin& window = MakeWindow(false);
    window.SetDisplayFlags(GameSession::kWatchFlags);
    GameWithCursor game;
    // Four plies are played, so White is to move and the spectator's bishop move from f1 to b5
    // continues the game.
    for (const char* move : {"e2e4", "e7e5", "g1f3", "b8c6"})
        GameAction::MakeMove(Move(chesstest::Square(std::string(move, 2)),
                                  chesstest::Square(std::string(move + 2, 2)), 0),
                             GameCursor::kModeOverwrite)
            .Apply(*game.cursor);
    GameRecord record(&game, session->GetId());
    ASSERT_TRUE(session->LoadGame(record));
    auto* kernel = dynamic_cast<WatchGameKernel*>(window.GetSessionKernel());
    ASSERT_NE(kernel, nullptr);
    ASSERT_TRUE(kernel->ExecuteMove(Move(chesstest::Square("f1"), chesstest::Square("b5"), 0),
                                    GameCursor::kModeOverwrite, true, false));
    // The move is held as the spectator's own and marked as pending, which is the state the
    // picture is meant to show.
    EXPECT_TRUE(kernel->IsSpectatorMovePending());
    ASSERT_TRUE(PaintOnceBoardIsLaidOut(*window.GetBoardArea())) << "the board's layout is done";
    SaveScreenshot(window, "watchwindow.png");
}

// Who may use the role commands: the engine check for a spectator not relaying, the refreshed
// game for a chairman while following, the applause for a spectator, the restart and the chat
// permission for a system operator, the players' information for a spectator who is no guest
// (with every display bit, so that only the role decides).
TEST_F(WatchCommandTest, EachRoleCommandIsEnabledForItsRoleOnly) {
    // The conditions of one role, followed by the expected state of six commands for it.
    struct RoleCase {
        const char* name;
        bool chairman;
        std::int32_t secondPlayer; // 0: a relaying user
        bool sysop;
        bool takesControl;
        bool guest;
        bool cheating, refresh, applaud, restart, chat, playerInfo;
    };
    // Neighbouring rows mostly differ in one condition. Taking control changes nothing for the
    // spectator, but takes the refreshed game from the chairman; a relaying user takes away the
    // engine check; being a guest takes away only the players' information.
    const RoleCase cases[] = {
        {"SpectatorFollowing", false, 702, false, false, false, true, false, true, false, false,
         true},
        {"SpectatorInControl", false, 702, false, true, false, true, false, true, false, false,
         true},
        {"ChairmanFollowing", true, 702, false, false, false, true, true, false, false, false,
         false},
        {"ChairmanInControl", true, 702, false, true, false, true, false, false, false, false,
         false},
        {"SpectatorOfARelay", false, 0, false, false, false, false, false, true, false, false,
         true},
        {"SysopSpectator", false, 702, true, false, false, true, false, true, true, true, true},
        {"GuestSpectator", false, 702, false, false, true, true, false, true, false, false, false},
    };
    for (const RoleCase& c : cases) {
        // The loop runs the same checks for every role, so the row's name is added to each failure
        // message.
        SCOPED_TRACE(c.name);
        lobby.sysop = c.sysop;
        lobby.guest = c.guest;
        watchFrame.reset();
        session.reset();
        WatchGameWin& window = MakeWindow(c.chairman, c.secondPlayer);
        // Confirms that the window really is in the state the row describes before the commands
        // are asked; a wrong start would make their answers meaningless.
        ASSERT_EQ(session->HasRelayUser(), c.secondPlayer == 0);
        ASSERT_TRUE(session->IsFollowing());
        if (c.takesControl)
            window.TakeControl();
        ASSERT_EQ(session->IsFollowing(), !c.takesControl);
        // This has to come after control was taken, because that step sets the window's flags
        // itself. With every bit set no mask can hold a command back.
        window.SetDisplayFlags(0xFFFFFFFFu);
        EXPECT_EQ(Bound<CheatingAnalysisCmd>()->IsEnabled(), c.cheating);
        EXPECT_EQ(Bound<SendRefreshedGameCmd>()->IsEnabled(), c.refresh);
        EXPECT_EQ(Bound<ApplaudeWhiteCmd>()->IsEnabled(), c.applaud);
        EXPECT_EQ(Bound<RestartTournGameCmd>()->IsEnabled(), c.restart);
        EXPECT_EQ(Bound<EnableChatCmd>()->IsEnabled(), c.chat);
        EXPECT_EQ(Bound<PlayerInfoWhiteCmd>()->IsEnabled(), c.playerInfo);
    }
}

// The watch commands bind to the active frame only when it is a watch frame.
TEST_F(WatchCommandTest, TheCommandsBindOnlyToAnActiveWatchFrame) {
    MakeWindow(false);
    // A session frame that is not a watch frame, made without a session, as it is only needed to
    // be the active one.
    SessionGameFrameWnd other(SString("Session"), nullptr);
    RZFrameWinMgr frames;
    // Constructing the manager makes it the program's frame manager. Bind finds the active frame
    // through it, unlike BindTo, which is given the frame.
    ASSERT_EQ(GetFrameWinMgr(), &frames);
    ClaimExclusiveFocusCmd command;
    frames.FrameActivated(watchFrame.get());
    EXPECT_TRUE(command.Bind());
    frames.FrameActivated(&other);
    // The command was bound to the watch frame a moment ago; Bind has to look again and must not
    // answer from that earlier success.
    EXPECT_FALSE(command.Bind());
}

// Claiming the focus sends the claim and reports the command done; a move delay answered is
// kept, set on the session's queue and reported done.
TEST_F(WatchCommandTest, TheFocusClaimAndAnAnsweredMoveDelayAreCarriedOut) {
    MakeWindow(true);
    lobby.sent.clear();
    EXPECT_TRUE(Bound<ClaimExclusiveFocusCmd>()->Execute());
    EXPECT_EQ(lobby.sent.size(), 1u) << "the claim";
    // The answer must differ from the delay stored below, 3, or the test could not tell a kept
    // answer from an untouched setting.
    SetWatchNumberQuestion([](const SString&, long& value, long, long) {
        value = 7;
        return true;
    });
    chess.SendActionDelay = 3;
    EXPECT_TRUE(Bound<SetSendActionDelayCmd>()->Execute());
    EXPECT_EQ(chess.SendActionDelay, 7);
    ASSERT_NE(session->GetDelayQueue(), nullptr);
    // The answer has to reach two places: the setting, which is used later, and the queue of the
    // running session, which would otherwise go on with its old delay.
    EXPECT_EQ(session->GetDelayQueue()->GetDelay(), 7);
}

// The players' information and evaluation run through the lobby manager, which knows the room's
// players: the window's session runs on the manager's session host.
class WatchLobbyCommandTest : public WatchCommandTest {
protected:
    // A manager that keeps what it sends.
    class SendingLobby : public LobbyManager {
    public:
        SendingLobby() : LobbyManager(LogonIdentity("Ludo"), nullptr) {}
        // Takes the place of the manager's own sending, so the manager and its session host work
        // as usual up to the point where a message would go out.
        int Send(const SocketsMessage& message, std::int32_t) override {
            sent.push_back(message);
            return 1;
        }
        // The names of the player queries sent, in their order.
        std::vector<std::string> Queried() const { return NamesOf(MessageType::PlayerQuery); }
        // The names of the conduct votes sent, in their order.
        std::vector<std::string> Voted() const { return NamesOf(MessageType::UserData); }

        std::vector<SocketsMessage> sent;

    private:
        // Goes through the sent messages of one type and reads the first string of each payload,
        // which is the player's name in both kinds of message.
        std::vector<std::string> NamesOf(MessageType type) const {
            std::vector<std::string> names;
            // Each message is copied on purpose: reading moves the position in its stream, and
            // reading the kept message itself would spoil the next call of Queried or Voted.
            for (SocketsMessage message : sent) {
                if (message.type != Wire(type))
                    continue;
                SString name;
                EXPECT_TRUE(message.GetReadStream().ReadString(name, 255));
                names.emplace_back(name.GetStr());
            }
            return names;
        }
    };

    void SetUp() override {
        WatchCommandTest::SetUp();
        // Without a running program the manager keeps its files in the working folder.
        previousFolder = std::filesystem::current_path();
        // This has to happen before the manager is made, so that its files go into the test's own
        // folder and not beside the program.
        std::filesystem::current_path(folder.Path());
        manager = std::make_unique<SendingLobby>();
        sessions = std::make_unique<LobbySessionHost>(*manager);
        // MakeWindow reads this pointer, so the window's session now runs on the manager's host
        // and the plain lobby of the base fixture is not used.
        sessionHost = sessions.get();
        // A watched game's start record names its first player as the own id.
        startOwnId = 701;
        manager->GetLocalPlayer()->SetMemberRank(2);
        // The ids are the ones MakeWindow puts into the start record; through them the manager
        // finds the players' entries and their names.
        for (const auto& [id, name] : {std::pair{701, "Lind, Anna"}, std::pair{702, "Berg, Tom"}})
            manager->GetPlayerList()->Append(std::make_unique<PlayerItem>(id, SString(name)));
        // Answers in place of the dialog, which would otherwise wait for a user. The function
        // holds this fixture's address, so TearDown must remove it before the fixture is gone.
        CPlayerEvalDia::SetRunner([this](CPlayerEvalDia& evaluation) {
            evaluated.emplace_back(evaluation.vote.name.GetStr());
            return confirmEvaluation;
        });
    }
    // Everything goes in the reverse order of its making: the frame, its waiting messages, the
    // session, the session host and then the manager that host refers to. The working folder is
    // put back after the manager is gone. The base's TearDown finds its pointers empty, and
    // resetting them again does nothing.
    void TearDown() override {
        CPlayerEvalDia::SetRunner(nullptr);
        watchFrame.reset();
        Pump();
        session.reset();
        sessions.reset();
        manager.reset();
        std::filesystem::current_path(previousFolder);
        WatchCommandTest::TearDown();
    }

    std::filesystem::path previousFolder;
    std::unique_ptr<SendingLobby> manager;
    std::unique_ptr<LobbySessionHost> sessions;
    // The names the evaluation dialog was shown for, and whether it answers OK.
    std::vector<std::string> evaluated;
    // Read each time the dialog would be shown, so a test can switch between OK and Cancel from
    // one command to the next.
    bool confirmEvaluation = true;
};

// Each side's information command asks the server about that side's player, by name.
TEST_F(WatchLobbyCommandTest, EachSidesPlayerInformationQueriesThatPlayer) {
    MakeWindow(false);
    manager->sent.clear();
    EXPECT_TRUE(Bound<PlayerInfoWhiteCmd>()->Execute());
    EXPECT_EQ(manager->Queried(), std::vector<std::string>{"Lind, Anna"});
    EXPECT_TRUE(Bound<PlayerInfoBlackCmd>()->Execute());
    // The list was not cleared between the two commands, so it shows both queries in their order,
    // and that Black's command did not ask about White again.
    EXPECT_EQ(manager->Queried(), (std::vector<std::string>{"Lind, Anna", "Berg, Tom"}));
}

// Each side's evaluation shows the dialog for that side's player; a confirmed vote goes out in
// his name, a cancelled one sends nothing. The commands wait for an allowance of one vote.
TEST_F(WatchLobbyCommandTest, EachSidesEvaluationAsksAboutThatPlayerAndSendsOnlyOnOk) {
    WatchGameWin& window = MakeWindow(false);
    // All display bits are set, so that only the allowance of votes decides whether the commands
    // are enabled.
    window.SetDisplayFlags(0xFFFFFFFFu);
    manager->GetAccountLimits().Set(0, 0);
    EXPECT_FALSE(Bound<EvaluateWhiteCmd>()->IsEnabled()) << "no vote left";
    EXPECT_FALSE(Bound<EvaluateBlackCmd>()->IsEnabled()) << "no vote left";
    // The same call with 1 in place of 0 opens the commands for both sides, so one allowance
    // serves White and Black alike.
    manager->GetAccountLimits().Set(0, 1);
    EXPECT_TRUE(Bound<EvaluateWhiteCmd>()->IsEnabled());
    EXPECT_TRUE(Bound<EvaluateBlackCmd>()->IsEnabled());
    manager->sent.clear();

    EXPECT_TRUE(Bound<EvaluateWhiteCmd>()->Execute());
    EXPECT_EQ(evaluated, std::vector<std::string>{"Lind, Anna"});
    EXPECT_EQ(manager->Voted(), std::vector<std::string>{"Lind, Anna"});

    // The allowance is set to one vote again after the confirmed one, so the steps for Black start
    // from the same state as those for White.
    manager->GetAccountLimits().Set(0, 1);
    confirmEvaluation = false;
    EXPECT_TRUE(Bound<EvaluateBlackCmd>()->Execute());
    EXPECT_EQ(evaluated, (std::vector<std::string>{"Lind, Anna", "Berg, Tom"}));
    // The dialog was shown for Black, as the line above proves, but the list of votes still ends
    // with White's.
    EXPECT_EQ(manager->Voted(), std::vector<std::string>{"Lind, Anna"}) << "cancelled";
    confirmEvaluation = true;
    // The allowance is not renewed after the cancelled question, and the confirmed vote still goes
    // out.
    EXPECT_TRUE(Bound<EvaluateBlackCmd>()->Execute());
    EXPECT_EQ(manager->Voted(), (std::vector<std::string>{"Lind, Anna", "Berg, Tom"}));
}

} // namespace watchcommandstest
