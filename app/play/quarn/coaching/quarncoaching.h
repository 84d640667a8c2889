#pragma once
// QuarnCoaching: the product kernel's coach and the evaluation feed it listens to, with what both
// read of the game. The feed follows the engine that plays for the program and watches its
// evaluations; the coach warns about a user's move that worsens the position, holds the
// engine's reply back while it warns, and gives hints on the board. The product kernel owns it
// and tells it when the engine's reply may be held and which engine plays.
#include "app/play/quarn/coach.h"
#include "app/play/quarn/evalfeed.h"

class PlayQuarnGameKernel;

class QuarnCoaching final : public CoachHost, public EvalFeedHost {
public:
    using EngineWrapper = ChessEngine64::EngineWrapper;

    // The coaching of the kernel (not owned), which outlives it.
    explicit QuarnCoaching(PlayQuarnGameKernel& kernel);
    // Stops the feed listening to the engine manager.
    ~QuarnCoaching() override;
    QuarnCoaching(const QuarnCoaching&) = delete;
    QuarnCoaching& operator=(const QuarnCoaching&) = delete;

    EvalFeed& GetFeed() { return feed; }
    // The feed as the coach monitor the engines' level choices read.
    CoachMonitor* GetMonitor() const { return monitor; }
    Coach& GetCoach() { return coach; }

    // --- the engine's reply held back ---
    // The engine found its reply: while the coach holds, the reply waits (the coach dialog
    // opens at once when the coach warns, and the reply comes when the user goes on). The
    // reply of the window's own engine (fromDriver) is played from that engine, another from
    // the main engine of the moment. True when the reply was held (or played here).
    bool HoldReply(EngineWrapper& engine, bool fromDriver);
    // Plays the reply held back (nothing without an engine to play it from).
    void PlayHeldMove();
    bool IsMoveHeld() const { return moveHeld; }
    // The engine is given up: the feed stops following it, and its reply held back is dropped.
    void LeaveEngine(EngineWrapper& engine);

    // --- what the coach reads and asks ---
    // No long action of the kernel's own blocks the coach.
    bool IsCoachBlocked() const override { return false; }
    bool IsFixedHandicapLevel() const override;
    bool IsSparringLevel() const override;
    bool IsTutorOn() const override;
    void SetTutor(bool on) override;
    bool IsLongOperation() const override;
    bool EngineHasResult() const override;
    std::int32_t GetTurnElapsed() const override;
    void HoldClock() override;
    void ReleaseClockHold() override;
    void RefreshBoard() override;
    bool IsCoachSoundOn() const override;
    void PlayCoachSound() override {}
    int GetSideToMove() const override;
    void SuspendEngineWindows() override;
    void ResumeEngineWindows() override;
    // The reply held back answers the move taken back: it is dropped with the move.
    void TakeBackUserMove() override;
    void PlayHeldReply() override;
    const ChessPosition* GetHintPosition() const override;
    Move GetHintLastMove() const override;
    bool GetEngineMainLine(EngineWrapper& engine, EvaluatedVariation& line) override;
    // The kernel's hint search with its clock held meanwhile; no lines when it has none.
    std::vector<EvaluatedVariation> SearchHintLines(EngineWrapper& engine, int lines,
                                                    int seconds) override;
    void MarkHintSquare(int square, int value) override;
    void ShowHintMove(const Move& move, int value) override;

    // --- what the feed reads ---
    LocalEngineManager* GetEngineManager() const override;
    EvalWatcher* GetEvalWatcher() const override;
    EvalHistoryDisplay* GetEvalHistory() const override;
    EngineWrapper* GetCoachEngine() const override;
    bool IsFirstPaneLive() const override;
    std::int32_t GetCoachThreshold() const override;
    // The engine's line goes to the board (the 3D board's eye follows it).
    void ShowEngineLine(const EvaluatedVariation& line) override;

private:
    PlayQuarnGameKernel& kernel;
    EvalFeed feed{*this};
    EvalFeed* const monitor = &feed;
    Coach coach{*this, feed};
    bool moveHeld = false;
    // The engine whose reply is held back (not owned); none: the main engine's.
    EngineWrapper* heldEngine = nullptr;
};
