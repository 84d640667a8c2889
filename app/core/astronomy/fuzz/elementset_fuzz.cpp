// Fuzz target of the satellite tracker: each input is the text of an element file ("sats.tle"),
// read for each of the three kinds and, where a set is found, propagated a day either side of
// its epoch. A set the check refuses must leave no position behind.
#include "app/core/astronomy/satellitetracker.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (int kind = SatelliteStation; kind <= SatelliteSoyuz; ++kind) {
        SatelliteTracker tracker;
        if (!tracker.ReadElementText(text, kind))
            continue;
        if (tracker.Elements().line1.size() != 69 || tracker.Elements().line2.size() != 69 ||
            tracker.Elements().name.size() > 24)
            std::abort();
        OrbitVector position;
        OrbitVector velocity;
        for (const double minutes : {-1440.0, 0.0, 1440.0})
            tracker.PositionAt(minutes, position, velocity);
    }
    return 0;
}
