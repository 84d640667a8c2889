/*
 * Holds a tree of settings pages under one root page, stores it in a settings file and runs it as
 * a dialog. Named reads and writes are forwarded to the root page, which is made when the first
 * item or page is added; before that, reads give empty values and writes fail. To run a dialog,
 * the pages are turned into a node tree, the size is computed once and the change mask is cleared.
 * Applying or accepting then goes through Commit, which stores the values, calls the pages' and
 * the model's hooks and clears the mask again.
 */
#include "app/dialogs/options/variablehierarchy.h"

#include "app/core/system/systeminfo.h"
#include "app/core/texts/messagecatalog.h"
#include "app/core/window/dialoghost.h"
#include "app/dialogs/items/choicevariables.h"
#include "app/dialogs/items/pageitems.h"
#include "app/dialogs/options/autodialogitem.h"
#include "app/dialogs/options/autodialogmanager.h"
#include "app/dialogs/options/rztreeviewoptions.h"
#include "app/settings/rzconfig.h"

#include <algorithm>

namespace {

// The screen margins of a computed dialog: the height of a column leaves 100 pixels, the
// page 140 pixels each way.
constexpr int HierarchyColumnScreenMargin = 100;
constexpr int HierarchyPageScreenMargin = 140;
// Pixels added to the widest item's preferred width.
constexpr int HierarchyWidthMargin = 20;

// Calls the visitor for every page, the page first, then its subpages depth first.
template <typename Visitor>
void HierarchyVisitPages(const VariableDialogPage& page, Visitor& visit) {
    visit(page);
    for (const std::unique_ptr<VariableDialogPage>& subpage : page.subpages)
        HierarchyVisitPages(*subpage, visit);
}

// The largest column sum of the page's visible items with the columns given; a group
// frame's children follow it and are covered by its own height.
int HierarchyPageColumnHeight(const VariableDialogPage& page, const AutoDialogLayout& layout,
                              int columns) {
    // At least one sum exists even for a column count of 0 or less, so the clamp and max_element
    // below have something to work on.
    std::vector<int> sums(static_cast<std::size_t>(std::max(columns, 1)), 0);
    // The gap is expressed in rows, the unit GetHeightPixels takes next to the row height: a gap
    // of 2 with rows of 18 is about 0.11. The row height must not be 0.
    const double gapRows = static_cast<double>(layout.gap) / layout.rowHeight;
    std::size_t skip = 0;
    for (const std::unique_ptr<DialogItem>& item : page.items) {
        if (skip > 0) {
            --skip;
            continue;
        }
        // A group with three children makes the loop pass over the next three items. This relies
        // on the children standing directly behind their group in the page's item list, and it
        // also holds for a hidden group, whose children then add no height.
        if (const auto* group = dynamic_cast<const GroupBoxItem*>(item.get()))
            skip = group->children.size();
        if (!item->visible)
            continue;
        // Item columns count from 1. With two columns, an item at 0 or 1 adds to the first sum and
        // one at 5 to the last, so an odd column number cannot index outside the vector.
        const int column = std::clamp(item->column - 1, 0, static_cast<int>(sums.size()) - 1);
        sums[static_cast<std::size_t>(column)] +=
            item->GetHeightPixels(layout.rowHeight, gapRows) + layout.gap;
    }
    int height = *std::max_element(sums.begin(), sums.end());
    // Pages are compared, not added up: the result is the height of the tallest single page in the
    // tree.
    for (const std::unique_ptr<VariableDialogPage>& subpage : page.subpages)
        height = std::max(height, HierarchyPageColumnHeight(*subpage, layout, columns));
    return height;
}

} // namespace

VariableHierarchy::VariableHierarchy(const SString& name, std::int32_t titleId)
    : name(name), titleId(titleId) {}

VariableHierarchy::~VariableHierarchy() = default;

void VariableHierarchy::BeforeDialog() {
    if (rootPage)
        rootPage->BeforeDialog();
}

void VariableHierarchy::DialogCreated(RZAutoDialogManager* dialogManager) {
    if (rootPage)
        rootPage->DialogCreated(dialogManager);
}

VariableDialogPage& VariableHierarchy::EnsureRootPage() {
    // The page keeps a pointer to this object's layout member, so the pages share one layout and
    // depend on this object staying at its address.
    if (!rootPage)
        rootPage = std::make_unique<VariableDialogPage>(GetTitle(), &layout, 0);
    return *rootPage;
}

DialogItem* VariableHierarchy::AddItem(std::unique_ptr<DialogItem> item) {
    if (!item)
        return nullptr;
    return EnsureRootPage().AddItem(std::move(item), 0);
}

