/*
 * Runs the analysis pane: a side board with its own kernel and link, a tool bar and a popup menu.
 * The flag active decides whether the pane takes part: Start hands the window's panes to the
 * pane's kernel and synchronises it, Stop gives them back and empties the board, and most
 * operations do nothing in between a Stop and the next Start. Menu commands arrive through
 * ExecuteCommand, the strip's buttons through Link callbacks that call the Navigate methods, and
 * main-game moves through FollowMainMove.
 */
#include "app/gamewindow/gamepanes/analysiswin.h"

#include "app/boards/area/boardarea.h"
#include "app/boards/board/boardwindow.h"
#include "app/boards/replay/gamereplaycontrol.h"
#include "app/core/data/boardmarks.h"
#include "app/core/system/lastactiontrace.h"
#include "app/core/texts/messagecatalog.h"
#include "app/gamewindow/gamepanes/analysisgamekernel.h"
#include "app/gamewindow/gamepanes/analysiswinlink.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/shell/chessapp.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "framework/draw/bitmap.h"
#include "framework/window/commandids.h"
#include "framework/window/inputevent.h"
#include "framework/window/toolbar.h"
#include "platform/controls/popupmenu.h"

#include <string>

namespace {

// The tool bar's buttons: command, tool-tip text, picture, and the menu text that labels the
// button while its picture is missing.
struct ToolButton {
    unsigned long command;
    int toolTip;
    unsigned picture;
    int label;
};
// The buttons appear in this order. The label numbers repeat the menu texts below, kStartText to
// kCloseText without kUndoText, so a change to one belongs in the other too. Undo and the copy
// commands have no button.
constexpr ToolButton kToolButtons[] = {
    {AnalysisWin::kStart, 2019, 5076, 2025},
    {AnalysisWin::kStop, 2020, 5077, 2026},
    {AnalysisWin::kSynchronize, 2021, 5078, 2027},
    {AnalysisWin::kResetFromMainGame, 2022, 5080, 2028},
    {AnalysisWin::kPlayIntoMainGame, 2023, 5079, 2029},
    {AnalysisWin::kClose, 2024, 5066, 2031},
};

// The menu text without its mnemonic marks.
SString ButtonLabel(int text) {
    std::string label = GetMessageText(text).GetStr();
    // Every ampersand goes, not just the first: "&Start" becomes "Start", and a doubled one, which
    // a menu would show as a single character, disappears as well.
    std::erase(label, '&');
    return SString(label.c_str());
}

// Texts of the pane menu.
constexpr int kStartText = 2025;
constexpr int kStopText = 2026;
constexpr int kSynchronizeText = 2027;
constexpr int kResetText = 2028;
constexpr int kPlayIntoMainText = 2029;
constexpr int kUndoText = 2030;
constexpr int kCloseText = 2031;
constexpr int kCopyText = 58;
constexpr int kCopyGameText = 677;
constexpr int kCopyPositionText = 779;

// The menu flags of an item that is enabled or not.
plat::UINT Enabled(bool on) {
    // Zero is MF_ENABLED in Win32, so no flag leaves the item selectable.
    return on ? 0u : plat::MF_GRAYED;
}

// The analysis-board settings of the program with the side board's switches: always flat,
// never driven by a joystick. Null when the program holds none.
BoardParams* ProgramAnalysisBoardSettings() {
    ChessApp* app = GetChessApp();
    return app ? app->GetAnalyseBoardSettings() : nullptr;
}

} // namespace

AnalysisWin::AnalysisWin(Window* gameWindow, GameDocument::GameKernel& mainKernel,
                         GameKernelWinLink& mainLink, const BoardArea* mainBoard, int style)
    : InGridWindow(gameWindow, SString(), style) {
    // The link comes first because the kernel takes a pointer to it, and both must exist before
    // the board area, whose callbacks use the kernel.
    link = std::make_unique<AnalysisWinLink>(mainLink);
    kernel = std::make_unique<GameDocument::AnalysisGameKernel>(mainKernel, link.get());
    BoardParams* settings = ProgramAnalysisBoardSettings();
    if (settings == nullptr) {
        // The board area gets a plain pointer, so the member keeps these settings alive. It is
        // declared before boardArea and is therefore destroyed after it.
        ownSettings = std::make_unique<BoardParams>(SString("AnalyseBoard"));
        settings = ownSettings.get();
    }
    // These switches are written into the settings object itself, so when the program supplies it
    // they change there and not in a copy.
    settings->force2D = true;
    settings->controlByJoystick = false;
    boardArea = std::make_unique<BoardArea>(
        this, settings, Link(this, static_cast<Link::Function>(&AnalysisWin::OnBoardCreated)),
        Link(this, static_cast<Link::Function>(&AnalysisWin::OnReplayCreated)), Link(), false, 0);
    // The callback is set before Initialize, so the board area has it from the start.
    boardArea->rightPress =
        Link(this, static_cast<Link::Function>(&AnalysisWin::OnBoardRightPress));
    boardArea->Initialize();
    CreateToolBar();
    // The side is taken over only once; later turns of the window's board have to come in through
    // FlipBoard.
    if (mainBoard != nullptr)
        boardArea->SetFlipped(mainBoard->IsFlipped());
}

