/*
 * Feeds a report list from an ItemList model: texts, pictures, tips and custom-drawn cells are
 * fetched from the model when the list asks for them. Two column numberings run through the code,
 * model columns and displayed columns, which skip the hidden ones; ColumnOfVisible turns the
 * second kind into the first before the model is asked. Layout changes go into the model's
 * ColumnStateList and onto the control, column by column or by a full rebuild. A sort refills and
 * reorders the model's rows, then finds the selected items again by name.
 */
#include "app/toolkit/lists/itemlistcontrol.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/lists/listitem.h"
#include "app/core/texts/messagecatalog.h"
#include "app/settings/rzconfig.h"
#include "app/toolkit/lists/itemlist.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "common/rzlistbase.h"
#include "framework/draw/bitmap.h"
#include "framework/window/rzlistctrl.h"
#include "platform/controls/listviewcontrol.h"
#include "platform/window/imagelist.h"

#include <algorithm>

namespace {

// Catalog texts of the header menu.
constexpr int kHideColumnMessage = 2745;
constexpr int kOptimalWidthMessage = 2787;
constexpr int kHideRightMessage = 2840;
constexpr int kResetMessage = 2739;
constexpr int kFitMessage = 2743;
// Picture lists: sizes, room and growth; magenta pixels are transparent.
constexpr int kLargePicture = 32;
constexpr int kSmallPicture = 16;
constexpr int kPictureRoom = 20;
constexpr int kPictureGrowth = 4;
constexpr plat::COLORREF kTransparent = 0x00FF00FF;
// The text the info line shows when the list view keeps a column it was told to delete.
constexpr const char* kDeleteRefused = "Could not delete column: ";

std::unique_ptr<plat::CImageList> MakePictureList(int size) {
    auto list = std::make_unique<plat::CImageList>();
    // The mask holds the transparent parts of each picture; without ILC_MASK the magenta pixels
    // would be drawn as they are.
    list->Create(size, size, plat::ILC_COLORDDB | plat::ILC_MASK, kPictureRoom, kPictureGrowth);
    // With no background colour the pictures are drawn through their mask over whatever the row
    // shows.
    list->SetBkColor(plat::CLR_NONE);
    return list;
}

} // namespace

// The model is kept as a reference and used by nearly every callback, so it has to outlive the
// control's use.
ItemListControl::ItemListControl(Window* parent, ItemList& model)
    : ConfiguredListControl(parent, model.GetName()), model(model) {
    try {
        if (model.HasCustomDrawCells())
            SetCustomDrawCells(true);
        model.InitColumnWidths();
        GetPCListCtrl()->GetHeader()->SetColumnTranslationHdl(
            Link(this, static_cast<Link::Function>(&ItemListControl::TranslateColumn)));
    } catch (...) {
        ReportConstructionFailure(kItemConstructionFailure);
    }
}

// The control lets go of the picture lists here because the unique_ptr members delete them right
// after this body, before the base class is destroyed.
ItemListControl::~ItemListControl() {
    if (largeImages)
        SetLargeImageList(nullptr);
    if (smallImages)
        SetSmallImageList(nullptr);
}

// CreateImages has to run first, since a picture list can only be handed to the control once it
// exists. A control that makes none simply gets none.
void ItemListControl::Fill() {
    CreateImages();
    if (largeImages)
        SetLargeImageList(largeImages.get());
    if (smallImages)
        SetSmallImageList(smallImages.get());
    // Model columns past kMaxColumns are not inserted. Every column goes in under its model number
    // with its default width; hidden columns and loaded widths take effect only through
    // ApplyColumns.
    const int count = std::min(model.GetColumnCount(), ColumnStateList::kMaxColumns);
    for (int column = 0; column < count; ++column)
        InsertColumn(column, model.GetColumnTitle(column), 0, model.GetDefaultColumnWidth(column),
                     column);
    SetDrawListItemHdl(Link(this, static_cast<Link::Function>(&ItemListControl::GetDispInfo)));
    ViewReport();
    Show();
    GrabFocus();
    SetHeaderRightClickHdl(
        Link(this, static_cast<Link::Function>(&ItemListControl::OnHeaderRightClick)));
    // Nothing is sorted here. The hook is called so that a derived control can react to a sort
    // column set before Fill, by Load for instance; -1 means there is none.
    if (sortColumn >= 0)
        AfterSort();
}

