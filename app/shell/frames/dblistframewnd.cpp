/*
 * Runs a frame window around one database: its first child hosts a tabbed container, whose game
 * and key lists are built by the frame's own factory methods. The frame's database pointer leads:
 * a switch sets it first, then hands it to the container, and the title and the recent-database
 * combo are worked out from it. Application events and the list's count link later bring those two
 * up to date. Navigation calls go through the container to the active list or the game list and do
 * nothing, or fall back on values held in the frame, when there is none.
 */
#include "app/shell/frames/dblistframewnd.h"

#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/db/database/databasekind.h"
#include "app/db/libraries/dbchangeevent.h"
#include "app/db/manager/dbmanager.h"
#include "app/dbservices/recentmanager.h"
#include "app/dbwindow/keylistwindow.h"
#include "app/dbwindow/tabbeddblistwin.h"
#include "app/settings/chessparams.h"
#include "app/settings/framelayout.h"
#include "app/settings/rzconfig.h"
#include "app/settings/settingssets.h"
#include "app/shell/dbchessframewinmgr.h"
#include "app/shell/frames/dblistcommands.h"
#include "app/shell/frames/quarndblistfuncs.h"
#include "app/shell/itemsourceregistry.h"
#include "app/shell/quarnapp.h"
#include "app/shell/rzdialogbar.h"
#include "framework/base/international.h"
#include "framework/draw/font.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/controls/menu.h"
#include "platform/controls/popupmenu.h"
#include "platform/window/window.h"

namespace {

// The face and height of the list's rows.
constexpr const char* kListFace = "DejaVu Sans";
constexpr int kListFontHeight = 13;

} // namespace

// The registry is told by pointer while the frame still exists, so this has to stay in the
// destructor and not move to a later point.
DBListFrameWnd::~DBListFrameWnd() {
    GetItemSourceRegistry().ListWindowClosed(this);
}

// The container takes the frame's database as it stands at this moment; a later change reaches it
// only through its SetDatabase, as ShowDatabase does.
NewDBListFirstChildWin::NewDBListFirstChildWin(Window* parent, DBListFrameWnd* frame)
    : FrameFirstChildWin(parent, frame), container_(frame->CreateListContainer(this)) {
    container_->Init(frame->GetDatabase());
    container_->SetCloseLink(
        Link(frame, static_cast<Link::Function>(&DBListFrameWnd::OnListClose)));
    SetHostedWindow(container_.get());
}

// The members go after this body but before the base class, so the base must let go of the hosted
// window here or it would be left with a pointer to a destroyed container.
NewDBListFirstChildWin::~NewDBListFirstChildWin() {
    SetHostedWindow(nullptr);
}

void NewDBListFirstChildWin::OnFrameClosing(const DirEntry& layoutFile) {
    FrameFirstChildWin::OnFrameClosing(layoutFile);
    container_->OnFrameClose(layoutFile);
}

// The container is asked only once the base has agreed, so a refusal by the base ends the matter
// before CanEnd runs.
bool NewDBListFirstChildWin::QueryClose() {
    return FrameFirstChildWin::QueryClose() && container_->CanEnd();
}

// The close is posted, not sent: this runs inside a call made by the container, and closing at
// once could destroy the container before that call has returned.
long DBListFrameWnd::OnListClose(void* /*list*/) {
    if (GetHwnd())
        plat::PostMessage(GetHwnd(), plat::WM_CLOSE, 0, 0);
    return 0;
}

std::unique_ptr<Window> DBListFrameWnd::CreateFirstChild(Window* parent) {
    return CreateClientWindow(parent);
}

// GetContainer finds the container by casting the client window to this type, so a client of
// another type would leave every list lookup in the frame with null.
std::unique_ptr<Window> DBListFrameWnd::CreateClientWindow(Window* parent) {
    return std::make_unique<NewDBListFirstChildWin>(parent, this);
}

std::unique_ptr<TabbedDBListWin> DBListFrameWnd::CreateListContainer(Window* parent) {
    return std::make_unique<QuarnTabbedDBListWin>(parent, this);
}

