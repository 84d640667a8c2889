#include "app/db/search/manoeuvrecriterion.h"
#include "app/db/search/sacrificetest.h"

#include <algorithm>

#include "app/chess/board.h"
#include "app/chess/gamereplaybuffer.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/tactics/combinationfinder.h"

namespace {

constexpr std::uint8_t kOpen = 255;
constexpr std::uint8_t kEitherSide = 2;
// Bytes of a move record in the replay buffer.
constexpr int kFrom = 0, kTo = 1, kPromotion = 3, kPiece = 4, kCaptured = 5;

// The position at a ply. The buffer replays its working position on demand; that cache is
// not part of what the buffer holds, so a search that reads the buffer may still move it.
const ChessPosition* PositionAt(const GameReplayBuffer& buffer, std::int32_t ply) {
    return dynamic_cast<const ChessPosition*>(const_cast<GameReplayBuffer&>(buffer).ReplayTo(ply));
}

bool MatchCoordinate(std::uint8_t wanted, int actual) {
    return wanted == kOpen || wanted == actual;
}

// The promotion condition: 0 no promotion, 1 any promotion, t + 1 a promotion to type t.
bool MatchPromotion(const ManoeuvreStep& step, const std::uint8_t* move) {
    const bool promotes = Piece::KindOf(move[kPiece]) == Piece::kPawn &&
                          (RankOfSquare(move[kTo]) == 0 || RankOfSquare(move[kTo]) == 7);
    if (step.promotionPiece == 0)
        return !promotes;
    return promotes && (step.promotionPiece == 1 || step.promotionPiece == move[kPromotion] + 1);
}

// The capture condition: 0 no capture, 1 any capture, t + 1 a capture of type t.
bool MatchCapture(const ManoeuvreStep& step, const std::uint8_t* move) {
    const int captured = move[kCaptured];
    if (step.capturedPiece == 0)
        return captured == 0;
    return captured != 0 &&
           (step.capturedPiece == 1 || step.capturedPiece == Piece::KindOf(captured) + 1);
}

// The check condition on the position reached by the move; mate and stalemate only count on
// the last ply of the buffer.
bool MatchCheckKind(const GameReplayBuffer& buffer, std::int32_t ply, int kind) {
    if (kind < 1 || kind > 4)
        return true;
    const ChessPosition* position = PositionAt(buffer, ply);
    if (position == nullptr)
        return false;
    const bool lastPly = ply == buffer.recordedCount - 1;
    switch (kind) {
    case 1:
        return position->IsInCheck();
    case 2:
        return lastPly && position->IsMate();
    case 3:
        return position->IsDoubleCheck();
    default:
        return lastPly && position->IsStalemate();
    }
}

} // namespace

ManoeuvreStep ManoeuvreStep::Swapped() const {
    ManoeuvreStep swapped = *this;
    if (side != kEitherSide)
        swapped.side = static_cast<std::uint8_t>(1 - side);
    if (fromRank != kOpen)
        swapped.fromRank = static_cast<std::uint8_t>(7 - fromRank);
    if (toRank != kOpen)
        swapped.toRank = static_cast<std::uint8_t>(7 - toRank);
    return swapped;
}

ManoeuvreCriterion::ManoeuvreCriterion() = default;

ManoeuvreCriterion::ManoeuvreCriterion(const ManoeuvreCriterion& other) {
    *this = other;
}

ManoeuvreCriterion& ManoeuvreCriterion::operator=(const ManoeuvreCriterion& other) {
    if (this == &other)
        return *this;
    stepCount = other.stepCount;
    firstMove = other.firstMove;
    window = other.window;
    lastMove = other.lastMove;
    colourSwap = other.colourSwap;
    ordered = other.ordered;
    const int count = std::clamp<int>(other.stepCount, 0, kMaxSteps);
    std::copy_n(other.steps.begin(), count, steps.begin());
    return *this;
}

ManoeuvreCriterion::~ManoeuvreCriterion() = default;

void ManoeuvreCriterion::Reset() {
    stepCount = 0;
    firstMove = 5;
    window = 10;
    lastMove = 40;
    colourSwap = 0;
    ordered = 1;
}

void ManoeuvreCriterion::Clear() {
    for (ManoeuvreStep& step : steps)
        step.matched = 0;
    Reset();
}

void ManoeuvreCriterion::DeleteFinder() {
    finder.reset();
}

std::int32_t ManoeuvreCriterion::GetPliesNeeded() const {
    return 2 * lastMove + 12;
}

bool ManoeuvreCriterion::MatchStep(const GameReplayBuffer& buffer, std::int32_t ply,
                                   const ManoeuvreStep& step) {
    if (ply <= 0 || ply >= buffer.recordedCount)
        return false;
    const std::uint8_t* move = buffer.moves[ply];
    if (step.side != kEitherSide && step.side != buffer.SideAt(ply - 1))
        return false;
    if (step.piece != 0 && step.piece != Piece::KindOf(move[kPiece]))
        return false;
    if (!MatchCoordinate(step.fromFile, FileOfSquare(move[kFrom])) ||
        !MatchCoordinate(step.fromRank, RankOfSquare(move[kFrom])) ||
        !MatchCoordinate(step.toFile, FileOfSquare(move[kTo])) ||
        !MatchCoordinate(step.toRank, RankOfSquare(move[kTo])))
        return false;
    if (step.promotionTest != 0 && !MatchPromotion(step, move))
        return false;
    if (step.captureTest != 0 && !MatchCapture(step, move))
        return false;
    if (!MatchCheckKind(buffer, ply, step.checkKind))
        return false;
    return step.sacrifice == 0 || IsSacrificeAt(buffer, ply, step);
}

