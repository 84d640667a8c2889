// The game window's operations on the opening book of its book pane and on the database its
// game came from: opening and creating books, checking that the book's tree may be read or
// written (with the message that says why not), importing games and other books into it,
// copying a book from a CD, marking tournament moves and finding the game in the database's
// opening key.
#include "app/books/bookfilecommands.h"
#include "app/books/positiontree.h"
#include "app/books/rtgbook.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/rzfiledatabase.h"
#include "app/db/keys/ckoio.h"
#include "app/db/manager/dbmanager.h"
#include "app/engines/bookmanager.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/gamewindow/gamewin/clockedgamewin.h"
#include "app/panes/book/bookingamewindow.h"
#include "app/panes/bookdialogs/choosebookfile.h"
#include "app/panes/enginedialogs/bookimportdialogs.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "platform/system/filesystem.h"
#include "platform/system/uiservice.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

// The static inside the function is built on the first call and handed out by reference, so the
// setter below can replace it by plain assignment. Until then it holds the real dialog,
// AskBookImportRange.
ClockedGameWin::ImportRangeAsker& ImportRangeAskerSlot() {
    static ClockedGameWin::ImportRangeAsker asker = &AskBookImportRange;
    return asker;
}

ClockedGameWin::LineToBookAsker& LineToBookAskerSlot() {
    static ClockedGameWin::LineToBookAsker asker = &AskLineToBook;
    return asker;
}

// The positions file of the book pane's book, or null.
PositionTree* TreeOf(RtgBook* book) {
    return book ? book->GetTree() : nullptr;
}

// The user picks a book file ("*.rtg"), starting in the folder of the last book opened, which
// then becomes that folder; false for Cancel.
bool ChooseBookFile(plat::HWND owner, bool open, SString& chosen) {
    ChessParams* chess = GetChessSettings();
    std::string path = chess ? chess->LastBookOpen.GetFull().GetStr() : std::string();
    const std::vector<plat::FileFilter> filters = {{"Opening books (*.rtg)", "*.rtg"}};
    // The path goes in as the starting folder and comes back as the chosen file. An empty path
    // counts as Cancel, so the caller is not handed an empty file name.
    if (!plat::GetUiService().ChooseFile(owner, open, filters, path) || path.empty())
        return false;
    chosen = SString(path.c_str());
    if (chess)
        chess->LastBookOpen = DirEntry(chosen).GetPath();
    return true;
}

// The user confirmed the import: the range of games, from the installed asker.
bool AskImportRange(Database& database, int& first, int& last) {
    // An empty asker counts as a refusal, so no games are imported. AddLineToBook treats its own
    // empty asker the other way round and goes ahead without asking.
    const ClockedGameWin::ImportRangeAsker& asker = ImportRangeAskerSlot();
    return asker && asker(database, first, last);
}

} // namespace

void ClockedGameWin::SetImportRangeAsker(ImportRangeAsker asker) {
    ImportRangeAskerSlot() = std::move(asker);
}

void ClockedGameWin::SetLineToBookAsker(LineToBookAsker asker) {
    LineToBookAskerSlot() = std::move(asker);
}

RtgBook* ClockedGameWin::GetBook() const {
    const BookInGameWindow* pane = GetBookPane();
    return pane ? pane->GetBook() : nullptr;
}

// The cast yields null for a book that is not an RtgBook, and the pane is then given null, just as
// when the caller passes null.
void ClockedGameWin::SetBook(ChessEngine64::OpeningsBook* book) {
    if (BookInGameWindow* pane = GetBookPane())
        pane->SetBook(dynamic_cast<RtgBook*>(book));
}

// Zero stands for no pane, no book or no positions file alike, so the bit tests of the callers
// fail without separate null checks.
int ClockedGameWin::GetBookTreeAccess() const {
    const PositionTree* tree = TreeOf(GetBook());
    return tree ? tree->GetAccessMode() : 0;
}

// Passing this check also proves that the tree exists, because a nonzero access mode can come only
// from a tree. ImportGamesIntoBook and ImportBookFile rely on that when they use the tree without
// a null check.
bool ClockedGameWin::CanWriteBookTree() {
    if ((GetBookTreeAccess() & kTreeWrite) != 0)
        return true;
    ComplainBookNotWritable();
    return false;
}

void ClockedGameWin::ComplainBookNotWritable() {
    ShowErrorMessage(GetBook() ? kMsgBookNotWritable : kMsgNoBook);
}

bool ClockedGameWin::CanReadBookTree() {
    if ((GetBookTreeAccess() & kTreeRead) != 0)
        return true;
    ComplainBookNotReadable();
    return false;
}

