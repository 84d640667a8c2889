/*
 * Runs the user's game against an engine. A user's move passes the move hooks, which record and
 * comment it, and is then answered by the line trainer or by the current play interface; a
 * finished search comes back through OnEngineFinished, where the coach may hold the move before it
 * enters the game. Level changes are made in playLevel and reach the base kernel when they are
 * mirrored, mostly through ApplyLevel. The infinite level stands for an engine that does not play.
 * Engines and board belong to the window, so code here has to cope with null for both.
 */
#include "app/play/quarn/playquarngamekernel.h"

#include "app/books/booklearner.h"
#include "app/books/positiontree.h"
#include "app/books/rtgbook.h"
#include "app/chess/ecoclassifier.h"
#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movelist.h"
#include "app/chess/movenode.h"
#include "app/chess/notationsymbols.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/core/events/appevent.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/engines/configuredengine.h"
#include "app/engines/engine64.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/localenginemanager.h"
#include "app/engines/sparringchooser.h"
#include "app/game/eboard/playquarndgtboard.h"
#include "app/play/quarn/analysisinterface.h"
#include "app/play/quarn/evalhistorydisplay.h"
#include "app/play/quarn/playquarngamekernelgamewinlink.h"
#include "app/play/quarn/playquarninterface.h"
#include "app/play/quarn/quarnboardview.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

using ChessEngine64::EngineWrapper;

namespace {

// The constructor calls this twice, for the game clock and for the interfaces, so the given
// function has to make a new timer on each call.
std::unique_ptr<ClockTimer> MakeTimer(const std::function<std::unique_ptr<ClockTimer>()>& make) {
    return make ? make() : std::make_unique<ClockTimer>();
}

// Application events the kernel handles.
constexpr std::int32_t kDesignChangeEvent = 17;
// A flag within the event's word: 0x80 or 0xA0 rebuilds the talking opponent, 0x20 alone leaves
// it.
constexpr std::int32_t kDesignRebuildsTalk = 0x80;
constexpr std::int32_t kFileRemovedEvent = 73;
constexpr std::int32_t kDatabaseChangeEvent = 92;

// The engine that answers the user's moves: the window's opponent, else the main engine.
EngineWrapper* AnsweringEngine(const PlayQuarnGameKernel& kernel) {
    return kernel.GetOpponentEngine() != nullptr ? kernel.GetOpponentEngine() : kernel.GetEngine();
}

// The frame's status line through the product link; nothing without one.
void SetStatusText(PlayQuarnGameKernelGameWinLink* link, const SString& text) {
    if (link != nullptr)
        link->SetStatusText(text);
}

SString MoveText(const Move& move) {
    return CompactMove(move).ToText();
}

// Stops the clock and ends a pending pause before a level dialog.
void PrepareLevelDialog(PlayQuarnGameKernel& kernel) {
    kernel.StopClock();
    kernel.ReleaseClockHold();
}

// The tournament version: the game into the games database and the published PGN file.
void TournamentAfterMove(PlayQuarnGameKernel& kernel) {
    kernel.SaveFinishedGameToDatabase();
    kernel.Publish();
}

} // namespace

// A link of another type leaves quarnLink null. The kernel then plays without the product window's
// board, speech and signals, which is why uses of quarnLink test it first.
PlayQuarnGameKernel::PlayQuarnGameKernel(RZGame* game, bool ownsGame, GameKernelWinLink* link,
                                         const ClockTickSource& ticks,
                                         std::function<std::unique_ptr<ClockTimer>()> makeTimer)
    : PlayGameKernel(game, ownsGame, link, ticks, MakeTimer(makeTimer)),
      quarnLink(dynamic_cast<PlayQuarnGameKernelGameWinLink*>(link)),
      interfaces(*this, MakeTimer(makeTimer)) {
    // The settings go in before the level: they decide whether a handicap level uses the clock,
    // and the next step restarts the clock from the level.
    RefreshSettings();
    CreateSearchSettings();
    CreateGameEnv();
    lineTraining = std::make_unique<PlayQuarnLineTraining>(*this);
}

PlayQuarnGameKernel::~PlayQuarnGameKernel() {
    // The attached engine belongs to the window's manager and can outlive the kernel. It still
    // points at the kernel's level, offers and move listener, so these are taken from it before
    // the members go.
    DetachEngine();
    interfaces.UseNone();
}

// ---- settings ----

void PlayQuarnGameKernel::RefreshSettings() {
    recorder.SetRecording(playValues.recordEvals, playValues.recordExpected);
    turnBoard = playValues.turnBoard;
    // This switch is static in SearchSettings, so it applies to all levels, not just to the one of
    // this kernel.
    ChessEngine64::SearchSettings::SetHandicapUsesClock(playValues.handicapUseClock);
}

void PlayQuarnGameKernel::CreateSearchSettings() {
    // Mirrored first, so that the clock restarts from the product level and not from the level the
    // base kernel had before.
    playLevel.Mirror();
    RestartClockFromLevel(false);
}

void PlayQuarnGameKernel::CopyLevelForEngine(
    std::unique_ptr<ChessEngine64::SearchSettings>& target) {
    playLevel.CopyForEngine(target);
}

// ---- the environment ----

void PlayQuarnGameKernel::CreateGameEnv() {
    talk.CreateEnv();
    ActivateGameEnv();
}

// Does nothing until the board exists and is ready, so a call from the constructor may have no
// effect and the method can be called again later. A character on the board gets the English
// phrases.
void PlayQuarnGameKernel::ActivateGameEnv() {
    QuarnBoardView* board = GetBoardView();
    if (board == nullptr || !board->IsReady() || !talk.GetEnv())
        return;
    if (talk.GetEnv()->HasCharacter())
        talk.GetEnv()->LoadEnglishPhrases();
    else
        talk.GetEnv()->LoadPhrases();
}

QuarnBoardView* PlayQuarnGameKernel::GetBoardView() const {
    return quarnLink != nullptr ? quarnLink->GetBoardView() : nullptr;
}

void PlayQuarnGameKernel::ShowOpponentText(const SString& text, int flag) {
    if (quarnLink != nullptr)
        quarnLink->ShowSpeech(text, flag);
}

void PlayQuarnGameKernel::HideOpponentText(int flag) {
    if (quarnLink != nullptr)
        quarnLink->HideSpeech(flag);
}

// The three events end differently. A design change goes on to the base kernel after the rebuild;
// a removed file clears the database path if it was that file and reports false without asking the
// base; a database change is taken here and reports true.
bool PlayQuarnGameKernel::HandleAppEvent(AppEvent& event) {
    if (event.kind == kDesignChangeEvent && (event.word & kDesignRebuildsTalk) != 0) {
        talk.RebuildChatter();
    } else if (event.kind == kFileRemovedEvent) {
        if (GetDatabasePath().IsValid() && event.GetDirEntry() == GetDatabasePath())
            SetDatabasePath(DirEntry());
        return false;
    } else if (event.kind == kDatabaseChangeEvent) {
        SetDatabasePath(event.GetDirEntry());
        return true;
    }
    return PlayGameKernel::HandleAppEvent(event);
}

// ---- what the feed, the coach and the interfaces read ----

LocalEngineManager* PlayQuarnGameKernel::GetEngineManager() const {
    return GetWinLink() != nullptr ? GetWinLink()->GetEngineManager() : nullptr;
}

// ---- game flow ----

