/*
 * Carries out the play frame's product commands. Commands look up the current window, its kernel,
 * engine or tools through the frame at the moment of the call, and do nothing when what they need
 * is absent. Tools() keeps one tool host and one set of tools and rebuilds both when the frame
 * hosts a different window. The level commands first offer the level to the kernel and only then
 * fall back to a dialog of their own. A rated game outlives its command: NewRatedGame starts it,
 * and its end comes back through SeriousGameEnded or the callback given to the session.
 */
#include "app/playwindow/quarnframe/playquarnframetarget.h"

#include "app/books/rtgbook.h"
#include "app/chess/position.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/system/systeminfo.h"
#include "app/db/manager/dbmanager.h"
#include "app/dbservices/siblingexchange.h"
#include "app/engines/booksettings.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/localenginemanager.h"
#include "app/engines/openingsbook.h"
#include "app/gamewindow/window/kernelsettingsreader.h"
#include "app/matches/engineengine.h"
#include "app/panes/engine/enginepaneset.h"
#include "app/panes/enginedialogs/bookoptionsdialog.h"
#include "app/play/playenginedriver.h"
#include "app/play/playgamekernel.h"
#include "app/play/quarn/playquarngamekernel.h"
#include "app/playwindow/autoplayerdialogs/autoplaycommand.h"
#include "app/playwindow/quarndialogs/auto232enginecheck.h"
#include "app/playwindow/quarndialogs/devicedialog.h"
#include "app/playwindow/quarndialogs/friendmodedialog.h"
#include "app/playwindow/quarndialogs/oddsposition.h"
#include "app/playwindow/quarndialogs/ratedgamedialog.h"
#include "app/playwindow/quarndialogs/sparringdialog.h"
#include "app/playwindow/quarnframe/playquarnframewnd.h"
#include "app/playwindow/quarnframe/playquarnwintoolhost.h"
#include "app/playwindow/quarnframe/playquarnwintools.h"
#include "app/playwindow/quarnframe/ratedgamestart.h"
#include "app/playwindow/quarnwindow/quarnleveldialogs.h"
#include "app/playwindow/window/playquarngamewin.h"
#include "app/settings/chessparams.h"
#include "app/settings/playingparams.h"
#include "app/settings/settingssets.h"
#include "app/shell/chessapp.h"
#include "app/shell/clogondialog.h"
#include "app/shell/dbchessframewinmgr.h"
#include "app/shell/frames/dblistframewnd.h"
#include "app/shell/laterservices.h"
#include "app/shell/quarnapp.h"
#include "platform/system/sysinfo.h"

#include <memory>
#include <string>

namespace {

// What the user is told when no engine could be started for the engine pane.
constexpr const char* kNoEngineText = "No engine could be started. Analysis > Engine "
                                      "Management... installs one.";

// The benchmark program's file name in the program's folder.
constexpr const char* kBenchmarkProgram = "Ardenix Chess Benchmark";

// The score of the counted friendly games in percent (0 without games).
int FriendScorePercent(const PlayingParams& playing) {
    // The factor 50 makes 100 percent correspond to a FriendScore of twice FriendGames: a score of
    // 13 in 10 games gives 650 / 10 = 65. Integer division drops the remainder, so 4 in 3 games
    // gives 66. The test for games also keeps the division from dividing by zero.
    return playing.FriendGames > 0 ? playing.FriendScore * 50 / playing.FriendGames : 0;
}

// Engine matches and tournaments show their databases in the database window, the game's line
// selected.
void ShowInDatabaseWindow(Database& database, int game) {
    // dynamic_cast turns a null manager into null as well, so one test covers both no manager and
    // a manager of another kind; then nothing is shown.
    auto* frames = dynamic_cast<DBChessFrameWinMgr*>(GetFrameWinMgr());
    DBListFrameWnd* window = frames ? frames->OpenDBListFrame(&database) : nullptr;
    if (window)
        window->ShowGameAt(game);
}

} // namespace

PlayQuarnFrameTarget::PlayQuarnFrameTarget(PlayQuarnFrameWnd& frame) : frame(frame) {
    // The shower is a plain function registered with the class, not with an object. It holds no
    // pointer to this target and finds the frame manager anew at each call.
    EngineEngine::SetDatabaseShower(ShowInDatabaseWindow);
}

// Defaulted here, where the tool host and the tools are complete types, as owning pointers need in
// order to delete them.
PlayQuarnFrameTarget::~PlayQuarnFrameTarget() = default;

