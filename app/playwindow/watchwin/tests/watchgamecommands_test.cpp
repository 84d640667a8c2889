// The watch frame's commands: each command's name, number, texts, key, dialog flag and mask in
// the registry's order; in a followed watched game the five commands of the user's own board
// are disabled and after taking the board every mask passes; the unplug command's texts follow
// the state; applause for Black with a relaying user does nothing; the live time and the move
// delay cancelled send nothing and keep the stored delay.
#include "app/playwindow/watchwin/watchgamecommands.h"

#include "app/chess/gamecursor.h"
#include "app/chess/gamesnapshot.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/core/texts/messagecatalog.h"
#include "app/game/kernel/gameaction.h"
#include "app/gamewindow/gamewin/tests/gamewintesthelpers.h"
#include "app/online/models/gamerecord.h"
#include "app/online/models/sessionhost.h"
#include "app/online/models/watchsession.h"
#include "app/playwindow/sessionwin/watchgamewin.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "app/shell/frames/watchgameframewnd.h"
#include "platform/system/uiservice.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace watchcommandstest {

// A watch frame that shows its window in the tests' host.
class TestWatchFrame : public WatchGameFrameWnd {
public:
    explicit TestWatchFrame(GameSession* session) : WatchGameFrameWnd(session) {}
    void ShowIn(Window* host) {
        ReplaceGameWin(std::make_unique<WatchGameWin>(host, this, GetSession()));
    }
};

// The lobby of the test: the messages sent.
class CommandHost : public SessionHost {
public:
    int Send(const SocketsMessage& message, std::int32_t) override {
        sent.push_back(message);
        return 1;
    }
    std::int32_t GetOwnId() const override { return 41; }
    SString GetOwnName() const override { return "Ludo"; }
    std::uint32_t GetOwnStatus() const override { return 0; }
    bool IsSysop() const override { return sysop; }
    bool IsGuest() const override { return guest; }
    bool IsVariantAllowed(int variant) const override { return variant == 0; }
    SString GetUserName(std::int32_t) const override { return "someone"; }
    const PlayerItem* FindPlayer(std::int32_t) const override { return nullptr; }
    void RemoveSession(GameSession&) override {}
    void Reconnect() override {}
    bool AskYesNo(const SString&) override { return true; }
    void ShowInfo(const SString&) override {}
    void Broadcast(std::int32_t, const PlayerItem*, std::int32_t) override {}
    std::uint32_t Now() const override { return 0; }
    void SetDelayTimer(ActionDelayQueue&, bool) override {}
    std::vector<SocketsMessage> sent;
    bool guest = false;
    bool sysop = false;
};

// The rank question of the test: offered rank kept, then 5 chosen.
std::vector<std::int32_t> offeredRanks;
bool ChooseRankFive(std::int32_t& rank, const SString&) {
    offeredRanks.push_back(rank);
    rank = 5;
    return true;
}

bool Cancel(const SString&, long&, long, long) {
    return false;
}

class WatchCommandTest : public GameWinTest {
protected:
    void TearDown() override {
        watchFrame.reset();
        Pump();
        session.reset();
        SetWatchNumberQuestion(nullptr);
        SetWatchRankQuestion(nullptr);
        GameWinTest::TearDown();
    }
    WatchGameWin& MakeWindow(bool chairman, std::int32_t secondPlayer = 702) {
        RZStartGameData start;
        start.sessionId = 3801;
        start.firstPlayerId = 701;
        start.secondPlayerId = secondPlayer;
        session = std::make_unique<WatchSession>(&lobby, start, chairman);
        watchFrame = std::make_unique<TestWatchFrame>(session.get());
        watchFrame->ShowIn(host.get());
        auto& window = *dynamic_cast<WatchGameWin*>(watchFrame->GetGameWin());
        window.SetPosSizePixel(Point(0, 0), host->GetOutputSizePixel());
        window.Build();
        window.Show();
        PumpFor(250);
        return window;
    }
    template <class C> std::unique_ptr<C> Bound() {
        auto command = std::make_unique<C>();
        EXPECT_TRUE(command->BindTo(watchFrame.get()));
        return command;
    }

    CommandHost lobby;
    std::unique_ptr<WatchSession> session;
    std::unique_ptr<TestWatchFrame> watchFrame;
};

struct CommandCase {
    const char* name;
    std::uint32_t id;
    std::int32_t text;
    std::int32_t toolTip;
    std::int32_t key;
    bool ellipsis;
    std::uint32_t mask;
};

