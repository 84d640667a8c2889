#include "app/shell/frames/quarndblistfuncs.h"

#include "app/chess/gamecursor.h"
#include "app/chess/gamemerge.h"
#include "app/chess/rzgame.h"
#include "app/db/database/database.h"
#include "app/dbwindow/selectedgamearr.h"
#include "app/shell/commands/dblistcommands.h"
#include "app/shell/commands/generalfunctions.h"
#include "app/shell/framemgr/chessframewinmgr.h"
#include "app/shell/frames/dblistframewnd.h"
#include "app/shell/frames/laterframes.h"
#include "app/shell/itemsourceregistry.h"
#include "platform/window/window.h"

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

bool QuarnDBListFuncs::OpenGameAtPly(int game, int ply) {
    Database* database = GetList()->GetDatabase();
    GeneralFunctions* functions = GetGeneralFunctions();
    CGameFrameWnd* frame = database && functions
                               ? functions->OpenGameInWindow(game, database, nullptr, ply, false)
                               : nullptr;
    if (!frame)
        return false;
    if (frame_)
        GetItemSourceRegistry().RegisterFromList(frame_, frame);
    if (ChessFrameWinMgr* frames = GetChessFrameWinMgr())
        frames->ActivateFrame(frame);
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

namespace {

// The command of a list menu code; null for a code no command takes.
std::unique_ptr<Command> CommandOfMenuCode(int code) {
    switch (code) {
    case '<':
        return std::make_unique<LoadSelectedGamesCmd>();
    case '>':
    case 32794:
        return std::make_unique<DBEditDeleteCmd>();
    case '?':
    case 57634:
        return std::make_unique<DBEditCopyCmd>();
    case '@':
    case 57637:
        return std::make_unique<DBEditPasteCmd>();
    case 'A':
    case 57642:
        return std::make_unique<DBEditSelectAllCmd>();
    case 'F':
        return std::make_unique<PageSetupCmd>();
    case 'G':
        return std::make_unique<PrinterSetupCmd>();
    case 'H':
        return std::make_unique<PrintSelectionCmd>();
    case 'K':
        return std::make_unique<MailGamesCmd>();
    case 'L':
        return std::make_unique<CreateTextfileCmd>();
    case 'N':
        return std::make_unique<DBToolsCrossTableCmd>();
    case 'c':
        return std::make_unique<SetFullGameHeaderCmd>();
    case 'd':
        return std::make_unique<SetHeaderAndMovesCmd>();
    case 'e':
        return std::make_unique<SetMovesOnlyCmd>();
    case 'j':
        return std::make_unique<InputListFirstMoveCmd>();
    case 'm':
        return std::make_unique<DBToolsSearchCmd>();
    case 'o':
    case 33085:
        return std::make_unique<DBToolsEditCmd>();
    case 't':
        return std::make_unique<ChooseGameListFontCmd>();
    case 'v':
        return std::make_unique<EditGameListPropertiesCmd>();
    case 40447:
        return std::make_unique<DBListReplaceSelectedCmd>();
    default:
        return nullptr;
    }
}

} // namespace

bool QuarnDBListFuncs::ExecuteMenuCode(int code) {
    Command::SetCurrentText(SString("DBListFuncs=") + SString(code));
    if (std::unique_ptr<Command> command = CommandOfMenuCode(code)) {
        command->Run();
        return true;
    }
    if (code == 'l') {
        if (auto* keys = dynamic_cast<KeyListWindow*>(GetList()))
            keys->ToggleCounts();
        return true;
    }
    if (code == 'w') {
        if (frame_ && frame_->GetHwnd())
            plat::PostMessage(frame_->GetHwnd(), plat::WM_CLOSE, 0, 0);
        return true;
    }
    return false;
}

bool QuarnDBListFuncs::IsMenuCodeEnabled(int code) {
    std::unique_ptr<Command> command = CommandOfMenuCode(code);
    return !command || (command->Bind() && command->IsEnabled());
}

std::unique_ptr<DBListFuncs> QuarnSequentialGameListWindow::MakeFuncs() {
    return std::make_unique<QuarnDBListFuncs>(this, frame_);
}

std::unique_ptr<DBListFuncs> QuarnKeyListWindow::MakeFuncs() {
    return std::make_unique<QuarnDBListFuncs>(this, frame_);
}

std::unique_ptr<DBListWin> QuarnTabbedDBListWin::CreateGameList(Database* database) {
    return frame_->MakeGameList(this, database);
}

std::unique_ptr<KeyListWindow> QuarnTabbedDBListWin::CreateKeyList(std::uint64_t kind,
                                                                   std::int32_t /*line*/) {
    return frame_->MakeKeyList(this, GetDatabase(), kind, 0);
}