VariableDialogPage* VariableHierarchy::AddPage(std::unique_ptr<VariableDialogPage> page) {
    if (!page)
        return nullptr;
    return EnsureRootPage().AddPage(std::move(page));
}

SString VariableHierarchy::GetTitle() const {
    return titleId != 0 ? GetPlainMessageText(titleId) : name;
}

void VariableHierarchy::SetCompactStyle() {
    layout.showTree = 0;
    layout.showTitle = 0;
    layout.expandAll = 0;
    layout.SetRowHeight(18);
    layout.SetGap(2);
}

DialogVariable* VariableHierarchy::FindVariable(const SString& itemName) const {
    return rootPage ? rootPage->FindVariable(itemName) : nullptr;
}

bool VariableHierarchy::FindBool(const SString& itemName, bool& out) const {
    return rootPage && rootPage->FindBool(itemName, out);
}

bool VariableHierarchy::FindInt(const SString& itemName, std::int32_t& out) const {
    return rootPage && rootPage->FindInt(itemName, out);
}

bool VariableHierarchy::FindRange(const SString& itemName, Range& out) const {
    return rootPage && rootPage->FindRange(itemName, out);
}

bool VariableHierarchy::FindString(const SString& itemName, SString& out) const {
    return rootPage && rootPage->FindString(itemName, out);
}

bool VariableHierarchy::FindDirEntry(const SString& itemName, DirEntry& out) const {
    return rootPage && rootPage->FindDirEntry(itemName, out);
}

bool VariableHierarchy::GetBool(const SString& itemName) const {
    bool value = false;
    return FindBool(itemName, value) && value;
}

std::int32_t VariableHierarchy::GetInt(const SString& itemName) const {
    std::int32_t value = 0;
    return FindInt(itemName, value) ? value : 0;
}

Range VariableHierarchy::GetRange(const SString& itemName) const {
    Range value(0, 0);
    return FindRange(itemName, value) ? value : Range(0, 0);
}

DirEntry VariableHierarchy::GetDirEntry(const SString& itemName) const {
    DirEntry value;
    return FindDirEntry(itemName, value) ? value : DirEntry();
}

bool VariableHierarchy::SetBool(const SString& itemName, bool value) {
    return rootPage && rootPage->SetTyped(itemName, value);
}

bool VariableHierarchy::SetInt(const SString& itemName, std::int32_t value) {
    return rootPage && rootPage->SetTyped(itemName, value);
}

bool VariableHierarchy::SetRange(const SString& itemName, const Range& value) {
    return rootPage && rootPage->SetTyped(itemName, value);
}

bool VariableHierarchy::SetString(const SString& itemName, const SString& value) {
    return rootPage && rootPage->SetTyped(itemName, value);
}

bool VariableHierarchy::SetDirEntry(const SString& itemName, const DirEntry& value) {
    return rootPage && rootPage->SetTyped(itemName, value);
}

void VariableHierarchy::SetChoiceText(const SString& itemName, const SString& text) {
    // A plain string variable takes the text directly. Only when none has the name is the item
    // tried as a string choice, which has to select the entry by its text; an unknown name changes
    // nothing.
    if (SetString(itemName, text))
        return;
    if (auto* choice = dynamic_cast<StringChoiceVariable*>(FindVariable(itemName)))
        choice->SelectText(text);
}

SString VariableHierarchy::GetChoiceText(const SString& itemName) const {
    SString text;
    if (FindString(itemName, text))
        return text;
    if (const auto* choice = dynamic_cast<const StringChoiceVariable*>(FindVariable(itemName)))
        return choice->GetChoiceText();
    return SString();
}

void VariableHierarchy::ResetToDefaults() {
    if (rootPage)
        rootPage->ResetToDefaults();
}

std::uint32_t VariableHierarchy::GetChangeMask() const {
    return rootPage ? rootPage->GetChangeMask() : 0;
}

void VariableHierarchy::ClearChangeMask() {
    if (rootPage)
        rootPage->ClearChangeMask();
}

DirEntry VariableHierarchy::GetSettingsPath() const {
    const SystemInfo* info = GetSystemInfo();
    SString folder = info ? info->GetAppDataProgramFolder().GetFull() : SString();
    // A separator is added only when one is needed: "data" becomes "data/", while "data/" and
    // "data\" stay. An empty folder gets none, which leaves a bare file name instead of a path at
    // the root.
    if (folder.Len() > 0 && folder[folder.Len() - 1] != '/' && folder[folder.Len() - 1] != '\\')
        folder += '/';
    return DirEntry(folder + name + SString(".") + SString(SettingsExtension));
}