void PlayQuarnGameKernel::NewGame() {
    // The search belongs to the old game, so it is stopped before anything is cleared.
    StopEngine();
    if (EngineWrapper* engine = GetEngine())
        engine->NewGame();
    // A new game ends the infinite level, unless the window can detach its notation and let the
    // analysis go on.
    if (playLevel.Get().IsInfinite() && (quarnLink == nullptr || !quarnLink->DetachNotation()))
        SetEngineOff(false);
    if (EvalHistoryDisplay* history = coaching.GetEvalHistory())
        history->Clear();
    coaching.GetFeed().ResetForNewGame();
    coaching.GetCoach().Arm();
    recorder.ForgetExpectedMove();
    // Learning has to come before the base kernel clears the game. It also has to precede
    // StartOver and the reset of lastEngineMoveFromBook below, because IsRealGame judges the old
    // game by the recorder's move count and that flag.
    if (IsModified() && IsRealGame() && !IsColourOpen() && GetResult() != kNoResult)
        LearnFromCurrentGame();
    PlayGameKernel::NewGame();
    recorder.StartOver();
    lastEngineMoveFromBook = false;
    // A placeholder name. WriteEngineInfo compares the white player with this same text to see
    // that nobody has been entered yet.
    GetGameHeader().whitePlayer = RZPlayer(GetMessageText(kNewGameWhiteMessage));
    if (talk.GetEnv())
        talk.GetEnv()->OnNewGame();
    const bool drivenColour = IsFriendMode() || IsColourDrivingTraining();
    // The line trainer sets up every new game (its start position, a line replayed), also
    // while the engine is off.
    const int trainingColour = lineTraining->UserColour();
    // The colour constants name the user's side, also when passed to SetProgramColour. With 0
    // friend games counted the user gets White, with 1 Black, with 2 White again.
    if (IsFriendMode())
        SetProgramColour(playValues.friendGames % 2 == 0 ? kUserWhite : kUserBlack);
    else if (IsColourDrivingTraining())
        SetProgramColour(trainingColour);
    else if (turnBoard && !loading && IsColourOpen())
        if (QuarnBoardView* board = GetBoardView())
            board->SetFlipped(!board->IsFlipped());
    // With the colours given, the engine starts when it has the first move; otherwise the user
    // moves first (the engine does not take the user's side).
    if (drivenColour && !IsUserToMove() && !lineTraining->PlayProgramMove()) {
        // Reached when the user does not have the first move and the trainer had no move of its
        // own to play; otherwise the engine would answer on top of the trainer's move.
        StartClock(false);
        StartEngineSearch();
    }
}

void PlayQuarnGameKernel::SetGame(const RZGame& other) {
    // Only the outermost call clears the flag. A SetGame inside another load would otherwise end
    // the silence too early, and the rest of the load would bring announcements and comments.
    const bool outer = !loading;
    loading = true;
    PlayGameKernel::SetGame(other);
    if (outer)
        loading = false;
}

void PlayQuarnGameKernel::ComputerMove() {
    // An engine whose output is frozen is not started, in line with PlayEngineMove, which drops
    // the move of such an engine. Without an interface nothing happens.
    if (interfaces.GetCurrent() != nullptr &&
        !(GetEngineManager() != nullptr && GetEngine() != nullptr &&
          GetEngineManager()->IsOutputFrozen(GetEngine()))) {
        if (interfaces.GetCurrent()->MayThink())
            StartEngineSearch();
    }
}

bool PlayQuarnGameKernel::CanComputerMove() {
    EngineWrapper* engine = GetEngine();
    const LocalEngineManager* manager = GetEngineManager();
    const bool frozen = engine != nullptr && manager != nullptr && manager->IsOutputFrozen(engine);
    // With an interface its MayThink decides and the engine itself is not asked for;
    // EnsureEngineForVariant checks that before the search. Without an interface a loaded engine
    // is needed.
    if (interfaces.GetCurrent() != nullptr)
        return !frozen && interfaces.GetCurrent()->MayThink();
    return engine != nullptr && engine->GetEngine() != nullptr && !frozen;
}

// The first move decides the colour just while this is true. At the infinite level, or without an
// interface, the answer is false although no colour has been set.
bool PlayQuarnGameKernel::IsColourOpen() {
    return GetProgramColour() == kColourOpen && !playLevel.Get().IsInfinite() &&
           interfaces.GetCurrent() != nullptr &&
           interfaces.GetCurrent()->LetsFirstMoveDecideColour();
}

void PlayQuarnGameKernel::ResetPlay() {
    if (EngineWrapper* engine = GetEngine())
        engine->NewGame();
    ResetResultAndColour();
    RestartClockFromLevel(true);
    coaching.GetCoach().Arm();
    if (playLevel.Get().IsInfinite())
        StartEngineSearch();
}

// Tells whether the game is long enough to learn from. Take 12 plies with 6 engine moves: the game
// counts if the last engine move was calculated, since 12 is above 10, but not if it came from the
// book, which asks for more than 10 engine moves. A line of 4 plies or fewer does not count.
bool PlayQuarnGameKernel::IsRealGame() {
    if (GetCursor().GetLineLength() <= 4)
        return false;
    if (lastEngineMoveFromBook)
        return recorder.GetEngineMoves() > 10;
    const int engineMoves = recorder.GetEngineMoves();
    return engineMoves >= 1 && (GetCursor().GetLineLength() > 10 || engineMoves > 5);
}

int PlayQuarnGameKernel::ProposeAdjudicationResult() {
    // A negative verdict means that the recorded evaluations do not settle the game; the base
    // kernel's suggestion is used then.
    const int verdict = recorder.EvaluationVerdict(kAdjudicationMargin);
    return verdict >= 0 ? verdict : SuggestResult();
}

void PlayQuarnGameKernel::UserResigns() {
    if (GetResult() != kNoResult)
        return;
    // Without a move or a decided colour there is no side that could lose, so the talking opponent
    // just says that there is no game.
    if (IsColourOpen() || GetCurrentPly() == 0) {
        if (talk.GetEnv())
            talk.GetEnv()->OnNoGame();
        return;
    }
    PlayGameKernel::StopClock();
    SetGameResult(kProgramWon);
    if (talk.GetEnv())
        talk.GetEnv()->OnUserResigned();
    FinishGameDisplay();
}

void PlayQuarnGameKernel::UserOffersDraw() {
    if (GetResult() != kNoResult)
        return;
    if (GetCurrentPly() == 0) {
        if (talk.GetEnv())
            talk.GetEnv()->OnNoGame();
        return;
    }
    // The main engine is asked first and the opponent engine second, the reverse of
    // AnsweringEngine. With no engine at all the draw is declined.
    EngineWrapper* engine = GetEngine() != nullptr ? GetEngine() : GetOpponentEngine();
    if (engine != nullptr && engine->judge.WouldAcceptDraw())
        EngineAcceptsDraw();
    else
        EngineDeclinesDraw();
}

void PlayQuarnGameKernel::EngineResigns() {
    PlayGameKernel::StopClock();
    CancelBoardDrag();
    // Read before the result is set, because GetResult changes with it. In a game that is already
    // over the old result stays and the display is not finished a second time, while the talking
    // opponent still hears of the resignation.
    const bool running = GetResult() == kNoResult;
    if (running)
        SetGameResult(kProgramLost);
    if (talk.GetEnv())
        talk.GetEnv()->OnEngineResigned();
    if (running)
        FinishGameDisplay();
}

// The answer to the judge is false whatever the user thinks of the offer: the talking opponent
// voices it, the game goes on, and the user takes it up later or not.
bool PlayQuarnGameKernel::EngineOffersDraw() {
    if (GetResult() == kNoResult && talk.GetEnv())
        talk.GetEnv()->OnDrawOffer(0);
    return false;
}

void PlayQuarnGameKernel::EngineAcceptsDraw() {
    PlayGameKernel::StopClock();
    CancelBoardDrag();
    // Kept for the end of the method as in EngineResigns: a finished game keeps its result and
    // shows no message.
    const bool running = GetResult() == kNoResult;
    if (running) {
        SetGameResult(kDraw);
        if (!loading)
            ShowInformation(GetMessageText(kProgramAcceptsDrawMessage));
    }
    if (talk.GetEnv())
        talk.GetEnv()->OnDrawOffer(1);
    if (running)
        FinishGameDisplay();
}

void PlayQuarnGameKernel::EngineDeclinesDraw() {
    if (!talk.GetEnv())
        return;
    if (GetCurrentPly() == 0)
        talk.GetEnv()->OnNoGame();
    else
        talk.GetEnv()->OnDrawDeclined(0);
}

