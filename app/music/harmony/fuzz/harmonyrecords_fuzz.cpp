// Feeds arbitrary bytes to the readers of the harmony's records (chord symbols, chords in a
// register, timed chords, chords struck at once) of every format version, then uses what was
// read the way the composer would: texts, tone names, fits, voicings and realisations, scale
// fitting. Byte 0 picks the reader, byte 1 the version.
#include <cstddef>
#include <cstdint>

#include "app/core/data/databuffer.h"
#include "app/music/harmony/abstractchord.h"
#include "app/music/harmony/keyscale.h"
#include "app/music/harmony/realchord.h"
#include "app/music/harmony/simulnote.h"
#include "app/music/harmony/timedchord.h"
#include "framework/base/sstring.h"

namespace {

void UseChord(const MU::AbstractChord& chord) {
    (void)chord.ToText();
    (void)chord.GetSpelling();
    for (std::int32_t i = 0; i < chord.GetToneCount(); ++i)
        (void)chord.HarmonicFit(chord.GetToneName(i));
    (void)chord.GetThirdName();
    (void)chord.GetFifthName();
    if (chord.root.step >= 0 && chord.CountVoicings(MU::AbstractChord::kAllTones) > 0) {
        (void)chord.Realize(4, 1, MU::AbstractChord::kAllTones).ToText();
        (void)chord.GetVoicingCount(MU::AbstractChord::kAllTones);
    }
    MU::KeyScale key(MU::PitchName(0), MU::ScaleType::Major);
    key.FitToChord(chord);
    (void)key.ToText();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const std::uint8_t choice = data[0];
    const std::int32_t version = data[1] % 24;
    DataBuffer buffer(data + 2, static_cast<std::int32_t>(size - 2));
    buffer.Rewind();
    switch (choice % 4) {
    case 0: {
        MU::AbstractChord chord;
        if (chord.Read(buffer))
            UseChord(chord);
        break;
    }
    case 1: {
        MU::RealChord chord;
        if (chord.Read(buffer, version)) {
            (void)chord.ToText();
            chord.MakeAscending();
            chord.TransposeBy(5);
        }
        break;
    }
    case 2: {
        MU::TimedChord chord;
        if (chord.Read(buffer, version)) {
            (void)chord.ToText();
            UseChord(chord.chord);
        }
        break;
    }
    default: {
        MU::SimulNote simul;
        if (simul.Read(buffer, version)) {
            (void)simul.ToText();
            (void)simul.GetKey();
            (void)simul.GetMeanPitch().ToText();
        }
        break;
    }
    }
    return 0;
}
