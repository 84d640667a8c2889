#include "app/shell/frames/rzitemframewnd.h"

#include "app/shell/chessapp.h"
#include "app/shell/frames/chessframedialogs.h"

#include "app/shell/frames/rzitemcommandmgr.h"
#include "app/shell/itemsourceregistry.h"

RZItemFrameWnd::~RZItemFrameWnd() {
    GetItemSourceRegistry().ItemWindowClosed(this);
}

bool RZItemFrameWnd::HasNextItem() const {
    return GetItemNumber() > 0 && GetItemDatabasePath().IsValid();
}

bool RZItemFrameWnd::LoadNextItem() {
    return GetItemSourceRegistry().LoadNeighbour(this, true) != nullptr;
}

bool RZItemFrameWnd::LoadPreviousItem() {
    return GetItemSourceRegistry().LoadNeighbour(this, false) != nullptr;
}

std::unique_ptr<CommandManager> RZItemFrameWnd::CreateCommandManager() {
    return std::make_unique<RZItemCommandMgr>();
}

bool RZItemFrameWnd::ShowOptions() {
    ChessFrameDialogs* dialogs = GetChessFrameDialogs();
    const ChessApp* app = GetChessApp();
    BoardParams* board = app ? app->GetBoardSettings() : nullptr;
    return dialogs && board && dialogs->RunOptions(*board);
}
