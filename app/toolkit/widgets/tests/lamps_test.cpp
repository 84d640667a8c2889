// The indicator lamp and the traffic light: the pictures of each state, a state of 0 always
// set again, unknown states shown off, the yellow light at start, and a picture of all of
// them in screenshots/display_lamps.png.
#include "app/toolkit/widgets/diod.h"
#include "app/toolkit/widgets/trafficlight.h"

#include "app/toolkit/widgets/tests/displaywidgetstest.h"

namespace {

using LampTest = DisplayWidgetTest;

struct DiodCase {
    int state;
    Color centre;
};

} // namespace

TEST_F(LampTest, EachDiodStateShowsItsLampAndOthersShowItOff) {
    auto lamp = Place(std::make_unique<Diod>(host.get()), 10, 10, 13, 13);
    EXPECT_EQ(lamp->GetOutputSizePixel(), Size(13, 13));
    EXPECT_EQ(lamp->GetState(), DiodGreen);
    const DiodCase cases[] = {
        {DiodRed, WidgetRgb(255, 0, 0)},   {DiodYellow, WidgetRgb(255, 255, 0)},
        {DiodGreen, WidgetRgb(0, 200, 0)}, {DiodOff, WidgetRgb(128, 128, 128)},
        {7, WidgetRgb(128, 128, 128)},     {1, WidgetRgb(128, 128, 128)}};
    for (const DiodCase& c : cases) {
        lamp->SetState(c.state);
        Pump();
        EXPECT_EQ(lamp->GetState(), c.state);
        EXPECT_EQ(PixelOf(*lamp, 8, 8), c.centre) << "state " << c.state;
        // The light grey corners are left to the background.
        EXPECT_EQ(PixelOf(*lamp, 0, 0), Color(ColorLightGray)) << "state " << c.state;
    }
}

TEST_F(LampTest, AStateOfZeroIsSetAgainButAnUnchangedLitStateIsNot) {
    auto lamp = Place(std::make_unique<Diod>(host.get()), 10, 10, 13, 13);
    lamp->SetState(DiodRed);
    const Bitmap red = lamp->GetBitmap();
    // An unchanged lit state keeps the very picture it has.
    lamp->SetState(DiodRed);
    EXPECT_EQ(lamp->GetBitmap().GetHBitmap(), red.GetHBitmap());
    lamp->SetState(DiodOff);
    const Bitmap off = lamp->GetBitmap();
    lamp->SetState(DiodOff);
    EXPECT_NE(lamp->GetBitmap().GetHBitmap(), off.GetHBitmap());
}

TEST_F(LampTest, TrafficLightStartsYellowAndStretchesTheLitLamp) {
    auto light = Place(std::make_unique<TrafficLight>(host.get()), 10, 10, 64, 180);
    EXPECT_EQ(light->GetState(), TrafficLightYellow);
    // The lamp centres of the 32 x 90 picture at (16, 15 + 30 i), doubled.
    const struct {
        int state;
        int litY;
        Color lit;
    } cases[] = {{TrafficLightYellow, 90, WidgetRgb(255, 220, 0)},
                 {TrafficLightRed, 30, WidgetRgb(255, 0, 0)},
                 {TrafficLightGreen, 150, WidgetRgb(0, 220, 0)}};
    for (const auto& c : cases) {
        light->SetState(c.state);
        Pump();
        EXPECT_EQ(PixelOf(*light, 32, c.litY), c.lit) << "state " << c.state;
        for (int y : {30, 90, 150})
            if (y != c.litY) {
                EXPECT_NE(PixelOf(*light, 32, y), c.lit) << "state " << c.state << " y " << y;
            }
    }
    // A state beyond the three lamps shows none of them lit.
    for (int state : {-1, 3}) {
        light->SetState(state);
        Pump();
        for (const auto& c : cases)
            EXPECT_NE(PixelOf(*light, 32, c.litY), c.lit) << "state " << state;
    }
    // The frame is drawn over the picture's edge: the housing's colour is not at the corner.
    EXPECT_NE(PixelOf(*light, 0, 0), WidgetRgb(40, 40, 40));
}

TEST_F(LampTest, Screenshot) {
    auto light = Place(std::make_unique<TrafficLight>(host.get()), 10, 10, 32, 90);
    auto red = Place(std::make_unique<Diod>(host.get()), 60, 10, 13, 13);
    auto yellow = Place(std::make_unique<Diod>(host.get()), 80, 10, 13, 13);
    auto green = Place(std::make_unique<Diod>(host.get()), 100, 10, 13, 13);
    auto off = Place(std::make_unique<Diod>(host.get()), 120, 10, 13, 13);
    red->SetState(DiodRed);
    yellow->SetState(DiodYellow);
    off->SetState(DiodOff);
    Pump();
    EXPECT_EQ(PixelOf(*red, 8, 8), WidgetRgb(255, 0, 0));
    EXPECT_EQ(PixelOf(*green, 8, 8), WidgetRgb(0, 200, 0));
    EXPECT_EQ(PixelOf(*light, 16, 45), WidgetRgb(255, 220, 0));
    SaveScreenshot(*host, "display_lamps.png");
}
