/*
 * Connects an electronic chess board's driver library to a game kernel. Driver callbacks only copy
 * their text and post it; the user-interface thread's window procedure passes it to the current
 * adapter, so the game is changed on that thread. The adapter keeps the position before the last
 * move, the move, and the position after it, and compares board scans and moves with these to
 * play, take back or set up. Derived adapters add clocks and limit what a board may change in
 * server games. The functions at the end own the single adapter: start it, stop it and delete it
 * through the queue.
 */
#include "app/game/eboard/dgtboard.h"

#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/chess/position.h"
#include "app/game/eboard/dgtplaykernel.h"
#include "app/game/eboard/eboardtexts.h"
#include "app/game/kernel/minigamekernel.h"
#include "platform/serial/serialport.h"
#include "platform/system/messagequeue.h"
#include "platform/system/module.h"
#include "platform/system/sharedlibrary.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>

namespace {

using Kernel = GameDocument::MiniGameKernel;
using Callback = std::int32_t (*)(const char*);
using RegisterFunction = std::int32_t (*)(Callback);
using PlainFunction = std::int32_t (*)(std::int32_t);
using TextFunction = std::int32_t (*)(const char*);
using TextAndCodeFunction = std::int32_t (*)(const char*, std::int32_t);
using ClockFunction = std::int32_t (*)(const char*, const char*, std::int32_t);

// The driver's events, in the order their registration functions are called.
enum EventSlot {
    kStatus,
    kScan,
    kWhiteClock,
    kBlackClock,
    kResult,
    kNewGame,
    kWhiteMoveInput,
    kBlackMoveInput,
    kWhiteMoveNow,
    kBlackMoveNow,
    kStartSetup,
    kStopSetupWhiteToMove,
    kStopSetupBlackToMove,
    kSlotCount,
};

// The order must be that of EventSlot: LoadDriver uses one index for the name here and for the
// callback in kCallbacks.
constexpr const char* kRegistrations[kSlotCount] = {
    "_DGTDLL_RegisterStatusFunc",         "_DGTDLL_RegisterScanFunc",
    "_DGTDLL_RegisterWClockFunc",         "_DGTDLL_RegisterBClockFunc",
    "_DGTDLL_RegisterResultFunc",         "_DGTDLL_RegisterNewGameFunc",
    "_DGTDLL_RegisterWhiteMoveInputFunc", "_DGTDLL_RegisterBlackMoveInputFunc",
    "_DGTDLL_RegisterWhiteMoveNowFunc",   "_DGTDLL_RegisterBlackMoveNowFunc",
    "_DGTDLL_RegisterStartSetupFunc",     "_DGTDLL_RegisterStopSetupWTMFunc",
    "_DGTDLL_RegisterStopSetupBTMFunc",
};

// The message that carries one driver event to the user-interface thread, and the one that
// deletes a stopped adapter there.
constexpr plat::UINT kEventMessage = plat::WM_USER + 1;
constexpr plat::UINT kDeleteMessage = plat::WM_USER + 2;

// One event as the driver's thread hands it over: the text is copied at once, because the
// driver may reuse its buffer as soon as the callback returns.
struct PostedEvent {
    // The generation is read when the event is posted, not when it is delivered; this is how late
    // events of an earlier adapter are told apart.
    EventSlot slot;
    std::string text;
    unsigned generation;
};

DGTBoard* currentAdapter = nullptr;
// Each adapter gets a new generation; events of an earlier driver still queued are dropped.
std::atomic<unsigned> currentGeneration{0};
// The window of the user-interface thread that receives the events; made with the first adapter.
std::atomic<plat::HWND> eventWindow{nullptr};
// Guards driverFolder, which the setter replaces and the getter fills on first use.
std::mutex folderLock;
std::string driverFolder;

// Handlers always receive text that is not null, as PostEvent turns a null pointer into an empty
// string.
void Deliver(DGTBoard& adapter, EventSlot slot, const char* text) {
    switch (slot) {
    case kScan:
        adapter.OnBoardScan(text);
        break;
    case kWhiteClock:
        adapter.OnWhiteClock(text);
        break;
    case kBlackClock:
        adapter.OnBlackClock(text);
        break;
    case kResult:
        adapter.OnBoardResult(text);
        break;
    case kNewGame:
        adapter.OnBoardNewGame();
        break;
    case kWhiteMoveInput:
        adapter.OnWhiteMoveInput(text);
        break;
    case kBlackMoveInput:
        adapter.OnBlackMoveInput(text);
        break;
    case kWhiteMoveNow:
        adapter.OnWhiteMoveNow();
        break;
    case kBlackMoveNow:
        adapter.OnBlackMoveNow();
        break;
    case kStartSetup:
        adapter.OnStartSetup();
        break;
    case kStopSetupWhiteToMove:
        adapter.OnStopSetupWhiteToMove(text);
        break;
    case kStopSetupBlackToMove:
        adapter.OnStopSetupBlackToMove(text);
        break;
    default:
        break; // the status text means nothing to the program
    }
}

plat::LRESULT EventWindowProc(plat::HWND, plat::UINT message, plat::WPARAM, plat::LPARAM lParam) {
    if (message == kEventMessage) {
        // Takes ownership before any test, so an event that is dropped is freed as well.
        const std::unique_ptr<PostedEvent> event(reinterpret_cast<PostedEvent*>(lParam));
        if (currentAdapter != nullptr && !currentAdapter->IsDisabled() &&
            event->generation == currentGeneration.load())
            Deliver(*currentAdapter, event->slot, event->text.c_str());
    } else if (message == kDeleteMessage) {
        // The adapter is compared first because DeleteElectronicBoard may have cleared the pointer
        // and a new adapter may have started since; that one must stay current.
        DGTBoard* adapter = reinterpret_cast<DGTBoard*>(lParam);
        if (adapter == currentAdapter)
            currentAdapter = nullptr;
        delete adapter;
    }
    return 0;
}

// Any thread: the event goes to the user-interface thread's queue.
std::int32_t PostEvent(EventSlot slot, const char* text) {
    // Without a window there is no receiver, so the event is dropped before anything is allocated.
    const plat::HWND window = eventWindow.load();
    if (window == nullptr)
        return 0;
    // Ownership passes to the message. Only when posting fails is the event deleted here.
    auto* event = new PostedEvent{slot, text != nullptr ? text : "", currentGeneration.load()};
    if (!plat::PostMessage(window, kEventMessage, 0, reinterpret_cast<plat::LPARAM>(event)))
        delete event;
    return 0;
}

// The driver's callbacks carry no event number, so each slot gets its own function with the slot
// built in.
template <EventSlot slot> std::int32_t EventCallback(const char* text) {
    return PostEvent(slot, text);
}

constexpr Callback kCallbacks[kSlotCount] = {
    EventCallback<kStatus>,
    EventCallback<kScan>,
    EventCallback<kWhiteClock>,
    EventCallback<kBlackClock>,
    EventCallback<kResult>,
    EventCallback<kNewGame>,
    EventCallback<kWhiteMoveInput>,
    EventCallback<kBlackMoveInput>,
    EventCallback<kWhiteMoveNow>,
    EventCallback<kBlackMoveNow>,
    EventCallback<kStartSetup>,
    EventCallback<kStopSetupWhiteToMove>,
    EventCallback<kStopSetupBlackToMove>,
};

void MakeEventWindow() {
    if (eventWindow.load() == nullptr)
        eventWindow = plat::CreateMessageWindow(EventWindowProc);
}

// Gives an empty string when the program's path cannot be read.
std::string DefaultDriverFolder() {
    char buffer[4096];
    if (plat::GetModuleFileName(buffer, sizeof buffer) == 0)
        return {};
    std::filesystem::path folder = std::filesystem::path(buffer).parent_path();
    // A program in /usr/bin has the parts "/", "usr" and "bin", so the search starts at /usr. One
    // in /opt has only two parts and starts at /opt itself.
    if (std::distance(folder.begin(), folder.end()) >= 3) // "/", and two levels or more
        folder = folder.parent_path();
    return (folder / "lib" / "ardenix" / "Devices").string();
}

// Same squares, and the same promotion when both promote.
bool SameMove(const Move& a, const Move& b) {
    if (a.from != b.from || a.to != b.to)
        return false;
    const bool aPromotes = (a.special & MoveFlag::kPromotion) != 0;
    const bool bPromotes = (b.special & MoveFlag::kPromotion) != 0;
    // If only one of the moves carries the promotion flag, equal squares are enough.
    return !(aPromotes && bPromotes) || a.promotion == b.promotion;
}

// Moves read from the board's text are completed against the position they are meant for; where
// that is no chess position, they stay as read.
void CompleteAgainst(const Position& position, Move& move) {
    if (const ChessPosition* chess = position.AsChessPosition())
        ChessPosition::CompleteMove(*chess, move);
}

} // namespace

