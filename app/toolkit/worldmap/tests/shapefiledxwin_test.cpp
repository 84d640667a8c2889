// The 3D globe: on llvmpipe the Earth's texture fills the middle of the picture with black
// space around it and the players' markers on it (screenshots/worldmap_globe3d.png); the
// centre pixel picks the centre's place back; a marker is hit, the nearer one of two, and a
// marker on the far hemisphere never; the camera's zoom limits, far planes and keys; the eight
// planet markers after ClearMarkers; a marker's texture range; the anti-aliasing setting; the
// Sun's light with day and night (screenshots/worldmap_globe3d_daynight.png), a planet drawn
// as a sphere, the high-resolution Earth read on a worker, and the cloud picture's credit.
#include "app/toolkit/worldmap/shapefiledxwin.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/sky/skyclock.h"
#include "app/game/direct3d/dxruntime.h"
#include "app/game/direct3d/mediafiles.h"
#include "app/settings/chessparams.h"
#include "framework/draw/virtualdevice.h"
#include "framework/window/zwinit.h"
#include "platform/system/uiservice.h"
#include "platform/window/gdiobject.h"
#include "platform/window/guiapp.h"
#include "platform/window/imagecodec.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

// The globe needs OpenGL 3.3 core on EGL (llvmpipe here, as for the platform's own GL tests): a
// globe that does not start is a failure, never a skip, so a fault in its start is seen.
constexpr const char* kNoGlobe =
    "the globe did not start (OpenGL 3.3 core on EGL: libegl-mesa0, libgl1-mesa-dri): ";

class GlobeTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        // The picture readers of the textures.
        plat::EnsureGuiApplication();
        previousUi = plat::SetUiService(&ui);
        DX3DWindow::ForgetMustExitShown();
        SetMediaFolders({ARDENIX_3D_FOLDER});
        settings.DxGlobeShowStars = true;
        settings.DxGlobeShowMoon = true;
        settings.DxGlobeShowSun = true;
    }
    void TearDown() override {
        SkyClock::Set({});
        SetDXRuntime(nullptr);
        plat::SetUiService(previousUi);
    }
    // The brightness (0..765) of the square of the picture about the point.
    static int Brightness(const Bitmap& picture, int x, int y, int half = 8) {
        int sum = 0;
        int count = 0;
        for (int dy = -half; dy <= half; ++dy)
            for (int dx = -half; dx <= half; ++dx) {
                const std::uint32_t pixel = Pixel(picture, x + dx, y + dy);
                sum += int((pixel >> 16) & 0xFF) + int((pixel >> 8) & 0xFF) + int(pixel & 0xFF);
                ++count;
            }
        return sum / count;
    }
    // Midsummer noon in Greenwich: the Sun stands over 23.4 N and about 0 E.
    static void SetMidsummerNoon() {
        SkyClock::Set([] { return 1782043200.0; }, [] { return 0; });
    }
    // The grey Moon picture as the high-resolution Earth: one even grey wherever the globe
    // turns, where the Earth's map would show land and sea.
    void UseGreyEarth() {
        settings.DXGlobeHiResImage =
            DirEntry(SString((std::string(ARDENIX_3D_FOLDER) + "/Textures/Moon.jpg").c_str()));
        settings.DxGlobeHiResInThread = true;
    }
    // Runs the thread's messages until the globe's worker reported, at most a minute.
    static bool WaitForHiRes(const ShapeFileDXWin& globe) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!globe.IsHiResReady() && std::chrono::steady_clock::now() < end) {
            plat::MSG message;
            while (plat::PeekMessage(&message, nullptr, 0, 0, plat::PM_REMOVE))
                plat::DispatchMessage(&message);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return globe.IsHiResReady();
    }
    static std::uint32_t Pixel(const Bitmap& picture, int x, int y) {
        const plat::COLORREF colour = plat::GetBitmapPixel(picture.GetHBitmap(), x, y);
        return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
    }

    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    FeedBackManager feedback;
    ChessParams settings;
};

