#include "app/shell/frames/rzitemframewnd.h"

#include "app/shell/commands/rzitemcommandmgr.h"
#include "app/shell/itemsourceregistry.h"

RZItemFrameWnd::~RZItemFrameWnd() {
    GetItemSourceRegistry().ItemWindowClosed(this);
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
