// The lobby window: its layouts, the list interest it reports, the close and log-off
// sequence, the world-map kind, the media panes, and a window whose manager failed.
#include "app/onlinewin/lobbywin/tests/lobbywintesthelpers.h"

#include "app/core/events/appevent.h"
#include "app/online/lobby/lobbyassistants.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/onlinewin/calendar/eventcalendarwin.h"
#include "app/onlinewin/lobbywin/lobbymanagerlobbywinlink.h"
#include "app/onlinewin/streaming/lobbystreamingpanes.h"
#include "app/panegrid/panes/tabwindow.h"
#include "app/settings/rzconfig.h"

#include <filesystem>
#include <fstream>

namespace {

// Counts the application events of one kind.
class EventCounter : public AppEventBusDevice {
public:
    explicit EventCounter(std::int32_t kind) : kind_(kind) {}
    void OnAppEvent(AppEvent& event) override { count += event.kind == kind_ ? 1 : 0; }
    int count = 0;

private:
    std::int32_t kind_;
};

std::vector<std::string> TabCaptions(TabWindow& tabs) {
    std::vector<std::string> captions;
    for (int k = 0; k < tabs.GetTabCount(); ++k)
        captions.emplace_back(tabs.GetTabText(k).GetStr());
    return captions;
}

} // namespace

TEST_F(LobbyWinTest, AFreshLobbyShowsChatRoomsAndChallengesAroundTheTabs) {
    TestLobbyWin& window = Open();
    for (int slot = 0; slot < LobbyWin::kLobbyPanes; ++slot)
        EXPECT_EQ(window.IsPaneShown(slot), slot <= LobbyWin::kChallengesPane) << "slot " << slot;
    TabWindow* tabs = window.GetCentralTabs();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->GetTabCount(), 3);
    EXPECT_EQ(tabs->GetTabWindow(0), window.GetPaneWindow(LobbyPaneKind::PlayerList));
    EXPECT_EQ(tabs->GetTabWindow(1), window.GetPaneWindow(LobbyPaneKind::GameList));
    EXPECT_EQ(tabs->GetTabWindow(2), window.GetPaneWindow(LobbyPaneKind::WorldMap));
    EXPECT_EQ(window.recipes[LobbyWin::kChatPane].name, SString("Chat"));
    EXPECT_EQ(window.recipes[LobbyWin::kRoomsPane].name, SString("Rooms"));
    EXPECT_EQ(window.recipes[LobbyWin::kChallengesPane].name, SString("Challenges"));
    EXPECT_EQ(window.recipes[LobbyWin::kGamesPane].neighbourCount, 4);
    // The chat lies right of the central tabs, the rooms below the chat.
    const GridLayoutRecipe& rooms = window.recipes[LobbyWin::kRoomsPane];
    ASSERT_EQ(rooms.neighbourCount, 2);
    EXPECT_EQ(rooms.neighbourNames[1], SString("Chat"));
    EXPECT_EQ(rooms.neighbourSides[1], SString("U"));
    SaveScreenshot(*host, "lobbywin_fresh.png");
}

TEST_F(LobbyWinTest, WithoutTheHtmlSettingThereIsNoInfoTab) {
    LobbyPaneFactory::SetMaker(LobbyPaneKind::InfoBrowser, [](LobbyWin& lobby, const SString&) {
        return std::make_unique<EmptyLobbyPane>(&lobby, LobbyPaneKind::InfoBrowser, SString());
    });
    for (const bool html : {true, false}) {
        settings.publish = html;
        TestLobbyWin& window = Open();
        const std::vector<std::string> captions = TabCaptions(*window.GetCentralTabs());
        EXPECT_EQ(!captions.empty() && captions.front() == "Info", html) << "HTML " << html;
        // A pane moved into the tabs selects the first tab.
        window.ShowPaneOrTab(LobbyWin::kPlayersPane, true);
        EXPECT_TRUE(window.IsPaneShown(LobbyWin::kPlayersPane));
        window.ShowPaneOrTab(LobbyWin::kPlayersPane, false);
        EXPECT_FALSE(window.IsPaneShown(LobbyWin::kPlayersPane));
        EXPECT_EQ(window.GetCentralTabs()->GetCurSel(), 0);
        lobby.reset();
    }
    LobbyPaneFactory::SetMaker(LobbyPaneKind::InfoBrowser, {});
}

