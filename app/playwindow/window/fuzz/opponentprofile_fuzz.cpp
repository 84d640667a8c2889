// An opponent profile record, which comes from the online server, on any bytes: read, then its
// picture asked for. Damaged records must be refused or read, never read out of bounds.
#include "app/core/data/databuffer.h"
#include "app/playwindow/window/opponentprofile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 20)
        return 0;
    DataBuffer buffer(data, static_cast<std::int32_t>(size));
    buffer.Rewind();
    OpponentProfile profile;
    if (ReadOpponentProfile(profile, buffer)) {
        OpponentProfile copy(profile);
        int width = 0;
        int height = 0;
        ReadJpegSize(copy.GetJpegData().data(), copy.GetJpegData().size(), width, height);
    }
    return 0;
}
