#pragma once
// The platform's combo box (class "ComboBox"): a face showing the selected entry and a
// drop-down list (a pop-up window of class "ComboLBox" below the face) of text entries, each
// with a data value. Choosing an entry with the mouse or the arrow keys tells the parent
// CBN_SELCHANGE through WM_COMMAND; selecting by message does not.
#include "platform/window/window.h"

namespace plat {

// The class names of the combo box and of its drop-down list.
inline constexpr const char* WC_COMBOBOX = "ComboBox";
inline constexpr const char* WC_COMBOLBOX = "ComboLBox";

// Combo box styles.
constexpr DWORD CBS_DROPDOWN = 0x0002;
constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
constexpr DWORD CBS_HASSTRINGS = 0x0200;

// Combo box messages.
constexpr UINT CB_ADDSTRING = 0x0143;
constexpr UINT CB_DELETESTRING = 0x0144;
constexpr UINT CB_GETCOUNT = 0x0146;
constexpr UINT CB_GETCURSEL = 0x0147;
constexpr UINT CB_GETLBTEXT = 0x0148;
constexpr UINT CB_GETLBTEXTLEN = 0x0149;
constexpr UINT CB_INSERTSTRING = 0x014A;
constexpr UINT CB_RESETCONTENT = 0x014B;
constexpr UINT CB_FINDSTRING = 0x014C;
constexpr UINT CB_SELECTSTRING = 0x014D;
constexpr UINT CB_SETCURSEL = 0x014E;
constexpr UINT CB_SHOWDROPDOWN = 0x014F;
constexpr UINT CB_GETITEMDATA = 0x0150;
constexpr UINT CB_SETITEMDATA = 0x0151;
constexpr UINT CB_GETDROPPEDSTATE = 0x0157;
constexpr UINT CB_GETDROPPEDWIDTH = 0x015F;
constexpr UINT CB_SETDROPPEDWIDTH = 0x0160;
// What CB_GETCOMBOBOXINFO reports: the combo box and its open drop-down list (null when
// closed).
constexpr UINT CB_GETCOMBOBOXINFO = 0x0164;
// The number of entries the drop-down list shows at most at once (8 until set; at least 1).
constexpr UINT CB_SETMINVISIBLE = 0x1701;
constexpr UINT CB_GETMINVISIBLE = 0x1702;
struct COMBOBOXINFO {
    HWND hwndCombo = nullptr;
    HWND hwndList = nullptr;
};
// The answer of a failed request.
constexpr LRESULT CB_ERR = -1;
// Notification codes.
constexpr UINT CBN_SELCHANGE = 1;
// A drop-down combo's text was typed (CBS_DROPDOWN: the combo holds a text field).
constexpr UINT CBN_EDITCHANGE = 5;
constexpr UINT CBN_DROPDOWN = 7;
constexpr UINT CBN_CLOSEUP = 8;

// Registers the combo box classes (once; later calls do nothing).
void RegisterComboBoxClass();

// The class library's combo box.
class CComboBox : public CWnd {
public:
    // Creates the combo box window; false when it could not be made.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Appends an entry; its index.
    int AddString(const char* text);
    // Inserts an entry at the index (-1: at the end); its index.
    int InsertString(int index, const char* text);
    // Deletes the entry; the number left, CB_ERR for a bad index.
    int DeleteString(UINT index);
    // Deletes every entry.
    void ResetContent();
    // The number of entries.
    int GetCount() const;
    // The selected index; CB_ERR when none.
    int GetCurSel() const;
    // Selects by index (-1: none); the index, CB_ERR when out of range.
    int SetCurSel(int index);
    // The text of an entry; empty for a bad index.
    std::string GetLBText(int index) const;
    // The first entry after `start` (-1: from the first) that begins with the text, ignoring
    // case, wrapping round; CB_ERR when none.
    int FindString(int start, const char* text) const;
    // Selects the entry FindString finds; its index or CB_ERR.
    int SelectString(int start, const char* text);
    // The data value of an entry; CB_ERR for a bad index.
    LPARAM GetItemData(int index) const;
    // Sets the data value of an entry; CB_ERR for a bad index.
    int SetItemData(int index, LPARAM data);
    // Opens or closes the drop-down list.
    void ShowDropDown(BOOL show = 1);
    // Whether the list is open.
    BOOL GetDroppedState() const;
    // Sets the width of the drop-down list in pixels.
    int SetDroppedWidth(UINT width);
};

} // namespace plat
