/*
 * Keeps a choice as an index into a list and derives from it the control, the buffer fields and
 * the layout sizes. For strings, control type, height and width all ask GetDisplayMode, so they
 * agree on how the choice is shown. For languages, value holds the index while GetValue, SetValue
 * and the initial value deal in language numbers, so the two must not be mixed. Both classes read
 * their fields in the order they write them, after the base variable's part.
 */
#include "app/dialogs/items/choicevariables.h"

#include "app/core/data/databuffer.h"
#include "app/core/texts/catalogfile.h"
#include "app/dialogs/controls/choicecontrols.h"

#include <algorithm>

namespace {

// Most characters of a choice in a data buffer.
constexpr std::int32_t ChoiceTextLength = 200;

// The upper bound is applied last, so it wins should minWidth exceed maxWidth.
int ChoiceClampWidth(const DialogItem& item, int wanted) {
    return std::min(std::max(wanted, item.minWidth), item.maxWidth);
}

} // namespace

// --- string choice ---

StringChoiceVariable::StringChoiceVariable(const SString& name, const std::vector<SString>& choices,
                                           std::int32_t index, const SString& label,
                                           std::int32_t displayMode, bool showLabel)
    : PrimitiveVariable<std::int32_t>(name, label, index), choices(choices),
      displayMode(displayMode), showLabel(showLabel) {}

// Differs from the constructor above only in taking the label from a catalog message instead of a
// fixed text.
StringChoiceVariable::StringChoiceVariable(const SString& name, const std::vector<SString>& choices,
                                           std::int32_t index, std::int32_t textId,
                                           std::int32_t displayMode, bool showLabel)
    : PrimitiveVariable<std::int32_t>(name, textId, index), choices(choices),
      displayMode(displayMode), showLabel(showLabel) {}

std::unique_ptr<DialogItem> StringChoiceVariable::Clone() const {
    return std::make_unique<StringChoiceVariable>(*this);
}

// Automatic is resolved on each call from the current number of choices, so three give radios and
// a fourth added later turns the answer into a drop-down list.
std::int32_t StringChoiceVariable::GetDisplayMode() const {
    if (displayMode != Automatic)
        return displayMode;
    return choices.size() >= 4 ? DropDown : Radio;
}

std::unique_ptr<RZAutoDialogControl> StringChoiceVariable::NewControl() {
    std::unique_ptr<RZAutoDialogControl> made;
    switch (GetDisplayMode()) {
    case List:
        made = std::make_unique<RZControlList>(GetLabel(false), name, choices, value, minRows,
                                               maxRows);
        break;
    case DropDown:
        made = std::make_unique<RZControlCombo>(GetLabel(false), name, choices, value);
        break;
    default:
        // The radio group gets its label here, so a hidden label is passed as an empty string; the
        // other two controls get the label regardless and learn about hiding it in
        // ConfigureControl.
        made = std::make_unique<RZControlMultiRadio>(
            name, choices, showLabel ? GetLabel(false) : SString(), value, 0, maxPerRow);
        break;
    }
    // Ownership goes to the caller; the variable keeps only a plain pointer, which a later call
    // replaces.
    made->item = this;
    control = made.get();
    return made;
}

bool StringChoiceVariable::GetChoiceEntries(bool, std::vector<SString>& entries) const {
    entries = choices;
    return true;
}

void StringChoiceVariable::ConfigureControl(RZAutoDialogControl& made) const {
    DialogItem::ConfigureControl(made);
    made.showLabel = showLabel != 0;
    // A negative labelPercent leaves the control's own split alone. Otherwise the two shares add
    // up to 100: a label share of 30 gives the value 70.
    if (labelPercent >= 0) {
        made.labelPercent = labelPercent;
        made.valuePercent = 100 - labelPercent;
    }
}

void StringChoiceVariable::Write(DataBuffer& buffer) const {
    PrimitiveVariable<std::int32_t>::Write(buffer);
    buffer.WriteInt(labelPercent);
    buffer.WriteInt(displayMode);
    buffer.WriteByte(showLabel);
    buffer.WriteInt(static_cast<std::int32_t>(choices.size()));
    for (const SString& choice : choices)
        buffer.WriteString(choice);
}

bool StringChoiceVariable::Read(DataBuffer& buffer) {
    // The base part comes first in the buffer; if it fails, none of the choice fields are touched.
    if (!PrimitiveVariable<std::int32_t>::Read(buffer))
        return false;
    labelPercent = buffer.ReadInt();
    displayMode = buffer.ReadInt();
    showLabel = buffer.ReadByte();
    const std::int32_t count = buffer.ReadInt();
    bool whole = true;
    // Each choice takes at least its length word, so the data bounds the count.
    for (std::int32_t i = 0; i < count && buffer.Available() >= 4; ++i) {
        SString choice;
        whole = buffer.ReadString(choice, ChoiceTextLength);
        // A string that fails to read is not added, and the failure becomes the result; the
        // choices read before it stay.
        if (!whole)
            break;
        choices.push_back(choice);
    }
    return whole;
}