// The funcs are made before the list is handed out, because OpenCurrentGame reaches the game
// through them. The title is not touched here, unlike in the key list factories.
std::unique_ptr<GameListWindow> DBListFrameWnd::MakeGameList(Window* parent, Database* database) {
    auto list = std::make_unique<QuarnSequentialGameListWindow>(
        parent, this, database, Font(SString(kListFace), kListFontHeight));
    list->CreateFuncs();
    return list;
}

std::unique_ptr<KeyListWindow> DBListFrameWnd::MakeKeyList(Window* parent, Database* database,
                                                           std::uint64_t kind, std::int32_t key) {
    auto list = std::make_unique<QuarnKeyListWindow>(parent, this, database, kind, key,
                                                     Font(SString(kListFace), kListFontHeight));
    list->CreateFuncs();
    list->UpdateFrameTitle();
    return list;
}

std::unique_ptr<KeyListWindow> DBListFrameWnd::MakeSearchKeyList(Window* parent, Database* database,
                                                                 std::uint64_t kind,
                                                                 std::int32_t key) {
    auto list = std::make_unique<QuarnSearchKeyListWindow>(
        parent, this, database, kind, key, Font(SString(kListFace), kListFontHeight));
    list->CreateFuncs();
    list->UpdateFrameTitle();
    return list;
}

// The order matters: UpdateTitle takes the list's count only if the list and the frame hold the
// same database, and RememberDatabase records whatever the frame holds by then. ChooseComboItem
// gives up its own reference right after this call, so the frame must have taken one.
void DBListFrameWnd::ShowDatabase(Database* database) {
    SetDatabase(database);
    if (TabbedDBListWin* container = GetContainer())
        container->SetDatabase(database);
    UpdateTitle();
    RememberDatabase();
}

// Without an active list nothing changes, not even the frame's own database. Unlike ShowDatabase,
// this neither renews the title nor adds to the recent databases.
void DBListFrameWnd::SetListDatabase(Database* database) {
    DBListWin* list = GetActiveList();
    if (!list)
        return;
    SetDatabase(database);
    // The container's key lists read the list's database too: the container hands the new one
    // to its game list and rebuilds its key tabs, so that none keeps the database let go.
    TabbedDBListWin* container = GetContainer();
    if (container != nullptr && list == container->GetGameList())
        container->SetDatabase(database);
    else
        list->SetDatabase(database);
}

// The combo is refreshed even when nothing could be added, so its selection still follows the
// frame's database.
void DBListFrameWnd::RememberDatabase() {
    if (RecentManager* recent = GetQuarnRecentManager(); recent && GetDatabase())
        recent->AddRecentDatabase(GetDatabase(), false);
    RefreshComboBar();
}

void DBListFrameWnd::CreateComboBar() {
    RZFrameWnd::CreateComboBar();
    if (CComboBar* bar = GetComboBar()) {
        bar->selectionLink =
            Link(this, static_cast<Link::Function>(&DBListFrameWnd::OnComboSelection));
        RefreshComboBar();
    }
}

// Recent databases whose files are gone are left out, so an item's position can differ from its
// recent index and comboMap_ translates both ways. With three recent entries of which the middle
// one is missing, shown is true, false, true, and items 0 and 1 stand for recent entries 0 and 2.
void DBListFrameWnd::RefreshComboBar() {
    CComboBar* bar = GetComboBar();
    RecentManager* recent = GetQuarnRecentManager();
    if (!bar || !recent || !bar->list.m_hWnd)
        return;
    std::vector<bool> shown;
    for (int i = 0; i < recent->GetRecentDatabaseCount(); ++i) {
        DirEntry path;
        shown.push_back(recent->GetRecentDatabase(i, path) && IsExistingDatabase(path));
    }
    comboMap_ = RecentComboMap(shown);
    const plat::HWND list = bar->list.m_hWnd;
    plat::SendMessage(list, plat::CB_RESETCONTENT, 0, 0);
    // The items must stay in the order they are added, because ChooseComboItem turns a position in
    // the combo back into a recent index through the same map.
    for (int item = 0; item < comboMap_.GetItemCount(); ++item) {
        const SString text = recent->GetRecentDatabaseText(comboMap_.RecentOfItem(item));
        plat::SendMessage(list, plat::CB_ADDSTRING, 0,
                          reinterpret_cast<plat::LPARAM>(text.GetStr()));
    }
    Database* database = GetDatabase();
    const int current =
        database ? comboMap_.ItemOfRecent(recent->FindRecentDatabase(database)) : -1;
    // An index of -1 clears the selection, which is what a frame without a database shows.
    plat::SendMessage(list, plat::CB_SETCURSEL, static_cast<plat::WPARAM>(current), 0);
}

