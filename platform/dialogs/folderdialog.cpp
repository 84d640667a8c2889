/*
 * Runs a modal folder chooser and hands the choice back as a heap-allocated item list that holds
 * the path. SHBrowseForFolderA builds the dialog, and its FolderTree adds nodes as the dialog
 * passes on the tree control's expanding notifications. The caller's callback gets this dialog's
 * window and can send it messages, which WindowProc answers. OnOK keeps the path in m_chosen,
 * which is read once DoModal has returned.
 */
#include "platform/dialogs/folderdialog.h"

#include "platform/controls/buttoncontrol.h"
#include "platform/controls/staticcontrol.h"
#include "platform/controls/treeviewcontrol.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/foldertree.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>

namespace plat {
namespace {

namespace fs = std::filesystem;

// The dialog's layout in dialog units: title and status lines, the tree, OK and Cancel.
DialogTemplate FolderDialogTemplate(const std::string& title) {
    DialogTemplate description;
    description.caption = "Browse For Folder";
    description.cx = 200;
    description.cy = 190;
    description.items = {
        {WC_STATIC, IDC_FOLDER_TITLE, title, 7, 6, 186, 10, SS_LEFT},
        {WC_STATIC, IDC_FOLDER_STATUS, "", 7, 18, 186, 10, SS_LEFT},
        {WC_TREEVIEW, IDC_FOLDER_TREE, "", 7, 31, 186, 130,
         TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_TABSTOP |
             WS_BORDER},
        {"Button", IDOK, "OK", 89, 168, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
        {"Button", IDCANCEL, "Cancel", 143, 168, 50, 14, WS_TABSTOP},
    };
    return description;
}

// The folder dialog over the layer's folder tree.
class FolderBrowserDialog : public CDialog {
public:
    explicit FolderBrowserDialog(BROWSEINFOA& info) : m_info(info) {
        SetTemplate(FolderDialogTemplate(info.lpszTitle ? info.lpszTitle : ""));
        m_parent = info.hwndOwner ? &m_owner : nullptr;
        m_owner.m_hWnd = info.hwndOwner;
    }

    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // m_tree has to be set before Fill runs: Fill expands the root, and OnNotify drops the
        // tree's notifications while m_tree is null, so the root would get no subfolders.
        m_tree = std::make_unique<FolderTree>(GetDlgItem(IDC_FOLDER_TREE));
        m_tree->Fill();
        GotoDlgCtrl(m_tree->GetWindow());
        if (m_info.lpfn)
            m_info.lpfn(m_hWnd, BFFM_INITIALIZED, 0, m_info.lParam);
        // Zero says that the focus is already placed, here on the tree.
        return 0;
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == BFFM_SETSTATUSTEXTA) {
            SetDlgItemText(IDC_FOLDER_STATUS, lParam ? reinterpret_cast<const char*>(lParam) : "");
            return 0;
        }
        if (message == BFFM_SETSELECTIONA)
            return lParam && m_tree && m_tree->SelectPath(reinterpret_cast<const char*>(lParam))
                       ? 1
                       : 0;
        return CDialog::WindowProc(message, wParam, lParam);
    }

    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
        const auto* change = reinterpret_cast<const NMTREEVIEW*>(lParam);
        // Until the sender is known to be the tree, only the header may be read, because other
        // controls' notifications need not carry the tree fields.
        if (!m_tree || change->hdr.hwndFrom != m_tree->GetWindow())
            return 0;
        if (m_tree->OnExpanding(*change)) {
            *result = 0;
            return 1;
        }
        if (change->hdr.code == TVN_SELCHANGEDA && m_info.lpfn && change->itemNew.hItem) {
            // This list lives on the stack for the length of the call, so the callback must
            // neither keep its address nor pass it to ILFree.
            ITEMIDLIST selected{m_tree->PathOf(change->itemNew.hItem)};
            m_info.lpfn(m_hWnd, BFFM_SELCHANGED, reinterpret_cast<LPARAM>(&selected),
                        m_info.lParam);
        }
        return 0;
    }

    void OnOK() override {
        m_chosen = m_tree ? m_tree->SelectedPath() : std::string();
        // With nothing selected, OK ends the dialog like Cancel.
        EndDialog(m_chosen.empty() ? IDCANCEL : IDOK);
    }

    const std::string& Chosen() const { return m_chosen; }

private:
    BROWSEINFOA& m_info;
    CWnd m_owner;
    std::unique_ptr<FolderTree> m_tree;
    std::string m_chosen;
};

} // namespace

ITEMIDLIST* SHBrowseForFolderA(BROWSEINFOA* info) {
    if (!info)
        return nullptr;
    RegisterDialogClass();
    FolderBrowserDialog dialog(*info);
    if (dialog.DoModal() != IDOK || dialog.Chosen().empty())
        return nullptr;
    if (info->pszDisplayName) {
        std::string name = fs::path(dialog.Chosen()).filename().string();
        // The root "/" has no file name part, so its whole path serves as the name; "/home/games"
        // gives "games". The cut to 259 bytes leaves room for the zero in a MAX_PATH buffer.
        if (name.empty())
            name = dialog.Chosen();
        name.resize(std::min(name.size(), MAX_PATH - 1));
        std::memcpy(info->pszDisplayName, name.c_str(), name.size() + 1);
    }
    return new ITEMIDLIST{dialog.Chosen()};
}

BOOL SHGetPathFromIDListA(const ITEMIDLIST* list, char* path) {
    // A path of 259 bytes still fits with its zero; one of 260 is refused and the buffer stays
    // untouched.
    if (!list || !path || list->path.empty() || list->path.size() >= MAX_PATH)
        return 0;
    std::memcpy(path, list->path.c_str(), list->path.size() + 1);
    return 1;
}

void ILFree(ITEMIDLIST* list) {
    delete list;
}

} // namespace plat