void PlayQuarnGameKernel::UserDoubles() {
    // Doubling belongs to the rated level; elsewhere, or after the result, the user hears that
    // there is no game.
    if (playLevel.Get().Kind != ChessEngine64::kLevelRatedElo || GetResult() != kNoResult) {
        if (talk.GetEnv())
            talk.GetEnv()->OnNoGame();
        return;
    }
    EngineWrapper* engine = AnsweringEngine(*this);
    if (engine == nullptr || !seriousSession.IsRunning())
        return;
    if (!seriousSession.AllowsDoubling()) {
        ShowInformation(engine->GetDisplayName() + " " +
                        GetMessageText(kDoublingRefusedNowMessage));
        return;
    }
    // The clock stands while the engine decides and the message is open. If the engine accepts,
    // StartClock(true) goes on with the time already used; if it refuses, it loses the game by
    // resigning.
    PlayGameKernel::StopClock();
    if (engine->judge.AcceptsDoubling()) {
        seriousSession.OnDoubling(RatedGame::kUserDoubled);
        ShowInformation(engine->GetDisplayName() + " " + GetMessageText(kDoublingAcceptedMessage));
        StartClock(true);
    } else {
        StopEngine();
        EngineResigns();
    }
}

void PlayQuarnGameKernel::EngineDoubles() {
    EngineWrapper* engine = AnsweringEngine(*this);
    if (engine == nullptr || !seriousSession.IsRunning() || GetResult() != kNoResult)
        return;
    // The mirror image of UserDoubles: a yes records the doubling and lets the clock go on, a no
    // counts as the user's resignation.
    if (AskYesNo(engine->GetDisplayName() + " " + GetMessageText(kEngineDoublesMessage), 0)) {
        seriousSession.OnDoubling(RatedGame::kEngineDoubled);
        StartClock(true);
    } else {
        UserResigns();
    }
}

void PlayQuarnGameKernel::OnResultCounted() {
    // The friend score depends on who won from the user's side, so a result with the colour still
    // open is not counted.
    if (IsFriendMode() && GetResult() != kNoResult && !IsColourOpen())
        friend_record::Count(playValues, GetUserColour(), GetResult());
}

void PlayQuarnGameKernel::OnResultChanged() {
    OnGameResultSet(GetResult());
}

// A result that is taken back arrives here as kNoResult. The talking opponent is told of it, but
// nothing is counted and a rated session goes on.
void PlayQuarnGameKernel::OnGameResultSet(int result) {
    if (talk.GetEnv())
        talk.GetEnv()->OnGameResult(result);
    if (result != kNoResult)
        OnResultCounted();
    if (result != kNoResult && seriousSession.IsRunning())
        EndSeriousGame(result);
}

void PlayQuarnGameKernel::EndSeriousGame(int result) {
    // The level leaves the rated kind first, so the listener called below already finds the kernel
    // at an ordinary level.
    playLevel.EndRated();
    // The end is told once; the window asks the session whether it still runs.
    if (SeriousGameEnd* end = std::exchange(seriousGameEnd, nullptr))
        end->SeriousGameEnded();
    // The session is closed last, after the window has been told. It needs the user's colour to
    // turn White's or Black's win into a win or a loss of the user.
    seriousSession.GameOver(result, GetUserColour() == kUserWhite);
}

bool PlayQuarnGameKernel::CanCancelSeriousGame() {
    return seriousSession.IsRunning() && seriousSession.GetState() == RatedGame::kCancellable &&
           GetCursor().GetLineLength() < kCancellablePlies;
}

void PlayQuarnGameKernel::CancelSeriousGame() {
    // Dropped before anything else, so that a cancelled game is not reported to the window as one
    // that ended.
    seriousGameEnd = nullptr;
    // The stopped game's clock stands: no side's time runs on uncounted.
    PlayGameKernel::StopClock();
    playLevel.EndRated();
    seriousSession.Cancel();
}

void PlayQuarnGameKernel::FinishGameDisplay() {
    Refresh(false, true);
}

void PlayQuarnGameKernel::AnnounceMate() {
    if (loading)
        return;
    // The environment has the first say, and true means that it announced the mate itself. If it
    // did not, the plain announcement follows just when talk is switched off.
    if (talk.GetEnv() && talk.GetEnv()->OnMate())
        return;
    if (!playValues.talk)
        PlayGameKernel::AnnounceMate();
}

void PlayQuarnGameKernel::AnnounceStalemate() {
    if (loading)
        return;
    if (talk.GetEnv() && talk.GetEnv()->OnStalemate())
        return;
    if (!playValues.talk)
        PlayGameKernel::AnnounceStalemate();
}

void PlayQuarnGameKernel::AnnounceOtherEnd(int code) {
    if (!loading)
        PlayGameKernel::AnnounceGameEnd(code);
}

void PlayQuarnGameKernel::ToggleTraining(int kind) {
    lineTraining->GetTrainer().Toggle(kind);
}

// Plays a move from the training tree for either side. The program's move goes in like an engine
// move; the user's move is looked up among the legal moves first, and false is returned if it is
// not there.
bool PlayQuarnGameKernel::PlayTrainingMove(const MoveNode& node, bool asProgramMove) {
    const Move move(node);
    if (asProgramMove)
        return EnterProgramMove(move, GameCursor::kModeOverwrite);
    const std::unique_ptr<MoveList> moves(GetCursor().position->NewMoveList(true, true));
    for (int i = 0; i < moves->GetCount(); ++i) {
        const CompactMove& entry = moves->At(i);
        // A node without a promotion piece matches on its squares alone, so a pawn move to the
        // last rank takes the first promotion in the list. The entry of the list is played, not
        // the node's move.
        if (entry.from == move.from && entry.to == move.to &&
            (move.promotion == 0 || entry.promotion == move.promotion))
            return ExecuteMove(Move(entry), LineTrainer::kTreeMoveMode, false, false);
    }
    return false;
}

// The kinds 1 to 3 fix the user's colour for the whole game. With the engine off they do not, and
// the board is not turned for them.
bool PlayQuarnGameKernel::IsColourDrivingTraining() const {
    const int kind = lineTraining->GetTrainer().GetKind();
    return kind >= 1 && kind <= 3 && !playLevel.Get().IsInfinite();
}

void PlayQuarnGameKernel::UpdateAfterMove() {
    // Sets the user's side at the bottom after each move instead of toggling it, so repeated calls
    // do no harm. While the colour is open the board stays as it is.
    if ((turnBoard || IsFriendMode() || IsColourDrivingTraining()) && !IsColourOpen())
        if (QuarnBoardView* board = GetBoardView())
            board->SetFlipped(GetUserColour() == kUserBlack);
    // When the user has the move, the last move is the opponent's, and that is the one marked. At
    // ply 0 there is no last move to draw.
    if (IsUserToMove() && GetCurrentPly() > 0 && playValues.markMoveArrow)
        ShowMoveArrow(Move(GetCursor().GetLastMove()), 2);
    if (talk.GetEnv())
        talk.GetEnv()->OnPositionUpdated();
    if (EvalHistoryDisplay* history = coaching.GetEvalHistory())
        history->SetPerspective(GetUserColour() == kUserBlack);
    if (afterMoveUpdate.IsSet())
        afterMoveUpdate.Call(nullptr);
}

void PlayQuarnGameKernel::RearmMoveTutor() {
    if (quarnLink == nullptr)
        return;
    // The tutor is armed at the infinite level, and otherwise on the user's turn or while the
    // colour is open. In a rated game or a tactical training it stays unarmed.
    const bool armed =
        playLevel.Get().IsInfinite() || (MayEngineMove() && (IsColourOpen() || IsUserToMove()));
    quarnLink->RearmMoveTutor(armed);
}

// Despite its name this does not stop the engine from moving: it is false in a rated game, where
// the engine plays on. It tells whether help is allowed, and the coach, the tutor and the holding
// of replies depend on it.
bool PlayQuarnGameKernel::MayEngineMove() {
    return !seriousSession.IsRunning() && !tacticalTraining.IsRunning();
}

RZPlayer PlayQuarnGameKernel::MakeUserPlayer() {
    if (tournament.version && tournament.opponent.Len() != 0)
        return RZPlayer(tournament.opponent);
    return PlayGameKernel::MakeUserPlayer();
}

