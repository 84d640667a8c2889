#include "app/shell/dbchessframewinmgr.h"

DirEntry DBChessFrameWinMgr::GetDBListsLayoutPath() const {
    DirEntry path = GetDefaultLayoutPath();
    path.ChangeName("DBLists.lay");
    return path;
}
