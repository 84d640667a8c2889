#pragma once
// The items of generated pages that are not plain values: a static text (TextItem), a push
// button (PushButtonItem), a group frame around the items that follow it (GroupBoxItem) and
// a variable guarded by a check box (CheckedVariable).
//
// Data-buffer fields behind the base fields (dialogitem.h):
//   TextItem: int extraRows, string text (at most 1024 characters read);
//   GroupBoxItem: int count, count strings (the children's names, each at most 200
//     characters, read into childNames);
//   PushButtonItem, CheckedVariable: none (the checked variable writes its variable part,
//     which holds nothing for its value).
#include "app/dialogs/items/primitivevariable.h"

#include <vector>

// A static text beside its label.
class TextItem : public PrimitiveVariable<SString> {
public:
    // A text without a name.
    TextItem(const SString& label, const SString& text, std::int32_t extraRows);
    TextItem(const SString& name, const SString& label, const SString& text,
             std::int32_t extraRows);
    std::int32_t GetKind() const override { return KindTextItem; }
    std::unique_ptr<DialogItem> Clone() const override;
    std::unique_ptr<RZAutoDialogControl> NewControl() override;
    void ConfigureControl(RZAutoDialogControl& control) const override;
    void Write(DataBuffer& buffer) const override;
    bool Read(DataBuffer& buffer) override;
    double GetHeightRows() const override { return 1.0 + extraRows; }
    int GetPreferredWidth() const override;
    SString GetValueText() const override;

    std::int32_t extraRows = 0;
    std::int32_t textStyle = 0;
};

// A push button that runs an action.
class PushButtonItem : public DialogItem {
public:
    PushButtonItem(const SString& name, const Link& action, std::int32_t textId);
    PushButtonItem(const SString& name, const Link& action, const SString& label);
    std::int32_t GetKind() const override { return KindPushButtonItem; }
    std::unique_ptr<DialogItem> Clone() const override;
    std::unique_ptr<RZAutoDialogControl> NewControl() override;
    void ConfigureControl(RZAutoDialogControl& control) const override;
    double GetHeightRows() const override { return heightRows; }

    Link action;
    double heightRows = 2.0;
};

// A titled frame around the items that follow it on its page (not owned).
class GroupBoxItem : public DialogItem {
public:
    GroupBoxItem(const SString& name, std::int32_t textId);
    GroupBoxItem(const SString& name, const SString& label);
    std::int32_t GetKind() const override { return KindGroupBoxItem; }
    // A copy pointing to the same children, without child names.
    std::unique_ptr<DialogItem> Clone() const override;
    std::unique_ptr<RZAutoDialogControl> NewControl() override;
    void Write(DataBuffer& buffer) const override;
    bool Read(DataBuffer& buffer) override;
    // The children's heights and spaces below, plus 1.8 rows for the frame.
    double GetHeightRows() const override;
    double GetHeightRowsWithGap(double gap) const override;
    // Appends a child (an item of the same page, added to it right behind the group).
    void AddItem(DialogItem* child);

    std::vector<DialogItem*> children;
    std::vector<SString> childNames;
};

// A variable whose control is guarded by a check box; owns the variable.
class CheckedVariable : public PrimitiveVariable<GuardedControl> {
public:
    // The control is the inner variable's own, made beforehand by its NewControl.
    CheckedVariable(const SString& name, RZAutoDialogControl* control, bool checked,
                    std::int32_t textId, std::unique_ptr<DialogItem> innerVariable);
    // Copies the inner variable; the guarded control is the same.
    CheckedVariable(const CheckedVariable& other);
    std::int32_t GetKind() const override { return KindCheckedVariable; }
    std::unique_ptr<DialogItem> Clone() const override;
    // A check box governing the guarded control; the new control owns the guarded one.
    std::unique_ptr<RZAutoDialogControl> NewControl() override;
    // The check state and the inner variable return to their initial values.
    void ResetToInitial() override;
    DialogItem* GetInnerVariable() const override { return innerVariable.get(); }
    // Runs the inner variable's command link of the notification's value; never marks the
    // item edited.
    void OnControlChanged(DialogNotification& notification) override;

    std::unique_ptr<DialogItem> innerVariable;
};
