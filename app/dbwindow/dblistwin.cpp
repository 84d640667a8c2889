/*
 * Shows one database's items in a list window and turns keys, the mouse, menu commands and drags
 * into operations on them. The code here keeps the state that derived lists share (row modes,
 * first ply, filter mask, search flags) and leaves filling the list to their RunSearch and
 * ResetContent. Work that opens windows or tools goes to funcs_, which stays null until
 * CreateFuncs has run; until then those operations answer false. Copy and drag both take their
 * games from TakeTransferSelection, which sets the limit for both. Database events, mode changes
 * and filter changes end in a repaint through UpdateView.
 */
#include "app/dbwindow/dblistwin.h"

#include "app/chess/gamecursor.h"
#include "app/chess/headerrecord.h"
#include "app/chess/rzgame.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/collections/dragdropserver.h"
#include "app/db/database/database.h"
#include "app/db/libraries/dbchangeevent.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/manager/keyfiles.h"
#include "app/db/manager/keylistevent.h"
#include "app/db/window/dropdataobject.h"
#include "app/dbwindow/selectedgamearr.h"
#include "app/dialogs/fontdialog.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "app/toolkit/lists/linewindow.h"
#include "app/toolkit/lists/listfooter.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "framework/draw/virtualdevice.h"
#include "framework/window/clipboard.h"
#include "framework/window/dragdrop.h"
#include "framework/window/rzoledatasource.h"
#include "platform/window/dragdrop.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// The question for the first move of the rows.
constexpr std::int32_t kMsgFirstPly = 1710;
// The footer's height in pixels.
constexpr int kFooterHeight = 18;

// The moves of the cursor's line from ply first up to ply end: "12...Nf6 13.Bd3 Be7". A black
// move keeps its number ("12...") only at the start.
SString LineText(GameCursor& cursor, int first, int end) {
    SString text;
    for (int ply = first; ply < end; ++ply) {
        SString move = cursor.GetMoveText(ply);
        // The first empty move text ends the line, so a game shorter than the range gives just the
        // moves it has, without trailing blanks.
        if (move.Len() == 0)
            break;
        const char* dots = std::strstr(move.GetStr(), "...");
        // The pointer stands on the dots, so skipping three characters turns "13...Be7" into
        // "Be7". A white move such as "13.Bd3" has no three dots and keeps its number.
        if (ply > first && dots != nullptr)
            move = SString(dots + 3);
        if (text.Len() > 0)
            text += " ";
        text += move;
    }
    return text;
}

} // namespace

DBListWin::DBListWin(Window* parent, Database* database, const Font& font, std::uint32_t extraStyle)
    : ListWindow(parent,
                 ListStyleMultiSelect | ListStyleRowCursor | ListStyleBorder | ListStyleTitle |
                     ListStyleHorizontalBar | extraStyle,
                 font),
      database_(database), figurineText(GetBody()), statusText_(GetPlainMessageText(kMsgNoGames)) {
    // A press held on the rows drags the selected games out.
    GetBody()->GetPressTimer().ChangeTimeoutHdl(
        Link(this, static_cast<Link::Function>(&DBListWin::OnPressHeld)));
}

long DBListWin::OnPressHeld(void*) {
    StartDrag();
    return 0;
}

DBListWin::~DBListWin() = default;

// ---- Footer ----

void DBListWin::CreateFooter(const Font& font) {
    // The footer must exist before ShowFooter, which returns at once without one. A list that
    // never calls this has a null footer, and the other footer methods allow for that.
    footer = std::make_unique<ListFooter>(this);
    footer->SetFooterFont(font);
    ShowFooter(true);
    cursorLink = Link(this, static_cast<Link::Function>(&DBListWin::OnCursorShown));
}

void DBListWin::ShowFooter(bool show) {
    if (!footer)
        return;
    if (show) {
        SetBottomWindow(footer.get(), kFooterHeight);
        footer->Show();
    } else {
        SetBottomWindow(nullptr, 0);
        footer->Hide();
    }
}

long DBListWin::OnCursorShown(void*) {
    // While a search runs the footer keeps its last text, so neither the count nor the cursor game
    // is read for it.
    if (IsSearching() || !footer)
        return 0;
    // Each part may be empty. The import note brings its own gap of four blanks, so a missing note
    // leaves no hole between the count and the moves.
    footer->SetFooterText(FooterCountText() + ImportNoteText() + CursorItemText());
    return 0;
}

