#pragma once
// The chess tests replace the global allocator with one that counts, so that a test can assert
// that a path allocates nothing, or no more than a few times.

namespace chesstest {

// Allocations made through the global operator new since the program started.
long AllocationCount();

} // namespace chesstest