// Fills in only the parts the mask asks for and leaves the rest of the request as it came. The
// subItem is a displayed column: with model columns 0, 2 and 3 visible, subItem 1 is model column
// 2.
long ItemListControl::GetDispInfo(void* data) {
    auto& request = *static_cast<ListItemCallBackData*>(data);
    if (request.mask & MaskText)
        request.text =
            model.GetCellText(request.item, GetColumnStates().ColumnOfVisible(request.subItem));
    if (request.mask & MaskImage)
        request.image = GetItemImage(request.item);
    return 0;
}

// The number is replaced in place: the caller passes a displayed column and finds the model column
// in the same variable.
long ItemListControl::TranslateColumn(void* column) {
    int& shown = *static_cast<int*>(column);
    shown = GetColumnStates().ColumnOfVisible(shown);
    return 0;
}

// A negative column gets no menu. The column is translated before the menu is built, so menuColumn
// and the column commands carry model numbers.
long ItemListControl::OnHeaderRightClick(void* data) {
    const auto& click = *static_cast<const RZHeaderCtrl::RightClick*>(data);
    if (click.column < 0)
        return 0;
    TrackMenu(CreateHeaderMenu(GetColumnStates().ColumnOfVisible(click.column)), click.screenPoint);
    return 0;
}

// Takes over the menu and keeps it alive until the chosen command has run. A null menu and an
// empty one are both dropped, and 0 means that nothing was chosen.
void ItemListControl::TrackMenu(std::unique_ptr<RZPopupMenu> menu, const Point& screenPoint) {
    if (!menu || menu->GetMenuItemCount() == 0)
        return;
    // The control's window is the platform's list, which does not route commands back to
    // this wrapper: the chosen command is run here.
    if (const plat::UINT chosen = menu->TrackForCommand(GetHWND(), screenPoint); chosen != 0)
        ProcessMenuCommand(chosen);
}

// ---- Pictures ----

void ItemListControl::CreateImageLists() {
    // A second call deletes the earlier pair, so this belongs in CreateImages, before Fill passes
    // the lists to the control.
    largeImages = MakePictureList(kLargePicture);
    smallImages = MakePictureList(kSmallPicture);
}

void ItemListControl::AddImagePair(unsigned largeId, unsigned smallId) {
    AddImagePair(Bitmap(largeId), Bitmap(smallId));
}

// Nothing is added unless both lists exist. Adding in pairs keeps one index valid for both sizes,
// which GetItemImage needs because it returns a single number for a row.
void ItemListControl::AddImagePair(const Bitmap& large, const Bitmap& small) {
    if (!largeImages || !smallImages)
        return;
    largeImages->Add(large.GetHBitmap(), kTransparent);
    smallImages->Add(small.GetHBitmap(), kTransparent);
}

void ItemListControl::AddMaskedBitmap(const Bitmap& bitmap) {
    if (!largeImages || !smallImages)
        return;
    largeImages->Add(Bitmap(kLargeMaskedPicture).GetHBitmap(), kTransparent);
    smallImages->Add(bitmap.GetHBitmap(), kTransparent);
}

// The index is checked against the large list only, as the paired adding keeps the small one in
// step. With 5 pictures, index 4 is used and index 5 falls back to picture 0; a row without an
// item also gets 0.
int ItemListControl::GetItemImage(int row) {
    const MinListItem* item = model.GetItem(row);
    if (item == nullptr || !largeImages)
        return 0;
    const int picture = item->GetImageIndex();
    return picture < largeImages->GetImageCount() ? picture : 0;
}

SString ItemListControl::GetItemName(int row) {
    const MinListItem* item = model.GetItem(row);
    return item ? item->GetName() : SString();
}

// ---- Menus, clicks and cells ----