TEST_F(LobbyWinTest, ASavedLayoutWithTheGamesPaneStillPlacesBothListsAsTabs) {
    const std::filesystem::path file = bed.folder / "lobby.lay";
    {
        TestLobbyWin& window = Open();
        window.TogglePaneOrTab(LobbyWin::kGamesPane);
        window.ToggleChallengesPane();
        Pump();
        ASSERT_TRUE(window.IsPaneShown(LobbyWin::kGamesPane));
        window.SaveLayout(DirEntry(SString(file.string().c_str())));
        lobby.reset();
    }
    TestLobbyWin& window = Open();
    RZConfig config(DirEntry(SString(file.string().c_str())));
    window.ReadLayout(config);
    window.ApplyLayout();
    Pump();
    EXPECT_FALSE(window.IsPaneShown(LobbyWin::kGamesPane));
    EXPECT_FALSE(window.IsPaneShown(LobbyWin::kPlayersPane));
    EXPECT_FALSE(window.IsPaneShown(LobbyWin::kEncoderPane));
    EXPECT_TRUE(window.IsPaneShown(LobbyWin::kChatPane));
    EXPECT_EQ(TabCaptions(*window.GetCentralTabs()).size(), 3u);
    SaveScreenshot(*host, "lobbywin_saved_layout.png");
}

TEST_F(LobbyWinTest, ADamagedSavedLayoutOpensTheFreshLayout) {
    const std::filesystem::path file = bed.folder / "damaged.lay";
    std::ofstream(file) << "[LobbyConfig]\nFWSize=-5,900000\nVisible3=1\nW3=\x01\x02\xff\n";
    TestLobbyWin& window = Open();
    RZConfig config(DirEntry(SString(file.string().c_str())));
    window.ReadLayout(config);
    window.ApplyLayout();
    EXPECT_GT(window.freeSpaceSize.Width(), 0);
    EXPECT_LE(window.freeSpaceSize.Width(), 1000);
    EXPECT_FALSE(window.IsPaneShown(LobbyWin::kPlayersPane));
    EXPECT_TRUE(window.IsPaneShown(LobbyWin::kChatPane));
}

// A saved free space is used up to 1000 pixels each way, from one pixel; wider, higher or
// empty, the fresh layout's is.
TEST_F(LobbyWinTest, ASavedFreeSpaceIsUsedOnlyWithinTheGridsLimits) {
    struct Case {
        int width, height;
        bool used;
    };
    TestLobbyWin& window = Open();
    const std::filesystem::path file = bed.folder / "sizes.lay";
    for (const Case& c : {Case{1000, 1000, true}, Case{1, 1, true}, Case{1001, 500, false},
                          Case{500, 1001, false}, Case{0, 500, false}, Case{500, 0, false}}) {
        std::ofstream(file) << "[LobbyConfig]\nFWSize=" << c.width << "," << c.height << "\n";
        RZConfig config(DirEntry(SString(file.string().c_str())));
        window.ReadLayout(config);
        EXPECT_EQ(window.freeSpaceSize == Size(c.width, c.height), c.used)
            << c.width << " x " << c.height;
        EXPECT_GT(window.freeSpaceSize.Width(), 0);
        EXPECT_LE(window.freeSpaceSize.Height(), 1000);
    }
}

TEST_F(LobbyWinTest, ThePlayerTabReportsNineAfterHalfASecondOnce) {
    TestLobbyWin& window = Open();
    LogOn();
    TabWindow& tabs = *window.GetCentralTabs();
    tabs.SetCurSel(1);
    tabs.SetCurSel(0);
    EXPECT_EQ(window.GetListInterest(), 9);
    EXPECT_TRUE(window.GetInterestTimer().IsActive());
    EXPECT_EQ(window.GetInterestTimer().GetTimeout(), 500u);
    window.OnListViewTimer(nullptr);
    tabs.SetCurSel(0);
    window.OnListViewTimer(nullptr);
    const std::vector<SentMessage> sent = window.Recorder()->OfType(105);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].userId, window.GetLobbyManager()->GetOwnId());
    EXPECT_EQ(sent[0].value, 1);
    EXPECT_EQ(sent[0].words, std::vector<std::int32_t>{9});
}

