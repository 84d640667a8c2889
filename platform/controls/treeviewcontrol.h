#pragma once
// The tree-view control ("SysTreeView32"): nodes under nodes, shown with lines, expand
// buttons, images and labels. A node's text, images and whether it has children can be left
// to its owner (callback values), who is asked with TVN_GETDISPINFOA each time they are
// needed. The control keeps one caret node (selected and focused); any node may carry the
// selected state bit, and all selected nodes are drawn highlighted. Expanding, selection
// changes, clicks, drags, label edits and custom drawing are reported as notifications
// (reflected to the control first, controlwnd.h).
#include "platform/controls/commoncontrols.h"
#include "platform/controls/controlwnd.h"
#include "platform/window/imagelist.h"

namespace plat {

// A node handle; null is no node.
struct _TREEITEM;
using HTREEITEM = _TREEITEM*;

// The class name of the tree view.
inline constexpr char WC_TREEVIEW[] = "SysTreeView32";
// Registers the tree-view class; later calls do nothing.
void RegisterTreeViewClass();
// The tree's scroll position: SB_VERT the number of visible rows above the top row, SB_HORZ
// the pixels scrolled to the left (always 0: the tree does not scroll sideways).
int TreeView_GetScrollPos(HWND tree, int bar);

// Styles.
constexpr DWORD TVS_HASBUTTONS = 0x0001;
constexpr DWORD TVS_HASLINES = 0x0002;
constexpr DWORD TVS_LINESATROOT = 0x0004;
constexpr DWORD TVS_EDITLABELS = 0x0008;
constexpr DWORD TVS_SHOWSELALWAYS = 0x0020;
constexpr DWORD TVS_CHECKBOXES = 0x0100;

// Special insertion places.
inline _TREEITEM* const TVI_ROOT = reinterpret_cast<_TREEITEM*>(-0x10000);
inline _TREEITEM* const TVI_FIRST = reinterpret_cast<_TREEITEM*>(-0x0FFFF);
inline _TREEITEM* const TVI_LAST = reinterpret_cast<_TREEITEM*>(-0x0FFFE);

// Messages.
constexpr UINT TV_FIRST = 0x1100;
constexpr UINT TVM_INSERTITEMA = TV_FIRST + 0;
constexpr UINT TVM_DELETEITEM = TV_FIRST + 1;
constexpr UINT TVM_EXPAND = TV_FIRST + 2;
constexpr UINT TVM_GETITEMRECT = TV_FIRST + 4;
constexpr UINT TVM_GETCOUNT = TV_FIRST + 5;
constexpr UINT TVM_GETINDENT = TV_FIRST + 6;
constexpr UINT TVM_GETIMAGELIST = TV_FIRST + 8;
constexpr UINT TVM_SETIMAGELIST = TV_FIRST + 9;
constexpr UINT TVM_GETNEXTITEM = TV_FIRST + 10;
constexpr UINT TVM_SELECTITEM = TV_FIRST + 11;
constexpr UINT TVM_GETITEMA = TV_FIRST + 12;
constexpr UINT TVM_SETITEMA = TV_FIRST + 13;
constexpr UINT TVM_EDITLABELA = TV_FIRST + 14;
constexpr UINT TVM_GETVISIBLECOUNT = TV_FIRST + 16;
constexpr UINT TVM_HITTEST = TV_FIRST + 17;
constexpr UINT TVM_ENSUREVISIBLE = TV_FIRST + 20;
constexpr UINT TVM_GETITEMHEIGHT = TV_FIRST + 28;
constexpr UINT TVM_SETBKCOLOR = TV_FIRST + 29;
constexpr UINT TVM_GETBKCOLOR = TV_FIRST + 31;
constexpr UINT TVM_GETITEMSTATE = TV_FIRST + 39;

// TVM_GETNEXTITEM and TVM_SELECTITEM codes.
constexpr WPARAM TVGN_ROOT = 0x0;
constexpr WPARAM TVGN_NEXT = 0x1;
constexpr WPARAM TVGN_PREVIOUS = 0x2;
constexpr WPARAM TVGN_PARENT = 0x3;
constexpr WPARAM TVGN_CHILD = 0x4;
constexpr WPARAM TVGN_FIRSTVISIBLE = 0x5;
constexpr WPARAM TVGN_NEXTVISIBLE = 0x6;
constexpr WPARAM TVGN_PREVIOUSVISIBLE = 0x7;
constexpr WPARAM TVGN_DROPHILITE = 0x8;
constexpr WPARAM TVGN_CARET = 0x9;
// TVM_EXPAND actions.
constexpr WPARAM TVE_COLLAPSE = 0x1;
constexpr WPARAM TVE_EXPAND = 0x2;
constexpr WPARAM TVE_TOGGLE = 0x3;
// TVM_SETIMAGELIST kinds.
constexpr WPARAM TVSIL_NORMAL = 0;

// Item fields and states.
constexpr UINT TVIF_TEXT = 0x0001;
constexpr UINT TVIF_IMAGE = 0x0002;
constexpr UINT TVIF_PARAM = 0x0004;
constexpr UINT TVIF_STATE = 0x0008;
constexpr UINT TVIF_HANDLE = 0x0010;
constexpr UINT TVIF_SELECTEDIMAGE = 0x0020;
constexpr UINT TVIF_CHILDREN = 0x0040;
constexpr UINT TVIS_FOCUSED = 0x0001;
constexpr UINT TVIS_SELECTED = 0x0002;
constexpr UINT TVIS_CUT = 0x0004;
constexpr UINT TVIS_DROPHILITED = 0x0008;
constexpr UINT TVIS_EXPANDED = 0x0020;
// Callback values of an item: asked with TVN_GETDISPINFOA.
constexpr int I_IMAGECALLBACK = -1;
constexpr int I_CHILDRENCALLBACK = -1;
inline char* const TVI_TEXTCALLBACK = reinterpret_cast<char*>(-1);

// Hit-test flags.
constexpr UINT TVHT_NOWHERE = 0x0001;
constexpr UINT TVHT_ONITEMICON = 0x0002;
constexpr UINT TVHT_ONITEMLABEL = 0x0004;
constexpr UINT TVHT_ONITEMINDENT = 0x0008;
constexpr UINT TVHT_ONITEMBUTTON = 0x0010;
constexpr UINT TVHT_ONITEMRIGHT = 0x0020;
constexpr UINT TVHT_ONITEMSTATEICON = 0x0040;
constexpr UINT TVHT_ONITEM = TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON;

// Notifications.
constexpr UINT TVN_SELCHANGINGA = static_cast<UINT>(-401);
constexpr UINT TVN_SELCHANGEDA = static_cast<UINT>(-402);
constexpr UINT TVN_GETDISPINFOA = static_cast<UINT>(-403);
constexpr UINT TVN_ITEMEXPANDINGA = static_cast<UINT>(-405);
constexpr UINT TVN_ITEMEXPANDEDA = static_cast<UINT>(-406);
constexpr UINT TVN_BEGINDRAGA = static_cast<UINT>(-407);
constexpr UINT TVN_ENDLABELEDITA = static_cast<UINT>(-411);
// How a selection change came about (NMTREEVIEW::action).
constexpr UINT TVC_UNKNOWN = 0x0;
constexpr UINT TVC_BYMOUSE = 0x1;
constexpr UINT TVC_BYKEYBOARD = 0x2;

// One node's fields (TVM_GETITEMA, TVM_SETITEMA, TVN_GETDISPINFOA).
struct TVITEM {
    UINT mask = 0;
    HTREEITEM hItem = nullptr;
    UINT state = 0;
    UINT stateMask = 0;
    char* pszText = nullptr;
    int cchTextMax = 0;
    int iImage = 0;
    int iSelectedImage = 0;
    int cChildren = 0;
    LPARAM lParam = 0;
};

// TVM_INSERTITEMA: where and what.
struct TVINSERTSTRUCT {
    HTREEITEM hParent = nullptr;
    HTREEITEM hInsertAfter = nullptr;
    TVITEM item;
};

// Selection changes, expanding, drags: the action and the nodes involved.
struct NMTREEVIEW {
    NMHDR hdr;
    UINT action = 0;
    TVITEM itemOld;
    TVITEM itemNew;
    POINT ptDrag;
};

// Display-data requests and the end of label editing (pszText null: cancelled).
struct NMTVDISPINFO {
    NMHDR hdr;
    TVITEM item;
};

// TVM_HITTEST: the point in; the node and where it was hit out.
struct TVHITTESTINFO {
    POINT pt;
    UINT flags = 0;
    HTREEITEM hItem = nullptr;
};

// The custom-draw record of the tree (one node per item stage).
struct NMTVCUSTOMDRAW {
    NMCUSTOMDRAW nmcd;
    COLORREF clrText = 0;
    COLORREF clrTextBk = 0;
    int iLevel = 0;
};

// The class library's tree-view object.
class CTreeCtrl : public CControlWnd {
public:
    // The node related to `item` by the TVGN_ code; null when none.
    HTREEITEM GetNextItem(HTREEITEM item, WPARAM code) const {
        return reinterpret_cast<HTREEITEM>(
            SendMessage(TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
    }
};

} // namespace plat
