/*
 * Runs the panes of a game window around one game kernel and passes keys, wheel and replay buttons
 * on to that kernel. Build starts the pane creation, and the first Resize with a usable size after
 * it applies the layout, once. Board, notation, clock and control board are made up front, while
 * analysis, recorder and media player are made when first shown. The arrays panes, visible and
 * recipes share one slot numbering; engine work goes through enginePanes. The kernel and its link
 * belong to the base class, with kernelLink as a plain pointer beside them, so creation and
 * teardown must keep their order.
 */
#include "app/gamewindow/gamewin/clockedgamewin.h"

#include "app/boards/area/boardarea.h"
#include "app/boards/area/boardareaingrid.h"
#include "app/boards/board/boardwindow.h"
#include "app/boards/replay/gamereplaycontrol.h"
#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/clocks/windows/chessclockwindow.h"
#include "app/clocks/windows/chessclockwindowfactory.h"
#include "app/core/events/appevent.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/questions.h"
#include "app/core/system/lastactiontrace.h"
#include "app/core/texts/messagecatalog.h"
#include "app/core/window/deferredcall.h"
#include "app/engines/configuredenginestore.h"
#include "app/engines/enginepairhelper.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/localenginemanager.h"
#include "app/game/gamekernel/gamekernel.h"
#include "app/game/kernel/kernelkeys.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/gamewindow/commands/gamecommandmgr.h"
#include "app/gamewindow/gamepanes/analysiswin.h"
#include "app/gamewindow/gamepanes/clockwindow.h"
#include "app/gamewindow/gamepanes/controlboardingrid.h"
#include "app/gamewindow/gamewin/gamewinbookpane.h"
#include "app/gamewindow/gamewin/gamewinenginewinlink.h"
#include "app/gamewindow/gamewin/levelwindow.h"
#include "app/gamewindow/gamewin/programclipboardsettings.h"
#include "app/gamewindow/mediapanes/gamemediaplayerwin.h"
#include "app/gamewindow/mediapanes/mediaencoderwin.h"
#include "app/gamewindow/window/gamewindowservices.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/panegrid/grid/gridbag.h"
#include "app/panegrid/panes/tabingridwindow.h"
#include "app/panegrid/panes/tabwindow.h"
#include "app/panes/book/bookingamewindow.h"
#include "app/panes/engine/engineoutputwindow.h"
#include "app/panes/engine/enginepaneset.h"
#include "app/panes/notation/gamekernelgamewinlink.h"
#include "app/panes/notation/notationpaneset.h"
#include "app/panes/notation/notationwindow.h"
#include "app/panes/notation/scoresheetnotationwindow.h"
#include "app/printing/kernelprintpreview.h"
#include "app/settings/chessparams.h"
#include "app/settings/layoutparams.h"
#include "app/settings/printersetupparams.h"
#include "app/settings/printparams.h"
#include "app/settings/rzconfig.h"
#include "app/settings/settingssets.h"
#include "app/shell/frames/gameframewnd.h"
#include "app/shell/rzapp.h"
#include "app/toolkit/widgets/rzstatusbar.h"
#include "framework/draw/bitmap.h"
#include "framework/window/inputevent.h"
#include "platform/system/clock.h"
#include "platform/system/uiservice.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace {

// The kernel link of the window: when the game comes to the top, the open symbol palette comes
// with it instead of disappearing behind the frame.
class PaletteKeepingLink : public GameKernelGameWinLink {
public:
    // Holds the window without owning it; the window's destructor drops the kernel and this link
    // while the window still exists.
    explicit PaletteKeepingLink(ClockedGameWin* window)
        : GameKernelGameWinLink(window), owner(window) {}
    // The base call raises the game first, so the palette raised after it ends up in front.
    void BringToTop() override {
        GameKernelGameWinLink::BringToTop();
        owner->RaiseSymbolPalette();
    }

private:
    ClockedGameWin* owner;
};

// The runtime-error code of a failed allocation.
constexpr std::int32_t kMemoryProblemCode = 1000;
// The wheel distance of one notch.
constexpr int kWheelNotch = 120;

std::unique_ptr<GameWin> MakeGameWin(Window* parent, CGameFrameWnd* frame) {
    return std::make_unique<ClockedGameWin>(parent, frame);
}

} // namespace

// Lets code that knows only GameWin have a ClockedGameWin made through the registered function.
void InstallGameWinFactory() {
    SetGameWinFactory(&MakeGameWin);
}

ClockedGameWin::ClockedGameWin(Window* parent, CGameFrameWnd* frame, const SString& gridName)
    : GameWin(parent, frame, gridName) {
    // Many methods use enginePanes without testing it, so the set has to exist from construction
    // on.
    CreateEnginePaneSet();
}

// The panes go first, then the kernel and its link, then the engine panes with their engine
// manager, which the kernel's link reached.
ClockedGameWin::~ClockedGameWin() {
    // Set first: key and wheel input and the tab callback test this flag and do nothing while the
    // panes go.
    closing = true;
    // A waiting that ends while the panes go is no longer the window's to show.
    if (GameMediaPlayerWin* player = GetMediaPlayer())
        player->SetGameWindow(nullptr);
    // Engines still running stop before their panes go: a pane deleted while its engine
    // reports would be told of a search that it can no longer show.
    enginePanes->GetEngineManager().CloseAllEngines();
    // A deferred call still pending must not run on a window that is half gone.
    designDialogCall.reset();
    CloseSymbolPalette();
    // The kernel lets go of the board while the board still exists; boardPane is reset further
    // down.
    if (GameDocument::MiniGameKernel* kernel = GetKernel())
        kernel->DetachBoard();
    // The notation panes were created inside the tab window of notationPane, so they are deleted
    // before it is reset.
    if (kernelLink && kernelLink->GetNotationPanes())
        kernelLink->GetNotationPanes()->DeleteAll();
    enginePanes->DeleteBookWindow();
    recorderPane.reset();
    playerPane.reset();
    analysisPane.reset();
    controlBoard.reset();
    notationPane.reset();
    boardPane.reset();
    clockPane.reset();
    smallClock.reset();
    levelWindow.reset();
    // This plain pointer is cleared before SetKernel gives up the link it points to.
    kernelLink = nullptr;
    SetKernel(nullptr, nullptr);
    // The set was built on engineLink.get(), so it has to go before the link does.
    enginePanes.reset();
    engineLink.reset();
}

void ClockedGameWin::CreateEnginePaneSet() {
    CreateEnginePaneSet(std::make_unique<GameWinEngineWinLink>(this));
}

// The old set still holds the pointer to the old link. It is therefore destroyed before the link
// is replaced, and the new set is built last on the new link.
void ClockedGameWin::CreateEnginePaneSet(std::unique_ptr<GameWinEngineWinLink> link) {
    enginePanes.reset();
    engineLink = std::move(link);
    enginePanes = std::make_unique<EnginePaneSet>(engineLink.get());
}

BookInGameWindow* ClockedGameWin::GetBookPane() const {
    return enginePanes ? enginePanes->GetBookWindow() : nullptr;
}