TEST_F(LobbyWinTest, TheGameTabReportsSixAfterTwoSeconds) {
    TestLobbyWin& window = Open();
    LogOn();
    window.GetCentralTabs()->SetCurSel(1);
    EXPECT_EQ(window.GetListInterest(), 6);
    EXPECT_EQ(window.GetInterestTimer().GetTimeout(), 2000u);
}

TEST_F(LobbyWinTest, DeactivatingReportsTenAfterFiveSecondsAndActivatingOnTheMapNothing) {
    TestLobbyWin& window = Open();
    LogOn();
    window.OnFrameDeactivated();
    EXPECT_EQ(window.GetListInterest(), 10);
    EXPECT_EQ(window.GetInterestTimer().GetTimeout(), 5000u);
    window.OnListViewTimer(nullptr);
    ASSERT_EQ(window.Recorder()->OfType(105).size(), 1u);
    EXPECT_EQ(window.Recorder()->OfType(105)[0].words, std::vector<std::int32_t>{10});
    // With the world map in front and no list pane shown the word is 0: nothing is sent.
    window.GetCentralTabs()->SetCurSel(2);
    window.OnFrameActivated();
    EXPECT_EQ(window.GetListInterest(), 0);
    window.OnListViewTimer(nullptr);
    EXPECT_EQ(window.Recorder()->OfType(105).size(), 1u);
}

TEST_F(LobbyWinTest, ClosingWhileConnectedAsksOnceAndTheCloseAllPathNever) {
    TestLobbyWin& window = Open();
    EXPECT_TRUE(window.CanClosePanes()) << "not logged on: no question";
    EXPECT_TRUE(bed.ui.boxes.empty());
    LogOn();
    bed.ui.ScriptAnswers({plat::IDCANCEL, plat::IDOK});
    EXPECT_FALSE(window.CanClosePanes());
    EXPECT_TRUE(window.CanClosePanes());
    EXPECT_TRUE(window.CanClosePanes());
    EXPECT_EQ(bed.ui.boxes.size(), 2u);
    lobby.reset();
    bed.ui.boxes.clear();
    TestLobbyWin& other = Open();
    LogOn();
    other.SetCloseWithoutAsking(true);
    EXPECT_TRUE(other.CanClosePanes());
    EXPECT_TRUE(bed.ui.boxes.empty());
}

namespace {

// A recorder that records when told.
class SwitchedRecorder : public Window, public StreamingRecorderPane {
public:
    explicit SwitchedRecorder(Window* parent) : Window(parent, 0, 0) {}
    bool IsRecording() const override { return recording; }
    bool recording = false;
};

} // namespace

TEST_F(LobbyWinTest, LoggingOffWhileTheEncoderRecordsIsRefused) {
    LobbyEncoderTabWin::SetRecorderMaker([](Window* parent, LobbyManager*, Window*) {
        auto recorder = std::make_unique<SwitchedRecorder>(parent);
        StreamingRecorderPane* pane = recorder.get();
        return LobbyRecorder{std::move(recorder), pane};
    });
    struct MakerReset {
        ~MakerReset() { LobbyEncoderTabWin::SetRecorderMaker({}); }
    } resetMaker;
    TestLobbyWin& window = Open();
    LogOn();
    window.ToggleStreamingPane(false);
    window.ShowEncoderPane();
    ASSERT_TRUE(window.IsPaneShown(LobbyWin::kStreamingPane));
    ASSERT_TRUE(window.IsPaneShown(LobbyWin::kEncoderPane));
    StreamingHelper& helper = *window.GetLobbyManager()->GetStreamingHelper();
    auto* encoder = dynamic_cast<LobbyEncoderTabWin*>(window.GetPaneWindow(LobbyPaneKind::Encoder));
    ASSERT_NE(encoder, nullptr);
    helper.player.Play();
    auto& recorder = *static_cast<SwitchedRecorder*>(encoder->GetRecorderWindow());
    recorder.recording = true;
    EXPECT_FALSE(window.QueryClose());
    EXPECT_TRUE(bed.BoxSays("Stop recording before logging off"));
    EXPECT_FALSE(helper.IsPlayerPlaying());
    EXPECT_FALSE(window.IsPaneShown(LobbyWin::kStreamingPane));
    EXPECT_TRUE(window.IsPaneShown(LobbyWin::kEncoderPane));
    recorder.recording = false;
    EXPECT_TRUE(window.QueryClose());
    EXPECT_FALSE(window.IsPaneShown(LobbyWin::kEncoderPane));
}

