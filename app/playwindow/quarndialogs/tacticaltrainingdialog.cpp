/*
 * Builds the training's settings dialog from named items and reads it back by the same names. The
 * constructor adds a text and three variables that start with the current settings; OnOK fetches
 * the three values and passes them to the setters of the caller's object.
 */
#include "app/playwindow/quarndialogs/tacticaltrainingdialog.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/items/pageitems.h"
#include "app/dialogs/items/simplevariables.h"
#include "app/playwindow/quarndialogs/trainingdatabasevariable.h"
#include "app/settings/tacticaltrainingvariables.h"

#include <climits>
#include <memory>

namespace {

// A name ties the item added in the constructor to its reading in OnOK, so both must use the same
// constant.
const SString kModeName("V_MODE");
const SString kDatabaseName("V_DATABASE");
const SString kNextGameName("V_NEXT_GAME");
const SString kTrainTimeName("V_TRAIN_TIME");

// The label of the round's minutes, kept here: the catalog's number of it names another text.
constexpr const char* kTrainTimeLabel = "Minutes per round";

} // namespace

TacticalTrainingDialog::TacticalTrainingDialog(TacticalTrainingVariables& variables,
                                               std::int32_t text)
    : VariableHierarchy(SString("TacticalTraining"), kTitleText), variables(variables) {
    // Display only: OnOK does not read this item back.
    Add(std::make_unique<TextItem>(kModeName, SString(), GetPlainMessageText(text), 0));
    Add(std::make_unique<TrainingDatabaseVariable>(kDatabaseName, variables.GetDatabase(),
                                                   kDatabaseText));
    // Any number is taken: the training starts at game 1 when it lies outside the database.
    Add(std::make_unique<IntVariable>(kNextGameName, variables.GetNextGame(), kNextGameText,
                                      Range(INT_MIN, INT_MAX)));
    // Made with 0 as its text number and labelled directly afterwards. The label must be set
    // before the move into Add, which leaves minutes null.
    auto minutes = std::make_unique<IntVariable>(
        kTrainTimeName, variables.GetTrainTime(), 0,
        Range(TacticalTrainingVariables::kMinTrainTime, TacticalTrainingVariables::kMaxTrainTime));
    minutes->text = SString(kTrainTimeLabel);
    Add(std::move(minutes));
}

void TacticalTrainingDialog::OnOK() {
    variables.SetDatabase(GetDirEntry(kDatabaseName));
    variables.SetNextGame(GetInt(kNextGameName));
    variables.SetTrainTime(GetInt(kTrainTimeName));
}

bool RunTacticalTrainingDialog(TacticalTrainingVariables& variables, std::int32_t text) {
    TacticalTrainingDialog dialog(variables, text);
    return dialog.RunDialog();
}
