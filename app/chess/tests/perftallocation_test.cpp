// Move generation, make and take-back allocate nothing: counted through the global allocator.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/chess/movelist.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/setupposition.h"
#include "app/chess/tests/allocationcounter.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/chess/twoplycounter.h"

namespace {

TEST(ChessPositionAllocation, GenerateMakeAndTakeBackAllocateNothing) {
    // One position with ordinary castling rights and one whose rights name rook files, so both
    // ways of castling are walked.
    for (const char* fen : {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
                            "1r2k1r1/pppppppp/8/8/8/8/PPPPPPPP/1R2K1R1 w GBgb - 0 1"}) {
        SetupPosition setup(SString(fen), kFenPieceLetters);
        auto& position = dynamic_cast<ChessPosition&>(*setup.position);
        std::vector<std::unique_ptr<MoveList>> lists;
        // One list for each of the three plies, made before counting starts so that the walk
        // itself only refills them.
        for (int i = 0; i < 3; ++i)
            lists.emplace_back(position.NewMoveList(false, true));
        const long before = chesstest::AllocationCount();
        const std::uint64_t leaves = chesstest::Perft(position, lists, 0, 3);
        EXPECT_EQ(chesstest::AllocationCount() - before, 0) << fen;
        // A walk that visited nothing would also allocate nothing, so the zero above counts only
        // together with a positive leaf count.
        EXPECT_GT(leaves, 0u);
        // The walk whose last two plies the two-ply counter counts on copies of the position.
        const TwoPlyCounter counter(position);
        // The counter is built before this reading, which keeps its construction out of the count.
        // The second walk reuses the position and lists, so equal leaves also require the first
        // walk to have taken back its moves.
        const long beforeCounted = chesstest::AllocationCount();
        EXPECT_EQ(chesstest::Perft(position, lists, 0, 3, &counter), leaves) << fen;
        EXPECT_EQ(chesstest::AllocationCount() - beforeCounted, 0) << fen;
        setup.Free();
    }
}

} // namespace