// ---- DGTBoard ----

const std::array<const char*, DGTBoard::kDriverEntryCount> DGTBoard::kDriverEntries = {
    "_DGTDLL_ShowDialog",
    "_DGTDLL_HideDialog",
    "_DGTDLL_WritePosition",
    "_DGTDLL_SetNRun",
    "_DGTDLL_DisplayClockMessage",
    "_DGTDLL_EndDisplay",
    kRegistrations[kStatus],
    kRegistrations[kScan],
    kRegistrations[kWhiteClock],
    kRegistrations[kBlackClock],
    kRegistrations[kResult],
    kRegistrations[kNewGame],
    kRegistrations[kWhiteMoveInput],
    kRegistrations[kBlackMoveInput],
    kRegistrations[kWhiteMoveNow],
    kRegistrations[kBlackMoveNow],
    kRegistrations[kStartSetup],
    kRegistrations[kStopSetupWhiteToMove],
    kRegistrations[kStopSetupBlackToMove],
};

// The positions are made before the driver is loaded, so they exist even when loading fails and
// LoadDriver returns before its Resync.
DGTBoard::DGTBoard(Kernel* kernel) : kernel(kernel) {
    working.reset(CopyKernelPosition());
    alternative.reset(CopyKernelPosition());
    base.reset(CopyKernelPosition());
    libraryPath = (std::filesystem::path(GetElectronicBoardDriverFolder()) / kDriverFile).string();
    LoadDriver();
}