void ClockedGameWin::CreateKernel(RZGame* game, bool ownsGame) {
    std::unique_ptr<GameKernelGameWinLink> link = CreateKernelLink();
    // Taken while the link is still owned here; SetKernel below moves the ownership away. From
    // then on kernelLink is valid only as long as the base class keeps that link.
    kernelLink = link.get();
    std::unique_ptr<GameDocument::GameKernel> kernel = CreateGameKernel(game, ownsGame, *link);
    BindGameWindowServices(*kernel, clipboard, nullptr);
    // Each copy takes the clipboard and text-export options the user has set at that moment.
    kernel->GetClipboardTransfer().SetSettingsSource(std::make_unique<ProgramClipboardSettings>());
    // The kernel's print requests open their preview in the frame, on the program's print
    // settings; a window without the program (or its settings) prints nothing.
    RZApp* app = GetRZApp();
    // The cast gives null for print settings of another type, which leaves the print view unbound
    // just like a missing program does.
    auto* printSettings = app ? dynamic_cast<ChessPrintParams*>(app->GetPrintParams()) : nullptr;
    if (printSettings && app->GetPrinterSetupParams())
        BindKernelPrintView(*kernel, *printSettings, *app->GetPrinterSetupParams());
    // The media panes let go of the kernel that goes and take the new one.
    MediaEncoderWin* encoder = GetEncoder();
    GameMediaPlayerWin* player = GetMediaPlayer();
    if (encoder)
        encoder->SetPlayKernel(nullptr);
    if (player)
        player->SetPlayKernel(nullptr);
    // Taken before the move below, which leaves the local kernel pointer empty; the media panes
    // get this one afterwards.
    GameDocument::GameKernel* recorded = kernel.get();
    SetKernel(std::move(link), std::move(kernel));
    if (encoder)
        encoder->SetPlayKernel(recorded);
    if (player)
        player->SetPlayKernel(recorded);
}

std::unique_ptr<GameKernelGameWinLink> ClockedGameWin::CreateKernelLink() {
    return std::make_unique<PaletteKeepingLink>(this);
}

std::unique_ptr<GameDocument::GameKernel>
ClockedGameWin::CreateGameKernel(RZGame* game, bool ownsGame, GameKernelGameWinLink& link) {
    return std::make_unique<GameDocument::GameKernel>(game, ownsGame, &link);
}

void ClockedGameWin::Build() {
    InitPanes();
    // Opens the gate in Resize: sizes that arrive while the panes are being created do not start
    // the layout. The Resize call at the end then applies it, or a later one does if the window
    // has no size yet.
    built = true;
    RefreshAll();
    Resize();
}

void ClockedGameWin::Resize() {
    GameWin::Resize();
    const Size size = GetOutputSizePixel();
    if (!built || laidOut || size.Width() <= 0 || size.Height() <= 0)
        return;
    // Set before ApplyLayout, so a Resize that comes from within the layout does not start it a
    // second time.
    laidOut = true;
    ApplyLayout();
}

// Takes the largest of a fixed minimum, 35 percent of the width, and the width left beside a
// square board. For 1600 x 900 that is 560 against 700, so 700, which leaves 900 x 900 for the
// board. For 1000 x 700 it is 350 against 300, so 350, provided that the minimum is not larger.
int ClockedGameWin::SidePaneWidth(const Size& usable) {
    return std::max({kMinSidePaneWidth, static_cast<int>(0.35 * usable.Width()),
                     usable.Width() - usable.Height()});
}

