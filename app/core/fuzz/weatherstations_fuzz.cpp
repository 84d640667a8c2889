// The server's weather answers read as the lobby reads them: each input is the payload of a
// 676 or 680 answer, of a 678 answer with hourly pressures and of a 686 picture answer in
// turn. A refused answer must leave its list empty; an accepted one holds at most its limit of
// records, every station with its 24 hourly entries.
#include "app/core/data/databuffer.h"
#include "app/core/weather/weatherstation.h"

#include <cstdint>
#include <cstdlib>

namespace {

DataBuffer PayloadOf(const std::uint8_t* data, std::size_t size) {
    DataBuffer buffer;
    buffer.Write(data, static_cast<std::int32_t>(size));
    buffer.Rewind();
    return buffer;
}

void CheckStations(const std::uint8_t* data, std::size_t size, bool withHistory) {
    DataBuffer buffer = PayloadOf(data, size);
    WeatherStationList list;
    const bool read = list.Decode(buffer, withHistory);
    if (!read && !list.IsEmpty())
        std::abort();
    if (list.stations.size() > static_cast<std::size_t>(WeatherStationList::kMaxStations))
        std::abort();
    for (const WeatherStation& station : list.stations)
        if (station.pressureHistory.size() != 24)
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > (1u << 20))
        return 0;
    CheckStations(data, size, false);
    CheckStations(data, size, true);
    DataBuffer buffer = PayloadOf(data, size);
    WeatherPictureList pictures;
    const bool read = pictures.Decode(buffer);
    if ((!read && !pictures.pictures.empty()) ||
        pictures.pictures.size() > static_cast<std::size_t>(WeatherPictureList::kMaxPictures))
        std::abort();
    return 0;
}
