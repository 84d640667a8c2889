/*
 * Answers the defaults command by resetting the listed variables in row order; other controls are
 * reported as not handled.
 */
#include "app/game/direct3d/controllervardialog.h"

bool ControllerVarDialog::OnCommand(int control) {
    if (control != kDefaultsControl)
        return false;
    ResetAllToDefaults();
    return true;
}

void ControllerVarDialog::ResetAllToDefaults() {
    for (std::size_t row = 0; row < variables.size(); ++row) {
        ControllerVariable& variable = *variables[row];
        // Without a callback nothing is shown, but the variable is still reset.
        if (showValue)
            showValue(row, variable.GetDefault(),
                      SString(static_cast<long>(variable.GetDefault())));
        variable.ResetToDefault();
    }
}
