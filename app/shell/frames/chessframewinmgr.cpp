/*
 * Registers the manager of the chess frames, opens frames of the various kinds, searches the
 * listed frames and places popups beside a board. The searches walk the base class's frame list
 * and pick frames by dynamic_cast, from the front for the first match or from the back for the
 * last. Opening checks for room in the list before a window is built. Popup placement runs from
 * the active frame's board rectangle through the choice of side to the correction at the screen
 * edges. The manager's pointer, the board finder and the training question placer are program-wide
 * state.
 */
#include "app/shell/frames/chessframewinmgr.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/dialogs/entry/trainingquestiondialog.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/shell/frames/laterframes.h"
#include "app/shell/frames/playserverframewnd.h"
#include "app/shell/frames/sessionframes.h"
#include "app/shell/frames/tacticframewnd.h"
#include "app/shell/frames/watchgameframewnd.h"
#include "app/shell/shellversion.h"
#include "platform/window/screen.h"
#include "platform/window/window.h"

#include <utility>

namespace {

ChessFrameWinMgr* chessFrames = nullptr;

// The settings name of a shared session's frame (its tool bars are kept under it).
constexpr const char* kSharedSessionFrameName = "Session";

ChessFrameWinMgr::BoardFinder& GameBoardFinder() {
    static ChessFrameWinMgr::BoardFinder finder;
    return finder;
}

// A new frame of the kind, built with the edition's name as title and listed; null when the
// list is full or the window cannot be made.
template <typename Frame, typename... A>
Frame* OpenListedFrame(const RZFrameWinMgr& manager, A&&... arguments) {
    // The room is checked first, so a full list builds no window. Without version data the title
    // falls back to a fixed name.
    if (!manager.CanAddFrame())
        return nullptr;
    const SString title = GetShellVersion() ? GetShellVersion()->GetName() : SString("Ardenix");
    return OpenNewFrame<Frame>(title, std::forward<A>(arguments)...);
}

} // namespace

ChessFrameWinMgr* GetChessFrameWinMgr() {
    return chessFrames;
}

ChessFrameWinMgr::ChessFrameWinMgr() {
    // A manager built while another is registered leaves the global pointer and the popup placer
    // alone.
    if (chessFrames)
        return;
    chessFrames = this;
    // Training questions open beside the board they ask about.
    TrainingQuestionDialog::SetPopupPlacer([this](plat::HWND window) { PlacePopup(window); });
}

ChessFrameWinMgr::~ChessFrameWinMgr() {
    // Only the registered manager clears the globals; the end of a second one must not unhook the
    // first.
    if (chessFrames != this)
        return;
    chessFrames = nullptr;
    // The placer captured this object, so it has to go with it; a training question opened later
    // would otherwise call into a destroyed manager.
    TrainingQuestionDialog::SetPopupPlacer(nullptr);
}

CGameFrameWnd* ChessFrameWinMgr::ShowGame(const RZGame& game) {
    CGameFrameWnd* frame = GetListRequestingGameFrame();
    if (!frame)
        frame = NewGameFrame();
    if (frame) {
        frame->SetGame(game);
        if (frame->GetHwnd())
            plat::SetFocus(frame->GetHwnd());
    }
    // The title is set even when no frame could be made.
    if (FeedBackManager* feedback = GetFeedBackManager(); feedback && GetShellVersion())
        feedback->SetMainWindowTitle(GetShellVersion()->GetName());
    return frame;
}

CGameFrameWnd* ChessFrameWinMgr::OpenGameFile(const SString& path) {
    CGameFrameWnd* frame = NewGameFrame();
    if (frame)
        frame->GetGameWin()->OpenFile(path);
    return frame;
}

WatchGameFrameWnd* ChessFrameWinMgr::OpenWatchGameFrame(GameSession* session) {
    return OpenListedFrame<WatchGameFrameWnd>(*this, session);
}

SessionGameFrameWnd* ChessFrameWinMgr::OpenSharedSessionFrame(GameSession* session) {
    return OpenListedFrame<SessionGameFrameWnd>(*this, SString(kSharedSessionFrameName), session);
}

PlayServerFrameWnd* ChessFrameWinMgr::OpenPlayServerFrame(GameSession* session) {
    return OpenListedFrame<PlayServerFrameWnd>(*this, session);
}

