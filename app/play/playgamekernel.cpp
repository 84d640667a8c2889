/*
 * Plays a game between the user and the program on top of the general game kernel. The hooks
 * around a move record its time, test whether the game has ended, start the next turn's clock and
 * refresh the coach, while the engine driver, once created, answers after an entered move. The
 * fields result and programColour steer this: while the colour is unknown nobody is the opponent,
 * and once a result stands no further search or premove starts. Level and clock hold the same
 * periods and must be changed together. Calculation training borrows the same kernel, so many
 * methods step aside while it runs.
 */
#include "app/play/playgamekernel.h"

#include "app/chess/chess960position.h"
#include "app/chess/chess960startaliases.h"
#include "app/chess/ecoclassifier.h"
#include "app/chess/gamecursor.h"
#include "app/chess/gameenddetector.h"
#include "app/chess/gameheader.h"
#include "app/chess/gamemerge.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movelist.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/rzplayer.h"
#include "app/chess/setupposition.h"
#include "app/chess/threatscan.h"
#include "app/chess/timecontrolperiods.h"
#include "app/core/dates/packeddate.h"
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/questions.h"
#include "app/core/numbers/randomgenerator.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/db/database/rzfiledatabase.h"
#include "app/db/libraries/dbchangeevent.h"
#include "app/db/manager/dbmanager.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/localenginemanager.h"
#include "app/engines/searchsettings.h"
#include "app/engines/thinkresult.h"
#include "app/game/eboard/dgtboard.h"
#include "app/game/follow/transmissionlist.h"
#include "app/game/kernel/cursorannotations.h"
#include "app/play/playenginedriver.h"
#include "app/tactics/plainchess.h"

#include <algorithm>
#include <memory>

