#pragma once
// VirtualDisplay: an X server of its own (Xvfb, 1600x1000 unless a path asks for a laptop's
// screen, the display number chosen free by the server) with a real window manager (openbox)
// for one test program. While it stands, DISPLAY names it, so the X tools and every program
// started reach it; when it ends, DISPLAY names again the display it named before.
#include "desktop/harness/commandrun.h"

#include <filesystem>
#include <optional>
#include <string>

namespace desktop {

class VirtualDisplay {
public:
    static constexpr int kWidth = 1600;
    static constexpr int kHeight = 1000;

    // Starts the server and the window manager and waits until the manager runs; Ready()
    // tells whether both came up (Problem() says what failed).
    VirtualDisplay() : VirtualDisplay(kWidth, kHeight) {}
    // The same with a screen of the size.
    VirtualDisplay(int width, int height);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool Ready() const { return problem_.empty(); }
    const std::string& Problem() const { return problem_; }
    // ":<number>".
    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    bool StartServer();
    bool StartWindowManager();

    int width_;
    int height_;
    // DISPLAY before this display took it; none when it was not set.
    std::optional<std::string> previousName_;
    std::filesystem::path scratch_;
    ChildProcess server_;
    ChildProcess windowManager_;
    std::string name_;
    std::string problem_;
};

} // namespace desktop
