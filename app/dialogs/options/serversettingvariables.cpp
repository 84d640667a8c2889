/*
 * Builds the online settings model and passes its traffic with the program's settings to an
 * installed program object. A model copies the installed pointer once, on construction, so the
 * program has to be installed first; without one, reading, applying and announcing do nothing.
 * Lookups by name go through the variable hierarchy, and loading ends with a pass that resets
 * values their items reject.
 */
#include "app/dialogs/options/serversettingvariables.h"

namespace {

ServerSettingVariables::Program* installedProgram = nullptr;
ServerSettingVariables* instance = nullptr;

// Recursion carries the check from the given page down to its deepest subpage; items that report
// themselves valid keep the loaded value.
void ResetInvalidValues(VariableDialogPage& page) {
    for (const std::unique_ptr<DialogItem>& item : page.items)
        if (!item->IsValid())
            item->ResetToInitial();
    for (const std::unique_ptr<VariableDialogPage>& subpage : page.subpages)
        ResetInvalidValues(*subpage);
}

} // namespace

void ServerSettingVariables::InstallProgram(Program* program) {
    installedProgram = program;
}

ServerSettingVariables::Program* ServerSettingVariables::GetProgram() {
    return installedProgram;
}

ServerSettingVariables::ServerSettingVariables()
    : VariableHierarchy(SString("ServerSettings"), kTitleText), program(installedProgram) {
    SetUpLayout();
    if (program)
        program->BuildPages(*this);
    instance = this;
}

ServerSettingVariables::~ServerSettingVariables() {
    // A newer model may have taken the pointer over: make A, make B, destroy A, and GetInstance
    // still answers B.
    if (instance == this)
        instance = nullptr;
}

ServerSettingVariables* ServerSettingVariables::GetInstance() {
    return instance;
}

void ServerSettingVariables::AfterLoad() {
    if (rootPage)
        ResetInvalidValues(*rootPage);
}

void ServerSettingVariables::SetUpLayout() {
    layout.SetTreeWidth(kTreeWidth);
    layout.SetRowHeight(kRowHeight);
    layout.SetGap(kRowGap);
    layout.pageWidth = kPageWidth;
    layout.showTree = 1;
    layout.expandAll = 1;
}

void ServerSettingVariables::ReadFromProgram() {
    if (program)
        program->ReadFromProgram(*this);
}

void ServerSettingVariables::ApplyToProgram() {
    if (program)
        program->ApplyToProgram(*this);
}

void ServerSettingVariables::AnnounceChanges() {
    if (program)
        program->AnnounceChanges(*this);
}

std::int32_t ServerSettingVariables::GetInt(const char* name) const {
    // Readers by name ask switches and choices alike: a switch answers 1 or 0.
    std::int32_t value = 0;
    // The search matches value type as well as name, so a switch is missed here and found by the
    // second lookup.
    if (FindInt(SString(name), value))
        return value;
    bool on = false;
    return FindBool(SString(name), on) && on ? 1 : 0;
}

void ServerSettingVariables::SetInt(const char* name, std::int32_t value) {
    VariableHierarchy::SetInt(SString(name), value);
}

void ServerSettingVariables::SetBool(const char* name, bool value) {
    VariableHierarchy::SetBool(SString(name), value);
}
