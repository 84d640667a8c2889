/*
 * Builds the voices of a tune from a melody plan. The melody comes straight from the plan's
 * phrases, while the accompaniment rests on a timed search for piano chords. That search also
 * yields a bass line, which the later bass search fills out, so the chords have to be found first.
 */
#include "app/music/compose/composer.h"

#include "app/core/numbers/randomgenerator.h"
#include "app/music/compose/bassfillsearcher.h"
#include "app/music/compose/bassrhythm.h"
#include "app/music/compose/comping.h"
#include "app/music/compose/melodyplan.h"
#include "app/music/compose/pianochordsearcher.h"
#include "app/music/midi/part.h"
#include "app/music/midi/partsystem.h"
#include "app/music/rhythm/velocityprofile.h"

namespace MU {

namespace {

// The searches' budgets in ms: the piano chords, the bass before its random share.
constexpr std::uint32_t kPianoChordBudget = 1500;
constexpr std::uint32_t kBassFillBudget = 2000;

// Without a global generator the draw is 0, which leaves the bass its plain budget and the base
// velocities.
std::uint32_t DrawComposer(std::uint32_t n) {
    RandomGenerator* generator = RandomGenerator::GetGlobal();
    return generator ? generator->GetRandom(n) : 0;
}

} // namespace

// The melody goes in first and does not depend on the chord search, so a tune whose chords are not
// found still has its two melody voices.
std::unique_ptr<PartSystem> MelodyComposer::Compose() {
    auto system = std::make_unique<PartSystem>();
    system->AddAll(*AssembleMelody());
    system->AddAll(*ComposeAccompaniment());
    return system;
}

std::unique_ptr<PartSystem> MelodyComposer::AssembleMelody() const {
    const Meter meter = Plan->GetMeter();
    Part melody(meter);
    // Each phrase becomes a part of its own before its atoms are joined on, so the phrases follow
    // one another in plan order.
    for (std::int32_t i = 0; i < Plan->GetPhraseCount(); ++i) {
        Part phrase(meter);
        phrase.AppendNotes(Plan->GetPhrase(i).GetNotes());
        melody.AppendAtoms(phrase);
    }
    auto system = std::make_unique<PartSystem>();
    // Both voices hold the same notes and differ only in their channel, which must be set before
    // each Add.
    melody.channel = 0;
    system->Add(melody);
    melody.channel = 1;
    system->Add(melody);
    return system;
}

std::unique_ptr<PartSystem> MelodyComposer::ComposeAccompaniment() const {
    auto system = std::make_unique<PartSystem>();
    const Meter meter = Plan->GetMeter();
    PianoChordSearcher chordSearcher(clock);
    chordSearcher.SetTimeBudget(kPianoChordBudget);
    const PianoChordRequest request{PitchRange(PitchPair(33, 51), 4),
                                    PitchRange(PitchPair(52, 72), 4), meter, Plan->GetChords()};
    SimulNoteVector chords;
    NoteVector bassLine;
    chordSearcher.Compose(chords, bassLine, request);
    // Comping and bass both need the chords, so without them the system stays empty and the melody
    // plays alone.
    if (chords.IsEmpty())
        return system;

    // The rhythm is laid out with two for each phrase, so a plan of two phrases asks for 4.
    PercussomVector pattern(meter, Plan->GetPhraseCount() * 2, Plan->GetCompingPattern());
    auto comp = CompChords(chords, pattern);
    comp->channel = 2;
    system->Add(*comp);
    // CompChords fills only its own copy, so the same vector serves again with another type. Type
    // 0 plays whole chords with a fixed velocity profile, as a plain voice under the patterned
    // one.
    pattern.patternType = 0;
    comp = CompChords(chords, pattern);
    comp->channel = 3;
    system->Add(*comp);

    const PercussomVector rhythm = BassRhythmEvents(meter, Plan->GetBassRhythm());
    // The bass line found with the piano chords is the frame that the search fills out over the
    // bass rhythm.
    const BassFillContext context(bassLine, rhythm, Plan->GetChords(), Plan->GetKeyScale(), meter);
    BassFillSearcher bassSearcher(clock);
    bassSearcher.SetTimeBudget(kBassFillBudget + DrawComposer(1000));
    NoteVector bass;
    bassSearcher.FindFill(bass, context);
    // The two draws are separate statements because C++ leaves the order of evaluation of a
    // constructor's arguments open; inside the call below, the same random sequence could give
    // different velocities.
    const auto x = static_cast<std::int32_t>(DrawComposer(7));
    const auto y = static_cast<std::int32_t>(DrawComposer(6));
    VelocityProfile(72 + y, 16 + x, 20, 15, 10).ApplyVelocities(bass, rhythm, meter);
    Part bassPart(meter);
    bassPart.AppendNotes(bass);
    bassPart.channel = 4;
    system->Add(bassPart);
    return system;
}

} // namespace MU
