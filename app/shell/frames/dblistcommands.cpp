/*
 * Registers the commands of a database list frame and carries them out. A command binds only to a
 * list frame and reaches the frame's container, active list, game or key list and list functions
 * through the helpers of DBListCommand, which give null when there is no such part. IsEnabled asks
 * the active list whether the action is possible; Execute looks everything up again, forwards the
 * work and returns false when a part is absent. Commands that open a database hold a reference of
 * their own only until a frame shows it, then close it.
 */
#include "app/shell/frames/dblistcommands.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/db/database/databasekind.h"
#include "app/db/manager/databasefilechoice.h"
#include "app/db/manager/dbmanager.h"
#include "app/dbwindow/gamelistwindow.h"
#include "app/dbwindow/keylistwindow.h"
#include "app/dbwindow/tabbeddblistwin.h"
#include "app/settings/chessparams.h"
#include "app/settings/printparams.h"
#include "app/settings/settingssets.h"
#include "app/settings/textfileparams.h"
#include "app/shell/chessapp.h"
#include "app/shell/dbchessframewinmgr.h"
#include "app/shell/frames/dblistframewnd.h"
#include "app/shell/frames/lastopenedfolder.h"
#include "app/shell/frames/laterframes.h"
#include "app/shell/frames/newtextitemcmd.h"
#include "app/shell/rzapp.h"
#include "platform/system/uiservice.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// The catalog text without its mnemonic marks.
SString PlainText(std::int32_t id) {
    // The local copy keeps the characters alive while the loop reads them. A text such as "Select
    // ~all" comes out as "Select all".
    SString text = GetPlainMessageText(id);
    std::string plain;
    for (const char* c = text.GetStr(); *c; ++c)
        if (*c != '~' && *c != '&')
            plain += *c;
    return SString(plain.c_str());
}

// Where the database chooser starts: the folder a file was last opened from (File › Open,
// Open Database or the command line), else the last database's folder, else the home folder.
std::string StartFolder() {
    // The slash at the end marks the result as a folder, here and in the fallbacks below.
    if (const std::string last = LastOpenedFolder(); !last.empty())
        return last + "/";
    const ChessParams* chess = GetChessSettings();
    if (chess && chess->LastOpenDB.GetFull().Len() > 0) {
        const std::filesystem::path last(chess->LastOpenDB.GetFull().GetStr());
        // A last database whose folder no longer exists is passed over. For /games/big/main.pgn
        // the folder tested is /games/big, and /games/big/ is returned.
        if (std::filesystem::is_directory(last.parent_path()))
            return last.parent_path().string() + "/";
    }
    const char* home = std::getenv("HOME");
    // Without a HOME variable the start folder is empty; getenv's null must not reach the string's
    // constructor.
    return home ? std::string(home) + "/" : std::string();
}

} // namespace

