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
    static const std::vector<plat::FileFilter> filters = {
        {"Databases", "*.rzh *.rzf *.pgn"}, {"Native databases", "*.rzh"}, {"PGN files", "*.pgn"}};
    return filters;
}

// The catalog text without its mnemonic marks.
SString PlainText(std::int32_t id) {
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
        if (std::filesystem::is_directory(last.parent_path()))
            return last.parent_path().string() + "/";
    }
    const char* home = std::getenv("HOME");
    return home ? std::string(home) + "/" : std::string();
}

} // namespace

DBListCommandMgr::DBListCommandMgr() {
    AddCommand(std::make_unique<LoadSelectedGamesCmd>());
    AddCommand(std::make_unique<DBLoadNextGameCmd>());
    AddCommand(std::make_unique<DBLoadPreviousGameCmd>());
    AddCommand(std::make_unique<ToggleHeaderAndMovesCmd>());
    AddCommand(std::make_unique<SetFullGameHeaderCmd>());
    AddCommand(std::make_unique<SetHeaderAndMovesCmd>());
    AddCommand(std::make_unique<SetMovesOnlyCmd>());
    AddCommand(std::make_unique<DBEditDeleteCmd>());
    AddCommand(std::make_unique<DBEditSelectAllCmd>());
    AddCommand(std::make_unique<DBToolsSearchCmd>());
}

// ---- The family ----

bool DBListCommand::Bind() {
    return Command::Bind() && dynamic_cast<DBListFrameWnd*>(frame) != nullptr;
}

bool DBListCommand::IsEnabled() const {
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
    if (!manager || !frames)
        return false;
    std::string path = StartFolder();
    if (!plat::GetUiService().ChooseFile(feedback ? feedback->GetQuestionOwner() : nullptr, true,
                                         DatabaseFilters(), path))
        return false;
    Database* database = manager->OpenDatabase(SString(path.c_str()));
    if (!database)
        return false;
    if (ChessParams* chess = GetChessSettings())
        chess->LastOpenDB = DirEntry(database->path);
    auto* bound = dynamic_cast<DBListFrameWnd*>(frame);
    if (bound)
        bound->ShowDatabase(database);
    else
        bound = frames->OpenDBListFrame(database);
    // The frame holds its own reference now.
    manager->CloseDatabase(database);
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
    return DBListCommand::IsEnabled() && ActiveList()->GetGameCount() > 0;
}

bool DBLoadNextGameCmd::Execute() {
    GameListWindow* list = ActiveList();
    if (!list)
        return false;
    int changed = 0;
    list->MoveCursorDown(1, false, changed);
    list->OpenCurrent();
    return true;
}

bool DBLoadPreviousGameCmd::IsEnabled() const {
    return DBListCommand::IsEnabled() && ActiveList()->GetGameCount() > 0;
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
    return DBListCommand::IsEnabled() && ActiveList()->GetGameCount() > 0;
}

bool ToggleHeaderAndMovesCmd::Execute() {
    GameListWindow* list = ActiveList();
    if (!list)
        return false;
    list->CycleRowModes();
    return true;
}

bool SetRowModeCmd::IsEnabled() const {
    return DBListCommand::IsEnabled() && ActiveList()->GetGameCount() > 0;
}

bool SetRowModeCmd::Execute() {
    GameListWindow* list = ActiveList();
    if (!list)
        return false;
    list->SetAllRowModes(static_cast<std::uint8_t>(mode_));
    if (mode_ == 0)
        list->ResetColumnScroll();
    list->UpdateView(1);
    return true;
}

bool DBEditDeleteCmd::IsEnabled() const {
    return DBListCommand::IsEnabled() && ActiveList()->GetGameCount() > 0;
}

bool DBEditDeleteCmd::Execute() {
    GameListWindow* list = ActiveList();
    if (!list)
        return false;
    list->ToggleDeletion();
    return true;
}

bool DBEditSelectAllCmd::Execute() {
    GameListWindow* list = ActiveList();
    if (!list)
        return false;
    const bool selected = list->SelectAll();
    resultText = PlainText(kMsgSelectAll) + "=" + SString(selected ? 1 : 0);
    return selected;
}

bool DBToolsSearchCmd::Execute() {
    GameListWindow* list = ActiveList();
    DBManager* manager = GetDBManager();
    if (!list || !manager || !manager->GetSearchMask())
        return false;
    if (!manager->EditSearchMask(0, SString()))
        return false;
    list->RunSearch(*manager->GetSearchMask());
    return true;
}
