// Fuzz target of the device message blocks: the input is a block as a device thread hands it
// over, read field by field.
#include "app/engines/devicemessageblock.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ChessEngine64::DeviceMessageBlock block(data, size);
    volatile std::uint32_t sink = block.DeviceId() + block.Kind() + block.Status() +
                                  block.Protocol() + block.SideToMove() + block.Result() +
                                  block.From() + block.To() + block.Promotion();
    sink = sink + static_cast<std::uint32_t>(block.FirstTime() + block.SecondTime());
    sink = sink + block.Text().Len() + block.Board()[63];
    (void)sink;
    return 0;
}
