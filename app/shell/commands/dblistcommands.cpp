/*
 * Turns the database window's commands into calls on the game list of the frame they are bound to.
 * Bind accepts a database frame, IsEnabled adds the list's own conditions, and Execute fetches the
 * list again and answers false when there is none. The work itself stays in the list window, so
 * these methods keep little state. Opening a database is the exception: it needs no database frame
 * and goes through the database manager and the frame manager. The search also uses the manager,
 * whose shared mask it edits before the list is filtered.
 */
#include "app/shell/commands/dblistcommands.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/db/database/dbmanager.h"
#include "app/db/search/gamesearchmask.h"
#include "app/dbwindow/gamelistwindow.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "app/shell/dbchessframewinmgr.h"
#include "app/shell/frames/dblistframewnd.h"
#include "platform/system/uiservice.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// The database files the open command offers.
const std::vector<plat::FileFilter>& DatabaseFilters() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The *.rzf pattern appears in the first entry alone.
    static const std::vector<plat::FileFilter> filters = {
        {"Databases", "*.rzh *.rzf *.pgn"}, {"Native databases", "*.rzh"}, {"PGN files", "*.pgn"}};
    return filters;
}

// The catalog text without its mnemonic marks.
SString PlainText(std::int32_t id) {
    // Every '~' and '&' is dropped, wherever it stands and also when doubled: "Select ~All"
    // becomes "Select All".
    SString text = GetPlainMessageText(id);
    std::string plain;
    for (const char* c = text.GetStr(); *c; ++c)
        if (*c != '~' && *c != '&')
            plain += *c;
    return SString(plain.c_str());
}

// Where the chooser starts: the folder of the database opened last, else the user's home.
std::string StartFolder() {
    const ChessParams* chess = GetChessSettings();
    if (chess && chess->LastOpenDB.GetFull().Len() > 0) {
        const std::filesystem::path last(chess->LastOpenDB.GetFull().GetStr());
        // The folder may have been removed since, so it is tested first. A stored
        // "/data/chess/my.rzh" gives "/data/chess/"; a bare file name has an empty parent, fails
        // the test and falls through to the home folder.
        if (std::filesystem::is_directory(last.parent_path()))
            return last.parent_path().string() + "/";
    }
    const char* home = std::getenv("HOME");
    // Without HOME the answer is empty, and the chooser gets no starting folder.
    return home ? std::string(home) + "/" : std::string();
}

} // namespace

// The list takes ownership of each command. A new command of the database window has to be added
// here to be found through this manager.
DBListCommandMgr::DBListCommandMgr() {
    AddCommand(std::make_unique<LoadSelectedGamesCmd>());
    AddCommand(std::make_unique<DBLoadNextGameCmd>());
    AddCommand(std::make_unique<DBLoadPreviousGameCmd>());
    AddCommand(std::make_unique<ToggleHeaderAndMovesCmd>());
    AddCommand(std::make_unique<SetFullGameHeaderCmd>());
    AddCommand(std::make_unique<SetHeaderAndMovesCmd>());
    AddCommand(std::make_unique<SetMovesOnlyCmd>());
    AddCommand(std::make_unique<DBEditCopyCmd>());
    AddCommand(std::make_unique<DBEditPasteCmd>());
    AddCommand(std::make_unique<DBEditDeleteCmd>());
    AddCommand(std::make_unique<DBEditSelectAllCmd>());
    AddCommand(std::make_unique<DBToolsSearchCmd>());
    AddCommand(std::make_unique<InputListFirstMoveCmd>());
    AddCommand(std::make_unique<GoToNextTournamentCmd>());
    AddCommand(std::make_unique<GotoLineCmd>());
    AddCommand(std::make_unique<DBToolsEditCmd>());
    AddCommand(std::make_unique<DBToolsSetEcoCodeCmd>());
}

// ---- The family ----

bool DBListCommand::Bind() {
    // The base runs first; the cast then refuses a null frame as well as one of another kind.
    return Command::Bind() && dynamic_cast<DBListFrameWnd*>(frame) != nullptr;
}

bool DBListCommand::IsEnabled() const {
    // The overrides below call this test first and rely on the short circuit: once it holds, they
    // use ActiveList() without a null check of their own.
    return Command::IsEnabled() && ActiveList() != nullptr;
}

DBListFrameWnd* DBListCommand::BoundFrame() const {
    return dynamic_cast<DBListFrameWnd*>(frame);
}

GameListWindow* DBListCommand::ActiveList() const {
    DBListFrameWnd* bound = BoundFrame();
    return bound ? bound->GetGameList() : nullptr;
}

// ---- The commands ----

bool DBListOpenDatabaseCmd::Execute() {
    FeedBackManager* feedback = GetFeedBackManager();
    DBManager* manager = GetDBManager();
    auto* frames = dynamic_cast<DBChessFrameWinMgr*>(GetFrameWinMgr());
    // Checked before the chooser appears, so nobody picks a file that could not be shown.
    if (!manager || !frames)
        return false;
    std::string path = StartFolder();
    // The path goes in as the starting folder and comes back as the chosen file; a cancelled
    // chooser leaves everything as it was.
    if (!plat::GetUiService().ChooseFile(feedback ? feedback->GetQuestionOwner() : nullptr, true,
                                         DatabaseFilters(), path))
        return false;
    // OpenDatabase hands over a reference that this method must give back. Every return after the
    // null check therefore has to come after CloseDatabase.
    Database* database = manager->OpenDatabase(SString(path.c_str()));
    if (!database)
        return false;
    // Remembered before the frame is known, so the next chooser starts in this folder even if no
    // window could be opened.
    if (ChessParams* chess = GetChessSettings())
        chess->LastOpenDB = DirEntry(database->path);
    // Run from a database frame, the command reuses that frame; from any other, or from none, the
    // cast is null and the frame manager supplies one.
    auto* bound = dynamic_cast<DBListFrameWnd*>(frame);
    if (bound)
        bound->ShowDatabase(database);
    else
        bound = frames->OpenDBListFrame(database);
    // The frame holds its own reference now.
    manager->CloseDatabase(database);
    // The pointer is compared, not the database, which must not be touched after the reference was
    // given back.
    return bound != nullptr;
}

