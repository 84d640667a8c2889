#include "app/db/search/searchhitlist.h"

void SearchHitList::SetKeeper(std::int32_t capacity) {
    keeperCapacity = capacity > 0 ? capacity : 0;
    kept.clear();
}

bool SearchHitList::AddHit(const RZGame& game, std::int32_t n, std::int32_t ply) {
    Append(n);
    if (static_cast<std::int32_t>(kept.size()) >= keeperCapacity)
        return false;
    kept.push_back(KeptGame{game, ply});
    // A search loads its games without move texts; the kept copy is the game as shown later.
    if (!game.body.makeTexts)
        kept.back().game.body.FillAllTexts();
    return true;
}
