#pragma once
// The program's tab control: without visual styles it draws its tabs itself, in the
// background colour of the dialog's texture with a text colour per tab, and fills its
// background from that texture. It tells its owner about clicks through links.
#include "framework/base/link.h"
#include "framework/draw/brush.h"
#include "framework/draw/color.h"
#include "framework/draw/texture.h"
#include "platform/controls/tabcontrol.h"

#include <array>
#include <memory>

class RZTabCtrl : public plat::CTabCtrl {
public:
    // The number of tabs with a text colour of their own.
    static constexpr int kTabTextColourCount = 40;

    // Light grey, a plain texture of it, no brush, every tab in the window-text colour.
    RZTabCtrl();
    ~RZTabCtrl() override;

    // Creates the control window (owner-drawn tabs without visual styles) and routes its
    // messages through this object; false when it could not be made.
    bool Create(plat::DWORD style, const plat::RECT& rect, plat::CWnd* parent, plat::UINT id);
    // Takes over an existing control window, such as one of a dialog's description; false for
    // no window.
    bool SubclassWindow(plat::HWND window);
    // Before the window is taken over: the tabs become owner-drawn without visual styles.
    virtual void PreSubclassWindow();

    // Takes the texture for the background; the tab colour becomes the texture's colour on
    // the control (kept without a window), lightened on screens of more than 8 bits. Replaces
    // the brush by a solid one of that colour and answers it (owned by the control).
    Brush* ChangeBackgroundTexture(const Texture& newTexture);
    // Moves the focus tab one back or on, wrapping at both ends; nothing without tabs.
    void CycleFocus(bool backwards);
    // Turns to the next tab (the previous one when backwards), wrapping at both ends, as a
    // click on it would; what Tab does in an edit on one of the control's pages.
    void StepTab(bool backwards);
    // Sent to a tab control by an edit on one of its pages (wParam 1: backwards); a tab
    // control of the program answers 1 after StepTab, any other 0.
    static constexpr plat::UINT kStepTabMessage = plat::WM_USER + 0x300;
    // Draws the inside of a tab: filled with the brush (else the tab colour), its text in the
    // tab's own colour (tabs from 40 on in the context's current text colour).
    virtual void DrawItem(const plat::DRAWITEMSTRUCT& item);

    plat::BOOL OnWndMsg(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                        plat::LRESULT* result) override;

    // The colour tabs are filled with.
    Color backColour;
    // What the control's background is filled with.
    Texture texture;
    // Called with the control after a left click changed the focus tab.
    Link selectLink;
    // Called with the click point (a plat::POINT in client coordinates) on a right click.
    Link rightClickLink;
    // The brush of ChangeBackgroundTexture; none before.
    std::unique_ptr<Brush> backBrush;
    // The focus tab after the last left click.
    int focusIndex = 0;
    // While set, left clicks change nothing (the tab pane raises it when switching is forbidden).
    bool ignoreClicks = false;
    // The text colour of each tab.
    std::array<plat::COLORREF, kTabTextColourCount> tabTextColours;

private:
    // Fills the client area from the texture; false with visual styles (default erasing).
    bool EraseBackground(plat::HDC dc);
};
