// The watch window's kernel on a watched game: one spectator move at the server's last position
// with its "Analysis:" comment, a second refused with a beep, the server's next move in its
// place with the comment gone, a move behind the server's place refused, and any move once the
// user took control of the board.
#include "app/playwindow/sessionwin/watchgamewin.h"

#include "app/chess/annoentry.h"
#include "app/chess/gamecursor.h"
#include "app/chess/gamesnapshot.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/rzgame.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/game/clock/clockticksource.h"
#include "app/game/kernel/gameaction.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/online/models/gamerecord.h"
#include "app/online/models/watchsession.h"
#include "common/testing/testfolders.h"
#include "platform/system/sound.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace watchgamekerneltest {

constexpr std::int32_t kSessionId = 3701;

class FlagsLink : public GameSessionWinLink {
public:
    void SetDisplayFlags(std::uint32_t value) override { flags = value; }
    std::uint32_t GetDisplayFlags() const override { return flags; }
    SessionGameKernel* GetKernel() const override { return kernel; }
    SessionGameKernel* kernel = nullptr;
    std::uint32_t flags = GameSession::kWatchFlags;
};

Move MoveOf(const char* from, const char* to) {
    return Move(chesstest::Square(from), chesstest::Square(to), 0);
}

class WatchGameKernelTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("ARDENIX_RESOURCES", ardenix_testing::SourcePath("resources"), 1);
        SetProgramMessageManager(&messages);
        previousUi = plat::SetUiService(&ui);
        RZStartGameData start;
        start.sessionId = kSessionId;
        session = std::make_unique<WatchSession>(nullptr, start, false);
        auto owned = std::make_unique<FlagsLink>();
        link = owned.get();
        session->SetWinLink(std::move(owned));
        kernel =
            std::make_unique<WatchGameKernel>(new RZGame, true, &kernelLink, ticks, session.get());
        link->kernel = kernel.get();
        // The server's game: 1. e4 e5.
        GameWithCursor game;
        for (const Move& move : {MoveOf("e2", "e4"), MoveOf("e7", "e5")})
            GameAction::MakeMove(move, GameCursor::kModeOverwrite).Apply(*game.cursor);
        GameRecord record(&game, kSessionId);
        session->LoadGame(record);
        plat::ClearPlayedSounds();
    }
    void TearDown() override {
        session.reset();
        kernel.reset();
        plat::SetUiService(previousUi);
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
    }
    bool UserMove(const char* from, const char* to) {
        return kernel->ExecuteMove(MoveOf(from, to), GameCursor::kModeOverwrite, true, false);
    }
    void ServerMove(const char* from, const char* to, const char* afterFrom, const char* afterTo) {
        SessionGameActionData record;
        record.sessionId = kSessionId;
        const Move reference = MoveOf(afterFrom, afterTo);
        record.referenceMove = CompactMove(reference.from, reference.to, 0, 0);
        record.action = std::make_unique<GameAction>(
            GameAction::MakeMove(MoveOf(from, to), GameCursor::kModeOverwrite));
        session->ApplyGameAction(record);
    }
    // The texts of the move, before or after it.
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
    int Plies() { return kernel->GetGame().body.mainLine.GetCount(); }

    ProgramMessageManager messages{0};
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    FeedBackManager feedback;
    GameKernelWinLink kernelLink;
    ManualClockTickSource ticks;
    FlagsLink* link = nullptr;
    std::unique_ptr<WatchSession> session;
    std::unique_ptr<WatchGameKernel> kernel;
};

TEST_F(WatchGameKernelTest, OneSpectatorMoveAtTheServersPlaceUntilTheServerMovesOn) {
    ASSERT_EQ(Plies(), 2);
    EXPECT_TRUE(UserMove("g1", "f3"));
    EXPECT_TRUE(kernel->IsSpectatorMovePending());
    EXPECT_EQ(CommentOf(2), std::string(GetMessageText(379).GetStr()) + ":");
    EXPECT_TRUE(plat::GetPlayedSounds().empty());

    EXPECT_FALSE(UserMove("b8", "c6")) << "one spectator move at a time";
    EXPECT_EQ(plat::GetPlayedSounds().size(), 1u) << "refused with a beep";

    ServerMove("f1", "c4", "e7", "e5");
    EXPECT_FALSE(kernel->IsSpectatorMovePending());
    ASSERT_EQ(Plies(), 3);
    const Move played(kernel->GetGame().body.mainLine.At(2));
    EXPECT_EQ(chesstest::SquareName(played.from) + chesstest::SquareName(played.to), "f1c4");
    EXPECT_EQ(CommentOf(2), "") << "the spectator's comment went with his move";
}

TEST_F(WatchGameKernelTest, AMoveBehindTheServersPlaceIsRefusedUntilTheUserTakesTheBoard) {
    kernel->GetCursor().GotoPly(1);
    EXPECT_FALSE(UserMove("d7", "d5"));
    EXPECT_EQ(Plies(), 2);

    session->TakeControl();
    EXPECT_EQ(link->flags, GameSession::kFocusFlags);
    EXPECT_TRUE(UserMove("d7", "d5")) << "free move entry";
    EXPECT_FALSE(kernel->IsSpectatorMovePending());
}

} // namespace watchgamekerneltest
