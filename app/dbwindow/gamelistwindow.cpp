/*
 * Shows a chess database as a scrolling list with one row per game, searches it, and runs commands
 * on the selected rows. Lines count from 0 and games from 1; ItemOfLine and LineOfGame translate
 * between them. With the filter off, line n is game n + 1; after RunSearch the filter is on and
 * lines index found_, until ResetContent drops it. gameCount_ is the number of games listed, which
 * under a filter can be smaller than GetItemCount, the size of the database. View settings are
 * read when the window is built and written back when it is destroyed.
 */
#include "app/dbwindow/gamelistwindow.h"

#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/chess/gamereplaybuffer.h"
#include "app/chess/rzgame.h"
#include "app/chess/rzplayer.h"
#include "app/chess/rztournament.h"
#include "app/core/dates/packeddate.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/feedbackobject.h"
#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/collections/dragdropserver.h"
#include "app/db/database/database.h"
#include "app/db/database/databaselistsettings.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/libraries/dbchangeevent.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/manager/libtools.h"
#include "app/dbwindow/databaseviewstate.h"
#include "app/dbwindow/gametitlewindow.h"
#include "app/dbwindow/search/medalset.h"
#include "app/dbwindow/selectedgamearr.h"
#include "app/dialogs/askdialogs.h"
#include "app/toolkit/lists/linewindow.h"
#include "app/toolkit/lists/listfooter.h"
#include "framework/draw/brush.h"
#include "framework/draw/virtualdevice.h"
#include "platform/system/sound.h"
#include "platform/window/accessibility.h"

#include <algorithm>

namespace {

// The deletion mark of a header record's kind word.
constexpr std::uint16_t kDeletedMark = 0x80;
// Games tested between two looks at the keys (Escape ends a search).
constexpr int kSearchPumpInterval = 512;
// Searches over at least this many games show the progress display.
constexpr int kSearchProgressGames = 20000;
// The progress display's caption: "Searching".
constexpr std::int32_t kMsgSearching = 484;
// A search shows each of its first 99 finds at once, then every 5000th.
constexpr int kRowByRowFound = 99;
constexpr int kRefreshInterval = 5000;
// The event of games imported into a database (handled as added games).
constexpr std::int32_t kGamesImported = 77;
// The footer's height in pixels.
// The question for a game number.
constexpr std::int32_t kMsgGoToGameNumber = 448;
// Dates below this hold no year.
constexpr std::int32_t kFirstDated = 512;
// The list width, in line heights, above which dates show month and day.
constexpr int kFullDateWidth = 70;

} // namespace

// The order matters: gameCount_ is set before the title row sizes its number column from it, and
// LoadViewState comes last because it works through the title row and the footer and checks the
// stored lines against gameCount_.
GameListWindow::GameListWindow(Window* parent, Database* database, const Font& font)
    : DBListWin(parent, database, font), titleRow(std::make_unique<GameTitleWindow>(*this)) {
    gameCount_ = GetItemCount();
    titleRow->SetGameColumnTitles();
    titleRow->MeasureFont(*GetBody());
    titleRow->SetLargestGameNumber(gameCount_);
    SetTitleWindow(titleRow.get());
    titleRow->Show();
    CreateFooter(font);
    if (DatabaseListSettings* settings = ListSettings())
        LoadViewState(DatabaseViewState::Read(*settings));
}

// Null without a manager or a database. Callers test for that, and then the list neither loads nor
// stores its view.
DatabaseListSettings* GameListWindow::ListSettings() const {
    DBManager* manager = GetDBManager();
    return manager && GetDatabase() ? manager->GetListSettings(GetDatabase()) : nullptr;
}

void GameListWindow::ShowFoundCount() {
    if (ListFooter* footer = GetFooter())
        footer->SetFooterText(SString("n=") + SString(gameCount_));
}

SString GameListWindow::FooterCountText() const {
    return SString("n=") + SString(gameCount_) + "    ";
}

void GameListWindow::OnRowModesChanged() {
    titleRow->SetRowMode(GetRowMode(0));
}

// Measures the digits again and lays the columns out anew if the digit width or the largest number
// changed, so the frequent calls from Resize cost little. The size comes from GetItemCount rather
// than gameCount_, so a short search result does not narrow the column.
void GameListWindow::FitNumberColumn() {
    const int digitWidth = titleRow->GetDigitWidth();
    titleRow->MeasureFont(*GetBody());
    const int largest = GetItemCount();
    if (titleRow->GetDigitWidth() == digitWidth && titleRow->GetOptions().largestGame == largest)
        return;
    titleRow->SetLargestGameNumber(largest);
    titleRow->LayoutColumns();
    titleRow->Invalidate();
}

// The state is read, changed and written back as a whole: StoreViewState sets just the row mode
// and the place, and the other stored fields must survive.
GameListWindow::~GameListWindow() {
    if (DatabaseListSettings* settings = ListSettings()) {
        DatabaseViewState state = DatabaseViewState::Read(*settings);
        StoreViewState(state);
        state.Write(*settings);
    }
}

