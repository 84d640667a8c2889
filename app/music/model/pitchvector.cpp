/*
 * Keeps an ordered list of pitches and measures, sorts, fills and stores it. Ordering and
 * distances work on absolute values, whereas Contains and IsLess test equality with Pitch's
 * operator==, which also looks at the octave. NearestIndex is the base of MatchedDistance, which
 * VoiceLeadingDistance uses when the two lists differ in size. FillFromNotes prepares the four
 * entries that the two triple getters read.
 */
#include "app/music/model/pitchvector.h"

#include "app/core/data/databuffer.h"
#include "app/music/model/interval.h"
#include "app/music/model/notevector.h"

#include <algorithm>
#include <cstdlib>

namespace MU {

namespace {

// Must match what Pitch::Write emits, since Read uses it to bound the count.
constexpr std::int32_t kPitchRecordBytes = 3;
// Starting value of the search in NearestIndex; only a distance below it can be picked.
constexpr std::int64_t kFarAway = 9999999;

std::int64_t Distance(std::int32_t a, std::int32_t b) {
    // Widening the first operand makes the subtraction 64-bit, so it cannot overflow.
    return std::llabs(static_cast<std::int64_t>(a) - b);
}

} // namespace

bool PitchVector::Contains(const Pitch& pitch) const {
    return std::any_of(elements.begin(), elements.end(),
                       [&](const Pitch& element) { return element == pitch; });
}

PitchTriple PitchVector::GetTripleAt0() const {
    return PitchTriple((*this)[0], (*this)[1], (*this)[2]);
}

PitchTriple PitchVector::GetTripleAt1() const {
    return PitchTriple((*this)[1], (*this)[2], (*this)[3]);
}

std::int32_t PitchVector::CountSteps() const {
    std::int32_t steps = 0;
    // Written as i + 1 < size because size - 1 would wrap around for an empty list.
    for (std::size_t i = 0; i + 1 < elements.size(); ++i) {
        Interval interval;
        interval.FromPitches(elements[i], elements[i + 1]);
        steps += interval.number == 1 ? 1 : 0;
    }
    return steps;
}

// Appends without clearing. Only the octaves of the range count, not its exact end pitches: C, E,
// G over E4 to C5 yields C4 E4 G4 C5 E5 G5. Within an octave the names follow the set's order by
// pitch class.
void PitchVector::FromNameSet(const PitchNameSet& names, const PitchPair& range) {
    for (std::int32_t octave = range.first.octave; octave <= range.second.octave; ++octave) {
        for (const PitchName& name : names)
            elements.emplace_back(name, octave);
    }
}

void PitchVector::AppendAll(const PitchVector& other) {
    // Inserting a vector's own range into itself is not allowed, as growth invalidates the source
    // iterators, so the contents are copied first. The nested call sees a different object and
    // goes straight to the insert.
    if (this == &other) {
        const PitchVector copy(other);
        AppendAll(copy);
        return;
    }
    elements.insert(elements.end(), other.elements.begin(), other.elements.end());
}

void PitchVector::FillFromNotes(std::int32_t start, const NoteVector& notes) {
    elements.clear();
    // A negative start counts as 0, and a start past the last note takes nothing.
    for (std::int32_t i = std::max(start, 0); i < notes.GetCount() && elements.size() < 4; ++i)
        elements.push_back(notes[i].pitch);
    // Pads with undefined pitches; with two notes left, entries 2 and 3 are undefined, and a
    // triple that includes them fails PitchTriple::IsValid.
    while (elements.size() < 4)
        elements.emplace_back();
}

// Record: bytes 0-3 the count (little-endian), then 3 bytes per pitch (Pitch::Write).
void PitchVector::Write(DataBuffer& buffer, std::int32_t /*version*/) const {
    buffer.WriteInt(GetCount());
    for (const Pitch& pitch : elements)
        pitch.Write(buffer);
}

bool PitchVector::Read(DataBuffer& buffer, std::int32_t /*version*/) {
    elements.clear();
    const std::int32_t count = buffer.ReadInt();
    // The unsigned product may wrap: a count of 2^28 gives 0 and passes here, so the tests that
    // follow are needed too.
    if (static_cast<std::uint32_t>(count) * 16u >= 2147483647u)
        return false;
    // A negative count can wrap the product into range, and no count may promise more pitches
    // than the bytes left hold.
    if (count < 0 || count > buffer.Available() / kPitchRecordBytes)
        return false;
    elements.resize(static_cast<std::size_t>(count));
    for (Pitch& pitch : elements) {
        if (!pitch.Read(buffer)) {
            // A record refused halfway leaves the list empty, like the earlier refusals, rather
            // than partly filled.
            elements.clear();
            return false;
        }
    }
    return true;
}

double PitchVector::GetAverage() const {
    std::int64_t sum = 0;
    for (const Pitch& pitch : elements)
        sum += pitch.GetAbsolute();
    // Guards the division for an empty list. Undefined pitches are not skipped and enter the sum
    // as -1.
    if (elements.empty() || sum == 0)
        return 0;
    return static_cast<double>(sum) / static_cast<double>(elements.size());
}

Pitch PitchVector::GetAveragePitch() const {
    if (elements.empty())
        return Pitch();
    std::int64_t sum = 0;
    for (const Pitch& pitch : elements)
        sum += pitch.GetAbsolute();
    // Integer division drops the fraction: 60 and 61 sum to 121 and give 60. The result is in
    // Default spelling.
    return Pitch(static_cast<std::int32_t>(sum / static_cast<std::int64_t>(elements.size())));
}

bool PitchVector::IsAscending() const {
    for (std::size_t i = 1; i < elements.size(); ++i) {
        // Equal neighbours are accepted, and a list of fewer than two pitches counts as ascending.
        if (elements[i].GetAbsolute() < elements[i - 1].GetAbsolute())
            return false;
    }
    return true;
}

void PitchVector::TransposeAll(std::int32_t n) {
    for (Pitch& pitch : elements)
        pitch.TransposeInKey(n);
}

void PitchVector::Sort() {
    // Stability keeps pitches of one absolute value, such as C#4 and Db4, in their previous order.
    std::stable_sort(elements.begin(), elements.end(), [](const Pitch& a, const Pitch& b) {
        return a.GetAbsolute() < b.GetAbsolute();
    });
}

bool PitchVector::IsLess(const PitchVector& other) const {
    // Length decides first, so a shorter list precedes a longer one whatever its pitches; after
    // that the first unequal pair decides.
    if (elements.size() != other.elements.size())
        return elements.size() < other.elements.size();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (elements[i] != other.elements[i])
            return elements[i].GetAbsolute() < other.elements[i].GetAbsolute();
    }
    return false;
}