// Answers the tools of the window now hosted, building them on first use; null when the frame has
// no product window. The method is const because the Can... tests call it too, yet it may replace
// the cached objects. A pointer from an earlier call is therefore good only as long as the window
// stays the same, so callers fetch it again instead of keeping it.
PlayQuarnWinTools* PlayQuarnFrameTarget::Tools() const {
    PlayQuarnGameWin* window = frame.GetPlayGameWin();
    if (window != toolWindow) {
        // The tools belong to one window: a new window gets new ones.
        tools.reset();
        // The tools were built on *toolHost, so they go first and the host after them; building
        // below runs in the opposite order.
        toolHost.reset();
        toolWindow = window;
        if (window) {
            // The host comes first because the next line dereferences it. Non-null tools thus
            // imply a non-null toolHost, which NewRatedGame and ToggleTraining rely on.
            toolHost = std::make_unique<PlayQuarnWinToolHost>(frame, *window);
            tools = std::make_unique<PlayQuarnWinTools>(*toolHost);
        }
    }
    return tools.get();
}

PlayingParams* PlayQuarnFrameTarget::Playing() {
    ChessApp* app = GetChessApp();
    return app ? app->GetPlayingParams() : nullptr;
}

bool PlayQuarnFrameTarget::ChangeMainEngine() {
    PlayGameWin* window = Window();
    PlayEngineDriver* driver = window ? window->GetEngineDriver() : nullptr;
    // False covers a missing window, a missing driver and a change that the driver itself reports
    // as not done.
    return driver && driver->ChangeEngine();
}

PlayGameWin* PlayQuarnFrameTarget::Window() const {
    return frame.GetPlayGameWindow();
}

PlayQuarnGameWin* PlayQuarnFrameTarget::QuarnWindow() const {
    return frame.GetPlayGameWin();
}

// Last step of the level commands that asked with their own dialog. The level is recorded in any
// case; a new game starts only if it was asked for and the kernel lets the present game go. The
// answer is true even when the game stays, since the level was confirmed.
bool PlayQuarnFrameTarget::Confirmed(Level chosen, bool newGame) {
    level = chosen;
    PlayGameWin* window = Window();
    GameDocument::PlayGameKernel* kernel = window ? window->GetPlayKernel() : nullptr;
    if (newGame && kernel && kernel->CanDiscardGame())
        kernel->NewGame();
    return true;
}

// Two results leave this method. The return value says whether the kernel dealt with the request,
// and false sends the caller on to its own dialog. The set argument says whether the level was
// really taken. With a return of true and set false, the command answers false and asks nothing
// further.
bool PlayQuarnFrameTarget::SetKernelLevel(Level chosen, bool newGame, bool& set) {
    PlayGameWin* window = Window();
    PlayingParams* playing = Playing();
    if (!window || !playing)
        return false;
    // Friend and Sparring are matched by name and everything else becomes Handicap, so another
    // Level passed in here would need a case of its own.
    const ProductLevel product = chosen == Level::Friend     ? ProductLevel::Friend
                                 : chosen == Level::Sparring ? ProductLevel::Sparring
                                                             : ProductLevel::Handicap;
    if (!SetProductKernelLevel(window->GetPlayKernel(), product, newGame, *playing, set))
        return false;
    // The recorded level follows the kernel only when it took the new one; otherwise the earlier
    // level stays.
    if (set)
        level = chosen;
    return true;
}

bool PlayQuarnFrameTarget::SetLevelFriend(bool newGame) {
    // When the kernel has dealt with the request its answer is final, and the dialog below must
    // not ask a second time.
    if (bool set = false; SetKernelLevel(Level::Friend, newGame, set))
        return set;
    PlayingParams* playing = Playing();
    if (!playing)
        return false;
    // The dialog works on a copy, so cancelling leaves friendHandicap as it was. The confirmed
    // value is kept as the start for the next time the dialog opens.
    int handicap = friendHandicap;
    if (!AskFriendMode(playing->FriendGames, FriendScorePercent(*playing), handicap, *playing))
        return false;
    friendHandicap = handicap;
    return Confirmed(Level::Friend, newGame);
}

bool PlayQuarnFrameTarget::SetLevelSparring(bool newGame) {
    if (bool set = false; SetKernelLevel(Level::Sparring, newGame, set))
        return set;
    PlayingParams* playing = Playing();
    if (!playing)
        return false;
    // These settings are read afresh from the play settings at each call; this object keeps no
    // copy of them between calls.
    SparringSettings sparring = SparringSettings::FromPlaySettings(*playing);
    if (!RunSparringDialog(sparring, *playing))
        return false;
    return Confirmed(Level::Sparring, newGame);
}

