/*
 * Stores a grid's layout in one group of an RZConfig and reads it back slot by slot with the same
 * keys, so the values held before reading act as the defaults.
 */
#include "app/toolkit/grid/gridparentwindow.h"

#include "app/settings/rzconfig.h"

namespace {

SString SlotKey(const char* prefix, int slot) {
    return SString(prefix) + SString(slot);
}

} // namespace

GridParentWindow::GridParentWindow(const SString& name) : name_(name) {}

void GridParentWindow::WriteLayout(RZConfig& config) const {
    if (savingOff)
        return;
    // Emptied before the writes, so no key of an earlier save stays behind.
    config.ResetGroup(GetGroupName());
    config.WriteSize("FWSize", freeSpaceSize);
    for (int slot = 0; slot < kPaneSlots; ++slot) {
        // A slot marked visible that has no pane is stored as false and reads back hidden.
        config.WriteBool(SlotKey("Visible", slot), hasPane[slot] && visible[slot]);
        config.WriteInt(SlotKey("Flags", slot), flags[slot]);
    }
}

void GridParentWindow::ReadLayout(RZConfig& config) {
    if (!config.OpenGroup(GetGroupName()))
        return;
    config.ReadSize("FWSize", freeSpaceSize);
    for (int slot = 0; slot < kPaneSlots; ++slot) {
        config.ReadBool(SlotKey("Visible", slot), visible[slot]);
        config.ReadInt(SlotKey("Flags", slot), flags[slot]);
    }
}
