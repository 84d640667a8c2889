#include "app/dialogs/items/pageitems.h"

#include "app/core/data/databuffer.h"
#include "app/dialogs/controls/buttoncontrols.h"
#include "app/dialogs/controls/groupboxcontrol.h"
#include "app/dialogs/controls/simplecontrols.h"

#include <algorithm>

namespace {

// Most characters of texts and names of these items in a data buffer.
constexpr std::int32_t PageItemTextLength = 1024;
constexpr std::int32_t PageItemChildNameLength = 200;
// Frame rows of a group box beyond its children.
constexpr double PageItemFrameRows = 1.8;
constexpr double PageItemButtonSpace = static_cast<double>(0.6f);
constexpr double PageItemGroupSpace = static_cast<double>(0.4f);

} // namespace

// --- text ---

TextItem::TextItem(const SString& label, const SString& text, std::int32_t extraRows)
    : PrimitiveVariable<SString>(SString(), label, text), extraRows(extraRows) {}

TextItem::TextItem(const SString& name, const SString& label, const SString& text,
                   std::int32_t extraRows)
    : PrimitiveVariable<SString>(name, label, text), extraRows(extraRows) {}

std::unique_ptr<DialogItem> TextItem::Clone() const {
    return std::make_unique<TextItem>(*this);
}

std::unique_ptr<RZAutoDialogControl> TextItem::NewControl() {
    auto control = std::make_unique<RZControlText>(text, name, value);
    control->textStyle = textStyle;
    return control;
}

void TextItem::ConfigureControl(RZAutoDialogControl& control) const {
    DialogItem::ConfigureControl(control);
    control.showLabel = true;
    control.labelPercent = labelPercent < 0 ? 40 : labelPercent;
}

void TextItem::Write(DataBuffer& buffer) const {
    DialogItem::Write(buffer);
    buffer.WriteInt(extraRows);
    buffer.WriteString(value);
}

bool TextItem::Read(DataBuffer& buffer) {
    if (!DialogItem::Read(buffer))
        return false;
    extraRows = buffer.ReadInt();
    return buffer.ReadString(value, PageItemTextLength);
}

int TextItem::GetPreferredWidth() const {
    const int wanted = 6 * (static_cast<int>(text.Len()) + static_cast<int>(value.Len()) % 60 + 4);
    return std::min(std::max(wanted, minWidth), maxWidth);
}

SString TextItem::GetValueText() const {
    return DialogItem::GetValueText();
}

// --- push button ---

PushButtonItem::PushButtonItem(const SString& name, const Link& action, std::int32_t textId)
    : DialogItem(name, textId), action(action) {
    spaceBelow = PageItemButtonSpace;
}

PushButtonItem::PushButtonItem(const SString& name, const Link& action, const SString& label)
    : DialogItem(name, label), action(action) {
    spaceBelow = PageItemButtonSpace;
}

std::unique_ptr<DialogItem> PushButtonItem::Clone() const {
    return std::make_unique<PushButtonItem>(*this);
}

std::unique_ptr<RZAutoDialogControl> PushButtonItem::NewControl() {
    return std::make_unique<RZControlButton>(GetLabel(false), name, action);
}

void PushButtonItem::ConfigureControl(RZAutoDialogControl& control) const {
    DialogItem::ConfigureControl(control);
    if (labelPercent >= 0) {
        control.labelPercent = labelPercent;
        control.valuePercent = 100 - labelPercent;
    }
}

// --- group box ---

GroupBoxItem::GroupBoxItem(const SString& name, std::int32_t textId) : DialogItem(name, textId) {
    spaceBelow = PageItemGroupSpace;
}

GroupBoxItem::GroupBoxItem(const SString& name, const SString& label) : DialogItem(name, label) {
    spaceBelow = PageItemGroupSpace;
}

std::unique_ptr<DialogItem> GroupBoxItem::Clone() const {
    auto copy = std::make_unique<GroupBoxItem>(*this);
    copy->childNames.clear();
    return copy;
}

std::unique_ptr<RZAutoDialogControl> GroupBoxItem::NewControl() {
    return std::make_unique<RZControlGroupBox>(GetLabel(true), SString(),
                                               static_cast<std::int32_t>(children.size()));
}

void GroupBoxItem::Write(DataBuffer& buffer) const {
    DialogItem::Write(buffer);
    buffer.WriteInt(static_cast<std::int32_t>(children.size()));
    for (const DialogItem* child : children)
        buffer.WriteString(child->name);
}

bool GroupBoxItem::Read(DataBuffer& buffer) {
    if (!DialogItem::Read(buffer))
        return false;
    const std::int32_t count = buffer.ReadInt();
    bool whole = true;
    // Each name takes at least its length word, so the data bounds the count.
    for (std::int32_t i = 0; i < count && buffer.Available() >= 4; ++i) {
        SString childName;
        whole = buffer.ReadString(childName, PageItemChildNameLength);
        if (!whole)
            break;
        childNames.push_back(childName);
    }
    return whole;
}

double GroupBoxItem::GetHeightRows() const {
    double rows = PageItemFrameRows;
    for (const DialogItem* child : children)
        rows += child->GetHeightRows() + child->spaceBelow;
    return rows;
}

double GroupBoxItem::GetHeightRowsWithGap(double gap) const {
    double rows = PageItemFrameRows - gap;
    for (const DialogItem* child : children)
        rows += child->GetHeightRowsWithGap(gap) + child->spaceBelow + gap;
    return rows;
}

void GroupBoxItem::AddItem(DialogItem* child) {
    children.push_back(child);
}

// --- checked variable ---

CheckedVariable::CheckedVariable(const SString& name, RZAutoDialogControl* control, bool checked,
                                 std::int32_t textId, std::unique_ptr<DialogItem> innerVariable)
    : PrimitiveVariable<GuardedControl>(
          name, textId, GuardedControl{control, static_cast<std::uint8_t>(checked)}),
      innerVariable(std::move(innerVariable)) {}

CheckedVariable::CheckedVariable(const CheckedVariable& other)
    : PrimitiveVariable<GuardedControl>(other),
      innerVariable(other.innerVariable ? other.innerVariable->Clone() : nullptr) {}

std::unique_ptr<DialogItem> CheckedVariable::Clone() const {
    return std::make_unique<CheckedVariable>(*this);
}

std::unique_ptr<RZAutoDialogControl> CheckedVariable::NewControl() {
    // The page's control takes the guarded control over; a second showing needs a fresh one.
    std::unique_ptr<RZAutoDialogControl> guarded(value.control);
    value.control = nullptr;
    return std::make_unique<RZPreCheckedControl>(GetLabel(false), name, std::move(guarded),
                                                 value.checked);
}

void CheckedVariable::ResetToInitial() {
    // Only the check state returns: the guarded control may already belong to a page.
    value.checked = initialValue.checked;
    if (innerVariable)
        innerVariable->ResetToInitial();
}

void CheckedVariable::OnControlChanged(DialogNotification& notification) {
    auto* inner = dynamic_cast<DialogVariable*>(innerVariable.get());
    if (!inner || notification.value < 0)
        return;
    notification.variable = this;
    inner->commandMap.Call(notification.value, &notification);
}
