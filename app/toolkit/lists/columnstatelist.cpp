/*
 * Keeps the order, width, title and visibility of a list's columns and moves them between the
 * model, the list control and the settings. States are indexed by model column, while the control
 * is addressed by visible columns alone, numbered 0, 1, 2 in model order. The order field of the
 * k-th visible column holds the k-th entry of the control's order array, whereas position tells
 * where that column stands on screen. ReadOrder refreshes both, and the display position queries
 * run it first, so those queries change the states too.
 */
#include "app/toolkit/lists/columnstatelist.h"

#include "app/settings/rzconfig.h"
#include "app/toolkit/lists/itemlist.h"
#include "framework/window/listcontrol.h"
#include "framework/window/rzlistctrl.h"

#include <algorithm>

namespace {

// A negative column leaves the number out: prefix "A" gives "A_LCCols" without a column and
// "A_LCOrd3" for column 3.
SString Key(const SString& prefix, const char* suffix, int column = -1) {
    SString key = prefix + SString(suffix);
    if (column >= 0)
        key += SString(column);
    return key;
}

} // namespace

void ColumnStateList::Init(int count) {
    states.assign(static_cast<std::size_t>(std::max(count, 0)), ColumnState());
    for (int column = 0; column < GetCount(); ++column)
        states[column].order = column;
}

void ColumnStateList::InitWidths(ItemList& model) {
    for (int column = 0; column < GetCount(); ++column)
        states[column].width = model.GetDefaultColumnWidth(column);
}

void ColumnStateList::Reset(ItemList& model) {
    int shown = 0;
    for (int column = 0; column < GetCount(); ++column) {
        ColumnState& state = states[column];
        state.visible = model.IsColumnAvailable(column);
        // A hidden column gets the number of the next shown one: with column 1 of 3 unavailable
        // the orders are 0, 1, 1.
        state.order = shown;
        if (state.visible)
            ++shown;
        state.width = model.GetDefaultColumnWidth(column);
    }
}

bool ColumnStateList::IsVisible(int column) const {
    return Valid(column) && states[column].visible;
}

void ColumnStateList::SetVisible(int column, bool visible) {
    if (Valid(column))
        states[column].visible = visible;
}

int ColumnStateList::GetWidth(int column) const {
    // InitWidths, Reset and SetWidths store widths unchecked, so the lower limit is applied here.
    return Valid(column) ? std::max(states[column].width, kMinWidth) : 0;
}

void ColumnStateList::SetWidth(int column, int width) {
    if (Valid(column))
        states[column].width = std::max(width, kMinStoredWidth);
}

void ColumnStateList::SetWidths(const std::vector<int>& widths) {
    const int count = std::min(GetCount(), static_cast<int>(widths.size()));
    for (int column = 0; column < count; ++column)
        states[column].width = widths[column];
}

int ColumnStateList::CountVisible() const {
    return static_cast<int>(
        std::count_if(states.begin(), states.end(), [](const auto& s) { return s.visible; }));
}

int ColumnStateList::RankAmongVisible(int column) const {
    // A hidden or invalid column ranks one past the last visible one.
    if (!IsVisible(column))
        return CountVisible();
    int rank = 0;
    for (int before = 0; before < column; ++before)
        rank += states[before].visible ? 1 : 0;
    return rank;
}

// Undoes RankAmongVisible: k counts down on visible columns alone, so with columns 0, 2 and 3
// shown, k = 1 gives column 2. A k out of range gives 0, the same answer as for column 0.
int ColumnStateList::ColumnOfVisible(int k) const {
    for (int column = 0; column < GetCount(); ++column)
        if (states[column].visible && k-- == 0)
            return column;
    return 0;
}

int ColumnStateList::CountHiddenBefore(int column) const {
    int hidden = 0;
    for (int before = 0; before < std::min(column, GetCount()); ++before)
        hidden += states[before].visible ? 0 : 1;
    return hidden;
}

// For a visible column this equals its rank. For a hidden one it is the place it would take if
// shown: with 0, 2 and 3 shown, column 1 gives 1.
int ColumnStateList::InsertPosition(int column) const {
    return Valid(column) ? column - CountHiddenBefore(column) : 0;
}

// States that remain are untouched; each added one is a copy of the given state, its order
// included.
void ColumnStateList::Resize(int count, const ColumnState& state) {
    states.resize(static_cast<std::size_t>(std::max(count, 0)), state);
}

