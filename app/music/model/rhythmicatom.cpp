/*
 * Turns an atom's played length, articulation and timing shift into the times of a MIDI note, and
 * stores the same fields in a nested-block record. FillMidiNote is the centre: it takes the start
 * offset, has the length adjusted to the tempo, passes it through ArticulatedLength and adds the
 * pedal code. Whether a legato note overlaps the next one is asked of the virtual ConnectsTo, so a
 * derived class can change the result without replacing the timing code. Write and Read must keep
 * the same field order.
 */
#include "app/music/model/rhythmicatom.h"

#include "app/core/data/databuffer.h"
#include "app/core/numbers/randomgenerator.h"
#include "app/music/model/arithmetic.h"
#include "app/music/model/midinote.h"
#include "app/music/model/performancetiming.h"
#include "framework/base/sstring.h"

#include <algorithm>
#include <cmath>

namespace MU {

namespace {

// Keeps the roll bits out of the pedal switches: marks of 0x12 give 2 here, so a rolled chord
// still finds its pedal mark.
constexpr std::int32_t kPedalMarks = 0x0f;

// t times the double factor, truncated towards zero without rounding the product first: the
// factor's mantissa times t is exact in 128 bits.
std::uint32_t TruncatedProduct(std::uint32_t t, double factor) {
    // Expects a positive factor below 1, which makes the shift at least 53 and the result no
    // larger than t. For t = 100 and 0.15 the nearest double lies just under 0.15, so the result
    // is 14, whereas a rounded double product would be 15.
    int exponent = 0;
    const double mantissa = std::frexp(factor, &exponent); // factor = mantissa · 2^exponent
    const auto bits = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
    const unsigned __int128 product = static_cast<unsigned __int128>(t) * bits;
    const int shift = 53 - exponent;
    return static_cast<std::uint32_t>(product >> shift);
}

} // namespace

std::uint32_t RhythmicAtom::ArticulatedLength(std::int32_t articulation, std::uint32_t t,
                                              bool connects) {
    switch (articulation) {
    case 1:
        // A connected legato note overlaps the next by 15 percent, at most 100 ms: 480 becomes 552
        // and 1000 becomes 1100. Unconnected, it ends 1 ms early like an ordinary note.
        return connects ? t + std::min(TruncatedProduct(t, 0.15), 100u) : t - 1;
    case 4:
        return t - std::min(TruncatedProduct(t, 0.1), 130u);
    case 5:
        return t - std::min(TruncatedProduct(t, 0.2), 150u);
    case 6:
        return t - std::min(TruncatedProduct(t, 0.4), 300u);
    case 7:
        // The floor is applied before the cap, so a short note stays below its own length: t = 480
        // gives 240, but t = 100 is first raised to 120 and then cut to 99.
        return std::min(std::max(t / 2, 120u), t - 1);
    case 8:
        return std::min(std::max(TruncatedProduct(t, 0.4), 120u), t - 1);
    case 9:
        return std::min(std::max(TruncatedProduct(t, 0.1), 100u), t - 1);
    default:
        return t - 1;
    }
}

std::unique_ptr<TimeAtom> RhythmicAtom::Clone() const {
    return std::make_unique<RhythmicAtom>(*this);
}

void RhythmicAtom::AddToTrack(NoteTrack& /*track*/, const TimeAtom* /*next*/,
                              const PerformanceTiming& /*timing*/,
                              const BeatIndex& /*position*/) const {}

Duration RhythmicAtom::GetGraceLength() const {
    if (IsRest() || ornament != kGraceNote)
        return Duration(0, 4);
    // A played length of 1/4 has the half 1/8 and is held to 1/32, while a played length of 1/32
    // gives 1/64.
    const Duration half = playedLength / 2;
    return half < Duration(1, 32) ? half : Duration(1, 32);
}

SString RhythmicAtom::ToText() const {
    SString text = playedLength.ToText();
    text += GetArticulationText();
    text += GetPedalMarkText();
    return text;
}

void RhythmicAtom::Write(DataBuffer& buffer, std::int32_t version) {
    TimeAtom::Write(buffer, version);
    buffer.WriteByte(static_cast<std::uint8_t>(velocity));
    buffer.WriteByte(static_cast<std::uint8_t>(articulation));
    timingRecord.auxLength.Write(buffer, version);
    // One byte is kept of this 32-bit value, so it survives a round trip from -128 to 127; Read
    // restores the sign through the cast to int8_t.
    buffer.WriteByte(static_cast<std::uint8_t>(timingRecord.auxValue));
    buffer.WriteByte(static_cast<std::uint8_t>(timingRecord.timingOffset));
    buffer.WriteInt(marks);
    buffer.BeginBlock();
    buffer.WriteShort(static_cast<std::int16_t>(ornament));
    // The empty inner block has to be written, because Read enters and leaves two blocks.
    buffer.BeginBlock();
    buffer.EndBlock();
    buffer.EndBlock();
}

bool RhythmicAtom::Read(DataBuffer& buffer, std::int32_t version) {
    TimeAtom::Read(buffer, version);
    velocity = buffer.ReadByte();
    articulation = buffer.ReadByte();
    timingRecord.auxLength.Read(buffer, version);
    timingRecord.auxValue = static_cast<std::int8_t>(buffer.ReadByte());
    timingRecord.timingOffset = static_cast<std::int8_t>(buffer.ReadByte());
    marks = buffer.ReadInt();
    buffer.EnterBlock();
    ornament = buffer.ReadShort();
    buffer.EnterBlock();
    buffer.LeaveBlock();
    buffer.LeaveBlock();
    return true;
}

// An override that returns true makes FillMidiNote stretch a legato note beyond its own length.
bool RhythmicAtom::ConnectsTo(const TimeAtom* /*next*/) const {
    return false;
}

bool RhythmicAtom::ContinuesInto(const TimeAtom* /*next*/) const {
    return false;
}

void RhythmicAtom::FillMidiNote(MidiNote& note, const TimeAtom* next,
                                const PerformanceTiming& timing, const BeatIndex& position) const {
    // Taken once and reused: with a timing offset of 0 a second call could draw another value, and
    // length and sounding would then disagree.
    const std::int32_t e = StartOffset();
    const Duration adjusted = timing.GetAdjustedLength(playedLength, position);
    const std::int32_t t = adjusted.ToMilliseconds(timing.timing);
    // A later start shortens the note, since its end stays in place: t = 480 and e = 20 give the
    // length 460, and staccato sounds 192 - 20 = 172 ms. The floor of 1 keeps a very short note
    // from sounding for zero or negative time.
    if (t > e) {
        note.length = t - e;
        const auto articulated = static_cast<std::int32_t>(
            ArticulatedLength(articulation, static_cast<std::uint32_t>(t), ConnectsTo(next)));
        note.sounding = std::max<std::int32_t>(WrapSub(articulated, e), 1);
        note.velocity = static_cast<std::uint8_t>(std::clamp(velocity, 0, 127));
    } else {
        // The shift uses up the whole note here, so the sounding length falls back to the length
        // without tempo adjustment; length and velocity keep what the caller put in the note.
        note.sounding = playedLength.ToMilliseconds(timing.timing);
    }
    note.pedal = GetPedalCode();
}

SString RhythmicAtom::GetArticulationText() const {
    switch (articulation) {
    case 1:
        return SString("leg");
    case 3:
        return SString();
    case 4:
        return SString("Por");
    case 7:
        return SString("Percu");
    case 8:
        return SString("Stacc");
    case 9:
        return SString("Stiss");
    default:
        return SString("?ARTICUL?");
    }
}

SString RhythmicAtom::GetPedalMarkText() const {
    switch (marks & kPedalMarks) {
    case 1:
        return SString("ped");
    case 2:
        return SString("pedup");
    case 4:
        return SString("pedchng");
    case 8:
        return SString("rng");
    default:
        return SString();
    }
}

// Two pedal bits set together, such as 3, match no case and give 0, just as they give no text.
std::int32_t RhythmicAtom::GetPedalCode() const {
    switch (marks & kPedalMarks) {
    case 1:
        return 1;
    case 2:
        return 3;
    case 4:
        return 2;
    case 8:
        return 4;
    default:
        return 0;
    }
}

std::int32_t RhythmicAtom::StartOffset() const {
    if (timingRecord.timingOffset != 0)
        return timingRecord.timingOffset;
    RandomGenerator* generator = RandomGenerator::GetGlobal();
    // Subtracting 1 centres the draw on zero. Without a global generator the offset is 0, which
    // makes rendering repeatable.
    return generator ? static_cast<std::int32_t>(generator->GetRandom(3)) - 1 : 0;
}

} // namespace MU
