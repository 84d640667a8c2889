/*
 * Builds a game window around one game kernel: a board pane beside a tabbed pane with notation,
 * score sheet and book. CreateKernel hands a link and a kernel to GameWin; the panes then reach
 * them through GetKernel and kernelLink, so the kernel has to exist before the tabs are filled.
 * The board area reports back through links, which give its board to the kernel and tie the replay
 * buttons to the navigation methods. Keys and the wheel end at the kernel too, depending on the
 * display flags. Panes are created under Guarded, so one that fails does not stop the next.
 */
#include "app/game/gamewin/clockedgamewin.h"

#include "app/chess/rzgame.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/game/area/boardarea.h"
#include "app/game/area/boardareaingrid.h"
#include "app/game/board/boardwindow.h"
#include "app/game/gamekernel/gamekernel.h"
#include "app/game/gamewin/gamewinenginewinlink.h"
#include "app/game/kernel/kernelkeys.h"
#include "app/game/replay/gamereplaycontrol.h"
#include "app/game/window/gamewindowservices.h"
#include "app/notation/panes/gamekernelgamewinlink.h"
#include "app/notation/panes/notationpaneset.h"
#include "app/notation/panes/notationwindow.h"
#include "app/notation/panes/scoresheetnotationwindow.h"
#include "app/panes/book/bookingamewindow.h"
#include "app/settings/board/boardparams.h"
#include "app/toolkit/grid/gridbag.h"
#include "app/toolkit/panes/tabingridwindow.h"
#include "app/toolkit/panes/tabwindow.h"
#include "framework/window/inputevent.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <new>
#include <utility>
#include <vector>

namespace {

// The runtime-error code of a failed allocation.
constexpr std::int32_t kMemoryProblemCode = 1000;
// The wheel distance of one notch.
constexpr int kWheelNotch = 120;

// The book pane until a book is open: the pane's first form with nothing to place.
class PlainBookPane : public BookInGameWindow {
public:
    using BookInGameWindow::BookInGameWindow;
    void ArrangeClient() override {}
};

std::unique_ptr<GameWin> MakeGameWin(Window* parent, CGameFrameWnd* frame) {
    return std::make_unique<ClockedGameWin>(parent, frame);
}

} // namespace

// Game windows made through the factory from here on are ClockedGameWin objects, while callers see
// just the base class.
void InstallGameWinFactory() {
    SetGameWinFactory(&MakeGameWin);
}

// The book pane is given this engine link in CreateBookPane, so the link has to outlive that pane;
// the destructor resets the pane before the members go.
ClockedGameWin::ClockedGameWin(Window* parent, CGameFrameWnd* frame)
    : GameWin(parent, frame), engineLink(std::make_unique<GameWinEngineWinLink>(this)) {}

ClockedGameWin::~ClockedGameWin() {
    // Set first, so that a key or wheel event arriving during the teardown is turned away by
    // KeyInput and Wheel.
    closing = true;
    // The kernel lets go of the board before boardPane deletes it; otherwise it would keep a
    // pointer to a board that is gone.
    if (GameDocument::MiniGameKernel* kernel = GetKernel())
        kernel->DetachBoard();
    // The notation panes and the book are tabs in the strip of notationPane, so they go before the
    // pane that holds them.
    if (kernelLink && kernelLink->GetNotationPanes())
        kernelLink->GetNotationPanes()->DeleteAll();
    bookPane.reset();
    notationPane.reset();
    boardPane.reset();
}

void ClockedGameWin::CreateKernel(RZGame* game, bool ownsGame) {
    std::unique_ptr<GameKernelGameWinLink> link = CreateKernelLink();
    // A plain pointer kept for access to the notation panes. It stays valid after the move below,
    // because moving a unique_ptr does not move the object; GameWin then owns the link.
    kernelLink = link.get();
    std::unique_ptr<GameDocument::GameKernel> kernel = CreateGameKernel(game, ownsGame, *link);
    BindGameWindowServices(*kernel, clipboard, nullptr);
    SetKernel(std::move(link), std::move(kernel));
}

std::unique_ptr<GameKernelGameWinLink> ClockedGameWin::CreateKernelLink() {
    return std::make_unique<GameKernelGameWinLink>(this);
}

// The kernel gets the address of the link and does not own it, so the link must live at least as
// long as the kernel.
std::unique_ptr<GameDocument::GameKernel>
ClockedGameWin::CreateGameKernel(RZGame* game, bool ownsGame, GameKernelGameWinLink& link) {
    return std::make_unique<GameDocument::GameKernel>(game, ownsGame, &link);
}

