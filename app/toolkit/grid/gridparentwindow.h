#pragma once
// GridParentWindow: the layout that a window of several panes keeps in a layout file. The
// grid writes one group, its name followed by "Config": the free-space size, then for each of
// the 50 pane slots whether its pane is shown and its layout flags. The panes themselves, their
// placement recipes and the window come with the pane grid; until then a grid holds the
// layout values that the file stores.
#include "framework/base/sstring.h"
#include "framework/draw/geometry.h"

#include <array>
#include <cstdint>

class RZConfig;

class GridParentWindow {
public:
    // The number of pane slots.
    static constexpr int kPaneSlots = 50;
    // Layout flag: the slot's pane has been shown, so its placement is worth storing.
    static constexpr std::int32_t kPaneShown = 1;

    // A grid of that name with empty slots.
    explicit GridParentWindow(const SString& name);
    virtual ~GridParentWindow() = default;

    // Empties the grid's group and writes "FWSize" and, for every slot, "Visible" + i and
    // "Flags" + i; nothing while saving is off.
    virtual void WriteLayout(RZConfig& config) const;
    // Reads the same keys back; a missing group or key keeps the value it had.
    virtual void ReadLayout(RZConfig& config);
    // The group of the grid in a layout file.
    SString GetGroupName() const { return name_ + SString("Config"); }

    // Slot i holds a pane (set by the window that fills the grid).
    std::array<bool, kPaneSlots> hasPane{};
    // Slot i's pane is part of the layout.
    std::array<bool, kPaneSlots> visible{};
    // Slot i's layout flags (kPaneShown and bits the grid does not use).
    std::array<std::int32_t, kPaneSlots> flags{};
    // Width and height of the free space in thousandths of the grid.
    Size freeSpaceSize{0, 0};
    // While set, WriteLayout writes nothing.
    bool savingOff = false;

private:
    SString name_;
};