std::int32_t PitchVector::NearestIndex(const Pitch& pitch) const {
    // Index 0 is also the answer when the list is empty or holds no valid pitch, so callers that
    // index with it must ensure the list is not empty.
    std::int32_t nearest = 0;
    std::int64_t best = kFarAway;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (!elements[i].IsValid())
            continue;
        const std::int64_t d = Distance(elements[i].GetAbsolute(), pitch.GetAbsolute());
        // The strict comparison lets the earlier entry win a tie: for 62 among 60 and 64 the index
        // is 0.
        if (d < best) {
            best = d;
            nearest = static_cast<std::int32_t>(i);
        }
    }
    return nearest;
}

void PitchVector::SortByDistance(const Pitch& reference, std::int32_t preference) {
    // Taken by value before sorting, so the reference may itself be an element that the sort
    // moves.
    const std::int32_t r = reference.GetAbsolute();
    // Pitches of one absolute value are equivalent here (B#4 and C5 included), so that the
    // order stays a strict weak ordering.
    std::stable_sort(elements.begin(), elements.end(),
                     [r, preference](const Pitch& a, const Pitch& b) {
                         const std::int64_t da = Distance(a.GetAbsolute(), r);
                         const std::int64_t db = Distance(b.GetAbsolute(), r);
                         if (da != db)
                             return da < db;
                         if (preference == 0 || a.GetAbsolute() == b.GetAbsolute())
                             return false;
                         // At equal distance one pitch lies above the reference and one below.
                         // Around 60, a positive preference puts 58 before 62 and a negative one
                         // puts 62 first.
                         return (a.GetAbsolute() > r) == (preference < 0);
                     });
}

std::int32_t PitchVector::VoiceLeadingDistance(const PitchVector& other) const {
    if (other.elements.empty() || elements.empty())
        return 0;
    if (elements.size() == other.elements.size()) {
        // Lists of equal size are paired by index, so their order matters: 60 64 67 against 60 65
        // 69 gives 0 + 1 + 2 = 3.
        std::int64_t sum = 0;
        for (std::size_t i = 0; i < elements.size(); ++i)
            sum += Distance(elements[i].GetAbsolute(), other.elements[i].GetAbsolute());
        return static_cast<std::int32_t>(sum);
    }
    if (elements.size() > other.elements.size())
        return MatchedDistance(*this, other);
    return MatchedDistance(other, *this);
}

// Pairs greedily in the order of the smaller list, then charges each leftover its distance to the
// nearest pitch there. With 60 64 67 72 against 60 65 69, the pairs cost 0 + 1 + 2 and the
// leftover 72 adds 3, giving 6. Both lists must be non-empty, which VoiceLeadingDistance ensures.
std::int32_t PitchVector::MatchedDistance(const PitchVector& larger, const PitchVector& smaller) {
    // A copy, because entries are overwritten as they are used.
    PitchVector taken(larger);
    std::int64_t sum = 0;
    for (const Pitch& pitch : smaller.elements) {
        const std::int32_t j = taken.NearestIndex(pitch);
        sum += Distance(taken[j].GetAbsolute(), pitch.GetAbsolute());
        taken[j].SetAbsolute(0, Spelling::Default); // marks it used
    }
    for (const Pitch& left : taken.elements) {
        // Entries at 0 carry the mark from the first loop and have already been counted.
        if (left.GetAbsolute() != 0)
            sum += Distance(left.GetAbsolute(), smaller[smaller.NearestIndex(left)].GetAbsolute());
    }
    return static_cast<std::int32_t>(sum);
}

} // namespace MU
