#pragma once
// DBChessFrameWinMgr: the database layer of the frame-window manager. So far it names the
// layout file of the tabbed database-list window; finding and opening database-list, editor
// and cross-table frames come with those frames.
#include "app/shell/rzframewinmgr.h"

class DBChessFrameWinMgr : public RZFrameWinMgr {
public:
    // "DBLists.lay" in the folder of the default layout file.
    DirEntry GetDBListsLayoutPath() const;
};
