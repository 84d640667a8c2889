#pragma once
// The tool-bar control ("ToolbarWindow32"): a row of buttons with images from an image list
// and texts from the bar's string list, each bound to a command id. A click sends WM_COMMAND
// (the command id, the bar) to the parent; hot-item changes and custom drawing are raised as
// notifications (controlwnd.h); mouse messages are relayed to the bar's tool tip. With the
// chevron style a bar narrower than its buttons hides the buttons that do not fit whole and
// shows a chevron at its right end, whose menu offers them.
#include "platform/controls/controlwnd.h"
#include "platform/window/imagelist.h"

namespace plat {

class CToolTipCtrl;

// The class name of the tool-bar control.
inline constexpr const char* TOOLBARCLASSNAME = "ToolbarWindow32";

// Tool-bar styles and the common-control placement styles.
constexpr DWORD TBSTYLE_TOOLTIPS = 0x0100;
constexpr DWORD TBSTYLE_FLAT = 0x0800;
constexpr DWORD TBSTYLE_LIST = 0x1000;
constexpr DWORD CCS_NORESIZE = 0x0004;
// Extended styles (TB_SETEXTENDEDSTYLE). The chevron is this layer's own: buttons that do not
// fit whole are hidden and offered in the menu of a chevron at the bar's right end.
constexpr DWORD TBSTYLE_EX_CHEVRON = 0x00010000;
constexpr DWORD CCS_NOPARENTALIGN = 0x0008;
// Button states.
constexpr BYTE TBSTATE_CHECKED = 0x01;
constexpr BYTE TBSTATE_PRESSED = 0x02;
constexpr BYTE TBSTATE_ENABLED = 0x04;
constexpr BYTE TBSTATE_HIDDEN = 0x08;
constexpr BYTE TBSTATE_INDETERMINATE = 0x10;
// Button styles.
constexpr BYTE BTNS_BUTTON = 0x00;
constexpr BYTE BTNS_SEP = 0x01;
constexpr BYTE BTNS_CHECK = 0x02;
constexpr BYTE BTNS_GROUP = 0x04;
constexpr BYTE BTNS_AUTOSIZE = 0x10;

// Tool-bar requests.
constexpr UINT TB_ENABLEBUTTON = WM_USER + 1;
constexpr UINT TB_CHECKBUTTON = WM_USER + 2;
constexpr UINT TB_PRESSBUTTON = WM_USER + 3;
constexpr UINT TB_ISBUTTONENABLED = WM_USER + 9;
constexpr UINT TB_ISBUTTONCHECKED = WM_USER + 10;
constexpr UINT TB_ISBUTTONPRESSED = WM_USER + 11;
constexpr UINT TB_SETSTATE = WM_USER + 17;
constexpr UINT TB_GETSTATE = WM_USER + 18;
constexpr UINT TB_ADDBUTTONSA = WM_USER + 20;
constexpr UINT TB_DELETEBUTTON = WM_USER + 22;
constexpr UINT TB_GETBUTTON = WM_USER + 23;
constexpr UINT TB_BUTTONCOUNT = WM_USER + 24;
constexpr UINT TB_COMMANDTOINDEX = WM_USER + 25;
constexpr UINT TB_ADDSTRINGA = WM_USER + 28;
constexpr UINT TB_GETITEMRECT = WM_USER + 29;
constexpr UINT TB_BUTTONSTRUCTSIZE = WM_USER + 30;
constexpr UINT TB_SETBUTTONSIZE = WM_USER + 31;
constexpr UINT TB_SETBITMAPSIZE = WM_USER + 32;
constexpr UINT TB_AUTOSIZE = WM_USER + 33;
constexpr UINT TB_GETTOOLTIPS = WM_USER + 35;
constexpr UINT TB_SETTOOLTIPS = WM_USER + 36;
constexpr UINT TB_CHANGEBITMAP = WM_USER + 43;
constexpr UINT TB_GETBUTTONTEXTA = WM_USER + 45;
constexpr UINT TB_SETIMAGELIST = WM_USER + 48;
constexpr UINT TB_GETIMAGELIST = WM_USER + 49;
constexpr UINT TB_SETHOTIMAGELIST = WM_USER + 52;
constexpr UINT TB_GETHOTIMAGELIST = WM_USER + 53;
constexpr UINT TB_SETDISABLEDIMAGELIST = WM_USER + 54;
constexpr UINT TB_GETDISABLEDIMAGELIST = WM_USER + 55;
constexpr UINT TB_GETBUTTONSIZE = WM_USER + 58;
constexpr UINT TB_GETBUTTONINFOA = WM_USER + 65;
constexpr UINT TB_SETBUTTONINFOA = WM_USER + 66;
constexpr UINT TB_HITTEST = WM_USER + 69;
constexpr UINT TB_GETHOTITEM = WM_USER + 71;
constexpr UINT TB_SETHOTITEM = WM_USER + 72;
constexpr UINT TB_GETMAXSIZE = WM_USER + 83;
constexpr UINT TB_SETEXTENDEDSTYLE = WM_USER + 84;
constexpr UINT TB_GETEXTENDEDSTYLE = WM_USER + 85;
// This layer's own request: the chevron's rectangle in the bar (empty while every button fits).
constexpr UINT TB_GETCHEVRONRECT = WM_USER + 200;
// The width of the chevron.
inline constexpr int ToolBarChevronWidth = 14;

// Tool-bar notifications.
constexpr UINT TBN_HOTITEMCHANGE = static_cast<UINT>(-713);
// Flags of the hot-item change.
constexpr DWORD HICF_MOUSE = 0x01;
constexpr DWORD HICF_LEAVING = 0x20;

// One button as added: image index (negative: none), command id, state, style, the owner's
// data and the index of its text in the bar's string list.
struct TBBUTTON {
    int iBitmap = 0;
    int idCommand = 0;
    BYTE fsState = 0;
    BYTE fsStyle = 0;
    BYTE bReserved[6] = {};
    std::uintptr_t dwData = 0;
    std::intptr_t iString = 0;
};

// Masks of the button-information requests.
constexpr DWORD TBIF_IMAGE = 0x00000001;
constexpr DWORD TBIF_TEXT = 0x00000002;
constexpr DWORD TBIF_STATE = 0x00000004;
constexpr DWORD TBIF_STYLE = 0x00000008;
constexpr DWORD TBIF_COMMAND = 0x00000020;
constexpr DWORD TBIF_BYINDEX = 0x80000000;

// What TB_GETBUTTONINFOA and TB_SETBUTTONINFOA read or write, chosen by the mask.
struct TBBUTTONINFOA {
    UINT cbSize = sizeof(TBBUTTONINFOA);
    DWORD dwMask = 0;
    int idCommand = 0;
    int iImage = 0;
    BYTE fsState = 0;
    BYTE fsStyle = 0;
    WORD cx = 0;
    std::uintptr_t lParam = 0;
    char* pszText = nullptr;
    int cchText = 0;
};

// The hot-item change notification: the old and new command ids and why.
struct NMTBHOTITEM {
    NMHDR hdr;
    int idOld = 0;
    int idNew = 0;
    DWORD dwFlags = 0;
};

// The tool bar's custom-draw block: the common part and the colours it draws a button with.
struct NMTBCUSTOMDRAW {
    NMCUSTOMDRAW nmcd;
    COLORREF clrText = 0;
    COLORREF clrBtnFace = 0;
    COLORREF clrBtnHighlight = 0;
    RECT rcText;
    int nStringBkMode = 0;
};

// Registers the tool-bar class; repeated calls do nothing.
void RegisterToolBarClass();

// The class library's tool-bar object.
class CToolBarCtrl : public CControlWnd {
public:
    // Creates the bar; false on failure.
    bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Adds buttons at the end; false on failure.
    bool AddButtons(int count, const TBBUTTON* buttons);
    // Adds a list of NUL-terminated texts ended by a second NUL; the index of the first.
    int AddStrings(const char* strings);
    // Enables, presses or checks the button of the command id; false when there is none.
    bool EnableButton(int id, bool enable);
    bool PressButton(int id, bool press);
    bool CheckButton(int id, bool check);
    // The state of the button of the command id.
    bool IsButtonEnabled(int id) const;
    bool IsButtonPressed(int id) const;
    bool IsButtonChecked(int id) const;
    // The button at the position; false outside.
    bool GetButton(int index, TBBUTTON* button) const;
    // The number of buttons, separators included.
    int GetButtonCount() const;
    // The position of the button of the command id; -1 when none.
    int CommandToIndex(int id) const;
    // The rectangle of the button at the position; false outside.
    bool GetItemRect(int index, RECT* rect) const;
    // Installs the normal / disabled / hot image list (not owned); the previous one.
    CImageList* SetImageList(CImageList* list);
    CImageList* SetDisabledImageList(CImageList* list);
    CImageList* SetHotImageList(CImageList* list);
    // The normal / hot image list; null when none.
    CImageList* GetImageList() const;
    CImageList* GetHotImageList() const;
    // The size of all buttons together; false when there are none.
    bool GetMaxSize(SIZE* size) const;
    // The standard button size: width in the low word, height in the high word.
    DWORD GetButtonSize() const;
    // Sets the size of the buttons (buttons with a text may be wider, none is narrower than
    // its image or lower than its content); false for sizes below 1.
    bool SetButtonSize(SIZE size);
    // The position of the button under the client point; negative when there is none.
    int HitTest(const POINT* point) const;
    // Reads / writes button information of the command id (or position with TBIF_BYINDEX).
    int GetButtonInfo(int id, TBBUTTONINFOA* info) const;
    bool SetButtonInfo(int id, TBBUTTONINFOA* info);
    // The tool tip that mouse messages are relayed to.
    void SetToolTips(CToolTipCtrl* toolTip);
    // The relayed tool tip's window; null when none.
    HWND GetToolTips() const;
    // The position of the hot button; -1 when none.
    int GetHotItem() const;
    // Makes the button at the position hot (-1: none); the previously hot position.
    int SetHotItem(int index);
    // Sets the extended styles; the previous ones.
    DWORD SetExtendedStyle(DWORD styles);
    DWORD GetExtendedStyle() const;
    // The chevron's rectangle; false while every button fits (or without the chevron style).
    bool GetChevronRect(RECT* rect) const;
    // Whether the button at the position is hidden behind the chevron.
    bool IsButtonClipped(int index) const;
};

} // namespace plat
