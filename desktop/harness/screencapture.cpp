#include "desktop/harness/screencapture.h"

#include "desktop/harness/xconnection.h"

#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <bit>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace desktop {

namespace {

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

// The test process's reader of the screen: one connection to the display and, where the display
// can share memory with the process, a segment as large as the screen that the X server has
// attached, both kept while the display stands. A connection and an attachment made for each
// picture would cost the X server more than the picture itself (it maps the segment anew). The
// reader is closed when its display ends, else by the process's end; the segment, marked for
// removal once both sides hold it, goes with the last of them.
class ScreenReader {
public:
    // The reader of the display the process uses now (DISPLAY: a path may start a display of
    // its own beside the test program's); null while that cannot be opened.
    static ScreenReader* Open() {
        const char* name = std::getenv("DISPLAY");
        ScreenReader*& reader = Readers()[name ? name : ""];
        if (reader == nullptr) {
            Display* display = XOpenDisplay(nullptr);
            if (display != nullptr)
                reader = new ScreenReader(display);
        }
        return reader;
    }
    // Closes the reader of the display of the name, which is about to end.
    static void Close(const std::string& name) {
        const auto found = Readers().find(name);
        if (found == Readers().end())
            return;
        delete found->second;
        Readers().erase(found);
    }

    ~ScreenReader() {
        if (shared_ != nullptr) {
            XShmDetach(display_, &segment_);
            ::shmdt(segment_.shmaddr);
            shared_->data = nullptr;
            XDestroyImage(shared_);
        }
        XCloseDisplay(display_);
    }

    ScreenPixels Read(ScreenTransfer transfer) {
        XErrorHandler previous = XSetErrorHandler(IgnoreXError);
        ScreenPixels screen;
        if (transfer == ScreenTransfer::kSharedMemory && shared_ != nullptr &&
            XShmGetImage(display_, DefaultRootWindow(display_), shared_, 0, 0, AllPlanes) != 0)
            screen = PixelsOf(*shared_);
        else
            screen = ReadByRequest();
        XSync(display_, False);
        XSetErrorHandler(previous);
        return screen;
    }

private:
    explicit ScreenReader(Display* display)
        : display_(display), width_(DisplayWidth(display, DefaultScreen(display))),
          height_(DisplayHeight(display, DefaultScreen(display))) {
        XErrorHandler previous = XSetErrorHandler(IgnoreXError);
        ShareSegment();
        XSetErrorHandler(previous);
    }

    // Makes the segment and the image on it; shared_ stays null when the display or this
    // process cannot share one.
    void ShareSegment() {
        if (!XShmQueryExtension(display_))
            return;
        Screen* screen = DefaultScreenOfDisplay(display_);
        XImage* image = XShmCreateImage(display_, DefaultVisualOfScreen(screen),
                                        unsigned(DefaultDepthOfScreen(screen)), ZPixmap, nullptr,
                                        &segment_, unsigned(width_), unsigned(height_));
        if (image == nullptr)
            return;
        const std::size_t bytes = std::size_t(image->bytes_per_line) * std::size_t(height_);
        segment_.shmid = ::shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (segment_.shmid >= 0) {
            void* attached = ::shmat(segment_.shmid, nullptr, 0);
            segment_.shmaddr =
                attached == reinterpret_cast<void*>(-1) ? nullptr : static_cast<char*>(attached);
        }
        image->data = segment_.shmaddr;
        segment_.readOnly = False;
        // The X server attaches the segment; one it could not attach answers the first
        // picture's request with an error (ignored here).
        const bool shared =
            segment_.shmaddr != nullptr && XShmAttach(display_, &segment_) &&
            XShmGetImage(display_, DefaultRootWindow(display_), image, 0, 0, AllPlanes) != 0;
        // Both sides hold the segment now, or never will: it goes with the last of them.
        if (segment_.shmid >= 0)
            ::shmctl(segment_.shmid, IPC_RMID, nullptr);
        if (shared) {
            shared_ = image;
            return;
        }
        if (segment_.shmaddr != nullptr)
            ::shmdt(segment_.shmaddr);
        image->data = nullptr;
        XDestroyImage(image);
    }

    // The root window's picture in the reply to the request.
    ScreenPixels ReadByRequest() {
        XImage* image = XGetImage(display_, DefaultRootWindow(display_), 0, 0, unsigned(width_),
                                  unsigned(height_), AllPlanes, ZPixmap);
        if (image == nullptr)
            return {};
        ScreenPixels screen = PixelsOf(*image);
        XDestroyImage(image);
        return screen;
    }

    // The readers by display name. A reader left at the process's end is never deleted: its
    // display may be gone by then, and closing a connection to it would end the process with
    // an X error.
    static std::map<std::string, ScreenReader*>& Readers() {
        static auto* readers = new std::map<std::string, ScreenReader*>;
        return *readers;
    }

    Display* display_;
    int width_;
    int height_;
    XShmSegmentInfo segment_{};
    XImage* shared_ = nullptr; // the picture on the segment; null without one
};

} // namespace

void CloseScreenReader(const std::string& display) {
    ScreenReader::Close(display);
}

ScreenPixels ReadScreenPixels(ScreenTransfer transfer) {
    ScreenReader* reader = ScreenReader::Open();
    return reader == nullptr ? ScreenPixels{} : reader->Read(transfer);
}

} // namespace desktop
