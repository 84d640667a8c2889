#pragma once
// The window of a server tactics run and its kernel. TacticGameKernel plays the run's tasks on
// the window's board: each task's position seen from the side to move, one move of the user,
// the task clock counting down (the hint when it is due, the empty answer when it falls), and
// the answer handed to the run's TacticGameSession. TacticGameWin is the session window over
// it, without a book pane, which starts the run once its board is shown and asks before a
// running task is given up. Each task the user saw goes into the solved-tactics database when
// the next task comes or the run stops: as played when the answer was the first solution, else
// with the first solution in its place as a training question.
#include "app/analysis/mintextview.h"
#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/rzgame.h"
#include "app/chess/setupposition.h"
#include "app/clocks/windows/windowclocktimer.h"
#include "app/core/texts/messagecatalog.h"
#include "app/game/kernel/gameaction.h"
#include "app/online/models/sessiongameactiondata.h"
#include "app/online/models/sessiongamekernel.h"
#include "app/online/models/sessionhost.h"
#include "app/online/models/tacticgamesession.h"
#include "app/playwindow/sessionwin/sessiongamewin.h"
#include "framework/window/timer.h"

#include <algorithm>
#include <cstdint>

class TacticGameKernel : public SessionGameKernel, public TacticTaskBoard {
public:
    // How often the running task's clock is looked at, in milliseconds.
    static constexpr unsigned long kTickPeriod = 100;

    // The kernel of the run's window; it becomes the run's board.
    TacticGameKernel(RZGame* game, bool ownsGame, GameKernelWinLink* link,
                     const ClockTickSource& ticks, TacticGameSession* session,
                     std::unique_ptr<ClockTimer> timer = std::make_unique<ClockTimer>());
    ~TacticGameKernel() override;

    TacticGameSession* GetTacticSession() const { return session_; }

    // --- the run's board ---
    void StartTask() override;
    void BuildTaskGame(const RZGame& task, std::int32_t taskNumber) override;
    void StartTaskClock() override;
    void Stop() override;
    bool IsBlackToMove() const override;
    void MarkHint(const CompactMove& move) override;

    // The user may play while the run has started and the task's line holds no move yet.
    bool MayUserMove();
    // The user enters the move on the board (squares file × 8 + rank).
    void EnterUserMove(int from, int to, int promotion) { EnterMove(from, to, promotion); }
    // The clock's look: the hint when due, the task's end when its time is up.
    long OnTaskTick(void* timer);
    // The task's time is up: the session answers empty.
    void OnFlagFall();

    bool IsTaskClockRunning() const { return taskTimer_.IsActive(); }
    const TacticTaskClock& GetTaskClock() const { return taskClock_; }
    std::int32_t GetElapsed() const;
    // The from-square marked as the hint; -1 without one.
    int GetHintSquare() const { return hintSquare_; }
    std::int32_t GetTaskNumber() const { return taskNumber_; }

    // --- the stored tasks ---
    // The database kind of the solved tactics.
    static constexpr int kSolvedTacticsDatabase = 8;
    // A training question's points in all and for its answer, and the game's medal of a
    // training game.
    static constexpr std::int16_t kQuestionPoints = 300;
    static constexpr std::int16_t kAnswerPoints = 10;
    static constexpr std::int32_t kTrainingMedal = 64;
    // The shown task (a game from a set-up position) goes into the solved-tactics database,
    // once.
    void SaveIfRunning();
    // The task's line as stored: kept when its first move is the first solution; otherwise
    // the first solution alone, asked as a training question.
    void PutSolution();
    int GetPlayedGamesDatabaseKind() const override { return kSolvedTacticsDatabase; }
    // A task of one move is worth keeping.
    bool IsGameWorthSaving() override { return true; }

protected:
    void BeforeSavingGame() override { PutSolution(); }
    bool ExecuteMove(const Move& move, int mode, bool userMove, bool engineMove) override;
    // A task ends with its one move: a mate or a draw by the rules is no end of a game to
    // announce.
    bool ShouldAnnounceGameEnd() const override { return false; }
    // A task's game is the run's, not the user's document: closing asks nothing about it.
    bool PrepareToDiscardGame() override { return true; }

private:
    TacticGameSession* session_;
    const ClockTickSource& ticks_;
    AutoTimer taskTimer_;
    TacticTaskClock taskClock_;
    std::int64_t taskStart_ = 0;
    std::int32_t taskNumber_ = 0;
    int hintSquare_ = -1;
    // A task's game is shown and not stored yet.
    bool taskShown_ = false;
};