DBListCommandMgr::DBListCommandMgr() {
    // The manager takes ownership of each command through its unique_ptr. A command class that is
    // not added here cannot be reached through this manager.
    AddCommand(std::make_unique<PrintSelectionCmd>());
    AddCommand(std::make_unique<LoadSelectedGamesCmd>());
    AddCommand(std::make_unique<DBLoadNextGameCmd>());
    AddCommand(std::make_unique<DBLoadPreviousGameCmd>());
    AddCommand(std::make_unique<ToggleHeaderAndMovesCmd>());
    AddCommand(std::make_unique<SetFullGameHeaderCmd>());
    AddCommand(std::make_unique<SetHeaderAndMovesCmd>());
    AddCommand(std::make_unique<SetMovesOnlyCmd>());
    AddCommand(std::make_unique<InputListFirstMoveCmd>());
    AddCommand(std::make_unique<GoToNextTournamentCmd>());
    AddCommand(std::make_unique<DBEditCopyCmd>());
    AddCommand(std::make_unique<DBEditPasteCmd>());
    AddCommand(std::make_unique<DBEditDeleteCmd>());
    AddCommand(std::make_unique<DBEditSelectAllCmd>());
    AddCommand(std::make_unique<DBToolsSearchCmd>());
    AddCommand(std::make_unique<DBToolsEditCmd>());
    AddCommand(std::make_unique<DBToolsCrossTableCmd>());
    AddCommand(std::make_unique<DBToolsClassifyDatabaseCmd>());
    // Open Database is one of the application-wide commands: every frame offers it.
    AddCommand(std::make_unique<DBNewPositionCmd>());
    AddCommand(std::make_unique<DBNewTextfileCmd>());
    AddCommand(std::make_unique<DBToolsArchiveCmd>());
    AddCommand(std::make_unique<DBToolsPhysicalDeletionsCmd>());
    AddCommand(std::make_unique<DBToolsInstallCmd>());
    AddCommand(std::make_unique<DBToolsClassifyActualKeyCmd>());
    AddCommand(std::make_unique<DBToolsInstallKeyCmd>());
    AddCommand(std::make_unique<DBToolsClassifyAllKeysCmd>());
    AddCommand(std::make_unique<DBToolsSetEcoCodeCmd>());
    AddCommand(std::make_unique<ChooseGameListFontCmd>());
    AddCommand(std::make_unique<NewDatabaseCmd>());
    AddCommand(std::make_unique<DBListSaveGameCmd>());
    AddCommand(std::make_unique<DBListReplaceGameCmd>());
    AddCommand(std::make_unique<DBToolsCreateSearchBoosterCmd>());
    AddCommand(std::make_unique<DBToolsDeleteSearchBoosterCmd>());
    AddCommand(std::make_unique<DBToolsDeleteDatabaseCmd>());
    AddCommand(std::make_unique<GotoLineCmd>());
    AddCommand(std::make_unique<KeyListGoUpOneLevelCmd>());
    AddCommand(std::make_unique<EditGameListPropertiesCmd>());
    AddCommand(std::make_unique<MailGamesCmd>());
    AddCommand(std::make_unique<CreateTextfileCmd>());
    AddCommand(std::make_unique<DBListOverviewCmd>());
    AddCommand(std::make_unique<NewTextItemCmd>());
}

// ---- The family ----

bool DBListCommand::Bind() {
    // The frame is looked at only after the base class has bound the command. Frames of another
    // class are refused, so the commands below can count on a list frame once bound.
    return Command::Bind() && dynamic_cast<DBListFrameWnd*>(frame) != nullptr;
}

bool DBListCommand::IsEnabled() const {
    // Overrides that call this first may use ActiveList() without a null test of their own,
    // because && stops when there is no list. Keep this call at the front of their conditions.
    return Command::IsEnabled() && ActiveList() != nullptr;
}

DBListFrameWnd* DBListCommand::BoundFrame() const {
    // Null for no frame as well as for a frame of another class, since dynamic_cast passes null
    // through.
    return dynamic_cast<DBListFrameWnd*>(frame);
}

TabbedDBListWin* DBListCommand::Container() const {
    DBListFrameWnd* bound = BoundFrame();
    return bound ? bound->GetContainer() : nullptr;
}

DBListWin* DBListCommand::ActiveList() const {
    DBListFrameWnd* bound = BoundFrame();
    return bound ? bound->GetActiveList() : nullptr;
}

GameListWindow* DBListCommand::GameList() const {
    // Null also when the active list is of another kind, such as a key list. Commands for games
    // thereby turn themselves off on such a list.
    return dynamic_cast<GameListWindow*>(ActiveList());
}

KeyListWindow* DBListCommand::KeyList() const {
    return dynamic_cast<KeyListWindow*>(ActiveList());
}

DBListFuncs* DBListCommand::ListFuncs() const {
    // The functions belong to whichever list is active at the moment of the call, so they are
    // fetched anew for each use.
    DBListWin* list = ActiveList();
    return list ? list->GetFuncs() : nullptr;
}

// ---- The commands ----

bool DBListOpenDatabaseCmd::Execute() {
    DBManager* manager = GetDBManager();
    auto* frames = dynamic_cast<DBChessFrameWinMgr*>(GetFrameWinMgr());
    // Both managers are checked before the chooser opens, so the user is not asked for a file that
    // could not be opened or shown.
    if (!manager || !frames)
        return false;
    DatabaseFileChoice chooser(DatabaseFileChoice::kOpenAny,
                               DirEntry(SString(StartFolder().c_str())));
    if (!chooser.DoModal())
        return false;
    Database* database = manager->OpenDatabase(chooser.Run().GetFull());
    if (!database)
        return false;
    // The path is noted as soon as the database is open, so the next chooser starts there even if
    // no window can be made. It has to be read before the close below, after which the object may
    // be gone.
    if (ChessParams* chess = GetChessSettings())
        chess->LastOpenDB = DirEntry(database->path);
    RememberOpenedFile(database->path.GetStr());
    // The database opens in a window of its own (or its window comes to the front).
    DBListFrameWnd* shown = frames->OpenDBListFrame(database);
    // The frame holds its own reference now.
    manager->CloseDatabase(database);
    // The close above runs whether or not a frame was made, so a failed window leaves no reference
    // behind. The pointer is only tested here.
    return shown != nullptr;
}

