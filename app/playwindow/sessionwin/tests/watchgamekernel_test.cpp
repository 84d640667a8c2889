// The watch window's kernel on a watched game: one spectator move at the server's last position
// with its "Analysis:" comment, a second refused with a beep, the server's next move in its
// place with the comment gone, a move behind the server's place refused, and any move once the
// user took control of the board; the followed game is discarded without a question; a
// server's annotation or text leaves the spectator move pending, a spectator's board sends the
// stream's moves nowhere, and a game without the server's clock notes no move times.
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
#include "app/online/models/sessiongameactiondata.h"
#include "app/online/models/sessionhost.h"
#include "app/online/models/watchsession.h"
#include "common/testing/testfolders.h"
#include "platform/system/sound.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace watchgamekerneltest {

// The followed game's session. Tests that open a second session add a small number to it, so that
// the two don't share an id.
constexpr std::int32_t kSessionId = 3701;

// Stands in for the window: it hands the session the kernel and keeps the display flags. The
// kernel pointer isn't owned and has to be set by hand, because the kernel is built after the link
// has gone to its session.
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
    // The order matters: the session needs its link, the kernel needs the session, and the link
    // must know the kernel before the game is loaded, or GetKernel would return null at that
    // moment.
    void SetUp() override {
        setenv("ARDENIX_RESOURCES", ardenix_testing::SourcePath("resources"), 1);
        SetProgramMessageManager(&messages);
        previousUi = plat::SetUiService(&ui);
        RZStartGameData start;
        start.sessionId = kSessionId;
        session = std::make_unique<WatchSession>(nullptr, start, false);
        auto owned = std::make_unique<FlagsLink>();
        // The plain pointer is taken before ownership moves to the session. It stays good as long
        // as the session holds this link.
        link = owned.get();
        session->SetWinLink(std::move(owned));
        kernel =
            std::make_unique<WatchGameKernel>(new RZGame, true, &kernelLink, ticks, session.get());
        link->kernel = kernel.get();
        // The server's game: 1. e4 e5.
        GameWithCursor game;
        // Each move is played at the cursor, which stands behind the previous one, so the line
        // becomes e2-e4 at index 0 and e7-e5 at index 1.
        for (const Move& move : {MoveOf("e2", "e4"), MoveOf("e7", "e5")})
            GameAction::MakeMove(move, GameCursor::kModeOverwrite).Apply(*game.cursor);
        GameRecord record(&game, kSessionId);
        session->LoadGame(record);
        // The list of played sounds is shared by the whole program. Emptying it lets a test count
        // its own beeps from zero.
        plat::ClearPlayedSounds();
    }
    // The session goes first and takes along the link that points to the kernel, so no link is
    // left with a dead kernel. The program-wide pointers are put back before the members they
    // refer to are destroyed.
    void TearDown() override {
        session.reset();
        kernel.reset();
        plat::SetUiService(previousUi);
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
    }
    // Returns whether the kernel took the move, which is how the tests tell a refusal from an
    // accepted move.
    bool UserMove(const char* from, const char* to) {
        return kernel->ExecuteMove(MoveOf(from, to), GameCursor::kModeOverwrite, true, false);
    }
    // Plays a move as it comes from the server, through the session and not straight on the
    // kernel. The last two squares name the move it follows: with e7-e5 as the reference, f1-c4
    // lands at index 2, even when a spectator's move is already there.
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
        // The index counts half moves from 0, so 2 is White's second move. The move has to exist
        // in the main line.
        const MoveNode& node = kernel->GetGame().body.mainLine.At(ply);
        std::string texts;
        // A move without annotations has a null block. The test for it comes first in the
        // condition, so the loop ends at once and the result is an empty string.
        for (int at = 0; node.annotations && at < node.annotations->GetCount(); ++at) {
            const AnnoEntry& entry = node.annotations->EntryAt(static_cast<std::uint16_t>(at));
            // Other kinds of annotation are passed over, and so is a text entry that holds no
            // text.
            if ((entry.type == AnnoTypeText || entry.type == AnnoTypePreText) && entry.text)
                texts += entry.text->GetStr();
        }
        return texts;
    }
    int Plies() { return kernel->GetGame().body.mainLine.GetCount(); }
    // A spectator's move never arms the refresh.
    bool IsRefreshArmedForSpectator() {
        // Plays the spectator's move itself, on the fixture's kernel and not on a chairman's
        // board. It needs that board still without a pending move, or the move would be refused
        // and prove nothing.
        UserMove("g1", "f3");
        return kernel->IsRefreshArmed();
    }

    ProgramMessageManager messages{0};
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    FeedBackManager feedback;
    GameKernelWinLink kernelLink;
    // Time passes here when a test calls Advance, so clock checks don't depend on how fast the
    // test runs.
    ManualClockTickSource ticks;
    FlagsLink* link = nullptr;
    std::unique_ptr<WatchSession> session;
    std::unique_ptr<WatchGameKernel> kernel;
};