namespace GameDocument {

using ChessEngine64::SearchSettings;

namespace {

// The chess position of a cursor; null for another kind of position.
const ChessPosition* ChessOf(const GameCursor& cursor) {
    return dynamic_cast<const ChessPosition*>(cursor.position);
}

// Releases a database of the manager when it goes out of scope.
class ManagedDatabase {
public:
    // Accepts null, in which case nothing is closed; this lets SaveGameToDatabase wrap a failed
    // opening without a separate test.
    explicit ManagedDatabase(Database* database) : database(database) {}
    ~ManagedDatabase() {
        if (database != nullptr)
            GetDBManager()->CloseDatabase(database);
    }
    // A copy would close the same database a second time.
    ManagedDatabase(const ManagedDatabase&) = delete;
    ManagedDatabase& operator=(const ManagedDatabase&) = delete;
    Database* Get() const { return database; }

private:
    Database* database;
};

// The level dialog on count periods of the kernel's level set (blitz or tournament).
bool AskLevel(PlayGameKernel& kernel, int which, int count,
              const PlayGameKernel::LevelDialog& dialog) {
    // The dialog edits a local copy of the periods, so a missing dialog, a cancel or an exception
    // thrown by it returns false before level or clock are touched.
    try {
        TimeControl periods[3];
        for (TimeControl& period : periods)
            period = TimeControl{0, 0, 0, TimeControl::Unset};
        const TimeControl* current = kernel.GetLevel().GetPeriods(which);
        // With count 2 (blitz) the third period stays Unset, while tournament levels fill all
        // three.
        std::copy(current, current + count, periods);
        if (!dialog || !dialog(periods))
            return false;
        // The level takes the periods outside infinite analysis; a view that keeps the
        // analysis gets it back with the new periods kept behind it.
        const bool keepAnalysis =
            kernel.IsInfiniteAnalysis() && kernel.GetWinLink()->KeepsInfiniteAnalysis(0);
        // This has to come before the new periods are set: leaving infinite analysis restarts the
        // clock from the level. When the analysis is off already, the call returns at once.
        kernel.SetInfiniteAnalysis(false);
        kernel.SetTimeControl(periods);
        // Going back to the analysis stops the clock and makes it count up again; the new periods
        // stay in the level for the time when the analysis ends.
        if (keepAnalysis)
            kernel.SetInfiniteAnalysis(true);
        kernel.RefreshLevelDisplay(1, 1);
        return true;
    } catch (...) {
        // A dialog that failed changed nothing.
        return false;
    }
}

// The opponent's name, a blank and the message.
SString ProgramText(PlayGameKernel& kernel, int message) {
    SString text(kernel.MakeOpponentPlayer().GetDisplayName(), 0, PlayGameKernel::kMaxNameInText);
    text += " ";
    text += GetMessageText(message);
    return text;
}

} // namespace

// The clock keeper is handed this kernel's clock and level objects themselves. Later changes of
// level therefore alter the object in place instead of putting a new one behind the pointer.
PlayGameKernel::PlayGameKernel(RZGame* game, bool ownsGame, GameKernelWinLink* link,
                               const ClockTickSource& ticks, std::unique_ptr<ClockTimer> timer)
    : GameKernel(game, ownsGame, link), ticks(ticks), clock(link, this, ticks, std::move(timer)),
      level(std::make_unique<SearchSettings>()), clockKeeper(*this, clock, *level, link, ticks),
      premoves(std::make_unique<PremoveQueue>()) {
    // Holds until SetPlaySettings brings the user's own value.
    premoves->setting = 1;
}

PlayGameKernel::~PlayGameKernel() {
    // The driver gives the engine back to the kernel while the kernel is whole.
    engineDriver.reset();
    // The engine manager and the board may outlive the kernel: neither keeps a call into it.
    LocalEngineManager* manager = GetEngineManager();
    // The link is cleared when it still points to this kernel; if another listener has taken it
    // since, that one keeps receiving the engine's output.
    if (manager != nullptr &&
        manager->MainHistoryMovesLink == static_cast<ChessEngine64::EngineHistoryListener*>(this))
        RemoveEngineOutputHook();
    if (BoardView* board = GetBoard())
        board->SetPiecePickCallback(nullptr);
}

// ---- clock ----

void PlayGameKernel::StopClock() {
    clock.Stop();
}

void PlayGameKernel::ResumeClock() {
    clock.Resume();
}

void PlayGameKernel::HoldClock() {
    clock.Hold();
}

void PlayGameKernel::ReleaseClockHold() {
    clock.ReleaseHold();
}

void PlayGameKernel::StartClockWithAllowance(std::int32_t hundredths) {
    clockKeeper.StartTurnWithAllowance(hundredths);
}

void PlayGameKernel::StopClockAndNotifyClockWindow(const SString& text, int colour) {
    clock.StopAndNotifyWindow(text, colour);
}

void PlayGameKernel::CopyLevelForEngine(std::unique_ptr<SearchSettings>& target) {
    if (!target)
        target = std::make_unique<SearchSettings>();
    // The caller gets a copy, so whatever it changes for its search leaves the kernel's level
    // alone. An existing target object is reused, which keeps pointers to it valid between
    // searches.
    target->CopyFrom(*level);
}

void PlayGameKernel::StartClock(bool creditUsedTime) {
    clockKeeper.StartTurn(creditUsedTime);
}

void PlayGameKernel::RestartClockFromLevel(bool resetSide) {
    clockKeeper.RestartFromLevel(resetSide);
}

void PlayGameKernel::SetManualClockTimes(std::int32_t white, std::int32_t black, bool blackToMove) {
    if (!IsCalculationTraining())
        clockKeeper.RunManualClock(white, black, blackToMove, result);
}

void PlayGameKernel::StopManualClock() {
    clockKeeper.StopManualClock();
}

void PlayGameKernel::RebuildClockFromMoveTimes() {
    if (ClockRunsDuringMoves())
        clockKeeper.RebuildFromMoveTimes();
}

// Calculation training stores nothing and still answers true, so callers do not take it for a
// failure.
bool PlayGameKernel::StoreTimeControlInGame() {
    return IsCalculationTraining() || clockKeeper.StoreTimeControlInGame();
}

void PlayGameKernel::RefreshClockFromLevel() {
    clockKeeper.RefreshFromLevel();
}

void PlayGameKernel::SetRunningElapsed(std::int32_t hundredths) {
    clockKeeper.SetRunningElapsed(hundredths);
}

std::int32_t PlayGameKernel::AddTimeToRunningSide(std::int32_t hundredths) {
    return clockKeeper.AddTimeToRunningSide(hundredths);
}

void PlayGameKernel::CorrectPlyTime(std::int32_t hundredths, int ply) {
    clockKeeper.CorrectPlyTime(hundredths, ply);
}

void PlayGameKernel::AddTimeToSides(std::int32_t white, std::int32_t black) {
    clockKeeper.AddTimeToSides(white, black);
}

void PlayGameKernel::AddPercentToSides(int white, int black) {
    clockKeeper.AddPercentToSides(white, black);
}

std::int32_t PlayGameKernel::GetLastMoveTime() const {
    return clock.GetRecordedTime();
}

std::int32_t PlayGameKernel::GetTotalTimeUsed() const {
    return clock.GetTotalTimeAtPly(clock.ply);
}

bool PlayGameKernel::StoreMoveTime(bool programMove) {
    clockKeeper.StoreMoveTime(ShouldStoreMoveTime(programMove));
    return true;
}

// Both sides need the setting storeMoveTimes. In infinite analysis the user's moves are left out,
// since no level limits the time spent on them, but the program's moves still count.
bool PlayGameKernel::ShouldStoreMoveTime(bool programMove) const {
    return playSettings.storeMoveTimes && (programMove || !IsInfiniteAnalysis());
}

void PlayGameKernel::SetPlaySettings(const PlaySettings& values) {
    // The settings are stored first because InstallEngineOutputHook reads engineLineHistory from
    // them.
    playSettings = values;
    premoves->setting = values.premoves;
    InstallEngineOutputHook();
}

// ---- the engines' output on the board ----

void PlayGameKernel::InstallEngineOutputHook() {
    LocalEngineManager* manager = GetEngineManager();
    if (manager == nullptr)
        return;
    // With the setting off this clears the link, so the same method serves to switch the output on
    // and off. The search parameters are applied afterwards, when the link has its new value.
    manager->MainHistoryMovesLink = playSettings.engineLineHistory ? this : nullptr;
    manager->ApplyEngineSearchParams();
}

void PlayGameKernel::RemoveEngineOutputHook() {
    LocalEngineManager* manager = GetEngineManager();
    if (manager == nullptr)
        return;
    manager->MainHistoryMovesLink = nullptr;
    manager->ApplyEngineSearchParams();
}

// Draws the engine's current main line on the board from its move counters. An engine that plays
// on a clock is left out unless infinite analysis is on, so that in a timed game the opponent's
// thoughts are not shown.
void PlayGameKernel::HistoryPieceMovesChanged(ChessEngine64::EngineWrapper& engine) {
    BoardView* board = GetBoard();
    if (IsCalculationTraining() || board == nullptr ||
        (engine.clock != nullptr && !IsInfiniteAnalysis()))
        return;
    ChessEngine64::HistoryPieceMovesTable statistics;
    // The board receives a bare pointer without a length, so a table of another size must be
    // refused here.
    if (!engine.GetHistoryPieceMoves(statistics) ||
        statistics.size() * sizeof(std::uint16_t) != kEngineLineTableBytes)
        return;
    // The counters are read as unsigned: the engine counts upwards from zero.
    std::vector<std::uint16_t> table(statistics.size());
    // A counter that has passed 32767 arrives as a negative number: a stored -32768 becomes 32768
    // again, and -1 becomes 65535.
    std::transform(statistics.begin(), statistics.end(), table.begin(),
                   [](std::int16_t value) { return static_cast<std::uint16_t>(value); });
    EvaluatedVariation line;
    engine.GetMainLine(line);
    // The pointer leads into a local vector and is valid for the duration of this call.
    board->AnimateEngineLine(table.data(), &GetCursor(), line);
}

bool PlayGameKernel::HandleAppEvent(AppEvent& event) {
    // The engines' search switches changed, so the hook and the search parameters are set again
    // from the current play settings.
    if (event.kind == kEventEngineSearchSwitches) {
        InstallEngineOutputHook();
        return true;
    }
    return GameKernel::HandleAppEvent(event);
}

// ---- level ----

void PlayGameKernel::SetTimeControl(const TimeControl periods[3]) {
    level->SetTimeControl(periods);
    clock.SetTimeControl(periods);
    clock.Recompute();
}

bool PlayGameKernel::AskBlitzLevel(const LevelDialog& dialog) {
    return AskLevel(*this, SearchSettings::kBlitzPeriods, 2, dialog);
}

bool PlayGameKernel::AskTournamentLevel(const LevelDialog& dialog) {
    return AskLevel(*this, SearchSettings::kTournamentPeriods, 3, dialog);
}

bool PlayGameKernel::IsInfiniteAnalysis() const {
    return level->IsInfinite();
}

bool PlayGameKernel::IsBlitzLevel() const {
    return level->IsBlitz() && clock.IsBlitzControl();
}

bool PlayGameKernel::IsTournamentLevel() const {
    return level->IsTournament() && clock.IsTournamentControl();
}

// Switches between infinite analysis and the timed level. Asking for the state already in force
// changes nothing, so a running clock is not disturbed. Otherwise the hold is released and the
// clock stopped before the level changes; switching on then counts time upwards, switching off
// restarts the clock from the level's periods.
bool PlayGameKernel::SetInfiniteAnalysis(bool on) {
    if (IsInfiniteAnalysis() == on)
        return true;
    clock.ReleaseHold();
    clock.Stop();
    level->SetInfinite(on);
    if (on) {
        clock.countUp = true;
        clock.Recompute();
    } else {
        RestartClockFromLevel(true);
    }
    return true;
}

// ---- colours, players, results ----

void PlayGameKernel::SetProgramColour(int colour) {
    // The colour can be set once per game. To change it, a caller must first put programColour
    // back to kColourUnknown, as PlayEngineMove does; a second call without that is ignored.
    if (programColour != kColourUnknown || (colour != kWhite && colour != kBlack))
        return;
    programColour = colour;
    GameHeader& header = GetGameHeader();
    // Number 0 marks a game that is not taken from a database. A numbered game keeps the players
    // in its header, even when the program takes over one side.
    if (header.gameNumber == 0) {
        header.whitePlayer = colour == kWhite ? MakeOpponentPlayer() : MakeUserPlayer();
        header.blackPlayer = colour == kWhite ? MakeUserPlayer() : MakeOpponentPlayer();
        Refresh(false, true);
    }
    UpdateWindowTitle();
}

void PlayGameKernel::UpdateWindowTitle() {
    if (GetGameHeader().gameNumber == 0)
        GetWinLink()->UpdateTitle();
}

bool PlayGameKernel::IsUserToMove() const {
    // An open colour answers false, which does not mean that the program is to move. Callers that
    // need that must test the colour as well, as IsEngineToMove and the engine driver do.
    if (programColour == kColourUnknown)
        return false;
    // GetCursor is not const; the cast is used for reading only.
    const int toMove = const_cast<PlayGameKernel*>(this)->GetCursor().position->GetSideToMove();
    return toMove != programColour;
}

int PlayGameKernel::TakeBackMove() {
    return TakeBack(true);
}

// Takes back one ply, or with toUsersTurn as many as it needs until the user is to move. Example:
// the program has Black and has answered 1 e4 with e5, so ply is 2. The first step leads to ply 1
// with the program to move, the second to ply 0 with the user to move, and the result is 2. If the
// program was still thinking at ply 1, a single step is enough. At ply 0 and in calculation
// training the general kernel decides.
int PlayGameKernel::TakeBack(bool toUsersTurn) {
    if (GetCurrentPly() == 0 || IsCalculationTraining())
        return GameKernel::TakeBackMove();
    // The search belongs to a position that the game is about to leave.
    if (opponentEngine != nullptr && opponentEngine->IsSearching())
        opponentEngine->Stop();
    // This must be read before the clock is stopped below, since afterwards it would no longer
    // tell whether the clock had been running.
    const bool runOn = !clock.IsStopped() && result == kNoResult && !clock.IsHeld();
    clock.Stop();
    int plies = 0;
    do {
        Back();
        ++plies;
    } while (toUsersTurn && GetCurrentPly() > 0 && programColour != kColourUnknown &&
             !IsUserToMove());
    // Stepping back moves the cursor and leaves the moves in the game; they are removed here,
    // after the last step.
    DeleteRemainingMoves();
    // The times of the moves taken back are no longer used.
    for (int taken = GetCurrentPly(); taken < GetCurrentPly() + plies; ++taken)
        clock.RecordUsed(0, taken);
    // The clock needs its new ply before it recomputes, because the remaining times depend on the
    // place in the game.
    clock.ply = GetCurrentPly();
    // The turn starts afresh from the times of the place taken back to; a clock the user had
    // stopped stays stopped, without the time its interrupted turn had used.
    clock.SetElapsed(0);
    clock.Recompute();
    if (runOn)
        clock.Start(false);
    return plies;
}

// Creates the driver on the first call. From then on the kernel's own engine methods work through
// it; before that, and after StopDrivingProgramEngine, they fall back to the general kernel.
PlayEngineDriver& PlayGameKernel::DriveProgramEngine() {
    if (!engineDriver)
        engineDriver = std::make_unique<PlayEngineDriver>(*this);
    return *engineDriver;
}

void PlayGameKernel::StopDrivingProgramEngine() {
    // The driver's destructor stops a running search and withdraws its engine from the kernel, so
    // opponentEngine does not keep pointing to it.
    engineDriver.reset();
}

void PlayGameKernel::AfterMoveEntered() {
    // The general kernel finishes its own work first, because the driver may at once start a
    // search from the game as it then stands.
    GameKernel::AfterMoveEntered();
    if (engineDriver)
        engineDriver->OnUserMove();
}

bool PlayGameKernel::HasActiveEngine() {
    // In a running game the driver alone is enough for a yes, even if no engine is loaded yet: the
    // driver loads one when the program first has to move.
    if (result == kNoResult && IsPlayingGame() && engineDriver)
        return true;
    return GameKernel::HasActiveEngine();
}

// The command to move now. A thinking opponent is told to play at once; otherwise the program
// takes the side to move and starts its search. Example: the program has Black and White is to
// move, so the program becomes White and the user continues with Black.
void PlayGameKernel::PlayEngineMove() {
    if (result != kNoResult || !IsPlayingGame() || !engineDriver) {
        GameKernel::PlayEngineMove();
        return;
    }
    if (opponentEngine != nullptr && opponentEngine->IsSearching()) {
        opponentEngine->MoveNow();
        return;
    }
    const int toMove = GetCursor().position->GetSideToMove();
    if (programColour != toMove) {
        // SetProgramColour ignores the call while a colour is set, so the colour is opened first.
        programColour = kColourUnknown;
        SetProgramColour(toMove);
    }
    engineDriver->StartProgramMove();
}

int PlayGameKernel::ResetResultAndColour() {
    // With nothing to reset, the header stays untouched and the views are not refreshed.
    if (result == kNoResult && programColour == kColourUnknown)
        return kNoResult;
    result = kNoResult;
    programColour = kColourUnknown;
    PlayResultRules::PlayedHeader(GetGameHeader(), result).SetResult(kNoResult);
    Refresh(false, true);
    return kNoResult;
}

void PlayGameKernel::SetGameResult(int code) {
    // The first result stands. Later calls are ignored unless the value is still kNoResult or -1,
    // so the end of the game can be reported by several paths without one overwriting the other.
    if (result != kNoResult && result != -1)
        return;
    // The program's colour is passed along because a code such as kProgramLost does not say by
    // itself whether White or Black has lost.
    result = PlayResultRules::ResultAfter(result, code, programColour);
    PlayResultRules::PlayedHeader(GetGameHeader(), result).SetResult(result);
    // The notation lays its header out again: without a move after it (a resignation, an
    // accepted draw) the result would otherwise not be shown.
    Refresh(true, true);
    OnResultChanged();
}

RZPlayer PlayGameKernel::MakeUserPlayer() {
    return RZPlayer(settings.userPlayerName);
}

RZPlayer PlayGameKernel::MakeOpponentPlayer() {
    // The engine's name is available once an engine is loaded. Until then the general opponent
    // name stands in, and NameOpponentSide replaces it later.
    if (opponentEngine != nullptr && opponentEngine->GetEngine() != nullptr)
        return RZPlayer(opponentEngine->GetDisplayName());
    return RZPlayer(GetMessageText(kOpponentNameMessage));
}

void PlayGameKernel::NameOpponentSide() {
    if (programColour == kColourUnknown || GetGameHeader().gameNumber != 0)
        return;
    GameHeader& header = GetGameHeader();
    RZPlayer& side = programColour == kWhite ? header.whitePlayer : header.blackPlayer;
    const RZPlayer opponent = MakeOpponentPlayer();
    // Only the general opponent name is replaced, so a name that came from elsewhere stays. If the
    // new name equals the present one, for instance because no engine is loaded, there is nothing
    // to refresh.
    if (side != RZPlayer(GetMessageText(kOpponentNameMessage)) || side == opponent)
        return;
    side = opponent;
    Refresh(false, true);
    UpdateWindowTitle();
}

// ---- the end of the game ----

bool PlayGameKernel::CheckGameEnd(bool setResult) {
    GameCursor& cursor = GetCursor();
    // A mate inside a variation does not decide the game, so there the result is left alone unless
    // AllowResultInVariation permits it. The end is still announced.
    if (cursor.GetDepth() > 0 && !AllowResultInVariation())
        setResult = false;
    const int code = resultRules.DetectEnd(cursor);
    if (code == GameEndDetector::kGoesOn)
        return false;
    clock.Stop();
    if (setResult) {
        // The side to move is needed because a mate code names no winner: with Black to move,
        // Black is the one mated and White has won.
        SetGameResult(PlayResultRules::ResultOfEndCode(code, cursor.position->IsBlackToMove()));
        OnResultSetByRules();
    }
    if (ShouldAnnounceGameEnd() && code == GameEndDetector::kMate)
        AnnounceMate();
    else if (ShouldAnnounceGameEnd() && code == GameEndDetector::kStalemate)
        AnnounceStalemate();
    else if (ShouldAnnounceGameEnd() && code <= GameEndDetector::kBlackWinsByVariant)
        AnnounceGameEnd(code);
    if (setResult)
        AfterGameEndAnnounced();
    return true;
}

void PlayGameKernel::AnnounceMate() {
    AnnounceGameEnd(GameEndDetector::kMate);
}

void PlayGameKernel::AnnounceStalemate() {
    AnnounceGameEnd(GameEndDetector::kStalemate);
}

void PlayGameKernel::AnnounceGameEnd(int code) {
    FeedBackManager* feedback = GetFeedBackManager();
    const SString text = PlayResultRules::EndCodeText(code);
    // No message appears while a longer operation runs, which it would interrupt, or for a code
    // that has no text.
    if (feedback != nullptr && !feedback->IsOperationRunning() && text.Len() != 0)
        feedback->ShowInfo(text);
}

void PlayGameKernel::OfferDraw() {
    ShowNotImplemented();
}

void PlayGameKernel::Resign() {
    ShowNotImplemented();
}

void PlayGameKernel::ShowNotImplemented() {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(SString("Not implemented yet"));
}

// At a rated level help from the coach would distort the rating.
bool PlayGameKernel::CoachAllowed() const {
    return !level->IsRatedElo();
}

void PlayGameKernel::SetResultByRules(int suggestion) {
    // A position that is not a chess position gives null, and the game then keeps its state.
    if (const ChessPosition* position = ChessOf(GetCursor()))
        SetGameResult(PlayResultRules::RulesResult(*position, suggestion));
}

int PlayGameKernel::SuggestResult() {
    return PlayResultRules::MainLineVerdict(GetCursor(), GetGame());
}

int PlayGameKernel::PositionVerdict(const ChessPosition& position) {
    return PlayResultRules::PositionVerdict(position);
}

// ---- coach aids ----

Board PlayGameKernel::GetDisplayedBoard() const {
    // During calculation training the user moves pieces on the trainer's own board, while the
    // kernel's game stays at the position where the exercise began.
    if (trainer.IsRunning())
        return trainer.GetBoard();
    return GameKernel::GetBoardToShow();
}

bool PlayGameKernel::ShowThreatenedSquares(int square) {
    return coach.ShowThreatenedSquares(square);
}

bool PlayGameKernel::ShowOpeningHints() {
    return coach.ShowOpeningHints();
}

void PlayGameKernel::UpdateSpy() {
    coach.UpdateSpy();
}

void PlayGameKernel::RefreshCoachDisplays(bool withThreat) {
    coach.RefreshDisplays(withThreat);
}

void PlayGameKernel::RefreshCoachColoursAtSquare(int square) {
    ShowThreatenedSquares(square);
    OnSquarePicked(square);
}

void PlayGameKernel::RefreshCoachColours() {
    coach.RefreshColours();
}

void PlayGameKernel::OnSquarePicked(int square) {
    coach.OnSquarePicked(square);
}

void PlayGameKernel::OnPiecePicked(int from, int to) {
    coach.OnPiecePicked(from, to);
}

void PlayGameKernel::OnSquarePressed(int square) {
    GameKernel::OnSquarePressed(square);
    if (coach.MayDraw() && playSettings.threatenedSquares)
        RefreshCoachColoursAtSquare(square);
}

void PlayGameKernel::BoardAttached(BoardView* attached) {
    GameKernel::BoardAttached(attached);
    AttachBoard(attached);
}

// Binds both the play clock and the manual clock to the board's clock display. Null unbinds them
// with an empty link, so that neither clock calls into a board that has gone.
void PlayGameKernel::AttachBoard(BoardView* attached) {
    const Link clockDisplay = attached != nullptr ? attached->GetClockDisplayCallback() : Link();
    clock.eventListener = clockDisplay;
    clockKeeper.GetManualClock().eventListener = clockDisplay;
    if (attached == nullptr)
        return;
    // The handler checks "DynHints" and the coach bit itself, so that a setting changed
    // later takes effect without binding the board again.
    attached->SetPiecePickCallback(&coach);
    RefreshCoachDisplays(false);
}

void PlayGameKernel::SetBoard(BoardView* newBoard) {
    BoardView* old = GetBoard();
    // The old board is released before the new one is taken, otherwise it would go on calling this
    // kernel's coach. Setting the same board again keeps its callback.
    if (old != nullptr && old != newBoard)
        old->SetPiecePickCallback(nullptr);
    GameKernel::SetBoard(newBoard);
    if (newBoard == nullptr)
        AttachBoard(nullptr);
}

// ---- calculation training ----

bool PlayGameKernel::StartCalculationTraining() {
    return trainer.Start();
}

bool PlayGameKernel::CheckTrainingLineLegal() {
    return trainer.CheckLineLegal();
}

bool PlayGameKernel::CheckTrainingLineWithEngine() {
    return trainer.CheckLineWithEngine();
}

bool PlayGameKernel::ScoreTrainingLine() {
    return trainer.ScoreLine();
}

bool PlayGameKernel::ShowTrainingHelp() {
    return trainer.ShowHelp();
}

bool PlayGameKernel::ResetTrainingLine() {
    return trainer.ResetLine();
}

void PlayGameKernel::MergeTrainingLine() {
    trainer.MergeLine();
}

void PlayGameKernel::EndCalculationTraining() {
    trainer.End();
}

void PlayGameKernel::OnTrainingChanged() {
    Refresh(false, true);
}

// ---- the program's resignation and draws ----

void PlayGameKernel::ProgramResigns() {
    // Clock and result are settled before the message appears, so the game is already over while
    // the user reads it.
    clock.Stop();
    SetGameResult(kProgramLost);
    ShowInformation(ProgramText(*this, kProgramResignsMessage));
}

// Polls until the board has finished moving its pieces, so that a message does not cover a move
// still being shown. After kAnimationGuard, counted in hundredths of a second, it gives up with
// false; the callers here go on in either case.
bool PlayGameKernel::WaitForBoardAnimation() {
    const std::int64_t started = ticks.NowHundredths();
    while (IsBoardAnimating()) {
        if (ticks.NowHundredths() - started >= kAnimationGuard)
            return false;
        WaitPumping(kAnimationPollMs);
    }
    return true;
}

bool PlayGameKernel::ProgramOffersDraw() {
    WaitForBoardAnimation();
    // The result is tested after the wait, so an end reached in the meantime suppresses the offer.
    if (result != kNoResult)
        return false;
    const bool accepted = AskYesNo(ProgramText(*this, kProgramOffersDrawMessage), 0);
    if (accepted)
        SetGameResult(kDraw);
    return accepted;
}

void PlayGameKernel::ProgramAcceptsDraw() {
    clock.Stop();
    SetGameResult(kDraw);
    ShowInformation(ProgramText(*this, kProgramAcceptsDrawMessage));
}

void PlayGameKernel::ProgramDeclinesDraw() {
    // Unlike accepting, declining leaves the clock and the result as they are: the game goes on.
    WaitForBoardAnimation();
    ShowInformation(ProgramText(*this, kProgramDeclinesDrawMessage));
}

void PlayGameKernel::ShowInformation(const SString& text) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowInfo(text);
}