void PrintTo(const CommandCase& c, std::ostream* out) {
    *out << c.name;
}

const CommandCase kCommands[] = {
    {"ClaimExclusiveFocus", 40281, 1642, 1643, 192, true, 0},
    {"ServerUnplugTransmission", 40284, 1645, 1646, 193, true, 32},
    {"CheatingAnalysis", 40341, 2168, 2169, 194, true, 32},
    {"SendRefreshedGame", 40343, 2173, 2174, 195, false, 0x0ACDD9FF},
    {"SetLiveTime", 40344, 2177, 2178, 196, true, 0x0ACDD9FF},
    {"ServerTransmitPgn", 40347, 2198, 2199, 197, true, 0x0ACDD9FF},
    {"EnableChat", 40350, 2279, 2280, 198, true, 0x0ACDD9FF},
    {"ApplaudeWhite", 40381, 2417, 2418, 200, true, 32},
    {"ApplaudeBlack", 40382, 2419, 2420, 201, true, 32},
    {"PlayerInfoBlack", 40391, 2466, 2467, 203, true, 32},
    {"PlayerInfoWhite", 40390, 2464, 2465, 202, true, 32},
    {"EvaluateWhite", 40388, 2469, 2470, 204, true, 32},
    {"EvaluateBlack", 40389, 2471, 2472, 205, true, 32},
    {"SetSendActionDelay", 40432, 2822, 2823, 206, true, 32},
    {"RestartTournGame", 40495, 3321, 3322, 207, true, 32},
};

class WatchCommandTable : public WatchCommandTest,
                          public ::testing::WithParamInterface<CommandCase> {};

TEST_P(WatchCommandTable, HasItsNumbersTextsAndMaskAfterTheSessionCommands) {
    const CommandCase& c = GetParam();
    WatchGameCommandMgr manager;
    EXPECT_EQ(manager.GetName(), SString("Watch Window"));
    std::vector<WatchGameCommand*> commands;
    for (const auto& command : manager.GetCommands())
        if (auto* own = dynamic_cast<WatchGameCommand*>(command.get()))
            commands.push_back(own);
    ASSERT_EQ(commands.size(), std::size(kCommands));
    const std::size_t row = static_cast<std::size_t>(
        std::find_if(std::begin(kCommands), std::end(kCommands),
                     [&](const CommandCase& other) { return other.id == c.id; }) -
        std::begin(kCommands));
    WatchGameCommand& command = *commands[row];
    EXPECT_EQ(command.GetName(), SString(c.name)) << "registered in the table's order";
    EXPECT_EQ(command.GetCommandId(), c.id);
    EXPECT_EQ(command.GetKeyNumber(), c.key);
    EXPECT_EQ(command.GetToolTip(), GetPlainMessageText(c.toolTip).GetStr());
    EXPECT_EQ(std::string(command.GetMenuText().GetStr()).find("...") != std::string::npos,
              c.ellipsis);
    EXPECT_EQ(command.GetRequiredDisplayFlags(), c.mask);
    EXPECT_EQ(command.IsHidden(), c.id == 40341 || c.id == 40495);
}

INSTANTIATE_TEST_SUITE_P(Commands, WatchCommandTable, ::testing::ValuesIn(kCommands),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WatchCommandTest, TheOwnBoardsCommandsWaitUntilTheUserTakesTheBoard) {
    WatchGameWin& window = MakeWindow(false);
    window.SetDisplayFlags(GameSession::kWatchFlags);
    EXPECT_EQ(window.GetDisplayFlags(), GameSession::kWatchFlags | WatchGameWin::kRunningGameFlags);
    auto refresh = Bound<SendRefreshedGameCmd>();
    auto liveTime = Bound<SetLiveTimeCmd>();
    auto transmit = Bound<ServerTransmitPgnCmd>();
    auto unplug = Bound<ServerUnplugTransmissionCmd>();
    for (const WatchGameCommand* command : {static_cast<WatchGameCommand*>(refresh.get()),
                                            static_cast<WatchGameCommand*>(liveTime.get()),
                                            static_cast<WatchGameCommand*>(transmit.get())})
        EXPECT_FALSE(command->IsEnabled()) << command->GetName().GetStr();
    EXPECT_TRUE(unplug->IsEnabled());
    EXPECT_EQ(unplug->GetText(), GetPlainMessageText(1645));

    ASSERT_TRUE(unplug->Execute());
    EXPECT_FALSE(session->IsFollowing());
    for (const CommandCase& c : kCommands)
        EXPECT_EQ(window.GetDisplayFlags() & c.mask, c.mask) << c.name;
    EXPECT_TRUE(transmit->IsEnabled());
    EXPECT_FALSE(liveTime->IsEnabled()) << "a chairman's, while following";
    EXPECT_EQ(unplug->GetText(), GetPlainMessageText(1647));
    EXPECT_EQ(unplug->GetToolTip(), GetPlainMessageText(1648));
}

