// A shared game session between two lobby managers on the loopback server's shared-sessions
// scene: the chairman's invitation is answered Yes and the guest joins as an observer; the
// chairman's moves reach the observer's board in order, also held back by a send delay; an
// accepted focus offer makes the observer chairman; the observer list follows joins, leaves
// and a kick; the publishing point opens the stream of its own session only.
#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/game/clock/clockticksource.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/online/connection/tests/lobbyserver.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/sessiongamekernel.h"
#include "app/online/models/sessionpubpointdata.h"
#include "app/online/models/watchsession.h"
#include "common/testing/pumpmessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kSharedHall = 10;
constexpr std::int32_t kSharedSession = 3301;

// A session window of the test: a session kernel on its own game, the display flags and the
// streams it was asked to open.
class BoardLink : public GameSessionWinLink {
public:
    // The kernel takes the addresses of the link and the tick source, so both are declared before
    // it and are already built here.
    explicit BoardLink(GameSession& session)
        : kernel(new RZGame, true, &kernelLink, ticks, &session) {}
    void SetDisplayFlags(std::uint32_t value) override { flags = value; }
    std::uint32_t GetDisplayFlags() const override { return flags; }
    // The interface is const but hands out a changeable kernel. The cast is valid because the
    // boards themselves are created as non-const objects.
    SessionGameKernel* GetKernel() const override {
        return const_cast<SessionGameKernel*>(&kernel);
    }
    bool IsStreamingPaneVisible() const override { return streamingShown; }
    void ShowStreamingPane() override { streamingShown = true; }
    void OpenStream(const SessionPubPointData& point) override {
        streams.push_back(point.pubPoint.pointName.GetStr());
    }
    // The main line's moves as from-to texts.
    std::string Line() {
        // Walks the line with the board's own cursor and puts it back at the ply it came from, so
        // reading the moves does not disturb a test that plays on afterwards.
        std::string line;
        GameCursor& cursor = kernel.GetCursor();
        const int ply = cursor.GetPly();
        cursor.GotoStart();
        while (true) {
            const int before = cursor.GetPly();
            cursor.Forward();
            // A step that leaves the ply unchanged means the end of the line; an empty game stops
            // here at once and gives an empty text.
            if (cursor.GetPly() == before)
                break;
            const Move move = kernel.GetLastMove();
            line += (line.empty() ? "" : " ") + chesstest::SquareName(move.from) +
                    chesstest::SquareName(move.to);
        }
        cursor.GotoPly(ply);
        return line;
    }

    // Keep the link and the tick source above the kernel: it holds pointers to them and must be
    // built after and destroyed before them.
    GameKernelWinLink kernelLink;
    ManualClockTickSource ticks;
    SessionGameKernel kernel;
    std::uint32_t flags = 0;
    bool streamingShown = false;
    std::vector<std::string> streams;
};

