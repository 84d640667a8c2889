#include "framework/window/treecontrol.h"

#include "framework/draw/outputdevice.h"
#include "framework/window/messagerouter.h"
#include "platform/controls/commoncontrols.h"
#include "platform/system/uiservice.h"

#include <algorithm>

namespace {

constexpr unsigned long TreeCreateStyle =
    plat::WS_CHILD | plat::TVS_HASBUTTONS | plat::TVS_HASLINES | plat::TVS_LINESATROOT;

} // namespace

// ---- TreeControlData ----

int TreeControlData::GetImageInx(TreeItem) {
    return 0;
}

int TreeControlData::GetSelectedImageInx(TreeItem) {
    return 0;
}

TreeItem TreeControlData::InsertNode(TreeItem parent, TreeItem after) {
    if (tree == nullptr)
        return nullptr;
    plat::TVINSERTSTRUCT insert;
    insert.hParent = parent != nullptr ? parent : plat::TVI_ROOT;
    insert.hInsertAfter = after != nullptr ? after : plat::TVI_LAST;
    insert.item.mask =
        plat::TVIF_TEXT | plat::TVIF_IMAGE | plat::TVIF_SELECTEDIMAGE | plat::TVIF_CHILDREN;
    insert.item.pszText = plat::TVI_TEXTCALLBACK;
    insert.item.iImage = plat::I_IMAGECALLBACK;
    insert.item.iSelectedImage = plat::I_IMAGECALLBACK;
    insert.item.cChildren = plat::I_CHILDRENCALLBACK;
    return tree->InsertItem(insert);
}

bool TreeControlData::RemoveNode(TreeItem item) {
    return tree != nullptr && tree->DeleteItem(item);
}

// ---- RZTreeCtrl ----

RZTreeCtrl::RZTreeCtrl(TreeControl* owner)
    : backgroundColor(ColorLightGray), backgroundTexture(Color(ColorLightGray)), owner(owner) {}

RZTreeCtrl::~RZTreeCtrl() = default;

plat::LRESULT RZTreeCtrl::Send(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) const {
    return m_hWnd != nullptr ? plat::SendMessage(m_hWnd, message, wParam, lParam) : 0;
}

void RZTreeCtrl::SetBackgroundTexture(const Texture& texture) {
    backgroundTexture = texture;
    Color color = backgroundTexture.GetColor(owner);
    backgroundColor = texture.IsBMP() ? color : color.Lighten(4, 4, 4);
    Send(plat::TVM_SETBKCOLOR, 0,
         static_cast<plat::LPARAM>(static_cast<unsigned long>(backgroundColor)));
}

bool RZTreeCtrl::IsExpanded(TreeItem item) const {
    return (GetItemState(item, plat::TVIS_EXPANDED) & plat::TVIS_EXPANDED) != 0;
}

void RZTreeCtrl::UpdateItem(TreeItem item) {
    plat::RECT rect;
    if (GetItemRect(item, &rect, false))
        plat::InvalidateRect(m_hWnd, &rect, 1);
}

bool RZTreeCtrl::HasVisibleChild(TreeItem item) const {
    const TreeItem child = GetChildItem(item);
    return child != nullptr && GetNextVisibleItem(item) == child;
}

void RZTreeCtrl::DeleteAllChildren(TreeItem item) {
    for (TreeItem child = GetChildItem(item); child != nullptr; child = GetChildItem(item))
        DeleteItem(child);
}

TreeItem RZTreeCtrl::GetClickItem(Point& point, unsigned& hitFlags) const {
    point = owner != nullptr ? owner->GetMousePos() : Point(-1, -1);
    return HitTest(point, &hitFlags);
}

TreeItem RZTreeCtrl::InsertItem(const plat::TVINSERTSTRUCT& insert) {
    return reinterpret_cast<TreeItem>(
        Send(plat::TVM_INSERTITEMA, 0, reinterpret_cast<plat::LPARAM>(&insert)));
}

bool RZTreeCtrl::DeleteItem(TreeItem item) {
    return Send(plat::TVM_DELETEITEM, 0, reinterpret_cast<plat::LPARAM>(item)) != 0;
}

bool RZTreeCtrl::Expand(TreeItem item, unsigned action) {
    return Send(plat::TVM_EXPAND, action, reinterpret_cast<plat::LPARAM>(item)) != 0;
}

TreeItem RZTreeCtrl::GetNextItem(TreeItem item, unsigned code) const {
    return plat::CTreeCtrl::GetNextItem(item, code);
}