// Stored values are clamped here before use, since they come from outside the window. The format
// is applied before the place is restored, because showing the footer and resizing can change how
// many rows are visible.
void GameListWindow::LoadViewState(const DatabaseViewState& state) {
    titleRow->SetShares(state.namesWidth, state.tournamentWidth);
    GameListFormat format;
    format.firstNameLength = static_cast<std::int16_t>(
        std::clamp<std::int32_t>(state.nameLength, 0, kMaxFirstNameLength));
    format.switchA = state.showSource;
    format.switchB = state.showAnnotator;
    format.switchC = state.wideTitle;
    format.switchD = state.fullDate;
    format.switchE = state.showFooter;
    ApplyListFormat(format);
    SetAllRowModes(static_cast<std::uint8_t>(std::clamp<int>(state.rowModeDefault, 0, 2)));
    // Row modes run from 0 to 2; a stored value outside that range becomes the nearest valid one.
    storedTop_ = -1;
    storedCursor_ = -1;
    const int top = state.topLine;
    // The place is kept if more than five games follow the top line's index: with 200 games a top
    // line of 194 is restored (199 < 200), while 195 is dropped and the list starts at its
    // beginning. The same test guarantees top <= gameCount_ - 1, which the clamp below needs for
    // its bounds.
    if (top >= 0 && top + 5 < gameCount_) {
        storedTop_ = top;
        storedCursor_ = std::clamp(state.cursorLine, top, gameCount_ - 1);
    }
    // Without visible rows there is nothing to scroll yet; the stored place then waits for the
    // first Resize that has some.
    if (storedTop_ >= 0 && GetVisibleRows() > 0)
        RestorePlace();
}

void GameListWindow::StoreViewState(DatabaseViewState& state) {
    state.rowModeDefault = GetRowMode(0);
    if (IsFilterOn()) {
        const int game = ItemOfLine(GetTopLine());
        state.topLine = std::max(game - 1, 0);
        state.cursorLine = state.topLine;
        return;
    }
    state.topLine = GetTopLine();
    state.cursorLine = GetCursorLine();
}

void GameListWindow::Resize() {
    FitNumberColumn();
    DBListWin::Resize();
    if (storedTop_ >= 0 && GetVisibleRows() > 0)
        RestorePlace();
}

void GameListWindow::RestorePlace() {
    const int top = storedTop_;
    const int cursor = storedCursor_;
    storedTop_ = -1;
    storedCursor_ = -1;
    ScrollBy(top - GetTopLine(), false);
    // A page taller than the one the place was left on cannot scroll that far: the cursor
    // still goes to its game's row.
    SetCursorRow(std::clamp(cursor - GetTopLine(), 0, GetVisibleRows() - 1));
}

// A missing database or a negative count reads as an empty list, so callers can use the result as
// a bound without testing it.
int GameListWindow::GetItemCount() {
    Database* database = GetDatabase();
    return database ? std::max(database->GetGameCount(), 0) : 0;
}

// At least one first-name character is kept, so the 0 that LoadViewState lets through ends up as
// 1.
void GameListWindow::SetNameLength(int length) {
    MutableListFormat().nameLength = std::clamp(length, 1, kMaxFirstNameLength);
}

GameListFormat GameListWindow::GetListFormat() const {
    const ListFormat& kept = GetFormat();
    GameListFormat format;
    format.firstNameLength = static_cast<std::int16_t>(kept.nameLength);
    format.switchA = kept.showSource;
    format.switchB = kept.showAnnotator;
    format.switchC = kept.wideTitle;
    format.switchD = kept.fullDate;
    format.switchE = kept.showFooter;
    return format;
}

// The one place where a format takes effect, shared by loading and by the dialog. The title row
// keeps its own copies of the wide title and full date switches and must be told of them. Resize
// follows ShowFooter because the footer takes room from the rows.
void GameListWindow::ApplyListFormat(const GameListFormat& format) {
    SetNameLength(format.firstNameLength);
    ListFormat& kept = MutableListFormat();
    kept.showSource = format.switchA != 0;
    kept.showAnnotator = format.switchB != 0;
    kept.wideTitle = format.switchC != 0;
    kept.fullDate = format.switchD != 0;
    kept.showFooter = format.switchE != 0;
    titleRow->SetWideTitle(kept.wideTitle);
    titleRow->SetFullDate(kept.fullDate);
    ShowFooter(kept.showFooter);
    Resize();
    Invalidate();
}

// Returns false if the dialog was not confirmed, and nothing has changed then. Otherwise the
// format is applied, the date switch becomes the general default, and the rest is written to this
// database's settings at once instead of when the window closes.
bool GameListWindow::EditListFormat() {
    GameListFormat format = GetListFormat();
    if (!AskGameListFormat(format))
        return false;
    ApplyListFormat(format);
    DatabaseListSettings::SetFullDateDefault(format.switchD != 0);
    if (DatabaseListSettings* settings = ListSettings()) {
        DatabaseViewState state = DatabaseViewState::Read(*settings);
        StoreListFormat(state);
        state.Write(*settings);
    }
    return true;
}

// The two column widths come from the title row, which holds the current shares; LoadViewState
// hands them back to it through SetShares.
void GameListWindow::StoreListFormat(DatabaseViewState& state) const {
    const ListFormat& kept = GetFormat();
    state.namesWidth = static_cast<std::int16_t>(titleRow->GetOptions().namesShare);
    state.tournamentWidth = static_cast<std::int16_t>(titleRow->GetOptions().tournamentShare);
    state.nameLength = kept.nameLength;
    state.showSource = kept.showSource;
    state.showAnnotator = kept.showAnnotator;
    state.wideTitle = kept.wideTitle;
    state.fullDate = kept.fullDate;
    state.showFooter = kept.showFooter;
}

int GameListWindow::GetLineCount() {
    return std::max(gameCount_, 1);
}

