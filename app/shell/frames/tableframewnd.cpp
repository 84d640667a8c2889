/*
 * Turns a list of game numbers from one database into a tournament table, shown in the upper pane
 * of a grid window, with a lower pane for the games of a team. The frame keeps the database's path
 * rather than an open database, and opens it for each action that needs it. Game numbers and style
 * are the lasting state; managers and tables are rebuilt from them. While the database is being
 * changed the path is withheld, so actions that open it do nothing, and afterwards the games are
 * renumbered if the change moved them.
 */
#include "app/shell/frames/tableframewnd.h"

#include "app/chess/gameheader.h"
#include "app/core/events/appevent.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/db/database/databasechangeguard.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/files/sortedlongarr.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/selection/gameselection.h"
#include "app/shell/frames/generalfunctions.h"
#include "app/shell/frames/laterframefactories.h"
#include "app/shell/frames/tablecommands.h"
#include "app/shell/frames/tablegridwin.h"
#include "app/shell/frames/tournamenttablewin.h"
#include "app/shell/keyinputframewrap.h"
#include "app/shell/rzdialogbar.h"
#include "app/tables/tourmanager.h"
#include "app/tables/tournament.h"
#include "framework/window/inputevent.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/window/clipboard.h"
#include "platform/window/window.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// The message of a clipboard text that is empty or too long.
constexpr std::int32_t kMsgClipboardText = 1076;
// The longest text the clipboard takes from the table.
constexpr std::int32_t kMaxClipboardText = 0x3ffff;

// The database of the path, opened through the database manager; closed by the holder.
class OpenedDatabase {
public:
    // No path opens nothing.
    explicit OpenedDatabase(const SString& path)
        : manager_(GetDBManager()),
          database_(manager_ && path.Len() != 0 ? manager_->OpenDatabase(path) : nullptr) {}
    // Closes only what was really opened; database_ is null for an empty path, a missing manager
    // or a failed opening.
    ~OpenedDatabase() {
        if (database_)
            manager_->CloseDatabase(database_);
    }
    // A copy would close the same database a second time.
    OpenedDatabase(const OpenedDatabase&) = delete;
    OpenedDatabase& operator=(const OpenedDatabase&) = delete;
    Database* Get() const { return database_; }

private:
    // Must stay declared before database_, whose initializer already uses it.
    DBManager* manager_;
    Database* database_;
};

// The games of the tournament of game n: the native database's tournament list, or the
// games of n's tournament block in other databases.
std::vector<int> TournamentGamesOf(Database& database, int n, int& tournament) {
    // The tournament index stays -1 unless the database is native and the header of game n loads.
    std::vector<int> games;
    tournament = -1;
    std::unique_ptr<SortedLONGArr> listed;
    GameHeader header;
    if (RzgDatabase* native = database.AsRzgDatabase();
        native && database.LoadHeader(n, &header) == 0) {
        tournament = header.GetTournamentIndex();
        listed.reset(native->GetTournamentGames(tournament, true));
    }
    // Also reached when the native database gives no list, so the block around n serves as the
    // fallback for both kinds.
    if (!listed)
        listed.reset(database.FindTournamentNeighbours(n, true));
    if (listed)
        for (std::int32_t i = 0; i < listed->GetCount(); ++i)
            games.push_back(*listed->At(i));
    return games;
}

} // namespace

TableFrameWnd::TableFrameWnd(std::unique_ptr<FrameFactory> factory)
    : FrameFactoryWnd(std::move(factory)), style_(kDefaultFontSize) {}

TableFrameWnd::~TableFrameWnd() {
    // A table refers to its manager: it goes first.
    table_.reset();
    manager_.reset();
    lowerTable_.reset();
    lowerManager_.reset();
}

void TableFrameWnd::ShowTournament(const SString& databasePath, int tournament,
                                   std::vector<int> games) {
    // Only records what to show; the table appears with a later build, such as Rebuild.
    databasePath_ = databasePath;
    tournament_ = tournament;
    games_ = std::move(games);
}

void TableFrameWnd::ShowGames(const SString& databasePath, std::vector<int> games) {
    databasePath_ = databasePath;
    // A free choice of games belongs to no single tournament, which -1 marks.
    tournament_ = -1;
    games_ = std::move(games);
}

void TableFrameWnd::BuildTable(Database& database) {
    auto* list = new SortedLONGArr();
    for (const int game : games_)
        list->Append(game);
    GameSelection selection(list, nullptr);
    // The list was allocated by the caller, so the selection is told to own it.
    selection.SetOwnership(true);
    ShowSelection(selection, database);
}

