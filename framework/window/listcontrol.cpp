/*
 * Drives a native list view through window messages and turns its answers into rows, columns and
 * rectangles. InitListControl must come first, since it creates the RZListCtrl and the window that
 * the other operations address. Most calls then go through SendList, which needs a window handle,
 * while style changes go through ChangeStyle. Row data stays with the owner, so the code here
 * keeps only small state: whether an image list and a header are in place, the row with the drop
 * highlight, and the tool tip. Changes of size, font or row count feed into each other through
 * Resize, SetLineHeightPixel and SetTopIndex.
 */
#include "framework/window/listcontrol.h"

#include "framework/draw/texture.h"
#include "framework/window/messagerouter.h"
#include "framework/window/rzlistctrl.h"
#include "framework/window/tooltip.h"
#include "framework/window/zwdata.h"
#include "platform/controls/commoncontrols.h"
#include "platform/controls/headercontrol.h"
#include "platform/controls/listviewcontrol.h"
#include "platform/controls/tooltipcontrol.h"

#include <algorithm>
#include <cstring>

namespace {

// LVS_OWNERDATA makes the list virtual: it knows a row count and asks for contents when it needs
// them. LVS_SHAREIMAGELISTS stops the platform from destroying the image lists with the window,
// which matters because defaultImageList is owned by a unique_ptr here and would otherwise be
// destroyed twice.
constexpr unsigned long ListCreateStyle = plat::WS_CHILD | plat::LVS_OWNERDATA |
                                          plat::LVS_OWNERDRAWFIXED | plat::LVS_EDITLABELS |
                                          plat::LVS_AUTOARRANGE | plat::LVS_SHAREIMAGELISTS;
constexpr int ListViewColumnWidth = 160;
constexpr int DefaultImageSize = 32;
constexpr int TitleBufferSize = 255;
constexpr int SmallSymbolSpacingX = 100;
constexpr int SmallSymbolSpacingY = 80;
constexpr int ArrangeCode = 7;
constexpr unsigned long ToolTipStyle = 3; // always shown, no prefix processing
constexpr int MinToolTipHeight = 10;
constexpr int RowExtraPixels = 2;

// The system's standard application icon: a framed window with a blue title bar.
plat::HBITMAP ApplicationIcon() {
    // The caller owns the returned bitmap and must delete it; SetItemCount does so once the image
    // list has taken its copy.
    const plat::HBITMAP bitmap = plat::CreateScreenBitmap(DefaultImageSize, DefaultImageSize);
    const plat::HDC dc = plat::CreateCompatibleDC(nullptr);
    const plat::HGDIOBJ old = plat::SelectObject(dc, bitmap);
    const auto fill = [dc](plat::RECT rect, plat::COLORREF color) {
        const plat::HBRUSH brush = plat::CreateSolidBrush(color);
        plat::FillRect(dc, rect, brush);
        plat::DeleteObject(brush);
    };
    // Magenta fills the whole square first because SetItemCount passes the same colour as the
    // mask, so whatever the later fills leave uncovered becomes transparent.
    fill({0, 0, DefaultImageSize, DefaultImageSize}, 0x00FF00FF);
    fill({2, 4, 30, 28}, 0x00000000);
    // Each fill paints over the one before. The white area is one pixel smaller on each side than
    // the black one, which leaves a black frame one pixel wide.
    fill({3, 5, 29, 27}, 0x00FFFFFF);
    // COLORREF stores blue in the high byte, so 0x00800000 is dark blue. The bottom edge is
    // exclusive: the bar covers pixel rows 5 to 9.
    fill({3, 5, 29, 10}, 0x00800000);
    // The bitmap has to leave the device context before the context is deleted and the bitmap is
    // handed on.
    plat::SelectObject(dc, old);
    plat::DeleteDC(dc);
    return bitmap;
}

} // namespace

// ---- ListItemCallBackData ----

ListItemCallBackData::ListItemCallBackData(int mask, int item, int subItem)
    : mask(mask), item(item), subItem(subItem) {}