// ---- Lines and games ----

int GameListWindow::ItemOfLine(int line) const {
    if (line < 0)
        return 0;
    // Under a filter the line is an index into the found games. The result 0 means that the line
    // has no game, which callers test before they use the number.
    if (IsFilterOn())
        return found_ && line < found_->GetCount() ? *found_->At(line) : 0;
    return line < gameCount_ ? line + 1 : 0;
}

// Takes a row of the page, not a line of the list. A negative line scrolls the list back to its
// start and answers game 1. With the filter off there is no upper check, so the result can exceed
// the number of games; OpenCurrent tests for this.
int GameListWindow::GameAtLine(int row) {
    const int line = row + GetTopLine();
    if (line < 0) {
        ScrollBy(-GetTopLine(), false);
        return 1;
    }
    if (IsFilterOn())
        return ItemOfLine(line);
    return line + 1;
}

// The inverse of ItemOfLine. Under a filter a game that was not found also gives 0, the same as
// the first line, so a caller that cannot be sure the game is listed has to check the answer with
// ItemOfLine, as AskGameNumber does.
int GameListWindow::LineOfGame(int game) const {
    if (!IsFilterOn())
        return game - 1;
    if (!found_)
        return 0;
    for (int i = 0; i < found_->GetCount(); ++i)
        if (*found_->At(i) == game)
            return i;
    return 0;
}

int GameListWindow::CurrentGame() {
    return GameAtLine(GetCursorRow());
}

int GameListWindow::FirstGame() {
    if (gameCount_ == 0)
        return 0;
    if (IsFilterOn())
        return ItemOfLine(0);
    return 1;
}

// Steps through the games in list order, and 0 means that there is no further one. If a search
// found games 4, 9 and 20, going forward from 9 gives 20, and going forward from 20 gives 0.
// Direction 0 asks for the first game.
int GameListWindow::NextGame(int direction, int game) {
    if (direction == 0)
        return FirstGame();
    if (IsFilterOn() && found_) {
        for (int i = 0; i < found_->GetCount(); ++i) {
            if (*found_->At(i) != game)
                continue;
            const int next = i + (direction > 0 ? 1 : -1);
            return next >= 0 && next < found_->GetCount() ? *found_->At(next) : 0;
        }
        return 0;
    }
    const int next = game + (direction > 0 ? 1 : -1);
    return next >= 1 && next <= gameCount_ ? next : 0;
}

// The selection holds rows relative to the top line, so the top line is added before the lookup.
// Rows without a game are left out. The result is null rather than an empty array, and callers
// treat null as having no selection.
std::unique_ptr<SelectedGameArr> GameListWindow::GetSelectedGames() {
    const std::vector<std::int32_t>& rows = GetRowMap().GetSelection();
    if (rows.empty())
        return nullptr;
    auto games = std::make_unique<SelectedGameArr>(static_cast<std::int32_t>(rows.size()));
    for (std::int32_t row : rows)
        if (const int game = ItemOfLine(row + GetTopLine()); game > 0)
            games->Append(game);
    if (games->IsEmpty())
        return nullptr;
    return games;
}

// ---- Operations ----

int GameListWindow::RunSearch(const GameSearchMask& mask) {
    Database* database = GetDatabase();
    // The window keeps its own copy of the mask: the database works with a pointer to it during
    // the search, and OpenCurrent passes it on later to open a found game at its match.
    GetOwnMask() = mask;
    found_ = std::make_unique<SortedLONGArr>(2000);
    gameCount_ = 0;
    AllowSearch();
    SetSearching(true);
    // The list shows the games found from the start: rows fill in as the search finds them.
    SetFilterOn(true);
    ClearSelection();
    Clear();
    // Another running operation refuses the search: the list stays empty.
    FeedBackManager* feedback = GetFeedBackManager();
    // Checked before BeginSearch, so a refused search leaves the database untouched but still runs
    // through the closing steps below with an empty result.
    const bool refused = feedback && feedback->IsOperationRunning();
    if (database && !refused) {
        refreshPending = true;
        // The game and replay buffers are created once and used again for each candidate.
        RZGame work;
        GameReplayBuffer info;
        // If no game can match, start stays kNoCandidate: the loop is skipped, no progress display
        // appears, and EndSearch still closes what BeginSearch opened.
        const int first = database->BeginSearch(&GetOwnMask());
        const int count = database->GetGameCount();
        const int start = first == kNoCandidate ? first : GameAt(first);
        // A search over a large database shows how far it got and the games found in the
        // progress display, whose cancel stops it as Escape in the list does.
        std::unique_ptr<FeedBackObject> progress;
        if (feedback && start != kNoCandidate && count - start >= kSearchProgressGames)
            progress = std::make_unique<FeedBackObject>(count - start + 1, 0,
                                                        GetPlainMessageText(kMsgSearching));
        // The database names the games that can match one after the other: a search of a
        // player's games tests those alone.
        int tested = 0;
        // The candidates ascend, so found_ fills in game order. NextSearchCandidate gets n + 1 as
        // its starting point; passing n could offer the same game again.
        for (int n = start; n != kNoCandidate && n <= count && SearchMayGoOn();
             n = database->NextSearchCandidate(n + 1)) {
            if (database->MatchGame(&GetOwnMask(), &info, &work, n) != kNoMatch) {
                found_->Append(n);
                gameCount_ = found_->GetCount();
                if (gameCount_ <= kRowByRowFound || gameCount_ % kRefreshInterval == 0)
                    RefreshFoundRows();
            }
            // Keys and the cancel button are looked at once in 512 tested games, since doing it
            // for each game would slow the search. The progress value counts from start, so a
            // search whose first candidate is far into the database still begins near zero.
            if (feedback && ++tested % kSearchPumpInterval == 0) {
                if (!progress)
                    feedback->ProcessPendingMessages();
                else if (progress->SetProgress(n - start, 1, gameCount_))
                    StopSearch();
            }
        }
        // The progress display is taken down before the final repaint of the list.
        progress.reset();
        database->EndSearch();
        refreshPending = false;
    }
    SetSearching(false);
    // A stopped search keeps the games found so far, and the count shown in the footer is theirs.
    gameCount_ = found_->GetCount();
    SetStatusText(GetPlainMessageText(kMsgNoGames));
    Clear();
    UpdateView(1);
    ShowFoundCount();
    countChanged_.Call(this);
    return gameCount_;
}

