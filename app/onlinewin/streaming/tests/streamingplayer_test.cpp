// The viewer's player on the streaming pane: the room's channels fill its drop list, a single
// channel plays from the loopback media host and its test picture shows; choosing another
// channel and pressing play plays that one; stop asks for no rating without a game; play and a
// new point give the pane's tool bar its button text, when the bar has that button and the
// catalogs that text.
#include "app/core/texts/messagecatalog.h"
#include "app/online/connection/logonidentity.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/onlinewin/streaming/lobbystreamingpanes.h"
#include "app/onlinewin/streaming/mediaframewin.h"
#include "app/onlinewin/streaming/servermediaplayerview.h"
#include "app/panegrid/grid/tests/gridtesthelpers.h"
#include "common/testing/mediahost.h"
#include "common/testing/pumpmessages.h"
#include "framework/window/commandids.h"
#include "framework/window/toolbar.h"
#include "platform/window/gdiobject.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The text of the bar's button of the command; empty without one.
std::string ButtonText(ToolBar& bar, unsigned command) {
    char text[64] = {};
    plat::SendMessage(bar.GetHWND(), plat::TB_GETBUTTONTEXTA, command,
                      reinterpret_cast<plat::LPARAM>(text));
    return text;
}

class StreamingPlayerTest : public HostWindowTest {
protected:
    StreamingPlayerTest() : HostWindowTest(Size(640, 480), true) {}
    void SetUp() override {
        HostWindowTest::SetUp();
        ASSERT_GT(media.Port(), 0);
        media.AddTestChannel("CASTER0TEST", 0);
        media.AddTestChannel("SECOND0TEST", 18);
        manager.GetCurrentRoom().flags |= StreamingHelper::kRoomMediaFlag;
        pane = std::make_unique<LobbyStreamingTabWin>(host.get(), &manager);
        pane->CreateTabs();
        pane->SetPosSizePixel(Point(0, 0), Size(640, 480));
        pane->Show();
        Pump();
    }
    void TearDown() override {
        pane.reset();
        HostWindowTest::TearDown();
    }
    void Channels(const std::vector<const char*>& names) {
        SocketsMessage list(StreamingHelper::kMsgRoomStreams, 1, 0);
        list.GetStream().WriteInt(0);
        list.GetStream().WriteInt(static_cast<std::int32_t>(names.size()));
        for (const char* name : names) {
            RZPubPointData point;
            point.serverName = SString(media.Host().c_str());
            point.pointName = SString(name);
            point.WritePayload(list.GetStream());
        }
        manager.RunReceiveQueue(list);
    }
    ServerMediaPlayerView& View() {
        return *static_cast<ServerMediaPlayerView*>(pane->GetMediaWindow());
    }
    ServerMediaPlayerWin& Player() { return manager.GetStreamingHelper()->player; }

    GridTestApp app;
    LobbyTestBed bed;
    LobbyManagerWinLink link;
    LobbyManager manager{LogonIdentity(SString("Viewer")), &link};
    ardenix_testing::MediaHost media;
    std::unique_ptr<LobbyStreamingTabWin> pane;
};

TEST_F(StreamingPlayerTest, ASingleChannelPlaysAndItsPictureShows) {
    Channels({"CASTER0TEST"});
    EXPECT_EQ(View().GetChannelList()->Count(), 1);
    EXPECT_TRUE(Player().IsPlaying());
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return View().HasPicture(); }))
        << View().GetStatusText().GetStr();
    PumpFor(200);
    SaveScreenshot(*host, "streaming_viewer_player.png");
    Player().ProcessCommand(ServerMediaPlayerWin::kCmdStop);
    EXPECT_FALSE(Player().IsPlaying());
}