bool PlayQuarnFrameTarget::SetLevelHandicap(bool newGame) {
    if (bool set = false; SetKernelLevel(Level::Handicap, newGame, set))
        return set;
    PlayingParams* playing = Playing();
    if (!playing || !AskPersonality(personality, *playing))
        return false;
    return Confirmed(Level::Handicap, newGame);
}

bool PlayQuarnFrameTarget::NewRatedGame() {
    PlayingParams* playing = Playing();
    PlayGameWin* window = Window();
    // A missing window and a kernel of another kind both end up as null here, so the single test
    // of product below covers them.
    auto* product = dynamic_cast<PlayQuarnGameKernel*>(window ? window->GetPlayKernel() : nullptr);
    PlayQuarnWinTools* serious = Tools();
    // One rated game at a time, on the product's kernel.
    if (!playing || !product || !serious || product->IsSeriousGameRunning())
        return false;
    // A rated game is played at a blitz or a tournament time control; another level asks for
    // a blitz level first.
    if (!product->GetLevel().IsBlitz() && !product->GetLevel().IsTournament() &&
        !window->AskBlitzLevel())
        return false;
    // Rating and dialog work on a copy. The stored strength changes only after the dialog was
    // confirmed, and the main engine's rating is added anew each time because the engine may have
    // changed since.
    EngineStrength chosen = strength;
    AddMainEngineRating(chosen, MainEngine());
    if (!RunRatedGameDialog(GetRatedResultStore(), chosen, *playing))
        return false;
    strength = chosen;
    level = Level::Normal;
    // The order matters: the long operation begins only once the present game may be discarded. If
    // the user keeps the game, no operation has been started that would have to be ended again.
    if (!product->CanDiscardGame() || !BeginRatedGameOperation(frame.GetHwnd()))
        return false;
    // The window's serious mode: its commands, layout and state, and a new game at the level
    // the user confirmed. The game's end leaves it again; the session counts the result.
    product->GetPlayLevel().UseRated(chosen.GetElo());
    serious->SetSeriousModeCommands(true);
    toolHost->StartSeriousGame(0);
    // The session reports back later, through this object and through the lambda, so the target
    // must still exist when it does. The lambda calls Tools() again instead of capturing serious,
    // because the tools found now may have been replaced by then.
    StartRatedGameSession(*product, GetRatedResultStore(), chosen.GetElo(), playing->Doubling, this,
                          [this] {
                              if (PlayQuarnWinTools* t = Tools())
                                  t->EndRatedGame(true);
                          });
    return true;
}

// The counterpart of the session's callback in NewRatedGame: both end the rated game through the
// tools, but this one passes false where the callback passes true. Nothing happens when the frame
// no longer hosts a product window.
void PlayQuarnFrameTarget::SeriousGameEnded() {
    if (PlayQuarnWinTools* t = Tools())
        t->EndRatedGame(false);
}

bool PlayQuarnFrameTarget::SetPositionHandicap() {
    PlayGameWin* window = Window();
    GameDocument::PlayGameKernel* kernel = window ? window->GetPlayKernel() : nullptr;
    if (!kernel || !kernel->CanDiscardGame())
        return false;
    // The odds are set up on a position owned here, not on the kernel's. Cancelling, which shows
    // as a negative choice, therefore leaves the running game untouched.
    const std::unique_ptr<Position> position(CreatePosition(0));
    const OddsChoice odds = AskOddsPosition(*position, lastOddsChoice);
    if (odds.choice < 0)
        return false;
    // Kept before the kernel is asked, so the dialog offers this choice again even if the kernel
    // refuses the position.
    lastOddsChoice = odds.choice;
    return kernel->SetupFromPosition(*position);
}

bool PlayQuarnFrameTarget::UserInfo() {
    // Only wraps the frame's existing window handle to serve as the dialog's parent; without a
    // handle the dialog gets no parent.
    plat::CWnd owner(frame.GetHwnd());
    CLogonDialog dialog(owner.m_hWnd ? &owner : nullptr);
    if (!dialog.Run())
        return false;
    // The games played from now on take the name the user gave.
    PlayGameWin* window = Window();
    GameDocument::PlayGameKernel* kernel = window ? window->GetPlayKernel() : nullptr;
    // Without a kernel or settings this step is skipped and the command still answers true,
    // because the dialog was confirmed.
    if (const ChessParams* chess = GetChessSettings(); kernel && chess)
        ReadKernelSettings(*chess, kernel->settings);
    return true;
}

