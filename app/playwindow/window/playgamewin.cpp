/*
 * Joins a play kernel to its window: BindKernel gives the kernel an engine view and a window view
 * and copies the user's chess settings into it, and the destructor undoes these ties before the
 * panes go. Most commands fetch the kernel through GetPlayKernel, test it for null, forward the
 * request and then refresh what is shown. Panes are kept by slot, with a recipe and a visible flag
 * for each, and RebuildLayout turns those into the screen. The calculation training saves that
 * layout state on entry and puts it back on exit, inside an operation of the feedback manager.
 */
#include "app/playwindow/window/playgamewin.h"

#include "app/boards/area/boardarea.h"
#include "app/boards/board/boardwindow.h"
#include "app/books/rtgbook.h"
#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/rzplayer.h"
#include "app/clocks/dialogs/blitzdialog.h"
#include "app/clocks/dialogs/clockinput.h"
#include "app/clocks/dialogs/clockinputgame.h"
#include "app/clocks/dialogs/tourndialog.h"
#include "app/clocks/windows/windowclocktimer.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/db/database/rzfiledatabase.h"
#include "app/db/manager/dbmanager.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/engines/engine.h"
#include "app/engines/enginelogo.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/localenginemanager.h"
#include "app/engines/openingsbook.h"
#include "app/game/clock/clockticksource.h"
#include "app/game/gamekernel/clockinputview.h"
#include "app/gamewindow/gamepanes/analysiswin.h"
#include "app/gamewindow/gamepanes/clockwindow.h"
#include "app/gamewindow/gamepanes/opponentinfowin.h"
#include "app/looks/enginelogos/namelogopainter.h"
#include "app/music/player/nametuneplayer.h"
#include "app/panegrid/grid/gridbag.h"
#include "app/panes/engine/engineoutputwindow.h"
#include "app/play/databasereplay.h"
#include "app/play/htmlpublishingmanager.h"
#include "app/play/playenginedriver.h"
#include "app/play/playgamekernel.h"
#include "app/playwindow/replay/replaydbvariables.h"
#include "app/playwindow/window/playgameframewnd.h"
#include "app/playwindow/window/playgamekernelgamewinlink.h"
#include "app/playwindow/window/playgamewinview.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"

#include <algorithm>
#include <memory>

namespace {

// The tick source of every play window's clock: the steady time of the program.
const ClockTickSource& PlayClockTicks() {
    // A function-local static is built on first use and lasts until the program ends, so the
    // reference handed to a kernel outlives every window.
    static const SteadyClockTickSource ticks;
    return ticks;
}

// The factory installed before the play window's: it makes the other game frames' windows.
GameWinFactory otherGameWins = nullptr;

std::unique_ptr<GameWin> MakePlayOrOtherGameWin(Window* parent, CGameFrameWnd* frame) {
    // The frame makes its own window through a virtual call, so a derived play frame can supply
    // another kind. Other frames go to the factory found at installation, and get null when there
    // was none.
    if (auto* play = dynamic_cast<PlayGameFrameWnd*>(frame))
        return play->CreatePlayGameWin(parent);
    return otherGameWins ? otherGameWins(parent, frame) : nullptr;
}

// The play kernel as the game of the manual clock input: the times the user enters run the
// kernel's hand-set clock. Made on the heap for one input window; deleted when it goes.
class PlayClockInputGame final : public ClockInputGame {
public:
    explicit PlayClockInputGame(GameDocument::PlayGameKernel& kernel) : kernel(kernel) {}
    int CursorPly() const override { return kernel.GetCurrentPly(); }
    bool CursorAtMainLineEnd() const override {
        GameCursor& cursor = kernel.GetCursor();
        // Depth 0 is the main line. With a line of 40 plies, ply 40 at depth 0 gives true, while
        // ply 39, or any ply inside a variation, gives false.
        return cursor.GetDepth() == 0 && cursor.GetPly() >= cursor.GetLineLength();
    }
    bool IsBlackToMove() const override { return kernel.IsBlackToMove(); }
    const ChessClock* GetChessClock() const override { return &kernel.GetClock(); }
    const ExternalClock* GetExternalClock() const override { return nullptr; }
    void SetExternalClock(std::int32_t white, std::int32_t black, bool blackToMove) override {
        kernel.SetManualClockTimes(white, black, blackToMove);
    }
    void ForgetToolWindow(void* window) override {
        (void)window;
        // The kernel is told first, while the member reference can still be used. After the delete
        // nothing may touch this object, so the delete has to stay the last statement.
        kernel.CloseClockInput();
        delete this;
    }

private:
    GameDocument::PlayGameKernel& kernel;
};

// The play window's clock-input view: the manual clock input runs the play kernel's clock.
class PlayClockInputView final : public ClockInputView {
public:
    explicit PlayClockInputView(GameDocument::PlayGameKernel& kernel) : kernel(kernel) {}
    ClockInputWindow* CreateClockInput(GameDocument::GameKernel&) override {
        // The leading :: picks the free function; without it the name would find this member. The
        // new game object has no owner here and deletes itself in ForgetToolWindow.
        return ::CreateClockInput(new PlayClockInputGame(kernel));
    }

private:
    GameDocument::PlayGameKernel& kernel;
};

// The play window's view of its kernel's engine: a new opponent names the opponent's side and
// shows in the window, the engine takes the window's book, and the default engine is the one
// the user's chess settings name.
class PlayEngineWinView final : public PlayEngineView {
public:
    PlayEngineWinView(PlayGameWin& window, GameDocument::PlayGameKernel& kernel)
        : window(window), kernel(kernel) {}

