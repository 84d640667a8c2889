#pragma once
// LineNavigation: a game kernel's steps through its game. A step forward opens the training
// question of the next move instead of playing it and asks which line to follow where the next
// move has variations; a step back animates the move taken back. While a step runs (its
// dialogs pump messages) a further step is ignored. Beside the single steps: leaving a
// variation, jumping to the neighbouring variation, and the navigation keys.
#include <cstdint>

namespace GameDocument {

class MiniGameKernel;

class LineNavigation {
public:
    // The steps of the kernel; the kernel owns the part and outlives it.
    explicit LineNavigation(MiniGameKernel& kernel) : kernel(kernel) {}
    LineNavigation(const LineNavigation&) = delete;
    LineNavigation& operator=(const LineNavigation&) = delete;

    // Whether no step runs now.
    bool IsIdle() const { return navigationIdle; }
    // A new or set-up game: steps are taken again.
    void Reset() { navigationIdle = true; }

    // One move forward, nothing at the line's end or while a question is open. With
    // askQuestions an unanswered training question of the next move opens instead (in training
    // mode), and where the next move has variations the chosen line is followed (a cancelled
    // choice stays).
    void StepForward(bool askQuestions);
    // One move back, leaving a variation at its first move; nothing at the start.
    void StepBack();
    // Leaves the entered variation and steps forward in its parent line; false outside one or
    // while a question is open.
    bool LeaveVariationForward();
    // Leaves the variation and enters its neighbour, one step on: previous enters the variation
    // listed after it, else the one listed before it (none past the list's ends). In the main
    // line, previous goes to the start, else to the end.
    void JumpToNeighbourLine(bool previous);
    // A navigation key (its code with the modifier bits); answers whether it was used.
    bool TakeKey(std::int32_t key);

private:
    // One step forward along the line, shown on the board first.
    void StepAnimated();

    MiniGameKernel& kernel;
    bool navigationIdle = true;
};

} // namespace GameDocument