// A change in the recent list concerns the combo alone and ends here. For any other event the cast
// gives null unless it is a database change, and each later test checks for that.
void DBListFrameWnd::OnAppEvent(AppEvent& event) {
    if (event.kind == RecentManager::kDatabasesChanged) {
        RefreshComboBar();
        return;
    }
    auto* change = dynamic_cast<DBChangeEvent*>(&event);
    // While its database is rewritten the frame shows a stand-in and holds no reference on the
    // database, so that its files may be replaced; it returns to the database afterwards.
    if (change && change->kind == DBChangeEvent::kDatabaseReplaced && GetDatabase() &&
        change->GetDatumDatabase() == GetDatabase() && change->GetDatabase() &&
        change->GetDatabase() != GetDatabase()) {
        // The event's datum database is the one the frame holds now and its database is the one to
        // take instead. Only the frame's pointer is exchanged; the container and the title are not
        // touched from here.
        SetDatabase(change->GetDatabase());
        return;
    }
    // Added or rewritten games change the count in the title; a game list tells the frame
    // itself once its rows follow.
    if (change && GetDatabase() && change->GetDatabase() == GetDatabase() &&
        change->kind == DBChangeEvent::kGamesAdded && !GetGameList())
        UpdateTitle();
}

long DBListFrameWnd::OnComboSelection(void*) {
    CComboBar* bar = GetComboBar();
    if (bar && bar->list.m_hWnd)
        ChooseComboItem(
            static_cast<int>(plat::SendMessage(bar->list.m_hWnd, plat::CB_GETCURSEL, 0, 0)));
    return 0;
}

// The path is fetched once, before ShowDatabase, since that call refreshes the combo and rebuilds
// comboMap_, after which the same item number may stand for another database. If the lookup or the
// opening fails, the frame keeps its present database and LastOpenDB keeps its value.
void DBListFrameWnd::ChooseComboItem(int item) {
    RecentManager* recent = GetQuarnRecentManager();
    DBManager* manager = GetDBManager();
    DirEntry path;
    if (!recent || !manager || !recent->GetRecentDatabase(comboMap_.RecentOfItem(item), path))
        return;
    Database* database = manager->OpenDatabase(path.GetFull());
    if (!database)
        return;
    ShowDatabase(database);
    if (ChessParams* chess = GetChessSettings())
        chess->LastOpenDB = path;
    // The frame holds its own reference now.
    manager->CloseDatabase(database);
}

std::unique_ptr<CommandManager> DBListFrameWnd::CreateCommandManager() {
    return std::make_unique<DBListCommandMgr>();
}

void DBListFrameWnd::SetOperationMode(bool enter, const OperationRequest& request) {
    LaterFrameWnd::SetOperationMode(enter, request);
    if (!enter && GetHwnd())
        plat::BringWindowToTop(GetHwnd());
}

TabbedDBListWin* DBListFrameWnd::GetContainer() const {
    auto* client = dynamic_cast<NewDBListFirstChildWin*>(GetClientWindow());
    return client ? client->GetContainer() : nullptr;
}

// Gives the container's game list whichever tab is in front; GetActiveList follows the selected
// tab and may return a key list.
GameListWindow* DBListFrameWnd::GetGameList() const {
    TabbedDBListWin* container = GetContainer();
    return container ? dynamic_cast<GameListWindow*>(container->GetGameList()) : nullptr;
}

DBListWin* DBListFrameWnd::GetActiveList() const {
    TabbedDBListWin* container = GetContainer();
    return container ? container->GetActiveList() : nullptr;
}