// ---- moves ----

bool PlayGameKernel::ExecuteMove(const Move& move, int mode, bool userMove, bool engineMove) {
    // A move by the user or the engine ends the replay state that OnGameLoaded began; moves
    // entered in another way do not.
    if (userMove || engineMove)
        clockKeeper.EndReplay();
    // Remembers whether this call is the one that stops the clock. A clock that stood still before
    // must not start running just because a move was refused.
    const bool stoppedHere =
        (userMove || engineMove) && !clock.IsStopped() && ClockRunsDuringMoves();
    if (stoppedHere)
        clock.Stop();
    const bool done = GameKernel::ExecuteMove(move, mode, userMove, engineMove);
    // The move was not carried out, so the interrupted turn continues. After a successful move
    // nothing is resumed here, because the next turn is started elsewhere.
    if (!done && stoppedHere)
        ResumeClock();
    return done;
}

void PlayGameKernel::BeforeUserMove(const Move& move) {
    GameKernel::BeforeUserMove(move);
    if (ClockRunsDuringMoves())
        clockKeeper.RecordMoveTime(ShouldStoreMoveTime(false));
}

void PlayGameKernel::BeforeEngineMove(const Move& move) {
    GameKernel::BeforeEngineMove(move);
    BeforeProgramMove(move);
}

