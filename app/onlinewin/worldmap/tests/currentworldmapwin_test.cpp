// The lobby's world map pane over a lobby manager that keeps what it sends: the room's players
// as markers (guests and players in state 1 without one, friends emphasised), pictured in
// screenshots/worldmap_pane.png; the 5-second limit of the marker refresh; the weather request
// by the area in view (a small client clears the stations, an area 600 km wide asks around the
// own place); the context menu with the player under the pointer and its commands; the web map
// of command 1191; at most two new-place requests; the action trail; the globe's fallback.
#include "app/game/direct3d/dxruntime.h"
#include "app/game/direct3d/mediafiles.h"
#include "app/online/connection/logonidentity.h"
#include "app/online/lobby/tests/chattestbed.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/models/friendsfoes.h"
#include "app/online/models/localplayeritem.h"
#include "app/onlinewin/lobbywin/lobbywin.h"
#include "app/onlinewin/worldmap/currentworldmapwin.h"
#include "app/settings/chessparams.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "app/toolkit/worldmap/shapefiledxwin.h"
#include "common/testing/pumpmessages.h"
#include "framework/window/inputevent.h"
#include "framework/window/zwinit.h"
#include "platform/window/imagecodec.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The routed weather requests: an area (675) and the own weather (679).
constexpr std::uint16_t kRoutedType = 1000;
constexpr std::uint16_t kAreaWeather = 675;
constexpr std::uint16_t kOwnWeather = 679;

// One player for the room. The rank and the state decide whether a marker appears: rank 0 makes a
// guest, state 1 keeps even a ranked member off the map. The coordinates are degrees, negative for
// south and west.
struct Member {
    const char* name;
    std::int32_t id;
    std::int16_t rank;
    std::uint32_t state;
    double latitude;
    double longitude;
};

// Two members, a friend, a guest and a member in state 1.
constexpr Member kRoom[] = {
    {"Orlanda", 2, 5, 2, 48.14, 11.58}, {"Fenna", 3, 3, 2, 40.42, -3.70},
    {"Gast", 4, 0, 2, 52.52, 13.40},    {"Ruhend", 5, 4, 1, 59.33, 18.07},
    {"Ramon", 6, 9, 2, -33.87, 151.21},
};