TEST_F(WatchGameKernelTest, OneSpectatorMoveAtTheServersPlaceUntilTheServerMovesOn) {
    ASSERT_EQ(Plies(), 2);
    // The move goes to index 2, right behind the server's 1. e4 e5, and gets the comment that sets
    // it apart from the game's own moves.
    EXPECT_TRUE(UserMove("g1", "f3"));
    EXPECT_TRUE(kernel->IsSpectatorMovePending());
    EXPECT_EQ(CommentOf(2), std::string(GetMessageText(379).GetStr()) + ":");
    EXPECT_TRUE(plat::GetPlayedSounds().empty());

    // The move would be legal as Black's reply. It is refused because the spectator's move is
    // still pending.
    EXPECT_FALSE(UserMove("b8", "c6")) << "one spectator move at a time";
    EXPECT_EQ(plat::GetPlayedSounds().size(), 1u) << "refused with a beep";

    // The reference is e7-e5, the server's own last move, and not the spectator's g1-f3. The line
    // therefore stays at three half moves, with f1-c4 in place of the guess.
    ServerMove("f1", "c4", "e7", "e5");
    EXPECT_FALSE(kernel->IsSpectatorMovePending());
    ASSERT_EQ(Plies(), 3);
    const Move played(kernel->GetGame().body.mainLine.At(2));
    EXPECT_EQ(chesstest::SquareName(played.from) + chesstest::SquareName(played.to), "f1c4");
    EXPECT_EQ(CommentOf(2), "") << "the spectator's comment went with his move";
}

// Only a new game, a move or an edit of the lines ends the spectator's move: an annotation (the
// kind just below the edits) or a text (just above them) from the server leaves it pending, and
// a second spectator move is still refused.
TEST_F(WatchGameKernelTest, AServersAnnotationOrTextLeavesTheSpectatorMovePending) {
    ASSERT_TRUE(UserMove("g1", "f3"));
    ASSERT_TRUE(kernel->IsSpectatorMovePending());
    const GameAction actions[] = {GameAction::MakeAnnotation(MoveAnnoBlock(), true),
                                  GameAction::MakeText(SString("Round 3"), true, true)};
    for (const GameAction& action : actions) {
        // Adds the action's kind to a failure's message, as both actions run through the same
        // checks.
        SCOPED_TRACE(action.GetKind());
        SessionGameActionData record;
        record.sessionId = kSessionId;
        // The server knows nothing of the spectator's move, so its records still refer to its own
        // last move.
        const Move atServersPlace = MoveOf("e7", "e5");
        record.referenceMove = CompactMove(atServersPlace.from, atServersPlace.to, 0, 0);
        record.action = std::make_unique<GameAction>(action);
        session->ApplyGameAction(record);
        EXPECT_TRUE(kernel->IsSpectatorMovePending());
        // Tried after each action: a refusal shows that the pending move still takes up the one
        // place, not merely that the flag is set.
        EXPECT_FALSE(UserMove("b8", "c6"));
    }
}

// A game without the server's clock keeps no clock: the server's move gets no move time and the
// clock stays still.
TEST_F(WatchGameKernelTest, AGameWithoutTheServersClockNotesNoMoveTimes) {
    // SetUp leaves the start data's flags at their default, so this session has no server clock.
    ASSERT_FALSE(kernel->FollowsServerClock());
    // A clock that ran by mistake would have time to charge to the next move.
    ticks.Advance(500);
    ServerMove("f1", "c4", "e7", "e5");
    ASSERT_EQ(Plies(), 3);
    const MoveNode& node = kernel->GetGame().body.mainLine.At(2);
    // Passes both when the move has no annotations at all and when it has some without a time.
    EXPECT_FALSE(node.annotations && node.annotations->HasTime());
    EXPECT_FALSE(kernel->GetClock().IsInUse());
}

TEST_F(WatchGameKernelTest, TheFollowedGameIsDiscardedWithoutAQuestion) {
    // Each move names the one before it as its reference, so the three chain on behind the first
    // two and make five half moves.
    ServerMove("g1", "f3", "e7", "e5");
    ServerMove("b8", "c6", "g1", "f3");
    ServerMove("f1", "b5", "b8", "c6");
    ASSERT_EQ(Plies(), 5);
    EXPECT_TRUE(kernel->CanDiscardGame()) << "the window closes when asked";
    EXPECT_TRUE(ui.boxes.empty()) << "nothing asks to store or adjudicate the server's game";
}

