#include "app/dialogs/options/autodialogmanager.h"

#include "app/dialogs/rzdialog.h"
#include "platform/controls/staticcontrol.h"
#include "platform/controls/treeviewcontrol.h"
#include "platform/window/gdiobject.h"

#include <algorithm>
#include <cstring>

namespace {

// The tree item state that draws a node in bold.
constexpr plat::UINT OptionsTreeBoldState = 0x0010;
// The page title's font: Arial at 12 points.
constexpr const char* OptionsTitleFace = "Arial";
constexpr int OptionsTitlePoints = 12;
// The etched line under the page title: visible, etched horizontal.
constexpr plat::DWORD OptionsLineStyle = plat::WS_VISIBLE | plat::SS_ETCHEDHORZ;
// The title and the line are no controls of the page: they carry the "no identifier" value,
// so that no look-up of a button finds them instead.
constexpr std::int32_t OptionsStaticId = 0xFFFF;

plat::RECT OptionsRect(const Point& position, const Size& size) {
    return plat::RECT{position.X(), position.Y(), position.X() + size.Width(),
                      position.Y() + size.Height()};
}

// The x of a cell of width `cell` for a control of width `width` and the alignment.
int OptionsAligned(int x, int cell, int width, std::int32_t alignment) {
    if (alignment == 1)
        return x + (cell - width) / 2;
    if (alignment == 2)
        return x + cell - width - 2;
    return x;
}

plat::HTREEITEM OptionsTreeNext(plat::HWND tree, plat::WPARAM code, plat::HTREEITEM item) {
    return reinterpret_cast<plat::HTREEITEM>(
        plat::SendMessage(tree, plat::TVM_GETNEXTITEM, code, reinterpret_cast<plat::LPARAM>(item)));
}

void OptionsTreeSetBold(plat::HWND tree, plat::HTREEITEM item, bool bold) {
    plat::TVITEM fields;
    fields.mask = plat::TVIF_HANDLE | plat::TVIF_STATE;
    fields.hItem = item;
    fields.state = bold ? OptionsTreeBoldState : 0;
    fields.stateMask = OptionsTreeBoldState;
    plat::SendMessage(tree, plat::TVM_SETITEMA, 0, reinterpret_cast<plat::LPARAM>(&fields));
}

} // namespace

RZAutoDialogManager::RZAutoDialogManager(RZDialog* dialog, RZAutoDialogItem* root,
                                         AutoDialogLayout* layout, const SString& selectedTitle,
                                         const SString& focusName)
    : selectedTitle(selectedTitle), focusName(focusName), root(root), dialog(dialog),
      layout(layout) {}

RZAutoDialogManager::~RZAutoDialogManager() {
    DestroyAll();
    titleWindow.reset();
    lineWindow.reset();
    if (titleFont)
        plat::DeleteObject(titleFont);
}

plat::HWND RZAutoDialogManager::DialogWindow() const {
    return dialog ? dialog->m_hWnd : nullptr;
}

plat::HWND RZAutoDialogManager::GetTree() const {
    const plat::HWND window = DialogWindow();
    return window ? plat::GetDlgItem(window, TreeId) : nullptr;
}

void RZAutoDialogManager::Init(const plat::CImageList* imageList) {
    if (!root || !dialog)
        return;
    const plat::HWND tree = GetTree();
    const bool hasPages = root->ChildCount() > 0;
    if (hasPages && tree) {
        if (imageList)
            plat::SendMessage(tree, plat::TVM_SETIMAGELIST, plat::TVSIL_NORMAL,
                              reinterpret_cast<plat::LPARAM>(imageList));
        FillTree(root, plat::TVI_ROOT);
    }
    plat::SetWindowText(DialogWindow(), root->title.GetStr());
    if (hasPages) {
        current = selectedTitle.Len() > 0 ? FindNodeByTitle(root, selectedTitle) : nullptr;
        if (!current)
            current = root->ChildAt(0);
        MakeTitleWindows();
    } else {
        current = root;
    }
    dialog->SetHelpContext(current->helpId);
    LayoutPage();
    LoadAll();
    if (hasPages && tree && current->treeHandle) {
        for (plat::HTREEITEM item = current->treeHandle; item;
             item = OptionsTreeNext(tree, plat::TVGN_PARENT, item))
            plat::SendMessage(tree, plat::TVM_EXPAND, plat::TVE_EXPAND,
                              reinterpret_cast<plat::LPARAM>(item));
        plat::SendMessage(tree, plat::TVM_SELECTITEM, plat::TVGN_CARET,
                          reinterpret_cast<plat::LPARAM>(current->treeHandle));
        plat::SendMessage(tree, plat::TVM_ENSUREVISIBLE, 0,
                          reinterpret_cast<plat::LPARAM>(current->treeHandle));
    }
    if (focusName.Len() > 0)
        if (RZAutoDialogControl* control = FindControlByName(root, focusName)) {
            control->SetFocus();
            focusSet = true;
        }
}