bool ManoeuvreCriterion::IsSacrificeAt(const GameReplayBuffer& buffer, std::int32_t ply,
                                       const ManoeuvreStep& step) {
    if (ply < 2)
        return false;
    if (!finder)
        finder = MakeSacrificeFinder();
    const ChessPosition* before = PositionAt(buffer, ply - 1);
    if (before == nullptr)
        return false;
    MoveNode move;
    MoveRecordToNode(buffer.moves[ply], move);
    Position::CompleteMove(*before, move);
    std::int32_t givenUp = 0;
    return IsSacrificeMove(*finder, *before, move, givenUp) && givenUp >= step.sacrificeMin;
}

std::int32_t ManoeuvreCriterion::RangeStart() const {
    return firstMove > 1 ? 2 * firstMove - 2 : 0;
}

std::int32_t ManoeuvreCriterion::RangeEnd(const GameReplayBuffer& buffer) const {
    return std::min<std::int32_t>(2 * lastMove, buffer.recordedCount);
}

std::int32_t ManoeuvreCriterion::MatchGame(const GameReplayBuffer& buffer) {
    if (stepCount <= 0)
        return 0;
    // A sequence that fails after its first move is tried again from the next ply, so that a
    // later complete sequence is still found.
    const std::int32_t end = RangeEnd(buffer);
    for (std::int32_t from = RangeStart(); from < end;) {
        std::int32_t firstHit = kNoMatch;
        const std::int32_t hit = ordered != 0 ? ScanOrdered(buffer, from, false, firstHit)
                                              : ScanAnyOrder(buffer, from, firstHit);
        if (hit != kNoMatch || firstHit == kNoMatch)
            return hit;
        from = firstHit + 1;
    }
    return kNoMatch;
}

bool ManoeuvreCriterion::MatchAt(const GameReplayBuffer& buffer, std::int32_t ply) {
    if (stepCount <= 0)
        return true;
    std::int32_t firstHit = kNoMatch;
    return ply >= 0 && ScanOrdered(buffer, ply, true, firstHit) != kNoMatch;
}

std::int32_t ManoeuvreCriterion::ScanOrdered(const GameReplayBuffer& buffer, std::int32_t from,
                                             bool anchored, std::int32_t& firstHit) {
    const int count = std::min<int>(stepCount, kMaxSteps);
    const std::int32_t end = RangeEnd(buffer);
    firstHit = kNoMatch;
    std::int32_t last = from;
    int k = 0;
    bool swapped = false;
    bool stopped = false;
    for (;;) {
        for (std::int32_t j = last;
             j < end && (firstHit == kNoMatch || j < firstHit + window) && k < count; ++j) {
            const ManoeuvreStep& step = steps[static_cast<std::size_t>(k)];
            bool hit = MatchStep(buffer, j, swapped ? step.Swapped() : step);
            // The sequence may switch to colours exchanged once: at its first step, or (for a
            // sequence that must start at a given ply) at any positive step.
            if (!hit && !swapped && colourSwap != 0 && step.negated == 0 && (k == 0 || anchored) &&
                MatchStep(buffer, j, step.Swapped())) {
                swapped = true;
                hit = true;
            }
            if (!hit) {
                if (anchored && k == 0 && step.negated == 0)
                    return kNoMatch;
                continue;
            }
            if (step.negated != 0) {
                stopped = true;
                break;
            }
            if (firstHit == kNoMatch)
                firstHit = j;
            last = j;
            ++k;
        }
        // A negated step not found within the window is satisfied; the rest of the sequence
        // is searched from the last positive match on, in the stated colours.
        if (stopped || k >= count - 1 || steps[static_cast<std::size_t>(k)].negated == 0)
            break;
        ++k;
        swapped = false;
    }
    if (k >= count)
        return firstHit;
    // A sequence that ends with a move that must not follow answers its last positive move.
    if (!stopped && k == count - 1 && steps[static_cast<std::size_t>(k)].negated != 0)
        return last;
    return kNoMatch;
}

std::int32_t ManoeuvreCriterion::ScanAnyOrder(const GameReplayBuffer& buffer, std::int32_t from,
                                              std::int32_t& firstHit) {
    const int count = std::min<int>(stepCount, kMaxSteps);
    const std::int32_t end = RangeEnd(buffer);
    for (ManoeuvreStep& step : steps)
        step.matched = 0;
    firstHit = kNoMatch;
    int found = 0;
    bool swapped = false;
    for (std::int32_t j = from;
         j < end && (firstHit == kNoMatch || j < firstHit + window) && found < count; ++j) {
        for (int s = 0; s < count; ++s) {
            ManoeuvreStep& step = steps[static_cast<std::size_t>(s)];
            if (step.matched != 0)
                continue;
            bool hit = MatchStep(buffer, j, swapped ? step.Swapped() : step);
            if (!hit && colourSwap != 0 && found == 0 && MatchStep(buffer, j, step.Swapped())) {
                swapped = true;
                hit = true;
            }
            if (!hit)
                continue;
            step.matched = 1;
            ++found;
            if (firstHit == kNoMatch)
                firstHit = j;
            // The remaining steps of this round are tested at the next ply.
            ++j;
        }
    }
    return found == count ? firstHit : kNoMatch;
}