void PlayGameKernel::BeforeProgramMove(const Move& move) {
    (void)move;
    // Recorded without asking ClockRunsDuringMoves, unlike the user's time in BeforeUserMove.
    clockKeeper.RecordMoveTime(ShouldStoreMoveTime(true));
}

void PlayGameKernel::AfterUserMove(const Move& move) {
    GameKernel::AfterUserMove(move);
    // The check comes before the coach is refreshed, so the coach already sees the result.
    CheckGameEnd(true);
    RefreshCoachDisplays(false);
}

void PlayGameKernel::AfterEngineMove(const Move& move) {
    GameKernel::AfterEngineMove(move);
    AfterProgramMove(move);
}

void PlayGameKernel::AfterProgramMove(const Move& move) {
    (void)move;
    // The user's turn starts here, and only if the game goes on. CheckGameEnd has stopped the
    // clock otherwise.
    if (result == kNoResult && !CheckGameEnd(true))
        StartClock(false);
    RefreshCoachDisplays(true);
}

// Enters the program's move after looking it up among the legal moves; false when it is not there
// or is refused. The clock is stopped first, so the lookup does not cost the program time.
bool PlayGameKernel::EnterProgramMove(const Move& move, int flags) {
    clock.Stop();
    const std::unique_ptr<MoveList> moves(GetCursor().position->NewMoveList(true, true));
    for (int i = 0; i < moves->GetCount(); ++i) {
        const CompactMove& entry = moves->At(i);
        // Without a promotion piece the squares decide and the first fitting entry is taken. With
        // one, the entry must name the same piece: of the four entries for a pawn going from e7 to
        // e8, a move promoting to a knight matches just the knight's.
        if (entry.from != move.from || entry.to != move.to ||
            (move.promotion != 0 && entry.promotion != move.promotion))
            continue;
        // The list's own entry is played rather than the caller's move, which may consist of
        // squares alone.
        if (!ExecuteMove(Move(entry), flags, false, true))
            return false;
        // Premoves wait for exactly this moment: the program has moved and the user is next.
        PlayQueuedPremoves();
        GetWinLink()->RestartFrameTimer();
        return true;
    }
    return false;
}

