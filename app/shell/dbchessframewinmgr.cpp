/*
 * Searches the inherited frame list by window class and key. The loops written out here walk it
 * from the back, where the frame activated last stands, so the first match is the most recent one;
 * dynamic_cast drops frames of other classes. The searches change nothing in the list.
 */
#include "app/shell/dbchessframewinmgr.h"

#include "app/db/database/database.h"
#include "app/shell/frames/laterframes.h"

DirEntry DBChessFrameWinMgr::GetDBListsLayoutPath() const {
    // The new name goes into a local copy, so the default layout path itself stays as it was.
    DirEntry path = GetDefaultLayoutPath();
    path.ChangeName("DBLists.lay");
    return path;
}

DBListFrameWnd* DBChessFrameWinMgr::FindLastDBListFrame() const {
    return FindFrameOfClass<DBListFrameWnd>();
}

DBListFrameWnd* DBChessFrameWinMgr::FindDBListFrameOfDatabase(const Database* database) const {
    const std::vector<RZFrameWnd*>& frames = GetFrames();
    // Only pointers are compared, so a null database matches a window that shows none.
    for (auto it = frames.rbegin(); it != frames.rend(); ++it)
        if (auto* list = dynamic_cast<DBListFrameWnd*>(*it);
            list && list->GetDatabase() == database)
            return list;
    return nullptr;
}

DBListFrameWnd* DBChessFrameWinMgr::FindDBListFrameByPath(const SString& path) const {
    const std::vector<RZFrameWnd*>& frames = GetFrames();
    // A window may have no database, so that test must come before its path is read.
    for (auto it = frames.rbegin(); it != frames.rend(); ++it)
        if (auto* list = dynamic_cast<DBListFrameWnd*>(*it);
            list && list->GetDatabase() && list->GetDatabase()->path == path)
            return list;
    return nullptr;
}

DBListFrameWnd* DBChessFrameWinMgr::FindPreviousDBListFrame(const DBListFrameWnd* frame) const {
    const std::vector<RZFrameWnd*>& frames = GetFrames();
    auto it = frames.rbegin();
    // Passes over the frames activated after the given one. With A, B, C in activation order, B
    // being an editor, asking for C skips B and returns the database window A.
    while (it != frames.rend() && *it != frame)
        ++it;
    if (it == frames.rend())
        return nullptr;
    // Starts one step further back, so the given frame is not returned as its own predecessor.
    for (++it; it != frames.rend(); ++it)
        if (auto* list = dynamic_cast<DBListFrameWnd*>(*it))
            return list;
    return nullptr;
}

CEditorFrameWnd* DBChessFrameWinMgr::FindLastEditorFrame() const {
    return FindFrameOfClass<CEditorFrameWnd>();
}

CEditorFrameWnd* DBChessFrameWinMgr::FindEditorFrame(const SString& databasePath,
                                                     int number) const {
    const std::vector<RZFrameWnd*>& frames = GetFrames();
    for (auto it = frames.rbegin(); it != frames.rend(); ++it)
        if (auto* editor = dynamic_cast<CEditorFrameWnd*>(*it);
            editor && editor->GetItemNumber() == number &&
            editor->GetDatabasePath() == databasePath)
            return editor;
    return nullptr;
}

TableFrameWnd* DBChessFrameWinMgr::FindTableFrame(int firstGame,
                                                  const SString& databasePath) const {
    const std::vector<RZFrameWnd*>& frames = GetFrames();
    // Both keys must match, since the same game number can occur in several databases.
    for (auto it = frames.rbegin(); it != frames.rend(); ++it)
        if (auto* table = dynamic_cast<TableFrameWnd*>(*it);
            table && table->GetFirstGame() == firstGame && table->GetDatabasePath() == databasePath)
            return table;
    return nullptr;
}