SString PlayQuarnFrameTarget::GetDefaultDatabasePath() const {
    return frame.GetDefaultDatabasePath();
}

bool PlayQuarnFrameTarget::OpenDefaultDatabase() {
    DBManager* manager = GetDBManager();
    auto* frames = dynamic_cast<DBChessFrameWinMgr*>(GetFrameWinMgr());
    const SString path = frame.GetDefaultDatabasePath();
    // An empty path never reaches the manager. Manager and frames are tested in the same
    // expression, so a non-null database proves that both exist and they are used below without
    // another test.
    Database* database =
        manager && frames && path.Len() > 0 ? manager->OpenDatabase(path) : nullptr;
    if (!database)
        return false;
    // The window must be opened before the database is closed below. In the other order this
    // method's reference could be the last one, and the window would be given a database already
    // gone.
    frames->OpenDBListFrame(database);
    // The database window holds its own reference now.
    manager->CloseDatabase(database);
    return true;
}

bool PlayQuarnFrameTarget::LoadDevice() {
    QuarnApp* app = GetQuarnApp();
    ExternalDeviceManager* devices = app ? app->GetExternalDeviceManager() : nullptr;
    if (!devices)
        return false;
    PlayGameWin* window = Window();
    // The dialog also opens without a play window and then gets a null kernel; only the device
    // manager is required.
    return RunDeviceDialog(frame.GetHwnd(), devices->GetDeviceManager(),
                           window ? window->GetPlayKernel() : nullptr);
}

bool PlayQuarnFrameTarget::NewAuto232Match() {
    QuarnApp* app = GetQuarnApp();
    ExternalDeviceManager* devices = app ? app->GetExternalDeviceManager() : nullptr;
    PlayGameWin* window = Window();
    GameDocument::PlayGameKernel* kernel = window ? window->GetPlayKernel() : nullptr;
    // With a device to play over, the set-up of the engine the series plays with is looked at
    // before the match: the play window's answering engine, else the main engine pane's.
    PlayEngineDriver* driver = window ? window->GetEngineDriver() : nullptr;
    const ChessEngine64::EngineWrapper* engine = driver ? &driver->GetWrapper() : MainEngine();
    // The questions are put only with a kernel, whose level they need, and at least one device.
    // With no device the check is skipped and the autoplay command runs straight away. The engine
    // may be null here.
    if (kernel && devices && devices->GetDeviceManager().GetDeviceCount() > 0 &&
        !CheckAuto232Engine(engine, kernel->GetLevel(), Auto232EngineQuestions::Program()))
        return false;
    return RunAutoplayCommand(frame.GetHwnd(), window ? window->GetPlayKernel() : nullptr,
                              devices ? &devices->GetDeviceManager() : nullptr, SString("Autoplay"),
                              window ? window->GetEngineDriver() : nullptr);
}

// The main engine of the engine panes; null without a window, without panes or when the manager
// has none. It is looked up at each call, as the user can change engines between commands.
ChessEngine64::EngineWrapper* PlayQuarnFrameTarget::MainEngine() const {
    PlayGameWin* window = Window();
    EnginePaneSet* panes = window ? window->GetEnginePaneSet() : nullptr;
    return panes ? panes->GetEngineManager().GetMainEngine() : nullptr;
}

bool PlayQuarnFrameTarget::CanRunMonteCarlo() const {
    PlayGameWin* window = Window();
    ChessEngine64::EngineWrapper* engine = MainEngine();
    // A wrapper alone is not enough: it must also hold an engine, which GetEngine() shows.
    return window && window->GetPlayKernel() && engine && engine->GetEngine();
}

bool PlayQuarnFrameTarget::RunMonteCarlo() {
    // The condition is tested again here, so the command holds to it even when it is called
    // without the menu having asked first.
    PlayQuarnWinTools* t = CanRunMonteCarlo() ? Tools() : nullptr;
    return t && t->RunMonteCarlo();
}

