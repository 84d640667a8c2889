/*
 * Gives the notes of a voice their velocities in two passes. The main pass walks a beat cursor
 * through the rhythm and overwrites each velocity from beat weight, accent and random spread, in
 * that order. The group pass then starts a fresh cursor and shifts runs of equal notes, so it
 * needs velocities already in place. Templates let both voice types share the passes.
 */
#include "app/music/rhythm/velocityprofile.h"

#include "app/core/numbers/randomgenerator.h"
#include "app/music/harmony/simulnote.h"
#include "app/music/model/arithmetic.h"
#include "app/music/model/beatindex.h"
#include "app/music/model/notevector.h"
#include "app/music/rhythm/percussomvector.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace MU {

namespace {

// A floating velocity truncated toward zero into the int range, then clamped.
std::int32_t TruncatedVelocity(double value) {
    // The negated test also catches NaN, which gives 0; casting NaN or a value beyond the int
    // range would be undefined.
    if (!(value > -1e9 && value < 1e9))
        return value > 0 ? 127 : 0;
    return VelocityProfile::Clamp(static_cast<std::int32_t>(std::trunc(value)));
}

template <typename Voice> std::int32_t EqualRunLength(const Voice& voice, std::int32_t index) {
    if (index < 0 || index >= voice.GetCount() || voice[index].IsRest())
        return 0;
    const Duration length = voice[index].playedLength;
    std::int32_t run = 0;
    for (std::int32_t i = index; i < voice.GetCount(); ++i) {
        if (voice[i].IsRest() || voice[i].playedLength != length)
            break;
        ++run;
    }
    return run;
}

template <typename Voice>
std::int32_t GroupAccents(const VelocityProfile& profile, Voice& voice, const Meter& meter) {
    BeatIndex cursor = meter.GetStart();
    const std::int32_t count = voice.GetCount();
    std::int32_t i = 0;
    while (i < count) {
        std::vector<std::int32_t> groups;
        // Only a note exactly on a beat can open a group; a run that begins off the beat is looked
        // at again at its next note that falls on one.
        if (cursor.offset.numerator == 0)
            groups =
                VelocityProfile::GetGroupAccents(voice[i].playedLength, EqualRunLength(voice, i));
        if (!groups.empty()) {
            const auto size = static_cast<std::int32_t>(groups.size());
            for (std::int32_t k = 0; k < size && i + k < count; ++k)
                voice[i + k].velocity = profile.ApplyGroupWeight(voice[i + k].velocity, groups[k]);
            // Passes all but the last weighted note; the shared step below passes that one, and
            // the bound on i keeps voice[i] valid there. For eight eighths this loop moves on by
            // seven.
            for (std::int32_t k = 0; k < size - 1 && i < count - 1; ++k) {
                cursor.Advance(voice[i].playedLength, meter);
                ++i;
            }
        }
        cursor.Advance(voice[i].playedLength, meter);
        ++i;
    }
    return count;
}

// The rhythm needs an event for each note of the voice. This cursor moves by the events' lengths,
// the group pass by the notes' own, so their beats agree only while those match.
template <typename Voice>
std::int32_t MainPass(const VelocityProfile& profile, Voice& voice, const PercussomVector& rhythm,
                      const Meter& meter) {
    BeatIndex cursor = meter.GetStart();
    for (std::int32_t i = 0; i < voice.GetCount(); ++i) {
        const Percussom& event = rhythm[i];
        std::int32_t v = profile.GetBeatVelocity(meter.GetBeatWeight(cursor.beat));
        // A rest accent makes the velocity 0, and both later steps keep 0, so a rest stays silent.
        v = profile.ApplyAccent(v, event.accent);
        v = profile.ApplyRandomSpread(v);
        voice[i].velocity = v;
        voice[i].articulation = event.articulation;
        cursor.Advance(event.playedLength, meter);
    }
    return GroupAccents(profile, voice, meter);
}

} // namespace

std::int32_t VelocityProfile::Clamp(std::int32_t velocity) {
    return std::clamp(velocity, 0, 127);
}

std::int32_t VelocityProfile::GetBeatVelocity(std::int32_t weight) const {
    switch (weight) {
    case 0:
        // With base 60 and beatSpread 32 this gives 52; weight 2 gives 65 from 65.12, weight 3
        // gives 72 from 72.8.
        return TruncatedVelocity(base - 0.25 * beatSpread);
    case 2:
        return TruncatedVelocity(base + 0.16 * beatSpread);
    case 3:
        return TruncatedVelocity(base + 0.4 * beatSpread);
    default:
        return base;
    }
}