bool VariableHierarchy::SettingsFileExists() const {
    return BinaryFileExists(GetSettingsPath());
}

void VariableHierarchy::Save() {
    RZConfig config(GetSettingsPath());
    if (rootPage)
        rootPage->Save(config);
    // The hierarchy's own group is selected after the pages have used theirs, so the selected
    // page's key lands here, and SaveExtra starts with this group current.
    config.ResetGroup(SString(HierarchyGroup));
    config.WriteString(SString(SelectedPageKey), selectedPage);
    SaveExtra(config);
}

void VariableHierarchy::Load() {
    {
        RZConfig config(GetSettingsPath());
        if (rootPage)
            rootPage->Load(config);
        // Without the group, selectedPage keeps the value it had.
        if (config.OpenGroup(SString(HierarchyGroup)))
            config.ReadString(SString(SelectedPageKey), selectedPage);
        LoadExtra(config);
    }
    // The config object is destroyed at the end of the block above, so AfterLoad works on the
    // loaded values with the file object already gone.
    AfterLoad();
}

// Builds the node depth first, with one child for each subpage in page order. Hidden items get no
// control, and the controls are arranged only once they are all present. The caller owns the
// returned node and its children.
std::unique_ptr<RZAutoDialogItem> VariableHierarchy::BuildPageNode(const VariableDialogPage& page) {
    auto node = std::make_unique<RZAutoDialogItem>(page.GetTitle());
    for (const std::unique_ptr<VariableDialogPage>& subpage : page.subpages)
        node->AddChild(BuildPageNode(*subpage));
    for (const std::unique_ptr<DialogItem>& item : page.items)
        if (item->visible)
            node->AddControl(item->CreateControl());
    node->ArrangeControls(static_cast<double>(layout.gap) / layout.rowHeight);
    node->helpId = page.helpId;
    node->bold = page.IsHighlighted() ? 1 : 0;
    return node;
}

std::unique_ptr<RZAutoDialogItem> VariableHierarchy::BuildAutoDialogTree() {
    if (!rootPage)
        return nullptr;
    std::unique_ptr<RZAutoDialogItem> node = BuildPageNode(*rootPage);
    // A root page with both items and subpages gets an extra node above it with the same title, so
    // its own controls sit on a child node. With only items or only subpages, the root's node is
    // itself the top.
    if (!rootPage->items.empty() && !rootPage->subpages.empty()) {
        auto top = std::make_unique<RZAutoDialogItem>(rootPage->GetTitle());
        top->AddChild(std::move(node));
        return top;
    }
    return node;
}

void VariableHierarchy::ComputeDialogSize() {
    std::int32_t width = 0;
    std::int32_t height = 0;
    GetScreenSize(width, height);
    ComputeDialogSize(Size(width, height));
}

void VariableHierarchy::ComputeDialogSize(const Size& screen) {
    if (!rootPage)
        return;
    int widest = 0;
    int greatestColumn = 0;
    // The width is measured before the skip test, so the children of a group still widen the page.
    // Their columns are left out, as they lie inside the group's frame.
    auto measure = [&](const VariableDialogPage& page) {
        std::size_t skip = 0;
        for (const std::unique_ptr<DialogItem>& item : page.items) {
            widest = std::max(widest, item->GetPreferredWidth());
            if (skip > 0) {
                --skip;
                continue;
            }
            greatestColumn = std::max(greatestColumn, static_cast<int>(item->column));
            if (const auto* group = dynamic_cast<const GroupBoxItem*>(item.get()))
                skip = group->children.size();
        }
    };
    HierarchyVisitPages(*rootPage, measure);
    const int width = widest + HierarchyWidthMargin;
    // The height is measured with the column count the layout has so far; the new count is derived
    // from it below.
    const int height = std::min(HierarchyPageColumnHeight(*rootPage, layout, layout.columns),
                                screen.Height() - HierarchyColumnScreenMargin);
    const int availableWidth = screen.Width() - HierarchyPageScreenMargin;
    // The lower bound of 1 keeps the division below valid on a screen 140 pixels high or less.
    const int availableHeight = std::max(screen.Height() - HierarchyPageScreenMargin, 1);
    int columns = greatestColumn;
    // The count is computed only when no item asks for a column beyond the first. On a screen 1080
    // high, the height is capped at 980 and 940 is available: a height of 500 gives 500 / 940 + 1
    // = 1 column, and 980 gives 2.
    if (columns <= 1)
        columns = height / availableHeight + 1;
    layout.columns = columns;
    // A page width set beforehand acts as a minimum. With a widest item of 300, one column and a
    // screen 1920 wide, min(1780, 320) is 320, but a preset 440 wins. The preset is not limited by
    // the screen.
    layout.pageWidth = std::max(std::min(availableWidth, columns * width), layout.pageWidth);
    layout.pageHeight = std::min(availableHeight, height);
    layout.showTree = rootPage->subpages.empty() ? 0 : 1;
    int least = layout.MinDialogWidth();
    // With the tree shown, its width and two margins already cover part of the least dialog width,
    // so the page has to supply only the rest.
    if (layout.showTree)
        least -= layout.treeWidth + 2 * AutoDialogLayout::Margin;
    layout.pageWidth = std::max(layout.pageWidth, least);
    // PrepareRun tests this flag, so later runs keep the size from the first one.
    sized = 1;
}

