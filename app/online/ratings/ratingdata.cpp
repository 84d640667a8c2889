/*
 * Reads and writes the three parts in one fixed order, emptying a reused object first; specials
 * are read only when ranks succeeded and bytes remain.
 */
#include "app/online/ratings/ratingdata.h"

#include "app/core/data/databuffer.h"

bool RatingData::Read(DataBuffer& payload) {
    history = RatingHistory(0);
    ranks.entries.clear();
    specials.Clear();
    if (!history.Read(payload))
        return false;
    if (ranks.Read(payload) && payload.Available() > 0)
        specials.Load(payload);
    return true;
}

void RatingData::Write(DataBuffer& payload) {
    history.Write(payload);
    ranks.Write(payload);
    specials.Store(payload);
}