void GameListWindow::RefreshFoundRows() {
    const int shown = std::min(gameCount_ - GetTopLine(), GetVisibleRows());
    if (!refreshPending || shown < 0)
        return;
    // The newest found row and every row below it: the rows above kept their games.
    PaintRows(shown < 2 ? 0 : shown - 1, GetVisibleRows());
    // The update is forced because the search loop would otherwise hold back the painting.
    GetBody()->Update();
    // Once the page is full, later finds land below it and need no painting.
    if (shown >= GetVisibleRows())
        refreshPending = false;
}

// Returns from a search result to the whole database. The filter is switched off before found_ is
// freed, so no line is looked up in a list that is gone.
void GameListWindow::ResetContent() {
    gameCount_ = GetItemCount();
    SetFilterOn(false);
    found_.reset();
    SetStatusText(GetPlainMessageText(kMsgNoGames));
    // The count may have taken another digit: the number column widens to it.
    FitNumberColumn();
    countChanged_.Call(this);
}

// With several rows selected they are loaded together; otherwise the game at the cursor is opened,
// in a way that depends on its kind and on the filter.
void GameListWindow::OpenCurrent() {
    DBListFuncs* funcs = GetFuncs();
    if (gameCount_ == 0 || !funcs || !GetDatabase())
        return;
    if (GetSelectionCount() > 1) {
        if (std::unique_ptr<SelectedGameArr> games = GetSelectedGames())
            funcs->LoadSelectedGames(*games);
        return;
    }
    const int item = CurrentGame();
    // CurrentGame can answer with a number past the last game or with 0, so both ends are checked
    // before the database is asked about the item.
    if (item <= 0 || item > GetItemCount())
        return;
    if (GetDatabase()->GetItemKind(item) != HeaderRecord::KindGame) {
        funcs->OpenNativeGame(item);
        return;
    }
    // After a search the game opens at the position that matched, which needs the mask kept by
    // RunSearch.
    if (IsFilterOn())
        funcs->OpenGameAtMatch(item, GetOwnMask());
    else
        funcs->OpenGame(item);
}

// Flips the mark on each selected game, so a mixed selection stays mixed. The database must open
// for writing first; a game whose change fails is passed over without an event or a repaint.
void GameListWindow::ToggleDeletion() {
    Database* database = GetDatabase();
    if (gameCount_ == 0 || !database || database->OpenForWriting() != 0)
        return;
    std::unique_ptr<SelectedGameArr> games = GetSelectedGames();
    // Without a selection the game at the cursor is used. If that line has no game, the array
    // stays empty and the loop does nothing.
    if (!games) {
        games = std::make_unique<SelectedGameArr>(1);
        if (const int game = ItemOfLine(GetCursorLine()); game > 0)
            games->Append(game);
    }
    for (int i = 0; i < games->GetCount(); ++i) {
        const int game = *games->At(i);
        if (database->ToggleDeleted(game) != 0)
            continue;
        DBChangeEvent changed(database, DBChangeEvent::kItemChanged, this, game);
        if (AppEventBus* bus = GetAppEventBus())
            bus->Broadcast(changed, this);
        // Games outside the visible page need no painting here; they are drawn with their new mark
        // when they scroll into view.
        const int row = LineOfGame(game) - GetTopLine();
        if (row >= 0 && row < GetVisibleRows())
            PaintRows(row, row + 1);
    }
}

bool GameListWindow::CanDelete() const {
    Database* database = GetDatabase();
    return gameCount_ > 0 && database && database->IsWritable();
}

// Several selected rows lead to renaming a common player, which reports an unsuitable database
// itself; a single row leads to the header editor and needs the native format up front.
bool GameListWindow::CanEditSelection() const {
    return gameCount_ > 0 && (GetSelectionCount() > 1 || IsRzgDatabase());
}

bool GameListWindow::GoToNextTournament() {
    Database* database = GetDatabase();
    // Neighbouring lines of a search result need not be neighbouring games, so the jump is refused
    // with a beep.
    if (IsFilterOn()) {
        plat::MessageBeep(0);
        return false;
    }
    const int game = CurrentGame();
    if (!database || game <= 0)
        return false;
    // The search starts behind the current game. A result below 2 cannot lie behind any game and
    // counts as not found.
    const int next = database->FindTournamentBoundary(game + 1, true);
    if (next < 2 || next > gameCount_)
        return false;
    // The tournament's first game becomes the top line; a list that shows every game cannot
    // scroll that far, and its cursor goes to that game's row instead of staying on the top.
    const int line = next - 1;
    ScrollBy(line - GetTopLine(), false);
    SetCursorRow(line - GetTopLine());
    UpdateView(1);
    return true;
}