AnalysisWin::~AnalysisWin() {
    // A started pane gives the view back first: the main kernel must not keep a deleted
    // kernel as its linked kernel, nor its link stay detached.
    if (active)
        kernel->Deactivate();
    // The kernel lets go of the board before the area that holds it is deleted. The kernel itself
    // goes last, since the area can announce the end of its board through OnBoardCreated, which
    // calls the kernel.
    kernel->DetachBoard();
    boardArea.reset();
    link.reset();
    kernel.reset();
}

void AnalysisWin::CreateToolBar() {
    auto* bar = new ToolBar(this, 0);
    CommandIds ids;
    for (const ToolButton& button : kToolButtons) {
        const Bitmap picture(button.picture);
        // A picture that could not be loaded has width 0; only then does the button carry a text.
        const SString label =
            picture.GetSizePixel().Width() > 0 ? SString() : ButtonLabel(button.label);
        ids.Add(static_cast<unsigned>(button.command), label, picture,
                GetMessageText(button.toolTip));
    }
    bar->AddCommandIds(ids);
    SetToolBar(bar);
}

// ---- Pane operations ----

void AnalysisWin::Synchronize() {
    if (active)
        kernel->SyncWithMainGame();
}

void AnalysisWin::Undo() {
    if (active)
        kernel->Undo();
}

void AnalysisWin::Start() {
    if (active)
        return;
    // The flag is set before the takeover, so a board announced meanwhile is not blanked by
    // OnBoardCreated. Activate precedes the synchronising so that its refresh reaches the panes,
    // and UpdateBoard then replaces the empty board shown while stopped.
    active = true;
    kernel->Activate();
    kernel->SyncWithMainGame();
    kernel->UpdateBoard();
}

// Only the view is given back. The kernel keeps its game, so the lines tried before are still
// there at the next Start, unless synchronising has to replace the game.
void AnalysisWin::Stop() {
    if (!active)
        return;
    active = false;
    kernel->Deactivate();
    ShowEmptyBoard();
}

void AnalysisWin::PlayIntoMainGame() {
    // The active state is only the first condition: the kernel also wants its display flag, the
    // main position in its game and a next move there.
    if (CanPlayIntoMainGame())
        kernel->PlayIntoMainGame();
}

void AnalysisWin::ResetFromMainGame() {
    if (active)
        kernel->ResetFromMainGame();
}

void AnalysisWin::FlipBoard() {
    // This works on a stopped pane too, so its side can keep up with the window's board.
    boardArea->Flip();
}

void AnalysisWin::FollowMainMove(const ::Move& move) {
    // Moves missed while stopped need no record, because Start synchronises with the main
    // position.
    if (active)
        kernel->FollowMainMove(move);
}

// True means that the number is known, not that something happened: kUndo on a stopped pane does
// nothing and still returns true.
bool AnalysisWin::ExecuteCommand(unsigned long command) {
    switch (command) {
    case kSynchronize:
        Synchronize();
        return true;
    case kUndo:
        Undo();
        return true;
    case kStart:
        Start();
        return true;
    case kStop:
        Stop();
        return true;
    case kPlayIntoMainGame:
        PlayIntoMainGame();
        return true;
    case kResetFromMainGame:
        ResetFromMainGame();
        return true;
    case kClose:
        Close();
        return true;
    case kCopyGame:
        if (active)
            kernel->CopyGame();
        return true;
    case kCopyPosition:
        if (active)
            kernel->CopyPosition();
        return true;
    default:
        return false;
    }
}

std::unique_ptr<RZPopupMenu> AnalysisWin::BuildPaneMenu() const {
    auto menu = std::make_unique<RZPopupMenu>();
    // The enabled states follow the tests in the operations themselves: on a stopped pane only
    // Start and Close can be chosen.
    auto item = [&](RZPopupMenu& target, unsigned long command, int text, bool enabled) {
        target.AppendMenu(Enabled(enabled), static_cast<plat::UINT>(command),
                          GetMessageText(text).GetStr());
    };
    item(*menu, kStart, kStartText, !active);
    item(*menu, kStop, kStopText, active);
    item(*menu, kSynchronize, kSynchronizeText, active);
    item(*menu, kResetFromMainGame, kResetText, active);
    menu->AddSeparator();
    item(*menu, kPlayIntoMainGame, kPlayIntoMainText, CanPlayIntoMainGame());
    item(*menu, kUndo, kUndoText, active);
    menu->AddSeparator();
    // The submenu is filled before it is moved into the pane menu, since the local pointer is
    // empty afterwards.
    auto copy = std::make_unique<RZPopupMenu>();
    item(*copy, kCopyGame, kCopyGameText, active);
    item(*copy, kCopyPosition, kCopyPositionText, active);
    menu->AddSubMenu(std::move(copy), GetMessageText(kCopyText));
    menu->AddSeparator();
    item(*menu, kClose, kCloseText, true);
    return menu;
}

