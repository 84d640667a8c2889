#pragma once
// The folder tree of the layer's file and folder dialogs: a tree control that shows the file
// system from "/" and lists a folder's subfolders when it is first expanded. A folder whose
// real location is one of its ancestors (a symbolic link back up the tree) is listed but never
// expanded, so no folder is entered twice.
#include "platform/controls/treeviewcontrol.h"

#include <string>
#include <vector>

namespace plat {

class FolderTree {
public:
    // Works on the tree control (not owned); Fill makes its nodes.
    explicit FolderTree(HWND tree) : m_tree(tree) {}

    // Adds the root folder "/", expanded, and selects it.
    HTREEITEM Fill();
    // Handles the tree's expanding notification; true when it was one.
    bool OnExpanding(const NMTREEVIEW& change);
    // Expands the tree along the absolute path and selects its folder; false when a level is
    // missing (the selection then stays where it was).
    bool SelectPath(const std::string& path);
    // The path of the node's folder.
    const std::string& PathOf(HTREEITEM node) const { return m_paths[NodeIndex(node)]; }
    // The path of the selected folder; empty when none is selected.
    std::string SelectedPath() const;
    HWND GetWindow() const { return m_tree; }

private:
    HTREEITEM AddFolder(HTREEITEM parent, const std::string& name, const std::string& path);
    bool CanEnter(HTREEITEM parent, const std::string& real) const;
    void FillFolder(HTREEITEM node, std::size_t index);
    std::size_t NodeIndex(HTREEITEM node) const;
    HTREEITEM Related(HTREEITEM node, WPARAM code) const;

    HWND m_tree = nullptr;
    std::vector<std::string> m_paths;
    std::vector<std::string> m_realPaths;
    std::vector<bool> m_filled;
};

} // namespace plat
