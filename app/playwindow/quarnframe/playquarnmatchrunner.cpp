/*
 * Runs engine matches, engine tournaments and the user's own tournament games on the play window's
 * board, all through one lazily made game runner. A run enters through RunMatch, which hands that
 * runner to a command; the runner reports back through the listener methods, and these switch the
 * window's layout, links and buttons. The inMatchMode flag pairs the start and end reports. The
 * user's game takes a separate path: StartUsersGame prepares it from the same runner, and
 * StoreUsersGameResult later passes the result to that runner.
 */
#include "app/playwindow/quarnframe/playquarnmatchrunner.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/engines/enginewrapper.h"
#include "app/matches/enginegamerunner.h"
#include "app/play/playenginedriver.h"
#include "app/play/quarn/playquarngamekernel.h"
#include "app/playwindow/matchdialogs/enginematchcommand.h"
#include "app/playwindow/matchdialogs/tournamentcommand.h"
#include "app/playwindow/quarnframe/playquarnwintools.h"
#include "app/playwindow/window/playgameframewnd.h"
#include "app/playwindow/window/playquarngamewin.h"
#include "app/settings/appparams.h"
#include "app/shell/quarnapp.h"

namespace {

AppParams* AppSettings() {
    QuarnApp* app = GetQuarnApp();
    return app ? app->GetAppParams() : nullptr;
}

void TellUser(const SString& text) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowInfo(text);
}

} // namespace

PlayQuarnMatchRunner::PlayQuarnMatchRunner(PlayQuarnGameWin& window, PlayQuarnToolHost& host)
    : window(window), host(host) {}

PlayQuarnMatchRunner::~PlayQuarnMatchRunner() {
    // Does nothing unless a run is still marked as playing. In that case it takes the links to
    // this object out of the window before the object goes, so the window and host must still
    // exist here.
    if (runner)
        OnGamesEnded(*runner);
}

EngineGameRunner* PlayQuarnMatchRunner::Runner() {
    // A missing kernel is not remembered, so a later call tries again. Once made, the runner stays
    // with the kernel it was given, even if the window's kernel changes.
    if (!runner) {
        if (GameDocument::PlayGameKernel* kernel = window.GetPlayKernel()) {
            runner = std::make_unique<EngineGameRunner>(*kernel);
            runner->SetRunListener(this);
        }
    }
    return runner.get();
}

// Tests the member instead of calling Runner(), so a stray command never creates a runner.
long PlayQuarnMatchRunner::OnAdjudicate(void*) {
    return runner && runner->OnAdjudicate() ? 1 : 0;
}

long PlayQuarnMatchRunner::OnCrossTable(void*) {
    return runner && runner->ShowCrossTable() ? 1 : 0;
}

void PlayQuarnMatchRunner::OfferRunCommands(bool on) {
    // Built the same way for both directions, so that switching off can recognise what switching
    // on installed.
    const Link adjudicate(this, static_cast<Link::Function>(&PlayQuarnMatchRunner::OnAdjudicate));
    const Link table(this, static_cast<Link::Function>(&PlayQuarnMatchRunner::OnCrossTable));
    if (on) {
        window.adjudicationLink = adjudicate;
        window.crossTableLink = table;
        return;
    }
    // Only this runner's links go: another run's stay.
    if (window.adjudicationLink == adjudicate)
        window.adjudicationLink = Link();
    if (window.crossTableLink == table)
        window.crossTableLink = Link();
}

int PlayQuarnMatchRunner::RunMatch(Run run) {
    EngineGameRunner* games = Runner();
    AppParams* params = AppSettings();
    if (!games)
        return 0;
    // Match and next-game answers are reduced to 1 or 0. The tournament command's number passes
    // through unchanged, so that kUsersGameNext (2) can reach the caller.
    switch (run) {
    case Run::NewMatch:
        return RunEngineMatchCommand(window, *games) ? 1 : 0;
    case Run::NextGame:
        return params && NextEngineGameCommand(window, params->EngTourn, *games) ? 1 : 0;
    case Run::NewTournament:
    case Run::OpenTournament:
        if (!params)
            return 0;
        return RunEngineTournamentCommand(window, run == Run::NewTournament, params->EngTourn,
                                          *games);
    }
    return 0;
}

