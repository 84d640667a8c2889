#pragma once
// The table of the device host's registered messages: index 256 + n is the message registered
// under "SrMess" followed by n (for n 0-6, 15-22 and 31); the other sixteen indices have none.
#include <array>
#include <cstdint>

namespace Comwire32 {

class DeviceMessageTable {
public:
    static constexpr std::int32_t kFirstIndex = 256;
    static constexpr int kCount = 32;

    // The process's table, built on first use.
    static const DeviceMessageTable& Get();

    // The index of a message number, 0 when it is none of the table's.
    std::int32_t Index(std::uint32_t message) const;
    // The message number of an index, 0 when it has none.
    std::uint32_t Message(std::int32_t index) const;

private:
    DeviceMessageTable();
    std::array<std::uint32_t, kCount> messages{};
    std::uint32_t smallest = 0xFFFFFFFFu;
    std::uint32_t largest = 0;
};

} // namespace Comwire32
