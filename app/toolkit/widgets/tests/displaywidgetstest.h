#pragma once
// What the tests of the display widgets, the touch screen and the progress window share: the
// window library started with a shown host window, pixel and screenshot helpers, and a link
// target that counts its calls.
#include "framework/base/link.h"
#include "framework/window/window.h"
#include "framework/window/zwinit.h"
#include "platform/window/imagecodec.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

// A colour from 8-bit channels.
inline Color WidgetRgb(unsigned red, unsigned green, unsigned blue) {
    return Color(static_cast<unsigned long>(red | green << 8 | blue << 16));
}

// Counts the calls of the links made from it.
class WidgetCallCounter : public LinkHdl {
public:
    long OnCall(void*) {
        ++calls;
        return 0;
    }
    Link MakeLink() { return Link(this, static_cast<Link::Function>(&WidgetCallCounter::OnCall)); }
    int calls = 0;
};

class DisplayWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZWInit();
        host = std::make_unique<Window>(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        host->ChangeOutputSizePixel(Size(420, 320));
        host->Show();
        Pump();
    }
    void TearDown() override {
        host.reset();
        Pump();
        ZWExit();
    }
    // Dispatches everything queued.
    static void Pump() {
        plat::MSG msg;
        while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
            plat::DispatchMessage(&msg);
    }
    // The colour of a pixel of the window's backing image.
    static Color PixelOf(Window& window, int x, int y) {
        const plat::HDC dc = plat::GetDC(window.GetHWND());
        const Color color(static_cast<unsigned long>(plat::GetPixel(dc, x, y)));
        plat::ReleaseDC(window.GetHWND(), dc);
        return color;
    }
    // Places the window, shows it and lets it paint.
    template <typename T>
    std::unique_ptr<T> Place(std::unique_ptr<T> window, int x, int y, int w, int h) {
        window->SetPosSizePixel(Point(x, y), Size(w, h));
        window->Show();
        Pump();
        return window;
    }
    // Writes the window's picture to screenshots/<name> of the build folder.
    static void SaveScreenshot(Window& window, const char* name) {
        std::filesystem::create_directories(ARDENIX_SCREENSHOTS);
        const std::string path = std::string(ARDENIX_SCREENSHOTS) + "/" + name;
        ASSERT_TRUE(plat::SaveWindowImage(window.GetHWND(), path));
        EXPECT_GT(std::filesystem::file_size(path), 0u);
    }

    std::unique_ptr<Window> host;
};