// Accepts a number from the whole database even under a filter, where the game may not be listed.
bool GameListWindow::AskGameNumber() {
    int number = std::max(CurrentGame(), 1);
    if (gameCount_ == 0 ||
        !AskNumber(GetPlainMessageText(kMsgGoToGameNumber), number, 1, std::max(GetItemCount(), 1)))
        return false;
    const int line = LineOfGame(number);
    if (ItemOfLine(line) != number)
        return false;
    GoToLine(line, 0);
    return true;
}

// One row opens the header editor, several rename the player they share. After an edit just the
// cursor's row is painted again.
bool GameListWindow::EditSelection() {
    if (GetSelectionCount() > 1)
        return RenameCommonPlayer();
    DBListFuncs* funcs = GetFuncs();
    const int item = ItemOfLine(GetCursorLine());
    if (!funcs || item <= 0 || !funcs->EditHeader(item))
        return false;
    PaintRows(GetCursorRow(), GetCursorRow() + 1);
    return true;
}

bool GameListWindow::CanPaste() const {
    Database* database = GetDatabase();
    return database && database->IsWritable() &&
           GetDragDropServer().GetGamesClipboard().GetCount() > 0;
}

// Finds a player who takes part in the selected games, with either colour. The two players of the
// first row are the candidates, and each later game strikes out those it lacks. For Smith - Jones
// followed by Brown - Smith, Jones drops out and Smith is the answer.
bool GameListWindow::CommonPlayer(RZPlayer& player) {
    Database* database = GetDatabase();
    const std::vector<std::int32_t>& rows = GetRowMap().GetSelection();
    if (!database || rows.empty())
        return false;
    GameHeader first;
    const int firstGame = ItemOfLine(rows.front() + GetTopLine());
    // The first row supplies the candidates, so it must be a readable game; later rows that are
    // not are skipped.
    if (firstGame <= 0 || database->LoadHeader(firstGame, &first) != 0 ||
        first.record.Kind() != HeaderRecord::KindGame)
        return false;
    bool white = true;
    bool black = true;
    for (std::size_t i = 1; i < rows.size() && (white || black); ++i) {
        GameHeader header;
        const int game = ItemOfLine(rows[i] + GetTopLine());
        if (game <= 0 || database->LoadHeader(game, &header) != 0 ||
            header.record.Kind() != HeaderRecord::KindGame)
            continue;
        auto plays = [&](const RZPlayer& p) {
            return header.whitePlayer == p || header.blackPlayer == p;
        };
        white = white && plays(first.whitePlayer);
        black = black && plays(first.blackPlayer);
    }
    if (!white && !black)
        return false;
    // If both candidates remain, as when the same two players meet in each game, the first game's
    // White is taken.
    player = white ? first.whitePlayer : first.blackPlayer;
    return true;
}

// Returns true on each path, also after an error message or a cancelled dialog: the command counts
// as handled, not as carried out.
bool GameListWindow::RenameCommonPlayer() {
    FeedBackManager* feedback = GetFeedBackManager();
    RzgDatabase* native = GetDatabase() ? GetDatabase()->AsRzgDatabase() : nullptr;
    if (!native) {
        if (feedback)
            feedback->ShowError(kMsgNoLibrary);
        return true;
    }
    RZPlayer player;
    if (!CommonPlayer(player)) {
        if (feedback)
            feedback->ShowError(kMsgNoCommonPlayer);
        return true;
    }
    SString name = PlayerText(player, kMaxFirstNameLength);
    if (!AskForText(GetPlainMessageText(kMsgPlayerName), name) || name.Len() == 0)
        return true;
    // Collects the selected games so that the replacement is limited to them. They are sorted
    // because rows can be selected in any order.
    SortedLONGArr games(GetSelectionCount());
    for (std::int32_t row : GetRowMap().GetSelection())
        if (const int game = ItemOfLine(row + GetTopLine()); game > 0)
            games.Append(game);
    games.Sort();
    LibTools(native).ReplacePlayer(player, RZPlayer(name), -1, -1, &games, true);
    UpdateView(1);
    // The event names the lowest game number. The array has at least one entry here, because
    // CommonPlayer succeeds only if the first selected row has a game.
    DBChangeEvent changed(DBChangeEvent::kItemChanged, GetDatabase(), *games.At(0));
    BroadcastAppEvent(changed);
    return true;
}

// Draws the titles of the first kDragImageRows games, with a row of dots if there are more.
// Returns null if there is nothing to drag.
std::unique_ptr<VirtualDevice> GameListWindow::MakeDragImage(const SelectedGameArr& games) {
    Database* database = GetDatabase();
    if (!database || games.GetCount() == 0)
        return nullptr;
    const int count = std::min(games.GetCount(), kDragImageRows);
    const bool more = games.GetCount() > kDragImageRows;
    auto image = std::make_unique<VirtualDevice>(*GetBody());
    // One row for each title shown, one more for the dots if needed, and a third of a row as a
    // margin at the bottom.
    const int height = kDragRowHeight * (count + (more ? 1 : 0)) + kDragRowHeight / 3;
    // Magenta fills the area behind the black text.
    image->ChangeBackgroundBrush(Brush(Color(ColorMagenta)));
    image->SetOutputSize(Size(std::max(GetOutputSizePixel().Width(), 1), height), true);
    Font font = GetPlainFont();
    font.ChangeHeight(kDragRowHeight);
    font.ChangeColor(Color(ColorBlack));
    image->ChangeFont(font);
    for (int row = 0; row < count; ++row) {
        GameHeader header;
        const int game = *games.At(row);
        const SString text = database->LoadHeader(game, &header) == 0
                                 ? header.GetTitle()
                                 : SString(kReadError) + SString(game);
        // Each title starts one pixel further right than the one above, which makes the rows look
        // like a slightly shifted stack.
        image->DrawTextA(Point(row, kDragRowHeight * row), text, 0, text.Len());
    }
    if (more)
        image->DrawTextA(Point(kDragImageRows, kDragRowHeight * kDragImageRows), SString("..."), 0,
                         3);
    return image;
}