TEST_F(GlobeTest, TheEarthWithItsMarkersOnLlvmpipeAndTheCentrePixelPicksTheCentre) {
    DXRuntime runtime;
    SetDXRuntime(&runtime);
    ShapeFileDXWin globe(settings);
    globe.SetClientSize(640, 480);
    ASSERT_TRUE(globe.Start()) << kNoGlobe << runtime.GetDebugText();
    const GeoPosition hamburg{53.55, 9.99, 0};
    globe.SetCenter(hamburg);
    globe.SetDistance(30);
    globe.AddMarker(GeoMarker(hamburg, "Tester", 3, false));
    globe.AddMarker(GeoMarker({40.42, -3.70, 0}, "Fenna", 5, false));
    globe.UpdateSky();
    ASSERT_EQ(globe.DrawFrame(), 0);
    EXPECT_TRUE(globe.HasRendered());
    const Bitmap picture = globe.GetPicture();
    ASSERT_TRUE(picture.GetHBitmap());
    const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(plat::SavePngFile(picture.GetHBitmap(), (shots / "worldmap_globe3d.png").c_str()));
    EXPECT_NE(Pixel(picture, 320, 300) & 0xFFFFFF, 0u) << "the Earth fills the middle";
    EXPECT_LT(Pixel(picture, 2, 2) & 0xFF, 0x40u) << "space in the corner";

    const GeoPosition picked = globe.ScreenToGeo(320, 240);
    EXPECT_NEAR(picked.latitude, hamburg.latitude, 1.5);
    EXPECT_NEAR(picked.longitude, hamburg.longitude, 1.5);
    GeoMarker hit;
    ASSERT_TRUE(globe.HitTest(320, 240, hit));
    EXPECT_STREQ(hit.text.GetStr(), "Tester");
    EXPECT_FALSE(globe.HitTest(2, 2, hit)) << "nothing in space";

    // The server's weather picture becomes the clouds only while "ShowRealTimeSat" is on.
    Bitmap clouds;
    const std::string moon = std::string(ARDENIX_3D_FOLDER) + "/Textures/Moon.jpg";
    ASSERT_EQ(clouds.Load(DirEntry(SString(moon.c_str()))), ERR_NONE);
    settings.ShowRealTimeSat = false;
    globe.SetCloudImage(clouds);
    EXPECT_FALSE(globe.IsCloudImageSet());
    settings.ShowRealTimeSat = true;
    globe.SetCloudImage(clouds);
    EXPECT_TRUE(globe.IsCloudImageSet());
    ASSERT_EQ(globe.DrawFrame(), 0);
    globe.DestroyDevice();
}

TEST_F(GlobeTest, AMarkerOnTheFarHemisphereIsNeitherDrawnNorHit) {
    ShapeFileDXWin globe(settings);
    globe.SetClientSize(640, 480);
    globe.SetCenter({0, 0, 0});
    globe.AddMarker(GeoMarker({0, 180, 0}, "Antipode", 2, false));
    globe.AddMarker(GeoMarker({0, 0, 0}, "Front", 3, false));
    globe.UpdateSky();
    // The planets' markers lie at (0, 0) too: eight quads of icon 0, then the front marker.
    ASSERT_EQ(globe.MarkerQuads().size(), 6u * 9);
    const plat::gl::SceneVertex& front = globe.MarkerQuads()[6 * 8];
    EXPECT_FLOAT_EQ(front.u, 0.25f) << "value 3 starts at 3/12";
    EXPECT_FLOAT_EQ(globe.MarkerQuads()[6 * 8 + 2].u, 4.0f / 12);
    for (const GeoMarker& marker : globe.Markers())
        if (marker.text == SString("Antipode"))
            EXPECT_FALSE(globe.IsVisible(marker.position));
}

TEST_F(GlobeTest, AHoveredPlanetIsNamedThoughItsMarkerLiesOnTheFarSide) {
    plat::EnsureGuiApplication();
    ZWInit();
    {
        Window host(static_cast<Window*>(nullptr), 0, 0);
        ShapeFileDXWin globe(settings);
        globe.SetClientSize(200, 200);
        globe.SetCenter({0, 180, 0});
        GeoMarker none;
        globe.HitTest(100, 100, none);
        const GeoMarker planet = globe.Markers().front();
        ASSERT_FALSE(globe.IsVisible(planet.position)) << "(0, 0) faces away";
        globe.SetHoveredName(planet);
        VirtualDevice device(host);
        device.SetOutputSize(Size(200, 200), false);
        device.Erase(Color(ColorBlack), CRectangle(Point(0, 0), Size(200, 200)));
        globe.DrawOverlay(device);
        const Bitmap picture = device.GetBitmap(Point(0, 0), Size(200, 200));
        EXPECT_EQ(Pixel(picture, 100, 96), 0xFFFF00u) << "the yellow label above the pointer";
        EXPECT_EQ(Pixel(picture, 100, 150), 0u) << "nothing below it";
        // The label spans rows 86 to 98, ending two rows above the pointer, and reaches as far
        // left of it as right.
        for (const auto& [row, colour] :
             {std::pair{85, 0u}, {86, 0xFFFF00u}, {98, 0xFFFF00u}, {99, 0u}})
            EXPECT_EQ(Pixel(picture, 100, row), colour) << "row " << row;
        int left = 100;
        while (left > 0 && Pixel(picture, left - 1, 98) == 0xFFFF00u)
            --left;
        int right = 100;
        while (right < 199 && Pixel(picture, right + 1, 98) == 0xFFFF00u)
            ++right;
        EXPECT_EQ(100 - left, right - 100) << left << ".." << right;
        globe.ClearHoveredName();
        EXPECT_EQ(globe.GetHoveredName().Len(), 0u);
    }
    ZWExit();
}