class TacticGameWin : public SessionGameWin {
public:
    // The layout's main area: half the grid's width, at least 600 pixels.
    static int MainAreaWidth(int gridWidth);

    TacticGameWin(Window* parent, CGameFrameWnd* frame, GameSession* session = nullptr);

    // A run has neither a book pane nor the session's chat and watchers.
    BookInGameWindow* CreateBookPane() override { return nullptr; }
    std::unique_ptr<SessionChatWin> CreateChatPane() override { return nullptr; }
    void CreateObserverPanes() override {}
    bool IsBoardFlipped() const override;
    // The panes are placed and the board shown: the run starts.
    void AfterCreatePanes() override;
    // The board is shown: the run's display flags apply and the run starts (once); nothing
    // without a run.
    void OnBoardReady(bool on);
    // The display flags of a run: the play window's restricted set, without the engines,
    // the navigation and the editing of the game.
    static constexpr std::uint32_t kTacticDisplayFlags = 0x08450081;
    std::uint32_t ApplyPlayDisplayFlags();
    // Whether the window may close now; a running task is given up after a Yes.
    bool QueryClose() override;
    bool MayClose() const;
    bool Close() override;

    TacticGameSession* GetTacticSession() const;
    TacticGameKernel* GetTacticKernel() const;

protected:
    std::unique_ptr<GameDocument::GameKernel>
    CreateGameKernel(RZGame* game, bool ownsGame, GameKernelGameWinLink& link) override;

private:
    bool boardReady_ = false;
};

// The run's link over its tactics window: the run's play display flags, and the from-square
// of a move record marked on the task's board as the hint is.
class GameSessionTacticGameWinLink : public GameSessionGameWinLink {
public:
    explicit GameSessionTacticGameWinLink(TacticGameWin& window)
        : GameSessionGameWinLink(window), tactics_(window) {}
    std::int32_t ApplyPlayDisplayFlags() override;
    void OnTacticEvent(const SessionGameActionData& record) override;

private:
    TacticGameWin& tactics_;
};

// The kernel and window are defined here, in the header: the window's folder builds its sources
// in batches whose order a further source would change.
namespace tacticwin {
// White's name of a task with Black to move, and with White to move.
inline constexpr std::int32_t kBlackToMoveText = 438;
inline constexpr std::int32_t kWhiteToMoveText = 437;
// The question before a running task is given up.
inline constexpr std::int32_t kGiveUpQuestion = 3569;
inline constexpr int kLeastMainArea = 600;
} // namespace tacticwin

// ---- the kernel ----

inline TacticGameKernel::TacticGameKernel(RZGame* game, bool ownsGame, GameKernelWinLink* link,
                                          const ClockTickSource& ticks, TacticGameSession* session,
                                          std::unique_ptr<ClockTimer> timer)
    : SessionGameKernel(game, ownsGame, link, ticks, session, std::move(timer)), session_(session),
      ticks_(ticks) {
    taskTimer_.ChangeTimeoutHdl(
        Link(this, static_cast<Link::Function>(&TacticGameKernel::OnTaskTick)));
    taskTimer_.ChangeTimeout(kTickPeriod);
    if (session_)
        session_->BindBoard(this);
}

inline TacticGameKernel::~TacticGameKernel() {
    taskTimer_.Stop();
    if (session_ && session_->GetBoard() == this)
        session_->BindBoard(nullptr);
}

inline void TacticGameKernel::StartTask() {
    taskNumber_ = 0;
}

