/*
 * Runs the options dialog around a page manager: the constructors build the template and the
 * manager, OnInitDialog lets the manager fill the window and then sizes it, and the message
 * handlers offer notifications, colours and commands to the manager before or instead of the base
 * dialog. The manager pointer doubles as the state of the dialog: OK, Cancel and the window's
 * destruction reset it through EndManager, and the handlers test it before use. The model, when
 * there is one, holds a second pointer to the manager, which EndManager clears first. Ownership
 * depends on modal: a modeless dialog owns its page tree and model and deletes itself.
 */
#include "app/dialogs/options/rztreeviewoptions.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/options/variablehierarchy.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/treeviewcontrol.h"
#include "platform/dialogs/dialogtemplatebytes.h"

namespace {

// The notification code every generated control's notify passes with result 0.
constexpr plat::UINT OptionsNotifyCode = 4;
// The highest identifier whose notification code 4 is passed on that way.
constexpr plat::UINT_PTR OptionsHighestChildId = 32767;

} // namespace

plat::BOOL RZOptTreeCtrl::OnChildNotify(plat::UINT message, plat::WPARAM wParam,
                                        plat::LPARAM lParam, plat::LRESULT* result) {
    // lParam is a notification header only for WM_NOTIFY, so the message is compared before the
    // header is read.
    const auto* header = reinterpret_cast<const plat::NMHDR*>(lParam);
    if (message == plat::WM_NOTIFY && header && header->code == plat::TVN_SELCHANGINGA) {
        if (result)
            *result = 0; // every change of selection is allowed
        return 1;
    }
    return plat::CControlWnd::OnChildNotify(message, wParam, lParam, result);
}

// Leaves hierarchy null, so every step that concerns the model is skipped. The layout must not be
// null, as modal is read from it.
RZTreeViewOptions::RZTreeViewOptions(plat::CWnd* parent, RZAutoDialogItem* root,
                                     const Link& applyLink, const Link& okLink,
                                     const Link& validateLink, AutoDialogLayout* layout,
                                     const SString& selectedTitle, const SString& focusName)
    : RZDialog(0, parent), layout(layout), selectedTitle(selectedTitle), focusName(focusName),
      root(root), applyLink(applyLink), okLink(okLink), validateLink(validateLink),
      modal(layout->modal != 0) {
    CreateFromTemplate(parent);
}

// The layout pointer refers to a member of the model, so the model must live as long as the dialog
// uses its layout.
RZTreeViewOptions::RZTreeViewOptions(plat::CWnd* parent, RZAutoDialogItem* root,
                                     VariableHierarchy* hierarchy)
    : RZDialog(0, parent), layout(&hierarchy->layout), selectedTitle(hierarchy->selectedPage),
      focusName(hierarchy->focusName), root(root), hierarchy(hierarchy),
      applyLink(hierarchy, static_cast<Link::Function>(&VariableHierarchy::ApplyLink)),
      okLink(hierarchy, static_cast<Link::Function>(&VariableHierarchy::AcceptLink)),
      validateLink(hierarchy, static_cast<Link::Function>(&VariableHierarchy::ValidateLink)),
      modal(hierarchy->layout.modal != 0) {
    CreateFromTemplate(parent);
}

// The order matters: EndManager still calls the model, and the manager works on the page tree, so
// it must go before either is freed. The page tree then goes before the model; left to the
// destruction of the members, the model would go first, being declared after it.
RZTreeViewOptions::~RZTreeViewOptions() {
    EndManager();
    optionsTemplate.reset();
    if (tree.m_hWnd && !plat::IsRealWindow(tree.m_hWnd))
        tree.m_hWnd = nullptr;
    if (!modal) {
        if (hierarchy)
            hierarchy->currentTree = nullptr;
        ownedRoot.reset();
        ownedHierarchy.reset();
        // Back into the list, so that the base's destructor can take it out as for any dialog.
        ReportOpen(true);
    }
}

void RZTreeViewOptions::CreateFromTemplate(plat::CWnd* parent) {
    optionsTemplate = std::make_unique<OptionsDialogTemplate>(modal);
    // Made before the window, because OnInitDialog needs it to fill the pages.
    manager = std::make_unique<RZAutoDialogManager>(this, root, layout, selectedTitle, focusName);
    if (hierarchy) {
        hierarchy->SetManager(manager.get());
        translucent = hierarchy->translucent;
    }
    plat::DialogTemplate description;
    plat::ParseDialogTemplateBytes(optionsTemplate->GetTemplateData(),
                                   optionsTemplate->GetTemplateSize(), &description);
    // A modal dialog only keeps the description here; its window comes when the runner starts it.
    if (modal) {
        SetTemplate(description);
        return;
    }
    // Ownership is taken before the window exists: from then on PostNcDestroy can delete the
    // dialog, and the destructor must find both to free.
    ownedRoot.reset(root);
    ownedHierarchy.reset(hierarchy);
    // A modeless options dialog does not count as a dialog open over its parent.
    ReportOpen(false);
    CreateIndirect(description, parent);
}