TEST_F(GlobeTest, AfterClearMarkersTheEightPlanetsComeFirst) {
    ShapeFileDXWin globe(settings);
    globe.AddMarker(GeoMarker({10, 10, 0}, "Somebody", 1, false));
    globe.ClearMarkers();
    const std::vector<GeoMarker> markers = globe.Markers();
    ASSERT_EQ(markers.size(), 8u);
    EXPECT_EQ(markers[0].text, GlobePlanet(1).Name());
    EXPECT_EQ(markers[7].text, GlobePlanet(9).Name());
    for (const GeoMarker& marker : markers)
        EXPECT_FALSE(marker.position.IsSet());
}

TEST_F(GlobeTest, TheCameraKeepsItsLimitsFarPlanesAndKeys) {
    ShapeFileDXWin globe(settings);
    globe.SetDistance(10.4);
    globe.ZoomIn();
    EXPECT_DOUBLE_EQ(globe.GetDistance(), 10.4) << "no nearer than 10.41...";
    globe.SetDistance(11);
    globe.ZoomIn();
    EXPECT_DOUBLE_EQ(globe.GetDistance(), 11 * 0.97);
    struct Plane {
        double distance;
        float far;
    };
    for (const Plane& plane : {Plane{100, 500}, Plane{100.01, 20000}, Plane{19, 20}}) {
        globe.SetDistance(plane.distance);
        EXPECT_EQ(globe.FarPlane(), plane.far) << plane.distance;
    }
    ASSERT_TRUE(globe.HandleKeyCode('N'));
    EXPECT_TRUE(globe.IsSkyView());
    EXPECT_EQ(globe.FarPlane(), 20000);
    ASSERT_TRUE(globe.HandleKeyCode('3'));
    EXPECT_EQ(globe.GetDistance(), 10.600000000000001);
    EXPECT_EQ(globe.GetViewMode(), ShapeFileDXWin::kEarthView);
    EXPECT_FALSE(globe.IsSkyView());
    ASSERT_TRUE(globe.HandleKeyCode('5'));
    EXPECT_EQ(globe.GetViewMode(), 5);
    EXPECT_FALSE(globe.HandleKeyCode('Z'));
    // A key with Ctrl is the program's, not the globe's.
    EXPECT_FALSE(globe.HandleKey(KeyEvent('3', KeyCode('3', 0, 1, 0), 0)));
    EXPECT_EQ(globe.GetViewMode(), 5);
    EXPECT_TRUE(globe.HandleKey(KeyEvent('3', KeyCode('3', 0), 0)));
    EXPECT_EQ(globe.GetViewMode(), ShapeFileDXWin::kEarthView);
    globe.ResetView(0, 0);
    EXPECT_EQ(globe.GetDistance(), 12);
    EXPECT_EQ(globe.GetViewMode(), ShapeFileDXWin::kEarthView);
}

TEST_F(GlobeTest, AntiAliasingAboveThreeIsStoredAsNoneAndTheCloseMarkFollowsTheGlobe) {
    settings.GlobeAntiAliasing = 5;
    settings.DxGlobeCloseOk = true;
    {
        ShapeFileDXWin globe(settings);
        EXPECT_EQ(settings.GlobeAntiAliasing, 0);
        EXPECT_EQ(globe.GetAntiAliasing(), 0);
        EXPECT_FALSE(settings.DxGlobeCloseOk);
    }
    EXPECT_TRUE(settings.DxGlobeCloseOk);
}

struct AntiAliasingCase {
    const char* name;
    int level;
    int stored;
    int samples;
};

class GlobeAntiAliasingTest : public GlobeTest,
                              public testing::WithParamInterface<AntiAliasingCase> {};

TEST_P(GlobeAntiAliasingTest, LevelsFromNoneToThreeAreKeptAndTwiceTheLevelIsSampled) {
    const AntiAliasingCase& c = GetParam();
    settings.GlobeAntiAliasing = c.level;
    const ShapeFileDXWin globe(settings);
    EXPECT_EQ(settings.GlobeAntiAliasing, c.stored);
    EXPECT_EQ(globe.GetAntiAliasing(), c.samples);
}

