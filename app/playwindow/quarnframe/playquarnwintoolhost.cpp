/*
 * Carries out the requests of the tool operations on the play window and its frame, passing each
 * to the object that holds the state: window, frame, game kernel, engine manager, book manager or
 * feedback manager. These objects are looked up at the time of the call, not stored, so a kernel
 * that comes or goes between two calls is noticed. The host's own changing state is small: the
 * saved engine switch and the book taken out of the pane. Several calls form pairs, such as
 * EnterMode with LeaveMode, HoldBook with ReturnBook and StartSeriousGame with FinishSeriousGame,
 * and the caller has to make the closing one.
 */
#include "app/playwindow/quarnframe/playquarnwintoolhost.h"

#include "app/autoplay/autoplay.h"
#include "app/autoplay/autoplayrun.h"
#include "app/autoplay/montecarlo.h"
#include "app/autoplay/testsuitecommand.h"
#include "app/books/rtgbook.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/engines/bookmanager.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/localenginemanager.h"
#include "app/gamewindow/gamewin/gamewincommandtarget.h"
#include "app/panegrid/grid/gridaccess.h"
#include "app/panes/engine/engineoutputwindow.h"
#include "app/play/playenginedriver.h"
#include "app/play/quarn/playquarngamekernel.h"
#include "app/playwindow/quarnframe/playquarnframewnd.h"
#include "app/playwindow/quarnframe/playquarnmatchrunner.h"
#include "app/playwindow/quarnframe/ratedgamestart.h"
#include "app/playwindow/window/playquarngamewin.h"
#include "app/playwindow/window/playquarnlayouts.h"
#include "app/settings/analysisparams.h"
#include "app/settings/appparams.h"
#include "app/settings/blundercheckparams.h"
#include "app/settings/corranalparams.h"
#include "app/settings/settingssets.h"
#include "app/shell/frameworkdialogs.h"
#include "app/shell/quarnapp.h"

#include <utility>

namespace {

// Installs a keeper for its lifetime; the one installed before comes back at the end.
class BookKeeperScope {
public:
    // The old keeper is already stored when this body runs, because member initialisers come
    // before the constructor's body. Reading it in the body after the call would store the new
    // keeper instead.
    explicit BookKeeperScope(MonteCarlo::BookKeeper keeper) {
        MonteCarlo::SetBookKeeper(std::move(keeper));
    }
    // A copy would put the old keeper back a second time, possibly while another scope's keeper is
    // installed.
    BookKeeperScope(const BookKeeperScope&) = delete;
    BookKeeperScope& operator=(const BookKeeperScope&) = delete;
    ~BookKeeperScope() { MonteCarlo::SetBookKeeper(previous); }

private:
    const MonteCarlo::BookKeeper previous = MonteCarlo::GetBookKeeper();
};

} // namespace

PlayQuarnWinToolHost::PlayQuarnWinToolHost(PlayQuarnFrameWnd& frame, PlayQuarnGameWin& window)
    : frame(frame), window(window), analyses(std::make_unique<GameWinCommandTarget>(window)) {}

// Defined here and not in the header, where GameWinCommandTarget is only declared: the unique_ptr
// needs the complete type to delete it.
PlayQuarnWinToolHost::~PlayQuarnWinToolHost() = default;

// The engine manager's main engine comes first; without a manager or a main engine the kernel's
// engine is taken. The result may be null, and a wrapper alone does not mean that an engine is
// loaded: HasLoadedMainEngine checks that too.
ChessEngine64::EngineWrapper* PlayQuarnWinToolHost::MainEngine() const {
    LocalEngineManager* engines = window.GetEngineManager();
    if (ChessEngine64::EngineWrapper* engine = engines ? engines->GetMainEngine() : nullptr)
        return engine;
    PlayQuarnGameKernel* kernel = window.GetQuarnKernel();
    return kernel ? kernel->GetEngine() : nullptr;
}

void PlayQuarnWinToolHost::SetDisplayFlags(std::uint32_t flags) {
    window.SetDisplayFlags(flags);
}

std::uint32_t PlayQuarnWinToolHost::GetDisplayFlags() const {
    return window.GetDisplayFlags();
}

