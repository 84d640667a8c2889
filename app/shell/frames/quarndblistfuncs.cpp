/*
 * Carries out the product's operations on a database list and supplies the list windows that
 * create them. Commands and menu codes arrive at QuarnDBListFuncs, which takes the database and
 * the selection from its list, asks the user where needed, and does the work through the managers
 * or through installed analysis hooks. Long rewrites of game headers run between BeginOperation
 * and EndOperation of the feedback manager, and the list is refreshed afterwards where its content
 * changes. The window classes at the end tie lists, tabs and frame together, including captions
 * and the deletion of a database.
 */
#include "app/shell/frames/quarndblistfuncs.h"

#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/chess/gamemerge.h"
#include "app/chess/rzgame.h"
#include "app/core/dates/packeddate.h"
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/feedbackobject.h"
#include "app/core/feedback/messagelist.h"
#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/db/database/databasekind.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/epd/fileepd.h"
#include "app/db/keys/ckoio.h"
#include "app/db/libraries/dbchangeevent.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/search/gamesearchmask.h"
#include "app/dbwindow/arraygameiterator.h"
#include "app/dbwindow/ratinglistmanager.h"
#include "app/dbwindow/selectedgamearr.h"
#include "app/dialogs/selectepdfiledialog.h"
#include "app/notation/model/movetextletters.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "app/shell/frames/chessframewinmgr.h"
#include "app/shell/frames/dblistcommands.h"
#include "app/shell/frames/dblistframewnd.h"
#include "app/shell/frames/generalfunctions.h"
#include "app/shell/frames/laterframes.h"
#include "app/shell/itemsourceregistry.h"
#include "app/shell/quarnwinmgr.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "platform/controls/popupmenu.h"
#include "platform/window/window.h"

#include <algorithm>

bool QuarnDBListFuncs::OpenGame(int game) {
    return OpenOrRaise(game, nullptr);
}

bool QuarnDBListFuncs::OpenGameAtMatch(int game, const GameSearchMask& mask) {
    return OpenOrRaise(game, &mask);
}

bool QuarnDBListFuncs::OpenOrRaise(int game, const GameSearchMask* mask) {
    Database* database = GetList()->GetDatabase();
    GeneralFunctions* functions = GetGeneralFunctions();
    if (!database || !functions)
        return false;
    // A game that already has a window is raised instead of being loaded twice. The mask plays no
    // part then, so the window keeps the position it shows and does not jump to the search hit.
    if (ChessFrameWinMgr* frames = GetChessFrameWinMgr()) {
        if (CGameFrameWnd* open = frames->FindGameFrameOfGame(database->path, game)) {
            frames->ActivateFrame(open);
            return true;
        }
    }
    // The caller's mask is const; the hit search works on this copy and cannot alter it.
    GameSearchMask copy;
    if (mask)
        copy = *mask;
    const int ply =
        mask ? ItemSourceRegistry::SearchHitPly(*database, game, copy) : GeneralFunctions::kPlyNone;
    CGameFrameWnd* frame = functions->OpenGameInWindow(game, database, nullptr, ply, false);
    if (!frame)
        return false;
    // Ties the new game window to the list it came from. Operations made without a frame have no
    // list window to register, so the step is left out.
    if (frame_)
        GetItemSourceRegistry().RegisterFromList(frame_, frame);
    return true;
}

// Unlike OpenOrRaise, this does not look for a window that already shows the game; it asks for one
// at the given ply and then activates it itself.
bool QuarnDBListFuncs::OpenGameWith(int game, int ply) {
    Database* database = GetList()->GetDatabase();
    GeneralFunctions* functions = GetGeneralFunctions();
    CGameFrameWnd* frame = database && functions
                               ? functions->OpenGameInWindow(game, database, nullptr, ply, false)
                               : nullptr;
    if (!frame)
        return false;
    if (frame_)
        GetItemSourceRegistry().RegisterFromList(frame_, frame);
    if (ChessFrameWinMgr* frames = GetChessFrameWinMgr())
        frames->ActivateFrame(frame);
    return true;
}