RZPlayer PlayQuarnGameKernel::MakeOpponentPlayer() {
    const EngineWrapper* engine = GetEngine();
    if (engine == nullptr || engine->GetEngine() == nullptr)
        return PlayGameKernel::MakeOpponentPlayer();
    return RZPlayer(engine->GetDisplayName());
}

void PlayQuarnGameKernel::SetClockLimit(std::int32_t value) {
    if (tournament.version)
        tournament.operatingTime = value;
}

// ---- interfaces ----

void PlayQuarnGameKernel::SetPlayInterface(bool on) {
    if (on)
        interfaces.UsePlay();
    else
        interfaces.UseNone();
    coaching.GetCoach().Arm();
    syncAnalysis.Stop();
}

void PlayQuarnGameKernel::SwitchToPlayInterface() {
    // The tutor setting comes back here because the analysis, match and Monte Carlo interfaces
    // switch the coach off. A change between interfaces that skipped this step would leave the
    // coach silent.
    coaching.GetCoach().coachOn = playValues.tutor;
    syncAnalysis.Stop();
    interfaces.UsePlay();
}

void PlayQuarnGameKernel::SwitchToAnalysisInterface(bool analyse) {
    coaching.GetCoach().coachOn = false;
    syncAnalysis.Stop();
    interfaces.UseAnalysis(analyse);
    // With analyse the engine starts on the current position at once, and UpdateCoach empties the
    // feed if the level is infinite. Without it the engine stays still and its panes are reset.
    if (analyse) {
        UpdateCoach();
        StartEngineSearch();
    } else if (LocalEngineManager* manager = GetEngineManager()) {
        manager->ResetMainPane();
        manager->ResetEngineWindow(GetEngine());
    }
}

void PlayQuarnGameKernel::SwitchToEngineMatchInterface() {
    coaching.GetCoach().coachOn = false;
    syncAnalysis.Stop();
    interfaces.UseMatch();
}

void PlayQuarnGameKernel::SwitchToMonteCarloInterface() {
    coaching.GetCoach().coachOn = false;
    syncAnalysis.Stop();
    interfaces.UseMonteCarlo();
}

// ---- engine binding ----

EngineWrapper* PlayQuarnGameKernel::GetEngine() const {
    LocalEngineManager* manager = GetEngineManager();
    if (manager == nullptr)
        return nullptr;
    return manager->GetMainWrapper() != nullptr ? manager->GetMainWrapper()
                                                : manager->GetMainEngine();
}

// Without a window engine the coach falls back to the driver engine. Other code that uses
// GetEngine sees no engine in that case.
EngineWrapper* PlayQuarnGameKernel::GetCoachEngine() const {
    EngineWrapper* managed = GetEngine();
    return managed != nullptr ? managed : driverEngine;
}

void PlayQuarnGameKernel::SetDriverEngine(EngineWrapper* engine) {
    // The coaching lets go of the old driver engine while the pointer to it is still known.
    // Setting the same engine again skips this but follows it anew below.
    if (driverEngine != nullptr && driverEngine != engine)
        coaching.LeaveEngine(*driverEngine);
    driverEngine = engine;
    // The loaded engine's session is new: its evaluations reach the coach's watcher again.
    if (engine != nullptr)
        coaching.GetFeed().FollowEngine(*engine);
}

CoachMonitor* PlayQuarnGameKernel::GetCoachMonitor() const {
    return coaching.GetMonitor();
}

EngineOutputWindow* PlayQuarnGameKernel::GetEngineOutputPane() const {
    LocalEngineManager* manager = GetEngineManager();
    return manager != nullptr ? manager->FindEngineWindow(GetEngine()) : nullptr;
}

void PlayQuarnGameKernel::SwitchMainEngine(EngineWrapper* wrapper) {
    // Detached before the switch, while the manager still holds the old engine. DetachEngine
    // cleans up just the engines the manager contains, so afterwards the callbacks could stay
    // behind.
    DetachEngine();
    if (LocalEngineManager* manager = GetEngineManager())
        manager->SetMainEngine(wrapper);
    AttachEngine(true);
}

// Remembers the engine and its wrapper's switches so that LoadEngineFromSpec can bring them back.
// It has to run before UnloadEngine, which empties the wrapper. Without a wrapper specTarget stays
// null, and the later load does nothing.
void PlayQuarnGameKernel::CaptureEngineSpec() {
    EngineWrapper* engine = GetEngine();
    engineSpec = std::make_unique<ChessEngine64::EngineSpec>();
    specTarget = engine;
    if (engine == nullptr || engine->GetEngine() == nullptr)
        return;
    engineSpec->CopyFromEngine(engine->GetEngine());
    engineSpec->CopyWrapperSwitches(*engine);
}

void PlayQuarnGameKernel::LoadEngineFromSpec() {
    if (specTarget == nullptr || !engineSpec)
        return;
    SetStatusText(quarnLink, GetMessageText(kLoadingEngineMessage) + "...");
    engineSpec->LoadEngine(*specTarget);
    if (LocalEngineManager* manager = GetEngineManager())
        manager->SetMainEngine(specTarget);
    // The spec serves for one load. With both members cleared, a second call returns at the top.
    engineSpec.reset();
    specTarget = nullptr;
    AttachEngine(true);
    SetStatusText(quarnLink, SString());
}

bool PlayQuarnGameKernel::IsEngineSearching() const {
    const EngineWrapper* engine = GetEngine();
    return engine != nullptr && engine->IsSearching();
}

// At the infinite level the engine counts as idle even while it analyses, because it owes no move.
// No engine counts as idle too.
bool PlayQuarnGameKernel::IsEngineIdle() const {
    return GetEngine() == nullptr || playLevel.Get().IsInfinite() || !IsEngineSearching();
}

bool PlayQuarnGameKernel::IsEngineUnmanaged() const {
    const LocalEngineManager* manager = GetEngineManager();
    return attached != nullptr && (manager == nullptr || !manager->ContainsWrapper(attached));
}

// Binds the main engine to the kernel, letting go of a different one first. For the engine already
// attached, settings and callbacks are installed again, which is how changed play values reach its
// judge.
void PlayQuarnGameKernel::AttachEngine(bool reselect) {
    EngineWrapper* engine = GetEngine();
    if (engine != attached)
        DetachEngine();
    if (engine == nullptr)
        return;
    attached = engine;
    engine->SetSearchSettings(&playLevel.Get());
    InstallEngineCallbacks(*engine);
    if (reselect)
        SetOpponentEngine(engine);
}

void PlayQuarnGameKernel::DetachEngine() {
    if (attached == nullptr)
        return;
    // The pointer is used just when the manager still contains the wrapper, since a wrapper
    // removed from the window may be gone. In that case the kernel simply forgets it.
    if (GetEngineManager() != nullptr && GetEngineManager()->ContainsWrapper(attached)) {
        attached->Stop();
        attached->SetGameContext(nullptr);
        attached->judge.resignListener = nullptr;
        attached->judge.drawOfferListener = nullptr;
        attached->judge.doublingOfferListener = nullptr;
        attached->UseDefaultSettings();
    }
    attached = nullptr;
    SetOpponentEngine(nullptr);
}

// The play values and the state of the rated session are read at this moment. An engine attached
// before a rated game began has no doubling listener until it is attached once more.
void PlayQuarnGameKernel::InstallEngineCallbacks(EngineWrapper& wrapper) {
    wrapper.SetGameContext(interfaces.GetEngineMoveListener());
    wrapper.judge.settings.Resign = playValues.resign;
    wrapper.judge.settings.Draw = playValues.draw;
    wrapper.judge.settings.Doubling = playValues.doubling;
    wrapper.judge.resignListener = &offers;
    wrapper.judge.drawOfferListener = &offers;
    // The engine offers doublings only in rated games.
    wrapper.judge.doublingOfferListener = seriousSession.IsRunning() ? &offers : nullptr;
}

void PlayQuarnGameKernel::SetEngineFinishedCallback(ChessEngine64::EngineSearchListener* listener) {
    interfaces.SetEngineMoveListener(listener);
    if (attached != nullptr)
        attached->SetGameContext(interfaces.GetEngineMoveListener());
}