bool LoadSelectedGamesCmd::Execute() {
    DBListFuncs* funcs = ListFuncs();
    return funcs && funcs->LoadSelected();
}

bool DBLoadNextGameCmd::IsEnabled() const {
    // The base test comes first because it guarantees the list that HasGames is called on.
    return DBListCommand::IsEnabled() && ActiveList()->HasGames();
}

bool DBLoadNextGameCmd::Execute() {
    DBListWin* list = ActiveList();
    if (!list)
        return false;
    int changed = 0;
    // The cursor has to move before the frame opens the current game; the other way round, the
    // game it already stood on would open. The changed flag is required by the call but not used.
    list->MoveCursorDown(1, false, changed);
    // The frame needs no null test: an active list was found above, and that is only reached
    // through a bound frame.
    return BoundFrame()->OpenCurrentGame(1);
}

bool DBLoadPreviousGameCmd::IsEnabled() const {
    return DBListCommand::IsEnabled() && ActiveList()->HasGames();
}

bool DBLoadPreviousGameCmd::Execute() {
    DBListWin* list = ActiveList();
    // Unlike the step forward, moving and opening are both left to the list.
    return list && list->LoadPrevious();
}

bool ToggleHeaderAndMovesCmd::IsEnabled() const {
    return DBListCommand::IsEnabled() && ActiveList()->HasGames();
}

bool ToggleHeaderAndMovesCmd::Execute() {
    DBListWin* list = ActiveList();
    if (!list)
        return false;
    list->CycleRowModes();
    return true;
}

bool SetRowModeCmd::IsEnabled() const {
    return DBListCommand::IsEnabled() && ActiveList()->HasGames();
}

bool SetRowModeCmd::Execute() {
    DBListWin* list = ActiveList();
    if (!list)
        return false;
    // One Execute serves the three row mode commands, which differ in the mode they carry.
    switch (mode_) {
    case DBListWin::kRowHeaderAndMoves:
        list->SetRowModesHeaderAndMoves();
        break;
    case DBListWin::kRowMoves:
        list->SetRowModesMovesOnly();
        break;
    // Full headers are also the answer to a mode that has no case of its own.
    default:
        list->SetRowModesFullHeader();
        break;
    }
    return true;
}

bool DBEditCopyCmd::IsEnabled() const {
    return DBListCommand::IsEnabled() && ActiveList()->HasSelection();
}

bool DBEditCopyCmd::Execute() {
    DBListWin* list = ActiveList();
    return list && list->CopySelection();
}

bool DBEditPasteCmd::IsEnabled() const {
    // GameList() is tested before CanPaste because it is null while a key list is active, even
    // though the base test has passed.
    return DBListCommand::IsEnabled() && GameList() && GameList()->CanPaste();
}

bool DBEditPasteCmd::Execute() {
    GameListWindow* list = GameList();
    if (!list || !list->Paste())
        return false;
    // The title is refreshed only after a paste that succeeded; a failed one has returned already.
    if (DBListFrameWnd* bound = BoundFrame())
        bound->UpdateTitle();
    return true;
}

bool DBEditDeleteCmd::IsEnabled() const {
    return DBListCommand::IsEnabled() && GameList() && GameList()->CanDelete();
}

bool DBEditDeleteCmd::Execute() {
    GameListWindow* list = GameList();
    if (!list)
        return false;
    list->DeleteSelection();
    // True means that a game list was there to be asked, not that games were deleted.
    return true;
}

bool DBEditSelectAllCmd::Execute() {
    DBListWin* list = ActiveList();
    if (!list)
        return false;
    const bool selected = list->SelectAllLines();
    // The outcome is written for failure too: with the catalog text "Select ~all" the result reads
    // "Select all=1" or "Select all=0". The mnemonic marks are removed so that the text does not
    // depend on them.
    resultText = PlainText(kMsgSelectAll) + "=" + SString(selected ? 1 : 0);
    return selected;
}

