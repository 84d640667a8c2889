#include "app/shell/commands/quarngeneralfunctions.h"

#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/legacy/rzfdatabase.h"
#include "app/db/libraries/dbchangeevent.h"
#include "app/db/maintenance/packdatabase.h"
#include "app/db/manager/dbmanager.h"
#include "app/dbservices/recentmanager.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/settings/chessparams.h"
#include "app/shell/clogondialog.h"
#include "app/shell/frames/boolrestorer.h"
#include "app/shell/frames/chessframewinmgr.h"
#include "app/shell/frames/laterframes.h"
#include "app/shell/laterservices.h"
#include "app/shell/quarnapp.h"
#include "app/shell/rzframewinmgr.h"
#include "platform/system/uiservice.h"

#include <filesystem>
#include <system_error>

namespace {

// Gives the frame's kernel the loaded game and puts its cursor on the ply: the ply the frame
// showed before for kPlyNone, unless the kernel keeps its position.
void ShowLoadedGame(CGameFrameWnd& frame, const RZGame& game, int ply, int previousPly,
                    bool keepPosition) {
    GameDocument::MiniGameKernel& kernel = *frame.GetKernel();
    kernel.SetGame(game);
    if (!keepPosition)
        kernel.GotoMove(ply == GeneralFunctions::kPlyNone ? previousPly : ply);
    kernel.Refresh(true, true);
}

// Holds the kernel of a frame for a scope; nothing without a frame.
class KernelHold {
public:
    explicit KernelHold(CGameFrameWnd* frame) : kernel_(frame ? frame->GetKernel() : nullptr) {
        if (kernel_)
            kernel_->AddRef();
    }
    ~KernelHold() {
        if (kernel_)
            kernel_->Release();
    }
    KernelHold(const KernelHold&) = delete;
    KernelHold& operator=(const KernelHold&) = delete;

private:
    GameDocument::MiniGameKernel* kernel_;
};

// The window of the active frame; null without one.
plat::HWND ActiveFrameHandle() {
    RZFrameWinMgr* frames = GetFrameWinMgr();
    return frames ? frames->GetActiveFrameHandle() : nullptr;
}

// Tells every window to use the database object in place of the replaced one.
void SwitchWindows(Database* now, Database* replaced) {
    DBChangeEvent event(now, DBChangeEvent::kDatabaseReplaced, replaced, 0);
    event.replaced = replaced;
    BroadcastAppEvent(event);
}

} // namespace

CGameFrameWnd* QuarnGeneralFunctions::OpenGameInWindow(int number, Database* database,
                                                       CGameFrameWnd* frame, int ply,
                                                       bool keepPosition) {
    // Games count from 1 in every kind of database: number 0 names no game.
    if (number < 1)
        return nullptr;
    ChessFrameWinMgr* frames = GetChessFrameWinMgr();
    CGameFrameWnd* answer =
        frames && database ? frames->FindGameFrameOfGame(database->path, number) : nullptr;
    // Loading into the given frame replaces its game: a changed one is offered for saving
    // first, and Cancel keeps it.
    if (!answer && database && !openingGame_ && frame && !frame->GetKernel()->CanDiscardGame())
        return nullptr;
    if (!answer && database && !openingGame_) {
        BoolRestorer restore(openingGame_);
        openingGame_ = true;
        // The given frame's kernel is held while the game is loaded into it, and let go after.
        KernelHold hold(frame);
        RZGame game;
        if (database->LoadGame(number, &game, 1) == 0) {
            const int previousPly = frame ? frame->GetKernel()->GetCurrentPly() : 0;
            answer = frame ? frame : frames ? frames->NewGameFrame() : nullptr;
            if (answer) {
                ShowLoadedGame(*answer, game, ply, previousPly, keepPosition);
                answer->SetSource(database->path, number);
            }
        }
    }
    if (answer && frames)
        frames->BringFrameToTopLater(answer);
    return answer;
}

CGameFrameWnd* QuarnGeneralFunctions::OpenGameAtPosition(int number, Database* database,
                                                         const Position* position,
                                                         CGameFrameWnd* frame, bool keepPosition) {
    CGameFrameWnd* answer = OpenGameInWindow(number, database, frame, kPlyNone, keepPosition);
    if (answer && position) {
        GameDocument::MiniGameKernel& kernel = *answer->GetKernel();
        GameCursor& cursor = kernel.GetCursor();
        cursor.GotoStart();
        if (!cursor.FindPosition(*position))
            cursor.GotoStart();
        kernel.Refresh(true, true);
    }
    return answer;
}