std::unique_ptr<RZPopupMenu> ItemListControl::CreateRowMenu(int) {
    // Null ends OnItemRClick before BeforeContextMenu is called. The empty menu of
    // CreateBackgroundMenu still gets that call and is dropped later, in TrackMenu.
    return nullptr;
}

std::unique_ptr<RZPopupMenu> ItemListControl::CreateBackgroundMenu(int) {
    return std::make_unique<RZPopupMenu>();
}

// The point is in window pixels: its X picks the column, and the whole point is converted to
// screen pixels for the menu. A negative item means the click was beside the rows.
void ItemListControl::OnItemRClick(int item, int, unsigned, bool, const Point& point) {
    if (!IsPumping())
        return;
    const int column = GetColumnStates().ColumnOfVisible(GetColumnIndexByXPixel(point.X()));
    std::unique_ptr<RZPopupMenu> menu =
        item >= 0 ? CreateRowMenu(column) : CreateBackgroundMenu(column);
    if (!menu)
        return;
    BeforeContextMenu();
    TrackMenu(std::move(menu), OutputToScreenPixel(point));
}

// Drops a click with a negative row, unlike the two handlers below, which pass the row on as it
// comes.
void ItemListControl::OnItemClick(int item, int, unsigned, bool) {
    if (IsPumping() && item >= 0)
        model.OnClick(item);
}

void ItemListControl::OnItemDoubleClick(int item, unsigned, bool) {
    if (IsPumping())
        model.OnDoubleClick(item);
}

void ItemListControl::OnItemSelected(int item) {
    if (IsPumping())
        model.OnSelect(item);
}

// Returns false when nothing was drawn here. The item's PrepareCell runs before either kind of
// drawing; then the model draws the columns it marks as custom drawn and the item draws the
// others.
bool ItemListControl::OnCustomDrawCell(plat::HDC dc, int item, int subItem, const CRectangle& rect,
                                       const Color& background, bool) const {
    if (!model.HasCustomDrawCells() || item < 0 || item >= model.GetItemCount())
        return false;
    MinListItem* row = model.GetItem(item);
    if (row == nullptr)
        return false;
    // The model is asked directly because this method is const and the control's own
    // GetColumnStates is not.
    const int column = model.GetColumnStates().ColumnOfVisible(subItem);
    row->PrepareCell(dc, column, rect, background);
    if (!model.IsColumnCustomDrawn(column))
        return row->DrawCell(dc, column, rect, background);
    return model.DrawCell(dc, item, column, rect, background);
}

// The row passed in serves only to find the column; the row of the tip comes from the Y of the
// last tool hit. A point outside the rows or columns gives an empty text.
SString ItemListControl::GetToolTipText(int row) {
    const plat::POINT& last = GetPCListCtrl()->GetLastToolHit();
    const int column = GetColumnOfXPos(row, last.x);
    const int shownRow = GetRowOfYPos(last.y);
    if (column < 0 || shownRow < 0)
        return SString();
    return model.GetToolTipText(0, shownRow, GetColumnStates().ColumnOfVisible(column));
}

ColumnStateList& ItemListControl::GetColumnStates() {
    return model.GetColumnStates();
}

// Load fills only the column states, so this call is needed before a loaded layout shows on the
// control.
void ItemListControl::ApplyColumns() {
    BuildColumns(GetColumnStates());
}

// Resetting the states alone changes nothing on screen; FitColumns then works out the widths and
// rebuilds the columns.
void ItemListControl::ResetColumns() {
    GetColumnStates().Reset(model);
    FitColumns();
}

void ItemListControl::BuildColumns(ColumnStateList& states) {
    while (GetNColumns() > 0)
        DeleteColumn(0);
    // Counts visible columns only, so the control's numbers have no gaps: model columns 0, 2 and 3
    // become 0, 1 and 2.
    int shown = 0;
    for (int column = 0; column < states.GetCount(); ++column)
        if (states.IsVisible(column)) {
            InsertColumn(shown, model.GetColumnTitle(column), 0, states.GetWidth(column), shown);
            ++shown;
        }
    // The display order comes last because it can only be applied to columns that are already
    // there.
    states.ApplyOrder(*this);
}