bool GameListWindow::Paste() {
    DBManager* manager = GetDBManager();
    if (!CanPaste() || !manager)
        return false;
    return manager->CopyCollectionInto(GetDragDropServer().GetGamesClipboard(), GetDatabase()) == 0;
}

void GameListWindow::OnDatabaseChanged(std::int32_t kind, std::int32_t value) {
    // A running search appends to found_, and ResetContent would free it under the loop, so
    // changes are ignored until the search is over.
    if (IsSearching())
        return;
    if (kind == DBChangeEvent::kGamesAdded || kind == kGamesImported) {
        // Added games extend the list; a rewritten database (value -1) starts it anew within
        // the new count.
        if (value < 0 || !IsFilterOn())
            ResetContent();
        // Needed here as well for games added while a filter is on: the found games stay listed,
        // but larger game numbers now exist.
        FitNumberColumn();
        if (value < 0 && GetTopLine() > std::max(gameCount_ - 5, 0))
            ScrollBy(std::max(gameCount_ - 5, 0) - GetTopLine(), false);
    }
    // The base class comes last, so that it works with the new count and scroll position.
    DBListWin::OnDatabaseChanged(kind, value);
}

// ---- Row texts ----

SString GameListWindow::FlagLetters(std::uint32_t a, std::uint16_t b, bool withTeam) {
    // The bits of a decide which letters appear, and b picks the variant of some of them, mostly
    // capital against small. Example: a = 0x6 and b = 0x5 give "VC", as b & 3 is 1 and b has bit
    // 0x4 set.
    SString letters;
    if (a & 0x1)
        letters += "P";
    if (a & 0x2) {
        static const char* const kVariations[] = {"v", "V", "r", "R"};
        letters += kVariations[b & 3];
    }
    // The two share one place: if both bits are set in a, the second letter is dropped.
    if (a & 0x4)
        letters += (b & 0x4) ? "C" : "c";
    else if (a & 0x8)
        letters += (b & 0x8) ? "S" : "s";
    if (a & 0x300030)
        letters += (b & 0x300030) ? "A" : "a";
    if (a & 0x200)
        letters += (b & 0x200) ? "T" : "t";
    if (a & 0x4070000)
        letters += "M";
    if (a & 0x1000000)
        letters += "I";
    if (a & 0x80000)
        letters += "G";
    if (a & 0x2000000)
        letters += "F";
    if (withTeam)
        letters += "E";
    return letters;
}

// Gives the last name and the start of the first name, so Smith, John with length 2 becomes
// "Smith,Jo". The smallest of the three limits wins; if it is 0 or less, the comma is left out
// too.
SString GameListWindow::PlayerText(const RZPlayer& player, int length) {
    SString text = player.GetLastName();
    const SString first = player.GetFirstName();
    const int shown = std::min({length, kMaxFirstNameLength, static_cast<int>(first.Len())});
    if (shown > 0)
        text += SString(",") + SString(first.GetStr(), 0, static_cast<unsigned>(shown));
    return text;
}

// Round 3 with subround 2 gives " (3.2)", round 3 alone " (3)", and subround 2 alone " [2]". The
// leading space lets callers append the text directly, and nothing is added if both are 0.
SString GameListWindow::RoundText(int round, int subRound) {
    if (round != 0) {
        SString text = SString(" (") + SString(round);
        if (subRound != 0)
            text += SString(".") + SString(subRound);
        return text + ")";
    }
    if (subRound != 0)
        return SString(" [") + SString(subRound) + "]";
    return SString();
}

// Builds the tournament column, such as "Open (3);Source [Annotator]". Empty sources and
// annotators leave no separator behind.
SString GameListWindow::TournamentText(const GameHeader& header, bool withSource,
                                       bool withAnnotator) {
    std::uint8_t round = 0;
    std::uint8_t subRound = 0;
    header.GetRoundAndSubRound(round, subRound);
    SString text = header.tournament.GetDisplayName();
    // Records that are not games have no subround shown and take their round from GetRound.
    if (header.record.Kind() == HeaderRecord::KindGame)
        text += RoundText(round, subRound);
    else if (const int textRound = header.GetRound(); textRound != 0)
        text += SString(" (") + SString(textRound) + ")";
    if (withSource && header.source.GetDisplayName().Len() > 0)
        text += SString(";") + header.source.GetDisplayName();
    if (withAnnotator && header.annotator.GetDisplayName().Len() > 0) {
        if (text.Len() > 0)
            text += " ";
        text += SString("[") + header.annotator.GetDisplayName() + "]";
    }
    return text;
}

