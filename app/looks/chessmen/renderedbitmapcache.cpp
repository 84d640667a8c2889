/*
 * Each cache takes a share of the process-wide budget when built and returns exactly that share
 * when destroyed. Between the two, lookups and inserts work on the cache's own vector, which has
 * no lock. Only the shared budget is atomic.
 */
#include "app/looks/chessmen/renderedbitmapcache.h"

#include <algorithm>
#include <atomic>

namespace {

// Sets may be built on more than one thread (printing renders its own), so the grant and the
// return of capacity are atomic.
std::atomic<int> budgetLeft{RenderedBitmapCache::kTotalBudget};

int Grant(int requested) {
    int left = budgetLeft.load();
    int granted = 0;
    // A failed exchange reloads left, so the grant is worked out afresh: 140 requested with 5 left
    // gets 10 and leaves -5.
    do {
        granted =
            requested <= left ? requested : std::max(left, RenderedBitmapCache::kLeastCapacity);
    } while (!budgetLeft.compare_exchange_weak(left, left - granted));
    return granted;
}

} // namespace

RenderedBitmapCache::RenderedBitmapCache(int requested)
    : capacity(Grant(requested)), creator(std::this_thread::get_id()) {
    entries.reserve(std::size_t(std::max(capacity, 0)));
}

RenderedBitmapCache::~RenderedBitmapCache() {
    budgetLeft.fetch_add(capacity);
}

Bitmap RenderedBitmapCache::Lookup(int pieceCode, int squareKey) {
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].pieceCode == pieceCode && entries[i].squareKey == squareKey) {
            if (i > 0)
                std::swap(entries[i], entries[0]);
            return entries[0].image;
        }
    return Bitmap();
}

void RenderedBitmapCache::Insert(const Bitmap& image, int pieceCode, int squareKey) {
    // Without capacity, the pop_back below would run on an empty vector.
    if (std::this_thread::get_id() != creator || capacity <= 0)
        return;
    if (int(entries.size()) >= capacity)
        entries.pop_back();
    entries.insert(entries.begin(), Entry{image, pieceCode, squareKey});
}

int RenderedBitmapCache::GetBudgetLeft() {
    return budgetLeft.load();
}
