/*
 * Replays a game against the book tree and writes adjusted learn values back. A first pass looks
 * up the position at each ply, keeps the finds in slots indexed by ply and notes the last one
 * found with the learning side to move. The result and the evaluations after that ply give one
 * signed push. A second pass walks back from there two plies at a time and stores the changed
 * value of the position after each move. The cursor is not put back afterwards.
 */
#include "app/books/booklearner.h"

#include "app/books/positiontree.h"
#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int kResultBlackWon = 0;
constexpr int kResultWhiteWon = 2;
constexpr int kMaxMisses = 10;
constexpr int kEvaluationBound = 800;

// The position after the learning side's book move and what the book holds for it.
struct LearnSlot {
    bool found = false;
    QuarnItem learn;
};

// The learn value moved by one push, damped when it already leans the same way.
int PushedValue(int value, double push) {
    // The half offsets the truncation of the cast. Value 50 with push 10 gives 10.5, damped by
    // exp(-1) to about 3.9, so 53; push -10 leans the other way, stays -10.5 and gives 39, both
    // before the clamp.
    double x = push >= 0 ? push + 0.5 : push - 0.5;
    if ((x >= 0) == (value >= 0))
        x *= std::exp(-std::pow(value / 50.0, 2));
    return std::clamp(static_cast<int>(value + x), QuarnItem::kMinWeight, QuarnItem::kMaxWeight);
}

} // namespace

BookLearner::BookLearner(PositionTree& tree, GameCursor& game, OutOfBookMarker marker)
    : tree_(tree), game_(game), marker_(std::move(marker)) {}

int BookLearner::ComputeLearnDelta(int engineColour, int result, int lastBookPly, int plies) {
    long sum = 0;
    int count = 0;
    const int end = std::min(plies, lastBookPly + kEvaluationPlies);
    for (int ply = lastBookPly + 1; ply < end; ++ply) {
        const MoveNode& move = game_.GetMove(ply);
        if (move.annotations == nullptr || !move.annotations->HasEngineEval())
            continue;
        const EvalScore eval = move.annotations->GetEngineEval();
        const std::int32_t score = eval.ToScore();
        // Shallow searches and missing scores count neither in the sum nor in the divisor.
        if (eval.depth < 2 || score == EvalScore::kNoValue)
            continue;
        sum += std::clamp(score, -kEvaluationBound, kEvaluationBound);
        ++count;
    }
    const bool evaluated = count > 0;
    int average = evaluated ? static_cast<std::int16_t>(sum / count) : 0;
    int target = 0;
    if (result == kResultBlackWon) {
        target = engineColour == 0 ? -kEvaluationBound : kEvaluationBound;
        if (engineColour == 1)
            average = -average;
    } else if (result == kResultWhiteWon) {
        target = engineColour == 0 ? kEvaluationBound : -kEvaluationBound;
        if (engineColour == 1)
            average = -average;
    } else {
        // A draw and a missing result (code 3) both land here. Without evaluations the answer is
        // -200 / 2 / 20 = -5.
        target = -200;
        if (engineColour == 0 && evaluated)
            average -= 100;
        else if (engineColour == 1)
            average = -average;
    }
    // The average weighs twenty times the target. A White win for White with average 100 gives
    // (800 + 2000) / 6 = 466, then 23; without evaluations it gives 800 / 2 / 20 = 20.
    return evaluated ? ((target + 20 * average) / 6) / 20 : (target / 2) / 20;
}

int BookLearner::LearnFromGame(int engineColour, std::int32_t strength) {
    if (strength < 1)
        return 0;
    // The second pass reads slot ply + 1, up to index 128, which the first pass never fills; its
    // found stays false and it is skipped.
    std::array<LearnSlot, kMaxPlies + 2> slots{};
    game_.GotoStart();
    const int plies = game_.GetLineLength();
    int lastBookPly = 0;
    int misses = 0;
    for (int ply = 0; ply < kMaxPlies && ply <= plies; ++ply) {
        const ChessPosition* position = game_.position->AsChessPosition();
        const bool learnersTurn =
            position != nullptr && position->IsBlackToMove() == (engineColour == 1);
        LearnSlot& slot = slots[static_cast<std::size_t>(ply)];
        slot.found = position != nullptr && tree_.Lookup(*position, nullptr, &slot.learn);
        if (slot.found) {
            if (learnersTurn)
                lastBookPly = ply;
            // Any hit, on either side's turn, restarts the count of misses.
            misses = 0;
        } else if (misses < kMaxMisses && learnersTurn) {
            if (marker_)
                marker_(ply);
            ++misses;
        }
        if (ply < plies)
            game_.Forward();
    }
    const int result = game_.game != nullptr ? game_.game->header.GetResult() : 3;
    const int delta = ComputeLearnDelta(engineColour, result, lastBookPly, plies);
    // A gain for the learning side becomes a negative push, and strength 250 counts as 2.
    const int push = -(delta * (strength / 100));
    if (push == 0)
        return 0;
    const bool won = (engineColour == 0 && result == kResultWhiteWon) ||
                     (engineColour == 1 && result == kResultBlackWon);
    const bool lost = !won && (result == kResultWhiteWon || result == kResultBlackWon);
    const double lengthFactor = 1.0 - 0.5 * std::exp(-lastBookPly / 80.0);
    int answer = 0;
    for (int ply = lastBookPly; ply >= 0 && answer == 0; ply -= 2) {
        if (ply + 1 >= plies)
            continue;
        LearnSlot& slot = slots[static_cast<std::size_t>(ply + 1)];
        // The push fades towards the start: with last book ply 19, ply 9 gets (10 / 20)^1.6, about
        // a third. The length factor grows from 0.5 at last book ply 0 towards 1.
        double q = push * std::pow((ply + 1.0) / (lastBookPly + 1.0), 1.6) * lengthFactor;
        // Keeps the fading from reducing an early ply's push to nothing.
        if (std::fabs(q) < 1)
            q = push >= 0 ? 1 : -1;
        slot.learn.weight = static_cast<std::int8_t>(PushedValue(slot.learn.weight, q));
        // Bits 0x20 and 0x10 are cleared first so that an earlier game's result does not linger; a
        // draw leaves both clear.
        slot.learn.userFlags = static_cast<std::uint8_t>((slot.learn.userFlags & ~0x30) | 0x04 |
                                                         (won    ? 0x20
                                                          : lost ? 0x10
                                                                 : 0));
        if (!slot.found)
            continue;
        game_.GotoPly(ply + 1);
        answer = tree_.SetLearnItem(*game_.position->AsChessPosition(), slot.learn);
    }
    return answer;
}