    void OpponentChanged() override {
        // The side is named before the window shows the opponent, because ShowOpponent may read
        // the names from the kernel's header or its opponent player.
        kernel.NameOpponentSide();
        window.ShowOpponent();
    }
    ChessEngine64::OpeningsBook* GetShownBook() override { return window.GetBook(); }
    SString GetDefaultEngineName() override {
        const ChessParams* chess = GetChessSettings();
        return chess != nullptr ? chess->defaultEngine : SString();
    }

private:
    PlayGameWin& window;
    GameDocument::PlayGameKernel& kernel;
};

} // namespace

void InstallPlayGameWinFactory() {
    // Guards against a second installation. Without the test this factory would be stored as its
    // own fallback, and a frame that is not a play frame would make it call itself without end.
    if (GetGameWinFactory() != &MakePlayOrOtherGameWin)
        otherGameWins = GetGameWinFactory();
    SetGameWinFactory(&MakePlayOrOtherGameWin);
}

PlayGameWin::PlayGameWin(Window* parent, CGameFrameWnd* frame, const SString& gridName)
    : ClockedGameWin(parent, frame, gridName) {}

PlayGameWin::~PlayGameWin() {
    HtmlPublishingManager& publisher = GetHtmlPublishingManager();
    // The publisher is shared by the program, so it is stopped only when the game it publishes is
    // this window's.
    if (publisher.IsPublishing() && publisher.GetKernel() == GetPlayKernel())
        publisher.Stop();
    if (GameDocument::PlayGameKernel* kernel = GetPlayKernel()) {
        // The engine view made in BindKernel holds a reference to this window, so the engine is
        // let go while the window still exists.
        kernel->StopDrivingProgramEngine();
        // Only this window's own view is taken out; a view that someone else has set on the kernel
        // stays.
        if (kernel->GetView() == view.get())
            kernel->SetView(nullptr);
    }
    // The slot is emptied before the pane is destroyed, so that the grid is not left with a
    // pointer to a dead pane. The opponent pane below follows the same order.
    if (analysisBoardPane)
        SetPane(nullptr, kAnalysisBoardSlot);
    analysisBoardPane.reset();
    if (opponentPane)
        SetPane(nullptr, kOpponentSlot);
    opponentPane.reset();
}

std::unique_ptr<GameKernelGameWinLink> PlayGameWin::CreateKernelLink() {
    return std::make_unique<PlayGameKernelGameWinLink>(this);
}

std::unique_ptr<GameDocument::GameKernel>
PlayGameWin::CreateGameKernel(RZGame* game, bool ownsGame, GameKernelGameWinLink& link) {
    auto kernel = std::make_unique<GameDocument::PlayGameKernel>(
        game, ownsGame, &link, PlayClockTicks(), std::make_unique<WindowClockTimer>());
    // Binding happens before the kernel is returned, so the caller receives one that already has
    // its engine view and window view.
    BindKernel(*kernel);
    return kernel;
}

const ClockTickSource& PlayGameWin::ClockTicks() {
    return PlayClockTicks();
}

void PlayGameWin::AdoptKernel(GameDocument::PlayGameKernel& kernel) {
    BindKernel(kernel);
}

PlayEngineDriver* PlayGameWin::GetEngineDriver() const {
    GameDocument::PlayGameKernel* kernel = GetPlayKernel();
    return kernel != nullptr ? kernel->GetEngineDriver() : nullptr;
}

GameDocument::PlayGameKernel* PlayGameWin::GetPlayKernel() const {
    // Gives null both for a missing kernel and for a kernel of another kind, so a single null test
    // in the callers covers both.
    return dynamic_cast<GameDocument::PlayGameKernel*>(GetKernel());
}

PlayGameFrameWnd* PlayGameWin::GetPlayFrame() const {
    return dynamic_cast<PlayGameFrameWnd*>(GetFrame());
}

// ---- Panes and layouts ----

void PlayGameWin::CreatePanes() {
    // The base makes the common panes first. The clock is then restarted from the level, and the
    // opponent pane is added only where it is allowed.
    ClockedGameWin::CreatePanes();
    if (GameDocument::PlayGameKernel* kernel = GetPlayKernel())
        kernel->RestartClockFromLevel(true);
    if (OpponentPaneAllowed())
        CreateOpponentPane();
    AfterPanesSetUpHook();
}