bool QuarnDBListFuncs::LoadSelectedGames(const SelectedGameArr& games) {
    Database* database = GetList()->GetDatabase();
    // The first selected game becomes the base of the merge. With games 5, 8 and 12 selected, game
    // 5 is opened or raised and 8 and 12 are merged into it.
    if (!database || games.IsEmpty() || !OpenGame(*games.At(0)))
        return false;
    ChessFrameWinMgr* frames = GetChessFrameWinMgr();
    // OpenGame answers only with a bool, so the window is looked up again by path and game number.
    // A selection of one game ends here with nothing to merge.
    CGameFrameWnd* frame =
        frames ? frames->FindGameFrameOfGame(database->path, *games.At(0)) : nullptr;
    if (!frame || games.GetCount() < 2)
        return frame != nullptr;
    // The merge works on a copy and the window receives the result once, at the end. The merger
    // points to the cursor and the cursor to the copy, so these three must be declared in this
    // order and live together.
    RZGame merged = frame->GetGame();
    GameCursor target(&merged);
    GameMerge merge(&target);
    for (int i = 1; i < games.GetCount(); ++i) {
        RZGame source;
        // A game that cannot be loaded is skipped, and the rest of the selection is still merged.
        if (database->LoadGame(*games.At(i), &source, 1) != 0)
            continue;
        GameCursor cursor(&source);
        merge.MergeGame(cursor);
    }
    frame->SetGame(merged);
    return true;
}

bool QuarnDBListFuncs::EditHeader(int item) {
    GeneralFunctions* functions = GetGeneralFunctions();
    Database* database = GetList()->GetDatabase();
    return functions && database && functions->EditItemHeader(item, database, false);
}

bool QuarnDBListFuncs::SearchPosition(const Board& board, std::int32_t ply,
                                      std::uint8_t sideToMove) {
    FeedBackManager* feedback = GetFeedBackManager();
    // This test comes before the mask is touched: the mask belongs to the database manager and is
    // shared, so a refused request has to leave its criteria alone.
    if ((feedback && feedback->IsOperationRunning()) || GetList()->IsSearching()) {
        if (feedback)
            feedback->ShowInfo(kMsgBusy);
        return false;
    }
    DBManager* manager = GetDBManager();
    GameSearchMask* mask = manager ? manager->GetSearchMask() : nullptr;
    if (!mask)
        return false;
    // Criteria from an earlier search would narrow the position search, so they are dropped first.
    // The combined state is updated last, when the pattern is in place.
    mask->Reset();
    mask->SetPatternFromBoard(board, ply, sideToMove);
    mask->UpdateCombined();
    return GetList()->SearchDialog(false);
}

bool QuarnDBListFuncs::OpenNativeGame(int item) {
    GeneralFunctions* functions = GetGeneralFunctions();
    Database* database = GetList()->GetDatabase();
    return functions && database && functions->OpenTextOfDatabase(database, item, false);
}

namespace {

// The command of a list menu code; null for a code no command takes.
std::unique_ptr<Command> CommandOfMenuCode(int code) {
    // Some commands answer to two codes, a character and a command number: '?' and 57634 both
    // copy. ExecuteMenuCode and IsMenuCodeEnabled both read this table, so a code added here is
    // run and tested for enabling alike.
    switch (code) {
    case '<':
        return std::make_unique<LoadSelectedGamesCmd>();
    case '>':
    case 32794:
        return std::make_unique<DBEditDeleteCmd>();
    case '?':
    case 57634:
        return std::make_unique<DBEditCopyCmd>();
    case '@':
    case 57637:
        return std::make_unique<DBEditPasteCmd>();
    case 'A':
    case 57642:
        return std::make_unique<DBEditSelectAllCmd>();
    case 'F':
        return std::make_unique<PageSetupCmd>();
    case 'G':
        return std::make_unique<PrinterSetupCmd>();
    case 'H':
        return std::make_unique<PrintSelectionCmd>();
    case 'K':
        return std::make_unique<MailGamesCmd>();
    case 'L':
        return std::make_unique<CreateTextfileCmd>();
    case 'N':
        return std::make_unique<DBToolsCrossTableCmd>();
    case 'c':
        return std::make_unique<SetFullGameHeaderCmd>();
    case 'd':
        return std::make_unique<SetHeaderAndMovesCmd>();
    case 'e':
        return std::make_unique<SetMovesOnlyCmd>();
    case 'j':
        return std::make_unique<InputListFirstMoveCmd>();
    case 'm':
        return std::make_unique<DBToolsSearchCmd>();
    case 'o':
    case 33085:
        return std::make_unique<DBToolsEditCmd>();
    case 't':
        return std::make_unique<ChooseGameListFontCmd>();
    case 'v':
        return std::make_unique<EditGameListPropertiesCmd>();
    case 40447:
        return std::make_unique<DBListReplaceSelectedCmd>();
    default:
        return nullptr;
    }
}

} // namespace