void PlayQuarnGameKernel::SetEngineBook(ChessEngine64::OpeningsBook* book) {
    if (EngineWrapper* engine = GetEngine()) {
        engine->SetBook(book);
        engine->ApplyBookSettings();
    }
}

// No variant is looked at: this checks that an engine is loaded and attaches it if another one, or
// none, was attached. It runs before each search started by StartEngineSearch, so a changed main
// engine gets the kernel's level in time.
bool PlayQuarnGameKernel::EnsureEngineForVariant() {
    EngineWrapper* engine = GetEngine();
    if (engine == nullptr || engine->GetEngine() == nullptr)
        return false;
    if (engine != attached)
        AttachEngine(true);
    return true;
}

void PlayQuarnGameKernel::WriteEngineInfo() {
    EngineWrapper* engine = GetEngine();
    if (engine == nullptr || engine->GetEngine() == nullptr)
        return;
    engine->NewGame();
    const RZPlayer enginePlayer = MakeOpponentPlayer();
    const RZPlayer userPlayer = MakeUserPlayer();
    GameHeader& header = GetGameHeader();
    // With a known colour both names are written. With an open colour the engine is entered as
    // Black if White still has the placeholder from NewGame; the names of other games are left
    // alone.
    if (GetUserColour() == kUserBlack) {
        header.whitePlayer = enginePlayer;
        header.blackPlayer = userPlayer;
    } else if (GetUserColour() == kUserWhite) {
        header.whitePlayer = userPlayer;
        header.blackPlayer = enginePlayer;
    } else if (header.whitePlayer.GetDisplayName() == GetMessageText(kNewGameWhiteMessage)) {
        header.blackPlayer = enginePlayer;
    }
    Refresh(false, true);
}

void PlayQuarnGameKernel::UnloadEngine() {
    EngineWrapper* engine = GetEngine();
    if (engine == nullptr)
        return;
    SetStatusText(quarnLink, GetMessageText(kUnloadingEngineMessage) + "...");
    // The search ends before book and engine are taken away. The wrapper itself remains with a
    // null engine, which is why other methods test both the wrapper and its GetEngine.
    engine->Stop();
    engine->SetBook(nullptr);
    engine->SetEngine(nullptr);
    SetStatusText(quarnLink, SString());
}

void PlayQuarnGameKernel::ReleaseEngineAndMute() {
    UnloadEngine();
    // Two separate settings, one of the product and one of the base kernel, both have to go off
    // for move times to stop being stored.
    playValues.annoTime = false;
    PlaySettings values = PlayGameKernel::GetPlaySettings();
    values.storeMoveTimes = false;
    SetPlaySettings(values);
}

void PlayQuarnGameKernel::ReleaseEngine() {
    UnloadEngine();
    SetModified(true);
}

// ---- searching and moving ----

void PlayQuarnGameKernel::PrepareSearch() {
    if (EngineWrapper* engine = GetEngine())
        engine->PrepareGameSearch(GetCursor());
}

void PlayQuarnGameKernel::StartSearch() {
    EngineWrapper* engine = GetEngine();
    if (engine == nullptr || GetResult() != kNoResult)
        return;
    // The clock starts before the engine. OnEngineFinished stops it, so if an answer came at once
    // the other order would leave the clock running after the move.
    StartClock(false);
    engine->PlayBookOrSearch();
    tournament.Log("Search start");
}

void PlayQuarnGameKernel::StartEngineSearch() {
    if (!EnsureEngineForVariant())
        return;
    PrepareSearch();
    StartSearch();
}

// Stops clock, search, synchronous analysis and the coach's warning together. Without an engine it
// returns at once and leaves the clock as it is, so CancelSeriousGame stops the clock itself.
void PlayQuarnGameKernel::StopEngine() {
    EngineWrapper* engine = GetEngine();
    if (engine == nullptr)
        return;
    PlayGameKernel::StopClock();
    engine->Stop();
    syncAnalysis.Stop();
    coaching.GetCoach().SetWarning(false);
}

void PlayQuarnGameKernel::MoveNow() {
    EngineWrapper* engine = GetEngine();
    if (engine == nullptr)
        return;
    PlayGameKernel::StopClock();
    // Unlike StopEngine this asks for a move, and the coach's warning is not touched.
    engine->MoveNow();
    syncAnalysis.Stop();
}

void PlayQuarnGameKernel::OnEngineFinished(EngineWrapper* wrapper) {
    if (wrapper == nullptr)
        wrapper = GetEngine();
    if (wrapper == nullptr)
        return;
    // The clock stops even if the move is then held for the coach, so the waiting costs the engine
    // no time. A null wrapper stands for the main engine.
    PlayGameKernel::StopClock();
    if (!HoldProgramMove(*wrapper))
        PlayEngineMove(*wrapper);
}

bool PlayQuarnGameKernel::HoldProgramMove(EngineWrapper& engine) {
    // A reply is held just where the coach may speak: not while loading, in a rated game or
    // tactical training, with the engine off, or in sparring. A held move enters later through
    // PlayEngineMoveForCoach.
    if (loading || !MayEngineMove() || playLevel.Get().IsInfinite() || IsSparring())
        return false;
    return coaching.HoldReply(engine, &engine == driverEngine);
}

void PlayQuarnGameKernel::PlayEngineMoveForCoach() {
    coaching.PlayHeldMove();
}

void PlayQuarnGameKernel::PlayEngineMove(EngineWrapper& wrapper) {
    // A search can end after the game was decided or the engine switched off; its move is dropped
    // here.
    if (!wrapper.HasBestMove() || GetResult() != kNoResult || playLevel.Get().IsInfinite())
        return;
    Move move;
    // Equal squares mean that there is no move. ChooseMove is asked although HasBestMove was true,
    // as the level may pick another move than the best one.
    if (!wrapper.ChooseMove(move) || move.from == move.to)
        return;
    const LocalEngineManager* manager = GetEngineManager();
    if (manager != nullptr && manager->IsOutputFrozen(&wrapper))
        return;
    // The engine's judge has weighed the search already (a resignation ended the game).
    lastEngineMoveFromBook = wrapper.inBook;
    // Fetched before the move is entered, because the hooks run by EnterProgramMove can start new
    // work on the same engine. It is passed on just when the move was accepted, since it belongs
    // to the position after it.
    const Move ponder = wrapper.GetPonderMove();
    if (EnterProgramMove(move, GameCursor::kModeOverwrite) && ponder.from != ponder.to)
        OnExpectedMove(ponder);
}

void PlayQuarnGameKernel::OnExpectedMove(const Move& move) {
    recorder.ExpectMove(move, CurrentPosition());
}

// Unguarded, one move goes back without conditions. Guarded, the move must be recent enough, and
// the number of plies is chosen so that the user has the move again.
bool PlayQuarnGameKernel::TakeBack(bool guarded) {
    if (!guarded) {
        ReleaseClockHold();
        PlayGameKernel::StopClock();
        CancelPendingMove();
        StartClock(false);
        return true;
    }
    const int ply = GetCurrentPly();
    if (ply == 0 || GetRunningElapsed() >= kTakeBackTurnLimit)
        return false;
    int plies = 1;
    // While the engine is still thinking, the last ply is the user's own and one is enough.
    // Otherwise the reply goes too: at ply 6 the move time stored for ply 5 is tested, and the
    // game returns to ply 4.
    if (!IsEngineSearching()) {
        if (ply < 2 || GetClock().GetMoveTimeAtPly(ply - 1) >= kTakeBackReplyLimit)
            return false;
        plies = 2;
    }
    PlayGameKernel::StopClock();
    for (int i = 0; i < plies; ++i)
        CancelPendingMove();
    StartClock(true);
    coaching.GetCoach().Arm();
    return true;
}

void PlayQuarnGameKernel::UpdateCoach() {
    // Where the coach must not help, the feed is emptied at each ply instead of followed, so no
    // old score is left to warn about.
    if (!MayEngineMove() || playLevel.Get().IsInfinite() || IsSparring())
        coaching.GetFeed().ResetForNewGame();
    else
        coaching.GetFeed().StartPly(GetCursor());
}

// ---- levels ----

void PlayQuarnGameKernel::SetTimeControl(const TimeControl periods[3]) {
    // Both levels are written directly because no mirror follows here.
    playLevel.Get().SetTimeControl(periods);
    PlayGameKernel::SetTimeControl(periods);
}

