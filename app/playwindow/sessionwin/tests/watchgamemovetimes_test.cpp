// The watch window's kernel keeps each move's time in the watched game, as the players'
// windows do: a player's move record gives the time his move took, and that time goes into
// the move's time annotation, which the notation shows beside the move.
#include "app/playwindow/sessionwin/watchgamewin.h"

#include "app/chess/gamesnapshot.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/rzgame.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/game/clock/chessclock.h"
#include "app/game/clock/clockticksource.h"
#include "app/game/kernel/gameaction.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/online/models/gamerecord.h"
#include "app/online/models/sessiongameactiondata.h"
#include "app/online/models/watchsession.h"
#include "app/play/gameclocktimes.h"
#include "common/testing/testfolders.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace watchgamemovetimestest {

constexpr std::int32_t kSessionId = 3301;
// Five minutes in hundredths of a second.
constexpr std::int32_t kFiveMinutes = 30000;

class NoWindow : public GameSessionWinLink {
public:
    void SetDisplayFlags(std::uint32_t value) override { flags = value; }
    std::uint32_t GetDisplayFlags() const override { return flags; }
    SessionGameKernel* GetKernel() const override { return kernel; }
    void ShowText(const SString& text) override { shown.push_back(text.GetStr()); }
    SessionGameKernel* kernel = nullptr;
    std::uint32_t flags = GameSession::kWatchFlags;
    std::vector<std::string> shown;
};

class WatchGameMoveTimesTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("ARDENIX_RESOURCES", ardenix_testing::SourcePath("resources"), 1);
        SetProgramMessageManager(&messages);
        previousUi = plat::SetUiService(&ui);
        RZStartGameData start;
        start.sessionId = kSessionId;
        start.flags = WatchSession::kClockedFlag;
        start.clock.minutes = 5;
        start.firstPlayerName = SString("white");
        start.secondPlayerName = SString("black");
        session = std::make_unique<WatchSession>(nullptr, start, false);
        auto owned = std::make_unique<NoWindow>();
        window = owned.get();
        session->SetWinLink(std::move(owned));
        kernel =
            std::make_unique<WatchGameKernel>(new RZGame, true, &kernelLink, ticks, session.get());
        window->kernel = kernel.get();
        // The server's record of the game's start position.
        GameWithCursor game;
        GameRecord record(&game, kSessionId);
        session->LoadGame(record);
    }
    void TearDown() override {
        session.reset();
        kernel.reset();
        plat::SetUiService(previousUi);
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
    }
    // A player's move record as the server relays it: the move, its ply, the time it took and
    // the move before it.
    void PlayerMoves(const char* from, const char* to, std::uint16_t ply, std::int32_t hundredths,
                     const char* beforeFrom, const char* beforeTo) {
        ServerMoveRecord move;
        move.moveIndex = ply;
        move.clockTime = hundredths;
        move.sessionNumber = kSessionId;
        move.from = static_cast<std::uint8_t>(chesstest::Square(from));
        move.to = static_cast<std::uint8_t>(chesstest::Square(to));
        SessionGameActionData record;
        record.sessionId = kSessionId;
        record.index = -1;
        if (beforeFrom)
            record.referenceMove =
                CompactMove(chesstest::Square(beforeFrom), chesstest::Square(beforeTo), 0, 0);
        record.action = std::make_unique<GameAction>(GameAction::MakeServerMove(move));
        session->ApplyGameAction(record);
    }
    // The time the notation shows for the ply: its move's time annotation.
    std::int32_t NotedTime(int ply) {
        const MoveNode& node = kernel->GetGame().body.mainLine.At(ply);
        return node.annotations && node.annotations->HasTime()
                   ? MoveTimeHundredths(node.annotations)
                   : -1;
    }
    ChessClock& Clock() { return kernel->GetClock(); }

    ProgramMessageManager messages{0};
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    FeedBackManager feedback;
    GameKernelWinLink kernelLink;
    ManualClockTickSource ticks;
    NoWindow* window = nullptr;
    std::unique_ptr<WatchSession> session;
    std::unique_ptr<WatchGameKernel> kernel;
};

TEST_F(WatchGameMoveTimesTest, EachPlayersMoveKeepsTheTimeHisRecordGives) {
    ticks.Advance(1000);
    PlayerMoves("e2", "e4", 0, 700, nullptr, nullptr);
    ticks.Advance(300);
    PlayerMoves("e7", "e5", 1, 250, "e2", "e4");
    ASSERT_EQ(kernel->GetCurrentPly(), 2);
    EXPECT_EQ(NotedTime(0), 700) << "White's 7 s, not the 10 s that passed here";
    EXPECT_EQ(NotedTime(1), 250);
}

} // namespace watchgamemovetimestest
