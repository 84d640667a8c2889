/*
 * Supplies the default behaviour of dialog items and connects variables to the controls made for
 * them. CreateControl has the derived class build the control, then copies the item's layout
 * settings into it; for a variable it also attaches a change link. A change reported by the
 * control then reaches ControlChanged, which runs the variable's own handling and the command
 * handlers before the listeners on the link chain. Sizes are worked out in rows and characters and
 * converted to pixels here.
 */
#include "app/dialogs/items/dialogitem.h"

#include "app/core/data/databuffer.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/controls/autodialogcontrol.h"
#include "framework/draw/font.h"
#include "platform/window/window.h"

#include <algorithm>

namespace {

// Most characters the base fields' texts may have in a data buffer.
constexpr std::int32_t ItemBaseTextLength = 50;
// The edit field's text-change notification.
constexpr std::int32_t ItemEditChangeCode = 0x300;

} // namespace

DialogItem::DialogItem(const SString& name, std::int32_t textId) : name(name), textId(textId) {}

DialogItem::DialogItem(const SString& name, const SString& text) : name(name), text(text) {}

// The item owns its font, so a copy gets a font of its own. Because the members are listed by
// hand, a newly added one must be added here too or copies, Clone's included, will lose its value.
DialogItem::DialogItem(const DialogItem& other)
    : spaceBelow(other.spaceBelow), spaceAbove(other.spaceAbove), name(other.name),
      textId(other.textId), column(other.column), lastColumn(other.lastColumn),
      fullWidth(other.fullWidth), visible(other.visible), text(other.text), edited(other.edited),
      minWidth(other.minWidth), maxWidth(other.maxWidth), labelPercent(other.labelPercent),
      alignment(other.alignment), fixedWidth(other.fixedWidth), fixedHeight(other.fixedHeight),
      font(other.font ? std::make_unique<Font>(*other.font) : nullptr) {}

DialogItem::~DialogItem() = default;

// Read must mirror this order, including which fields sit inside the block: name and textId come
// before it, visible and text within it.
void DialogItem::Write(DataBuffer& buffer) const {
    buffer.WriteString(name);
    buffer.WriteInt(textId);
    buffer.BeginBlock();
    buffer.WriteByte(visible);
    buffer.WriteString(text);
    buffer.EndBlock();
}

bool DialogItem::Read(DataBuffer& buffer) {
    buffer.ReadString(name, ItemBaseTextLength);
    textId = buffer.ReadInt();
    buffer.EnterBlock();
    visible = buffer.ReadByte();
    buffer.ReadString(text, ItemBaseTextLength);
    buffer.LeaveBlock();
    return true;
}

void DialogItem::Save(RZConfig&) const {}

bool DialogItem::Load(const RZConfig&) {
    return true;
}

void DialogItem::ResetToInitial() {}

bool DialogItem::IsValid() const {
    return true;
}

std::unique_ptr<RZAutoDialogControl> DialogItem::CreateControl() {
    std::unique_ptr<RZAutoDialogControl> control = NewControl();
    // NewControl may return null for an item without a control; the null is passed on to the
    // caller.
    if (control)
        ConfigureControl(*control);
    return control;
}

void DialogItem::OnControlDestroyed() {}

bool DialogItem::GetChoiceEntries(bool, std::vector<SString>&) const {
    return false;
}

SString DialogItem::GetValueText() const {
    return SString("?abstract?");
}

int DialogItem::GetPreferredWidth() const {
    // Estimates six pixels per label character: 20 characters want 120 pixels, before the item's
    // bounds are applied.
    const int wanted = 6 * static_cast<int>(GetLabel(false).Len());
    return std::min(std::max(wanted, minWidth), maxWidth);
}

int DialogItem::GetHeightPixels(int rowHeight, double gap) const {
    // Adding 0.5 makes the cast round to the nearest pixel: 1.3 rows of 23 pixels without extra
    // space are 29.9, which becomes 30 instead of 29.
    return static_cast<int>((GetHeightRowsWithGap(gap) + spaceBelow + spaceAbove) * rowHeight +
                            0.5);
}

double DialogItem::GetHeightRows() const {
    return 1.0;
}

double DialogItem::GetHeightRowsWithGap(double) const {
    return GetHeightRows();
}

DialogItem* DialogItem::GetInnerVariable() const {
    return nullptr;
}

void DialogItem::ConfigureControl(RZAutoDialogControl& control) const {
    control.heightLines = GetHeightRows();
    control.spaceBelowFactor = spaceBelow;
    control.spaceAboveFactor = spaceAbove;
    control.column = column;
    control.lastColumn = lastColumn;
    control.fullWidth = fullWidth != 0;
    if (font)
        control.SetFont(font.get());
    control.alignment = alignment;
    // Zero or less means no fixed size, and the control keeps the one it has.
    if (fixedWidth > 0)
        control.fixedWidth = fixedWidth;
    if (fixedHeight > 0)
        control.fixedHeight = fixedHeight;
}

SString DialogItem::GetLabel(bool plain) const {
    // A catalog message takes precedence over the fixed text, and the name is the last resort. The
    // plain flag matters only for catalog messages.
    if (textId != 0)
        return plain ? GetPlainMessageText(textId, 0) : GetUiMessageText(textId);
    if (text.Len() > 0)
        return text;
    return name;
}

// --- variables ---

DialogVariable::DialogVariable(const DialogVariable& other)
    : DialogItem(other), linkChain(other.linkChain), changeBits(other.changeBits) {}

std::unique_ptr<RZAutoDialogControl> DialogVariable::CreateControl() {
    std::unique_ptr<RZAutoDialogControl> control = DialogItem::CreateControl();
    if (control)
        control->changeLink =
            Link(this, static_cast<Link::Function>(&DialogVariable::ControlChanged));
    return control;
}

long DialogVariable::ControlChanged(void* argument) {
    auto* notification = static_cast<DialogNotification*>(argument);
    // Runs before the chain so that listeners find notification.variable filled in. The chain is
    // called even for a negative value, which OnControlChanged ignores, and its result is what the
    // control gets back.
    OnControlChanged(*notification);
    return linkChain.Call(notification);
}

void DialogVariable::OnControlChanged(DialogNotification& notification) {
    if (notification.value < 0)
        return;
    notification.variable = this;
    commandMap.Call(notification.code, &notification);
    // Text changes count as edits only once the dialog is visible, so filling the fields while it
    // is being set up does not mark the variable as edited.
    if (notification.code == ItemEditChangeCode && notification.dialog &&
        plat::IsWindowVisible(notification.dialog))
        edited = 1;
}

void DialogVariable::AddCommand(int code, const Link& link) {
    commandMap.Add(code, link, false);
}

void DialogVariable::AddChangeLink(const Link& link) {
    linkChain.Add(link, false);
}
