/*
 * Deals out training positions one after another, each with the set of squares to be marked. Next
 * sets up a position from its text, asks Targets for the squares of the wanted kind and goes on
 * until the set is not empty. Targets tries moves on copies, so the position it is given stays as
 * it was. The place in the list is shared by all kinds and moves only forward until Restart.
 */
#include "app/playwindow/quarnwin/tacticalexercises.h"

#include "app/chess/move.h"
#include "app/chess/movelist.h"
#include "app/chess/position.h"
#include "app/chess/setupposition.h"

#include <array>

namespace {

// Positions of the opening and the early middle game with captures, checks and attacked pieces.
constexpr std::array<const char*, 8> kPositions{
    "r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4",
    "rnbqkbnr/ppp2ppp/8/3pp3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 0 3",
    "r2qkbnr/ppp2ppp/2np4/4p3/2B1P1b1/5N2/PPPP1PPP/RNBQ1RK1 w kq - 2 5",
    "r1bqk2r/pppp1ppp/2n2n2/2b1p3/2B1P3/2N2N2/PPPP1PPP/R1BQK2R w KQkq - 6 5",
    "r1b1kbnr/pppp1ppp/2n5/4p1q1/3PP3/5N2/PPP2PPP/RNBQKB1R b KQkq - 0 4",
    "rnbqk2r/pppp1ppp/5n2/2b1p3/2B1P3/5Q2/PPPP1PPP/RNB1K1NR w KQkq - 4 4",
    "r1bqkbnr/ppp2ppp/2np4/4p3/3PP3/5N2/PPP2PPP/RNBQKB1R w KQkq - 0 4",
    "rn1qkbnr/ppp1pppp/8/3p1b2/2PP4/8/PP2PPPP/RNBQKBNR w KQkq - 1 3",
};

// The to-squares of the position's legal moves that pass the test.
template <typename Test> std::uint64_t MoveTargets(const Position& position, Test test) {
    // Squares are collected as bits, so several moves to one square count once. In the first
    // position the queen and the bishop can both take on f7, and the captures are the three
    // squares e5, f7 and h7.
    std::uint64_t targets = 0;
    std::unique_ptr<MoveList> moves(position.NewMoveList(true, true));
    for (int i = 0; i < moves->GetCount(); ++i)
        if (test(Move(moves->At(i))))
            targets |= SquareBit(moves->At(i).to);
    return targets;
}

// The squares the side to move can capture on.
std::uint64_t Captures(const Position& position) {
    // A capture is recognised by a piece standing on the to-square before the move is made.
    return MoveTargets(position,
                       [&position](const Move& move) { return position.GetBoard()[move.to] != 0; });
}

} // namespace

int TacticalExercises::Count() {
    return static_cast<int>(kPositions.size());
}

std::uint64_t TacticalExercises::Targets(const Position& position, int kind) {
    switch (kind) {
    case kCaptures:
        return Captures(position);
    case kChecks:
        // The square kept is the one the moved piece lands on, also when the check comes from a
        // piece it uncovers.
        return MoveTargets(position, [&position](const Move& move) {
            // Each move is tried on a fresh copy, so no move has to be taken back.
            std::unique_ptr<Position> after(position.Clone());
            after->DoMove(move);
            const ChessPosition* chess = after->AsChessPosition();
            return chess && chess->IsInCheck();
        });
    case kDefence: {
        if (!position.IsNullMoveAllowed())
            return 0;
        // After the null move the opponent is to move, so its captures land on the pieces of the
        // side that was to move before.
        std::unique_ptr<Position> passed(position.Clone());
        passed->DoNullMove();
        return Captures(*passed);
    }
    default:
        return 0;
    }
}

bool TacticalExercises::Next(int kind, std::unique_ptr<Position>& position,
                             std::uint64_t& targets) {
    // The index advances before the test, so positions passed over are used up too. When the list
    // runs out, both outputs keep their former values.
    while (next < Count()) {
        SetupPosition setup(SString(kPositions[static_cast<std::size_t>(next++)]),
                            kFenPieceLetters);
        const std::uint64_t found = Targets(*setup.position, kind);
        if (found != 0) {
            // The caller gets its own copy, because the setup is freed before the return.
            position.reset(setup.position->Clone());
            targets = found;
            setup.Free();
            return true;
        }
        setup.Free();
    }
    return false;
}