int ItemListControl::GetCurrentRow() {
    const int selected = GetSelected();
    if (selected >= 0)
        return selected;
    return model.GetItemCount() > 0 ? 0 : -1;
}

// A hidden column is not measured and reports its stored width.
int ItemListControl::GetOptimalColumnWidth(int column) {
    ColumnStateList& states = GetColumnStates();
    if (!states.IsVisible(column))
        return states.GetWidth(column);
    // The extra letters are measured but never shown; their width becomes the spare room beside
    // the title.
    const SString header = model.GetColumnTitle(column) + SString("XXi");
    const int headerNeed = GetTextSize(header, 0, header.Len()).Width();
    int cellNeed = 0;
    const int top = GetTopIndex();
    // Only rows on screen are measured, so the result depends on the scroll position and the cost
    // does not grow with the list. With top row 40, 20 rows per page and 50 items, rows 40 to 49
    // count.
    const int end =
        std::min(model.GetItemCount(), top + std::max(GetPCListCtrl()->GetCountPerPage(), 1));
    for (int row = top; row < end; ++row)
        cellNeed = std::max(cellNeed, model.MeasureCellWidth(*this, row, column));
    cellNeed = std::max(cellNeed, model.GetMinColumnWidth(column));
    return std::max(headerNeed, cellNeed);
}

void ItemListControl::FitColumns() {
    ColumnStateList& states = GetColumnStates();
    const int width = GetOutputSizePixel().Width();
    std::vector<int> widths(static_cast<std::size_t>(states.GetCount()));
    int sum = 0;
    for (int column = 0; column < states.GetCount(); ++column) {
        // The fraction is cut off and the window width is the upper limit: an optimal width of 90
        // gives 94.5, stored as 94.
        widths[column] =
            std::min(static_cast<int>(GetOptimalColumnWidth(column) * kFitFactor), width);
        if (states.IsVisible(column))
            sum += widths[column];
    }
    const int stretch = model.GetStretchColumn();
    // Only spare room is handed out: in a window 500 wide with a sum of 420, the stretch column
    // gains 80. A sum above the width is left as it is.
    if (width > sum && stretch >= 0 && stretch < states.GetCount())
        widths[stretch] += width - sum;
    states.SetWidths(widths);
    // The order has to be read while the control still has its columns, because BuildColumns
    // deletes them all and then applies the order held in the states.
    states.ReadOrder(*this);
    BuildColumns(states);
}

// Row numbers do not survive a refill and a sort, so copies of the selected items are taken first
// and looked up again afterwards. The control must also learn the new row count, and the final
// Invalidate makes it ask for every visible text again.
void ItemListControl::SortKeepingSelection(int column, bool toggle) {
    std::vector<std::unique_ptr<ListItem>> kept;
    SaveSelection(kept);
    model.Refill();
    SetItemCount(model.GetItemCount());
    model.Sort(column, toggle);
    RestoreSelection(kept);
    AfterSort();
    Invalidate();
}

// The sort column can come from the settings, so it is checked against the model's columns.
// Passing false sorts without reversing the direction.
void ItemListControl::Resort() {
    if (sortColumn >= 0 && sortColumn < model.GetColumnCount())
        SortKeepingSelection(sortColumn, false);
}

bool ItemListControl::IsSortDescending() const {
    return model.IsSortDescending(sortColumn);
}

// The model keeps the direction under the sort column, so sortColumn has to be set first; Load
// reads the two in that order.
void ItemListControl::SetSortDescending(bool descending) {
    model.SetSortDescending(sortColumn, descending);
}

// Unlike GetCurrentRow, this does not fall back to row 0 when there are several items and none is
// selected.
int ItemListControl::GetCommandRow() {
    if (model.GetItemCount() == 1)
        return 0;
    return GetSelected();
}

// Returns the member vector, which each call clears and refills, so a reference kept from an
// earlier call changes with it. One message is sent per row.
const std::vector<std::int32_t>& ItemListControl::GetSelection() {
    selection.clear();
    for (int row = 0; row < model.GetItemCount(); ++row)
        if (GetPCListCtrl()->SendMessage(plat::LVM_GETITEMSTATE, static_cast<plat::WPARAM>(row),
                                         plat::LVIS_SELECTED) &
            plat::LVIS_SELECTED)
            selection.push_back(row);
    return selection;
}

