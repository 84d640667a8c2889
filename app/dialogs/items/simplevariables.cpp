#include "app/dialogs/items/simplevariables.h"

#include "app/core/data/databuffer.h"
#include "app/dialogs/controls/choicecontrols.h"
#include "app/dialogs/controls/numbercontrols.h"
#include "app/dialogs/controls/simplecontrols.h"

#include <algorithm>

namespace {

// Most characters of a slider's captions in a data buffer.
constexpr std::int32_t SliderCaptionLength = 512;

int SimpleNumberWidth(const DialogItem& item) {
    const int wanted = 6 * static_cast<int>(item.GetLabel(false).Len()) + 80;
    return std::min(std::max(wanted, item.minWidth), item.maxWidth);
}

void SimpleSetShares(RZAutoDialogControl& control, std::int32_t itemPercent, int label, int value,
                     int valueLimit) {
    if (itemPercent < 0) {
        control.labelPercent = label;
        control.valuePercent = value;
    } else {
        control.labelPercent = itemPercent;
        control.valuePercent = std::min(100 - itemPercent, valueLimit);
    }
}

} // namespace

// --- yes/no ---

BoolVariable::BoolVariable(const SString& name, bool value, std::int32_t textId)
    : PrimitiveVariable<bool>(name, textId, value) {}

std::unique_ptr<DialogItem> BoolVariable::Clone() const {
    return std::make_unique<BoolVariable>(*this);
}

std::unique_ptr<RZAutoDialogControl> BoolVariable::NewControl() {
    return std::make_unique<RZControlCheck>(GetLabel(false), name, value);
}

SString BoolVariable::GetValueText() const {
    return SString(value ? "true" : "false");
}

// --- number ---

IntVariable::IntVariable(const SString& name, std::int32_t value, std::int32_t textId,
                         const Range& bounds)
    : PrimitiveVariable<std::int32_t>(name, textId, value), min(bounds.Min()), max(bounds.Max()) {}

std::unique_ptr<DialogItem> IntVariable::Clone() const {
    return std::make_unique<IntVariable>(*this);
}

std::unique_ptr<RZAutoDialogControl> IntVariable::NewControl() {
    return std::make_unique<RZControlNum>(GetLabel(false), name, min, max, value);
}

void IntVariable::ConfigureControl(RZAutoDialogControl& control) const {
    DialogItem::ConfigureControl(control);
    control.showLabel = true;
    // The number field never gets more than 40 percent.
    SimpleSetShares(control, labelPercent, 55, 45, 40);
}

void IntVariable::Write(DataBuffer& buffer) const {
    PrimitiveVariable<std::int32_t>::Write(buffer);
    buffer.WriteInt(min);
    buffer.WriteInt(max);
}

bool IntVariable::Read(DataBuffer& buffer) {
    if (!PrimitiveVariable<std::int32_t>::Read(buffer))
        return false;
    min = buffer.ReadInt();
    const bool whole = buffer.Available() >= 4;
    max = buffer.ReadInt();
    return whole;
}

bool IntVariable::IsValid() const {
    return min <= value && value <= max;
}

void IntVariable::ClampToBounds() {
    value = std::max(value, min);
    value = std::min(value, max);
}

int IntVariable::GetPreferredWidth() const {
    return SimpleNumberWidth(*this);
}

SString IntVariable::GetValueText() const {
    return SString(static_cast<int>(value));
}

// --- slider ---

SliderVariable::SliderVariable(const SString& name, const SString& caption,
                               const SString& valueCaption, std::int32_t value, const Range& bounds)
    : IntVariable(name, value, 0, bounds), caption(caption), valueCaption(valueCaption) {
    spaceAbove += 0.3;
}

std::unique_ptr<DialogItem> SliderVariable::Clone() const {
    return std::make_unique<SliderVariable>(*this);
}

std::unique_ptr<RZAutoDialogControl> SliderVariable::NewControl() {
    auto control = std::make_unique<RZControlSlider>(caption, name, valueCaption, min, max, value);
    control->customDraw = customDraw != 0;
    return control;
}

void SliderVariable::Write(DataBuffer& buffer) const {
    IntVariable::Write(buffer);
    buffer.WriteString(caption);
    buffer.WriteString(valueCaption);
}

bool SliderVariable::Read(DataBuffer& buffer) {
    if (!IntVariable::Read(buffer))
        return false;
    buffer.ReadString(caption, SliderCaptionLength);
    return buffer.ReadString(valueCaption, SliderCaptionLength);
}

SString SliderVariable::GetValueText() const {
    return DialogItem::GetValueText();
}

// --- range ---

RangeVariable::RangeVariable(const SString& name, const Range& value, std::int32_t textId,
                             const Range& bounds)
    : PrimitiveVariable<Range>(name, textId, value), min(bounds.Min()), max(bounds.Max()) {}

std::unique_ptr<DialogItem> RangeVariable::Clone() const {
    return std::make_unique<RangeVariable>(*this);
}

std::unique_ptr<RZAutoDialogControl> RangeVariable::NewControl() {
    return std::make_unique<RZControlRange>(GetLabel(false), name, min, max, value);
}

