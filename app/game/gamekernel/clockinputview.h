#pragma once
// ClockInputView: how the window that shows a full game kernel makes the kernel's clock-input
// window, the dialog in which the user keeps the times by hand. The plain game window, the play
// window and the watching window each attach the kernel to the dialog as their own kind of
// clock game. A kernel without one opens no clock-input window.

namespace GameDocument {
class GameKernel;
}
class ClockInputWindow;

class ClockInputView {
public:
    virtual ~ClockInputView() = default;

    // Makes the clock-input window with the kernel attached as its game (the window owns
    // itself and goes with its dialog); null when it cannot be made.
    virtual ClockInputWindow* CreateClockInput(GameDocument::GameKernel& kernel) = 0;
};
