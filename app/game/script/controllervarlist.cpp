#include "app/game/script/controllervarlist.h"

#include <algorithm>
#include <utility>

namespace {

ControllerVarList::DialogMaker& ControllerDialogMaker() {
    static ControllerVarList::DialogMaker maker;
    return maker;
}

} // namespace

ControllerVarList::~ControllerVarList() {
    CloseDialog();
}

void ControllerVarList::SetDialogMaker(DialogMaker maker) {
    ControllerDialogMaker() = std::move(maker);
}

void ControllerVarList::Add(ControllerVariable& variable) {
    if (GetCount() >= kMaxVariables)
        return;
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
    if (!dialog && ControllerDialogMaker())
        dialog = ControllerDialogMaker()(*this);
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
    if (ControllerVarView* closing = std::exchange(dialog, nullptr))
        closing->Close();
}
