#pragma once
// NavControl: the small floating tool window with which the user moves the perspective
// board's camera: farther, higher, closer, turn left and right, lower, zoom in and out, and a
// button that opens the settings dialog. A held button repeats and moves in growing steps;
// while it repeats the board is drawn without pieces, which come back when the buttons rest.
#include "app/game/scene/navstepcounter.h"
#include "framework/window/toolwindow.h"

#include <array>
#include <memory>

class BitmapButton;
class D3BoardWin;
class PushButton;

class NavControl : public ToolWindow {
public:
    // The camera buttons, in the order of their pictures' table.
    enum NavButton { Farther, Higher, Closer, TurnLeft, TurnRight, Lower, ZoomIn, ZoomOut, kCount };
    // The client area's size.
    // The pad's title.
    static constexpr const char* kTitle = "3D View";
    static constexpr int kWidth = 115;
    static constexpr int kHeight = 102;

    // A control for the board, owned by the board's inlay window's platform window.
    NavControl(Window* parent, D3BoardWin& board);
    ~NavControl() override;

    // Lets the pieces come back when the buttons were still in preview, then tells the board
    // to let the control go; closing is always allowed.
    bool Close() override;

    // One press of a camera button (held: a repeat while it is held down).
    void OnNavButton(int button, bool held);
    // Runs the settings dialog over the board and rebuilds the board when it ends with OK.
    void OpenSettings();

    BitmapButton& GetButton(int button) const { return *buttons[std::size_t(button)]; }

private:
    long OnClick(void* button);
    long OnHold(void* button);
    long OnSettings(void*);
    int ButtonOf(void* button) const;

    D3BoardWin& board;
    std::array<std::unique_ptr<BitmapButton>, kCount> buttons;
    std::unique_ptr<PushButton> settingsButton;
    NavStepCounter steps;
};