ListItemCallBackData::ListItemCallBackData(const ListItemCallBackData& other) = default;

ListItemCallBackData::~ListItemCallBackData() = default;

// ---- Construction ----

ListControl::ListControl(Window* parent, int style) {
    // Without a parent there is no child counter to draw from, so the id falls back to 0.
    const int id = parent != nullptr ? parent->GetControlIdCnt() : 0;
    InitListControl(parent, style, id);
}

ListControl::ListControl() = default;

// The router is asked to forget this object while it is still a complete ListControl and its
// handle can still be read. A control that was never given a window has nothing to remove.
ListControl::~ListControl() {
    if (WinMsgRouter* router = GlGetPWinMsgRouter()) {
        if (GetHWND() != nullptr)
            router->RemoveWindow(this);
    }
    delete toolTip;
    toolTip = nullptr;
    defaultImageList.reset();
}

// The flags are reset before the window exists because they describe that window: with hasHeader
// false the first InsertColumn attaches the header, and with hasImageList false the first
// SetItemCount installs the default icon. Creation runs between InitWindowBeforeCreate and
// FinishControlCreate, so keep that order.
void ListControl::InitListControl(Window* parentWindow, int style, int id) {
    dropHighlightRow = -1;
    defaultImageList.reset();
    hasImageList = false;
    hasHeader = false;
    parent = parentWindow;
    InitWindowBeforeCreate();
    CreateCListCtrl(parentWindow != nullptr ? parentWindow->GetPCWnd() : nullptr, style, id);
    FinishControlCreate();
}

void ListControl::CreateCListCtrl(CWnd* parentWnd, int style, int id) {
    unsigned long windowStyle = ListCreateStyle;
    TranslateControlStyles(windowStyle, style);
    // The window class has to be registered before CreateNativeControl can create a window of it.
    plat::RegisterListViewClass();
    listCtrl = new RZListCtrl(this);
    CreateNativeControl(listCtrl, plat::WC_LISTVIEW, windowStyle, 0, plat::RECT{0, 0, 700, 700},
                        parentWnd, id);
    SendList(plat::LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
             plat::LVS_EX_FULLROWSELECT | plat::LVS_EX_HEADERDRAGDROP);
    SendList(plat::LVM_SETCOLUMNWIDTH, 0, ListViewColumnWidth);
}

// Single path for messages to the list. Without a window it sends nothing and returns 0, so the
// count queries built on it then report 0.
plat::LRESULT ListControl::SendList(plat::UINT message, plat::WPARAM wParam,
                                    plat::LPARAM lParam) const {
    const plat::HWND hwnd = GetHWND();
    return hwnd != nullptr ? plat::SendMessage(hwnd, message, wParam, lParam) : 0;
}

// Bits in `remove` are cleared before those in `add` are set, which matters for the view type
// because it is a two-bit number and not two flags. Going from small symbols (2) to report (1)
// gives (2 & ~3) | 1 = 1; without the clearing, 2 | 1 would give 3, the list view.
void ListControl::ChangeStyle(unsigned long remove, unsigned long add) {
    const plat::HWND hwnd = GetHWND();
    if (hwnd == nullptr)
        return;
    const plat::DWORD style = plat::GetWindowStyle(hwnd);
    plat::SetWindowStyle(hwnd, static_cast<plat::DWORD>((style & ~remove) | add));
    SendList(plat::WM_WINDOWPOSCHANGED, 0, 0);
    plat::InvalidateRect(hwnd, nullptr, 1);
}

// ---- Overrides ----

bool ListControl::OwnPaintingAllowed() const {
    return false;
}

void ListControl::OnDragLeavesWindow() {
    ClearDropHighlight();
}