SString DBListWin::ImportNoteText() {
    const SString note = database_ ? database_->GetImportNote() : SString();
    return note.Len() == 0 ? note : note + "    ";
}

SString DBListWin::CursorItemText() {
    // Key lists answer sub-keys with a flag bit: above every item number.
    const int item = GetCursorRow() < 0 ? 0 : CurrentGame();
    // The upper bound also catches the flagged sub-keys: with 500 games item 500 passes, while 501
    // or a number with the flag bit gives no text.
    if (item <= 0 || !database_ || item > database_->GetGameCount())
        return SString();
    // An item whose header cannot be read is no text: its moves text reads "Read error".
    const int kind = database_->GetItemKind(item);
    // KindNone is let through on purpose of the check: MovesText then tries to load the item and
    // supplies the error text itself.
    if (kind != HeaderRecord::KindGame && kind != HeaderRecord::KindNone)
        return SString("Text");
    bool readError = false;
    return MovesText(item, readError);
}

SString DBListWin::MovesText(int game, bool& readError) {
    RZGame loaded;
    // A missing database counts as a read error too. Otherwise LoadGamePart reports success with
    // 0, and the moves are loaded as far as the last ply a row can show.
    readError = !database_ || database_->LoadGamePart(game, &loaded, kLastMovePly, 0, false) != 0;
    if (readError)
        return SString(kReadError);
    GameCursor cursor(&loaded);
    // SetFirstPly stores its value unchecked, so the limit is applied here: a first ply of 60
    // becomes 50. LineText stops before its end value, so that line covers ply values 50 to 69.
    return LineText(cursor, std::min(GetFirstPly(), maxFirstPly), kLastMovePly);
}

SString DBListWin::MovesText(int game, int plies) {
    RZGame loaded;
    // Unlike the overload above, a failure here gives an empty text and no error mark, so the
    // caller cannot tell it from a game without moves.
    if (!database_ || plies <= 0 ||
        database_->LoadGamePart(game, &loaded, plies + 1, 0, false) != 0)
        return SString();
    GameCursor cursor(&loaded);
    return LineText(cursor, 0, plies);
}

void DBListWin::CreateFuncs() {
    // MakeFuncs is virtual. Called from the constructor it would run this class's version even for
    // a derived list, so the call waits until the object is complete.
    funcs_ = MakeFuncs();
}

std::unique_ptr<DBListFuncs> DBListWin::MakeFuncs() {
    return std::make_unique<DBListFuncs>(this);
}

bool DBListWin::ForwardToFuncs5(int game) {
    return funcs_ && funcs_->OpenGame(game);
}

void DBListWin::UpdateFigurineMode() {
    // Polish and Russian notation write their own piece letters: no figurines.
    constexpr std::int32_t kPolish = 12;
    constexpr std::int32_t kRussian = 17;
    const ChessParams* chess = GetChessSettings();
    // Without settings the language counts as 0, which leaves the figurines on.
    const std::int32_t language = chess ? chess->LangChoice[0] : 0;
    figurineText.SetFigurineMode(language != kPolish && language != kRussian);
}

bool DBListWin::RequestClose() {
    if (!onSelect.IsSet())
        return false;
    onSelect.Call(this);
    return true;
}

void DBListWin::SetDatabase(Database* database) {
    // The pointer changes first, because ResetContent recounts the lines and has to see the new
    // database.
    database_ = database;
    ResetContent();
    Clear();
}

std::uint8_t DBListWin::GetRowMode(int row) const {
    return row >= 0 && row < kRowModeCount ? rowMode[static_cast<std::size_t>(row)] : kRowHeader;
}

void DBListWin::SetAllRowModes(std::uint8_t mode) {
    rowMode.fill(mode);
    OnRowModesChanged();
}

void DBListWin::CycleRowMode(int row) {
    // The bound on kRowModeCount keeps the index below inside the 300 stored modes; GetRowMode
    // answers kRowHeader for rows outside them.
    if (row < 0 || row >= kRowModeCount || row > GetVisibleRows() || GetLineCount() == 0)
        return;
    std::uint8_t& mode = rowMode[static_cast<std::size_t>(row)];
    // Adding 2 modulo 3 steps back by one without going below zero: 0 becomes 2, 2 becomes 1 (4 %
    // 3), and 1 becomes 0.
    mode = static_cast<std::uint8_t>((mode + 2) % 3);
    // Row 0 speaks for the whole list (AskFirstPly and CycleRowModes read its mode too), so only
    // its change is reported to the hook.
    if (row == 0)
        OnRowModesChanged();
    PaintRows(row, row + 1);
}

