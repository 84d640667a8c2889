// A game broadcast from one client to another on the loopback playing server and media host:
// the chairman of a session broadcasts his game from the session window's encoder pane, the
// guest who watches the session asks for its stream, and the server's publishing point opens
// in the guest's session window: its streaming pane plays the chairman's test picture, its
// player is bound to the session and the window's board, and the chairman's moves reach that
// board (screenshots/session_broadcast_viewer.png).
#include "app/boards/area/tests/boardlayoutwait.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/gamewindow/gamewin/tests/gamewintesthelpers.h"
#include "app/gamewindow/mediapanes/servermediaencoderwin.h"
#include "app/online/connection/tests/lobbyserver.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/streaminghelper.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/models/gamesession.h"
#include "app/online/models/sessiongamekernel.h"
#include "app/online/models/watchsession.h"
#include "app/onlinewin/streaming/lobbystreamingpanes.h"
#include "app/onlinewin/streaming/mediaframewin.h"
#include "app/onlinewin/streaming/servermediaplayerview.h"
#include "app/playwindow/sessionwin/sessiongamewin.h"
#include "common/testing/mediahost.h"
#include "common/testing/pumpmessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr std::int32_t kBroadcastHall = 10;
constexpr std::int32_t kBroadcastSession = 3611;
// Nobody of that id is connected: the invitation only opens the session on the server.
constexpr std::int32_t kAbsentUser = 999999;

// The centre of a bottom-up BGR frame is mostly red.
bool CentreIsRed(const plat::MediaFrame& frame) {
    if (frame.width == 0 || frame.height == 0)
        return false;
    const std::size_t stride = frame.rows.size() / static_cast<std::size_t>(frame.height);
    const std::size_t at = static_cast<std::size_t>(frame.height / 2) * stride +
                           static_cast<std::size_t>(frame.width / 2) * 3;
    return frame.rows[at + 2] > 180 && frame.rows[at + 1] < 80 && frame.rows[at] < 80;
}

class SessionBroadcastTest : public GameWinTest {
protected:
    void SetUp() override {
        GameWinTest::SetUp();
        InstallLobbyMediaPanes();
        chess.EncodingFile = folder.Entry("VRQ00000000-000.mkv");
        chess.WithVideo = true;
        ASSERT_GT(media.Port(), 0);
        chess.mediaHost = SString(media.Host().c_str());
        ASSERT_TRUE(server.Start({"--rooms", "--user", "tester:secret"}, true));
        for (LobbyManager* manager : {&member, &guest}) {
            manager->SetTrustFile(LobbyServer::Trust().caFile.c_str());
            manager->SetServerList({{"localhost", server.Port(), 20}});
            manager->ConnectCurrentServer();
            ASSERT_TRUE(ardenix_testing::PumpUntil([&] {
                return manager->GetCurrentRoom().roomId == kBroadcastHall &&
                       manager->FindPlayer(manager->GetOwnId());
            }));
        }
        // The room carries media (the test server's rooms do not say so).
        member.GetCurrentRoom().flags |= StreamingHelper::kRoomMediaFlag;
    }
    void TearDown() override {
        // The windows go before the managers that own their sessions.
        viewerWin.reset();
        chairWin.reset();
        Pump();
        GameWinTest::TearDown();
    }
    std::unique_ptr<SessionGameWin> MakeSessionWindow(GameSession* session, int left) {
        auto win = std::make_unique<SessionGameWin>(host.get(), nullptr, session);
        win->CreateKernel(new RZGame, true);
        win->SetPosSizePixel(Point(left, 0), Size(500, 700));
        win->Build();
        win->Show();
        ardenix_testing::PumpAndPaint();
        return win;
    }
    // The member's own session with its window, opened on the server by an invitation.
    void OpenChairmansSession() {
        RZStartGameData start;
        start.sessionId = kBroadcastSession;
        start.flags = GameSession::kPrivateFlag;
        auto owned = std::make_unique<GameSession>(nullptr, &start, true);
        owned->own = true;
        chair = member.AddSession(std::move(owned));
        chairWin = MakeSessionWindow(chair, 0);
        chair->SetExclusiveFocus(true, false);
        member.SendSessionInvite(kAbsentUser);
        ASSERT_TRUE(server.WaitForLine("INVITE session=3611"));
    }
    // The chairman's encoder pane, granted by the media host's answer.
    ServerMediaEncoderWin* GrantEncoder() {
        if (!chairWin->RequestEncoderPane())
            return nullptr;
        LobbyEvent granted(StreamingHelper::kMediaHostEvent, 0);
        chairWin->OnAppEvent(granted);
        LobbyEncoderTabWin* pane = chairWin->GetSessionEncoderPane();
        return pane ? dynamic_cast<ServerMediaEncoderWin*>(pane->GetRecorder()) : nullptr;
    }
    void ChairmanPlays(const char* from, const char* to) {
        chairWin->GetSessionKernel()->PlayMove(
            Move(chesstest::Square(from), chesstest::Square(to), 0), GameCursor::kModeOverwrite);
    }

