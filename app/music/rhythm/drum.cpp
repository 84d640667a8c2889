/*
 * Decides for one percussion voice whether a rhythm event is struck, with which key and how
 * loudly. The base class gives the plain answers, and the two derived drums override the choice of
 * events or of variant. The number from GetVariant is an index into the key list that GetKey looks
 * up, so the two must agree on the order of the keys.
 */
#include "app/music/rhythm/drum.h"

#include "app/music/rhythm/percussomvector.h"

namespace MU {

bool Drum::ShouldPlay(const PercussomVector& /*rhythm*/, std::int32_t /*index*/,
                      const BeatIndex& /*position*/, const Meter& /*meter*/) const {
    return true;
}

std::int32_t Drum::GetVariant(const BeatIndex& /*position*/, const Meter& /*meter*/,
                              const Duration& /*gap*/) const {
    return 0;
}

std::int32_t Drum::GetVelocity(const Meter& meter, const BeatIndex& position,
                               std::int32_t accent) const {
    // The offset inside the beat plays no part, so an off-beat stroke starts from the loudness of
    // the beat it lies in.
    const std::int32_t v = velocities.GetBeatVelocity(meter.GetBeatWeight(position.beat));
    return velocities.ApplyAccent(v, accent);
}

std::int32_t Drum::GetKey(std::int32_t variant) const {
    if (keys.empty())
        return kDefaultKey;
    // A drum may hold fewer keys than it has variants: with one key, variants 1 and 2 both fall
    // through to that key.
    if (variant >= 0 && variant < static_cast<std::int32_t>(keys.size()))
        return keys[static_cast<std::size_t>(variant)];
    return keys.front();
}

std::int32_t PulseDrum::GetVariant(const BeatIndex& position, const Meter& meter,
                                   const Duration& /*gap*/) const {
    if (position.offset.numerator == 0)
        return 0;
    // Beats count from 0, so in a meter of 4 beats this is beat 3: offset 1/2 there gives 2,
    // offset 1/4 gives 1.
    if (position.beat == meter.beats - 1 && position.offset >= 0.5)
        return 2;
    return 1;
}

bool OnBeatDrum::ShouldPlay(const PercussomVector& rhythm, std::int32_t index,
                            const BeatIndex& position, const Meter& meter) const {
    // The index is checked here because it is used on the rhythm below.
    if (beatKind == 0 || index < 0 || index >= rhythm.GetCount())
        return true;
    if (position.offset.numerator != 0) {
        BeatIndex end = position;
        end.Advance(rhythm[index].playedLength, meter);
        const bool later = end.beat > position.beat;
        const bool last = index == rhythm.GetCount() - 1;
        // An event from the middle of beat 0 that sounds on beyond beat 1 is judged by beat 1. The
        // rhythm's last event keeps its own beat.
        if (later && !rhythm.EndsOnNextBeat(index, position, meter) && !last)
            return meter.IsBeatOfKind(position.beat + 1, beatKind);
    }
    return meter.IsBeatOfKind(position.beat, beatKind);
}

std::int32_t OnBeatDrum::GetVariant(const BeatIndex& /*position*/, const Meter& /*meter*/,
                                    const Duration& gap) const {
    // A gap exactly equal to the minimum still gets the first key.
    return gap >= minimumGap ? 0 : 1;
}

Duration OnBeatDrum::GetSwing() const {
    return beatKind == 2 ? Duration(7, 4) : Duration(0, 2);
}

} // namespace MU
