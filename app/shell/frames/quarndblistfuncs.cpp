#include "app/shell/frames/quarndblistfuncs.h"

#include "app/chess/gamecursor.h"
#include "app/chess/gamemerge.h"
#include "app/chess/rzgame.h"
#include "app/db/database/database.h"
#include "app/dbwindow/selectedgamearr.h"
#include "app/shell/commands/generalfunctions.h"
#include "app/shell/framemgr/chessframewinmgr.h"
#include "app/shell/frames/dblistframewnd.h"
#include "app/shell/frames/laterframes.h"
#include "app/shell/itemsourceregistry.h"

bool QuarnDBListFuncs::OpenGame(int game, GameSearchMask* mask) {
    Database* database = GetList()->GetDatabase();
    GeneralFunctions* functions = GetGeneralFunctions();
    if (!database || !functions)
        return false;
    if (ChessFrameWinMgr* frames = GetChessFrameWinMgr()) {
        if (CGameFrameWnd* open = frames->FindGameFrameOfGame(database->path, game)) {
            frames->ActivateFrame(open);
            return true;
        }
    }
    const int ply = mask ? ItemSourceRegistry::SearchHitPly(*database, game, *mask)
                         : GeneralFunctions::kPlyNone;
    CGameFrameWnd* frame = functions->OpenGameInWindow(game, database, nullptr, ply, false);
    if (!frame)
        return false;
    if (frame_)
        GetItemSourceRegistry().RegisterFromList(frame_, frame);
    return true;
}

bool QuarnDBListFuncs::LoadSelectedGames(const SelectedGameArr& games) {
    Database* database = GetList()->GetDatabase();
    if (!database || games.IsEmpty() || !OpenGame(*games.At(0), nullptr))
        return false;
    ChessFrameWinMgr* frames = GetChessFrameWinMgr();
    CGameFrameWnd* frame =
        frames ? frames->FindGameFrameOfGame(database->path, *games.At(0)) : nullptr;
    if (!frame || games.GetCount() < 2)
        return frame != nullptr;
    RZGame merged = frame->GetGame();
    GameCursor target(&merged);
    GameMerge merge(&target);
    for (int i = 1; i < games.GetCount(); ++i) {
        RZGame source;
        if (database->LoadGame(*games.At(i), &source, 1) != 0)
            continue;
        GameCursor cursor(&source);
        merge.MergeGame(cursor);
    }
    frame->SetGame(merged);
    return true;
}

bool QuarnDBListFuncs::EditHeader(int item) {
    GeneralFunctions* functions = GetGeneralFunctions();
    Database* database = GetList()->GetDatabase();
    return functions && database && functions->EditItemHeader(item, database, false);
}

bool QuarnDBListFuncs::OpenText(int item) {
    GeneralFunctions* functions = GetGeneralFunctions();
    Database* database = GetList()->GetDatabase();
    return functions && database && functions->OpenTextOfDatabase(database, item, false);
}

std::unique_ptr<DBListFuncs> QuarnSequentialGameListWindow::MakeFuncs() {
    return std::make_unique<QuarnDBListFuncs>(this, frame_);
}
