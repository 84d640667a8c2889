#pragma once
// A settings model names a tree of pages that hold typed values. It is stored in
// "<name>.rzvariables" in the program's application-data folder and edited in the tree-view
// options dialog (rztreeviewoptions.h). Owners build it, add items and pages,
// load it, run the dialog and save it; subclasses copy values between the model and the
// program's settings in the hooks, which run in this order around a dialog:
//   BeforeDialog, DialogCreated, (user edits), StoreToSettings, OnCommit of every page,
//   then OnApply (Apply) or OnOK (OK, after Validate passed).
//
// Settings file: one group per page, named after the page, holding one key per item name in
// the item's value type, and the group "Hierarchy" with the key "SelectedPage": the title of
// the page shown when the dialog last ended with OK.
#include "app/dialogs/options/autodialoglayout.h"
#include "app/dialogs/options/variabledialogpage.h"

#include <memory>

namespace plat {
class CWnd;
}
class RZAutoDialogItem;

class VariableHierarchy : public LinkHdl {
public:
    // The group and key of the page to open on.
    static constexpr const char* HierarchyGroup = "Hierarchy";
    static constexpr const char* SelectedPageKey = "SelectedPage";
    // The extension of the settings file as owners name it (the store keeps it in ".rz...").
    static constexpr const char* SettingsExtension = "variables";

    // A model of the name, titled by the catalog message (0: the name is the title).
    VariableHierarchy(const SString& name, std::int32_t titleId);
    // Deletes the root page and with it every page and item.
    virtual ~VariableHierarchy();
    VariableHierarchy(const VariableHierarchy&) = delete;
    VariableHierarchy& operator=(const VariableHierarchy&) = delete;

    // Hooks (see the file comment); Validate false keeps the dialog open on OK.
    virtual void BeforeDialog();
    virtual void LoadFromSettings() {}
    virtual void StoreToSettings() {}
    virtual void DialogCreated(RZAutoDialogManager* dialogManager);
    virtual void AfterLoad() {}
    virtual void SaveExtra(RZConfig&) {}
    virtual void LoadExtra(RZConfig&) {}
    virtual void OnApply() {}
    virtual void OnOK() {}
    virtual bool Validate() { return true; }

    // Appends an item to the root page (made on first use) without change bits; answers it.
    DialogItem* AddItem(std::unique_ptr<DialogItem> item);
    template <typename T> T* Add(std::unique_ptr<T> item) {
        return static_cast<T*>(AddItem(std::move(item)));
    }
    // Appends a subpage to the root page (made on first use); answers it.
    VariableDialogPage* AddPage(std::unique_ptr<VariableDialogPage> page);
    // The root page, made with the model's title as its name; null before the first item.
    VariableDialogPage* GetRootPage() const { return rootPage.get(); }

    void SetSelectedPage(const SString& title) { selectedPage = title; }
    SString GetSelectedPage() const { return selectedPage; }
    void SetFocusName(const SString& itemName) { focusName = itemName; }
    SString GetFocusName() const { return focusName; }
    // The plain catalog text of titleId when not 0, else the name.
    SString GetTitle() const;
    // The look the small one-page models share: no tree, no title block, no expanded tree,
    // rows of 18 pixels 2 pixels apart.
    void SetCompactStyle();

    // Finding by exact name across the pages (VariableDialogPage); false or the default
    // without a root page.
    DialogVariable* FindVariable(const SString& itemName) const;
    bool FindBool(const SString& itemName, bool& out) const;
    bool FindInt(const SString& itemName, std::int32_t& out) const;
    bool FindRange(const SString& itemName, Range& out) const;
    bool FindString(const SString& itemName, SString& out) const;
    bool FindDirEntry(const SString& itemName, DirEntry& out) const;
    bool GetBool(const SString& itemName) const;
    std::int32_t GetInt(const SString& itemName) const;
    Range GetRange(const SString& itemName) const;
    DirEntry GetDirEntry(const SString& itemName) const;
    // Set the first item of the name and type (no inner variables); false when none.
    bool SetBool(const SString& itemName, bool value);
    bool SetInt(const SString& itemName, std::int32_t value);
    bool SetRange(const SString& itemName, const Range& value);
    bool SetString(const SString& itemName, const SString& value);
    bool SetDirEntry(const SString& itemName, const DirEntry& value);
    bool PutBool(const SString& itemName, bool value) { return SetBool(itemName, value); }
    bool PutInt(const SString& itemName, std::int32_t value) { return SetInt(itemName, value); }
    // The text variable of the name, else the choice of that name selects the text.
    void SetChoiceText(const SString& itemName, const SString& text);
    // The text variable's value, else the chosen text of the choice; empty when neither.
    SString GetChoiceText(const SString& itemName) const;
    // Every item of every page returns to its initial value.
    void ResetToDefaults();
    // The change bits of all pages; ClearChangeMask clears them.
    std::uint32_t GetChangeMask() const;
    void ClearChangeMask();

    // The settings file: the program's application-data folder, the name, ".variables".
    DirEntry GetSettingsPath() const;
    // Whether the binary settings file exists.
    bool SettingsFileExists() const;
    // Writes every page's group, the selected page and the extras; the store writes the
    // file when it goes. Nothing is reported when it cannot be written.
    void Save();
    // Reads every page's group (missing keys keep values), the selected page and the
    // extras, then AfterLoad.
    void Load();

    // The page-node tree of the dialog (owned by the caller); null without a root page.
    std::unique_ptr<RZAutoDialogItem> BuildAutoDialogTree();
    // Sizes the page to the items on the system's screen (sets `sized`).
    void ComputeDialogSize();
    // The same for a screen of the size.
    void ComputeDialogSize(const Size& screen);
    // Sets the manager of every page.
    void SetManager(RZAutoDialogManager* dialogManager);
    // While the dialog is open: the controls store their values, or show them again.
    void StoreDialogValues();
    void LoadDialogValues();
    // Apply: StoreToSettings, OnCommit of every page, OnApply, ClearChangeMask.
    void ApplyChanges();
    // OK: the same with OnOK.
    void AcceptChanges();

    // Runs the modal options dialog over the parent (the current frame without one); true
    // after OK, which also remembers the page shown. False without pages or when refused.
    bool RunDialog(plat::CWnd* parent);
    bool RunDialog() { return RunDialog(nullptr); }
    // Opens the options dialog modelessly; the dialog then owns this model and its tree and
    // deletes them when it closes. Answers false.
    bool RunModelessDialog(plat::CWnd* parent);

    // The links the options dialog calls.
    long ApplyLink(void*);
    long AcceptLink(void*);
    long ValidateLink(void*);

    SString name;
    std::int32_t titleId = 0;
    AutoDialogLayout layout;
    std::uint8_t sized = 0;
    RZAutoDialogItem* currentTree = nullptr;
    std::unique_ptr<VariableDialogPage> rootPage;
    SString selectedPage;
    SString focusName;
    std::int32_t translucent = 0;

private:
    VariableDialogPage& EnsureRootPage();
    std::unique_ptr<RZAutoDialogItem> BuildPageNode(const VariableDialogPage& page);
    void Commit(bool accepted);
    bool PrepareRun(std::unique_ptr<RZAutoDialogItem>& tree);
};
