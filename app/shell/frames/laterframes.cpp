#include "app/shell/frames/laterframes.h"

#include "app/chess/rzgame.h"
#include "app/editor/rzbasetextitem.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/game/kernel/minigamekernel.h"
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

CGameFrameWnd::CGameFrameWnd(const SString& name)
    : LaterFrameWnd(name), link_(std::make_unique<GameKernelWinLink>()),
      kernel_(std::make_unique<GameDocument::MiniGameKernel>(new RZGame, true, link_.get())) {}

// The kernel goes before the link it speaks through.
CGameFrameWnd::~CGameFrameWnd() {
    kernel_.reset();
}

void CGameFrameWnd::SetGame(const RZGame& game) {
    kernel_->SetGame(game);
}

const RZGame& CGameFrameWnd::GetGame() const {
    return kernel_->GetGame();
}

void CGameFrameWnd::SetSource(const SString& databasePath, int gameNumber) {
    databasePath_ = databasePath;
    gameNumber_ = gameNumber;
}

CEditorFrameWnd::CEditorFrameWnd() : LaterFrameWnd(SString("Editor")) {}

CEditorFrameWnd::~CEditorFrameWnd() = default;

void CEditorFrameWnd::ShowItem(RZBaseTextItem* item) {
    item_.reset(item);
}

void CEditorFrameWnd::SetSource(const SString& databasePath, int itemNumber) {
    databasePath_ = databasePath;
    itemNumber_ = itemNumber;
}

void TableFrameWnd::ShowTournament(const SString& databasePath, int tournament,
                                   std::vector<int> games) {
    databasePath_ = databasePath;
    tournament_ = tournament;
    games_ = std::move(games);
}

void TableFrameWnd::ShowGames(const SString& databasePath, std::vector<int> games) {
    databasePath_ = databasePath;
    tournament_ = -1;
    games_ = std::move(games);
}