bool InputListFirstMoveCmd::IsEnabled() const {
    return DBListCommand::IsEnabled() && ActiveList()->HasGames();
}

bool InputListFirstMoveCmd::Execute() {
    DBListWin* list = ActiveList();
    return list && list->AskFirstPly();
}

bool GoToNextTournamentCmd::IsEnabled() const {
    // The question goes to the active list of whatever kind, while Execute needs a game list and
    // returns false on any other.
    return DBListCommand::IsEnabled() && ActiveList()->CanGoToNextTournament();
}

bool GoToNextTournamentCmd::Execute() {
    GameListWindow* list = GameList();
    return list && list->GoToNextTournament();
}

bool GotoLineCmd::IsEnabled() const {
    // The pointer serves as the condition: any game list will do, even one without games.
    return DBListCommand::IsEnabled() && GameList();
}

bool GotoLineCmd::Execute() {
    GameListWindow* list = GameList();
    return list && list->AskGameNumber();
}

bool DBToolsEditCmd::IsEnabled() const {
    // The list itself decides whether its selection can be edited; this command adds only that a
    // game list must be active.
    return DBListCommand::IsEnabled() && GameList() && GameList()->CanEditSelection();
}

bool DBToolsEditCmd::Execute() {
    GameListWindow* list = GameList();
    return list && list->EditSelection();
}

bool DBToolsSetEcoCodeCmd::IsEnabled() const {
    return DBListCommand::IsEnabled() && ActiveList()->IsRzgDatabase();
}

bool DBToolsSetEcoCodeCmd::Execute() {
    DBListWin* list = ActiveList();
    // The functions are tested apart from the list, as a list may have none.
    return list && list->GetFuncs() && list->GetFuncs()->SetEcoCodes();
}

bool DBToolsSearchCmd::Execute() {
    DBListWin* list = ActiveList();
    return list && list->RunSearchDialog();
}

// ---- Keys ----

bool KeyListGoUpOneLevelCmd::IsEnabled() const {
    // Needs an active key list that is below its top level, going by the list's own answer.
    return DBListCommand::IsEnabled() && KeyList() && KeyList()->CanGoUp();
}

bool KeyListGoUpOneLevelCmd::Execute() {
    KeyListWindow* list = KeyList();
    return list && list->GoUpOneLevel();
}

bool DBToolsClassifyActualKeyCmd::IsEnabled() const {
    return DBListCommand::IsEnabled() && KeyList() && KeyList()->CanClassifyCurrentKey();
}

bool DBToolsClassifyActualKeyCmd::Execute() {
    KeyListWindow* list = KeyList();
    return list && list->ClassifyCurrentKey();
}

bool DBToolsInstallKeyCmd::IsEnabled() const {
    // Works from the container's database and the plain Command test, so it does not ask for an
    // active list as its neighbours do. A key can be installed only for a writable file database,
    // and a PGN file is ruled out by its path even when it is writable.
    TabbedDBListWin* container = Container();
    Database* database = container ? container->GetDatabase() : nullptr;
    return Command::IsEnabled() && database && database->IsWritable() &&
           database->AsFileDatabase() && KindOfPath(DirEntry(database->path)) != kDatabaseKindPgn;
}

bool DBToolsInstallKeyCmd::Execute() {
    TabbedDBListWin* container = Container();
    if (!container)
        return false;
    // The kind of key offered follows the container's current one. The true below says that the
    // offer was made, not that a key was installed.
    container->OfferKey(container->CurrentKeyKind());
    return true;
}

bool DBToolsClassifyAllKeysCmd::Execute() {
    DBListWin* list = ActiveList();
    return list && list->ClassifyAllKeys();
}

bool DBToolsClassifyDatabaseCmd::IsEnabled() const {
    // The functions are tested on their own because an active list does not guarantee them.
    return DBListCommand::IsEnabled() && ListFuncs() && ListFuncs()->CanClassifyDatabase();
}

bool DBToolsClassifyDatabaseCmd::Execute() {
    DBListFuncs* funcs = ListFuncs();
    return funcs && funcs->ClassifyDatabase();
}

// ---- The database ----

bool DBToolsInstallCmd::IsEnabled() const {
    return DBListCommand::IsEnabled() && ActiveList()->IsOnRemovableMedium();
}

