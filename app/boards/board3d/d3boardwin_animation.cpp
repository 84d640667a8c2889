// Move animation of the perspective board: the moving piece travels as a sprite over a few
// pictures rendered in the perspective of points on its path, while the background under it is
// saved and put back, so each step repaints only what overlaps the piece.
#include "app/boards/board3d/d3boardwin.h"
#include "app/boards/board3d/d3redrawlist.h"
#include "app/boards/board3d/d3setting.h"
#include "app/chess/move.h"
#include "framework/draw/virtualdevice.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kKnight = 3;
// Peak of the path, in the units of SqSize, for a knight; kCaptureHop is the lower peak for other
// pieces that capture.
constexpr double kKnightHeight = 8;
constexpr double kCaptureHop = 3;
constexpr double kSlower = 0.75;
// The captured piece goes once the mover is this near its target (squared, in squares).
constexpr double kRemovalDistance = 0.2;

bool IsNullMove(const ::Move& move) {
    return move.from == move.to;
}

} // namespace

void D3BoardWin::AnimateMoves(const ::Move& move, const ::Move& second, const ::Move&, bool, bool) {
    // A piece that stands where the first one goes leaves first (the rook of a castling whose
    // king lands on the rook's square).
    if (!IsNullMove(second) && second.from == move.to && second.to != move.from) {
        // With the usual order the first move would overwrite shownBoard at its target, and the
        // second would then find the wrong piece code there.
        AnimateMove(second);
        AnimateMove(move);
        return;
    }
    AnimateMove(move);
    if (!IsNullMove(second))
        AnimateMove(second);
}

void D3BoardWin::AnimateMove(const ::Move& move) {
    // A null move has equal squares. The bound at 63 guards the shownBoard lookups below.
    if (IsNullMove(move) || move.from > 63 || move.to > 63)
        return;
    int speed = 4 * viewSettings->Animation;
    const int limit = viewSettings->SmoothAnim ? 2 : 3;
    double height = (shownBoard[move.from] & 7) == kKnight ? kKnightHeight : 0;
    bool slowed = false;
    int removal = -1;
    if (move.special & MoveFlag::kEnPassant) {
        // The captured pawn stands at the mover's from % 8 and the target's to / 8: a move from 36
        // to 29 removes 28. The mover never lands there, so its code is cleared here and not
        // overwritten below.
        removal = (move.to / 8) * 8 + move.from % 8;
        shownBoard[std::size_t(removal)] = 0;
    } else if (move.special & MoveFlag::kCapture) {
        removal = move.to;
        // A capturing knight keeps its own height and is slowed by the next test, so the factor is
        // applied only once to a move.
        if (height == 0) {
            height = kCaptureHop;
            speed = static_cast<int>(speed * kSlower);
            slowed = true;
        }
    }
    if (height > 0 && !slowed)
        speed = static_cast<int>(speed * kSlower);
    // This must come before shownBoard changes, because PrepareKeyFrames gives up when the from
    // square is empty. The board codes are updated even when nothing was animated.
    RunAnimation(move.from, move.to, limit, speed, height, removal);
    shownBoard[move.to] = shownBoard[move.from];
    shownBoard[move.from] = 0;
    if (move.special & MoveFlag::kPromotion)
        ReplacePromoted(move);
}

// The pawn that arrived becomes the promoted piece in one repaint.
void D3BoardWin::ReplacePromoted(const ::Move& move) {
    // The pawn is found here because RunAnimation gave the last key frame the target's index and
    // put it back into the piece list.
    std::unique_ptr<D3Solid> pawn = TakePiece(move.to);
    if (!pawn)
        return;
    // The low three bits come from the promotion and bit 3 from the pawn: promotion 5 for a pawn
    // with bit 3 set gives 13.
    const int code = (move.promotion & 7) | (shownBoard[move.to] & 8);
    shownBoard[move.to] = static_cast<std::uint8_t>(code);
    D3Solid* promoted = AddPiece(code, move.to);
    D3RedrawList list(*this);
    CollectRegion(list, pawn.get(), pawn->screenRect, true);
    if (promoted) {
        CollectRegion(list, promoted, promoted->screenRect, false);
        list.Include(promoted->screenRect);
        if (viewSettings->Shadows)
            list.Include(promoted->shadowRect);
    }
    list.Include(pawn->screenRect);
    list.SortSolids();
    pieceSolids->Sort(viewSettings->observer);
    list.Paint(*image);
    CopyImage(list.Dirty());
}

