// A game kernel's steps through its game.
#include "app/game/kernel/navigation/linenavigation.h"

#include "app/chess/gamecursor.h"
#include "app/chess/movenode.h"
#include "app/chess/pathstack.h"
#include "app/chess/trainingitem.h"
#include "app/game/kernel/boardview.h"
#include "app/game/kernel/cursorannotations.h"
#include "app/game/kernel/kernelkeys.h"
#include "app/game/kernel/minigamekernel.h"

namespace GameDocument {

namespace {

// Runs a step with the flag cleared and restores it afterwards, so a step that re-enters is
// ignored.
class BusyScope {
public:
    // The destructor sets the flag to true rather than to its earlier value, so a scope may be
    // opened only after the flag was found true. A nested scope would end the guard while the
    // outer step still runs.
    explicit BusyScope(bool& idle) : idle(idle) { idle = false; }
    ~BusyScope() { idle = true; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& idle;
};

} // namespace

// Every refusal comes before the first change, so a step that is not taken leaves the cursor, the
// board and the published position as they were.
void LineNavigation::StepForward(bool askQuestions) {
    GameCursor& cursor = kernel.GetCursor();
    if (!navigationIdle || kernel.GetTraining().IsLocked() || !kernel.CanForward())
        return;
    // An opened question returns before the busy flag is cleared; the training lock, not the flag,
    // then holds back further steps.
    if (askQuestions && kernel.IsTrainingEnabled()) {
        TrainingItem* item = GetTrainingItem(cursor.GetMove(cursor.GetPly()));
        if (item != nullptr && !item->answered && (item->GetKind() == 1 || item->GetKind() == 2)) {
            kernel.StartTrainingQuestion(*item);
            return;
        }
    }
    // The flag stays cleared through the line choice and the animation, and the destructor frees
    // it on the cancelled choice's early return too.
    BusyScope busy(navigationIdle);
    const int lines = cursor.GetVariationCount(cursor.GetPly());
    if (askQuestions && lines > 0) {
        const int choice = kernel.ChooseVariation();
        if (choice < 0)
            return;
        // With two variations, 0 and 1 enter one, 2 equals the count and keeps the main line, and
        // a negative choice has already returned. Entering plays no move yet; the step below plays
        // the variation's first.
        if (choice < lines)
            cursor.EnterVariation(choice);
    }
    StepAnimated();
    kernel.Refresh(true, true);
    kernel.PublishPosition();
}

void LineNavigation::StepAnimated() {
    GameCursor& cursor = kernel.GetCursor();
    // The board is served before the cursor moves, since the move is read at the current ply;
    // after Forward that would be the following one. Without a board just the cursor steps.
    if (BoardView* board = kernel.GetBoard())
        board->AnimateMoves(Move(cursor.GetMove(cursor.GetPly())), Move(), Move(), false, false);
    cursor.Forward();
}

void LineNavigation::StepBack() {
    GameCursor& cursor = kernel.GetCursor();
    if (!navigationIdle || cursor.GetPly() == 0)
        return;
    BusyScope busy(navigationIdle);
    if (BoardView* board = kernel.GetBoard()) {
        // Read before the cursor goes back, then shown with its squares swapped: after 1.e4 the
        // piece slides from e4 to e2.
        const Move last = kernel.GetLastMove();
        board->AnimateMoves(Move(last.to, last.from, 0), Move(), Move(), false, true);
    }
    cursor.Back(true);
    kernel.Refresh(false, true);
    kernel.AfterMoveBack();
}

bool LineNavigation::LeaveVariationForward() {
    GameCursor& cursor = kernel.GetCursor();
    if (kernel.GetTraining().IsLocked() || cursor.GetDepth() == 0)
        return false;
    cursor.LeaveVariation();
    // The branch point is shown and published here because the step that follows may end without
    // moving, for instance when a question opens or the choice is cancelled. The answer is true
    // even then, as the variation has been left.
    kernel.Refresh(false, true);
    kernel.PublishPosition();
    StepForward(true);
    return true;
}

void LineNavigation::JumpToNeighbourLine(bool previous) {
    if (kernel.GetTraining().IsLocked())
        return;
    GameCursor& cursor = kernel.GetCursor();
    if (cursor.GetDepth() == 0) {
        if (previous)
            kernel.GotoStart();
        else
            kernel.GotoEnd();
        return;
    }
    // Taken before leaving, while the variation is still on top of the path.
    const int index = cursor.path.Top().index;
    cursor.LeaveVariation();
    // With two variations, previous leads from 0 to 1; from 1 it gives 2, which is out of range.
    // The other direction gives -1 from 0. Without a neighbour the cursor rests at the branch
    // point, which is why the refresh below runs in either case.
    const int neighbour = previous ? index + 1 : index - 1;
    if (neighbour >= 0 && neighbour < cursor.GetVariationCount(cursor.GetPly()) &&
        cursor.EnterVariation(neighbour) == 0)
        cursor.Forward();
    kernel.Refresh(false, true);
    kernel.PublishPosition();
}

bool LineNavigation::TakeKey(std::int32_t key) {
    struct Row {
        std::int32_t key;
        std::int32_t modifiers;
        bool (MiniGameKernel::*allowed)() const; // null: always
        void (MiniGameKernel::*action)();
    };
    // Modifiers must match a row exactly, so Alt+Left finds none and stays unused.
    static const Row kRows[] = {
        {KernelKey::kLeft, KernelKey::kNone, &MiniGameKernel::CanBack, &MiniGameKernel::Back},
        {KernelKey::kLeft, KernelKey::kShift, &MiniGameKernel::CanBack,
         &MiniGameKernel::CancelPendingMove},
        {KernelKey::kLeft, KernelKey::kCtrl, &MiniGameKernel::CanBack,
         &MiniGameKernel::StartLineBack},
        {KernelKey::kLeft, KernelKey::kCtrl | KernelKey::kAlt, &MiniGameKernel::CanBack,
         &MiniGameKernel::GotoStart},
        {KernelKey::kLeft, KernelKey::kShift | KernelKey::kCtrl, nullptr,
         &MiniGameKernel::JumpToPrevLine},
        {KernelKey::kRight, KernelKey::kNone, &MiniGameKernel::CanForward,
         &MiniGameKernel::Forward},
        {KernelKey::kRight, KernelKey::kCtrl, &MiniGameKernel::CanForward,
         &MiniGameKernel::ForwardWithoutQuestion},
        {KernelKey::kRight, KernelKey::kCtrl | KernelKey::kAlt, &MiniGameKernel::CanForward,
         &MiniGameKernel::GotoEnd},
        {KernelKey::kRight, KernelKey::kShift | KernelKey::kCtrl, nullptr,
         &MiniGameKernel::JumpToNextLine},
    };
    const std::int32_t code = key & KernelKey::kKeyMask;
    const std::int32_t modifiers = key & KernelKey::kModifierMask;
    // Backspace and Alt+Up stand outside the table because their answer depends on whether a
    // variation is entered.
    if (code == KernelKey::kBackspace && modifiers == KernelKey::kNone)
        return LeaveVariationForward();
    if (code == KernelKey::kUp && modifiers == KernelKey::kAlt) {
        if (kernel.GetCursor().GetDepth() == 0)
            return false;
        kernel.PromoteVariation();
        return true;
    }
    for (const Row& row : kRows) {
        if (row.key != code || row.modifiers != modifiers)
            continue;
        // A known key whose step is not possible now counts as unused, such as Left at the start.
        if (row.allowed != nullptr && !(kernel.*row.allowed)())
            return false;
        (kernel.*row.action)();
        return true;
    }
    return false;
}

} // namespace GameDocument