// Empty when there is no system information, which CanStartBenchmark takes as a reason to answer
// false.
SString PlayQuarnFrameTarget::GetBenchmarkPath() {
    const SystemInfo* system = GetSystemInfo();
    if (!system)
        return SString();
    std::string folder = system->GetProgramFolder().GetFull().GetStr();
    // All trailing separators of either kind go, so that exactly one is put back: "/opt/chess//"
    // becomes "/opt/chess" and then "/opt/chess/" plus the program's name. The test for an empty
    // string must stand first, as back() may not be called on one.
    while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    return SString((folder + "/" + kBenchmarkProgram).c_str());
}

bool PlayQuarnFrameTarget::CanStartBenchmark() const {
    const SString path = GetBenchmarkPath();
    // The disk is looked at on each call, so a program installed or removed while the frame is
    // open is noticed.
    return path.Len() > 0 && DirEntry(path).Exists();
}

bool PlayQuarnFrameTarget::StartBenchmark() {
    // The program is started only if it is there at this moment. It runs detached and without
    // arguments, and true means that it was started, not that it finished.
    return CanStartBenchmark() && plat::StartDetachedProcess(GetBenchmarkPath().GetStr(), {});
}

bool PlayQuarnFrameTarget::NewEngineMatch() {
    // The commands below that go through Tools() share this pattern: no product window means no
    // tools and the answer false, otherwise the tools' own answer is passed on.
    PlayQuarnWinTools* t = Tools();
    return t && t->NewEngineMatch();
}

bool PlayQuarnFrameTarget::RunEngineTournament(bool newTournament) {
    PlayQuarnWinTools* t = Tools();
    return t && t->RunEngineTournament(newTournament);
}

bool PlayQuarnFrameTarget::NextEngineGame() {
    PlayQuarnWinTools* t = Tools();
    return t && t->NextEngineGame();
}

bool PlayQuarnFrameTarget::NextHumanGame() {
    PlayQuarnWinTools* t = Tools();
    return t && t->NextHumanGame();
}

bool PlayQuarnFrameTarget::HasLoadedMainEngine() const {
    const PlayQuarnWinTools* t = Tools();
    // The tools decide whether an engine tool can run; without a product window the answer is
    // false.
    return t && t->CanRunEngineTool();
}

bool PlayQuarnFrameTarget::SearchMate() {
    PlayQuarnWinTools* t = Tools();
    return t && t->SearchMate();
}

bool PlayQuarnFrameTarget::AnnotateGame() {
    PlayQuarnWinTools* t = Tools();
    return t && t->AnnotateGame();
}

bool PlayQuarnFrameTarget::CanAnnotateGame() const {
    const PlayQuarnWinTools* t = Tools();
    return t && t->CanAnnotateGame();
}

bool PlayQuarnFrameTarget::BlunderCheckGame() {
    PlayQuarnWinTools* t = Tools();
    return t && t->BlunderCheckGame();
}

bool PlayQuarnFrameTarget::CanBlunderCheckGame() const {
    const PlayQuarnWinTools* t = Tools();
    return t && t->CanBlunderCheckGame();
}

bool PlayQuarnFrameTarget::AnalyseCorrespondenceGame() {
    PlayQuarnWinTools* t = Tools();
    return t && t->AnalyseCorrespondenceGame();
}

bool PlayQuarnFrameTarget::CompareEngines() {
    PlayQuarnWinTools* t = Tools();
    return t && t->CompareEngines();
}

bool PlayQuarnFrameTarget::CanCompareEngines() const {
    const PlayQuarnWinTools* t = Tools();
    return t && t->CanCompareEngines();
}

bool PlayQuarnFrameTarget::ShootOutPosition() {
    PlayQuarnWinTools* t = Tools();
    return t && t->ShootOutPosition();
}

bool PlayQuarnFrameTarget::RunTestSuite() {
    PlayQuarnWinTools* t = Tools();
    return t && t->RunTestSuite();
}

bool PlayQuarnFrameTarget::ReplayDatabase() {
    PlayGameWin* window = Window();
    // Any play window will do here, not only the product's, unlike the coach and training commands
    // that follow.
    return window && window->ReplayDatabase();
}

bool PlayQuarnFrameTarget::Hint() {
    PlayQuarnGameWin* window = frame.GetPlayGameWin();
    return window && window->CoachHint();
}

bool PlayQuarnFrameTarget::CanHint() const {
    const PlayQuarnGameWin* window = frame.GetPlayGameWin();
    return window && window->CanGiveHint();
}

bool PlayQuarnFrameTarget::StartAttackTraining() {
    PlayQuarnGameWin* window = frame.GetPlayGameWin();
    return window && window->StartAttackTraining();
}