void ListControl::ChangeBackgroundTexture(const Texture& texture) {
    if (listCtrl != nullptr)
        listCtrl->SetBackgroundTexture(texture);
    // Without visual styles the control's own background brush is changed as well, using the
    // colour the list reports after taking the texture, or light gray when there is no list yet.
    if (GetPZWData() == nullptr || !GetPZWData()->HasVisualStyles()) {
        const Color background =
            listCtrl != nullptr ? listCtrl->GetBackgroundColor() : Color(ColorLightGray);
        ChangeBackgroundBrush(Brush(background));
    }
}

void ListControl::ChangeFont(const Font& font) {
    OutputDevice::ChangeFont(font);
    Font copy = font;
    // A memory device context is enough here, as it serves only to measure the font. The previous
    // font is selected back before the context is deleted.
    const plat::HDC dc = plat::CreateCompatibleDC(nullptr);
    const plat::HGDIOBJ old = plat::SelectObject(dc, copy.GethFont());
    plat::TEXTMETRIC metrics;
    plat::GetTextMetrics(dc, &metrics);
    plat::SelectObject(dc, old);
    plat::DeleteDC(dc);
    // The row height is the full character height plus two pixels: an ascent of 13 and a descent
    // of 3 give 18.
    SetLineHeightPixel(metrics.tmAscent + metrics.tmDescent + RowExtraPixels);
}

// Rebuilds one tool tip area per visible row. The areas are tied to positions in the window and
// not to rows of data, so scrolling needs no new layout, but a change of height or row height
// does.
void ListControl::Resize() {
    if (toolTip == nullptr || listCtrl == nullptr)
        return;
    const Size size = GetOutputSizePixel();
    if (size.Height() <= MinToolTipHeight)
        return;
    // The count is read once, before the loop starts to shrink it. Deleting ids 1 to count removes
    // them all because the loop below hands out ids from 1 without gaps.
    const int tools = toolTip->GetToolCount();
    for (int id = 1; id <= tools; ++id)
        toolTip->DelTool(GetPCWnd(), static_cast<unsigned>(id));
    const int rows = GetCountPerPage();
    if (rows <= 0)
        return;
    const int headerHeight = listCtrl->GetHeaderHeight();
    // The space below the header is shared out evenly. With a height of 220, a header of 20 and 10
    // rows, each band is 20 pixels and id 3 starts at 20 + 2 * 20 = 60. The division rounds down,
    // so a few pixels at the bottom may belong to no band.
    const int band = (size.Height() - headerHeight) / rows;
    for (int id = 1; id <= rows; ++id) {
        const int top = headerHeight + (id - 1) * band;
        const plat::RECT rect{0, top, size.Width(), top + band};
        // The text callback means no text is stored with the area; it is requested when the tip is
        // about to show.
        toolTip->AddTool(GetPCWnd(), plat::LPSTR_TEXTCALLBACKA, &rect, static_cast<unsigned>(id));
    }
}

// ---- Operations subclasses override ----

void ListControl::GrabFocus() {
    if (GetHWND() != nullptr)
        plat::SetFocus(GetHWND());
}

void ListControl::OnItemClick(int, int, unsigned, bool) {}
void ListControl::OnItemRClick(int, int, unsigned, bool, const Point&) {}
void ListControl::OnItemDoubleClick(int, unsigned, bool) {}
void ListControl::OnColumnClick(int) {}
void ListControl::OnEndLabelEdit(int, char*) {}
void ListControl::OnBeginDrag(int, const Point&) {}
void ListControl::OnItemSelected(int) {}

bool ListControl::OnCustomDrawCell(plat::HDC, int, int, const CRectangle&, const Color&,
                                   bool) const {
    return false;
}

void ListControl::OnPrePaint(plat::HDC) {}
void ListControl::OnPostPaint(plat::HDC) {}
void ListControl::OnItemPrePaint(plat::HDC, int) {}

bool ListControl::HasCustomDrawText() const {
    return false;
}

void ListControl::OnCustomDrawText(plat::HDC, int, int, plat::CString, const CRectangle&, bool) {}

SString ListControl::GetToolTipText(int row) {
    if (toolTip == nullptr)
        return SString();
    SString text("Item=");
    text += row;
    return text;
}

