// The readers of what the server and the picture host send for a broadcast: the input's first
// byte picks the reader, the rest is its input. No reader may take more than it was given.
#include "app/core/data/databuffer.h"
#include "app/online/streaming/jpegcheck.h"
#include "app/online/streaming/mediaserverurl.h"
#include "app/online/streaming/pictureseries.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const std::uint8_t* input = data + 1;
    const std::size_t length = size - 1;
    switch (data[0] % 3) {
    case 0: {
        DataBuffer payload(input, static_cast<std::int32_t>(length));
        payload.Rewind();
        MediaServerUrlList points;
        if (points.ReadPayload(payload)) {
            const MediaServerUrlList copy(points);
            for (std::int32_t i = 0; i < copy.GetCount(); ++i)
                StreamingItem item(*copy[i]);
        }
        if (payload.GetDataLength() != static_cast<std::int32_t>(length))
            std::abort();
        break;
    }
    case 1: {
        const std::string text(reinterpret_cast<const char*>(input), length);
        PictureSeries series;
        series.Split(SString(text.c_str()));
        series.Next();
        series.Previous();
        break;
    }
    default: {
        const JpegInfo info = InspectJpeg(input, length);
        if (info.valid && (info.width <= 0 || info.height <= 0))
            std::abort();
        break;
    }
    }
    return 0;
}