TEST_F(StreamingPlayerTest, AnotherChannelIsChosenAndPlayed) {
    Channels({"CASTER0TEST", "SECOND0TEST"});
    StreamingDropList& list = *View().GetChannelList();
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_FALSE(Player().IsPlaying());
    Player().SelectChannel(0);
    Player().ProcessCommand(ServerMediaPlayerWin::kCmdPlayChannel);
    EXPECT_EQ(std::string(Player().GetOpenedAddress().GetStr()),
              "rtsp://" + media.Host() + "/CASTER0TEST");
    EXPECT_EQ(list.GetCurSel(), 0);
    EXPECT_TRUE(ardenix_testing::PumpUntil([&] { return View().HasPicture(); }));
    // An empty list empties the drop list.
    Channels({});
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(StreamingPlayerTest, PlayAndANewPointGiveTheToolBarsButtonItsTextWhenTheBarHasIt) {
    const std::string text = GetMessageText(MediaPlayerWin::kMsgTextButton).GetStr();
    ASSERT_NE(text, "Start") << "the catalogs hold the button's text";
    ASSERT_TRUE(Player().HasToolBar()) << "the pane hands its tool bar to the player";
    for (const bool withButton : {true, false}) {
        for (const bool byPoint : {false, true}) {
            CommandIds ids;
            ids.Add(ServerMediaPlayerWin::kCmdPlayChannel, SString("Play"), Bitmap(), SString());
            if (withButton)
                ids.Add(MediaPlayerWin::kTextButton, SString("Start"), Bitmap(), SString());
            auto* bar = new ToolBar(pane.get(), 0);
            bar->AddCommandIds(ids);
            pane->SetToolBar(bar);
            if (byPoint)
                Player().SetPoint(RZPubPointData());
            else
                Player().ProcessCommand(ServerMediaPlayerWin::kCmdPlayChannel);
            const std::string place = std::string(withButton ? "with" : "without") +
                                      " button 1218, " + (byPoint ? "a new point" : "play");
            EXPECT_EQ(ButtonText(*bar, MediaPlayerWin::kTextButton), withButton ? text : "")
                << place;
            EXPECT_EQ(ButtonText(*bar, ServerMediaPlayerWin::kCmdPlayChannel), "Play") << place;
            Player().Stop();
            pane->RemoveToolBar();
        }
    }
    // Without a tool bar nothing changes and nothing fails.
    Player().ProcessCommand(ServerMediaPlayerWin::kCmdPlayChannel);
    Player().UpdateButtonText();
    Player().Stop();
}

// The view plays the address the player opened and follows it to another channel.
TEST_F(StreamingPlayerTest, TheViewFollowsThePlayerToAnotherChannel) {
    Channels({"CASTER0TEST", "SECOND0TEST"});
    const std::string first = "rtsp://" + media.Host() + "/CASTER0TEST";
    const std::string second = "rtsp://" + media.Host() + "/SECOND0TEST";
    Player().SelectChannel(0);
    Player().ProcessCommand(ServerMediaPlayerWin::kCmdPlayChannel);
    EXPECT_EQ(std::string(View().GetStatusText().GetStr()), first);
    Player().SelectChannel(1);
    Player().ProcessCommand(ServerMediaPlayerWin::kCmdPlayChannel);
    ASSERT_EQ(std::string(Player().GetOpenedAddress().GetStr()), second);
    EXPECT_EQ(std::string(View().GetStatusText().GetStr()), second);
    Player().ProcessCommand(ServerMediaPlayerWin::kCmdStop);
}

// A session's player plays its own point: its view lists no channels; the lobby's does.
TEST_F(StreamingPlayerTest, OnlyTheLobbysPlayerShowsTheChannelList) {
    EXPECT_TRUE(View().GetChannelList()->IsVisible());
    auto session = LobbyStreamingTabWin::ForSession(host.get(), &manager);
    session->CreateTabs();
    session->SetPosSizePixel(Point(0, 0), Size(640, 480));
    session->Show();
    Pump();
    auto& view = *static_cast<ServerMediaPlayerView*>(session->GetMediaWindow());
    EXPECT_FALSE(view.GetChannelList()->IsVisible());
    EXPECT_TRUE(view.GetVideo()->IsVisible());
}

// A frame is shown only when its rows fill its size: none without a width or a height, none a
// byte short.
TEST_F(StreamingPlayerTest, AFrameShowsOnlyWhenItsRowsFillItsSize) {
    const std::int64_t rowBytes = plat::DIBRowBytes(2, 24);
    ASSERT_EQ(rowBytes, 8);
    struct Case {
        const char* name;
        int width;
        int height;
        std::size_t bytes;
        bool shown;
    };
    const Case cases[] = {
        {"no width", 0, 2, 16, false},           {"no height", 2, 0, 16, false},
        {"a negative height", 2, -2, 16, false}, {"a negative width", -2, 2, 16, false},
        {"a byte short", 2, 2, 15, false},       {"rows that fill it", 2, 2, 16, true},
    };
    for (const Case& c : cases) {
        MediaFrameWin frameWin(host.get());
        plat::MediaFrame frame;
        frame.width = c.width;
        frame.height = c.height;
        frame.rows.assign(c.bytes, 0x80);
        EXPECT_EQ(frameWin.ShowFrame(frame), c.shown) << c.name;
        EXPECT_EQ(frameWin.HasPicture(), c.shown) << c.name;
        EXPECT_EQ(frameWin.GetFrame().width, c.shown ? 2 : 0) << c.name;
    }
}

// A channel the user picks in the drop list becomes the player's choice.
TEST_F(StreamingPlayerTest, AChannelPickedInTheDropListIsThePlayersChoice) {
    Channels({"CASTER0TEST", "SECOND0TEST"});
    StreamingDropList& list = *View().GetChannelList();
    ASSERT_EQ(list.GetCurSel(), 1);
    ASSERT_EQ(Player().GetSelected(), 1);
    list.SetCurSel(0);
    plat::SendMessage(View().GetHWND(), plat::WM_COMMAND, plat::MAKEWPARAM(0, plat::CBN_SELCHANGE),
                      reinterpret_cast<plat::LPARAM>(list.GetHWND()));
    EXPECT_EQ(Player().GetSelected(), 0);
}

} // namespace
