#pragma once
// TacticGameSession: one server tactics run, a timed series of tasks that the server deals out
// one by one (routed 800-806). The session asks for the tasks, hands each to its board, judges
// the user's one answer against the task's solutions for the board (the hint, the stored
// solution) and sends it; the server judges and times the answers itself and its results
// (805) are the ones kept and shown: a client's own count never reaches the rating.
#include "app/online/connection/messagekind.h"
#include "app/online/models/activitymonitor.h"
#include "app/online/models/gamesession.h"
#include "app/online/tactics/tacticparams.h"
#include "app/online/tactics/tacticresults.h"
#include "app/online/tactics/tacticsolutions.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class DataBuffer;
class RZGame;
class SessionList;
class SocketsMessage;
class TacticsRating;

// The tactics record of the lobby's earlier form of routed 800 and 806: the session id and two
// more values, then the exercise's bytes.
struct TacticsRecord {
    static constexpr std::int32_t kMaxBytes = 65536;

    std::int32_t sessionId = 0;
    std::int32_t firstValue = 0;
    std::int32_t secondValue = 0;
    std::vector<std::uint8_t> bytes;

    // Three i32, then the rest of the payload (at most kMaxBytes) as the exercise.
    bool Read(DataBuffer& buffer);
    // The three values.
    void Write(DataBuffer& buffer) const;
};

// The board side of a run as the session drives it: the tactics kernel of the run's window.
class TacticTaskBoard {
public:
    virtual ~TacticTaskBoard() = default;
    // The run's first task is about to be asked for: the board gets ready to play.
    virtual void StartTask() = 0;
    // A new task: the previous task's game is saved, the task's position set up.
    virtual void BuildTaskGame(const RZGame& task, std::int32_t taskNumber) = 0;
    // The task's clock is set up (TacticGameSession::SetupClock) and started.
    virtual void StartTaskClock() = 0;
    // The clock stops and the running task's game is saved.
    virtual void Stop() = 0;
    virtual bool IsBlackToMove() const = 0;
    // Marks the from-square of the move as the task's hint.
    virtual void MarkHint(const CompactMove& move) = 0;
};

// The task clock's setting: its one period and the run's budget, hundredths of a second.
struct TacticTaskClock {
    TimeControl period;
    std::int32_t budgetTotal = 0;
    std::int32_t budgetUsed = 0;
};

class TacticGameSession : public GameSession {
public:
    // Execution-flag bit of a move that the answer's record marks with flags bit 1.
    static constexpr std::int32_t kMarkedExecution = 0x80;

    // A run of the host (not owned; may be none) with the granted parameters.
    TacticGameSession(SessionHost* host, const TacticParams& params);
    // The lobby's earlier forms: a run known by an id, or by its record.
    explicit TacticGameSession(std::int32_t id);
    explicit TacticGameSession(const TacticsRecord& record);
    ~TacticGameSession() override;

    // A new run of the host: the session opens its frame (OpenFrame); none when no frame
    // could be opened.
    static std::unique_ptr<TacticGameSession> Create(SessionHost* host, const TacticParams& params);
    // What opens a run's frame and window (the program's frame manager); none: no frame opens
    // and every Create answers none.
    using FrameOpener = std::function<bool(TacticGameSession&)>;
    static FrameOpener& InstalledFrameOpener();
    // What shows the server's results once the message loop takes its turn, and closes the
    // window when its page closes; none: the results are only kept (GetShownResults).
    using ResultsShower = std::function<void(TacticGameSession&, const TacticResults&)>;
    static ResultsShower& InstalledResultsShower();

    Kind GetKind() const override { return Kind::kTactics; }
    bool OpenFrame();
    // Whether the run still exists (a call posted for it may outlive it).
    static bool IsLive(const TacticGameSession* run);

    // --- the lobby's calls (routed 800-806) ---
    // The run's messages as the lobby manager receives them: 800 and 806 open a run (806 with
    // a run open only asks for its next task), 804 brings a task and 805 the results. A message
    // that cannot be read is dropped; false then.
    static bool Route(SessionList& sessions, SocketsMessage& message, bool sessionsAllowed,
                      TacticsRating& rating);
    // The first tactics session of the list, or none.
    static TacticGameSession* FindIn(const SessionList& sessions);
    // The user starts a run (the lobby's "ServerTactics"): 800 with the default parameters.
    static SocketsMessage MakeRunRequest(std::int32_t ownId);

    void RequestNextTask();
    // A task (804): its solutions, the board's game and clock.
    void LoadTask(const RZGame& task);
    // The server's results (805): an open task fails first and the report goes; the results
    // enter the rating and are shown.
    void OnResults(const TacticResults& results, TacticsRating* rating);

    // --- the window's and kernel's calls ---
    // The board is shown (flag on): the run starts.
    void OnBoardReady(bool on);
    bool StartTask();
    // The user's answer (or the empty one): judged for the board, sent to the server; true.
    bool SubmitMove(const CompactMove& move, std::int32_t plyIndex, std::int32_t thinkingTime,
                    std::int32_t usedTime, std::int32_t executionFlags);
    // The task clock fell: the open task is answered empty and fails. False without a task.
    bool OnTimeout();
    void StopTask();
    // The user closes the window during a task: the run is given up (801).
    void GiveUp();
    void SetFinished(bool on);
    // The clock's setting for the next task: the task's period, cut to what is left of the
    // run's budget. False without parameters.
    bool SetupClock(TacticTaskClock& clock) const;
    // The running clock's elapsed hundredths of the task: the hint when it is due.
    void OnClockTick(std::int32_t elapsed);
    // The kernel's game header of a run: White the own name, open result.
    bool FillHeader(SString& white) const;

    // --- state ---
    bool IsTaskRunning() const { return started_ && !finished_ && !givenUp_; }
    bool IsStarted() const { return started_; }
    bool IsFinished() const { return finished_; }
    bool IsGivenUp() const { return givenUp_; }
    bool IsHintShown() const { return hintShown_; }
    bool IsAnswered() const { return answered_; }
    bool IsBlackToMove() const { return board_ && board_->IsBlackToMove(); }
    SString GetOwnName() const;
    const TacticParams& GetParams() const { return params_; }
    // The client's own count of the run (for the board; the server's results are shown).
    const TacticResults& GetResults() const { return results_; }
    const TacticSolutions& GetSolutions() const { return solutions_; }
    std::int32_t GetReportsSent() const { return reportsSent_; }
    const std::vector<TacticResults>& GetShownResults() const { return shownResults_; }
    // The board the session drives (not owned; none).
    void BindBoard(TacticTaskBoard* board) { board_ = board; }
    TacticTaskBoard* GetBoard() const { return board_; }

    // --- earlier forms, kept for the lobby's least calls ---
    virtual void TakeTactics(const TacticsRecord& next);
    virtual void TakeRequest(const SocketsMessage& request);
    TacticsRecord record;

private:
    int SendRunMessage(RoutedType kind);
    int SendAnswer(const CompactMove& move, std::int32_t plyIndex, std::int32_t thinkingTime,
                   std::int32_t executionFlags);
    void SendGameReport();

    TacticParams params_;
    TacticResults results_;
    TacticSolutions solutions_;
    TacticTaskBoard* board_ = nullptr;
    bool started_ = false;
    bool finished_ = false;
    bool givenUp_ = false;
    bool hintShown_ = false;
    bool answered_ = false;
    bool timeoutHandled_ = false;
    std::int32_t reportsSent_ = 0;
    std::vector<TacticResults> shownResults_;
    // A run never starts its monitor: its report counts 0.
    ActivityMonitor activity_;
};
