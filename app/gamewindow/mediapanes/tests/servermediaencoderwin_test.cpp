// The lobby's broadcaster: pressing record twice in a room with media announces the broadcast
// and its end in their order, under the generated point name, and records a file meanwhile; a
// room without media refuses; the leader stream stays greyed without its service. A viewer in
// the room watches the broadcast from the loopback media host.
#include "app/gamewindow/mediapanes/servermediaencoderwin.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/streaming/broadcastpointname.h"
#include "app/onlinewin/streaming/lobbystreamingpanes.h"
#include "app/onlinewin/streaming/mediaframewin.h"
#include "app/onlinewin/streaming/servermediaplayerview.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "common/testing/mediahost.h"
#include "common/testing/pumpmessages.h"
#include "framework/window/tests/controlfixture.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The centre pixel of a bottom-up BGR frame is mostly red.
bool CentreIsRed(const plat::MediaFrame& frame) {
    // An empty frame has no centre pixel, and a height of 0 would divide by zero in the stride
    // below.
    if (frame.width == 0 || frame.height == 0)
        return false;
    // Bytes per row, taken from the buffer itself so that any padding at the row ends is counted.
    // With 320x240 and a stride of 960 the centre pixel starts at 120 * 960 + 160 * 3 = 115680.
    const std::size_t stride = frame.rows.size() / static_cast<std::size_t>(frame.height);
    const std::size_t at = static_cast<std::size_t>(frame.height / 2) * stride +
                           static_cast<std::size_t>(frame.width / 2) * 3;
    // The bytes of a pixel lie in the order blue, green, red, hence red at offset 2. The wide
    // limits leave room for the colour shifts of lossy video coding.
    return frame.rows[at + 2] > 180 && frame.rows[at + 1] < 80 && frame.rows[at] < 80;
}

// The sent messages' types and the own status notices, in their order.
using BroadcastLog = std::vector<std::string>;

// A lobby manager whose Send only records. Each message goes to the shared log as its type number,
// and to a list as a full copy whose payload can be read later.
class BroadcastingManager : public LobbyManager {
public:
    BroadcastingManager(BroadcastLog& log)
        : LobbyManager(LogonIdentity("Caster"), nullptr), log(log) {}
    int Send(const SocketsMessage& message, std::int32_t) override {
        log.push_back(std::to_string(message.type));
        sent.push_back(message);
        // Reports the same result for each message, so no test here exercises a failed send.
        return 1;
    }
    BroadcastLog& log;
    std::vector<SocketsMessage> sent;
};

// Writes "status" into the same log as the manager's messages, so that one comparison checks how
// notices and messages interleave. Other events, and lobby events of another kind, are ignored.
class StatusListener : public AppEventBusDevice {
public:
    explicit StatusListener(BroadcastLog& log) : log(log) {}
    void OnAppEvent(AppEvent& appEvent) override {
        auto* event = dynamic_cast<LobbyEvent*>(&appEvent);
        if (event && event->lobbyKind == LobbyEvent::kOwnStatusChanged)
            log.push_back("status");
    }
    BroadcastLog& log;
};

