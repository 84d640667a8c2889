/*
 * Draws tree rows as columns and keeps the column widths that this drawing uses. Resizing or a
 * font change leads to RecalcColumnWidths, which asks the ColumnTreeControl for each width.
 * Custom-draw notifications pass from OnNotify to OnCustomDraw, and after each item DrawNode
 * splits the node text and paints it over the row. The platform tree calls back into the control,
 * so the control detaches itself when it is destroyed.
 */
#include "framework/window/columntreecontrol.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int ColumnPadding = 4;
constexpr int LabelReserve = 10;
constexpr int TextBufferSize = 260;
constexpr unsigned FieldFormat =
    plat::DT_SINGLELINE | plat::DT_VCENTER | plat::DT_END_ELLIPSIS | plat::DT_NOPREFIX;

// The node text's fields between tab characters.
std::vector<SString> SplitFields(const SString& text) {
    std::vector<SString> fields;
    const char* begin = text.GetStr();
    const char* end = begin + text.Len();
    const char* field = begin;
    // The loop also visits the end position, which closes the last field. Empty fields are kept:
    // "a\t\tb" gives "a", "" and "b", and an empty text gives one empty field, so DrawNode can
    // rely on fields[0].
    for (const char* c = begin; c <= end; ++c) {
        if (c == end || *c == '\t') {
            fields.emplace_back(SString(begin, static_cast<unsigned>(field - begin),
                                        static_cast<unsigned>(c - field)));
            field = c + 1;
        }
    }
    return fields;
}

void FillSolid(plat::HDC dc, const plat::RECT& rect, plat::COLORREF color) {
    const plat::HBRUSH brush = plat::CreateSolidBrush(color);
    plat::FillRect(dc, rect, brush);
    plat::DeleteObject(brush);
}

int TextWidth(plat::HDC dc, const SString& text) {
    plat::SIZE size;
    plat::GetTextExtentPoint32A(dc, text.GetStr(), static_cast<int>(text.Len()), &size);
    return size.cx;
}

void DrawField(plat::HDC dc, const SString& text, plat::RECT rect) {
    plat::DrawTextA(dc, text.GetStr(), static_cast<int>(text.Len()), &rect, FieldFormat);
}

} // namespace

// ---- RZColumnTreeCtrl ----

RZColumnTreeCtrl::RZColumnTreeCtrl(TreeControl* tree, ColumnTreeControl* owner)
    : RZMultiSelTreeCtrl(tree), columnOwner(owner) {}

void RZColumnTreeCtrl::RecalcColumnWidths(int width) {
    if (columnOwner == nullptr)
        return;
    int sum = 0;
    for (std::size_t i = 1; i < columnWidths.size(); ++i) {
        const int asked = columnOwner->GetColumnWidth(static_cast<int>(i));
        // The sign carries the alignment, so the padding is added away from zero: 50 becomes 54
        // and -50 becomes -54.
        columnWidths[i] = asked < 0 ? asked - ColumnPadding : asked + ColumnPadding;
        sum += std::abs(columnWidths[i]);
    }
    // The label column gets what the others leave: for a width of 300 and columns of 54 and -54 it
    // is 300 - 108 - 10 = 182. In a narrow control the owner's minimum wins, and the columns may
    // then reach past the right edge.
    columnWidths[0] = std::max(width - sum - LabelReserve, columnOwner->GetLabelMinWidth());
    totalWidth = width;
    if (m_hWnd != nullptr)
        plat::InvalidateRect(m_hWnd, nullptr, 1);
}

// In single selection, a click beside the label, for example on a painted column, selects the node
// too. With multi-selection on, nothing is done here.
void RZColumnTreeCtrl::BeforeButtonDown(const Point& point) {
    if (IsMultiSelect())
        return;
    unsigned flags = 0;
    const TreeItem item = HitTest(point, &flags);
    if (item != nullptr && !(flags & plat::TVHT_ONITEMLABEL)) {
        plat::SetFocus(m_hWnd);
        SelectItem(item);
    }
}

