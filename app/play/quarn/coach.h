#pragma once
// Coach: told by the evaluation watcher that the user's last move visibly worsened the position,
// it either holds the engine's reply back and opens the coach dialog when the reply comes, or
// opens the dialog at once when the engine has thought long (a reply that comes while that
// dialog is open is held back and played when it closes). It speaks once per arming: the
// kernel arms it at new games, set-up positions and changed moves, each dialog disarms it. All
// times are the kernel clock's, so a test's clock decides them.
#include "app/chess/move.h"
#include "app/tactics/evaluatedvariation.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <functional>
#include <vector>

class Chatter;
class ChessPosition;
class EvalFeed;
namespace ChessEngine64 {
class EngineWrapper;
class EvaluatedVariationVector;
} // namespace ChessEngine64

// What the coach reads of and asks from its play kernel.
class CoachHost {
public:
    virtual ~CoachHost() = default;
    // The kernel blocks the coach (a long action of its own runs).
    virtual bool IsCoachBlocked() const = 0;
    // The level chooses among the engine's lines by a fixed handicap level (kind 16 with its
    // flag), and the level plays fixed weaker moves (sparring, kind 17).
    virtual bool IsFixedHandicapLevel() const = 0;
    virtual bool IsSparringLevel() const = 0;
    // The play setting for the coach ("Tutor"), read and written.
    virtual bool IsTutorOn() const = 0;
    virtual void SetTutor(bool on) = 0;
    // A long operation of the program runs.
    virtual bool IsLongOperation() const = 0;
    // The main engine holds a result of its search.
    virtual bool EngineHasResult() const = 0;
    // Hundredths the current turn has run on the kernel's clock.
    virtual std::int32_t GetTurnElapsed() const = 0;
    // The clock is held while the coach's dialogs stand, and released after them.
    virtual void HoldClock() = 0;
    virtual void ReleaseClockHold() = 0;
    // Redraws the board display.
    virtual void RefreshBoard() = 0;
    // The coach's sound setting, and its sound "Coach.wav".
    virtual bool IsCoachSoundOn() const = 0;
    virtual void PlayCoachSound() = 0;
    // The side to move (0 White, 1 Black).
    virtual int GetSideToMove() const = 0;
    // The engine panes stop showing and resume around the hint dialog.
    virtual void SuspendEngineWindows() = 0;
    virtual void ResumeEngineWindows() = 0;
    // Takes the user's last move back (the coach dialog's "Ok, I take that back").
    virtual void TakeBackUserMove() = 0;
    // The engine's reply, held back while the coach's dialog was open, is played now; nothing
    // when no reply is held.
    virtual void PlayHeldReply() = 0;

    // --- what the hints read and show ---
    // The position on the board (after the user's move); null when there is none.
    virtual const ChessPosition* GetHintPosition() const = 0;
    // The completed move that led to it; a null-move record at the game's start.
    virtual Move GetHintLastMove() const = 0;
    // The engine's current main line; false when it has none.
    virtual bool GetEngineMainLine(ChessEngine64::EngineWrapper& engine,
                                   EvaluatedVariation& line) = 0;
    // The kernel's waiting threat search: the lines found by the engine in the seconds, the
    // clock paused meanwhile; none when it cannot search.
    virtual std::vector<EvaluatedVariation> SearchHintLines(ChessEngine64::EngineWrapper& engine,
                                                            int lines, int seconds) = 0;
    // Marks a square on the board with value 2 or 3 (drawn two different ways).
    virtual void MarkHintSquare(int square, int value) = 0;
    // Shows a move on the board with value 2 or 3.
    virtual void ShowHintMove(const Move& move, int value) = 0;
};

class Coach : public LinkHdl {
public:
    // Thresholds of the engine's thinking time in hundredths.
    static constexpr std::int32_t kIgnoreUpTo = 50;
    static constexpr std::int32_t kWarnUpTo = 200;
    static constexpr std::int32_t kHoldUpTo = 700;

    // Installs OnUpdate and OnReset as the feed's links (the feed outlives the coach).
    Coach(CoachHost& host, EvalFeed& feed);
    ~Coach();
    Coach(const Coach&) = delete;
    Coach& operator=(const Coach&) = delete;

    // Clears both links of the feed.
    void DetachLinks();
    // Ready to speak once: armed, no warning, no hold.
    void Arm();
    // warn and hold := on, but off while the kernel blocks the coach or the level is a fixed
    // handicap level or sparring.
    void SetWarning(bool on);
    // The watcher's reset: no warning.
    long OnReset(void* = nullptr);
    // The watcher's signal that the user's last move worsened the position.
    long OnUpdate(void* = nullptr);
    // Holds the engine's reply and shows the coach dialog (its OK sets the coach switch, and
    // takes the user's move back when the user chose that).
    void OpenCoachDialog();
    // Shows the hint dialog with the lines.
    void OpenHintDialog(const ChessEngine64::EvaluatedVariationVector& lines);

    // The text window of the coach dialog: the hint's waiting sentence is shown there at once.
    using HintText = std::function<void(const SString& text)>;
    // The quick search of a hint: two lines in five seconds; lines whose scores lie within 80
    // leave the best move unclear.
    static constexpr int kHintLines = 2;
    static constexpr int kHintSeconds = 5;
    static constexpr int kUnclearWithin = 80;
    // The marks of a hint on the board.
    static constexpr int kMarkSquare = 2;
    static constexpr int kMarkPiece = 3;
    // A subtle (broad false) or broad hint about the user's last move, spoken by the talking
    // opponent as one of its coach situations; the broad hint also marks the square or shows
    // the move it concerns. The record is the dialog's move (empty from the coach dialog).
    // Nothing without an engine.
    void GiveHint(ChessEngine64::EngineWrapper* engine, Chatter& chatter, const Move& record,
                  bool broad, const HintText& text);

    bool IsArmed() const { return armed; }
    bool IsWarning() const { return warn; }
    bool IsHolding() const { return hold; }
    bool IsDialogDone() const { return dialogDone; }
    // The kernel and the window switch the coach off while they drive the engine themselves.
    bool coachOn = true;

private:
    // The hint when no square stands out after the coach dialog: the waiting sentence shown at
    // once, then the quick search's best move judged against the record.
    void GiveSearchedHint(ChessEngine64::EngineWrapper* engine, Chatter& chatter,
                          const Move& record, bool broad, const HintText& text,
                          const ChessPosition& after, int side);

    CoachHost& host;
    EvalFeed& feed;
    bool armed = false;
    bool warn = false;
    bool hold = false;
    bool dialogDone = false;
    bool busy = false;
};