// Only a count of exactly 1 takes the singular text; 0 uses the plural one, as 2 does.
SString DBListFrameWnd::MakeTitle(const SString& title, int count) {
    return title + ", " + International().GetNum(count, 0) + " " +
           GetPlainMessageText(count == 1 ? kMsgOneGame : kMsgGames);
}

// Returns false, leaving the title alone, while there is no database or no window yet.
bool DBListFrameWnd::UpdateTitle() {
    Database* database = GetDatabase();
    if (!database || !GetHwnd())
        return false;
    // The title counts the rows the game list shows (the games found while it is filtered),
    // and follows the list whenever its count changes.
    int count = database->GetGameCount();
    if (GameListWindow* list = GetGameList(); list && list->GetDatabase() == database) {
        // The link is set on each update because the list may have been created or exchanged since
        // the last one; from then on its count changes come back through OnListCountChanged.
        list->SetCountChangedLink(
            Link(this, static_cast<Link::Function>(&DBListFrameWnd::OnListCountChanged)));
        // This replaces the database's full count, which stands only when there is no game list or
        // the list is still on another database.
        count = list->GetGameCount();
    }
    SetTitle(MakeTitle(GetDatabaseTitle(DirEntry(database->path)), count));
    return true;
}

// The window menu is known by the id of its first entry, so that entry must stay in place; other
// popups get only the base's treatment.
void DBListFrameWnd::AdjustPopup(plat::CMenu* menu) {
    LaterFrameWnd::AdjustPopup(menu);
    if (!menu || menu->GetMenuItemCount() == 0 ||
        static_cast<unsigned>(menu->GetMenuItemID(0)) != kWindowMenuFirst)
        return;
    // The entries of the last opening go first, with their separator.
    for (int position = menu->GetMenuItemCount() - 1; position > 0; --position) {
        // The walk goes from the end because removing an entry shifts those after it, and it stops
        // before position 0 to spare the entry the menu is recognised by. An id of 0 without a
        // submenu marks a separator.
        const auto id = static_cast<unsigned>(menu->GetMenuItemID(position));
        const bool listed =
            id >= kDatabaseWindowFirst && id < kDatabaseWindowFirst + kMaxDatabaseWindows;
        if (listed || (id == 0 && menu->GetSubMenu(position) == nullptr))
            menu->RemoveMenu(position);
    }
    // Cleared before the manager is looked up, so that without one no old handle stays reachable
    // and OnCmdMsg passes the ids on to the base.
    windowMenuFrames_.clear();
    const RZFrameWinMgr* frames = GetFrameWinMgr();
    if (!frames)
        return;
    menu->AppendMenu(plat::MF_SEPARATOR, 0, std::string());
    for (RZFrameWnd* frame : frames->GetFrames()) {
        auto* shown = dynamic_cast<DBListFrameWnd*>(frame);
        if (!shown || !shown->GetDatabase() || !shown->GetHwnd() ||
            windowMenuFrames_.size() >= kMaxDatabaseWindows)
            continue;
        // The id uses the size before the handle is added and the label the size after it: the
        // first frame gets kDatabaseWindowFirst and the number 1, the second kDatabaseWindowFirst
        // + 1 and the number 2. OnCmdMsg depends on this offset being the index in
        // windowMenuFrames_.
        const unsigned id = kDatabaseWindowFirst + static_cast<unsigned>(windowMenuFrames_.size());
        windowMenuFrames_.push_back(shown->GetHwnd());
        const SString text = SString(static_cast<int>(windowMenuFrames_.size())) + " " +
                             GetDatabaseTitle(DirEntry(shown->GetDatabase()->path));
        menu->AppendMenu(shown == this ? plat::MF_CHECKED : 0, id, text.GetStr());
    }
}

// Handles only the ids given out at the last opening of the menu: with two frames listed,
// kDatabaseWindowFirst and the id after it. The handle is looked up afresh, and a window no longer
// found still counts as handled, so the command goes no further.
bool DBListFrameWnd::OnCmdMsg(unsigned commandId) {
    if (commandId < kDatabaseWindowFirst ||
        commandId >= kDatabaseWindowFirst + windowMenuFrames_.size())
        return LaterFrameWnd::OnCmdMsg(commandId);
    // The window may have closed since the menu opened.
    RZFrameWinMgr* frames = GetFrameWinMgr();
    if (RZFrameWnd* chosen =
            frames ? frames->FindFrameByHandle(windowMenuFrames_[commandId - kDatabaseWindowFirst])
                   : nullptr)
        frames->ActivateFrame(chosen);
    return true;
}

