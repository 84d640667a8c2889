// The 2D map window: the tool tip at 4 pixels and not at 5, clicks at the edge of the map
// ignored, the left click centring and the other buttons asking the pane for its menu, a new
// background re-centring the map, the zoom telling the pane, and the blink timer's phase; the
// globe's window centres on a left click only in its Earth view.
#include "app/toolkit/worldmap/mapwindow.h"

#include "app/game/direct3d/dxruntime.h"
#include "app/game/direct3d/mediafiles.h"
#include "app/settings/chessparams.h"
#include "app/toolkit/worldmap/shapefiledxwin.h"
#include "framework/draw/virtualdevice.h"
#include "framework/window/inputevent.h"
#include "framework/window/zwinit.h"
#include "platform/window/guiapp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// A pane that records what the window tells it.
class RecordingMapPane : public MapWindowOwner {
public:
    void OnViewChanged() override { ++viewChanges; }
    void ShowPointerPosition(const GeoPosition& position) override { pointer.push_back(position); }
    bool ShowContextMenu(const GeoPosition& position, const Point&) override {
        menus.push_back(position);
        return false;
    }
    bool IsPaneShown() const override { return true; }

    int viewChanges = 0;
    std::vector<GeoPosition> pointer;
    std::vector<GeoPosition> menus;
};

class MapWindowTest : public testing::Test {
protected:
    void SetUp() override {
        plat::EnsureGuiApplication();
        ZWInit();
        host = std::make_unique<Window>(static_cast<Window*>(nullptr), 0, 0);
        host->SetPosSizePixel(Point(0, 0), Size(420, 420));
        map = std::make_unique<MapWindowGDI>(host.get(), pane, MapLayerSettings{});
        map->SetPosSizePixel(Point(0, 0), Size(400, 400));
        map->Resize();
        GeoPosition centre;
        map->ResetView(centre);
    }
    void TearDown() override {
        map.reset();
        host.reset();
        ZWExit();
    }

    MouseEvent At(int x, int y, std::uint16_t buttons = 0) {
        MouseEvent event(map.get(), Point(x, y));
        event.SetButtonsAndKeys(buttons);
        return event;
    }

    RecordingMapPane pane;
    std::unique_ptr<Window> host;
    std::unique_ptr<MapWindowGDI> map;
};

GeoPosition MapWindowPlace(double latitude, double longitude) {
    GeoPosition place;
    place.latitude = latitude;
    place.longitude = longitude;
    return place;
}

TEST_F(MapWindowTest, ToolTipAtFourPixelsNotAtFive) {
    bool visible = false;
    map->AddMarker(MapWindowPlace(0, 0), "Anna", 1, false);
    const MapPoint marker = map->GeoToScreen(MapWindowPlace(0, 0), visible);
    ASSERT_TRUE(visible);
    SString text;
    map->MouseMove(At(int(marker.x) + 4, int(marker.y)));
    ASSERT_TRUE(map->GetToolTip(text));
    EXPECT_EQ(text, SString("Anna"));
    map->MouseMove(At(int(marker.x) + 5, int(marker.y)));
    EXPECT_FALSE(map->GetToolTip(text));
    EXPECT_EQ(pane.pointer.size(), 2u);
}

// The tooltip's reach is the same in every direction: under five pixels left, right, up, down
// and aslant it shows, at five it does not.
TEST_F(MapWindowTest, ToolTipReachesFourPixelsEveryWay) {
    bool visible = false;
    map->AddMarker(MapWindowPlace(0, 0), "Anna", 1, false);
    const MapPoint marker = map->GeoToScreen(MapWindowPlace(0, 0), visible);
    ASSERT_TRUE(visible);
    struct ReachCase {
        int dx, dy;
        bool shown;
    };
    for (const ReachCase& c :
         {ReachCase{-4, 0, true}, ReachCase{-5, 0, false}, ReachCase{0, -4, true},
          ReachCase{0, -5, false}, ReachCase{0, 4, true}, ReachCase{0, 5, false},
          ReachCase{3, 3, true}, ReachCase{-3, -3, true}, ReachCase{4, -3, false},
          ReachCase{-3, 4, false}}) {
        SString text;
        map->MouseMove(At(int(marker.x) + 60, int(marker.y) + 60));
        ASSERT_FALSE(map->GetToolTip(text));
        map->MouseMove(At(int(marker.x) + c.dx, int(marker.y) + c.dy));
        EXPECT_EQ(map->GetToolTip(text), c.shown) << c.dx << ", " << c.dy;
        if (c.shown)
            EXPECT_EQ(text, SString("Anna")) << c.dx << ", " << c.dy;
    }
}