void ClockedGameWin::ComplainBookNotReadable() {
    ShowErrorMessage(GetBook() ? kMsgBookNotReadable : kMsgNoBook);
}

void ClockedGameWin::ShowErrorMessage(std::int32_t message) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(GetMessageText(message));
}

// Shows no message, unlike CanReadBookTree, although it tests the same bit. CopyBookToDisk reports
// the failure itself.
bool ClockedGameWin::CanCopyBookToDisk() {
    return (GetBookTreeAccess() & kTreeRead) != 0;
}

// A true result implies that the book pane exists, since the write bit is read through it. The two
// tournament toggles depend on this and on the short-circuit when they call the pane directly.
bool ClockedGameWin::IsBookTreeInTabs() {
    return (GetBookTreeAccess() & kTreeWrite) != 0 && IsBookTabVisible();
}

bool ClockedGameWin::CanEditBookTree() {
    const BookInGameWindow* pane = GetBookPane();
    return IsBookTreeInTabs() && pane && pane->HasWritableTree();
}

bool ClockedGameWin::AddLineToBook() {
    if (!CanEditBookTree())
        return false;
    // The question comes after the edit check, so the user is not asked about a line that could
    // not be added. An empty asker means no question.
    const LineToBookAsker& asker = LineToBookAskerSlot();
    if (asker && !asker())
        return false;
    return GetBookPane()->AddCurrentLine();
}

bool ClockedGameWin::ToggleTournamentMove() {
    return IsBookTreeInTabs() && GetBookPane()->ToggleTournamentMark();
}

bool ClockedGameWin::ToggleNoTournamentMove() {
    return IsBookTreeInTabs() && GetBookPane()->ToggleNoTournamentMark();
}

void ClockedGameWin::UpdateBookPane(const void* word) {
    (void)word;
    BookInGameWindow* pane = GetBookPane();
    const GameDocument::MiniGameKernel* kernel = GetKernel();
    if (!pane || !kernel)
        return;
    const RtgBook* book = pane->GetBook();
    // A hidden pane is left alone while its book has the game's variant. When the variants differ
    // it follows even if hidden, so that a book of another variant does not stay attached to the
    // game.
    if (IsBookTabVisible() || (book && book->GetVariant() != kernel->GetVariant()))
        pane->FollowVariant();
}

bool ClockedGameWin::OpenBookFile(bool create) {
    BookInGameWindow* pane = GetBookPane();
    ChessEngine64::BookManager* manager = ChessEngine64::GetBookManager();
    GameDocument::MiniGameKernel* kernel = GetKernel();
    if (!pane || !manager || !kernel)
        return false;
    ChessParams* chess = GetChessSettings();
    SString path;
    SString folder = chess ? chess->LastBookOpen.GetFull() : SString();
    ChessEngine64::OpeningsBook* book =
        OpenBookWithDialog(*manager, GetHWND(), path, folder, kernel->GetVariant(), create);
    if (!book)
        return false;
    // Stored only once a book is open, so a cancelled or failed attempt leaves the remembered
    // folder as it was.
    if (chess)
        chess->LastBookOpen = DirEntry(folder);
    SetBook(book);
    manager->ReleaseBook(book); // the pane holds its own reference
    if (!IsPaneVisible(kBookSlot))
        SelectBookTab();
    return true;
}

// Takes the position count from before an import and reports the growth. Without a tree the count
// falls back to the old one and zero is shown. The comparison guards the unsigned subtraction: 120
// before and 150 after gives 30, while 150 before and 120 after gives 0 instead of wrapping to a
// huge number.
void ClockedGameWin::ReportNewTreePositions(std::uint32_t before) {
    const PositionTree* tree = TreeOf(GetBook());
    const std::uint32_t after = tree ? tree->GetPositionCount() : before;
    const SString text = GetMessageText(kMsgNewTreePositions) + SString(": ") +
                         SString(std::to_string(after > before ? after - before : 0).c_str());
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowInfo(text);
}

bool ClockedGameWin::ImportGamesIntoBook() {
    if (!CanWriteBookTree())
        return false;
    DBManager* manager = GetDBManager();
    RZFileDatabase* database =
        manager ? SelectAndOpenDatabase(*manager, GetHWND(), false) : nullptr;
    if (!database)
        return false;
    PositionTree* tree = TreeOf(GetBook());
    // The range starts as the whole database, counted from 1, and the asker may change it.
    int first = 1;
    int last = database->GetGameCount();
    bool imported = false;
    if (AskImportRange(*database, first, last)) {
        // The count has to be read before any game is added, or the report would show no growth.
        // The report also appears when AddGamesToBook returns false.
        const std::uint32_t before = tree->GetPositionCount();
        imported = BookFileCommands(tree).AddGamesToBook(*database, first, last, tree->maxPly);
        UpdateBookPane(nullptr);
        ReportNewTreePositions(before);
    }
    // Reached after a refused range as well, so each database opened above is closed again.
    manager->CloseDatabase(database);
    return imported;
}

