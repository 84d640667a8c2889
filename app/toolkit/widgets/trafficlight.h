#pragma once
// TrafficLight: a three-lamp light, red, yellow or green lit, its picture stretched over the
// whole window inside a 3D frame. The media encoder window and an analysis dialog show one.
#include "framework/draw/bitmap.h"
#include "framework/window/window.h"

#include <array>
#include <memory>

class WindowFrame3D;

// The states of the light.
inline constexpr int TrafficLightRed = 0;
inline constexpr int TrafficLightYellow = 1;
inline constexpr int TrafficLightGreen = 2;

class TrafficLight : public Window {
public:
    // A light under the parent showing yellow.
    explicit TrafficLight(Window* parent);
    // Deletes the frame before the window.
    ~TrafficLight() override;

    // Stores the state (0 red, 1 yellow, 2 green) and invalidates; the next paint shows it.
    void SetState(int newState);
    // The state shown.
    int GetState() const { return state; }
    // Draws the lamp picture of the state stretched over the window, then the frame.
    void Paint(const CRectangle& area) override;

private:
    int state = TrafficLightYellow;
    std::array<Bitmap, 3> lamps;
    std::unique_ptr<WindowFrame3D> frame;
};
