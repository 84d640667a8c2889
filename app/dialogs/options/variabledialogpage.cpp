/*
 * Keeps the items and subpages of one page and runs each tree-wide operation on the page itself
 * before recursing into its subpages. Adding a variable links its change notification back to the
 * page, which gathers the bits in changeMask until ClearChangeMask. Saving and loading select the
 * page's group in the store and then let the items use it.
 */
#include "app/dialogs/options/variabledialogpage.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/controls/autodialogcontrol.h"
#include "app/dialogs/options/autodialogmanager.h"
#include "app/settings/rzconfig.h"

VariableDialogPage::VariableDialogPage(const SString& name, AutoDialogLayout* layout,
                                       std::int32_t titleId)
    : name(name), titleId(titleId), layout(layout) {}

VariableDialogPage::~VariableDialogPage() {
    // Left to the language, members would go in reverse order of declaration, subpages first; the
    // explicit clears give the opposite order.
    items.clear();
    subpages.clear();
}

void VariableDialogPage::DialogCreated(RZAutoDialogManager* dialogManager) {
    for (const std::unique_ptr<VariableDialogPage>& page : subpages)
        page->DialogCreated(dialogManager);
}

void VariableDialogPage::BeforeDialog() {
    for (const std::unique_ptr<VariableDialogPage>& page : subpages)
        page->BeforeDialog();
}

DialogItem* VariableDialogPage::AddItem(std::unique_ptr<DialogItem> item,
                                        std::uint32_t changeBits) {
    if (!item)
        return nullptr;
    // Items that are not variables have no change link or change bits, so they are appended as
    // they are and changeBits is ignored for them.
    if (auto* variable = dynamic_cast<DialogVariable*>(item.get())) {
        variable->AddChangeLink(
            Link(this, static_cast<Link::Function>(&VariableDialogPage::OnVariableChanged)));
        variable->changeBits = changeBits;
    }
    items.push_back(std::move(item));
    // The unique_ptr was moved from, so the result has to come from the vector.
    return items.back().get();
}

VariableDialogPage* VariableDialogPage::AddPage(std::unique_ptr<VariableDialogPage> page) {
    if (!page)
        return nullptr;
    // The parent is set and the page stored before OnAttached runs, so an override can already use
    // its parent.
    page->parent = this;
    subpages.push_back(std::move(page));
    subpages.back()->OnAttached();
    return subpages.back().get();
}

void VariableDialogPage::AddSpaceBelowLast(float rows) {
    if (!items.empty())
        items.back()->spaceBelow += rows;
}

SString VariableDialogPage::GetTitle() const {
    return titleId > 0 ? GetPlainMessageText(titleId) : name;
}

DialogVariable* VariableDialogPage::FindVariable(const SString& wanted) const {
    // A matching name on an item that is not a variable does not end the search; later items and
    // subpages are still tried.
    for (const std::unique_ptr<DialogItem>& item : items)
        if (item->name == wanted)
            if (auto* variable = dynamic_cast<DialogVariable*>(item.get()))
                return variable;
    for (const std::unique_ptr<VariableDialogPage>& page : subpages)
        if (DialogVariable* found = page->FindVariable(wanted))
            return found;
    return nullptr;
}

GuardedControl VariableDialogPage::GetGuarded(const SString& wanted) const {
    GuardedControl value;
    FindGuarded(wanted, value);
    return value;
}

void VariableDialogPage::ResetToDefaults() {
    for (const std::unique_ptr<DialogItem>& item : items)
        item->ResetToInitial();
    for (const std::unique_ptr<VariableDialogPage>& page : subpages)
        page->ResetToDefaults();
}

void VariableDialogPage::Save(RZConfig& config) const {
    // The items are given no group name, so they have to be written while this page's group is the
    // selected one. Saving a subpage first would select another group.
    config.ResetGroup(name);
    for (const std::unique_ptr<DialogItem>& item : items)
        item->Save(config);
    for (const std::unique_ptr<VariableDialogPage>& page : subpages)
        page->Save(config);
}

void VariableDialogPage::Load(RZConfig& config) {
    config.OpenGroup(name);
    for (const std::unique_ptr<DialogItem>& item : items)
        item->Load(config);
    for (const std::unique_ptr<VariableDialogPage>& page : subpages)
        page->Load(config);
}

std::uint32_t VariableDialogPage::GetChangeMask() const {
    std::uint32_t mask = changeMask;
    for (const std::unique_ptr<VariableDialogPage>& page : subpages)
        mask |= page->GetChangeMask();
    return mask;
}

void VariableDialogPage::ClearChangeMask() {
    changeMask = 0;
    for (const std::unique_ptr<VariableDialogPage>& page : subpages)
        page->ClearChangeMask();
}

void VariableDialogPage::SetManager(RZAutoDialogManager* dialogManager) {
    manager = dialogManager;
    for (const std::unique_ptr<VariableDialogPage>& page : subpages)
        page->SetManager(dialogManager);
}

void VariableDialogPage::CommitAll() {
    OnCommit();
    for (const std::unique_ptr<VariableDialogPage>& page : subpages)
        page->CommitAll();
}

void VariableDialogPage::CloseDialog(int result) {
    // The manager is set only around a dialog run and the layout may be null, so both are tested.
    // The modal flag tells the manager which kind of dialog to end.
    if (manager && layout)
        manager->CloseDialog(result, layout->modal != 0);
}

long VariableDialogPage::OnVariableChanged(void* argument) {
    const auto* notification = static_cast<const DialogNotification*>(argument);
    // alwaysBits count even when the notification names no variable. With alwaysBits 0x4 and a
    // variable carrying 0x1, the mask gains 0x5; with both 0, the mask stays as it was and the
    // answer is 0.
    std::uint32_t bits = alwaysBits;
    if (notification && notification->variable)
        bits |= notification->variable->changeBits;
    if (bits == 0)
        return 0;
    changeMask |= bits;
    return 1;
}