// Starts from nothing visible but the notation. PlaceClockRecipe at the end adds the clock if its
// pane exists, and AfterPanesCreated settles the control board and the media slots.
void ClockedGameWin::SetDefaultPlacements() {
    visible.fill(false);
    visible[kNotationSlot] = true;
    BuildDefaultLayout();
    const Size usable = GetWorkAreaClientSize();
    const int side = SidePaneWidth(usable);
    const int height = usable.Height();
    struct Placement {
        int slot;
        // Null for an engine pane, whose key is then built from "Eng" and its number, such as
        // "Eng0" for the first engine slot.
        const char* key;
        Size size;
        Size minimum;
        // Pairs passed to recipe.Place in this order: the key of another pane, then a side letter.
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
    for (int i = 0; i <= kLastEngineSlot - kFirstEngineSlot; ++i)
        placements.push_back({kFirstEngineSlot + i,
                              nullptr,
                              Size(side, kEnginePaneHeight),
                              Size(100, 80),
                              {{"GFS", "L"}, {"Nota", "U"}, {"Clock", "U"}}});
    // The recipes hold thousandths of the usable size.
    const auto thousandths = [&usable](const Size& pixels) {
        // With a usable width of 1600, 700 pixels become 700 * 1000 / 1600 = 437, the fraction cut
        // off. The lower bound of 1 avoids a division by zero while the window has no size.
        return Size(pixels.Width() * 1000 / std::max(1, usable.Width()),
                    pixels.Height() * 1000 / std::max(1, usable.Height()));
    };
    for (const Placement& placement : placements) {
        GridLayoutRecipe& recipe = recipes[placement.slot];
        const int engine = placement.slot - kFirstEngineSlot;
        recipe.Init(GridOrientVertical,
                    placement.key ? SString(placement.key) : SString("Eng") + SString(engine));
        recipe.size = thousandths(placement.size);
        // Unlike the size, the minimum stays in pixels, so it does not shrink with the window.
        recipe.minSize = placement.minimum;
        for (const auto& [key, where] : placement.relations)
            recipe.Place(SString(key), SString(where));
    }
    // What the side panes leave of the width goes to the free space: 1600 - 700 = 900 pixels, or
    // 562 thousandths.
    freeSpaceSize = thousandths(Size(usable.Width() - side, height));
    PlaceClockRecipe();
}

void ClockedGameWin::PlaceClockRecipe() {
    GridLayoutRecipe& clock = recipes[kClockSlot];
    clock.Init(GridOrientVertical, SString("Clock"));
    // The width is copied from the notation recipe, already in thousandths, so
    // SetDefaultPlacements fills that recipe first.
    clock.size = Size(recipes[kNotationSlot].size.Width(), kClockHeight);
    clock.minSize = Size(100, 80);
    static constexpr std::pair<const char*, const char*> kSides[] = {
        {"GFS", "L"},     {"Chat", "L"},    {"Nota", "D"},     {"Eng0", "D"},   {"MvProf", "D"},
        {"MvTutor", "R"}, {"EngText", "D"}, {"Watchers", "D"}, {"Control", "D"}};
    for (const auto& [key, side] : kSides)
        clock.Place(SString(key), SString(side));
    // Runs again from CreateClockPanes, when the pane exists, and turns the slot on then.
    visible[kClockSlot] = clockPane != nullptr;
    const ChessParams* chess = GetChessSettings();
    ClockWindow::ApplyRecipeSizes(clock, chess ? chess->ClockType : 0, chess && chess->LogoClock);
}

// Runs the step and ends its exceptions here, so that one failing step does not stop its caller.
// std::bad_alloc derives from std::exception and must be caught first. Out of memory is reported
// under its own code with the number as detail, a standard exception as the number with its text,
// anything else as the number alone. Without a feedback manager the failure passes silently.
template <typename Step> void ClockedGameWin::Guarded(int number, Step step) {
    FeedBackManager* feedback = GetFeedBackManager();
    try {
        step();
    } catch (const std::bad_alloc&) {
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
    // The inner guards let each step fail by itself: without a board the notation is still made.
    // The outer guard takes what escapes from the clock and control board creation, which have no
    // guard of their own here.
    Guarded(kErrCreatePanes, [this] {
        Guarded(kErrCreateBoardPane, [this] { CreateBoardPane(); });
        Guarded(kErrCreateNotationPane, [this] { CreateNotationPane(); });
        if (notationPane)
            Guarded(kErrFillNotationTabs, [this] { FillNotationTabs(notationPane.get()); });
        Guarded(kErrBookTab, [this] { AddBookTab(); });
        CreateClockPanes();
        CreateControlBoardPanes();
    });
}

Window* ClockedGameWin::GetExtraPane() const {
    return boardPane.get();
}

void ClockedGameWin::AfterPanesCreated() {
    TabWindow* tabs = notationPane ? notationPane->GetTabWindow() : nullptr;
    if (BookInGameWindow* book = GetBookPane()) {
        // The book lives either in its own slot or as a tab beside the notation, and
        // visible[kBookSlot] says which is wanted. It is moved only when it is not there yet: with
        // the flag off and the tab window as its parent, nothing happens.
        const bool inSlot = panes[kBookSlot] == book;
        const bool inTabs = tabs && book->GetParent() == tabs;
        if (visible[kBookSlot] ? !inSlot : !inTabs)
            enginePanes->RestoreBookPlacement(tabs);
        // A book shown as a tab must not stay in its slot as well, because IsBookTabSelected takes
        // an occupied slot as a sign that the book is no tab.
        if (!visible[kBookSlot] && panes[kBookSlot] == book)
            panes[kBookSlot] = nullptr;
    }
    const BoardParams* settings = GetBoardSettings();
    // The control board is a flat companion to the main board, so it is shown only when it is
    // wanted and the board settings are not two-dimensional.
    visible[kControlSlot] =
        controlBoard && controlBoardWanted && settings && !settings->IsTwoDimensional();
    // UpdateControlBoard returns at once for a hidden pane, so the flag is settled before the
    // position is passed on.
    if (visible[kControlSlot] && GetKernel())
        UpdateControlBoard(GetKernel()->GetCursor());
    // These three start hidden; the recorder and the media player get their panes when they are
    // first shown.
    visible[kMediaSlot] = false;
    visible[kEncoderSlot] = false;
    visible[kEditorSlot] = false;
}

void ClockedGameWin::ChangeBackgroundTexture(const Texture& texture) {
    GameWin::ChangeBackgroundTexture(texture);
    if (enginePanes)
        enginePanes->SetBookTexture(texture);
}

BoardParams* ClockedGameWin::GetBoardSettings() {
    return ::GetBoardSettings();
}

void ClockedGameWin::CreateBoardPane() {
    BoardParams* settings = GetBoardSettings();
    if (!settings)
        return;
    // The board of a game window is the one a joystick steers; some windows show it flat.
    settings->force2D = ForcePlainBoard();
    settings->controlByJoystick = true;
    boardPane = MakeBoardAreaPane();
    // The links bring the results back to the window: OnBoardCreated hands the board to the kernel
    // and OnReplayCreated wires the replay buttons.
    boardPane->CreateBoardArea(
        settings, Link(this, static_cast<Link::Function>(&ClockedGameWin::OnBoardCreated)),
        Link(this, static_cast<Link::Function>(&ClockedGameWin::OnReplayCreated)), Link(),
        StartsFlipped(), boardAreaMode);
    if (GetKernel())
        GetKernel()->CreateEnvironment();
}

std::unique_ptr<BoardAreaInGrid> ClockedGameWin::MakeBoardAreaPane() {
    return std::make_unique<BoardAreaInGrid>(GetBag(), SString());
}

void ClockedGameWin::CreateNotationPane() {
    notationPane = std::make_unique<TabInGridWindow>(
        GetBag(), GetMessageText(kMsgNotation) + SString(" + ") + GetMessageText(kMsgBook));
    // The slot gets a plain pointer; notationPane keeps the ownership, as with the other panes
    // that are registered this way.
    SetPane(notationPane.get(), kNotationSlot);
    recipes[kNotationSlot].Init(GridOrientHorizontal, SString("Nota"));
}

void ClockedGameWin::FillNotationTabs(TabInGridWindow* tabs) {
    // This local name hides the member array of pane slots: in this method, panes means the set of
    // notation panes.
    NotationPaneSet* panes = kernelLink ? kernelLink->GetNotationPanes() : nullptr;
    if (!panes || !GetKernel())
        return;
    TabWindow* strip = tabs->GetTabWindow();
    panes->CreatePanes(strip, GetKernel());
    panes->SetCloseLinks(
        Link(this, static_cast<Link::Function>(&ClockedGameWin::OnNotationPaneRequest)));
    // AddTab returns the position of the new tab, which also selects its entry in OnTabShown. An
    // index outside that array leaves the tab in place but without an activation callback.
    const auto addTab = [&](Window* pane, std::int32_t caption) {
        const int index = strip->AddTab(pane, GetMessageText(caption));
        if (index >= 0 && index < static_cast<int>(strip->OnTabShown.size()))
            strip->OnTabShown[static_cast<std::size_t>(index)] =
                Link(this, static_cast<Link::Function>(&ClockedGameWin::OnNotationTabActivated));
    };
    // The full notation comes first, the score sheet second, and AddBookTab runs after this
    // method. GetBookTabIndex relies on that order.
    if (FullNotationWindow* full = panes->GetFullPane())
        addTab(full, kMsgNotation);
    if (ScoreSheetNotationWindow* sheet = panes->GetScoreSheetPane())
        addTab(sheet, kMsgScoreSheet);
}

long ClockedGameWin::OnNotationTabActivated(void*) {
    // Only a repaint is asked for: the pane draws when it is shown, with a drawing context of
    // its own, so a tab selected while the panes go touches nothing that is gone.
    if (closing || !notationPane)
        return 0;
    if (Window* shown = notationPane->GetTabWindow()->GetSelectedWindow())
        shown->Invalidate();
    return 0;
}

long ClockedGameWin::OnNotationPaneRequest(void*) {
    if (notationPane)
        ClosePane(notationPane.get());
    return 0;
}

void ClockedGameWin::AddBookTab() {
    // Without a notation pane there is no tab strip, and a null pointer is passed instead.
    enginePanes->AttachBookTab(notationPane ? notationPane->GetTabWindow() : nullptr);
}

BookInGameWindow* ClockedGameWin::CreateBookPane() {
    return GameWinBookPane::Create(engineLink.get(), GetDisplayFlags());
}

void ClockedGameWin::CloseEnginePane(EngineOutputWindow* pane) {
    ClosePane(pane);
}

// An engine is unloaded before its pane closes. The cast alone is not enough: the pane must also
// belong to this window's set, which IndexOf shows with an index of 0 or more.
void ClockedGameWin::ClosePane(Window* pane) {
    auto* engine = dynamic_cast<EngineOutputWindow*>(pane);
    if (engine && enginePanes->IndexOf(engine) >= 0)
        enginePanes->UnloadEngine(enginePanes->GetEngineManager().GetWindowEngine(engine));
    GameWin::ClosePane(pane);
}

void ClockedGameWin::OnBookPaneClosed() {
    // A book that had no pane of its own was a tab of the notation pane, so the request closes
    // that pane as a whole.
    if (!IsPaneVisible(kBookSlot) && notationPane)
        ClosePane(notationPane.get());
}

// ---- Window operations ----

bool ClockedGameWin::ChooseNewGame() {
    GameDocument::MiniGameKernel* kernel = GetKernel();
    if (!kernel || !kernel->NewGameAskVariant(true))
        return false;
    // Reached only after the new game was accepted, so a cancelled question leaves the editing of
    // the book tree as it is.
    if (BookInGameWindow* book = GetBookPane())
        book->EndTreeEditing();
    return true;
}

bool ClockedGameWin::NewGame() {
    if (!ChooseNewGame())
        return false;
    GameDocument::MiniGameKernel* kernel = GetKernel();
    // The frame names the file the game came from in its caption and finds its window by it:
    // the new game comes from none.
    if (CGameFrameWnd* frame = GetFrame())
        frame->SetSource(SString(), 0);
    else
        kernel->SetDatabasePath(DirEntry());
    // The recorded undo steps belong to the game just replaced and must not be applied to the new
    // one.
    kernel->ClearUndo();
    UpdateTitle();
    return true;
}

// ---- Input ----

bool ClockedGameWin::CanNavigate() const {
    // The shared gate of the replay button handlers. True implies that a kernel exists, so they
    // call GetKernel() without testing it again.
    const GameDocument::MiniGameKernel* kernel = GetKernel();
    return kernel && !kernel->IsBusy() && (GetDisplayFlags() & kFlagNavigation) != 0;
}

bool ClockedGameWin::KeyInput(const KeyEvent& event) {
    GameDocument::MiniGameKernel* kernel = GetKernel();
    if (closing || !kernel)
        return false;
    const KeyCode& code = event.GetKeyCode();
    // Holds the modifiers too, so a comparison with a key constant fails when another modifier is
    // held down.
    const std::int32_t key = code.GetCode() | code.GetModifier();
    LastActionTrace::Add(SString(("GameWinKey=" + std::to_string(code.GetCode())).c_str()));
    BoardArea* area = GetBoardArea();
    bool taken = area && area->KeyInput(event);
    // With a linked kernel the keys steer that game instead. Such a link also lets navigation and
    // annotation keys through when the display flags would not.
    GameDocument::MiniGameKernel* target =
        kernel->GetLinkedKernel() ? kernel->GetLinkedKernel() : kernel;
    if ((GetDisplayFlags() & kFlagNavigation) != 0 || kernel->GetLinkedKernel()) {
        // The opening tree of a shown book pane steps through the book with the same keys.
        BookInGameWindow* book = GetBookPane();
        if (book && IsBookTabVisible() && (GetDisplayFlags() & kFlagAnnotation) != 0)
            taken = book->KeyInput(event);
        if (!taken)
            taken = target->OnKeyNavigate(key);
        if (!taken && key == kKeyHome) {
            target->GotoStart();
            taken = true;
        } else if (!taken && key == kKeyEnd) {
            target->GotoEnd();
            taken = true;
        }
        // The stop and refresh keys are looked at last in this group, and so only while navigation
        // is on or a kernel is linked.
        if (!taken)
            taken = RequestKernelStop(key);
    }
    // The notation's own keys scroll and page the notation tab shown.
    if (!taken && notationPane && IsPaneVisible(kNotationSlot) && IsNotationKey(key))
        taken = notationPane->KeyInput(event);
    // The symbol menu is chosen by the typed character, not by the key code, and is asked first
    // here.
    if (!taken && ((GetDisplayFlags() & kFlagAnnotation) != 0 || kernel->GetLinkedKernel()))
        taken = OpenSymbolMenuForKey(event.GetCharCode()) || target->Reserved7() != 0;
    if (!taken && (GetDisplayFlags() & kFlagKernelKeys) != 0)
        taken = target->OnKeyInput(key);
    return taken;
}

// Sets flags on the kernel and does no work itself; whoever runs a long action has to look at
// them, as the wait in StartABAnalysisOfPane does. Both keys count as taken even when the window
// has no full GameKernel to tell.
bool ClockedGameWin::RequestKernelStop(std::int32_t key) {
    auto* kernel = dynamic_cast<GameDocument::GameKernel*>(GetKernel());
    // Cuts the modifier bits off, which is why Shift is tested separately for the stop key.
    const std::int32_t number = key & 0x0FFF;
    if (number == kKeyStop && (key & KeyShift) == 0) {
        if (kernel)
            kernel->stopRequest = true;
        return true;
    }
    if (number != kKeyRefresh)
        return false;
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->SetMainWindowTitle(SString("Refreshing ... "));
    if (kernel) {
        // A refresh sets both flags, so a loop that watches only stopRequest ends on either key.
        kernel->refreshRequest = true;
        kernel->stopRequest = true;
    }
    return true;
}

bool ClockedGameWin::IsNotationKey(std::int32_t key) {
    // Compared with the modifiers included: a scroll key pressed together with Ctrl or Shift is
    // not taken for the notation here.
    return key == KEY_DOWN || key == KEY_UP || key == KEY_HOME || key == KEY_END ||
           key == KEY_PAGEUP || key == KEY_PAGEDOWN;
}

bool ClockedGameWin::Wheel(int distance) {
    GameDocument::MiniGameKernel* kernel = GetKernel();
    if (closing || !kernel || distance == 0 || (GetDisplayFlags() & kFlagNavigation) == 0)
        return false;
    // One step for each full notch, but at least one: -240 gives two steps forward, while +50
    // gives 50 / 120 = 0, raised to one step back.
    for (int notches = std::max(1, std::abs(distance) / kWheelNotch); notches > 0; --notches) {
        if (distance < 0)
            kernel->ForwardWithoutQuestion();
        else
            kernel->Back();
    }
    return true;
}

bool ClockedGameWin::MouseWheel(const MouseEvent& event) {
    // A shown book pane's tree moves its selection with the wheel instead of the game.
    BookInGameWindow* book = GetBookPane();
    // The book is asked only if all conditions for it hold, and its MouseWheel may still refuse
    // the event; the game then moves as usual.
    if (!closing && GetKernel() && event.GetWheelDelta() != 0 &&
        (GetDisplayFlags() & kFlagNavigation) != 0 && book && IsBookTabVisible() &&
        book->MouseWheel(event))
        return true;
    return Wheel(event.GetWheelDelta());
}

// ---- GameWin ----

void ClockedGameWin::SetDisplayFlags(std::uint32_t flags) {
    GameWin::SetDisplayFlags(flags);
    if (CGameFrameWnd* frame = GetFrame())
        if (auto* commands =
                dynamic_cast<GameDocument::GameCommandMgr*>(frame->GetCommandManager()))
            commands->EnableForDisplayFlags(flags);
    if (BoardArea* area = GetBoardArea())
        area->SetDisplayFlags(flags);
    if (BookInGameWindow* book = GetBookPane())
        book->SetDisplayFlags(flags);
    if (!notationPane)
        return;
    TabWindow* strip = notationPane->GetTabWindow();
    for (int i = 0; i < enginePanes->GetPaneCount(); ++i)
        enginePanes->GetPane(i)->SetEnginesAllowed((flags & kFlagEnginePanes) != 0);
    // The annotation pane strip follows the flag; without the strip the book tab cannot stay
    // selected, since the user could not leave it by a click on another tab.
    if (flags & kFlagTabStrip) {
        strip->ShowTabStrip();
    } else {
        strip->HideTabStrip();
        if (GetBookPane() && strip->GetSelectedWindow() == GetBookPane())
            strip->SetCurSel(0);
    }
}

BoardArea* ClockedGameWin::GetBoardArea() const {
    return boardPane ? boardPane->GetBoardArea() : nullptr;
}

bool ClockedGameWin::IsBoardFlipped() const {
    const BoardArea* area = GetBoardArea();
    return area && area->IsFlipped();
}

void ClockedGameWin::SetBoardFlipped(bool flipped) {
    if (BoardArea* area = GetBoardArea())
        area->SetFlipped(flipped);
}

void ClockedGameWin::SelectNotationTab() {
    // Tab 0 is a notation tab only when the set holds at least one pane; in an empty set the book
    // would be the first tab.
    if (notationPane && kernelLink && kernelLink->GetNotationPanes() &&
        kernelLink->GetNotationPanes()->GetCount() > 0)
        notationPane->GetTabWindow()->SetCurSel(0);
}

void ClockedGameWin::SelectBookTab() {
    if (notationPane && GetBookPane())
        notationPane->GetTabWindow()->SetCurSel(
            notationPane->GetTabWindow()->IndexOf(GetBookPane()));
}

void ClockedGameWin::RefreshBookTree() {
    if (BookInGameWindow* book = GetBookPane())
        book->RefreshTree();
}

// ---- Window operations ----

void ClockedGameWin::ResetState() {
    // The qualified call runs only the base class part: the frame's commands, the board area and
    // the tab strip are not told of the new flags here.
    GameWin::SetDisplayFlags(0xFFFFFFFFu);
    closing = false;
    enginePanesFollowHiding = true;
    boardAreaMode = 0;
}

void ClockedGameWin::FlipBoard() {
    if (BoardArea* area = GetBoardArea())
        area->Flip();
    if (analysisPane)
        analysisPane->FlipBoard();
}

void ClockedGameWin::ToggleNotationPane() {
    TogglePane(kNotationSlot);
}

int ClockedGameWin::GetBookTabIndex() const {
    // The notation panes take the first tabs, so their count is the index of the book: with two of
    // them at 0 and 1, the book is at 2.
    const NotationPaneSet* set = kernelLink ? kernelLink->GetNotationPanes() : nullptr;
    return set ? set->GetCount() : 0;
}

void ClockedGameWin::SelectNextNotationTab() {
    if (notationPane)
        notationPane->GetTabWindow()->NextTab();
}

void ClockedGameWin::SelectPreviousNotationTab() {
    if (notationPane)
        notationPane->GetTabWindow()->PrevTab();
}

bool ClockedGameWin::IsBookTabSelected() {
    // Asks about the tab alone, so a book in its own slot gives false; IsBookTabVisible counts
    // that case as visible.
    return notationPane && panes[kBookSlot] == nullptr &&
           notationPane->GetTabWindow()->GetCurSel() == GetBookTabIndex();
}

bool ClockedGameWin::IsBookTabVisible() {
    // A book in its own pane is visible whatever tab is selected; otherwise the notation pane must
    // be visible with the book's tab in front.
    if (IsPaneVisible(kBookSlot))
        return true;
    return IsPaneVisible(kNotationSlot) && notationPane &&
           notationPane->GetTabWindow()->GetCurSel() == GetBookTabIndex();
}

void ClockedGameWin::SetBookPanePlacement(bool ownPane) {
    if (notationPane)
        enginePanes->ShowBookAsPane(ownPane, notationPane->GetTabWindow());
}

void ClockedGameWin::ToggleBookPane() {
    if (notationPane)
        enginePanes->ToggleBookPane(notationPane->GetTabWindow());
}

bool ClockedGameWin::HasMoves() {
    GameDocument::MiniGameKernel* kernel = GetKernel();
    return kernel && kernel->GetCursor().GetLineLength() > 0;
}

void ClockedGameWin::GoToMoveNumber() {
    GameDocument::MiniGameKernel* kernel = GetKernel();
    if (!kernel || kernel->GetTraining().IsLocked())
        return;
    const int length = kernel->GetCursor().GetLineLength();
    // Turns half-moves into move numbers: after 5 half-moves (5 + 2) / 2 = 3 is proposed, and a
    // line of 5 half-moves allows numbers from 1 to 3. An empty line allows just 1.
    int number = (kernel->GetCurrentPly() + 2) / 2;
    if (!AskNumber(GetMessageText(kMsgMoveNumber), number, 1, (length + 2) / 2))
        return;
    // Goes to the position before White's move of that number: 3 gives 2 * 3 - 2 = 4 half-moves, 1
    // gives the start.
    kernel->GotoMove(std::clamp(2 * number - 2, 0, length));
}

// Makes sure that the name ends in one of the two offered formats: "board" and "board.png" become
// "board.jpg", while "board.BMP" becomes "board.bmp".
SString ClockedGameWin::PicturePath(const SString& chosen) {
    std::filesystem::path path(chosen.GetStr());
    std::string extension = path.extension().string();
    if (!extension.empty())
        extension.erase(0, 1);
    // The lambda takes an unsigned char because tolower is undefined for negative values, which a
    // plain char can have for letters outside ASCII.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension != "jpg" && extension != "bmp")
        extension = "jpg";
    path.replace_extension(extension);
    return SString(path.string().c_str());
}

bool ClockedGameWin::SaveBoardPicture() {
    BoardArea* area = GetBoardArea();
    BoardWindow* board = area ? area->GetBoard() : nullptr;
    if (!board)
        return false;
    ChessParams* chess = GetChessSettings();
    // The last saved name is what the file dialog starts with; ChooseFile writes the user's choice
    // into the same string.
    std::string chosen = chess ? chess->LastBitmapName.GetFull().GetStr() : std::string();
    const std::vector<plat::FileFilter> filters = {{"Jpeg (*.jpg)", "*.jpg"},
                                                   {"Bitmap (*.bmp)", "*.bmp"}};
    if (!plat::GetUiService().ChooseFile(GetHWND(), false, filters, chosen))
        return false;
    const SString path = PicturePath(SString(chosen.c_str()));
    std::error_code error;
    const std::filesystem::path file(path.GetStr());
    // Takes the error code form, so a folder that cannot be made throws nothing; the failure shows
    // in the test after saving.
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), error);
    // Both must hold: Save returns 0 and the file is really there. Otherwise the user is told and
    // the remembered name stays the old one.
    if (board->GetBoardBitmap().Save(DirEntry(path)) != 0 ||
        !std::filesystem::exists(file, error)) {
        ShowErrorMessage(kMsgPictureNotSaved);
        return false;
    }
    if (chess)
        chess->LastBitmapName = DirEntry(path);
    return true;
}