// Builds a fresh lobby, manager and pane for each test and replaces what would reach outside: sent
// messages are kept in the manager, opened addresses in a vector, and the refresh clock is a plain
// number that the tests advance by hand.
class WorldMapPaneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZWInit();
        lobby = std::make_unique<LobbyWin>(nullptr);
        lobby->ChangeOutputSizePixel(Size(640, 420));
        lobby->Show();
        manager = std::make_unique<chattest::CapturingManager>(LogonIdentity("Tester"), nullptr);
        // A rank above 0 makes the local player a member, which the player questions of the menu
        // require; the guest test sets it back to 0.
        chattest::SetMemberRank(*manager->GetLocalPlayer(), 3);
        manager->GetLocalPlayer()->data.geoPosition = {53.55, 9.99, 53};
        lobby->SetLobbyManager(manager.get());
        for (const Member& one : kRoom) {
            PlayerItem& player = chattest::AddPlayer(*manager, one.id, one.name, one.rank);
            player.state = one.state;
            player.data.geoPosition = {one.latitude, one.longitude, 0};
        }
        // Done before the pane is made, so that the first marker fill already finds Fenna among
        // the friends and emphasises her.
        manager->GetFriendsFoes().AddFriend(SString("Fenna"), -1);
        settings.ShowWeather = true;
        settings.WebMapAddress1 = "https://maps.example.org";
        // The opener and the recorder are static in the pane class and capture this fixture, so
        // TearDown has to remove them before the fixture goes, or the next caller would reach a
        // dead object.
        CurrentWorldMapWin::SetDocumentOpener([this](const SString& address) {
            opened.emplace_back(address.GetStr());
            return true;
        });
        CurrentWorldMapWin::SetActionRecorder(
            [this](const SString& text) { trail = text.GetStr(); });
        MakePane();
    }
    // The pane goes first because it keeps a reference to the lobby window and uses the manager;
    // the lobby base is closed only after the windows are destroyed.
    void TearDown() override {
        pane.reset();
        CurrentWorldMapWin::SetDocumentOpener(nullptr);
        CurrentWorldMapWin::SetNewPlaceDialog(nullptr);
        CurrentWorldMapWin::SetActionRecorder(nullptr);
        manager.reset();
        lobby.reset();
        ZWExit();
    }
    // Replaces the pane by one made from the current settings, so a test that changes a setting
    // read in the constructor, such as the map mode, calls this again afterwards. It returns with
    // the first markers in place, which lets a test compare them directly.
    void MakePane(Size size = Size(640, 420), const MapLayerSettings& layers = {}) {
        pane.reset();
        pane = std::make_unique<CurrentWorldMapWin>(*lobby, SString("World map"), settings, layers);
        // From here the refresh limits count in the fixture's tick; without it the 5 and 20 second
        // tests would depend on real time.
        pane->SetTickClock([this] { return tick; });
        pane->SetPosSizePixel(Point(0, 0), size);
        pane->Show();
        pane->Resize();
        WaitForMarkers();
    }
    // The flag falls only after the redraw posted to this thread has run, so messages must be
    // pumped here; merely sleeping would not end the wait. When a refresh was refused nothing is
    // pending and the call returns at once. A failed assertion leaves this helper, not the calling
    // test.
    void WaitForMarkers() {
        ASSERT_TRUE(
            ardenix_testing::PumpUntil([this] { return !pane->IsFillingMarkers(); }, 20000));
    }
    // Valid for the flat map only: in globe mode the cast gives null. The names come in the
    // renderer's marker order, which the tests compare as well.
    std::vector<std::string> MarkerNames() {
        auto* map = dynamic_cast<MapWindowGDI*>(pane->GetMap());
        std::vector<std::string> names;
        for (const GeoMarker& marker : map->Renderer().Markers())
            names.emplace_back(marker.text.GetStr());
        return names;
    }
    // Both numbers must match, since a subtype has its meaning only within the routed type; other
    // messages sent in the meantime do not count.
    int CountSent(std::uint16_t subType) {
        return static_cast<int>(std::count_if(
            manager->sent.begin(), manager->sent.end(), [subType](const SocketsMessage& message) {
                return message.type == kRoutedType && message.subType == subType;
            }));
    }
    // Moves the pointer onto the player's marker so that its name shows.
    void PointAt(const Member& member) {
        MapWindow* map = pane->GetMap();
        bool visible = false;
        const MapPoint point = map->GeoToScreen({member.latitude, member.longitude, 0}, visible);
        ASSERT_TRUE(visible) << member.name;
        // The event goes straight to the map, without a real pointer. Cutting the coordinates to
        // whole pixels moves the position slightly, so a test that reads it back needs a
        // tolerance.
        map->MouseMove(MouseEvent(map, Point(int(point.x), int(point.y))));
    }
    // Reads this menu level only and drops entries whose id is not above 0, so just the selectable
    // commands remain.
    static std::vector<unsigned> Items(const RZPopupMenu& menu) {
        std::vector<unsigned> ids;
        for (int k = 0; k < menu.GetMenuItemCount(); ++k)
            if (menu.GetMenuItemID(k) > 0)
                ids.push_back(menu.GetMenuItemID(k));
        return ids;
    }

    // Declared before the pane, which holds a reference to it and writes to it, so that it also
    // outlives the pane when members are destroyed in reverse order.
    ChessParams settings;
    std::uint32_t tick = 100000;
    std::unique_ptr<LobbyWin> lobby;
    std::unique_ptr<chattest::CapturingManager> manager;
    std::unique_ptr<CurrentWorldMapWin> pane;
    std::vector<std::string> opened;
    // Each recorded text replaces the one before, so this holds the latest command only.
    std::string trail;
};

