#pragma once
// ControllerVarDialog: the sliders of the 3-D characters' controller variables, as far as its
// defaults command goes: for each listed variable, in list order, the slider and the edit
// field show the default, then the variable takes it (ControllerVariable::ResetToDefault). The
// dialog's window comes with the characters; until then the slider and edit field are a
// callback the caller may set.
#include "app/game/script/interpretervalue.h"

#include <cstdint>
#include <functional>
#include <vector>

class ControllerVarDialog {
public:
    // The control of the defaults command.
    static constexpr int kDefaultsControl = 1621;
    // Sets the slider of the variable's row (with redraw) and its edit field's text.
    using ShowValue =
        std::function<void(std::size_t row, std::int32_t position, const SString& text)>;

    // Lists the variable (not owned) in the next row.
    void AddVariable(ControllerVariable& variable) { variables.push_back(&variable); }
    void SetShowValue(ShowValue show) { showValue = std::move(show); }
    // The command of the control: the defaults command resets every variable; true for it.
    bool OnCommand(int control);
    // Every listed variable back to its default, its row showing the default first.
    void ResetAllToDefaults();

private:
    std::vector<ControllerVariable*> variables;
    ShowValue showValue;
};
