#include "desktop/harness/screencapture.h"

#include "desktop/harness/xconnection.h"

#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <bit>
#include <cstddef>
#include <cstring>

namespace desktop {

namespace {

// A shared memory segment of this process that the X server writes the screen's picture into:
// made once, as large as the largest screen read, and kept for the process's life. It is marked
// for removal at once, so that it goes with the process however the process ends; Linux lets
// the X server attach a marked segment while this process holds it.
struct PictureSegment {
    int id = -1;
    char* address = nullptr;
    std::size_t size = 0;

    // Whether the segment holds the bytes; a larger one replaces it when not.
    bool Hold(std::size_t bytes) {
        if (size >= bytes)
            return true;
        if (address != nullptr)
            ::shmdt(address);
        *this = {};
        const int made = ::shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (made < 0)
            return false;
        void* attached = ::shmat(made, nullptr, 0);
        ::shmctl(made, IPC_RMID, nullptr);
        if (attached == reinterpret_cast<void*>(-1))
            return false;
        *this = {made, static_cast<char*>(attached), bytes};
        return true;
    }
};

PictureSegment& Segment() {
    static PictureSegment segment;
    return segment;
}

// Whether the picture's pixels are 32-bit words 0x??RRGGBB in this machine's byte order, as a
// 24-bit screen gives them.
bool IsPackedRgb(const XImage& image) {
    const int ownOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    return image.bits_per_pixel == 32 && image.byte_order == ownOrder &&
           image.red_mask == 0xFF0000 && image.green_mask == 0xFF00 && image.blue_mask == 0xFF;
}

// The picture's pixels as the screen's, the byte above the colour cleared; empty pixels when
// they are not packed colours.
ScreenPixels PixelsOf(const XImage& image) {
    if (!IsPackedRgb(image))
        return {};
    ScreenPixels screen{image.width, image.height, {}};
    screen.pixels.resize(std::size_t(image.width) * std::size_t(image.height));
    for (int y = 0; y < image.height; ++y) {
        std::uint32_t* row = screen.pixels.data() + std::size_t(y) * std::size_t(image.width);
        std::memcpy(row, image.data + std::ptrdiff_t(y) * image.bytes_per_line,
                    std::size_t(image.width) * 4);
        for (int x = 0; x < image.width; ++x)
            row[x] &= 0xFFFFFF;
    }
    return screen;
}

// The root window's picture in the reply to the request.
ScreenPixels ReadByRequest(Display* display, int width, int height) {
    XImage* image = XGetImage(display, DefaultRootWindow(display), 0, 0, unsigned(width),
                              unsigned(height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return {};
    ScreenPixels screen = PixelsOf(*image);
    XDestroyImage(image);
    return screen;
}

// The root window's picture through the shared segment; false when the display or this process
// cannot share one (the answer is then left empty).
bool ReadThroughSegment(Display* display, int width, int height, ScreenPixels* screen) {
    if (!XShmQueryExtension(display))
        return false;
    Screen* root = DefaultScreenOfDisplay(display);
    XShmSegmentInfo shared{};
    XImage* image =
        XShmCreateImage(display, DefaultVisualOfScreen(root), unsigned(DefaultDepthOfScreen(root)),
                        ZPixmap, nullptr, &shared, unsigned(width), unsigned(height));
    if (image == nullptr)
        return false;
    PictureSegment& segment = Segment();
    bool read = false;
    if (segment.Hold(std::size_t(image->bytes_per_line) * std::size_t(height))) {
        shared.shmid = segment.id;
        shared.shmaddr = image->data = segment.address;
        shared.readOnly = False;
        // A segment the server cannot attach makes the read fail: the request is answered with
        // an error, which the connection's handler ignores.
        if (XShmAttach(display, &shared)) {
            read = XShmGetImage(display, DefaultRootWindow(display), image, 0, 0, AllPlanes) != 0;
            if (read)
                *screen = PixelsOf(*image);
            XShmDetach(display, &shared);
        }
    }
    // The image's data is the segment, which stays.
    image->data = nullptr;
    XDestroyImage(image);
    return read;
}

} // namespace

ScreenPixels ReadScreenPixels(ScreenTransfer transfer) {
    return OnDisplay(ScreenPixels{}, [transfer](Display* display) {
        const int width = DisplayWidth(display, DefaultScreen(display));
        const int height = DisplayHeight(display, DefaultScreen(display));
        ScreenPixels screen;
        if (transfer == ScreenTransfer::kSharedMemory &&
            ReadThroughSegment(display, width, height, &screen))
            return screen;
        return ReadByRequest(display, width, height);
    });
}

} // namespace desktop