int D3BoardWin::PrepareKeyFrames(int from, int to, int limit) {
    if (shownBoard[std::size_t(from)] == 0)
        return 0;
    // From here until EndDragImage the mover is missing from the piece list, so a search of the
    // target square can only find the captured piece.
    std::unique_ptr<D3Solid> first = TakePiece(from);
    if (!first)
        return 0;
    animationList = std::make_unique<D3RedrawList>(*this);
    keyFrames.clear();
    keyFrames.resize(std::size_t(std::max(limit, 2)));
    // Gives a copy of the model as it looks at the given point. Projection comes before PreRender,
    // which needs the screen rectangle.
    const auto prepared = [this](const D3Solid& model, const D3Vector& at) {
        auto frame = model.Clone();
        frame->index = model.index;
        frame->MoveTo(at);
        frame->ComputeCentroids();
        ProjectSolid(*frame);
        if (viewSettings->Shadows)
            ProjectShadow(*frame);
        MarkHiddenFaces(*frame);
        ShadeFaces(*frame);
        PreRender(*frame);
        return frame;
    };
    const D3Vector start = SquareCentre(from);
    const D3Vector end = SquareCentre(to);
    std::unique_ptr<D3Solid> last = prepared(*first, end);
    const auto grows = [](const CRectangle& a, const CRectangle& b) {
        return std::max(std::abs(a.GetWidth() - b.GetWidth()),
                        std::abs(a.GetHeight() - b.GetHeight())) /
               2;
    };
    // Half the larger change in width or height, kept between 2 and limit: a piece growing from
    // 40x60 to 45x66 gives 6 / 2 = 3, one of unchanged size gives 2.
    const int n = std::max(std::min(grows(first->screenRect, last->screenRect), limit), 2);
    keyFrames.resize(std::size_t(n));

    // The piece leaves its square: the region it covered is drawn without it.
    CollectRegion(*animationList, first.get(), first->screenRect, true);
    animationList->Include(first->screenRect);
    if (viewSettings->Shadows)
        animationList->Include(first->shadowRect);
    shadowFlag = false;
    animationList->SortSolids();
    animationList->Paint(*image);
    animationList->Reset(false);
    // Saved only after the repaint without the piece, so the bitmap holds the bare background.
    savedBackgroundAt = first->screenRect.TopLeft();
    savedBackground = image->GetBitmap(savedBackgroundAt, first->screenRect.GetSize());

    // With n = 3 the middle frame is rendered at 2/3 of the path; with n = 2 the loop does not
    // run. The first solid is handed over after the loop, which still clones it.
    for (int i = 1; i + 1 < n; ++i)
        keyFrames[std::size_t(i)] = prepared(*first, start + (end - start) * ((i + 1.0) / n));
    keyFrames[std::size_t(n - 1)] = std::move(last);
    keyFrames[0] = std::move(first);
    return n;
}

void D3BoardWin::RunAnimation(int from, int to, int limit, int speed, double height, int removal) {
    const D3Vector start = SquareCentre(from);
    const D3Vector end = SquareCentre(to);
    const D3Vector delta = end - start;
    // The small term keeps the distance above zero, as half of it is a divisor below.
    const double distance = std::sqrt(delta.x * delta.x + delta.y * delta.y + 1e-6);
    const double half = distance / 2;
    // A step covers speed / 100 units: speed 20 over a distance of 1.5 gives 7 steps. Speed 0
    // jumps in a single step.
    const int steps = speed > 0 ? std::max(static_cast<int>(distance / (speed * 0.01)), 1) : 1;
    const D3Vector step{delta.x / steps, delta.y / steps, 0};
    const int n = PrepareKeyFrames(from, to, limit);
    if (n <= 0)
        return;
    // With 10 steps and 3 frames the picture changes at i = 3 and i = 6.
    const int every = std::max(steps / n, 1);
    const double a = viewSettings->SqSize;
    int k = 0;
    D3Vector position = start;
    for (int i = 0; i < steps; ++i) {
        position += step;
        if (i > 0 && i % every == 0 && k < n - 1)
            ++k;
        // With few steps the count above may not reach the last frame, yet that is the one
        // EndDragImage puts on the board.
        if (i == steps - 1)
            k = n - 1;
        const double travelled = std::sqrt((position.x - start.x) * (position.x - start.x) +
                                           (position.y - start.y) * (position.y - start.y) + 1e-6);
        // A parabola that is 0 at both ends and equals height halfway. A quarter of the way along
        // it is 1.5 * 0.5 * height, so 6 for a knight.
        position.z = (2 - travelled / half) * (travelled * height / half);
        AnimationStep(position, k);
        const D3Vector left{end.x - position.x, end.y - position.y, 0};
        // The limit is about 0.45 of a square's side. Later steps get null from TakePiece, so the
        // piece is taken once.
        if (removal >= 0 && removal < 64 && left.Dot(left) < kRemovalDistance * a * a)
            if (std::unique_ptr<D3Solid> captured = TakePiece(removal))
                pendingRemoval = std::move(captured);
        // Set after the step is drawn: with 10 steps it happens at i = 8, and step 9 is the first
        // to include the mover's shadow.
        if (viewSettings->Shadows && i > steps - 3)
            shadowFlag = true;
        if (animationObserver)
            animationObserver(position, k);
    }
    // The frame still carries the index of the from square; later searches by square need the new
    // one.
    keyFrames[std::size_t(n - 1)]->index = to;
    EndDragImage();
}