// ---- The analysis pane ----

AnalysisWin* ClockedGameWin::CreateAnalysisPanes() {
    // The analysis pane needs a full GameKernel. With any other kernel, or none, the cast gives
    // null, no pane is made and the method returns null.
    auto* kernel = dynamic_cast<GameDocument::GameKernel*>(GetKernel());
    if (!analysisPane && kernel && kernelLink) {
        analysisPane = CreateAnalysisPane(this, *kernel, *kernelLink, GetBoardArea());
        SetPane(analysisPane.get(), kAnalysisSlot);
    }
    return analysisPane.get();
}

bool ClockedGameWin::ShowAnalysisPane() {
    if (!CreateAnalysisPanes())
        return false;
    if (!IsPaneVisible(kAnalysisSlot) && !ShowPane(kAnalysisSlot, true))
        return false;
    // Runs also when the pane was visible already, so asking for the pane again starts an analysis
    // that had been stopped.
    analysisPane->Start();
    return true;
}

void ClockedGameWin::HideAnalysisPane() {
    // For a visible pane HidePane stops the analysis itself; a pane that exists but is hidden is
    // stopped directly.
    if (IsPaneVisible(kAnalysisSlot))
        HidePane(kAnalysisSlot, true, true);
    else if (analysisPane)
        analysisPane->Stop();
}

