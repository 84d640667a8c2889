// The watch window's kernel on a timed server game it follows: the side to move's clock runs
// from the whole game's record on, each player's move record charges him the time it gives and
// starts the other side's turn, and the server's result stops the clock and is said in words
// after the last move (how it ended on the board and who won), once.
#include "app/playwindow/sessionwin/watchgamewin.h"

#include "app/chess/annoentry.h"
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
#include "common/testing/testfolders.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace watchgameclocktest {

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

class WatchGameClockTest : public testing::Test {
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
    std::string CommentOf(int ply) {
        const MoveNode& node = kernel->GetGame().body.mainLine.At(ply);
        std::string texts;
        for (int at = 0; node.annotations && at < node.annotations->GetCount(); ++at) {
            const AnnoEntry& entry = node.annotations->EntryAt(static_cast<std::uint16_t>(at));
            if ((entry.type == AnnoTypeText || entry.type == AnnoTypePreText) && entry.text)
                texts += entry.text->GetStr();
        }
        return texts;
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

TEST_F(WatchGameClockTest, TheMoversAreChargedTheirRecordsTimesAndTheOtherSidesTurnRuns) {
    EXPECT_TRUE(kernel->FollowsServerClock());
    EXPECT_TRUE(Clock().IsInUse()) << "White's turn runs from the record on";
    EXPECT_EQ(Clock().SideToMove(), 0);
    // White's client measured 7 s, whatever passed here.
    ticks.Advance(1000);
    PlayerMoves("e2", "e4", 0, 700, nullptr, nullptr);
    ASSERT_EQ(kernel->GetCurrentPly(), 1);
    EXPECT_TRUE(Clock().IsInUse());
    EXPECT_EQ(Clock().SideToMove(), 1) << "Black's turn";
    EXPECT_EQ(Clock().GetMoveTimeAtPly(0), 700);
    // White's time left: five minutes less the 7 s charged (not the 10 s that passed here).
    EXPECT_NEAR(Clock().GetTimeLeftAtPly(2), kFiveMinutes - 700, 50);
    ticks.Advance(300);
    PlayerMoves("e7", "e5", 1, 250, "e2", "e4");
    EXPECT_EQ(Clock().SideToMove(), 0);
    EXPECT_EQ(Clock().GetMoveTimeAtPly(1), 250);
    EXPECT_NEAR(Clock().GetTimeLeftAtPly(3), kFiveMinutes - 250, 50);
}

TEST_F(WatchGameClockTest, TheServersResultStopsTheClockAndIsSaidInWordsOnce) {
    PlayerMoves("f2", "f3", 0, 100, nullptr, nullptr);
    PlayerMoves("e7", "e5", 1, 100, "f2", "f3");
    PlayerMoves("g2", "g4", 2, 100, "e7", "e5");
    PlayerMoves("d8", "h4", 3, 100, "g2", "g4");
    ASSERT_EQ(kernel->GetCurrentPly(), 4);
    // Black won (0), from the server.
    session->HandleStatusRequest(SessionRequest(0, kSessionId, 1));
    EXPECT_FALSE(Clock().IsInUse());
    EXPECT_FALSE(kernel->FollowsServerClock());
    SString wins = GetMessageText(WatchGameKernel::kMsgWins);
    wins.ReplaceAllPhrases(SString("%s"), SString("black"));
    const std::string words = CommentOf(3);
    EXPECT_NE(words.find(wins.GetStr()), std::string::npos) << words;
    EXPECT_GT(words.size(), std::string(wins.GetStr()).size()) << "and how: the mate";
    EXPECT_EQ(std::count(window->shown.begin(), window->shown.end(), words), 1);
    // The finish that follows adds nothing.
    session->HandleStatusRequest(SessionRequest(3, kSessionId, 1));
    EXPECT_EQ(CommentOf(3), words);
    EXPECT_EQ(std::count(window->shown.begin(), window->shown.end(), words), 1);
}

} // namespace watchgameclocktest