// The layout goes first and the main tool bar is shown on top of it. A negative onlyToolBar means
// that the mode has no bar of its own, and then the frame's bars are left alone.
void PlayQuarnWinToolHost::EnterMode(int mode) {
    window.ApplyModeLayout(mode);
    // The mode's tool bar stands alone, but what runs in the mode is stopped with the stop
    // button of the frame's main tool bar: that bar stays.
    if (QuarnLayout::ForMode(mode).onlyToolBar >= 0)
        frame.ShowToolBar(frame.GetStandardToolBarIndex(), true, false);
}

void PlayQuarnWinToolHost::LeaveMode(int mode) {
    window.ShowNotationTabs();
    window.RestoreTemporaryLayout();
    // The mode's own bar goes with the mode (the place without a bar shows none).
    if (const int bar = QuarnLayout::ForMode(mode).onlyToolBar; bar >= 0)
        frame.ShowOnlyToolBar(bar, false);
}

// False also without a feedback manager. After false no operation was begun here, so
// EndLongOperation must not follow.
bool PlayQuarnWinToolHost::BeginLongOperation(std::int32_t message) {
    FeedBackManager* feedback = GetFeedBackManager();
    return feedback && feedback->BeginOperation(GetPlainMessageText(message), frame.GetHwnd());
}

bool PlayQuarnWinToolHost::BeginSeriousGameOperation() {
    return BeginRatedGameOperation(frame.GetHwnd());
}

void PlayQuarnWinToolHost::EndLongOperation() {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->EndOperation();
}

void PlayQuarnWinToolHost::SetAutomaticPlay(bool on) {
    window.SetAutomaticPlay(on);
}

// The tools run on the main engine: its pane stays wherever it stands (a kibitzer opened
// again takes the next free slot), the other engine panes close.
void PlayQuarnWinToolHost::CloseAllEngines() {
    // The panes are compared by window, not by slot number, so the main engine's pane is kept in
    // whichever slot of the range it stands. Without a main engine mainPane is null and each
    // visible pane of the range is hidden.
    LocalEngineManager* engines = window.GetEngineManager();
    const ChessEngine64::EngineWrapper* main = engines ? engines->GetMainEngine() : nullptr;
    const Window* mainPane = main ? engines->GetEngineWindow(main) : nullptr;
    GridAccess grid(&window);
    for (int slot = PlayQuarnGameWin::kSecondEngineSlot;
         slot <= PlayQuarnGameWin::kLastAnalysisEngineSlot; ++slot)
        if (window.IsPaneVisible(slot) && (!mainPane || grid.GetPaneSlot(slot) != mainPane))
            window.HidePane(slot, true, false);
}

void PlayQuarnWinToolHost::ShowMessageBarText(std::int32_t message) {
    frame.SetMessageText(GetPlainMessageText(message));
}

// Without a kernel the answer is false, which a caller has to treat like a refusal by the user.
bool PlayQuarnWinToolHost::ConfirmLeaveGame() {
    PlayQuarnGameKernel* kernel = window.GetQuarnKernel();
    return kernel && kernel->CanDiscardGame();
}

bool PlayQuarnWinToolHost::HasProductKernel() const {
    return window.GetQuarnKernel() != nullptr;
}

bool PlayQuarnWinToolHost::HasLoadedMainEngine() const {
    const ChessEngine64::EngineWrapper* engine = MainEngine();
    return engine && engine->GetEngine();
}

// An added pane is not enough, since it can stand there without a loaded engine; hence the second
// check. On failure the user has been told already, so the caller can simply give up.
bool PlayQuarnWinToolHost::StartMainEngine() {
    if (window.AddDefaultEnginePane() && HasLoadedMainEngine())
        return true;
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowInfo(SString("The analysis needs an engine, and none could be started. "
                                   "Analysis > Engine Management... installs one."));
    return false;
}

bool PlayQuarnWinToolHost::MainEngineSupportsVariant() const {
    const int variant = GetVariant();
    return variant == 0 || variant == 2;
}

// Without a kernel the line counts 0 plies, too short for the analyses that ask for a minimum
// length.
int PlayQuarnWinToolHost::GetLinePlies() const {
    PlayQuarnGameKernel* kernel = window.GetQuarnKernel();
    return kernel ? kernel->GetCursor().GetLineLength() : 0;
}

// Without a kernel this is 0, the classical game, so a caller that depends on a real game must ask
// HasProductKernel as well.
int PlayQuarnWinToolHost::GetVariant() const {
    const PlayQuarnGameKernel* kernel = window.GetQuarnKernel();
    return kernel ? kernel->GetVariant() : 0;
}