void PlayGameWin::AfterCreatePanes() {
    ClockedGameWin::AfterCreatePanes();
    const Size usable = GetWorkAreaClientSize();
    const int side = SidePaneWidth(usable);
    const auto thousandths = [&usable](int width, int height) {
        // Converts pixels to thousandths of the work area: a pane 260 wide in an area 1300 wide
        // becomes 260 * 1000 / 1300 = 200. The lower bound of 1 avoids a division by zero while
        // the area has no size.
        return Size(width * 1000 / std::max(1, usable.Width()),
                    height * 1000 / std::max(1, usable.Height()));
    };
    if (opponentPane) {
        GridLayoutRecipe& recipe = recipes[kOpponentSlot];
        recipe.Init(GridOrientHorizontal, SString("Opponent"));
        recipe.size = thousandths(side, 130);
        recipe.minSize = Size(100, 60);
        recipe.Place(SString("GFS"), SString("L"));
        recipe.Place(SString("Clock"), SString("U"));
        recipe.Place(SString("Nota"), SString("D"));
        visible[kOpponentSlot] = true;
    }
}

void PlayGameWin::CreateOpponentPane() {
    opponentPane = ::CreateOpponentPane(GetBag(), &opponentReport);
    SetPane(opponentPane.get(), kOpponentSlot);
    ShowOpponent();
}

void PlayGameWin::ShowOpponent() {
    GameDocument::PlayGameKernel* kernel = GetPlayKernel();
    // UpdateTitle calls this too, possibly when there is no opponent pane; then there is nothing
    // to fill.
    if (!opponentPane || !kernel)
        return;
    OpponentRecord record;
    ChessEngine64::EngineWrapper* wrapper = kernel->GetOpponentEngine();
    // The cases are tried in order: two engines playing each other, then an opponent engine with
    // its name and logo, then the kernel's opponent player. A wrapper that holds no engine falls
    // through to the last case, which leaves the record's picture at its default.
    if (enginesPlayBothSides) {
        // No engine is the user's opponent: the pane names the two that play, in the title's
        // order, under the outline of a player.
        const GameHeader& header = kernel->GetGameHeader();
        record.name = header.whitePlayer.GetDisplayName();
        record.secondLine = header.blackPlayer.GetDisplayName();
        record.picture = Bitmap(OpponentInfoWin::kDefaultPicture);
    } else if (Engine* engine = wrapper ? wrapper->GetEngine() : nullptr) {
        record.name = wrapper->GetDisplayName();
        record.picture = NameLogoPainter::ToBitmap(engine->GetLogo(kLogoMedium));
    } else {
        record.name = kernel->MakeOpponentPlayer().GetDisplayName();
    }
    opponentPane->OnOpponentInfo(&record);
}

void PlayGameWin::SetEnginesPlayBothSides(bool on) {
    enginesPlayBothSides = on;
    ShowOpponent();
}

void PlayGameWin::UpdateTitle() {
    ClockedGameWin::UpdateTitle();
    // The pane can show names taken from the game header, so it is refreshed together with the
    // title.
    ShowOpponent();
}

void PlayGameWin::CreateAnalysisBoardPane() {
    auto* kernel = dynamic_cast<GameDocument::GameKernel*>(GetKernel());
    // Leaves the pane null when the kernel or the link is missing; ToggleAnalysisBoardPane tests
    // for that after the call.
    if (!kernel || !GetKernelLink())
        return;
    analysisBoardPane = CreateAnalysisPane(GetBag(), *kernel, *GetKernelLink(), GetBoardArea());
    SetPane(analysisBoardPane.get(), kAnalysisBoardSlot);
    GridLayoutRecipe& recipe = recipes[kAnalysisBoardSlot];
    recipe.Init(GridOrientHorizontal, SString("Analysis"));
    recipe.Place(SString("GFS"), SString("L"));
    recipe.Place(SString("Nota"), SString("D"));
}

bool PlayGameWin::ToggleAnalysisBoardPane() {
    if (!analysisBoardPane)
        CreateAnalysisBoardPane();
    if (!analysisBoardPane)
        return true;
    TogglePane(kAnalysisBoardSlot);
    // Visibility is read after the toggle, so it is the new state: the analysis runs while the
    // pane is shown and stops when it is hidden.
    if (IsPaneVisible(kAnalysisBoardSlot))
        analysisBoardPane->Start();
    else
        analysisBoardPane->Stop();
    return true;
}

void PlayGameWin::RefreshClockPane() {
    if (ClockWindow* pane = GetClockPane())
        pane->Invalidate();
}

bool PlayGameWin::ToggleOpponentPane() {
    // The permission is asked only on the way to showing. A pane that is already visible can still
    // be hidden after it has ceased to be allowed.
    if (!IsPaneVisible(kOpponentSlot) && !OpponentPaneAllowed())
        return true;
    if (!opponentPane)
        CreateOpponentPane();
    TogglePane(kOpponentSlot);
    return true;
}

bool PlayGameWin::TogglePublishing() {
    HtmlPublishingManager& publisher = GetHtmlPublishingManager();
    if (publisher.IsPublishing()) {
        publisher.Stop();
        publishing = false;
        FeedBackManager* feedback = GetFeedBackManager();
        if (feedback && feedback->GetNotificationFlag())
            feedback->ShowInfo(SString("Stopped Publishing"));
        return true;
    }
    publisher.Start(GetPlayKernel(), 1, IsManualClockInputOpen());
    // The flag is read back from the publisher instead of being set to true, so it stays false if
    // the start did not take effect.
    publishing = publisher.IsPublishing();
    return true;
}

