// The lobby's media panes: each opens on its "Audio/Video" tab with the log saying
// "Log Ready" and the streams or encoder tab last; the player stops, the encoder records.
#include "app/onlinewin/streaming/lobbystreamingpanes.h"

#include "app/online/connection/logonidentity.h"
#include "app/online/lobby/lobbyassistants.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/onlinewin/streaming/streaminglogwin.h"
#include "app/panegrid/grid/tests/gridtesthelpers.h"
#include "app/panegrid/panes/tabwindow.h"
#include "framework/draw/brush.h"
#include "framework/draw/texture.h"

#include <gtest/gtest.h>

#include <malloc.h>

namespace {

// A recorder that records when told and knows the lobby it was made for.
class FakeRecorder : public Window, public StreamingRecorderPane {
public:
    FakeRecorder(Window* parent, Window* lobby) : Window(parent, 0, 0), lobby(lobby) {}
    bool IsRecording() const override { return recording; }
    bool recording = false;
    Window* lobby;
};

class LobbyStreamingPanesTest : public HostWindowTest {
protected:
    LobbyStreamingPanesTest() : HostWindowTest(Size(640, 420), true) {
        LobbyEncoderTabWin::SetRecorderMaker([](Window* parent, LobbyManager*, Window* lobby) {
            auto recorder = std::make_unique<FakeRecorder>(parent, lobby);
            StreamingRecorderPane* pane = recorder.get();
            return LobbyRecorder{std::move(recorder), pane};
        });
    }
    ~LobbyStreamingPanesTest() override { LobbyEncoderTabWin::SetRecorderMaker({}); }
    static FakeRecorder& RecorderOf(LobbyEncoderTabWin& pane) {
        return *static_cast<FakeRecorder*>(pane.GetRecorderWindow());
    }
    template <typename Pane> std::unique_ptr<Pane> Make() {
        auto pane = std::make_unique<Pane>(host.get(), &manager);
        pane->CreateTabs();
        pane->SetPosSizePixel(Point(0, 0), Size(640, 420));
        pane->Show();
        Pump();
        return pane;
    }

    GridTestApp app;
    LobbyTestBed bed;
    LobbyManagerWinLink link;
    LobbyManager manager{LogonIdentity(SString("Tester")), &link};
};

} // namespace

TEST_F(LobbyStreamingPanesTest, EachPaneOpensOnItsMediaTabWithTheLogReady) {
    auto streaming = Make<LobbyStreamingTabWin>();
    auto encoder = Make<LobbyEncoderTabWin>();
    for (MediaTabPane* pane :
         {static_cast<MediaTabPane*>(streaming.get()), static_cast<MediaTabPane*>(encoder.get())}) {
        const std::vector<std::string> captions = pane->GetTabCaptions();
        ASSERT_EQ(captions.size(), 3u);
        EXPECT_EQ(captions[0], "Audio/Video");
        EXPECT_EQ(captions[1], "Log");
        EXPECT_EQ(captions[2], GetUiMessageText(LobbyStreamingTabWin::kMsgStreams).GetStr());
        EXPECT_EQ(pane->GetTabWindow()->GetCurSel(), 0);
        EXPECT_EQ(pane->GetLog()->GetLines(), std::vector<std::string>{"Log Ready"});
        EXPECT_FALSE(pane->IsMediaRunning());
    }
    EXPECT_NE(streaming->GetStreamingWin(), nullptr);
    EXPECT_EQ(encoder->GetEncoderWin()->GetHelper(), manager.GetStreamingHelper());
    EXPECT_EQ(RecorderOf(*encoder).lobby, host.get());
    encoder.reset();
    SaveScreenshot(*host, "lobby_streaming_pane.png");
}

