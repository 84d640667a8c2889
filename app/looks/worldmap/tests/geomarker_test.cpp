// One marker dot on real pixels: its colour and size for each state of the emphasis and its
// blink, whatever brush the device held before.
#include "app/looks/worldmap/mappictures.h"
#include "app/looks/worldmap/mappolygon.h"
#include "app/looks/worldmap/mapprojection.h"
#include "app/looks/worldmap/shapefilegdi.h"
#include "framework/draw/virtualdevice.h"
#include "framework/window/zwdata.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Colours as 0xRRGGBB, the form in which MapPixels gives its pixels.
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kMarkerRed = 0xE62800;
constexpr std::uint32_t kPurple = 0x800080;

class GeoMarkerDot : public testing::Test {
protected:
    void SetUp() override {
        // The earlier program data is kept and put back in TearDown, because the object installed
        // here belongs to the fixture and dies with it.
        previous = GetPZWData();
        SetPZWData(&data);
        // View and device have the same size, so projected coordinates serve directly as pixel
        // indices.
        projection.SetViewSize(kSide, kSide);
        projection.SetZoom(1);
    }
    void TearDown() override { SetPZWData(previous); }

    // The dot of the marker at 0 N 0 E drawn on white over a device whose brush was green.
    MapPixels Draw(bool emphasis, bool emphasised, bool alternate) {
        VirtualDevice device(static_cast<plat::HDC>(nullptr));
        device.SetOutputSize(Size(kSide, kSide), false);
        device.Erase(MapColour(255, 255, 255), CRectangle(0, 0, kSide, kSide));
        // The brush is changed after the white erase, so green can appear only if the dot is
        // filled with the brush it found.
        device.ChangeFillInBrush(Brush(MapColour(0, 255, 0)));
        DrawGeoMarker(GeoMarker(GeoPosition(), SString("Fenna"), 0, emphasised), device, projection,
                      emphasis, alternate);
        return ReadMapPixels(device.GetBitmap(Point(0, 0), Size(kSide, kSide)));
    }
    MapPoint Centre() const {
        // The flag is only an output and is not looked at: 0 N 0 E is the middle of the view, at
        // (20, 20) here.
        bool visible = false;
        return projection.GeoToScreen(GeoPosition(), visible);
    }

    static constexpr int kSide = 40;
    FlatMapProjection projection;

private:
    ZWData data;
    ZWData* previous = nullptr;
};

TEST_F(GeoMarkerDot, TakesItsColourAndSizeFromTheEmphasisAndTheBlink) {
    struct Case {
        const char* name;
        bool emphasis;
        bool emphasised;
        bool alternate;
        std::uint32_t colour;
        int diameter;
    };
    // The alternate phase changes the colour only when the emphasis is on and the marker is
    // emphasised; those two together also double the size.
    const Case cases[] = {
        {"a plain marker", false, false, true, kMarkerRed, 4},
        {"a plain marker with the emphasis on", true, false, true, kMarkerRed, 4},
        {"an emphasised marker with the emphasis off", false, true, true, kMarkerRed, 4},
        {"an emphasised marker in the blink's alternate phase", true, true, true, kPurple, 8},
        {"an emphasised marker in the blink's usual phase", true, true, false, kMarkerRed, 8},
    };
    const MapPoint centre = Centre();
    const int x = int(centre.x);
    const int y = int(centre.y);
    for (const Case& c : cases) {
        MapPixels pixels = Draw(c.emphasis, c.emphasised, c.alternate);
        EXPECT_EQ(pixels.At(x, y), c.colour) << c.name << ": " << std::hex << pixels.At(x, y);
        int row = 0;
        // The whole pixel row through the centre is scanned. Its pixels must be either background
        // or the exact dot colour, so a blended edge would fail, and the coloured ones add up to
        // the dot's width.
        for (int column = 0; column < kSide; ++column) {
            const std::uint32_t pixel = pixels.At(column, y);
            EXPECT_TRUE(pixel == kWhite || pixel == c.colour) << c.name << " at " << column;
            EXPECT_NE(pixel, kGreen) << c.name << ": the brush held before shows";
            row += pixel == c.colour ? 1 : 0;
        }
        // One pixel of play allows for an edge that is not painted: a diameter of 4 passes with a
        // row of 3 to 5.
        EXPECT_NEAR(row, c.diameter, 1) << c.name;
    }
}

// A plain marker's dot grows with the zoom from four pixels to six: half the zoom less one,
// whole pixels, on both sides of each step.
TEST_F(GeoMarkerDot, GrowsWithTheZoomFromFourToSixPixels) {
    struct Case {
        double zoom;
        int diameter;
    };
    // Worked through: zoom 11 gives 5.5 - 1 = 4.5, cut to 4, and zoom 12 gives 5. Zoom 9 would
    // give 3 and zoom 16 would give 7, but the size is held between 4 and 6.
    for (const Case& c : {Case{9, 4}, Case{10, 4}, Case{11, 4}, Case{12, 5}, Case{13, 5},
                          Case{14, 6}, Case{15, 6}, Case{16, 6}}) {
        // Draw reads the fixture's projection, so the zoom must be set before it is called.
        projection.SetZoom(c.zoom);
        const MapPoint centre = Centre();
        MapPixels pixels = Draw(false, false, false);
        int row = 0;
        for (int column = 0; column < kSide; ++column)
            row += pixels.At(column, int(centre.y)) == kMarkerRed ? 1 : 0;
        // A diameter of 4 therefore paints 3 pixels in the row. Here the width is exact, without
        // the play of the test above.
        EXPECT_EQ(row, c.diameter - 1) << c.zoom << ": the rectangle's right edge stays out";
    }
}

} // namespace
