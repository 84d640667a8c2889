#pragma once
// RZReBar: the rebar at the top of a frame window. It holds the menu bar, the tool bars, the
// message bar and the combo bar as bands, shows and hides bands, and reports a right click
// (the frame answers with its bar menu). Commands and menu notices of the bars in its bands go
// on to the frame.
#include "framework/base/link.h"
#include "platform/controls/rebarcontrol.h"

class RZReBar : public plat::CReBar {
public:
    // The rebar's control identifier, its bar style (band borders) and window style (child,
    // visible, clipping siblings and children, along the top).
    static constexpr unsigned kControlId = 59396;
    static constexpr plat::DWORD kBarStyle = 0x400;
    static constexpr plat::DWORD kWindowStyle = 0x56002000;

    // Makes the rebar in the frame; false on failure.
    bool Create(plat::CWnd* parent);
    // Sizes the tool bar (or menu bar) to its largest size, 2 pixels higher, and adds it as a
    // band with the style; false when the bar reports no size.
    bool AddToolBar(plat::CWnd* toolBar, plat::DWORD bandStyle);
    // Shows or hides a band with its child; false for a band that does not exist.
    bool ShowBand(int band, bool show);
    // The band whose child is the window; -1 when none.
    int FindBand(plat::HWND child) const;
    // The handler of a right click, called with a pointer to the click's screen point (a Point).
    void SetRightClickHdl(const Link& handler) { rightClickHdl = handler; }
    // A right click calls the handler.
    plat::BOOL OnWndMsg(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                        plat::LRESULT* result) override;

private:
    Link rightClickHdl;
};