TEST_F(WorldMapPaneTest, TheRoomsMembersAreMarkedButNotGuestsOrPlayersInStateOne) {
    // The program's countries for the picture.
    MapLayerSettings layers;
    layers.programFolder =
        DirEntry(SString((fs::path(ARDENIX_SOURCE_DIR) / "resources" / "Globe").string().c_str()));
    MakePane(Size(640, 420), layers);
    const std::vector<std::string> names = MarkerNames();
    // Of the five in the room, Gast drops out for rank 0 and Ruhend for state 1; the other three
    // keep the order in which they were added.
    EXPECT_EQ(names, (std::vector<std::string>{"Orlanda", "Fenna", "Ramon"}));
    auto* map = dynamic_cast<MapWindowGDI*>(pane->GetMap());
    const std::vector<GeoMarker> markers = map->Renderer().Markers();
    ASSERT_EQ(markers.size(), 3u);
    EXPECT_FALSE(markers[0].emphasised);
    EXPECT_TRUE(markers[1].emphasised) << "a friend";
    EXPECT_EQ(markers[2].value, 9) << "the member rank";
    EXPECT_TRUE(map->Renderer().showWeather) << "the map draws the stations the setting asks for";

    pane->GetMap()->Redraw();
    // The condition is never met, so this simply pumps messages for the full time and lets the map
    // paint before its picture is taken.
    ardenix_testing::PumpUntil([] { return false; }, 50);
    fs::create_directories(ARDENIX_SCREENSHOTS);
    ASSERT_TRUE(plat::SaveWindowImage(pane->GetHWND(),
                                      std::string(ARDENIX_SCREENSHOTS) + "/worldmap_pane.png"));
}

// The limit includes its end: with the last rebuild at tick 100000, a call at 104999 is refused
// and one at 105000 runs. Neuling's marker therefore appears only with the second call.
TEST_F(WorldMapPaneTest, MarkersAreRebuiltAtMostEveryFiveSeconds) {
    chattest::AddPlayer(*manager, 7, "Neuling", 2).data.geoPosition = {35.68, 139.69, 0};
    tick += 4999;
    pane->RefreshMarkers();
    WaitForMarkers();
    EXPECT_EQ(MarkerNames().size(), 3u) << "within 5000 ms nothing is rebuilt";
    EXPECT_TRUE(pane->IsMarkerRefreshWaiting()) << "the refused refresh comes later";
    tick += 1;
    pane->RefreshMarkers();
    WaitForMarkers();
    EXPECT_EQ(MarkerNames().size(), 4u);
}

TEST_F(WorldMapPaneTest, TheWeatherRequestFollowsTheAreaInView) {
    // The globe view of the whole Earth: far wider than 600 km, the own place's weather.
    manager->sent.clear();
    pane->UpdateWeatherRequest();
    EXPECT_EQ(CountSent(kOwnWeather), 1);
    EXPECT_EQ(CountSent(kAreaWeather), 0);
    // Zoomed in far on the own place: the box in view.
    pane->GetMap()->SetZoom(200, true);
    // The zoom may already have caused a request through the view callback; emptying the list
    // makes the count below that of the explicit call alone.
    manager->sent.clear();
    pane->UpdateWeatherRequest();
    EXPECT_EQ(CountSent(kAreaWeather), 1);
    // A client of 50 x 50 clears the stations and asks for nothing.
    WeatherStation station;
    pane->AddWeatherStation(station);
    // The tool row takes its height from the pane, so the map's client is left with 50 x 50,
    // exactly kSmallClient, which still counts as small. The new pane starts with its own map, so
    // the station is added again after this.
    MakePane(Size(50, 50 + InGridWindow::kToolRowHeight));
    pane->AddWeatherStation(station);
    manager->sent.clear();
    // Uses a command instead of a direct update to show that a zoom leads to the weather check by
    // itself.
    pane->ProcessMenuCommand(CurrentWorldMapWin::kCmdZoomIn);
    EXPECT_TRUE(manager->sent.empty());
    auto* map = dynamic_cast<MapWindowGDI*>(pane->GetMap());
    EXPECT_TRUE(map->Renderer().weatherStations.empty());
}

