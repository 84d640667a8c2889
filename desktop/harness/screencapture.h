#pragma once
// The pixels of the X display's screen as a user sees it, read inside the test process: the root
// window's picture in one request, as ImageMagick's `import -window root` reads it on a display
// with one installed colour map (Xvfb's): there the X server composes the windows of every depth
// (32-bit windows, Qt's pop-ups) into the root window's picture itself. The picture comes through
// shared memory (MIT-SHM) on one connection kept for the process's life, which spares the X
// server and the test the copy of some megabytes through the socket for each picture; a display
// without it answers the plain request.
#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

struct ScreenPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // 0x00RRGGBB, row by row; empty when nothing was read
};

// How the picture comes from the X server.
enum class ScreenTransfer {
    kSharedMemory, // through a shared memory segment, the plain request where that fails
    kRequest,      // in the reply to the request, through the connection's socket
};

// The screen now; empty pixels when the display cannot be opened, the picture not read, or the
// screen's pixels are not 24-bit colours in 32-bit words (the test display's 24-bit screen).
ScreenPixels ReadScreenPixels(ScreenTransfer transfer = ScreenTransfer::kSharedMemory);

// Closes the connection the pictures of the display (":<number>") came through: the display is
// about to end, and a later one may take its number.
void CloseScreenReader(const std::string& display);

} // namespace desktop