void TableFrameWnd::ShowSelection(GameSelection& selection, Database& database) {
    // The old table refers to the old manager, so it must go before the next line replaces that
    // manager.
    table_.reset();
    manager_ = std::make_unique<CTourManager>();
    manager_->SetTeamMode(!style_.playersOnly);
    manager_->SetSortMode(style_.sortMode);
    // An empty selection, a failed load or a load without games leaves table_ null, and ShowTable
    // then shows the no-games text instead.
    if (selection.Count() > 0 && manager_->LoadGames(database, selection) &&
        manager_->GetGameCount() > 0) {
        manager_->BuildTable();
        table_ = manager_->CreateTable(style_);
    }
    ShowTable();
}

void TableFrameWnd::SetSelection(std::vector<int> games, Database& database) {
    games_ = std::move(games);
    BuildTable(database);
}

// Loads the games again under the current style. When the database cannot be opened, the table on
// display stays as it is.
void TableFrameWnd::Rebuild() {
    OpenedDatabase database(OpenablePath());
    if (database.Get())
        BuildTable(*database.Get());
}

SString TableFrameWnd::OpenablePath() const {
    // Between the start and the end of a change this is empty, and OpenedDatabase opens nothing
    // for an empty path.
    return closedDatabasePath.GetFull().Len() != 0 ? SString() : databasePath_;
}

// The table lists, for each new position, the old game number counted from 0, while games count
// from 1. With {2, 0, 1}, old game 3 becomes 1, old 1 becomes 2 and old 2 becomes 3, so shown
// games {1, 3} give {2, 1}, sorted to {1, 2}. Games that the table does not name are dropped.
std::vector<int> TableFrameWnd::RenumberedGames(const std::vector<int>& games,
                                                const std::int32_t* table, int count) {
    std::map<std::int32_t, int> newNumberOf;
    // Should an old number occur twice, emplace keeps the first new number.
    for (int k = 0; k < count; ++k)
        newNumberOf.emplace(table[k] + 1, k + 1);
    std::vector<int> renumbered;
    for (const int game : games)
        if (const auto found = newNumberOf.find(game); found != newNumberOf.end())
            renumbered.push_back(found->second);
    std::sort(renumbered.begin(), renumbered.end());
    return renumbered;
}

void TableFrameWnd::OnAppEvent(AppEvent& event) {
    if (databasePath_.Len() == 0)
        return;
    // Changes to other databases are ignored; the entry remembered here is what the matching end
    // event is compared with.
    if (event.kind == DatabaseChangeGuard::kChangeStarts &&
        event.GetDirEntry() == DirEntry(databasePath_)) {
        closedDatabasePath = event.GetDirEntry();
        return;
    }
    if (event.kind != DatabaseChangeGuard::kChangeEnds || closedDatabasePath.GetFull().Len() == 0 ||
        !(event.GetDirEntry() == closedDatabasePath))
        return;
    // Must be cleared before Rebuild, since OpenablePath answers an empty path as long as it is
    // set.
    closedDatabasePath = DirEntry();
    // Games renumbered by the rewrite are shown again under their new numbers; otherwise the
    // numbers still name the shown games.
    const auto* table = static_cast<const std::int32_t*>(event.payload);
    // Without a renumbering table the display is left alone and no games are reloaded.
    if (!table || event.value < 1)
        return;
    games_ = RenumberedGames(games_, table, event.value);
    Rebuild();
}

void TableFrameWnd::SetTableTitle(const SString& title) {
    if (GetHwnd())
        plat::SetWindowText(GetHwnd(), title.GetStr());
}

SString TableFrameWnd::TitleOf(const SString& shown) {
    SString title = GetPlainMessageText(kMsgTournamentTable);
    if (shown.Len() > 0)
        title += SString(": ") + shown;
    return title;
}

// Null while there is no client window, or when the client or its content is of another type;
// callers must check.
TableGridWin* TableFrameWnd::GetGridWin() const {
    auto* client = dynamic_cast<FrameFactoryFirstChildWin*>(GetClientWindow());
    return client ? dynamic_cast<TableGridWin*>(client->GetContent()) : nullptr;
}

bool TableFrameWnd::IsTableShown() const {
    return table_ && table_->HasTable();
}

std::int32_t TableFrameWnd::WriteTableText(std::string* buffer, bool tabbed) const {
    // A length of 0 stands for no table, which CopyTableText reports as an error.
    return table_ ? table_->WriteTextTable(buffer, tabbed) : 0;
}

SString TableFrameWnd::NoGamesText() {
    return GetPlainMessageText(kMsgNoGames);
}