class ServerMediaEncoderWinTest : public HostWindowTest {
protected:
    ServerMediaEncoderWinTest() : HostWindowTest(Size(480, 360), true) {}
    void SetUp() override {
        HostWindowTest::SetUp();
        BindChessSettings(&chess);
        // Puts the recording into the test bed's own folder, under a name the tests can rely on
        // without touching the user's files.
        chess.EncodingFile =
            DirEntry(SString((bed.folder / "VRQ00000000-000.mkv").string().c_str()));
        chess.WithVideo = true;
        chess.mediaHost = SString("127.0.0.1:8554");
        manager.GetCurrentRoom().roomId = 42;
        // Marks the room as one with media. The test of the refusal clears this flag again before
        // it presses record.
        manager.GetCurrentRoom().flags |= StreamingHelper::kRoomMediaFlag;
    }
    void TearDown() override {
        // The pane goes first: it is a child of the host window and was built while the settings
        // were bound, so both must still be there when it is destroyed.
        encoder.reset();
        BindChessSettings(nullptr);
        HostWindowTest::TearDown();
    }
    // The lobby argument selects the kind of broadcast: with a window the pane announces a group
    // broadcast (119 and 121), with null a game broadcast (125 and 126). The sources must be set
    // before record is pressed; the generated test picture makes a camera unnecessary.
    ServerMediaEncoderWin& Make(Window* lobby) {
        encoder = std::make_unique<ServerMediaEncoderWin>(host.get(), &manager, lobby);
        plat::MediaSources sources;
        sources.video = "videotestsrc is-live=true";
        encoder->SetSources(sources);
        encoder->SetPosSizePixel(Point(0, 0), Size(480, 360));
        encoder->Show();
        return *encoder;
    }
    // The point name and the point of a sent 119/121/125/126.
    static RZPubPointData PointOf(const SocketsMessage& message, std::int32_t& id) {
        // Reading needs a stream that can be changed, so a copy is read and the recorded message
        // stays as it was sent.
        SocketsMessage copy = message;
        DataBuffer& in = copy.GetReadStream();
        // The id comes before the point in the payload, so it must be read first. It is the room
        // for 119 and 121, and the session for 125 and 126.
        id = in.ReadInt();
        RZPubPointData point;
        EXPECT_TRUE(point.ReadPayload(in));
        return point;
    }
    // Gives the first message of that type, or null when none was sent. The pointer leads into the
    // manager's vector, so a further Send can invalidate it.
    const SocketsMessage* Sent(std::uint16_t type) const {
        for (const SocketsMessage& message : manager.sent)
            if (message.type == type)
                return &message;
        return nullptr;
    }

    LobbyTestBed bed;
    ChessParams chess;
    // Must stay above the manager and the status listener: both keep a reference to it, and
    // members are built in this order and destroyed in reverse.
    BroadcastLog log;
    BroadcastingManager manager{log};
    OutputHearing heard{bed.output, manager};
    StatusListener status{log};
    std::unique_ptr<ServerMediaEncoderWin> encoder;
};

// A recorder pane without a lobby registers with no streaming helper; its own commands are
// taken as handled (Close hides the pane).
TEST_F(ServerMediaEncoderWinTest, APaneWithoutALobbyTakesItsOwnCommands) {
    // Neither a manager nor a lobby is given, so creating, closing and destroying the pane must
    // all work without them.
    auto alone = std::make_unique<ServerMediaEncoderWin>(host.get(), nullptr, nullptr);
    alone->SetPosSizePixel(Point(0, 0), Size(480, 360));
    alone->Show();
    EXPECT_TRUE(alone->ProcessCommandMsg(ServerMediaEncoderWin::kCmdClose));
    EXPECT_FALSE(alone->IsVisible());
    alone.reset();
    ServerMediaEncoderWin& win = Make(host.get());
    EXPECT_TRUE(win.ProcessCommandMsg(ServerMediaEncoderWin::kCmdClose));
    EXPECT_FALSE(win.IsVisible());
}

TEST_F(ServerMediaEncoderWinTest, AGroupBroadcastIsAnnouncedAndEndedInOrder) {
    ServerMediaEncoderWin& win = Make(host.get());
    ASSERT_TRUE(win.ProcessCommandMsg(MediaEncoderWin::kCmdRecord));
    ASSERT_TRUE(win.IsRecording()) << win.GetStatusText().GetStr();
    // While the broadcast runs, the user may not leave for another room.
    EXPECT_FALSE(manager.GetStreamingHelper()->CanChangeRoom());
    // A marker between the two presses: what stands before it in the log came from starting, what
    // follows came from stopping.
    log.push_back("|");
    win.ProcessCommandMsg(MediaEncoderWin::kCmdRecord);
    EXPECT_FALSE(win.IsRecording());
    // The end mirrors the start: 919 opens and 920 closes the sequence, and each status notice
    // follows the announcement it belongs to.
    EXPECT_EQ(log, (BroadcastLog{"919", "119", "status", "|", "121", "status", "920"}));

    std::int32_t room = 0;
    const RZPubPointData point = PointOf(*Sent(119), room);
    EXPECT_EQ(room, 42);
    EXPECT_STREQ(point.serverName.GetStr(), "127.0.0.1:8554");
    const std::string name = point.pointName.GetStr();
    // The name starts with the logon name "Caster" in capitals and a 0, seven characters in all,
    // followed by a generated tail of fixed length.
    EXPECT_EQ(name.substr(0, 7), "CASTER0");
    EXPECT_EQ(name.size(), 7u + kBroadcastNameTail);
    // A group broadcast carries no game events; it broadcasts and saves a file.
    EXPECT_EQ(point.streamFlags & MediaEncoder::kScript, 0);
    // Comparing with the whole mask requires all three bits; a test for non-zero would pass with
    // just one of them.
    EXPECT_EQ(point.streamFlags & 0x70, 0x70);
    EXPECT_TRUE(bed.output.Has("Group broadcast"));
    EXPECT_TRUE(bed.output.Has("Stop Leader"));
    EXPECT_TRUE(bed.output.Has("Start Leader"));
    // The recording is saved on this machine; its path is not sent.
    EXPECT_EQ(std::string(point.pointText.GetStr()).find('/'), std::string::npos);
    // The pane's own point keeps the full path, unlike the point that was sent, so the file can be
    // found here after the stop.
    EXPECT_TRUE(fs::exists(fs::path(win.GetPubPoint().outputFile.GetStr())));
}