TEST_F(WatchCommandTest, AGuestsWatchWindowNeverUsesEngines) {
    lobby.guest = true;
    WatchGameWin& window = MakeWindow(false);
    for (const std::uint32_t flags : {GameSession::kWatchFlags, GameSession::kFocusFlags}) {
        window.SetDisplayFlags(flags);
        EXPECT_EQ(window.GetDisplayFlags() & WatchGameWin::kGuestClearedFlags, 0u) << flags;
    }
    session->TakeControl();
    EXPECT_EQ(window.GetDisplayFlags() & WatchGameWin::kGuestClearedFlags, 0u);
}

TEST_F(WatchCommandTest, ApplauseForBlackWithARelayingUserDoesNothing) {
    MakeWindow(false, 0);
    ASSERT_TRUE(session->HasRelayUser());
    auto black = Bound<ApplaudeBlackCmd>();
    EXPECT_FALSE(black->Execute());
    auto white = Bound<ApplaudeWhiteCmd>();
    EXPECT_TRUE(white->Execute());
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
    ASSERT_TRUE(chat->Execute());
    ASSERT_TRUE(chat->Execute());
    EXPECT_EQ(offeredRanks, (std::vector<std::int32_t>{0, 5})) << "0 at first, then remembered";
    ASSERT_EQ(lobby.sent.size(), 2u);
    SessionRequest request;
    SocketsMessage message = lobby.sent[0];
    ASSERT_TRUE(request.FromMessage(message));
    EXPECT_EQ(request.code, WatchSession::kChatPermissionRequest);
    EXPECT_EQ(request.extra, 5);
}

TEST_F(WatchCommandTest, ARestartSendsTheBoardsGameWithItsResultOpenAfterOk) {
    lobby.sysop = true;
    WatchGameWin& window = MakeWindow(false);
    window.SetDisplayFlags(GameSession::kWatchFlags);
    plat::RecordingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    ui.ScriptAnswers({plat::IDCANCEL, plat::IDOK});
    auto restart = Bound<RestartTournGameCmd>();
    EXPECT_TRUE(restart->IsEnabled());
    lobby.sent.clear();
    EXPECT_FALSE(restart->Execute()) << "cancelled";
    EXPECT_TRUE(lobby.sent.empty());
    EXPECT_TRUE(restart->Execute());
    plat::SetUiService(previous);
    ASSERT_EQ(lobby.sent.size(), 1u);
    SocketsMessage message = lobby.sent[0];
    EXPECT_EQ(message.subType, RestartTournGameCmd::kRestartSubType);
    EXPECT_EQ(message.aux2, session->GetId());
    EXPECT_EQ(message.value, 1);
    DataBuffer& payload = message.GetReadStream();
    EXPECT_EQ(payload.ReadInt(), 0) << "session id 0 in the record";
    EXPECT_EQ(payload.ReadInt(), 1);
    EXPECT_EQ(payload.ReadInt(), 0);
    EXPECT_GT(payload.Available(), 4) << "the game follows";
}

TEST_F(WatchCommandTest, CancelledQuestionsSendNothingAndKeepTheDelay) {
    MakeWindow(true);
    SetWatchNumberQuestion(&Cancel);
    chess.SendActionDelay = 3;
    lobby.sent.clear();
    EXPECT_TRUE(Bound<SetLiveTimeCmd>()->Execute());
    EXPECT_TRUE(Bound<SetSendActionDelayCmd>()->Execute());
    EXPECT_TRUE(lobby.sent.empty());
    EXPECT_EQ(chess.SendActionDelay, 3);
}

// The watch window of a followed game with the spectator's move and its comment
// (screenshots/watchwindow.png).
TEST_F(WatchCommandTest, TheWatchWindowShowsTheSpectatorsMove) {
    WatchGameWin& window = MakeWindow(false);
    window.SetDisplayFlags(GameSession::kWatchFlags);
    GameWithCursor game;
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
    EXPECT_TRUE(kernel->IsSpectatorMovePending());
    PumpFor(500);
    SaveScreenshot(window, "watchwindow.png");
}

} // namespace watchcommandstest