TEST_F(LobbyStreamingPanesTest, ThePlayerStopsAndTheEncoderRecords) {
    auto streaming = Make<LobbyStreamingTabWin>();
    manager.GetStreamingHelper()->player.Play();
    EXPECT_TRUE(streaming->IsMediaRunning());
    streaming->StopMedia();
    EXPECT_FALSE(manager.GetStreamingHelper()->IsPlayerPlaying());
    auto encoder = Make<LobbyEncoderTabWin>();
    RecorderOf(*encoder).recording = true;
    EXPECT_TRUE(encoder->IsMediaRunning());
    EXPECT_TRUE(manager.GetStreamingHelper()->IsEncoderRecording());
    encoder->StopMedia();
    EXPECT_TRUE(encoder->IsMediaRunning()) << "the lobby never stops the encoder";
    RecorderOf(*encoder).recording = false;
    EXPECT_FALSE(encoder->IsMediaRunning());
    // The helper lets go of the recorder with its pane.
    RecorderOf(*encoder).recording = true;
    encoder.reset();
    EXPECT_FALSE(manager.GetStreamingHelper()->IsEncoderRecording());
    // A pane without a manager has no player to run.
    LobbyStreamingTabWin alone(host.get(), nullptr);
    alone.CreateTabs();
    EXPECT_FALSE(alone.IsMediaRunning());
    alone.StopMedia();
}

TEST_F(LobbyStreamingPanesTest, TheLogKeepsItsLinesInOrderOnADarkerBackground) {
    auto encoder = Make<LobbyEncoderTabWin>();
    StreamingLogWin* log = encoder->GetLog();
    log->AddLine(SString("Recording"));
    log->AddLine(SString("Stopped"));
    const Color pane(200, 180, 100);
    log->ChangeBackgroundTexture(Texture(pane));
    Color darker(pane);
    darker.Darken(StreamLogList::kDarkenPercent);
    EXPECT_EQ(log->GetList()->GetBackgroundBrush().GetColor(), darker);
    EXPECT_EQ(log->GetLines(), (std::vector<std::string>{"Log Ready", "Recording", "Stopped"}));
    for (int k = 0; k < StreamingLogWin::kMaxLines; ++k)
        log->AddLine(SString(std::to_string(k).c_str()));
    const std::vector<std::string> lines = log->GetLines();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(StreamingLogWin::kMaxLines));
    EXPECT_EQ(lines.front(), "0");
    EXPECT_EQ(lines.back(), std::to_string(StreamingLogWin::kMaxLines - 1));
}

// The lobby window disconnects its manager when it closes, before its panes go: the panes and
// the player's view still use the manager's streaming helper then. Freed memory is filled
// meanwhile, so that a pane reaching a freed helper fails here instead of by chance.
TEST_F(LobbyStreamingPanesTest, ThePanesOutliveTheManagersDisconnection) {
    auto streaming = Make<LobbyStreamingTabWin>();
    auto encoder = Make<LobbyEncoderTabWin>();
    mallopt(M_PERTURB, 0x5a);
    manager.Disconnect();
    EXPECT_FALSE(streaming->IsMediaRunning());
    streaming.reset();
    encoder.reset();
    mallopt(M_PERTURB, 0);
}

// A pane hands the helper its own recorder only: a pane without a manager keeps its recorder
// to itself, and a pane without a recorder leaves another pane's recorder with the helper.
TEST_F(LobbyStreamingPanesTest, EachEncoderPaneHandsTheHelperOnlyItsOwnRecorder) {
    auto encoder = Make<LobbyEncoderTabWin>();
    RecorderOf(*encoder).recording = true;
    ASSERT_TRUE(manager.GetStreamingHelper()->IsEncoderRecording());

    auto alone = std::make_unique<LobbyEncoderTabWin>(host.get(), nullptr);
    alone->CreateTabs();
    RecorderOf(*alone).recording = true;
    EXPECT_TRUE(alone->IsMediaRunning());
    alone.reset();
    EXPECT_TRUE(manager.GetStreamingHelper()->IsEncoderRecording());

    LobbyEncoderTabWin::SetRecorderMaker({});
    auto bare = Make<LobbyEncoderTabWin>();
    EXPECT_FALSE(bare->IsMediaRunning());
    EXPECT_TRUE(manager.GetStreamingHelper()->IsEncoderRecording()) << "a pane without a recorder";
    bare.reset();
    EXPECT_TRUE(manager.GetStreamingHelper()->IsEncoderRecording()) << "and when it goes";
    encoder.reset();
    EXPECT_FALSE(manager.GetStreamingHelper()->IsEncoderRecording());
}