void PlayGameWin::ToggleXmlPublishingPane() {
    if (IsPaneVisible(kXmlPublishingSlot))
        HidePane(kXmlPublishingSlot, true, true);
    else
        ShowPane(kXmlPublishingSlot, true);
}

int PlayGameWin::GetClockHeight() {
    const ChessParams* settings = GetChessSettings();
    // Without settings the height is worked out for clock type 0.
    return PlayLayout::ClockHeight(settings ? settings->ClockType : 0);
}

PlayLayout::Frame PlayGameWin::GetLayoutFrame() const {
    const Size size = GetOutputSizePixel();
    return {size.Width(), size.Height(), GetClockHeight(), GetControlsHeight()};
}

void PlayGameWin::ApplyGridLayoutRecipe(const PlayLayout::Plan& plan) {
    const Size size = GetOutputSizePixel();
    const auto thousandths = [&size](int width, int height) {
        return Size(width * 1000 / std::max(1, size.Width()),
                    height * 1000 / std::max(1, size.Height()));
    };
    // Engine panes the plan shows keep their engines through the take-out.
    const bool showsEngine = std::any_of(plan.slots.begin(), plan.slots.end(), [](int slot) {
        return slot >= kFirstEngineSlot && slot <= kLastEngineSlot;
    });
    const bool follow = EnginePanesFollowHiding();
    // The switch is lowered only around HideAllPanes. If it was on and the plan shows an engine
    // pane, it is off during the hiding; the line after the hiding restores the earlier value, so
    // later single hides behave as before.
    SetEnginePanesFollowHiding(follow && !showsEngine);
    HideAllPanes();
    SetEnginePanesFollowHiding(follow);
    // Every slot starts as hidden, and the loop turns on just the slots that the plan names and
    // that have a pane.
    visible.fill(false);
    // Recipes and slots are parallel lists and the loop ends with the shorter one: three recipes
    // with two slots place two panes.
    for (std::size_t i = 0; i < plan.recipes.size() && i < plan.slots.size(); ++i) {
        const int slot = plan.slots[i];
        // A planned slot without a pane keeps its old recipe and stays marked hidden.
        if (!panes[static_cast<std::size_t>(slot)])
            continue;
        const PlayLayout::Recipe& from = plan.recipes[i];
        GridLayoutRecipe& recipe = recipes[static_cast<std::size_t>(slot)];
        recipe.Begin(GridOrientHorizontal, thousandths(from.width, from.height));
        for (const PlayLayout::Placement& placement : from.placements)
            recipe.Place(SString(placement.key.c_str()), SString(placement.side.c_str()));
        visible[static_cast<std::size_t>(slot)] = true;
    }
    // The board takes the free space. Its size must be set before RebuildLayout, which works from
    // the recipes, the flags and this size.
    freeSpaceSize = thousandths(plan.boardWidth, plan.boardHeight);
    RebuildLayout();
}

// ---- Levels, resignation and draws ----

bool PlayGameWin::IsBlitzLevel() const {
    const GameDocument::PlayGameKernel* kernel = GetPlayKernel();
    return kernel && kernel->IsBlitzLevel();
}

bool PlayGameWin::IsTournamentLevel() const {
    const GameDocument::PlayGameKernel* kernel = GetPlayKernel();
    return kernel && kernel->IsTournamentLevel();
}

bool PlayGameWin::AskBlitzLevel() {
    GameDocument::PlayGameKernel* kernel = GetPlayKernel();
    // The kernel supplies the periods and the dialog starts from them. They are written back only
    // on OK; any other way out returns false, and neither the engine pane nor the clock pane is
    // touched.
    if (!kernel || !kernel->AskBlitzLevel([](TimeControl* periods) {
            // Declared first and therefore destroyed last, so the switch stays in force for the
            // whole life of the dialog.
            const ResourceHandleSwitch resources;
            CurrentFrameParent parent;
            CBlitzDialog dialog(parent.Get(), periods);
            if (dialog.DoModal() != plat::IDOK)
                return false;
            dialog.GetTimeControl(periods);
            return true;
        }))
        return false;
    SetEnginePaneAnalysisMode(false);
    RefreshClockPane();
    return true;
}

bool PlayGameWin::AskTournamentLevel() {
    GameDocument::PlayGameKernel* kernel = GetPlayKernel();
    // Works like AskBlitzLevel with the tournament dialog: false means that there was no play
    // kernel or that the kernel did not report a level set.
    if (!kernel || !kernel->AskTournamentLevel([](TimeControl* periods) {
            const ResourceHandleSwitch resources;
            CurrentFrameParent parent;
            CTournDialog dialog(parent.Get(), periods);
            if (dialog.DoModal() != plat::IDOK)
                return false;
            dialog.GetTimeControl(periods);
            return true;
        }))
        return false;
    SetEnginePaneAnalysisMode(false);
    RefreshClockPane();
    return true;
}

void PlayGameWin::SetEnginePaneAnalysisMode(bool on) {
    // The cast gives null for an empty slot or a pane of another kind. The mode is set only when
    // it differs, so a pane already in the right mode is not disturbed.
    auto* pane = dynamic_cast<EngineOutputWindow*>(panes[kMainEngineSlot]);
    if (pane && pane->IsMultiLine() != on)
        pane->SetMultiLine(on);
}

