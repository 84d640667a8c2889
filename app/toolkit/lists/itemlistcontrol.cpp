#include "app/toolkit/lists/itemlistcontrol.h"

#include "app/core/lists/listitem.h"
#include "app/core/texts/messagecatalog.h"
#include "app/settings/rzconfig.h"
#include "app/toolkit/lists/itemlist.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "common/rzlistbase.h"
#include "framework/window/rzlistctrl.h"
#include "platform/controls/listviewcontrol.h"

#include <algorithm>

namespace {

// Catalog texts of the header menu.
constexpr int kHideColumnMessage = 2745;
constexpr int kOptimalWidthMessage = 2787;
constexpr int kHideRightMessage = 2840;
constexpr int kResetMessage = 2739;
constexpr int kFitMessage = 2743;

} // namespace

ItemListControl::ItemListControl(Window* parent, ItemList& model)
    : ConfiguredListControl(parent, model.GetName()), model(model) {
    if (model.HasCustomDrawCells())
        SetCustomDrawCells(true);
    model.InitColumnWidths();
}

void ItemListControl::Fill() {
    const int count = std::min(model.GetColumnCount(), ColumnStateList::kMaxColumns);
    for (int column = 0; column < count; ++column)
        InsertColumn(column, model.GetColumnTitle(column), 0, model.GetDefaultColumnWidth(column),
                     column);
    SetDrawListItemHdl(Link(this, static_cast<Link::Function>(&ItemListControl::GetDispInfo)));
    ViewReport();
    Show();
    GrabFocus();
    if (sortColumn >= 0)
        AfterSort();
}

long ItemListControl::GetDispInfo(void* data) {
    auto& request = *static_cast<ListItemCallBackData*>(data);
    if (request.mask & MaskText)
        request.text =
            model.GetCellText(request.item, GetColumnStates().ColumnOfVisible(request.subItem));
    return 0;
}

ColumnStateList& ItemListControl::GetColumnStates() {
    return model.GetColumnStates();
}

void ItemListControl::ApplyColumns() {
    BuildColumns(GetColumnStates());
}

void ItemListControl::ResetColumns() {
    GetColumnStates().Reset(model);
    FitColumns();
}

void ItemListControl::BuildColumns(ColumnStateList& states) {
    while (GetNColumns() > 0)
        DeleteColumn(0);
    int shown = 0;
    for (int column = 0; column < states.GetCount(); ++column)
        if (states.IsVisible(column)) {
            InsertColumn(shown, model.GetColumnTitle(column), 0, states.GetWidth(column), shown);
            ++shown;
        }
}

int ItemListControl::GetCurrentRow() {
    const int selected = GetSelected();
    if (selected >= 0)
        return selected;
    return model.GetItemCount() > 0 ? 0 : -1;
}

int ItemListControl::GetOptimalColumnWidth(int column) {
    ColumnStateList& states = GetColumnStates();
    if (!states.IsVisible(column))
        return states.GetWidth(column);
    const SString header = model.GetColumnTitle(column) + SString("XXi");
    const int headerNeed = GetTextSize(header, 0, header.Len()).Width();
    int cellNeed = 0;
    const int top = GetTopIndex();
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
        widths[column] =
            std::min(static_cast<int>(GetOptimalColumnWidth(column) * kFitFactor), width);
        if (states.IsVisible(column))
            sum += widths[column];
    }
    const int stretch = model.GetStretchColumn();
    if (width > sum && stretch >= 0 && stretch < states.GetCount())
        widths[stretch] += width - sum;
    states.SetWidths(widths);
    BuildColumns(states);
}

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

void ItemListControl::Resort() {
    if (sortColumn >= 0 && sortColumn < model.GetColumnCount())
        SortKeepingSelection(sortColumn, false);
}

bool ItemListControl::IsSortDescending() const {
    return model.IsSortDescending(sortColumn);
}

void ItemListControl::SetSortDescending(bool descending) {
    model.SetSortDescending(sortColumn, descending);
}

int ItemListControl::GetCommandRow() {
    if (model.GetItemCount() == 1)
        return 0;
    return GetSelected();
}

const std::vector<std::int32_t>& ItemListControl::GetSelection() {
    selection.clear();
    for (int row = 0; row < model.GetItemCount(); ++row)
        if (GetPCListCtrl()->SendMessage(plat::LVM_GETITEMSTATE, static_cast<plat::WPARAM>(row),
                                         plat::LVIS_SELECTED) &
            plat::LVIS_SELECTED)
            selection.push_back(row);
    return selection;
}

void ItemListControl::SaveSelection(std::vector<std::unique_ptr<ListItem>>& items) {
    for (int row : GetSelection())
        if (auto* item = dynamic_cast<ListItem*>(model.GetItem(row)))
            items.push_back(std::make_unique<ListItem>(*item));
}

void ItemListControl::RestoreSelection(const std::vector<std::unique_ptr<ListItem>>& items) {
    if (items.empty())
        return;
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
    states.SetVisible(column, true);
    InsertColumn(states.InsertPosition(column), model.GetColumnTitle(column), 0,
                 states.GetWidth(column), column);
}

void ItemListControl::HideColumn(int column) {
    ColumnStateList& states = GetColumnStates();
    if (!states.IsVisible(column))
        return;
    DeleteColumn(states.RankAmongVisible(column));
    states.SetVisible(column, false);
}

void ItemListControl::ToggleColumn(int column) {
    if (GetColumnStates().IsVisible(column))
        HideColumn(column);
    else
        ShowColumn(column);
}

void ItemListControl::SetOptimalWidth(int column) {
    ColumnStateList& states = GetColumnStates();
    const int width = GetOptimalColumnWidth(column);
    states.SetWidth(column, width);
    SetColumnWidth(states.RankAmongVisible(column), states.GetWidth(column));
}

std::unique_ptr<RZPopupMenu> ItemListControl::CreateHeaderMenu(int column) {
    menuColumn = column;
    std::unique_ptr<RZPopupMenu> menu = model.CreateHiddenColumnsMenu();
    const auto separatorWhenFilled = [&menu] {
        if (menu->GetMenuItemCount() > 0)
            menu->InsertSeparatorAtTop();
    };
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

bool ItemListControl::ProcessMenuCommand(unsigned long command) {
    const unsigned long first = ItemList::kColumnCommand;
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
    default:
        return false;
    }
}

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
    const bool toggle = modelColumn == sortColumn;
    sortColumn = modelColumn;
    SortKeepingSelection(modelColumn, toggle);
}

void ItemListControl::Save(RZConfig& config) {
    config.WriteInt(name + SString("Version"), GetConfigVersion());
    config.WriteInt(name + SString("SrtCol"), sortColumn);
    config.WriteBool(name + SString("SrtDir"), IsSortDescending());
    GetColumnStates().Save(config, name);
    ConfiguredListControl::Save(config);
}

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