void PlayQuarnGameKernel::PrepareSeriousGame() {
    StopEngine();
    ApplyLevel(false, false);
}

void PlayQuarnGameKernel::ApplyMatchSettings(bool restartBook, bool reselect) {
    // Differs from ApplyLevel in leaving the current interface in place and in giving the engine
    // the level through AttachEngine.
    playLevel.Mirror();
    EngineWrapper* engine = GetEngine();
    if (engine == nullptr)
        return;
    engine->lineCount = 1;
    if (restartBook)
        ApplyBookPreset();
    if (reselect)
        AttachEngine(true);
}

void PlayQuarnGameKernel::ApplyLevel(bool restartBook, bool reselect) {
    // The current interface can refuse a level. The call then ends before the mirror, so the base
    // kernel keeps its level.
    if (interfaces.GetCurrent() != nullptr && !interfaces.GetCurrent()->AcceptsLevel())
        return;
    playLevel.Mirror();
    if (EngineWrapper* engine = GetEngine())
        engine->lineCount = 1;
    // At the infinite level reselect decides between analysing and standing still:
    // ApplyLevel(false, true) starts the analysis, ApplyLevel(false, false) leaves the engine
    // idle. In the other branch it has no effect.
    if (playLevel.Get().IsInfinite()) {
        SwitchToAnalysisInterface(reselect);
    } else {
        SwitchToPlayInterface();
        if (restartBook)
            ApplyBookPreset();
    }
    if (!IsSparring() && quarnLink != nullptr)
        quarnLink->RemoveSparringSignal();
}

void PlayQuarnGameKernel::SetEngineOff(bool on) {
    const bool analysisFlag = interfaces.IsAnalysing();
    // Nothing to do if the state is already the wanted one. The exception is on with the infinite
    // level set but no analysis running: that call goes through and starts the analysis.
    if (on == playLevel.Get().IsInfinite() && !(on && !analysisFlag))
        return;
    playLevel.Get().SetInfinite(on);
    SetInfiniteAnalysis(on);
    StopEngine();
    ApplyLevel(false, true);
}

void PlayQuarnGameKernel::SwitchOffEngine() {
    // Works as a switch. If the engine is off and idle, the call starts the analysis; from play or
    // from a running analysis it leads to the idle state, as the last argument below is false.
    if (IsEngineOffIdle()) {
        SetEngineOff(true);
        return;
    }
    playLevel.Get().SetInfinite(true);
    SetInfiniteAnalysis(true);
    StopEngine();
    ApplyLevel(false, false);
}

bool PlayQuarnGameKernel::IsEngineOffIdle() {
    return playLevel.Get().IsInfinite() && !interfaces.IsAnalysing();
}

bool PlayQuarnGameKernel::SetLevelFriend(bool newGame) {
    // The clock is stopped before the question, so it stands also after a cancelled dialog, while
    // the level stays as it was.
    PrepareLevelDialog(*this);
    const std::int32_t games = playValues.friendGames;
    // Two points a game make 100 percent: a score of 6 from 4 games gives 6 * 50 / 4 = 75. Without
    // games the division is avoided.
    const std::int32_t percent = games > 0 ? playValues.friendScore * 50 / games : 0;
    std::int32_t value =
        static_cast<std::int16_t>(-friend_record::Strength(games, playValues.friendScore));
    if (!levelQuestions || !levelQuestions->AskFriend(games, percent, value))
        return false;
    if (playLevel.Get().IsInfinite() && (quarnLink == nullptr || !quarnLink->DetachNotation()))
        playLevel.Get().SetInfinite(false);
    // The dialog works with the negated strength, so the sign is turned back here: a strength of
    // 300 is offered as -300 and, if left alone, becomes level 300.
    playLevel.Get().SetHandicapLevel(-value);
    ApplyLevel(true, true);
    if (newGame)
        NewGame();
    return true;
}

void PlayQuarnGameKernel::SetFriendLevel(std::int32_t value) {
    // Changes and mirrors the level alone. Interface, book and running game are not touched,
    // unlike in SetLevelFriend.
    playLevel.Get().SetHandicapLevel(-value);
    playLevel.Mirror();
}

bool PlayQuarnGameKernel::SetLevelSparring(bool newGame) {
    PrepareLevelDialog(*this);
    if (!levelQuestions || !levelQuestions->AskSparring())
        return false;
    if (playLevel.Get().IsInfinite())
        playLevel.Get().SetInfinite(false);
    if (!playLevel.Get().Sparring)
        playLevel.Get().Sparring = std::make_unique<ChessEngine64::SparringChooser>();
    // The chooser is made once and reused, and it reads position, engine and coach monitor through
    // this host. The host has to be there before the level turns to sparring and a search asks the
    // chooser.
    playLevel.Get().Sparring->Host = &playLevel;
    playLevel.Get().SetSparring();
    ApplyLevel(true, true);
    if (playValues.sparringSignal && quarnLink != nullptr)
        quarnLink->ShowSparringSignal();
    if (newGame)
        NewGame();
    return true;
}

bool PlayQuarnGameKernel::SetLevelHandicap(bool newGame) {
    PrepareLevelDialog(*this);
    // The dialog edits a copy, so a cancelled one leaves the level untouched. The copy carries the
    // values without the evaluators.
    PlayerPersonality record = playLevel.Get().personality;
    if (!levelQuestions || !levelQuestions->AskHandicap(record))
        return false;
    if (playLevel.Get().IsInfinite())
        playLevel.Get().SetInfinite(false);
    playLevel.Get().SetPersonality(record);
    ApplyLevel(true, true);
    if (newGame)
        NewGame();
    return true;
}

bool PlayQuarnGameKernel::SetPositionHandicap() {
    std::unique_ptr<ChessPosition> position(
        static_cast<ChessPosition*>(CreatePosition(Variant::kClassical)));
    position->SetStartPosition();
    bool blackAtBottom = false;
    const int choice =
        levelQuestions ? levelQuestions->AskOdds(
                             *position, playLevel.Get().personality.lastOddsChoice, blackAtBottom)
                       : -1;
    // A negative choice is a cancelled dialog, and the same value stands in when nobody can be
    // asked.
    if (choice < 0)
        return false;
    // The new game comes before the odds position is set. In the other order NewGame would clear
    // the position again.
    NewGame();
    playLevel.Get().personality.lastOddsChoice = choice;
    ApplyLevel(true, true);
    SetStartPosition(*position);
    if (QuarnBoardView* board = GetBoardView())
        board->SetFlipped(blackAtBottom);
    if (EngineWrapper* engine = GetEngine())
        engine->bookAfterSetUp = true;
    Refresh(true, true);
    return true;
}

// Sets the program up for its strongest play with sounds and talk off and recording on. The result
// tells just whether the book is fit for learning: with checkBook false it is false although the
// settings were applied.
bool PlayQuarnGameKernel::SetLevelOptimal(bool adjustHash, bool checkBook) {
    (void)adjustHash;
    playValues.chatter = playValues.talk = false;
    playValues.music = 0;
    playValues.moveSound = playValues.readNotation = playValues.posTutorNota = false;
    playValues.annoTime = playValues.recordEvals = playValues.recordExpected = true;
    // The recorder has its own copy of the two recording switches set above, so they have no
    // effect before this call.
    RefreshSettings();
    if (quarnLink != nullptr)
        quarnLink->RefreshMoveTutor();
    playLevel.Get().RunClock = false;
    EngineWrapper* engine = GetEngine();
    if (engine != nullptr) {
        engine->bookSwitch = true;
        engine->permanentBrain = true;
        engine->ApplyBookPreset3();
    }
    ChessEngine64::ApplicationBookSettings& book = ChessEngine64::GetApplicationBookSettings();
    book.useBook = true;
    book.bookType = 0;
    book.play.SetOptimal();
    if (!checkBook)
        return false;
    auto* tree = engine != nullptr ? dynamic_cast<RtgBook*>(engine->GetBook()) : nullptr;
    PositionTree* positions = tree != nullptr ? tree->GetTree() : nullptr;
    // The first reason that applies is shown: no tree book, too few positions, or no write access.
    // Write access is the bit 2 of the mode, so 3 passes and 1 does not.
    int message = 0;
    if (tree == nullptr)
        message = kNoTreeBookMessage;
    else if (positions == nullptr || positions->GetPositionCount() < kOptimalBookPositions)
        message = kSmallBookMessage;
    else if ((positions->GetAccessMode() & 2) == 0)
        message = kReadOnlyBookMessage;
    if (message != 0) {
        ShowInformation(GetMessageText(message));
        return false;
    }
    return true;
}

