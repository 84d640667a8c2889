/*
 * Opens, finds and closes the program's windows, preferring a window that is already there over a
 * new one. Play frames are handled through a set of function pointers installed from outside, and
 * each pointer is tested before use because it may be null. Switching to the play or lobby window
 * processes pending messages on the way, so a switching flag refuses a second switch that arrives
 * meanwhile. The start words do their work through posted calls that run after the starting method
 * has returned.
 */
#include "app/shell/quarnwinmgr.h"

#include "app/chess/rzgame.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/window/asynccaller.h"
#include "app/db/database/database.h"
#include "app/db/database/databasekind.h"
#include "app/db/manager/dbmanager.h"
#include "app/dbservices/siblingexchange.h"
#include "app/settings/chessparams.h"
#include "app/settings/framelayout.h"
#include "app/settings/settingssets.h"
#include "app/shell/frames/boolrestorer.h"
#include "app/shell/frames/laterframefactories.h"
#include "app/shell/frames/laterframes.h"
#include "app/shell/frames/lobbyframes.h"
#include "app/shell/frames/quarndblistframewnd.h"
#include "app/shell/rzapp.h"
#include "app/shell/rzframewnd.h"
#include "app/shell/shellversion.h"
#include "framework/base/direntry.h"
#include "platform/window/window.h"

namespace {

// Sets the manager's switch guard for a scope.
class SwitchScope {
public:
    // The destructor sets the flag to false, not to its earlier value, so scopes must not nest:
    // callers test IsSwitching before they make one.
    explicit SwitchScope(RZFrameWinMgr& manager) : manager_(manager) {
        manager_.SetSwitching(true);
    }
    ~SwitchScope() { manager_.SetSwitching(false); }
    SwitchScope(const SwitchScope&) = delete;
    SwitchScope& operator=(const SwitchScope&) = delete;

private:
    RZFrameWinMgr& manager_;
};

// Switches the move sounds off for a scope and back to their setting after it.
class MoveSoundsSilenced {
public:
    // The restorer takes hold of the setting before the body clears it; the other order would save
    // false. Nested scopes work, since the inner one puts back false and the outer one the user's
    // value.
    MoveSoundsSilenced() : restore_(MoveSound()) { MoveSound() = false; }

private:
    static bool& MoveSound() {
        // Without chess settings this static stands in, so that there is a bool to refer to.
        static bool noSettings = false;
        ChessParams* chess = GetChessSettings();
        return chess ? chess->MoveSound : noSettings;
    }
    BoolRestorer restore_;
};

PlayFrameKind playFrameKind;

SString EditionName() {
    return GetShellVersion() ? GetShellVersion()->GetName() : SString("Ardenix");
}

void ProcessPendingMessages() {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ProcessPendingMessages();
}

} // namespace

// Install the kind before the first GetPlayGameWin call that needs the invisible window: that
// window is made once and kept, so a later change of kind does not replace it.
void SetPlayFrameKind(const PlayFrameKind& kind) {
    playFrameKind = kind;
}

const PlayFrameKind& GetPlayFrameKind() {
    return playFrameKind;
}

QuarnWinMgr::QuarnWinMgr() = default;

// Defined here and not in the header, where GameWin is only declared: destroying the unique_ptr
// needs the complete type.
QuarnWinMgr::~QuarnWinMgr() = default;

CGameFrameWnd* QuarnWinMgr::ShowGame(const RZGame& game) {
    MoveSoundsSilenced quiet;
    CGameFrameWnd* frame = GetListRequestingGameFrame();
    if (!frame && CountGameFrames() > 0)
        frame = GetLastGameFrame();
    else if (!frame && CloseLobbyForGame()) {
        // Game number 0 marks a game that does not come from a database; its saved file stays.
        // Otherwise the file is removed before the new play frame is made.
        if (game.header.gameNumber != 0)
            if (RZApp* app = GetRZApp()) {
                DirEntry saved = app->GetUserDataFolder();
                saved += DirEntry(SString(kAutoSavedGame));
                saved.Kill();
            }
        frame = NewPlayFrame();
    }
    if (frame) {
        frame->SetGame(game);
        if (frame->GetHwnd())
            plat::SetFocus(frame->GetHwnd());
    }
    // The title is set even when the lobby refused to close and no frame was found; the caller
    // then gets null.
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->SetMainWindowTitle(EditionName());
    return frame;
}