TacticFrameWnd* ChessFrameWinMgr::OpenTacticFrame(GameSession* session) {
    return OpenListedFrame<TacticFrameWnd>(*this, session);
}

MultiWatchFrameWnd* ChessFrameWinMgr::FindMultiWatchFrame() const {
    // The walk runs backwards to find the last match. The second cast passes over broadcast frames
    // that are many-boards watch frames as well.
    const std::vector<RZFrameWnd*>& frames = GetFrames();
    for (auto it = frames.rbegin(); it != frames.rend(); ++it)
        if (auto* watch = dynamic_cast<MultiWatchFrameWnd*>(*it);
            watch && !dynamic_cast<MultiBroadcastFrameWnd*>(watch))
            return watch;
    return nullptr;
}

MultiWatchFrameWnd* ChessFrameWinMgr::OpenMultiWatchFrame(GameSession& session) {
    if (MultiWatchFrameWnd* frame = FindMultiWatchFrame()) {
        ActivateFrame(frame);
        // When the frame has no board left the result is null and no second frame opens, though
        // the existing one has already come to the front.
        return frame->AddSession(session) ? frame : nullptr;
    }
    if (!CanAddFrame())
        return nullptr;
    return static_cast<MultiWatchFrameWnd*>(MultiWatchFrameFactory(session).CreateFrame());
}

MultiBroadcastFrameWnd* ChessFrameWinMgr::OpenMultiBroadcastFrame(GameSession& session) {
    if (!CanAddFrame())
        return nullptr;
    return static_cast<MultiBroadcastFrameWnd*>(MultiBroadcastFrameFactory(session).CreateFrame());
}

MultiGameFrameWnd* ChessFrameWinMgr::OpenSimulFrame(Simul& simul) {
    if (!CanAddFrame())
        return nullptr;
    auto* frame = static_cast<MultiGameFrameWnd*>(MultiGameFrameFactory(simul).CreateFrame());
    if (frame && frame->GetHwnd())
        plat::ShowWindow(frame->GetHwnd(), plat::SW_SHOWMAXIMIZED);
    return frame;
}

CGameFrameWnd* ChessFrameWinMgr::GetListRequestingGameFrame() const {
    // The remembered window is only compared with the windows of listed frames, and null matches
    // none.
    for (RZFrameWnd* frame : GetFrames())
        if (auto* game = dynamic_cast<CGameFrameWnd*>(frame);
            game && listRequestWindow && game->GetGameWin() == listRequestWindow)
            return game;
    return nullptr;
}

GameWin* ChessFrameWinMgr::GetGameWinOfKernel(const GameDocument::MiniGameKernel* kernel) const {
    for (RZFrameWnd* frame : GetFrames())
        if (auto* game = dynamic_cast<CGameFrameWnd*>(frame); game && game->GetKernel() == kernel)
            return game->GetGameWin();
    return nullptr;
}

CGameFrameWnd* ChessFrameWinMgr::FindLastClassicalGameFrame() const {
    const std::vector<RZFrameWnd*>& frames = GetFrames();
    // Variant 0 is what counts as standard chess here; game frames with another variant are passed
    // over.
    for (auto it = frames.rbegin(); it != frames.rend(); ++it)
        if (auto* game = dynamic_cast<CGameFrameWnd*>(*it);
            game && game->GetKernel()->GetVariant() == 0)
            return game;
    return nullptr;
}

WatchGameFrameWnd* ChessFrameWinMgr::FindActiveWatchFrame() const {
    for (RZFrameWnd* frame : GetFrames())
        if (auto* watch = dynamic_cast<WatchGameFrameWnd*>(frame); watch && watch->IsSessionLive())
            return watch;
    return nullptr;
}

int ChessFrameWinMgr::CountGameFrames() const {
    return CountFramesOfClass<CGameFrameWnd>();
}

CGameFrameWnd* ChessFrameWinMgr::FindGameFrame() const {
    return FindFrameOfClass<CGameFrameWnd>();
}

CGameFrameWnd* ChessFrameWinMgr::GetLastGameFrame() const {
    return FindFrameOfClass<CGameFrameWnd>();
}

CGameFrameWnd* ChessFrameWinMgr::GetNthLastGameFrame(int n) const {
    const std::vector<RZFrameWnd*>& frames = GetFrames();
    // The count drops only for game frames, since && stops before --n for others. With n = 2 the
    // last game frame brings it to 1 and the one before it to 0, which is returned. An n of 0 goes
    // to -1 at once and finds nothing.
    for (auto it = frames.rbegin(); it != frames.rend(); ++it)
        if (auto* game = dynamic_cast<CGameFrameWnd*>(*it); game && --n == 0)
            return game;
    return nullptr;
}