TEST_F(LobbyWinTest, TheEncoderToggleAsksTheServerFirst) {
    TestLobbyWin& window = Open();
    LogOn();
    window.ToggleEncoderPane();
    EXPECT_EQ(window.GetPaneWindow(LobbyPaneKind::Encoder), nullptr);
    ASSERT_EQ(window.Recorder()->OfType(915).size(), 1u);
    EXPECT_TRUE(window.Recorder()->OfType(915)[0].words.empty());
    window.ShowEncoderPane();
    EXPECT_TRUE(window.IsPaneShown(LobbyWin::kEncoderPane));
    window.ToggleEncoderPane();
    EXPECT_FALSE(window.IsPaneShown(LobbyWin::kEncoderPane));
    window.ToggleEncoderPane();
    EXPECT_TRUE(window.IsPaneShown(LobbyWin::kEncoderPane));
    EXPECT_EQ(window.Recorder()->OfType(915).size(), 1u);
}

TEST_F(LobbyWinTest, TwoMapTogglesWithinTenMillisecondsBroadcastOneEvent) {
    TestLobbyWin& window = Open();
    EventCounter events(LobbyWin::kWorldMapKindEvent);
    const std::int32_t kind = LobbyWin::GetWorldMapKind();
    window.ToggleWorldMapKind();
    window.ToggleWorldMapKind();
    EXPECT_EQ(LobbyWin::GetWorldMapKind(), kind);
    ASSERT_TRUE(PumpUntil([&] { return events.count > 0; }, 10000));
    PumpFor(50);
    EXPECT_EQ(events.count, 1);
    EXPECT_FALSE(window.record.Has("RebuildWorldMap"));
    // One flip rebuilds the map tab.
    window.ToggleWorldMapKind();
    ASSERT_TRUE(PumpUntil([&] { return events.count > 1; }, 10000));
    EXPECT_TRUE(window.record.Has("RebuildWorldMap"));
    EXPECT_EQ(window.GetCentralTabs()->GetSelectedWindow(),
              window.GetPaneWindow(LobbyPaneKind::WorldMap));
    window.ToggleWorldMapKind();
    ASSERT_TRUE(PumpUntil([&] { return events.count > 2; }, 10000));
}

TEST_F(LobbyWinTest, OneMapToggleTurnsTheKindAndTheNextTurnsItBack) {
    TestLobbyWin& window = Open();
    const std::int32_t kind = LobbyWin::GetWorldMapKind();
    window.ToggleWorldMapKind();
    EXPECT_EQ(LobbyWin::GetWorldMapKind(), kind == 0 ? 1 : 0);
    window.ToggleWorldMapKind();
    EXPECT_EQ(LobbyWin::GetWorldMapKind(), kind);
}

// The event boards open through the opener the program installs, and only for a link with its
// window; without an opener nothing opens, and without a selection source no player is named.
TEST_F(LobbyWinTest, TheEventBoardsOpenOnlyThroughAnOpenerForALinkWithItsWindow) {
    TestLobbyWin& window = Open();
    LobbyManagerLobbyWinLink link(&window);
    LobbyManagerLobbyWinLink windowless(nullptr);
    const EventBoardList event;
    LobbyManagerLobbyWinLink::SetEventBoardsOpener({});
    EXPECT_FALSE(link.OpenEventBoards(event));
    int opened = 0;
    bool answer = false;
    LobbyManagerLobbyWinLink::SetEventBoardsOpener([&](const EventBoardList&) {
        ++opened;
        return answer;
    });
    EXPECT_FALSE(link.OpenEventBoards(event));
    EXPECT_EQ(opened, 1);
    answer = true;
    EXPECT_FALSE(windowless.OpenEventBoards(event));
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(link.OpenEventBoards(event));
    EXPECT_EQ(opened, 2);
    LobbyManagerLobbyWinLink::SetEventBoardsOpener({});

    LobbyManagerLobbyWinLink::SetSelectionSource({});
    PlayerItemList players;
    link.OnPlayerList(players);
    EXPECT_EQ(players.GetCount(), 0);
}

