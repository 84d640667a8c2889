#pragma once
// The fixture of window tests: the library started, a shown top-level host window, and
// helpers that pump the queue, read pixels and write screenshots; control tests add input.
#include "framework/window/tests/pumpuntil.h"
#include "framework/window/window.h"
#include "framework/window/zwinit.h"
#include "platform/system/clock.h"
#include "platform/window/imagecodec.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

class HostWindowTest : public ::testing::Test {
protected:
    // A host of the size: its client area when clientSize is set, else the whole window.
    HostWindowTest(const Size& size, bool clientSize) : hostSize(size), sizeIsClient(clientSize) {}
    void SetUp() override {
        ZWInit();
        host = std::make_unique<Window>(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        if (sizeIsClient)
            host->ChangeOutputSizePixel(hostSize);
        else
            host->ChangeSizePixel(hostSize);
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
    // Dispatches messages (timers included) for the given time.
    static void PumpFor(unsigned milliseconds) {
        const auto end = plat::GetTickCount() + milliseconds;
        while (static_cast<int>(end - plat::GetTickCount()) > 0) {
            plat::MsgWaitForMultipleObjects(0, nullptr, 0, 5, plat::QS_ALLINPUT);
            Pump();
        }
    }

public:
    // The colour of a pixel of the window's backing image.
    static plat::COLORREF Pixel(plat::HWND hwnd, int x, int y) {
        const plat::HDC dc = plat::GetDC(hwnd);
        const plat::COLORREF color = plat::GetPixel(dc, x, y);
        plat::ReleaseDC(hwnd, dc);
        return color;
    }
    static plat::COLORREF Pixel(const Window& window, int x, int y) {
        return Pixel(window.GetHWND(), x, y);
    }

protected:
    // Writes the window's picture to screenshots/<name> of the build folder.
    static void SaveScreenshot(const Window& window, const char* name) {
        std::filesystem::create_directories(ARDENIX_SCREENSHOTS);
        const std::string path = std::string(ARDENIX_SCREENSHOTS) + "/" + name;
        ASSERT_TRUE(plat::SaveWindowImage(window.GetHWND(), path));
        EXPECT_GT(std::filesystem::file_size(path), 0u);
    }

    std::unique_ptr<Window> host;

private:
    Size hostSize;
    bool sizeIsClient;
};

// Control tests: a host window of 300 x 200 pixels as the controls' parent, with key and
// mouse input sent as platform messages.
class ControlTest : public HostWindowTest {
protected:
    ControlTest() : HostWindowTest(Size(300, 200), false) {}
    static plat::LPARAM Pos(int x, int y) { return plat::MAKELPARAM(x, y); }
    // A press and release of the left button at a client point of the window.
    static void Click(plat::HWND hwnd, int x, int y) {
        plat::SendMessage(hwnd, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, Pos(x, y));
        plat::SendMessage(hwnd, plat::WM_LBUTTONUP, 0, Pos(x, y));
    }
    // A key press as the keyboard delivers it: key down, the character (when given), key up.
    static void Key(plat::HWND hwnd, plat::WPARAM virtualKey, char character = 0) {
        plat::PostMessage(hwnd, plat::WM_KEYDOWN, virtualKey, 1);
        if (character != 0)
            plat::PostMessage(hwnd, plat::WM_CHAR, static_cast<unsigned char>(character), 1);
        plat::PostMessage(hwnd, plat::WM_KEYUP, virtualKey, static_cast<plat::LPARAM>(0xC0000001u));
        Pump();
    }
    // Types the text character by character.
    static void Type(plat::HWND hwnd, const char* text) {
        for (const char* c = text; *c; ++c) {
            plat::PostMessage(hwnd, plat::WM_CHAR, static_cast<unsigned char>(*c), 1);
            Pump();
        }
    }

    // The controls' parent: the host window.
    std::unique_ptr<Window>& parentWindow = host;
};
