// The lobby's world map and the player's weather on the real display, against the project's
// loopback playing server: the central tabs' "World map" shows the Earth with the room's players
// as markers and its tool bar switches to the flat map; set to the globe, the tab shows the
// Earth as a 3D globe; with the map's weather on, the map asks
// for the weather around the own place; the player menu's "Location" asks the server for the
// weather at that player's place and writes the answer into the chat pane.
#include "desktop/tests/lobbysession.h"

#include "app/settings/rzconfig.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace desktoptest {
namespace lobbyworldmap {
namespace {

using namespace lobbysession;

// The player list's first column part that holds the rank icons, and Fenna's icon colour.
constexpr int kIconColumnWidth = 24;
constexpr Rgb kFennasIcon{70, 140, 200};
// The map's sea and land as the 2D renderer paints them.
bool IsSea(const Rgb& pixel) {
    return pixel.blue > 150 && pixel.red < 60 && pixel.green < 60;
}
bool IsLand(const Rgb& pixel) {
    return pixel.green > 120 && pixel.red < 140 && pixel.blue < 140 && pixel.green > pixel.red;
}
// The central tabs' "World map" tab, from the window's top left corner.
constexpr int kWorldMapTabX = 153;
constexpr int kTabsY = 39;
// Pixels of sea and land the Earth shows at least, and of the players' markers (about eight
// pixels each for the room's eight members).
constexpr int kLeastSea = 20000;
constexpr int kLeastMarkerPixels = 40;
// "Location" is the player menu's fifth row (after Friend, Foe, Evaluate, Applaud).
constexpr std::size_t kLocationRow = 4;
// The map menu's "3D globe" row without a player under the pointer (after zoom in, zoom out,
// city names, animation and places here).
constexpr std::size_t kGlobeRow = 5;
// With a player under the pointer his challenge follows the map's five rows.
constexpr std::size_t kChallengeRow = 5;
// The report's lines light at least this many more pixels of the chat pane.
constexpr int kLeastReportPixels = 200;
// Pixels of the area in the bright colours of the output lines on the chat list's dark ground.
int CountLitText(const ScreenImage& image, const Rect& area) {
    int count = 0;
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x) {
            const Rgb pixel = image.At(x, y);
            count += pixel.red > 150 || pixel.green > 150 ? 1 : 0;
        }
    return count;
}
// A caption's middle lies this far below its top row; captions of two buttons are further
// apart than this.
constexpr int kCaptionMiddle = 5;
constexpr int kButtonGap = 12;
// The tool bar's buttons: zoom in, zoom out, the flat-map switch, ...
constexpr std::size_t kProjectionButton = 2;
// The map's top left corner, below the pane's title.
constexpr int kMapCornerFromTop = 80;
// The weather symbols' dark ink (the wind arrow), and how much of it a station shows.
bool IsSymbolInk(const Rgb& pixel) {
    return pixel.red < 90 && pixel.green < 90 && pixel.blue < 90;
}
constexpr int kLeastSymbolPixels = 30;
// The Earth photograph's pixels: neither black nor the 2D map's flat colours nor the
// window's greys.
bool IsPhotograph(const Rgb& pixel) {
    const bool grey = pixel.red == pixel.green && pixel.green == pixel.blue;
    const bool black = pixel.red < 16 && pixel.green < 16 && pixel.blue < 16;
    return !grey && !black && !IsSea(pixel) && !IsLand(pixel);
}
// A marker's red.
bool IsMarker(const Rgb& pixel) {
    return pixel.red > 180 && pixel.green < 80 && pixel.blue < 80;
}

int Count(const ScreenImage& image, const Rect& area, bool (*test)(const Rgb&)) {
    int count = 0;
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x)
            count += test(image.At(x, y)) ? 1 : 0;
    return count;
}

int RowOfIcon(const ScreenImage& image, const Rect& area, const Rgb& icon) {
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x)
            if (image.At(x, y) == icon)
                return y;
    return -1;
}