void ClockedGameWin::FollowMainMove(const ::Move& move) {
    if (analysisPane)
        analysisPane->FollowMainMove(move);
}

// ---- The recorder ----

EncoderTabWin* ClockedGameWin::GetRecorderPane() const {
    return recorderPane.get();
}

MediaEncoderWin* ClockedGameWin::GetEncoder() const {
    return recorderPane ? recorderPane->GetEncoder() : nullptr;
}

bool ClockedGameWin::ShowRecorderPane() {
    if (!RecorderAllowed())
        return false;
    if (!recorderPane) {
        recorderPane = std::make_unique<GameEncoderTabWin>(this);
        // The tabs come first, as GetEncoder() is used right after without a test. The encoder
        // gets the current kernel here; CreateKernel exchanges it when the game changes.
        recorderPane->CreateTabs();
        recorderPane->GetEncoder()->SetPlayKernel(
            dynamic_cast<GameDocument::GameKernel*>(GetKernel()));
        SetPane(recorderPane.get(), kEncoderSlot);
    }
    return IsRecorderPaneVisible() || ShowPane(kEncoderSlot, true);
}

bool ClockedGameWin::ToggleRecorderPane() {
    // Before the first use there is nothing to toggle, so the pane is made and shown.
    if (!recorderPane)
        return ShowRecorderPane();
    return TogglePane(kEncoderSlot);
}

// ---- The media player ----

StreamingTabWin* ClockedGameWin::GetMediaPlayerPane() const {
    return playerPane.get();
}

GameMediaPlayerWin* ClockedGameWin::GetMediaPlayer() const {
    return playerPane ? playerPane->GetPlayer() : nullptr;
}

bool ClockedGameWin::ShowMediaPlayerPane() {
    if (!MediaPlayerAllowed())
        return false;
    if (!playerPane) {
        playerPane = std::make_unique<GameStreamingTabWin>(this);
        playerPane->CreateTabs();
        playerPane->GetPlayer()->SetPlayKernel(
            dynamic_cast<GameDocument::GameKernel*>(GetKernel()));
        // The player now points back to this window; the destructor takes the pointer away before
        // the panes go.
        playerPane->GetPlayer()->SetGameWindow(this);
        SetPane(playerPane.get(), kMediaSlot);
    }
    return IsMediaPlayerPaneVisible() || ShowPane(kMediaSlot, true);
}