bool PlayQuarnFrameTarget::StartCheckTraining() {
    PlayQuarnGameWin* window = frame.GetPlayGameWin();
    return window && window->StartCheckTraining();
}

bool PlayQuarnFrameTarget::StartDefenceTraining() {
    PlayQuarnGameWin* window = frame.GetPlayGameWin();
    return window && window->StartDefenceTraining();
}

// Tools() has to be called before toolHost is used: the call brings the host up to date with the
// hosted window, and a null answer means there is no host.
bool PlayQuarnFrameTarget::ToggleTraining(Training kind) {
    // The command says when a training ended.
    if (!Tools() || !toolHost->HasProductKernel())
        return false;
    // The host counts trainings as plain numbers, so the values of the enum matter:
    // Training::Opening arrives as 2. IsTrainingOn uses the same cast, and the two must stay in
    // step.
    toolHost->ToggleTraining(static_cast<int>(kind));
    return true;
}

bool PlayQuarnFrameTarget::IsTrainingOn(Training kind) const {
    const PlayQuarnGameWin* window = frame.GetPlayGameWin();
    return window && window->IsTrainingKind(static_cast<int>(kind));
}

bool PlayQuarnFrameTarget::Jadoube() {
    PlayQuarnWinTools* t = Tools();
    return t && t->Jadoube();
}

bool PlayQuarnFrameTarget::CanJadoube() const {
    const PlayQuarnWinTools* t = Tools();
    return t && t->CanJadoube();
}

bool PlayQuarnFrameTarget::ToggleMoveTutor() {
    // The cast gives null both for a missing window and for one that is not the product's, so the
    // one test below is enough. The pane and book commands that follow do the same.
    auto* window = dynamic_cast<PlayQuarnGameWin*>(Window());
    return window != nullptr && window->ToggleMoveTutor();
}

bool PlayQuarnFrameTarget::IsMoveTutorShown() const {
    auto* window = dynamic_cast<PlayQuarnGameWin*>(Window());
    return window != nullptr && window->IsProductPaneVisible(PlayQuarnGameWin::kTutorSlot);
}

bool PlayQuarnFrameTarget::IsBookPaneShown() const {
    auto* window = dynamic_cast<PlayQuarnGameWin*>(Window());
    return window != nullptr && window->IsBookPaneShown();
}

bool PlayQuarnFrameTarget::BookLearnFromGames() {
    auto* window = dynamic_cast<PlayQuarnGameWin*>(Window());
    return window != nullptr && window->LearnBookFromGames();
}

bool PlayQuarnFrameTarget::BookAddPriorityAnalysis() {
    auto* window = dynamic_cast<PlayQuarnGameWin*>(Window());
    return window != nullptr && window->AddPriorityAnalysis();
}

bool PlayQuarnFrameTarget::BookImportOldBook() {
    auto* window = dynamic_cast<PlayQuarnGameWin*>(Window());
    return window != nullptr && window->ImportOldBook();
}

// ---- The window's engine, levels and panes ----

bool PlayQuarnFrameTarget::ToggleEnginePane() {
    PlayQuarnGameWin* window = QuarnWindow();
    if (!window)
        return false;
    // Showing or hiding applies only to a pane that already exists. Without one the same command
    // creates it, and if that fails the user gets a message and the answer is false.
    if (window->GetMainEnginePane())
        return window->ToggleEnginePane();
    // No main engine yet: the user's default engine starts in its pane.
    if (window->AddDefaultEnginePane())
        return true;
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowInfo(SString(kNoEngineText));
    return false;
}

bool PlayQuarnFrameTarget::IsEnginePaneVisible() const {
    PlayQuarnGameWin* window = QuarnWindow();
    return window && window->IsProductPaneVisible(PlayGameWin::kMainEngineSlot);
}

bool PlayQuarnFrameTarget::SetLevelOptimal() {
    PlayQuarnGameWin* window = QuarnWindow();
    return window && window->SetLevelOptimal(true, true);
}

bool PlayQuarnFrameTarget::CanSetLevelOptimal() const {
    const PlayQuarnGameWin* window = QuarnWindow();
    // The kernel is tested first, then the level: a blitz or a tournament level is required for
    // the command to be offered.
    return window && window->GetPlayKernel() &&
           (window->IsBlitzLevel() || window->IsTournamentLevel());
}

bool PlayQuarnFrameTarget::SetLevelFixedDepth() {
    PlayQuarnGameWin* window = QuarnWindow();
    return window && window->SetLevelFixedDepth();
}