void RZTreeViewOptions::HideTree() {
    if (tree.m_hWnd)
        plat::ShowWindow(tree.m_hWnd, plat::SW_HIDE);
}

plat::BOOL RZTreeViewOptions::OnInitDialog() {
    RZDialog::OnInitDialog();
    okButton = GetDlgItem(plat::IDOK);
    applyButton = GetDlgItem(ApplyId);
    helpButton = GetDlgItem(plat::IDHELP);
    cancelButton = GetDlgItem(plat::IDCANCEL);
    tree.m_hWnd = GetDlgItem(TreeId);
    // Routes the tree's messages through RZOptTreeCtrl, whose OnChildNotify answers the
    // selection-changing notification.
    if (tree.m_hWnd)
        tree.SubclassWindow();
    if (!manager)
        return 1;
    // Init runs before the links are copied, so the manager has none of the dialog's callbacks
    // while it shows the first page.
    manager->Init(imageList);
    manager->applyLink = applyLink;
    manager->okLink = okLink;
    manager->validateLink = validateLink;
    if (layout->expandAll && tree.m_hWnd) {
        plat::DWORD style = plat::GetWindowStyle(tree.m_hWnd) & ~plat::TVS_LINESATROOT;
        if (layout->treeButtons)
            style |= plat::TVS_HASBUTTONS;
        plat::SetWindowStyle(tree.m_hWnd, style);
    }
    const Size client = layout->ClientSize();
    plat::RECT outer{0, 0, client.Width(), client.Height()};
    // Grows the wanted client area to the whole window. The rectangle's left and top can become
    // negative, hence the differences below: (-3, -23, 403, 303) gives 406 x 326. SWP_NOMOVE makes
    // the zero position ignored.
    CalcWindowRect(m_hWnd, &outer);
    plat::SetWindowPos(m_hWnd, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                       plat::SWP_NOMOVE | plat::SWP_NOZORDER);
    PlaceButtons();
    if (tree.m_hWnd) {
        // With no pages below the root there is nothing to choose between, so the tree is hidden.
        if (root && root->ChildCount() > 0) {
            const Point at = layout->TreePosition();
            const Size size = layout->TreeSize();
            plat::MoveWindow(tree.m_hWnd, at.X(), at.Y(), size.Width(), size.Height(), 1);
        } else {
            HideTree();
        }
    }
    // Translucency: the platform layer has no layered windows; the dialog stays opaque.
    if (hierarchy)
        hierarchy->DialogCreated(manager.get());
    // 0 keeps the focus that Init gave to the named control; 1 lets the platform choose the
    // default one.
    return manager->HasSetFocus() ? 0 : 1;
}

// Spreads the shown buttons evenly over the row, OK first, then Apply, Help and Cancel. If the row
// is 300 wide and a button 80, three buttons get a spacing of (300 - 240) / 2 = 30 and start at 0,
// 110 and 220 from the row's left; a single one is centred at 110.
void RZTreeViewOptions::PlaceButtons() {
    std::vector<plat::HWND> row{okButton};
    const std::pair<bool, plat::HWND> optional[] = {{layout->showApply != 0, applyButton},
                                                    {layout->showHelp != 0, helpButton},
                                                    {layout->showCancel != 0, cancelButton}};
    for (const auto& [shown, button] : optional) {
        // A button without a window takes no slot, while OK keeps the first slot even when its
        // handle is null; that is why the handle is tested again before the move.
        if (!button)
            continue;
        if (shown)
            row.push_back(button);
        else
            plat::ShowWindow(button, plat::SW_HIDE);
    }
    if (applyButton && layout->showApply)
        plat::SetWindowText(applyButton, GetUiMessageText(ApplyTextMessage).GetStr());
    if (okButton && layout->okText.Len() > 0)
        plat::SetWindowText(okButton, layout->okText.GetStr());
    const Point at = layout->ButtonRowPosition();
    const int rowWidth = layout->ButtonRowSize().Width();
    const int count = static_cast<int>(row.size());
    const int width = AutoDialogLayout::ButtonWidth;
    const int spacing = count > 1 ? (rowWidth - width * count) / (count - 1) : 0;
    for (int i = 0; i < count; ++i) {
        const int x = count > 1 ? at.X() + i * (width + spacing) : at.X() + (rowWidth - width) / 2;
        if (row[static_cast<std::size_t>(i)])
            plat::MoveWindow(row[static_cast<std::size_t>(i)], x, at.Y(), width,
                             layout->buttonHeight, 1);
    }
}