bool QuarnGeneralFunctions::AppendGame(Database* database, RZGame* game) {
    return game && StoreAppendedGame(database, *game);
}

void QuarnGeneralFunctions::ResetFactorySettings() {
    if (!AskOkCancel(GetMessageText(kMsgResetQuestion)))
        return;
    ResetAllSettings();
    QuarnApp* app = GetQuarnApp();
    if (!app)
        return;
    for (Params* set : app->GetProductResetSets())
        set->SetDefaults();
    if (RecentManager* recent = app->GetRecentManager())
        recent->Reset();
    DirEntry rating(app->GetUserDataFolder());
    rating += DirEntry(SString("rating.dat"));
    rating.Kill();
    if (Chatter* chatter = app->GetChatter())
        chatter->CheckData();
    if (BackgroundMusic* music = app->GetBackgroundMusic())
        music->CloseAll();
    plat::CWnd owner(ActiveFrameHandle());
    CLogonDialog userName(owner.m_hWnd ? &owner : nullptr);
    if (userName.Run() && app->GetUserLevel())
        app->GetUserLevel()->Apply(userName.GetUserLevel());
    if (ChessParams* chess = app->GetChessParams())
        chess->LastOpenDB = app->GetDefaultDatabasePath();
}

bool QuarnGeneralFunctions::CompactDatabase(const SString& path, bool withoutQuestion) {
    // Asked while the windows show the database as it is.
    if (!withoutQuestion && !AskOkCancel(GetPlainMessageText(kMsgCompactQuestion)))
        return false;
    DBManager* manager = GetDBManager();
    // The database object the windows hold now (none when no window holds it), with a
    // reference of its own while the windows switch away from it.
    Database* held = manager->IsOpen(path) ? manager->OpenDatabase(path) : nullptr;
    std::unique_ptr<Database> standIn = held ? ReadingStandIn(*held) : nullptr;
    // The windows let go of the database: with the last reference gone the manager closes it,
    // and the rewrite may replace its files.
    if (standIn)
        SwitchWindows(standIn.get(), held);
    if (held)
        manager->CloseDatabase(held);
    const bool compacted = DBGeneralFunctions::CompactDatabase(path, true);
    // They return to the database as it is now, opened again.
    Database* reopened = standIn ? manager->OpenDatabase(path) : nullptr;
    if (standIn)
        SwitchWindows(reopened, standIn.get());
    if (reopened)
        manager->CloseDatabase(reopened);
    return compacted;
}

// While the files are rewritten the windows show them through an instance of their own, which
// the manager does not hold: it reads the files as they are (the rewrite writes twins beside
// them, and a replacement leaves an open file readable to its end), so the windows show the
// database's games and count throughout.
std::unique_ptr<Database> QuarnGeneralFunctions::ReadingStandIn(Database& database) {
    if (database.AsRzfDatabase())
        return std::make_unique<RzfDatabase>(database.path, false, false);
    return std::make_unique<RzgDatabase>(database.path, false, false);
}

bool QuarnGeneralFunctions::ArchiveDatabase(const SString& path) {
    FeedBackManager* feedback = GetFeedBackManager();
    if (!feedback || !feedback->BeginOperation(GetPlainMessageText(kMsgArchiving)))
        return false;
    std::filesystem::path chosen(path.GetStr());
    chosen.replace_extension(".rzv");
    std::string archive = chosen.string();
    bool written = false;
    if (plat::GetUiService().ChooseFile(feedback->GetQuestionOwner(), false,
                                        {{"Archives", "*.rzv"}}, archive)) {
        if (std::filesystem::path(archive).extension().empty())
            archive += ".rzv";
        written = PackDatabaseArchive(path, SString(archive.c_str()), true) == 0;
        std::error_code ignored;
        if (written)
            feedback->ShowInfo(kMsgArchiveDone);
        else if (std::filesystem::is_regular_file(archive, ignored))
            std::filesystem::remove(archive, ignored);
    }
    feedback->EndOperation();
    return written;
}
