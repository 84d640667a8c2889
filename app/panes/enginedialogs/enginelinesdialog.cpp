/*
 * Builds a model of variables from the pane's settings, shows it as a dialog and copies the values
 * back once the user confirms. Run keeps that order, and the model outlives the dialog because
 * TakeValues reads it. BuildModel and TakeValues make the same test for the search window, so its
 * variables are looked up just where they were added.
 */
#include "app/panes/enginedialogs/enginelinesdialog.h"

#include "app/dialogs/controls/autodialogcontrol.h"
#include "app/dialogs/items/pageitems.h"
#include "app/dialogs/items/simplevariables.h"
#include "app/engines/engine.h"
#include "app/settings/laterparams.h"

namespace {

// Catalog texts.
constexpr std::int32_t kLinesText = 3583;
constexpr std::int32_t kWindowText = 3580;
// The least width of the window row, in pixels.
constexpr std::int32_t kWindowRowWidth = 400;

} // namespace

bool HasSearchWindowFeature(const Engine* engine) {
    return engine != nullptr && engine->HasSearchSettings();
}

EngineLinesDialog::EngineLinesDialog(Engine* engine, SearchInfoParams& settings)
    : engine(engine), settings(settings) {}

void EngineLinesDialog::BuildModel() {
    model = std::make_unique<VariableHierarchy>(engine->GetName(), 0);
    model->Add(std::make_unique<IntVariable>(SString(kLinesName), settings.lineCount, kLinesText,
                                             Range(1, kMaxLines)));
    if (!HasSearchWindowFeature(engine))
        return;
    auto width = std::make_unique<IntVariable>(SString(kWindowName), settings.evalWindowWidth, 0,
                                               Range(0, kMaxWindow));
    // The control is made while width still owns the variable, since the move into the guard
    // leaves width null. The raw pointer from release is handed to the guard as well.
    RZAutoDialogControl* control = width->NewControl().release();
    auto guard = std::make_unique<CheckedVariable>(
        SString(kWindowSwitchName), control, settings.evalWindow, kWindowText, std::move(width));
    // The check box takes half the row: the row is wide enough for its whole label.
    guard->minWidth = kWindowRowWidth;
    model->Add(std::move(guard));
}

bool EngineLinesDialog::Run() {
    // This must come before BuildModel, which calls the engine for its name.
    if (!engine)
        return false;
    BuildModel();
    if (!model->RunDialog())
        return false;
    TakeValues();
    return true;
}

void EngineLinesDialog::TakeValues() {
    settings.lineCount = model->GetInt(SString(kLinesName));
    if (!HasSearchWindowFeature(engine))
        return;
    settings.evalWindow = model->GetRootPage()->GetGuarded(SString(kWindowSwitchName)).checked != 0;
    settings.evalWindowWidth = model->GetInt(SString(kWindowName));
}
