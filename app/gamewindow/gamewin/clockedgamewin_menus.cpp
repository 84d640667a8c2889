// The game window's own menu, shown by a right click beside the board.
#include "app/boards/area/boardarea.h"
#include "app/boards/board/boardwindow.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/gamewindow/commands/boardviewcommands.h"
#include "app/gamewindow/commands/enginecommands.h"
#include "app/gamewindow/commands/panecommands.h"
#include "app/gamewindow/gamewin/clockedgamewin.h"
#include "app/shell/frames/chessframewinmgr.h"
#include "app/shell/frames/symbolmenus.h"
#include "app/shell/rzframewndcommandmgr.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "framework/window/inputevent.h"
#include "platform/window/screen.h"

#include <memory>

namespace {

// Every display flag: the window menu and the second board action need all of them.
constexpr std::uint32_t kAllDisplayFlags = 0xFFFFFFFFu;

// The command's menu text: its label, "..." and its key after a tab.
SString MenuText(const Command& command) {
    // A single place for menu labels, so that every item in the menus here takes its text from its
    // command and none is spelled out by hand.
    return command.GetMenuText();
}

} // namespace

// Built anew for each click, so labels, the greyed kibitzer item and the notation item follow the
// state at that moment. The ids are those that ProcessMenuCommand handles, so an item added here
// needs a case there or it falls through to the base window.
std::unique_ptr<RZPopupMenu> ClockedGameWin::BuildWindowMenu() {
    auto menu = std::make_unique<RZPopupMenu>();
    menu->AppendItem(kMenuFullScreen, MenuText(ViewFullscreenCmd()));
    menu->AddSeparator();
    AddNotationMenuItem(*menu);
    menu->AppendItem(kMenuAddKibitzer, MenuText(GameDocument::AddKibitzerCmd()));
    // The count less one is the position of the item appended last: with four entries so far it is
    // 3. This must therefore directly follow the append of the kibitzer item, or another item
    // would be greyed.
    if (!CanAddEnginePane())
        menu->SetItemFlags(menu->GetMenuItemCount() - 1, plat::MF_GRAYED);
    menu->AppendItem(kMenuOptions, MenuText(SetOptionsCmd()));
    menu->AppendItem(kMenuBoardDesign, MenuText(GameDocument::DesignBoardCmd()));
    return menu;
}

void ClockedGameWin::AddNotationMenuItem(RZPopupMenu& menu) {
    // The item and its separator come or go together. Without a visible notation pane neither is
    // added, so the separator above is followed directly by the kibitzer item.
    if (!IsPaneVisible(kNotationSlot))
        return;
    menu.AppendItem(kMenuNotation, MenuText(GameDocument::WindowNotationCmd()));
    menu.AddSeparator();
}

bool ClockedGameWin::ShowWindowMenu(const Point& screenPoint) {
    // This compares for equality and is not a mask test, so one cleared flag is enough to refuse
    // the menu, whichever flag it is.
    if (GetDisplayFlags() != kAllDisplayFlags || closing)
        return false;
    // The menu is a temporary that lives to the end of this statement, so it is still there for
    // the whole Track call.
    return BuildWindowMenu()->Track(GetHWND(), screenPoint);
}

// Takes marks off the current move under the same conditions as the window menu, plus a kernel.
// The result is true once the kernel was asked, whether or not the move carried marks.
bool ClockedGameWin::OnBoardSecondAction() {
    GameDocument::MiniGameKernel* kernel = GetKernel();
    if (GetDisplayFlags() != kAllDisplayFlags || closing || !kernel)
        return false;
    kernel->RemoveMarksOfCurrentMove();
    return true;
}

// Sends both kinds of press on the area beside the board to this window, and does nothing while
// there is no area.
void ClockedGameWin::HookBoardClicks() {
    BoardArea* area = GetBoardArea();
    if (!area)
        return;
    // The casts turn members of this class into the general handler type. That holds because each
    // link also carries this very object, which is of the class the members belong to.
    area->rightPress = Link(this, static_cast<Link::Function>(&ClockedGameWin::OnAreaRightPress));
    area->press = Link(this, static_cast<Link::Function>(&ClockedGameWin::OnAreaPress));
}

// The event arrives untyped and is read as a MouseEvent without a check, so the link may only be
// called with one. The result is 1 when the menu was shown and 0 when it was refused.
long ClockedGameWin::OnAreaRightPress(void* event) {
    BoardArea* area = GetBoardArea();
    if (!area || !event)
        return 0;
    const auto& press = *static_cast<const MouseEvent*>(event);
    // The press position counts from the area's corner while Track wants a screen point, so the
    // area itself has to convert it.
    return ShowWindowMenu(area->OutputToScreenPixel(press.GetPosPixel())) ? 1 : 0;
}

long ClockedGameWin::OnAreaPress(void*) {
    return OnBoardSecondAction() ? 1 : 0;
}

std::unique_ptr<RZPopupMenu> ClockedGameWin::BuildBoardMenu() {
    auto menu = std::make_unique<RZPopupMenu>();
    menu->AppendItem(kMenuFlipBoard, MenuText(GameDocument::ViewFlipboardCmd()));
    // As with the greyed item of the window menu, the flag goes to the item just appended, so the
    // check must stay directly below that append.
    if (IsBoardFlipped())
        menu->SetItemFlags(menu->GetMenuItemCount() - 1, plat::MF_CHECKED);
    menu->AddSeparator();
    menu->AppendItem(kMenuBoardDesign, MenuText(GameDocument::DesignBoardCmd()));
    return menu;
}