// Two markers six pixels apart: the pointer going straight from one to the other never leaves
// the reach of both, and the tooltip (which the pane's menu takes as the player clicked) names
// the one under the pointer each way.
TEST_F(MapWindowTest, ToolTipFollowsThePointerStraightOnToANearbyMarker) {
    bool visible = false;
    const MapPoint anna = map->GeoToScreen(MapWindowPlace(0, 0), visible);
    ASSERT_TRUE(visible);
    GeoPosition borisPlace;
    map->ScreenToGeo(std::int32_t(anna.x) + 6, std::int32_t(anna.y), borisPlace);
    map->AddMarker(MapWindowPlace(0, 0), "Anna", 1, false);
    map->AddMarker(borisPlace, "Boris", 2, false);
    const MapPoint boris = map->GeoToScreen(borisPlace, visible);
    ASSERT_TRUE(visible);
    ASSERT_EQ(int(boris.x), int(anna.x) + 6);

    struct Step {
        const char* name;
        MapPoint at;
        const char* expected;
    };
    const Step steps[] = {
        {"on Anna", anna, "Anna"},
        {"on to Boris", boris, "Boris"},
        {"back to Anna", anna, "Anna"},
    };
    for (const Step& step : steps) {
        map->MouseMove(At(int(step.at.x), int(step.at.y)));
        SString text;
        ASSERT_TRUE(map->GetToolTip(text)) << step.name;
        EXPECT_STREQ(text.GetStr(), step.expected) << step.name;
    }
}

TEST_F(MapWindowTest, ClicksAtTheEdgeAreIgnoredOthersCentreOrAskForTheMenu) {
    map->ToggleProjection();
    map->Resize();
    map->SetZoom(2, true);
    const int changes = pane.viewChanges;
    // On the flat map at zoom 2 the top row is latitude 90, the bottom row -90, the left edge
    // longitude -180 and the right edge 180.
    map->MouseButtonDown(At(200, 0, MouseLeft));
    map->MouseButtonDown(At(400, 200, MouseLeft));
    map->MouseButtonDown(At(200, 400, MouseLeft));
    map->MouseButtonDown(At(0, 200, MouseLeft));
    EXPECT_EQ(pane.viewChanges, changes) << "exactly 90, -90, 180 or -180 does nothing";
    map->MouseButtonDown(At(300, 100, MouseLeft));
    EXPECT_EQ(pane.viewChanges, changes + 1);
    EXPECT_NEAR(map->Renderer().GetCenter().latitude, 45, 1e-9);
    map->MouseButtonDown(At(100, 300, MouseRight));
    ASSERT_EQ(pane.menus.size(), 1u);
}

// The pointer's place is told inside the world and on its top and right edges, never on the
// bottom or left edge, where the view ends.
TEST_F(MapWindowTest, ThePointerPositionIsToldInsideTheWorldOnly) {
    map->ToggleProjection();
    map->Resize();
    map->SetZoom(2, true);
    struct Case {
        const char* name;
        int x;
        int y;
        bool told;
    };
    const Case cases[] = {
        {"inside", 300, 100, true},         {"the top edge", 200, 0, true},
        {"the right edge", 400, 200, true}, {"the bottom edge", 200, 400, false},
        {"the left edge", 0, 200, false},
    };
    for (const Case& c : cases) {
        const std::size_t before = pane.pointer.size();
        map->MouseMove(At(c.x, c.y));
        EXPECT_EQ(pane.pointer.size(), before + (c.told ? 1 : 0)) << c.name;
    }
}

TEST_F(MapWindowTest, ANewBackgroundRecentresAtZoomOne) {
    map->SetCenter(MapWindowPlace(40, 40));
    map->SetZoom(3, false);
    map->ChangeBackgroundTexture(Texture(Color(ColorBlack)));
    GeoPosition centre;
    map->GetCenter(centre);
    EXPECT_FALSE(centre.IsSet());
    EXPECT_EQ(map->GetZoom(), 1);
    EXPECT_EQ(map->Renderer().backgroundColor, Color(ColorBlack));
}

TEST_F(MapWindowTest, AReadyMapPaintsItsPictureIntoTheWindow) {
    ASSERT_TRUE(map->IsReady());
    host->Show();
    map->Show();
    const Color magenta(ColorMagenta);
    map->Erase(magenta, CRectangle(0, 0, 400, 400));
    ASSERT_EQ(map->GetPixel(Point(200, 200)), magenta);
    map->Paint(CRectangle());
    VirtualDevice* picture = map->Renderer().BackBuffer();
    ASSERT_NE(picture, nullptr);
    for (const Point& point : {Point(200, 200), Point(5, 5), Point(394, 394)}) {
        EXPECT_EQ(map->GetPixel(point), picture->GetPixel(point)) << point.X() << "," << point.Y();
        EXPECT_NE(map->GetPixel(point), magenta) << point.X() << "," << point.Y();
    }
}