// The entries point into the library, so they are used for the last time to hide the dialog, then
// cleared, and only then is the library unloaded.
DGTBoard::~DGTBoard() {
    kernel = nullptr;
    HideDriverDialog();
    ClearDriverEntries();
    if (library)
        library->Unload();
}

// On failure the library pointer is empty again, which is how StartElectronicBoard learns that
// there is no driver.
void DGTBoard::LoadDriver() {
    library = std::make_unique<plat::SharedLibrary>();
    if (!library->Load(libraryPath)) {
        library.reset();
        return;
    }
    // The table must be filled before the registrations, since FindEntry answers from it for these
    // names. A function the driver lacks stays null and is passed over.
    for (std::size_t entry = 0; entry < kDriverEntryCount; ++entry)
        entries[entry] = library->Find(kDriverEntries[entry]);
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (auto reg = reinterpret_cast<RegisterFunction>(FindEntry(kRegistrations[slot])))
            reg(kCallbacks[slot]);
    // This name is not in kDriverEntries, so FindEntry looks it up in the library itself.
    if (auto setPort = reinterpret_cast<TextFunction>(FindEntry("_DGTDLL_SetPort"))) {
        const std::string port =
            ResolveElectronicBoardPort(kernel ? kernel->settings.electronicBoardPort : SString());
        setPort(port.c_str());
    }
    Resync();
}

bool DGTBoard::IsLibraryLoaded() const {
    return library != nullptr && library->IsLoaded();
}

void* DGTBoard::FindEntry(const char* name) const {
    if (!IsLibraryLoaded())
        return nullptr;
    // A listed name gives its stored pointer, even a null one; other names are searched in the
    // library each time.
    for (std::size_t entry = 0; entry < kDriverEntryCount; ++entry)
        if (std::strcmp(kDriverEntries[entry], name) == 0)
            return entries[entry];
    return library->Find(name);
}

void DGTBoard::ClearDriverEntries() {
    entries.fill(nullptr);
}

void DGTBoard::CallDriver(const char* name) {
    if (auto function = reinterpret_cast<PlainFunction>(FindEntry(name)))
        function(0);
}

// The caller owns the copy. Without a kernel or a position it is the position CreatePosition(0)
// makes, which other methods use as the start.
Position* DGTBoard::CopyKernelPosition() const {
    if (kernel != nullptr && kernel->GetCursor().position != nullptr)
        return kernel->GetCursor().position->Clone();
    return CreatePosition(0);
}

// Must run after each change of working or the move table would describe the old position. While
// the side is open, working has White to move and alternative is the same board with Black to
// move.
void DGTBoard::WorkingPositionChanged() {
    if (sideMode == kEitherSide) {
        alternative.reset(working->Clone());
        alternative->SetBlackToMove(true);
        working->SetBlackToMove(false);
    }
    moveTable.Build(*working);
}