std::int32_t VelocityProfile::ApplyAccent(std::int32_t velocity, std::int32_t accent) const {
    if (accent == Percussom::kRestAccent)
        return 0;
    const double p = Percussom::AccentLoudness(accent);
    return TruncatedVelocity(p / 100.0 * accentSpread + velocity);
}

std::int32_t VelocityProfile::ApplyRandomSpread(std::int32_t velocity) const {
    RandomGenerator* generator = RandomGenerator::GetGlobal();
    if (!generator || randomSpread <= 0)
        return Clamp(velocity);
    const auto r =
        static_cast<std::int64_t>(generator->GetRandom(static_cast<std::uint32_t>(randomSpread)));
    const std::int64_t v = velocity;
    // Taking off half the spread centres the band: 100 with a spread of 10 becomes 100 + r - 5.
    // The shift scales with the velocity, and 64 bits keep the products from overflowing.
    const std::int64_t moved =
        v + (v * r) / 100 - (static_cast<std::int64_t>(randomSpread) * v) / 200;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(moved, 0, 127));
}

std::int32_t VelocityProfile::ApplyGroupWeight(std::int32_t velocity, std::int32_t weight) const {
    if (velocity == 0)
        return 0;
    // The division truncates toward zero: weight -9 with groupSpread 15 is -135 / 40, so -3, and
    // 50 becomes 47.
    const std::int64_t moved = velocity + (static_cast<std::int64_t>(weight) * groupSpread) / 40;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(moved, 0, 127));
}

std::int32_t VelocityProfile::ApplyVelocities(NoteVector& voice, const PercussomVector& rhythm,
                                              const Meter& meter) const {
    return MainPass(*this, voice, rhythm, meter);
}

std::int32_t VelocityProfile::ApplyVelocities(SimulNoteVector& voice, const PercussomVector& rhythm,
                                              const Meter& meter) const {
    return MainPass(*this, voice, rhythm, meter);
}

std::int32_t VelocityProfile::ApplyGroupAccents(NoteVector& voice, const Meter& meter) const {
    return GroupAccents(*this, voice, meter);
}

std::int32_t VelocityProfile::ApplyGroupAccents(SimulNoteVector& voice, const Meter& meter) const {
    return GroupAccents(*this, voice, meter);
}

std::int32_t VelocityProfile::GetEqualRunLength(const NoteVector& voice, std::int32_t index) {
    return EqualRunLength(voice, index);
}

std::int32_t VelocityProfile::GetEqualRunLength(const SimulNoteVector& voice, std::int32_t index) {
    return EqualRunLength(voice, index);
}

std::vector<std::int32_t> VelocityProfile::GetGroupAccents(const Duration& length,
                                                           std::int32_t runLength) {
    std::int32_t size = 0;
    std::int32_t accentValue = 0;
    if (length == Duration(1, 8)) {
        size = 4;
        accentValue = 11;
    } else if (length == Duration(1, 16)) {
        size = 4;
        accentValue = 7;
    } else if (length == Duration(1, 12) || length == Duration(1, 6)) {
        size = 3;
    } else {
        return {};
    }
    if (runLength < size)
        return {};
    // Notes left over get no weight: five eighths yield one group of four.
    const std::int32_t groups = runLength / size;
    const double e = length < Duration(1, 8) ? 0.18 : 0.12;
    // The opening weight grows slowly with the number of groups: one gives 11, three of sixteenths
    // give 13 from about 13.4.
    const auto first = static_cast<std::int32_t>(std::trunc(std::pow(groups, e) * 11));
    std::vector<std::int32_t> weights;
    weights.reserve(static_cast<std::size_t>(groups) * size);
    for (std::int32_t g = 0; g < groups; ++g) {
        weights.push_back(first);
        // Later notes fall by 2 a place from -5, and accentValue lifts the third of four: eighths
        // get -5, 4, -9, sixteenths -5, 0, -9, triplets -5, -7.
        for (std::int32_t j = 1; j < size; ++j)
            weights.push_back((size == 4 && j == 2 ? accentValue : 0) - 2 * j - 3);
    }
    return weights;
}

} // namespace MU
