#pragma once
// EvaluationSignal: the lamp-and-arrow signal of an engine-output pane. An arrow tells that the
// evaluation clearly rises or falls; a lamp tells how the last move was judged (green, yellow,
// red) or that there is nothing to tell (grey). A lamp never replaces a shown arrow; only
// ResetIdle does. The red lamp beeps when the chess settings ask for it.
#include "framework/draw/bitmap.h"
#include "framework/window/window.h"

#include <array>

class EvaluationSignal : public Window {
public:
    // Positions of the six pictures.
    enum Picture : int { kFalling = 0, kRising, kGreen, kRed, kYellow, kIdle };
    // Their bitmap resources, in picture order.
    static constexpr std::array<unsigned, 6> kResources = {541, 540, 273, 268, 270, 267};

    // A child of the pane showing the grey lamp.
    explicit EvaluationSignal(Window* pane);

    void ShowFalling() { Switch(kFalling); }
    void ShowRising() { Switch(kRising); }
    // The lamps; nothing while an arrow is shown.
    void ShowGreen() { SwitchLamp(kGreen); }
    void ShowYellow() { SwitchLamp(kYellow); }
    void ShowRed();
    void ShowIdle() { SwitchLamp(kIdle); }
    // The grey lamp, in place of an arrow too.
    void ResetIdle() { Switch(kIdle); }
    Picture GetShown() const { return shown; }

    // The shown picture centred, light grey drawn transparent.
    void Paint(const CRectangle& area) override;

private:
    bool IsArrowShown() const { return shown == kFalling || shown == kRising; }
    void SwitchLamp(Picture lamp);
    // Shows the picture; repaints only when it changes.
    void Switch(Picture picture);

    std::array<Bitmap, 6> pictures;
    Picture shown = kIdle;
};