// Takes the position before the move. A move with equal from and to squares means none is known,
// and base and working are then the same position.
void DGTBoard::SetWorkingPosition(const Position& position, const Move& move) {
    base.reset(position.Clone());
    working.reset(base->Clone());
    lastMove = move;
    lastMoveKnown = move.from != move.to;
    if (lastMoveKnown)
        working->DoMove(move);
    WorkingPositionChanged();
}

// Discards the adapter's own view and takes the kernel's: working becomes its current position
// and, past ply 0, base the position one move earlier.
void DGTBoard::Resync() {
    lastMoveKnown = false;
    base.reset(CopyKernelPosition());
    working.reset(base->Clone());
    lastMove = Move();
    if (kernel != nullptr && kernel->GetCurrentPly() > 0) {
        lastMoveKnown = true;
        lastMove = kernel->GetLastMove();
        // Stepping back happens on a copy of the cursor, so the game itself stays where it is.
        GameCursor before(kernel->GetCursor());
        before.Back(true);
        base.reset(before.position->Clone());
    }
    WorkingPositionChanged();
}

bool DGTBoard::IsTurnedStart(const Board& board) const {
    const std::unique_ptr<Position> start(CreatePosition(0));
    if (start == nullptr)
        return false;
    const Board& upright = start->GetBoard();
    // Each square is compared with the one at 63 minus its index, the board turned by half a
    // circle: square 0 must hold what the start position has on 63.
    for (int square = 0; square < 64; ++square)
        if (board[square] != upright[63 - square])
            return false;
    return true;
}

void DGTBoard::ToggleOrientation() {
    if (kernel != nullptr)
        kernel->SetLinkBoardFlipped(!kernel->IsLinkBoardFlipped());
}

// The order of the tests matters. A turned start position only flips the orientation, and during
// setup a scan describes a new position, so neither may be taken for a move or a take-back. A scan
// that matches nothing, such as one with a piece in the air, is ignored.
void DGTBoard::OnBoardScan(const char* placement) {
    const Board board = EBoardTexts::ReadPlacement(placement);
    if (IsTurnedStart(board)) {
        ToggleOrientation();
        return;
    }
    if (setupMode) {
        CompleteSetup(board);
        return;
    }
    // The board shows the position before the last move again, so that move was taken back.
    if (lastMoveKnown && board.Equals(base->GetBoard())) {
        TakeBack();
        return;
    }
    if (kernel == nullptr || !board.Equals(kernel->GetCursor().position->GetBoard()))
        return;
    // The kernel's move, carried out on the board now: the adapter catches up.
    const Move move = moveTable.FindMove(board);
    // Equal squares mean the table has no move from working to this board.
    if (move.from != move.to)
        OnBoardMove(move);
}

// Handles a move reported for one side. It is first tried as that side's turn, then as a
// replacement for the last move, and last as a sign that the assumed side to move was wrong.
void DGTBoard::ProcessMoveInput(const char* text, int side) {
    if (setupMode)
        return;
    Move move = EBoardTexts::ReadMove(text);
    if (move.from == move.to)
        return;
    CompleteAgainst(*working, move);
    if (working->GetSideToMove() == side) {
        if (working->IsLegal(move))
            OnBoardMove(move);
        return;
    }
    if (lastMoveKnown) {
        Move again = move;
        CompleteAgainst(*base, again);
        // After e2-e4, a report of e2-e3 for White comes while Black is to move. It differs from
        // the last move and is legal in base, so e2-e4 is taken back and e2-e3 is played. A repeat
        // of e2-e4 is ignored.
        if (!SameMove(again, lastMove) && base->IsLegal(again)) {
            // The last move was replaced by another on the board.
            TakeBack();
            OnBoardMove(again);
        }
        return;
    }
    // No move known yet, so the side to move was only assumed: try the other side.
    if (!working->AsChessPosition() || working->AsChessPosition()->IsInCheck())
        return;
    // The turn is passed on a copy by a null move, which is not possible in check, hence the test
    // before. If the move is illegal there too, nothing has changed.
    std::unique_ptr<Position> other(working->Clone());
    other->DoNullMove();
    Move otherMove = move;
    CompleteAgainst(*other, otherMove);
    if (!other->IsLegal(otherMove))
        return;
    // The side is fixed before OnBoardPosition, so that the position is not treated as open to
    // both sides.
    sideMode = other->GetSideToMove();
    setupMode = true;
    OnBoardPosition(*other);
    OnBoardMove(otherMove);
}

