/*
 * Carries out database operations for the shell: appending and pasting games, editing headers,
 * opening texts and tables in frames, and rewriting a database without its deleted items. After a
 * change is written, a DBChangeEvent is broadcast so that listeners can follow. Frames come from
 * the database frame manager, and one already found for the requested text or table is activated
 * instead of a second being opened. Dialogs come from the application's dialog factory and may be
 * absent, which counts like a cancelled dialog.
 */
#include "app/shell/commands/dbgeneralfunctions.h"

#include "app/chess/ecoclassifier.h"
#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/chess/rzgame.h"
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/db/database/rzfiledatabase.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/files/sortedlongarr.h"
#include "app/db/libraries/dbchangeevent.h"
#include "app/db/maintenance/databasereorganizer.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/manager/pastedgameload.h"
#include "app/dbservices/recentmanager.h"
#include "app/dbwindow/gamelistwindow.h"
#include "app/editor/rztextitem.h"
#include "app/html/rzhtmltextitem.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/settings/chessparams.h"
#include "app/settings/frameparams.h"
#include "app/settings/laterparams.h"
#include "app/settings/settingssets.h"
#include "app/shell/chessapp.h"
#include "app/shell/frames/laterframes.h"
#include "app/shell/frameworkdialogs.h"
#include "app/shell/quarnapp.h"
#include "app/shell/quarnwinmgr.h"
#include "platform/window/clipboard.h"

#include <exception>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

// Switches the wait cursor on for a scope.
class HourGlass {
public:
    HourGlass() { Show(true); }
    // Runs on early returns and exceptions too, so the cursor does not stay on after a failure.
    ~HourGlass() { Show(false); }
    // A copy would switch the cursor off a second time when it is destroyed.
    HourGlass(const HourGlass&) = delete;
    HourGlass& operator=(const HourGlass&) = delete;

private:
    static void Show(bool on) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowHourGlass(on);
    }
};

// Shows the cross table of the games in the frame, titled with the text.
void ShowCrossTable(TableFrameWnd& frame, Database& database, const SString& title) {
    frame.BuildTable(database);
    frame.SetTableTitle(title);
}

// Null both without a frame manager and when the manager is of another kind; callers have to test
// it.
DBChessFrameWinMgr* DatabaseFrames() {
    return dynamic_cast<DBChessFrameWinMgr*>(GetFrameWinMgr());
}

FrameWorkDialogs* Dialogs() {
    RZApp* app = GetRZApp();
    return app ? app->GetDialogFactory() : nullptr;
}

// Reports a failure of an operation under its place number.
void ReportFailure(std::int32_t place, const std::exception* failure) {
    FeedBackManager* feedback = GetFeedBackManager();
    if (!feedback)
        return;
    // The memory case must be tested before the general one, as std::bad_alloc is a std::exception
    // too. A null failure stands for an exception of some other type: the cast then gives null as
    // well, and the last branch reports the place alone.
    if (dynamic_cast<const std::bad_alloc*>(failure))
        feedback->ReportRuntimeError(1000, place);
    else if (failure)
        feedback->ReportRuntimeError(place, SString(failure->what()));
    else
        feedback->ReportRuntimeError(SString(std::to_string(place).c_str()));
}

void Broadcast(DBChangeEvent& event) {
    BroadcastAppEvent(event);
}

// The zero-based numbers of the database's items without the deletion mark, in their order;
// false when the database could not list them (the list was cancelled or a member is missing).
bool KeptItems(Database& database, std::vector<int>& kept) {
    int* list = nullptr;
    int count = 0;
    const int result = database.RemoveDeleted(&list, &count, nullptr);
    // Takes the array over before the result is tested, so that it is freed on the failure path
    // too.
    const std::unique_ptr<int[]> owned(list);
    if (result != 0)
        return false;
    // With items 0 to 4, of which 1 and 3 are marked deleted, the list is 0, 2, 4.
    kept.assign(list, list + count);
    return true;
}