void ListControl::OnPopToolTip() {}
void ListControl::OnPushToolTip() {}
void ListControl::OnKeyInput(const char*) {}

// ---- Columns ----

int ListControl::InsertColumn(int column, const SString& title, int, int width, int subItem) {
    char buffer[TitleBufferSize] = {};
    // Copies at most 254 characters. The zeroed buffer keeps its last byte as terminator, so a
    // longer title is cut and still ends properly.
    std::strncpy(buffer, title.GetStr(), TitleBufferSize - 1);
    plat::LVCOLUMN request;
    request.mask = plat::LVCF_TEXT | plat::LVCF_FMT;
    request.fmt = plat::LVCFMT_LEFT;
    request.pszText = buffer;
    // A negative width or sub-item leaves its mask bit unset, so the platform ignores that field
    // and uses its default.
    if (width >= 0) {
        request.mask |= plat::LVCF_WIDTH;
        request.cx = width;
    }
    if (subItem >= 0) {
        request.mask |= plat::LVCF_SUBITEM;
        request.iSubItem = subItem;
    }
    const int index =
        static_cast<int>(SendList(plat::LVM_INSERTCOLUMNA, static_cast<plat::WPARAM>(column),
                                  reinterpret_cast<plat::LPARAM>(&request)));
    // The header is attached once per window, when the first column is inserted; hasHeader keeps
    // later insertions from repeating it.
    if (!hasHeader && listCtrl != nullptr) {
        listCtrl->AttachHeader();
        hasHeader = true;
    }
    const auto header = reinterpret_cast<plat::HWND>(SendList(plat::LVM_GETHEADER, 0, 0));
    if (index >= 0 && header != nullptr &&
        (GetPZWData() == nullptr || !GetPZWData()->HasVisualStyles())) {
        plat::HDITEM item;
        item.mask = plat::HDI_FORMAT;
        // The present format is read first so that adding the owner-draw bit keeps the alignment
        // and other format bits. This happens only without visual styles; with them the header
        // keeps its themed drawing.
        plat::SendMessage(header, plat::HDM_GETITEM, static_cast<plat::WPARAM>(index),
                          reinterpret_cast<plat::LPARAM>(&item));
        item.fmt |= plat::HDF_OWNERDRAW;
        plat::SendMessage(header, plat::HDM_SETITEM, static_cast<plat::WPARAM>(index),
                          reinterpret_cast<plat::LPARAM>(&item));
    }
    return index;
}

void ListControl::DeleteColumn(int column) {
    SendList(plat::LVM_DELETECOLUMN, static_cast<plat::WPARAM>(column), 0);
}

void ListControl::SetColumnText(int column, const SString& text) {
    SString copy = text;
    plat::LVCOLUMN request;
    request.mask = plat::LVCF_TEXT;
    request.pszText = const_cast<char*>(copy.GetStr());
    SendList(plat::LVM_SETCOLUMNA, static_cast<plat::WPARAM>(column),
             reinterpret_cast<plat::LPARAM>(&request));
}

void ListControl::SetColumnWidth(int column, int width) {
    SendList(plat::LVM_SETCOLUMNWIDTH, static_cast<plat::WPARAM>(column),
             static_cast<plat::LPARAM>(static_cast<std::uint16_t>(width)));
}

int ListControl::GetNColumns() const {
    return listCtrl != nullptr ? listCtrl->GetColumnCount() : 0;
}

int ListControl::GetColumnIndexByXPixel(int x) const {
    return listCtrl != nullptr && listCtrl->GetHeader() != nullptr
               ? listCtrl->GetHeader()->GetColumnOfX(x)
               : -1;
}

void ListControl::SetHeaderRightClickHdl(const Link& link) {
    if (listCtrl != nullptr)
        listCtrl->SetHeaderRightClickHdl(link);
}

// ---- Views ----