TEST_F(WorldMapPaneTest, TheMenuOffersThePlayerUnderThePointerAndItsCommandsReachTheLobby) {
    // Must come before the menu is built: the player commands depend on the marker the pointer has
    // reached, not only on the position passed in.
    PointAt(kRoom[0]);
    std::unique_ptr<RZPopupMenu> menu = pane->BuildContextMenu({48.14, 11.58, 0});
    const std::vector<unsigned> ids = Items(*menu);
    for (const unsigned id : {1175u, 1176u, 1188u, 1189u, 1190u, 1008u, 1021u, 1023u, 1035u, 1036u,
                              1181u, 1192u, 1193u, 1194u})
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
    ASSERT_NE(pane->GetMenuPlayer(), nullptr);
    EXPECT_STREQ(pane->GetMenuPlayer()->GetName().GetStr(), "Orlanda");

    // The command toggles: the first call adds the menu's player, the second removes the same one,
    // as menuPlayer stays set between commands.
    pane->ProcessMenuCommand(CurrentWorldMapWin::kCmdFriend);
    EXPECT_TRUE(manager->GetFriendsFoes().IsFriend(SString("Orlanda")));
    pane->ProcessMenuCommand(CurrentWorldMapWin::kCmdFriend);
    EXPECT_FALSE(manager->GetFriendsFoes().IsFriend(SString("Orlanda")));

    pane->ProcessMenuCommand(CurrentWorldMapWin::kCmdOwnAreaAndMap);
    ASSERT_EQ(opened.size(), 1u) << "1191 opens the first web map as well";
    // Made of the address in the settings and the menu's position, with four decimals: 48.14
    // becomes 48.1400. The decimal sign has to be a point, since the comma separates the two
    // values.
    EXPECT_EQ(opened[0], "https://maps.example.org/maps?ll=48.1400,11.5800&spn=0.05,0.05");
    EXPECT_EQ(trail, "WorldMap_1191");
    pane->ProcessMenuCommand(CurrentWorldMapWin::kCmdAutoRotate);
    EXPECT_EQ(trail, "WorldMap_1189");
    EXPECT_TRUE(pane->IsAutoRotating());
}

// The questions about the player under the pointer are a member's: a guest's ask nothing.
TEST_F(WorldMapPaneTest, AGuestsQuestionsAboutThePlayerUnderThePointerAskNothing) {
    PointAt(kRoom[0]);
    pane->BuildContextMenu({48.14, 11.58, 0});
    ASSERT_NE(pane->GetMenuPlayer(), nullptr);
    // The rank drops only after the menu has found its player, so the silence below comes from the
    // rank and not from a missing player.
    chattest::SetMemberRank(*manager->GetLocalPlayer(), 0);
    manager->sent.clear();
    // Handled although nothing is sent.
    EXPECT_TRUE(pane->ProcessMenuCommand(CurrentWorldMapWin::kCmdPlayerInfo));
    EXPECT_TRUE(manager->sent.empty());
    chattest::SetMemberRank(*manager->GetLocalPlayer(), 3);
    EXPECT_TRUE(pane->ProcessMenuCommand(CurrentWorldMapWin::kCmdPlayerInfo));
    EXPECT_EQ(manager->sent.size(), 1u);
}

// The map's commands and the wheel are the pane's own: each answers as handled.
TEST_F(WorldMapPaneTest, TheMapsCommandsAndTheWheelAnswerAsHandled) {
    // Projection and view are each commanded twice, so that the way back is covered too.
    for (const unsigned long command :
         {CurrentWorldMapWin::kCmdProjection, CurrentWorldMapWin::kCmdProjection,
          CurrentWorldMapWin::kCmdSwitchView, CurrentWorldMapWin::kCmdSwitchView})
        EXPECT_TRUE(pane->ProcessMenuCommand(command)) << command;
    EXPECT_TRUE(pane->MouseWheel(MouseEvent(pane.get(), Point(10, 10))));
}