// Updates the adapter first and the game second, because a move the kernel already made must still
// advance the adapter's positions when it is carried out on the board.
void DGTBoard::OnBoardMove(Move move) {
    if (kernel == nullptr)
        return;
    CompleteAgainst(*working, move);
    // An open side counts as White's, as in working, so after its first move Black is to move.
    sideMode = sideMode == kBlackToMove ? kWhiteToMove : kBlackToMove;
    const std::unique_ptr<Position> before(working->Clone());
    SetWorkingPosition(*before, move);
    if (!MoveDiffersFromGame(move))
        return;
    // Read before the move is played, as playing it changes both the ply and the line.
    const bool continues = kernel->GetCurrentPly() < kernel->GetCursor().GetLineLength();
    // The game already continues with this move, so it is only stepped through and no variation
    // arises.
    if (continues && SameMove(kernel->GetNextMove(), move)) {
        kernel->ForwardWithoutQuestion();
        return;
    }
    kernel->PlayMove(move, Kernel::kModeNewLine);
    // Here the move left an existing continuation: the new line is promoted over the old one, and
    // the engine answers if it is to move.
    if (continues) {
        kernel->PromoteVariation();
        if (EngineToMove())
            kernel->PlayEngineMove();
    }
}

bool DGTBoard::MoveDiffersFromGame(const Move& move) const {
    return kernel != nullptr && !SameMove(kernel->GetLastMove(), move);
}

// Where board input is not accepted, the game stays as it is and the adapter returns to the
// kernel's position.
void DGTBoard::TakeBack() {
    if (!AcceptsBoardInput()) {
        Resync();
        return;
    }
    // A copy of the board, since Resync below replaces base.
    const Board before = base->GetBoard();
    sideMode = sideMode == kBlackToMove ? kWhiteToMove : kBlackToMove;
    if (kernel == nullptr)
        return;
    kernel->Back();
    Resync();
    // The move taken back followed a null move: that goes too.
    if (lastMoveKnown && base->GetBoard().Equals(before)) {
        // If the earlier position shows the same board as before, the move now last changed no
        // square, which marks it as the null move.
        kernel->Back();
        Resync();
    }
}

// The side to move cannot be seen on a board, so the position is tested with White and with Black
// to move. Both valid leaves the side open with White assumed; neither valid keeps setup mode on,
// and a later scan tries again.
void DGTBoard::CompleteSetup(const Board& board) {
    if (!setupMode || kernel == nullptr)
        return;
    std::unique_ptr<Position> position(CopyKernelPosition());
    // The cast only lifts the const of the accessor; the position is a private copy.
    ChessPosition* chess = const_cast<ChessPosition*>(position->AsChessPosition());
    if (chess == nullptr)
        return;
    chess->board.CopySquares(board);
    chess->FindKings();
    // Castling rights are derived from where the pieces stand, and en passant is cleared, as a
    // setup has no previous move.
    chess->SetCastlingFromBoard();
    chess->enPassantFile = 0;
    chess->SetBlackToMove(false);
    const bool whiteValid = chess->IsValidSetup();
    chess->SetBlackToMove(true);
    const bool blackValid = chess->IsValidSetup();
    if (!whiteValid && !blackValid)
        return;
    setupMode = false;
    if (blackValid)
        sideMode = whiteValid ? kEitherSide : kBlackToMove;
    else
        sideMode = kWhiteToMove;
    chess->SetBlackToMove(!whiteValid);
    OnBoardPosition(*chess);
}

// Looks for the position in the current game first, so that setting up one that has already
// occurred moves to it and keeps the game. Only an unknown position replaces the game's setup.
void DGTBoard::OnBoardPosition(const Position& position) {
    if (kernel == nullptr)
        return;
    if (kernel->GotoPosition(position, false)) {
        kernel->RefreshAll(true, true);
        Resync();
        return;
    }
    if (sideMode == kEitherSide) {
        std::unique_ptr<Position> other(position.Clone());
        // With the side open, the game may hold this board with the other side to move, so that is
        // searched too.
        other->SetBlackToMove(!position.IsBlackToMove());
        if (kernel->GotoPosition(*other, false)) {
            kernel->RefreshAll(true, true);
            Resync();
            return;
        }
    }
    kernel->SetupFromPosition(position);
    // The empty move marks that no last move is known, so the next scan cannot be taken for a
    // take-back.
    SetWorkingPosition(position, Move());
}