bool LoadSelectedGamesCmd::Execute() {
    GameListWindow* list = ActiveList();
    if (!list)
        return false;
    list->OpenCurrent();
    return true;
}

bool DBLoadNextGameCmd::IsEnabled() const {
    return DBListCommand::IsEnabled() && ActiveList()->HasGames();
}

bool DBLoadNextGameCmd::Execute() {
    GameListWindow* list = ActiveList();
    if (!list)
        return false;
    int changed = 0;
    // The move comes first because OpenCurrent works on the cursor's game. The value in changed is
    // not read, so the game is opened whether or not the cursor moved.
    list->MoveCursorDown(1, false, changed);
    list->OpenCurrent();
    return true;
}

bool DBLoadPreviousGameCmd::IsEnabled() const {
    return DBListCommand::IsEnabled() && ActiveList()->HasGames();
}

bool DBLoadPreviousGameCmd::Execute() {
    GameListWindow* list = ActiveList();
    if (!list)
        return false;
    int changed = 0;
    list->MoveCursorUp(1, false, changed);
    list->OpenCurrent();
    return true;
}

bool ToggleHeaderAndMovesCmd::IsEnabled() const {
    return DBListCommand::IsEnabled() && ActiveList()->HasGames();
}

bool ToggleHeaderAndMovesCmd::Execute() {
    GameListWindow* list = ActiveList();
    if (!list)
        return false;
    list->CycleRowModes();
    return true;
}

bool SetRowModeCmd::IsEnabled() const {
    return DBListCommand::IsEnabled() && ActiveList()->HasGames();
}

bool SetRowModeCmd::Execute() {
    GameListWindow* list = ActiveList();
    if (!list)
        return false;
    // A mode that matches neither named case shows the full header, so a further mode needs a case
    // of its own.
    switch (mode_) {
    case DBListWin::kRowHeaderAndMoves:
        list->SetRowModesHeaderAndMoves();
        break;
    case DBListWin::kRowMoves:
        list->SetRowModesMovesOnly();
        break;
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
    GameListWindow* list = ActiveList();
    return list && list->CopySelection();
}

bool DBEditPasteCmd::IsEnabled() const {
    return DBListCommand::IsEnabled() && ActiveList()->CanPaste();
}

bool DBEditPasteCmd::Execute() {
    GameListWindow* list = ActiveList();
    if (!list || !list->Paste())
        return false;
    // The title is refreshed after a successful paste; a failed one returns above and leaves it
    // alone.
    if (DBListFrameWnd* bound = BoundFrame())
        bound->UpdateTitle();
    return true;
}

bool DBEditDeleteCmd::IsEnabled() const {
    return DBListCommand::IsEnabled() && ActiveList()->CanDelete();
}

bool DBEditDeleteCmd::Execute() {
    GameListWindow* list = ActiveList();
    if (!list)
        return false;
    list->DeleteSelection();
    return true;
}

bool DBEditSelectAllCmd::Execute() {
    GameListWindow* list = ActiveList();
    if (!list)
        return false;
    const bool selected = list->SelectAll();
    // The result text is set on failure too: with the catalog text "Select All" it reads "Select
    // All=1" or "Select All=0".
    resultText = PlainText(kMsgSelectAll) + "=" + SString(selected ? 1 : 0);
    return selected;
}

bool InputListFirstMoveCmd::IsEnabled() const {
    return DBListCommand::IsEnabled() && ActiveList()->HasGames();
}

bool InputListFirstMoveCmd::Execute() {
    GameListWindow* list = ActiveList();
    return list && list->AskFirstPly();
}

bool GoToNextTournamentCmd::Execute() {
    GameListWindow* list = ActiveList();
    return list && list->GoToNextTournament();
}

bool GotoLineCmd::Execute() {
    GameListWindow* list = ActiveList();
    return list && list->AskGameNumber();
}

bool DBToolsEditCmd::IsEnabled() const {
    return DBListCommand::IsEnabled() && ActiveList()->CanEditSelection();
}

bool DBToolsEditCmd::Execute() {
    GameListWindow* list = ActiveList();
    return list && list->EditSelection();
}

bool DBToolsSetEcoCodeCmd::IsEnabled() const {
    return DBListCommand::IsEnabled() && ActiveList()->IsRzgDatabase();
}

bool DBToolsSetEcoCodeCmd::Execute() {
    GameListWindow* list = ActiveList();
    // The enabling test asks for the database's kind, not for GetFuncs(), so the pointer is
    // checked here before it is used.
    return list && list->GetFuncs() && list->GetFuncs()->SetEcoCodes();
}

bool DBToolsSearchCmd::Execute() {
    GameListWindow* list = ActiveList();
    DBManager* manager = GetDBManager();
    if (!list || !manager || !manager->GetSearchMask())
        return false;
    // The dialog works on the manager's own mask, so the values entered are still there for its
    // next user. If it answers false, the list keeps its present filter.
    if (!manager->EditSearchMask(0, SString()))
        return false;
    list->RunSearch(*manager->GetSearchMask());
    // True means that the search was run, not that it found games.
    return true;
}
