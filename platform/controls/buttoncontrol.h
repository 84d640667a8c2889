#pragma once
// The platform's button control (class "Button"): push buttons, check boxes, radio buttons and
// group boxes. A press and release of the left button over the button clicks it (check boxes
// and radio buttons change their state), and the parent hears BN_CLICKED through WM_COMMAND.
// Owner-drawn buttons (BS_OWNERDRAW) ask their parent with WM_DRAWITEM; the others send
// NM_CUSTOMDRAW first and a colour request, then draw themselves.
#include "platform/controls/commoncontrols.h"
#include "platform/window/window.h"

namespace plat {

// The class name of the button control.
inline constexpr const char* WC_BUTTON = "Button";

// Button styles (the low four bits are the kind).
constexpr DWORD BS_PUSHBUTTON = 0x0;
constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
constexpr DWORD BS_CHECKBOX = 0x2;
constexpr DWORD BS_AUTOCHECKBOX = 0x3;
constexpr DWORD BS_GROUPBOX = 0x7;
constexpr DWORD BS_AUTORADIOBUTTON = 0x9;
constexpr DWORD BS_OWNERDRAW = 0xB;
constexpr DWORD BS_TYPEMASK = 0xF;
constexpr DWORD BS_BITMAP = 0x80;
constexpr DWORD BS_LEFT = 0x100;
constexpr DWORD BS_RIGHT = 0x200;
constexpr DWORD BS_TOP = 0x400;
constexpr DWORD BS_BOTTOM = 0x800;

// Button messages.
constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;
constexpr UINT BM_GETSTATE = 0x00F2;
constexpr UINT BM_SETSTATE = 0x00F3;
constexpr UINT BM_SETSTYLE = 0x00F4;
constexpr UINT BM_CLICK = 0x00F5;
constexpr UINT BM_GETIMAGE = 0x00F6;
constexpr UINT BM_SETIMAGE = 0x00F7;
// Check states and the pushed bit of BM_GETSTATE.
constexpr LRESULT BST_UNCHECKED = 0x0;
constexpr LRESULT BST_CHECKED = 0x1;
constexpr LRESULT BST_PUSHED = 0x4;
// Image kind of BM_SETIMAGE.
constexpr WPARAM IMAGE_BITMAP = 0;
// Notification code of a click.
constexpr UINT BN_CLICKED = 0;

// Registers the button class (once; later calls do nothing).
void RegisterButtonClass();

// The class library's button: a window of the button class.
class CButton : public CWnd {
public:
    // Creates the button window; false when it could not be made.
    BOOL Create(const std::string& caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // The check state (BST_).
    int GetCheck() const;
    // Sets the check state.
    void SetCheck(int check);
    // The state bits (check state and BST_PUSHED).
    UINT GetState() const;
    // The style bits of the button.
    UINT GetButtonStyle() const;
    // Replaces the button style bits, with a repaint when asked.
    void SetButtonStyle(UINT style, BOOL redraw = 1);
    // Sets the bitmap shown by a BS_BITMAP button (not owned); the one before.
    HBITMAP SetBitmap(HBITMAP bitmap);
    // The bitmap of the button.
    HBITMAP GetBitmap() const;
};

// The class library's bitmap button: an owner-drawn button that shows one of four bitmaps
// (up, down, focused, disabled; not owned) by its state.
class CBitmapButton : public CButton {
public:
    // Takes the bitmaps (null: none; the up bitmap stands in for missing ones); false without
    // the up bitmap.
    BOOL LoadBitmaps(HBITMAP up, HBITMAP down, HBITMAP focus, HBITMAP disabled);
    // Sizes the window to the up bitmap.
    void SizeToContent();
    // Draws the bitmap of the state on the owner-draw request.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    HBITMAP bitmapUp = nullptr;
    HBITMAP bitmapDown = nullptr;
    HBITMAP bitmapFocus = nullptr;
    HBITMAP bitmapDisabled = nullptr;
};

} // namespace plat