// The middle row of the tool bar's captions below the map: the first dark text from the
// area's middle down (the map itself has no such dark pixels); -1 when none.
int ToolRowBelowMap(const ScreenImage& image, const Rect& area) {
    for (int y = area.y + area.height / 2; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.x + area.width / 3; ++x) {
            const Rgb pixel = image.At(x, y);
            if (pixel.red < 60 && pixel.green < 60 && pixel.blue < 60)
                return y + kCaptionMiddle;
        }
    return -1;
}

// The middle of each button caption in the tool row: runs of columns with dark text, apart by
// more than the gaps between the words of one caption.
std::vector<int> ButtonCentres(const ScreenImage& image, const Rect& area, int row) {
    std::vector<int> centres;
    int start = -1;
    int last = -1;
    for (int x = area.x; x < area.Right(); ++x) {
        bool ink = false;
        for (int dy = -5; dy <= 5 && !ink; ++dy) {
            const Rgb pixel = image.At(x, row + dy);
            ink = pixel.red < 60 && pixel.green < 60 && pixel.blue < 60;
        }
        if (!ink)
            continue;
        if (start >= 0 && x - last > kButtonGap) {
            centres.push_back((start + last) / 2);
            start = -1;
        }
        if (start < 0)
            start = x;
        last = x;
    }
    if (start >= 0)
        centres.push_back((start + last) / 2);
    return centres;
}

// The rows of a menu that hold text: the middle of each run of rows with ink, top to bottom.
std::vector<int> MenuTextRows(const ScreenImage& image, const Rect& menu) {
    std::vector<int> rows;
    int runStart = -1;
    for (int y = menu.y + 2; y < menu.Bottom() - 2; ++y) {
        bool ink = false;
        for (int x = menu.x + menu.width / 8; x < menu.x + menu.width / 2 && !ink; ++x) {
            const Rgb pixel = image.At(x, y);
            ink = pixel.red < 170 && pixel.green < 170 && pixel.blue < 170;
        }
        if (ink && runStart < 0)
            runStart = y;
        if (!ink && runStart >= 0) {
            // A separator's line is one or two rows high, a text row higher.
            if (y - runStart > 3)
                rows.push_back((runStart + y) / 2);
            runStart = -1;
        }
    }
    return rows;
}

class LobbyWorldMapPath : public LobbySessionTest {
protected:
    // Logs on to the room scene, the map's weather on or off, the map the 2D map or the globe.
    ScreenImage OpenRoom(bool weatherOnMap = false, bool globe = false) {
        StartServer({"--user", "tester:", "--then", "room", "--then", "weather"});
        WriteOnlineSettings("tester", [weatherOnMap, globe](RZConfig& config) {
            config.WriteBool(SString("HTML"), false);
            if (!weatherOnMap && !globe)
                return;
            config.ResetGroup(SString("ChessGeneral"));
            config.WriteBool(SString("ShowWeather"), weatherOnMap);
            if (globe) {
                config.WriteInt(SString("MapPresentationType"), 1);
                config.WriteBool(SString("DxGlobeCloseOk"), true);
            }
        });
        OpenLobby();
        if (HasFatalFailure())
            return ScreenImage();
        const Rect window = desk.WindowRect(lobby);
        icons = Rect{window.x, window.y, kIconColumnWidth, window.height / 2};
        bool listed = false;
        const ScreenImage shown = desk.WaitForScreen(
            [&](const ScreenImage& now) { return RowOfIcon(now, icons, kFennasIcon) > 0; }, kWait,
            &listed);
        EXPECT_TRUE(listed) << "no players; " << desk.Shot("worldmap-players-missing", shown);
        return shown;
    }
    // The central tabs left of the chat pane.
    Rect CentralArea() const {
        const Rect window = desk.WindowRect(lobby);
        return Rect{window.x, window.y, ChatPane().x - window.x, window.height * 3 / 4};
    }

    Rect icons;
};