TEST_F(WatchGameKernelTest, AMoveBehindTheServersPlaceIsRefusedUntilTheUserTakesTheBoard) {
    // Steps back to the position after 1. e4, where d7-d5 is a legal alternative to the server's
    // e7-e5. The refusal therefore comes from the place and not from the rules of chess.
    kernel->GetCursor().GotoPly(1);
    EXPECT_FALSE(UserMove("d7", "d5"));
    EXPECT_EQ(Plies(), 2);

    // Taking control reaches the window as a change of its display flags. The same move from the
    // same place is then accepted, and it doesn't count as a pending spectator's move.
    session->TakeControl();
    EXPECT_EQ(link->flags, GameSession::kFocusFlags);
    EXPECT_TRUE(UserMove("d7", "d5")) << "free move entry";
    EXPECT_FALSE(kernel->IsSpectatorMovePending());
}

// A chairman's lobby: the game actions it sends.
class ChairmanHost : public SessionHost {
public:
    int Send(const SocketsMessage& message, std::int32_t) override {
        // Reading a message needs one that can be changed, and the parameter is const, so the
        // readers get a copy.
        SocketsMessage copy = message;
        SessionGameActionData record;
        // Sorts the traffic by subtype: session requests go to one list, game actions to the
        // other. Whatever can't be read as either is left out of both, and the sender gets 1 all
        // the same.
        if (message.subType == GameSession::kSessionRequestSubType) {
            SessionRequest request;
            if (request.FromMessage(copy))
                requests.push_back(request.code);
        } else if (record.Read(copy) && record.action) {
            kinds.push_back(record.action->GetKind());
        }
        return 1;
    }
    std::int32_t GetOwnId() const override { return 41; }
    SString GetOwnName() const override { return "Ludo"; }
    std::uint32_t GetOwnStatus() const override { return 0; }
    bool IsSysop() const override { return false; }
    bool IsGuest() const override { return false; }
    bool IsVariantAllowed(int variant) const override { return variant == 0; }
    SString GetUserName(std::int32_t) const override { return "someone"; }
    const PlayerItem* FindPlayer(std::int32_t) const override { return nullptr; }
    void RemoveSession(GameSession&) override {}
    void Reconnect() override {}
    bool AskYesNo(const SString&) override { return true; }
    void ShowInfo(const SString&) override {}
    void Broadcast(std::int32_t) override {}
    std::uint32_t Now() const override { return 0; }
    void SetDelayTimer(ActionDelayQueue&, bool) override {}
    std::vector<std::int32_t> kinds;
    std::vector<std::int32_t> requests;
};

TEST_F(WatchGameKernelTest, AChairmansMoveArmsTheRefreshThatSendsTheWholeGameOnce) {
    ChairmanHost chairmanHost;
    RZStartGameData start;
    start.sessionId = kSessionId + 1;
    WatchSession chairman(&chairmanHost, start, true);
    auto owned = std::make_unique<FlagsLink>();
    FlagsLink* flags = owned.get();
    flags->flags = GameSession::kFocusFlags;
    chairman.SetWinLink(std::move(owned));
    WatchGameKernel board(new RZGame, true, &kernelLink, ticks, &chairman);
    // The board can be told to the link only now, since its constructor needs the session that
    // already owns the link.
    flags->kernel = &board;
    board.SetSessionControl(true);
    ASSERT_TRUE(board.ExecuteMove(MoveOf("e2", "e4"), GameCursor::kModeOverwrite, true, false));
    EXPECT_TRUE(board.IsRefreshArmed());
    ASSERT_TRUE(board.ExecuteMove(MoveOf("e7", "e5"), GameCursor::kModeOverwrite, true, false));
    // Two moves have sent two move actions and no whole game, although the refresh has been armed
    // since the first move.
    EXPECT_EQ(chairmanHost.kinds,
              (std::vector<std::int32_t>{GameAction::kMove, GameAction::kMove}));
    // Called by hand in place of a real timer. It sends the whole game and disarms the refresh, so
    // one refresh serves both moves.
    board.OnRefreshTimer(nullptr);
    EXPECT_FALSE(board.IsRefreshArmed());
    EXPECT_EQ(chairmanHost.kinds.back(), GameAction::kSetGame) << "the whole game";
    EXPECT_FALSE(IsRefreshArmedForSpectator());
    // Drops the link while the board still exists. Locals are destroyed in reverse order, board
    // before session, so otherwise the session would be left for a moment with a link to a dead
    // kernel.
    chairman.SetWinLink(nullptr);
}

