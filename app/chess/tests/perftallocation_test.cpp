// Move generation, make and take-back allocate nothing: counted through the global allocator.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "app/chess/movelist.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/setupposition.h"
#include "app/chess/tests/chesstesthelpers.h"

namespace {
std::atomic<long> allocations{0};
} // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

TEST(ChessPositionAllocation, GenerateMakeAndTakeBackAllocateNothing) {
    for (const char* fen : {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
                            "1r2k1r1/pppppppp/8/8/8/8/PPPPPPPP/1R2K1R1 w GBgb - 0 1"}) {
        SetupPosition setup(SString(fen), kFenPieceLetters);
        auto& position = dynamic_cast<ChessPosition&>(*setup.position);
        std::vector<std::unique_ptr<MoveList>> lists;
        for (int i = 0; i < 3; ++i)
            lists.emplace_back(position.NewMoveList(false, true));
        const long before = allocations.load();
        const std::uint64_t leaves = chesstest::Perft(position, lists, 0, 3);
        EXPECT_EQ(allocations.load() - before, 0) << fen;
        EXPECT_GT(leaves, 0u);
        setup.Free();
    }
}

} // namespace
