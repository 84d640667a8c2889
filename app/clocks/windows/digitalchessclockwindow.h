#pragma once
// DigitalChessClockWindow: two large digit displays (White left, Black right) with a colour
// square beside each; with clock type 2 a second row shows the time on the current move.
#include <array>
#include <memory>

#include "app/clocks/windows/chessclockwindow.h"

class Digits;
class WindowFrame3D;

class DigitalChessClockWindow : public ChessClockWindow {
public:
    // The displays in their order.
    enum Display { kWhiteMain, kBlackMain, kWhiteSmall, kBlackSmall };

    explicit DigitalChessClockWindow(Window* parent);
    ~DigitalChessClockWindow() override;

    bool HasTextDisplay() override { return true; }
    void ShowWhiteTime(const Time& time) override;
    void ShowBlackTime(const Time& time) override;
    void ShowWhiteMoveTime(const Time& time) override;
    void ShowBlackMoveTime(const Time& time) override;
    void ShowBlackDifference(const Time& time, bool negative) override;
    void ShowWhiteDifference(const Time& time, bool negative) override;
    void ShowWhiteElapsed(const Time& time) override;
    void ShowBlackElapsed(const Time& time) override;
    void SetSideToMove(int side) override;
    void ShowTextBoth(const SString& text, int color) override;
    void ShowText(const SString& text, int color, int side) override;
    // Width 100..600, height 40..200 and at most a third of the width.
    void FitSize(Size& out, const Size& offered) override;
    void SetBackground(const Texture& texture) override;

    void Resize() override;
    void Paint(const CRectangle& area) override;
    void MouseButtonDown(const MouseEvent& event) override;

    Digits& GetDigits(Display display) { return *digits[display]; }
    bool SquaresShown() const;
    // The colour square of a side (0 White, 1 Black).
    Window& ColourSquare(int side) { return *squares[side]; }

private:
    long OnDigitsMenu(void* event);
    // A remaining or elapsed time on a main display.
    void ShowMain(Display display, const Time& time, bool overtime);
    void ShowSmall(Display display, const Time& time);
    void ShowDifference(Display display, const Time& time, bool negative);

    std::array<std::unique_ptr<Digits>, 4> digits;
    std::array<std::unique_ptr<Window>, 2> squares;
    std::array<std::unique_ptr<WindowFrame3D>, 2> squareFrames;
};