void PlayGameKernel::PlayMoveBySquares(int from, int to, int promotion) {
    PlayMove(Move(from, to, promotion), GameCursor::kModeAsk);
}

bool PlayGameKernel::AddPremove(int from, int to, bool mark) {
    // The mark has an effect only when a premove is already queued; the first one is added with 0
    // even if mark is set.
    return premoves->Add(from, to, mark && premoves->count > 0 ? 1 : 0);
}

bool PlayGameKernel::ClearPremoves() {
    return premoves->Clear();
}

void PlayGameKernel::PlayQueuedPremoves() {
    if (premoves->count == 0 || result != kNoResult)
        return;
    const std::unique_ptr<MoveList> legal(GetCursor().position->NewMoveList(true, true));
    // The legal moves are passed along so that the queue can choose against the position that has
    // really arisen.
    const CompactMove next = premoves->TakeNext(*legal);
    // Equal squares mean that the queue had no playable move.
    if (next.from != next.to)
        PlayMoveBySquares(next.from, next.to, next.promotion);
}

// ---- saving ----

bool PlayGameKernel::IsGameWorthSaving() {
    return GetCursor().GetLineLength() >= kPliesWorthSaving;
}

// Appends the game to the database of played games and returns the append's result, or
// kSaveSkipped in calculation training, or kSaveNoDatabase when no file database can be opened.
int PlayGameKernel::SaveGameToDatabase() {
    if (IsCalculationTraining())
        return kSaveSkipped;
    DBManager* manager = GetDBManager();
    // Without a manager the holder contains null and the path below treats it like a database that
    // could not be opened. Otherwise the database is closed on every way out of this method.
    ManagedDatabase database(manager == nullptr ? nullptr
                                                : manager->OpenStandardDatabase(
                                                      GetPlayedGamesDatabaseKind(), GetVariant()));
    RZFileDatabase* file = database.Get() == nullptr ? nullptr : database.Get()->AsFileDatabase();
    if (file == nullptr) {
        // The flag keeps the message from appearing again with each further game that cannot be
        // stored.
        if (!toldNoDatabase)
            ShowInformation(GetMessageText(kNoPlayedGamesDatabaseMessage));
        toldNoDatabase = true;
        return kSaveNoDatabase;
    }
    GameHeader& header = PlayResultRules::PlayedHeader(GetGameHeader(), result);
    // An opening code makes sense only for classical chess from the normal start position, so
    // set-up positions and other variants are left out.
    if ((GetGame().body.flags & GameBody::kSetupFlag) == 0 && GetVariant() == Variant::kClassical)
        UpdateGameEco(GetCursor(), true);
    // A date that the header already carries is kept.
    if (header.GetDate() == 0)
        header.SetDate(static_cast<std::int32_t>(PackedDate().GetWord()));
    BeforeSavingGame();
    const int appended = file->AppendGame(&GetGame());
    DBChangeEvent event(DBChangeEvent::kGamesAdded, database.Get(), 1);
    // The listeners are told while the database is still open, since the event carries a pointer
    // to it.
    if (AppEventBus* bus = GetAppEventBus())
        bus->Broadcast(event, this);
    // An unmodified game is not stored by itself again in PrepareToDiscardGame or ResetGame.
    SetModified(false);
    return appended;
}