bool StringChoiceVariable::IsValid() const {
    return value >= 0 && value < static_cast<std::int32_t>(choices.size());
}

void StringChoiceVariable::ClampToBounds() {
    if (value < 0)
        value = 0;
    const auto count = static_cast<std::int32_t>(choices.size());
    if (value >= count)
        value = count - 1;
}

double StringChoiceVariable::GetHeightRows() const {
    const auto count = static_cast<std::int32_t>(choices.size());
    switch (GetDisplayMode()) {
    case DropDown:
        return 1.3;
    case List:
        // One row for the label plus 0.8 for each visible entry, with the entries held between
        // minRows + 1 and maxRows. With the defaults, 1 choice counts as 3 (3.4 rows), 5 give 5.0
        // and 20 count as 10 (9.0).
        return 1.0 + 0.8 * std::min(std::max(count, minRows + 1), maxRows);
    default:
        // Up to maxPerRow radios share a single line; beyond that each choice gets a row of its
        // own.
        return count > maxPerRow ? static_cast<double>(count) : 1.3;
    }
}

int StringChoiceVariable::GetPreferredWidth() const {
    int longest = 0;
    int sum = 0;
    for (const SString& choice : choices) {
        longest = std::max(longest, static_cast<int>(choice.Len()));
        // Four extra characters per choice stand for the radio button and its spacing when the
        // choices sit side by side.
        sum += static_cast<int>(choice.Len()) + 4;
    }
    int a = longest;
    const std::int32_t mode = GetDisplayMode();
    if (mode == DropDown)
        a = longest + 4;
    else if (mode == Radio && static_cast<std::int32_t>(choices.size()) <= maxPerRow)
        a = sum;
    const int p = showLabel ? static_cast<int>(GetLabel(false).Len()) + 2 : 0;
    // Six pixels per character, at least 100 before the item's own bounds apply. Radios "Yes" and
    // "No" with the label "Save" need 7 + 6 = 13 characters plus 6 for the label, so 6 * (6 + 13 +
    // 4) = 138.
    return ChoiceClampWidth(*this, std::max(6 * (p + a + 4), 100));
}

SString StringChoiceVariable::GetValueText() const {
    SString shown("Choice=");
    shown += static_cast<int>(value);
    return shown;
}

void StringChoiceVariable::SelectText(const SString& text) {
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (std::string(choices[i].GetStr()) == text.GetStr()) {
            value = static_cast<std::int32_t>(i);
            return;
        }
}

SString StringChoiceVariable::GetChoiceText() const {
    if (value < 0 || value >= static_cast<std::int32_t>(choices.size()))
        return SString();
    return choices[static_cast<std::size_t>(value)];
}

// --- language ---

LanguageVariable::LanguageVariable(const SString& name, std::int32_t language)
    : PrimitiveVariable<std::int32_t>(name, LabelMessage, language) {
    std::vector<int> numbers;
    GetAvailableLanguages(languageNames, numbers);
    languageIds.assign(numbers.begin(), numbers.end());
    // Has to follow the filling of languageIds, which it searches. It replaces the language number
    // the base constructor was given with the matching index; the class is named because virtual
    // dispatch does not reach derived classes during construction.
    LanguageVariable::SetValue(language);
}

std::unique_ptr<DialogItem> LanguageVariable::Clone() const {
    return std::make_unique<LanguageVariable>(*this);
}

std::unique_ptr<RZAutoDialogControl> LanguageVariable::NewControl() {
    return std::make_unique<RZControlCombo>(GetLabel(false), name, languageNames, value);
}

void LanguageVariable::Write(DataBuffer& buffer) const {
    PrimitiveVariable<std::int32_t>::Write(buffer);
    buffer.WriteInt(value);
}

bool LanguageVariable::Read(DataBuffer& buffer) {
    if (!PrimitiveVariable<std::int32_t>::Read(buffer))
        return false;
    // Checked before the read, which uses up the bytes. The index read next replaces whatever the
    // base part left in value.
    const bool whole = buffer.Available() >= 4;
    value = buffer.ReadInt();
    return whole;
}

void LanguageVariable::ResetToInitial() {
    // The initial value is a language number, so it goes through SetValue to become an index
    // instead of being assigned to value.
    SetValue(initialValue);
}

int LanguageVariable::GetPreferredWidth() const {
    return ChoiceClampWidth(*this, 300);
}

std::int32_t LanguageVariable::GetValue() const {
    if (value < 0 || value >= static_cast<std::int32_t>(languageIds.size()))
        return 0;
    return languageIds[static_cast<std::size_t>(value)];
}

void LanguageVariable::SetValue(const std::int32_t& language) {
    // Set first, so that a number missing from the list ends as -1, for which GetValue returns 0.
    value = -1;
    for (std::size_t i = 0; i < languageIds.size(); ++i)
        if (languageIds[i] == language)
            value = static_cast<std::int32_t>(i);
}