bool QuarnDBListFuncs::ExecuteMenuCode(int code) {
    Command::SetCurrentText(SString("DBListFuncs=") + SString(code));
    if (code == kNumberGamesCode) {
        // The result is dropped because true here means that the code was handled; a cancelled
        // question in NumberGames still counts as handled.
        NumberGames();
        return true;
    }
    if (std::unique_ptr<Command> command = CommandOfMenuCode(code)) {
        command->Run();
        return true;
    }
    // This code is taken for every kind of list, though it has an effect only in a key list, and
    // so it never reaches the base class.
    if (code == 'l') {
        if (auto* keys = dynamic_cast<KeyListWindow*>(GetList()))
            keys->ToggleCounts();
        return true;
    }
    return DBListFuncs::ExecuteMenuCode(code);
}

void QuarnDBListFuncs::OnContextMenuBuilt(RZPopupMenu& menu) {
    // The codes of the entries and their texts.
    constexpr int kMergeSelected = '<';
    constexpr int kCrossTable = 'N';
    constexpr int kToggleCounts = 'l';
    constexpr std::int32_t kMsgMergeSelected = 1346;
    constexpr std::int32_t kMsgOutput = 352;
    constexpr std::int32_t kMsgCrossTable = 1349;
    constexpr std::int32_t kMsgCounts = 716;
    // A key list shows keys and not games, so it gets the count switch and none of the entries for
    // games.
    if (dynamic_cast<KeyListWindow*>(GetList())) {
        menu.AppendItem(kToggleCounts, GetUiMessageText(kMsgCounts));
        return;
    }
    const bool several = GetList()->GetSelectionCount() > 1;
    if (several)
        menu.AppendItem(kMergeSelected, GetUiMessageText(kMsgMergeSelected));
    menu.AddSubMenu(BuildPrintMenu(), GetMessageText(kMsgOutput));
    menu.AppendItem(kCrossTable, GetUiMessageText(kMsgCrossTable) + "\tT");
    // The entry is addressed as the last one in the menu, so nothing may be appended between it
    // and this test.
    if (!IsMenuCodeEnabled(kCrossTable))
        menu.SetItemFlags(menu.GetMenuItemCount() - 1, plat::MF_GRAYED);
    if (several)
        menu.AppendItem(kNumberGamesCode, GetUiMessageText(kMsgNumberGames));
    menu.AddSeparator();
}

bool QuarnDBListFuncs::IsMenuCodeEnabled(int code) {
    std::unique_ptr<Command> command = CommandOfMenuCode(code);
    // A code without a command, such as 'l', counts as enabled. For the others Bind must come
    // before IsEnabled, since a freshly made command is not yet attached to a frame.
    return !command || (command->Bind() && command->IsEnabled());
}

ProductAnalysisHooks& GetProductAnalysisHooks() {
    // One set for the whole program, made at the first call. Until a hook is installed, the
    // analysis that needs it answers false.
    static ProductAnalysisHooks hooks;
    return hooks;
}

bool QuarnDBListFuncs::IsOperationRunning() const {
    FeedBackManager* feedback = GetFeedBackManager();
    return feedback && feedback->IsOperationRunning();
}

CGameFrameWnd* QuarnDBListFuncs::FindOrCreatePlayFrame() {
    // The play window calls exist only in the product's window manager; with any other manager the
    // cast gives null and no analysis starts.
    auto* frames = dynamic_cast<QuarnWinMgr*>(GetFrameWinMgr());
    if (!frames)
        return nullptr;
    CGameFrameWnd* play = frames->FindLastPlayFrame();
    return play ? play : frames->NewPlayFrame();
}