bool PlayGameKernel::OnGameFinished() {
    // The order of these tests matters: infinite analysis answers true before the result is looked
    // at, and a game from a database returns before its stored time control could be replaced.
    if (IsInfiniteAnalysis())
        return true;
    if (result != kNoResult)
        return false;
    if (GetDatabasePath().GetName().Len() != 0 && GetGameHeader().gameNumber != 0)
        return true;
    return StoreTimeControlInGame();
}

bool PlayGameKernel::AskAdjudication(int proposal, int& chosen) {
    // Without a view nobody can be asked. The answer is then false, and PrepareToDiscardGame keeps
    // the game.
    return view != nullptr && view->AskAdjudication(proposal, chosen);
}

// Tells whether the current game may be given up. A modified game without a source that is long
// enough to keep is stored without a question, apart from the adjudication of an open result. All
// others go through the general kernel's check.
bool PlayGameKernel::PrepareToDiscardGame() {
    const bool storedByItself =
        IsModified() && !HasSourceGame() && GetCursor().GetLineLength() != 0 && IsGameWorthSaving();
    if (!storedByItself)
        return GameKernel::CanDiscardGame();
    if (result == kNoResult) {
        int chosen = kNoResult;
        // While the program is being terminated no dialog may hold it up, so an unfinished game is
        // let go without being stored.
        if (FeedBackManager::IsTerminationRequested())
            return true;
        // The verdict on the main line serves as the proposal. Cancelling the dialog means that
        // the user wants to keep the game.
        if (!AskAdjudication(SuggestResult(), chosen))
            return false;
        SetGameResult(chosen);
    }
    SaveGameToDatabase();
    return true;
}

