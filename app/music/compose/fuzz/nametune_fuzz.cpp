// Feeds arbitrary bytes as a player's name through the whole composer: the tune parameters,
// the signature drum groove and the composed sequence, on a clock that steps at every reading
// so that every search ends.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/core/numbers/randomgenerator.h"
#include "app/music/compose/compositionqueue.h"
#include "app/music/compose/drumgroove.h"
#include "app/music/compose/melodyplan.h"
#include "app/music/compose/tuneparameters.h"
#include "app/music/midi/midievent.h"
#include "app/music/midi/tracksystem.h"
#include "app/music/search/searchclock.h"
#include "framework/base/sstring.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 10000)
        return 0;
    std::string name(reinterpret_cast<const char*>(data), size);
    name.erase(std::find(name.begin(), name.end(), '\0'), name.end());
    RandomGenerator generator(static_cast<std::int32_t>(size) + 2);
    RandomGenerator::SetGlobal(&generator);
    const SString text(name.c_str());
    const MU::TuneParameters params = MU::TuneParameters::FromName(text, MU::Timing(), 4);
    const MU::SteppingClock clock(5);
    MU::FormPickCounter counter;
    const MU::ComposeSetting setting{clock, counter, [] { return 0; }};
    const auto sequence = MU::ComposeSequence(params, setting);
    if (sequence)
        (void)sequence->events.size();
    const MU::DrumGroove groove = MU::DrumGroove::FromName(text, 0, 2);
    (void)MU::BuildTrackSystem(groove)->ToMidiSequence();
    RandomGenerator::SetGlobal(nullptr);
    return 0;
}