TEST_F(LobbyWinTest, AFailedManagerIsShownAndTheWindowStaysInert) {
    TestLobbyWin& window = Open(true);
    EXPECT_EQ(window.GetLobbyManager(), nullptr);
    EXPECT_NE(window.GetCreationError().Search("Create LobbyManager Exception"), StringNotFound);
    EXPECT_TRUE(bed.BoxSays("Create LobbyManager Exception"));
    // Every operation that needs the manager does nothing.
    window.GetCentralTabs()->SetCurSel(1);
    window.OnListViewTimer(nullptr);
    window.OnFrameActivated();
    window.OnFrameDeactivated();
    window.ToggleEncoderPane();
    window.ShowEncoderPane();
    window.ToggleStreamingPane(true);
    window.TogglePaneOrTab(LobbyWin::kGamesPane);
    EXPECT_TRUE(window.MayShowInfoTab());
    EXPECT_TRUE(window.QueryClose());
    EXPECT_TRUE(window.CanClosePanes());
    window.SaveLayout(DirEntry(SString((bed.folder / "inert.lay").string().c_str())));
    Pump();
}

TEST_F(LobbyWinTest, TheTournamentEventBringsItsTabOrThePlayerList) {
    TestLobbyWin& window = Open();
    TabWindow& tabs = *window.GetCentralTabs();
    tabs.SetCurSel(2);
    LobbyEvent show(LobbyWin::kShowTournamentEvent, 0);
    GetAppEventBus()->Broadcast(show, nullptr);
    EXPECT_EQ(tabs.GetSelectedWindow(), window.GetPaneWindow(LobbyPaneKind::PlayerList));
    Window* tournament = window.ShowTournamentTab();
    ASSERT_NE(tournament, nullptr);
    const auto* pane = dynamic_cast<EmptyLobbyPane*>(tournament);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->GetKind(), LobbyPaneKind::Tournament);
    tabs.SetCurSel(0);
    GetAppEventBus()->Broadcast(show, nullptr);
    EXPECT_EQ(tabs.GetSelectedWindow(), tournament);
    window.CloseTournamentTab();
    EXPECT_EQ(window.GetPaneWindow(LobbyPaneKind::Tournament), nullptr);
    EXPECT_EQ(tabs.GetTabCount(), 3);
}

TEST_F(LobbyWinTest, AWindowClosedBeforeItsConnectStepRunsNothingLater) {
    for (int k = 0; k < 3; ++k) {
        auto early = std::make_unique<TestLobbyWin>(host.get());
        early->CreateLobbyManager(LogonIdentity(SString("Tester")));
        early->InitPanes();
        early.reset();
        PumpFor(20);
    }
    TestLobbyWin& window = Open();
    EXPECT_NE(window.GetLobbyManager(), nullptr);
}

// The server's calendar answers and password confirmations reach the calendar page the lobby
// window was given, through the manager and the window link; without a page they are dropped.
TEST_F(LobbyWinTest, TheCalendarPasswordConfirmationReachesTheCalendarPage) {
    TestLobbyWin& window = Open();
    LobbyManager& manager = *window.GetLobbyManager();
    SocketsMessage refused(444, 1, 0);
    SocketsMessage confirmed(444, 1, 1);
    SocketsMessage answer(230, 1, 0);
    answer.GetStream().WriteInt(0);
    answer.GetStream().WriteInt(0);
    EXPECT_TRUE(manager.Dispatch(confirmed));
    EXPECT_TRUE(manager.Dispatch(answer));
    EventCalendarWin calendar(&window, &manager);
    window.SetEventCalendar(&calendar);
    EXPECT_TRUE(manager.Dispatch(refused));
    EXPECT_FALSE(calendar.IsAuthorised());
    EXPECT_TRUE(manager.Dispatch(confirmed));
    EXPECT_TRUE(calendar.IsAuthorised());
    SocketsMessage again(230, 1, 0);
    again.GetStream().WriteInt(0);
    again.GetStream().WriteInt(0);
    EXPECT_TRUE(manager.Dispatch(again));
    EXPECT_EQ(calendar.GetItems().GetItemCount(), 0);
    window.SetEventCalendar(nullptr);
}
