#pragma once
// PieceSetCache: the one place every board, dialog and printout gets its piece sets from. Sets
// of equal description are made once and shared; each Acquire needs one Release, and the last
// Release deletes a set unless it was acquired as permanent.
#include "app/looks/chessmen/boarddesign.h"
#include "app/looks/chessmen/chessmenbmpset.h"
#include "app/looks/chessmen/ttfchessmenbmpset.h"

class PieceSetCache {
public:
    // The black-and-white diagram set of the map index (clamped to 0-9).
    static OneMapPieceBMPSet* AcquireBitmapSet(int index, bool permanent = false);
    // The set of the map index coloured with the design.
    static ColoredPieceBMPSet* AcquireColoredSet(int index, const BoardDesign& design,
                                                 bool permanent = false);
    // The set rendered from the diagram face for the key.
    static TTFPieceBMPSet* Acquire(const PieceSetKey& key, int cacheCapacity = 20,
                                   bool permanent = false);
    // One user fewer; the last one deletes a set that is not permanent. Null and sets that are
    // not in the cache are ignored.
    static void Release(PieceBMPSet* set);
    // The index of the piece map for a square size.
    static int SizeIndex(int squareSize);
    // How many sets the cache holds.
    static int Count();
    // Deletes every set, permanent ones too (at the end of the program).
    static void Clear();
};