void RangeVariable::ConfigureControl(RZAutoDialogControl& control) const {
    DialogItem::ConfigureControl(control);
    control.showLabel = true;
    SimpleSetShares(control, labelPercent, 40, 60, 60);
}

void RangeVariable::Write(DataBuffer& buffer) const {
    PrimitiveVariable<Range>::Write(buffer);
    buffer.WriteInt(min);
    buffer.WriteInt(max);
}

bool RangeVariable::Read(DataBuffer& buffer) {
    if (!PrimitiveVariable<Range>::Read(buffer))
        return false;
    min = buffer.ReadInt();
    const bool whole = buffer.Available() >= 4;
    max = buffer.ReadInt();
    return whole;
}

bool RangeVariable::IsValid() const {
    return min <= value.Min() && value.Min() <= max && min <= value.Max() && value.Max() <= max;
}

void RangeVariable::ClampToBounds() {
    value.Min() = std::max(value.Min(), min);
    value.Max() = std::min(value.Max(), max);
}

int RangeVariable::GetPreferredWidth() const {
    return SimpleNumberWidth(*this);
}

SString RangeVariable::GetValueText() const {
    SString shown(static_cast<int>(value.Min()));
    shown += "-";
    shown += static_cast<int>(value.Max());
    return shown;
}

// --- text ---

StringVariable::StringVariable(const SString& name, const SString& value, std::int32_t textId,
                               std::int32_t maxLength, bool showLabel, bool password, bool readOnly)
    : PrimitiveVariable<SString>(name, textId, value), maxLength(maxLength), showLabel(showLabel),
      password(password), readOnly(readOnly) {}

StringVariable::StringVariable(const SString& name, const SString& value, const SString& label,
                               std::int32_t maxLength, bool showLabel, bool password, bool readOnly)
    : PrimitiveVariable<SString>(name, label, value), maxLength(maxLength), showLabel(showLabel),
      password(password), readOnly(readOnly) {}

StringVariable::StringVariable(const SString& name, const std::vector<SString>& suggestions,
                               std::int32_t textId, std::int32_t maxLength, bool showLabel)
    : PrimitiveVariable<SString>(name, textId, suggestions.empty() ? SString() : suggestions[0]),
      suggestions(suggestions), maxLength(maxLength), showLabel(showLabel) {}

bool StringVariable::GetChoiceEntries(bool wanted, std::vector<SString>& entries) const {
    if (!wanted)
        return false;
    entries = suggestions;
    return true;
}

std::unique_ptr<DialogItem> StringVariable::Clone() const {
    return std::make_unique<StringVariable>(*this);
}

std::unique_ptr<RZAutoDialogControl> StringVariable::NewControl() {
    std::unique_ptr<RZAutoDialogControl> made;
    if (suggestions.size() >= 2) {
        made = std::make_unique<RZControlComboEdit>(GetLabel(false), name, suggestions, value,
                                                    maxLength);
        made->item = this;
    } else {
        auto edit = std::make_unique<RZControlEdit>(GetLabel(false), name, value, maxLength,
                                                    password != 0, false, readOnly != 0);
        edit->multiLine = lines > 1;
        edit->wordWrap = wordWrap != 0;
        made = std::move(edit);
    }
    control = made.get();
    return made;
}

void StringVariable::ConfigureControl(RZAutoDialogControl& made) const {
    DialogItem::ConfigureControl(made);
    SimpleSetShares(made, labelPercent, 40, 60, 100);
    made.showLabel = showLabel != 0;
}

void StringVariable::Write(DataBuffer& buffer) const {
    PrimitiveVariable<SString>::Write(buffer);
    buffer.WriteInt(maxLength);
    buffer.WriteByte(showLabel);
    buffer.WriteByte(password);
    buffer.WriteInt(lines);
    buffer.WriteInt(static_cast<std::int32_t>(suggestions.size()));
    for (const SString& suggestion : suggestions)
        buffer.WriteString(suggestion);
}

bool StringVariable::Read(DataBuffer& buffer) {
    if (!PrimitiveVariable<SString>::Read(buffer))
        return false;
    maxLength = std::min(buffer.ReadInt(), MaxStreamLength);
    showLabel = buffer.ReadByte();
    password = buffer.ReadByte();
    lines = buffer.ReadInt();
    const std::int32_t count = buffer.ReadInt();
    bool whole = true;
    // Each suggestion takes at least its length word, so the data bounds the count.
    for (std::int32_t i = 0; i < count && buffer.Available() >= 4; ++i) {
        SString suggestion;
        whole = buffer.ReadString(suggestion, std::max(maxLength, 0));
        if (!whole)
            break;
        suggestions.push_back(suggestion);
    }
    return whole;
}

bool StringVariable::IsValid() const {
    return static_cast<std::int32_t>(value.Len()) < maxLength;
}

double StringVariable::GetHeightRows() const {
    if (suggestions.size() >= 2)
        return 1.3;
    if (lines > 1)
        return (lines - 1) + 1.2;
    return 1.2;
}