TEST_F(WorldMapPaneTest, WithoutAPlayerUnderThePointerTheMenuHasOnlyTheMapCommands) {
    std::unique_ptr<RZPopupMenu> menu = pane->BuildContextMenu({0, 0, 0});
    const std::vector<unsigned> ids = Items(*menu);
    EXPECT_EQ(std::find(ids.begin(), ids.end(), 1008u), ids.end());
    EXPECT_EQ(pane->GetMenuPlayer(), nullptr);
}

TEST_F(WorldMapPaneTest, TwoNewPlacesAtMostFromOnePane) {
    int dialogs = 0;
    CurrentWorldMapWin::SetNewPlaceDialog([&dialogs](SString& name, GeoPosition& position) {
        ++dialogs;
        name = "Neustadt";
        position = {49.35, 8.14, 53};
        return true;
    });
    manager->sent.clear();
    for (int k = 0; k < 3; ++k)
        pane->ProcessMenuCommand(CurrentWorldMapWin::kCmdNewPlace);
    // The limit stops the request, not the dialog: the third OK is accepted but sends nothing.
    EXPECT_EQ(dialogs, 3) << "the dialog still opens";
    EXPECT_EQ(pane->GetNewPlaceRequests(), 2);
    EXPECT_EQ(manager->sent.size(), 2u);
}

TEST_F(WorldMapPaneTest, PlayerEventsRefreshTheMarkersAtMostEveryTwentySeconds) {
    chattest::AddPlayer(*manager, 7, "Neuling", 2).data.geoPosition = {35.68, 139.69, 0};
    const auto broadcast = [this] {
        LobbyEvent event(LobbyEvent::kPlayerAdded, nullptr, 0);
        pane->OnAppEvent(event);
        WaitForMarkers();
    };
    // The events run at ticks 120001, 140000 and 140002. The second is 19999 ms after the first
    // and is refused; the third is 20001 ms after it and rebuilds the markers, now with Zweiter.
    // The refused one does not move the start of the interval.
    tick += 20001;
    broadcast();
    EXPECT_EQ(MarkerNames().size(), 4u);
    chattest::AddPlayer(*manager, 8, "Zweiter", 2).data.geoPosition = {-22.9, -43.2, 0};
    tick += 19999;
    broadcast();
    EXPECT_EQ(MarkerNames().size(), 4u) << "within 20 s of the last event refresh";
    tick += 2;
    broadcast();
    EXPECT_EQ(MarkerNames().size(), 5u);
}

TEST_F(WorldMapPaneTest, TheProjectionSwitchTellsTheServerAndFlattensTheMap) {
    auto* map = dynamic_cast<MapWindowGDI*>(pane->GetMap());
    const int kindBefore = map->Renderer().ProjectionKind();
    manager->sent.clear();
    pane->ProcessMenuCommand(CurrentWorldMapWin::kCmdProjection);
    ASSERT_EQ(manager->sent.size(), 1u);
    EXPECT_EQ(manager->sent[0].type, 856);
    // The first switch reports 1, the toggled state; the second command below restores the earlier
    // projection.
    EXPECT_EQ(manager->sent[0].value, 1);
    EXPECT_NE(map->Renderer().ProjectionKind(), kindBefore);
    pane->ProcessMenuCommand(CurrentWorldMapWin::kCmdProjection);
    EXPECT_EQ(map->Renderer().ProjectionKind(), kindBefore);
}