// Rows whose item is not a ListItem are left out. The copies belong to the caller's vector and so
// stay valid when Refill replaces the model's items.
void ItemListControl::SaveSelection(std::vector<std::unique_ptr<ListItem>>& items) {
    for (int row : GetSelection())
        if (auto* item = dynamic_cast<ListItem*>(model.GetItem(row)))
            items.push_back(std::make_unique<ListItem>(*item));
}

void ItemListControl::RestoreSelection(const std::vector<std::unique_ptr<ListItem>>& items) {
    if (items.empty())
        return;
    // The old marks belong to row numbers that may now hold other items, so they are cleared
    // before the names are looked up. Names that are gone are skipped.
    ClearSelection();
    for (const auto& item : items) {
        const int row = model.FindRowByName(item->GetName());
        if (row >= 0)
            Select(row, false);
    }
}

void ItemListControl::ShowColumn(int column) {
    ColumnStateList& states = GetColumnStates();
    if (states.IsVisible(column) || column < 0 || column >= states.GetCount())
        return;
    // The state is marked visible before the insert position is asked for. The column returns with
    // the width that HideColumn stored.
    states.SetVisible(column, true);
    InsertColumn(states.InsertPosition(column), model.GetColumnTitle(column), 0,
                 states.GetWidth(column), column);
}

void ItemListControl::HideColumn(int column) {
    ColumnStateList& states = GetColumnStates();
    if (!states.IsVisible(column))
        return;
    // The rank exists only while the column still counts as visible, and its current width must be
    // saved before the deletion so that ShowColumn can bring it back.
    const int shown = states.RankAmongVisible(column);
    states.SetWidth(column, GetPCListCtrl()->GetColumnWidth(shown));
    // Comparing the column counts shows whether the list gave up the column; a refusal is reported
    // with the displayed number.
    const int before = GetNColumns();
    DeleteColumn(shown);
    if (GetNColumns() == before)
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->SetMainWindowTitle(SString(kDeleteRefused) + SString(shown));
    states.SetVisible(column, false);
}

// Works with display positions, which differ from column numbers once headers are rearranged. The
// rightmost column goes first, so the positions before it stay put: with the menu column at
// position 1 of 5 columns, positions 4, 3 and 2 are hidden in turn.
void ItemListControl::HideColumnsRightOf() {
    ColumnStateList& states = GetColumnStates();
    const int position = states.GetDisplayPosition(*this, menuColumn);
    // Stops as well when a column refuses to go, so that a stubborn one cannot loop.
    for (int count = GetNColumns(); count > position + 1; count = GetNColumns()) {
        HideColumn(states.ColumnAtDisplayPosition(*this, count - 1));
        if (GetNColumns() == count)
            break;
    }
}

void ItemListControl::ToggleColumn(int column) {
    if (GetColumnStates().IsVisible(column))
        HideColumn(column);
    else
        ShowColumn(column);
}

// Meant for a visible column, since the control is addressed by the rank among visible ones. The
// width is read back from the states so that both hold the same value.
void ItemListControl::SetOptimalWidth(int column) {
    ColumnStateList& states = GetColumnStates();
    const int width = GetOptimalColumnWidth(column);
    states.SetWidth(column, width);
    SetColumnWidth(states.RankAmongVisible(column), states.GetWidth(column));
}