class LobbySharedSession : public ::testing::Test {
protected:
    // The two log on one after the other, each waited for until it stands in the hall. The last
    // wait is for the member's own player list, since the invitation needs the guest to be known
    // there.
    void SetUp() override {
        ASSERT_TRUE(server.Start({"--rooms", "--user", "tester:secret"}, true));
        Connect(member);
        ASSERT_TRUE(server.WaitForLogOn([&] { return InMainHall(member); }));
        Connect(guest);
        ASSERT_TRUE(server.WaitForLogOn([&] { return InMainHall(guest); }));
        ASSERT_TRUE(
            ardenix_testing::PumpUntil([&] { return member.FindPlayer(guest.GetOwnId()); }));
    }
    // Both pointers are used here if set, so a test whose session closes must null its pointer
    // first; otherwise this would call into a destroyed session.
    void TearDown() override {
        // The boards go before the managers that own their sessions.
        for (GameSession* session : {chair, watcher})
            if (session)
                session->SetWinLink(nullptr);
    }
    void Connect(LobbyManager& manager) {
        manager.SetTrustFile(LobbyServer::Trust().caFile.c_str());
        manager.SetServerList({{"localhost", server.Port(), 20}});
        manager.ConnectCurrentServer();
    }
    // The room id alone is not enough: the own record must be in the player list too, which shows
    // that the hall's players have begun to arrive.
    static bool InMainHall(LobbyManager& manager) {
        return manager.GetCurrentRoom().roomId == kSharedHall &&
               manager.FindPlayer(manager.GetOwnId());
    }
    // Valid only for sessions that got their window from AttachBoard, as the cast does not check
    // the type. The pointer dies when the session's window is replaced or cleared.
    static BoardLink* Board(GameSession* session) {
        return static_cast<BoardLink*>(session->GetWinLink());
    }
    static BoardLink* AttachBoard(GameSession* session) {
        session->SetWinLink(std::make_unique<BoardLink>(*session));
        return Board(session);
    }
    // The member opens his private session as its chairman and invites the guest, who says
    // Yes and joins; answers once both see the guest as the observer.
    bool GuestJoinsTheMembersSession() {
        // The steps build on each other: the chairman's session and board exist before the
        // invitation goes out, and the guest's board is attached as soon as his session appears.
        // It returns false at the first wait that fails, because gtest's ASSERT macros cannot be
        // used in a function that returns a value.
        RZStartGameData start;
        start.sessionId = kSharedSession;
        start.flags = GameSession::kPrivateFlag | GameSession::kKickAllowedFlag;
        auto owned = std::make_unique<GameSession>(nullptr, &start, true);
        owned->own = true;
        chair = member.AddSession(std::move(owned));
        AttachBoard(chair);
        chair->SetExclusiveFocus(true, false);
        // The Yes has to be scripted before the invitation is sent, since the guest's question
        // comes up while the messages are being pumped.
        bed.ui.ScriptAnswers({plat::IDYES});
        member.SendSessionInvite(guest.GetOwnId());
        if (!server.WaitForLine("INVITE session=3301") ||
            !ardenix_testing::PumpUntil([&] { return guest.FindSession(kSharedSession); }))
            return false;
        watcher = guest.FindSession(kSharedSession);
        AttachBoard(watcher);
        // The server's JOIN line shows only that the request arrived; the chairman's observer list
        // changes later, when his own message has been handled. Tests that address the observer
        // need the second wait.
        return server.WaitForLine("JOIN session=3301") && ardenix_testing::PumpUntil([&] {
                   return chair->GetObservers().FindById(guest.GetOwnId()) != nullptr;
               });
    }
    // The stream request the server answers with the session's publishing point.
    void AskForStream(std::int32_t sessionId) {
        SocketsMessage request(850, member.GetOwnId(), 0);
        request.GetStream().WriteInt(sessionId);
        member.Send(request);
    }
    // Plays on the chairman's board only. Nothing is sent here by hand: the kernel was built with
    // its session, and the move travels to the observer through it.
    void ChairmanPlays(const char* from, const char* to) {
        Board(chair)->kernel.PlayMove(Move(chesstest::Square(from), chesstest::Square(to), 0),
                                      GameCursor::kModeOverwrite);
    }

    // Members are destroyed from the bottom up: the hearings go before the managers they listen
    // to, the managers before the server, and the bed last. The two session pointers own nothing.
    LobbyTestBed bed;
    LobbyDialogsScope dialogs;
    LobbyServer server;
    LobbyManager member{LogonIdentity("tester", "secret", SString()), nullptr};
    LobbyManager guest{LogonIdentity("Guest"), nullptr};
    OutputHearing memberHeard{bed.output, member};
    OutputHearing guestHeard{bed.output, guest};
    GameSession* chair = nullptr;
    GameSession* watcher = nullptr;
};