void ClockedGameWin::Build() {
    InitPanes();
    // Has to stand between InitPanes and Resize: while built is false, Resize skips the layout. If
    // the window has no size yet, the call below does nothing more and a later Resize applies the
    // layout.
    built = true;
    RefreshAll();
    Resize();
}

void ClockedGameWin::Resize() {
    GameWin::Resize();
    const Size size = GetOutputSizePixel();
    if (!built || laidOut || size.Width() <= 0 || size.Height() <= 0)
        return;
    // Set before ApplyLayout, so a Resize that comes while the layout is being applied does not
    // start it again. With an empty size the method returns above and laidOut stays false for the
    // next try.
    laidOut = true;
    ApplyLayout();
}

int ClockedGameWin::SidePaneWidth(const Size& usable) {
    // The largest of three widths. For 1600 x 900 they are the minimum, 35 percent = 560, and 1600
    // - 900 = 700, which leaves a 900 x 900 square for the board. For 1000 x 900 the difference is
    // just 100 and the 35 percent, 350, count more.
    return std::max({kMinSidePaneWidth, static_cast<int>(0.35 * usable.Width()),
                     usable.Width() - usable.Height()});
}

void ClockedGameWin::SetDefaultPlacements() {
    visible.fill(false);
    // The notation is the one pane shown at first. The others still get a recipe below, so they
    // have a place when they are opened.
    visible[kNotationSlot] = true;
    BuildDefaultLayout();
    const Size usable = GetWorkAreaClientSize();
    const int side = SidePaneWidth(usable);
    const int height = usable.Height();
    // A relation names another pane by its key and the side on which to place it. A null key marks
    // an engine pane, whose key is made from its slot.
    struct Placement {
        int slot;
        const char* key;
        Size size;
        Size minimum;
        std::vector<std::pair<const char*, const char*>> relations;
    };
    const int tall = static_cast<int>(0.4 * height);
    const int third = static_cast<int>(0.3 * height);
    std::vector<Placement> placements = {
        {kNotationSlot,
         "Nota",
         Size(side, tall),
         Size(200, 100),
         {{"GFS", "L"},
          {"Chat", "L"},
          {"Clock", "U"},
          {"Eng0", "D"},
          {"Eng1", "D"},
          {"EvProf", "D"},
          {"EngText", "D"},
          {"MvTutor", "R"},
          {"Control", "U"}}},
        {kBookSlot, "Book", Size(side, third), Size(200, 100), {}},
        {kMediaSlot,
         "Media",
         Size(side, third),
         Size(300, 220),
         {{"GFS", "L"}, {"Clock", "U"}, {"Nota", "D"}}},
        {kEncoderSlot,
         "Encoder",
         Size(side, third),
         Size(300, 220),
         {{"GFS", "U"}, {"Media", "U"}, {"Nota", "R"}}},
        {kEditorSlot, "Editor", Size(side, third), Size(300, 220), {{"GFS", "U"}, {"Nota", "R"}}},
        {kControlSlot,
         "Control",
         Size(side, third),
         Size(100, 70),
         {{"Clock", "U"}, {"Nota", "D"}, {"GFS", "L"}}},
    };
    // The bound is inclusive, so the last engine slot gets a recipe as well. The engines share one
    // size and one set of relations and differ in their key.
    for (int i = 0; i <= kLastEngineSlot - kFirstEngineSlot; ++i)
        placements.push_back({kFirstEngineSlot + i,
                              nullptr,
                              Size(side, 120),
                              Size(100, 80),
                              {{"GFS", "L"}, {"Nota", "U"}, {"Clock", "U"}}});
    // The recipes hold thousandths of the usable size.
    const auto thousandths = [&usable](const Size& pixels) {
        // Multiplied before dividing, since the division drops the fraction: 700 of 1600 pixels
        // gives 437, and 360 of 900 gives 400. The max keeps an empty work area from causing a
        // division by zero.
        return Size(pixels.Width() * 1000 / std::max(1, usable.Width()),
                    pixels.Height() * 1000 / std::max(1, usable.Height()));
    };
    for (const Placement& placement : placements) {
        GridLayoutRecipe& recipe = recipes[placement.slot];
        // Counts from the first engine slot, which gives the keys "Eng0", "Eng1" and so on that
        // the notation's relations refer to. For the other slots the number has no meaning and is
        // not used.
        const int engine = placement.slot - kFirstEngineSlot;
        recipe.Init(GridOrientHorizontal,
                    placement.key ? SString(placement.key) : SString("Eng") + SString(engine));
        recipe.size = thousandths(placement.size);
        // Unlike the size, the minimum stays in pixels.
        recipe.minSize = placement.minimum;
        for (const auto& [key, where] : placement.relations)
            recipe.Place(SString(key), SString(where));
    }
    // What the side panes leave over, at full height: with 1600 x 900 and a side of 700 that is
    // 900 pixels, or 562 thousandths, by 1000.
    freeSpaceSize = thousandths(Size(usable.Width() - side, height));
}

