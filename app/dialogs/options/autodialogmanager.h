#pragma once
// The manager of a generated options dialog: fills the dialog's tree of pages, shows one page
// at a time by placing the controls of its node in columns (creating their windows), moves
// values between the controls and their variables, and hands the dialog's command, notify,
// colour and activation messages to the controls of the page shown. Switching pages stores
// the values of the page left before its windows go, so no entry is ever lost.
#include "app/dialogs/options/autodialogitem.h"
#include "app/dialogs/options/autodialoglayout.h"
#include "framework/base/link.h"
#include "platform/dialogs/dialog.h"

#include <memory>
#include <vector>

namespace plat {
class CImageList;
}
class RZDialog;

class RZAutoDialogManager : public LinkHdl {
public:
    // The identifier of the tree of pages in the options dialog.
    static constexpr int TreeId = 257;

    // A manager of the dialog over the page tree (not owned) and the layout.
    RZAutoDialogManager(RZDialog* dialog, RZAutoDialogItem* root, AutoDialogLayout* layout,
                        const SString& selectedTitle, const SString& focusName);
    // Destroys the controls' windows, the title and the line.
    virtual ~RZAutoDialogManager();
    RZAutoDialogManager(const RZAutoDialogManager&) = delete;
    RZAutoDialogManager& operator=(const RZAutoDialogManager&) = delete;

    // From the dialog's initialisation: fills the tree (with the image list, when given),
    // captions the dialog, picks the page to open on (the selected title's, else the first),
    // lays it out, shows its values, selects its tree item and gives the named control the
    // focus.
    void Init(const plat::CImageList* imageList);
    // Places and creates the controls of the page shown.
    void LayoutPage();
    // Every control of the page shown: stores its value, shows its value (then the page's
    // title becomes the selected title), loses its windows, hears the dialog's activation.
    void StoreAll();
    void LoadAll();
    void DestroyAll();
    void ActivateAll();
    // The tree's selection changed: the page left stores its values and loses its windows,
    // the selected page is laid out and shows its values.
    void OnSelectionChanged();
    // A command of the dialog for the controls of the page shown.
    void DispatchDialogCommand(std::int32_t code, std::int32_t id);
    // A notify message for the controls of the page shown; result 1 when one handled it.
    bool DispatchDialogNotify(const plat::NMHDR* header, plat::LRESULT* result);
    // Lets every control of the page shown colour its window; answers the brush to use.
    plat::HBRUSH DispatchCtlColor(plat::HBRUSH brush, plat::UINT type, plat::HDC dc,
                                  plat::HWND window);
    // OK: StoreAll, then the OK link. Apply: StoreAll, then the apply link.
    void AcceptPage();
    void ApplyPage();
    // Ends the dialog with the result; a modeless one's window goes too.
    void CloseDialog(int result, bool modal);
    // The titles from the top of the tree down to the page shown.
    void GetSelectedPath(std::vector<SString>& path) const;
    // Depth-first searches: the node with the title, the node of the tree item (null finds
    // the root), the first control with the name.
    static RZAutoDialogItem* FindNodeByTitle(RZAutoDialogItem* node, const SString& title);
    RZAutoDialogItem* FindNodeByHandle(RZAutoDialogItem* node, plat::_TREEITEM* item) const;
    static RZAutoDialogControl* FindControlByName(RZAutoDialogItem* node, const SString& name);

    // The page shown.
    RZAutoDialogItem* GetCurrent() const { return current; }
    // Whether Init gave the focus to the control named focusName.
    bool HasSetFocus() const { return focusSet; }
    // The tree of pages of the dialog; null before the window exists.
    plat::HWND GetTree() const;

    Link applyLink;
    Link okLink;
    Link validateLink;
    SString selectedTitle;
    SString focusName;

private:
    void FillTree(RZAutoDialogItem* node, plat::_TREEITEM* parentItem);
    void MakeTitleWindows();
    plat::HWND DialogWindow() const;

    RZAutoDialogItem* root;
    RZDialog* dialog;
    AutoControlWindow titleWindow;
    AutoControlWindow lineWindow;
    plat::HFONT titleFont = nullptr;
    RZAutoDialogItem* current = nullptr;
    AutoDialogLayout* layout;
    bool focusSet = false;
};