bool DBToolsInstallCmd::Execute() {
    DBListWin* list = ActiveList();
    DBManager* manager = GetDBManager();
    DBListFrameWnd* bound = BoundFrame();
    SString installed;
    // The installation stands last in the condition, so nothing is copied unless there is a
    // manager to open the result and a frame to show it. It fills in the path used below.
    if (!list || !manager || !bound || !list->InstallToHardDisk(installed))
        return false;
    Database* database = manager->OpenDatabase(installed);
    if (!database)
        return false;
    // The installed copy replaces the database in this same frame instead of opening a new one.
    // Showing has to precede the close: the reference from OpenDatabase keeps the database open
    // until the frame has taken it over.
    bound->ShowDatabase(database);
    manager->CloseDatabase(database);
    return true;
}

bool DBToolsCreateSearchBoosterCmd::IsEnabled() const {
    return DBListCommand::IsEnabled() && ActiveList()->CanCreateSearchBooster();
}

bool DBToolsCreateSearchBoosterCmd::Execute() {
    DBListWin* list = ActiveList();
    return list && list->CreateSearchBooster();
}

bool DBToolsDeleteSearchBoosterCmd::IsEnabled() const {
    return DBListCommand::IsEnabled() && ActiveList()->CanDeleteSearchBooster();
}

bool DBToolsDeleteSearchBoosterCmd::Execute() {
    DBListWin* list = ActiveList();
    return list && list->DeleteSearchBooster();
}

bool DBToolsDeleteDatabaseCmd::IsEnabled() const {
    // The list answers for both conditions in one call, the kind of database and its number of
    // users.
    return DBListCommand::IsEnabled() && ActiveList()->IsNativeWithSingleUser();
}

bool DBToolsDeleteDatabaseCmd::Execute() {
    TabbedDBListWin* container = Container();
    // The container is asked rather than the active list, as with the creation of a database.
    return container && container->DeleteDatabase();
}

bool NewDatabaseCmd::Execute() {
    TabbedDBListWin* container = Container();
    auto* frames = dynamic_cast<DBChessFrameWinMgr*>(GetFrameWinMgr());
    DBManager* manager = GetDBManager();
    // The container is asked for a new database only when the frame manager and the database
    // manager exist too. Otherwise a database would be created that this command could neither
    // show nor close.
    Database* database = container && frames && manager ? container->NewDatabase() : nullptr;
    if (!database)
        return false;
    // The new database opens in a window of its own, as an opened one does; the window shown
    // keeps its database.
    DBListFrameWnd* shown = frames->OpenDBListFrame(database);
    // The frame holds its own reference now.
    manager->CloseDatabase(database);
    // As with an opened database, the reference is given back whether or not the window was made.
    return shown != nullptr;
}

// ---- Games of game windows ----

bool DBListSaveGameCmd::IsEnabled() const {
    // A disabled command is turned into a null list here, which makes the database null too, so
    // the one condition below covers all cases.
    DBListWin* list = DBListCommand::IsEnabled() ? ActiveList() : nullptr;
    Database* database = list ? list->GetDatabase() : nullptr;
    // Saving needs a writable file database as the target and a game window as the source.
    return database && database->AsFileDatabase() && database->IsWritable() &&
           list->HasGameWindow();
}

bool DBListSaveGameCmd::Execute() {
    DBListWin* list = ActiveList();
    return list && list->SaveGameHere();
}

bool DBListReplaceGameCmd::IsEnabled() const {
    // Asks for a game window only; on a list that is not a game list Execute finds no target and
    // returns false.
    return DBListCommand::IsEnabled() && ActiveList()->HasGameWindow();
}

bool DBListReplaceGameCmd::Execute() {
    GameListWindow* list = GameList();
    return list && list->ReplaceGameHere();
}

bool DBListReplaceSelectedCmd::IsEnabled() const {
    return DBListCommand::IsEnabled() && ActiveList()->CanReplaceCurrentGame();
}

bool DBListReplaceSelectedCmd::Execute() {
    DBListWin* list = ActiveList();
    return list && list->ReplaceCurrentGame();
}

// ---- The selection handed on ----

namespace {

// The program's print settings; null outside start-up and shut-down.
ChessPrintParams* PrintSettings() {
    RZApp* app = GetRZApp();
    // The cast also gives null when the program's print settings are of another class.
    return app ? dynamic_cast<ChessPrintParams*>(app->GetPrintParams()) : nullptr;
}

} // namespace

bool PrintSelectionCmd::IsEnabled() const {
    return DBListCommand::IsEnabled() && ActiveList()->HasSelection();
}