// Runs one step and turns an exception into a report, so control comes back to the caller either
// way. The caller therefore has to check whether the step left a result. Without a feedback
// manager the exception is caught but not reported.
template <typename Step> void ClockedGameWin::Guarded(int number, Step step) {
    FeedBackManager* feedback = GetFeedBackManager();
    try {
        step();
    } catch (const std::bad_alloc&) {
        // bad_alloc derives from std::exception, so its handler has to come first. Here the step's
        // number is the second argument, behind the memory code; the other handlers pass it first.
        if (feedback)
            feedback->ReportRuntimeError(kMemoryProblemCode, number);
    } catch (const std::exception& error) {
        if (feedback)
            feedback->ReportRuntimeError(number, SString(error.what()));
    } catch (...) {
        if (feedback)
            feedback->ReportRuntimeError(SString(number));
    }
}

// ---- Grid ----

void ClockedGameWin::CreatePanes() {
    Guarded(kErrCreatePanes, [this] {
        // Each step has its own guard inside the outer one, so a board pane that fails still
        // leaves a window with notation and book.
        Guarded(kErrCreateBoardPane, [this] { CreateBoardPane(); });
        Guarded(kErrCreateNotationPane, [this] { CreateNotationPane(); });
        if (notationPane)
            Guarded(kErrFillNotationTabs, [this] { FillNotationTabs(notationPane.get()); });
        // Comes after the notation tabs, so the book stands behind them in the strip;
        // SelectNotationTab counts on that when it picks tab 0.
        Guarded(kErrBookTab, [this] { AddBookTab(); });
    });
}

Window* ClockedGameWin::GetMainPane() {
    return boardPane.get();
}

void ClockedGameWin::ChangeBackgroundTexture(const Texture& texture) {
    GameWin::ChangeBackgroundTexture(texture);
    if (bookPane)
        bookPane->SetBackground(texture);
}

BoardParams* ClockedGameWin::GetBoardSettings() {
    // The leading :: picks the global function; without it the method would call itself without
    // end.
    return ::GetBoardSettings();
}

void ClockedGameWin::CreateBoardPane() {
    BoardParams* settings = GetBoardSettings();
    // Without settings there is no board pane: boardPane stays null, which GetBoardArea passes on
    // as null and its callers check for.
    if (!settings)
        return;
    boardPane = std::make_unique<BoardAreaInGrid>(GetBag(), SString());
    // The casts are needed because a Link stores a pointer to a member of its base class. The two
    // links are handed over with the creation, so the board and the replay strip can be reported
    // as soon as they exist.
    boardPane->CreateBoardArea(
        settings, Link(this, static_cast<Link::Function>(&ClockedGameWin::OnBoardCreated)),
        Link(this, static_cast<Link::Function>(&ClockedGameWin::OnReplayCreated)), Link(),
        StartsFlipped(), boardAreaMode);
    if (GetKernel())
        GetKernel()->CreateEnvironment();
}

void ClockedGameWin::CreateNotationPane() {
    notationPane = std::make_unique<TabInGridWindow>(
        GetBag(), GetMessageText(kMsgNotation) + SString(" + ") + GetMessageText(kMsgBook));
    // The grid gets a plain pointer; the pane still belongs to notationPane.
    SetPane(notationPane.get(), kNotationSlot);
    recipes[kNotationSlot].Init(GridOrientHorizontal, SString("Nota"));
}

void ClockedGameWin::FillNotationTabs(TabInGridWindow* tabs) {
    NotationPaneSet* panes = kernelLink ? kernelLink->GetNotationPanes() : nullptr;
    // Without a link or a kernel the strip gets no notation tabs, and the book, added later,
    // becomes tab 0.
    if (!panes || !GetKernel())
        return;
    TabWindow* strip = tabs->GetTabWindow();
    panes->CreatePanes(strip, GetKernel());
    if (FullNotationWindow* full = panes->GetFullPane())
        strip->AddTab(full, GetMessageText(kMsgNotation));
    if (ScoreSheetNotationWindow* sheet = panes->GetScoreSheetPane())
        strip->AddTab(sheet, GetMessageText(kMsgScoreSheet));
}