void TableFrameWnd::ShowTable() {
    TableGridWin* grid = GetGridWin();
    if (!grid)
        return;
    // The links capture this frame, so cell clicks in both panes end in OpenCellGames. Only the
    // upper pane gets a team link, as the lower one already shows a team's players.
    const auto open = [this](const std::vector<std::int32_t>& games) { OpenCellGames(games); };
    grid->GetUpperPane().SetCellLink(open);
    grid->GetLowerPane().SetCellLink(open);
    grid->GetUpperPane().SetTeamLink(
        [this](const std::vector<std::int32_t>& games) { ShowTeamGames(games); });
    grid->GetUpperPane().ShowTable(IsTableShown() ? table_.get() : nullptr, NoGamesText());
    // A new table closes the lower pane of the previous one.
    lowerTable_.reset();
    lowerManager_.reset();
    grid->GetLowerPane().ShowTable(nullptr, NoGamesText());
    grid->ShowLowerPane(false);
}

// Opens just the first game of the cell and answers its number, or -1 when the cell is empty or
// the game could not be opened.
std::int32_t TableFrameWnd::OpenCellGames(const std::vector<std::int32_t>& games) {
    if (games.empty())
        return -1;
    const std::int32_t game = games.front();
    OpenedDatabase database(OpenablePath());
    GeneralFunctions* functions = GetGeneralFunctions();
    if (!database.Get() || !functions ||
        !functions->OpenGameInWindow(game, database.Get(), nullptr, 0, false))
        return -1;
    return game;
}

void TableFrameWnd::ShowTeamGames(const std::vector<std::int32_t>& games) {
    TableGridWin* grid = GetGridWin();
    OpenedDatabase database(OpenablePath());
    if (!database.Get())
        return;
    // Same order as for the main table: the lower table goes before the manager it refers to is
    // replaced.
    lowerTable_.reset();
    lowerManager_ = std::make_unique<CTourManager>();
    // The lower table lists players, so team mode is off here whatever the main table uses;
    // playersOnly below is set on a local style and leaves style_ unchanged.
    lowerManager_->SetTeamMode(false);
    lowerManager_->SetSortMode(style_.sortMode);
    auto* list = new SortedLONGArr();
    for (const std::int32_t game : games)
        list->Append(game);
    GameSelection selection(list, nullptr);
    selection.SetOwnership(true);
    if (lowerManager_->LoadGames(*database.Get(), selection) && lowerManager_->GetGameCount() > 0) {
        lowerManager_->BuildTable();
        TableStyle players = style_;
        players.playersOnly = true;
        lowerTable_ = lowerManager_->CreateTable(players);
    }
    if (!grid)
        return;
    // If loading failed, the table is null and the pane still opens, with the no-games text.
    grid->GetLowerPane().ShowTable(lowerTable_.get(), NoGamesText());
    grid->ShowLowerPane(true);
}

bool TableFrameWnd::ShowNextTournament(bool forward) {
    // The search starts from the first shown game, so this works for a free choice of games too.
    const int first = GetFirstGame();
    OpenedDatabase opened(OpenablePath());
    Database* database = opened.Get();
    if (first <= 0 || !database)
        return false;
    const int count = database->GetGameCount();
    // Forward, the search begins one past the first game, so that game is not itself the starting
    // point; backward, it begins at the game.
    const int answer = forward ? database->FindTournamentBoundary(first + 1, true)
                               : database->FindTournamentBoundary(first, false);
    // Rejects an answer that is no game number, one that would stay at the same first game, and
    // one past the last game.
    if (answer <= 0 || answer == first || answer > count)
        return false;
    return ShowTournamentOf(*database, answer);
}

bool TableFrameWnd::ShowTournamentOf(Database& database, int game) {
    int tournament = -1;
    std::vector<int> games = TournamentGamesOf(database, game, tournament);
    if (games.empty())
        return false;
    tournament_ = tournament;
    SetSelection(std::move(games), database);
    // The title comes from the manager that SetSelection has just rebuilt, so it must be set after
    // that call.
    SetTableTitle(TitleOf(manager_->GetTournament().GetDisplayName()));
    return true;
}

void TableFrameWnd::ForceRoundRobin() {
    // The flipped tolerance takes effect through the rebuild; it stays in style_ even if the
    // database cannot be opened now, and applies to the next build.
    style_.tolerance = style_.tolerance == TableStyle::kForcedTolerance
                           ? TableStyle::kDefaultTolerance
                           : TableStyle::kForcedTolerance;
    Rebuild();
}

void TableFrameWnd::SetFontSize(int size) {
    fontSize_ = size;
    // style_ serves tables built later, while the tables already on display have their own style
    // updated below, so no games need loading again.
    style_.SetFonts(size);
    if (table_)
        table_->GetStyle().SetFonts(size);
    if (lowerTable_)
        lowerTable_->GetStyle().SetFonts(size);
    if (TableGridWin* grid = GetGridWin())
        grid->SetFontSize(size);
    // Refills the box because the list depends on the current size: a size outside the standard
    // ones has its own entry.
    FillFontSizes();
}