void PlayQuarnGameKernel::SetLevelOptimalWithPreset() {
    SetLevelOptimal(false, false);
    // These values replace the ones SetLevelOptimal has just written to the engine and the
    // application's book settings, so they must come after it.
    if (EngineWrapper* engine = GetEngine())
        engine->ApplyBookPreset4();
    ChessEngine64::ApplicationBookSettings& book = ChessEngine64::GetApplicationBookSettings();
    book.useBook = true;
    book.bookType = 0;
    book.play = {300, 100, 500, 5, 50};
}

bool PlayQuarnGameKernel::SetLevelFixedTime(std::int32_t seconds) {
    // A value below 1 asks the user. The level keeps hundredths of a second, so a stored 1500 is
    // offered as 15.
    if (seconds < 1) {
        seconds = playLevel.Get().PerMovePeriod.time / 100;
        if (!levelQuestions ||
            !levelQuestions->AskNumber(seconds, 1, 99999, kSecondsPerMoveMessage))
            return false;
    }
    // Held during the change, so that the clock does not run on between the old level and the new
    // one.
    HoldClock();
    playLevel.Get().SetSecondsPerMove(seconds);
    ApplyLevel(true, true);
    RestartClockFromLevel(false);
    ReleaseClockHold();
    // Before the first move nobody's time should run, although the restart and the release may
    // have set the clock going.
    if (GetCurrentPly() == 0)
        PlayGameKernel::StopClock();
    // A search under the old level would go on with its old limits, so it is stopped and begun
    // again.
    if (IsEngineSearching()) {
        StopEngine();
        ComputerMove();
    }
    return true;
}

bool PlayQuarnGameKernel::SetLevelFixedDepth() {
    // The dialog needs a start value within its range: 0 plies from a level without fixed depth
    // becomes 1, and 60 becomes 50.
    std::int32_t depth = std::clamp<std::int32_t>(playLevel.Get().Plies, 1, 50);
    if (!levelQuestions || !levelQuestions->AskNumber(depth, 1, 50, kDepthMessage))
        return false;
    HoldClock();
    playLevel.Get().SetPlies(depth);
    ApplyLevel(true, true);
    GetClock().Recompute();
    ReleaseClockHold();
    if (GetCurrentPly() == 0)
        PlayGameKernel::StopClock();
    if (IsEngineSearching()) {
        StopEngine();
        ComputerMove();
    }
    return true;
}

void PlayQuarnGameKernel::ApplyBookPreset() {
    // Friend, handicap and sparring levels share one set of book values, the other levels get the
    // normal one. The application's settings and the engine's are separate, so the choice is made
    // for both.
    const bool fun = IsFriendMode() || IsHandicap() || IsSparring();
    ChessEngine64::ApplicationBookSettings& book = ChessEngine64::GetApplicationBookSettings();
    book.useBook = true;
    book.bookType = 1;
    if (fun)
        book.play.SetHandicap();
    else
        book.play.SetNormal();
    if (EngineWrapper* engine = GetEngine()) {
        if (fun)
            engine->ApplyBookPreset1();
        else
            engine->ApplyBookPreset2();
    }
}

void PlayQuarnGameKernel::WriteEventHeader() {
    GameHeader& header = GetGameHeader();
    // These levels name themselves as the event. The time control is added just when they are
    // played with the clock.
    if (IsFriendMode() || IsHandicap() || IsSparring()) {
        header.tournament = RZTournament(playLevel.Get().GetLevelText(), SString(), 0);
        if (!playValues.handicapUseClock)
            return;
    }
    StoreTimeControlInGame();
}

bool PlayQuarnGameKernel::IsFixedTimeRunning() {
    return playLevel.Get().IsAverageSecondsPerMove() && !IsClockStopped();
}

// ---- coach and board links ----

void PlayQuarnGameKernel::SuspendBoardLinks() {
    // A second suspension would store the already paused settings as the ones to go back to.
    if (linksSuspended)
        return;
    linksSuspended = true;
    coaching.GetCoach().coachOn = false;
    turnBoard = false;
    settingsPause.Suspend(playValues, GetBoardView());
}

void PlayQuarnGameKernel::ResumeBoardLinks() {
    if (!linksSuspended)
        return;
    linksSuspended = false;
    // The stored settings come back first, because the two lines after it read the tutor and board
    // switches from them.
    settingsPause.Resume(playValues, GetBoardView());
    coaching.GetCoach().coachOn = playValues.tutor;
    turnBoard = playValues.turnBoard;
}

void PlayQuarnGameKernel::LeaveForOperation() {
    // The order matters: the search stops, then the spec is taken from the engine that is still
    // loaded, and then the engine goes.
    StopEngine();
    CaptureEngineSpec();
    UnloadEngine();
    if (talk.GetEnv())
        talk.GetEnv()->OnEngineSessionStart();
    SuspendBoardLinks();
}

void PlayQuarnGameKernel::ReturnToPlay() {
    // The settings return before the engine, since attaching it copies the resign, draw and
    // doubling switches, and before the interface, which reads the tutor switch.
    ResumeBoardLinks();
    LoadEngineFromSpec();
    SwitchToPlayInterface();
}

// ---- the move hooks ----

void PlayQuarnGameKernel::BeforeEngineMove(const Move& move) {
    OnEngineMoveExecuting(move);
}

void PlayQuarnGameKernel::AfterEngineMove(const Move& move) {
    OnEngineMoveExecuted(move);
}

void PlayQuarnGameKernel::BeforeUserMove(const Move& move) {
    OnUserMoveExecuting(move);
}

void PlayQuarnGameKernel::AfterUserMove(const Move& move) {
    OnUserMoveExecuted(move);
}

void PlayQuarnGameKernel::OnEngineMoveExecuting(const Move& move) {
    PlayGameKernel::BeforeEngineMove(move);
    RecordEvaluation();
    if (!tournament.IsLogging())
        return;
    const EngineWrapper* engine = GetEngine();
    if (lastEngineMoveFromBook)
        tournament.Log("Book: " + MoveText(move));
    else if (engine != nullptr)
        tournament.Log(engine->GetDisplayName() + ": " + MoveText(move));
    else
        tournament.Log(MoveText(move));
}

void PlayQuarnGameKernel::OnEngineMoveExecuted(const Move& move) {
    recorder.CountEngineMove();
    const bool engineOn = !playLevel.Get().IsInfinite();
    // The side that just moved is the engine's. After 1.e2e4 by the engine Black is to move, so
    // the user gets Black.
    if (engineOn && IsColourOpen())
        SetProgramColour(!CurrentPosition().IsBlackToMove() ? kUserWhite : kUserBlack);
    const ChessPosition* position = CurrentPosition().AsChessPosition();
    // Book moves are not commented, nor are moves of a game being loaded. The last argument tells
    // the speaker whose move it was: 1 for the engine, 0 for the user in OnUserMoveExecuted.
    if (!loading && engineOn && !lastEngineMoveFromBook && talk.GetEnv() && position != nullptr)
        talk.GetEnv()->CommentMove(move, *position, MoveText(move), 1);
    if (IsSparring() && quarnLink != nullptr)
        quarnLink->StartSparringSignal();
    if (tournament.version) {
        TournamentAfterMove(*this);
        if (quarnLink != nullptr)
            quarnLink->SetClockReminder(true);
    }
    PlayGameKernel::AfterEngineMove(move);
    // Checked after the base kernel's part, which may have ended the game: a mating move must not
    // start further play.
    if (interfaces.GetCurrent() != nullptr && GetResult() == kNoResult)
        interfaces.GetCurrent()->OnEngineMove(GetCursor().GetLastMove());
    if (GetResult() == kNoResult)
        RearmMoveTutor();
    // The engine's evaluation of its move becomes the watcher's previous one at the next ply.
    UpdateCoach();
    UpdateAfterMove();
}