bool DBListWin::AskFirstPly() {
    int ply = firstPly_;
    // The dialog edits a local copy, so cancelling leaves the stored ply and the row modes as they
    // were.
    if (!AskNumber(GetPlainMessageText(kMsgFirstPly), ply, 0, maxFirstPly))
        return true;
    // Header rows show no moves, so a new first ply would not be visible in them. Row 0 decides,
    // and then all rows switch.
    if (GetRowMode(0) == kRowHeader)
        SetAllRowModes(kRowHeaderAndMoves);
    firstPlyOn = ply > 0;
    firstPly_ = ply;
    UpdateView(1);
    return true;
}

bool DBListWin::SelectAllLines() {
    // An empty list may still have its status line, which is no item; it must not end up selected.
    if (IsEmpty()) {
        ClearSelection();
        return false;
    }
    return SelectAll();
}

bool DBListWin::IsRzgDatabase() const {
    return database_ && database_->AsRzgDatabase() != nullptr;
}

void DBListWin::SetRowModesFullHeader() {
    SetAllRowModes(kRowHeader);
    // The column scroll goes back only here and in CycleRowModes; the two setters below leave it
    // where it is.
    ResetColumnScroll();
    UpdateView(1);
}

void DBListWin::SetRowModesHeaderAndMoves() {
    SetAllRowModes(kRowHeaderAndMoves);
    UpdateView(1);
}

void DBListWin::SetRowModesMovesOnly() {
    SetAllRowModes(kRowMoves);
    UpdateView(1);
}

void DBListWin::ToggleFilter() {
    if (filterOn) {
        ResetContent();
    } else {
        // RunSearch takes its mask by reference and keeps a copy for the list. Handing it ownMask
        // itself would let that write touch the mask being searched with, hence the local copy.
        const GameSearchMask mask = ownMask;
        RunSearch(mask);
    }
    UpdateView(1);
}

void DBListWin::CycleRowModes() {
    // Rows that were cycled one by one lose their own modes: all take the successor of row 0's
    // mode, whatever they showed before.
    SetAllRowModes(static_cast<std::uint8_t>((rowMode[0] + 2) % 3));
    ResetColumnScroll();
    UpdateView(1);
}

void DBListWin::ResetRowModes() {
    // One header row among the stored modes is enough to reset them all. If there is none, the
    // rows keep their mix of the other two modes.
    if (std::find(rowMode.begin(), rowMode.end(), kRowHeader) != rowMode.end())
        SetAllRowModes(kRowHeader);
}

bool DBListWin::KeyInput(const KeyEvent& event) {
    // A nested call returns false, so the key it carries is left to others. The flag is cleared
    // only after HandleKey returns, so HandleKey must call ListWindow::KeyInput by its qualified
    // name; a virtual call would end here.
    if (inKeyInput)
        return false;
    inKeyInput = true;
    const bool taken = HandleKey(event);
    inKeyInput = false;
    return taken;
}

bool DBListWin::HandleKey(const KeyEvent& event) {
    const KeyCode& code = event.GetKeyCode();
    switch (code.GetCode()) {
    case KEY_ESCAPE:
        if (!searching_)
            return ListWindow::KeyInput(event);
        // This only clears a flag. The running search ends when it next asks SearchMayGoOn, so
        // searching_ may still be true after this call.
        StopSearch();
        return true;
    case KEY_DELETE:
        ToggleDeletion();
        return true;
    case KEY_HOME:
        ResetRowModes();
        return ListWindow::KeyInput(event);
    case KEY_END:
        // End (with Ctrl too) shows the last page with the cursor on the last line.
        if (code.IsShift())
            return ListWindow::KeyInput(event);
        ListWindow::KeyInput(event);
        SetCursorRow(
            std::clamp(GetLineCount() - 1 - GetTopLine(), 0, std::max(GetVisibleRows() - 1, 0)));
        return true;
    default:
        return ListWindow::KeyInput(event);
    }
}

bool DBListWin::MouseWheel(const MouseEvent& event) {
    ScrollByWheel(event.GetWheelDelta());
    return true;
}