void ListControl::ViewReport() {
    // Owner drawing is switched on together with the report view because the platform supports it
    // only there. The three other views remove the same bit.
    ChangeStyle(plat::LVS_TYPEMASK, plat::LVS_REPORT | plat::LVS_OWNERDRAWFIXED);
}

void ListControl::ViewSymbols() {
    ChangeStyle(plat::LVS_TYPEMASK | plat::LVS_OWNERDRAWFIXED, plat::LVS_ICON);
}

void ListControl::ViewList() {
    ChangeStyle(plat::LVS_TYPEMASK | plat::LVS_OWNERDRAWFIXED, plat::LVS_LIST);
}

void ListControl::ViewSmallSymbols() {
    ChangeStyle(plat::LVS_TYPEMASK | plat::LVS_OWNERDRAWFIXED, plat::LVS_SMALLICON);
    SendList(plat::LVM_SETICONSPACING, 0,
             plat::MAKELPARAM(SmallSymbolSpacingX, SmallSymbolSpacingY));
    SendList(plat::LVM_ARRANGE, plat::LVA_SNAPTOGRID, 0);
}

// Keeps only the view type and the owner-draw bit of `style`; other bits passed in are dropped and
// leave the window's style as it was.
void ListControl::SetViewStyle(int style) {
    const unsigned long bits =
        static_cast<unsigned long>(style) & (plat::LVS_TYPEMASK | plat::LVS_OWNERDRAWFIXED);
    ChangeStyle(plat::LVS_TYPEMASK | plat::LVS_OWNERDRAWFIXED, bits);
}

// Without a window the result is 0, which is also the value of the symbol view, so IsSymbols is
// then true.
int ListControl::GetViewStyle() const {
    return GetHWND() != nullptr
               ? static_cast<int>(plat::GetWindowStyle(GetHWND()) & plat::LVS_TYPEMASK)
               : 0;
}

void ListControl::ArrangeIcons() {
    SendList(plat::LVM_ARRANGE, ArrangeCode, 0);
}

void ListControl::EnableLabelEditing(bool on) {
    ChangeStyle(plat::LVS_EDITLABELS, on ? plat::LVS_EDITLABELS : 0);
}

void ListControl::SetShowSelAlways(bool on) {
    ChangeStyle(plat::LVS_SHOWSELALWAYS, on ? plat::LVS_SHOWSELALWAYS : 0);
}

// Only adds bits. View types must not be set this way, since they would mix with the present type;
// SetViewStyle replaces it.
void ListControl::SetListStyle(int style) {
    ChangeStyle(0, static_cast<unsigned long>(style));
}

// ---- Items and selection ----

int ListControl::GetItemCount() const {
    return static_cast<int>(SendList(plat::LVM_GETITEMCOUNT, 0, 0));
}

int ListControl::GetCountPerPage() const {
    return static_cast<int>(SendList(plat::LVM_GETCOUNTPERPAGE, 0, 0));
}

void ListControl::SetItemCount(int count) {
    // Runs at most once per window, as SetLargeImageList sets the flag. An owner who wants other
    // images from the start calls SetLargeImageList before the first SetItemCount; a small image
    // list alone does not prevent the default.
    if (!hasImageList) {
        defaultImageList = std::make_unique<plat::CImageList>();
        defaultImageList->Create(DefaultImageSize, DefaultImageSize,
                                 plat::ILC_COLORDDB | plat::ILC_MASK, 1, 1);
        const plat::HBITMAP icon = ApplicationIcon();
        defaultImageList->Add(icon, 0x00FF00FFu);
        plat::DeleteObject(icon);
        SetLargeImageList(defaultImageList.get());
    }
    // A negative count is treated as 0. The flags keep the scroll position and avoid a full
    // repaint, so rows whose contents changed under an unchanged count need a redraw of their own.
    SendList(plat::LVM_SETITEMCOUNT, static_cast<plat::WPARAM>(std::max(count, 0)),
             plat::LVSICF_NOINVALIDATEALL | plat::LVSICF_NOSCROLL);
}