bool QuarnDBListFuncs::RunPlayAnalysis(ProductAnalysisHooks::PlayAnalysis kind) {
    std::unique_ptr<SelectedGameArr> games = GetList()->GetSelectedGames();
    Database* database = GetList()->GetDatabase();
    const auto& run = GetProductAnalysisHooks().playAnalysis;
    // All of this is tested before a play window is looked for, so a request that cannot run does
    // not leave a new empty window behind.
    if (!games || games->GetCount() == 0 || !database || !run)
        return false;
    CGameFrameWnd* play = FindOrCreatePlayFrame();
    if (!play)
        return false;
    // Turns an exception from the hook into a plain false, so that it does not travel up through
    // the command and the message loop.
    try {
        return run(kind, *play, *database, *games);
    } catch (const std::exception&) {
        return false;
    }
}

bool QuarnDBListFuncs::FullAnalysis() {
    return RunPlayAnalysis(ProductAnalysisHooks::kFullAnalysis);
}

bool QuarnDBListFuncs::BlunderCheck() {
    return RunPlayAnalysis(ProductAnalysisHooks::kBlunderCheck);
}

bool QuarnDBListFuncs::CompareAnalysis() {
    return RunPlayAnalysis(ProductAnalysisHooks::kCompareAnalysis);
}

std::vector<SString> QuarnDBListFuncs::CheatingLogTail(std::vector<SString> summary,
                                                       const SString& finished) {
    // The summary was passed by value, so sorting does not disturb the caller's order. For the
    // lines b and a and the time 12:00 the result is a blank line, Summary:, a, b, a blank line
    // and Finished: 12:00.
    std::sort(summary.begin(), summary.end(),
              [](const SString& a, const SString& b) { return a < b; });
    std::vector<SString> lines{SString(" "), SString("Summary:")};
    lines.insert(lines.end(), summary.begin(), summary.end());
    lines.push_back(SString(" "));
    lines.push_back(SString("Finished: ") + finished);
    return lines;
}

namespace {

// Leaves the play window's analysis mode when the cheating analysis ends on any path.
class PlayModeScope {
public:
    explicit PlayModeScope(const std::function<void(bool)>& mode) : mode_(mode) {
        if (mode_)
            mode_(true);
    }
    ~PlayModeScope() {
        if (mode_)
            mode_(false);
    }
    // A copy would switch the mode off a second time when it is destroyed, so copying is ruled
    // out.
    PlayModeScope(const PlayModeScope&) = delete;
    PlayModeScope& operator=(const PlayModeScope&) = delete;

private:
    // Held by reference, so the function must outlive the scope; the hook passed in lives in the
    // static hook set. A temporary would be gone before the destructor calls it.
    const std::function<void(bool)>& mode_;
};

} // namespace

bool QuarnDBListFuncs::CheatingAnalysis() {
    const ProductAnalysisHooks& hooks = GetProductAnalysisHooks();
    std::unique_ptr<SelectedGameArr> games = GetList()->GetSelectedGames();
    if (!games || games->GetCount() == 0)
        return false;
    try {
        // Declared first inside the try block, so it is destroyed last: the mode is left after the
        // log and the iterator are gone, on early returns and on exceptions too.
        PlayModeScope mode(hooks.playWindowMode);
        Database* source = GetList()->GetDatabase();
        // The settings dialog hook runs in the middle of this condition. When it answers false,
        // the user is not asked for a target database.
        if (!source || !hooks.cheatingSettings || !hooks.cheatingSettings() ||
            !hooks.chooseTargetDatabase || !hooks.cheatingRun)
            return false;
        Database* target = hooks.chooseTargetDatabase();
        if (!target)
            return false;
        DirEntry logPath(target->path);
        // The log lies beside the target database and has its name: a target checked.rzh writes
        // checked.txt.
        logPath.ChangeExtension(SString("txt"));
        MessageList log(logPath);
        log.SetFileOnly(true);
        // The iterator works on the array that games owns, which is declared outside the try block
        // and therefore outlives it.
        ArrayGameIterator iterator(games.get());
        std::vector<SString> summary;
        const bool done = hooks.cheatingRun(*source, iterator, *target, summary, log);
        PackedTime now;
        now.SetNow();
        // The tail is written even when the run answered false, so a stopped analysis still leaves
        // its summary and end time. The summary is moved away here and must not be read
        // afterwards.
        log.AddAll(CheatingLogTail(std::move(summary), now.ToText(0, false)));
        log.Close();
        if (DBManager* manager = GetDBManager())
            manager->CloseDatabase(target);
        return done;
    } catch (const std::exception&) {
        return false;
    }
}