TEST_F(ServerMediaEncoderWinTest, AGameBroadcastNamesItsSession) {
    // No lobby window, so the same two presses send 125 and 126 in place of 119 and 121.
    ServerMediaEncoderWin& win = Make(nullptr);
    win.SetSessionId(77);
    win.ProcessCommandMsg(MediaEncoderWin::kCmdRecord);
    ASSERT_TRUE(win.IsRecording());
    win.ProcessCommandMsg(MediaEncoderWin::kCmdRecord);
    EXPECT_EQ(log, (BroadcastLog{"919", "125", "status", "126", "status", "920"}));
    std::int32_t session = 0;
    PointOf(*Sent(126), session);
    // The id is the session set above, not the room number 42 from SetUp.
    EXPECT_EQ(session, 77);
    EXPECT_TRUE(bed.output.Has("Game broadcast"));
}

TEST_F(ServerMediaEncoderWinTest, ARoomWithoutMediaAndTheGreyedCommandsSendNothing) {
    // Has to happen before record is pressed, since the press is what gets refused.
    manager.GetCurrentRoom().flags &= ~StreamingHelper::kRoomMediaFlag;
    ServerMediaEncoderWin& win = Make(host.get());
    win.ProcessCommandMsg(MediaEncoderWin::kCmdRecord);
    EXPECT_FALSE(win.IsRecording());
    EXPECT_FALSE(ServerMediaEncoderWin::CanSendLeaderStream());
    win.ProcessCommandMsg(ServerMediaEncoderWin::kCmdLeaderStream);
    // Nothing at all was sent, not even the 919 that opens a successful start.
    EXPECT_TRUE(manager.sent.empty());
    EXPECT_TRUE(bed.BoxSays(GetUiMessageText(ServerMediaEncoderWin::kMsgNoMedia).GetStr()));
}

TEST_F(ServerMediaEncoderWinTest, TheWizardWaitsUntilTheBroadcastEnds) {
    ServerMediaEncoderWin& win = Make(host.get());
    win.ProcessCommandMsg(MediaEncoderWin::kCmdRecord);
    ASSERT_TRUE(win.IsRecording());
    // Lays the pane out again and lets messages run for a moment, so that the screenshot shows it
    // as it looks during a broadcast.
    win.Resize();
    PumpFor(300);
    SaveScreenshot(win, "lobby-encoder-broadcasting.png");
    win.ProcessCommandMsg(ServerMediaEncoderWin::kCmdWizard);
    EXPECT_TRUE(bed.BoxSays(
        "Cannot Run Wizard. " +
        std::string(GetUiMessageText(ServerMediaEncoderWin::kMsgWizardWhileRecording).GetStr())));
    // The refused wizard must leave the running broadcast alone; only the next press of record
    // ends it.
    EXPECT_TRUE(win.IsRecording());
    win.ProcessCommandMsg(MediaEncoderWin::kCmdRecord);
    EXPECT_FALSE(win.IsRecording());
}