void PlayQuarnMatchRunner::OnGamesStarting(EngineGameRunner&) {
    // A repeated start report must not enter the mode twice, since the end report leaves it only
    // once.
    if (inMatchMode)
        return;
    inMatchMode = true;
    window.SetEnginesPlayBothSides(true);
    host.EnterMode(PlayQuarnWinTools::kMatchMode);
    OfferRunCommands(true);
    RefreshToolButtons();
}

void PlayQuarnMatchRunner::OnGamesEnded(EngineGameRunner&) {
    if (!inMatchMode)
        return;
    inMatchMode = false;
    window.SetEnginesPlayBothSides(false);
    OfferRunCommands(false);
    host.LeaveMode(PlayQuarnWinTools::kMatchMode);
    RefreshToolButtons();
}

void PlayQuarnMatchRunner::OnGameStarted(EngineGameRunner&) {
    // The title and the opponent pane name the game's two engines.
    window.UpdateTitle();
    RefreshToolButtons();
}

void PlayQuarnMatchRunner::OnGameEnded(EngineGameRunner&) {
    RefreshToolButtons();
}

void PlayQuarnMatchRunner::OnRunAborted(EngineGameRunner&) {
    host.ShowMessageBarText(EngineGameRunner::kMsgAborted);
}

void PlayQuarnMatchRunner::RefreshToolButtons() {
    if (PlayGameFrameWnd* frame = window.GetPlayFrame())
        frame->UpdateToolBarButtons();
}

bool PlayQuarnMatchRunner::StartUsersGame() {
    EngineGameRunner* games = Runner();
    AppParams* params = AppSettings();
    // Null both when the window has no kernel and when its kernel is of another type.
    auto* kernel = dynamic_cast<PlayQuarnGameKernel*>(window.GetPlayKernel());
    PlayEngineDriver* driver = window.GetEngineDriver();
    if (!games || !kernel || !driver)
        return false;
    // A tournament already held by the runner is enough; the settings' entry matters only when
    // none is held.
    if (!games->GetTournament() && (!params || !params->EngTourn.Exists())) {
        TellUser(SString(kNoTournamentText));
        return false;
    }
    // The engine that answers the user's moves plays the tournament's engine.
    ChessEngine64::EngineWrapper& engine = driver->GetWrapper();
    // Must succeed before the kernel's engines and session are touched, so a failure leaves those
    // as they were.
    if (!games->PrepareHumanGame(params ? params->EngTourn : DirEntry(), engine))
        return false;
    kernel->SetOpponentEngine(&engine);
    kernel->SetDriverEngine(&engine);
    // The user has the colour the program doesn't: with the program White, userBlack is true, so
    // the board is flipped and the engine is asked for the first move below.
    const bool userBlack = kernel->GetProgramColour() == GameDocument::PlayGameKernel::kWhite;
    // The session plays the user's colour of the schedule; a tournament game is never doubled.
    RatedGame& session = kernel->GetSeriousGameSession();
    session.EnterTournamentMode(userBlack);
    session.StartGame();
    kernel->SetLinkBoardFlipped(userBlack);
    // The title names the scheduled game's players.
    window.UpdateTitle();
    if (PlayGameFrameWnd* frame = window.GetPlayFrame())
        frame->SetMessageText(GetPlainMessageText(kMsgHumanGame));
    // Comes last, when the engines are set and the session is already running.
    if (userBlack)
        kernel->ComputerMove();
    return true;
}

bool PlayQuarnMatchRunner::StoreUsersGameResult() {
    return runner && runner->StoreHumanGameResult();
}