// May run several times, for example in OnOK, then PostNcDestroy, then the destructor. Each run
// calls the model if there is one, so a modal dialog's model must outlive the dialog.
void RZTreeViewOptions::EndManager() {
    if (hierarchy)
        hierarchy->SetManager(nullptr);
    manager.reset();
}

void RZTreeViewOptions::OnOK() {
    if (!manager) {
        RZDialog::OnOK();
        return;
    }
    if (validateLink.IsSet()) {
        // Stored first, so that the validation sees the new entries. An answer of 0 keeps the
        // dialog open, with those values already in their variables.
        manager->StoreAll();
        if (validateLink.Call(this) == 0)
            return;
    }
    // The values and the page shown are taken before the window may go: a modeless dialog's
    // window is destroyed as the dialog ends, and the object with it.
    manager->AcceptPage();
    selectedPath.clear();
    manager->GetSelectedPath(selectedPath);
    // The last title is that of the page shown; an empty path leaves the earlier title in place.
    if (!selectedPath.empty())
        selectedTitle = selectedPath.back();
    EndManager();
    RZDialog::OnOK();
}

// Stores nothing, so entries on the page shown are dropped, but values already stored by a page
// switch or by Apply remain.
void RZTreeViewOptions::OnCancel() {
    EndManager();
    RZDialog::OnCancel();
}

plat::BOOL RZTreeViewOptions::OnNotify(plat::WPARAM wParam, plat::LPARAM lParam,
                                       plat::LRESULT* result) {
    const auto* header = reinterpret_cast<const plat::NMHDR*>(lParam);
    if (!manager || !header)
        return RZDialog::OnNotify(wParam, lParam, result);
    if (header->idFrom == static_cast<plat::UINT_PTR>(TreeId) &&
        header->code == plat::TVN_SELCHANGEDA) {
        manager->OnSelectionChanged();
        plat::InvalidateRect(m_hWnd, nullptr, 1);
        *result = 0;
        return 1;
    }
    plat::LRESULT handled = 0;
    // The controls hear the notification first, even when the test below then replaces their
    // answer with 0.
    const bool taken = manager->DispatchDialogNotify(header, &handled);
    if (header->code == OptionsNotifyCode && header->idFrom <= OptionsHighestChildId) {
        *result = 0;
        return 1;
    }
    if (taken) {
        *result = handled;
        return 1;
    }
    return RZDialog::OnNotify(wParam, lParam, result);
}

plat::HBRUSH RZTreeViewOptions::OnCtlColor(plat::HDC dc, plat::HWND control, plat::UINT kind) {
    // The base's brush is the starting value the controls may replace, and the final one once the
    // manager is gone.
    const plat::HBRUSH brush = RZDialog::OnCtlColor(dc, control, kind);
    return manager ? manager->DispatchCtlColor(brush, kind, dc, control) : brush;
}

plat::LRESULT RZTreeViewOptions::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                            plat::LPARAM lParam) {
    if (message == plat::WM_COMMAND && manager) {
        // The high word is the notification code and the low word the identifier: 0x00000100 is
        // code 0, a click, from 256, the Apply button.
        const auto code = static_cast<std::int32_t>((wParam >> 16) & 0xFFFF);
        const auto id = static_cast<std::int32_t>(wParam & 0xFFFF);
        manager->DispatchDialogCommand(code, id);
        // Apply ends here and never reaches the base, while other commands go on to it after the
        // controls have heard them. The manager is tested again because the controls have run in
        // between.
        if (id == ApplyId && code == static_cast<std::int32_t>(plat::BN_CLICKED) && manager) {
            manager->ApplyPage();
            return 0;
        }
    } else if (message == plat::WM_ACTIVATE && manager) {
        // The platform sends this message on deactivation too, and wParam is not examined, so the
        // controls are called in both cases.
        manager->ActivateAll();
    }
    return RZDialog::WindowProc(message, wParam, lParam);
}

void RZTreeViewOptions::PostNcDestroy() {
    // Covers a window that goes without OK or Cancel.
    EndManager();
    // The dialog's child windows go only after this call, and the tree's messages pass
    // through this object, which a modeless dialog deletes now: the tree goes first.
    if (tree.m_hWnd && plat::IsWindow(tree.m_hWnd))
        plat::DestroyWindow(tree.m_hWnd);
    tree.m_hWnd = nullptr;
    // Must stay the last step, as no member may be touched afterwards. A modeless dialog therefore
    // has to be created with new; a modal one is left to its runner.
    if (!modal)
        delete this;
}
