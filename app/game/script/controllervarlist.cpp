/*
 * Keeps the registered variables and their one dialog in step: registering opens the dialog or
 * adds to it, and forgetting removes the variable from both. A dialog that goes by itself reports
 * back, so the next registration makes a new one that shows the whole list.
 */
#include "app/game/script/controllervarlist.h"

#include <algorithm>
#include <utility>

ControllerVarList::~ControllerVarList() {
    CloseDialog();
}

void ControllerVarList::Add(ControllerVariable& variable) {
    if (GetCount() >= kMaxVariables)
        return;
    // Stored before a dialog is made, so the loop below shows the new variable too.
    variables.push_back(&variable);
    if (dialog) {
        dialog->AddVariable(variable);
        return;
    }
    EnsureDialog();
    if (dialog)
        for (ControllerVariable* shown : variables)
            dialog->AddVariable(*shown);
}

void ControllerVarList::EnsureDialog() {
    if (!dialog && maker)
        dialog = maker(*this);
}

void ControllerVarList::Clear() {
    CloseDialog();
    variables.clear();
}

void ControllerVarList::Forget(ControllerVariable& variable) {
    const auto found = std::find(variables.begin(), variables.end(), &variable);
    if (found == variables.end())
        return;
    variables.erase(found);
    if (dialog)
        dialog->DropVariable(variable);
}

void ControllerVarList::OnDialogGone(ControllerVarView* view) {
    if (dialog == view)
        dialog = nullptr;
}

void ControllerVarList::CloseDialog() {
    // The pointer is cleared before Close, because closing comes back through OnDialogGone, which
    // then finds no match.
    if (ControllerVarView* closing = std::exchange(dialog, nullptr))
        closing->Close();
}
