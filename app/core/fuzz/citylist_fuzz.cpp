// The city list ("cities.strings"): the input is the whole file; it is loaded, every city and
// capital looked at, the capitals of a few nations and the cities nearest to a few positions
// looked up.
#include "app/core/nations/citylist.h"
#include "common/fuzz/scratchfile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteScratch("cities.strings", data, size);
    CitiesList cities{DirEntry(SString(path.c_str()))};
    for (std::int32_t i = 0; i < cities.GetCount(); ++i) {
        GeoPosition near;
        cities.GetCity(i)->GetScatteredPosition(near);
    }
    for (std::int32_t i = 0; i < cities.GetCapitalCount(); ++i)
        cities.GetCapitalAt(i);
    for (std::int32_t nation : {-1, 0, 1, 49, 255, 0x7FFFFFFF})
        cities.FindCapital(nation);
    for (const GeoPosition& position :
         {GeoPosition{52.5, 13.4, 0}, GeoPosition{-33.9, 151.2, 0}, GeoPosition{90, 180, 0},
          GeoPosition{-90, -180, 0}, GeoPosition{1e300, -1e300, 0}})
        cities.FindNearest(position);
    return 0;
}