// A new centre repaints the map's picture at once: the window then shows what a map first
// centred there shows (with the marker there in the middle), not the picture painted before.
TEST_F(MapWindowTest, ANewCentreRepaintsThePicture) {
    const GeoPosition tokyo = MapWindowPlace(35.7, 139.7);
    host->Show();
    map->AddMarker(tokyo, "Anna", 1, false);
    map->Show();
    map->Paint(CRectangle());
    const Color before = map->GetPixel(Point(200, 200));
    map->SetCenter(tokyo);
    map->Paint(CRectangle());
    MapWindowGDI fresh(host.get(), pane, MapLayerSettings{});
    fresh.SetPosSizePixel(Point(0, 0), Size(400, 400));
    fresh.Resize();
    fresh.ResetView(GeoPosition{});
    fresh.AddMarker(tokyo, "Anna", 1, false);
    fresh.SetCenter(tokyo);
    fresh.Show();
    fresh.Paint(CRectangle());
    EXPECT_NE(fresh.GetPixel(Point(200, 200)), before) << "the marker in the middle";
    int differing = 0;
    for (int y = 190; y <= 210; ++y)
        for (int x = 190; x <= 210; ++x)
            if (map->GetPixel(Point(x, y)) != fresh.GetPixel(Point(x, y)))
                ++differing;
    EXPECT_EQ(differing, 0);
}

TEST_F(MapWindowTest, TheBlinkTogglesAlwaysAndFollowsTheEmphasis) {
    const bool first = map->BlinkPhase();
    map->Blink();
    EXPECT_NE(map->BlinkPhase(), first) << "emphasis off: the phase still turns";
    EXPECT_EQ(map->Renderer().alternateMarkerColour, first);
    map->ToggleEmphasis();
    map->Blink();
    EXPECT_EQ(map->BlinkPhase(), first);
    EXPECT_TRUE(map->IsReady());
}

// The globe's window on llvmpipe (OpenGL 3.3 core on EGL, as for the globe's own tests).
class MapWindowDXTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        plat::EnsureGuiApplication();
        ZWInit();
        SetMediaFolders({ARDENIX_3D_FOLDER});
        SetDXRuntime(&runtime);
        host = std::make_unique<Window>(static_cast<Window*>(nullptr), 0, 0);
        host->SetPosSizePixel(Point(0, 0), Size(420, 420));
        host->Show();
        map = std::make_unique<MapWindowDX>(host.get(), pane, settings);
        map->SetPosSizePixel(Point(0, 0), Size(400, 400));
        map->Resize();
    }
    void TearDown() override {
        map.reset();
        host.reset();
        SetDXRuntime(nullptr);
        ZWExit();
    }
    MouseEvent At(int x, int y, std::uint16_t buttons) {
        MouseEvent event(map.get(), Point(x, y));
        event.SetButtonsAndKeys(buttons);
        return event;
    }

    DXRuntime runtime;
    ChessParams settings;
    RecordingMapPane pane;
    std::unique_ptr<Window> host;
    std::unique_ptr<MapWindowDX> map;
};

// A left click on the Earth centres the globe on the place under the pointer and tells the pane,
// only in the Earth view: looking at the Sun it changes nothing. Other buttons ask the pane for
// its menu of the place in either view.
TEST_F(MapWindowDXTest, ALeftClickCentresOnlyTheEarthView) {
    ASSERT_EQ(map->Globe().GetViewMode(), ShapeFileDXWin::kEarthView);
    const GeoPosition under = map->Globe().ScreenToGeo(230, 170);
    ASSERT_TRUE(under.IsSet());
    ASSERT_NE(under.latitude, map->Globe().GetCentre().latitude);
    map->MouseButtonDown(At(230, 170, MouseRight));
    ASSERT_EQ(pane.menus.size(), 1u);
    EXPECT_EQ(pane.menus[0].latitude, under.latitude);
    EXPECT_EQ(pane.menus[0].longitude, under.longitude);
    EXPECT_EQ(pane.viewChanges, 0);
    map->MouseButtonDown(At(230, 170, MouseLeft));
    EXPECT_EQ(pane.viewChanges, 1);
    GeoPosition centre;
    map->GetCenter(centre);
    EXPECT_EQ(centre.latitude, under.latitude);
    EXPECT_EQ(centre.longitude, under.longitude);
    EXPECT_EQ(map->Globe().GetCentre().latitude, under.latitude);
    EXPECT_EQ(map->Globe().GetCentre().longitude, under.longitude);

    ASSERT_TRUE(map->HandleKey(KeyEvent('S', KeyCode('S', 0), 0)));
    ASSERT_EQ(map->Globe().GetViewMode(), ShapeFileDXWin::kSunView);
    map->MouseButtonDown(At(100, 300, MouseLeft));
    EXPECT_EQ(pane.viewChanges, 1);
    map->GetCenter(centre);
    EXPECT_EQ(centre.latitude, under.latitude);
    EXPECT_EQ(centre.longitude, under.longitude);
    map->MouseButtonDown(At(100, 300, MouseRight));
    EXPECT_EQ(pane.menus.size(), 2u);
}

} // namespace
