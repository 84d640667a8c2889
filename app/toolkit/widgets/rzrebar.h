#pragma once
// RZReBar: the rebar at the top of a frame window. It holds the menu bar, the tool bars, the
// message bar and the combo bar as bands, shows and hides bands, paints the program's
// window background behind them (unless visual styles draw it), answers the tool tips of the
// bars' buttons with the frame's command texts, and reports a right click (the frame answers
// with its bar menu). Commands and menu notices of the bars in its bands go on to the frame.
#include "framework/base/link.h"
#include "framework/base/sstring.h"
#include "framework/draw/geometry.h"
#include "platform/controls/rebarcontrol.h"

class RZReBar : public plat::CReBar {
public:
    // The rebar's control identifier, its bar style (band borders) and window style (child,
    // visible, clipping siblings and children, along the top).
    static constexpr unsigned kControlId = 59396;
    static constexpr plat::DWORD kBarStyle = 0x400;
    static constexpr plat::DWORD kWindowStyle = 0x56002000;
    // Room of a tool tip's text buffer, terminator included.
    static constexpr int kToolTipRoom = 80;

    // The help text of a command of the frame around the window; empty when it has none.
    using CommandTextSource = SString (*)(plat::HWND window, unsigned command);

    // Makes the rebar in the frame; false on failure.
    bool Create(plat::CWnd* parent);
    // Sizes the tool bar (or menu bar) to its largest size, 2 pixels higher, and adds it as a
    // band with the style; false when the bar reports no size.
    bool AddToolBar(plat::CWnd* toolBar, plat::DWORD bandStyle);
    // Shows or hides a band with its child; false for a band that does not exist.
    bool ShowBand(int band, bool show);
    // The band whose child is the window; -1 when none.
    int FindBand(plat::HWND child) const;
    // Gives the last band the least child width and height of the size's values above 0 (the
    // others 0); nothing without bands.
    void SetLastBandMinSize(const Size& size);
    // The handler of a right click, called with a pointer to the click's screen point (a Point).
    void SetRightClickHdl(const Link& handler) { rightClickLink = handler; }
    // Erasing, right clicks and tool-tip texts; commands and menu notices go to the frame.
    plat::BOOL OnWndMsg(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                        plat::LRESULT* result) override;

    // Installs where rebars find command texts (the frame-window manager installs the
    // program's while it exists); null: none.
    static void SetCommandTextSource(CommandTextSource source);

    // Called with the click point in screen coordinates.
    Link rightClickLink;
    // Whether the rebar answers tool tips.
    bool toolTipsOn = true;
    // The text of the last tool tip answered (it must outlive the notification).
    SString toolTipText;

private:
    // Fills the client area with the design's background; false when visual styles draw it.
    bool EraseBackground(plat::HDC dc);
    // Answers a tool tip's text request; whether it supplied a text.
    bool AnswerToolTip(plat::NMHDR* header, bool wide, plat::LRESULT* result);
};