// Gives 20 standard sizes: six small ones, twelve even ones from 14 to 36, then 48 and 72. A
// current size such as 13 is added at the end, at index 20, so the current size can always be
// found in the result.
std::vector<int> TableFrameWnd::FontSizeChoices(int current) {
    std::vector<int> sizes = {6, 8, 9, 10, 11, 12};
    for (int size = 14; size <= 36; size += 2)
        sizes.push_back(size);
    sizes.push_back(48);
    sizes.push_back(72);
    if (std::find(sizes.begin(), sizes.end(), current) == sizes.end())
        sizes.push_back(current);
    return sizes;
}

bool TableFrameWnd::CopyTableText(bool tabbed) const {
    // A first pass without a buffer only measures, so an empty or oversized text is refused before
    // it is built and before the clipboard is touched.
    const std::int32_t length = WriteTableText(nullptr, tabbed);
    if (length <= 0 || length > kMaxClipboardText) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowError(kMsgClipboardText);
        return false;
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(length) + 1);
    WriteTableText(&text, tabbed);
    if (!plat::OpenClipboard(GetHwnd()))
        return false;
    plat::EmptyClipboard();
    // The extra byte is the terminating zero that CF_TEXT needs.
    const bool copied = plat::SetClipboardData(plat::CF_TEXT, text.c_str(), text.size() + 1);
    plat::CloseClipboard();
    return copied;
}

std::unique_ptr<CommandManager> TableFrameWnd::CreateCommandManager() {
    return std::make_unique<TableCommandMgr>();
}

void TableFrameWnd::CreateComboBar() {
    // The base must run first, as it makes the bar that the rest sets up; without a bar nothing
    // more is done.
    RZFrameWnd::CreateComboBar();
    CComboBar* bar = GetComboBar();
    if (!bar)
        return;
    bar->selectionLink = Link(this, static_cast<Link::Function>(&TableFrameWnd::OnFontSizeChosen));
    plat::SetWindowText(bar->m_hWnd, GetPlainMessageText(kMsgFontSize).GetStr());
    bar->SetComboWidth(kFontSizeBoxWidth);
    FillFontSizes();
    ShowComboBar(true);
}

void TableFrameWnd::FillFontSizes() {
    CComboBar* bar = GetComboBar();
    if (!bar || !bar->list.m_hWnd)
        return;
    const plat::HWND list = bar->list.m_hWnd;
    plat::SendMessage(list, plat::CB_RESETCONTENT, 0, 0);
    const std::vector<int> sizes = FontSizeChoices(fontSize_);
    for (const int size : sizes) {
        const std::string text = std::to_string(size);
        plat::SendMessage(list, plat::CB_ADDSTRING, 0,
                          reinterpret_cast<plat::LPARAM>(text.c_str()));
    }
    // The index is valid because FontSizeChoices always includes the size passed to it.
    const auto current = std::find(sizes.begin(), sizes.end(), fontSize_) - sizes.begin();
    plat::SendMessage(list, plat::CB_SETCURSEL, static_cast<plat::WPARAM>(current), 0);
}

long TableFrameWnd::OnFontSizeChosen(void*) {
    CComboBar* bar = GetComboBar();
    if (!bar || !bar->list.m_hWnd)
        return 0;
    // CB_GETCURSEL gives -1 when nothing is selected, which the range check below turns away.
    const auto item =
        static_cast<int>(plat::SendMessage(bar->list.m_hWnd, plat::CB_GETCURSEL, 0, 0));
    // Rebuilds the same list that FillFontSizes put in the box, so the item index maps to its
    // size; this holds as long as both use the unchanged fontSize_. Choosing the current size
    // again does nothing.
    const std::vector<int> sizes = FontSizeChoices(fontSize_);
    if (item >= 0 && item < static_cast<int>(sizes.size()) &&
        sizes[static_cast<std::size_t>(item)] != fontSize_)
        SetFontSize(sizes[static_cast<std::size_t>(item)]);
    return 0;
}

void TableFrameWnd::InstallKeyHandler() {
    if (KeyInputFrameWrap* keys = GetKeyWrap())
        keys->SetKeyLink(Link(this, static_cast<Link::Function>(&TableFrameWnd::OnKey)));
}

long TableFrameWnd::OnKey(void* event) {
    const auto& key = *static_cast<const KeyEvent*>(event);
    if (key.GetKeyCode().GetCode() == KEY_ESCAPE && key.GetKeyCode().IsPure() && GetHwnd())
        plat::PostMessage(GetHwnd(), plat::WM_CLOSE, 0, 0);
    return 0;
}
