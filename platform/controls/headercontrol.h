#pragma once
// The header control ("SysHeader32"): a row of column titles above a report list. It keeps
// its items (title, width, format) and the order in which they are displayed, paints them (or
// asks its owner to, for owner-drawn items, with WM_DRAWITEM), and tells its parent of clicks with
// HDN_ITEMCLICKA and of divider drags with HDN_ITEMCHANGEDA.
#include "platform/controls/commoncontrols.h"

#include <string>

namespace plat {

// The class name of the header control.
inline constexpr char WC_HEADER[] = "SysHeader32";
// Registers the header class; later calls do nothing.
void RegisterHeaderClass();

// Header messages.
constexpr UINT HDM_FIRST = 0x1200;
constexpr UINT HDM_GETITEMCOUNT = HDM_FIRST + 0;
constexpr UINT HDM_INSERTITEM = HDM_FIRST + 1;
constexpr UINT HDM_DELETEITEM = HDM_FIRST + 2;
constexpr UINT HDM_GETITEM = HDM_FIRST + 3;
constexpr UINT HDM_SETITEM = HDM_FIRST + 4;
constexpr UINT HDM_HITTEST = HDM_FIRST + 6;
constexpr UINT HDM_GETITEMRECT = HDM_FIRST + 7;
constexpr UINT HDM_GETORDERARRAY = HDM_FIRST + 17;
// wParam entries (the item count) at lParam: the item shown at each display position.
constexpr UINT HDM_SETORDERARRAY = HDM_FIRST + 18;

// Item fields of HDITEM.
constexpr UINT HDI_WIDTH = 0x0001;
constexpr UINT HDI_TEXT = 0x0002;
constexpr UINT HDI_FORMAT = 0x0004;
constexpr UINT HDI_ORDER = 0x0080;
// Item formats.
constexpr int HDF_LEFT = 0x0000;
constexpr int HDF_RIGHT = 0x0001;
constexpr int HDF_CENTER = 0x0002;
constexpr int HDF_JUSTIFYMASK = 0x0003;
constexpr int HDF_STRING = 0x4000;
constexpr int HDF_OWNERDRAW = 0x8000;

// Hit-test results.
constexpr UINT HHT_NOWHERE = 0x0001;
constexpr UINT HHT_ONHEADER = 0x0002;
constexpr UINT HHT_TORIGHT = 0x0800;

// Notifications to the parent.
constexpr UINT HDN_ITEMCHANGEDA = static_cast<UINT>(-301);
constexpr UINT HDN_ITEMCLICKA = static_cast<UINT>(-302);

// One header item (HDM_INSERTITEM, HDM_GETITEM, HDM_SETITEM).
struct HDITEM {
    UINT mask = 0;
    int cxy = 0;
    char* pszText = nullptr;
    int cchTextMax = 0;
    int fmt = 0;
    LPARAM lParam = 0;
    int iOrder = 0;
};

// HDM_HITTEST: the point in; flags and item out.
struct HDHITTESTINFO {
    POINT pt;
    UINT flags = 0;
    int iItem = -1;
};

// HDN_ITEMCLICK: the clicked item and mouse button (0 left, 1 right).
struct NMHEADER {
    NMHDR hdr;
    int iItem = -1;
    int iButton = 0;
    HDITEM* pitem = nullptr;
};

// The class library's header object.
class CHeaderCtrl : public CWnd {
public:
    // The number of items; 0 without a window.
    int GetItemCount() const {
        return m_hWnd ? static_cast<int>(SendMessage(m_hWnd, HDM_GETITEMCOUNT, 0, 0)) : 0;
    }
    // The item's rectangle; false for no such item.
    bool GetItemRect(int index, RECT* rect) const {
        return m_hWnd && SendMessage(m_hWnd, HDM_GETITEMRECT, static_cast<WPARAM>(index),
                                     reinterpret_cast<LPARAM>(rect)) != 0;
    }
};

} // namespace plat
