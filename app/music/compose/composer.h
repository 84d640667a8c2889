#pragma once
// Composer: the composition step of the name tunes; MelodyComposer joins the melody of a
// melody plan with piano chords, two comping voices and a bass line.
#include <memory>

namespace MU {

class MelodyPlan;
class PartSystem;
class SearchClock;

class Composer {
public:
    virtual ~Composer() = default;
    // A new system of the composition's voices.
    virtual std::unique_ptr<PartSystem> Compose() = 0;
};

// Voices: the melody twice (channels 0 and 1), then, when the piano chord search voices the
// chords, comping by the plan's pattern (2) and by pattern 0 (3) and the bass (4).
class MelodyComposer : public Composer {
public:
    // The plan and the clock must outlive the composer.
    MelodyComposer(const MelodyPlan& plan, const SearchClock& clock) : Plan(&plan), clock(clock) {}

    std::unique_ptr<PartSystem> Compose() override;
    std::unique_ptr<PartSystem> AssembleMelody() const;
    std::unique_ptr<PartSystem> ComposeAccompaniment() const;

private:
    const MelodyPlan* Plan;
    const SearchClock& clock;
};

} // namespace MU
