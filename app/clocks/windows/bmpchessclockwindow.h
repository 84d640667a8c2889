#pragma once
// BMPChessClockWindow: a mechanical chess clock drawn from the program's bitmaps: two dials
// with hour and minute hands, a push button over each and a lamp telling who is to move and
// whose flag fell. The picture is composed at its natural size and stretched to the window.
#include <memory>
#include <optional>

#include "app/clocks/windows/chessclockwindow.h"
#include "framework/draw/bitmap.h"

class VirtualDevice;

// The angles in degrees (0 at twelve o'clock, clockwise) of the hands for a clock time.
struct HandAngles {
    int hour = 0;
    int minute = 0;
};
HandAngles ClockHandAngles(const Time& time);

class BMPChessClockWindow : public ChessClockWindow {
public:
    // The picture's natural size.
    static constexpr int kNaturalWidth = 380;
    static constexpr int kNaturalHeight = 200;

    explicit BMPChessClockWindow(Window* parent);
    ~BMPChessClockWindow() override;

    bool HasTextDisplay() override { return false; }
    void ShowWhiteTime(const Time& time) override;
    void ShowBlackTime(const Time& time) override;
    void ShowWhiteMoveTime(const Time&) override {}
    void ShowBlackMoveTime(const Time&) override {}
    void ShowBlackDifference(const Time&, bool) override {}
    void ShowWhiteDifference(const Time&, bool) override {}
    void ShowWhiteElapsed(const Time& time) override;
    void ShowBlackElapsed(const Time& time) override;
    void SetSideToMove(int side) override;
    void ShowTextBoth(const SString&, int) override {}
    void ShowText(const SString&, int, int) override {}
    void SetBackground(const Texture& texture) override;
    // The largest size of the picture's proportions inside the offered one, at most natural.
    void FitSize(Size& out, const Size& offered) override;

    void Resize() override;
    void Paint(const CRectangle& area) override;
    void MouseButtonDown(const MouseEvent& event) override;

    // How many times the picture was drawn anew (tests count the redraws).
    int RedrawCount() const { return redraws; }
    // The angles of a side's hands as last drawn.
    HandAngles Hands(int side) const { return hands[side]; }
    // The lamp's centre of a side in natural coordinates.
    static Point LampCentre(int side);

private:
    struct Lamp {
        int fill = ColorGreen;
        int outline = ColorDarkGreen;
    };

    // Shows a time on a side's dial; remaining times run backwards from twelve.
    void ShowOnDial(int side, const Time& time, bool remaining);
    void ComposeBody();
    void Redraw();
    void DrawHand(VirtualDevice& device, const Point& centre, int length, int width, int angle);
    void DrawLamp(VirtualDevice& device, int side);

    Bitmap body;
    Bitmap pressed;
    Bitmap raised;
    std::unique_ptr<VirtualDevice> composedBody;
    std::unique_ptr<VirtualDevice> picture;
    std::unique_ptr<VirtualDevice> stretched;
    std::optional<Time> lastDrawn[2];
    HandAngles hands[2];
    Lamp lamps[2];
    int redraws = 0;
};