void DGTBoard::OnInitialPosition() {
    const std::unique_ptr<Position> start(CreatePosition(0));
    // An untouched game is kept: a new one begins only when there are moves or the position is not
    // the start.
    if (kernel != nullptr && (kernel->GetCursor().GetLineLength() > 0 || start == nullptr ||
                              !kernel->GetCursor().position->IsEqual(*start)))
        kernel->NewGame();
    setupMode = false;
    // Set before Resync, which reads it to prepare the positions for both sides.
    sideMode = kEitherSide;
    Resync();
}

void DGTBoard::OnBoardResult(const char* result) {
    const int code = EBoardTexts::ReadResult(result);
    if (kernel != nullptr && code != EBoardTexts::kNoResult)
        kernel->GetGameHeader().SetResult(code);
}

// An open side is accepted, since White is already assumed there; Black needs the extra step in
// BlackMoveNow.
void DGTBoard::WhiteMoveNow() {
    if (AcceptsMoveNow() && kernel != nullptr && sideMode != kBlackToMove)
        kernel->PlayEngineMove();
}

void DGTBoard::BlackMoveNow() {
    if (!AcceptsMoveNow())
        return;
    if (sideMode == kEitherSide && kernel != nullptr) {
        // The kernel still has the position with White to move, so it gets the alternative before
        // the engine plays. The side is set before Resync, which would otherwise give the move
        // back to White.
        kernel->SetupFromPosition(*alternative);
        sideMode = kBlackToMove;
        Resync();
    }
    if (kernel != nullptr && sideMode != kWhiteToMove)
        kernel->PlayEngineMove();
}

void DGTBoard::WritePosition(const Position& position) {
    if (auto write = reinterpret_cast<TextFunction>(FindEntry("_DGTDLL_WritePosition")))
        write(EBoardTexts::PositionText(position).GetStr());
}

// ---- PlayDGTBoard ----

PlayDGTBoard::PlayDGTBoard(Kernel* kernel, DGTPlayKernel* play) : DGTBoard(kernel), play(play) {}

void PlayDGTBoard::OnBoardResult(const char* result) {
    const int code = EBoardTexts::ReadResult(result);
    if (code != EBoardTexts::kNoResult)
        ApplyBoardResult(code);
}

void PlayDGTBoard::ApplyBoardResult(int code) {
    if (play != nullptr)
        play->SetGameResult(code);
}

void PlayDGTBoard::OnWhiteClock(const char* time) {
    whiteClock = EBoardTexts::ReadClockSeconds(time);
    ApplyClocks();
}

void PlayDGTBoard::OnBlackClock(const char* time) {
    blackClock = EBoardTexts::ReadClockSeconds(time);
    ApplyClocks();
}

// The game's own clock is stopped before the board's times are shown. Seconds become hundredths:
// 90 is passed as 9000.
void PlayDGTBoard::ApplyClocks() {
    if (play == nullptr || !play->HasClock() || !play->AcceptsOutsideClock())
        return;
    play->StopClock();
    // The text reader keeps both values small enough for hundredths.
    play->ShowTimes(whiteClock * 100, blackClock * 100);
}

void PlayDGTBoard::OnInitialPosition() {
    DGTBoard::OnInitialPosition();
    SendClocks(true);
    // SendClocks clears both values once it gets past its first tests. Times still present here
    // mean that nothing was sent, so the board's own times are shown in the game.
    if (whiteClock != 0 || blackClock != 0)
        ApplyClocks();
}

void PlayDGTBoard::OnBoardPosition(const Position& position) {
    DGTBoard::OnBoardPosition(position);
    SendClocks(true);
    if (whiteClock != 0 || blackClock != 0)
        ApplyClocks();
}

bool PlayDGTBoard::EngineToMove() const {
    return play != nullptr && play->IsEngineToMove();
}

