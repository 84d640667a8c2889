#include "app/shell/frames/laterframes.h"

#include "app/chess/rzgame.h"
#include "app/shell/rzframewinmgr.h"

bool LaterFrameWnd::Open(const SString& title) {
    RZFrameWinMgr* manager = GetFrameWinMgr();
    if (!CreateFrameParts(title, manager ? manager->GetDefaultLayoutPath() : DirEntry()))
        return false;
    if (manager)
        manager->AddFrame(this);
    return true;
}

CGameFrameWnd::CGameFrameWnd() : CGameFrameWnd(SString("Game")) {}

CGameFrameWnd::CGameFrameWnd(const SString& name) : LaterFrameWnd(name) {}

CGameFrameWnd::~CGameFrameWnd() = default;

void CGameFrameWnd::SetGame(const RZGame& game) {
    game_ = std::make_unique<RZGame>(game);
}

void CGameFrameWnd::SetSource(const SString& databasePath, int gameNumber) {
    databasePath_ = databasePath;
    gameNumber_ = gameNumber;
}