bool PlayQuarnFrameTarget::IsFixedDepth() const {
    const PlayQuarnGameWin* window = QuarnWindow();
    return window && window->IsFixedDepth();
}

bool PlayQuarnFrameTarget::SetLevelFixedTime() {
    PlayQuarnGameWin* window = QuarnWindow();
    return window && window->SetLevelFixedTime();
}

bool PlayQuarnFrameTarget::IsFixedTimeRunning() const {
    const PlayQuarnGameWin* window = QuarnWindow();
    return window && window->IsFixedTimeRunning();
}

bool PlayQuarnFrameTarget::ToggleInfiniteAnalysis() {
    PlayQuarnGameWin* window = QuarnWindow();
    if (!window || !window->GetQuarnKernel())
        return false;
    // A second press ends the analysis the first one started.
    if (window->IsEngineOff())
        return window->SetEngineOff(false);
    window->StartInfiniteAnalysis();
    return true;
}

bool PlayQuarnFrameTarget::IsInfiniteAnalysis() const {
    const PlayQuarnGameWin* window = QuarnWindow();
    // Engine off covers two states. Idle belongs to IsEngineOffIdle; the remaining one is the
    // analysis, so the two check marks cannot both be set.
    return window && window->IsEngineOff() && !window->IsEngineOffIdle();
}

bool PlayQuarnFrameTarget::SwitchOffEngine() {
    PlayQuarnGameWin* window = QuarnWindow();
    return window && window->SwitchOffEngine();
}

bool PlayQuarnFrameTarget::IsEngineOffIdle() const {
    const PlayQuarnGameWin* window = QuarnWindow();
    return window && window->IsEngineOffIdle();
}

bool PlayQuarnFrameTarget::ToggleChatter() {
    PlayQuarnGameWin* window = QuarnWindow();
    return window && window->ToggleChatter();
}

bool PlayQuarnFrameTarget::IsChatterShown() const {
    PlayQuarnGameWin* window = QuarnWindow();
    return window && window->IsProductPaneVisible(PlayQuarnGameWin::kChatSlot);
}

bool PlayQuarnFrameTarget::ToggleEngineText() {
    PlayQuarnGameWin* window = QuarnWindow();
    return window && window->ToggleEngineText();
}

bool PlayQuarnFrameTarget::IsEngineTextShown() const {
    PlayQuarnGameWin* window = QuarnWindow();
    return window && window->IsProductPaneVisible(PlayQuarnGameWin::kEngineTextSlot);
}

bool PlayQuarnFrameTarget::ToggleEvaluationProfile() {
    PlayQuarnGameWin* window = QuarnWindow();
    return window && window->ToggleEvaluationProfile();
}

bool PlayQuarnFrameTarget::IsEvaluationProfileShown() const {
    PlayQuarnGameWin* window = QuarnWindow();
    return window && window->IsProductPaneVisible(PlayQuarnGameWin::kProfileSlot);
}

bool PlayQuarnFrameTarget::PrintProfile() {
    PlayQuarnGameWin* window = QuarnWindow();
    return window && window->PrintProfile(&frame);
}

// ---- The opening book ----

ChessEngine64::EngineWrapper* PlayQuarnFrameTarget::BookEngine() const {
    PlayGameWin* window = Window();
    PlayEngineDriver* driver = window ? window->GetEngineDriver() : nullptr;
    return driver ? &driver->GetWrapper() : MainEngine();
}

bool PlayQuarnFrameTarget::CanEditBookSettings() const {
    return BookEngine() != nullptr;
}

bool PlayQuarnFrameTarget::EditBookSettings() {
    ChessEngine64::EngineWrapper* engine = BookEngine();
    if (!engine)
        return false;
    ChessEngine64::ApplicationBookSettings& settings = ChessEngine64::GetApplicationBookSettings();
    ChessEngine64::OpeningsBook* book = engine->GetBook();
    // The book the engine plays from keeps its own option word and bytes; the type and the
    // play numbers are the program's, which the engine hands to its book before each move.
    ChessEngine64::EngineBookOptions options =
        book ? book->options : ChessEngine64::EngineBookOptions{};
    options.bookType = settings.bookType;
    options.play = settings.play;
    // The dialog edits a byte while the settings hold a bool, hence the conversion here and back
    // again after it is confirmed.
    std::uint8_t useBook = settings.useBook ? 1 : 0;
    if (!EditBookOptions(useBook, options))
        return false;
    // Nothing is written until the dialog was confirmed. The program's settings take the three
    // shared values, and the book, if there is one, takes the whole option set, including the
    // parts the program does not keep.
    settings.useBook = useBook != 0;
    settings.bookType = options.bookType;
    settings.play = options.play;
    if (book)
        book->options = options;
    // Comes after the settings and the book have their new values, since the engine is to take
    // those over. The book tree is refreshed last so that it is drawn from the applied state.
    engine->ApplyBookSettings();
    if (PlayGameWin* window = Window())
        window->RefreshBookTree();
    return true;
}