void D3BoardWin::AnimationStep(const D3Vector& position, int keyFrame) {
    D3Solid& q = *keyFrames[std::size_t(keyFrame)];
    q.MoveTo(position);
    std::int32_t x = 0;
    std::int32_t y = 0;
    // Only the anchor is projected again. The finished picture is shifted so that its bottom and
    // anchor column meet the new point, without rendering.
    viewSettings->Project(q.anchor, x, y);
    const int dx = x - q.anchorX;
    const int dy = y - q.screenRect.Bottom();
    q.screenRect.Move(dx, dy);
    q.anchorX = x;
    if (viewSettings->Shadows)
        q.shadowRect.Move(dx, dy);
    D3RedrawList& list = *animationList;
    list.AddSolid(&q);
    list.Include(q.screenRect);
    if (viewSettings->Shadows && shadowFlag)
        list.Include(q.shadowRect);

    // The picture under the sprite's last place comes back.
    image->ChangeRasterOp(plat::SRCCOPY);
    // The order matters from here: restore the old background, erase a captured piece, save the
    // new background, then paint the mover. Saving earlier would bring the captured piece or the
    // mover's old picture back in the next step.
    image->DrawBitmap(savedBackgroundAt, savedBackground.GetHBitmap());
    list.Include(CRectangle(savedBackgroundAt, savedBackground.GetSize()));
    savedBackground = Bitmap();
    CollectRegion(list, &q, q.screenRect, false);

    CRectangle removed;
    if (pendingRemoval) {
        D3RedrawList gone(*this);
        const bool saved = shadowFlag;
        // The captured piece is collected with shadows on, even while the mover's shadow is held
        // back; the flag is then put back.
        shadowFlag = true;
        CollectRegion(gone, pendingRemoval.get(), pendingRemoval->screenRect, true);
        shadowFlag = saved;
        gone.Include(pendingRemoval->screenRect);
        if (viewSettings->Shadows)
            gone.Include(pendingRemoval->shadowRect);
        gone.SortSolids();
        gone.Paint(*image);
        removed = gone.Dirty();
        pendingRemoval.reset();
    }
    list.SortSolids();
    savedBackgroundAt = q.screenRect.TopLeft();
    savedBackground = image->GetBitmap(savedBackgroundAt, q.screenRect.GetSize());
    list.Paint(*image);
    CRectangle dirty = list.Dirty();
    // The captured piece was erased in the image by its own list, so its area has to join the one
    // copied to the window.
    if (!removed.IsEmpty())
        dirty = dirty.IsEmpty() ? removed : dirty.GetUnion(removed);
    CopyImage(dirty);
    list.Reset(true);
}

void D3BoardWin::EndDragImage() {
    // Without a running animation there is nothing to put back, so a repeated call does no harm.
    if (keyFrames.empty())
        return;
    // The piece list takes over the last frame, which now stands for the moved piece; the other
    // frames, the original solid among them, are destroyed by the clear below.
    pieceSolids->Add(keyFrames.back().release());
    pieceSolids->Sort(viewSettings->observer);
    animationList.reset();
    keyFrames.clear();
    savedBackground = Bitmap();
    shadowFlag = true;
}