bool QuarnDBListFuncs::AppendGames() {
    Database* database = GetList()->GetDatabase();
    // Games can be appended only to a database stored in files, and not while another operation is
    // running.
    if (IsOperationRunning() || !database || !database->AsFileDatabase())
        return false;
    FeedBackManager* feedback = GetFeedBackManager();
    const int answer = GetDBManager()->ImportFromChosenDatabase(
        feedback != nullptr ? feedback->GetQuestionOwner() : nullptr, database);
    // A stopped append keeps the games copied so far: the list shows them as after a whole one.
    if (answer != EC_OK && answer != EC_CANCELLED)
        return false;
    // The old content is discarded before the view is built again, so that the list takes in the
    // new number of games.
    GetList()->ResetContent();
    GetList()->UpdateView(1);
    if (frame_)
        frame_->UpdateTitle();
    return true;
}

bool QuarnDBListFuncs::AppendEpdFile() {
    Database* database = GetList()->GetDatabase();
    ChessParams* settings = GetChessSettings();
    if (!database || !database->AsFileDatabase())
        return false;
    SelectEpdFileDialog dialog(frame_ ? frame_->GetHwnd() : nullptr,
                               settings ? settings->LastOpenEPD.GetFull() : SString());
    if (!dialog.DoModal())
        return false;
    const DirEntry chosen(dialog.GetFileName());
    // The folder is remembered before the import, so the next dialog opens there even if this file
    // turns out to be unreadable.
    if (settings)
        settings->LastOpenEPD = DirEntry(chosen.GetPath());
    return AppendEpdPath(chosen.GetFull());
}

bool QuarnDBListFuncs::AppendEpdPath(const SString& path) {
    Database* database = GetList()->GetDatabase();
    if (!database || !database->AsFileDatabase())
        return false;
    FileEpd file(path);
    if (file.GetStatus() != 0)
        return false;
    // The number of added games comes from the count before and after the import: 120 and then 125
    // give 5. A file that adds nothing still answers true, but sends no event and does not scroll.
    const int before = database->GetGameCount();
    file.ImportInto(database);
    const int added = database->GetGameCount() - before;
    if (added <= 0)
        return true;
    DBChangeEvent event(DBChangeEvent::kGamesAdded, database, added);
    if (AppEventBus* bus = GetAppEventBus())
        bus->Broadcast(event, nullptr);
    if (auto* list = dynamic_cast<GameListWindow*>(GetList()))
        list->ScrollBy(list->LineOfGame(before + 1) - list->GetTopLine(), false);
    return true;
}

bool QuarnDBListFuncs::NumberGames() {
    std::unique_ptr<SelectedGameArr> games = GetList()->GetSelectedGames();
    if (!games || games->GetCount() < 2)
        return false;
    const SString question = GetPlainMessageText(kMsgNumberGames) + " " +
                             SString(games->GetCount()) + " " + GetPlainMessageText(kMsgGames);
    Database* database = GetList()->GetDatabase();
    FeedBackManager* feedback = GetFeedBackManager();
    // BeginOperation stands last in the condition, so no refusal before it leaves an operation
    // open. Once it succeeds, EndOperation below has to be reached.
    if (!AskOkCancel(question) || !database || !database->AsRzgDatabase() || !feedback ||
        !feedback->BeginOperation(GetPlainMessageText(kMsgNumberGames)))
        return false;
    WriteRounds(*database->AsRzgDatabase(), *games);
    feedback->EndOperation();
    GetList()->ResetContent();
    GetList()->UpdateView(1);
    return true;
}