void ListControl::SetLargeImageList(plat::CImageList* list) {
    SendList(plat::LVM_SETIMAGELIST, plat::LVSIL_NORMAL, reinterpret_cast<plat::LPARAM>(list));
    hasImageList = true;
}

void ListControl::SetSmallImageList(plat::CImageList* list) {
    SendList(plat::LVM_SETIMAGELIST, plat::LVSIL_SMALL, reinterpret_cast<plat::LPARAM>(list));
}

int ListControl::CountSelected() const {
    return static_cast<int>(SendList(plat::LVM_GETSELECTEDCOUNT, 0, 0));
}

int ListControl::GetSelected() const {
    // The search begins after the given index, so -1 makes it include row 0.
    return static_cast<int>(
        SendList(plat::LVM_GETNEXTITEM, static_cast<plat::WPARAM>(-1), plat::LVNI_SELECTED));
}

// Both outputs may be written even when the result is false: with rows 2, 5 and 9 selected, first
// is 2 and second is 5, but the count of 3 makes it false. With one row selected only first is
// written.
bool ListControl::GetTwoSelected(int& first, int& second) const {
    const int one = GetSelected();
    if (one < 0)
        return false;
    first = one;
    const int two = static_cast<int>(
        SendList(plat::LVM_GETNEXTITEM, static_cast<plat::WPARAM>(one), plat::LVNI_SELECTED));
    if (two < 0)
        return false;
    second = two;
    return CountSelected() == 2;
}

void ListControl::ClearSelection() {
    plat::LVITEM item;
    // stateMask names the bits to change and state gives their new values, so a zero state clears
    // exactly these two and leaves marks such as cut or drop highlight alone.
    item.stateMask = plat::LVIS_SELECTED | plat::LVIS_FOCUSED;
    item.state = 0;
    int row = GetSelected();
    // Each pass deselects the first selected row and searches again from the top, until the search
    // returns -1.
    while (row >= 0) {
        SendList(plat::LVM_SETITEMSTATE, static_cast<plat::WPARAM>(row),
                 reinterpret_cast<plat::LPARAM>(&item));
        row = GetSelected();
    }
}

void ListControl::Select(int row, bool exclusive) {
    if (exclusive)
        ClearSelection();
    // A negative row is allowed: with `exclusive` set, the call simply clears the selection.
    if (row < 0)
        return;
    plat::LVITEM item;
    // Drop highlight and cut are in the mask but not in the state, so selecting a row also removes
    // those two marks from it.
    item.stateMask =
        plat::LVIS_SELECTED | plat::LVIS_FOCUSED | plat::LVIS_DROPHILITED | plat::LVIS_CUT;
    item.state = plat::LVIS_SELECTED | plat::LVIS_FOCUSED;
    SendList(plat::LVM_SETITEMSTATE, static_cast<plat::WPARAM>(row),
             reinterpret_cast<plat::LPARAM>(&item));
    // The selection mark is the anchor for extending a selection with Shift. It moves only on an
    // exclusive selection, so adding a row keeps the old anchor.
    if (exclusive)
        SendList(plat::LVM_SETSELECTIONMARK, 0, row);
}

int ListControl::SelectAll() {
    ClearSelection();
    plat::LVITEM item;
    item.stateMask = plat::LVIS_SELECTED | plat::LVIS_FOCUSED;
    item.state = plat::LVIS_SELECTED | plat::LVIS_FOCUSED;
    // Index -1 applies the state to all rows in one message.
    SendList(plat::LVM_SETITEMSTATE, static_cast<plat::WPARAM>(-1),
             reinterpret_cast<plat::LPARAM>(&item));
    return CountSelected();
}

// Only the latest row is remembered. When the highlight moves, call ClearDropHighlight before
// setting the new row, or the old row stays marked.
void ListControl::SetDropHighlight(int row) {
    plat::LVITEM item;
    item.stateMask = plat::LVIS_DROPHILITED;
    item.state = plat::LVIS_DROPHILITED;
    SendList(plat::LVM_SETITEMSTATE, static_cast<plat::WPARAM>(row),
             reinterpret_cast<plat::LPARAM>(&item));
    dropHighlightRow = row;
}