void DBListWin::OnAppEvent(AppEvent& event) {
    // A key of this list's database classified games, or goes on classifying them: its key
    // lists redraw, so that they count their games as they are now.
    if (const auto* keys = dynamic_cast<const KeyListEvent*>(&event)) {
        // A key kind of 0 means a game list, which shows no counts per key and so skips the
        // repaint. A running search skips it as well.
        if (database_ && keys->database == database_ && GetKeyKind() != 0 && !IsSearching())
            UpdateView(1);
        return;
    }
    auto* change = dynamic_cast<DBChangeEvent*>(&event);
    if (!change || !database_ || change->GetDatabase() != database_)
        return;
    // Only changes of the list's own database get this far, so overrides of OnDatabaseChanged need
    // not compare it again.
    OnDatabaseChanged(change->kind, change->GetValue());
}

void DBListWin::OnDatabaseChanged(std::int32_t /*kind*/, std::int32_t /*value*/) {
    UpdateView(1);
}

std::unique_ptr<SelectedGameArr> DBListWin::TakeTransferSelection() {
    std::unique_ptr<SelectedGameArr> games = database_ ? GetSelectedGames() : nullptr;
    // Exactly 20,000 games still pass; 20,001 bring the message and null. Callers see the same
    // null for no database, no selection and too many games, so they need no message of their own.
    if (!games || games->GetCount() <= kMaxTransferGames)
        return games;
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(SString("At most ") + SString(kMaxTransferGames) +
                            " games can be copied or dragged at once; " +
                            SString(games->GetCount()) + " are selected.");
    return nullptr;
}

namespace {

// The text of the games last copied, as the system clipboard got it.
SString& LastCopiedGamesText() {
    // One text serves all lists of the program, so a copy made in one list is recognised by a
    // paste in another. It is created empty at the first call.
    static SString text;
    return text;
}

} // namespace

bool DBListWin::CopySelection() {
    Database* database = GetDatabase();
    std::unique_ptr<SelectedGameArr> games = TakeTransferSelection();
    // Games are returned only when there is a database, so this check also covers the uses of the
    // database pointer below.
    if (!games)
        return false;
    GameCollection& clipboard = GetDragDropServer().GetGamesClipboard();
    // The old content goes only after the selection was accepted; a refused copy leaves both
    // clipboards as they were.
    clipboard.Clear();
    games->Sort();
    clipboard.AddGames(DirEntry(database->path), *games);
    // The text is kept exactly as it goes to the system clipboard, because HoldsCopiedGames later
    // compares the two.
    LastCopiedGamesText() = CopiedGamesText(*database, *games);
    Clipboard::Clear();
    Clipboard::CopyString(LastCopiedGamesText());
    return true;
}

SString DBListWin::CopiedGamesText(Database& database, const SortedLONGArr& games) {
    std::string text;
    const int count = games.GetCount();
    GameHeader header;
    for (int i = 0; i < count && i < kCopiedGameLines; ++i) {
        const std::int32_t* number = games.At(i);
        // A game whose header cannot be read gets no line but still uses one of the 100 places.
        // For 250 games the text has at most 100 titles and then "... and 150 more games".
        if (number == nullptr || database.LoadHeader(*number, &header) != 0)
            continue;
        text += header.GetTitle().GetStr();
        text += "\r\n";
    }
    if (count > kCopiedGameLines)
        text += "... and " + std::to_string(count - kCopiedGameLines) + " more games\r\n";
    return SString(text.c_str());
}

bool DBListWin::HoldsCopiedGames(const SString& clipboardText) {
    // The clipboard may hand line ends back in its own form: they are compared without.
    const auto lines = [](const SString& text) {
        // Without '\r' and trailing line ends or zero characters, "A\r\nB\r\n" and "A\nB" both
        // come out as "A\nB".
        std::string plain;
        for (unsigned k = 0; k < text.Len(); ++k)
            if (text[k] != '\r')
                plain += text[k];
        while (!plain.empty() && (plain.back() == '\n' || plain.back() == '\0'))
            plain.pop_back();
        return plain;
    };
    const std::string copied = lines(LastCopiedGamesText());
    // Before the first copy the stored text is empty; without this test an empty clipboard would
    // count as holding copied games.
    return !copied.empty() && lines(clipboardText) == copied;
}

// ---- Drag and drop ----

std::unique_ptr<VirtualDevice> DBListWin::MakeDragImage(const SelectedGameArr& /*games*/) {
    return nullptr;
}

