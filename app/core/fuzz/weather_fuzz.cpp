// Weather values read from a data buffer as the server's weather records carry them, until the
// buffer is used up.
#include "app/core/data/databuffer.h"
#include "app/core/weather/weathervalues.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > (1u << 20))
        return 0;
    DataBuffer buffer;
    buffer.Write(data, static_cast<std::int32_t>(size));
    buffer.Rewind();
    while (buffer.Available() > 0) {
        AirPressure pressure;
        pressure.Read(buffer);
        AirTemperature temperature;
        temperature.Read(buffer);
        WeatherCodes codes;
        codes.Read(buffer);
        if (temperature.Get() != AirTemperature::kUnknown)
            temperature.EstimateAt(
                PackedDate(static_cast<std::uint32_t>(pressure.Get()) << 9 | codes.GetSecond()),
                PackedTime(), codes.GetFirst() % 27 - 13, temperature.Get() * 0.7,
                pressure.Get() % 360 - 180.0);
    }
    return 0;
}
