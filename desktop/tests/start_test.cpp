// Start: the program as a user starts it paints its portal whole, at its own size, without any
// forced redraw (no expose from outside, no input: the path only looks at the screen), and
// without a sizing handle below it. How soon the portal shows is the start-up benchmark's
// figure (desktop/bench), where a loaded test machine cannot blur it.
#include "desktop/tests/desktoptest.h"

#include <fstream>

namespace desktoptest {
namespace {

// The side of the portal picture's board.
constexpr int kBoardSize = 320;

using StartPath = DesktopTest;

TEST_F(StartPath, ThePortalPaintsItselfWholeAtItsSizeWithoutASizingHandle) {
    ASSERT_TRUE(program.Start());
    const WindowId portal = desk.WaitForWindow(kTitle, kStartWait);
    ASSERT_NE(portal, 0u) << "no window titled Ardenix; " << desk.Shot("no-window");
    const Rect window = desk.WindowRect(portal);
    EXPECT_EQ(window.width, kPortalWidth);
    EXPECT_EQ(window.height, kPortalHeight);
    bool shown = false;
    const ScreenImage image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return ShowsPortal(now, window); }, kStartWait, &shown);
    ASSERT_TRUE(shown) << "the portal was not painted; " << desk.Shot("portal-unpainted", image);
    // The picture is drawn whole, at its own size: the board's light squares span its 320 px.
    const Rect board = image.FindColour(window, kLightSquare, 6);
    EXPECT_NEAR(board.width, kBoardSize, 2) << desk.Shot("board-cut", image);
    EXPECT_NEAR(board.height, kBoardSize, 2) << desk.Shot("board-cut", image);
    // The portal keeps its size: the window manager draws no sizing handle below it, only a
    // border as thin as the sides.
    const ManagedWindow managed = ManagedWindow::Read(portal);
    EXPECT_EQ(managed.frameBottom, managed.frameLeft) << desk.Shot("portal-sizing-handle", image);
    desk.Shot("portal", image);
}

// Libraries the portal does not need, which a start must not have loaded by the time the portal
// shows: the OpenGL driver (a 3D board or the browser sets it up when first shown), the web
// browser's engine with Qt Quick, Qt Widgets (which nothing of the program uses), the
// keyring's library with GIO, which it brings (opened when an account password is first stored
// or looked up), the tablebase library (opened when the tablebases are first used), the sound
// output, the speech engine and the synthesiser (opened with the first sound, spoken text or
// tune), the media decoders (the first video or recording), the 3D boards' physics, the sky's
// almanac, the printing system, the JPEG decoder (the first JPEG picture), and the network's
// module with TLS and HTTP (the first connection).
constexpr const char* kLibrariesLoadedWhenFirstUsed[] = {
    "libGLX_mesa.so",
    "libEGL_mesa.so",
    "_dri.so",
    "libLLVM",
    "libardenixbrowser.so",
    "libQt6WebEngineCore.so",
    "libQt6Quick.so",
    "libQt6Widgets.so",
    "libsecret-1.so",
    "libgio-2.0.so",
    "libTablink.so",
    "libopenal.so",
    "libespeak-ng.so",
    "libfluidsynth.so",
    "libgstreamer-1.0.so",
    "libavcodec.so",
    "libavformat.so",
    "libode.so",
    "libnova",
    "libcups.so",
    "libjpeg.so",
    "libardenixnetwork.so",
    "libQt6Network.so",
    "libssl.so",
    "libcurl",
};

// The files the process has mapped, one line each as /proc lists them.
std::vector<std::string> MappedFiles(int pid) {
    std::ifstream maps(std::filesystem::path("/proc") / std::to_string(pid) / "maps");
    std::vector<std::string> files;
    for (std::string line; std::getline(maps, line);)
        if (const auto slash = line.find('/'); slash != std::string::npos)
            files.push_back(line.substr(slash));
    return files;
}

TEST_F(StartPath, TheShownPortalHasLoadedNoLibraryItDoesNotShow) {
    ASSERT_NE(StartToPortal(), 0u) << desk.Shot("no-portal");
    const std::vector<std::string> files = MappedFiles(program.Pid());
    ASSERT_FALSE(files.empty()) << "the program's mapped files could not be read";
    for (const char* library : kLibrariesLoadedWhenFirstUsed)
        for (const std::string& file : files)
            EXPECT_EQ(file.find(library), std::string::npos) << file;
}

} // namespace
} // namespace desktoptest