void PlayQuarnWinToolHost::SuspendForAutomaticPlay() {
    if (PlayQuarnGameKernel* kernel = window.GetQuarnKernel())
        if (LocalEngineManager* engines = kernel->GetEngineManager())
            engines->SuspendEngineWindows();
}

void PlayQuarnWinToolHost::ResumeAfterAutomaticPlay() {
    if (PlayQuarnGameKernel* kernel = window.GetQuarnKernel())
        if (LocalEngineManager* engines = kernel->GetEngineManager())
            engines->ResumeEngineWindows();
}

void PlayQuarnWinToolHost::StopInfiniteAnalysis() {
    if (window.IsEngineOff())
        window.SetEngineOff(false);
}

// There is one saved value: a second save before the restore overwrites the first.
void PlayQuarnWinToolHost::SaveEngineState() {
    engineWasOff = window.IsEngineOff();
}

void PlayQuarnWinToolHost::RestoreEngineState() {
    if (window.IsEngineOff() != engineWasOff)
        window.SetEngineOff(engineWasOff);
}

int PlayQuarnWinToolHost::GetCorrespondenceEngines() const {
    const CorrAnalParams* settings = GetCorrAnalSettings();
    return settings ? static_cast<int>(settings->Engines.size()) : 0;
}

// Annotation and the blunder check have a training setting, each in its own settings set; the
// other tools get false, as do missing settings.
bool PlayQuarnWinToolHost::IsTrainingSet(Tool tool) const {
    if (tool == Tool::Annotate) {
        const AnalysisParams* settings = GetAnalysisSettings();
        return settings && settings->Training;
    }
    const BlunderCheckParams* settings = GetBlunderCheckSettings();
    return tool == Tool::BlunderCheck && settings && settings->Training;
}

// Unlike IsTrainingSet, this answers from the blunder check's settings for every tool but
// annotation, so the caller chooses which of the two sets applies.
bool PlayQuarnWinToolHost::IsReplaceSet(Tool tool) const {
    if (tool == Tool::Annotate) {
        const AnalysisParams* settings = GetAnalysisSettings();
        return settings && settings->Replace;
    }
    const BlunderCheckParams* settings = GetBlunderCheckSettings();
    return settings && settings->Replace;
}

bool PlayQuarnWinToolHost::ChangeMainEngine() {
    PlayEngineDriver* driver = window.GetEngineDriver();
    return driver && driver->ChangeEngine();
}

bool PlayQuarnWinToolHost::IsTrainingOn(int kind) const {
    return window.IsTrainingKind(kind);
}

void PlayQuarnWinToolHost::ToggleTraining(int kind) {
    if (PlayQuarnGameKernel* kernel = window.GetQuarnKernel())
        kernel->ToggleTraining(kind);
}

void PlayQuarnWinToolHost::ShowInformation(std::int32_t message) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowInfo(message);
}

bool PlayQuarnWinToolHost::TakeBackInSeriousGame(bool user) {
    PlayQuarnGameKernel* kernel = window.GetQuarnKernel();
    return kernel && kernel->TakeBack(user);
}

// The kernel is checked once for all tools: the cases below dereference it, and RunMonteCarlo
// fetches it again without a check of its own. A new way into RunMonteCarlo would need the same
// check first.
bool PlayQuarnWinToolHost::RunTool(Tool tool) {
    PlayQuarnGameKernel* kernel = window.GetQuarnKernel();
    if (!kernel)
        return false;
    switch (tool) {
    case Tool::Annotate:
        return analyses->AnnotateGame();
    case Tool::BlunderCheck:
        return analyses->BlunderCheck();
    case Tool::CorrespondenceAnalysis:
        return analyses->AnalyseCorrespondence();
    case Tool::ShootOut:
        return analyses->ShootOut();
    case Tool::MonteCarlo:
        return RunMonteCarlo();
    // The mate search is run by the application's dialog factory; without an application or a
    // factory it counts as not run.
    case Tool::MateSearch: {
        RZApp* app = GetRZApp();
        FrameWorkDialogs* dialogs = app ? app->GetDialogFactory() : nullptr;
        return dialogs && dialogs->RunMateSearch(*kernel);
    }
    case Tool::CompareEngines:
        return analyses->CompareEngines();
    case Tool::TestSuite:
        return TestSuiteCommand::Run(*kernel, MainEngine());
    }
    return false;
}