bool RZTreeCtrl::Select(TreeItem item, unsigned code) {
    return Send(plat::TVM_SELECTITEM, code, reinterpret_cast<plat::LPARAM>(item)) != 0;
}

TreeItem RZTreeCtrl::HitTest(const Point& point, unsigned* hitFlags) const {
    plat::TVHITTESTINFO info;
    info.pt = plat::POINT{point.X(), point.Y()};
    const auto item = reinterpret_cast<TreeItem>(
        Send(plat::TVM_HITTEST, 0, reinterpret_cast<plat::LPARAM>(&info)));
    if (hitFlags != nullptr)
        *hitFlags = info.flags;
    return item;
}

bool RZTreeCtrl::GetItemRect(TreeItem item, plat::RECT* rect, bool textOnly) const {
    if (rect == nullptr || item == nullptr)
        return false;
    *reinterpret_cast<TreeItem*>(rect) = item;
    return Send(plat::TVM_GETITEMRECT, textOnly ? 1 : 0, reinterpret_cast<plat::LPARAM>(rect)) != 0;
}

unsigned RZTreeCtrl::GetItemState(TreeItem item, unsigned mask) const {
    return static_cast<unsigned>(
        Send(plat::TVM_GETITEMSTATE, reinterpret_cast<plat::WPARAM>(item), mask));
}

bool RZTreeCtrl::SetItemState(TreeItem item, unsigned state, unsigned mask) {
    plat::TVITEM request;
    request.mask = plat::TVIF_STATE | plat::TVIF_HANDLE;
    request.hItem = item;
    request.state = state;
    request.stateMask = mask;
    return Send(plat::TVM_SETITEMA, 0, reinterpret_cast<plat::LPARAM>(&request)) != 0;
}

plat::LPARAM RZTreeCtrl::GetItemData(TreeItem item) const {
    plat::TVITEM request;
    request.mask = plat::TVIF_PARAM | plat::TVIF_HANDLE;
    request.hItem = item;
    Send(plat::TVM_GETITEMA, 0, reinterpret_cast<plat::LPARAM>(&request));
    return request.lParam;
}

void RZTreeCtrl::OnGetDispInfo(plat::NMTVDISPINFO* info) {
    TreeControlData* data = owner != nullptr ? owner->GetData() : nullptr;
    if (data == nullptr)
        return;
    plat::TVITEM& item = info->item;
    if (item.mask & plat::TVIF_TEXT) {
        const SString text = data->GetText(item.hItem);
        plat::CopyItemText({text.GetStr(), text.Len()}, item.pszText, item.cchTextMax);
    }
    if (item.mask & plat::TVIF_IMAGE)
        item.iImage = data->GetImageInx(item.hItem);
    if (item.mask & plat::TVIF_SELECTEDIMAGE)
        item.iSelectedImage = data->GetSelectedImageInx(item.hItem);
    if (item.mask & plat::TVIF_CHILDREN)
        item.cChildren = data->HasChildren(item.hItem) ? 1 : 0;
}

bool RZTreeCtrl::OnNotify(plat::NMHDR* header, plat::LRESULT* result) {
    *result = 0;
    auto* change = reinterpret_cast<plat::NMTREEVIEW*>(header);
    switch (header->code) {
    case plat::TVN_GETDISPINFOA:
        OnGetDispInfo(reinterpret_cast<plat::NMTVDISPINFO*>(header));
        return true;
    case plat::TVN_ITEMEXPANDINGA:
        if (TreeControlData* data = owner->GetData()) {
            if (change->action == plat::TVE_EXPAND)
                data->OnExpanding(change->itemNew.hItem);
            else
                data->OnCollapsing(change->itemNew.hItem);
        }
        return true;
    case plat::TVN_SELCHANGEDA:
        owner->OnSelectionChanged(change->itemNew.hItem);
        return true;
    case plat::TVN_ENDLABELEDITA: {
        auto* info = reinterpret_cast<plat::NMTVDISPINFO*>(header);
        owner->OnEndLabelEdit(info->item.hItem, info->item.pszText);
        return true;
    }
    case plat::NM_CLICK:
    case plat::NM_RCLICK:
    case plat::NM_DBLCLK:
    case plat::TVN_BEGINDRAGA: {
        Point point;
        unsigned hitFlags = 0;
        const TreeItem item = GetClickItem(point, hitFlags);
        if (header->code == plat::NM_CLICK)
            owner->OnItemLClick(item, point, hitFlags);
        else if (header->code == plat::NM_RCLICK)
            owner->OnItemRClick(item, point, hitFlags);
        else if (header->code == plat::NM_DBLCLK)
            owner->OnItemDoubleClick(item, hitFlags);
        else
            owner->OnBeginDrag(item, point);
        return true;
    }
    default:
        return false;
    }
}