void ListControl::ClearDropHighlight() {
    if (dropHighlightRow < 0)
        return;
    plat::LVITEM item;
    item.stateMask = plat::LVIS_DROPHILITED;
    item.state = 0;
    SendList(plat::LVM_SETITEMSTATE, static_cast<plat::WPARAM>(dropHighlightRow),
             reinterpret_cast<plat::LPARAM>(&item));
    dropHighlightRow = -1;
}

void ListControl::SetCut(int row) {
    plat::LVITEM item;
    item.stateMask = plat::LVIS_CUT;
    item.state = plat::LVIS_CUT;
    SendList(plat::LVM_SETITEMSTATE, static_cast<plat::WPARAM>(row),
             reinterpret_cast<plat::LPARAM>(&item));
}

void ListControl::EditLabel(int row) {
    SendList(plat::LVM_EDITLABELA, static_cast<plat::WPARAM>(row), 0);
}

// ---- Repainting and geometry ----

void ListControl::RepaintItem(int row) {
    SendList(plat::LVM_UPDATE, static_cast<plat::WPARAM>(row), 0);
}

// Rows without bounds or wholly outside the window are skipped, so a change to a scrolled-out row
// causes no painting.
void ListControl::InvalidateItem(int row) {
    const CRectangle rect = GetItemRect(row);
    const Size size = GetOutputSizePixel();
    if (rect.IsEmpty() || rect.Right() < 0 || rect.Bottom() < 0 || rect.Left() > size.Width() ||
        rect.Top() > size.Height())
        return;
    const plat::RECT area{rect.Left(), rect.Top(), rect.Right(), rect.Bottom()};
    plat::InvalidateRect(GetHWND(), &area, 1);
}

void ListControl::RedrawItems(int first, int last) {
    SendList(plat::LVM_REDRAWITEMS, static_cast<plat::WPARAM>(first), last);
    // UpdateWindow paints the invalidated rows at once instead of waiting for the next paint
    // message.
    if (GetHWND() != nullptr)
        plat::UpdateWindow(GetHWND());
}

void ListControl::RedrawItem(int row) {
    RedrawItems(row, row);
}

CRectangle ListControl::GetItemRect(int row) const {
    plat::CRect rect;
    // The left field doubles as input: it tells the platform which part of the row to measure, and
    // the answer then overwrites it.
    rect.left = plat::LVIR_BOUNDS;
    if (!SendList(plat::LVM_GETITEMRECT, static_cast<plat::WPARAM>(row),
                  reinterpret_cast<plat::LPARAM>(&rect)))
        return CRectangle();
    return CRectangle(rect);
}

CRectangle ListControl::GetCellRect(int row, int column) const {
    plat::CRect rect;
    if (listCtrl == nullptr || !listCtrl->GetCellRect(row, column, plat::LVIR_BOUNDS, rect))
        return CRectangle();
    return CRectangle(rect);
}

// Both edges count as inside and the search does not stop at a hit, so the highest column index
// wins. With cells from 0 to 100 and 100 to 180, x = 100 gives column 1.
int ListControl::GetColumnOfXPos(int row, int x) const {
    int found = -1;
    const int columns = GetNColumns();
    for (int column = 0; column < columns; ++column) {
        const CRectangle cell = GetCellRect(row, column);
        if (!cell.IsEmpty() && cell.Left() <= x && x <= cell.Right())
            found = column;
    }
    return found;
}

int ListControl::GetRowOfYPos(int y) const {
    int found = -1;
    const int top = GetTopIndex();
    // The range includes one row beyond the full page, to catch a row only partly shown at the
    // bottom. With top 5 and 10 rows per page, rows 5 to 15 are tested.
    const int last = top + GetCountPerPage();
    for (int row = top; row <= last; ++row) {
        const CRectangle cell = GetCellRect(row, 0);
        if (!cell.IsEmpty() && cell.Top() <= y && y <= cell.Bottom())
            found = row;
    }
    return found;
}