bool QuarnWinMgr::CloseLobbyForGame() {
    LobbyFrameWnd* lobby = FindFrameOfClass<LobbyFrameWnd>();
    if (!lobby)
        return true;
    if (!lobby->CanClose())
        return false;
    // CanClose has already settled the question, so the lobby must not ask again when the close
    // message reaches it.
    lobby->SetCloseWithoutQuestion(true);
    plat::PostMessage(lobby->GetHwnd(), plat::WM_CLOSE, 0, 0);
    // Handles the posted close now, before the caller opens a play frame. The lobby may be gone
    // after this, so its pointer must not be used again.
    ProcessPendingMessages();
    return true;
}

namespace {

// The frame as a play frame; null for a frame of another kind.
CGameFrameWnd* AsPlayFrame(RZFrameWnd* frame) {
    if (!playFrameKind.isPlayFrame || !playFrameKind.isPlayFrame(frame))
        return nullptr;
    return dynamic_cast<CGameFrameWnd*>(frame);
}

} // namespace

CGameFrameWnd*
QuarnWinMgr::FindPlayFrameOfKernel(const GameDocument::MiniGameKernel* kernel) const {
    // A null kernel is compared like another value, so it matches the first play frame that has no
    // kernel.
    for (RZFrameWnd* frame : GetFrames())
        if (CGameFrameWnd* play = AsPlayFrame(frame); play && play->GetKernel() == kernel)
            return play;
    return nullptr;
}

CGameFrameWnd* QuarnWinMgr::FindLastPlayFrame() const {
    const auto& frames = GetFrames();
    for (auto it = frames.rbegin(); it != frames.rend(); ++it)
        if (CGameFrameWnd* play = AsPlayFrame(*it))
            return play;
    return nullptr;
}

int QuarnWinMgr::CountPlayFrames() const {
    int count = 0;
    for (RZFrameWnd* frame : GetFrames())
        count += AsPlayFrame(frame) != nullptr;
    return count;
}

GameWin* QuarnWinMgr::GetPlayGameWin(const GameDocument::MiniGameKernel* kernel) const {
    CGameFrameWnd* frame = FindPlayFrameOfKernel(kernel);
    // A play frame that currently shows another kind of window gives null here and falls through
    // to the invisible one.
    GameWin* play = frame && playFrameKind.playWindow ? playFrameKind.playWindow(frame) : nullptr;
    if (play)
        return play;
    // Made on first need and shared by later calls. The manager owns it, so callers must not
    // delete the pointer they get.
    if (!nullPlayWin)
        nullPlayWin = playFrameKind.makeInvisibleWindow ? playFrameKind.makeInvisibleWindow()
                                                        : std::make_unique<GameWin>(nullptr);
    return nullPlayWin.get();
}

void QuarnWinMgr::RemoveFrame(RZFrameWnd* frame) {
    // Both values are read before the base takes the frame out; afterwards the frame may no longer
    // be in the list, and its pointer is only compared.
    const bool listed = FindFrameByHandle(frame ? frame->GetHwnd() : nullptr) == frame;
    RZFrameWnd* main = GetMainFrame();
    RZFrameWinMgr::RemoveFrame(frame);
    // Goes on only when the main frame alone is left: with a main frame and two games, closing one
    // leaves two frames and nothing happens; closing the other leaves one.
    if (!listed || frame == main || !main || GetFrames().size() != 1 || !main->GetHwnd())
        return;
    // Editions that restore the main window's placement keep it as the start window.
    const ShellVersion* edition = GetShellVersion();
    if (!edition || edition->RestoresMainFramePlacement()) {
        plat::ShowWindow(main->GetHwnd(), plat::SW_SHOW);
        plat::UpdateWindow(main->GetHwnd());
    } else {
        // Posted and not sent, so that this removal finishes before the main frame begins to
        // close.
        plat::PostMessage(main->GetHwnd(), plat::WM_CLOSE, 0, 0);
    }
}

void QuarnWinMgr::ResetLayouts() {
    LayoutFiles::DeleteLayoutFile(GetDefaultLayoutPath());
    const ShellVersion* edition = GetShellVersion();
    SetDesign(edition ? edition->GetDefaultDesign() : 0);
}

CEditorFrameWnd* QuarnWinMgr::NewEditorFrame() {
    if (!CanAddFrame())
        return nullptr;
    return OpenNewFrame<CQuarnEditorFrameWnd>(EditionName());
}

TableFrameWnd* QuarnWinMgr::NewTableFrame() {
    if (!CanAddFrame())
        return nullptr;
    // The cast is unchecked and relies on the factory making a TableFrameWnd.
    return static_cast<TableFrameWnd*>(TableFrameFactory().CreateFrame());
}