TEST_F(LobbySharedSession, AnAcceptedInvitationJoinsAndAsksForTheObserversAndTheGame) {
    ASSERT_TRUE(GuestJoinsTheMembersSession());
    EXPECT_TRUE(server.WaitForLine("OBSERVERS session=3301"));
    EXPECT_TRUE(server.WaitForLine("GAME session=3301"));
    // Both managers share this bed, so the box the guest was shown is found here as well.
    EXPECT_TRUE(bed.BoxSays(GetMessageText(50745).GetStr()));
    EXPECT_EQ(watcher->GetKind(), GameSession::Kind::kWatch);
    EXPECT_FALSE(watcher->IsChairman());
}

TEST_F(LobbySharedSession, TheChairmansMovesReachTheObserversBoardInOrder) {
    ASSERT_TRUE(GuestJoinsTheMembersSession());
    ChairmanPlays("e2", "e4");
    ChairmanPlays("e7", "e5");
    ChairmanPlays("g1", "f3");
    // Three half moves make ply 3. The wait is needed because each move goes through the server
    // before it reaches the other board.
    EXPECT_TRUE(
        ardenix_testing::PumpUntil([&] { return Board(watcher)->kernel.GetCurrentPly() == 3; }));
    EXPECT_EQ(Board(watcher)->Line(), "e2e4 e7e5 g1f3");
    EXPECT_EQ(watcher->GetFailedCount(), 0);
}

// The moves are queued at 0 s with a delay of 2 s. At the 2 s tick they are exactly two seconds
// old, which is not yet past the delay; the 3 s tick releases both. The clock is the bed's own, so
// no real time passes.
TEST_F(LobbySharedSession, ADelayHoldsTheMovesBackUntilItsTimePassed) {
    ASSERT_TRUE(GuestJoinsTheMembersSession());
    chair->SetSendDelay(2);
    ChairmanPlays("d2", "d4");
    ChairmanPlays("d7", "d5");
    bed.clock.Advance(2000);
    EXPECT_EQ(chair->GetDelayQueue()->GetCount(), 2u) << "held for 2 s";
    EXPECT_FALSE(server.HasLine("RELAY session=3301"));
    bed.clock.Advance(1000);
    // The first tick past the delay sends both: a move still held now is never sent, and the
    // board would wait for it in vain.
    ASSERT_EQ(chair->GetDelayQueue()->GetCount(), 0u)
        << "the chairman's moves are held a second past their delay";
    EXPECT_TRUE(
        ardenix_testing::PumpUntil([&] { return Board(watcher)->kernel.GetCurrentPly() == 2; }));
    EXPECT_EQ(Board(watcher)->Line(), "d2d4 d7d5");
}

TEST_F(LobbySharedSession, AnAcceptedFocusOfferMakesTheObserverChairman) {
    ASSERT_TRUE(GuestJoinsTheMembersSession());
    // The Yes scripted for the invitation has been used up, so the focus offer needs one of its
    // own.
    bed.ui.ScriptAnswers({plat::IDYES});
    chair->OfferFocus(guest.GetOwnId());
    EXPECT_TRUE(server.WaitForLine("SESSIONACTION session=3301 type=9"));
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return watcher->IsChairman(); }));
    EXPECT_TRUE(server.WaitForLine("SESSIONACTION session=3301 type=11"));
    // The two sides change at different times, so each is waited for separately: the observer may
    // already be chairman while the former one has yet to hear of it.
    EXPECT_TRUE(ardenix_testing::PumpUntil([&] { return !chair->IsChairman(); }));
    EXPECT_TRUE(ardenix_testing::PumpUntil([&] { return watcher->HasFocus(); }));
    EXPECT_TRUE(Board(watcher)->kernel.HasSessionControl());
    EXPECT_EQ(Board(watcher)->flags, GameSession::kFocusFlags);

    // The new chairman's moves reach the former one.
    Board(watcher)->kernel.PlayMove(Move(chesstest::Square("c2"), chesstest::Square("c4"), 0),
                                    GameCursor::kModeOverwrite);
    // No move was played before the focus changed hands, so this first one brings the former
    // chairman's board to ply 1.
    EXPECT_TRUE(
        ardenix_testing::PumpUntil([&] { return Board(chair)->kernel.GetCurrentPly() == 1; }));
}