SString RZColumnTreeCtrl::NodeText(TreeItem item) const {
    // All fields of a node share these 259 characters and the terminating NUL. Zeroing makes the
    // result empty if the request writes nothing.
    char text[TextBufferSize] = {};
    plat::TVITEM request;
    request.mask = plat::TVIF_TEXT | plat::TVIF_HANDLE;
    request.hItem = item;
    request.pszText = text;
    request.cchTextMax = TextBufferSize;
    Send(plat::TVM_GETITEMA, 0, reinterpret_cast<plat::LPARAM>(&request));
    return SString(text);
}

void RZColumnTreeCtrl::DrawNode(plat::HDC dc, TreeItem item, bool selected) {
    plat::RECT label{};
    if (!GetItemRect(item, &label, true))
        return;
    // The band starts at the label, so lines, buttons and images to its left stay as the platform
    // drew them. Until the first recalculation totalWidth is 0 and the band covers the label
    // alone.
    const plat::RECT band{label.left, label.top, std::max<plat::LONG>(label.right, totalWidth),
                          label.bottom};
    if (selected) {
        FillSolid(dc, band, plat::GetSysColor(plat::COLOR_HIGHLIGHT));
        plat::DrawFocusRect(dc, band);
    } else {
        FillSolid(dc, band, static_cast<unsigned long>(backgroundColor));
        if (IsSelected(item))
            plat::DrawFocusRect(dc, band);
    }
    const std::vector<SString> fields = SplitFields(NodeText(item));
    const int labelRight = columnWidths[0];
    if (columnOwner->HasCustomDrawText()) {
        columnOwner->OnCustomDrawText(dc, fields[0],
                                      CRectangle(band.left + 2, band.top + 1,
                                                 std::min<int>(band.right, labelRight) - 2,
                                                 band.bottom - 1),
                                      selected, false);
        // Columns start at the label column's width, not at the node's indentation, so they line
        // up across levels.
        int x = labelRight;
        for (std::size_t i = 1; i < columnWidths.size(); ++i) {
            const int width = std::abs(columnWidths[i]);
            if (i < fields.size())
                columnOwner->OnCustomDrawText(
                    dc, fields[i], CRectangle(x + 2, band.top + 1, x + width - 2, band.bottom - 1),
                    selected, columnWidths[i] < 0);
            x += width;
        }
        return;
    }
    plat::SetBkMode(dc, plat::TRANSPARENT);
    plat::SetTextColor(
        dc, plat::GetSysColor(selected ? plat::COLOR_HIGHLIGHTTEXT : plat::COLOR_WINDOWTEXT));
    // With room to spare the rectangle fits the text exactly: band.left 40 and a 60-pixel text
    // give right = 104 and a rectangle from 42 to 102. A longer text stops short of labelRight and
    // ends in an ellipsis.
    const int right =
        std::min(static_cast<int>(band.left) + TextWidth(dc, fields[0]) + 4, labelRight - 4);
    DrawField(dc, fields[0], plat::RECT{band.left + 2, band.top + 1, right - 2, band.bottom - 1});
    int x = labelRight;
    for (std::size_t i = 1; i < columnWidths.size(); ++i) {
        const int width = std::abs(columnWidths[i]);
        if (i < fields.size()) {
            // A 30-pixel text in a right-aligned 54-pixel column gets the offset 54 - 30 - 4 = 20
            // and is drawn from x + 22 to x + 52. A text too wide for the column gets offset 0 and
            // is shortened at its end.
            const int offset =
                columnWidths[i] < 0 ? std::max(0, width - TextWidth(dc, fields[i]) - 4) : 0;
            DrawField(dc, fields[i],
                      plat::RECT{x + offset + 2, band.top + 1, x + width - 2, band.bottom - 1});
        }
        x += width;
    }
}