void ClockedGameWin::AddBookTab() {
    // CreateBookPane returns a new object that the caller owns, and bookPane takes it over here.
    // It is kept even when there is no notation pane to show it in.
    bookPane.reset(CreateBookPane());
    if (!bookPane || !notationPane)
        return;
    TabWindow* strip = notationPane->GetTabWindow();
    strip->AddTab(bookPane.get(), GetMessageText(kMsgBook));
    // Brings the first tab, normally the notation, to the front after the book was added.
    strip->SetCurSel(0);
}

BookInGameWindow* ClockedGameWin::CreateBookPane() {
    return new PlainBookPane(engineLink.get(), Link(), SString(), 0);
}

void ClockedGameWin::CloseEnginePane(EngineOutputWindow* pane) {
    (void)pane;
}

void ClockedGameWin::OnBookPaneClosed() {
    // While the book has no visible slot of its own it lives as a tab in the notation pane, so
    // closing it means closing that pane.
    if (!IsPaneVisible(kBookSlot) && notationPane)
        ClosePane(notationPane.get());
}

// ---- Input ----

bool ClockedGameWin::CanNavigate() const {
    const GameDocument::MiniGameKernel* kernel = GetKernel();
    // The null check comes first, so the navigation methods below can use GetKernel() without
    // testing it again.
    return kernel && !kernel->IsBusy() && (GetDisplayFlags() & kFlagNavigation) != 0;
}

bool ClockedGameWin::KeyInput(const KeyEvent& event) {
    GameDocument::MiniGameKernel* kernel = GetKernel();
    if (closing || !kernel)
        return false;
    BoardArea* area = GetBoardArea();
    // The board area gets the key first, whatever the flags say; the steps below run only while
    // taken is still false.
    bool taken = area && area->KeyInput(event);
    const KeyCode& code = event.GetKeyCode();
    // Code and modifier form one value, so Home pressed with a modifier differs from kKeyHome and
    // does not jump to the start.
    const std::int32_t key = code.GetCode() | code.GetModifier();
    GameDocument::MiniGameKernel* target =
        kernel->GetLinkedKernel() ? kernel->GetLinkedKernel() : kernel;
    // A linked kernel takes the keys in place of the window's own, and it opens navigation even
    // when the window's flag is off.
    if ((GetDisplayFlags() & kFlagNavigation) != 0 || kernel->GetLinkedKernel()) {
        if (!taken)
            taken = target->OnKeyNavigate(key);
        if (!taken && key == kKeyHome) {
            target->GotoStart();
            taken = true;
        } else if (!taken && key == kKeyEnd) {
            target->GotoEnd();
            taken = true;
        }
    }
    // Not tied to the navigation flag: a window that may not navigate can still pass other keys to
    // the kernel.
    if (!taken && (GetDisplayFlags() & kFlagKernelKeys) != 0)
        taken = target->OnKeyInput(key);
    return taken;
}

bool ClockedGameWin::Wheel(int distance) {
    GameDocument::MiniGameKernel* kernel = GetKernel();
    if (closing || !kernel || distance == 0 || (GetDisplayFlags() & kFlagNavigation) == 0)
        return false;
    // One move per full notch, and at least one: 240 gives 2, -300 gives 2 forward, and a small
    // step of 30, which divides to 0, still gives 1.
    for (int notches = std::max(1, std::abs(distance) / kWheelNotch); notches > 0; --notches) {
        if (distance < 0)
            kernel->ForwardWithoutQuestion();
        else
            kernel->Back();
    }
    // The event counts as taken even if the kernel had no move left to go to.
    return true;
}

bool ClockedGameWin::MouseWheel(const MouseEvent& event) {
    return Wheel(event.GetWheelDelta());
}

// ---- GameWin ----

void ClockedGameWin::SetDisplayFlags(std::uint32_t flags) {
    GameWin::SetDisplayFlags(flags);
    if (BoardArea* area = GetBoardArea())
        area->SetDisplayFlags(flags);
    // The flags can be set before the panes exist; the strip is then left alone.
    if (!notationPane)
        return;
    TabWindow* strip = notationPane->GetTabWindow();
    if (flags & kFlagTabStrip) {
        strip->ShowTabStrip();
    } else {
        strip->HideTabStrip();
        // With the strip hidden the user has no tab to click, so a selected book would keep the
        // notation covered.
        if (bookPane && strip->GetSelectedWindow() == bookPane.get())
            strip->SetCurSel(0);
    }
}