INSTANTIATE_TEST_SUITE_P(Levels, GlobeAntiAliasingTest,
                         testing::Values(AntiAliasingCase{"BelowNone", -1, 0, 0},
                                         AntiAliasingCase{"None", 0, 0, 0},
                                         AntiAliasingCase{"Three", 3, 3, 6},
                                         AntiAliasingCase{"Four", 4, 0, 0}),
                         [](const testing::TestParamInfo<AntiAliasingCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(GlobeSphereTest, EachBandClosesItsSeamWithTheFirstColumnAgain) {
    // Two bands of four segments: five columns a band, two vertices a column.
    const std::vector<plat::gl::SceneVertex> strip = ShapeFileDXWin::BuildSphere(2, 4, 2.0);
    ASSERT_EQ(strip.size(), 20u);
    for (std::size_t band : {0u, 10u}) {
        const plat::gl::SceneVertex& first = strip[band];
        const plat::gl::SceneVertex& last = strip[band + 8];
        EXPECT_FLOAT_EQ(first.u, 0.0f);
        EXPECT_FLOAT_EQ(last.u, -1.0f);
        EXPECT_NEAR(last.x, first.x, 1e-5);
        EXPECT_NEAR(last.y, first.y, 1e-5);
        EXPECT_NEAR(last.z, first.z, 1e-5);
    }
    EXPECT_NEAR(strip[1].y, 0.0f, 1e-5); // the first band ends at the equator
    EXPECT_NEAR(strip[0].y, 2.0f, 1e-5); // from the north pole
    EXPECT_NEAR(strip[11].y, -2.0f, 1e-5);
}

TEST_F(GlobeTest, TheSunLightsTheDaySideAndLeavesTheNightSideDark) {
    DXRuntime runtime;
    SetDXRuntime(&runtime);
    SetMidsummerNoon();
    settings.DxGlobeShowStars = settings.DxGlobeShowMoon = settings.DxGlobeShowSun = false;
    UseGreyEarth();
    ShapeFileDXWin globe(settings);
    globe.SetClientSize(640, 480);
    ASSERT_TRUE(globe.Start()) << kNoGlobe << runtime.GetDebugText();
    ASSERT_TRUE(WaitForHiRes(globe));
    // Near the Earth (no clouds), unlit and lit: the day side keeps its brightness, the night
    // side goes dark only with the light.
    struct View {
        bool shadow;
        GeoPosition centre;
        const char* name;
    };
    int brightness[4] = {};
    int index = 0;
    for (const View view :
         {View{false, {23, 0, 0}, "day, unlit"}, View{false, {-23, 180, 0}, "night, unlit"},
          View{true, {23, 0, 0}, "day, lit"}, View{true, {-23, 180, 0}, "night, lit"}}) {
        settings.DxGlobeShowShadow = view.shadow;
        globe.SetCenter(view.centre);
        globe.SetDistance(15);
        ASSERT_EQ(globe.DrawFrame(), 0) << view.name;
        brightness[index++] = Brightness(globe.GetPicture(), 320, 240, 40);
        EXPECT_EQ(globe.LitLevelsDrawn() > 0, view.shadow) << view.name;
    }
    EXPECT_GT(brightness[1], brightness[0] * 2 / 3) << "unlit, both sides alike";
    EXPECT_GT(brightness[2], brightness[0] * 2 / 3) << "lit, the day side stays bright";
    EXPECT_LT(brightness[3] * 3, brightness[1]) << "lit, the night side goes dark";

    // Far off, with the clouds, the Earth is lit even without the setting: half of it day.
    settings.DxGlobeShowShadow = false;
    globe.SetCenter({0, 90, 0});
    globe.SetDistance(30);
    ASSERT_EQ(globe.DrawFrame(), 0);
    EXPECT_GT(globe.LitLevelsDrawn(), 0u);
    const Bitmap picture = globe.GetPicture();
    // Seen from 90 E at noon in Greenwich the terminator runs through the middle: the side
    // towards 0 E is day, the other night.
    const bool westOnTheLeft = globe.ScreenToGeo(200, 240).longitude < 90;
    const int day = Brightness(picture, westOnTheLeft ? 200 : 440, 240);
    const int night = Brightness(picture, westOnTheLeft ? 440 : 200, 240);
    EXPECT_GT(day, 2 * night) << "day " << day << ", night " << night;

    // The Earth's own map again, for the picture of day and night.
    settings.DXGlobeHiResImage = DirEntry();
    settings.DxGlobeHiResInThread = false;
    globe.SetCenter({20, 60, 0});
    ASSERT_EQ(globe.DrawFrame(), 0);
    EXPECT_FALSE(globe.ShowsHiResEarth());
    const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(plat::SavePngFile(globe.GetPicture().GetHBitmap(),
                                  (shots / "worldmap_globe3d_daynight.png").c_str()));
    globe.DestroyDevice();
}

TEST_F(GlobeTest, APlanetIsDrawnAsASphereWhereItsViewLooks) {
    DXRuntime runtime;
    SetDXRuntime(&runtime);
    SetMidsummerNoon();
    settings.DxGlobeShowStars = settings.DxGlobeShowMoon = settings.DxGlobeShowSun = false;
    ShapeFileDXWin globe(settings);
    globe.SetClientSize(640, 480);
    ASSERT_TRUE(globe.Start()) << kNoGlobe << runtime.GetDebugText();
    // Jupiter's view (key 5) looks at Jupiter from the Earth's surface.
    ASSERT_TRUE(globe.HandleKeyCode('5'));
    for (const bool shown : {false, true}) {
        settings.DxGlobeShowPlanets = shown;
        ASSERT_EQ(globe.DrawFrame(), 0);
        const int middle = Brightness(globe.GetPicture(), 320, 240, 3);
        if (shown)
            EXPECT_GT(middle, 120) << "Jupiter's disc in the middle";
        else
            EXPECT_EQ(middle, 0) << "black sky without the planets";
    }
    globe.DestroyDevice();
}

TEST_F(GlobeTest, TheHighResolutionEarthIsReadOnAWorkerAndThenShown) {
    DXRuntime runtime;
    SetDXRuntime(&runtime);
    settings.DxGlobeShowStars = settings.DxGlobeShowMoon = settings.DxGlobeShowSun = false;
    // The grey Moon picture stands for a finer Earth: its grey shows where the map was.
    UseGreyEarth();
    ShapeFileDXWin globe(settings);
    globe.SetClientSize(640, 480);
    ASSERT_TRUE(globe.Start()) << kNoGlobe << runtime.GetDebugText();
    globe.SetCenter({0, -30, 0});
    globe.SetDistance(15);
    ASSERT_TRUE(WaitForHiRes(globe)) << "the worker never reported";
    ASSERT_EQ(globe.DrawFrame(), 0);
    EXPECT_TRUE(globe.ShowsHiResEarth());
    // The Atlantic's blue is gone: the middle is the Moon picture's grey.
    const std::uint32_t middle = Pixel(globe.GetPicture(), 320, 240);
    const int red = int((middle >> 16) & 0xFF);
    const int blue = int(middle & 0xFF);
    EXPECT_LT(std::abs(red - blue), 40) << std::hex << middle;

    // Without a worker nothing is read: the small Earth stays.
    settings.DxGlobeHiResInThread = false;
    ASSERT_EQ(globe.DrawFrame(), 0);
    EXPECT_TRUE(globe.IsHiResReady());
    EXPECT_FALSE(globe.ShowsHiResEarth());
    globe.DestroyDevice();
}

TEST_F(GlobeTest, TheServersCloudPictureIsCreditedInTheCornerWhileTheCloudsShow) {
    plat::EnsureGuiApplication();
    ZWInit();
    {
        DXRuntime runtime;
        SetDXRuntime(&runtime);
        settings.ShowRealTimeSat = true;
        Window host(static_cast<Window*>(nullptr), 0, 0);
        ShapeFileDXWin globe(settings);
        globe.SetClientSize(300, 200);
        ASSERT_TRUE(globe.Start()) << kNoGlobe << runtime.GetDebugText();
        Bitmap clouds;
        const std::string moon = std::string(ARDENIX_3D_FOLDER) + "/Textures/Moon.jpg";
        ASSERT_EQ(clouds.Load(DirEntry(SString(moon.c_str()))), ERR_NONE);
        globe.SetCloudImage(clouds);
        ASSERT_TRUE(globe.IsCloudImageSet());
        const auto corner = [&](double distance) {
            globe.SetDistance(distance);
            VirtualDevice device(host);
            device.SetOutputSize(Size(300, 200), false);
            device.Erase(Color(ColorBlack), CRectangle(Point(0, 0), Size(300, 200)));
            globe.DrawOverlay(device);
            const Bitmap picture = device.GetBitmap(Point(0, 0), Size(300, 200));
            return Brightness(picture, 270, 192, 6);
        };
        EXPECT_GT(corner(30), 0) << "white text in the bottom right corner";
        EXPECT_EQ(corner(15), 0) << "no clouds near the Earth, no credit";
        globe.DestroyDevice();
    }
    ZWExit();
}

} // namespace
