#pragma once
// Comping: the piano chords played in the rhythm of a comping pattern, as whole chords or as
// arpeggios of their tones, with the pattern's accents as velocities.
#include "app/music/harmony/simulnote.h"
#include "app/music/rhythm/percussomvector.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace MU {

class Part;

// How the events of a pattern sound a chord: entries (kind 0 the whole chord, 1 or 3 one
// tone of an arpeggio of the value's group size), the mode and whether the tone after the
// group rides on the root.
struct VoicingPlan {
    std::vector<std::pair<std::int32_t, std::int32_t>> entries;
    std::int32_t type = 1;
    std::int32_t fromRoot = 0;
};

// The chords (in time order) over the pattern's filled rhythm, as a new voice.
std::unique_ptr<Part> CompChords(const SimulNoteVector& chords, const PercussomVector& pattern);
// The notes of one chord over the events that start on it; start is the chord's start.
SimulNoteVector CompChord(const SimulNote& chord, const PercussomVector& events,
                          const PercussomVector& pattern, const Duration& start);
// The note of event i of a chord under the plan.
SimulNote EventNote(const SimulNote& chord, const VoicingPlan& plan, std::int32_t unitIndex,
                    std::int32_t i);
// One tone of the chord for event i of a group of g (up or down the chord), with the tones
// above the group where the plan asks for them; a one-tone chord plays its tone.
SimulNote VoiceChord(const SimulNote& chord, std::int32_t groupSize, std::int32_t i,
                     std::int32_t fromRoot, bool ascending);
// The voicing plan of a pattern type.
VoicingPlan VoicingPlanOf(std::int32_t patternType);

} // namespace MU