// Rewrites a native or single-file database without gaps, keeping the listed items in their
// order; true once its files were replaced.
bool RewriteDatabase(const SString& path, const std::vector<int>& kept) {
    DatabaseReorganizer reorganizer(path, kept.data(), std::uint32_t(kept.size()), true, true);
    return reorganizer.Run();
}

} // namespace

CGameFrameWnd* DBGeneralFunctions::OpenGameInWindow(int, Database*, CGameFrameWnd*, int, bool) {
    return nullptr;
}

CGameFrameWnd* DBGeneralFunctions::OpenGameAtPosition(int, Database*, const Position*,
                                                      CGameFrameWnd*, bool) {
    return nullptr;
}

bool DBGeneralFunctions::AppendGame(Database* database, RZGame& game) {
    // The header is asked for before anything else happens to the game. A cancelled dialog answers
    // false with nothing stored and no failure notice.
    FrameWorkDialogs* dialogs = Dialogs();
    if (!database || !dialogs || !dialogs->AskGameHeader(game.header, database))
        return false;
    {
        HourGlass wait;
        TakeHeaderValuesFromMoves(game);
    }
    return StoreAppendedGame(database, game);
}

void DBGeneralFunctions::TakeHeaderValuesFromMoves(RZGame& game) {
    // What goes in here is the number of moves counted in the body, whatever the setter's name
    // suggests.
    game.header.SetLastByte(static_cast<std::uint16_t>(game.body.CountMoves()));
    // The opening is classified from the end of the main line.
    GameCursor cursor(&game);
    cursor.GotoEnd();
    UpdateGameEco(cursor, true);
}

bool DBGeneralFunctions::StoreAppendedGame(Database* database, RZGame& game) {
    RZFileDatabase* file = database ? database->AsFileDatabase() : nullptr;
    // Starts as a failure, so a null database or one that is no file database takes the same path
    // as a failed write.
    int result = -1;
    {
        // The scope ends before the result is looked at, so the wait cursor is off again when the
        // failure notice appears.
        HourGlass wait;
        if (file)
            result = file->AppendGame(&game);
    }
    if (result != 0) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowInfo(kMsgAppendFailed);
        return false;
    }
    DBChangeEvent added(DBChangeEvent::kGamesAdded, database, 1);
    Broadcast(added);
    // The appended game is the last one, so the count read after the append is its number: with
    // 250 games before, the recent list gets 251.
    if (RecentManager* recent = GetQuarnRecentManager())
        recent->AddRecentGame(DirEntry(database->path), game.header, database->GetGameCount(),
                              false);
    return true;
}

void DBGeneralFunctions::ResetFactorySettings() {
    // The general settings go first; the analysis board and the recent list are reset by calls of
    // their own, each skipped when its owner does not exist.
    ResetAllSettings();
    if (ChessApp* chess = GetChessApp(); chess && chess->GetAnalyseBoardSettings())
        chess->GetAnalyseBoardSettings()->SetDefaults();
    if (RecentManager* recent = GetQuarnRecentManager())
        recent->Reset();
}

// Answers null for a null database and for one that is not in the Rzg format, since OpenText gets
// a null pointer in both cases.
CEditorFrameWnd* DBGeneralFunctions::OpenTextOfDatabase(Database* database, int number,
                                                        bool newWindow) {
    return OpenText(number, database ? database->AsRzgDatabase() : nullptr, newWindow);
}

