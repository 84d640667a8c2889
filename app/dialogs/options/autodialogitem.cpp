#include "app/dialogs/options/autodialogitem.h"

#include <algorithm>

RZAutoDialogItem::RZAutoDialogItem(const SString& title) : title(title) {}

RZAutoDialogItem::~RZAutoDialogItem() = default;

RZAutoDialogItem* RZAutoDialogItem::AddChild(std::unique_ptr<RZAutoDialogItem> child) {
    if (!child)
        return nullptr;
    children.push_back(std::move(child));
    return children.back().get();
}

void RZAutoDialogItem::AddControl(std::unique_ptr<RZAutoDialogControl> control) {
    if (control)
        controls.push_back(std::move(control));
}

RZAutoDialogItem* RZAutoDialogItem::ChildAt(int i) const {
    return i >= 0 && i < ChildCount() ? children[static_cast<std::size_t>(i)].get() : nullptr;
}

RZAutoDialogControl* RZAutoDialogItem::ControlAt(int i) const {
    return i >= 0 && i < ControlCount() ? controls[static_cast<std::size_t>(i)].get() : nullptr;
}

std::vector<RZAutoDialogControl*> RZAutoDialogItem::ControlSequence() const {
    std::vector<RZAutoDialogControl*> sequence;
    sequence.reserve(controls.size());
    for (const std::unique_ptr<RZAutoDialogControl>& control : controls)
        sequence.push_back(control.get());
    return sequence;
}

void RZAutoDialogItem::ArrangeControls(double gapRows) {
    std::vector<RZAutoDialogControl*> sequence = ControlSequence();
    for (std::size_t k = 0; k < sequence.size();) {
        const std::int32_t taken =
            sequence[k]->ArrangeGroup(k + 1, sequence.size(), gapRows, sequence);
        k += static_cast<std::size_t>(std::max<std::int32_t>(taken, 1));
    }
}

int RZAutoDialogItem::GetSpanAt(int i) const {
    const RZAutoDialogControl* control = ControlAt(i);
    if (!control)
        return 0;
    const std::vector<RZAutoDialogControl*> sequence = ControlSequence();
    return control->GetSpan(static_cast<std::size_t>(i) + 1, sequence.size(), sequence);
}

void RZAutoDialogItem::RefreshControls() {
    for (const std::unique_ptr<RZAutoDialogItem>& child : children)
        child->RefreshControls();
    for (const std::unique_ptr<RZAutoDialogControl>& control : controls)
        control->LoadValue();
}

bool RZAutoDialogItem::DispatchCommand(std::int32_t code, std::int32_t id,
                                       DialogNotification& notification) {
    for (const std::unique_ptr<RZAutoDialogItem>& child : children)
        if (child->DispatchCommand(code, id, notification))
            return true;
    for (const std::unique_ptr<RZAutoDialogControl>& control : controls)
        if (control->HandleCommand(code, id, notification))
            return true;
    return false;
}

bool RZAutoDialogItem::DispatchNotify(std::int32_t code, std::int32_t id,
                                      DialogNotification& notification) {
    for (const std::unique_ptr<RZAutoDialogItem>& child : children)
        if (child->DispatchNotify(code, id, notification))
            return true;
    for (const std::unique_ptr<RZAutoDialogControl>& control : controls)
        if (control->HandleNotify(code, id, notification))
            return true;
    return false;
}
