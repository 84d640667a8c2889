/*
 * Mirrors the file system in a tree control, reading each folder when its node is first expanded.
 * Every node's lParam is an index into m_paths, m_realPaths and m_filled, which grow together in
 * AddFolder and never shrink, so an index stays valid as long as the tree object. Expansion runs
 * through the control: TVM_EXPAND makes it notify its parent window, which must pass the
 * notification to OnExpanding for FillFolder to add the children. Fill and SelectPath both depend
 * on that round trip.
 */
#include "platform/dialogs/foldertree.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace plat {
namespace {

namespace fs = std::filesystem;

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
        // A separate error code keeps one unreadable entry, such as a dangling link, from ending
        // the loop, which stops when error is set.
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

} // namespace

HTREEITEM FolderTree::Fill() {
    const HTREEITEM root = AddFolder(TVI_ROOT, "/", "/");
    SendMessage(m_tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
    SendMessage(m_tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(root));
    return root;
}

bool FolderTree::OnExpanding(const NMTREEVIEW& change) {
    if (change.hdr.hwndFrom != m_tree || change.hdr.code != TVN_ITEMEXPANDINGA)
        return false;
    // Collapsing is also reported as handled but adds nothing. The index comes straight from the
    // item's lParam.
    if (change.action == TVE_EXPAND)
        FillFolder(change.itemNew.hItem, static_cast<std::size_t>(change.itemNew.lParam));
    return true;
}

std::string FolderTree::SelectedPath() const {
    const auto caret =
        reinterpret_cast<HTREEITEM>(SendMessage(m_tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    return caret ? PathOf(caret) : std::string();
}

HTREEITEM FolderTree::AddFolder(HTREEITEM parent, const std::string& name,
                                const std::string& path) {
    // The three lists must grow before the insert, since the new item's lParam is the index of
    // their last entry.
    m_paths.push_back(path);
    m_realPaths.push_back(FolderRealPath(path));
    m_filled.push_back(false);
    TVINSERTSTRUCT insert;
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_CHILDREN;
    insert.item.pszText = const_cast<char*>(name.c_str());
    insert.item.lParam = static_cast<LPARAM>(m_paths.size() - 1);
    // The child count is declared up front so that the control offers to expand a folder whose
    // children have not been added yet.
    insert.item.cChildren = CanEnter(parent, m_realPaths.back()) ? 1 : 0;
    return reinterpret_cast<HTREEITEM>(
        SendMessage(m_tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
}

// A folder is entered unless it cannot be resolved, has no subfolders, or its real location
// is that of an ancestor (a link leading back up the tree).
bool FolderTree::CanEnter(HTREEITEM parent, const std::string& real) const {
    if (real.empty() || !FolderHasSubfolder(real))
        return false;
    // Compares real locations from the parent up to the root. If "/home/ann/up" links to "/home",
    // its real path equals that of the ancestor "/home", so the node gets no children. A link to a
    // folder outside its own chain can still be entered.
    for (HTREEITEM up = parent; up && up != TVI_ROOT; up = Related(up, TVGN_PARENT))
        if (m_realPaths[NodeIndex(up)] == real)
            return false;
    return true;
}

void FolderTree::FillFolder(HTREEITEM node, std::size_t index) {
    if (m_filled[index])
        return;
    m_filled[index] = true;
    // Copied rather than referenced, because AddFolder appends to m_paths and may move its strings
    // while the loop still uses this one.
    const std::string path = m_paths[index];
    // The root already ends in a slash, so its child becomes "/home" and not "//home".
    const std::string prefix = path == "/" ? path : path + "/";
    for (const std::string& name : FolderSubfolderNames(path))
        AddFolder(node, name, prefix + name);
}

bool FolderTree::SelectPath(const std::string& text) {
    const fs::path wanted = fs::path(text).lexically_normal();
    if (!wanted.is_absolute())
        return false;
    auto node = reinterpret_cast<HTREEITEM>(SendMessage(m_tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    for (const fs::path& part : wanted.relative_path()) {
        // A trailing slash leaves an empty last part: "/home/ann/" yields "home", "ann" and "".
        // The path "/" has no parts, so the root itself is selected.
        if (part.empty())
            continue;
        // Children exist only after their parent was expanded, so this must come before the search
        // among them. Levels opened before a missing part stay open.
        SendMessage(m_tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(node));
        HTREEITEM child = Related(node, TVGN_CHILD);
        while (child && fs::path(m_paths[NodeIndex(child)]).filename() != part)
            child = Related(child, TVGN_NEXT);
        if (!child)
            return false;
        node = child;
    }
    SendMessage(m_tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(node));
    SendMessage(m_tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(node));
    return true;
}

std::size_t FolderTree::NodeIndex(HTREEITEM node) const {
    TVITEM item;
    item.mask = TVIF_PARAM | TVIF_HANDLE;
    item.hItem = node;
    SendMessage(m_tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    return static_cast<std::size_t>(item.lParam);
}

HTREEITEM FolderTree::Related(HTREEITEM node, WPARAM code) const {
    return reinterpret_cast<HTREEITEM>(
        SendMessage(m_tree, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(node)));
}

} // namespace plat