// The item passes to the frame only when a frame is answered. On null it still belongs to the
// caller, who has to delete it. A null item is allowed and gives a frame with nothing new shown in
// it.
CEditorFrameWnd* DBGeneralFunctions::ShowTextItem(RZBaseTextItem* item, Database* database,
                                                  bool newWindow) {
    HourGlass wait;
    DBChessFrameWinMgr* frames = DatabaseFrames();
    CEditorFrameWnd* frame = newWindow ? nullptr : GetReusableEditorFrame();
    const bool created = frame == nullptr;
    if (created && frames)
        frame = frames->NewEditorFrame();
    if (!frame)
        return nullptr;
    if (item) {
        // The item learns its database before ShowItem, so the frame receives it complete.
        if (database && database->AsRzgDatabase())
            item->SetDatabaseEntry(DirEntry(database->path));
        // Chosen before ShowItem hands the item over, while it is still the caller's to read.
        const int language = ChooseTextLanguage(*item);
        frame->ShowItem(item);
        // A reused frame keeps the language it was showing; only a new one is switched to the
        // chosen language.
        if (created)
            frame->SelectLanguage(language);
    }
    return frame;
}

CEditorFrameWnd* DBGeneralFunctions::OpenText(int number, RzgDatabase* database, bool newWindow) {
    if (!database)
        return nullptr;
    if (DBChessFrameWinMgr* frames = DatabaseFrames()) {
        // A text that is already shown is activated even when a new window was asked for, which
        // avoids two editors on one record.
        if (CEditorFrameWnd* shown = frames->FindEditorFrame(database->path, number)) {
            frames->ActivateFrame(shown);
            return shown;
        }
    }
    // Holds the item until a frame has it, so a record of another kind, or a text that found no
    // frame, is deleted on return.
    std::unique_ptr<RZItem> loaded;
    {
        HourGlass wait;
        loaded.reset(database->LoadItem(number));
    }
    // Only a text record opens in the editor; the frame takes the item over.
    auto* item = dynamic_cast<RZBaseTextItem*>(loaded.get());
    CEditorFrameWnd* frame = item ? ShowTextItem(item, database, newWindow) : nullptr;
    if (!frame)
        return nullptr;
    // Must come after the frame is known: released earlier, the item would leak on failure; not
    // released, it would be deleted while the frame shows it.
    loaded.release();
    // Gives the frame the same path and number that the search above asks for, so a later call for
    // this text can find it.
    frame->SetSource(database->path, number);
    return frame;
}

// The caller owns the new item. The path becomes its directory entry in both forms.
RZBaseTextItem* DBGeneralFunctions::CreateTextItem(const SString& path, bool html) {
    if (html)
        return new RZHtmlTextItem(DirEntry(path));
    return new RZTextItem(DirEntry(path));
}

// True only when the files were replaced. A cancelled question, a database without games, a format
// that cannot be rewritten and a failed listing or rewrite all answer false.
bool DBGeneralFunctions::CompactDatabase(const SString& path, bool withoutQuestion) {
    DBManager* manager = GetDBManager();
    Database* database = manager->OpenDatabase(path);
    if (!database)
        return false;
    const SString question = GetPlainMessageText(kMsgCompactQuestion);
    // Cancel leaves the database as it was; the windows still hear that it was looked at.
    const bool asked = withoutQuestion || AskOkCancel(question);
    FeedBackManager* feedback = GetFeedBackManager();
    // The operation begins only after consent, and without a feedback manager nothing is
    // rewritten. EndOperation below depends on this flag, so begin and end stay paired.
    const bool started = asked && feedback && feedback->BeginOperation(question);
    bool replaced = false;
    if (started) {
        HourGlass wait;
        const int games = database->GetGameCount();
        const bool rewritable = database->AsRzgDatabase() || database->AsRzfDatabase();
        // The items marked deleted are left out; the others keep their order.
        std::vector<int> kept;
        // The kept items have to be listed while the database is still open, before the close
        // below.
        if (games > 0 && rewritable && KeptItems(*database, kept)) {
            // The rewrite needs the database closed; the reference is taken again below.
            manager->CloseDatabase(database);
            replaced = RewriteDatabase(path, kept);
            // Reopened whether or not the rewrite succeeded. The old pointer must not be used
            // after the close, and the new one may be null, hence the test before the last
            // CloseDatabase.
            database = manager->OpenDatabase(path);
        }
    }
    DBChangeEvent listChanged(DBChangeEvent::kGamesAdded, database, -1);
    Broadcast(listChanged);
    DBChangeEvent rewritten(DBChangeEvent::kFilesRewritten, nullptr, 0);
    rewritten.path = path;
    Broadcast(rewritten);
    // Gives back the one reference held at this point, either the first or the one taken after the
    // rewrite, and only after the broadcast that carries the pointer.
    if (database)
        manager->CloseDatabase(database);
    if (started)
        feedback->EndOperation();
    return replaced;
}