int QuarnDBListFuncs::WriteRounds(RzgDatabase& database, const SortedLONGArr& games) {
    FeedBackObject progress(games.GetCount(), 0, GetPlainMessageText(kMsgNumberGames));
    int written = 0;
    for (int i = 0; i < games.GetCount(); ++i) {
        GameHeader header;
        const int game = ValueAt(games, i);
        if (database.ReadHeader(game, &header) != 0)
            continue;
        // The round is the place in the selection and not a running count of written games, so a
        // skipped game still uses up its number. The field holds one byte: place 255 gives 255,
        // place 256 gives 0 and place 257 gives 1.
        header.SetRound(static_cast<std::uint8_t>((i + 1) % 256));
        if (database.UpdateHeader(game, &header) == 0)
            ++written;
        // A true answer stops the loop; the headers written until then keep their new rounds.
        if (progress.SetProgress(i + 1, games.GetCount(), -1))
            break;
    }
    return written;
}

bool QuarnDBListFuncs::ViewEloList() {
    RatingListManager* ratings = GetRatingListManager();
    // A list that is already loaded is shown as it is; the user has to open one only when there is
    // none.
    if (!ratings || (!ratings->IsLoaded() && !ratings->OpenList()))
        return false;
    ratings->ShowDialog(GetList()->GetHWND());
    return true;
}

bool QuarnDBListFuncs::NewEloList() {
    RatingListManager* ratings = GetRatingListManager();
    ChessParams* settings = GetChessSettings();
    return ratings && settings && ratings->CreateNewList(settings->EloList.GetFull());
}

bool QuarnDBListFuncs::OpenEloList() {
    RatingListManager* ratings = GetRatingListManager();
    // Opens a list even when one is loaded, which is how the user changes to another; ViewEloList
    // keeps the loaded one.
    if (!ratings || !ratings->OpenList())
        return false;
    ratings->ShowDialog(GetList()->GetHWND());
    return true;
}

// A true result promises a native database and at least one selected game, and callers use both
// without testing again. The games array is filled before the question, so it may also hold games
// after a false result.
bool QuarnDBListFuncs::AskForNativeSelection(std::int32_t question,
                                             std::unique_ptr<SelectedGameArr>& games) {
    Database* database = GetList()->GetDatabase();
    FeedBackManager* feedback = GetFeedBackManager();
    if (!database || !database->AsRzgDatabase()) {
        if (feedback)
            feedback->ShowError(kMsgNotNative);
        return false;
    }
    games = GetList()->GetSelectedGames();
    if (!games || games->GetCount() == 0) {
        if (feedback)
            feedback->ShowError(kMsgNoSelection);
        return false;
    }
    return AskOkCancel(GetPlainMessageText(question) + " " + SString(games->GetCount()) + " " +
                       GetPlainMessageText(kMsgGames));
}

bool QuarnDBListFuncs::RateGames(bool newList) {
    RatingListManager* ratings = GetRatingListManager();
    std::unique_ptr<SelectedGameArr> games;
    if (IsOperationRunning() || !ratings || !AskForNativeSelection(kMsgRateQuestion, games))
        return false;
    Database& database = *GetList()->GetDatabase();
    // The dialog belongs to the frame where there is one and otherwise to the list window itself.
    const plat::HWND owner = frame_ ? frame_->GetHwnd() : GetList()->GetHWND();
    if (newList) {
        ChessParams* settings = GetChessSettings();
        const bool created = settings && ratings->CreateNewList(settings->EloList.GetFull());
        // A list that was created but cannot be used is reported and ends the command before any
        // game is rated.
        if (created && !ratings->IsUsable()) {
            if (FeedBackManager* feedback = GetFeedBackManager())
                feedback->ShowError(kMsgListUnusable);
            return false;
        }
        // The games are rated only when the new list was created. A nonzero result from the rating
        // skips both the saving and the dialog.
        if (!created || ratings->RateGames(database, *games) == 0) {
            ratings->Save();
            ratings->ShowDialog(owner);
        }
        return true;
    }
    if (!ratings->IsLoaded() && !ratings->OpenList())
        return false;
    // Answering No skips the adding but still saves and shows the list. After Yes, a nonzero
    // result from AddGames keeps the dialog closed.
    if (!AskYesNo(GetPlainMessageText(kMsgAddToList), 2) ||
        ratings->AddGames(database, *games) == 0) {
        ratings->Save();
        ratings->ShowDialog(owner);
    }
    return true;
}