bool PlayGameWin::NewGameWithBlitzLevel() {
    // The level is asked before the game is replaced, so cancelling the dialog leaves the current
    // game as it is.
    if (!AskBlitzLevel())
        return false;
    if (GetKernel())
        GetKernel()->NewGame();
    return true;
}

bool PlayGameWin::NewGameWithTournamentLevel() {
    if (!AskTournamentLevel())
        return false;
    if (GetKernel())
        GetKernel()->NewGame();
    return true;
}

bool PlayGameWin::Resign() {
    if (GameDocument::PlayGameKernel* kernel = GetPlayKernel())
        kernel->Resign();
    return true;
}

bool PlayGameWin::CanResignOrOfferDraw() const {
    const GameDocument::PlayGameKernel* kernel = GetPlayKernel();
    // Both need a game under way: no result yet and at least one half-move played. At ply 0 the
    // answer is false, at ply 1 it becomes true.
    return kernel && kernel->GetResult() == GameDocument::PlayGameKernel::kNoResult &&
           kernel->GetCurrentPly() > 0;
}

bool PlayGameWin::OfferDraw() {
    GameDocument::PlayGameKernel* kernel = GetPlayKernel();
    if (!kernel)
        return false;
    kernel->OfferDraw();
    return true;
}

void PlayGameWin::ToggleClockPause() {
    GameDocument::PlayGameKernel* kernel = GetPlayKernel();
    if (!kernel)
        return;
    // One command serves both ways, and the kernel's own state picks the direction, so the window
    // keeps no paused flag that could drift from it.
    if (kernel->IsClockStopped())
        kernel->ResumeClock();
    else
        kernel->StopClock();
    RefreshClockPane();
}

bool PlayGameWin::IsClockPaused() const {
    const GameDocument::PlayGameKernel* kernel = GetPlayKernel();
    return kernel && kernel->IsClockStopped();
}

// ---- Variant starts ----

bool PlayGameWin::StartShuffleGame() {
    GameDocument::PlayGameKernel* kernel = GetPlayKernel();
    // False covers two cases here and in the starts below: the window has no play kernel, or the
    // kernel did not start the game.
    return kernel && kernel->StartShuffleGame();
}

bool PlayGameWin::StartChess960Game() {
    GameDocument::PlayGameKernel* kernel = GetPlayKernel();
    return kernel && kernel->StartChess960Game();
}

bool PlayGameWin::StartGiveawayGame() {
    GameDocument::PlayGameKernel* kernel = GetPlayKernel();
    return kernel && kernel->StartGiveawayGame();
}

bool PlayGameWin::StartOukChatrangGame() {
    GameDocument::PlayGameKernel* kernel = GetPlayKernel();
    return kernel && kernel->StartOukChatrangGame();
}

bool PlayGameWin::StartTwinChessGame() {
    GameDocument::PlayGameKernel* kernel = GetPlayKernel();
    return kernel && kernel->StartTwinChessGame();
}

bool PlayGameWin::FetchPgn() {
    GameDocument::PlayGameKernel* kernel = GetPlayKernel();
    return kernel && kernel->FetchPgn();
}

bool PlayGameWin::IsFetchingPgn() const {
    const GameDocument::PlayGameKernel* kernel = GetPlayKernel();
    return kernel && kernel->IsFetchingPgn();
}

// ---- Opponent, coach and training ----

bool PlayGameWin::CoachAllowed() const {
    const GameDocument::PlayGameKernel* kernel = GetPlayKernel();
    // A window without a play kernel counts as allowed, unlike the other queries here, which
    // answer false in that case.
    return !kernel || kernel->CoachAllowed();
}

BoardWindow* PlayGameWin::GetBoardWindow() const {
    const BoardArea* area = GetBoardArea();
    return area ? area->GetBoard() : nullptr;
}

void PlayGameWin::BindKernel(GameDocument::PlayGameKernel& kernel) {
    // The program's engine answers the user in the kernel; the window shows the opponent and
    // lends the engine its book.
    kernel.DriveProgramEngine().SetView(std::make_unique<PlayEngineWinView>(*this, kernel));
    // The window view refers to the window alone, so it is made once and reused for later kernels.
    // The window owns it, which is why the destructor takes it off the kernel.
    if (!view)
        view = std::make_unique<PlayGameWinView>(*this);
    kernel.SetView(view.get());
    OnSettingsChanged();
}

void PlayGameWin::OnSettingsChanged() {
    GameDocument::PlayGameKernel* kernel = GetPlayKernel();
    const ChessParams* chess = GetChessSettings();
    if (!kernel || !chess)
        return;
    // Starts from the kernel's present values, so a setting that is not copied below keeps what it
    // had.
    GameDocument::PlayGameKernel::PlaySettings values = kernel->GetPlaySettings();
    values.storeMoveTimes = chess->AnnoTime;
    values.premoves = chess->PreMove;
    values.clockDifference = chess->ClockDiff;
    values.threatenedSquares = chess->ThreatenedSqs;
    values.spy = chess->Spy;
    values.dynamicHints = chess->DynHints;
    values.bookHints = chess->BookHints;
    kernel->SetPlaySettings(values);
}

