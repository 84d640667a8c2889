#pragma once
// RenderedBitmapCache: the images a rendered piece set has already composed, most recently
// used first, keyed by piece code (piece | 8 for black, 0 for an empty square) and square key.
// All caches of the process share one budget of entries that bounds their memory together.
#include "framework/draw/bitmap.h"

#include <cstdint>
#include <thread>
#include <vector>

class RenderedBitmapCache {
public:
    // The budget every cache draws its capacity from.
    static constexpr int kTotalBudget = 200;
    // The least capacity a cache gets once the budget is spent.
    static constexpr int kLeastCapacity = 10;

    // A cache of the requested capacity when the budget allows it, else of the larger of what
    // is left and kLeastCapacity; the budget falls by the capacity granted.
    explicit RenderedBitmapCache(int requested);
    // Gives the capacity back to the budget.
    ~RenderedBitmapCache();
    RenderedBitmapCache(const RenderedBitmapCache&) = delete;
    RenderedBitmapCache& operator=(const RenderedBitmapCache&) = delete;

    // The image of the key, moved one step towards the front; empty when absent.
    Bitmap Lookup(int pieceCode, int squareKey);
    // Puts the image in front, dropping the last one when full. Only the creating thread
    // inserts; calls from others are ignored.
    void Insert(const Bitmap& image, int pieceCode, int squareKey);

    int GetCapacity() const { return capacity; }
    int GetCount() const { return int(entries.size()); }
    // What is left of the budget (may be below zero).
    static int GetBudgetLeft();

private:
    struct Entry {
        Bitmap image;
        int pieceCode;
        int squareKey;
    };

    int capacity;
    std::vector<Entry> entries;
    std::thread::id creator;
};