CGameFrameWnd* QuarnWinMgr::OpenGameFile(const SString& path) {
    // The object needs its name: an unnamed temporary would end at once and switch the sounds back
    // on before the file opens.
    MoveSoundsSilenced quiet;
    return ChessFrameWinMgr::OpenGameFile(path);
}

CGameFrameWnd* QuarnWinMgr::NewPlayFrame() {
    if (!CanAddFrame())
        return nullptr;
    return playFrameKind.open ? playFrameKind.open(EditionName()) : nullptr;
}

DBListFrameWnd* QuarnWinMgr::NewDBListFrame(Database* database) {
    if (!database || !CanAddFrame())
        return nullptr;
    DBListFrameWnd* frame =
        CreateQuarnDBListFrame(database, GetDatabaseTitle(DirEntry(database->path)), 0);
    if (frame)
        frame->RememberDatabase();
    return frame;
}

DBListFrameWnd* QuarnWinMgr::OpenDBListFrame(Database* database) {
    // Each database has its own window: one that shows it comes to the front; without a
    // database named, the window activated last does.
    if (DBListFrameWnd* shown =
            database ? FindDBListFrameOfDatabase(database) : FindLastDBListFrame()) {
        ActivateFrame(shown);
        return shown;
    }
    Database* opened = nullptr;
    if (!database) {
        const ChessParams* chess = GetChessSettings();
        if (!chess || !IsExistingDatabase(chess->LastOpenDB))
            return nullptr;
        // If this opening fails, the null database makes NewDBListFrame return null, and there is
        // no reference to release below.
        opened = GetDBManager()->OpenDatabase(chess->LastOpenDB.GetFull());
        database = opened;
    }
    DBListFrameWnd* frame = NewDBListFrame(database);
    // The window holds its own reference now.
    if (opened)
        GetDBManager()->CloseDatabase(opened);
    return frame;
}

void QuarnWinMgr::HideMainFrame() {
    if (RZFrameWnd* main = GetMainFrame(); main && main->GetHwnd())
        plat::ShowWindow(main->GetHwnd(), plat::SW_HIDE);
    // Other commands can run while messages are processed here, which is why both callers set the
    // switching flag first.
    ProcessPendingMessages();
}

CGameFrameWnd* QuarnWinMgr::SwitchToPlayFrame() {
    if (IsSwitching())
        return nullptr;
    SwitchScope guard(*this);
    HideMainFrame();
    if (CGameFrameWnd* play = FindLastPlayFrame()) {
        ActivateFrame(play);
        return play;
    }
    return NewPlayFrame();
}

QuarnLobbyFrameWnd* QuarnWinMgr::OpenLobbyFrame(const LogonIdentity& identity) {
    if (IsSwitching())
        return nullptr;
    SwitchScope guard(*this);
    // An open lobby is reused as it is; the identity passed in counts only when a new one is made.
    if (auto* lobby = FindFrameOfClass<QuarnLobbyFrameWnd>()) {
        ActivateFrame(lobby);
        return lobby;
    }
    HideMainFrame();
    if (!CanAddFrame())
        return nullptr;
    return static_cast<QuarnLobbyFrameWnd*>(QuarnLobbyFactory(identity).CreateFrame());
}

bool QuarnWinMgr::StartWithPastedGame() {
    // The call comes back later on this object, so the manager must still exist then. True is
    // returned even when there is no caller to post with.
    if (AsyncCaller* caller = GetAsyncCaller())
        caller->PostMemberCall(this, static_cast<Link::Function>(&QuarnWinMgr::OnPastedGame),
                               nullptr);
    return true;
}

bool QuarnWinMgr::StartWithPastedDatabase() {
    if (AsyncCaller* caller = GetAsyncCaller())
        caller->PostMemberCall(this, static_cast<Link::Function>(&QuarnWinMgr::OnPastedDatabase),
                               nullptr);
    return true;
}

long QuarnWinMgr::OnPastedGame(void*) {
    // The play window takes the handed-over game once it can load games.
    SwitchToPlayFrame();
    return 0;
}

long QuarnWinMgr::OnPastedDatabase(void*) {
    SString path;
    int gameNumber = 0;
    if (!ReceiveDatabaseExchange(path, gameNumber) || path.Len() == 0)
        return 0;
    // Stored before the call below, because OpenDBListFrame(nullptr), when no database window is
    // open, takes its path from this setting.
    if (ChessParams* chess = GetChessSettings())
        chess->LastOpenDB = DirEntry(path);
    OpenDBListFrame(nullptr);
    return 0;
}