long DBListFrameWnd::OnListCountChanged(void*) {
    UpdateTitle();
    return 0;
}

// With a game list the neighbour follows the list's own order, and a result of 0 or less becomes
// -1. Without one the numbers kept in listed_ decide.
int DBListFrameWnd::GetNeighbourNumber(int current, bool next) const {
    if (GameListWindow* list = GetGameList()) {
        const int neighbour = list->NextGame(next ? 1 : -1, current);
        return neighbour > 0 ? neighbour : -1;
    }
    return ItemSourceRegistry::NeighbourInSortedList(listed_, current, next);
}

// The number is a game number, not a row; ScrollListTo is the one that takes a row. It is stored
// even when it is 0 or negative, as GetSelectedNumber returns it while there is no game list.
void DBListFrameWnd::GotoLine(int number) {
    selected_ = number;
    if (number > 0)
        ShowGameAt(number);
}

bool DBListFrameWnd::OpenCurrentGame(int word) {
    DBListWin* list = GetActiveList();
    return list && list->GetFuncs() && list->GetFuncs()->OpenCurrentGame(word);
}

bool DBListFrameWnd::ScrollListTo(int line) {
    DBListWin* list = GetActiveList();
    return list && list->ShowLine(line);
}

void DBListFrameWnd::SelectListTab() {
    if (TabbedDBListWin* container = GetContainer())
        container->SelectTabByRole(TabbedDBListWin::kRoleList);
}

void DBListFrameWnd::ShowGameList() {
    SelectListTab();
}

// Tabs 0 and 1, and negative values, lead to the list tab, found by its role; from 2 upwards the
// number is used directly as the tab's index.
void DBListFrameWnd::ShowTab(int tab) {
    if (tab <= 1) {
        ShowGameList();
        return;
    }
    if (TabbedDBListWin* container = GetContainer())
        container->SetCurSel(tab);
}

// The tab is switched first because the list is then taken from the active tab. A negative line
// means the game has no row to go to: the list tab stays in front and the cursor does not move.
void DBListFrameWnd::ShowGameAt(int game) {
    SelectListTab();
    auto* list = dynamic_cast<GameListWindow*>(GetActiveList());
    if (!list)
        return;
    const int line = list->LineOfGame(game);
    if (line >= 0)
        list->GoToLine(line, 0);
}

int DBListFrameWnd::GetSelectedNumber() const {
    if (GameListWindow* list = GetGameList())
        return list->CurrentGame();
    return selected_;
}

// Saving and loading both build their keys here, for example TBVisible0 for the first bar; a
// changed prefix would no longer find the settings already stored.
SString DBListFrameWnd::ToolBarKey(int index) {
    return SString("TBVisible") + SString(index);
}

// The group is named after the frame, so the name must be the same when LoadOwnSettings looks for
// it.
void DBListFrameWnd::SaveOwnSettings(const DirEntry& layoutFile) {
    RZConfig config(layoutFile);
    config.OpenGroup(FrameLayout::GroupName(GetName()));
    for (int i = 0; i < kMaxToolBars; ++i)
        config.WriteBool(ToolBarKey(i), IsToolBarChosen(i));
    config.Save();
}

void DBListFrameWnd::LoadOwnSettings(const DirEntry& layoutFile) {
    RZConfig config(layoutFile);
    // Without the group in the binary file the reads come from the older text file's section;
    // with neither (a first start) the frame keeps its own choice.
    if (!config.OpenGroupToRead(FrameLayout::GroupName(GetName())))
        return;
    for (int i = 0; i < kMaxToolBars; ++i) {
        // Declared inside the loop so that each bar starts from false and cannot inherit the value
        // read for the bar before it.
        bool visible = false;
        config.ReadBool(ToolBarKey(i), visible);
        SetToolBarChosen(i, visible);
    }
}