void RZAutoDialogManager::MakeTitleWindows() {
    const plat::HWND window = DialogWindow();
    titleWindow = MakeAutoControlWindow(
        plat::WC_STATIC, current->title, plat::WS_CHILD | plat::WS_VISIBLE,
        OptionsRect(layout->TitlePosition(), layout->TitleSize()), window, OptionsStaticId);
    if (titleWindow) {
        plat::LOGFONT description;
        description.lfHeight = -((OptionsTitlePoints * 96 + 36) / 72);
        description.lfWeight = plat::FW_NORMAL;
        std::strncpy(description.lfFaceName, OptionsTitleFace, plat::LF_FACESIZE - 1);
        titleFont = plat::CreateFontIndirect(&description);
        titleWindow->SendMessage(plat::WM_SETFONT, reinterpret_cast<plat::WPARAM>(titleFont), 1);
    }
    if (layout->showTitle)
        lineWindow = MakeAutoControlWindow(
            plat::WC_STATIC, SString(), plat::WS_CHILD | OptionsLineStyle,
            OptionsRect(layout->LinePosition(), layout->LineSize()), window, OptionsStaticId);
}

void RZAutoDialogManager::FillTree(RZAutoDialogItem* node, plat::HTREEITEM parentItem) {
    const plat::HWND tree = GetTree();
    const bool hasImages = plat::SendMessage(tree, plat::TVM_GETIMAGELIST, plat::TVSIL_NORMAL, 0);
    for (const std::unique_ptr<RZAutoDialogItem>& child : node->children) {
        plat::TVINSERTSTRUCT insert;
        insert.hParent = parentItem;
        insert.hInsertAfter = plat::TVI_LAST;
        insert.item.mask = plat::TVIF_TEXT;
        std::string text = child->title.GetStr();
        insert.item.pszText = text.data();
        if (hasImages) {
            insert.item.mask |= plat::TVIF_IMAGE | plat::TVIF_SELECTEDIMAGE;
            insert.item.iImage = insert.item.iSelectedImage = std::max(child->imageIndex, 0);
        }
        const auto item = reinterpret_cast<plat::HTREEITEM>(plat::SendMessage(
            tree, plat::TVM_INSERTITEMA, 0, reinterpret_cast<plat::LPARAM>(&insert)));
        child->treeHandle = item;
        if (node->bold && parentItem != plat::TVI_ROOT)
            OptionsTreeSetBold(tree, parentItem, true);
        if (parentItem == plat::TVI_ROOT)
            plat::SendMessage(tree, plat::TVM_EXPAND, plat::TVE_EXPAND,
                              reinterpret_cast<plat::LPARAM>(item));
        else if (layout->expandAll)
            plat::SendMessage(tree, plat::TVM_EXPAND, plat::TVE_EXPAND,
                              reinterpret_cast<plat::LPARAM>(parentItem));
        FillTree(child.get(), item);
    }
}