plat::LRESULT RZColumnTreeCtrl::OnCustomDraw(plat::NMTVCUSTOMDRAW* draw) {
    const plat::HDC dc = draw->nmcd.hdc;
    switch (draw->nmcd.dwDrawStage) {
    case plat::CDDS_PREPAINT:
        columnOwner->OnPrePaint(dc);
        return plat::CDRF_NOTIFYITEMDRAW | plat::CDRF_NOTIFYPOSTPAINT;
    case plat::CDDS_POSTPAINT:
        columnOwner->OnPostPaint(dc);
        return plat::CDRF_DODEFAULT;
    case plat::CDDS_ITEMPREPAINT:
        // The platform draws the item first and reports back afterwards; anything painted at this
        // stage would be drawn over.
        return plat::CDRF_NOTIFYPOSTPAINT;
    case plat::CDDS_ITEMPOSTPAINT: {
        const auto item = reinterpret_cast<TreeItem>(draw->nmcd.dwItemSpec);
        const plat::UINT state = draw->nmcd.uItemState;
        // In single selection the highlight follows the focus state; a selected node without it
        // gets only the focus frame in DrawNode.
        const bool selected =
            IsMultiSelect() ? (state & plat::CDIS_SELECTED) != 0 : (state & plat::CDIS_FOCUS) != 0;
        if (draw->nmcd.rc.bottom > draw->nmcd.rc.top)
            DrawNode(dc, item, selected);
        return plat::CDRF_DODEFAULT;
    }
    default:
        return plat::CDRF_DODEFAULT;
    }
}

bool RZColumnTreeCtrl::OnNotify(plat::NMHDR* header, plat::LRESULT* result) {
    // OnCustomDraw uses columnOwner without a test and relies on the check made here. Without an
    // owner the platform's own drawing stays.
    if (header->code == plat::NM_CUSTOMDRAW) {
        *result = columnOwner != nullptr
                      ? OnCustomDraw(reinterpret_cast<plat::NMTVCUSTOMDRAW*>(header))
                      : plat::CDRF_DODEFAULT;
        return true;
    }
    return RZMultiSelTreeCtrl::OnNotify(header, result);
}

// ---- ColumnTreeControl ----

ColumnTreeControl::~ColumnTreeControl() {
    // From here on this class's overrides are going away, so a late notification must not reach
    // them through the tree.
    if (RZColumnTreeCtrl* tree = ColumnTree())
        tree->ClearOwner();
}

RZColumnTreeCtrl* ColumnTreeControl::ColumnTree() const {
    return dynamic_cast<RZColumnTreeCtrl*>(treeCtrl);
}

void ColumnTreeControl::InsertColumn(int width) {
    if (RZColumnTreeCtrl* tree = ColumnTree())
        tree->AddColumn(width);
}

void ColumnTreeControl::Resize() {
    if (RZColumnTreeCtrl* tree = ColumnTree())
        tree->RecalcColumnWidths(GetOutputSizePixel().Width());
}

void ColumnTreeControl::InstallFont(Font font) {
    MultiSelTreeControl::InstallFont(font);
    Resize();
}

RZTreeCtrl* ColumnTreeControl::NewPCBTreeCtrl() {
    return new RZColumnTreeCtrl(this, this);
}

void ColumnTreeControl::OnPrePaint(plat::HDC) {}
void ColumnTreeControl::OnPostPaint(plat::HDC) {}

bool ColumnTreeControl::HasCustomDrawText() const {
    // An override that answers true must come with an OnCustomDrawText override, because DrawNode
    // then draws no text itself.
    return false;
}

void ColumnTreeControl::OnCustomDrawText(plat::HDC, const SString&, const CRectangle&, bool, bool) {
}

int ColumnTreeControl::GetColumnWidth(int) {
    return 10;
}

int ColumnTreeControl::GetLabelMinWidth() const {
    return 20;
}
