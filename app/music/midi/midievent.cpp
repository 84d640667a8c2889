/*
 * Puts a sequence in order by moving its shared pointers, so the events themselves stay where they
 * are.
 */
#include "app/music/midi/midievent.h"

#include <algorithm>

namespace MU {

void MidiSequence::Sort() {
    std::stable_sort(events.begin(), events.end(),
                     [](const std::shared_ptr<MidiEvent>& a, const std::shared_ptr<MidiEvent>& b) {
                         return a->IsBefore(*b);
                     });
}

} // namespace MU