bool QuarnDBListFuncs::WriteElosToGames(bool erase) {
    std::unique_ptr<SelectedGameArr> games;
    FeedBackManager* feedback = GetFeedBackManager();
    // The running operation is tested before the user is asked anything, and BeginOperation comes
    // last, so that a cancelled question leaves no operation open.
    if (IsOperationRunning() || !feedback || !AskForNativeSelection(kMsgRateQuestion, games) ||
        !feedback->BeginOperation(GetPlainMessageText(kMsgWritingElos)))
        return false;
    WriteElos(*GetList()->GetDatabase()->AsRzgDatabase(), *games, erase);
    feedback->EndOperation();
    if (erase)
        GetList()->UpdateView(1);
    return true;
}

int QuarnDBListFuncs::WriteElos(RzgDatabase& database, const SortedLONGArr& games, bool erase) {
    RatingListManager* ratings = GetRatingListManager();
    // Erasing needs no rating list, so a missing manager ends the method only when ratings are to
    // be written.
    if (!erase && !ratings)
        return 0;
    FeedBackObject progress(games.GetCount(), 0, GetPlainMessageText(kMsgWritingElos));
    int written = 0;
    for (int i = 0; i < games.GetCount(); ++i) {
        GameHeader header;
        const int game = ValueAt(games, i);
        if (database.LoadHeader(game, &header) != 0)
            continue;
        if (erase) {
            // Zero is written for both players, whatever the rating list says about them.
            header.SetWhiteElo(0);
            header.SetBlackElo(0);
        } else {
            // A player whom the list does not know keeps the rating already in the header. With
            // only White found, White's rating is replaced and Black's stays.
            bool found = false;
            const std::uint16_t white = ratings->FindRating(
                header.whitePlayer.GetLastName(), header.whitePlayer.GetFirstName(), found);
            if (found)
                header.SetWhiteElo(white);
            const std::uint16_t black = ratings->FindRating(
                header.blackPlayer.GetLastName(), header.blackPlayer.GetFirstName(), found);
            if (found)
                header.SetBlackElo(black);
        }
        // The header is written back even when neither player was found, so the result counts
        // updated headers and not changed ratings.
        if (database.UpdateHeader(game, &header) == 0)
            ++written;
        if (progress.SetProgressThrottled(i + 1, 500, -1))
            break;
    }
    return written;
}

namespace {

// The caption of the frame while the key list shows a key: the database's title, and below
// the root ":  " and the key's name with the move letters of the interface language.
void ShowKeyCaption(DBListFrameWnd* frame, KeyListWindow& list) {
    // Both kinds of key list window call this from their own UpdateFrameTitle, which keeps their
    // captions alike. Without a frame window or a database the caption stays as it was.
    Database* database = list.GetDatabase();
    if (!frame || !frame->GetHwnd() || !database)
        return;
    SString caption = GetDatabaseTitle(DirEntry(database->path));
    if (list.GetCurrentKey() > 0 && list.GetKeyFile())
        caption += SString(":  ") +
                   LocalizeMoveText(list.GetKeyFile()->GetKeyNameText(list.GetCurrentKey()));
    frame->SetTitle(caption);
}

} // namespace

void QuarnKeyListWindow::UpdateFrameTitle() {
    ShowKeyCaption(frame_, *this);
}

void QuarnSearchKeyListWindow::UpdateFrameTitle() {
    ShowKeyCaption(frame_, *this);
}

std::unique_ptr<DBListFuncs> QuarnSequentialGameListWindow::MakeFuncs() {
    // The commands find the product operations by a cast to this class, so each product list
    // window has to create it; with the base operations they would all answer false.
    return std::make_unique<QuarnDBListFuncs>(this, frame_);
}