// A broadcaster's board, his session's chairman from the start, sends his moves to the
// spectators without anything granting him the focus first; a spectator's board sends nothing.
TEST_F(WatchGameKernelTest, AChairmansBoardSendsHisMovesFromTheStart) {
    ChairmanHost chairmanHost;
    RZStartGameData start;
    start.sessionId = kSessionId + 3;
    // The last argument makes the session a chairman's. No link is set and no control is granted,
    // so the board's right to send can come from that alone.
    WatchSession chairman(&chairmanHost, start, true);
    WatchGameKernel board(new RZGame, true, &kernelLink, ticks, &chairman);
    EXPECT_TRUE(board.HasSessionControl());
    ASSERT_TRUE(board.ExecuteMove(MoveOf("e2", "e4"), GameCursor::kModeOverwrite, true, false));
    EXPECT_EQ(chairmanHost.kinds, (std::vector<std::int32_t>{GameAction::kMove}));
    EXPECT_FALSE(kernel->HasSessionControl()) << "the spectator's board";
    // The mate on his board decides the game: its result goes to the server for the
    // spectators, once.
    for (const auto& [from, to] : std::vector<std::pair<const char*, const char*>>{
             {"e7", "e5"}, {"d1", "h5"}, {"b8", "c6"}, {"f1", "c4"}, {"g8", "f6"}, {"h5", "f7"}})
        ASSERT_TRUE(board.ExecuteMove(MoveOf(from, to), GameCursor::kModeOverwrite, true, false))
            << from << to;
    // The line is 1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7 mate. White has won, which the kernel
    // holds as 2, and the same number goes out as the one session request.
    EXPECT_EQ(board.GetResult(), 2);
    EXPECT_EQ(chairmanHost.requests, std::vector<std::int32_t>{2});
}

TEST_F(WatchGameKernelTest, AChairmanTakesOnlyTheStreamsMovesAndSendsThemOn) {
    ChairmanHost chairmanHost;
    RZStartGameData start;
    start.sessionId = kSessionId + 2;
    WatchSession chairman(&chairmanHost, start, true);
    auto owned = std::make_unique<FlagsLink>();
    FlagsLink* flags = owned.get();
    flags->flags = GameSession::kFocusFlags;
    chairman.SetWinLink(std::move(owned));
    WatchGameKernel board(new RZGame, true, &kernelLink, ticks, &chairman);
    flags->kernel = &board;
    board.SetSessionControl(true);
    // The move is written as script text, the form in which the stream delivers it, so the test
    // covers the reading of it too.
    const SString move =
        GameAction::MakeMove(MoveOf("e2", "e4"), GameCursor::kModeOverwrite).ToScriptText();
    // The command counts as handled, hence true, but it neither sends anything nor uses up the
    // move: the same text is played below.
    EXPECT_TRUE(board.HandleScriptCommand(SString("GA"), move, false));
    EXPECT_TRUE(chairmanHost.kinds.empty()) << "not from the stream: ignored";
    board.ExecuteScriptAction(SString("GA"), move);
    EXPECT_EQ(chairmanHost.kinds, (std::vector<std::int32_t>{GameAction::kMove}))
        << "the stream's move goes to the spectators, once";
    EXPECT_TRUE(board.HasSessionControl()) << "kept";
    EXPECT_EQ(chairman.GetWatchKernel(), &board);
    chairman.SetWinLink(nullptr);
}

// A spectator's board plays the stream's moves without sending them on: only a chairman's
// board transmits.
TEST_F(WatchGameKernelTest, ASpectatorsBoardSendsTheStreamsMovesNowhere) {
    // Serves here as a recorder of what is sent. The role is decided by the session's last
    // argument, false, and not by the host.
    ChairmanHost recordingHost;
    RZStartGameData start;
    start.sessionId = kSessionId + 3;
    WatchSession spectator(&recordingHost, start, false);
    auto owned = std::make_unique<FlagsLink>();
    FlagsLink* flags = owned.get();
    flags->flags = GameSession::kFocusFlags;
    spectator.SetWinLink(std::move(owned));
    WatchGameKernel board(new RZGame, true, &kernelLink, ticks, &spectator);
    flags->kernel = &board;
    // Control and focus flags are set just as on the chairman's board above, which leaves the
    // session's role as the difference that keeps the move from being sent.
    board.SetSessionControl(true);
    const SString move =
        GameAction::MakeMove(MoveOf("e2", "e4"), GameCursor::kModeOverwrite).ToScriptText();
    board.ExecuteScriptAction(SString("GA"), move);
    EXPECT_TRUE(recordingHost.kinds.empty());
    spectator.SetWinLink(nullptr);
}

} // namespace watchgamekerneltest