plat::BOOL RZTreeCtrl::OnChildNotify(plat::UINT message, plat::WPARAM, plat::LPARAM lParam,
                                     plat::LRESULT* result) {
    if (message != plat::WM_NOTIFY || owner == nullptr || lParam == 0)
        return 0;
    auto* header = reinterpret_cast<plat::NMHDR*>(lParam);
    if (header->hwndFrom != m_hWnd)
        return 0;
    return OnNotify(header, result) ? 1 : 0;
}

bool RZTreeCtrl::EraseBackground(plat::HDC dc, plat::LRESULT* result) {
    if (dc == nullptr) {
        plat::GetUiService().MessageBox(m_hWnd, "EraseBkgnd: pDC == NULL ", "", plat::MB_OK);
        *result = 0;
        return true;
    }
    if (!textured)
        return false;
    plat::RECT client;
    plat::GetClientRect(m_hWnd, &client);
    plat::RECT window;
    plat::GetWindowRect(m_hWnd, &window);
    OutputDevice device(dc);
    device.Erase(backgroundTexture, CRectangle(0, 0, client.right, client.bottom), window.left,
                 window.top);
    *result = 1;
    return true;
}

plat::BOOL RZTreeCtrl::OnWndMsg(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                                plat::LRESULT* result) {
    switch (message) {
    case plat::WM_ERASEBKGND:
        return EraseBackground(reinterpret_cast<plat::HDC>(wParam), result) ? 1 : 0;
    case plat::WM_LBUTTONDBLCLK: {
        // The owner decides what a double click does; the platform does not expand.
        if (owner != nullptr) {
            const Point point(plat::PointParamX(lParam), plat::PointParamY(lParam));
            owner->OnItemDoubleClick(HitTest(point, nullptr), static_cast<unsigned>(wParam));
        }
        *result = 0;
        return 1;
    }
    case plat::WM_LBUTTONUP:
        *result = 0;
        return 1;
    default:
        return 0;
    }
}

// ---- TreeControl ----

TreeControl::TreeControl() = default;

TreeControl::~TreeControl() {
    if (WinMsgRouter* router = GlGetPWinMsgRouter()) {
        if (GetHWND() != nullptr)
            router->RemoveWindow(this);
    }
}

bool TreeControl::OwnPaintingAllowed() const {
    return false;
}

void TreeControl::OnDragLeavesWindow() {
    ClearDropHighlight();
}

void TreeControl::ChangeBackgroundTexture(const Texture& texture) {
    if (treeCtrl == nullptr)
        return;
    treeCtrl->SetBackgroundTexture(texture);
    OutputDevice::ChangeBackgroundTexture(
        texture.IsBMP() ? texture : Texture(treeCtrl->GetBackgroundColor()));
}

void TreeControl::Create(Window* parentWindow, TreeControlData* data, int style) {
    const int id = parentWindow != nullptr ? parentWindow->GetControlIdCnt() : 0;
    treeData = data;
    InitTreeControl(parentWindow, style, id);
    if (treeData != nullptr)
        treeData->AttachTree(treeCtrl);
}

void TreeControl::InitTreeControl(Window* parentWindow, int style, int id) {
    canEditLabels = false;
    hasImageList = false;
    parent = parentWindow;
    InitWindowBeforeCreate();
    CreateCTreeCtrl(parentWindow != nullptr ? parentWindow->GetPCWnd() : nullptr, style, id);
    FinishControlCreate();
}

void TreeControl::CreateCTreeCtrl(CWnd* parentWnd, int style, int id) {
    unsigned long windowStyle = TreeCreateStyle;
    TranslateControlStyles(windowStyle, style);
    plat::RegisterTreeViewClass();
    treeCtrl = NewPCBTreeCtrl();
    CreateNativeControl(treeCtrl, plat::WC_TREEVIEW, windowStyle, 0, plat::RECT{0, 0, 70, 20},
                        parentWnd, id);
}

RZTreeCtrl* TreeControl::NewPCBTreeCtrl() {
    return new RZTreeCtrl(this);
}