std::unique_ptr<DBListFuncs> QuarnKeyListWindow::MakeFuncs() {
    return std::make_unique<QuarnDBListFuncs>(this, frame_);
}

std::unique_ptr<DBListFuncs> QuarnSearchKeyListWindow::MakeFuncs() {
    return std::make_unique<QuarnDBListFuncs>(this, frame_);
}

bool QuarnTabbedDBListWin::DeleteDatabase() {
    Database* database = GetDatabase();
    if (!database || !database->AsFileDatabase())
        return false;
    // Copied because the path is still needed for the deletion, after the window and the frame
    // have let go of the database.
    const SString path = database->path;
    if (!AskOkCancel(SString("'") + path + "'...\n" + GetPlainMessageText(kMsgDeleteQuestion)))
        return false;
    const int kind = KindOfPath(DirEntry(path));
    // The other windows are told first, while the database object still exists, so that they can
    // give it up before its files are removed.
    DBChangeEvent released(nullptr, DBChangeEvent::kDatabaseReplaced, database, 1);
    released.replaced = database;
    if (AppEventBus* bus = GetAppEventBus())
        bus->Broadcast(released, this);
    // The window and its frame drop their pointers before the manager deletes the database, so
    // neither is left pointing to it.
    SetDatabase(nullptr);
    if (frame_)
        frame_->SetDatabase(nullptr);
    if (DBManager* manager = GetDBManager())
        manager->DeleteDatabase(path, kind, true, true);
    CloseFrame();
    return true;
}

void QuarnTabbedDBListWin::CloseFrame() {
    // The message is posted and not sent, so the frame closes only after the calling method has
    // returned; a direct close could destroy this window while its own code is still running.
    if (frame_ && frame_->GetHwnd())
        plat::PostMessage(frame_->GetHwnd(), plat::WM_CLOSE, 0, 0);
}

void QuarnTabbedDBListWin::UpdateFrameTitle() {
    // The frame's own title is preferred; the title made from the path is the fallback when the
    // frame answers false.
    if (frame_ && frame_->UpdateTitle())
        return;
    if (frame_ && GetDatabase())
        frame_->SetTitle(GetDatabaseTitle(DirEntry(GetDatabase()->path)));
}

void QuarnTabbedDBListWin::OnKeyPanelRemoved() {
    // If a key list is still active, its caption with the current key has to come back; for a game
    // list the plain database title is enough.
    if (auto* keys = dynamic_cast<KeyListWindow*>(GetActiveList()))
        keys->UpdateFrameTitle();
    else
        UpdateFrameTitle();
}

void QuarnTabbedDBListWin::OnKeyPanelClosed() {
    if (frame_)
        frame_->OnKeyPanelClosed();
}

void QuarnTabbedDBListWin::ShowDatabase(Database* database) {
    if (frame_)
        frame_->ShowDatabase(database);
}

void QuarnTabbedDBListWin::OnTabKey() {
    DBManager* manager = GetDBManager();
    GameSearchMask* mask = manager ? manager->GetSearchMask() : nullptr;
    // While search criteria are set, the Tab key switches the filter on and off; without them it
    // keeps its usual meaning in the tabbed window.
    if (mask && mask->HasCriteria())
        ToggleFilter();
    else
        TabbedDBListWin::OnTabKey();
}

std::unique_ptr<DBListWin> QuarnTabbedDBListWin::CreateGameList(Database* database) {
    // The frame chooses the list class and is used here without a test, so it must be set before a
    // list is created.
    return frame_->MakeGameList(this, database);
}

std::unique_ptr<KeyListWindow> QuarnTabbedDBListWin::CreateKeyList(std::uint64_t kind,
                                                                   std::int32_t /*line*/) {
    // The requested line is not used: a new key list is made with 0 in its place, and the search
    // key list below does the same.
    return frame_->MakeKeyList(this, GetDatabase(), kind, 0);
}

std::unique_ptr<KeyListWindow> QuarnTabbedDBListWin::CreateSearchKeyList(std::uint64_t kind,
                                                                         std::int32_t /*line*/) {
    return frame_->MakeSearchKeyList(this, GetDatabase(), kind, 0);
}