bool PlayQuarnFrameTarget::ResetBookLearning() {
    PlayQuarnGameWin* window = QuarnWindow();
    return window && window->ResetBookLearning();
}

// ---- The coach ----

bool PlayQuarnFrameTarget::Suggestion() {
    PlayQuarnGameWin* window = QuarnWindow();
    return window && window->CoachSuggestion();
}

bool PlayQuarnFrameTarget::CanSuggest() const {
    // No board of this program has the mode that keeps suggestions off: the engine decides.
    const PlayQuarnGameWin* window = QuarnWindow();
    return window && window->CanSuggest();
}

bool PlayQuarnFrameTarget::MayEngineMove() const {
    const PlayQuarnGameWin* window = QuarnWindow();
    return window && window->MayEngineMove();
}

bool PlayQuarnFrameTarget::ToggleCoachWatching() {
    PlayQuarnGameWin* window = QuarnWindow();
    return window && window->ToggleCoachWatching();
}

bool PlayQuarnFrameTarget::IsCoachWatching() const {
    const PlayQuarnGameWin* window = QuarnWindow();
    return window && window->IsCoachWatching();
}

// ---- Matches and tournaments ----

bool PlayQuarnFrameTarget::CanAdjudicate() const {
    const PlayQuarnGameWin* window = QuarnWindow();
    const GameDocument::PlayGameKernel* kernel = window ? window->GetPlayKernel() : nullptr;
    // A kernel can only have come from a window, so window needs no test of its own here. Rated
    // games are excluded, and so is a game that already has a result.
    return kernel && !window->IsSeriousMode() &&
           kernel->GetResult() == GameDocument::PlayGameKernel::kNoResult;
}

bool PlayQuarnFrameTarget::Adjudicate() {
    if (!CanAdjudicate())
        return false;
    // CanAdjudicate has just shown that window and kernel exist, so both are dereferenced below
    // without further tests.
    PlayQuarnGameWin* window = QuarnWindow();
    // A running match judges its own game: its result ends the game it plays.
    if (window->adjudicationLink.IsSet())
        return window->adjudicationLink.Call(nullptr) != 0;
    GameDocument::PlayGameKernel& kernel = *window->GetPlayKernel();
    int chosen = GameDocument::PlayGameKernel::kNoResult;
    // The result starts as kNoResult, and the range test below lets through only the values from
    // kBlackWon to kWhiteWon. The game is ended solely by such a result.
    if (!kernel.AskAdjudication(GameDocument::PlayGameKernel::kNoResult, chosen))
        return false;
    // An open result judged by an evaluation leaves the game running.
    if (chosen < GameDocument::PlayGameKernel::kBlackWon ||
        chosen > GameDocument::PlayGameKernel::kWhiteWon)
        return false;
    kernel.SetGameResult(chosen);
    return true;
}

bool PlayQuarnFrameTarget::CanShowCrossTable() const {
    const PlayQuarnGameWin* window = QuarnWindow();
    // The link being set is what marks a running match or tournament with a table; the command
    // needs no other state.
    return window && window->crossTableLink.IsSet();
}

bool PlayQuarnFrameTarget::ShowCrossTable() {
    PlayQuarnGameWin* window = QuarnWindow();
    // The link is called without a separate test here, and its answer becomes the command's.
    return window && window->CallCrossTableLink(0);
}

// ---- Other ----

bool PlayQuarnFrameTarget::GotoTarvex() {
    PlayGameWin* window = Window();
    GameDocument::PlayGameKernel* kernel = window ? window->GetPlayKernel() : nullptr;
    if (kernel)
        SendGameToTarvex(kernel->GetCursor(), kernel->GetDatabasePath().GetFull());
    return false;
}

bool PlayQuarnFrameTarget::MediaRecording() {
    PlayQuarnGameWin* window = QuarnWindow();
    return window && window->RunMediaRecording();
}