void RZAutoDialogManager::LayoutPage() {
    if (!current || current->controls.empty())
        return;
    const plat::HWND window = DialogWindow();
    const Point origin = layout->PageOrigin();
    const int pageWidth = layout->pageWidth;
    const int pageHeight = layout->pageHeight;
    const int unit = layout->rowHeight;
    const int gap = layout->gap;
    const int gapColumn = layout->columnGap;
    std::vector<RZAutoDialogControl*> sequence = current->ControlSequence();

    if (layout->singleColumnFlow) {
        int y = origin.Y();
        int bottom = 0;
        for (RZAutoDialogControl* control : sequence) {
            y += control->GetSpaceAbove(unit);
            const auto [dx, dy] = control->GetOffset(unit);
            Size size = control->GetSize(pageWidth - gapColumn, unit);
            const int x = OptionsAligned(origin.X() + gapColumn + dx, pageWidth, size.Width(),
                                         control->alignment);
            const Point position(x, y + dy);
            const auto [dw, dh] = control->GetSizeAdjust(unit);
            size = Size(size.Width() + dw, size.Height() + dh);
            control->Create(window, position, size);
            y += control->GetSpaceBelow(unit) + gap + size.Height();
            control->dialog = window;
            bottom = std::max(bottom, position.Y() + size.Height());
        }
        layout->SetPageSize(pageWidth, bottom);
    } else {
        const int columns = std::max(layout->columns, 1);
        std::vector<int> heights(static_cast<std::size_t>(columns), origin.Y());
        const bool freeFlowing =
            std::all_of(sequence.begin(), sequence.end(),
                        [](const RZAutoDialogControl* control) { return control->column == -1; });
        int carry = 0;
        int groupLeft = 0;
        int groupSize = 0;
        int i = 0;
        auto clampColumn = [columns](int column) { return std::clamp(column, 0, columns - 1); };
        for (std::size_t k = 0; k < sequence.size(); ++k) {
            RZAutoDialogControl* control = sequence[k];
            if (groupLeft == 0) {
                heights[i] -= carry;
                groupLeft = groupSize = std::max(current->GetSpanAt(static_cast<int>(k)), 1);
                carry = 0;
            }
            if (control->column != -1) {
                i = clampColumn(control->column - 1);
                if (control->lastColumn != -1) {
                    const int j = clampColumn(control->lastColumn - 1);
                    heights[i] = heights[j] = std::max(heights[i], heights[j]);
                }
            }
            const int above = control->GetSpaceAbove(unit);
            heights[i] += above;
            int width = layout->ColumnWidthOrShare(i, pageWidth);
            if (control->fullWidth) {
                width = pageWidth - gapColumn;
                for (int c = 2; c < columns; ++c)
                    heights[c] = heights[1];
            }
            int x = origin.X();
            for (int j = 0; j < i; ++j)
                x += gapColumn + layout->ColumnWidthOrShare(j, pageWidth);
            const auto [dx, dy] = control->GetOffset(unit);
            Point position(x + dx, heights[i] + dy);
            Size size = control->GetSize(width, unit);
            if (position.Y() + size.Height() > pageHeight && freeFlowing && i + 1 < columns) {
                ++i;
                heights[i] += above;
                x = i * (gapColumn + width) + gapColumn + origin.X();
                position = Point(x, heights[i]);
                size = control->GetSize(width, unit);
            }
            position = Point(OptionsAligned(position.X(), width, size.Width(), control->alignment),
                             position.Y());
            const auto [dw, dh] = control->GetSizeAdjust(unit);
            size = Size(size.Width() + dw, size.Height() + dh);
            control->Create(window, position, size);
            const int used = control->GetSpaceBelow(unit) + gap + size.Height();
            heights[i] += used;
            --groupLeft;
            if (groupLeft + 1 != groupSize)
                carry += used;
            control->dialog = window;
        }
    }
    for (RZAutoDialogControl* control : sequence)
        control->AfterLayout();
}

void RZAutoDialogManager::StoreAll() {
    if (current)
        for (const std::unique_ptr<RZAutoDialogControl>& control : current->controls)
            control->StoreValue();
}

void RZAutoDialogManager::LoadAll() {
    if (!current)
        return;
    for (const std::unique_ptr<RZAutoDialogControl>& control : current->controls)
        control->LoadValue();
    selectedTitle = current->title;
}

void RZAutoDialogManager::DestroyAll() {
    if (current)
        for (const std::unique_ptr<RZAutoDialogControl>& control : current->controls)
            control->DestroyWindows();
}

void RZAutoDialogManager::ActivateAll() {
    if (current)
        for (const std::unique_ptr<RZAutoDialogControl>& control : current->controls)
            control->OnDialogActivated();
}