CGameFrameWnd* ChessFrameWinMgr::FindGameFrameOfGame(const SString& databasePath,
                                                     int gameNumber) const {
    // Number and path must both match, because the same game number can occur in several
    // databases.
    for (RZFrameWnd* frame : GetFrames())
        if (auto* game = dynamic_cast<CGameFrameWnd*>(frame);
            game && game->GetGameNumber() == gameNumber && game->GetDatabasePath() == databasePath)
            return game;
    return nullptr;
}

void ChessFrameWinMgr::SetGameBoardFinder(BoardFinder finder) {
    GameBoardFinder() = std::move(finder);
}

bool ChessFrameWinMgr::FindActiveBoard(plat::RECT& board) const {
    auto* watch = dynamic_cast<MultiWatchFrameWnd*>(GetActiveFrame());
    // A many-boards frame that has its boards window answers for itself: if that window has no
    // screen rectangle the result is false, and the finder is not asked. Every other active frame,
    // or none, leaves the answer to the installed finder.
    if (ManyBoardsWindow* boards = watch ? watch->GetManyBoardsWin() : nullptr) {
        const Window* area = boards->GetBoardsWindow();
        return area && area->GetHWND() && plat::GetWindowRect(area->GetHWND(), &board);
    }
    return GameBoardFinder() && GameBoardFinder()(board);
}

Point ChessFrameWinMgr::GetPopupPosition(const Size& popup) const {
    plat::RECT rect{};
    if (!FindActiveBoard(rect))
        return Point(0, 0);
    const Size screen(plat::GetSystemMetrics(plat::SM_CXSCREEN),
                      plat::GetSystemMetrics(plat::SM_CYSCREEN));
    return PopupPositionBeside(CRectangle(rect.left, rect.top, rect.right, rect.bottom), popup,
                               screen);
}

bool ChessFrameWinMgr::PlacePopup(plat::HWND window) const {
    plat::RECT rect{};
    plat::RECT board{};
    // The board is looked for here as well because GetPopupPosition answers (0, 0) without one,
    // which would send the window to the screen's corner.
    if (!plat::GetWindowRect(window, &rect) || !FindActiveBoard(board))
        return false;
    const Size size(rect.right - rect.left, rect.bottom - rect.top);
    const Point at = GetPopupPosition(size);
    plat::MoveWindow(window, at.X(), at.Y(), size.Width(), size.Height(), 1);
    return true;
}

Point ChessFrameWinMgr::PopupPositionBeside(const CRectangle& board, const Size& popup,
                                            const Size& screen) {
    // Compares the room on both sides. On a screen 1920 wide, a board from 100 to 500 has 100 left
    // and 1420 right, so the popup starts at 510. A board from 1000 to 1800 has 1000 left and 120
    // right, so a popup 300 wide starts at 1000 - 300 - 10 = 690. Equal room goes left.
    const bool moreRoomRight = board.Left() < screen.Width() - board.Right();
    if (moreRoomRight)
        return KeepOnScreen(Point(board.Right() + kBesideGap, board.Top()), popup, screen,
                            kKeepRight | kKeepBottom);
    return KeepOnScreen(Point(board.Left() - popup.Width() - kBesideGap, board.Top()), popup,
                        screen, kKeepLeft | kKeepBottom);
}

Point ChessFrameWinMgr::KeepOnScreen(Point point, const Size& size, const Size& limit, int flags) {
    int x = point.X();
    int y = point.Y();
    // Too far right means flush with the edge: 300 wide at 1700 on a width of 1920 would end at
    // 2000, so x becomes 1620.
    if ((flags & kKeepRight) && x + size.Width() > limit.Width())
        x = limit.Width() - size.Width();
    else if (x < 0 && (flags & kKeepLeft))
        x = 0;
    // At the bottom the gap is kept too: 400 high at 800 on a height of 1080 would end at 1200, so
    // y becomes 1080 - 400 - 10 = 670.
    if ((flags & kKeepBottom) && y + size.Height() > limit.Height())
        y = limit.Height() - size.Height() - kBesideGap;
    else if (y < 0)
        y = 0;
    return Point(x, y);
}
