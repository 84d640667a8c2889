#pragma once
// The settings dialog of the tactical training, shown before each round: the mode's text above
// the training database, the number of the game to try next and the minutes of the round.
// OK writes the three back into the training's settings.
#include "app/dialogs/options/variablehierarchy.h"

#include <cstdint>

class TacticalTrainingVariables;

class TacticalTrainingDialog : public VariableHierarchy {
public:
    // The catalog texts of the title and of the database and next-game items.
    static constexpr std::int32_t kTitleText = 50291;
    static constexpr std::int32_t kDatabaseText = 50295;
    static constexpr std::int32_t kNextGameText = 50296;

    // The dialog of the settings (borrowed) under the mode's text.
    TacticalTrainingDialog(TacticalTrainingVariables& variables, std::int32_t text);
    void OnOK() override;

private:
    TacticalTrainingVariables& variables;
};

// Shows the dialog; true when the user confirmed (the settings then hold the choices).
bool RunTacticalTrainingDialog(TacticalTrainingVariables& variables, std::int32_t text);