BoardArea* ClockedGameWin::GetBoardArea() const {
    return boardPane ? boardPane->GetBoardArea() : nullptr;
}

bool ClockedGameWin::IsBoardFlipped() const {
    const BoardArea* area = GetBoardArea();
    // Without a board area the board counts as not flipped.
    return area && area->IsFlipped();
}

void ClockedGameWin::SetBoardFlipped(bool flipped) {
    if (BoardArea* area = GetBoardArea())
        area->SetFlipped(flipped);
}

void ClockedGameWin::SelectNotationTab() {
    // Without notation panes tab 0 would be the book, so the count is checked first.
    if (notationPane && kernelLink && kernelLink->GetNotationPanes() &&
        kernelLink->GetNotationPanes()->GetCount() > 0)
        notationPane->GetTabWindow()->SetCurSel(0);
}

void ClockedGameWin::SelectBookTab() {
    // The index is looked up because it depends on how many notation tabs stand before the book:
    // with notation and score sheet it is 2.
    if (notationPane && bookPane)
        notationPane->GetTabWindow()->SetCurSel(
            notationPane->GetTabWindow()->IndexOf(bookPane.get()));
}

void ClockedGameWin::RefreshBookTree() {
    if (bookPane)
        bookPane->RefreshTree();
}

// ---- Link targets ----

long ClockedGameWin::OnBoardCreated(void* board) {
    Guarded(kErrBoardCreated, [this, board] {
        GameDocument::MiniGameKernel* kernel = GetKernel();
        if (!kernel)
            return;
        // The pointer arrives as void*, so the sender must pass exactly a BoardWindow*. Null means
        // that the board is gone, and the kernel drops its pointer.
        if (board)
            kernel->SetBoard(static_cast<BoardWindow*>(board));
        else
            kernel->DetachBoard();
    });
    return 0;
}

long ClockedGameWin::OnReplayCreated(void* area) {
    GameReplayControl* strip = area ? static_cast<BoardArea*>(area)->GetReplayControl() : nullptr;
    if (!strip)
        return 0;
    const auto bind = [this](Link::Function function) { return Link(this, function); };
    strip->backLink = bind(static_cast<Link::Function>(&ClockedGameWin::OnNavigateBack));
    strip->forwardLink = bind(static_cast<Link::Function>(&ClockedGameWin::OnNavigateForward));
    // Holding the forward button runs the same handler as a click, so it passes the same
    // CanNavigate check at each call.
    strip->forwardHoldLink = strip->forwardLink;
    strip->takeBackLink = bind(static_cast<Link::Function>(&ClockedGameWin::OnNavigateTakeBack));
    strip->prevLineLink = bind(static_cast<Link::Function>(&ClockedGameWin::OnNavigatePrevLine));
    strip->nextLineLink = bind(static_cast<Link::Function>(&ClockedGameWin::OnNavigateNextLine));
    strip->gotoPlyLink = bind(static_cast<Link::Function>(&ClockedGameWin::OnNavigateToPly));
    // Comes last, when the seven links above are set.
    strip->BindButtons();
    return 0;
}

long ClockedGameWin::OnNavigateBack(void*) {
    if (CanNavigate())
        GetKernel()->Back();
    return 0;
}

long ClockedGameWin::OnNavigateForward(void*) {
    if (CanNavigate())
        GetKernel()->Forward();
    return 0;
}

long ClockedGameWin::OnNavigateTakeBack(void*) {
    // Take back cancels a pending move and does not step through the game as the back button does.
    if (CanNavigate())
        GetKernel()->CancelPendingMove();
    return 0;
}

long ClockedGameWin::OnNavigatePrevLine(void*) {
    if (CanNavigate())
        GetKernel()->JumpToPrevLine();
    return 0;
}

long ClockedGameWin::OnNavigateNextLine(void*) {
    if (CanNavigate())
        GetKernel()->JumpToNextLine();
    return 0;
}

long ClockedGameWin::OnNavigateToPly(void* ply) {
    // The ply travels in the pointer value itself: ply 12 arrives as a pointer with the value 12.
    // It must not be dereferenced, and it goes through intptr_t because a pointer cannot be cast
    // straight to a smaller int.
    if (CanNavigate())
        GetKernel()->GotoMove(static_cast<int>(reinterpret_cast<std::intptr_t>(ply)));
    return 0;
}
