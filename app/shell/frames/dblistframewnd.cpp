#include "app/shell/frames/dblistframewnd.h"

#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/db/database/databasekind.h"
#include "app/shell/commands/dblistcommands.h"
#include "app/shell/frames/quarndblistfuncs.h"
#include "app/shell/itemsourceregistry.h"
#include "framework/draw/font.h"

namespace {

// The face and height of the list's rows.
constexpr const char* kListFace = "DejaVu Sans";
constexpr int kListFontHeight = 13;

} // namespace

DBListFrameWnd::~DBListFrameWnd() {
    GetItemSourceRegistry().ListWindowClosed(this);
}

std::unique_ptr<Window> DBListFrameWnd::CreateClientWindow(Window* parent) {
    std::unique_ptr<GameListWindow> list = MakeGameList(parent);
    list->CreateFuncs();
    list->Show();
    return list;
}

std::unique_ptr<GameListWindow> DBListFrameWnd::MakeGameList(Window* parent) {
    return std::make_unique<QuarnSequentialGameListWindow>(
        parent, this, GetDatabase(), Font(SString(kListFace), kListFontHeight));
}

void DBListFrameWnd::ShowDatabase(Database* database) {
    SetDatabase(database);
    if (GameListWindow* list = GetGameList())
        list->SetDatabase(database);
    UpdateTitle();
}

std::unique_ptr<CommandManager> DBListFrameWnd::CreateCommandManager() {
    return std::make_unique<DBListCommandMgr>();
}

GameListWindow* DBListFrameWnd::GetGameList() const {
    return dynamic_cast<GameListWindow*>(GetClientWindow());
}

SString DBListFrameWnd::MakeTitle(const SString& title, int count) {
    return title + ",  " + SString(count) + " " + GetPlainMessageText(kMsgGames);
}

bool DBListFrameWnd::UpdateTitle() {
    Database* database = GetDatabase();
    if (!database || !GetHwnd())
        return false;
    SetTitle(MakeTitle(GetDatabaseTitle(DirEntry(database->path)), database->GetGameCount()));
    return true;
}

int DBListFrameWnd::GetNeighbourNumber(int current, bool next) const {
    if (GameListWindow* list = GetGameList()) {
        const int neighbour = list->NextGame(next ? 1 : -1, current);
        return neighbour > 0 ? neighbour : -1;
    }
    return ItemSourceRegistry::NeighbourInSortedList(listed_, current, next);
}

void DBListFrameWnd::GotoLine(int number) {
    selected_ = number;
    if (GameListWindow* list = GetGameList(); list && number > 0)
        list->GoToLine(list->LineOfGame(number), 0);
}

int DBListFrameWnd::GetSelectedNumber() const {
    if (GameListWindow* list = GetGameList())
        return list->CurrentGame();
    return selected_;
}