bool DBGeneralFunctions::ArchiveDatabase(const SString&) {
    return false;
}

TableFrameWnd* DBGeneralFunctions::OpenTournamentTable(int tournament, Database* database) {
    RzgDatabase* native = database ? database->AsRzgDatabase() : nullptr;
    DBChessFrameWinMgr* frames = DatabaseFrames();
    if (!native || !frames)
        return nullptr;
    std::vector<int> games;
    // The returned list is owned here and freed after the copy; a null list simply leaves the
    // games empty.
    if (std::unique_ptr<SortedLONGArr> listed{native->GetTournamentGames(tournament, true)})
        for (std::int32_t i = 0; i < listed->GetCount(); ++i)
            games.push_back(*listed->At(i));
    // The first game's number and the path identify a table. Games 12, 40 and 57 are looked up as
    // 12; an empty list is looked up as 0.
    const int first = games.empty() ? 0 : games.front();
    if (TableFrameWnd* shown = frames->FindTableFrame(first, database->path)) {
        frames->ActivateFrame(shown);
        return shown;
    }
    TableFrameWnd* frame = frames->NewTableFrame();
    if (!frame)
        return nullptr;
    SString name;
    // Zero means that there is no first game, so no header is loaded and the name stays empty.
    // LoadHeader answers 0 on success.
    if (GameHeader header; first > 0 && database->LoadHeader(first, &header) == 0)
        name = header.tournament.GetDisplayName();
    // The frame must have its games before ShowCrossTable, because BuildTable is given nothing but
    // the database.
    frame->ShowTournament(database->path, tournament, games);
    ShowCrossTable(*frame, *database, TableFrameWnd::TitleOf(name));
    return frame;
}

// Works like the tournament table but takes its games from the caller's list, accepts a database
// of any format and reports exceptions instead of passing them on.
TableFrameWnd* DBGeneralFunctions::OpenGamesTable(const SortedLONGArr& listed, Database* database) {
    try {
        DBChessFrameWinMgr* frames = DatabaseFrames();
        if (!database || !frames)
            return nullptr;
        std::vector<int> games;
        // Copies the numbers out, so the frame is given a vector and the caller's list stays as it
        // was.
        for (std::int32_t i = 0; i < listed.GetCount(); ++i)
            games.push_back(*listed.At(i));
        const int first = games.empty() ? 0 : games.front();
        if (TableFrameWnd* shown = frames->FindTableFrame(first, database->path)) {
            frames->ActivateFrame(shown);
            return shown;
        }
        TableFrameWnd* frame = frames->NewTableFrame();
        if (!frame)
            return nullptr;
        // The games' tournament names the table when the first game has one.
        SString name;
        if (GameHeader header; first > 0 && database->LoadHeader(first, &header) == 0)
            name = header.tournament.GetDisplayName();
        // Sets the games first, as the table is built from what the frame holds.
        frame->ShowGames(database->path, games);
        ShowCrossTable(*frame, *database, TableFrameWnd::TitleOf(name));
        return frame;
    } catch (const std::exception& failure) {
        ReportFailure(kPlaceGamesTable, &failure);
    } catch (...) {
        ReportFailure(kPlaceGamesTable, nullptr);
    }
    return nullptr;
}