inline void TacticGameKernel::BuildTaskGame(const RZGame& task, std::int32_t taskNumber) {
    SaveIfRunning();
    RZGame copy(task);
    GameCursor reader(&copy);
    reader.GotoStart();
    SetupPosition setup;
    reader.MakeSetupFromCurrent(setup);
    RZGame built;
    GameCursor writer(&built);
    writer.SetupFromPosition(setup);
    const bool blackToMove = reader.position && reader.position->IsBlackToMove();
    setup.Free();
    built.header.whitePlayer.SetLastName(
        GetMessageText(blackToMove ? tacticwin::kBlackToMoveText : tacticwin::kWhiteToMoveText));
    if (session_)
        built.header.blackPlayer.SetLastName(session_->GetOwnName());
    built.header.SetRound(static_cast<std::uint8_t>(std::clamp(taskNumber, 0, 255)));
    SetGame(built);
    SetLinkBoardFlipped(blackToMove);
    taskNumber_ = taskNumber;
    hintSquare_ = -1;
    taskShown_ = true;
}

inline void TacticGameKernel::StartTaskClock() {
    if (session_)
        session_->SetupClock(taskClock_);
    taskStart_ = ticks_.NowHundredths();
    taskTimer_.Start();
}

inline void TacticGameKernel::Stop() {
    taskTimer_.Stop();
    SaveIfRunning();
}

inline void TacticGameKernel::SaveIfRunning() {
    if (!taskShown_ || (GetGame().body.flags & GameBody::kSetupFlag) == 0)
        return;
    // Once: the run's stop and the next task both come after a task.
    taskShown_ = false;
    SaveGameToDatabase();
}

inline void TacticGameKernel::PutSolution() {
    if (!session_ || session_->GetSolutions().IsEmpty())
        return;
    GameCursor& cursor = GetCursor();
    cursor.GotoStart();
    const CompactMove answer =
        cursor.GetLineLength() > 0 ? CompactMove(cursor.GetMove(0)) : CompactMove();
    const CompactMove& solution = session_->GetSolutions().First();
    // Bit 0x40 of the special byte: a promotion, whose piece must be the same.
    const bool promotes = (answer.special & 0x40) != 0;
    if (answer.from == solution.from && answer.to == solution.to &&
        (!promotes || answer.promotion == solution.promotion))
        return;
    cursor.GotoPly(0);
    cursor.DeleteRemainingMoves();
    cursor.AddMove(solution.from, solution.to, solution.promotion, 0x200);
    cursor.GotoPly(0);
    MinTextView::InsertMoveInputItem(cursor, solution, 0, kQuestionPoints, kAnswerPoints);
    GetGame().body.GetGameAnnotations().SetMedals(kTrainingMedal);
}

inline bool TacticGameKernel::IsBlackToMove() const {
    auto& cursor = const_cast<TacticGameKernel*>(this)->GetCursor();
    return cursor.position && cursor.position->IsBlackToMove();
}

inline void TacticGameKernel::MarkHint(const CompactMove& move) {
    hintSquare_ = move.from;
    // Square-marker colour 1 (green), as the board marks a square to look at.
    MarkSquare(move.from, 1);
}

inline std::int32_t TacticGameKernel::GetElapsed() const {
    return static_cast<std::int32_t>(
        std::max<std::int64_t>(ticks_.NowHundredths() - taskStart_, 0));
}

inline long TacticGameKernel::OnTaskTick(void*) {
    const std::int32_t elapsed = GetElapsed();
    if (session_)
        session_->OnClockTick(elapsed);
    if (elapsed >= taskClock_.period.time)
        OnFlagFall();
    return 0;
}

inline void TacticGameKernel::OnFlagFall() {
    taskTimer_.Stop();
    if (session_)
        session_->OnTimeout();
}

inline bool TacticGameKernel::MayUserMove() {
    return session_ && session_->IsStarted() && GetCursor().GetLineLength() == 0;
}