void RZAutoDialogManager::OnSelectionChanged() {
    if (!current)
        return;
    StoreAll();
    DestroyAll();
    const plat::HWND tree = GetTree();
    const plat::HTREEITEM selected =
        tree ? OptionsTreeNext(tree, plat::TVGN_CARET, nullptr) : nullptr;
    current = FindNodeByHandle(root, selected);
    if (!current)
        current = root;
    if (titleWindow)
        plat::SetWindowText(titleWindow->m_hWnd, current->title.GetStr());
    if (selected)
        OptionsTreeSetBold(tree, selected, current->bold != 0);
    LayoutPage();
    LoadAll();
    if (lineWindow)
        plat::InvalidateRect(lineWindow->m_hWnd, nullptr, 1);
    dialog->SetHelpContext(current->helpId);
}

void RZAutoDialogManager::DispatchDialogCommand(std::int32_t code, std::int32_t id) {
    if (!current)
        return;
    DialogNotification notification;
    notification.code = code;
    notification.manager = this;
    current->DispatchCommand(code, id, notification);
}

bool RZAutoDialogManager::DispatchDialogNotify(const plat::NMHDR* header, plat::LRESULT* result) {
    bool handled = false;
    if (current && header) {
        DialogNotification notification;
        notification.code = static_cast<std::int32_t>(header->code);
        notification.manager = this;
        handled = current->DispatchNotify(static_cast<std::int32_t>(header->code),
                                          static_cast<std::int32_t>(header->idFrom), notification);
    }
    if (result)
        *result = handled ? 1 : 0;
    return handled;
}

plat::HBRUSH RZAutoDialogManager::DispatchCtlColor(plat::HBRUSH brush, plat::UINT type,
                                                   plat::HDC dc, plat::HWND window) {
    if (current)
        for (const std::unique_ptr<RZAutoDialogControl>& control : current->controls)
            control->OnCtlColor(brush, type, dc, window);
    return brush;
}

void RZAutoDialogManager::AcceptPage() {
    StoreAll();
    if (okLink.IsSet())
        okLink.Call(this);
}

void RZAutoDialogManager::ApplyPage() {
    StoreAll();
    if (applyLink.IsSet())
        applyLink.Call(this);
}

void RZAutoDialogManager::CloseDialog(int result, bool modal) {
    if (!dialog || !dialog->m_hWnd)
        return;
    dialog->EndDialog(result);
    if (!modal && dialog->m_hWnd)
        plat::DestroyWindow(dialog->m_hWnd);
}

void RZAutoDialogManager::GetSelectedPath(std::vector<SString>& path) const {
    if (!current)
        return;
    path.insert(path.begin(), current->title);
    const plat::HWND tree = GetTree();
    if (!tree || !current->treeHandle)
        return;
    for (plat::HTREEITEM item = OptionsTreeNext(tree, plat::TVGN_PARENT, current->treeHandle); item;
         item = OptionsTreeNext(tree, plat::TVGN_PARENT, item))
        if (const RZAutoDialogItem* node = FindNodeByHandle(root, item))
            path.insert(path.begin(), node->title);
}

RZAutoDialogItem* RZAutoDialogManager::FindNodeByTitle(RZAutoDialogItem* node,
                                                       const SString& title) {
    if (!node)
        return nullptr;
    if (node->title == title)
        return node;
    for (const std::unique_ptr<RZAutoDialogItem>& child : node->children) {
        if (child->title == title)
            return child.get();
        if (RZAutoDialogItem* found = FindNodeByTitle(child.get(), title))
            return found;
    }
    return nullptr;
}

RZAutoDialogItem* RZAutoDialogManager::FindNodeByHandle(RZAutoDialogItem* node,
                                                        plat::HTREEITEM item) const {
    if (!node || !root || root->ChildCount() == 0)
        return nullptr;
    if (node->treeHandle == item)
        return node;
    for (const std::unique_ptr<RZAutoDialogItem>& child : node->children)
        if (RZAutoDialogItem* found = FindNodeByHandle(child.get(), item))
            return found;
    return nullptr;
}

RZAutoDialogControl* RZAutoDialogManager::FindControlByName(RZAutoDialogItem* node,
                                                            const SString& name) {
    if (!node)
        return nullptr;
    for (const std::unique_ptr<RZAutoDialogControl>& control : node->controls)
        if (control->name == name)
            return control.get();
    for (const std::unique_ptr<RZAutoDialogItem>& child : node->children)
        if (RZAutoDialogControl* found = FindControlByName(child.get(), name))
            return found;
    return nullptr;
}