// ---- new games ----

void PlayGameKernel::StartOver() {
    result = kNoResult;
    programColour = kColourUnknown;
    RestartClockFromLevel(true);
    StoreTimeControlInGame();
    premoves->Clear();
}

void PlayGameKernel::NewGame() {
    clock.Stop();
    if (IsCalculationTraining())
        return;
    GameKernel::NewGame();
    StartOver();
}

void PlayGameKernel::ResetGame() {
    if (gameEnvironment)
        gameEnvironment->OnNewGame();
    clock.Stop();
    // The old game must be stored before NewGame clears it. Here nobody is asked for an
    // adjudication, so an unfinished game is stored with its result open.
    if (IsModified() && IsGameWorthSaving())
        SaveGameToDatabase();
    NewGame();
}

void PlayGameKernel::GameLoaded() {
    GameKernel::GameLoaded();
    OnGameLoaded();
}

void PlayGameKernel::OnGameLoaded() {
    // Read before anything else, because restoring the game's own periods further down changes the
    // level; the mode is put back once the clock is set.
    const bool infinite = IsInfiniteAnalysis();
    programColour = kColourUnknown;
    // A finished game keeps its result, which prevents the engine from answering in it.
    result = GetGameHeader().GetResult();
    clock.Stop();
    clock.Reset(GetCursor().position->IsBlackToMove());
    RestoreClockFromGame();
    // The ply is set after the recorded times are loaded, and the recomputing that follows needs
    // both.
    clock.ply = GetCurrentPly();
    clock.Recompute();
    premoves->Clear();
    SetInfiniteAnalysis(infinite);
    RecordUndoStep(kWholeGameUndoStep);
    // From here the clocks follow the times stored in the game, until the user or the engine
    // enters a move.
    clockKeeper.BeginReplay();
}

void PlayGameKernel::BeforeRefresh() {
    GameKernel::BeforeRefresh();
    clockKeeper.ShowReplayClocks();
}

void PlayGameKernel::RestoreClockFromGame() {
    const MoveAnnoBlock* block = GetGame().body.gameAnnotations;
    if (block != nullptr && block->HasTimeControl()) {
        const TimeControlPeriods stored = TimeControlPeriods::FromTable(block->GetTimeControl());
        // A stored control whose first period has no time is ignored, and the user's present level
        // stays.
        if (stored.periods[0].time > 0)
            SetTimeControl(stored.periods);
    }
    // The tables are emptied first, since otherwise times of the previous game would remain at
    // plies for which this game has none.
    clock.ClearTables();
    clock.LoadUsedTimes(GetCursor());
}

void PlayGameKernel::PositionSetUp() {
    GameKernel::PositionSetUp();
    OnStartPositionSet();
}

void PlayGameKernel::OnStartPositionSet() {
    StartOver();
    RecordUndoStep(kWholeGameUndoStep);
}

bool PlayGameKernel::RecordUndoStep(int kind) {
    // Other kinds of undo step are refused with false; the snapshot covers the whole game.
    return kind == kWholeGameUndoStep && PushUndoSnapshot();
}