TEST_F(LobbyWorldMapPath, TheWorldMapTabShowsTheRoomsPlayers) {
    const ScreenImage room = OpenRoom();
    ASSERT_FALSE(HasFailure());
    desk.Shot("worldmap-room", room);
    desk.Click(desk.WindowRect(lobby).x + kWorldMapTabX, desk.WindowRect(lobby).y + kTabsY);
    const Rect central = CentralArea();
    bool shown = false;
    const ScreenImage map = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return Count(now, central, IsSea) > kLeastSea &&
                   Count(now, central, IsLand) > kLeastSea &&
                   Count(now, central, IsMarker) >= kLeastMarkerPixels;
        },
        kWait, &shown);
    EXPECT_TRUE(shown) << "no Earth with the players; " << desk.Shot("worldmap-no-players", map);
    desk.Shot("worldmap-players", map);

    // The tool bar's third button switches to the flat map: the sea then reaches the map's
    // corners, which the globe from space leaves to the stars.
    const Rect window = desk.WindowRect(lobby);
    const Rect withToolRow{central.x, central.y, central.width, window.height * 5 / 6};
    const int toolRow = ToolRowBelowMap(map, withToolRow);
    ASSERT_GT(toolRow, 0) << desk.Shot("worldmap-no-tool-row", map);
    const std::vector<int> buttons = ButtonCentres(map, central, toolRow);
    ASSERT_GT(buttons.size(), kProjectionButton) << desk.Shot("worldmap-no-buttons", map);
    const Rect corner{central.x + 2, central.y + kMapCornerFromTop, 40, 40};
    EXPECT_EQ(Count(map, corner, IsSea), 0) << desk.Shot("worldmap-corner-sea", map);
    desk.Click(buttons[kProjectionButton], toolRow);
    bool flat = false;
    const ScreenImage flatMap = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return Count(now, corner, IsSea) + Count(now, corner, IsLand) > 40 * 40 / 2 &&
                   Count(now, central, IsMarker) >= kLeastMarkerPixels;
        },
        kWait, &flat);
    EXPECT_TRUE(flat) << "no flat map; " << desk.Shot("worldmap-not-flat", flatMap);
    desk.Shot("worldmap-flat", flatMap);
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("worldmap-lobby-stays");
}

TEST_F(LobbyWorldMapPath, WithWeatherOnTheMapAsksForTheWeatherAroundTheOwnPlace) {
    const ScreenImage room = OpenRoom(true);
    ASSERT_FALSE(HasFailure());
    desk.Click(desk.WindowRect(lobby).x + kWorldMapTabX, desk.WindowRect(lobby).y + kTabsY);
    // The whole Earth in view is far wider than 600 km: the own place's weather (679).
    EXPECT_TRUE(ServerSaid("WEATHER 679", kWait)) << desk.Shot("worldmap-no-weather-request");
    // The stations' symbols: the wind's dark arrow among the players' markers (below the
    // pane's title, the only other dark pixels there).
    const Rect central = CentralArea();
    const Rect mapArea{central.x, central.y + kMapCornerFromTop, central.width,
                       central.height - kMapCornerFromTop};
    bool shown = false;
    const ScreenImage map = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return Count(now, mapArea, IsMarker) >= kLeastMarkerPixels &&
                   Count(now, mapArea, IsSymbolInk) >= kLeastSymbolPixels;
        },
        kWait, &shown);
    EXPECT_TRUE(shown) << "no weather on the map; " << desk.Shot("worldmap-no-weather", map);
    desk.Shot("worldmap-weather", desk.SettledScreen(kWait, central));
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("worldmap-weather-lobby-stays");
}

TEST_F(LobbyWorldMapPath, TheGlobeSettingShowsTheEarthAsA3DGlobe) {
    const ScreenImage room = OpenRoom(false, true);
    ASSERT_FALSE(HasFailure());
    desk.Click(desk.WindowRect(lobby).x + kWorldMapTabX, desk.WindowRect(lobby).y + kTabsY);
    const Rect central = CentralArea();
    const Rect mapArea{central.x, central.y + kMapCornerFromTop, central.width,
                       central.height - kMapCornerFromTop};
    // The globe centred on the own place from near above: the Earth's photograph, none of
    // the 2D map's flat sea.
    bool shown = false;
    const ScreenImage globe = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return Count(now, mapArea, IsSea) < 100 &&
                   Count(now, mapArea, IsPhotograph) > kLeastSea;
        },
        kWait, &shown);
    EXPECT_TRUE(shown) << "no 3D globe; " << desk.Shot("worldmap-no-globe", globe);
    desk.Shot("worldmap-globe", globe);
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("worldmap-globe-lobby-stays");
}

