/*
 * Keeps a chord's pitches in playing order beside a separate root pitch, which the octave and
 * transposing operations move along with them. Adding and MakeAscending sort the list, while
 * rotation and transposition do not. Read must follow the order in which Write lays out the
 * record.
 */
#include "app/music/harmony/realchord.h"

#include "app/core/data/databuffer.h"
#include "app/music/harmony/abstractchord.h"
#include "framework/base/sstring.h"

#include <algorithm>

namespace MU {

namespace {

// Only the absolute value counts, so C sharp and D flat in one octave tie.
void SortByAbsolute(std::vector<Pitch>& pitches) {
    std::stable_sort(pitches.begin(), pitches.end(), [](const Pitch& a, const Pitch& b) {
        return a.GetAbsolute() < b.GetAbsolute();
    });
}

} // namespace

void RealChord::AddSorted(const Pitch& pitch) {
    // The whole list is sorted, so an order made by RotateLeft is lost.
    elements.push_back(pitch);
    SortByAbsolute(elements);
}

void RealChord::MakeAscending() {
    for (std::size_t j = 1; j < elements.size(); ++j) {
        if (elements[j].GetAbsolute() >= elements[j - 1].GetAbsolute())
            continue;
        // E5, G5, C5 becomes E5, G5, C6, and a root C5 rises to C6. Each pitch rises once at most
        // and may still lie below its predecessor, hence the final sort.
        elements[j].octave += 1;
        if (elements[j].GetPitchClass() == rootPitch.GetPitchClass())
            rootPitch.octave += 1;
    }
    SortByAbsolute(elements);
}

void RealChord::TransposeBy(std::int32_t n) {
    if (n == 0)
        return;
    for (Pitch& pitch : elements)
        pitch.TransposeInKey(n);
    if (rootPitch.IsValid())
        rootPitch.TransposeInKey(n);
}

void RealChord::RotateLeft(std::int32_t n) {
    if (elements.empty())
        return;
    const auto count = static_cast<std::int32_t>(elements.size());
    // For three pitches, -1 gives shift 2 and brings the last one to the front.
    const std::int32_t shift = ((n % count) + count) % count;
    std::rotate(elements.begin(), elements.begin() + shift, elements.end());
}

bool RealChord::operator==(const RealChord& other) const {
    if (elements.size() != other.elements.size())
        return false;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        // Spelling and root pitch are not compared, but order is.
        if (elements[i].GetPitchClass() != other.elements[i].GetPitchClass() ||
            elements[i].octave != other.elements[i].octave)
            return false;
    }
    return true;
}

SString RealChord::GetSeparator() const {
    return SString(".");
}

void RealChord::Write(DataBuffer& buffer, std::int32_t version) const {
    rootPitch.Write(buffer);
    buffer.BeginBlock();
    buffer.EndBlock();
    PitchVector::Write(buffer, version);
}

bool RealChord::Read(DataBuffer& buffer, std::int32_t version) {
    constexpr std::int32_t kRootBytes = 3;
    constexpr std::int32_t kCountBytes = 4;
    // Availability is measured before each read consumes its bytes.
    const bool rootWhole = buffer.Available() >= kRootBytes;
    const bool rootRead = rootPitch.Read(buffer) && rootWhole;
    const bool blockWhole = SkipWholeBlock(buffer);
    const bool countWhole = buffer.Available() >= kCountBytes;
    const bool pitchesRead = PitchVector::Read(buffer, version);
    if (rootRead && blockWhole && countWhole && pitchesRead)
        return true;
    Clear();
    return false;
}

} // namespace MU