// Must be called with a kernel present, as RunTool makes sure. The replaced keeper is global to
// the Monte Carlo code, so the scope object has to live until RunAutoplay returns, and it puts the
// program's keeper back on an exception too.
bool PlayQuarnWinToolHost::RunMonteCarlo() {
    // The program's keeper asks whether to keep the run's book; the pane has its own book
    // again by then.
    const MonteCarlo::BookKeeper keeper = MonteCarlo::GetBookKeeper();
    // The lambda holds its own copy of the program's keeper, which may be empty and is therefore
    // tested before the call. A run that ends without calling the keeper leaves the book held, and
    // the caller's ReturnBook then puts it back.
    const BookKeeperScope scope([this, keeper](MonteCarloBook& book) {
        ReturnBook();
        if (keeper)
            keeper(book);
    });
    return RunAutoplay(Autoplay::kMonteCarlo, *window.GetQuarnKernel(), MainEngine(), false);
}

// Does nothing while a book is held already: a second call would otherwise overwrite heldBook and
// lose track of the first book.
void PlayQuarnWinToolHost::HoldBook() {
    ChessEngine64::BookManager* manager = ChessEngine64::GetBookManager();
    RtgBook* book = window.GetBook();
    if (!manager || !book || heldBook)
        return;
    // The manager's hold is taken before the pane lets go, so there is no moment at which neither
    // of them has the book.
    manager->AcquireBook(book);
    heldBook = book;
    window.SetBook(nullptr);
}

void PlayQuarnWinToolHost::ReturnBook() {
    // The member is cleared before anything else happens, which makes a repeated call harmless: it
    // finds null and returns.
    RtgBook* book = std::exchange(heldBook, nullptr);
    if (!book)
        return;
    // The reverse of HoldBook: the pane has the book again before the manager's hold is released.
    window.SetBook(book);
    if (ChessEngine64::BookManager* manager = ChessEngine64::GetBookManager())
        manager->ReleaseBook(book);
}

// The runner is given the window and this host by reference, so it has to be destroyed before
// either of them.
std::unique_ptr<PlayQuarnMatchController> PlayQuarnWinToolHost::CreateMatchController() {
    return std::make_unique<PlayQuarnMatchRunner>(window, *this);
}

// The layout must be saved before LayoutRatedGame changes it, as FinishSeriousGame brings back
// what was saved here. The choice is a yes or no: 0 gives false, any other number true. Without a
// kernel the window still changes, but no game is started.
void PlayQuarnWinToolHost::StartSeriousGame(int layoutChoice) {
    window.SaveTemporaryLayout();
    window.LayoutRatedGame(layoutChoice != 0);
    window.SetSeriousMode(true);
    if (PlayQuarnGameKernel* kernel = window.GetQuarnKernel()) {
        kernel->PrepareSeriousGame();
        window.UpdateLevelDisplay();
        kernel->NewGame();
    }
}

// The session is given the address of ended, so that object has to stay alive as long as the
// session may report to it. Without a kernel nothing starts and stopped is dropped uncalled.
void PlayQuarnWinToolHost::StartTournamentSession(SeriousGameEnd& ended,
                                                  std::function<void()> stopped) {
    if (PlayQuarnGameKernel* kernel = window.GetQuarnKernel())
        StartTournamentGameSession(*kernel, &ended, std::move(stopped));
}

bool PlayQuarnWinToolHost::IsSessionRunning() const {
    const PlayQuarnGameKernel* kernel = window.GetQuarnKernel();
    return kernel && kernel->IsSeriousGameRunning();
}

// Harmless when no serious game is running, so callers may cancel without asking first.
void PlayQuarnWinToolHost::CancelSession() {
    PlayQuarnGameKernel* kernel = window.GetQuarnKernel();
    if (kernel && kernel->IsSeriousGameRunning())
        kernel->CancelSeriousGame();
}

// Undoes the window's part of StartSeriousGame; the kernel's session is not touched and has to be
// ended separately.
void PlayQuarnWinToolHost::FinishSeriousGame() {
    window.SetSeriousMode(false);
    window.RestoreTemporaryLayout();
}