bool ClockedGameWin::ImportBookFile() {
    if (!CanWriteBookTree())
        return false;
    SString chosen;
    if (!ChooseBookFile(GetHWND(), true, chosen))
        return false;
    PositionTree* tree = TreeOf(GetBook());
    const std::uint32_t before = tree->GetPositionCount();
    // A failed merge is reported as an unreadable book, and neither the pane update nor the count
    // of new positions follows.
    if (!BookFileCommands(tree).MergeBookFile(chosen)) {
        ComplainBookNotReadable();
        return false;
    }
    UpdateBookPane(nullptr);
    ReportNewTreePositions(before);
    return true;
}

// Saves the tree under a new name, then opens that copy and puts it in the pane, so later edits go
// to the copy. A false result can therefore also mean that the file was written but could not be
// opened again.
bool ClockedGameWin::CopyBookToDisk() {
    if (!CanCopyBookToDisk()) {
        ComplainBookNotReadable();
        return false;
    }
    if (!AskOkCancel(GetMessageText(kMsgCopyBookToDisk)))
        return false;
    SString target;
    if (!ChooseBookFile(GetHWND(), false, target))
        return false;
    if (!BookFileCommands(TreeOf(GetBook())).SaveBookAs(target)) {
        ComplainBookNotWritable();
        return false;
    }
    ChessEngine64::BookManager* manager = ChessEngine64::GetBookManager();
    ChessEngine64::OpeningsBook* copy = manager ? manager->OpenBook(target) : nullptr;
    if (!copy)
        return false;
    SetBook(copy);
    // Released after SetBook, so the pane has taken its reference before this one is given up.
    manager->ReleaseBook(copy);
    UpdateBookPane(nullptr);
    return true;
}

SString ClockedGameWin::GetGameDatabasePath() {
    const CGameFrameWnd* frame = GetFrame();
    return frame ? frame->GetDatabasePath() : SString();
}

// Opens the game's database, lends it to the callback and closes it again, so the callback must
// not keep the reference. The result says whether a file database was reached, not whether the
// callback found what it wanted; callers carry their findings out through captured variables.
bool ClockedGameWin::WithGameDatabase(const std::function<void(RZFileDatabase&)>& use) {
    const SString path = GetGameDatabasePath();
    DBManager* manager = GetDBManager();
    if (path.Len() == 0 || !manager)
        return false;
    Database* database = manager->OpenDatabase(path);
    if (!database)
        return false;
    RZFileDatabase* files = database->AsFileDatabase();
    if (files)
        use(*files);
    manager->CloseDatabase(database);
    return files != nullptr;
}

namespace {

// The opening key of the database with at least one entry, loaded when needed; null without.
FileCko* OpeningKeyOf(RZFileDatabase& files) {
    constexpr std::uint64_t kOpeningKey = 4;
    // The key files are loaded only if the key is not there yet; a nonzero result from
    // OpenKeyFiles is a failure. The key is then fetched again, because the first lookup may have
    // been null.
    if (!files.GetKeyFile(kOpeningKey) && files.OpenKeyFiles(kOpeningKey, 0) != 0)
        return nullptr;
    FileCko* key = files.GetKeyFile(kOpeningKey);
    return key && key->GetGameCount() >= 1 ? key : nullptr;
}

} // namespace

bool ClockedGameWin::HasKeyIndex() {
    bool found = false;
    // The key is reduced to a flag inside the callback, since the database is closed before this
    // method returns.
    WithGameDatabase([&found](RZFileDatabase& files) { found = OpeningKeyOf(files) != nullptr; });
    return found;
}

int ClockedGameWin::ShowGameInKeys() {
    FeedBackManager* feedback = GetFeedBackManager();
    GameDocument::MiniGameKernel* kernel = GetKernel();
    // Without a feedback manager nothing counts as running, so the search goes ahead.
    if (!kernel || (feedback && feedback->IsOperationRunning()))
        return -1;
    int entry = -1;
    const bool isFileDatabase = WithGameDatabase([&](RZFileDatabase& files) {
        // The message appears only when a file database was opened but has no usable opening key.
        // When there is no such database the method returns -1 silently.
        if (!OpeningKeyOf(files)) {
            ShowErrorMessage(kMsgNoKeyIndex);
            return;
        }
        entry = files.FindKeyEntry(&kernel->GetCursor());
    });
    return isFileDatabase ? entry : -1;
}