// The menu is built from the bottom up, each entry going in at the top. From top to bottom it
// reads: fit, reset, separator, hide, optimal width, hide right, separator, hidden columns.
std::unique_ptr<RZPopupMenu> ItemListControl::CreateHeaderMenu(int column) {
    // The optimal-width and hide-right commands carry no column number, so they read it from here
    // when they run.
    menuColumn = column;
    std::unique_ptr<RZPopupMenu> menu = model.CreateHiddenColumnsMenu();
    // Adds a separator only above existing entries, so the menu never ends with one.
    const auto separatorWhenFilled = [&menu] {
        if (menu->GetMenuItemCount() > 0)
            menu->InsertSeparatorAtTop();
    };
    // With a single visible column these entries are left out, so this menu cannot hide the last
    // one.
    if (column >= 0 && GetColumnStates().CountVisible() > 1) {
        const SString quoted = SString("'") + model.GetColumnTitle(column) + SString("'");
        separatorWhenFilled();
        menu->InsertItemAtTop(kHideColumnsRight, GetMessageText(kHideRightMessage) + SString(" (") +
                                                     quoted + SString(" -> ... )"));
        menu->InsertItemAtTop(kOptimalWidth, GetMessageText(kOptimalWidthMessage) + SString(" (") +
                                                 quoted + SString(")"));
        menu->InsertItemAtTop(static_cast<plat::UINT>(ItemList::kColumnCommand + column),
                              GetMessageText(kHideColumnMessage) + SString(" ") + quoted);
    }
    separatorWhenFilled();
    menu->InsertItemAtTop(kResetColumns, GetMessageText(kResetMessage));
    menu->InsertItemAtTop(kFitColumns, GetMessageText(kFitMessage) + SString("\tCtrl++"));
    return menu;
}

// True means the command is dealt with; while messages are not pumped, every command is swallowed
// that way.
bool ItemListControl::ProcessMenuCommand(unsigned long command) {
    if (!IsPumping())
        return true;
    const unsigned long first = ItemList::kColumnCommand;
    // The distance from kColumnCommand is the model column: first + 3 toggles column 3, hiding or
    // showing it according to its present state.
    if (command >= first && command < first + static_cast<unsigned long>(model.GetColumnCount())) {
        ToggleColumn(static_cast<int>(command - first));
        return true;
    }
    switch (command) {
    case 1000:
    case 1001:
    case 1002:
    case 1003:
        return true;
    case kResetColumns:
        ResetColumns();
        return true;
    case kOptimalWidth:
        SetMenuColumnOptimalWidth();
        return true;
    case kFitColumns:
    case kFitColumnsCommand:
        FitColumns();
        return true;
    case kHideColumnsRight:
        HideColumnsRightOf();
        return true;
    default:
        return false;
    }
}

// While messages are not pumped, keys are swallowed and the base class does not see them.
bool ItemListControl::KeyInput(const KeyEvent& event) {
    if (!IsPumping())
        return true;
    const KeyCode& code = event.GetKeyCode();
    if (code.IsCtrl() && code.GetCode() == kFitKey) {
        FitColumns();
        return true;
    }
    return ConfiguredListControl::KeyInput(event);
}

void ItemListControl::OnColumnClick(int column) {
    const int modelColumn = GetColumnStates().ColumnOfVisible(column);
    // Must be compared before sortColumn is overwritten. Model numbers are used, so hiding another
    // column does not make a second click look like a first one.
    const bool toggle = modelColumn == sortColumn;
    sortColumn = modelColumn;
    SortKeepingSelection(modelColumn, toggle);
}

void ItemListControl::Save(RZConfig& config) {
    config.WriteInt(name + SString("Version"), GetConfigVersion());
    config.WriteInt(name + SString("SrtCol"), sortColumn);
    config.WriteBool(name + SString("SrtDir"), IsSortDescending());
    // Widths and order changed by dragging headers exist only in the control until they are read
    // back, so this has to come before the states are saved.
    GetColumnStates().ReadFromControl(*this);
    GetColumnStates().Save(config, name);
    ConfiguredListControl::Save(config);
}

// A missing version stays 0 and, like any other mismatch, leaves all settings unread, including
// those of the base class. Raising GetConfigVersion therefore discards stored layouts.
void ItemListControl::Load(const RZConfig& config) {
    int version = 0;
    config.ReadInt(name + SString("Version"), version);
    if (version != GetConfigVersion())
        return;
    int column = sortColumn;
    if (config.ReadInt(name + SString("SrtCol"), column))
        sortColumn = column;
    bool descending = false;
    if (config.ReadBool(name + SString("SrtDir"), descending))
        SetSortDescending(descending);
    GetColumnStates().Load(config, name);
    ConfiguredListControl::Load(config);
}