TEST_F(WorldMapPaneTest, TheGlobeSettingFallsBackToTheFlatMapAndIsStored) {
    settings.MapPresentationType = CurrentWorldMapWin::kGlobeMode;
    MakePane();
    EXPECT_EQ(pane->GetMode(), CurrentWorldMapWin::kFlatMode);
    // The fallback is written back, so a pane made later from these settings starts with the flat
    // map.
    EXPECT_EQ(settings.MapPresentationType, CurrentWorldMapWin::kFlatMode);
    EXPECT_TRUE(settings.DxGlobeCloseOk) << "the globe that did not close is skipped once";
    EXPECT_NE(pane->GetMap(), nullptr);
}

// The globe on llvmpipe: the players' markers after the eight planets'.
using WorldMapGlobePaneTest = WorldMapPaneTest;

TEST_F(WorldMapGlobePaneTest, TheGlobeSettingShowsThePlayersOnThe3DGlobe) {
    // Makes Mesa draw in software; it has to be set before the runtime brings up OpenGL.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    SetMediaFolders({ARDENIX_3D_FOLDER});
    DXRuntime runtime;
    SetDXRuntime(&runtime);
    settings.MapPresentationType = CurrentWorldMapWin::kGlobeMode;
    // A false value would mean that an earlier globe did not close, and the pane would then skip
    // the globe.
    settings.DxGlobeCloseOk = true;
    MakePane();
    if (pane->GetMode() != CurrentWorldMapWin::kGlobeMode) {
        // The runtime is local to this test while TearDown runs after it, so the pane must be
        // destroyed here, before the runtime is withdrawn.
        pane.reset();
        SetDXRuntime(nullptr);
        GTEST_SKIP() << "no OpenGL on EGL here: " << runtime.GetDebugText();
    }
    ASSERT_TRUE(pane->GetMap()->IsGlobe());
    EXPECT_FALSE(settings.DxGlobeCloseOk) << "false while the globe exists";
    auto* globe = dynamic_cast<MapWindowDX*>(pane->GetMap());
    const std::vector<GeoMarker> markers = globe->Globe().Markers();
    ASSERT_EQ(markers.size(), 8u + 3u);
    // Indices 0 to 7 are the planets, so the first player stands at 8.
    EXPECT_STREQ(markers[8].text.GetStr(), "Orlanda");
    pane.reset();
    EXPECT_TRUE(settings.DxGlobeCloseOk);
    SetDXRuntime(nullptr);
}

TEST_F(WorldMapPaneTest, ThePointerPositionShowsInTheToolRow) {
    PointAt(kRoom[1]);
    EXPECT_NEAR(pane->GetPointerPosition().latitude, 40.42, 0.5);
    EXPECT_NE(std::string(pane->GetPositionText().GetStr()), "");
}

} // namespace

// The route trace on the map: each hop's place extends the yellow track from the one before;
// a new trace clears the old route.
TEST_F(WorldMapPaneTest, TheRouteTraceDrawsItsHopsAndANewTraceClearsThem) {
    auto* map = dynamic_cast<MapWindowGDI*>(pane->GetMap());
    ASSERT_NE(map, nullptr);
    // The calls go through the interface the lobby itself uses.
    LobbyMapPane& lobbyPane = *pane;
    lobbyPane.BeginTraceRoute();
    lobbyPane.AddTraceHop(GeoPosition{52.37, 4.89, 0});
    lobbyPane.AddTraceHop(GeoPosition{40.71, -74.01, 0});
    // Each hop adds a set of its own, so two hops give two sets and the second holds the line
    // between them.
    ASSERT_EQ(map->Renderer().trackSets.size(), 2u);
    const CountryPolygon& second = map->Renderer().trackSets[1].polygons[0];
    ASSERT_EQ(second.points.size(), 2u);
    EXPECT_EQ(second.points[0].latitude, 52.37) << "the second hop starts where the first ended";
    EXPECT_EQ(second.points[1].longitude, -74.01);
    lobbyPane.BeginTraceRoute();
    EXPECT_TRUE(map->Renderer().trackSets.empty());
    lobbyPane.AddTraceHop(GeoPosition{-33.87, 151.21, 0});
    EXPECT_EQ(map->Renderer().trackSets.size(), 1u);
}