GameDocument::PlayGameKernel* PlayGameWin::FlipCoachSetting(bool ChessParams::*setting) {
    GameDocument::PlayGameKernel* kernel = GetPlayKernel();
    ChessParams* chess = GetChessSettings();
    if (!kernel || !chess)
        return nullptr;
    // The user's settings are changed first and then copied to the kernel. A null return means
    // that nothing was flipped; after any other return the kernel's play settings hold the new
    // state, and the toggles below read it there.
    chess->*setting = !(chess->*setting);
    OnSettingsChanged();
    return kernel;
}

bool PlayGameWin::ToggleThreatenedSquares() {
    GameDocument::PlayGameKernel* kernel = FlipCoachSetting(&ChessParams::ThreatenedSqs);
    if (!kernel)
        return false;
    // Turning the setting off redraws the board, which is how the marks already drawn are cleared
    // away.
    if (kernel->GetPlaySettings().threatenedSquares)
        kernel->ShowThreatenedSquares(64);
    else
        kernel->UpdateBoard();
    return true;
}

bool PlayGameWin::ToggleSpy() {
    GameDocument::PlayGameKernel* kernel = FlipCoachSetting(&ChessParams::Spy);
    if (!kernel)
        return false;
    // Switching off redraws at once. Switching on updates the spy only when it is the user's turn;
    // otherwise just the setting changes.
    if (!kernel->GetPlaySettings().spy)
        kernel->UpdateBoard();
    else if (kernel->IsUserToMove())
        kernel->UpdateSpy();
    return true;
}

bool PlayGameWin::ToggleDynamicHints() {
    // Nothing is redrawn here; the new value is simply left in the kernel's settings.
    return FlipCoachSetting(&ChessParams::DynHints) != nullptr;
}

bool PlayGameWin::ToggleOpeningHints() {
    GameDocument::PlayGameKernel* kernel = FlipCoachSetting(&ChessParams::BookHints);
    if (!kernel)
        return false;
    // Both calls run whichever way the setting went, so the board is redrawn before
    // ShowOpeningHints is called under the new value.
    kernel->UpdateBoard();
    kernel->ShowOpeningHints();
    return true;
}

bool PlayGameWin::ShowThreat() {
    GameDocument::PlayGameKernel* kernel = GetPlayKernel();
    LocalEngineManager* engines = const_cast<PlayGameWin*>(this)->GetEngineManager();
    // Needs a position that allows it, and either an infinite analysis in progress or a display
    // for the main engine. With neither of those two the command reports false and toggles
    // nothing.
    if (!kernel || !engines || !CanShowThreat() ||
        (!kernel->IsInfiniteAnalysis() && engines->GetMainWindowDisplay() == nullptr))
        return false;
    ToggleThreatAnalysis();
    return true;
}

void PlayGameWin::ToggleThreatAnalysis() {
    LocalEngineManager* engines = GetEngineManager();
    if (engines && engines->CanToggleThreat())
        engines->ToggleThreat();
}

bool PlayGameWin::CanShowThreat() const {
    const GameDocument::PlayGameKernel* kernel = GetPlayKernel();
    if (!kernel || IsTrainingActive())
        return false;
    // The cast is there because GetCursor is not const; the cursor is only read here.
    GameCursor& cursor = const_cast<GameDocument::PlayGameKernel*>(kernel)->GetCursor();
    // The cast also gives null for a position that is not a ChessPosition, and such a position is
    // refused like one in check.
    const auto* chess = dynamic_cast<const ChessPosition*>(cursor.position);
    if (chess == nullptr || chess->IsInCheck())
        return false;
    // Must come before GetLastMove, since at ply 0 no move has been played that could be read.
    if (cursor.GetPly() == 0)
        return true;
    const MoveNode& last = cursor.GetLastMove();
    // A last move whose from and to are both 0 gives false. One nonzero square is enough: from 0
    // to 8 passes.
    return last.from != 0 || last.to != 0;
}

bool PlayGameWin::IsMainEngineAnalysing() const {
    const GameDocument::PlayGameKernel* kernel = GetPlayKernel();
    LocalEngineManager* engines = const_cast<PlayGameWin*>(this)->GetEngineManager();
    return kernel && kernel->IsInfiniteAnalysis() && engines &&
           engines->GetMainWindowDisplay() != nullptr;
}

bool PlayGameWin::StartCalculationTraining() {
    GameDocument::PlayGameKernel* kernel = GetPlayKernel();
    FeedBackManager* feedback = GetFeedBackManager();
    // The operation is begun last in the test, after the null checks. If it is refused, nothing in
    // the window has changed yet and no clean-up is needed.
    if (!kernel || !feedback || !feedback->BeginOperation(GetMessageText(kTrainingCaptionMessage)))
        return false;
    feedback->SetOperationCallback(
        Link(this, static_cast<Link::Function>(&PlayGameWin::OnTrainingOperationEnded)));
    OnTrainingStartHook();
    OnTrainingLayoutHook();
    // These three copies must be taken before ApplyBoardOnlyLayout replaces the layout;
    // EndTrainingMode restores from them.
    visibleBeforeTraining = visible;
    recipesBeforeTraining = recipes;
    boardBeforeTraining = freeSpaceSize;
    ApplyBoardOnlyLayout();
    const bool started = kernel->StartCalculationTraining();
    SetTrainingMode(true);
    // Read after the kernel has started the training, so the board is turned to suit the
    // training's position: flipped when Black is to move.
    SetBoardFlipped(kernel->GetCursor().position->IsBlackToMove());
    RebuildLayout();
    return started;
}

