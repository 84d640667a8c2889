// Feeds arbitrary bytes to the reader of the machine report (routed 401) that opponents' robots
// send, and writes a record that was read back out, which must read again the same.
#include <cstddef>
#include <cstdint>

#include "app/core/data/databuffer.h"
#include "app/online/robot/machineinfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > (1u << 20))
        return 0;
    DataBuffer buffer(data, static_cast<std::int32_t>(size));
    buffer.Rewind();
    MachineInfo info;
    if (!info.Read(buffer))
        return 0;
    const SString text = info.GetText();
    DataBuffer written;
    info.Write(written);
    written.Rewind();
    MachineInfo again;
    if (!again.Read(written) || again.GetText() != text)
        __builtin_trap();
    return 0;
}