void VariableHierarchy::SetManager(RZAutoDialogManager* dialogManager) {
    if (rootPage)
        rootPage->SetManager(dialogManager);
}

void VariableHierarchy::StoreDialogValues() {
    if (rootPage && rootPage->manager)
        rootPage->manager->StoreAll();
}

void VariableHierarchy::LoadDialogValues() {
    if (rootPage && rootPage->manager)
        rootPage->manager->LoadAll();
}

void VariableHierarchy::Commit(bool accepted) {
    if (!rootPage)
        return;
    // The order matters: the values are stored before any hook runs, so page and model hooks work
    // with updated settings. The mask is cleared last because the hooks may still read it to learn
    // what changed. Apply and accept differ only in the final hook.
    StoreToSettings();
    rootPage->CommitAll();
    if (accepted)
        OnOK();
    else
        OnApply();
    ClearChangeMask();
}

void VariableHierarchy::ApplyChanges() {
    Commit(false);
}

void VariableHierarchy::AcceptChanges() {
    Commit(true);
}

long VariableHierarchy::ApplyLink(void*) {
    ApplyChanges();
    return 1;
}

long VariableHierarchy::AcceptLink(void*) {
    AcceptChanges();
    return 1;
}

long VariableHierarchy::ValidateLink(void*) {
    return Validate() ? 1 : 0;
}

// Fails only when there is no root page. The caller keeps ownership of the tree, while currentTree
// merely points into it and must be reset before the tree goes.
bool VariableHierarchy::PrepareRun(std::unique_ptr<RZAutoDialogItem>& tree) {
    tree = BuildAutoDialogTree();
    if (!tree)
        return false;
    if (!sized)
        ComputeDialogSize();
    // Bits left from changes made outside the dialog are dropped, so the mask reflects this run.
    ClearChangeMask();
    currentTree = tree.get();
    BeforeDialog();
    return true;
}

bool VariableHierarchy::RunDialog(plat::CWnd* parent) {
    std::unique_ptr<RZAutoDialogItem> tree;
    if (!PrepareRun(tree))
        return false;
    // The wrapper is a local that outlives the dialog below, so passing its address as the parent
    // is valid for the whole modal run.
    plat::CWnd frame(GetDialogHost().ActiveFrame());
    if (!parent && frame.m_hWnd)
        parent = &frame;
    bool confirmed = false;
    {
        RZTreeViewOptions dialog(parent, tree.get(), this);
        if (dialog.DoModal() == plat::IDOK) {
            // The title is read while the dialog object still exists, and only after OK; a
            // cancelled run leaves the remembered page alone.
            selectedPage = dialog.selectedTitle;
            confirmed = true;
        }
    }
    // The dialog has been destroyed with its block, so the pages' manager pointers are cleared to
    // keep StoreDialogValues and CloseDialog from reaching it.
    SetManager(nullptr);
    currentTree = nullptr;
    return confirmed;
}

bool VariableHierarchy::RunModelessDialog(plat::CWnd* parent) {
    std::unique_ptr<RZAutoDialogItem> tree;
    if (!PrepareRun(tree))
        return false;
    layout.modal = 0;
    std::unique_ptr<plat::CWnd> frame;
    // Unlike in RunDialog, the frame wrapper is made on the heap: the dialog outlasts this
    // function, so AdoptParent hands the wrapper over to it.
    if (!parent)
        if (const plat::HWND active = GetDialogHost().ActiveFrame())
            parent = (frame = std::make_unique<plat::CWnd>(active)).get();
    // The dialog owns itself, the tree and this model from here on.
    auto* dialog = new RZTreeViewOptions(parent, tree.release(), this);
    dialog->AdoptParent(std::move(frame));
    // The answer is false whether or not a dialog was opened, since no confirmation can be known
    // while it is still showing.
    return false;
}