// Gives "2024", "2024/5" or "2024/5/17", depending on what is known. A known day with an unknown
// month keeps the month's place, as in "2024/0/17", so the day is not read as a month.
SString GameListWindow::DateText(std::int32_t date, bool full) {
    if (date < kFirstDated)
        return SString();
    const PackedDate packed(static_cast<std::uint32_t>(date));
    SString text(static_cast<int>(packed.GetYear()));
    if (full && (packed.GetMonth() != 0 || packed.GetDay() != 0)) {
        text += SString("/") + SString(static_cast<int>(packed.GetMonth()));
        if (packed.GetDay() != 0)
            text += SString("/") + SString(static_cast<int>(packed.GetDay()));
    }
    return text;
}

// ---- Painting ----

bool GameListWindow::IsDeleted(const GameHeader& header) const {
    // The mark is one bit of the kind word, which carries other bits too, so it has to be masked
    // out rather than compared.
    return (header.record.kindWord & kDeletedMark) != 0;
}

// Cuts characters off the end until the text fits the width. The loop stops at one character,
// which is drawn even if it is too wide; a width of 0 or less draws nothing.
void GameListWindow::DrawFitted(int x, int y, const SString& text, int width) {
    LineWindow& body = *GetBody();
    unsigned count = text.Len();
    while (count > 1 && body.GetTextSize(text, 0, count).Width() > width)
        --count;
    if (width > 0 && count > 0)
        body.DrawTextA(Point(x, y), text, 0, count);
}

// Paints one line in the mode of its row on the page. Horizontal scrolling counts in steps of one
// line height, and the title row gets the same offset so that titles and columns stay aligned.
int GameListWindow::PaintLine(int line, const Point& origin, int firstColumn) {
    UpdateFigurineMode();
    LineWindow& body = *GetBody();
    const int scroll = firstColumn * GetLineHeight();
    titleRow->SetScroll(scroll);
    const int game = ItemOfLine(line);
    if (!GetDatabase() || game <= 0) {
        // Lines without a game stay blank, apart from the first, which tells why the list is
        // empty.
        if (line == 0) {
            body.ChangeFont(GetPlainFont());
            body.DrawTextA(origin, GetStatusText(), 0, GetStatusText().Len());
        }
        return 0;
    }
    const int row = line - GetTopLine();
    // Modes belong to rows of the page, not to games, and exist for kRowModeCount rows; rows
    // beyond that are not drawn.
    if (row >= kRowModeCount)
        return 0;
    switch (GetRowMode(row)) {
    case kRowMoves:
        DrawMovesRow(game, origin, origin.X() + 2 - scroll, false);
        break;
    case kRowHeaderAndMoves:
        DrawHeaderAndMovesRow(game, origin, scroll);
        break;
    default:
        DrawHeaderRow(game, origin, scroll);
        break;
    }
    return 0;
}

// Describes the visible rows for screen readers, since the rows are painted and have no windows of
// their own. A row reads like "12. Smith,J - Jones,K, Open (3)", followed by result and date; if
// the header cannot be read, just the number remains.
bool GameListWindow::DescribeAccessible(plat::AccessibleQuery& query) {
    query.role = plat::AccessibleRole::List;
    query.name = "Games";
    query.selectableItems = true;
    if (!GetDatabase() || GetBody() == nullptr)
        return true;
    for (int row = 0; row < GetVisibleRows(); ++row) {
        const int line = GetTopLine() + row;
        const int game = ItemOfLine(line);
        // Games fill the page from the top without gaps, so the first row without one ends the
        // list.
        if (game <= 0)
            break;
        plat::AccessibleItem item;
        item.role = plat::AccessibleRole::ListItem;
        GameHeader header;
        std::string name = std::to_string(game) + ".";
        if (GetDatabase()->LoadHeader(game, &header) == 0) {
            const SString black = PlayerText(header.blackPlayer, GetNameLength());
            name += std::string(" ") + PlayerText(header.whitePlayer, GetNameLength()).GetStr();
            if (black.Len() > 0)
                name += std::string(" - ") + black.GetStr();
            for (const SString& part :
                 {TournamentText(header, false, false), header.GetResultValue().GetResultText(),
                  DateText(header.GetDate(), true)})
                if (part.Len() > 0)
                    name += std::string(", ") + part.GetStr();
        }
        item.name = name;
        item.selected = item.focused = line == GetCursorLine();
        item.rect = GetAccessibleRowRect(row);
        query.items.push_back(std::move(item));
    }
    return true;
}