// ---- Navigation ----

void AnalysisWin::NavigateForward() {
    if (active)
        kernel->Forward();
}

void AnalysisWin::NavigateBack() {
    if (active)
        kernel->Back();
}

void AnalysisWin::NavigateTakeBack() {
    if (active)
        kernel->TakeBackMove();
}

void AnalysisWin::NavigatePreviousLine() {
    if (active)
        kernel->JumpToPrevLine();
}

void AnalysisWin::NavigateNextLine() {
    if (active)
        kernel->JumpToNextLine();
}

// ---- Overrides of InGridWindow ----

bool AnalysisWin::Close() {
    // Stopping first returns the panes to the main kernel before the window closes; on a stopped
    // pane the call does nothing.
    Stop();
    return InGridWindow::Close();
}

bool AnalysisWin::ProcessMenuCommand(unsigned long command) {
    // The entry is written before the command runs, so it is there even if the command fails
    // midway. Undo, number 2, gives "RightClk=AnalysisWin_2".
    LastActionTrace::Add(SString(("RightClk=AnalysisWin_" + std::to_string(command)).c_str()));
    return ExecuteCommand(command);
}

void AnalysisWin::ShowContextMenu(const Point& point) {
    // The temporary menu lives until the end of this statement and so outlasts Track. The point is
    // relative to the pane and is converted to screen pixels.
    BuildPaneMenu()->Track(GetHWND(), OutputToScreenPixel(point));
}

void AnalysisWin::ArrangeClient() {
    // The area is null until the constructor has made it and again once the destructor has reset
    // it.
    if (boardArea)
        boardArea->SetPosSizePixel(GetClientOrigin(), GetClientSize());
}

// ---- Callbacks ----

long AnalysisWin::OnBoardCreated(void* board) {
    auto* window = static_cast<BoardWindow*>(board);
    // Null announces that the board is going, and the kernel must drop its pointer to it.
    if (window == nullptr) {
        kernel->DetachBoard();
        return 0;
    }
    kernel->SetBoard(window);
    // A new board on a stopped pane is blanked, as the kernel's game must not show before Start.
    if (!active)
        ShowEmptyBoard();
    return 0;
}

long AnalysisWin::OnReplayCreated(void*) {
    // The strip is fetched from the area and not from the argument, so boardArea must already be
    // set when this runs.
    GameReplayControl* strip = boardArea->GetReplayControl();
    if (strip == nullptr)
        return 0;
    strip->forwardLink = Link(this, static_cast<Link::Function>(&AnalysisWin::OnForward));
    // Holding the forward button repeats the same single step as a click.
    strip->forwardHoldLink = strip->forwardLink;
    strip->backLink = Link(this, static_cast<Link::Function>(&AnalysisWin::OnBack));
    strip->takeBackLink = Link(this, static_cast<Link::Function>(&AnalysisWin::OnTakeBack));
    strip->prevLineLink = Link(this, static_cast<Link::Function>(&AnalysisWin::OnPreviousLine));
    strip->nextLineLink = Link(this, static_cast<Link::Function>(&AnalysisWin::OnNextLine));
    return 0;
}

// This and the next four handlers only adapt the Navigate methods to the Link signature. The strip
// stays wired while the pane is stopped; the test of active lies in the Navigate methods.
long AnalysisWin::OnForward(void*) {
    NavigateForward();
    return 0;
}

long AnalysisWin::OnBack(void*) {
    NavigateBack();
    return 0;
}

long AnalysisWin::OnTakeBack(void*) {
    NavigateTakeBack();
    return 0;
}

long AnalysisWin::OnPreviousLine(void*) {
    NavigatePreviousLine();
    return 0;
}

long AnalysisWin::OnNextLine(void*) {
    NavigateNextLine();
    return 0;
}

long AnalysisWin::OnBoardRightPress(void* event) {
    // Link passes an untyped pointer and the cast checks nothing, so the sender must supply a
    // MouseEvent.
    ShowContextMenu(static_cast<MouseEvent*>(event)->GetPosPixel());
    return 0;
}

void AnalysisWin::ShowEmptyBoard() {
    // Only the display changes; the kernel's game and cursor stay as they are. There may be no
    // board bound, in which case nothing is drawn.
    if (BoardView* board = kernel->GetBoard())
        board->ShowPositionWithMarks(Board(), BoardMarks(), true);
}

std::unique_ptr<AnalysisWin> CreateAnalysisPane(Window* gameWindow,
                                                GameDocument::GameKernel& mainKernel,
                                                GameKernelWinLink& mainLink,
                                                const BoardArea* mainBoard) {
    // The pane comes back inactive, with style 0, and takes over the panes only when Start is
    // called.
    return std::make_unique<AnalysisWin>(gameWindow, mainKernel, mainLink, mainBoard, 0);
}
