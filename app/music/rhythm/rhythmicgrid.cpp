/*
 * Lays a grid's strokes end to end as atoms of a bar, each lasting for its cell in the grid.
 */
#include "app/music/rhythm/rhythmicgrid.h"

#include "app/music/model/drumnote.h"
#include "app/music/model/rest.h"
#include "app/music/rhythm/drum.h"

namespace MU {

Bar RhythmicGrid::ToBar(const Drum& drum) const {
    Bar bar;
    // Leaves before Front(), which needs a stroke; the bar then has no atoms, not even a rest.
    if (IsEmpty())
        return bar;
    const Duration lead = Front().DurationSince(meter.GetStart(), meter);
    if (lead > 0)
        bar.atoms.Add(new Rest(lead));
    for (std::int32_t i = 0; i < GetCount(); ++i) {
        const RhythmicGridIndex& stroke = (*this)[i];
        const std::int32_t key = drum.GetKey(stroke.variant);
        if (stroke.velocity != 0) {
            bar.atoms.Add(new DrumNote(key, CellLength(i), stroke.velocity));
        } else {
            // A silent stroke still takes up its cell, otherwise the following strokes would move
            // forward.
            bar.atoms.Add(new Rest(CellLength(i)));
        }
    }
    return bar;
}

} // namespace MU
