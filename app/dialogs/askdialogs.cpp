#include "app/dialogs/askdialogs.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/items/choicevariables.h"
#include "app/dialogs/items/simplevariables.h"
#include "app/dialogs/options/variablehierarchy.h"

#include <algorithm>
#include <climits>
#include <memory>

namespace {

// The name of the one variable of every entry dialog.
const SString& AskValueName() {
    static const SString name("V");
    return name;
}

// Runs the model's dialog with "V" focused; whether the user confirmed.
bool AskRun(VariableHierarchy& model) {
    model.SetFocusName(AskValueName());
    return model.RunDialog();
}

std::unique_ptr<StringVariable> AskTextVariable(const SString& prompt, const SString& text,
                                                bool password) {
    auto variable = std::make_unique<StringVariable>(AskValueName(), text, prompt, AskTextMaxLength,
                                                     true, password, false);
    return variable;
}

// The text dialog of the model's title; text is set when confirmed.
bool AskTextIn(VariableHierarchy& model, std::unique_ptr<StringVariable> variable, SString& text) {
    model.AddItem(std::move(variable));
    if (!AskRun(model))
        return false;
    text = model.GetChoiceText(AskValueName());
    return true;
}

} // namespace

bool RunNumberDialog(const SString& prompt, int& value, int min, int max) {
    VariableHierarchy model(SString(), AskNumberTitleMessage);
    auto variable = std::make_unique<IntVariable>(AskValueName(), value, 0, Range(min, max));
    variable->text = prompt;
    model.AddItem(std::move(variable));
    if (!AskRun(model))
        return false;
    value = model.GetInt(AskValueName());
    return true;
}

void InstallEntryDialogs() {
    SetNumberAnswerer(&RunNumberDialog);
}

bool AskNumberInPlace(const SString& prompt, long& value, long min, long max) {
    // The dialog's number is 32 bits wide: the value and the bounds are brought into range.
    auto narrow = [](long wide) {
        return static_cast<int>(std::clamp<long>(wide, INT_MIN, INT_MAX));
    };
    int copy = narrow(value);
    if (!AskNumber(prompt, copy, narrow(min), narrow(max)))
        return false;
    value = copy;
    return true;
}

bool AskForTextWithTitle(const SString& title, const SString& prompt, SString& text) {
    VariableHierarchy model(title, 0);
    auto variable = AskTextVariable(prompt, text, false);
    variable->minWidth = AskTextMinWidth;
    return AskTextIn(model, std::move(variable), text);
}

bool AskForText(const SString& prompt, SString& text) {
    return AskForTextWithTitle(GetPlainMessageText(AskTextTitleMessage), prompt, text);
}

bool AskPassword(const SString& prompt, SString& text) {
    VariableHierarchy model(GetPlainMessageText(AskPasswordTitleMessage), 0);
    // As wide as the text entry, so that a prompt such as the title's own fits beside the field.
    auto variable = AskTextVariable(prompt, text, true);
    variable->minWidth = AskTextMinWidth;
    return AskTextIn(model, std::move(variable), text);
}

bool AskForTextWithSuggestions(const SString& prompt, const std::vector<SString>& suggestions,
                               SString& text) {
    VariableHierarchy model(GetPlainMessageText(AskTextTitleMessage), 0);
    auto variable =
        std::make_unique<StringVariable>(AskValueName(), suggestions, 0, AskTextMaxLength, true);
    variable->text = prompt;
    return AskTextIn(model, std::move(variable), text);
}

int AskChoiceOfTwo(const SString& first, const SString& second, const SString& title,
                   int preselect) {
    VariableHierarchy model(title, 0);
    const int index = std::min(preselect > 0 ? preselect - 1 : preselect, 1);
    model.AddItem(std::make_unique<StringChoiceVariable>(
        AskValueName(), std::vector<SString>{first, second}, index, SString(),
        StringChoiceVariable::Radio, false));
    if (!AskRun(model))
        return -1;
    return model.GetInt(AskValueName()) + 1;
}