void ColumnStateList::ReadOrder(ListControl& control) {
    const int shown = CountVisible();
    std::vector<int> order(static_cast<std::size_t>(shown));
    if (!control.GetPCListCtrl()->GetColumnOrderArray(order.data(), shown))
        return;
    // Hidden columns are left with 0 in both fields, so a position of 0 does not by itself mean
    // the leftmost column.
    for (ColumnState& state : states)
        state.order = state.position = 0;
    // The array lists visible ranks from left to right: with columns 0, 2 and 3 shown, the entries
    // 2, 0, 1 put column 3 at position 0, column 0 at 1 and column 2 at 2.
    for (int position = 0; position < shown; ++position)
        states[ColumnOfVisible(order[position])].position = position;
    int k = 0;
    for (ColumnState& state : states) {
        if (!state.visible)
            continue;
        state.order = order[k] >= 0 && order[k] < GetCount() ? order[k] : k;
        state.title = control.GetPCListCtrl()->GetColumnTitle(k);
        ++k;
    }
}

void ColumnStateList::ReadWidths(ListControl& control) {
    int k = 0;
    // k advances on visible columns alone; a hidden column keeps the width it had.
    for (ColumnState& state : states)
        if (state.visible)
            state.width = control.GetPCListCtrl()->GetColumnWidth(k++);
}

void ColumnStateList::ReadFromControl(ListControl& control) {
    ReadOrder(control);
    ReadWidths(control);
}

int ColumnStateList::GetDisplayPosition(ListControl& control, int column) {
    ReadOrder(control);
    return Valid(column) ? states[column].position : 0;
}

int ColumnStateList::ColumnAtDisplayPosition(ListControl& control, int position) {
    ReadOrder(control);
    for (int column = 0; column < GetCount(); ++column)
        if (states[column].visible && states[column].position == position)
            return column;
    return 0;
}

void ColumnStateList::ApplyOrder(ListControl& control) const {
    std::vector<int> order;
    for (int column = 0; column < GetCount(); ++column) {
        if (!states[column].visible)
            continue;
        // Load takes the order as stored, so the range check happens here; a value outside the
        // columns is replaced by the column's own index.
        const int value = states[column].order;
        order.push_back(value >= 0 && value < GetCount() ? value : column);
    }
    if (!order.empty())
        control.GetPCListCtrl()->SetColumnOrderArray(static_cast<int>(order.size()), order.data());
}

// No group is opened here or in Load, so the choice of group lies with the caller.
void ColumnStateList::Save(RZConfig& config, const SString& prefix) const {
    config.WriteInt(Key(prefix, "_LCCols"), GetCount());
    for (int column = 0; column < GetCount(); ++column)
        config.WriteInt(Key(prefix, "_LCOrd", column), states[column].order);
    for (int column = 0; column < GetCount(); ++column)
        config.WriteInt(Key(prefix, "_LCWid", column), states[column].width);
    for (int column = 0; column < GetCount(); ++column)
        config.WriteBool(Key(prefix, "_LCVisi", column), states[column].visible);
}

void ColumnStateList::Load(const RZConfig& config, const SString& prefix) {
    int stored = 0;
    // A missing count or one below 1 leaves all states as they are.
    if (!config.ReadInt(Key(prefix, "_LCCols"), stored) || stored < 1)
        return;
    // The stored count is outside data: it never sizes the states, whose number the model
    // decides.
    const int count = std::min({stored, GetCount(), kMaxColumns});
    for (int column = 0; column < count; ++column) {
        ColumnState& state = states[column];
        // A missing order falls back to the column's index and a missing width to the default,
        // while a missing visibility keeps the present value.
        int order = column;
        config.ReadInt(Key(prefix, "_LCOrd", column), order);
        state.order = order;
        int width = kLoadedDefaultWidth;
        config.ReadInt(Key(prefix, "_LCWid", column), width);
        // A width above the limit is replaced by the default, not cut down to the limit; one that
        // is too small is raised to kMinWidth.
        state.width = width > kMaxLoadedWidth ? kLoadedDefaultWidth : std::max(width, kMinWidth);
        bool visible = state.visible;
        if (config.ReadBool(Key(prefix, "_LCVisi", column), visible))
            state.visible = visible;
    }
}
