#pragma once
// The options dialog in which every settings model is edited: a tree of pages on the left,
// the controls of the selected page beside it (laid out by the auto-dialog manager) and a row
// of buttons below: OK and, as the layout asks, Apply, Help and Cancel. It is made from an
// in-memory template (optionsdialogtemplate.h). Modal, its runner owns it and the page tree;
// modeless, it shows itself at once, owns the page tree and the model and deletes all three
// when its window goes.
#include "app/dialogs/options/autodialogmanager.h"
#include "app/dialogs/options/optionsdialogtemplate.h"
#include "app/dialogs/options/variablehierarchy.h"
#include "app/dialogs/rzdialog.h"
#include "platform/controls/controlwnd.h"

#include <memory>
#include <vector>

// The tree of pages: it takes the selection-changing notification back to itself and allows
// every change, so the dialog never sees it.
class RZOptTreeCtrl : public plat::CControlWnd {
public:
    plat::BOOL OnChildNotify(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                             plat::LRESULT* result) override;
};

class RZTreeViewOptions : public RZDialog {
public:
    // Identifiers of the template's windows.
    static constexpr int ApplyId = 256;
    static constexpr int TreeId = RZAutoDialogManager::TreeId;
    // The interface text of the Apply button.
    static constexpr std::int32_t ApplyTextMessage = 605;

    // A dialog over the page tree (not owned while modal) with the three callbacks.
    RZTreeViewOptions(plat::CWnd* parent, RZAutoDialogItem* root, const Link& applyLink,
                      const Link& okLink, const Link& validateLink, AutoDialogLayout* layout,
                      const SString& selectedTitle, const SString& focusName);
    // A dialog of the model: its layout, selected page and focus; Apply, OK and validation go
    // to the model.
    RZTreeViewOptions(plat::CWnd* parent, RZAutoDialogItem* root, VariableHierarchy* hierarchy);
    // Frees the template; a modeless dialog also deletes its page tree and its model.
    ~RZTreeViewOptions() override;

    // The tree's image list (not owned), before the window is made.
    void SetImageList(const plat::CImageList* images) { imageList = images; }
    // Hides the tree of pages.
    void HideTree();
    // A modeless dialog over a wrapped frame keeps the wrapper.
    void AdoptParent(std::unique_ptr<plat::CWnd> wrapper) { parentWrap = std::move(wrapper); }
    // The manager while the window lives; null after OK, Cancel or destruction.
    RZAutoDialogManager* GetManager() const { return manager.get(); }
    // The template the dialog was made from.
    const OptionsDialogTemplate& GetOptionsTemplate() const { return *optionsTemplate; }

    plat::BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    plat::BOOL OnNotify(plat::WPARAM wParam, plat::LPARAM lParam, plat::LRESULT* result) override;
    plat::HBRUSH OnCtlColor(plat::HDC dc, plat::HWND control, plat::UINT kind) override;
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    void PostNcDestroy() override;

    AutoDialogLayout* layout;
    SString selectedTitle;
    SString focusName;
    std::vector<SString> selectedPath;
    const plat::CImageList* imageList = nullptr;
    std::int32_t translucent = 0;
    plat::HWND okButton = nullptr;
    plat::HWND applyButton = nullptr;
    plat::HWND helpButton = nullptr;
    plat::HWND cancelButton = nullptr;
    RZOptTreeCtrl tree;

private:
    void CreateFromTemplate(plat::CWnd* parent);
    void PlaceButtons();
    void EndManager();

    std::unique_ptr<OptionsDialogTemplate> optionsTemplate;
    std::unique_ptr<RZAutoDialogManager> manager;
    RZAutoDialogItem* root;
    VariableHierarchy* hierarchy = nullptr;
    Link applyLink;
    Link okLink;
    Link validateLink;
    bool modal;
    std::unique_ptr<RZAutoDialogItem> ownedRoot;       // modeless: the page tree
    std::unique_ptr<VariableHierarchy> ownedHierarchy; // modeless: the model
    std::unique_ptr<plat::CWnd> parentWrap;
};
