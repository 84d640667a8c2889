/*
 * Each transmitted version is compared with the game the kernel holds, and the smallest change
 * that brings the kernel up to it is made: none, one appended move, entries merged at the last
 * move, or a whole new game. ApplyGame drives this: it takes out the clocks, updates the kernel,
 * then sets the play clock, and keeps the version only if the update reported a change.
 */
#include "app/game/follow/livegamefollower.h"

#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/rzgame.h"
#include "app/game/kernel/minigamekernel.h"

namespace {

// Whether a node carries annotation entries.
bool HasEntries(const MoveNode& node) {
    return node.annotations != nullptr && node.annotations->GetCount() > 0;
}

bool HasGameAnnotations(const RZGame& game) {
    return game.body.gameAnnotations != nullptr && game.body.gameAnnotations->GetCount() > 0;
}

// The same squares, and the same promotion when both moves promote.
bool SameMove(const MoveNode& a, const MoveNode& b) {
    const Move first(a);
    const Move second(b);
    if (first.from != second.from || first.to != second.to)
        return false;
    // The promotion piece is compared only when both moves carry the flag; otherwise equal squares
    // are enough.
    const bool bothPromote =
        (first.special & MoveFlag::kPromotion) != 0 && (second.special & MoveFlag::kPromotion) != 0;
    return !bothPromote || first.promotion == second.promotion;
}

bool SameResultInfo(const GameHeader& a, const GameHeader& b) {
    std::uint8_t first[3];
    std::uint8_t second[3];
    a.GetResultInfo(first[0], first[1], first[2]);
    b.GetResultInfo(second[0], second[1], second[2]);
    return first[0] == second[0] && first[1] == second[1] && first[2] == second[2];
}

} // namespace

LiveGameFollower::LiveGameFollower(GameDocument::MiniGameKernel& kernel, FollowedPlayKernel& play,
                                   const std::string& source, const SString& name,
                                   const SString& text)
    : TransmittedGameFollower(-1, true), source(source), name(name), text(text), kernel(kernel),
      play(play) {
    // sourceRefused is read when the refusal arrives, so it can be set after construction.
    Subscribe(source, name, text, [this](int reason) {
        // The handler may delete this follower: it runs from a copy.
        const std::function<void(int)> handler = sourceRefused;
        if (handler)
            handler(reason);
    });
}

bool LiveGameFollower::ContinuesKernelGame(RZGame& game) {
    RZGame& current = kernel.GetGame();
    const int known = current.body.mainLine.GetCount();
    const int sent = game.body.mainLine.GetCount();
    // With 30 known plies only 30 or 31 pass; 29 or 32 sent plies replace the whole game.
    if (sent != known && sent != known + 1)
        return false;
    int newlyAnnotated = 0;
    for (int ply = 0; ply < known; ++ply) {
        const MoveNode& mine = current.body.mainLine.At(ply);
        const MoveNode& theirs = game.body.mainLine.At(ply);
        if (!SameMove(mine, theirs))
            return false;
        // Only a move that had no entries counts here; when both sides have entries, their
        // contents are not compared.
        if (HasEntries(theirs) && !HasEntries(mine))
            ++newlyAnnotated;
    }
    if (newlyAnnotated > 1 || (newlyAnnotated == 1 && sent == known + 1))
        return false;
    // Game annotations are compared by presence alone, not by content.
    return HasGameAnnotations(game) == HasGameAnnotations(current) &&
           SameResultInfo(game.header, current.header);
}

bool LiveGameFollower::UpdateKernelGame(RZGame& game) {
    const int sent = game.body.mainLine.GetCount();
    if (!ContinuesKernelGame(game)) {
        RZGame& current = kernel.GetGame();
        // Filled in on the transmitted game itself, so the copy kept in the standard database gets
        // the name too.
        if (game.header.tournament.GetDisplayName().Len() == 0)
            game.header.tournament = current.header.tournament;
        if (game.header.annotator.GetDisplayName().Len() == 0)
            game.header.annotator = current.header.annotator;
        kernel.SetGame(game);
        kernel.GotoEnd();
        return true;
    }
    // Without this, two games without moves would reach At(-1) below.
    if (sent == 0)
        return false;
    // PlayMove and MergeAnnotations are given no ply, so the cursor has to be brought to the end
    // first.
    if (kernel.GetCursor().GetDepth() > 0)
        kernel.GotoStart();
    if (kernel.GetCurrentPly() < kernel.GetCursor().GetLineLength())
        kernel.GotoEnd();
    const MoveNode& last = game.body.mainLine.At(sent - 1);
    const int known = kernel.GetGame().body.mainLine.GetCount();
    if (sent == known + 1) {
        kernel.PlayMove(Move(last), GameCursor::kModeOverwrite);
        if (HasEntries(last))
            kernel.MergeAnnotations(last.annotations);
        return true;
    }
    // Here sent equals known, as ContinuesKernelGame lets no other length through.
    const MoveNode& mine = kernel.GetGame().body.mainLine.At(sent - 1);
    if (HasEntries(last) && !HasEntries(mine)) {
        kernel.MergeAnnotations(last.annotations);
        return true;
    }
    return false;
}

void LiveGameFollower::ApplyGame(RZGame& game) {
    // Must precede the update: clock entries left in the game would count as game annotations in
    // the comparison.
    const TransmittedClocks clocks = TakeClocks(game, play.IsClockInputOpen());
    const bool changed = UpdateKernelGame(game);
    RZGame& current = kernel.GetGame();
    if (HasGameAnnotations(current) && current.body.gameAnnotations->HasTimeControl())
        play.ApplyGameClock();
    // Comes after ApplyGameClock, so the transmitted times have the last word.
    if (clocks.fresh && play.HasClockTimer())
        play.ShowTimes(clocks.white, clocks.black);
    if (changed)
        KeepInStandardDatabase(game);
}
