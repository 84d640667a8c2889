/*
 * Gathers the tempo marks of all parts into a private copy of the timing, then renders each part
 * against that copy into a track. The caller's timing stays unchanged. The copy with the changes
 * goes into the result.
 */
#include "app/music/midi/partsystem.h"

#include "app/music/midi/tracksystem.h"
#include "app/music/model/performancetiming.h"

#include <algorithm>

namespace MU {

void PartSystem::AddAll(const PartSystem& other) {
    for (const Part& part : other)
        Add(part);
}

void PartSystem::CollectTempoChanges(PerformanceTiming& timing) const {
    const Meter& meter = timing.timing.meter;
    for (const Part& part : elements) {
        // Parts sound together, so each one counts its beats from the start again.
        BeatIndex from = meter.GetStart();
        for (const TimeAtom* atom : part) {
            BeatIndex to = from;
            to.Advance(atom->playedLength, meter);
            if (atom->tempoPercent != 0) {
                // A mark of 120 is capped to 99/100, one of 50 gives 50/100; 0 means no mark.
                const Duration factor(std::min(atom->tempoPercent, 99), 100);
                timing.AddTempoChange(TempoChange(from, to, from, factor));
            }
            from = to;
        }
    }
}

std::unique_ptr<TrackSystem> PartSystem::ToTrackSystem(const PerformanceTiming& timing) {
    auto result = std::make_unique<TrackSystem>();
    PerformanceTiming working = timing;
    // Must come before the loop, because every part is rendered with these changes.
    CollectTempoChanges(working);
    for (std::int32_t i = 0; i < GetCount(); ++i) {
        Part& part = elements[static_cast<std::size_t>(i)];
        Track track(static_cast<std::uint8_t>(i));
        part.Render(track, working, false);
        track.SetChannel(part.channel);
        track.flag = part.trackFlag;
        result->Add(track);
    }
    if (!chords.IsEmpty())
        result->SetChordSequence(chords);
    result->SetTiming(working);
    return result;
}

} // namespace MU
