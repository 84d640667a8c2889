/*
 * Paints one of three lamp pictures, indexed by the stored state, and a frame over it.
 */
#include "app/toolkit/widgets/trafficlight.h"

#include "framework/window/windowframe.h"

TrafficLight::TrafficLight(Window* parent)
    : Window(parent, 0, WinKindChild),
      // Red, yellow and green lit, by state.
      lamps{Bitmap(5057u), Bitmap(5059u), Bitmap(5058u)},
      frame(std::make_unique<WindowFrame3D>(this, 1, 0, false)) {}

// Defined here, where WindowFrame3D is a complete type, as the unique_ptr needs to delete it.
TrafficLight::~TrafficLight() = default;

void TrafficLight::SetState(int newState) {
    state = newState;
    Invalidate();
}

void TrafficLight::Paint(const CRectangle& /*area*/) {
    const Size size = GetOutputSizePixel();
    // Any other state draws the frame alone.
    if (state >= TrafficLightRed && state <= TrafficLightGreen)
        DrawBitmap(Point(0, 0), size, lamps[static_cast<std::size_t>(state)]);
    frame->SetPosSizePixel(Point(0, 0), size);
    frame->Draw();
}