void TreeControl::OnItemDoubleClick(TreeItem, unsigned) {}
void TreeControl::OnItemLClick(TreeItem, const Point&, unsigned) {}
void TreeControl::OnItemRClick(TreeItem, const Point&, unsigned) {}
void TreeControl::OnEndLabelEdit(TreeItem, char*) {}
void TreeControl::OnSelectionChanged(TreeItem) {}
void TreeControl::OnBeginDrag(TreeItem, const Point&) {}

void TreeControl::GrabFocus() {
    if (GetHWND() != nullptr)
        plat::SetFocus(GetHWND());
}

TreeItem TreeControl::GetParentItem(TreeItem item) {
    return treeCtrl ? treeCtrl->GetParentItem(item) : nullptr;
}

TreeItem TreeControl::GetNextSibling(TreeItem item) {
    return treeCtrl ? treeCtrl->GetNextSiblingItem(item) : nullptr;
}

TreeItem TreeControl::GetPrevSibling(TreeItem item) {
    return treeCtrl ? treeCtrl->GetPrevSiblingItem(item) : nullptr;
}

TreeItem TreeControl::GetFirstVisible() {
    return treeCtrl ? treeCtrl->GetFirstVisibleItem() : nullptr;
}

TreeItem TreeControl::GetNextVisible(TreeItem item) {
    return treeCtrl ? treeCtrl->GetNextVisibleItem(item) : nullptr;
}

TreeItem TreeControl::GetPrevVisible(TreeItem item) {
    return treeCtrl ? treeCtrl->GetPrevVisibleItem(item) : nullptr;
}

TreeItem TreeControl::GetFirstSelected() {
    return treeCtrl ? treeCtrl->GetSelectedItem() : nullptr;
}

TreeItem TreeControl::GetNextSelected(TreeItem) {
    return nullptr;
}

int TreeControl::SelectAll(bool) {
    return 0;
}

void TreeControl::InstallFont(Font font) {
    if (GetHWND() != nullptr)
        plat::SendMessage(GetHWND(), plat::WM_SETFONT,
                          reinterpret_cast<plat::WPARAM>(font.GethFont()), 1);
}

void TreeControl::SetImageList(plat::CImageList* list) {
    if (GetHWND() != nullptr)
        plat::SendMessage(GetHWND(), plat::TVM_SETIMAGELIST, plat::TVSIL_NORMAL,
                          reinterpret_cast<plat::LPARAM>(list));
    hasImageList = true;
}

void TreeControl::SetDefaultImageLists() {}

void TreeControl::SetCanEditLabels(bool on) {
    canEditLabels = on;
    const plat::HWND hwnd = GetHWND();
    if (hwnd == nullptr)
        return;
    const plat::DWORD style = plat::GetWindowStyle(hwnd);
    plat::SetWindowStyle(hwnd, on ? style | plat::TVS_EDITLABELS : style & ~plat::TVS_EDITLABELS);
}

void TreeControl::EditLabel(TreeItem item) {
    SetCanEditLabels(true);
    if (GetHWND() != nullptr)
        plat::SendMessage(GetHWND(), plat::TVM_EDITLABELA, 0, reinterpret_cast<plat::LPARAM>(item));
}

bool TreeControl::IsExpanded(TreeItem item) const {
    return treeCtrl != nullptr && treeCtrl->IsExpanded(item);
}

void TreeControl::EnsureVisible(TreeItem item) {
    if (GetHWND() != nullptr)
        plat::SendMessage(GetHWND(), plat::TVM_ENSUREVISIBLE, 0,
                          reinterpret_cast<plat::LPARAM>(item));
}

void TreeControl::SelectSetFirstVisible(TreeItem item) {
    if (treeCtrl != nullptr)
        treeCtrl->Select(item, plat::TVGN_FIRSTVISIBLE);
}

TreeItem TreeControl::GetSelected() {
    return GetFirstSelected();
}

void TreeControl::Select(TreeItem item) {
    if (treeCtrl != nullptr)
        treeCtrl->Select(item, plat::TVGN_CARET);
}

void TreeControl::SetDropHighlight(TreeItem item) {
    if (treeCtrl != nullptr)
        treeCtrl->Select(item, plat::TVGN_DROPHILITE);
}

void TreeControl::ClearDropHighlight() {
    if (treeCtrl != nullptr)
        treeCtrl->Select(nullptr, plat::TVGN_DROPHILITE);
}