int ListControl::GetTopIndex() const {
    return static_cast<int>(SendList(plat::LVM_GETTOPINDEX, 0, 0));
}

// Counts only rows that fit completely: with top 5 and 10 per page, row 14 is visible and row 15
// is not, although GetRowOfYPos may return 15.
bool ListControl::IsItemVisible(int row) const {
    const int top = GetTopIndex();
    return top <= row && row < top + GetCountPerPage() && row < GetItemCount();
}

void ListControl::EnsureVisible(int row) {
    SendList(plat::LVM_ENSUREVISIBLE, static_cast<plat::WPARAM>(row), 0);
}

void ListControl::SetTopIndex(int row) {
    const int count = GetItemCount();
    if (count == 0)
        return;
    SendList(plat::WM_SETREDRAW, 0, 0);
    // Making a row visible scrolls no further than needed, so the list first jumps to its end and
    // then back up, which leaves the row at the top edge. With 100 rows and 10 per page, row 40
    // ends on top; row 95 is already in view after the jump, so the top stays at 90.
    if (SendList(plat::LVM_ENSUREVISIBLE, static_cast<plat::WPARAM>(count - 1), 0))
        SendList(plat::LVM_ENSUREVISIBLE, static_cast<plat::WPARAM>(row), 0);
    // Redrawing was off to hide the jump. It has to be switched on again before Invalidate, which
    // then repaints the final position.
    SendList(plat::WM_SETREDRAW, 1, 0);
    Invalidate();
}

// ---- Appearance ----

void ListControl::SetFont(Font font) {
    SendList(plat::WM_SETFONT, reinterpret_cast<plat::WPARAM>(font.GethFont()), 1);
}

void ListControl::SetLineHeightPixel(int height) {
    if (listCtrl == nullptr || height == listCtrl->GetNLineHeightPixel())
        return;
    // The top row is saved and the list scrolled to row 0 before the height changes; SetTopIndex
    // restores the position once the new height is in effect.
    const int top = GetTopIndex();
    EnsureVisible(0);
    listCtrl->SetNLineHeightPixel(height);
    plat::RECT rect;
    plat::GetWindowRect(GetHWND(), &rect);
    plat::WINDOWPOS position;
    position.hwnd = GetHWND();
    position.cx = rect.right - rect.left;
    position.cy = rect.bottom - rect.top;
    position.flags = plat::SWP_NOMOVE | plat::SWP_NOZORDER | plat::SWP_NOACTIVATE;
    // An owner-drawn list asks for its row height again only when it handles a position change.
    // The message therefore reports the present size, without moving or resizing the window.
    SendList(plat::WM_WINDOWPOSCHANGED, 0, reinterpret_cast<plat::LPARAM>(&position));
    SetTopIndex(top);
}

void ListControl::SetCustomDrawCells(bool on) {
    if (listCtrl != nullptr)
        listCtrl->SetCustomDrawCells(on);
}

void ListControl::EnableDelayedScrolling(bool on) {
    if (listCtrl != nullptr)
        listCtrl->EnableDelayedScrolling(on);
}

void ListControl::SetDrawListItemHdl(const Link& link) {
    if (listCtrl != nullptr)
        listCtrl->SetDrawListItemHdl(link);
}

// Only the mark in the header changes. Sorting the rows is up to the owner, who holds the data.
void ListControl::OnSorted(int column, bool ascending) {
    if (listCtrl != nullptr && listCtrl->GetHeader() != nullptr)
        listCtrl->GetHeader()->SetSorted(column, ascending);
}

// ---- Tool tips ----

void ListControl::EnableToolTips(int delay) {
    if (toolTip == nullptr)
        toolTip = new ToolTip(this, ToolTipStyle);
    toolTip->SetDelayTime(static_cast<unsigned>(delay));
    Resize();
}
