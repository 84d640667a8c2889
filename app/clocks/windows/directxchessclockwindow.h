#pragma once
// DirectXChessClockWindow: the clock drawn as a 3D model of a real chess clock. This program
// has no 3D device for it: asking for one runs the device test, which reports that no
// accelerator is installed and then that the adapter cannot draw it, and no window is made;
// the caller shows another clock instead.
#include <memory>

class ChessClockWindow;
class Texture;
class Window;

class DirectXChessClockWindow {
public:
    // What the device test reports, first and on the second failure.
    static constexpr const char* kNoAcceleratorText = "No 3D graphics accelerator card installed.";
    static constexpr const char* kIncompatibleText =
        "Graphics adapter not compatible to DirectX 8 or better.";

    // The 3D clock on the parent with the background, in its analogue model when asked; null
    // after the device test's two reports, since no 3D device is available.
    static std::unique_ptr<ChessClockWindow> Create(Window* parent, const Texture& background,
                                                    bool analogue);
};