bool DBListWin::StartDrag() {
    const FeedBackManager* feedback = GetFeedBackManager();
    // A drag already running (dropAllowed false) blocks a second one. The display flag counts only
    // when there is a feedback manager.
    if (!dropAllowed || GetLineCount() == 0 || (feedback && !feedback->GetDisplayFlag()))
        return false;
    // The selection is kept in a member because OnRenderGames reads it while ExecuteDrag is
    // running.
    dragSelection = TakeTransferSelection();
    if (!dragSelection)
        return false;
    // Makes the next request collect anew; otherwise a target would get the bytes of an earlier
    // drag.
    dragRendered = false;
    dragImage_ = MakeDragImage(*dragSelection);
    if (dragImage_) {
        const Point at = GetBody()->OutputToScreenPixel(Point(0, 0));
        plat::ImageList_DragEnter(nullptr, at.X(), at.Y());
    }
    // Drop and IsIdle read this flag: during the drag the list refuses its own games and does not
    // count as idle. It must be set again once ExecuteDrag returns, or the list would take no
    // further drag or drop.
    dropAllowed = false;
    ExecuteDrag(static_cast<unsigned short>(plat::RegisterClipboardFormat(GamesDropData::kFormat)),
                Link(this, static_cast<Link::Function>(&DBListWin::OnRenderGames)));
    dropAllowed = true;
    if (dragImage_)
        plat::ImageList_EndDrag();
    return true;
}

// Runs as a callback of ExecuteDrag. It returns 1 when the bytes were handed over and 0 when there
// is nothing to give.
long DBListWin::OnRenderGames(void* request) {
    auto* render = static_cast<RenderRequest*>(request);
    if (!render || !render->global || !dragSelection || !database_)
        return 0;
    // A target may ask more than once; the games are collected at its first request.
    if (!dragRendered) {
        GameCollection games;
        dragSelection->Sort();
        games.AddGames(DirEntry(database_->path), *dragSelection);
        dragData = GamesDropData(games).GetBytes();
        dragRendered = true;
    }
    *render->global = dragData;
    return 1;
}

unsigned long DBListWin::QueryDrop(const DropEvent& event) {
    for (const char* format : {GamesDropData::kFormat, LibItemDropData::kFormat})
        if (event.HasClipboardFormat(static_cast<int>(plat::RegisterClipboardFormat(format))))
            return plat::DROPEFFECT_COPY;
    return plat::DROPEFFECT_NONE;
}

bool DBListWin::Drop(const DropEvent& event) {
    DBManager* manager = GetDBManager();
    if (!dropAllowed || !database_ || !manager)
        return false;
    const std::unique_ptr<GameCollection> games = ReadDroppedGames(event);
    // A null collection means that nothing could be read from the drop; CopyCollectionInto reports
    // success with 0.
    return games && manager->CopyCollectionInto(*games, database_) == 0;
}

// ---- Operations the commands ask for ----

bool DBListWin::IsRzFileDatabase() const {
    return database_ && database_->AsFileDatabase() != nullptr;
}

bool DBListWin::CanCreateSearchBooster() const {
    DBManager* manager = GetDBManager();
    // IsRzgDatabase is false for a null database, so it has to stand before the use of the path.
    // The three methods below rely on the same order.
    return manager && IsRzgDatabase() && !manager->HasSearchBooster(SString(database_->path));
}

bool DBListWin::CreateSearchBooster() {
    DBManager* manager = GetDBManager();
    return manager && IsRzgDatabase() && manager->BuildSearchBooster(SString(database_->path));
}

bool DBListWin::CanDeleteSearchBooster() const {
    DBManager* manager = GetDBManager();
    return manager && IsRzgDatabase() && manager->HasSearchBooster(SString(database_->path));
}

bool DBListWin::DeleteSearchBooster() {
    DBManager* manager = GetDBManager();
    return manager && IsRzgDatabase() && manager->DeleteSearchBooster(SString(database_->path));
}

bool DBListWin::ClassifyAllKeys() {
    if (!database_)
        return false;
    KeyFiles files(database_);
    files.ClassifyAll(false, false);
    return true;
}

bool DBListWin::ArchiveDatabase() {
    return IsRzFileDatabase() && funcs_ && funcs_->ArchiveDatabase();
}

bool DBListWin::PhysicallyDelete() {
    return IsRzFileDatabase() && funcs_ && funcs_->PhysicallyDelete();
}

