#pragma once
// A page of a settings model: its items (the controls of the page, in order) and its
// subpages (the page's children in the dialog's tree). The page owns both. It keys its group
// of the model's settings file by its name, finds items by name and type across itself and
// its subpages, and collects the change bits of the variables that the user changed.
#include "app/dialogs/items/primitivevariable.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>
#include <vector>

struct AutoDialogLayout;
class RZAutoDialogManager;
class RZConfig;

class VariableDialogPage : public LinkHdl {
public:
    // A page named `name` (its settings group, and its title while titleId is 0 or less).
    VariableDialogPage(const SString& name, AutoDialogLayout* layout, std::int32_t titleId);
    // Deletes every item, then every subpage.
    virtual ~VariableDialogPage();
    VariableDialogPage(const VariableDialogPage&) = delete;
    VariableDialogPage& operator=(const VariableDialogPage&) = delete;

    // Called by AddPage on the page added.
    virtual void OnAttached() {}
    // The dialog of the model was made: tells every subpage.
    virtual void DialogCreated(RZAutoDialogManager* dialogManager);
    // The dialog is about to open: tells every subpage.
    virtual void BeforeDialog();
    // Whether the page's node shows in bold in the tree.
    virtual bool IsHighlighted() const { return false; }
    // Called on every page before the model's OnApply and OnOK.
    virtual void OnCommit() {}

    // Appends the item (owned); a variable reports its changes to this page with the change
    // bits. Answers the item; null for a null item.
    DialogItem* AddItem(std::unique_ptr<DialogItem> item, std::uint32_t changeBits = 0);
    template <typename T> T* Add(std::unique_ptr<T> item, std::uint32_t changeBits = 0) {
        return static_cast<T*>(AddItem(std::move(item), changeBits));
    }
    // Appends the subpage (owned), becomes its parent and calls its OnAttached.
    VariableDialogPage* AddPage(std::unique_ptr<VariableDialogPage> page);
    // Opens a gap below the last item: its space below grows by the rows.
    void AddSpaceBelowLast(float rows);
    // The plain catalog text of titleId when above 0, else the name.
    SString GetTitle() const;

    // The first variable of the name: the page's items, then its subpages depth first.
    DialogVariable* FindVariable(const SString& name) const;
    // The first item of the name and value type (or the inner variable of an item, when it
    // has the name and type): the page's items in order, then its subpages depth first;
    // true and the value when found.
    bool FindBool(const SString& name, bool& out) const { return FindTyped(name, out); }
    bool FindInt(const SString& name, std::int32_t& out) const { return FindTyped(name, out); }
    bool FindRange(const SString& name, Range& out) const { return FindTyped(name, out); }
    bool FindString(const SString& name, SString& out) const { return FindTyped(name, out); }
    bool FindDirEntry(const SString& name, DirEntry& out) const { return FindTyped(name, out); }
    bool FindGuarded(const SString& name, GuardedControl& out) const {
        return FindTyped(name, out);
    }
    // The guarded value of the name; no control and checked when absent.
    GuardedControl GetGuarded(const SString& name) const;
    // Sets the first item of the name and value type (items only, no inner variables);
    // false when none.
    template <typename T> bool SetTyped(const SString& name, const T& value) {
        if (PrimitiveVariable<T>* variable = FindOwnItem<T>(name)) {
            variable->SetValue(value);
            return true;
        }
        return false;
    }
    // Depth-first search of the value with the type.
    template <typename T> bool FindTyped(const SString& name, T& out) const;
    // The first item of the name and type on this page or its subpages (not inner variables).
    template <typename T> PrimitiveVariable<T>* FindOwnItem(const SString& name) const;

    // Every item of the page and its subpages returns to its initial value.
    void ResetToDefaults();
    // The page's items into its group of the store (emptied first), then the subpages'.
    void Save(RZConfig& config) const;
    // The page's items from its group, then the subpages'; a missing key keeps a value.
    void Load(RZConfig& config);
    // The change bits of this page and its subpages; ClearChangeMask clears them all.
    std::uint32_t GetChangeMask() const;
    void ClearChangeMask();
    // Sets the manager of this page and its subpages.
    void SetManager(RZAutoDialogManager* dialogManager);
    // Calls OnCommit on this page, then on its subpages depth first.
    void CommitAll();
    // Ends the dialog shown with the result (nothing without a manager).
    void CloseDialog(int result);
    // The variable's link in every variable of the page: adds the variable's change bits and
    // alwaysBits to the change mask; 1 when any bit was added.
    long OnVariableChanged(void* notification);

    SString name;
    std::int32_t titleId = 0;
    std::int32_t helpId = -1;
    AutoDialogLayout* layout = nullptr;
    std::vector<std::unique_ptr<DialogItem>> items;
    std::vector<std::unique_ptr<VariableDialogPage>> subpages;
    VariableDialogPage* parent = nullptr;
    RZAutoDialogManager* manager = nullptr;
    std::uint32_t changeMask = 0;
    std::uint32_t alwaysBits = 0;
};

template <typename T> bool VariableDialogPage::FindTyped(const SString& name, T& out) const {
    for (const std::unique_ptr<DialogItem>& item : items) {
        if (item->name == name)
            if (const auto* variable = dynamic_cast<const PrimitiveVariable<T>*>(item.get())) {
                out = variable->GetValue();
                return true;
            }
        if (const DialogItem* inner = item->GetInnerVariable(); inner && inner->name == name)
            if (const auto* variable = dynamic_cast<const PrimitiveVariable<T>*>(inner)) {
                out = variable->GetValue();
                return true;
            }
    }
    for (const std::unique_ptr<VariableDialogPage>& page : subpages)
        if (page->FindTyped(name, out))
            return true;
    return false;
}

template <typename T>
PrimitiveVariable<T>* VariableDialogPage::FindOwnItem(const SString& name) const {
    for (const std::unique_ptr<DialogItem>& item : items)
        if (item->name == name)
            if (auto* variable = dynamic_cast<PrimitiveVariable<T>*>(item.get()))
                return variable;
    for (const std::unique_ptr<VariableDialogPage>& page : subpages)
        if (PrimitiveVariable<T>* found = page->FindOwnItem<T>(name))
            return found;
    return nullptr;
}
