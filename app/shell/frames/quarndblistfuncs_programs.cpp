// The product list operations that reach the program's game windows and database tools:
// saving and replacing the game of the last game frame, a new game from a set-up position,
// the cross tables, the archive and the compaction of the list's database.
#include "app/chess/classicalposition.h"
#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/chess/rzgame.h"
#include "app/chess/setupposition.h"
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/db/database/database.h"
#include "app/db/database/rzfiledatabase.h"
#include "app/db/files/sortedlongarr.h"
#include "app/db/libraries/dbchangeevent.h"
#include "app/dbwindow/dblistwin.h"
#include "app/dbwindow/selectedgamearr.h"
#include "app/dialogs/entry/posinputdialog.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/shell/frames/chessframewinmgr.h"
#include "app/shell/frames/gameframewnd.h"
#include "app/shell/frames/generalfunctions.h"
#include "app/shell/frames/quarndblistfuncs.h"
#include "app/shell/frameworkdialogs.h"
#include "app/shell/rzapp.h"

namespace {

// The game frame saved from: the last game frame, or null.
CGameFrameWnd* LastGameFrame() {
    ChessFrameWinMgr* frames = GetChessFrameWinMgr();
    return frames ? frames->GetLastGameFrame() : nullptr;
}

} // namespace

bool QuarnDBListFuncs::HasGameWindow() {
    return LastGameFrame() != nullptr;
}

bool QuarnDBListFuncs::SaveGameHere() {
    Database* database = GetList()->GetDatabase();
    CGameFrameWnd* game = LastGameFrame();
    RZFileDatabase* files = database ? database->AsFileDatabase() : nullptr;
    if (!files || !game || !database->IsWritable())
        return false;
    RZGame copy(game->GetGame());
    // The game is stored only once the user confirms its header in the append sheet.
    RZApp* app = GetRZApp();
    FrameWorkDialogs* dialogs = app ? app->GetDialogFactory() : nullptr;
    if (!dialogs || !dialogs->AskGameHeaderToAppend(copy.header, database))
        return false;
    if (files->AppendGame(&copy) != 0)
        return false;
    DBChangeEvent added(DBChangeEvent::kGamesAdded, database, 1);
    BroadcastAppEvent(added);
    return true;
}

bool QuarnDBListFuncs::ReplaceGameHere() {
    Database* database = GetList()->GetDatabase();
    CGameFrameWnd* game = LastGameFrame();
    const int number = GetList()->CurrentGame();
    if (!database || !game || number <= 0 || !database->IsWritable())
        return false;
    RZGame copy(game->GetGame());
    // The stored game is replaced only once the user confirms its header in the replace sheet.
    RZApp* app = GetRZApp();
    FrameWorkDialogs* dialogs = app ? app->GetDialogFactory() : nullptr;
    if (!dialogs || !dialogs->AskGameHeaderToReplace(copy.header, database))
        return false;
    if (database->ReplaceGame(number, &copy) != 0)
        return false;
    DBChangeEvent changed(DBChangeEvent::kItemChanged, database, number);
    BroadcastAppEvent(changed);
    return true;
}

bool QuarnDBListFuncs::NewPositionGame(bool open, Database* /*database*/) {
    ChessFrameWinMgr* frames = GetChessFrameWinMgr();
    if (!frames)
        return false;
    // The position starts from the last game window's, else from the standard start.
    ClassicalPosition position;
    position.SetStartPosition();
    int moveNumber = 1;
    if (CGameFrameWnd* last = frames->GetLastGameFrame()) {
        if (GameDocument::MiniGameKernel* kernel = last->GetKernel()) {
            GameCursor& cursor = kernel->GetCursor();
            if (cursor.position)
                position.Assign(*cursor.position);
            moveNumber = cursor.GetSetupPosition().startMoveNumber;
        }
    }
    if (!RunPositionInputDialog(&position, &moveNumber, true))
        return false;
    RZGame game;
    SetupPosition setup;
    setup.Set(position, static_cast<unsigned>(moveNumber > 0 ? moveNumber : 1));
    setup.isStandardStart = 0;
    {
        GameCursor cursor(&game);
        cursor.SetupFromPosition(setup);
    }
    setup.Free();
    CGameFrameWnd* frame = frames->NewGameFrame();
    if (!frame)
        return false;
    frame->SetGame(game);
    if (GameDocument::MiniGameKernel* kernel = frame->GetKernel(); kernel && open)
        kernel->SetModified(true);
    return true;
}

bool QuarnDBListFuncs::CrossTableOfSelection(const SelectedGameArr& games) {
    Database* database = GetList()->GetDatabase();
    GeneralFunctions* functions = GetGeneralFunctions();
    return database && functions && functions->OpenGamesTable(games, database) != nullptr;
}

bool QuarnDBListFuncs::CrossTableOfGame(int game) {
    Database* database = GetList()->GetDatabase();
    GeneralFunctions* functions = GetGeneralFunctions();
    GameHeader header;
    if (!database || !functions || game <= 0 || database->LoadHeader(game, &header) != 0)
        return false;
    if (database->AsRzgDatabase())
        return functions->OpenTournamentTable(header.GetTournamentIndex(), database) != nullptr;
    // Other databases keep no tournament index: the tournament's games are the neighbours of
    // the game that name the same tournament. A game without a tournament has no table.
    const SString tournament = header.tournament.GetDisplayName();
    if (!NamesATournament(tournament)) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowError(SString(kNoTournamentText));
        return true;
    }
    const std::unique_ptr<SortedLONGArr> games = NeighbourGamesOfTournament(*database, game);
    return functions->OpenGamesTable(*games, database) != nullptr;
}

bool QuarnDBListFuncs::NamesATournament(const SString& tournament) {
    const std::string name = tournament.GetStr();
    return name.find_first_not_of(" ?-") != std::string::npos;
}

std::unique_ptr<SortedLONGArr> QuarnDBListFuncs::NeighbourGamesOfTournament(Database& database,
                                                                            int game) {
    GameHeader header;
    database.LoadHeader(game, &header);
    const SString tournament = header.tournament.GetDisplayName();
    auto sameTournament = [&](int other) {
        GameHeader neighbour;
        return database.LoadHeader(other, &neighbour) == 0 &&
               neighbour.tournament.GetDisplayName() == tournament;
    };
    int first = game;
    while (first > 1 && game - first < kMaxTournamentGames && sameTournament(first - 1))
        --first;
    int last = game;
    const int count = database.GetGameCount();
    while (last < count && last - first + 1 < kMaxTournamentGames && sameTournament(last + 1))
        ++last;
    auto games = std::make_unique<SortedLONGArr>(last - first + 1);
    for (int n = first; n <= last; ++n)
        games->Append(n);
    return games;
}

bool QuarnDBListFuncs::ArchiveDatabase() {
    Database* database = GetList()->GetDatabase();
    GeneralFunctions* functions = GetGeneralFunctions();
    return database && functions && functions->ArchiveDatabase(SString(database->path));
}

bool QuarnDBListFuncs::PhysicallyDelete() {
    Database* database = GetList()->GetDatabase();
    GeneralFunctions* functions = GetGeneralFunctions();
    return database && functions && functions->CompactDatabase(SString(database->path), false);
}