bool DBGeneralFunctions::EditItemHeader(int number, Database* database, bool closeAfter) {
    bool changed = false;
    try {
        RzgDatabase* native = database ? database->AsRzgDatabase() : nullptr;
        if (!native) {
            if (FeedBackManager* feedback = GetFeedBackManager())
                feedback->ShowError(kMsgNotNative);
            return false;
        }
        GameHeader header;
        if (native->LoadHeader(number, &header) != 0)
            return false;
        FrameWorkDialogs* dialogs = Dialogs();
        // Games and texts are the two kinds that can be edited; for any other kind nothing is
        // written and the answer is false.
        if (header.record.Kind() == HeaderRecord::KindGame) {
            // The dialog works on a copy, because the library update after the write needs the
            // header as it was before.
            GameHeader edited = header;
            // The conditions run in order: without a dialog, or when it is cancelled, nothing is
            // written, and the libraries are touched only after a write that answered 0.
            if (dialogs && dialogs->AskGameHeader(edited, database) &&
                native->WriteHeader(number, &edited) == 0) {
                // The new header's entries were counted by the write; the old ones lose
                // this item.
                native->RemoveHeaderFromLibraries(&header);
                DBChangeEvent event(DBChangeEvent::kItemChanged, database, number);
                Broadcast(event);
                changed = true;
            }
        } else if (header.record.Kind() == HeaderRecord::KindText) {
            // The dialog edits the loaded item itself; when it is cancelled, the item is deleted
            // unsaved. ReplaceText gets a plain pointer, and the item is still deleted here.
            std::unique_ptr<RZBaseTextItem> item(native->LoadTextItem(number));
            if (item && dialogs && dialogs->AskTextHeader(*item, database) &&
                native->ReplaceText(number, item.get(), true) == 0) {
                DBChangeEvent event(DBChangeEvent::kItemChanged, database, number);
                Broadcast(event);
                changed = true;
            }
        }
        // Comes after the broadcasts, because their events carry the database pointer.
        if (closeAfter)
            GetDBManager()->CloseDatabase(database);
    } catch (const std::exception& failure) {
        ReportFailure(kPlaceEditHeader, &failure);
    } catch (...) {
        ReportFailure(kPlaceEditHeader, nullptr);
    }
    return changed;
}

// Null without a database frame manager or an open editor; ShowTextItem then tries to create a
// frame.
CEditorFrameWnd* DBGeneralFunctions::GetReusableEditorFrame() {
    DBChessFrameWinMgr* frames = DatabaseFrames();
    return frames ? frames->FindLastEditorFrame() : nullptr;
}

// The preferred language wins when the item has a text in it, else the lowest language with a
// text: with 0 preferred and only text 1 present, the answer is 1. An item without any text gets
// the program's language, or 0 when that is out of range.
int DBGeneralFunctions::ChooseTextLanguage(const RZBaseTextItem& item) {
    constexpr int kLanguages = RZBaseTextItem::kLanguages;
    const ChessParams* chess = GetChessSettings();
    // Without settings the value is -1, which fails the range test below and leads to the search.
    const int preferred = chess ? chess->LangChoice[0] : -1;
    if (preferred >= 0 && preferred < kLanguages && item.HasText(preferred))
        return preferred;
    for (int language = 0; language < kLanguages; ++language)
        if (item.HasText(language))
            return language;
    const FrameParams* frame = GetFrameSettings();
    if (frame && frame->language >= 0 && frame->language < kLanguages)
        return frame->language;
    return 0;
}

bool DBGeneralFunctions::PasteGameFromClipboard(RZGame& game) {
    const plat::UINT format = plat::RegisterClipboardFormat(kPasteFormat);
    plat::ByteBlock block;
    // The format number is 0 when registering failed; the clipboard is then not opened at all.
    if (!format || !plat::OpenClipboard(nullptr))
        return false;
    // The result is kept instead of returning at once, so the clipboard is closed on both paths;
    // left open, it would be blocked for other programs.
    const bool read = plat::GetClipboardData(format, block);
    plat::CloseClipboard();
    if (!read)
        return false;
    // The game is loaded from the block after the clipboard was closed, so a long load does not
    // hold it.
    return LoadPastedGame(block.data(), block.size(), game);
}