bool PrintSelectionCmd::Execute() {
    DBListFuncs* funcs = ListFuncs();
    RZApp* app = GetRZApp();
    ChessPrintParams* print = PrintSettings();
    // The app needs no test of its own: PrintSettings() gives null without one, and that is
    // checked before the app is used. Keep this order.
    if (!funcs || !print || !app->GetPrinterSetupParams())
        return false;
    // The preview opens in the frame as the program's frame class.
    RZFrameWnd* frame = BoundFrame();
    return funcs->PrintSelection(frame, kPrintKindSelection, *print, *app->GetPrinterSetupParams());
}

bool MailGamesCmd::Execute() {
    DBListFuncs* funcs = ListFuncs();
    return funcs && funcs->MailGames();
}

namespace {

// Runs the export of the list's selection on the program's text-export settings.
bool ExportSelection(DBListFuncs* funcs) {
    ChessApp* app = GetChessApp();
    // Without the app there are no export settings, and the export is then refused instead of
    // running on defaults.
    TextFileParams* params = app ? app->GetTextFileParams() : nullptr;
    return funcs && params && funcs->CreateTextFile(*params);
}

} // namespace

bool DBNewTextfileCmd::IsEnabled() const {
    FeedBackManager* feedback = GetFeedBackManager();
    // Stays off while an operation is running. Without a feedback manager none counts as running,
    // so the list alone decides.
    return DBListCommand::IsEnabled() && !(feedback && feedback->IsOperationRunning());
}

bool DBNewTextfileCmd::Execute() {
    ChessApp* app = GetChessApp();
    TextFileParams* params = app ? app->GetTextFileParams() : nullptr;
    DBListWin* list = ActiveList();
    // The settings go to the list itself, whereas CreateTextfileCmd hands them to the list's
    // functions.
    return list && params && list->NewTextFile(*params);
}

bool CreateTextfileCmd::IsEnabled() const {
    FeedBackManager* feedback = GetFeedBackManager();
    // The running operation is checked as for a new text file, and the list functions must exist
    // because the export goes through them.
    return DBListCommand::IsEnabled() && ListFuncs() &&
           !(feedback && feedback->IsOperationRunning());
}

bool CreateTextfileCmd::Execute() {
    return ExportSelection(ListFuncs());
}

// ---- Archive and compaction ----

bool DBToolsArchiveCmd::IsEnabled() const {
    return DBListCommand::IsEnabled() && ActiveList()->IsRzFileDatabase();
}

bool DBToolsArchiveCmd::Execute() {
    DBListWin* list = ActiveList();
    return list && list->ArchiveDatabase();
}

bool DBToolsPhysicalDeletionsCmd::IsEnabled() const {
    // The same condition as for archiving: only the list's database kind counts.
    return DBListCommand::IsEnabled() && ActiveList()->IsRzFileDatabase();
}

bool DBToolsPhysicalDeletionsCmd::Execute() {
    DBListWin* list = ActiveList();
    return list && list->PhysicallyDelete();
}

// ---- Cross tables ----

bool DBToolsCrossTableCmd::IsEnabled() const {
    return DBListCommand::IsEnabled() && ActiveList()->CanCrossTable();
}

bool DBToolsCrossTableCmd::Execute() {
    DBListWin* list = ActiveList();
    return list && list->CrossTable();
}

// ---- The list's font ----

bool ChooseGameListFontCmd::Execute() {
    DBListWin* list = ActiveList();
    // With no IsEnabled of its own shown here, the font command relies on Execute to refuse when
    // there is no list.
    return list && list->ChooseListFont();
}

bool EditGameListPropertiesCmd::Execute() {
    DBListWin* list = ActiveList();
    return list && list->EditListFormat();
}

// ---- A game from a set-up position ----

bool DBNewPositionCmd::Execute() {
    DBListWin* list = ActiveList();
    return list && list->NewPosition();
}

// ---- The overview ----

bool DBListOverviewCmd::IsEnabled() const {
    // Game numbers start at 1, so a current game of 0 means that there is none to open and keeps
    // the command off.
    return DBListCommand::IsEnabled() && GameList() && GameList()->CurrentGame() > 0;
}

bool DBListOverviewCmd::Execute() {
    DBListFuncs* funcs = ListFuncs();
    // The list functions determine the game and the move to open at; this command passes neither.
    return funcs && funcs->OpenAtChosenMove();
}