void PlayGameWin::SetTrainingMode(bool on) {
    // Play commands compare their mask with this word. All bits set satisfies every mask, while in
    // training a command that needs a bit outside kTrainingDisplayFlags is disabled, apart from
    // the Calc commands with their own rule.
    SetDisplayFlags(on ? kTrainingDisplayFlags : 0xFFFFFFFFu);
    if (on)
        trainingSteps.Start();
    else
        trainingSteps.End();
    if (PlayGameFrameWnd* frame = GetPlayFrame()) {
        frame->ShowCalculationBar(on);
        frame->SetInfoText(GetMessageText(kTrainingCaptionMessage));
    }
}

bool PlayGameWin::CheckTrainingLineLegal() {
    GameDocument::PlayGameKernel* kernel = GetPlayKernel();
    // The work goes through trainingSteps under its own step tag instead of being called directly,
    // so the step record follows what the user does. The four methods below do the same with their
    // own tags.
    return kernel && trainingSteps.Run(TrainingSteps::Step::kCheckLegal,
                                       [kernel] { return kernel->CheckTrainingLineLegal(); });
}

bool PlayGameWin::CheckTrainingLineWithEngine() {
    GameDocument::PlayGameKernel* kernel = GetPlayKernel();
    return kernel && trainingSteps.Run(TrainingSteps::Step::kCheckWithEngine,
                                       [kernel] { return kernel->CheckTrainingLineWithEngine(); });
}

bool PlayGameWin::ScoreTrainingLine() {
    GameDocument::PlayGameKernel* kernel = GetPlayKernel();
    return kernel && trainingSteps.Run(TrainingSteps::Step::kScore,
                                       [kernel] { return kernel->ScoreTrainingLine(); });
}

bool PlayGameWin::ShowTrainingHelp() {
    GameDocument::PlayGameKernel* kernel = GetPlayKernel();
    return kernel && trainingSteps.Run(TrainingSteps::Step::kHelp,
                                       [kernel] { return kernel->ShowTrainingHelp(); });
}

bool PlayGameWin::ResetTrainingLine() {
    GameDocument::PlayGameKernel* kernel = GetPlayKernel();
    return kernel && trainingSteps.Run(TrainingSteps::Step::kReset,
                                       [kernel] { return kernel->ResetTrainingLine(); });
}

bool PlayGameWin::FinishCalculationTraining() {
    GameDocument::PlayGameKernel* kernel = GetPlayKernel();
    FeedBackManager* feedback = GetFeedBackManager();
    if (!kernel)
        return false;
    // No is the starting answer, so when the question is skipped the line is not merged.
    int answer = plat::IDNO;
    if (TrainingSteps::AsksToKeepLine(kernel->GetCursor().GetLineLength()) &&
        OfferToKeepTrainingLine()) {
        answer = AskYesNoCancel(GetMessageText(kKeepLineMessage),
                                GetMessageText(kTrainingCaptionMessage), 0);
        // Cancel leaves before anything has been changed, and the training goes on.
        if (answer == plat::IDCANCEL)
            return false;
    }
    if (!feedback || !feedback->IsOperationRunning())
        return false;
    if (PlayGameFrameWnd* frame = GetPlayFrame())
        frame->SetInfoText(GetMessageText(kMainTitleMessage));
    // The callback is removed before the abort is requested. Otherwise OnTrainingOperationEnded
    // could run for the same end, ask about the line again and end the training a second time.
    feedback->SetOperationCallback(Link());
    feedback->RequestAbort();
    // The merge has to come before EndTrainingMode, which resets the kernel's game and with it the
    // line.
    if (answer == plat::IDYES)
        kernel->MergeTrainingLine();
    EndTrainingMode();
    feedback->EndOperation();
    return true;
}

long PlayGameWin::OnTrainingOperationEnded(void*) {
    GameDocument::PlayGameKernel* kernel = GetPlayKernel();
    FeedBackManager* feedback = GetFeedBackManager();
    // Does nothing when no operation is running, for instance after FinishCalculationTraining has
    // already closed it.
    if (!kernel || !feedback || !feedback->IsOperationRunning())
        return 0;
    // A line of one half-move is dropped without a question; from two on the user is asked. There
    // is no Cancel here, because the operation is already ending.
    if (kernel->GetCursor().GetLineLength() >= 2 && AskYesNo(GetMessageText(kKeepLineMessage), 0))
        kernel->MergeTrainingLine();
    EndTrainingMode();
    feedback->EndOperation();
    return 0;
}

void PlayGameWin::EndTrainingMode() {
    GameDocument::PlayGameKernel* kernel = GetPlayKernel();
    if (!kernel)
        return;
    kernel->ResetGame();
    SetTrainingMode(false);
    // Flags, recipes and board size go back together before the rebuild; restoring only some of
    // them would mix the training's layout with the user's.
    visible = visibleBeforeTraining;
    recipes = recipesBeforeTraining;
    freeSpaceSize = boardBeforeTraining;
    RebuildLayout();
    // The kernel leaves the training after the window is back in its old layout, and the hook runs
    // last, when both have finished.
    kernel->EndCalculationTraining();
    OnTrainingEndHook();
}