inline bool TacticGameKernel::ExecuteMove(const Move& move, int mode, bool userMove,
                                          bool engineMove) {
    if (userMove && !MayUserMove())
        return false;
    const std::int32_t thinking = GetElapsed();
    if (!SessionGameKernel::ExecuteMove(move, mode, userMove, engineMove))
        return false;
    if (userMove && session_ && session_->IsTaskRunning()) {
        taskTimer_.Stop();
        session_->SubmitMove(CompactMove(move), GetCursor().GetPly() - 1, thinking, thinking, 0);
    }
    return true;
}

// ---- the window ----

inline int TacticGameWin::MainAreaWidth(int gridWidth) {
    return std::max(gridWidth / 2, tacticwin::kLeastMainArea);
}

inline TacticGameWin::TacticGameWin(Window* parent, CGameFrameWnd* frame, GameSession* session)
    : SessionGameWin(parent, frame, session, SString("Tactic")) {
    ReplaceSessionLink(std::make_unique<GameSessionTacticGameWinLink>(*this));
}

// ---- the link ----

inline std::int32_t GameSessionTacticGameWinLink::ApplyPlayDisplayFlags() {
    return static_cast<std::int32_t>(tactics_.ApplyPlayDisplayFlags());
}

inline void GameSessionTacticGameWinLink::OnTacticEvent(const SessionGameActionData& record) {
    const ServerMoveRecord* move = record.action ? record.action->GetServerMove() : nullptr;
    TacticGameKernel* kernel = tactics_.GetTacticKernel();
    if (!move || !kernel)
        return;
    CompactMove marked;
    marked.from = move->from;
    marked.to = move->to;
    kernel->MarkHint(marked);
}

inline TacticGameSession* TacticGameWin::GetTacticSession() const {
    return dynamic_cast<TacticGameSession*>(GetSession());
}

inline TacticGameKernel* TacticGameWin::GetTacticKernel() const {
    return dynamic_cast<TacticGameKernel*>(GetSessionKernel());
}

inline std::unique_ptr<GameDocument::GameKernel>
TacticGameWin::CreateGameKernel(RZGame* game, bool ownsGame, GameKernelGameWinLink& link) {
    TacticGameSession* run = GetTacticSession();
    if (!run)
        return SessionGameWin::CreateGameKernel(game, ownsGame, link);
    return std::make_unique<TacticGameKernel>(game, ownsGame, &link, ClockTicks(), run,
                                              std::make_unique<WindowClockTimer>());
}

inline bool TacticGameWin::IsBoardFlipped() const {
    if (const TacticGameSession* run = GetTacticSession())
        return run->IsBlackToMove();
    return SessionGameWin::IsBoardFlipped();
}

inline void TacticGameWin::AfterCreatePanes() {
    SessionGameWin::AfterCreatePanes();
    OnBoardReady(true);
}

inline void TacticGameWin::OnBoardReady(bool on) {
    if (boardReady_ || !on)
        return;
    boardReady_ = true;
    // A window without a run shows its game as any game window does.
    TacticGameSession* run = GetTacticSession();
    if (!run)
        return;
    ApplyPlayDisplayFlags();
    run->OnBoardReady(true);
}

inline std::uint32_t TacticGameWin::ApplyPlayDisplayFlags() {
    SetDisplayFlags(kTacticDisplayFlags);
    return kTacticDisplayFlags;
}

inline bool TacticGameWin::QueryClose() {
    if (!boardReady_)
        return false;
    TacticGameSession* run = GetTacticSession();
    if (!run || !run->IsTaskRunning() || !run->IsSentOk())
        return true;
    SessionHost* host = run->GetHost();
    if (host && !host->AskYesNo(GetMessageText(tacticwin::kGiveUpQuestion)))
        return false;
    run->GiveUp();
    return true;
}

inline bool TacticGameWin::MayClose() const {
    const TacticGameSession* run = GetTacticSession();
    return boardReady_ && !(run && run->IsTaskRunning());
}

inline bool TacticGameWin::Close() {
    if (GetTacticSession() && !QueryClose())
        return false;
    return SessionGameWin::Close();
}