TEST_F(LobbyWorldMapPath, TheMapsMenuSwitchesToThe3DGlobe) {
    const ScreenImage room = OpenRoom();
    ASSERT_FALSE(HasFailure());
    desk.Click(desk.WindowRect(lobby).x + kWorldMapTabX, desk.WindowRect(lobby).y + kTabsY);
    const Rect central = CentralArea();
    const Rect mapArea{central.x, central.y + kMapCornerFromTop, central.width,
                       central.height - kMapCornerFromTop};
    bool flat = false;
    desk.WaitForScreen(
        [&](const ScreenImage& now) { return Count(now, mapArea, IsSea) > kLeastSea; }, kWait,
        &flat);
    ASSERT_TRUE(flat) << desk.Shot("worldmap-menu-no-map");
    // A right click on the sea in the middle of the Atlantic, where no player stands.
    const std::vector<WindowId> before = desk.FindWindowsOfProcess(program.Pid());
    desktop::RunTool({"xdotool", "mousemove", std::to_string(mapArea.x + mapArea.width / 5),
                      std::to_string(mapArea.y + mapArea.height / 2), "click", "3"});
    const WindowId menu = WaitForOtherWindow(before);
    ASSERT_NE(menu, 0u) << "no map menu; " << desk.Shot("worldmap-no-menu");
    const Rect menuArea = desk.WindowRect(menu);
    const ScreenImage menuImage = desk.Screen();
    const std::vector<int> rows = MenuTextRows(menuImage, menuArea);
    desk.Shot("worldmap-menu", menuImage);
    ASSERT_GT(rows.size(), kGlobeRow) << desk.Shot("worldmap-menu-rows", menuImage);
    desk.Click(menuArea.x + menuArea.width / 3, rows[kGlobeRow]);
    bool globe = false;
    const ScreenImage shown = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return Count(now, mapArea, IsSea) < 100 &&
                   Count(now, mapArea, IsPhotograph) > kLeastSea;
        },
        kWait, &globe);
    EXPECT_TRUE(globe) << "no 3D globe; " << desk.Shot("worldmap-menu-no-globe", shown);
    desk.Shot("worldmap-menu-globe", shown);
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("worldmap-menu-lobby-stays");
}