bool ClockedGameWin::ToggleMediaPlayerPane() {
    if (!playerPane)
        return ShowMediaPlayerPane();
    return TogglePane(kMediaSlot);
}

bool ClockedGameWin::OpenMediaFile(const SString& path) {
    std::string chosen = path.GetStr();
    // An empty path asks the user, with the stored media file proposed. Cancelling, or confirming
    // an empty name, ends here before any pane is created or shown.
    if (chosen.empty()) {
        ChessParams* chess = GetChessSettings();
        chosen = chess ? chess->EncodingFile.GetFull().GetStr() : std::string();
        const std::vector<plat::FileFilter> filters{{"Ardenix Media Files", "*.mkv"}};
        if (!plat::GetUiService().ChooseFile(GetHWND(), true, filters, chosen) || chosen.empty())
            return false;
    }
    if (!ShowMediaPlayerPane())
        return false;
    return GetMediaPlayer()->OpenMedia(SString(chosen.c_str()));
}

// ---- The control board ----

void ClockedGameWin::CreateControlBoardPanes() {
    controlBoard = CreateControlBoardPane(this);
    SetPane(controlBoard.get(), kControlSlot);
}

void ClockedGameWin::ToggleControlBoard() {
    if (!TogglePane(kControlSlot))
        return;
    // Only the toggle changes this wish, which AfterPanesCreated reads when the panes are built.
    // ShowControlBoard and HideControlBoard leave it alone, so they change the display for the
    // moment only.
    controlBoardWanted = IsControlBoardVisible();
    if (controlBoardWanted && GetKernel())
        UpdateControlBoard(GetKernel()->GetCursor());
}

void ClockedGameWin::HideControlBoard() {
    if (IsControlBoardVisible())
        HidePane(kControlSlot, true, true);
}

void ClockedGameWin::ShowControlBoard() {
    if (IsControlBoardVisible() || !ShowPane(kControlSlot, true))
        return;
    if (GetKernel())
        UpdateControlBoard(GetKernel()->GetCursor());
}

void ClockedGameWin::UpdateControlBoard(GameCursor& cursor) {
    if (!controlBoard || !IsControlBoardVisible())
        return;
    GameDocument::MiniGameKernel* kernel = GetKernel();
    controlBoard->ShowPosition(cursor, kernel ? kernel->GetBoardMarks() : BoardMarks());
    // Fetched after ShowPosition, because the pane makes its board area with the first position
    // and has none before.
    BoardArea* own = controlBoard->GetBoardArea();
    const BoardArea* main = GetBoardArea();
    // Flip turns the board over from whatever side it shows, so it is called only when the two
    // boards differ.
    if (own && main && own->IsFlipped() != main->IsFlipped())
        own->Flip();
}

// ---- Closing ----

bool ClockedGameWin::CloseRequest() {
    GameDocument::MiniGameKernel* kernel = GetKernel();
    if (!kernel)
        return true;
    // A true answer keeps the window open and brings it to the front. This question comes before
    // the one about the game, and the engines are closed only after both have been passed.
    if (kernel->EndTrainingQuestion()) {
        ToTop();
        return false;
    }
    if (!kernel->CanDiscardGame())
        return false;
    LocalEngineManager* engines = GetEngineManager();
    if (!engines)
        return true;
    engines->CloseAllEngines();
    // The window may close only when the engine manager has no engine left.
    return engines->GetEngineCount() == 0;
}

bool ClockedGameWin::CanClose() {
    GameDocument::MiniGameKernel* kernel = GetKernel();
    if (!kernel)
        return true;
    if (kernel->EndTrainingQuestion()) {
        ToTop();
        return false;
    }
    if (!kernel->CanDiscardGame())
        return false;
    const BoardArea* area = GetBoardArea();
    BookInGameWindow* book = GetBookPane();
    // The answers of the window, the board area and the book are collected before the engines are
    // closed below.
    const bool refused =
        IsCloseBlocked() || (area && !area->CanClose()) || (book && !book->CanClose());
    if (LocalEngineManager* engines = GetEngineManager())
        engines->CloseAllEngines();
    return !refused;
}

bool ClockedGameWin::IsNotTrainingLocked() {
    GameDocument::MiniGameKernel* kernel = GetKernel();
    return kernel && !kernel->GetTraining().IsLocked();
}

int ClockedGameWin::GetBoardKind() const {
    const BoardArea* area = GetBoardArea();
    return area ? area->GetBoardKind() : 0;
}

void ClockedGameWin::HidePane(int index, bool relayout, bool capture) {
    // The base class hides the pane first; stopping the analysis or unloading an engine follows
    // when the pane is already out of view.
    GameWin::HidePane(index, relayout, capture);
    if (index == kAnalysisSlot && analysisPane)
        analysisPane->Stop();
    // While enginePanesFollowHiding is set, hiding an engine pane also unloads its engine and
    // removes the pane.
    if (enginePanesFollowHiding && index >= kFirstEngineSlot && index <= kLastEngineSlot)
        UnloadEngineOfSlot(index);
}

// ---- The clock ----

void ClockedGameWin::CreateClockPanes() {
    clockPane = CreateClockPane(GetBag(), this);
    SetPane(clockPane.get(), kClockSlot);
    // Repeated here because the recipe makes the clock slot visible only when clockPane exists.
    PlaceClockRecipe();
}

void ClockedGameWin::SetClockType(int type) {
    // The small clock goes first, as the type chosen is meant for the clock pane. The type is
    // stored in the settings even when there is no such pane yet.
    ShowSmallClock(false);
    if (ChessParams* chess = GetChessSettings())
        chess->ClockType = type;
    if (!clockPane)
        return;
    clockPane->SetClockType(type);
    const ChessParams* chess = GetChessSettings();
    // The order counts: the new type sets the recipe, the recipe sets the pane's size, and Resize
    // then arranges the window around it.
    ClockWindow::ApplyRecipeSizes(recipes[kClockSlot], type, chess && chess->LogoClock);
    SizePaneFromRecipe(kClockSlot);
    Resize();
}

bool ClockedGameWin::CreateStatusBarWindows() {
    CGameFrameWnd* frame = GetFrame();
    Window* bar = frame && frame->HasStatusBar() ? frame->GetStatusBarWindow() : nullptr;
    if (!bar)
        return false;
    // Each of the two windows is made once and kept, so later calls only report whether the status
    // bar can be used.
    if (!smallClock)
        smallClock = CreateChessClockWindow(bar, ClockWindow::kDigital, Texture());
    if (!levelWindow) {
        levelWindow = std::make_unique<LevelWindow>(bar);
        if (LayoutParams* layout = GetLayoutSettings())
            LevelWindow::SetBackgroundFromTexture(*levelWindow, layout->backgroundTexture);
    }
    return smallClock != nullptr;
}

void ClockedGameWin::ShowSmallClock(bool on) {
    // The second condition lets the very first call through, even if it asks for the state already
    // recorded, so that the status bar gets its window.
    if (on == smallClockShown && statusBarSetUp)
        return;
    smallClockShown = on;
    statusBarSetUp = true;
    // False also when there is no frame or no status bar; past this line GetFrame() can be used
    // without a test.
    if (!CreateStatusBarWindows())
        return;
    RZStatusBar& bar = GetFrame()->GetStatusBar();
    Window* placed = nullptr;
    if (on) {
        // Both windows use field 1 of the status bar, so the one that goes is hidden and emptied
        // before the other is embedded.
        levelWindow->Hide();
        levelWindow->ChangeText(SString());
        bar.EmbedWindow(1, smallClock.get(), kSmallClockWidth);
        placed = smallClock.get();
    } else {
        smallClock->Hide();
        smallClock->ShowTextBoth(SString(), 0);
        bar.EmbedWindow(1, levelWindow.get(), kLevelWidth);
        levelWindow->ChangeText(GetLevelText());
        placed = levelWindow.get();
    }
    placed->Show();
}