// Without a clock, a kernel or the driver's function, it returns before any field changes. With
// reset both stored times are cleared and the run code is 0; otherwise it names the side to move,
// 1 for White and 2 for Black.
void PlayDGTBoard::SendClocks(bool reset) {
    auto setAndRun = reinterpret_cast<ClockFunction>(FindEntry("_DGTDLL_SetNRun"));
    if (play == nullptr || !play->HasClock() || setAndRun == nullptr || kernel == nullptr)
        return;
    const int ply = kernel->GetCurrentPly();
    const bool blackToMove = kernel->IsBlackToMove();
    // The side to move has its time at the current ply, the other at the next: at ply 5 with Black
    // to move, White's is read at 6 and Black's at 5.
    const std::int32_t white = play->TimeLeftAt(ply + (blackToMove ? 1 : 0));
    const std::int32_t black = play->TimeLeftAt(ply + (blackToMove ? 0 : 1));
    int runCode = 0;
    if (reset) {
        whiteClock = blackClock = 0;
    } else {
        runCode = blackToMove ? 2 : 1;
        // A result text from OnGameEnded is ended before the running times are sent.
        if (clockMessageShown && FindEntry("_DGTDLL_EndDisplay") != nullptr) {
            clockMessageShown = false;
            CallDriver("_DGTDLL_EndDisplay");
        }
    }
    const auto text = [](std::int32_t hundredths) {
        // Negative times show as zero. 372500 hundredths are 3725 seconds and become "1:02:05".
        const std::int32_t seconds = hundredths > 0 ? hundredths / 100 : 0;
        char buffer[24];
        std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                      seconds % 60);
        return std::string(buffer);
    };
    setAndRun(text(white).c_str(), text(black).c_str(), runCode);
}

void PlayDGTBoard::OnGameEnded() {
    auto display = reinterpret_cast<TextAndCodeFunction>(FindEntry("_DGTDLL_DisplayClockMessage"));
    if (play == nullptr || display == nullptr)
        return;
    // The final times go out before the message, and with run code 0.
    SendClocks(true);
    const int code = play->GetGameResult();
    // A code other than 0, 1 or 2 shows as "0-0".
    const char* text = code == 2 ? "1-0" : code == 0 ? "0-1" : code == 1 ? "1/2" : "0-0";
    clockMessageShown = true;
    display(text, 0);
}

// ---- PlayServerDGTBoard ----

void PlayServerDGTBoard::OnBoardScan(const char* placement) {
    // In a server game a scan only confirms a move the kernel has already made; there is no
    // take-back, setup or turning of the board here.
    if (setupMode || kernel == nullptr)
        return;
    const Board board = EBoardTexts::ReadPlacement(placement);
    if (!board.Equals(kernel->GetCursor().position->GetBoard()))
        return;
    const Move move = moveTable.FindMove(board);
    if (move.from != move.to)
        OnBoardMove(move);
}

void PlayServerDGTBoard::OnInitialPosition() {
    setupMode = false;
    // The side comes from the running game, which is not restarted.
    sideMode = kernel != nullptr && kernel->IsBlackToMove() ? kBlackToMove : kWhiteToMove;
    Resync();
}

bool PlayServerDGTBoard::MoveDiffersFromGame(const Move& move) const {
    // The added condition lets OnBoardMove update the adapter's positions but leave the game alone
    // unless IsEngineToMove holds.
    return DGTBoard::MoveDiffersFromGame(move) && play != nullptr && play->IsEngineToMove();
}

// ---- WatchServerDGTBoard ----

bool WatchServerDGTBoard::Following() const {
    // The handlers below pass an event on only while this flag is set in the kernel's display.
    return kernel != nullptr && (kernel->GetDisplayFlags() & kFollowFlag) != 0;
}

void WatchServerDGTBoard::OnBoardScan(const char* placement) {
    if (Following())
        PlayDGTBoard::OnBoardScan(placement);
}

void WatchServerDGTBoard::OnBoardResult(const char* result) {
    if (Following())
        PlayDGTBoard::OnBoardResult(result);
}

void WatchServerDGTBoard::OnInitialPosition() {
    if (Following())
        PlayDGTBoard::OnInitialPosition();
}

void WatchServerDGTBoard::OnWhiteMoveNow() {
    if (Following())
        PlayDGTBoard::OnWhiteMoveNow();
}

void WatchServerDGTBoard::OnBlackMoveNow() {
    if (Following())
        PlayDGTBoard::OnBlackMoveNow();
}

void WatchServerDGTBoard::OnStartSetup() {
    if (Following())
        PlayDGTBoard::OnStartSetup();
}

void WatchServerDGTBoard::OnStopSetupWhiteToMove(const char* placement) {
    if (Following())
        PlayDGTBoard::OnStopSetupWhiteToMove(placement);
}

void WatchServerDGTBoard::OnStopSetupBlackToMove(const char* placement) {
    if (Following())
        PlayDGTBoard::OnStopSetupBlackToMove(placement);
}

bool WatchServerDGTBoard::MoveDiffersFromGame(const Move& move) const {
    // While not following, the answer is no difference, so a move entered on the board never
    // reaches the game.
    return Following() && PlayDGTBoard::MoveDiffersFromGame(move);
}

