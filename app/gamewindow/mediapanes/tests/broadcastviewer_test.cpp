// A broadcast from one client to another on the loopback playing server and media host: the
// member broadcasts the Main Hall from the lobby's recorder, the server gives the guest in
// the same room the member's point as the room's channel, and the guest's streaming pane
// shows the member's test picture from the media host and plays his test tone; the broadcast's end
// empties the guest's channel list (screenshots/streaming_two_clients.png).
#include "app/gamewindow/mediapanes/servermediaencoderwin.h"
#include "app/online/connection/tests/lobbyserver.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/online/lobby/streaminghelper.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/onlinewin/streaming/lobbystreamingpanes.h"
#include "app/onlinewin/streaming/mediaframewin.h"
#include "app/onlinewin/streaming/servermediaplayerview.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "common/testing/mediahost.h"
#include "common/testing/pumpmessages.h"
#include "framework/window/tests/controlfixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Room in which the fixture waits for both managers before a test begins.
constexpr std::int32_t kMainHallRoom = 10;

// The centre of a bottom-up BGR frame is mostly red.
bool CentreIsRedPicture(const plat::MediaFrame& frame) {
    // An empty frame is turned away first, because the lines below divide by the height and index
    // into the rows.
    if (frame.width == 0 || frame.height == 0)
        return false;
    // The stride comes from the buffer size and not from width * 3, so any padding at the end of a
    // row is counted in.
    const std::size_t stride = frame.rows.size() / static_cast<std::size_t>(frame.height);
    // For an unpadded 640 x 480 frame the stride is 1920 and this gives 240 * 1920 + 320 * 3 =
    // 461760, the blue byte of the centre pixel; green and red follow it.
    const std::size_t at = static_cast<std::size_t>(frame.height / 2) * stride +
                           static_cast<std::size_t>(frame.width / 2) * 3;
    return frame.rows[at + 2] > 180 && frame.rows[at + 1] < 80 && frame.rows[at] < 80;
}

class BroadcastViewerTest : public HostWindowTest {
protected:
    BroadcastViewerTest() : HostWindowTest(Size(640, 480), true) {}
    void SetUp() override {
        HostWindowTest::SetUp();
        // The settings object belongs to the fixture, so TearDown has to unbind it before the
        // fixture is destroyed.
        BindChessSettings(&chess);
        chess.EncodingFile =
            DirEntry(SString((bed.folder / "VRQ00000000-000.mkv").string().c_str()));
        chess.WithVideo = true;
        chess.WithAudio = true;
        ASSERT_GT(media.Port(), 0);
        chess.mediaHost = SString(media.Host().c_str());
        ASSERT_TRUE(server.Start({"--rooms", "--user", "tester:secret"}, true));
        // The managers connect in turn, member first. Each wait asks for the room and for the
        // manager's own player entry, so the guest enters a room in which the member already
        // stands.
        for (LobbyManager* manager : {&member, &guest}) {
            manager->SetTrustFile(LobbyServer::Trust().caFile.c_str());
            manager->SetServerList({{"localhost", server.Port(), 20}});
            manager->ConnectCurrentServer();
            ASSERT_TRUE(ardenix_testing::PumpUntil([&] {
                return manager->GetCurrentRoom().roomId == kMainHallRoom &&
                       manager->FindPlayer(manager->GetOwnId());
            }));
        }
        // The member connected before the guest did, so it learns of the guest only from a later
        // message, which has to be pumped in.
        ASSERT_TRUE(
            ardenix_testing::PumpUntil([&] { return member.FindPlayer(guest.GetOwnId()); }));
        // The room carries media (the test server's rooms do not say so).
        member.GetCurrentRoom().flags |= StreamingHelper::kRoomMediaFlag;
    }
    void TearDown() override {
        // Both windows are children of the host window and hold pointers to the managers, so they
        // go before the base class takes the host down.
        viewer.reset();
        encoder.reset();
        BindChessSettings(nullptr);
        HostWindowTest::TearDown();
    }

    LobbyTestBed bed;
    ChessParams chess;
    ardenix_testing::MediaHost media;
    LobbyServer server;
    // Declared before the guest, which takes its address: members are destroyed in reverse order,
    // so the link outlives the manager.
    LobbyManagerWinLink guestLink;
    LobbyManager member{LogonIdentity("tester", "secret", SString()), nullptr};
    LobbyManager guest{LogonIdentity("Guest"), &guestLink};
    std::unique_ptr<ServerMediaEncoderWin> encoder;
    std::unique_ptr<LobbyStreamingTabWin> viewer;
};

TEST_F(BroadcastViewerTest, TheGuestWatchesTheMembersBroadcastOfTheRoom) {
    // The viewer stands before the broadcast begins, so the channel has to reach a pane that is
    // already open.
    viewer = std::make_unique<LobbyStreamingTabWin>(host.get(), &guest);
    viewer->CreateTabs();
    viewer->SetPosSizePixel(Point(0, 0), Size(640, 480));
    viewer->Show();
    encoder = std::make_unique<ServerMediaEncoderWin>(host.get(), &member, host.get());
    plat::MediaSources red;
    red.video = "videotestsrc is-live=true pattern=red";
    red.audio = "audiotestsrc is-live=true wave=sine freq=440 volume=0.5";
    // A viewer that joins a running stream can decode only from a key frame on; the short distance
    // keeps that wait small.
    red.keyFrameDistance = 1;
    encoder->SetSources(red);

    // The record command is a toggle: sent here it starts the broadcast, and sent again below it
    // ends it.
    ASSERT_TRUE(encoder->ProcessCommandMsg(MediaEncoderWin::kCmdRecord));
    ASSERT_TRUE(encoder->IsRecording()) << encoder->GetStatusText().GetStr();
    const std::string point = encoder->GetPubPoint().pointName.GetStr();
    EXPECT_EQ(point.substr(0, 7), "TESTER0") << "the upper-cased member name";
    ASSERT_TRUE(server.WaitForLine("STREAMING 119 " + point));
    ServerMediaPlayerWin& player = guest.GetStreamingHelper()->player;
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return player.GetChannels().size() == 1; }));
    // The test selects no channel itself; the single one that arrived must already be the selected
    // one.
    EXPECT_EQ(std::string(player.SelectedChannelUrl().GetStr()),
              "rtsp://" + media.Host() + "/" + point);
    auto& view = *static_cast<ServerMediaPlayerView*>(viewer->GetMediaWindow());
    EXPECT_TRUE(ardenix_testing::PumpUntil([&] {
        // HasPicture stands first so that the frame is read only once there is one.
        return view.HasPicture() && CentreIsRedPicture(view.GetVideo()->GetFrame());
    })) << view.GetStatusText().GetStr();
    SaveScreenshot(*host, "streaming_two_clients.png");
    // The guest hears the member's tone.
    EXPECT_TRUE(ardenix_testing::PumpUntil([&] { return view.GetSoundLevel() > 0.2; }))
        << view.GetStatusText().GetStr();

    ASSERT_TRUE(encoder->ProcessCommandMsg(MediaEncoderWin::kCmdRecord));
    EXPECT_FALSE(encoder->IsRecording());
    EXPECT_TRUE(server.WaitForLine("STREAMING 121 " + point));
    // The server's line shows only that the end was announced; the guest's list empties when its
    // own message has been pumped.
    EXPECT_TRUE(ardenix_testing::PumpUntil([&] { return player.GetChannels().empty(); }));
}

} // namespace