void ClockedGameWin::OnAppEvent(AppEvent& event) {
    constexpr std::int32_t kDesignChange = 17;
    // The bits are tested in this order, and a clock or logo change ends here without reaching the
    // base class. A change of window colours recolours the level window and is then passed on.
    if (event.kind == kDesignChange && (event.word & kDesignClock) != 0) {
        const ChessParams* chess = GetChessSettings();
        SetClockType(chess ? chess->ClockType : ClockWindow::kDigital);
        if (clockPane && !IsPaneVisible(kClockSlot))
            ShowPane(kClockSlot, true);
        return;
    }
    if (event.kind == kDesignChange && (event.word & kDesignEngineLogo) != 0) {
        if (clockPane && IsPaneVisible(kClockSlot))
            clockPane->RefreshLogo();
        return;
    }
    if (event.kind == kDesignChange && (event.word & kDesignWindowColours) != 0 && levelWindow)
        if (LayoutParams* layout = GetLayoutSettings())
            LevelWindow::SetBackgroundFromTexture(*levelWindow, layout->backgroundTexture);
    GameWin::OnAppEvent(event);
}

ChessClockWindow* ClockedGameWin::GetClockDisplay() const {
    // While the small clock is shown it is the display to update, even if the clock pane exists as
    // well.
    if (smallClockShown && smallClock)
        return smallClock.get();
    return clockPane ? clockPane->GetClock() : nullptr;
}

void ClockedGameWin::UpdateLevelDisplay() {
    // With the small clock shown the level window is hidden and empty; ShowSmallClock(false)
    // fetches the text anew, so nothing is lost by skipping it here.
    if (!smallClockShown && levelWindow)
        levelWindow->ChangeText(GetLevelText());
}

bool ClockedGameWin::ToggleClockPane() {
    // Asked before the toggle, so the state is the old one: a visible pane is about to go and the
    // small clock may take over, while a hidden pane is about to come and the small clock goes.
    ShowSmallClock(IsPaneVisible(kClockSlot) && WantsSmallClock());
    return TogglePane(kClockSlot);
}

void ClockedGameWin::CloseClockPane() {
    ShowSmallClock(WantsSmallClock());
    if (clockPane)
        ClosePane(clockPane.get());
}

Bitmap ClockedGameWin::GetMainEngineLogo(int kind) {
    (void)kind;
    return Bitmap();
}

// ---- Engine panes ----

LocalEngineManager* ClockedGameWin::GetEngineManager() {
    return enginePanes ? &enginePanes->GetEngineManager() : nullptr;
}

ChessEngine64::EngineWrapper* ClockedGameWin::GetFirstEngine() {
    return enginePanes ? enginePanes->GetFirstPaneEngine() : nullptr;
}

bool ClockedGameWin::EnginePanesAllowed() {
    return (GetDisplayFlags() & kFlagEnginePanes) != 0;
}

bool ClockedGameWin::CanAddEnginePane() {
    return EnginePanesAllowed() && enginePanes->CanAddPane();
}

// Does nothing for a null engine or without a kernel, so callers pass on the result of
// GetWindowEngine untested.
void ClockedGameWin::StartEngine(ChessEngine64::EngineWrapper* engine) {
    if (engine && GetKernel())
        enginePanes->GetEngineManager().StartEngineInWindow(engine, GetKernel()->GetCursor());
}

bool ClockedGameWin::AddKibitzer() {
    if (!CanAddEnginePane())
        return false;
    EngineOutputWindow* pane = enginePanes->AddKibitzer();
    if (!pane)
        return false;
    StartEngine(enginePanes->GetEngineManager().GetWindowEngine(pane));
    return true;
}

bool ClockedGameWin::ChangeEngineOfPane(EngineOutputWindow* pane) {
    if (!pane || enginePanes->IndexOf(pane) < 0 || !enginePanes->ReloadEngine(pane))
        return false;
    // The engine is looked up only after the reload, so the one now loaded in the pane is started,
    // on the current position.
    StartEngine(enginePanes->GetEngineManager().GetWindowEngine(pane));
    return true;
}

bool ClockedGameWin::ConfigureEnginePane(EngineOutputWindow* pane, bool options) {
    if (!options)
        return ChangeEngineOfPane(pane);
    return pane && enginePanes->IndexOf(pane) >= 0 && pane->EditEngineOptions();
}

bool ClockedGameWin::GetDefaultEngineSpec(ChessEngine64::EngineSpec& spec) {
    EngineSpecStore* store = GetEngineSpecStore();
    if (!store)
        return false;
    // Without a kernel the specification is asked for variant 0.
    store->GetSpec(spec, GetKernel() ? GetKernel()->GetVariant() : 0);
    return true;
}

bool ClockedGameWin::AddDefaultEnginePane() {
    ChessEngine64::EngineSpec configured;
    if (!CanAddEnginePane() || !GetDefaultEngineSpec(configured))
        return false;
    EngineOutputWindow* pane = enginePanes->AddEngineFromSpec(configured);
    if (!pane)
        return false;
    StartEngine(enginePanes->GetEngineManager().GetWindowEngine(pane));
    return true;
}

// Waits on the calling thread and pumps messages meanwhile. The best move is tested before the
// time, so an answer that is already there succeeds even with a timeout of 0.
bool ClockedGameWin::WaitForBestMove(const std::function<bool()>& hasBestMove,
                                     std::uint32_t timeoutMs,
                                     const std::function<bool()>& cancelled) {
    const std::uint32_t start = plat::GetTickCount();
    FeedBackManager* feedback = GetFeedBackManager();
    while (!hasBestMove()) {
        // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to
        // 0x00000010 it gives 0x20, or 32 milliseconds.
        if (plat::GetTickCount() - start >= timeoutMs || cancelled())
            return false;
        // Pumping lets the window take the stop key during the wait.
        if (feedback)
            feedback->ProcessPendingMessages();
    }
    return true;
}

bool ClockedGameWin::StartABAnalysisOfPane(EngineOutputWindow* pane) {
    GameDocument::MiniGameKernel* kernel = GetKernel();
    LocalEngineManager& engines = enginePanes->GetEngineManager();
    ChessEngine64::EngineWrapper* first = pane ? engines.GetWindowEngine(pane) : nullptr;
    if (!kernel || !first || !first->GetEngine() || !enginePanes->CanAddPane())
        return false;
    ChessEngine64::EnginePairHelper pair(*first);
    EngineOutputWindow* second = nullptr;
    // Undoes what has been done so far, whichever step failed: the copy's pane goes if there is
    // one, and the pane is unlocked. It captures second by reference, so it sees the pane created
    // after this point, and it returns false so that callers can return its result.
    const auto giveUp = [&] {
        if (second)
            enginePanes->UnloadAndRemovePane(enginePanes->IndexOf(second));
        if (pane->IsLocked())
            pane->ToggleLock();
        return false;
    };
    // The second pane is made before the first engine is prepared, so without room for the copy no
    // search is started.
    second = enginePanes->AddPaneForEngineCopy(pane);
    if (!second || !pair.PrepareMainEngine())
        return giveUp();
    StartEngine(first);
    FeedBackManager* feedback = GetFeedBackManager();
    // The stop key (or the refresh key) pressed while the window pumps ends the wait; a request
    // left from before the wait is not meant for it.
    auto* stoppable = dynamic_cast<GameDocument::GameKernel*>(kernel);
    if (stoppable)
        stoppable->stopRequest = false;
    const bool answered =
        WaitForBestMove([first] { return first->HasBestMove(); }, kABAnalysisTimeoutMs,
                        [feedback, stoppable] {
                            return (feedback && feedback->TestAndClearAbort()) ||
                                   (stoppable && stoppable->stopRequest);
                        });
    if (!answered)
        return giveUp();
    // The pane is locked only once its engine has a best move, and the companion starts after
    // that. ToggleLock reverses the state, hence the test.
    if (!pane->IsLocked())
        pane->ToggleLock();
    ChessEngine64::EngineWrapper* companion = engines.GetWindowEngine(second);
    if (!companion || !pair.StartCompanion(companion))
        return giveUp();
    StartEngine(companion);
    return true;
}

