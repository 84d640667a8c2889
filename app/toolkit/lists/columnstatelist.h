#pragma once
// The column layout of a report list: for each model column its width, whether it is shown,
// where it is displayed and its header text, kept in the settings under the list's name.
#include "framework/base/sstring.h"

#include <cstdint>
#include <vector>

class ItemList;
class ListControl;
class RZConfig;

// One model column's state.
struct ColumnState {
    int width = 77;
    bool visible = true;
    int order = 0;    // the k-th visible column: the control column displayed at position k
    int position = 0; // where the control currently shows the column (read back)
    SString title;    // the header text, read back from the control
};

class ColumnStateList {
public:
    // A report list shows at most this many columns.
    static constexpr int kMaxColumns = 99;
    // Widths the accessors keep to.
    static constexpr int kMinWidth = 10;
    static constexpr int kMinStoredWidth = 8;
    // Stored widths above this one load as the default.
    static constexpr int kMaxLoadedWidth = 2000;
    static constexpr int kLoadedDefaultWidth = 100;

    // count states of width 77, shown, in model order.
    void Init(int count);
    // Every width from the model's default widths.
    void InitWidths(ItemList& model);
    // Shows the available columns in model order at their default widths.
    void Reset(ItemList& model);
    // The number of states.
    int GetCount() const { return static_cast<int>(states.size()); }
    // The state of a column (the index must be valid).
    const ColumnState& operator[](int column) const { return states[column]; }

    // Shown; false past the end.
    bool IsVisible(int column) const;
    void SetVisible(int column, bool visible);
    // At least 10; 0 past the end.
    int GetWidth(int column) const;
    // Stores at least 8.
    void SetWidth(int column, int width);
    // Copies the widths as they are.
    void SetWidths(const std::vector<int>& widths);
    // The number of shown columns.
    int CountVisible() const;
    // Shown columns before a shown column (its control column); all shown ones for a hidden.
    int RankAmongVisible(int column) const;
    // The model column of the k-th shown column; 0 when there is none.
    int ColumnOfVisible(int k) const;
    // Hidden columns before the column.
    int CountHiddenBefore(int column) const;
    // Where a column being shown goes into the control; 0 past the end.
    int InsertPosition(int column) const;
    // Grows with copies of the state or cuts to count.
    void Resize(int count, const ColumnState& state);

    // The control's display order read back into the states: each shown column's order,
    // display position and header text. Nothing changes when the control cannot answer.
    void ReadOrder(ListControl& control);
    // Each shown column's width from its control column.
    void ReadWidths(ListControl& control);
    // ReadOrder, then ReadWidths.
    void ReadFromControl(ListControl& control);
    // The display position of a column, read back first; 0 for a hidden or unknown one.
    int GetDisplayPosition(ListControl& control, int column);
    // The shown column at a display position, read back first; 0 when none.
    int ColumnAtDisplayPosition(ListControl& control, int position);
    // Gives the control the shown columns' order values as its display order; an order
    // outside the states counts as the column's own number.
    void ApplyOrder(ListControl& control) const;

    // Writes the number of states, then every order, every width, every visible flag.
    void Save(RZConfig& config, const SString& prefix) const;
    // Reads what Save wrote into the states the model has: stored columns beyond them (or
    // beyond 99) are ignored, missing ones keep their values.
    void Load(const RZConfig& config, const SString& prefix);

private:
    bool Valid(int column) const { return column >= 0 && column < GetCount(); }

    std::vector<ColumnState> states;
};