// ---- the program's one adapter ----

void StartElectronicBoard(std::unique_ptr<DGTBoard> adapter) {
    // A refused adapter is deleted on return, as its pointer was not released. A stopped one still
    // waiting for its delete message also counts as current.
    if (currentAdapter != nullptr || adapter == nullptr)
        return;
    MakeEventWindow();
    ++currentGeneration;
    currentAdapter = adapter.release();
    if (currentAdapter->IsLibraryLoaded()) {
        currentAdapter->ShowDriverDialog();
    } else {
        // Without a driver the adapter takes the normal way out, through the queue.
        StopElectronicBoard();
    }
}

bool ElectronicBoardExists() {
    return currentAdapter != nullptr;
}

DGTBoard* GetElectronicBoard() {
    return currentAdapter;
}

// Clears the pointer first, so nothing can reach the adapter while its destructor runs.
void DeleteElectronicBoard() {
    DGTBoard* adapter = currentAdapter;
    if (adapter == nullptr)
        return;
    currentAdapter = nullptr;
    // Events of its driver still queued are dropped.
    ++currentGeneration;
    // A stopped adapter is deleted by the message its stop queued.
    if (!adapter->IsDisabled())
        delete adapter;
}

// A stopped adapter belongs to no kernel, so notices, refreshes and results skip it even before it
// is deleted.
bool IsElectronicBoardOf(const Kernel* kernel) {
    return currentAdapter != nullptr && currentAdapter->GetKernel() == kernel &&
           !currentAdapter->IsDisabled();
}

int NotifyElectronicBoard(Kernel* kernel) {
    return IsElectronicBoardOf(kernel) ? currentAdapter->NotifyKernel(kernel) : 0;
}

bool IsElectronicBoardAvailable(const SString& portSetting, bool deviceHostDrivesBoard) {
    std::error_code error;
    const auto path =
        std::filesystem::path(GetElectronicBoardDriverFolder()) / DGTBoard::kDriverFile;
    // With the error_code argument a missing or unreadable folder gives false instead of an
    // exception.
    return std::filesystem::is_regular_file(path, error) &&
           !ResolveElectronicBoardPort(portSetting).empty() && !deviceHostDrivesBoard;
}

void StopElectronicBoard() {
    if (currentAdapter == nullptr || currentAdapter->IsDisabled())
        return;
    // Disabled before the dialog is hidden, so events that are delivered from then on are ignored.
    currentAdapter->Disable();
    currentAdapter->HideDriverDialog();
    const plat::HWND window = eventWindow.load();
    // Deleting through the queue lets an adapter method that led here finish first. If the message
    // cannot be posted, the adapter is deleted at once.
    if (window == nullptr || !plat::PostMessage(window, kDeleteMessage, 0,
                                                reinterpret_cast<plat::LPARAM>(currentAdapter))) {
        delete currentAdapter;
        currentAdapter = nullptr;
    }
}

void RefreshElectronicBoard(Kernel* kernel) {
    if (!IsElectronicBoardOf(kernel))
        return;
    currentAdapter->SendClocks(false);
    currentAdapter->WritePosition(*kernel->GetCursor().position);
}

void ElectronicBoardGameEnded(Kernel* kernel) {
    if (IsElectronicBoardOf(kernel))
        currentAdapter->OnGameEnded();
}

bool SetElectronicBoardDriverFolder(const std::string& folder) {
    // Only an absolute path is accepted. An adapter already made keeps the library path it formed
    // in its constructor.
    if (folder.empty() || folder.front() != '/')
        return false;
    std::lock_guard<std::mutex> hold(folderLock);
    driverFolder = folder;
    return true;
}

std::string GetElectronicBoardDriverFolder() {
    std::lock_guard<std::mutex> hold(folderLock);
    // The default is worked out once and kept, unless it comes out empty, in which case the next
    // call tries again.
    if (driverFolder.empty())
        driverFolder = DefaultDriverFolder();
    return driverFolder;
}

// A port in the settings wins over the first serial device found. An empty answer means no port,
// which IsElectronicBoardAvailable takes as no board.
std::string ResolveElectronicBoardPort(const SString& portSetting) {
    if (portSetting.Len() > 0)
        return portSetting.GetStr();
    const std::vector<std::string> devices = plat::ListSerialDevices();
    return devices.empty() ? std::string() : devices.front();
}