    ardenix_testing::MediaHost media;
    LobbyServer server;
    LobbyManager member{LogonIdentity("tester", "secret", SString()), nullptr};
    LobbyManager guest{LogonIdentity("Guest"), nullptr};
    GameSession* chair = nullptr;
    std::unique_ptr<SessionGameWin> chairWin;
    std::unique_ptr<SessionGameWin> viewerWin;
};

TEST_F(SessionBroadcastTest, TheViewersSessionWindowPlaysTheGameBroadcastAndItsMovesReachTheBoard) {
    OpenChairmansSession();
    ServerMediaEncoderWin* encoder = GrantEncoder();
    ASSERT_NE(encoder, nullptr);
    plat::MediaSources red;
    red.video = "videotestsrc is-live=true pattern=red";
    red.keyFrameDistance = 1;
    encoder->SetSources(red);
    ASSERT_TRUE(encoder->ProcessCommandMsg(MediaEncoderWin::kCmdRecord));
    ASSERT_TRUE(encoder->IsRecording()) << encoder->GetStatusText().GetStr();
    const std::string point = encoder->GetPubPoint().pointName.GetStr();
    ASSERT_TRUE(server.WaitForLine("STREAMING 125 " + point)) << "a game broadcast, not a room's";

    // The guest watches the session and asks for its stream, as a streamed game's entry does.
    WatchSession* watch = guest.JoinSession(kBroadcastSession);
    ASSERT_NE(watch, nullptr);
    viewerWin = MakeSessionWindow(watch, 500);
    ASSERT_TRUE(server.WaitForLine("JOIN session=3611"));
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] {
        return chair->GetObservers().FindById(guest.GetOwnId()) != nullptr;
    })) << "the chairman sees his viewer";
    guest.GetStreamingHelper()->SendStreamRequest(kBroadcastSession);
    ASSERT_TRUE(server.WaitForLine("STREAM session=3611 point=" + point));
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return viewerWin->GetSessionStreamingPane(); }));

    LobbyStreamingTabWin* pane = viewerWin->GetSessionStreamingPane();
    EXPECT_TRUE(viewerWin->IsSessionStreamingPaneVisible());
    ServerMediaPlayerWin* player = pane->GetPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_NE(player, &guest.GetStreamingHelper()->player) << "the session's own player";
    EXPECT_EQ(player->GetGameSession(), kBroadcastSession);
    EXPECT_EQ(player->GetGameKernel(),
              static_cast<GameDocument::GameKernel*>(viewerWin->GetSessionKernel()));
    EXPECT_EQ(std::string(player->GetOpenedAddress().GetStr()),
              "rtsp://" + media.Host() + "/" + point);
    EXPECT_TRUE(player->IsPlaying());
    auto& view = *static_cast<ServerMediaPlayerView*>(pane->GetMediaWindow());
    EXPECT_TRUE(ardenix_testing::PumpUntil([&] {
        return view.HasPicture() && CentreIsRed(view.GetVideo()->GetFrame());
    })) << view.GetStatusText().GetStr();

    ChairmanPlays("e2", "e4");
    ChairmanPlays("e7", "e5");
    SessionGameKernel* board = viewerWin->GetSessionKernel();
    EXPECT_TRUE(ardenix_testing::PumpUntil([&] { return board->GetCurrentPly() == 2; }))
        << "at ply " << board->GetCurrentPly();
    ASSERT_TRUE(PaintOnceBoardIsLaidOut(*viewerWin->GetBoardArea()));
    EXPECT_EQ(board->GetGame().body.mainLine.GetCount(), 2) << "each move once";
    SaveScreenshot(*host, "session_broadcast_viewer.png");

    // The viewer's window goes: the server hears that he stopped watching.
    EXPECT_TRUE(server.WaitForLine("STREAMING 852 " + point));
    viewerWin.reset();
    EXPECT_TRUE(server.WaitForLine("STREAMING 853 " + point));

    ASSERT_TRUE(encoder->ProcessCommandMsg(MediaEncoderWin::kCmdRecord));
    EXPECT_TRUE(server.WaitForLine("STREAMING 126 " + point));
}

// A session whose game is not broadcast keeps the shared sessions' answer: its point opens in
// the session's window, and only there.
TEST_F(SessionBroadcastTest, TheServersPointOfAnUnbroadcastSessionOpensInItsWindow) {
    OpenChairmansSession();
    member.GetStreamingHelper()->SendStreamRequest(kBroadcastSession);
    ASSERT_TRUE(server.WaitForLine("STREAM session=3611"));
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return chairWin->GetSessionStreamingPane(); }));
    ServerMediaPlayerWin* player = chairWin->GetSessionStreamingPane()->GetPlayer();
    EXPECT_EQ(std::string(player->GetOpenedAddress().GetStr()), "rtsp://media.local/board3611");
    EXPECT_EQ(player->GetGameSession(), kBroadcastSession);
    EXPECT_FALSE(member.GetStreamingHelper()->player.IsPlaying()) << "the lobby's player stays";
    EXPECT_FALSE(chairWin->MediaPlayerAllowed()) << "slot 18 holds the session's pane";
}

} // namespace
