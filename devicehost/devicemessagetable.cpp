#include "devicehost/devicemessagetable.h"

#include "platform/system/message.h"

#include <string>

namespace Comwire32 {

const DeviceMessageTable& DeviceMessageTable::Get() {
    static const DeviceMessageTable table;
    return table;
}

DeviceMessageTable::DeviceMessageTable() {
    for (int n = 0; n < kCount; ++n) {
        if ((n > 6 && n < 15) || (n > 22 && n < 31))
            continue;
        messages[static_cast<std::size_t>(n)] =
            plat::RegisterWindowMessage(("SrMess" + std::to_string(n)).c_str());
    }
    for (std::uint32_t message : messages) {
        if (message == 0)
            continue;
        smallest = message < smallest ? message : smallest;
        largest = message > largest ? message : largest;
    }
}

std::int32_t DeviceMessageTable::Index(std::uint32_t message) const {
    if (message < smallest || message > largest)
        return 0;
    for (int n = 0; n < kCount; ++n)
        if (messages[static_cast<std::size_t>(n)] == message)
            return kFirstIndex + n;
    return 0;
}

std::uint32_t DeviceMessageTable::Message(std::int32_t index) const {
    if (index < kFirstIndex || index >= kFirstIndex + kCount)
        return 0;
    return messages[static_cast<std::size_t>(index - kFirstIndex)];
}

} // namespace Comwire32