bool PlayGameWin::CanStartCalculationTraining() const {
    const GameDocument::MiniGameKernel* kernel = GetKernel();
    // Asks the general kernel, not the play kernel, so any kernel whose variant is not kIllegal
    // will do.
    return kernel && kernel->GetVariant() != Variant::kIllegal;
}

bool PlayGameWin::IsManualClockInputOpen() const {
    return GetManualClockInput() != nullptr;
}

ClockInputWindow* PlayGameWin::GetManualClockInput() const {
    const GameDocument::PlayGameKernel* kernel = GetPlayKernel();
    // The input is fetched only when the kernel says it is open, so null stands both for no play
    // kernel and for a closed input.
    return kernel && kernel->IsClockInputOpen(0) ? kernel->GetClockInput(0) : nullptr;
}

void PlayGameWin::ToggleManualClockInput() {
    if (IsManualClockInputOpen())
        CloseManualClockInput();
    else
        OpenManualClockInput();
}

bool PlayGameWin::OpenManualClockInput() {
    GameDocument::PlayGameKernel* kernel = GetPlayKernel();
    // Refuses a second input while one is open, and refuses where the window does not allow a
    // manual clock.
    if (!kernel || IsManualClockInputOpen() || !CanShowManualClock())
        return false;
    // The view has to be in place before the kernel opens the input, since it is the view that
    // creates the input window and links it to this kernel.
    AttachManualClockInput();
    return kernel->OpenClockInput(0);
}

void PlayGameWin::CloseManualClockInput() {
    // The input was opened for White's place: releasing it closes the dialog, which must not
    // stay open on a kernel or a window that goes.
    if (GameDocument::PlayGameKernel* kernel = GetPlayKernel())
        kernel->ReleaseClockInput(0);
}

void PlayGameWin::AttachManualClockInput() {
    if (GameDocument::PlayGameKernel* kernel = GetPlayKernel())
        kernel->SetClockInputView(std::make_unique<PlayClockInputView>(*kernel));
}

// ---- Demonstration ----

bool PlayGameWin::ReplayDatabase() {
    GameDocument::PlayGameKernel* kernel = GetPlayKernel();
    DBManager* manager = GetDBManager();
    if (!kernel || !manager)
        return false;
    ReplayDBVariables settings(false, DirEntry());
    if (!settings.RunDialog())
        return false;
    const DirEntry path = settings.GetDatabase();
    // A path that exists is opened directly; otherwise the user picks a database. Either way null
    // ends the command before there is anything to close.
    Database* database =
        path.Exists() ? manager->OpenDatabase(path.GetFull())
                      : static_cast<Database*>(SelectAndOpenDatabase(*manager, nullptr, false));
    if (database == nullptr)
        return false;
    // An empty database skips the replay and goes straight to the closing below.
    if (database->GetGameCount() > 0) {
        FeedBackManager* feedback = GetFeedBackManager();
        OperationRequest demo(SString("Demo"));
        // The refusal is silent because this method shows its own message when the operation
        // cannot begin.
        demo.flags = OperationRequest::RefuseSilently;
        if (feedback == nullptr || !feedback->BeginOperation(demo)) {
            if (feedback != nullptr)
                feedback->ShowInfo(GetMessageText(kDemoBusyMessage));
        } else {
            // The demo's music: background name tunes while the games replay.
            NameTunePlayer* tunes = settings.GetMusic() ? GetNameTunePlayer() : nullptr;
            if (tunes)
                tunes->StartPlayback();
            // Run returns a game number that is stored as the new first game, replacing the one
            // the replay started from.
            settings.SetFirstGame(DatabaseReplay::Run(*kernel, *database, settings.GetFirstGame(),
                                                      settings.GetReplaySpeed()));
            // The pointer is set only when music was chosen, so it also tells whether there is
            // playback to stop.
            if (tunes)
                tunes->Stop(false);
            // Closes the operation begun above; the busy branch does not come here, as it began
            // none.
            feedback->EndOperation();
        }
    }
    // Reached after a replay, after a refusal and for an empty database, so each database opened
    // here is closed again.
    manager->CloseDatabase(database);
    return true;
}

// ---- The program's moves ----

void PlayGameWin::StartEngine(ChessEngine64::EngineWrapper* engine) {
    // Loaded engines are shared: the pane that loaded the program's engine took its notices,
    // and a search started through the pane would take the process too; the program's move
    // would never come.
    PlayEngineDriver* engineDriver = GetEngineDriver();
    // Engines are compared, not wrappers, because two wrappers can share one engine. The driver
    // must also be searching; an idle driver or a different engine takes the ordinary start below.
    if (engine && engineDriver && engineDriver->IsSearching() &&
        engine->GetEngine() == engineDriver->GetWrapper().GetEngine()) {
        // Restarting through the driver keeps the search, and the move it produces, with the
        // kernel. The return skips the base start, which would run the engine for the pane.
        engineDriver->RestartSearch();
        return;
    }
    ClockedGameWin::StartEngine(engine);
}
