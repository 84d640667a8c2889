#pragma once
// The least main frame of the program: a top-level window titled with the edition's name that
// fills its client area with the window background colour and shows the name in its middle.
// A close request asks the application whether every frame may close (CanCloseAllFrames);
// when it may, the window goes and the message loop ends. The frames issue gives it its menu,
// bars and panes.
#include "framework/base/sstring.h"
#include "platform/system/messagequeue.h"

class RZApp;

class MainFrame {
public:
    // Creates the window (hidden) with the title, asking app before it closes.
    MainFrame(RZApp& app, const SString& title);
    // Destroys the window when it still exists.
    ~MainFrame();
    MainFrame(const MainFrame&) = delete;
    MainFrame& operator=(const MainFrame&) = delete;

    // The window; null after it was destroyed.
    plat::HWND GetHwnd() const { return hwnd_; }
    // Sets the window's title.
    void SetTitle(const SString& title);

private:
    static plat::LRESULT WindowProc(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam,
                                    plat::LPARAM lParam);
    plat::LRESULT Handle(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
    void Paint();

    RZApp& app_;
    plat::HWND hwnd_ = nullptr;
    SString title_;
};
