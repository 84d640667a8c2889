#pragma once
// MiniGameKernel: what the entry dialogs ask of the game kernel of a game window. The game
// window's kernel implements it; the dialogs never change a game but through it. Symbol codes
// are the game's annotation codes (0 = none). Symbol calls mark the move just played to reach
// the current position; at a line's start they mark that line's first move, if any.
//
// The replay delay is the single value shared by the replay dialog and the kernel's replay
// loop: kReplayEnd stops, kReplayPaused holds, and a value n >= 0 waits n * 200 ms per move.
class GameCursor;

class MiniGameKernel {
public:
    static constexpr int kReplayEnd = -1;
    static constexpr int kReplayPaused = -2;

    virtual ~MiniGameKernel() = default;

    // The cursor of the game the kernel shows.
    virtual GameCursor& GetGameCursor() = 0;

    // The move assessment, the position evaluation and the further commentary symbol of the
    // move, each replacing the one of its family; the game's views are refreshed.
    virtual void SetMoveSymbol(int code) = 0;
    virtual void SetEvalSymbol(int code) = 0;
    virtual void SetExtraSymbol(int code) = 0;
    // Edits the text after the move (kind 2) or before it (kind 130) in the annotation input.
    virtual void EditAnnotationText(int kind) = 0;
    // One move back.
    virtual void StepBack() = 0;
    // Promotes or deletes the variation the cursor stands in; the kernel reports a failure.
    virtual void PromoteVariation() = 0;
    virtual void DeleteVariation() = 0;
    // Leaves the variation and steps forward in the line it branched from.
    virtual void LeaveVariationAndForward() = 0;
    // The window the kernel's game is shown in, which takes the focus back after a command.
    virtual void FocusGameWindow() = 0;

    // Replay: the delay shared with the replay loop, one move back and the next move.
    virtual int GetReplayDelay() const = 0;
    virtual void SetReplayDelay(int delay) = 0;
    virtual void ReplayTakeBack() = 0;
    virtual void ReplayForward() = 0;
};