TEST_F(ServerMediaEncoderWinTest, TheLeaderStreamGoesToItsConfiguredService) {
    // The service is static and outlives this test. It is cleared right after the two presses,
    // with no fatal assertion between, so that the leader stream is greyed again for the other
    // tests.
    ServerMediaEncoderWin::SetLeaderStreamService(
        {SString("leader.example"), SString("enc7"), SString("11"), SString("22"), SString("ab")});
    ServerMediaEncoderWin& win = Make(host.get());
    win.ProcessCommandMsg(ServerMediaEncoderWin::kCmdLeaderStream);
    win.ProcessCommandMsg(ServerMediaEncoderWin::kCmdLeaderStream);
    ServerMediaEncoderWin::SetLeaderStreamService({});
    // The first press starts the stream and the second ends it. Unlike a recorded broadcast, it
    // brings no 919, 920 or status notice.
    EXPECT_EQ(log, (BroadcastLog{"119", "121"}));
    std::int32_t room = 0;
    const RZPubPointData point = PointOf(*Sent(121), room);
    EXPECT_STREQ(point.serverName.GetStr(), "leader.example");
    // The point name is put together from the last four settings: enc7, then 11, 22 and ab as its
    // query values, in that order.
    EXPECT_STREQ(point.pointName.GetStr(), "enc7?StreamID=11&sg_id=22&pl_b=ab");
}

TEST_F(ServerMediaEncoderWinTest, AViewerInTheRoomWatchesTheBroadcastFromTheMediaHost) {
    ardenix_testing::MediaHost media;
    ASSERT_GT(media.Port(), 0);
    // Replaces the fixed host from SetUp with the one just started. This must come before the
    // press, which publishes to the configured host.
    chess.mediaHost = SString(media.Host().c_str());
    ServerMediaEncoderWin& win = Make(host.get());
    plat::MediaSources red;
    red.video = "videotestsrc is-live=true pattern=red";
    // Makes every frame a key frame, so a viewer who joins in the middle can decode a picture at
    // once instead of waiting for the next key frame.
    red.keyFrameDistance = 1;
    win.SetSources(red);
    ASSERT_TRUE(win.ProcessCommandMsg(MediaEncoderWin::kCmdRecord));
    ASSERT_TRUE(win.IsRecording()) << win.GetStatusText().GetStr();
    // The stream reaches the host some time after the press, so messages are pumped until it is
    // listed there.
    EXPECT_TRUE(ardenix_testing::PumpUntil([&] { return !media.Broadcasts().empty(); }))
        << win.GetStatusText().GetStr();
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix.
    EXPECT_EQ(std::string(win.GetStatusText().GetStr()).rfind("Publishing to rtsp://", 0), 0u)
        << win.GetStatusText().GetStr();

    // The server passes the announced point on to the room's other members as its channel.
    std::int32_t room = 0;
    const RZPubPointData announced = PointOf(*Sent(119), room);
    EXPECT_EQ(media.Broadcasts(), std::vector<std::string>{announced.pointName.GetStr()});
    LobbyManagerWinLink viewerLink;
    LobbyManager viewer{LogonIdentity(SString("Viewer")), &viewerLink};
    viewer.GetCurrentRoom().flags |= StreamingHelper::kRoomMediaFlag;
    auto pane = std::make_unique<LobbyStreamingTabWin>(host.get(), &viewer);
    pane->CreateTabs();
    pane->SetPosSizePixel(Point(0, 0), Size(480, 360));
    pane->Show();
    // Stands in for the server's message: the room, the number of points (1), then the announced
    // point. The viewer reads them in this order.
    SocketsMessage channels(StreamingHelper::kMsgRoomStreams, 1, 0);
    channels.GetStream().WriteInt(room);
    channels.GetStream().WriteInt(1);
    announced.WritePayload(channels.GetStream());
    viewer.RunReceiveQueue(channels);
    auto& view = *static_cast<ServerMediaPlayerView*>(pane->GetMediaWindow());
    EXPECT_TRUE(ardenix_testing::PumpUntil([&] {
        // A picture must exist before its frame is read. The red centre then shows that it comes
        // from this broadcast and is not some other image.
        return view.HasPicture() && CentreIsRed(view.GetVideo()->GetFrame());
    })) << view.GetStatusText().GetStr();
    SaveScreenshot(*host, "streaming_viewer_watches_broadcast.png");
    // The viewer's pane goes before the broadcast stops and before the viewer's manager, a local
    // that the pane points to, leaves scope.
    pane.reset();
    win.ProcessCommandMsg(MediaEncoderWin::kCmdRecord);
    EXPECT_FALSE(win.IsRecording());
}

} // namespace
