#include "app/shell/frames/laterframes.h"

#include "app/chess/rzgame.h"
#include "app/db/database/database.h"
#include "app/db/database/dbmanager.h"
#include "app/editor/rzbasetextitem.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/shell/framemgr/chessframewinmgr.h"
#include "app/shell/itemsourceregistry.h"
#include "app/shell/rzframewinmgr.h"

CGameFrameWnd::CGameFrameWnd() : CGameFrameWnd(SString("Game")) {}

GameWin::~GameWin() {
    if (ChessFrameWinMgr* frames = GetChessFrameWinMgr();
        frames && frames->GetListRequestWindow() == this)
        frames->SetListRequestWindow(nullptr);
}

CGameFrameWnd::CGameFrameWnd(const SString& name)
    : RZItemFrameWnd(name), link_(std::make_unique<GameKernelWinLink>()),
      kernel_(std::make_unique<GameDocument::MiniGameKernel>(new RZGame, true, link_.get())) {
    gameWin_ = std::make_unique<GameWin>(this, kernel_.get());
}

bool GameWin::OpenFile(const SString& path) {
    DBManager* manager = GetDBManager();
    Database* database = manager && frame_ ? manager->OpenDatabase(path) : nullptr;
    if (!database)
        return false;
    RZGame game;
    const bool loaded = database->GetGameCount() > 0 && database->LoadGame(1, &game, 1) == 0;
    if (loaded) {
        frame_->SetGame(game);
        frame_->SetSource(database->path, 1);
    }
    manager->CloseDatabase(database);
    return loaded;
}

// The window and the kernel go before the link the kernel speaks through.
CGameFrameWnd::~CGameFrameWnd() {
    gameWin_.reset();
    kernel_.reset();
}

void CGameFrameWnd::ReplaceGameWin(std::unique_ptr<GameWin> gameWin) {
    gameWin_ = std::move(gameWin);
}

PlayQuarnFrameWnd::PlayQuarnFrameWnd() : CGameFrameWnd(SString("Play")) {
    ReplaceGameWin(std::make_unique<PlayQuarnGameWin>(this, GetKernel()));
}

PlayQuarnGameWin* PlayQuarnFrameWnd::GetPlayGameWin() const {
    return static_cast<PlayQuarnGameWin*>(GetGameWin());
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

CEditorFrameWnd::CEditorFrameWnd() : RZItemFrameWnd(SString("Editor")) {}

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