bool DBListWin::IsOnRemovableMedium() const {
    if (!database_)
        return false;
    const std::string path(database_->path.GetStr());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "/media/usb/games" passes, "/home/media/games" does not.
    return path.rfind("/media/", 0) == 0 || path.rfind("/run/media/", 0) == 0;
}

bool DBListWin::InstallToHardDisk(SString& installed) {
    DBManager* manager = GetDBManager();
    return manager && database_ &&
           manager->InstallDatabase(SString(database_->path), installed) == 0;
}

bool DBListWin::NewTextFile(TextFileParams& params) {
    return funcs_ && funcs_->CreateTextFile(params);
}

bool DBListWin::NewPosition() {
    return funcs_ && funcs_->NewPositionGame(true, database_);
}

bool DBListWin::HasGameWindow() {
    return funcs_ && funcs_->HasGameWindow();
}

bool DBListWin::SaveGameHere() {
    return database_ && funcs_ && funcs_->SaveGameHere();
}

bool DBListWin::ReplaceGameHere() {
    return database_ && funcs_ && funcs_->ReplaceGameHere();
}

bool DBListWin::CanReplaceFromGameWindow() {
    // A cursor without an item gives 0 and fails the check before GetItemKind is asked about it.
    const int game = CurrentGame();
    return database_ && game > 0 && database_->IsWritable() && database_->GetGameCount() > 0 &&
           database_->GetItemKind(game) == HeaderRecord::KindGame && GetSelectionCount() == 1 &&
           HasGameWindow();
}

bool DBListWin::CrossTable() {
    if (!database_ || !funcs_)
        return false;
    // With one selected row the cursor game decides, just as with none; the selection itself
    // counts only from two rows on.
    if (GetSelectionCount() > 1) {
        std::unique_ptr<SelectedGameArr> games = GetSelectedGames();
        return games && funcs_->CrossTableOfSelection(*games);
    }
    const int game = CurrentGame();
    return game > 0 && funcs_->CrossTableOfGame(game);
}

bool DBListWin::ShowLine(int line) {
    if (line < 0 || line >= GetLineCount())
        return false;
    ScrollBy(line - GetTopLine(), false);
    SetCursorRow(std::max(line - GetTopLine(), 0));
    UpdateView(1);
    return true;
}

bool DBListWin::LoadPrevious() {
    int changed = 0;
    // The change count is not looked at: the item under the cursor is opened even if the cursor
    // could not move.
    MoveCursorUp(1, false, changed);
    OpenCurrent();
    return true;
}

void DBListWin::ContextMenu(const MouseEvent& event) {
    if (funcs_)
        funcs_->BuildContextMenu()->TrackAt(this, event);
}

bool DBListWin::ProcessMenuCommand(unsigned long command) {
    return funcs_ && funcs_->ExecuteMenuCode(static_cast<int>(command));
}

bool DBListWin::ChooseListFont() {
    // The dialog works on a copy of the font, so cancelling changes nothing.
    Font font = GetPlainFont();
    if (!PickFont(font, false))
        return false;
    ChangeFont(font);
    // The move texts have their own drawer with its own font; without this line they would keep
    // the old one beside the new row texts.
    figurineText.SetFont(font);
    Resize();
    Invalidate();
    return true;
}

bool DBListWin::SearchDialog(bool ask) {
    DBManager* manager = GetDBManager();
    // A native database stores medals: the dialog offers their page.
    const int medals = IsRzgDatabase() ? 1 : 0;
    // Without asking, the manager's mask is used as it stands. On cancel the method returns before
    // RunSearch, so the present filter stays.
    if (!manager || !manager->GetSearchMask() ||
        (ask && !manager->EditSearchMask(medals, SString())))
        return false;
    RunSearch(*manager->GetSearchMask());
    return true;
}

void DBListWin::AddCurrentGameEntry(RZPopupMenu& menu) const {
    constexpr std::int32_t kMsgReplaceGame = 2035;
    menu.AppendItem(kReplaceFromGameWindow, GetUiMessageText(kMsgReplaceGame));
}

void DBListWin::CopyOwnMask(GameSearchMask& target) const {
    target = ownMask;
}

SString DBListWin::GetEditMenuText() {
    // The menu text of the number with "..." (the top bit) and the key without modifiers.
    constexpr std::uint32_t kMsgEditWithDots = 1345u | 0x80000000u;
    return GetMenuItemText(kMsgEditWithDots, SString("F2"), 0);
}
