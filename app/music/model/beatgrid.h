#pragma once
// BeatGrid: the grid of plain beat indices that the voices walk for bar and beat starts.
#include "app/music/model/beatindex.h"
#include "app/music/model/fractionalgrid.h"

namespace MU {

// A fractional grid of beat indices.
class BeatGrid : public FractionalGrid<BeatIndex> {
public:
    using FractionalGrid::FractionalGrid;
};

} // namespace MU