bool ClockedGameWin::ShowBoardMenu(const Point& screenPoint) {
    GameDocument::MiniGameKernel* kernel = GetKernel();
    // The order matters: ClearQueuedMoves acts on the kernel, so it is asked last, once the window
    // is known to be open and the kernel present. When it returns true the click is used up and no
    // menu appears. The display flags are not consulted here, unlike for the window menu.
    if (closing || !kernel || kernel->ClearQueuedMoves())
        return false;
    return BuildBoardMenu()->Track(GetHWND(), screenPoint);
}

// Fills a link owned by the caller. It then refers to this window, so it must not be called after
// the window is gone.
void ClockedGameWin::SetBoardRightClick(Link& record) {
    record = Link(this, static_cast<Link::Function>(&ClockedGameWin::OnBoardRightClick));
}

long ClockedGameWin::OnBoardRightClick(void* event) {
    BoardArea* area = GetBoardArea();
    // The click is measured from the board's corner, not the area's, so the board has to exist to
    // convert it for the menu.
    BoardWindow* board = area ? area->GetBoard() : nullptr;
    if (!board || !event)
        return 0;
    const auto& click = *static_cast<const MouseEvent*>(event);
    return ShowBoardMenu(board->OutputToScreenPixel(click.GetPosPixel())) ? 1 : 0;
}

bool ClockedGameWin::ProcessMenuCommand(unsigned long command) {
    switch (command) {
    case kMenuFlipBoard:
        FlipBoard();
        return true;
    case kMenuFullScreen:
        // Without a frame nothing happens, yet the command still counts as handled and does not go
        // on to the base window.
        if (GetFrame())
            GetFrame()->ToggleFullScreen();
        return true;
    case kMenuNotation:
        ToggleNotationPane();
        return true;
    case kMenuAddKibitzer:
        AddKibitzer();
        return true;
    case kMenuOptions:
        if (GetFrame())
            GetFrame()->ShowOptions();
        return true;
    case kMenuBoardDesign:
        OpenDesignDialog();
        return true;
    default:
        // The annotation symbols reach the kernel only while the user may annotate; the grid
        // sees every command the kernel does not take.
        if (IsSymbolCommand(command) && (GetDisplayFlags() & kFlagAnnotation) != 0 && GetKernel() &&
            GetKernel()->ExecuteCommand(static_cast<int>(command)))
            return true;
        return GameWin::ProcessMenuCommand(command);
    }
}

// Each of the three characters has its own symbol menu. For example '$' with the annotation flag
// set opens the PrefixsMenu and returns true, while 'a' leaves the menu null and returns false, so
// the caller can treat the key otherwise.
bool ClockedGameWin::OpenSymbolMenuForKey(char character) {
    std::unique_ptr<RZPopupMenu> menu;
    if (character == '!')
        menu = std::make_unique<MarksMenu>();
    else if (character == '$')
        menu = std::make_unique<PrefixsMenu>();
    else if (character == '=')
        menu = std::make_unique<EvalsMenu>();
    if (!menu || (GetDisplayFlags() & kFlagAnnotation) == 0)
        return false;
    // The result of Track is ignored: the key is used up even when the user closes the menu
    // without a choice.
    menu->Track(GetHWND(), SymbolMenuPosition());
    return true;
}

Point ClockedGameWin::SymbolMenuPosition() const {
    const Size popup(kSymbolMenuWidth, kSymbolMenuHeight);
    if (const ChessFrameWinMgr* frames = GetChessFrameWinMgr()) {
        const Point managed = frames->GetPopupPosition(popup);
        // The point (0, 0) stands for no answer from the frame manager, and a single non-zero
        // coordinate is enough to accept its place.
        if (managed.X() != 0 || managed.Y() != 0)
            return managed;
    }
    // Game frames leave the place to the window: beside its own board.
    const BoardArea* area = GetBoardArea();
    const BoardWindow* board = area ? area->GetBoard() : nullptr;
    // With neither a managed place nor a board, the menu goes to the screen's top left corner.
    if (!board)
        return Point(0, 0);
    const Point topLeft = board->OutputToScreenPixel(Point(0, 0));
    const Size size = board->GetOutputSizePixel();
    const Size screen(plat::GetSystemMetrics(plat::SM_CXSCREEN),
                      plat::GetSystemMetrics(plat::SM_CYSCREEN));
    // The rectangle is given by its edges, so the size is added to the corner: a board at (100,
    // 50) measuring 400 by 400 becomes 100, 50, 500, 450.
    return ChessFrameWinMgr::PopupPositionBeside(CRectangle(topLeft.X(), topLeft.Y(),
                                                            topLeft.X() + size.Width(),
                                                            topLeft.Y() + size.Height()),
                                                 popup, screen);
}

// Three separate ranges, both ends included. An id that lies between two of them is no symbol and
// goes to the base window.
bool ClockedGameWin::IsSymbolCommand(unsigned long command) {
    return (command >= kFirstPositionSymbolCommand && command <= kLastPositionSymbolCommand) ||
           (command >= kFirstMoveSymbolCommand && command <= kLastMoveSymbolCommand) ||
           (command >= kFirstPrefixSymbolCommand && command <= kLastPrefixSymbolCommand);
}