bool PlayGameKernel::NewGameAskVariant(bool askVariant) {
    // The clock stands still while the user may be choosing. It resumes after a cancel, but only
    // if it had been running. Calculation training returns true without starting a game.
    const bool wasRunning = !clock.IsStopped();
    clock.Stop();
    if (IsCalculationTraining() || GameKernel::NewGameAskVariant(askVariant))
        return true;
    if (wasRunning)
        ResumeClock();
    return false;
}

// ---- variant starts ----

int PlayGameKernel::ProposeShuffleNumber() {
    RandomGenerator* global = RandomGenerator::GetGlobal();
    RandomGenerator own;
    RandomGenerator& generator = global != nullptr ? *global : own;
    // The draw is shifted by one because start positions are numbered from 1: a draw of 0 gives
    // number 1.
    return static_cast<int>(generator.GetRandom(kShuffleStarts)) + 1;
}

void PlayGameKernel::AppendGameText(const SString& text) {
    // A reference to the game's own pointer, so that a newly created block becomes part of the
    // game instead of staying in a local variable.
    MoveAnnoBlock*& block = GetGame().body.gameAnnotations;
    if (block == nullptr)
        block = new MoveAnnoBlock;
    block->AppendText(text, 0, kGameTextLanguage);
}

bool PlayGameKernel::StartShuffleGame() {
    return variantStarts.StartShuffle(ProposeShuffleNumber());
}

bool PlayGameKernel::StartChess960Game() {
    return variantStarts.StartChess960();
}

// ---- following a PGN source ----

bool PlayGameKernel::FetchPgn() {
    pgnSource.Toggle();
    return true;
}

// ---- the game's environment and the threat search ----

bool PlayGameKernel::CreateGameEnvironment() {
    // Must be read before the assignment, which replaces an environment that exists. The answer is
    // true when there was none.
    const bool none = gameEnvironment == nullptr;
    gameEnvironment = std::make_unique<GameEnv>();
    return none;
}

// ---- devices and followed sources ----

const Position& PlayGameKernel::CurrentPosition() const {
    return *const_cast<PlayGameKernel*>(this)->GetCursor().position;
}

void PlayGameKernel::PlayMove(const Move& move, std::int32_t flags) {
    (void)flags;
    // The flags are ignored: a move from a device or a followed source overwrites whatever follows
    // in the game.
    GameDocument::MiniGameKernel::PlayMove(move, GameCursor::kModeOverwrite);
}

void PlayGameKernel::SetStartPosition(const Position& position) {
    // The old moves belong to the old start position and are cleared before the new one is set.
    GetCursor().ClearGame();
    GetCursor().SetStartPosition(position);
    StartOver();
    RefreshViews();
}

Move PlayGameKernel::GetLastMove(int movesBack) const {
    GameCursor& cursor = const_cast<PlayGameKernel*>(this)->GetCursor();
    // Moves are numbered from 0, so at ply 5 the last move is number 4 and movesBack 2 gives
    // number 2. Asking for movesBack 5 leads to -1 and returns an empty move, as does a negative
    // movesBack.
    const int ply = cursor.GetPly() - 1 - movesBack;
    if (movesBack < 0 || ply < 0)
        return Move();
    return Move(cursor.GetMove(ply));
}

// Shows times from outside; a negative value stands for a side whose time was not sent, and that
// side keeps its own.
void PlayGameKernel::SetClockTimes(std::int64_t first, std::int64_t second) {
    const int ply = GetCurrentPly();
    const bool whiteAtPly = clock.SideToMove() == kWhite;
    // The side to move has its time at the current ply and the other side at the next one. With
    // White to move at ply 4, White's time is read at 4 and Black's at 5. Asking the clock for the
    // side, instead of testing for an even ply, also covers games that begin with Black.
    const std::int32_t white = TimeLeftAt(whiteAtPly ? ply : ply + 1);
    const std::int32_t black = TimeLeftAt(whiteAtPly ? ply + 1 : ply);
    clock.ShowTimes(first < 0 ? white : static_cast<std::int32_t>(first),
                    second < 0 ? black : static_cast<std::int32_t>(second));
}

bool PlayGameKernel::IsWaitingForMove() const {
    return programColour == kColourUnknown && result == kNoResult;
}

void PlayGameKernel::RequestMove() {
    // Gives the side to move to the program: once the user has played White's first move, the
    // program gets Black. A colour that is already set stays.
    SetProgramColour(GetCursor().position->GetSideToMove());
}

std::int32_t PlayGameKernel::GetResultState() const {
    // Only a draw is reported; a win, a loss and a running game all give 0.
    return result == kDraw ? ChessEngine64::PlayGameKernel::kResultStateDraw : 0;
}

bool PlayGameKernel::IsClockInputOpen() const {
    return IsClockInputOpen(kWhite) || IsClockInputOpen(kBlack);
}

void PlayGameKernel::ApplyGameClock() {
    clockKeeper.ApplyGameClock(result == kNoResult);
}

// ---- the electronic board and the clock ----

void PlayGameKernel::CreateBoardDevice() {
    // A board device that already exists is kept.
    if (!ElectronicBoardExists())
        StartElectronicBoard(std::make_unique<PlayDGTBoard>(this, this));
}

bool PlayGameKernel::IsEngineToMove() const {
    // The colour is tested separately because IsUserToMove also answers false while it is open.
    return programColour != kColourUnknown && !IsUserToMove();
}

void PlayGameKernel::ShowTimes(std::int32_t white, std::int32_t black) {
    // A followed source may transmit one side's clock only: the other keeps its time.
    SetClockTimes(white, black);
}

std::int32_t PlayGameKernel::TimeLeftAt(int ply) const {
    return clock.GetTimeLeftAtPly(ply);
}

int PlayGameKernel::UserColor() const {
    if (programColour == kColourUnknown)
        return ChessClockOwner::kNoColor;
    return programColour == kWhite ? kBlack : kWhite;
}

} // namespace GameDocument