// Draws the columns of one header record. The title row owns the column positions and decides
// which are shown, so rows and titles share one layout.
void GameListWindow::DrawHeaderRow(int game, const Point& origin, int scroll) {
    using T = GameTitleWindow;
    LineWindow& body = *GetBody();
    const T::Layout& c = titleRow->GetLayout();
    const int h = GetLineHeight();
    const int y = origin.Y();
    // The left edge of a column on the body.
    auto at = [&](T::Column column) { return Point(c.x[column] - scroll, y); };
    GameHeader header;
    if (GetDatabase()->LoadHeader(game, &header) != 0) {
        body.ChangeFont(GetPlainFont());
        const SString text = SString(kReadError) + SString(game);
        body.DrawTextA(at(T::kNames), text, 0, text.Len());
        return;
    }
    const bool deleted = IsDeleted(header);
    const bool isGame = header.record.Kind() == HeaderRecord::KindGame;
    Font font = deleted ? GetPlainFont() : GetBoldFont();
    if (deleted) {
        // The grey, struck-out font serves for the whole row of a deleted game, while other rows
        // use bold for the names and plain for the rest.
        font.ChangeColor(Color(ColorGray));
        font.ChangeStrikeout(true);
    }
    body.ChangeFont(font);
    // A narrow names column shows one first-name character.
    const int length = c.namesWidth < kShortNameColumn * h ? 1 : GetNameLength();
    SString names;
    if (isGame) {
        names = PlayerText(header.whitePlayer, length);
        const SString black = PlayerText(header.blackPlayer, length);
        if (black.Len() > 0)
            names += SString(" - ") + black;
    } else {
        names = header.title;
    }
    DrawFitted(at(T::kNames).X(), y, names, c.namesWidth);

    Font rest = deleted ? font : GetPlainFont();
    body.ChangeFont(rest);
    if (isGame && c.shown[T::kNumber]) {
        const SString number(game);
        body.DrawTextA(at(T::kNumber), number, 0, number.Len());
    }
    if (c.shown[T::kTournament]) {
        const SString event =
            TournamentText(header, GetFormat().showSource, GetFormat().showAnnotator);
        DrawFitted(at(T::kTournament).X(), y, event, c.tournamentWidth);
        const MedalSet medals(header.record.medals);
        if (medals.Count() > 0 && c.shown[T::kMedal]) {
            const int left = at(T::kMedal).X();
            // The medals end half a line height before the ECO column, or take two line heights if
            // that column is hidden. With a line height of 16 and ECO at 400, the right edge is
            // 392.
            const int right = c.shown[T::kEco] ? at(T::kEco).X() - h / 2 : left + 2 * h;
            medals.Draw(body, CRectangle(left, y + 1, right, y + h - 1));
            // Drawing the medals may leave another font selected, so the row's font is set again
            // for the columns that follow.
            body.ChangeFont(rest);
        }
    }
    // The remaining columns describe a game's play and do not apply to other records.
    if (!isGame)
        return;
    if (c.shown[T::kEco]) {
        const SString eco = header.GetEcoText();
        body.DrawTextA(at(T::kEco), eco, 0, eco.Len());
    }
    if (c.shown[T::kDate]) {
        // Month and day need the room of a wide list.
        const bool full =
            titleRow->GetOptions().fullDate && GetOutputSizePixel().Width() > kFullDateWidth * h;
        const SString date = DateText(header.GetDate(), full);
        body.DrawTextA(at(T::kDate), date, 0, date.Len());
    }
    if (c.shown[T::kResult]) {
        const SString result = header.GetResultValue().GetResultText();
        body.DrawTextA(at(T::kResult), result, 0, result.Len());
    }
    if (header.record.moveCount != 0 && c.shown[T::kMoves]) {
        const SString moves(static_cast<int>(header.record.moveCount));
        body.DrawTextA(at(T::kMoves), moves, 0, moves.Len());
    }
    if (c.shown[T::kFlags]) {
        const bool team = header.GetWhiteTeamIndex() >= 0 || header.GetBlackTeamIndex() >= 0;
        const SString flags =
            FlagLetters(header.GetContentFlags(), header.GetAnnotationKinds(), team);
        body.DrawTextA(at(T::kFlags), flags, 0, flags.Len());
    }
}

// Shows the moves as text with figurine pieces. Records that are not games have no moves and fall
// back to the header row.
void GameListWindow::DrawMovesRow(int game, const Point& origin, int x, bool deleted) {
    if (GetDatabase()->GetItemKind(game) != HeaderRecord::KindGame) {
        DrawHeaderRow(game, origin, 0);
        return;
    }
    bool readError = false;
    const SString text = MovesText(game, readError);
    FigurineFonts& fonts = GetFigurineText();
    fonts.SetFont(deleted ? GetGreyFont() : GetPlainFont());
    fonts.SelectFont(0);
    fonts.DrawText(Point(x, origin.Y()), text);
}

// The players' last names fill the room of the number and names columns, and the moves start where
// the tournament column would. Unreadable headers and other kinds of record are left to
// DrawHeaderRow, which handles both.
void GameListWindow::DrawHeaderAndMovesRow(int game, const Point& origin, int scroll) {
    const GameTitleWindow::Layout& c = titleRow->GetLayout();
    const int numberX = c.x[GameTitleWindow::kNumber];
    const int tournamentX = c.x[GameTitleWindow::kTournament];
    GameHeader header;
    if (GetDatabase()->LoadHeader(game, &header) != 0 ||
        header.record.Kind() != HeaderRecord::KindGame) {
        DrawHeaderRow(game, origin, scroll);
        return;
    }
    const bool deleted = IsDeleted(header);
    // One line height stays free between the names and the moves: with the number column at 0, the
    // tournament at 300 and a line height of 16, the names get 284 pixels.
    DrawHeaderSummary(header, Point(numberX - scroll, origin.Y()),
                      tournamentX - numberX - GetLineHeight());
    DrawMovesRow(game, origin, tournamentX - scroll, deleted);
}

// Uses last names alone to leave room for the moves, and omits the dash if Black has no name.
void GameListWindow::DrawHeaderSummary(const GameHeader& header, const Point& at, int width) {
    GetBody()->ChangeFont(IsDeleted(header) ? GetGreyFont() : GetBoldFont());
    SString summary = header.whitePlayer.GetLastName();
    if (header.blackPlayer.GetLastName().Len() > 0)
        summary += SString("-") + header.blackPlayer.GetLastName();
    DrawFitted(at.X(), at.Y(), summary, width);
}