TEST_F(LobbyWorldMapPath, AMarkersMenuChallengesThatPlayer) {
    const ScreenImage room = OpenRoom();
    ASSERT_FALSE(HasFailure());
    desk.Click(desk.WindowRect(lobby).x + kWorldMapTabX, desk.WindowRect(lobby).y + kTabsY);
    const Rect central = CentralArea();
    const Rect mapArea{central.x, central.y + kMapCornerFromTop, central.width,
                       central.height - kMapCornerFromTop};
    bool shown = false;
    const ScreenImage map = desk.WaitForScreen(
        [&](const ScreenImage& now) { return Count(now, mapArea, IsMarker) >= kLeastMarkerPixels; },
        kWait, &shown);
    ASSERT_TRUE(shown) << desk.Shot("worldmap-challenge-no-markers", map);
    // The southernmost marker (a player in Spain or Italy, far from the user's own in Hamburg):
    // the pointer on it names the player, and the map's menu offers to challenge him. The map
    // settles first (it is centred on the own place once the pane shows, and its markers are
    // refilled when the room's list changes), and the marker must still be under the pointer
    // once the picture has settled again.
    int markerX = -1;
    int markerY = -1;
    bool onMarker = false;
    const auto deadline = std::chrono::steady_clock::now() + kWait;
    while (!onMarker && std::chrono::steady_clock::now() < deadline) {
        const ScreenImage settled = desk.SettledScreen(kWait, mapArea);
        markerX = -1;
        for (int y = mapArea.y; y < mapArea.Bottom(); ++y)
            for (int x = mapArea.x; x < mapArea.Right(); ++x)
                if (IsMarker(settled.At(x, y))) {
                    markerX = x;
                    markerY = y;
                }
        if (markerX < 0)
            continue;
        desktop::RunTool({"xdotool", "mousemove", std::to_string(markerX - 3),
                          std::to_string(markerY - 3), "mousemove", std::to_string(markerX),
                          std::to_string(markerY)});
        const ScreenImage hovered = desk.SettledScreen(kWait, mapArea);
        const Rect around{markerX - 3, markerY - 3, 7, 7};
        onMarker = Count(hovered, around, IsMarker) > 0;
    }
    ASSERT_TRUE(onMarker) << "no settled marker; " << desk.Shot("worldmap-challenge-no-marker");
    std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
    desktop::RunTool({"xdotool", "click", "3"});
    const WindowId menu = WaitForOtherWindow(known);
    ASSERT_NE(menu, 0u) << "no map menu; " << desk.Shot("worldmap-challenge-no-menu");
    const Rect menuArea = desk.WindowRect(menu);
    const ScreenImage menuImage = desk.Screen();
    desk.Shot("worldmap-marker-menu", menuImage);
    const std::vector<int> rows = MenuTextRows(menuImage, menuArea);
    // With a player: his challenge, ratings, information, friend and foe rows follow the map's
    // five.
    ASSERT_GT(rows.size(), kGlobeRow + 5)
        << "no player in the menu; " << desk.Shot("worldmap-menu-no-player", menuImage);
    known = desk.FindWindowsOfProcess(program.Pid());
    desk.Click(menuArea.x + menuArea.width / 3, rows[kChallengeRow]);
    const WindowId challenge = WaitForOtherWindow(known);
    ASSERT_NE(challenge, 0u) << "no challenge; " << desk.Shot("worldmap-no-challenge");
    desk.Shot("worldmap-challenge", desk.Screen());
    desk.Key("Escape");
    EXPECT_TRUE(desk.WaitForWindowGone(challenge, kWait)) << desk.Shot("worldmap-challenge-stays");
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("worldmap-challenge-lobby-stays");
}

TEST_F(LobbyWorldMapPath, ThePlayerMenusLocationReportsThePlayersWeather) {
    const ScreenImage room = OpenRoom();
    ASSERT_FALSE(HasFailure());
    const int fennasRow = RowOfIcon(room, icons, kFennasIcon);
    ASSERT_GT(fennasRow, 0) << desk.Shot("weather-no-row", room);
    const Rect window = desk.WindowRect(lobby);
    const int textBefore = CountLitText(room, ChatPane());
    const std::vector<WindowId> before = desk.FindWindowsOfProcess(program.Pid());
    desktop::RunTool({"xdotool", "mousemove", std::to_string(window.x + 60),
                      std::to_string(fennasRow + 5), "click", "3"});
    const WindowId menu = WaitForOtherWindow(before);
    ASSERT_NE(menu, 0u) << "no player menu; " << desk.Shot("weather-no-menu");
    const Rect menuArea = desk.WindowRect(menu);
    const ScreenImage menuImage = desk.Screen();
    const std::vector<int> rows = MenuTextRows(menuImage, menuArea);
    ASSERT_GT(rows.size(), kLocationRow) << desk.Shot("weather-menu-rows", menuImage);
    desk.Shot("weather-player-menu", menuImage);
    desk.Click(menuArea.x + menuArea.width / 3, rows[kLocationRow]);
    // Fenna's place, 52.37 N 4.90 E, one degree either way.
    EXPECT_TRUE(ServerSaid("WEATHER 675 51.37 3.90 53.37 5.90", kWait))
        << desk.Shot("weather-not-asked");
    bool written = false;
    const ScreenImage after = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return CountLitText(now, ChatPane()) > textBefore + kLeastReportPixels;
        },
        kWait, &written);
    EXPECT_TRUE(written) << "no weather report; " << desk.Shot("weather-no-report", after);
    desk.Shot("weather-report", after);
    EXPECT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("weather-lobby-stays");
}
} // namespace
} // namespace lobbyworldmap
} // namespace desktoptest