// Goes through kick, new invitation and leave in one session. A departed observer stays in the
// list with the kLeft bit set, so the checks look at that bit and not at the entry's absence.
TEST_F(LobbySharedSession, TheObserverListFollowsALeaveAndAKick) {
    ASSERT_TRUE(GuestJoinsTheMembersSession());
    EXPECT_EQ(chair->GetObservers().GetCount(), 1);
    chair->KickObservers({guest.GetOwnId()});
    EXPECT_TRUE(server.WaitForLine("KICK session=3301"));
    // Cleared before pumping: the guest's session is closed while the messages run, and TearDown
    // must not find the old pointer.
    watcher = nullptr;
    EXPECT_TRUE(ardenix_testing::PumpUntil([&] { return !guest.HasSession(kSharedSession); }))
        << "the kicked observer's session closes";
    EXPECT_TRUE(ardenix_testing::PumpUntil([&] {
        const PlayerItem* gone = chair->GetObservers().FindById(guest.GetOwnId());
        return gone && (gone->state & PlayerItem::kLeft) != 0;
    })) << "shown as gone until the next change";

    bed.ui.ScriptAnswers({plat::IDYES});
    member.SendSessionInvite(guest.GetOwnId());
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return guest.HasSession(kSharedSession); }));
    watcher = guest.FindSession(kSharedSession);
    // The entry from the kick can still be found, so finding it proves nothing; only the cleared
    // kLeft bit shows that the guest is back.
    EXPECT_TRUE(ardenix_testing::PumpUntil([&] {
        const PlayerItem* back = chair->GetObservers().FindById(guest.GetOwnId());
        return back && (back->state & PlayerItem::kLeft) == 0;
    }));
    watcher->Close();
    // The closed session must not be used again, in TearDown either.
    watcher = nullptr;
    EXPECT_TRUE(server.WaitForLine("LEAVE session=3301"));
    EXPECT_TRUE(ardenix_testing::PumpUntil([&] {
        const PlayerItem* gone = chair->GetObservers().FindById(guest.GetOwnId());
        return gone && (gone->state & PlayerItem::kLeft) != 0;
    }));
}

// Puts two sessions straight into the member's list without an invitation. The fixture's own
// pointers stay null, so the boards are taken off by hand at the end.
TEST_F(LobbySharedSession, ThePublishingPointOpensTheStreamOfItsOwnSessionOnly) {
    RZStartGameData first;
    first.sessionId = 4001;
    RZStartGameData second;
    second.sessionId = 4002;
    GameSession* one = member.AddSession(std::make_unique<GameSession>(nullptr, &first, false));
    GameSession* two = member.AddSession(std::make_unique<GameSession>(nullptr, &second, false));
    AttachBoard(one);
    AttachBoard(two);
    // Asks for the second session on purpose: a lookup that simply took the first one would open
    // the stream on the wrong board.
    AskForStream(4002);
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return !Board(two)->streams.empty(); }));
    EXPECT_EQ(Board(two)->streams, (std::vector<std::string>{"board4002"}));
    EXPECT_TRUE(Board(two)->streamingShown);
    EXPECT_FALSE(Board(one)->streamingShown);
    EXPECT_TRUE(Board(one)->streams.empty());
    one->SetWinLink(nullptr);
    two->SetWinLink(nullptr);

    // No session has this id, and the refusal arrives as a line in the output.
    AskForStream(4999);
    EXPECT_TRUE(ardenix_testing::PumpUntil([&] { return bed.output.Has("Session not found"); }));
}

} // namespace