bool ClockedGameWin::StartABAnalysis() {
    LocalEngineManager& engines = enginePanes->GetEngineManager();
    // A null pane needs no test here: StartABAnalysisOfPane refuses it.
    return StartABAnalysisOfPane(engines.GetEngineWindow(engines.GetMainEngine()));
}

void ClockedGameWin::CloseMainEnginePane() {
    LocalEngineManager& engines = enginePanes->GetEngineManager();
    if (EngineOutputWindow* pane = engines.GetEngineWindow(engines.GetMainEngine()))
        ClosePane(pane);
}

bool ClockedGameWin::HasEnginePanes() {
    return enginePanes->GetEngineManager().GetEngineCount() > 0;
}

bool ClockedGameWin::HasMainEngine() {
    return enginePanes->GetEngineManager().GetMainEngine() != nullptr;
}

void ClockedGameWin::ChangeMainEngineLines(int delta) {
    enginePanes->ChangeMainLineCount(delta);
}

EngineOutputWindow* ClockedGameWin::GetEnginePane(int index) {
    return enginePanes->GetOrCreatePane(index);
}

EngineOutputWindow* ClockedGameWin::AddEmptyEnginePane() {
    // The count is one past the last index, so GetOrCreatePane finds no pane there and makes a new
    // one: with two panes at 0 and 1 it is asked for 2.
    EngineOutputWindow* pane = GetEnginePane(CountEnginePanes());
    OnEnginePaneAdded(pane);
    return pane;
}

EngineOutputWindow* ClockedGameWin::CreateBareEnginePane() {
    return enginePanes->CreatePane();
}

void ClockedGameWin::RemoveEnginePane(EngineOutputWindow* pane) {
    enginePanes->RemovePane(pane);
}

DirEntry ClockedGameWin::GetEngineSettingsPath() {
    DirEntry path;
    enginePanes->GetEnginesFile(path);
    return path;
}

void ClockedGameWin::SaveEnginePaneSettings() {
    // With no pane open nothing is saved, so an empty set does not replace the settings stored
    // earlier.
    if (CountEnginePanes() > 0)
        enginePanes->SavePaneSettings();
}

SString ClockedGameWin::GetMainEngineName() {
    const ChessEngine64::EngineWrapper* engine = enginePanes->GetEngineManager().GetMainEngine();
    return engine ? engine->GetDisplayName() : SString();
}

bool ClockedGameWin::MainEngineHasBestMove() {
    // Goes by the first engine whose pane is not locked, not by GetMainEngine as the methods
    // around it do.
    const ChessEngine64::EngineWrapper* engine = enginePanes->GetFirstUnlockedEngine();
    return engine && engine->HasBestMove();
}

EngineOutputWindow* ClockedGameWin::GetMainEnginePane() const {
    const LocalEngineManager& engines = enginePanes->GetEngineManager();
    const ChessEngine64::EngineWrapper* engine = engines.GetMainEngine();
    return engine ? engines.GetEngineWindow(engine) : nullptr;
}

bool ClockedGameWin::ToggleMainEngineLock() {
    EngineOutputWindow* pane = GetMainEnginePane();
    if (!pane)
        return false;
    pane->ToggleLock();
    return true;
}

bool ClockedGameWin::GoToLockedPosition() {
    EngineOutputWindow* pane = GetMainEnginePane();
    return pane && pane->IsLocked() && pane->GotoLockedPosition();
}

bool ClockedGameWin::CanSearchBetterMove() {
    const ChessEngine64::EngineWrapper* engine = enginePanes->GetEngineManager().GetMainEngine();
    return engine && engine->CanSearchNextBest();
}

bool ClockedGameWin::SearchBetterMove(bool withMargin) {
    EngineOutputWindow* pane = GetMainEnginePane();
    if (!pane)
        return false;
    // The result tells only that a main engine pane exists; it is true also when no further search
    // was possible and none was started.
    if (CanSearchBetterMove())
        pane->SearchBetter(withMargin);
    return true;
}

void ClockedGameWin::LoadEnginePaneSettings() {
    RZConfig config(GetEngineSettingsPath());
    // All slots read from the same configuration. The cast skips empty slots as well as panes that
    // show no engine output.
    for (int slot = kFirstEngineSlot; slot <= kLastEngineSlot; ++slot)
        if (auto* pane = dynamic_cast<EngineOutputWindow*>(panes[slot]))
            pane->ReadSearchInfo(config);
}

void ClockedGameWin::CopyMainEngineAnalysis() {
    enginePanes->CopyMainAnalysis();
}

void ClockedGameWin::EditMainEngineSearchOptions() {
    enginePanes->EditMainSearchInfo();
}

bool ClockedGameWin::RemoveAllEnginePanes() {
    bool removed = false;
    while (enginePanes->GetPaneCount() > 0) {
        // Removes from the end, so the indexes of the remaining panes do not shift. The loop ends
        // because each call shortens the set by one.
        enginePanes->UnloadAndRemovePane(enginePanes->GetPaneCount() - 1);
        removed = true;
    }
    return removed;
}

void ClockedGameWin::CloseEnginePanes() {
    // Removes the panes from the end down to the first, which goes through ClosePane instead: that
    // unloads its engine and closes the pane in the grid.
    while (enginePanes->GetPaneCount() >= 2)
        enginePanes->UnloadAndRemovePane(enginePanes->GetPaneCount() - 1);
    if (EngineOutputWindow* last = enginePanes->GetPane(0))
        ClosePane(last);
}

int ClockedGameWin::CountEnginePanes() const {
    return enginePanes->GetPaneCount();
}

bool ClockedGameWin::HasEngine() const {
    return enginePanes->GetEngineManager().GetEngineCount() > 0;
}

void ClockedGameWin::UnloadEngineOfSlot(int slot) {
    // Engine slots follow each other, so the distance from the first one is the index in the pane
    // set. A slot without a pane, such as the third with two panes open, is ignored.
    const int index = slot - kFirstEngineSlot;
    if (index >= 0 && index < enginePanes->GetPaneCount())
        enginePanes->UnloadAndRemovePane(index);
}

// ---- Link targets ----

long ClockedGameWin::OnBoardCreated(void* board) {
    // Called through a link by the board area, so a failure is reported here and does not run back
    // into the caller.
    Guarded(kErrBoardCreated, [this, board] {
        GameDocument::MiniGameKernel* kernel = GetKernel();
        if (!kernel)
            return;
        // A null board means that there is none now, and the kernel must let go of the one it had.
        if (board) {
            kernel->SetBoard(static_cast<BoardWindow*>(board));
            SetBoardRightClick(static_cast<BoardWindow*>(board)->rightClick);
        } else {
            kernel->DetachBoard();
        }
        HookBoardClicks();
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
    // Holding the forward button does the same as pressing it; the link is copied, so it has to be
    // set before this line.
    strip->forwardHoldLink = strip->forwardLink;
    strip->takeBackLink = bind(static_cast<Link::Function>(&ClockedGameWin::OnNavigateTakeBack));
    strip->prevLineLink = bind(static_cast<Link::Function>(&ClockedGameWin::OnNavigatePrevLine));
    strip->nextLineLink = bind(static_cast<Link::Function>(&ClockedGameWin::OnNavigateNextLine));
    strip->gotoPlyLink = bind(static_cast<Link::Function>(&ClockedGameWin::OnNavigateToPly));
    // Comes last, when all the links above are filled in.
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
    // The ply travels as a number inside the pointer and is cast back; the pointer is not
    // dereferenced.
    if (CanNavigate())
        GetKernel()->GotoMove(static_cast<int>(reinterpret_cast<std::intptr_t>(ply)));
    return 0;
}