void PlayQuarnGameKernel::OnUserMoveExecuting(const Move& move) {
    // Runs while the old position is still on the board, the one for which the engine's expected
    // move was stored.
    RecordExpectedMove(move);
    PlayGameKernel::BeforeUserMove(move);
    if (tournament.IsLogging())
        tournament.Log(MakeUserPlayer().GetDisplayName() + ": " + MoveText(move));
}

void PlayQuarnGameKernel::OnUserMoveExecuted(const Move& move) {
    recorder.CountUserMove();
    // Here the side that just moved is the user's: after e2e4 Black is to move and the user has
    // White.
    if (IsColourOpen())
        SetProgramColour(!CurrentPosition().IsBlackToMove() ? kUserBlack : kUserWhite);
    PlayGameKernel::AfterUserMove(move);
    const bool engineOn = !playLevel.Get().IsInfinite();
    // In a rated game the user's moves get no comment, since it could give the user a hint.
    if (!loading && !seriousSession.IsRunning() && engineOn && talk.GetEnv()) {
        ChatterRules* rules = talk.GetEnv()->GetMoveCommentRules();
        // While the opening has no name yet and the new position is in the engine's book, the
        // opening is named instead of commenting the move. Once named, or out of book, each move
        // gets its comment.
        if (rules != nullptr && !rules->IsSwitchedOff() && !talk.GetEnv()->IsOpeningNamed() &&
            GetEngine() != nullptr && GetEngine()->GetBook() != nullptr &&
            GetEngine()->GetBook()->LookupPosition(CurrentPosition()))
            talk.GetEnv()->NameOpening(0);
        else if (const ChessPosition* position = CurrentPosition().AsChessPosition())
            talk.GetEnv()->CommentMove(move, *position, MoveText(move), 0);
    }
    if (playValues.tutor && MayEngineMove() && engineOn)
        coaching.GetCoach().Arm();
    // The watcher follows the engine's search of the reply from this ply on.
    UpdateCoach();
    if (IsSparring())
        SparringAfterUserMove(move);
    if (tournament.version) {
        TournamentAfterMove(*this);
        if (quarnLink != nullptr)
            quarnLink->SetClockReminder(false);
    }
    // The line trainer may take the move back or answer it from its tree instead of the engine.
    if (!lineTraining->AnswerUserMove() && interfaces.GetCurrent() != nullptr &&
        GetResult() == kNoResult)
        interfaces.GetCurrent()->OnUserMove(GetCursor().GetLastMove());
    // Comes after the trainer and the interface have reacted, and leaves an entry for this ply
    // even when the engine has no score.
    UpdateEvaluationProfile();
    RearmMoveTutor();
    UpdateAfterMove();
}

void PlayQuarnGameKernel::SparringAfterUserMove(const Move& move) {
    ChessEngine64::SparringChooser* chooser = playLevel.Get().Sparring.get();
    if (chooser == nullptr)
        return;
    Move hint;
    chooser->GetHintMove(hint);
    // No message when the chooser had no hint or the user moved between the hinted squares; a
    // different promotion piece still counts as found. The signal stops in either case.
    if (hint.from != hint.to && (hint.from != move.from || hint.to != move.to))
        ShowInformation(GetMessageText(kSparringMissMessage));
    if (quarnLink != nullptr)
        quarnLink->StopSparringSignal();
}

void PlayQuarnGameKernel::PositionSetUp() {
    PlayGameKernel::PositionSetUp();
    OnPositionSetUp();
}

void PlayQuarnGameKernel::OnGameLoaded() {
    PlayGameKernel::OnGameLoaded();
    coaching.GetCoach().Arm();
    if (tournament.version)
        TournamentAfterMove(*this);
}

void PlayQuarnGameKernel::OnPositionSetUp() {
    coaching.GetCoach().Arm();
    tournament.Reset();
    if (tournament.version)
        TournamentAfterMove(*this);
    // Names are written last, after the tournament state of the earlier position has been reset.
    WriteEngineInfo();
}

// ---- recording ----

void PlayQuarnGameKernel::RecordEvaluation() {
    EngineWrapper* engine = GetEngine();
    EvalScore score;
    if (engine != nullptr && engine->GetScore(score))
        RecordEvaluation(score);
}

void PlayQuarnGameKernel::RecordEvaluation(const EvalScore& score) {
    // Sparring and rated games keep no evaluations, as these would help the user. If the recorder
    // writes nothing, the game is not marked as modified either.
    if (IsSparring() || seriousSession.IsRunning() || !recorder.WriteEvaluation(GetCursor(), score))
        return;
    SetModified(true);
    if (EvalHistoryDisplay* history = coaching.GetEvalHistory())
        history->RecordEvaluation(GetCurrentPly() - 1, score);
    // The coach's feed gets the score just during a running search, and not with the engine off.
    if (playValues.tutor && !playLevel.Get().IsInfinite() && IsEngineSearching())
        coaching.GetFeed().FeedScore(GetEngine(), score);
}

void PlayQuarnGameKernel::RecordExpectedMove(const Move& move) {
    // The recorder is asked last, so in sparring and rated games nothing is written, and the game
    // counts as modified just when something was.
    if (!playLevel.Get().IsInfinite() && !IsSparring() && !seriousSession.IsRunning() &&
        recorder.WriteExpectedMove(GetCursor(), move))
        SetModified(true);
}

void PlayQuarnGameKernel::UpdateEvaluationProfile() {
    EvalHistoryDisplay* history = coaching.GetEvalHistory();
    EngineWrapper* engine = GetEngine();
    if (history == nullptr)
        return;
    EvalScore score;
    if (engine == nullptr || !engine->GetScore(score))
        score = EvalScore();
    history->RecordEvaluation(GetCurrentPly(), score);
}

// ---- book learning ----

bool PlayQuarnGameKernel::IsBookLearnable(const EngineWrapper& wrapper) const {
    auto* book = dynamic_cast<RtgBook*>(wrapper.GetBook());
    PositionTree* tree = book != nullptr ? book->GetTree() : nullptr;
    // Learning writes into the book, so a tree book opened without the write bit does not qualify.
    return tree != nullptr && (tree->GetAccessMode() & 2) != 0;
}

bool PlayQuarnGameKernel::CanBookLearn() const {
    const EngineWrapper* engine = GetEngine();
    return engine != nullptr && IsBookLearnable(*engine);
}

int PlayQuarnGameKernel::LearnFromGame(EngineWrapper& wrapper, int colour) {
    auto* book = dynamic_cast<RtgBook*>(wrapper.GetBook());
    PositionTree* tree = book != nullptr ? book->GetTree() : nullptr;
    if (tree == nullptr)
        return 0;
    if ((tree->GetAccessMode() & 2) == 0) {
        ShowInformation(GetMessageText(kBookReadOnlyLearnMessage));
        return 0;
    }
    // A cursor of its own walks through the game, so the position the user is looking at does not
    // move.
    GameCursor cursor(&GetGame());
    BookLearner learner(*tree, cursor);
    return learner.LearnFromGame(colour, book->options.play.learning);
}

int PlayQuarnGameKernel::LearnFromCurrentGame() {
    EngineWrapper* engine = GetEngine();
    // Without a decided colour there is no side to learn for, and 0 is returned as for a missing
    // book.
    if (engine == nullptr || GetUserColour() == kColourOpen)
        return 0;
    return LearnFromGame(*engine, GetUserColour());
}

void PlayQuarnGameKernel::LearnFromGameForBoth(EngineWrapper* white, EngineWrapper* black) {
    if (white != nullptr)
        LearnFromGame(*white, 0);
    if (black != nullptr)
        LearnFromGame(*black, 1);
}

void PlayQuarnGameKernel::CreateElectronicBoard() {
    CreatePlayQuarnBoardDevice(this, this,
                               std::make_unique<DGTProductKernelOf<PlayQuarnGameKernel>>(*this));
}
