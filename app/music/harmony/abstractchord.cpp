/*
 * Turns a chord symbol, held as a root, a bit code and a bass, into tone names, pitches, text and
 * a stored record. GetIntervals supplies the tone bits from 1 upwards, and the methods that need
 * the root tone handle it apart. Tone names, their set and the voicings are mutable caches filled
 * when found empty, so even const calls can write to the object. Root and code are public and
 * changing them directly leaves filled caches as they are, so set them before the first query or
 * assign a whole chord.
 */
#include "app/music/harmony/abstractchord.h"

#include "app/core/data/databuffer.h"
#include "app/music/harmony/realchord.h"
#include "app/music/model/pitch.h"
#include "app/music/model/pitchpair.h"
#include "app/music/model/pitchvector.h"
#include "framework/base/sstring.h"

#include <algorithm>

namespace MU {

namespace {

// The bits whose suffixes the text shows, in the order it shows them.
const std::int32_t kSuffixOrder[] = {9,  10, 14, 17, 21, 11, 12, 13, 16, 20,
                                     19, 5,  22, 2,  1,  8,  15, 18, 6};

// Bits 0, 3, 4 and 7 have no suffix: ToText shows bit 3 as "m" and leaves the others unmarked. A
// null result means there is nothing to show. For a diminished seventh, bit 9 reads "dim", which
// already implies the lowered fifth, so "b5" is dropped.
const char* SuffixOf(std::int32_t bit, const AbstractChord& chord) {
    switch (bit) {
    case 1:
        return "addb2";
    case 2:
        return "add2";
    case 5:
        return "sus4";
    case 6:
        return chord.IsDiminishedSeventh() ? nullptr : "b5";
    case 8:
        return "#5";
    case 9:
        return chord.IsDiminished() ? "dim" : "6";
    case 10:
        return "7";
    case 11:
        return "maj7";
    case 12:
        return "maj8";
    case 13:
        return "b9";
    case 14:
        return "9";
    case 15:
        return "#9";
    case 16:
        return "b11";
    case 17:
        return "11";
    case 18:
        return "#11";
    case 19:
        return "bb13";
    case 20:
        return "b13";
    case 21:
        return "13";
    case 22:
        return "sus2";
    default:
        return nullptr;
    }
}

// How Realize spells the tone of an interval: flats for the tritone, sixth and minor ninth,
// sharps for the augmented fifth and ninth, otherwise the chord's spelling.
Spelling ToneSpelling(std::int32_t interval, Spelling chordSpelling) {
    switch (interval) {
    case 6:
    case 9:
    case 13:
        return Spelling::Flats;
    case 8:
    case 15:
        return Spelling::Sharps;
    default:
        return chordSpelling;
    }
}

Pitch PitchAbove(const Pitch& root, std::int32_t interval, Spelling spelling) {
    Pitch pitch;
    pitch.SetAbsolute(root.GetAbsolute() + interval, spelling);
    return pitch;
}

} // namespace

AbstractChord::AbstractChord(const AbstractChord& other)
    : root(other.root), code(other.code), bass(other.bass), voicings(other.voicings) {}

AbstractChord& AbstractChord::operator=(const AbstractChord& other) {
    if (this == &other)
        return *this;
    root = other.root;
    code = other.code;
    bass = other.bass;
    voicings = other.voicings;
    // These caches still describe the old root and code. GetToneCount rebuilds only an empty list,
    // so without clearing it would go on returning the old names.
    pitchClassSet.clear();
    toneNames.clear();
    return *this;
}

bool AbstractChord::operator==(const AbstractChord& other) const {
    return root.SamePitchClass(other.root) && code == other.code && bass.step == other.bass.step &&
           bass.alteration == other.bass.alteration;
}

Spelling AbstractChord::GetSpelling() const {
    if (code == 0)
        return Spelling::Default;
    // A minor chord takes the key of its relative major: for A minor the minor third above is C,
    // so it is spelled as in C major.
    return SpellingForKey(IsMinor() ? MinorThirdAbove(root) : root, true);
}

// The order of the bits is the priority: major third, minor third, fourth, second, minor second. A
// chord with bits 3 and 4 both set therefore counts as major, and G7_sus4 yields C through bit 5.
// With none of them set, the result is the tone 7 semitones up.
PitchName AbstractChord::GetThirdName() const {
    std::int32_t n = 7;
    for (std::int32_t bit : {4, 3, 5, 2, 1}) {
        if (HasBit(bit)) {
            n = bit;
            break;
        }
    }
    Pitch pitch(root, 5);
    pitch.Transpose(n, GetSpelling());
    return pitch.name;
}

// A perfect fifth wins over a lowered or raised one. 7 is also the fallback, so a chord without a
// fifth still names one here.
PitchName AbstractChord::GetFifthName() const {
    std::int32_t n = 7;
    for (std::int32_t bit : {7, 6, 8}) {
        if (HasBit(bit)) {
            n = bit;
            break;
        }
    }
    // The octave 5 is arbitrary, since only the name is returned.
    Pitch pitch(root, 5);
    pitch.Transpose(n, GetSpelling());
    return pitch.name;
}

void AbstractChord::GetIntervals(std::vector<std::int32_t>& intervals) const {
    intervals.clear();
    // Tones end at bit 21; bits 22 and 28 are marks and must not turn into intervals.
    for (std::int32_t k = 1; k <= 21; ++k)
        if (HasBit(k))
            intervals.push_back(k);
}

std::int32_t AbstractChord::CountVoicings(std::int32_t mask) const {
    const AbstractChord masked(root, mask & code);
    std::vector<std::int32_t> intervals;
    masked.GetIntervals(intervals);
    const auto below =
        std::count_if(intervals.begin(), intervals.end(), [](std::int32_t k) { return k < 12; });
    // GetIntervals leaves out bit 0, so the root is counted here. Code 1169 has the intervals 4, 7
    // and 10 and the root, which makes 4; a ninth at bit 14 would not add to it.
    return static_cast<std::int32_t>(below) + (masked.HasBit(0) ? 1 : 0);
}

void AbstractChord::BuildToneNames() const {
    toneNames.clear();
    pitchClassSet.clear();
    // The root goes first so that further tones start at index 1. A rootless chord starts with its
    // lowest interval instead, though GetToneName(0) still answers with the root.
    if (!HasBit(kRootlessBit))
        toneNames.push_back(root);
    const std::int32_t rootClass = root.GetPitchClass();
    if (rootClass >= 0) {
        std::vector<std::int32_t> intervals;
        GetIntervals(intervals);
        const Spelling spelling = GetSpelling();
        for (std::int32_t k : intervals) {
            PitchName name;
            name.Set(rootClass + k, spelling);
            toneNames.push_back(name);
        }
    }
    // An undefined root may stand in the list, but it is kept out of the set so that no lookup
    // matches it.
    for (const PitchName& name : toneNames)
        if (name.step >= 0)
            pitchClassSet.insert(name);
}

std::int32_t AbstractChord::GetToneCount() const {
    if (toneNames.empty())
        BuildToneNames();
    return static_cast<std::int32_t>(toneNames.size());
}

PitchName AbstractChord::GetToneName(std::int32_t i) const {
    // GetToneCount fills the list as a side effect, so the index below relies on this call.
    if (i <= 0 || i >= GetToneCount())
        return root;
    return toneNames[static_cast<std::size_t>(i)];
}

bool AbstractChord::ContainsPitchClass(const PitchName& name) const {
    if (toneNames.empty() || pitchClassSet.empty())
        BuildToneNames();
    return name.GetPitchClass() >= 0 && pitchClassSet.count(name) > 0;
}

// A weighted mean: root 1, third 0.8 and fifth 0.6 make the starting weight 2.4. The loop begins
// at index 3 because a triad's names occupy 0 to 2. A seventh at index 3 adds 0.5 / 3, about 0.17,
// to the weight, and later tones count for less and less.
double AbstractChord::HarmonicFit(const PitchName& name) const {
    double sum = root.Consonance(name) + 0.8 * GetThirdName().Consonance(name) +
                 0.6 * GetFifthName().Consonance(name);
    double weight = 2.4;
    for (std::int32_t i = 3; i < GetToneCount(); ++i) {
        sum += (0.5 / i) * GetToneName(i).Consonance(name);
        weight += 0.5 / i;
    }
    return weight == 0 ? 0 : sum / weight;
}

void AbstractChord::AppendTonesInRange(PitchVector& pitches, const PitchPair& range) const {
    std::int32_t low = range.GetFirst().GetAbsolute();
    std::int32_t high = range.GetSecond().GetAbsolute();
    if (high < low)
        std::swap(low, high);
    for (std::int32_t i = low; i <= high; ++i) {
        const Pitch pitch(i);
        if (ContainsPitchClass(pitch.name))
            pitches.Add(pitch);
    }
}

// Tones below the octave are stacked first and rotated by the voicing. Tones from 12 semitones up
// join only after that, so the voicing never moves them. The root pitch is stored before the
// rotation, while it is still known apart from the lowest tone.
RealChord AbstractChord::Realize(std::int32_t octave, std::int32_t voicing,
                                 std::int32_t mask) const {
    const Spelling spelling = GetSpelling();
    Pitch rootPitch(root, octave);
    rootPitch.Respell(spelling);
    const AbstractChord masked(root, mask & code);
    std::vector<std::int32_t> intervals;
    masked.GetIntervals(intervals);

    RealChord chord;
    if (masked.HasBit(0))
        chord.Add(rootPitch);
    for (std::int32_t k : intervals)
        if (k < 12)
            chord.AddSorted(PitchAbove(rootPitch, k, ToneSpelling(k, spelling)));
    chord.rootPitch = rootPitch;
    if (voicing != 0 && !chord.IsEmpty())
        chord.RotateLeft(voicing);
    for (std::int32_t k : intervals)
        if (k >= 12)
            chord.Add(PitchAbove(rootPitch, k, ToneSpelling(k, spelling)));
    // GetFirstCopy below needs a first pitch.
    if (chord.IsEmpty())
        return chord;
    chord.MakeAscending();
    // Rotation can lift the lowest tone into the next octave. B major in octave 4 with voicing 1
    // starts on D#5, so the whole chord moves by 12 * (4 - 5) = -12 and starts on D#4.
    chord.TransposeBy(12 * (octave - chord.GetFirstCopy().octave));
    return chord;
}

std::int32_t AbstractChord::GetVoicingCount(std::int32_t mask) const {
    // An empty list counts as not yet filled, so a chord for which no voicing passes is tried
    // again on each call.
    if (voicings.empty()) {
        const std::int32_t count = CountVoicings(mask);
        for (std::int32_t v = 0; v < count; ++v) {
            const RealChord chord = Realize(5, v, kAllTones);
            if (chord.IsAscending() && chord.CountSteps() <= 2)
                voicings.push_back(v);
        }
    }
    return static_cast<std::int32_t>(voicings.size());
}

SString AbstractChord::ToText() const {
    if (code == 0)
        return SString("N/C");
    SString text = root.ToText();
    if (IsMinor())
        text += "m";
    SString suffixes;
    for (std::int32_t bit : kSuffixOrder) {
        const char* suffix = HasBit(bit) ? SuffixOf(bit, *this) : nullptr;
        if (suffix)
            suffixes.AddSeparated(SString(suffix), '_');
    }
    text += suffixes;
    const PitchName chordBass = GetBass();
    // GetBass falls back to the root, so a chord without a bass of its own gets no slash. Step and
    // alteration are compared, so a bass spelled differently from the root does show.
    if (chordBass.step != root.step || chordBass.alteration != root.alteration) {
        const SString bassText = chordBass.ToTableText();
        if (bassText.Len() > 0) {
            text += "/";
            text += bassText;
        }
    }
    return text;
}

void AbstractChord::Write(DataBuffer& buffer) const {
    root.Write(buffer);
    buffer.WriteInt(code);
    bass.Write(buffer);
    // The empty block is the place where later fields can be added; SkipWholeBlock steps over them
    // when reading.
    buffer.BeginBlock();
    buffer.EndBlock();
}

bool SkipWholeBlock(DataBuffer& buffer) {
    // Taken before EnterBlock, so it still includes the 4-byte length word. With 10 bytes left, a
    // block may claim at most 6.
    const std::int32_t left = buffer.Available();
    const std::int32_t length = buffer.EnterBlock();
    buffer.LeaveBlock();
    return left >= 4 && length <= left - 4;
}

// Each part is read into its own flag before the flags are combined. Joining the calls with &&
// would stop at the first failure and leave the buffer in the middle of the record.
bool AbstractChord::Read(DataBuffer& buffer) {
    constexpr std::int32_t kFieldBytes = 8; // root 2, code 4, bass 2
    const bool whole = buffer.Available() >= kFieldBytes;
    const bool rootNamed = root.Read(buffer);
    code = static_cast<std::int32_t>(buffer.ReadInt());
    const bool bassNamed = bass.Read(buffer);
    const bool blockWhole = SkipWholeBlock(buffer);
    pitchClassSet.clear();
    toneNames.clear();
    // Voicings go too, since they belong to the chord that was held before.
    voicings.clear();
    return whole && rootNamed && bassNamed && blockWhole;
}

} // namespace MU
