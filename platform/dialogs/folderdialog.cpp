#include "platform/dialogs/folderdialog.h"

#include "platform/controls/buttoncontrol.h"
#include "platform/controls/staticcontrol.h"
#include "platform/controls/treeviewcontrol.h"
#include "platform/dialogs/dialog.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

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

// The real location of a folder; empty when it cannot be resolved.
std::string FolderRealPath(const std::string& path) {
    std::error_code error;
    const fs::path real = fs::canonical(path, error);
    return error ? std::string() : real.string();
}

// The subfolders of a folder (symbolic links to folders included), sorted by name.
std::vector<std::string> FolderSubfolderNames(const std::string& path) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(path, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error)) {
        std::error_code kindError;
        if (it->is_directory(kindError))
            names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Whether the folder holds at least one subfolder (stops at the first).
bool FolderHasSubfolder(const std::string& path) {
    std::error_code error;
    for (fs::directory_iterator it(path, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error)) {
        std::error_code kindError;
        if (it->is_directory(kindError))
            return true;
    }
    return false;
}

// The folder dialog: one node per listed folder, its path and real location kept by index.
class FolderBrowserDialog : public CDialog {
public:
    explicit FolderBrowserDialog(BROWSEINFOA& info) : m_info(info) {
        SetTemplate(FolderDialogTemplate(info.lpszTitle ? info.lpszTitle : ""));
        m_parent = info.hwndOwner ? &m_owner : nullptr;
        m_owner.m_hWnd = info.hwndOwner;
    }

    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        m_tree = GetDlgItem(IDC_FOLDER_TREE);
        const HTREEITEM root = AddFolder(TVI_ROOT, "/", "/");
        SendMessage(m_tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
        SendMessage(m_tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(root));
        GotoDlgCtrl(m_tree);
        if (m_info.lpfn)
            m_info.lpfn(m_hWnd, BFFM_INITIALIZED, 0, m_info.lParam);
        return 0;
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == BFFM_SETSTATUSTEXTA) {
            SetDlgItemText(IDC_FOLDER_STATUS, lParam ? reinterpret_cast<const char*>(lParam) : "");
            return 0;
        }
        if (message == BFFM_SETSELECTIONA)
            return lParam && SelectPath(reinterpret_cast<const char*>(lParam)) ? 1 : 0;
        return CDialog::WindowProc(message, wParam, lParam);
    }

    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->hwndFrom != m_tree)
            return 0;
        const auto* change = reinterpret_cast<const NMTREEVIEW*>(lParam);
        if (header->code == TVN_ITEMEXPANDINGA && change->action == TVE_EXPAND) {
            FillFolder(change->itemNew.hItem, static_cast<std::size_t>(change->itemNew.lParam));
            *result = 0;
            return 1;
        }
        if (header->code == TVN_SELCHANGEDA && m_info.lpfn && change->itemNew.hItem) {
            ITEMIDLIST selected{m_paths[static_cast<std::size_t>(change->itemNew.lParam)]};
            m_info.lpfn(m_hWnd, BFFM_SELCHANGED, reinterpret_cast<LPARAM>(&selected),
                        m_info.lParam);
        }
        return 0;
    }

    void OnOK() override {
        const auto caret =
            reinterpret_cast<HTREEITEM>(SendMessage(m_tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
        if (caret)
            m_chosen = m_paths[NodeIndex(caret)];
        EndDialog(caret ? IDOK : IDCANCEL);
    }

    const std::string& Chosen() const { return m_chosen; }

private:
    HTREEITEM AddFolder(HTREEITEM parent, const std::string& name, const std::string& path) {
        m_paths.push_back(path);
        m_realPaths.push_back(FolderRealPath(path));
        m_filled.push_back(false);
        TVINSERTSTRUCT insert;
        insert.hParent = parent;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_CHILDREN;
        insert.item.pszText = const_cast<char*>(name.c_str());
        insert.item.lParam = static_cast<LPARAM>(m_paths.size() - 1);
        insert.item.cChildren = CanEnter(parent, m_realPaths.back()) ? 1 : 0;
        return reinterpret_cast<HTREEITEM>(
            SendMessage(m_tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
    }

    // A folder is entered unless it cannot be resolved, has no subfolders, or its real
    // location is that of an ancestor (a link leading back up the tree).
    bool CanEnter(HTREEITEM parent, const std::string& real) const {
        if (real.empty() || !FolderHasSubfolder(real))
            return false;
        for (HTREEITEM up = parent; up && up != TVI_ROOT; up = Parent(up))
            if (m_realPaths[NodeIndex(up)] == real)
                return false;
        return true;
    }

    // Lists the folder's subfolders under its node, the first time it is expanded.
    void FillFolder(HTREEITEM node, std::size_t index) {
        if (m_filled[index])
            return;
        m_filled[index] = true;
        const std::string path = m_paths[index];
        const std::string prefix = path == "/" ? path : path + "/";
        for (const std::string& name : FolderSubfolderNames(path))
            AddFolder(node, name, prefix + name);
    }

    // Expands the tree along the path and selects its folder; false when a level is missing.
    bool SelectPath(const std::string& text) {
        const fs::path wanted = fs::path(text).lexically_normal();
        if (!wanted.is_absolute())
            return false;
        auto node = reinterpret_cast<HTREEITEM>(SendMessage(m_tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
        for (const fs::path& part : wanted.relative_path()) {
            if (part.empty())
                continue;
            SendMessage(m_tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(node));
            HTREEITEM child = Child(node);
            while (child && fs::path(m_paths[NodeIndex(child)]).filename() != part)
                child = Next(child);
            if (!child)
                return false;
            node = child;
        }
        SendMessage(m_tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(node));
        SendMessage(m_tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(node));
        return true;
    }

    std::size_t NodeIndex(HTREEITEM node) const {
        TVITEM item;
        item.mask = TVIF_PARAM | TVIF_HANDLE;
        item.hItem = node;
        SendMessage(m_tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        return static_cast<std::size_t>(item.lParam);
    }
    HTREEITEM Related(HTREEITEM node, WPARAM code) const {
        return reinterpret_cast<HTREEITEM>(
            SendMessage(m_tree, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(node)));
    }
    HTREEITEM Parent(HTREEITEM node) const { return Related(node, TVGN_PARENT); }
    HTREEITEM Child(HTREEITEM node) const { return Related(node, TVGN_CHILD); }
    HTREEITEM Next(HTREEITEM node) const { return Related(node, TVGN_NEXT); }

    BROWSEINFOA& m_info;
    CWnd m_owner;
    HWND m_tree = nullptr;
    std::vector<std::string> m_paths;
    std::vector<std::string> m_realPaths;
    std::vector<bool> m_filled;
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
        if (name.empty())
            name = dialog.Chosen();
        name.resize(std::min(name.size(), MAX_PATH - 1));
        std::memcpy(info->pszDisplayName, name.c_str(), name.size() + 1);
    }
    return new ITEMIDLIST{dialog.Chosen()};
}

BOOL SHGetPathFromIDListA(const ITEMIDLIST* list, char* path) {
    if (!list || !path || list->path.empty() || list->path.size() >= MAX_PATH)
        return 0;
    std::memcpy(path, list->path.c_str(), list->path.size() + 1);
    return 1;
}

void ILFree(ITEMIDLIST* list) {
    delete list;
}

} // namespace plat
